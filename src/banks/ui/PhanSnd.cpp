#include "banks/ui/PhanSnd.h"

#include "banks/ui/P_BANK.h"
#include "banks/ui/PhantomLists.h"
#include "base/Seams.h"
#include "base/WholeFile.h"
#include "files/FileSizes.h"
#include "files/File_Manager.h"
#include "files/Z5_FileTypes.h"
#include "library/Library_Class.h"
#include "library/NewLibrary_Module.h"
#include "library/drag_Class_Prg.h"
#include "midi/CommandCodes.h"
#include "midi/KLR_MIDI_Module.h"
#include "midi/ModuleNew.h"
#include "model/Declaration_Module.h"
#include "perform/Key_Play_Module.h"
#include "widgets/ui/ModPop.h"
#include "widgets/ui/QrNBut.h"
#include "widgets/ui/renwin.h"

#include <QAction>
#include <QEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QSignalBlocker>
#include <QTimer>

namespace {

PhantomClass* store() { return FileH::PhC.get(); }

// Settings both kinds of list share; the hosts add their columns.
template <class List>
List* list(QWidget* parent, const QList<int>& widths, const QRect& r) {
    auto* l = new List(parent);
    if (l->columnCount() < int(widths.size()) + 1) l->setColumnCount(int(widths.size()) + 1);
    for (int c = 0; c < widths.size(); ++c) l->setColumnWidth(c, widths[c]);
    l->horizontalHeader()->hide();
    l->setSelectionBehavior(QAbstractItemView::SelectRows);
    l->setEditTriggers(QAbstractItemView::NoEditTriggers);
    l->setGeometry(r);
    return l;
}

QLabel* label(QWidget* parent, const QString& text, const QRect& r, const QString& colour) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(r);
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour));
    return l;
}

