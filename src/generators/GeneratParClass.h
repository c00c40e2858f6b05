#pragma once
// A sound generator (program genetics, morpher, the XY pad's presets): its
// slot table of the parameters it may change, the exclusions that keep a
// slot at the first program's value, breeding 100 children from two parents
// and the 101 morph steps between two programs; and the settings kept in the
// preferences folder between runs.
//
// Slots, not parameter indexes, address the exclusions: slot s changes the
// byte at offset GenPar_Inx[s] of the program block. The three 16-bit
// parameters (low byte + 256 x high byte at (2, 4), (3, 5), (27, 28)) have
// one slot each, at their low byte; slots 126-145 are the 20 name characters.
// Every byte that is no slot (the category, the sequencer area) is copied
// from the first program unchanged.
//
// Settings file layout, 2,100 bytes written whole:
//   0-999      exclusion flags GF_FILTER (slots 0-145 read back)
//   1000-1999  group-button flags GF_BUTSET (LEDs 0-120 read back)
//   2000-2099  XY pad setting GF_PADSET
// Earlier builds wrote 2,200 bytes, the parent record GF_MOMDAD at
// 2100-2199; such a file is still read, parents included. A read copies
// into the blocks in place, so they keep their sizes. A file of fewer
// than 2,100 bytes is damaged and one that cannot be read at all (a folder, a
// pipe, larger than any settings file) is unreadable: either is set aside
// with a word to the user, and the next save writes a fresh file.

#include "base/Seams.h"
#include "model/QRN_program.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace GeneratorRandom {

// A uniform draw from lo to hi, both included.
using Draw = std::function<int(int lo, int hi)>;

// The same draws for the same seed, on every platform.
Draw seeded(std::uint64_t seed);

struct State {
    // Makes the generator of one breeding run. By default a new one seeded
    // by the system each time, so two runs breed different children; tests
    // put a fixed one here.
    std::function<Draw()> newGenerator;
    State() { init(); }
    void init();
    void reset();
};
State& state();

}  // namespace GeneratorRandom

class GeneratParClass {
public:
    static constexpr int kGeneticsFile = 77;
    static constexpr int kMorpherFile = 88;
    static constexpr int kFileSize = 2100;         // as written
    static constexpr int kWithParentsSize = 2200;  // as earlier builds wrote it

    // Breeding modes, numbered as the breeding buttons.
    enum Mode { Mix = 0, Morph = 1, Mutate = 2, Random = 3 };
    static constexpr int kChildren = 100;
    static constexpr int kMorphSteps = 101;  // 0..100 percent
    static constexpr int kSlots = 146;
    static constexpr int kFirstNameSlot = 126;

    GeneratParClass();

    // The slot table: entry s is the parameter index slot s changes.
    std::vector<int> GenPar_Inx;
    int GenPar_Count = 0;        // the last slot (145)
    int GenUsablePar_Count = 0;  // the last slot before the name (125)

    // Programs A and B of the morpher; breeding does not use them.
    ProgramPtr MOM_D12;
    ProgramPtr DAD_D12;

    bool Pref_Loaded = false;
    QByteArray GF_FILTER;  // 1000: byte s is 1 while slot s is excluded
    QByteArray GF_BUTSET;  // 1000: byte n is 1 while group LED n is on (0-120 used)
    QByteArray GF_PADSET;  // 100
    QByteArray GF_MOMDAD;  // 100: the parent record, below
    // Two flags nothing reads; kept for the settings' shape.
    std::array<bool, 2> LAY_F{};

    // The exclusion setters; false (and nothing changed) for an index
    // outside the block.
    bool set_ButFilter(int index, bool on);
    bool set_ParFilter(int slot, bool on);
    bool set_LayerFilter(int index, bool on);
    // A group LED: its own flag, then every slot whose parameter belongs to
    // the group (the catalogue's group key); kNameGroup stands for the 20
    // name characters.
    static constexpr int kNameGroup = 100;
    void setGroupFilter(int ledIndex, int group, bool on);
    bool isExcluded(int slot) const { return slot >= 0 && slot < GF_FILTER.size() && GF_FILTER.at(slot) != 0; }

    // Breeds 100 children of the mirror programs (bank1, prog1) and (bank2,
    // prog2) into Declaration_Module::MW_Kid 0-99 with a generator made for
    // the run. False, and no child changed, when a parent slot holds no
    // program or the mode is none of the four.
    bool Generate_P3(int mode, int bank1, int prog1, int bank2, int prog2);
    // The same with the parents and the draws given.
    bool breed(int mode, const QRN_program& first, const QRN_program& second, const GeneratorRandom::Draw& draw);

