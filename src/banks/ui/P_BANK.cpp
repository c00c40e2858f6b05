#include "banks/ui/P_BANK.h"

#include "app/AppLifecycle.h"
#include "banks/ui/CatBox_Class.h"
#include "banks/ui/M_REC.h"
#include "base/Declarations.h"
#include "base/Seams.h"
#include "base/StateReset.h"
#include "editor/ui/MainStandIns.h"
#include "files/File_Manager.h"
#include "files/Files_Module.h"
#include "library/ListPorts.h"
#include "library/NewLibrary_Module.h"
#include "library/drag_Class_Prg.h"
#include "library/ui/ListBox_ProgLib_Class.h"
#include "library/ui/ListBox_Prog_Class.h"
#include "midi/KLR_MIDI_Module.h"
#include "midi/MIDI_Module.h"
#include "midi/ModuleNew.h"
#include "midi/Program_Module.h"
#include "model/Declaration_Module.h"
#include "widgets/ui/LedCheck.h"
#include "widgets/ui/ModPop.h"
#include "widgets/ui/QrNBut.h"
#include "widgets/ui/StatWin.h"
#include "widgets/ui/renwin.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>

namespace {

P_BANK* g_window = nullptr;

// A run starts without the window.
StateReset::Entry resetWindow{"P_BANK", [] { delete g_window; }};

const QColor kBackground(0x28, 0x28, 0x28);
const QString kSite = QStringLiteral("https://corvane.example");

Library_Class* lib() { return NewLibrary_Module::PLIB.get(); }
int bank() { return Program_Module::Cur_SBn; }
int currentCat() { return lib() ? lib()->Current_Cat : 0; }

// Record row of the library list to the editor and the instrument, whatever
// the audition lamp says.
void sendLibraryRow(ListBox_ProgLib_Class& list, int row) {
    if (list.isAUTO && list.isAUTO())
        list.Change_LibSelection(row);
    else
        list.send_LibSelection(row);
}

QFont systemFont(int pixels, bool bold = false) {
    QFont f(QStringLiteral("System"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

Seams::MenuItem menuItem(const QString& text, int tag) {
    Seams::MenuItem m;
    m.text = text;
    m.tag = tag;
    return m;
}

// The three-button sort question: OK files each program under its own
// category (-1), NO under category 0; Cancel (-2) adds nothing.
int askSortCategory(const QString& text) {
    switch (Seams::prompt().askThreeButton(text, Seams::ThreeButtons{})) {
        case 1:
            return -1;
        case 2:
            return 0;
        default:
            return -2;
    }
}

}  // namespace

// The content area: the window's own background and its "Banks:" caption.
class BankManagerContent : public QWidget {
public:
    explicit BankManagerContent(P_BANK& w) : QWidget(&w), w_(w) {
        setAutoFillBackground(false);
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter g(this);
        w_.paintContent(g);
    }
    void resizeEvent(QResizeEvent*) override { w_.ResizeMe(); }

private:
    P_BANK& w_;
};

// ---------------------------------------------------------------- menu table

namespace BankManager {

const std::vector<MenuEntry>& menuTable() {
    static const std::vector<MenuEntry> table = {
        {"&File", "File_LoadAll", "Load All Data", "Cmd+O"},
        {"&File", "File_SaveAll", "Save All Data", "Cmd+S"},
        {"&File", "UntitledSeparator", "-", ""},
        {"&File", "File_LoadSysexFile", "Load Sysex File", ""},
        {"&File", "File_SaveAllBanksasSysexFile", "Save All Banks as Sysex File", ""},
        {"&File", "UntitledSeparator3", "-", ""},
        {"&File", "File_LoadFactoryPresets", "Load Factory Presets (1st Release)", ""},
        {"&File", "UntitledSeparator0", "-", ""},
        {"&File", "File_ProgramBanks", "Program Banks", "Cmd+B"},
        {"&File", "File_PhantomProgramBanks", "Phantom Program Banks", "Cmd+Shift+L"},
        {"&File", "UntitledSeparator1", "-", ""},
        {"&File", "File_Quit", "Quit", ""},
        {"&Bank", "Bank_Copy", "Copy", "Cmd+C"},
        {"&Bank", "Bank_Paste", "Paste", "Cmd+V"},
        {"&Bank", "Bank_Rename", "Rename", "Cmd+N"},
        {"&Bank", "Bank_Initialize", "Initialize", "Cmd+I"},
        {"&Bank", "Bank_EditProgramFromBank", "Edit Program From Bank", "Cmd+E"},
        {"&Bank", "UntitledMenu6", "-", ""},
        {"&Bank", "Bank_NewBank", "New Bank", ""},
        {"&Bank", "UntitledMenu5", "-", ""},
        {"&Bank", "Bank_LoadUserBank", "Load User Bank Data", "Cmd+Shift+O"},
        {"&Bank", "Bank_SaveUserBank", "Save User Bank Data As", "Cmd+Shift+S"},
        {"&Bank", "UntitledSeparator4", "-", ""},
        {"&Bank", "Bank_Search", "Search", "Cmd+F"},
        {"&Librarian", "Librarian_Copy", "Copy", "Cmd+Shift+Option+C"},
        {"&Librarian", "Librarian_Paste", "Paste", "Cmd+Shift+Option+V"},
        {"&Librarian", "Librarian_Cut", "Cut", "Cmd+Shift+Option+X"},
        {"&Librarian", "Librarian_Delete", "Delete", "Cmd+Shift+Option+D"},
        {"&Librarian", "Librarian_EditProgramFromLib", "Edit Program From Lib", "Cmd+Shift+Option+E"},
        {"&Librarian", "Librarian_Rename", "Rename Program", "Cmd+Shift+Option+N"},
        {"&Librarian", "UntitledMenu3", "-", ""},
        {"&Librarian", "Librarian_New", "New Library", ""},
        {"&Librarian", "UntitledMenu2", "-", ""},
        {"&Librarian", "Librarian_ClearCategory", "Clear Category", ""},
        {"&Librarian", "UntitledMenu1", "-", ""},
        {"&Librarian", "Librarian_LoadFile", "Load File", ""},
        {"&Librarian", "Librarian_Save", "Save Library As", ""},
        {"&Librarian", "Librarian_LoadSingleProgram", "Load Single Program", ""},
        {"&Librarian", "UntitledMenu0", "-", ""},
        {"&Librarian", "Librarian_LoadFromUserBank", "Load From User Bank Data", ""},
        {"&Librarian", "Librarian_AddTopOffspring", "Add From Top Offspring", ""},
        {"&MIDI", "MIDI_MidiSetup", "MIDI Setup", "Cmd+M"},
        {"&MIDI", "MIDI_GlobalSettings", "Global Settings", "Cmd+G"},
        {"&MIDI", "UntitledSeparator2", "-", ""},
        {"&MIDI", "MIDI_ReceiveUserBank", "Receive User Bank", "Cmd+R"},
        {"&MIDI", "MIDI_TransmitUserBank", "Transmit User Bank", "Cmd+T"},
        {"Sound &Generators", "Generator_Genetics", "Program Genetics", "Cmd+Shift+G"},
        {"Sound &Generators", "Generator_Morpher", "Morpher", "Cmd+Shift+M"},
        {"&Options", "Options_Piano", "V-Piano", "Cmd+P"},
        {"&Options", "Options_XYPad", "X-Y Pad", "Cmd+Shift+P"},
        {"&View", "ViewExpanded", "Expanded", ""},
        {"&View", "ViewNameOnly", "Name Only", ""},
        {"&View", "ViewNamesandCategory", "Names and Category", ""},
        {"&Help", "Help_About", "About", ""},
        {"&Help", "Help_HelpOnLine", "User Guide", ""},
        {"&Help", "HelpEditorHomePage", "Editor Home Page", ""},
        {"&Help", "UntitledSeparator5", "-", ""},
        {"&Help", "Help_OSUpdate", "OS Updater", ""},
    };
    return table;
}

QString shortcutText(const char* shortcut) {
    QString s = QString::fromLatin1(shortcut);
    s.replace(QLatin1String("Cmd"), QLatin1String("Ctrl"));
    s.replace(QLatin1String("Option"), QLatin1String("Alt"));
    return s;
}

}  // namespace BankManager

// ---------------------------------------------------------------- the window

P_BANK* P_BANK::existing() { return g_window; }

P_BANK& P_BANK::instance() {
    if (!g_window) {
        new P_BANK;
        g_window->show();
        g_window->Event_Activate();
    }
    return *g_window;
}

void P_BANK::showInFront() {
    P_BANK& w = instance();
    w.show();
    w.raise();
    w.activateWindow();
}

P_BANK::P_BANK() : QMainWindow(nullptr) {
    g_window = this;
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(QStringLiteral("Program Bank Manager"));
    buildMenus();
    content = new BankManagerContent(*this);
    setCentralWidget(content);
    setMinimumSize(400, 200);
    setMaximumSize(32000, 32000);
    buildControls();
    resize(ContentWidth, ContentHeight + menuBar()->sizeHint().height());
    content->resize(ContentWidth, ContentHeight);
    Event_Open();
}

P_BANK::~P_BANK() {
    if (g_window == this) g_window = nullptr;
    NewLibrary_Module::Win_Lib_prg = false;
}

QAction* P_BANK::item(const QString& name) const { return items_.value(name, nullptr); }

bool P_BANK::runMenu(const QString& name) {
    const auto it = handlers_.constFind(name);
    if (it == handlers_.constEnd()) return false;
    (*it)();
    return true;
}

void P_BANK::buildMenus() {
    using namespace NewLibrary_Module;
    auto& h = handlers_;
    h[QStringLiteral("File_LoadAll")] = [] { ProgLib_Load_ALL_Data(); };
    h[QStringLiteral("File_SaveAll")] = [] { ProgLib_Save_All_Data(); };
    h[QStringLiteral("File_LoadSysexFile")] = [] { Files_Module::F_LOAD(15, QString(), 98); };
    h[QStringLiteral("File_SaveAllBanksasSysexFile")] = [] { Files_Module::F_SAVE(15, QString(), 98, QByteArray()); };
    h[QStringLiteral("File_LoadFactoryPresets")] = [] { ProgLib_Load_Factory_Presets(); };
    h[QStringLiteral("File_ProgramBanks")] = [] { ModPop::EditorsListMenu(QStringLiteral("Banks")); };
    h[QStringLiteral("File_PhantomProgramBanks")] = [] { ModPop::AccessPRO(Tool::PhantomBanksWindow, 0, 0); };
    // "Quit" is the application's quit: its one question and its saves.
    h[QStringLiteral("File_Quit")] = [] {
        if (!Miscellenous::QuitApp()) QCoreApplication::quit();
    };
    h[QStringLiteral("Bank_Copy")] = [this] { PrgGrid->EXE_CopyFromBank(); };
    h[QStringLiteral("Bank_Paste")] = [this] { PrgGrid->EXE_PasteToBank(); };
    h[QStringLiteral("Bank_Rename")] = [this] {
        // The highlighted row is the one renamed, not a program made current elsewhere.
        const std::vector<int> rows = PrgGrid->selectedRows();
        if (!rows.empty())
            ModPop::ProgramListMenu(Command::RenameProgram, bank(),
                                    PrgGrid->currentRow() >= 0 ? PrgGrid->currentRow() : rows.front());
    };
    h[QStringLiteral("Bank_Initialize")] = [this] { Bank_Initialize(); };
    h[QStringLiteral("Bank_EditProgramFromBank")] = [] {
        ModPop::ProgramListMenu(Command::EditCurrentProgram, Program_Module::Cur_SBn, Program_Module::Cur_SPr);
    };
    h[QStringLiteral("Bank_NewBank")] = [this] { Bank_NewBank(); };
    h[QStringLiteral("Bank_LoadUserBank")] = [] { ProgLib_Load_Bank(bank()); };
    h[QStringLiteral("Bank_SaveUserBank")] = [] { ProgLib_Save_Bank(bank()); };
    h[QStringLiteral("Bank_Search")] = [] { mainWindowTools().ProgSearch_Show(); };
    h[QStringLiteral("Librarian_Copy")] = [this] { LibGrid->fun_CopyProgramsFromLib(); };
    h[QStringLiteral("Librarian_Paste")] = [this] { LibGrid->fun_Add_FromCopyToLib(currentCat()); };
    h[QStringLiteral("Librarian_Cut")] = [this] {
        if (LibGrid->selectedRows().empty()) return;
        LibGrid->fun_CopyProgramsFromLib();
        LibGrid->fun_DeleteSelected();
    };
    h[QStringLiteral("Librarian_Delete")] = [this] { LibGrid->fun_DeleteSelected(); };
    h[QStringLiteral("Librarian_EditProgramFromLib")] = [this] { Librarian_EditProgramFromLib(); };
    h[QStringLiteral("Librarian_Rename")] = [this] {
        if (LibGrid->currentRow() >= 0 && LibGrid->currentRow() < LibGrid->count())
            renwin::Set_RenameLib(currentCat(), LibGrid->currentRow(), QStringLiteral("LL"));
    };
    h[QStringLiteral("Librarian_New")] = [this] { LibGrid->fun_New_Library(); };
    h[QStringLiteral("Librarian_ClearCategory")] = [this] { LibGrid->fun_DeleteCurrentCat(); };
    h[QStringLiteral("Librarian_LoadFile")] = [this] {
        bankManagerOutside().importLibraryFiles();
        DISPLAY_CATS();
    };
    h[QStringLiteral("Librarian_Save")] = [] {
        if (lib()) lib()->file_Save_Library_As(QString());
    };
    h[QStringLiteral("Librarian_LoadSingleProgram")] = [] {
        ModPop::ProgramListMenu(Command::LoadIntoEditBuffer, 0, 0);
    };
    h[QStringLiteral("Librarian_LoadFromUserBank")] = [this] { fun_Add_BankToLib(); };
    h[QStringLiteral("Librarian_AddTopOffspring")] = [this] { CopyFromTopToLib(); };
    h[QStringLiteral("MIDI_MidiSetup")] = [] { MIDI_Module::Show_MIDI_Setup(); };
    h[QStringLiteral("MIDI_GlobalSettings")] = [] { ModPop::EditorsListMenu(QStringLiteral("Global")); };
    h[QStringLiteral("MIDI_ReceiveUserBank")] = [] { ProgLib_Receive_Bank(bank()); };
    h[QStringLiteral("MIDI_TransmitUserBank")] = [] { ProgLib_Transmit_Bank(bank()); };
    h[QStringLiteral("Generator_Genetics")] = [] { ModPop::AccessPRO(Tool::GeneticsView, 0, 0); };
    h[QStringLiteral("Generator_Morpher")] = [] { ModPop::AccessPRO(Tool::MorpherView, 0, 0); };
    h[QStringLiteral("Options_Piano")] = [] { ModPop::EditorsListMenu(QStringLiteral("Piano")); };
    h[QStringLiteral("Options_XYPad")] = [] { ModPop::EditorsListMenu(QStringLiteral("Pad")); };
    h[QStringLiteral("ViewExpanded")] = [] { Change_List_View_Mode(0); };
    h[QStringLiteral("ViewNameOnly")] = [] { Change_List_View_Mode(1); };
    h[QStringLiteral("ViewNamesandCategory")] = [] { Change_List_View_Mode(2); };
    h[QStringLiteral("Help_About")] = [] { bankManagerOutside().showAbout(); };
    h[QStringLiteral("Help_HelpOnLine")] = [] { Seams::webPages().open(kSite + QStringLiteral("/zeru5/manual")); };
    h[QStringLiteral("HelpEditorHomePage")] = [] { Seams::webPages().open(kSite + QStringLiteral("/zeru5/")); };
    h[QStringLiteral("Help_OSUpdate")] = [] { bankManagerOutside().showOsUpdater(); };

    QHash<QString, QMenu*> menus;
    for (const auto& e : BankManager::menuTable()) {
        const QString title = QString::fromLatin1(e.menu);
        QMenu*& menu = menus[title];
        if (!menu) {
            menu = menuBar()->addMenu(title);
            // Bank texts are brought up to the current bank whenever they can be seen.
            connect(menu, &QMenu::aboutToShow, this, [this] { bankTextsFollowBank(); });
        }
        const QString name = QString::fromLatin1(e.name);
        QAction* a = nullptr;
        if (QLatin1String(e.caption) == QLatin1String("-")) {
            a = menu->addSeparator();
        } else {
            a = menu->addAction(QString::fromLatin1(e.caption));
            if (*e.shortcut) a->setShortcut(QKeySequence(BankManager::shortcutText(e.shortcut)));
            a->setShortcutContext(Qt::WindowShortcut);
            if (name == QLatin1String("Help_About"))
                a->setMenuRole(QAction::AboutRole);
            else
                a->setMenuRole(QAction::NoRole);
            connect(a, &QAction::triggered, this, [this, name] { runMenu(name); });
        }
        a->setObjectName(name);
        items_.insert(name, a);
    }
}

QrNBut* P_BANK::commandButton(int left, int top, int width, const QString& caption, const QString& help,
                              std::function<void()> action) {
    auto* b = new QrNBut(content);
    b->setGeometry(left, top, width, 18);
    b->SetMe(QString(), QrNBut::kRaiseChanged, QrNBut::StyleSilver18);
    b->SetCaption(caption);
    if (!help.isEmpty()) b->setToolTip(help);
    connect(b, &QrNBut::Changed, this, [action = std::move(action)] { action(); });
    return b;
}

LedCheckClassLb* P_BANK::lamp(int left, int top, int width, const QString& caption, const QString& help) {
    auto* l = new LedCheckClassLb(content);
    l->setGeometry(left, top, width, 16);
    l->Caption = caption;
    l->tSize = 10;
    l->setToolTip(help);
    return l;
}

void P_BANK::buildControls() {
    using namespace NewLibrary_Module;
    but_Bank_LOAD = commandButton(6, 3, 60, QStringLiteral("Load"), {}, [] { ProgLib_Load_Bank(bank()); });
    but_Bank_SAVE = commandButton(70, 3, 60, QStringLiteral("Save"), {}, [] { ProgLib_Save_Bank(bank()); });
    but_Bank_REC = commandButton(134, 3, 60, QStringLiteral("Receive"), {}, [] { ProgLib_Receive_Bank(bank()); });
    but_Bank_TRAN = commandButton(198, 3, 60, QStringLiteral("Transmit"), {}, [] { ProgLib_Transmit_Bank(bank()); });
    for (QrNBut* b : {but_Bank_LOAD, but_Bank_SAVE, but_Bank_REC, but_Bank_TRAN}) b->installEventFilter(this);
    PushEdB = commandButton(326, 3, 60, QStringLiteral("Edit"), QStringLiteral("Edit Program from the Bank"),
                            [this] { PushEdB_Changed(); });

    AutoBLD = lamp(122, 24, 130, QStringLiteral("Use Loaded Data"),
                   QStringLiteral("If enabled, selected programs in the bank will be automatically sent to "
                                  "the edit buffer instead of changing programs in the bank."));

    for (int i = 0; i < 32; ++i) {
        static constexpr int rowTops[4] = {42, 67, 89, 112};
        auto* b = new QrNBut(content, i);
        b->setGeometry(6 + 42 * (i % 8), rowTops[i / 8], 38, 18);
        b->SetMe(QString(), QrNBut::kRaiseChanged, QrNBut::StyleSilver18);
        b->SetCaption(Bank_Name_Short(i));
        connect(b, &QrNBut::Changed, this, [this, i] { ButB_Changed(i); });
        ButB[size_t(i)] = b;
    }

    PrgGrid = new ListBox_Prog_Class(content);
    PrgGrid->setGeometry(6, 139, 332, ContentHeight - 159);
    PrgGrid->isAUTO = [this] { return AutoBLD->Value; };
    PrgGrid->Event_Open();

    but_ARROW_toLib = new ArrowButton(content, 1);
    but_ARROW_toLib->setGeometry(354, 87, 34, 141);
    connect(but_ARROW_toLib, &ArrowButton::Action, this, [this] { but_ARROW_toLib_Action(); });
    but_ARROW_toBank = new ArrowButton(content, 0);
    but_ARROW_toBank->setGeometry(354, 245, 34, 141);
    connect(but_ARROW_toBank, &ArrowButton::Action, this, [this] { but_ARROW_toBank_Action(); });

    CurCLab = new QLabel(QStringLiteral("-"), content);
    CurCLab->setGeometry(630, 44, 354, 20);
    CurCLab->setFont(systemFont(16, true));
    CurCLab->setAlignment(Qt::AlignCenter);
    CurCLab->setStyleSheet(QStringLiteral("color: white; background: transparent;"));

    for (int i = 0; i < 30; ++i) {
        auto* box = new CatBox_Class(i, content);
        box->move(404, 139 + 23 * i);
        box->setVisible(i < 20);
        box->GetCaption = [i] { return lib() ? lib()->Cat_Label[size_t(i)] : QString(); };
        box->getNumOfItems = [i] {
            const int n = lib() ? lib()->getCatSize(i) : 0;
            return n ? QStringLiteral("(%1)").arg(n) : QStringLiteral("-");
        };
        box->getCurCat = [] { return currentCat(); };
        box->getBackColor = [] { return kBackground; };
        box->MouseDown_Name = [this, i] { CatBox_MouseDown_Name(i); };
        box->MouseDown_NUM = [this, i] { CatBox_MouseDown_NUM(i); };
        box->PopUp_Name = [this, i](int x, int y) { CatBox_PopUp_Name(i, x, y); };
        box->Notify = [this, i](const QString& t) { CatBox_Notify(i, t); };
        box->DropObject = [this, i](const ClaimedDrag& d) { CatBox_DropObject(i, d); };
        CatBox[size_t(i)] = box;
    }

    NotifyT = new QLabel(QStringLiteral("-"), content);
    NotifyT->setGeometry(485, 40, 172, 14);
    NotifyT->setFont(systemFont(10));
    NotifyT->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    NotifyT->installEventFilter(this);

    but_Lib_AddCur = commandButton(419, 3, 140, QStringLiteral("Add Current Program"), {},
                                   [] { KLR_MIDI_Module::req_DUMP_toLIB(); });
    but_Lib_NEW = commandButton(677, 3, 56, QStringLiteral("New"), {}, [this] { LibGrid->fun_New_Library(); });
    but_Lib_LOAD = commandButton(738, 3, 56, QStringLiteral("Load"), {}, [this] {
        if (lib() && lib()->file_Load_Library_As()) {
            DISPLAY_CATS();
            DISPLAY_BANK();
        }
    });
    but_Lib_SAVE = commandButton(799, 3, 56, QStringLiteral("Save"), {}, [] {
        if (lib()) lib()->file_Save_Library_As(QString());
    });
    but_Lib_IMPORT = commandButton(859, 3, 56, QStringLiteral("Import"), {}, [this] {
        bankManagerOutside().importLibraryFiles();
        DISPLAY_CATS();
    });
    PushEdL = commandButton(919, 3, 56, QStringLiteral("Edit"), QStringLiteral("Edit Program from Library"),
                            [this] { PushEdL_Changed(); });

    AutoLAA = lamp(689, 26, 116, QStringLiteral("Auto Audition"),
                   QStringLiteral("If enabled, selected library programs will be sent to automatically to the "
                                  "edit buffer."));
    // The lamp decides whether rows show their send icon: the whole list redraws.
    connect(AutoLAA, &LedCheckBase::Clicked, this, [this] { LibGrid->viewport()->update(); });

    LibGrid = new ListBox_ProgLib_Class(content);
    LibGrid->setGeometry(630, 70, 307, 4);
    LibGrid->isAUTO = [this] { return AutoLAA->Value; };
    LibGrid->ChangeCategory = [this] { DISPLAY_CATS(); };
    LibGrid->getCurProgram = [this] {
        const std::vector<int> rows = PrgGrid->selectedRows();
        return rows.empty() ? -1 : rows.front();
    };
    LibGrid->installEventFilter(this);
    PrgGrid->installEventFilter(this);

    CatText = new QLineEdit(content);
    CatText->setGeometry(479, -66, 80, 22);
    CatText->setFont(systemFont(11));
    CatText->setStyleSheet(QStringLiteral("color: white; background: black; border: 1px solid #808080;"));
    CatText->setAttribute(Qt::WA_MacShowFocusRect, false);
    CatText->hide();
    CatText->installEventFilter(this);
}

void P_BANK::Event_Open() {
    const QString name = NewLibrary_Module::SYNTH_NAME;
    item(QStringLiteral("File_LoadAll"))->setText(QStringLiteral("Load All ") + name + QStringLiteral(" Data"));
    item(QStringLiteral("File_SaveAll"))->setText(QStringLiteral("Save All ") + name + QStringLiteral(" Data"));
    item(QStringLiteral("Librarian_LoadFile"))->setText(QStringLiteral("Load ") + name + QStringLiteral(" File"));
    but_Lib_AddCur->setToolTip(QStringLiteral("Add current program to Library"));
    but_Lib_NEW->setToolTip(QStringLiteral("New Library"));
    but_Lib_LOAD->setToolTip(QStringLiteral("Load Library File"));
    but_Lib_SAVE->setToolTip(QStringLiteral("Save Library File"));
    but_Lib_IMPORT->setToolTip(QStringLiteral("Import/Add programs from files"));
    NewLibrary_Module::Win_Lib_prg = true;

    const int arrowLeft = PrgGrid->x() + PrgGrid->width() + 16;
    but_ARROW_toLib->move(arrowLeft, but_ARROW_toLib->y());
    but_ARROW_toBank->move(arrowLeft, but_ARROW_toBank->y());
    const int g = PrgGrid->x() + PrgGrid->width() + but_ARROW_toLib->width() + 32;
    for (int i = 0; i < BoxesShown; ++i) {
        CatBox[size_t(i)]->move(g, PrgGrid->y() + 23 * i);
        CatBox[size_t(i)]->show();
    }
    but_Lib_AddCur->move(g + int((CatBox[0]->width() - but_Lib_AddCur->width() - 40) / 2.0), but_Lib_AddCur->y());
    LibGrid->move(g + CatBox[0]->width() + 16, LibGrid->y());
    CurCLab->move(g + CatBox[0]->width() + 16, CurCLab->y());
    DISPLAY_BANK();
    DISPLAY_CATS();
    ResizeMe();
}

void P_BANK::paintContent(QPainter& g) {
    g.fillRect(content->rect(), kBackground);
    g.setFont(systemFont(12));
    g.setPen(QColor(0xEB, 0xEB, 0xEB));
    g.drawText(ButB[0]->x(), ButB[0]->y() - 6, QStringLiteral("Banks:"));
}

void P_BANK::ResizeMe() {
    if (!LibGrid) return;
    const int h = content->height();
    PrgGrid->resize(PrgGrid->width(), std::max(0, h - PrgGrid->y() - 20));
    const int room = h - LibGrid->y() - 20;
    const int need = LibGrid->count() * LibGrid->rowHeight() + 4;
    LibGrid->resize(LibGrid->width(), std::max(0, std::min(room, need)));
    LibGrid->setVerticalScrollBarPolicy(room <= need ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

// ---------------------------------------------------------------- displays

void P_BANK::bankTextsFollowBank() {
    if (textsBank_ == bank()) return;
    textsBank_ = bank();
    const QString n = NewLibrary_Module::Bank_Name_Long(bank());
    item(QStringLiteral("Bank_LoadUserBank"))->setText(QStringLiteral("Load to Bank ") + n);
    item(QStringLiteral("Bank_SaveUserBank"))->setText(QStringLiteral("Save Bank ") + n);
    item(QStringLiteral("MIDI_TransmitUserBank"))->setText(QStringLiteral("Transmit Bank ") + n);
    item(QStringLiteral("MIDI_ReceiveUserBank"))->setText(QStringLiteral("Receive Bank ") + n);
    but_Bank_LOAD->setToolTip(QStringLiteral("Load Bank"));
    but_Bank_SAVE->setToolTip(QStringLiteral("Save ") + n + QStringLiteral(" Bank"));
    but_Bank_REC->setToolTip(QStringLiteral("Receive ") + n + QStringLiteral(" Bank"));
    but_Bank_TRAN->setToolTip(QStringLiteral("Send ") + n + QStringLiteral(" Bank to ") +
                              NewLibrary_Module::SYNTH_NAME);
}

void P_BANK::DISPLAY_BANK() {
    PrgGrid->RefreshMe();
    textsBank_ = -1;
    bankTextsFollowBank();
}

void P_BANK::DISPLAY_CATS() {
    if (!lib()) return;
    LibGrid->fun_DisplayCat(currentCat());
    ResizeMe();
    CurCLab->setText(lib()->Cat_Label[size_t(currentCat())]);
    for (int i = 0; i < BoxesShown; ++i) CatBox[size_t(i)]->refreshMe();
}

// ---------------------------------------------------------------- window events

void P_BANK::Event_Activate() {
    PrgGrid->setEnabled(true);
    LibGrid->setEnabled(true);
    bankTextsFollowBank();
    // Coming back to the window only shows the current program's row: the
    // list is blocked, so the edit buffer stays and nothing is sent. A
    // selection of several rows that holds it is left as it is.
    const std::vector<int> rows = PrgGrid->selectedRows();
    if (std::find(rows.begin(), rows.end(), Program_Module::Cur_SPr) == rows.end()) {
        const bool wasBlocked = std::exchange(PrgGrid->blocked, true);
        PrgGrid->setListindex(Program_Module::Cur_SPr);
        PrgGrid->blocked = wasBlocked;
    }
    content->setFocus();
}

void P_BANK::Event_Deactivate() {
    CatText_Hide();
    PrgGrid->setEnabled(false);
    LibGrid->setEnabled(false);
}

void P_BANK::changeEvent(QEvent* e) {
    if (e->type() == QEvent::ActivationChange) {
        if (isActiveWindow())
            Event_Activate();
        else
            Event_Deactivate();
    }
    QMainWindow::changeEvent(e);
}

void P_BANK::closeEvent(QCloseEvent* e) {
    if (Miscellenous::QUITED) {
        NewLibrary_Module::Win_Lib_prg = false;
        e->accept();
        return;
    }
    hide();
    e->ignore();
}

void P_BANK::keyPressEvent(QKeyEvent* e) {
    keyboardPlayer().isShortcut(e->key(), true);
    e->accept();
}

bool P_BANK::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::ToolTip) {
        bankTextsFollowBank();
    } else if (e->type() == QEvent::Enter && (watched == NotifyT || watched == PrgGrid || watched == LibGrid)) {
        CatText_Hide();
    } else if (watched == CatText && e->type() == QEvent::KeyPress) {
        CatText_KeyDown(static_cast<QKeyEvent*>(e)->key());
    }
    return QMainWindow::eventFilter(watched, e);
}

void P_BANK::ButB_Changed(int b) {
    Program_Module::Cur_SBn = b;
    DISPLAY_BANK();
}

// ---------------------------------------------------------------- category column

void P_BANK::CatBox_MouseDown_Name(int category) {
    if (!LibGrid->isEnabled()) return;
    if (CatText->isVisible() && CatToChange != category) CatText_Hide();
    LibGrid->Select_CurCat(category);
}

void P_BANK::CatBox_MouseDown_NUM(int) {
    if (LibGrid->isEnabled()) CatText_Hide();
}

void P_BANK::CatBox_PopUp_Name(int category, int x, int y) {
    if (!lib()) return;
    const QString label = lib()->Cat_Label[size_t(category)];
    const QString standard = NewLibrary_Module::Default_Category(category);
    std::vector<Seams::MenuItem> items;
    if (lib()->COPY_COUNT > 0) items.push_back(menuItem(QStringLiteral("Paste: ") + lib()->Copy_RangeString(true), 1));
    if (lib()->getCatSize(category) > 0)
        items.push_back(menuItem(QStringLiteral("Clear ") + label + QStringLiteral(" Category"), 2));
    items.push_back(menuItem(QStringLiteral("Rename -") + label + QStringLiteral("- Category"), 6));
    if (label != standard)
        items.push_back(menuItem(QStringLiteral("Reset Category Name to -") + standard + QStringLiteral("-"), 7));
    const QPoint at = CatBox[size_t(category)]->mapToGlobal(QPoint(x, y));
    switch (Seams::menus().popupAt(items, at)) {
        case 1: {
            const int n = lib()->COPY_COUNT;
            for (int k = 0; k < n; ++k)
                if (const ProgramPtr& p = lib()->COPY[size_t(k)]) lib()->AddItem(p->GetData(), category);
            if (n == 1) lib()->Current_Cat = category;
            DISPLAY_CATS();
            break;
        }
        case 2:
            lib()->ClearCat(category);
            DISPLAY_CATS();
            break;
        case 6:
            if (category == 0) break;
            CatToChange = category;
            CatText_Show();
            break;
        case 7:
            RenameCategory(standard, category);
            break;
        default:
            break;
    }
}

void P_BANK::CatBox_Notify(int category, const QString& text) {
    if (lib()) NotifyT->setText(text + lib()->Cat_Label[size_t(category)]);
}

void P_BANK::CatBox_DropObject(int category, const ClaimedDrag& drag) {
    // The library list redisplays the window itself once it has changed.
    LibGrid->dropOnCategoryBox(drag, category);
}

void P_BANK::CatText_Show() {
    if (CatToChange < 1 || !lib()) return;
    CatText->setText(lib()->Cat_Label[size_t(CatToChange)]);
    const CatBox_Class* box = CatBox[size_t(CatToChange)];
    CatText->setGeometry(box->x(), box->y(), CatBox_Class::NameWidth, box->height());
    CatText->selectAll();
    CatText->show();
    CatText->raise();
    CatText->setFocus();
}

void P_BANK::CatText_Hide() {
    if (!CatText->isVisible()) return;
    RenameCategory(CatText->text(), CatToChange);
    CatText->hide();
}

bool P_BANK::CatText_KeyDown(int key) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) CatText_Hide();
    return false;
}

void P_BANK::RenameCategory(QString name, int category) {
    if (!lib() || !Library_Class::validCategory(category)) return;
    if (name.toUtf8().size() < 2) return;
    // Names are counted in UTF-8 bytes; a character that would cross the
    // twentieth byte is left out whole.
    QString kept;
    int bytes = 0;
    for (const uint c : name.toUcs4()) {
        const QString ch = QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1);
        bytes += int(ch.toUtf8().size());
        if (bytes > 20) break;
        kept += ch;
    }
    name = kept;
    lib()->Cat_Label[size_t(category)] = name;
    if (category < BoxesShown) CatBox[size_t(category)]->refreshMe();
    DISPLAY_BANK();
    DISPLAY_CATS();
    bankManagerOutside().categoryRenamed(category, name);
}