// The store's bound lists as the panel shows them.
class PanelLists : public PhantomLists {
public:
    explicit PanelLists(Phantom_control& panel) : panel_(panel) {}
    int bankRowCount() const override { return panel_.Combo_Bank->rowCount(); }
    void addBankRow(const QString& number, const QString& name) override {
        const QSignalBlocker quiet(panel_.Combo_Bank);
        const int row = panel_.Combo_Bank->rowCount();
        panel_.Combo_Bank->AddRow(number);
        panel_.Combo_Bank->setCell(row, 1, name);
    }
    void selectBankRow(int row) override {
        {
            const QSignalBlocker quiet(panel_.Combo_Bank);
            panel_.Combo_Bank->setListIndex(row);
        }
        panel_.Combo_Bank_Change();  // also when the row was selected already
    }
    void selectProgramRow(int row) override {
        const QSignalBlocker quiet(panel_.Combo_Prog);
        panel_.Combo_Prog->clearSelection();
        panel_.Combo_Prog->setListIndex(row);
    }
    int selectedBankRow() const override { return panel_.Combo_Bank->ListIndex(); }
    int selectedProgramRow() const override {
        const std::vector<int> rows = selectedProgramRows();
        return rows.empty() ? -1 : rows.front();
    }
    std::vector<int> selectedProgramRows() const override {
        std::vector<int> rows;
        for (int r = 0; r < panel_.Combo_Prog->rowCount(); ++r)
            if (panel_.Combo_Prog->selectionModel()->isRowSelected(r, {})) rows.push_back(r);
        return rows;
    }
    void selectProgramRows(const std::vector<int>& rows) override {
        const QSignalBlocker quiet(panel_.Combo_Prog);
        panel_.Combo_Prog->clearSelection();
        if (rows.empty()) return;
        panel_.Combo_Prog->setListIndex(rows.front());
        for (const int r : rows)
            panel_.Combo_Prog->selectionModel()->select(panel_.Combo_Prog->model()->index(r, 0),
                                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    void clearBankRows() override {
        const QSignalBlocker quiet(panel_.Combo_Bank);
        panel_.Combo_Bank->DeleteAllRows();
    }
    void clearProgramRows() override {
        const QSignalBlocker quiet(panel_.Combo_Prog);
        panel_.Combo_Prog->DeleteAllRows();
    }
    void addProgramRow(const QString& number, const QString& name, const QString& category) override {
        const QSignalBlocker quiet(panel_.Combo_Prog);
        const int row = panel_.Combo_Prog->rowCount();
        panel_.Combo_Prog->AddRow(number);
        panel_.Combo_Prog->setCell(row, 1, name);
        panel_.Combo_Prog->setCell(row, 2, category);
    }
    void setProgramRow(int row, const QString& name, const QString& category) override {
        panel_.Combo_Prog->setCell(row, 1, name);
        panel_.Combo_Prog->setCell(row, 2, category);
    }

private:
    Phantom_control& panel_;
};

// Whole-file writes of the window's commands; false when cancelled or not written.
bool saveAs(const QByteArray& bytes, const QString& title, const QString& suggested,
            const std::vector<Seams::FileFilter>& filters) {
    const QString path = Seams::fileDialogs().saveFile(title, suggested, filters);
    if (path.isEmpty()) return false;
    QString error;
    if (WholeFile::writeAtomic(path, bytes, &error)) return true;
    Seams::prompt().message(QStringLiteral("The file could not be written: %1").arg(error));
    return false;
}

// The chosen file's bytes in *bytes; false when the dialog was cancelled or
// the file could not be read, which is told with the system's reason.
bool openAndRead(const QString& title, const std::vector<Seams::FileFilter>& filters, qint64 largest, QString* path,
                 QByteArray* bytes) {
    *path = Seams::fileDialogs().openFile(title, filters);
    if (path->isEmpty()) return false;
    WholeFile::ReadResult r = WholeFile::read(*path, largest);
    if (!r.ok()) {
        Seams::prompt().message(QStringLiteral("The file could not be read: %1").arg(r.error));
        return false;
    }
    *bytes = std::move(r.bytes);
    return true;
}

}  // namespace

// --- The panel.

Phantom_control::Phantom_control(QWidget* parent) : QWidget(parent) {
    resize(512, 465);
    TimerStat = new QTimer(this);
    TimerStat->setSingleShot(true);
    TimerStat->setInterval(1000);
    Combo_Prog = list<PhantomProgListClass>(this, {38, 240}, {10, 203, 445, 254});
    Combo_Bank = list<PhantomBankListClass>(this, {38}, {10, 64, 445, 106});
    Stat = label(this, QStringLiteral("-"), {10, 25, 543, 16}, QStringLiteral("#FFFFFF"));
    FacList = list<PhantomBankListClass>(this, {38}, {565, -115, 445, 106});
    // Plain push buttons: none marks the view shown.
    auto button = [&](const QString& text, const QRect& r) {
        auto* b = new QrNBut(this);
        b->setGeometry(r);
        b->SetMe(QString(), QrNBut::kRaiseChanged, QrNBut::StyleSilver18);
        b->SetCaption(text);
        return b;
    };
    ButPhantomBanks = button(QStringLiteral("PHANTOM BANKS"), {8, 3, 100, 18});
    But_Factory = button(QStringLiteral("FACTORY BANKS"), {112, 3, 100, 18});
    But_Edit = button(QStringLiteral("EDIT"), {414, 3, 41, 18});
    But_Edit->setToolTip(QStringLiteral("Edit Current Program"));
    LabelB = label(this, QStringLiteral("Banks:"), {10, 50, 106, 20}, QStringLiteral("#F7F7F7"));
    LabelP = label(this, QStringLiteral("Programs:"), {10, 176, 106, 20}, QStringLiteral("#F7F7F7"));
    for (int i = 0; i < 16; ++i) {
        FacList->AddRow(QString());
        FacList->setCell(i, 1, QStringLiteral("Factory Bank ") + Declaration_Module::FormatBankSmall(i + 16));
    }
    FacList->setListIndex(-1);
    lists_ = std::make_shared<PanelLists>(*this);

    connect(TimerStat, &QTimer::timeout, this, [this] { Stat->clear(); });
    connect(Combo_Bank, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
        if (row != previous) Combo_Bank_Change();
    });
    connect(FacList, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
        if (row != previous) FacList_Change();
    });
    connect(Combo_Prog, &QTableWidget::itemSelectionChanged, this, [this] {
        if (PhantomClass* s = store(); s && s->LISTS.lock() == lists_) s->phan_PROG = lists_->selectedProgramRow();
    });
    connect(ButPhantomBanks, &QrNBut::Changed, this, [this] { SwitchPhan(true); });
    connect(But_Factory, &QrNBut::Changed, this, [this] { SwitchPhan(false); });
    connect(But_Edit, &QrNBut::Changed, this, [this] {
        if (onEdit) onEdit();
    });
    joinProgramList();
    Combo_Bank->NameTyped = [](int row, const QString& text) {
        if (PhantomClass* s = store()) s->EXE_renamePhantomBank(row, text);
    };
    // A factory bank's caption changes in its cell alone.
    FacList->NameTyped = [](int, const QString&) {};
    Event_Open();
}

