/*
 * A bank loader window. Source banks loaded from bank data or sysex dumps are summarised in a
 * table, and a column of source buttons and a column of destination buttons choose which bank to
 * view and where to send it. Load_BanksToBanks and Load_SysexToBanks fill SourceBanks, open the
 * window and call showLoaded, which resets everything and reveals one source button and count per
 * loaded bank. Choosing a source shows its programs in LDbank and clears the destination; choosing
 * a destination moves SEND beside it. Sends run SourceBanks jobs through the modal transmit
 * window.
 */
#include "banks/ui/PstLoader.h"

#include "banks/SourceBanks.h"
#include "banks/ui/M_TRN.h"
#include "base/Seams.h"
#include "files/File_Manager.h"
#include "files/Files_Module.h"
#include "files/KLR_FileL_Sysex.h"
#include "library/NewLibrary_Module.h"
#include "midi/Program_Module.h"
#include "midi/ZZZZZ.h"
#include "model/Declaration_Module.h"
#include "widgets/ui/PictureDraw_Module.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace {

const QString kNoPrograms = QStringLiteral("No ZERU 5 Programs Data found in this file!");

// The summary list: black cells, text coloured by column, black on the
// highlight of a selected or current row.
class ContListDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* g, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // Fills black first, then the highlight for a selected row or for the current row even
        // when it is not selected. Columns 0-2 take their own colours, and any other column takes
        // the palette's text colour.
        g->fillRect(option.rect, Qt::black);
        // The delegate's parent must be the table it paints, as the constructor arranges.
        const auto* list = static_cast<const QTableWidget*>(parent());
        const bool marked = (option.state & QStyle::State_Selected) || index.row() == list->currentRow();
        if (marked) g->fillRect(option.rect, option.palette.highlight());
        static const QColor byColumn[] = {QColor(0xB5, 0x8B, 0x0F), QColor(0x0A, 0xD2, 0xF5), QColor(0x60, 0x98, 0xD7)};
        QColor text = option.palette.color(QPalette::Text);
        if (marked)
            text = Qt::black;
        else if (index.column() >= 0 && index.column() < 3)
            text = byColumn[index.column()];
        g->setPen(text);
        g->setFont(option.font);
        g->drawText(option.rect.adjusted(2, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft, index.data().toString());
    }
};

QPushButton* pushButton(QWidget* parent, const QString& text, QRect at) {
    auto* b = new QPushButton(text, parent);
    b->setFont(PictureDraw_Module::systemFont(11));
    b->setGeometry(at);
    return b;
}

}  // namespace

// Each chosen entry's object name is passed to runMenu.
void PstLoader::MenuPst() {
    BankColumns::fileMenu(*this,
                          {{QStringLiteral("FileLoadAllData"), QStringLiteral("Load All ZERU 5 Data")},
                           {QStringLiteral("FileLoadProgramBank"), QStringLiteral("Load Program Bank")},
                           {QStringLiteral("FileLoadSysexFile"), QStringLiteral("Load Sysex File")},
                           {QStringLiteral("UntitledSeparator"), QStringLiteral("-")}},
                          [this](const QString& name) { runMenu(name); });
}

