// The phantom banks window's menu bar, built from its table.
#include "banks/ui/PhanSnd.h"

#include "banks/ui/P_BANK.h"
#include "model/Declaration_Module.h"
#include "widgets/ui/CommandRegistry.h"
#include "widgets/ui/ModPop.h"

#include <QAction>
#include <QMenuBar>

namespace PhantomBanks {

// Each entry gives its depth, object name, caption, shortcut, command, view and first bank. Depth
// 0 opens a top menu, and an entry at depth d goes into the last submenu opened at depth d-1, so a
// submenu must come before its children. A first bank of 0 stands for sixteen actions, banks 0 to
// 15; 16 stands for banks 16 to 31.
const std::vector<MenuEntry>& menuTable() {
    using C = Command;
    constexpr Shows P = Shows::PhantomView;
    constexpr Shows A = Shows::Always;
    // Built once, on the first call, and shared by every later call.
    static const std::vector<MenuEntry> table = {
        {0, "FileMenu", "&File", ""},
        {1, "EditNewCollection", "New Collection", "", C::PhantomNewCollection, P},
        {1, "FileLoadBankCollectionFile", "Load Bank Collection File", "Cmd+L", C::PhantomLoadCollection, P},
        {1, "FileSaveBankCollectionFile", "Save Bank Collection File As", "Cmd+S", C::PhantomSaveCollection, P},
        {1, "sepMenu0", "-", "", C::None, P},
        {1, "FileLoadBankFrom", "Load Banks From", "", C::None, P},
        {2, "LoadBankFromFromFile", "From File...", "", C::PhantomLoadBankFromFile},
        {2, "UntitledSeparator0", "-", ""},
        {2, "LoadFromProgramBank", "User Bank", ""},
        {3, "UserBankBank", "", "", C::PhantomLoadBank, A, 0},
        {2, "LoadBanksFromFactoryBank", "Factory Bank", ""},
        {3, "UserBankBank", "", "", C::PhantomLoadBank, A, 16},
        {2, "UntitledMenu1", "-", ""},
        {2, "LoadFromGeneticsTopOffSpring", "Genetics Top OffSpring", "Cmd+G", C::PhantomLoadTopOffspring},
        {1, "FileExportBankasSysExFile", "Export Bank as SysEx File ", ""},
        {2, "ExportBankasSysExFileUserBank", "User Bank", ""},
        {3, "ExportBankSyx", "", "", C::PhantomExportBank, A, 0},
        {2, "ExportBankasSysExFileFactoryBank", "Factory Bank", ""},
        {3, "ExportBankSyx", "", "", C::PhantomExportBank, A, 16},
        {1, "UntitledSeparator", "-", ""},
        // Ctrl+W closes the window; Write Program carries no key, so one key is one command.
        {1, "FileClose", "Close", "Cmd+W", C::PhantomClose},
        {0, "EditMenu", "&Edit", ""},
        {1, "EditCopyX", "Copy Program", "Cmd+C", C::PhantomCopy},
        {1, "EditPaste", "Paste Program", "Cmd+V", C::PhantomPaste, P},
        {1, "EditAddCurrentProgram", "Add Current Program", "Cmd+A", C::PhantomAddCurrentProgram, P},
        // Rename goes with the changing commands: it renames phantom slots only.
        {1, "EditRename", "Rename Program...", "Cmd+R", C::PhantomRename, P},
        {1, "EditInitialize", "Initialize", "Cmd+I", C::PhantomInitialize},
        {1, "UntitledSeparator1", "-", ""},
        {1, "EditWriteProgram", "Write Program", "", C::PhantomWriteProgram},
        {1, "sepMenu1", "-", "", C::None, P},
        {1, "EditClearBank", "Remove Bank", "", C::PhantomRemoveBank, P},
        {1, "EditAddIntializedbank", "Add Intialized bank", "", C::PhantomAddInitializedBank, P},
        {0, "MIDIMenu", "MIDI", ""},
        {1, "MIDIDumptoUser", "Dump to User", ""},
        {2, "DumptoUserBank", "", "", C::PhantomDumpBank, A, 0},
        {1, "MIDIDumptoFactory", "Dump to Factory", ""},
        {2, "DumptoUserBank", "", "", C::PhantomDumpBank, A, 16},
    };
    return table;
}

}  // namespace PhantomBanks