void Phantom_control::joinProgramList() {
    PhantomProgListClass* l = Combo_Prog;
    l->NameClicked = [](int row) {
        if (PhantomClass* s = store()) s->phan_PROG = row;
    };
    l->CategoryClicked = [] {
        PhantomClass* s = store();
        if (!s || !s->ACTIVE || !s->assert_BP() || !NewLibrary_Module::PLIB) return;
        s->EXE_ChangeCategory(NewLibrary_Module::PLIB->pop_Category());
    };
    // Sending needs no bank: the factory view sends the factory programs shown.
    l->SendClicked = [this](int row) {
        PhantomClass* s = store();
        if (!s || row < 0 || row >= PhantomClass::Slots || !s->PHAN_P[size_t(row)]) return;
        const QRN_program& p = *s->PHAN_P[size_t(row)];
        QRN_program::Send_Edit_Program(p, true);
        Combo_Prog_updateStatus(QStringLiteral("Sent: ") + p.trimName());
        Key_Piano_Module::Set_Silence();
    };
    l->ContextMenu = [this](QPoint at) {
        if (onProgramMenu) onProgramMenu(at);
    };
    l->GetParentleft = [this] { return Combo_Prog_GetParentleft(); };
    l->GetParenttop = [this] { return Combo_Prog_GetParenttop(); };
    l->CanEditName = [](int row) {
        PhantomClass* s = store();
        return s && row < PhantomClass::Slots && s->PHAN_P[size_t(row)] &&
               s->PHAN_P[size_t(row)]->Data.size() == PhantomClass::SlotBytes;
    };
    l->NameTyped = [](int row, const QString& text) {
        if (PhantomClass* s = store()) s->EXE_renamePhantomRow(row, text);
    };
    l->DragRow = [](int row) {
        PhantomClass* s = store();
        if (!s) return QString();
        std::vector<QByteArray> blocks;
        for (const int r : s->LISTS.lock() ? s->LISTS.lock()->selectedProgramRows() : std::vector<int>{})
            if (r < PhantomClass::Slots && s->PHAN_P[size_t(r)]) blocks.push_back(s->PHAN_P[size_t(r)]->Data);
        return drag_Class_Prg::broker().drag_row_PHAN(row, blocks);
    };
}

void Phantom_control::Event_Open() {
    if (PhantomClass* s = store()) s->populate(lists_);
    SwitchPhan(true);
    ResizeMe();
}

void Phantom_control::Combo_Bank_Change() {
    if (PhantomClass* s = store(); s && s->LISTS.lock() == lists_) s->Select_Bank();
}

