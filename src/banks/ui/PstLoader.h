#pragma once
// The bank loader window: the programs of a SysEx file, a program-bank file,
// an all-banks file or the factory data, sorted into 32 source banks
// (SourceBanks), listed, and sent into banks of the instrument through the
// transmit window, one source bank into a chosen bank or every loaded bank
// back into the bank it came from.
//
// One window at a time; a closed window is gone, and the next load makes a
// new one. The source banks outlive it. A file that holds no programs is
// refused before any window is made, and the banks already loaded stay.

#include "banks/ui/BankColumns.h"
#include "widgets/ui/WindowRegistry.h"

#include <QMainWindow>
#include <array>

class QLabel;
class QTableWidget;

class PstLoader : public QMainWindow {
public:
    static constexpr int ContentWidth = 710;
    static constexpr int ContentHeight = 680;

    explicit PstLoader(QWidget* parent = nullptr);

    // The loads of the file readers: each builds the source banks from the
    // data, tells "No ZERU 5 Programs Data found in this file!" and changes
    // nothing when they hold no program, else shows them in the window (made
    // and shown when needed). Bank data with exactly one bank preselects
    // source bank 0 and, when destination is 0-31, that destination.
    static bool Load_BanksToBanks(const QByteArray& data, const QString& caption, int destination);
    // From the checked program dumps of the SysEx file split last.
    static bool Load_SysexToBanks(const QString& caption, int destination);
    // The open window, or nullptr.
    static PstLoader* existing();

    // ---- controls ----
    QWidget* content;
    QLabel* StatC;
    QLabel *StaticText1, *StaticText2, *StaticText3;
    std::array<BankBevel*, BankColumns::Banks> PushL{};
    std::array<QLabel*, BankColumns::Banks> NoP{};
    std::array<BankBevel*, BankColumns::Banks> PushA{};
    BankBevel* PushSend;
    QPushButton* PushAll;
    QPushButton* ButClose;
    BankProgramList* LDbank;
    QTableWidget* ContList;

    int source_Bank = -1;
    int destin_Bank = -1;

    // ---- behaviour, public so tests drive it as the desktop would ----
    void reset_ALL();
    void button_Source(int bank);
    void button_Destination(int bank);
    void display_Content(int bank);
    void PushSend_Action();
    void Send_Bank(int source, int destination);
    void Send_All();
    // The contextual click at `at` in LDbank; true when handled.
    bool LDbank_MouseDown(QPoint at, bool contextual);
    void CopyFrom_Bank(int bank);
    void runMenu(const QString& name);

    // Shows the source banks just taken: caption, summary, buttons and counts.
    void showLoaded(const QString& caption, int destination, bool bankData);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    static PstLoader& open();
    // The window's own menu bar, shown with the window.
    void MenuPst();
};

inline WindowSlot<PstLoader> bankLoaderWindow;