// Each Commands::add returns a Registration, and together joins them into one. buildMenus keeps
// that in menuCommands_. The handlers capture this and throw away the action's bool.
Registration PhanSnd::registerMenuCommands() {
    using Commands::Args;
    std::vector<Registration> parts;
    const auto plain = [&](Command code, bool (PhanSnd::*run)()) {
        parts.push_back(Commands::add(code, [this, run](const Args&) { (this->*run)(); }));
    };
    const auto onBank = [&](Command code, bool (PhanSnd::*run)(int)) {
        // A bank command takes its bank number from Args::index, the value the bank actions pass
        // as {i}.
        parts.push_back(Commands::add(code, [this, run](const Args& a) { (this->*run)(a.index); }));
    };
    plain(Command::PhantomNewCollection, &PhanSnd::_EditNewCollection_Action);
    plain(Command::PhantomLoadCollection, &PhanSnd::_FileLoadBankCollectionFile_Action);
    plain(Command::PhantomSaveCollection, &PhanSnd::_FileSaveBankCollectionFile_Action);
    plain(Command::PhantomLoadBankFromFile, &PhanSnd::_LoadBankFromFromFile_Action);
    onBank(Command::PhantomLoadBank, &PhanSnd::_UserBankBank_Action);
    plain(Command::PhantomLoadTopOffspring, &PhanSnd::_LoadFromGeneticsTopOffSpring_Action);
    onBank(Command::PhantomExportBank, &PhanSnd::_ExportBankSyx_Action);
    plain(Command::PhantomClose, &PhanSnd::_FileClose_Action);
    plain(Command::PhantomCopy, &PhanSnd::_EditCopyX_Action);
    plain(Command::PhantomPaste, &PhanSnd::_EditPaste_Action);
    plain(Command::PhantomAddCurrentProgram, &PhanSnd::_EditAddCurrentProgram_Action);
    plain(Command::PhantomRename, &PhanSnd::_EditRename_Action);
    plain(Command::PhantomInitialize, &PhanSnd::_EditInitialize_Action);
    plain(Command::PhantomWriteProgram, &PhanSnd::_EditWriteProgram_Action);
    plain(Command::PhantomRemoveBank, &PhanSnd::_EditClearBank_Action);
    plain(Command::PhantomAddInitializedBank, &PhanSnd::_EditAddIntializedbank_Action);
    onBank(Command::PhantomDumpBank, &PhanSnd::_DumptoUserBank_Action);
    return together(std::move(parts));
}

void PhanSnd::buildMenus() {
    // The commands are registered before the actions that run them by code are built.
    menuCommands_ = registerMenuCommands();
    QMenuBar* bar = menuBar();
    // The menu open at each depth: where the next entry one deeper goes.
    std::vector<QMenu*> open;
    for (const auto& e : PhantomBanks::menuTable()) {
        const QString name = QString::fromLatin1(e.name);
        const QString caption = QString::fromLatin1(e.caption);
        const Command command = e.command;
        // Resizing to depth+1 drops the menus deeper than this entry. For example, after "User
        // Bank" (depth 2) fills open[2], the depth-2 "Factory Bank" entry replaces open[2] for its
        // own depth-3 banks.
        open.resize(size_t(e.depth) + 1);
        if (e.depth == 0) {
            open[0] = bar->addMenu(caption);
            open[0]->menuAction()->setObjectName(name);
            continue;
        }
        // The parent is the menu last opened one level up. For a depth-1 entry this is the top
        // menu in open[0].
        QMenu* in = open[size_t(e.depth) - 1];
        if (e.firstBank >= 0) {
            // Always sixteen actions. Each shares the entry's object name, carries its bank number
            // as data, and runs the command with that number. For example, first bank 16 gives
            // "Bank " + FormatBankSmall(16) up to FormatBankSmall(31).
            for (int i = e.firstBank; i < e.firstBank + 16; ++i) {
                QAction* a = in->addAction(QStringLiteral("Bank ") + Declaration_Module::FormatBankSmall(i));
                a->setObjectName(name);
                a->setData(i);
                connect(a, &QAction::triggered, this, [command, i] { Commands::run(command, {i}); });
            }
        } else if (caption == QLatin1String("-")) {
            in->addSeparator()->setObjectName(name);
        } else if (command == Command::None) {
            // A None command that is not a separator opens a submenu. It is stored at its own
            // depth so that deeper entries land in it.
            open[size_t(e.depth)] = in->addMenu(caption);
            open[size_t(e.depth)]->menuAction()->setObjectName(name);
        } else {
            QAction* a = in->addAction(caption);
            a->setObjectName(name);
            // An empty shortcut string sets no key. The table's "Cmd+" text is turned into a key
            // sequence by ModPop::keySequence.
            if (*e.shortcut) a->setShortcut(ModPop::keySequence(QString::fromLatin1(e.shortcut)));
            connect(a, &QAction::triggered, this, [command] { Commands::run(command); });
        }
    }
}