void Phantom_control::FacList_Change() {
    if (PhantomClass* s = store(); s && s->LISTS.lock() == lists_ && !s->ACTIVE)
        s->Change_FactoryList(FacList->ListIndex());
}

void Phantom_control::SwitchPhan(bool phantom) {
    PhantomClass* s = store();
    if (s) s->ACTIVE = phantom;
    List_BoxClass* shown = phantom ? Combo_Bank : FacList;
    List_BoxClass* hidden = phantom ? FacList : Combo_Bank;
    Combo_Prog->move(10, Combo_Prog->y());
    hidden->hide();
    hidden->move(-2000, hidden->y());
    shown->move(10, LabelB->y() + LabelB->height());
    shown->show();
    if (s && s->LISTS.lock() == lists_) {
        // The factory view always starts on its first bank, whatever row
        // its list still shows.
        if (phantom) {
            s->Select_Bank();
        } else {
            const QSignalBlocker quiet(FacList);
            FacList->setListIndex(0);
            s->Change_FactoryList(0);
        }
    }
    Combo_Prog->show();
    if (onSwitchPanels) onSwitchPanels();
    ResizeMe();
}

void Phantom_control::ResizeMe() {
    const int rowHeight = List_BoxClass::kRowHeight;
    LabelB->move(LabelB->x(), 50);
    const int bankTop = LabelB->y() + LabelB->height();
    Combo_Bank->setGeometry(Combo_Bank->x(), bankTop, Combo_Bank->width(), 4 * rowHeight + 2);
    FacList->setGeometry(FacList->x(), bankTop, FacList->width(), Combo_Bank->height());
    LabelP->move(LabelP->x(), bankTop + Combo_Bank->height());
    const int progTop = LabelP->y() + LabelP->height();
    // A panel too low for one row keeps an empty list rather than a negative one.
    const int rows = std::max(0, (height() - progTop - 6) / rowHeight);
    Combo_Prog->setGeometry(Combo_Prog->x(), progTop, Combo_Prog->width(), rows * rowHeight + 2);
}

void Phantom_control::Combo_Prog_updateStatus(const QString& text) {
    TimerStat->start();
    Stat->setText(text);
}

void Phantom_control::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    ResizeMe();
}

void Phantom_control::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), QColor(0x0B0B0B)); }

// --- The window.

PhanSnd::PhanSnd(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Phantom Banks"));
    setWindowFlags(Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowTitleHint);
    buildMenus();
    PCON = new Phantom_control(this);
    PCON->onSwitchPanels = [this] { PCON_Switch_Panels(); };
    PCON->getParentLeft = [this] { return PCON_getParentLeft(); };
    PCON->getParentTop = [this] { return PCON_getParentTop(); };
    setCentralWidget(PCON);
    PCON_Switch_Panels();
    resize(465, 558);
    setMinimumSize(465, 64);
    PCON->onEdit = [this] { Send_and_edit(); };
    PCON->onProgramMenu = [this](QPoint at) { construct_PROG_Popmenu(at); };
}

PhanSnd::~PhanSnd() = default;

PhanSnd& PhanSnd::showInFront() {
    PhanSnd& w = phantomWindow.open();
    w.show();
    w.raise();
    w.activateWindow();
    w.Event_Activate();
    return w;
}

