/*
 * Builds the main menu bar in one pass over a fixed table. Titles become menus on the bar,
 * submenus nest under their holder, and items become actions that run their command with an index
 * through the command registry. Actions are found again later by object name. showUndoSteps uses
 * these names to enable items by their rules and to name the Undo and Redo steps. A separate bar
 * with no parent is made once and carries the application-wide Voice item.
 */
#include "editor/ui/MenuEdit.h"

#include "model/Declaration_Module.h"
#include "model/UndoClass.h"
#include "widgets/ui/CommandRegistry.h"
#include "widgets/ui/ModPop.h"

#include <QAction>
#include <QHash>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>

namespace MenuEdit {

namespace {
// With no history there is no step to take back, so Undo stays disabled until an undo history
// exists.
bool hasUndoStep() {
    const UndoClass* history = newUpdateModule::UNDO_PARAM.get();
    return history && history->undoCount() > 0;
}
// Same rule for Redo: no history, or a history whose redo count is 0, disables it.
bool hasRedoStep() {
    const UndoClass* history = newUpdateModule::UNDO_PARAM.get();
    return history && history->redoCount() > 0;
}

using K = Kind;
using C = Command;
// The order of this table matters. build resolves each parent name against the menus made so far,
// so a title or submenu must come before every entry that names it. Entry names become object
// names, and showUndoSteps looks actions up by them.
const std::vector<Entry> kEntries = {
    {K::Title, "", "FileMenu", "&File", ""},
    {K::Item, "FileMenu", "FileLoadAllzeru5Data", "Load All ZERU 5 Data", "", C::LoadAllData},
    {K::Item, "FileMenu", "FileSaveAllzeru5Data", "Save All ZERU 5 Data", "", C::SaveAllData},
    {K::Separator, "FileMenu", "UntitledSeparator5", "-", ""},
    {K::Item, "FileMenu", "FileLoadSysexFile", "Load SysEx File", "", C::LoadSysexFile},
    {K::Item, "FileMenu", "FileSaveAllDataasSysexfile", "Save All Data as SysEx File", "", C::SaveAllAsSysexFile},
    {K::Item, "FileMenu", "FileSaveAppendedBanksasSysExFile", "Save Appended Banks as SysEx File", "", C::BankSaver},
    {K::Separator, "FileMenu", "UntitledSeparator8", "-", ""},
    {K::Item, "FileMenu", "ProgramLoadSingleProgram", "Load Single Program", "Cmd+0", C::LoadIntoEditBuffer},
    {K::Item, "FileMenu", "ProgramSaveSingleProgram", "Save Single Program", "Cmd+S", C::SaveEditBuffer},
    {K::Separator, "FileMenu", "UntitledSeparator", "-", ""},
    {K::Submenu, "FileMenu", "FileLoadProgramBankTo", "Load Program Bank To", ""},
    {K::BankArray, "FileLoadProgramBankTo", "LoadProgramBankTo", "", "", C::LoadBankFile},
    {K::Submenu, "FileMenu", "FileSaveProgramBank", "Save Program Bank", ""},
    {K::BankArray, "FileSaveProgramBank", "SaveProgramBankFrom", "", "", C::SaveBankFile},
    {K::Separator, "FileMenu", "UntitledSeparator3", "-", ""},
    {K::Item, "FileMenu", "FileProgramBanks", "Program Banks", "Cmd+B", C::Banks},
    {K::Item, "FileMenu", "FileZeru5BankManagerLibrarian", "ZERU 5 Bank Manager/Librarian", "Cmd+L", C::BankManager},
    {K::Item, "FileMenu", "FilePhantomBanks", "Phantom Program Banks", "Cmd+Shift+Option+L", C::PhantomBanksWindow},
    {K::Item, "FileMenu", "FileProgramBankNames", "Program Bank Names", "", C::BankNames},
    {K::Separator, "FileMenu", "UntitledSeparator12", "-", ""},
    {K::AppItem, "FileMenu", "FilePreferences", "Preferences", "Cmd+'", C::Preferences},
    {K::Separator, "FileMenu", "UntitledSeparator4", "-", ""},
    {K::QuitItem, "FileMenu", "FileQuit", "Quit", "Cmd+Q", C::QuitEditor},

    {K::Title, "", "EditMenu", "&Edit", ""},
    {K::Item, "EditMenu", "EditUndo", "Undo", "Cmd+Z", C::Undo, hasUndoStep},
    {K::Item, "EditMenu", "EditRedo", "Redo", "Cmd+Shift+Z", C::Redo, hasRedoStep},
    {K::Separator, "EditMenu", "UntitledSeparatorUndo", "-", ""},
    {K::Item, "EditMenu", "EditPasteProgram", "Paste Program", "Cmd+V", C::PasteProgramHere},
    {K::Item, "EditMenu", "EditCopyProgram", "Copy Program", "Cmd+C", C::CopyProgramHere},
    {K::Item, "EditMenu", "EditWriteProgram", "Write Program", "Cmd+W", C::Write},
    {K::Separator, "EditMenu", "UntitledSeparator6", "-", ""},
    {K::Item, "EditMenu", "EditCopyArp", "Copy Arp", "", C::CopyArp},
    {K::Item, "EditMenu", "EditPasteArp", "Paste Arp", "", C::PasteArp},
    {K::Separator, "EditMenu", "UntitledSeparator10", "-", ""},
    {K::Item, "EditMenu", "EditCopySequencer", "Copy Sequencer", "", C::CopySequencer},
    {K::Item, "EditMenu", "EditPasteSequencer", "Paste Sequencer", "", C::PasteSequencer},
    {K::Separator, "EditMenu", "UntitledSeparator7", "-", ""},
    {K::Item, "EditMenu", "EditRenameProgram", "Rename Program", "Cmd+N", C::RenameProgramHere},
    {K::Item, "EditMenu", "EditInitializeProgram", "Initialize Program", "Cmd+I", C::InitializeEditBuffer},
    {K::Separator, "EditMenu", "UntitledSeparator13", "-", ""},
    {K::Item, "EditMenu", "EditSearch", "Search", "Cmd+F", C::ProgramSearch},

    {K::Title, "", "MIDImnu", "&MIDI", ""},
    {K::Item, "MIDImnu", "meuMIDISet", "MIDI Setup", "Cmd+M", C::MidiSetup},
    {K::Item, "MIDImnu", "mueMainSet", "Global Settings", "Cmd+G", C::Global},
    {K::Separator, "MIDImnu", "UntitledMenu14", "-", ""},
    {K::Item, "MIDImnu", "MIDIReceiveCurrentProgram", "Receive Current Program", "Cmd+R", C::Receive},
    {K::Item, "MIDImnu", "MIDITransmitCurrentProgram", "Transmit Current Program", "Cmd+T", C::Send},
    {K::Separator, "MIDImnu", "UntitledMenu13", "-", ""},
    {K::Submenu, "MIDImnu", "MIDIReceiveBank", "Receive Bank", ""},
    {K::Item, "MIDIReceiveBank", "ReceiveBankProgramUserBanks", "User Program Banks", "", C::ReceiveUserBanks},
    {K::Item, "MIDIReceiveBank", "ReceiveBankProgramFactoryBanks", "Factory Program Banks", "", C::ReceiveFactoryBanks},
    {K::Item, "MIDIReceiveBank", "ReceiveBankAllZERU5Banks", "All ZERU 5 Banks", "", C::ReceiveAllBanks},
    {K::Separator, "MIDIReceiveBank", "UntitledSeparator16", "-", ""},
    {K::BankArray, "MIDIReceiveBank", "ReceiveBankProgramBank", "", "", C::ReceiveBank},
    {K::Submenu, "MIDImnu", "MIDITransmitBank", "Transmit Bank", ""},
    {K::Item, "MIDITransmitBank", "TransmitBankUserProgramBanks", "User Program Banks", "", C::TransmitUserBanks},
    {K::Item, "MIDITransmitBank", "TransmitBankFactoryProgramBanks", "Factory Program Banks", "",
     C::TransmitFactoryBanks},
    {K::Item, "MIDITransmitBank", "TransmitBankAllZERU5Banks", "All ZERU 5 Banks", "", C::TransmitAllBanks},
    {K::Separator, "MIDITransmitBank", "UntitledSeparator1", "-", ""},
    {K::BankArray, "MIDITransmitBank", "TransmitBankProgramBank", "", "", C::TransmitBank},

    {K::Title, "", "ParametersMenu", "&Parameters", ""},
    {K::Item, "ParametersMenu", "ParametersOscillators", "Oscillators", "Option+O", arrangeView(ViewStop::Oscillators)},
    {K::Item, "ParametersMenu", "ParametersEnvelopes", "Envelopes", "Option+E", arrangeView(ViewStop::Envelopes)},
    {K::Item, "ParametersMenu", "ParametersEffect", "Effect", "Option+X", arrangeView(ViewStop::Effect)},
    {K::Item, "ParametersMenu", "ParametersFILTER", "Filter", "Option+F", arrangeView(ViewStop::Filter)},
    {K::Item, "ParametersMenu", "ParametersMods116", "Mods 1-16", "Option+M", arrangeView(ViewStop::Mods)},
    {K::Item, "ParametersMenu", "ParametersSequencer", "Sequencer", "Option+S", C::SequencerWindow},
    {K::Item, "ParametersMenu", "ParametersTheLasyChanged", "Last Changed", "Shift+C", C::LastChanged},

    {K::Title, "", "SnapShotMenu", "&Snap Shots", ""},
    {K::Item, "SnapShotMenu", "SnapShotAddSnapshot", "Add Snapshot", "Cmd+A", C::AddSnapshot},
    {K::Item, "SnapShotMenu", "SnapShotViewSnapShots", "View Snap Shots", "Cmd+Shift+Option+A", C::SnapshotWindow},

    {K::Title, "", "SoundGeneratorsMenu", "Sound &Generators", ""},
    {K::Item, "SoundGeneratorsMenu", "OptionsProgramGenetics", "Program Genetics", "Cmd+Shift+G", C::GeneticsView},
    {K::Item, "SoundGeneratorsMenu", "OptionsMorpher", "Morpher", "Cmd+Shift+M", C::MorpherView},
    {K::Separator, "SoundGeneratorsMenu", "UntitledSeparator11", "-", ""},
    {K::Item, "SoundGeneratorsMenu", "SoundGeneratorsPatchMaker", "Patch Maker", "Cmd+Shift+Control+P", C::PatchMaker},

    {K::Title, "", "OptionMenu", "&Options", ""},
    {K::Item, "OptionMenu", "DisplayFullScreen", "Full Screen (Esc Key to exit)", "", C::FullScreen},
    {K::Separator, "OptionMenu", "UntitledSeparator2", "-", ""},
    {K::Item, "OptionMenu", "OptionsVPiano", "V-Piano", "Cmd+P", C::Piano},
    {K::Item, "OptionMenu", "OptionsXYPad", "X-Y Pad", "Cmd+Shift+P", C::Pad},

    {K::Title, "", "TemplatesMenu", "&Templates", ""},
    {K::Item, "TemplatesMenu", "FileSequencerTemplates", "Sequencer Templates", "", C::SequencerTemplates},
    {K::Item, "TemplatesMenu", "FileFilterTemplates", "Filter Templates", "", C::FilterTemplates},

    {K::Title, "", "ViewMenu", "&View", ""},
    {K::Item, "ViewMenu", "View25", "25%", "", C::Zoom25},
    {K::Item, "ViewMenu", "View50", "50%", "", C::Zoom50},
    {K::Item, "ViewMenu", "View75", "75%", "", C::Zoom75},
    {K::Item, "ViewMenu", "View100", "100%", "", C::Zoom100},
    {K::Item, "ViewMenu", "View125", "125%", "", C::Zoom125},
    {K::Separator, "ViewMenu", "UntitledSeparator0", "-", ""},
    {K::Item, "ViewMenu", "ViewZoomIn", "Zoom In", "Cmd+=", C::ZoomIn},
    {K::Item, "ViewMenu", "ViewZoonOut", "Zoon Out", "Cmd+-", C::ZoomOut},

    {K::Title, "", "HelpMenu", "&Help", ""},
    {K::AppItem, "HelpMenu", "AppleAbout", "About", "", C::About},
    {K::Item, "HelpMenu", "HelpHelpOnLine", "User Guide", "", C::UserGuide},
    {K::Item, "HelpMenu", "HelpEditorHomePage", "Editor Home Page", "", C::EditorHomePage},
};

// Drops every '&' from a title: "&File" becomes "File", so no menu takes an Alt access key.
QString withoutAccessKey(const char* caption) { return QString::fromLatin1(caption).remove(QLatin1Char('&')); }
}  // namespace

// Returns the same table that build walks, in the same order, for callers that need an entry's
// name, shortcut or command.
const std::vector<Entry>& entries() { return kEntries; }

namespace {

// Makes one action whose object name is the entry's name and whose data is the index: a bank 0-15,
// or -1 for a plain item. Triggering it runs the entry's command with {index, 0}. The connection's
// context is the action itself, so the connection ends when the action is destroyed.
QAction* addItem(QMenu* menu, QWidget* shortcutHost, const Entry& e, const QString& caption, int index) {
    auto* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(e.name));
    a->setData(index);
    // The host check below tests the key sequence this produces, not the shortcut text.
    a->setShortcut(ModPop::keySequence(QString::fromLatin1(e.shortcut)));
    const Command command = e.command;
    QObject::connect(a, &QAction::triggered, a, [command, index] { Commands::run(command, {index, 0}); });
    // An action with no key sequence gains nothing from the host, so only actions that have one
    // are added to it.
    if (shortcutHost && !a->shortcut().isEmpty()) shortcutHost->addAction(a);
    return a;
}

// Quit gets QuitRole. An AppItem gets AboutRole when it is named "AppleAbout" and PreferencesRole
// otherwise. Every other item is pinned to NoRole, so Qt's guess from the caption cannot move it
// into the platform's application menu.
QAction::MenuRole roleOf(const Entry& e) {
    if (e.kind == Kind::QuitItem) return QAction::QuitRole;
    if (e.kind != Kind::AppItem) return QAction::NoRole;
    return QLatin1String(e.name) == QLatin1String("AppleAbout") ? QAction::AboutRole : QAction::PreferencesRole;
}

}  // namespace

