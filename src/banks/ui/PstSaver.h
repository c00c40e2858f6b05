#pragma once
// The bank saver window: banks of the bank mirror switched on and off with
// 32 bank buttons, the programs of the bank last switched on, and "Save
// Selected Banks", which writes the chosen banks, 16 program dumps each in
// ascending bank order, into one SysEx file. The file is built from the
// mirror as it stands at the click; nothing is asked of the instrument.
//
// The window closes once the file is written, the dialog cancelled or no
// bank was chosen; a write that fails is told and leaves the window open
// with its choice, so the user can try another place.

#include "banks/ui/BankColumns.h"
#include "widgets/ui/WindowRegistry.h"

#include <QList>
#include <QMainWindow>
#include <array>

class QLabel;
class QTableWidget;

class PstSaver : public QMainWindow {
public:
    static constexpr int ContentWidth = 526;
    static constexpr int ContentHeight = 680;

    explicit PstSaver(QWidget* parent = nullptr);

    // Opens the window (made when needed) with no bank chosen.
    static PstSaver& ShowMe();

    // ---- controls ----
    QWidget* content;
    QLabel* StatC;
    QLabel *StaticText2, *StaticText3;
    std::array<BankBevel*, BankColumns::Banks> PushL{};
    std::array<QLabel*, BankColumns::Banks> NoP{};
    BankProgramList* LDbank;
    QTableWidget* ContList;
    QPushButton* ButClose;

    // The bank whose programs LDbank shows, or -1.
    int shownBank = -1;

    void reset_ALL();
    void button_Source(int bank);
    void display_Content(int bank);
    // The chosen banks in ascending order.
    QList<int> chosenBanks() const;
    void ButClose_Action();
    bool LDbank_MouseDown(QPoint at, bool contextual);
    void CopyFrom_Bank(int bank);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    // The window's own menu bar, shown with the window.
    void MenuAppSx();
};

inline WindowSlot<PstSaver> bankSaverWindow;