void PhanSnd::buildMenus() {
    QMenuBar* bar = menuBar();
    auto add = [this](QMenu* menu, const QString& name, const QString& text, const QKeySequence& key,
                      std::function<bool()> run) {
        QAction* a = menu->addAction(text);
        a->setObjectName(name);
        if (!key.isEmpty()) a->setShortcut(key);
        connect(a, &QAction::triggered, this, [run] { run(); });
        return a;
    };
    auto separator = [](QMenu* menu, const QString& name) { menu->addSeparator()->setObjectName(name); };
    auto submenu = [](QMenu* parent, const QString& name, const QString& text) {
        QMenu* m = parent->addMenu(text);
        m->menuAction()->setObjectName(name);
        return m;
    };
    // Sixteen members of a bank array, indices first .. first + 15.
    auto bankArray = [this](QMenu* menu, const QString& name, int first, std::function<bool(int)> run) {
        for (int i = first; i < first + 16; ++i) {
            QAction* a = menu->addAction(QStringLiteral("Bank ") + Declaration_Module::FormatBankSmall(i));
            a->setObjectName(name);
            a->setData(i);
            connect(a, &QAction::triggered, this, [run, i] { run(i); });
        }
    };

    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->menuAction()->setObjectName(QStringLiteral("FileMenu"));
    add(file, QStringLiteral("EditNewCollection"), QStringLiteral("New Collection"), {},
        [this] { return _EditNewCollection_Action(); });
    add(file, QStringLiteral("FileLoadBankCollectionFile"), QStringLiteral("Load Bank Collection File"),
        QKeySequence(Qt::CTRL | Qt::Key_L), [this] { return _FileLoadBankCollectionFile_Action(); });
    add(file, QStringLiteral("FileSaveBankCollectionFile"), QStringLiteral("Save Bank Collection File As"),
        QKeySequence(Qt::CTRL | Qt::Key_S), [this] { return _FileSaveBankCollectionFile_Action(); });
    separator(file, QStringLiteral("sepMenu0"));
    QMenu* load = submenu(file, QStringLiteral("FileLoadBankFrom"), QStringLiteral("Load Banks From"));
    add(load, QStringLiteral("LoadBankFromFromFile"), QStringLiteral("From File..."), {},
        [this] { return _LoadBankFromFromFile_Action(); });
    separator(load, QStringLiteral("UntitledSeparator0"));
    bankArray(submenu(load, QStringLiteral("LoadFromProgramBank"), QStringLiteral("User Bank")),
              QStringLiteral("UserBankBank"), 0, [this](int i) { return _UserBankBank_Action(i); });
    bankArray(submenu(load, QStringLiteral("LoadBanksFromFactoryBank"), QStringLiteral("Factory Bank")),
              QStringLiteral("UserBankBank"), 16, [this](int i) { return _UserBankBank_Action(i); });
    separator(load, QStringLiteral("UntitledMenu1"));
    add(load, QStringLiteral("LoadFromGeneticsTopOffSpring"), QStringLiteral("Genetics Top OffSpring"),
        QKeySequence(Qt::CTRL | Qt::Key_G), [this] { return _LoadFromGeneticsTopOffSpring_Action(); });
    QMenu* exportMenu =
        submenu(file, QStringLiteral("FileExportBankasSysExFile"), QStringLiteral("Export Bank as SysEx File "));
    bankArray(submenu(exportMenu, QStringLiteral("ExportBankasSysExFileUserBank"), QStringLiteral("User Bank")),
              QStringLiteral("ExportBankSyx"), 0, [this](int i) { return _ExportBankSyx_Action(i); });
    bankArray(submenu(exportMenu, QStringLiteral("ExportBankasSysExFileFactoryBank"), QStringLiteral("Factory Bank")),
              QStringLiteral("ExportBankSyx"), 16, [this](int i) { return _ExportBankSyx_Action(i); });
    separator(file, QStringLiteral("UntitledSeparator"));
    // Ctrl+W closes the window; Write Program carries no key, so one key is one command.
    add(file, QStringLiteral("FileClose"), QStringLiteral("Close"), QKeySequence(Qt::CTRL | Qt::Key_W),
        [this] { return _FileClose_Action(); });

    QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
    edit->menuAction()->setObjectName(QStringLiteral("EditMenu"));
    add(edit, QStringLiteral("EditCopyX"), QStringLiteral("Copy Program"), QKeySequence(Qt::CTRL | Qt::Key_C),
        [this] { return _EditCopyX_Action(); });
    add(edit, QStringLiteral("EditPaste"), QStringLiteral("Paste Program"), QKeySequence(Qt::CTRL | Qt::Key_V),
        [this] { return _EditPaste_Action(); });
    add(edit, QStringLiteral("EditAddCurrentProgram"), QStringLiteral("Add Current Program"),
        QKeySequence(Qt::CTRL | Qt::Key_A), [this] { return _EditAddCurrentProgram_Action(); });
    add(edit, QStringLiteral("EditRename"), QStringLiteral("Rename Program..."), QKeySequence(Qt::CTRL | Qt::Key_R),
        [this] { return _EditRename_Action(); });
    add(edit, QStringLiteral("EditInitialize"), QStringLiteral("Initialize"), QKeySequence(Qt::CTRL | Qt::Key_I),
        [this] { return _EditInitialize_Action(); });
    separator(edit, QStringLiteral("UntitledSeparator1"));
    add(edit, QStringLiteral("EditWriteProgram"), QStringLiteral("Write Program"), {},
        [this] { return _EditWriteProgram_Action(); });
    separator(edit, QStringLiteral("sepMenu1"));
    add(edit, QStringLiteral("EditClearBank"), QStringLiteral("Remove Bank"), {},
        [this] { return _EditClearBank_Action(); });
    add(edit, QStringLiteral("EditAddIntializedbank"), QStringLiteral("Add Intialized bank"), {},
        [this] { return _EditAddIntializedbank_Action(); });

    QMenu* midi = bar->addMenu(QStringLiteral("MIDI"));
    midi->menuAction()->setObjectName(QStringLiteral("MIDIMenu"));
    bankArray(submenu(midi, QStringLiteral("MIDIDumptoUser"), QStringLiteral("Dump to User")),
              QStringLiteral("DumptoUserBank"), 0, [this](int i) { return _DumptoUserBank_Action(i); });
    bankArray(submenu(midi, QStringLiteral("MIDIDumptoFactory"), QStringLiteral("Dump to Factory")),
              QStringLiteral("DumptoUserBank"), 16, [this](int i) { return _DumptoUserBank_Action(i); });
}

