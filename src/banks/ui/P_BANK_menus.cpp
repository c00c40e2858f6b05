#include "banks/ui/P_BANK.h"

#include "app/AppLifecycle.h"
#include "banks/ui/P_BANK_parts.h"
#include "base/Seams.h"
#include "files/Files_Module.h"
#include "library/ui/ListBox_ProgLib_Class.h"
#include "library/ui/ListBox_Prog_Class.h"
#include "midi/MIDI_Module.h"
#include "widgets/ui/MainWindowTools.h"
#include "widgets/ui/ModPop.h"

#include <QCoreApplication>
#include <QMenuBar>

namespace {
using namespace BankManagerParts;

const QString kSite = QStringLiteral("https://corvane.example");

}  // namespace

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
    h[QStringLiteral("File_ProgramBanks")] = [] { ModPop::EditorsListMenu(EditorCommand::Banks); };
    h[QStringLiteral("File_PhantomProgramBanks")] = [] { ModPop::AccessPRO(Tool::PhantomBanksWindow, 0, 0); };
    // "Quit" closes this window, which hides it; the application goes on.
    h[QStringLiteral("File_Quit")] = [this] { close(); };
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
    h[QStringLiteral("Librarian_Rename")] = [this] { LibGrid->RenameItem(); };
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
    h[QStringLiteral("MIDI_GlobalSettings")] = [] { ModPop::EditorsListMenu(EditorCommand::Global); };
    h[QStringLiteral("MIDI_ReceiveUserBank")] = [] { ProgLib_Receive_Bank(bank()); };
    h[QStringLiteral("MIDI_TransmitUserBank")] = [] { ProgLib_Transmit_Bank(bank()); };
    h[QStringLiteral("Generator_Genetics")] = [] { ModPop::AccessPRO(Tool::GeneticsView, 0, 0); };
    h[QStringLiteral("Generator_Morpher")] = [] { ModPop::AccessPRO(Tool::MorpherView, 0, 0); };
    h[QStringLiteral("Options_Piano")] = [] { ModPop::EditorsListMenu(EditorCommand::Piano); };
    h[QStringLiteral("Options_XYPad")] = [] { ModPop::EditorsListMenu(EditorCommand::Pad); };
    h[QStringLiteral("ViewExpanded")] = [] { Change_List_View_Mode(0); };
    h[QStringLiteral("ViewNameOnly")] = [] { Change_List_View_Mode(1); };
    h[QStringLiteral("ViewNamesandCategory")] = [] { Change_List_View_Mode(2); };
    h[QStringLiteral("Help_About")] = [] { bankManagerOutside().showAbout(); };
    h[QStringLiteral("Help_HelpOnLine")] = [] { Seams::webPages().open(kSite + QStringLiteral("/zeru5/manual")); };
    h[QStringLiteral("HelpEditorHomePage")] = [] { Seams::webPages().open(kSite + QStringLiteral("/zeru5/")); };
    h[QStringLiteral("Help_OSUpdate")] = [] { bankManagerOutside().OSUPDATER(); };

    Menu_Bank = menuBar();
    Menu_Bank->setObjectName(QStringLiteral("Menu_Bank"));
    QHash<QString, QMenu*> menus;
    for (const auto& e : BankManager::menuTable()) {
        const QString title = QString::fromLatin1(e.menu);
        QMenu*& menu = menus[title];
        if (!menu) {
            menu = Menu_Bank->addMenu(title);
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
