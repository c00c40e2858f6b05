#pragma once
// The bank manager's bank list: row r is program r of the current bank at
// the moment it is painted. Selecting makes the program current, or
// auditions it with Auto Audition on; its menu copies, pastes, renames and
// initialises through the clipboard and the write spooler.

#include "library/ui/List_Box_Class.h"

class ListBox_Prog_Class : public List_Box_Class {
public:
    explicit ListBox_Prog_Class(QWidget* parent = nullptr);

    std::function<bool()> isAUTO;

    void Event_Open();
    void Action(int prog);
    bool PopUp(int x, int y);
    void EXE_CopyFromBank();
    void EXE_PasteToBank();
    void EXE_InitializeInBank();
    void EXE_RenameProgram();
    void Event_CellClick(int row, int x, int y, bool contextual) override;

protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override;
};

// "Write/Replace Program: " for one slot, "... Programs: " for a range, with
// the question naming the slot (and its program) or the first and last.
struct SpoolerTexts {
    QString caption, question;
};
SpoolerTexts spoolerTexts(int bank, int first, int last);
// A range of slots of one bank: "A", "A and B" or "A... to B", each end its
// slot and program name.
QString String_ProgramRange(int bank, int first, int last);