// ---------------------------------------------------------------- transfers

void P_BANK::but_ARROW_toLib_Action() {
    if (!PrgGrid->selectedRows().empty()) Add_FromBankToLib();
}

void P_BANK::but_ARROW_toBank_Action() { LibGrid->fun_WriteProgramsFromLib(); }

void P_BANK::addBankPrograms(const std::vector<int>& rows, int b, int category) {
    if (!lib()) return;
    for (int r : rows) {
        const ProgramPtr p = Declaration_Module::mirrorSlot(b, r);
        if (!p) continue;
        // The copy carries the category; the bank's program keeps its own.
        QRN_program copy;
        copy.SetData(p->GetData());
        lib()->AddItem(copy.GetData(), category < 0 ? copy.Cat() : category);
    }
    if (LibGrid->ChangeCategory) LibGrid->ChangeCategory();
}

void P_BANK::Add_FromBankToLib() {
    const std::vector<int> rows = PrgGrid->selectedRows();
    if (rows.empty()) return;
    if (rows.size() == 1) {
        const ProgramPtr p = Declaration_Module::mirrorSlot(bank(), rows.front());
        if (p) LibGrid->fun_Add_Program(p->GetData(), p->Cat());  // Cat() repairs a stray byte in the bank too
        return;
    }
    const int category = askSortCategory(QStringLiteral("Sort programs into corresponding library categories?"));
    if (category != -2) addBankPrograms(rows, bank(), category);
}

