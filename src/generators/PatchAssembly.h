#pragma once
// The patch maker's model: a program assembled in the edit buffer from the
// parameter groups of programs in the bank mirror.
//
// A pick copies one group (1-22), or the whole voice (0: everything but the
// name and the category), from a mirror slot into the edit buffer at once.
// The instrument hears it with the next send: one edit-buffer dump for every
// pick since the last send, then the locked values (volume, tempo,
// arpeggiator switch) put back on the road of a parameter change, so they
// survive in the edit buffer and in the instrument. The values put back are
// those the editor showed before the picks, for a byte copy never changes
// what the editor shows.
//
// A picker's choice is a bank (0-31: U-1 .. U-G, F-1 .. F-G) and a program
// (0-15). The choice texts and the 546-item program menu live here too, so
// the window only draws and forwards.

#include "base/Seams.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

class QRN_program;

class PatchAssembly {
public:
    static constexpr int VoicePicker = 0;  // the picker of the whole voice
    static constexpr int GroupCount = 22;  // pickers 1-22 are the parameter groups
    static constexpr int Banks = 32;
    static constexpr int Programs = 16;

    // The three values a lock keeps, by parameter index.
    enum Lock { Volume, Tempo, Arpeggiator, LockCount };
    static constexpr std::array<int, LockCount> kLockedParameter{34, 173, 218};

    struct Choice {
        int bank = 0;
        int prog = 0;
        bool operator==(const Choice&) const = default;
    };

    // ---- choices ----
    // "U-1 P1" .. "F-G P16": the bank's short name, " P" and the number.
    static QString label(Choice c);
    // The mirror's program of a choice; null for a slot nothing has filled.
    static const QRN_program* source(Choice c);
    // The source's name without the blanks around it; empty without a source.
    static QString sourceName(Choice c);
    // The choice step programs on, across banks: a step out of a bank lands
    // on the last program of the one before or the first of the one after;
    // none past U-1 P1 or F-G P16.
    static std::optional<Choice> stepped(Choice c, int step);
    // Every program of the mirror under USER and FACTORY, a submenu per bank
    // and an item per program tagged bank * 100 + program; built afresh from
    // the mirror on every call.
    static std::vector<Seams::MenuItem> programMenu();
    static Choice choiceOfTag(int tag) { return {tag / 100, tag % 100}; }

    // ---- groups ----
    // Whether any catalogue entry carries the group: a group none carries
    // (sequencer settings) copies nothing, so its picker is offered disabled.
    static bool groupHasParameters(int group);
    // The texts the status strip shows for a pick made and for a picker the
    // pointer is over.
    static QString pickedText(int picker, Choice c);
    static QString hoverText(int picker, Choice c);

    // ---- assembling ----
    // Copies the picker's group (or the whole voice) of the chosen program
    // into the edit buffer and marks a send as due. Answers whether anything
    // was copied: nothing is for a group no entry carries or an empty slot.
    bool pick(int picker, Choice c);
    // Whether picks wait for the next send.
    bool pending() const { return pending_; }

    void setLocked(Lock lock, bool on) { locked_[size_t(lock)] = on; }
    bool locked(Lock lock) const { return locked_[size_t(lock)]; }

    // The edit buffer to the instrument as one dump and shown in the editor,
    // then each locked value put back as the editor showed it before.
    void send();

    // The category the library files the edit buffer under: its category
    // byte, 0 when that is past the last category. The edit buffer keeps its
    // byte, so it never differs from the instrument's unseen.
    static int libraryCategory(const QRN_program& p);
    // A copy of the edit buffer at the end of its category of the library.
    static bool addToLibrary();

private:
    bool pending_ = false;
    std::array<bool, LockCount> locked_{};
};