void build(QMenuBar& bar, QWidget* shortcutHost) {
    // Maps each title's and submenu's name to its menu as the menus are made. This is why the
    // table lists every holder before its contents.
    QHash<QString, QMenu*> parents;
    for (const Entry& e : kEntries) {
        const QString name = QString::fromLatin1(e.name);
        if (e.kind == Kind::Title) {
            // Titles go straight onto the bar without their '&', and they are the only entries in
            // the table with an empty parent.
            QMenu* m = bar.addMenu(withoutAccessKey(e.caption));
            m->setObjectName(name);
            parents.insert(name, m);
            continue;
        }
        // Every entry that is not a title looks up its holder by name. The bank items of Receive
        // Bank and Transmit Bank rely on those submenus appearing earlier in the table.
        QMenu* parent = parents.value(QString::fromLatin1(e.parent));
        switch (e.kind) {
            case Kind::Separator:
                parent->addSeparator()->setObjectName(name);
                break;
            case Kind::Submenu: {
                QMenu* m = parent->addMenu(QString::fromLatin1(e.caption));
                m->setObjectName(name);
                // The submenu's action gets the same name as the menu, so a lookup by name in the
                // window can reach either one.
                m->menuAction()->setObjectName(name);
                parents.insert(name, m);
                break;
            }
            case Kind::BankArray:
                // One table entry becomes 16 actions for banks 0-15. All of them share the entry's
                // object name and command, each bank number goes in as the index, and
                // FormatBankSmall supplies the bank text of each caption.
                for (int bank = 0; bank < 16; ++bank)
                    addItem(parent, shortcutHost, e,
                            QStringLiteral("Program Bank ") + Declaration_Module::FormatBankSmall(bank), bank);
                break;
            default:
                // Item, AppItem and QuitItem entries land here with index -1 and take the role
                // chosen by roleOf.
                addItem(parent, shortcutHost, e, QString::fromLatin1(e.caption), -1)->setMenuRole(roleOf(e));
                break;
        }
    }
}

