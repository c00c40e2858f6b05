/*
 * Builds the save-as-SysEx window over the bank mirror: 32 bank toggle buttons, a program list for
 * the bank last switched on, and a save button. Toggling a button flips its check and refills the
 * list from the mirror slots, setting shownBank, which the list's contextual click needs to find
 * the program under it. ButClose_Action reads the checked buttons in ascending order, builds the
 * whole SysEx image from the mirror and hands it to the file save. ShowMe clears every choice each
 * time it opens the window.
 */
#include "banks/ui/PstSaver.h"

#include "base/Seams.h"
#include "files/Files_Module.h"
#include "files/KLR_FileL_Module.h"
#include "files/KLR_FileL_Sysex.h"
#include "midi/Program_Module.h"
#include "midi/ZZZZZ.h"
#include "model/Declaration_Module.h"
#include "widgets/ui/PictureDraw_Module.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QTableWidget>

namespace {
// Collects the 16 slot pointers of one mirror bank, slot p at index p, so the list and the copy
// work in the same order.
std::array<ProgramPtr, 16> mirrorBank(int bank) {
    std::array<ProgramPtr, 16> programs{};
    for (int p = 0; p < 16; ++p) programs[size_t(p)] = Declaration_Module::mirrorSlot(bank, p);
    return programs;
}
}  // namespace

void PstSaver::MenuAppSx() {
    // Only FileQuit is acted on: it closes the window, and every other menu name is ignored.
    BankColumns::fileMenu(*this, {}, [this](const QString& name) {
        if (name == QLatin1String("FileQuit")) close();
    });
}

PstSaver::PstSaver(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("PstSaver"));
    MenuAppSx();
    setWindowTitle(QStringLiteral("Save As SysEx File"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The menu bar's height is added so the content area keeps its full 680 pixels below the bar.
    const int bar = menuBar()->sizeHint().height();
    setMinimumSize(500, ContentHeight + bar);
    setMaximumSize(32000, 32000);
    resize(ContentWidth, ContentHeight + bar);

    content = new QWidget(this);
    setCentralWidget(content);
    StatC = BankColumns::label(content, QStringLiteral("-"), QRect(11, 3, 655, 14));
    StaticText3 = BankColumns::label(content, QStringLiteral("Include in SysEx File:"), QRect(10, 19, 125, 16));
    StaticText2 = BankColumns::label(content, QStringLiteral("Contents:"), QRect(145, 19, 117, 16));
    PushL = BankColumns::makeButtons(content, 11, 10, 5);
    NoP = BankColumns::makeCounts(content, 8);
    for (int i = 0; i < BankColumns::Banks; ++i)
        connect(PushL[size_t(i)], &QPushButton::clicked, this, [this, i] { button_Source(i); });

    ContList = new QTableWidget(content);
    ContList->setGeometry(140, 39, 346, 605);
    ContList->setColumnCount(3);
    ContList->hide();

    LDbank = new BankProgramList(content);
    LDbank->setGeometry(145, 38, 350, 608);
    LDbank->onMouseDown = [this](QPoint at, bool contextual) { return LDbank_MouseDown(at, contextual); };
    LDbank->hide();

    ButClose = new QPushButton(QStringLiteral("Save Selected Banks"), content);
    ButClose->setFont(PictureDraw_Module::systemFont(11));
    ButClose->setGeometry(352, 653, 143, 24);
    ButClose->setDefault(true);
    connect(ButClose, &QPushButton::clicked, this, [this] { ButClose_Action(); });
    setTabOrder(LDbank, ButClose);
}

// Clears the choice on every call, so a window left open from an earlier save comes back with no
// bank chosen.
PstSaver& PstSaver::ShowMe() {
    PstSaver& w = bankSaverWindow.open();
    w.reset_ALL();
    w.show();
    w.raise();
    w.activateWindow();
    return w;
}

void PstSaver::reset_ALL() {
    LDbank->hide();
    for (int i = 0; i < BankColumns::Banks; ++i) {
        PushL[size_t(i)]->show();
        PushL[size_t(i)]->setChecked(false);
        NoP[size_t(i)]->hide();
    }
    LDbank->DeleteAllRows();
    ContList->setRowCount(0);
    // With shownBank at -1, a contextual click in the list does nothing until a bank is switched
    // on again.
    shownBank = -1;
}

// Switching a bank off also empties the list, even when other banks stay chosen. For example,
// check 3 and then 5, and the list shows bank 5; uncheck 5 and the list is empty while 3 stays
// chosen.
void PstSaver::button_Source(int bank) {
    if (bank < 0 || bank >= BankColumns::Banks) return;
    PushL[size_t(bank)]->setChecked(!PushL[size_t(bank)]->isChecked());
    display_Content(bank);
}

void PstSaver::display_Content(int bank) {
    ContList->hide();
    LDbank->hide();
    LDbank->DeleteAllRows();
    shownBank = -1;
    if (!PushL[size_t(bank)]->isChecked()) return;
    LDbank->showBank(mirrorBank(bank), bank, false);
    LDbank->show();
    shownBank = bank;
}

QList<int> PstSaver::chosenBanks() const {
    QList<int> banks;
    for (int b = 0; b < BankColumns::Banks; ++b)
        if (PushL[size_t(b)]->isChecked()) banks << b;
    return banks;
}

void PstSaver::ButClose_Action() {
    const QList<int> banks = chosenBanks();
    if (banks.isEmpty()) {
        Seams::prompt().message(QStringLiteral("No Banks selected!"));
        close();
        return;
    }
    // The whole file is built before the dialog shows.
    const QByteArray image = KLR_FileL_Module::BanksAsSysex(banks);
    // A false result with FILEMANFileName set keeps the window open; a false result with no name
    // falls through and closes it.
    if (!Files_Module::F_SAVE(Files_Module::KindSysexBytes, QString(), 0, image) &&
        !KLR_FileL_Module::FILEMANFileName.isEmpty())
        return;  // the write failed and was told: the choice stays for another try
    close();
}

bool PstSaver::LDbank_MouseDown(QPoint at, bool contextual) {
    // The menu opens only for a contextual click with a shown bank, a list index, a selection and
    // a program in that slot; any other click is left unhandled. Once the menu has run, the click
    // counts as handled, whatever was picked.
    if (!contextual) return false;
    const int b = shownBank;
    if (b < 0) return false;
    const int l = LDbank->ListIndex();
    const std::vector<int> rows = LDbank->selectedRows();
    if (l < 0 || rows.empty()) return false;
    const ProgramPtr program = Declaration_Module::mirrorSlot(b, l);
    if (!program) return false;
    // The menu is placed in screen coordinates, so the list-local point is mapped first.
    const QPoint global = LDbank->mapToGlobal(at);
    const int chosen =
        Program_Module::PopMenu(BankColumns::programMenu(b, l, *program, int(rows.size())), global.x(), global.y());
    if (chosen == BankColumns::MenuCopy) CopyFrom_Bank(b);
    if (chosen == BankColumns::MenuAudit) ZZZZZ::Send_Edit_Program(*program, true);
    return true;
}

void PstSaver::CopyFrom_Bank(int bank) { BankColumns::copyRows(mirrorBank(bank), LDbank->selectedRows()); }

void PstSaver::keyPressEvent(QKeyEvent* e) { BankColumns::keyDown(*this, e); }