QAction* PhanSnd::item(const QString& name, int index) const {
    for (QAction* a : menuBar()->findChildren<QAction*>(name))
        if (index < 0 || a->data().toInt() == index) return a;
    return nullptr;
}

bool PhanSnd::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) Event_Activate();
    return QMainWindow::event(e);
}

void PhanSnd::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    PCON->ResizeMe();
}

void PhanSnd::Event_Activate() {
    PhantomClass* s = store();
    if (s && s->ACTIVE) s->populate(PCON->lists());
}

// The panel lies below the menu bar, not at the window's corner: its own
// origin is what the program list measures from.
int PhanSnd::PCON_getParentLeft() const { return PCON->mapToGlobal(QPoint(0, 0)).x(); }
int PhanSnd::PCON_getParentTop() const { return PCON->mapToGlobal(QPoint(0, 0)).y(); }

void PhanSnd::PCON_Switch_Panels() {
    const bool phantom = store() && store()->ACTIVE;
    // Rename goes with them: it renames phantom slots only.
    for (const char* name : {"EditPaste", "EditClearBank", "sepMenu0", "sepMenu1", "FileLoadBankFrom",
                             "FileLoadBankCollectionFile", "FileSaveBankCollectionFile", "EditNewCollection",
                             "EditAddCurrentProgram", "EditAddIntializedbank", "EditRename"})
        if (QAction* a = item(QString::fromLatin1(name))) a->setVisible(phantom);
}

bool PhanSnd::_EditAddCurrentProgram_Action() {
    KLR_MIDI_Module::req_DUMP_toPHAN();
    return true;
}

bool PhanSnd::_EditAddIntializedbank_Action() {
    if (PhantomClass* s = store(); s && s->ACTIVE) s->EXE_AddInitializedBank();
    return true;
}