    // The 101 steps from MOM_D12 to DAD_D12 into MorpherModule's step table
    // 0-100. False, and the table unchanged, when A or B is missing.
    bool Morph_Function();

    // The morph graph of a step (the windows paint it): one column per
    // included slot, in slot order, each with A's, B's and the step's value
    // on a 0-127 scale from the top edge and its editor section's colour.
    int mh_Left = 0, mh_Top = 0, mh_Width = 0, mh_Height = 0;
    std::array<unsigned, 257> mh_Kolory{};  // 0xRRGGBB by section
    std::vector<int> mh_Par_G, mh_Par_MA, mh_Par_DA, mh_Par_RA;
    int mh_Par_End = 0;      // the last column
    float mh_Spacer = 0.0f;  // the columns' pitch and width
    // The graph's place and size and the colour table.
    void mh_InitializeMe(int left, int top, int width, int height);
    // The columns of a step; false (no column) when A, B or the step is missing.
    bool mh_SetColumns(int step);
    void mh_SetParams();
    unsigned mh_Colour(int column) const;

    // The parameter picker: "NONE" and the groups' submenus of slots at the
    // pointer; the chosen slot, -1 for "NONE", kPadDismissed for no choice.
    static constexpr int kPadDismissed = 10000;
    std::vector<Seams::MenuItem> padMenu() const;
    int Pad_Pop(int x, int y);

    // The parent record GF_MOMDAD: a name of up to 60 bytes (0-59), the
    // first parent's bank and program (60, 61), the second's (70, 71), a
    // function (80), a percentage (90) and at 99 the tag of the last setter
    // that stored anything; the other bytes stay 0. Each number is one byte:
    // a setter keeps the low 8 bits (300 is stored as 44, -1 as 255), a
    // getter answers 0-255. A setter with tag 0 changes nothing, byte 99
    // included. The name is stored one byte a character (Latin-1), so the
    // bytes read back are exactly the bytes stored.
    void set_MOMDAD(qint64 tag, const QString& name, qint64 momBank, qint64 momProgram, qint64 dadBank,
                    qint64 dadProgram, qint64 function, qint64 percentage);
    void set_MOMDAD_name(qint64 tag, const QString& name);
    void set_MOMDAD_mom(qint64 tag, qint64 bank, qint64 program);
    void set_MOMDAD_dad(qint64 tag, qint64 bank, qint64 program);
    void set_MOMDAD_fun(qint64 tag, qint64 function);
    void set_MOMDAD_perc(qint64 tag, qint64 percentage);
    // The name up to its last byte that is not 0 (zero bytes before it stay
    // part of it); "" when there is none or the record is short.
    QString get_MOMDAD_name() const;
    int get_MOMDAD_BN_mom() const;
    int get_MOMDAD_PR_mom() const;
    int get_MOMDAD_BN_dad() const;
    int get_MOMDAD_PR_dad() const;
    int get_MOMDAD_fun() const;
    int get_MOMDAD_perc() const;
    // Called by File_Load_Instance when the file holds no parent record:
    // the record in use is kept as it is, for either file.
    void default_MOMDAD(int code);

    // "soundGenZ5.prfn" (77) or "soundMorphZ5.prfn" (88) in the application
    // folder; "" for another code or when there is no such folder.
    static QString fileName(int code);
    // True when the file was read; a missing, empty, short or unreadable
    // file changes nothing. For a file without the parent record it calls
    // default_MOMDAD.
    bool File_Load_Instance(int code);
    // Writes the whole file; false (and the reason) when it could not be written.
    bool File_Save_Instance(int code, QString* error = nullptr) const;

private:
    void Init_Generator();
    // Byte `at` of the parent record, 0 past its end.
    int momdadByte(int at) const;
    // Stores tag at byte 99 unless it is 0; false (nothing stored) for tag 0.
    bool startMomdad(qint64 tag);
    void putMomdad(int at, qint64 value);
};

namespace MorpherModule {

inline constexpr int TableSize = 128;

struct State {
    // The morph steps 0-100 of the last run; 101-127 stay empty.
    std::array<ProgramPtr, TableSize> Morphers{};
    // Toggled by the morpher's preset buttons; the morph does not read it.
    std::array<int, 11> UseCurMph{};
    void init();
    void reset();
};
State& state();

}  // namespace MorpherModule