void showUndoSteps(QWidget& window) {
    const UndoClass* history = newUpdateModule::UNDO_PARAM.get();
    // A missing history gives zero counts, so neither branch below calls caption, which reads the
    // history.
    const int undo = history ? history->undoCount() : 0;
    const int redo = history ? history->redoCount() : 0;
    // Step i's caption is Description[i]: the newest undo step's sits below
    // the undo count, the next redo step's at it.
    auto caption = [&](int i) {
        return i >= 0 && i < int(history->Description.size()) ? history->Description[size_t(i)] : QString();
    };
    // Each entry that has a rule sets the enabled state of the first action with its name found
    // under window.
    for (const Entry& e : kEntries)
        if (e.enabled)
            if (QAction* a = window.findChild<QAction*>(QString::fromLatin1(e.name))) a->setEnabled(e.enabled());
    // With 3 undo steps and 2 redo steps, Undo shows Description[2] and Redo shows Description[3].
    // An index beyond Description gives an empty caption, and trimmed removes the space left
    // behind, so the text is just "Undo" or "Redo".
    if (QAction* a = window.findChild<QAction*>(QStringLiteral("EditUndo")))
        a->setText(undo > 0 ? (QStringLiteral("Undo ") + caption(undo - 1)).trimmed() : QStringLiteral("Undo"));
    if (QAction* a = window.findChild<QAction*>(QStringLiteral("EditRedo")))
        a->setText(redo > 0 ? (QStringLiteral("Redo ") + caption(undo)).trimmed() : QStringLiteral("Redo"));
}

QMenuBar* MenuBarApp() {
    // This function-local static is built once, on the first call, even if first calls race; every
    // later call returns the same bar.
    static QMenuBar* bar = [] {
        auto* b = new QMenuBar(nullptr);
        b->setObjectName(QStringLiteral("MenuBarApp"));
        QMenu* edit = b->addMenu(QStringLiteral("Edit"));
        QAction* voice = edit->addAction(QStringLiteral("Voice"));
        voice->setObjectName(QStringLiteral("EditVoice"));
        QObject::connect(voice, &QAction::triggered, [] { appBarPort().voice(); });
        return b;
    }();
    return bar;
}

}  // namespace MenuEdit