void P_BANK::fun_Add_BankToLib() {
    const int category = askSortCategory(QStringLiteral("Sort bank programs into corresponding library categories?"));
    if (category == -2) return;
    std::vector<int> all(16);
    for (int r = 0; r < 16; ++r) all[size_t(r)] = r;
    addBankPrograms(all, bank(), category);
}

void P_BANK::CopyFromTopToLib() {
    std::vector<QByteArray> kids;
    if (!bankManagerOutside().topOffspring(&kids) || kids.empty() || !lib()) {
        Seams::prompt().message(QStringLiteral("Nothing to paste!"));
        return;
    }
    for (const QByteArray& k : kids) lib()->AddItem(k, currentCat());
    DISPLAY_CATS();
    ModPop::AccessPRO(Tool::BankManager, 0, 0);
}

// ---------------------------------------------------------------- commands

bool P_BANK::Bank_Warning(int answer) {
    if (answer == 0) return false;
    if (answer == 1) return File_Manager::Save_Single_Bank_As(bank(), NewLibrary_Module::Bank_Name_Long(bank()));
    return true;
}

void P_BANK::Bank_NewBank() {
    const int answer = Seams::prompt().askThreeButton(QStringLiteral("Would you like to save changes to the  ") +
                                                          NewLibrary_Module::SYNTH_NAME + QStringLiteral("  Bank?"),
                                                      Seams::ThreeButtons{});
    if (!Bank_Warning(answer)) return;
    for (int p = 0; p < 16; ++p)
        if (const ProgramPtr prog = Declaration_Module::mirrorSlot(bank(), p)) prog->INITIALIZE();
    DISPLAY_BANK();
}

void P_BANK::Bank_Initialize() {
    // The highlighted rows, after the write question; none highlighted, nothing.
    PrgGrid->EXE_InitializeInBank();
}

void P_BANK::PushEdB_Changed() {
    ModuleNew::SendCommandMessage(0, arrangeViewCode(0));
    ModPop::ProgramListMenu(Command::EditCurrentProgram, Program_Module::Cur_SBn, Program_Module::Cur_SPr);
    hide();
    ModPop::toolWindows().showEditor();
}

void P_BANK::PushEdL_Changed() {
    const int r = LibGrid->currentRow();
    if (r < 0 || r >= LibGrid->count()) return;
    ModuleNew::SendCommandMessage(0, arrangeViewCode(0));
    sendLibraryRow(*LibGrid, r);
    hide();
    ModPop::toolWindows().showEditor();
}

void P_BANK::Librarian_EditProgramFromLib() {
    const int r = LibGrid->currentRow();
    if (r < 0 || r >= LibGrid->count()) return;
    sendLibraryRow(*LibGrid, r);
    hide();
    ModPop::toolWindows().showEditor();
}
