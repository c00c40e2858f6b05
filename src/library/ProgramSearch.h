#pragma once
// Finding a program of the bank mirror by its name: the 512 names listed
// bank by bank (U-1 01 .. F-G 16), a whole name matched with letter case
// aside (the first in list order wins), and the match made current through
// the program selection, as a click in the bank browser would.
//
// A choice from the list and the text change it brings both name a row; the
// second that names the row just acted upon is a no-op, so one choice sends
// one selection.

#include <QString>
#include <array>

class ProgramSearch {
public:
    static constexpr int Capacity = 2561;

    std::array<int, Capacity> ENO{};      // bank * 1000 + program of row j
    std::array<QString, Capacity> ITEMZ;  // trimmed name of row j
    QString SearchMode;                   // "4" once the mirror is listed
    int ListUBound = 0;

    // Lists the bank mirror's names for mode "4"; any other mode lists nothing.
    void PREPARESEARCH(const QString& mode);
    int rows() const { return ListUBound + 1; }
    // First row whose name equals text, letter case aside; -1 for none or an
    // empty text.
    int FindSelected(const QString& text) const;
    // Selects the row's program (sending to the instrument). False when
    // nothing was done: row -1, or no list prepared.
    bool SEARCH(int row);
    // A text change and a choice from the list; true when a program was
    // selected.
    bool textChanged(const QString& text);
    bool chosen(int row);

    // What SEARCH selected last: slot and current name.
    int foundBank = -1, foundProgram = -1;
    QString foundName;

private:
    bool act(int row);
    int lastActed_ = -1;
};
