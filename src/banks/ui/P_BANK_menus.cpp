/*
 * Describes the bank manager's menu bar as one static table and wires it up. registerMenuCommands
 * binds a handler to each Command this window serves. buildMenus turns each table row into a QMenu
 * action that runs its Command through the registry. Handlers are grouped by menu in the
 * add*Commands methods, and their registrations are joined into the one Registration kept in
 * menuCommands_. runMenu and item look entries up by their table name, which buildMenus also sets
 * as each action's object name and key in items_.
 */
#include "banks/ui/P_BANK.h"

#include "app/AppLifecycle.h"
#include "banks/ui/P_BANK_parts.h"
#include "base/Seams.h"
#include "files/Files_Module.h"
#include "library/ui/ListBox_ProgLib_Class.h"
#include "library/ui/ListBox_Prog_Class.h"
#include "midi/MIDI_Module.h"
#include "widgets/ui/CommandRegistry.h"
#include "widgets/ui/ModPop.h"

#include <QCoreApplication>
#include <QMenuBar>

namespace {
using namespace BankManagerParts;

}  // namespace

// ---------------------------------------------------------------- menu table

namespace BankManager {

// Rows are menu title, item name, caption, shortcut and command, in display order; menus appear in
// the order their titles first occur. Separator rows have caption "-" and no command. Several
// commands listed here, such as MidiSetup, Piano or GeneticsView, get no handler in this file's
// registerMenuCommands.
const std::vector<MenuEntry>& menuTable() {
    using C = Command;
    // A function-local static: built on the first call, then the same table is returned by
    // reference.
    static const std::vector<MenuEntry> table = {
        {"&File", "File_LoadAll", "Load All Data", "Cmd+O", C::LibraryLoadAllData},
        {"&File", "File_SaveAll", "Save All Data", "Cmd+S", C::LibrarySaveAllData},
        {"&File", "UntitledSeparator", "-", ""},
        {"&File", "File_LoadSysexFile", "Load Sysex File", "", C::BanksLoadSysexFile},
        {"&File", "File_SaveAllBanksasSysexFile", "Save All Banks as Sysex File", "", C::BanksSaveAsSysexFile},
        {"&File", "UntitledSeparator3", "-", ""},
        {"&File", "File_LoadFactoryPresets", "Load Factory Presets (1st Release)", "", C::LoadFactoryPresets},
        {"&File", "UntitledSeparator0", "-", ""},
        {"&File", "File_ProgramBanks", "Program Banks", "Cmd+B", C::Banks},
        {"&File", "File_PhantomProgramBanks", "Phantom Program Banks", "Cmd+Shift+L", C::PhantomBanksWindow},
        {"&File", "UntitledSeparator1", "-", ""},
        {"&File", "File_Quit", "Quit", "", C::CloseBankManager},
        {"&Bank", "Bank_Copy", "Copy", "Cmd+C", C::BankCopy},
        {"&Bank", "Bank_Paste", "Paste", "Cmd+V", C::BankPaste},
        {"&Bank", "Bank_Rename", "Rename", "Cmd+N", C::BankRename},
        {"&Bank", "Bank_Initialize", "Initialize", "Cmd+I", C::BankInitialize},
        {"&Bank", "Bank_EditProgramFromBank", "Edit Program From Bank", "Cmd+E", C::EditCurrentProgram},
        {"&Bank", "UntitledMenu6", "-", ""},
        {"&Bank", "Bank_NewBank", "New Bank", "", C::BankNew},
        {"&Bank", "UntitledMenu5", "-", ""},
        {"&Bank", "Bank_LoadUserBank", "Load User Bank Data", "Cmd+Shift+O", C::BankLoadUserBank},
        {"&Bank", "Bank_SaveUserBank", "Save User Bank Data As", "Cmd+Shift+S", C::BankSaveUserBank},
        {"&Bank", "UntitledSeparator4", "-", ""},
        {"&Bank", "Bank_Search", "Search", "Cmd+F", C::ProgramSearch},
        {"&Librarian", "Librarian_Copy", "Copy", "Cmd+Shift+Option+C", C::LibrarianCopy},
        {"&Librarian", "Librarian_Paste", "Paste", "Cmd+Shift+Option+V", C::LibrarianPaste},
        {"&Librarian", "Librarian_Cut", "Cut", "Cmd+Shift+Option+X", C::LibrarianCut},
        {"&Librarian", "Librarian_Delete", "Delete", "Cmd+Shift+Option+D", C::LibrarianDelete},
        {"&Librarian", "Librarian_EditProgramFromLib", "Edit Program From Lib", "Cmd+Shift+Option+E",
         C::LibrarianEditProgram},
        {"&Librarian", "Librarian_Rename", "Rename Program", "Cmd+Shift+Option+N", C::LibrarianRename},
        {"&Librarian", "UntitledMenu3", "-", ""},
        {"&Librarian", "Librarian_New", "New Library", "", C::LibrarianNew},
        {"&Librarian", "UntitledMenu2", "-", ""},
        {"&Librarian", "Librarian_ClearCategory", "Clear Category", "", C::LibrarianClearCategory},
        {"&Librarian", "UntitledMenu1", "-", ""},
        {"&Librarian", "Librarian_LoadFile", "Load File", "", C::LibrarianLoadFile},
        {"&Librarian", "Librarian_Save", "Save Library As", "", C::LibrarianSave},
        {"&Librarian", "Librarian_LoadSingleProgram", "Load Single Program", "", C::LoadIntoEditBuffer},
        {"&Librarian", "UntitledMenu0", "-", ""},
        {"&Librarian", "Librarian_LoadFromUserBank", "Load From User Bank Data", "", C::LibrarianLoadFromUserBank},
        {"&Librarian", "Librarian_AddTopOffspring", "Add From Top Offspring", "", C::LibrarianAddTopOffspring},
        {"&MIDI", "MIDI_MidiSetup", "MIDI Setup", "Cmd+M", C::MidiSetup},
        {"&MIDI", "MIDI_GlobalSettings", "Global Settings", "Cmd+G", C::Global},
        {"&MIDI", "UntitledSeparator2", "-", ""},
        {"&MIDI", "MIDI_ReceiveUserBank", "Receive User Bank", "Cmd+R", C::ReceiveUserBank},
        {"&MIDI", "MIDI_TransmitUserBank", "Transmit User Bank", "Cmd+T", C::TransmitUserBank},
        {"Sound &Generators", "Generator_Genetics", "Program Genetics", "Cmd+Shift+G", C::GeneticsView},
        {"Sound &Generators", "Generator_Morpher", "Morpher", "Cmd+Shift+M", C::MorpherView},
        {"&Options", "Options_Piano", "V-Piano", "Cmd+P", C::Piano},
        {"&Options", "Options_XYPad", "X-Y Pad", "Cmd+Shift+P", C::Pad},
        {"&View", "ViewExpanded", "Expanded", "", C::ListExpanded},
        {"&View", "ViewNameOnly", "Name Only", "", C::ListNameOnly},
        {"&View", "ViewNamesandCategory", "Names and Category", "", C::ListNamesAndCategory},
        {"&Help", "Help_About", "About", "", C::BankManagerAbout},
        {"&Help", "Help_HelpOnLine", "User Guide", "", C::UserGuide},
        {"&Help", "HelpEditorHomePage", "Editor Home Page", "", C::EditorHomePage},
        {"&Help", "UntitledSeparator5", "-", ""},
        {"&Help", "Help_OSUpdate", "OS Updater", "", C::OsUpdater},
    };
    return table;
}

}  // namespace BankManager

