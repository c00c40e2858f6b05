#pragma once
// The instrument's four play lists as the editor keeps them: each 40
// entries, an entry a bank (0-31) and a program (0-15). They arrive only in
// the instrument's play-list dump (F0 01 35 5C, 320 data bytes, then F7) and
// live for the run; nothing of them is sent back or saved.
//
// The 320 data bytes hold the four lists one after another, 80 bytes each,
// an entry as its bank byte followed by its program byte. An entry that
// names no slot of the bank mirror (bank above 31, program above 15) is an
// empty entry and shows no program.

#include "base/Port.h"

#include <QByteArray>
#include <QString>
#include <array>

class PlayListClass {
public:
    static constexpr int Entries = 40;
    static constexpr int DumpBytes = 320;
    static constexpr int ListBytes = Entries * 2;
    // What an entry holds before the first dump and when it names no slot.
    static constexpr unsigned char Empty = 0x7F;

    PlayListClass();

    std::array<unsigned char, Entries> EntryBank{};
    std::array<unsigned char, Entries> EntryProg{};

    bool isEmpty(int row) const;
    // Short slot name ("U-1 01"), program name and category of an entry;
    // an empty entry or a row outside the list gives "" three times.
    QString get_Text1(int row) const;
    QString get_Text2(int row) const;
    QString get_Text3(int row) const;
    void swap_Entries(int a, int b);
    // Rows outside the list are ignored; a bank or program outside the
    // mirror makes the entry empty.
    void set_Entry(int row, int bank, int program);
    // Takes list n's 80 bytes of the 320-byte block; a short block changes
    // nothing.
    void Load_Dump(int n, const QByteArray& data);
};

// The screen that shows the play lists; the panel installs itself.
class PlayListViewPort {
public:
    virtual ~PlayListViewPort() = default;
    // Shows the chosen list anew after a dump.
    virtual void DisplayList() {}
};
inline Port<PlayListViewPort> playListView;

namespace Zud_2_Module {
inline std::array<PlayListClass, 4> PLAY_LIST;

// A whole play-list dump fills all four lists and answers true. A message
// that is short, does not end in F7 or is not a play-list dump changes
// nothing and answers false.
bool Load_PlayLists(const QByteArray& message);
}  // namespace Zud_2_Module