bool PhanSnd::_EditClearBank_Action() {
    if (PhantomClass* s = store()) s->menu_EditClearBank();
    return true;
}

bool PhanSnd::_EditCopyX_Action() {
    PhantomClass* s = store();
    const auto& library = NewLibrary_Module::PLIB;
    if (!s || !library) return true;
    const std::vector<ProgramPtr> programs = s->EXE_CopyFromPhantom();
    if (!programs.empty()) library->copy_Add_Shared(programs, true);
    return true;
}

bool PhanSnd::_EditPaste_Action() {
    PhantomClass* s = store();
    const auto& library = NewLibrary_Module::PLIB;
    if (!s || !library) return true;
    std::vector<QByteArray> blocks;
    for (int i = 0; i < library->COPY_COUNT && i < int(library->COPY.size()); ++i)
        if (library->COPY[size_t(i)]) blocks.push_back(library->COPY[size_t(i)]->Data);
    s->EXE_PasteToPhantom(blocks);
    return true;
}

bool PhanSnd::_EditRename_Action() {
    if (PhantomClass* s = store()) s->EXE_ChangeName([](int slot) { renwin::Set_RenamePhan(slot); });
    return true;
}

bool PhanSnd::_EditInitialize_Action() {
    if (PhantomClass* s = store()) s->EXE_InitializePhantom();
    return true;
}

bool PhanSnd::_EditWriteProgram_Action() {
    KLR_MIDI_Module::req_DUMP_toWRITE();
    return true;
}

bool PhanSnd::_FileClose_Action() {
    hide();
    return true;
}

bool PhanSnd::File_Save_Set() {
    // Through the program files' save, which gives a name typed without it
    // the extension the collection's open dialog lists.
    PhantomClass* s = store();
    return s && File_Manager::File_Save_As(s->fileImage(), QStringLiteral("Save Program Banks Collection"),
                                           {&Z5_FileTypes::BanksCollection()}, QString());
}

bool PhanSnd::_FileSaveBankCollectionFile_Action() {
    if (PhantomClass* s = store(); s && s->ACTIVE) File_Save_Set();
    return true;
}

bool PhanSnd::_FileLoadBankCollectionFile_Action() {
    PhantomClass* s = store();
    if (!s || !s->ACTIVE) return true;
    QString path;
    QByteArray bytes;
    if (!openAndRead(QStringLiteral("Load Program Banks Collection"),
                     Z5_FileTypes::filters({&Z5_FileTypes::BanksCollection()}), PhantomClass::LargestFile, &path,
                     &bytes))
        return true;
    QString reason;
    if (!s->Load_Collection(bytes, &reason))
        Seams::prompt().message(
            QStringLiteral("This is not a bank collection (%1); the phantom banks are unchanged.").arg(reason));
    return true;
}

bool PhanSnd::_EditNewCollection_Action() {
    PhantomClass* s = store();
    if (!s) return true;
    const int answer = Seams::prompt().askThreeButton(QStringLiteral("Save Current Collection?"), {});
    if (answer == 0) return true;
    // The old banks are gone once the new collection starts: a save the user
    // asked for that did not happen stops it.
    if (answer == 1 && !File_Save_Set()) return true;
    s->startNewCollection();
    return true;
}

bool PhanSnd::_LoadBankFromFromFile_Action() {
    PhantomClass* s = store();
    if (!s || !s->ACTIVE) return true;
    QString path;
    QByteArray bytes;
    if (!openAndRead(QStringLiteral("Load ZERU 5 Program Banks"), Z5_FileTypes::filters({&Z5_FileTypes::ZERU5Banks()}),
                     PhantomClass::LargestBankFile, &path, &bytes))
        return true;
    QString reason;
    const QByteArray bank = PhantomClass::bankFromFile(bytes, &reason);
    if (bank.isEmpty()) {
        Seams::prompt().message(QStringLiteral("This is not a bank file. %1").arg(reason));
        return true;
    }
    s->add_Bank(bank, QFileInfo(path).fileName());
    return true;
}