PstLoader::PstLoader(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("PstLoader"));
    // The menu bar first, then the window's own settings.
    MenuPst();
    setWindowTitle(QStringLiteral("Bank Loader"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    content = new QWidget(this);
    content->setFixedSize(ContentWidth, ContentHeight);
    setCentralWidget(content);
    // The fixed window height adds the menu bar's hint, so the content keeps its full
    // ContentHeight.
    setFixedSize(ContentWidth, ContentHeight + menuBar()->sizeHint().height());

    StatC = BankColumns::label(content, QStringLiteral("-"), QRect(11, 3, 655, 14));
    StaticText1 = BankColumns::label(content, QStringLiteral("Data:"), QRect(11, 19, 75, 16));
    StaticText2 = BankColumns::label(content, QStringLiteral("Contents:"), QRect(145, 19, 117, 16));
    StaticText3 = BankColumns::label(content, QStringLiteral("Load to:"), QRect(511, 19, 75, 16));

    // The source buttons (PushL), their program counts (NoP) and the destination buttons (PushA)
    // share index r with the source bank number.
    PushL = BankColumns::makeButtons(content, 11, 10, 5);
    NoP = BankColumns::makeCounts(content, 8);
    PushA = BankColumns::makeButtons(content, 511, 11, BankColumns::Banks);
    for (int r = 0; r < BankColumns::Banks; ++r) {
        // The last group stands one pixel further left.
        if (r >= 24) PushA[size_t(r)]->move(510, PushA[size_t(r)]->y());
        connect(PushL[size_t(r)], &QPushButton::clicked, this, [this, r] { button_Source(r); });
        connect(PushA[size_t(r)], &QPushButton::clicked, this, [this, r] { button_Destination(r); });
    }
    // SEND stays hidden until a destination is chosen, then moves onto that destination's row.
    PushSend = new BankBevel(QStringLiteral("SEND"), content);
    PushSend->setCheckable(false);
    PushSend->setFont(PictureDraw_Module::systemFont(11));
    PushSend->setGeometry(617, 40, 80, 18);
    PushSend->hide();
    connect(PushSend, &QPushButton::clicked, this, [this] { PushSend_Action(); });

    // The summary table and LDbank cover the same area; display_Content and showLoaded show only
    // one of them at a time.
    ContList = new QTableWidget(content);
    ContList->setGeometry(140, 39, 346, 605);
    ContList->setColumnCount(3);
    ContList->horizontalHeader()->hide();
    ContList->verticalHeader()->hide();
    ContList->verticalHeader()->setDefaultSectionSize(18);
    ContList->setFont(PictureDraw_Module::systemFont(12));
    ContList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ContList->setSelectionBehavior(QAbstractItemView::SelectRows);
    ContList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ContList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ContList->setItemDelegate(new ContListDelegate(ContList));
    QPalette pal = ContList->palette();
    pal.setColor(QPalette::Base, Qt::black);
    ContList->setPalette(pal);
    ContList->hide();

    LDbank = new BankProgramList(content);
    LDbank->setGeometry(145, 38, 350, 608);
    // Every mouse press on LDbank goes to LDbank_MouseDown, and its answer is returned to LDbank.
    LDbank->onMouseDown = [this](QPoint at, bool contextual) { return LDbank_MouseDown(at, contextual); };
    LDbank->hide();

    PushAll = pushButton(content, QStringLiteral("Send to Original Locations"), QRect(391, 652, 200, 24));
    connect(PushAll, &QPushButton::clicked, this, [this] { Send_All(); });
    ButClose = pushButton(content, QStringLiteral("Done"), QRect(610, 652, 80, 24));
    ButClose->setDefault(true);
    connect(ButClose, &QPushButton::clicked, this, [this] { close(); });
}

PstLoader* PstLoader::existing() { return bankLoaderWindow.find(); }

// Gets the window from bankLoaderWindow.open() and shows it; both load paths use this.
PstLoader& PstLoader::open() {
    PstLoader& w = bankLoaderWindow.open();
    w.show();
    return w;
}

bool PstLoader::Load_BanksToBanks(const QByteArray& data, const QString& caption, int destination) {
    // If nothing parses, kNoPrograms is shown and false is returned without opening the window.
    if (!SourceBanks::LoadBankColection(data)) {
        Seams::prompt().message(kNoPrograms);
        return false;
    }
    open().showLoaded(caption, destination, true);
    return true;
}

bool PstLoader::Load_SysexToBanks(const QString& caption, int destination) {
    // Collects the program dumps KLR_FileL_Module already holds. Passing false skips the automatic
    // source and destination choice.
    if (!SourceBanks::LoadSysexColection(KLR_FileL_Module::ProgramDumps())) {
        Seams::prompt().message(kNoPrograms);
        return false;
    }
    open().showLoaded(caption, destination, false);
    return true;
}

// Table rows 0 and 1 stay blank, so the first loaded bank lands in row 2, with one row per loaded
// bank after it. Each loaded bank b also reveals source button b and its count.
void PstLoader::showLoaded(const QString& caption, int destination, bool bankData) {
    StatC->setText(caption);
    reset_ALL();
    PushAll->setVisible(true);
    ContList->setColumnWidth(0, 10);
    ContList->setColumnWidth(1, 100);
    ContList->horizontalHeader()->setStretchLastSection(true);
    ContList->setRowCount(2);
    const QList<int> loaded = SourceBanks::loaded();
    for (int b : loaded) {
        const BankClass& bank = *SourceBanks::bank(b);
        const int row = ContList->rowCount();
        ContList->insertRow(row);
        ContList->setItem(row, 1,
                          new QTableWidgetItem(QStringLiteral("Bank: ") + Declaration_Module::FormatBankSmall(b)));
        ContList->setItem(row, 2,
                          new QTableWidgetItem(QString::number(bank.NumberOfProg) + QStringLiteral("  programs.")));
        PushL[size_t(b)]->show();
        NoP[size_t(b)]->setText(QString::number(bank.NumberOfProg));
        NoP[size_t(b)]->show();
    }
    ContList->show();
    // With exactly one bank from bank data, source 0 is chosen and then the destination, so a
    // single SEND click transfers it. button_Source must run first because it clears the
    // destination. Send All is hidden here even when the destination is out of range.
    if (bankData && loaded.size() == 1) {
        // Bank data fill the source banks from 0 up, so one bank is bank 0.
        if (destination >= 0 && destination < BankColumns::Banks) {
            button_Source(0);
            button_Destination(destination);
        }
        PushAll->hide();
    }
    raise();
    activateWindow();
}

// Both choices go back to -1, and every source button and count is hidden; destination buttons
// stay visible but unchecked.
void PstLoader::reset_ALL() {
    LDbank->hide();
    source_Bank = -1;
    destin_Bank = -1;
    for (int i = 0; i < BankColumns::Banks; ++i) {
        PushL[size_t(i)]->hide();
        PushL[size_t(i)]->setChecked(false);
        PushA[size_t(i)]->setChecked(false);
        NoP[size_t(i)]->hide();
    }
    LDbank->DeleteAllRows();
    ContList->setRowCount(0);
}

void PstLoader::button_Source(int bank) {
    // Checks only this source button and drops the destination choice. SEND stays visible, but
    // PushSend_Action then asks for a destination again.
    if (bank < 0 || bank >= BankColumns::Banks) return;
    for (int i = 0; i < BankColumns::Banks; ++i) PushL[size_t(i)]->setChecked(i == bank);
    source_Bank = bank;
    if (destin_Bank >= 0) PushA[size_t(destin_Bank)]->setChecked(false);
    destin_Bank = -1;
    display_Content(bank);
}

void PstLoader::button_Destination(int bank) {
    // A destination can be chosen before any source; PushSend_Action checks both.
    if (bank < 0 || bank >= BankColumns::Banks) return;
    for (int i = 0; i < BankColumns::Banks; ++i) PushA[size_t(i)]->setChecked(i == bank);
    destin_Bank = bank;
    PushSend->move(PushSend->x(), PushA[size_t(bank)]->y());
    PushSend->show();
}

void PstLoader::display_Content(int bank) {
    const BankClass* source = SourceBanks::bank(bank);
    // An empty source slot leaves the current display as it is.
    if (!source) return;
    ContList->hide();
    LDbank->hide();
    LDbank->showBank(source->PRG, source->bank_Index, true);
    LDbank->show();
}

void PstLoader::PushSend_Action() {
    if (source_Bank < 0) {
        Seams::prompt().message(QStringLiteral("Please select source."));
        return;
    }
    if (destin_Bank < 0) {
        Seams::prompt().message(QStringLiteral("Please select destination."));
        return;
    }
    Send_Bank(source_Bank, destin_Bank);
}

void PstLoader::Send_Bank(int source, int destination) {
    auto job = SourceBanks::job(source, destination);
    // A job that tests false sends nothing. Once the modal transfer returns, the library refreshes
    // the destination bank.
    if (!job) return;
    // Modal: returns when the transfer's window has closed.
    transmitWindow.open().ShowAndSend(TransmitRun::OneBank, TransmitJobs{job}, true);
    NewLibrary_Module::UpdateProgramBanks(destination);
}

void PstLoader::Send_All() {
    TransmitJobs jobs;
    // Each visible source button i queues a job from bank i to bank i, back to its own number.
    for (int i = 0; i < BankColumns::Banks; ++i)
        if (!PushL[size_t(i)]->isHidden()) jobs << SourceBanks::job(i, i);
    if (jobs.isEmpty()) return;
    transmitWindow.open().ShowAndSend(TransmitRun::Chosen, jobs, true);
}

bool PstLoader::LDbank_MouseDown(QPoint at, bool contextual) {
    // Returns true when the press is taken here (a disabled list, or the menu was shown) and false
    // when it is left to LDbank.
    if (!LDbank->isEnabled()) return true;
    if (!contextual) return false;
    int f = -1;
    // f ends as the last checked, visible source button; button_Source checks only one, so this is
    // the bank on show.
    for (int i = 0; i < BankColumns::Banks; ++i)
        if (PushL[size_t(i)]->isChecked() && !PushL[size_t(i)]->isHidden()) f = i;
    if (f < 0) return false;
    // l is LDbank's list index into the source bank's programs. The menu is built for that program
    // and for the number of selected rows.
    const int l = LDbank->ListIndex();
    const std::vector<int> rows = LDbank->selectedRows();
    if (l < 0 || rows.empty()) return false;
    const BankClass& bank = *SourceBanks::bank(f);
    const QRN_program& program = *bank.PRG[size_t(l)];
    const QPoint global = LDbank->mapToGlobal(at);
    const int chosen =
        Program_Module::PopMenu(BankColumns::programMenu(f, l, program, int(rows.size())), global.x(), global.y());
    if (chosen == BankColumns::MenuCopy) CopyFrom_Bank(f);
    // Audit sends the program only when its data is exactly BlockSize bytes long.
    if (chosen == BankColumns::MenuAudit && bank.PRG[size_t(l)]->Data.size() == QRN_program::BlockSize)
        ZZZZZ::Send_Edit_Program(program, true);
    return true;
}

void PstLoader::CopyFrom_Bank(int bank) {
    // Copies the selected rows' programs from the source bank; an empty slot copies nothing.
    if (const BankClass* source = SourceBanks::bank(bank)) BankColumns::copyRows(source->PRG, LDbank->selectedRows());
}

void PstLoader::runMenu(const QString& name) {
    // "FileQuit" is not among MenuPst's entries; if it arrives, it closes the window.
    if (name == QLatin1String("FileLoadAllData"))
        File_Manager::App_Load_ALL_UserData();
    else if (name == QLatin1String("FileLoadProgramBank"))
        File_Manager::Load_Single_Bank_As(0, QString());
    else if (name == QLatin1String("FileLoadSysexFile"))
        Files_Module::F_LOAD(Files_Module::KindSysex, QString(), Files_Module::ToBanks);
    else if (name == QLatin1String("FileQuit"))
        close();
}

// Key handling is left entirely to BankColumns::keyDown with this window.
void PstLoader::keyPressEvent(QKeyEvent* e) { BankColumns::keyDown(*this, e); }