// Unknown names give nullptr; items_ is filled by buildMenus, so every lookup fails before it
// runs.
QAction* P_BANK::item(const QString& name) const { return items_.value(name, nullptr); }

bool P_BANK::runMenu(const QString& name) {
    // Linear search by table name; the first match runs its command and returns what Commands::run
    // returns. An unknown name gives false.
    for (const auto& e : BankManager::menuTable())
        if (name == QLatin1String(e.name)) return Commands::run(e.command);
    return false;
}

namespace {
using Commands::Args;
// Wraps an action that takes nothing into a registry handler that ignores its Args, and keeps the
// registration in parts.
void plain(std::vector<Registration>& parts, Command code, std::function<void()> f) {
    parts.push_back(Commands::add(code, [f = std::move(f)](const Args&) { f(); }));
}
}  // namespace

void P_BANK::addFileCommands(std::vector<Registration>& parts) {
    using namespace NewLibrary_Module;
    using namespace Files_Module;
    plain(parts, Command::LibraryLoadAllData, [] { ProgLib_Load_ALL_Data(); });
    plain(parts, Command::LibrarySaveAllData, [] { ProgLib_Save_All_Data(); });
    plain(parts, Command::BanksLoadSysexFile, [] { F_LOAD(KindSysex, QString(), ToBanks); });
    plain(parts, Command::BanksSaveAsSysexFile, [] { F_SAVE(KindSysex, QString(), ToBanks, QByteArray()); });
    plain(parts, Command::LoadFactoryPresets, [] { ProgLib_Load_Factory_Presets(); });
    // "Quit" closes this window, which hides it; the application goes on.
    plain(parts, Command::CloseBankManager, [this] { close(); });
}

void P_BANK::addBankCommands(std::vector<Registration>& parts) {
    using namespace NewLibrary_Module;
    plain(parts, Command::BankCopy, [this] { PrgGrid->EXE_CopyFromBank(); });
    plain(parts, Command::BankPaste, [this] { PrgGrid->EXE_PasteToBank(); });
    // Renames the current row when there is one, else the first selected row; with nothing
    // selected nothing happens. The bank and row go to RenameProgram as its arguments.
    plain(parts, Command::BankRename, [this] {
        // The highlighted row is the one renamed, not a program made current elsewhere.
        const std::vector<int> rows = PrgGrid->selectedRows();
        if (!rows.empty())
            Commands::run(Command::RenameProgram,
                          {bank(), PrgGrid->currentRow() >= 0 ? PrgGrid->currentRow() : rows.front()});
    });
    plain(parts, Command::BankInitialize, [this] { Bank_Initialize(); });
    plain(parts, Command::BankNew, [this] { Bank_NewBank(); });
    // bank() is read when the command runs, so these act on whichever bank is current then.
    plain(parts, Command::BankLoadUserBank, [] { ProgLib_Load_Bank(bank()); });
    plain(parts, Command::BankSaveUserBank, [] { ProgLib_Save_Bank(bank()); });
    plain(parts, Command::ReceiveUserBank, [] { ProgLib_Receive_Bank(bank()); });
    plain(parts, Command::TransmitUserBank, [] { ProgLib_Transmit_Bank(bank()); });
}