bool PhanSnd::_LoadFromGeneticsTopOffSpring_Action() {
    PhantomClass* s = store();
    if (!s) return true;
    std::vector<QByteArray> programs;
    bankManagerOutside().topOffspring(&programs);
    s->menu_LoadFromGeneticsTopOffSpring(programs);
    return true;
}

bool PhanSnd::_UserBankBank_Action(int bank) {
    if (PhantomClass* s = store()) s->menu_LoadFromProgramBank(bank);
    return true;
}

bool PhanSnd::_DumptoUserBank_Action(int bank) {
    PhantomClass* s = store();
    if (s && !s->menu_MIDIDumpBanktoBank(bank)) Seams::prompt().message(QStringLiteral("Select a bank to dump."));
    return true;
}

bool PhanSnd::_ExportBankSyx_Action(int bank) {
    PhantomClass* s = store();
    if (!s) return true;
    QString name = QStringLiteral("ZERU 5 Bank ") + Declaration_Module::FormatBankSmall(bank);
    if (!s->ACTIVE) {
        if (PCON->FacList->isVisible() && PCON->FacList->ListIndex() >= 0)
            if (QTableWidgetItem* cell = PCON->FacList->item(PCON->FacList->ListIndex(), 1)) name = cell->text();
    } else if (s->uCount >= 0 && s->phan_BANK >= 0 && s->phan_BANK <= s->uCount) {
        name = s->BANK_NAME[size_t(s->phan_BANK)] + QStringLiteral(" (") + Declaration_Module::FormatBankSmall(bank) +
               QLatin1Char(')');
    }
    const QByteArray bytes = s->Format_PhProgram_Bank(bank);
    if (bytes.isEmpty()) {
        Seams::prompt().message(QStringLiteral("Program Bank not complete!"));
        return true;
    }
    saveAs(bytes, QStringLiteral("Save ZERU 5 Program Bank"), name,
           Z5_FileTypes::filters({&Z5_FileTypes::Z5_ProgramBank(), &Z5_FileTypes::RawSysex()}));
    return true;
}

void PhanSnd::Send_and_edit() {
    PhantomClass* s = store();
    if (!s || !s->assert_BP()) return;
    const ProgramPtr p = s->PHAN_P[size_t(s->phan_PROG)];
    if (!p) return;
    // The editor opens on its first view, whatever view it was left on, so
    // the program arrives where its editing starts.
    ModuleNew::SendCommandMessage(0, arrangeViewCode(0));
    QRN_program::Send_Edit_Program(*p, true);
    ModPop::toolWindows().showEditor();
}

void PhanSnd::construct_PROG_Popmenu(QPoint at) {
    PhantomClass* s = store();
    if (!s) return;
    std::vector<QString> clipboard;
    if (const auto& library = NewLibrary_Module::PLIB)
        for (int i = 0; i < library->COPY_COUNT && i < int(library->COPY.size()); ++i)
            if (library->COPY[size_t(i)]) clipboard.push_back(library->COPY[size_t(i)]->trimName());
    const std::vector<Seams::MenuItem> items = s->PROG_PopmenuItems(clipboard);
    if (items.empty()) return;
    const int code = Seams::menus().popupAt(items, at);
    if (code > 0) EXE_PROG_menu(code);
}

void PhanSnd::EXE_PROG_menu(int code) {
    PhantomClass* s = store();
    if (!s || !s->assert_BP()) return;
    switch (code) {
        case PhantomClass::PopCopy:
            _EditCopyX_Action();
            break;
        case PhantomClass::PopPaste:
            _EditPaste_Action();
            break;
        case PhantomClass::PopInitialize:
            _EditInitialize_Action();
            break;
        case PhantomClass::PopAddCurrent:
            KLR_MIDI_Module::req_DUMP_toPHAN();
            break;
        default:
            break;
    }
}
