/*
 * Builds a name list of the 32×16 bank mirror, finds a typed name in it, and makes the match
 * current through NewLibrary_Module::SelectBankProgram with sending on. PREPARESEARCH must run
 * first: until it lists mode "4", every search does nothing.
 */
#include "library/ProgramSearch.h"

#include "library/NewLibrary_Module.h"
#include "model/Declaration_Module.h"

void ProgramSearch::PREPARESEARCH(const QString& mode) {
    SearchMode.clear();
    lastActed_ = -1;
    int j = 0;
    if (mode == QLatin1String("4")) {
        SearchMode = mode;
        for (int bank = 0; bank < 32; ++bank)
            for (int program = 0; program < 16; ++program, ++j) {
                const ProgramPtr& p = Declaration_Module::TX5_PROG[size_t(bank)][size_t(program)];
                // Bank 17, program 5 is stored as 17005; SEARCH splits it back into 17 and 5.
                ENO[size_t(j)] = bank * 1000 + program;
                // An empty slot gets an empty name, and FindSelected never matches it because an
                // empty text returns -1.
                ITEMZ[size_t(j)] = p ? p->trimName() : QString();
            }
    }
    // Mode "4" leaves j at 512, so the bound is 511; any other mode leaves -1, which gives rows()
    // 0.
    ListUBound = j - 1;
}

int ProgramSearch::FindSelected(const QString& text) const {
    if (text.isEmpty()) return -1;
    for (int j = 0; j <= ListUBound; ++j)
        if (ITEMZ[size_t(j)].compare(text, Qt::CaseInsensitive) == 0) return j;
    return -1;
}

bool ProgramSearch::SEARCH(int row) {
    if (row < 0 || row > ListUBound || SearchMode != QLatin1String("4")) return false;
    const int bank = ENO[size_t(row)] / 1000;
    const int program = ENO[size_t(row)] - bank * 1000;
    NewLibrary_Module::SelectBankProgram(bank, program, true);
    const ProgramPtr& p = Declaration_Module::TX5_PROG[size_t(bank)][size_t(program)];
    foundBank = bank;
    foundProgram = program;
    foundName = p ? p->trimName() : QString();
    return true;
}

bool ProgramSearch::act(int row) {
    if (row < 0) {
        lastActed_ = -1;  // a text naming nothing: the next match is a new one
        return false;
    }
    // The same row again is ignored, so one choice sends one selection.
    if (row == lastActed_) return false;
    if (!SEARCH(row)) return false;
    lastActed_ = row;
    return true;
}

bool ProgramSearch::textChanged(const QString& text) {
    // The text a choice from the list brings names the row just chosen (or
    // the first of its name): that selection has been made already.
    if (lastActed_ >= 0 && !text.isEmpty() && ITEMZ[size_t(lastActed_)].compare(text, Qt::CaseInsensitive) == 0)
        return false;
    return act(FindSelected(text));
}

bool ProgramSearch::chosen(int row) { return act(row); }
