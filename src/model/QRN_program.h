#pragma once
// One program of the instrument: its 4096-byte parameter block. The byte
// offset of a value is the parameter's index in the catalogue.
//
// Data is public: the sequence model, the parameter router and the
// generators read and write its bytes by offset. A program with no block
// (a null Data) is the state of a new object. Byte accessors never throw:
// reading past the block gives 0 and writing past it does nothing, so a
// short block from a bad file cannot crash the editor.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

class QRN_program {
public:
    static constexpr int BlockSize = 4096;
    static constexpr int NameOffset = 195;
    static constexpr int NameLength = 20;
    static constexpr int CategoryOffset = 215;
    static constexpr int MaxCategory = 25;

    QByteArray Data;     // null until an operation gives the program a block
    bool Dirty = false;  // part of the program's shape; nothing sets or reads it yet

    // Raw byte access with bounds checks (0 past the end; writes ignored).
    int byteAt(int offset) const;
    void setByte(int offset, int value);
    bool hasBlock() const { return !Data.isNull(); }

    // Name and category.
    QString Name() const;  // bytes 195-214 as Latin-1, blanks included
    void SetNameA(const QString& name);
    void SetNameA(const QByteArray& nameBytes);
    QString NameCL();          // blanks over name bytes below 20, then Name
    QString trimName() const;  // Name without leading and trailing blanks
    int Cat();                 // byte 215, repaired to 0 when above 25
    void SetCat(int category);
    QString Category();  // the library's name of Cat

    // Block and copies: each makes a new block of its own.
    bool OK();
    QByteArray GetData() const;
    void INITIALIZE();
    void CopyFrom(const QRN_program& other);
    // The program owns its block: a shared one is copied, one handed over
    // with std::move (nobody else holds it) is kept as it is.
    void SetData(QByteArray block);

    // On/off tests and small texts.
    bool Arp_ON() const { return byteAt(218) > 0; }
    void TurnOn_Seq() { setByte(218, 0); }
    void TurnOn_Arp() { setByte(218, 1); }
    QString Arp_Tempo() const;
    QString is_BPM() const;
    QString Arp_ClockDiv() const;  // " : " and the clock division's text
    QString Arp_Mode() const;      // "Mode: " and the arpeggiator mode's text
    int getClockDivider(int unused = 0) const;
    bool is_Unison() const { return byteAt(35) > 0; }
    bool is_FX_ON() const { return byteAt(45) > 0; }
    bool is_REVERB_ON() const { return byteAt(54) > 0; }

    // The three 16-bit values, low byte first.
    int get_PitchFine_1() const { return get16(2, 4); }
    int get_PitchFine_2() const { return get16(3, 5); }
    int get_CutOff() const { return get16(27, 28); }
    void set_PitchFine_1(int v) { set16(2, 4, v); }
    void set_PitchFine_2(int v) { set16(3, 5, v); }
    void set_CutOff(int v) { set16(27, 28, v); }

    // The two key-split switches exclude each other.
    void set_KeySplit(int value) {
        if (value == 1) setByte(230, 0);
    }
    void set_KeyOctave(int value) {
        if (value == 1) setByte(228, 0);
    }

    // The edit-buffer road: store one change and bring the screen in step,
    // or show a whole program (QRN_program_edit.cpp).
    void SetParamChange(int index, int value);
    void SetParVoiceChange(int index, int value);
    void set_Exception_Par(int index, int value);
    void Display_Sound();

    // Dumps of the program (QRN_program_dump.cpp). Send_Edit_Program works on
    // the program it is given, whatever it is called on.
    static void Send_Edit_Program(const QRN_program& program, bool show);
    void Send_Edit(const QString& caption);
    void Send_UNDO(const QByteArray& block);
    QByteArray Format_Program_ROM(int bank, int program) const;
    void setSysexDat(const QByteArray& message);

    // Section copy and paste (QRN_program_sections.cpp).
    void Copy_Fun_Group(int section);
    void Paste_Fun_Group(const QByteArray& block, int section, bool display, bool send);
    void Paste_Arp(bool, bool) {}  // the Edit menu's "Paste Arp": does nothing

    // Patch-maker transfers and starting contents (QRN_program_init.cpp).
    void PM_Fun_SetGroup(int group, const QRN_program& source);
    void PM_Fun_SetLayer(const QRN_program& source);
    void Initialize_Voice();
    void Initialize_Seq();
    void Initialize_Zero();

    // The sequencer area, bytes 231-952 (QRN_program_seq.cpp): tracks 0-4,
    // steps 0-63.
    static constexpr int SeqLengthOffset = 231;
    static constexpr int SeqRestOffset = 233;
    static constexpr int SeqTieOffset = 273;
    static constexpr int SeqNoteOffset = 313;
    static constexpr int SeqVelOffset = 377;
    static constexpr int SeqTrackStride = 128;
    void setSeq_NOTE(int track, int step, int value);
    void setSeq_VEL(int track, int step, int value);
    void setSeq_REST(int track, int step, int flag);
    void setSeq_TIE(int track, int step, int flag);
    void SetSq_TrackNotes(int track, const QByteArray& values);
    void SetSq_TrackVels(int track, const QByteArray& values);
    void SetSq_TrackRests(int track, const QByteArray& flags);
    void SetSq_TrackTies(int track, const QByteArray& flags);
    void SetSQ_Len(int lastStep) { setByte(SeqLengthOffset, lastStep + 1); }
    void Copy_Sequencer_Data() const;
    void Paste_Sequencer(const QRN_program* source, bool turnOn, bool display, bool send);
    void SetParSeqChangeNR(int, int) {}  // a received sequencer NRPN changes nothing

private:
    int get16(int lo, int hi) const { return byteAt(lo) + 256 * byteAt(hi); }
    void set16(int lo, int hi, int value);
};

using ProgramPtr = std::shared_ptr<QRN_program>;