void P_BANK::addLibrarianCommands(std::vector<Registration>& parts) {
    plain(parts, Command::LibrarianCopy, [this] { LibGrid->fun_CopyProgramsFromLib(); });
    plain(parts, Command::LibrarianPaste, [this] { LibGrid->fun_Add_FromCopyToLib(currentCat()); });
    // Cut is copy then delete, and returns early on an empty selection so neither step runs.
    plain(parts, Command::LibrarianCut, [this] {
        if (LibGrid->selectedRows().empty()) return;
        LibGrid->fun_CopyProgramsFromLib();
        LibGrid->fun_DeleteSelected();
    });
    // Delete removes the selection without copying it.
    plain(parts, Command::LibrarianDelete, [this] { LibGrid->fun_DeleteSelected(); });
    plain(parts, Command::LibrarianEditProgram, [this] { Librarian_EditProgramFromLib(); });
    plain(parts, Command::LibrarianRename, [this] { LibGrid->RenameItem(); });
    plain(parts, Command::LibrarianNew, [this] { LibGrid->fun_New_Library(); });
    plain(parts, Command::LibrarianClearCategory, [this] { LibGrid->fun_DeleteCurrentCat(); });
    plain(parts, Command::LibrarianLoadFile, [this] {
        bankManagerOutside().importLibraryFiles();
        // The category column is redrawn after the import.
        DISPLAY_CATS();
    });
    plain(parts, Command::LibrarianSave, [] {
        // Does nothing when no library is loaded.
        if (lib()) lib()->file_Save_Library_As(QString());
    });
    plain(parts, Command::LibrarianLoadFromUserBank, [this] { fun_Add_BankToLib(); });
    plain(parts, Command::LibrarianAddTopOffspring, [this] { CopyFromTopToLib(); });
}

void P_BANK::addViewAndHelpCommands(std::vector<Registration>& parts) {
    // One registration per list view, each passing its ListKind as an int to
    // Change_List_View_Mode.
    const std::pair<Command, ListKind> kinds[] = {{Command::ListExpanded, ListKind::Expanded},
                                                  {Command::ListNameOnly, ListKind::NameOnly},
                                                  {Command::ListNamesAndCategory, ListKind::NamesAndCategory}};
    for (const auto& [code, kind] : kinds)
        plain(parts, code, [kind = kind] { NewLibrary_Module::Change_List_View_Mode(int(kind)); });
    plain(parts, Command::BankManagerAbout, [] { bankManagerOutside().showAbout(); });
    plain(parts, Command::OsUpdater, [] { bankManagerOutside().OSUPDATER(); });
}

Registration P_BANK::registerMenuCommands() {
    std::vector<Registration> parts;
    addFileCommands(parts);
    addBankCommands(parts);
    addLibrarianCommands(parts);
    addViewAndHelpCommands(parts);
    // The add calls only set the order of parts; together joins them into one Registration.
    return together(std::move(parts));
}

void P_BANK::buildMenus() {
    // Handlers are registered before any action exists to trigger them.
    menuCommands_ = registerMenuCommands();
    Menu_Bank = menuBar();
    Menu_Bank->setObjectName(QStringLiteral("Menu_Bank"));
    // Maps each title to its QMenu so rows with the same title share one menu; operator[] yields a
    // null pointer for a new title, which triggers creation below.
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
        const Command command = e.command;
        QAction* a = nullptr;
        // Separators also receive an object name and an items_ entry, so item() finds them by
        // their Untitled names.
        if (QLatin1String(e.caption) == QLatin1String("-")) {
            a = menu->addSeparator();
        } else {
            a = menu->addAction(QString::fromLatin1(e.caption));
            // An empty shortcut string adds no shortcut; WindowShortcut limits shortcuts to this
            // window.
            if (*e.shortcut) a->setShortcut(ModPop::keySequence(QString::fromLatin1(e.shortcut)));
            a->setShortcutContext(Qt::WindowShortcut);
            // Only About takes a platform role; NoRole keeps the others, Quit included, from being
            // moved by Qt's text-based role guessing.
            if (name == QLatin1String("Help_About"))
                a->setMenuRole(QAction::AboutRole);
            else
                a->setMenuRole(QAction::NoRole);
            // The command is captured by value, so the connection keeps it after the loop moves
            // on.
            connect(a, &QAction::triggered, this, [command] { Commands::run(command); });
        }
        a->setObjectName(name);
        // insert replaces on a repeated name; every name in the table is distinct, so each action
        // keeps its own entry.
        items_.insert(name, a);
    }
}
