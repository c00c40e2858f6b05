#include "editor/ui/MenuEdit.h"

#include "model/Declaration_Module.h"
#include "model/UndoClass.h"

#include <QAction>
#include <QHash>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>

namespace MenuEdit {

namespace {
using K = Kind;
const std::vector<Entry> kEntries = {
    {K::Title, "", "FileMenu", "&File", ""},
    {K::Item, "FileMenu", "FileLoadAllzeru5Data", "Load All ZERU 5 Data", ""},
    {K::Item, "FileMenu", "FileSaveAllzeru5Data", "Save All ZERU 5 Data", ""},
    {K::Separator, "FileMenu", "UntitledSeparator5", "-", ""},
    {K::Item, "FileMenu", "FileLoadSysexFile", "Load SysEx File", ""},
    {K::Item, "FileMenu", "FileSaveAllDataasSysexfile", "Save All Data as SysEx File", ""},
    {K::Item, "FileMenu", "FileSaveAppendedBanksasSysExFile", "Save Appended Banks as SysEx File", ""},
    {K::Separator, "FileMenu", "UntitledSeparator8", "-", ""},
    {K::Item, "FileMenu", "ProgramLoadSingleProgram", "Load Single Program", "Cmd+0"},
    {K::Item, "FileMenu", "ProgramSaveSingleProgram", "Save Single Program", "Cmd+S"},
    {K::Separator, "FileMenu", "UntitledSeparator", "-", ""},
    {K::Submenu, "FileMenu", "FileLoadProgramBankTo", "Load Program Bank To", ""},
    {K::BankArray, "FileLoadProgramBankTo", "LoadProgramBankTo", "", ""},
    {K::Submenu, "FileMenu", "FileSaveProgramBank", "Save Program Bank", ""},
    {K::BankArray, "FileSaveProgramBank", "SaveProgramBankFrom", "", ""},
    {K::Separator, "FileMenu", "UntitledSeparator3", "-", ""},
    {K::Item, "FileMenu", "FileProgramBanks", "Program Banks", "Cmd+B"},
    {K::Item, "FileMenu", "FileZeru5BankManagerLibrarian", "ZERU 5 Bank Manager/Librarian", "Cmd+L"},
    {K::Item, "FileMenu", "FilePhantomBanks", "Phantom Program Banks", "Cmd+Shift+Option+L"},
    {K::Item, "FileMenu", "FileProgramBankNames", "Program Bank Names", ""},
    {K::Separator, "FileMenu", "UntitledSeparator12", "-", ""},
    {K::AppItem, "FileMenu", "FilePreferences", "Preferences", "Cmd+'"},
    {K::Separator, "FileMenu", "UntitledSeparator4", "-", ""},
    {K::QuitItem, "FileMenu", "FileQuit", "Quit", "Cmd+Q"},

    {K::Title, "", "EditMenu", "&Edit", ""},
    {K::Item, "EditMenu", "EditUndo", "Undo", "Cmd+Z"},
    {K::Item, "EditMenu", "EditRedo", "Redo", "Cmd+Shift+Z"},
    {K::Separator, "EditMenu", "UntitledSeparatorUndo", "-", ""},
    {K::Item, "EditMenu", "EditPasteProgram", "Paste Program", "Cmd+V"},
    {K::Item, "EditMenu", "EditCopyProgram", "Copy Program", "Cmd+C"},
    {K::Item, "EditMenu", "EditWriteProgram", "Write Program", "Cmd+W"},
    {K::Separator, "EditMenu", "UntitledSeparator6", "-", ""},
    {K::Item, "EditMenu", "EditCopyArp", "Copy Arp", ""},
    {K::Item, "EditMenu", "EditPasteArp", "Paste Arp", ""},
    {K::Separator, "EditMenu", "UntitledSeparator10", "-", ""},
    {K::Item, "EditMenu", "EditCopySequencer", "Copy Sequencer", ""},
    {K::Item, "EditMenu", "EditPasteSequencer", "Paste Sequencer", ""},
    {K::Separator, "EditMenu", "UntitledSeparator7", "-", ""},
    {K::Item, "EditMenu", "EditRenameProgram", "Rename Program", "Cmd+N"},
    {K::Item, "EditMenu", "EditInitializeProgram", "Initialize Program", "Cmd+I"},
    {K::Separator, "EditMenu", "UntitledSeparator13", "-", ""},
    {K::Item, "EditMenu", "EditSearch", "Search", "Cmd+F"},

    {K::Title, "", "MIDImnu", "&MIDI", ""},
    {K::Item, "MIDImnu", "meuMIDISet", "MIDI Setup", "Cmd+M"},
    {K::Item, "MIDImnu", "mueMainSet", "Global Settings", "Cmd+G"},
    {K::Separator, "MIDImnu", "UntitledMenu14", "-", ""},
    {K::Item, "MIDImnu", "MIDIReceiveCurrentProgram", "Receive Current Program", "Cmd+R"},
    {K::Item, "MIDImnu", "MIDITransmitCurrentProgram", "Transmit Current Program", "Cmd+T"},
    {K::Separator, "MIDImnu", "UntitledMenu13", "-", ""},
    {K::Submenu, "MIDImnu", "MIDIReceiveBank", "Receive Bank", ""},
    {K::Item, "MIDIReceiveBank", "ReceiveBankProgramUserBanks", "User Program Banks", ""},
    {K::Item, "MIDIReceiveBank", "ReceiveBankProgramFactoryBanks", "Factory Program Banks", ""},
    {K::Item, "MIDIReceiveBank", "ReceiveBankAllZERU5Banks", "All ZERU 5 Banks", ""},
    {K::Separator, "MIDIReceiveBank", "UntitledSeparator16", "-", ""},
    {K::BankArray, "MIDIReceiveBank", "ReceiveBankProgramBank", "", ""},
    {K::Submenu, "MIDImnu", "MIDITransmitBank", "Transmit Bank", ""},
    {K::Item, "MIDITransmitBank", "TransmitBankUserProgramBanks", "User Program Banks", ""},
    {K::Item, "MIDITransmitBank", "TransmitBankFactoryProgramBanks", "Factory Program Banks", ""},
    {K::Item, "MIDITransmitBank", "TransmitBankAllZERU5Banks", "All ZERU 5 Banks", ""},
    {K::Separator, "MIDITransmitBank", "UntitledSeparator1", "-", ""},
    {K::BankArray, "MIDITransmitBank", "TransmitBankProgramBank", "", ""},

    {K::Title, "", "ParametersMenu", "&Parameters", ""},
    {K::Item, "ParametersMenu", "ParametersOscillators", "Oscillators", "Option+O"},
    {K::Item, "ParametersMenu", "ParametersEnvelopes", "Envelopes", "Option+E"},
    {K::Item, "ParametersMenu", "ParametersEffect", "Effect", "Option+X"},
    {K::Item, "ParametersMenu", "ParametersFILTER", "Filter", "Option+F"},
    {K::Item, "ParametersMenu", "ParametersMods116", "Mods 1-16", "Option+M"},
    {K::Item, "ParametersMenu", "ParametersSequencer", "Sequencer", "Option+S"},
    {K::Item, "ParametersMenu", "ParametersTheLasyChanged", "Last Changed", "Shift+C"},

    {K::Title, "", "SnapShotMenu", "&Snap Shots", ""},
    {K::Item, "SnapShotMenu", "SnapShotAddSnapshot", "Add Snapshot", "Cmd+A"},
    {K::Item, "SnapShotMenu", "SnapShotViewSnapShots", "View Snap Shots", "Cmd+Shift+Option+A"},

    {K::Title, "", "SoundGeneratorsMenu", "Sound &Generators", ""},
    {K::Item, "SoundGeneratorsMenu", "OptionsProgramGenetics", "Program Genetics", "Cmd+Shift+G"},
    {K::Item, "SoundGeneratorsMenu", "OptionsMorpher", "Morpher", "Cmd+Shift+M"},
    {K::Separator, "SoundGeneratorsMenu", "UntitledSeparator11", "-", ""},
    {K::Item, "SoundGeneratorsMenu", "SoundGeneratorsPatchMaker", "Patch Maker", "Cmd+Shift+Control+P"},

    {K::Title, "", "OptionMenu", "&Options", ""},
    {K::Item, "OptionMenu", "DisplayFullScreen", "Full Screen (Esc Key to exit)", ""},
    {K::Separator, "OptionMenu", "UntitledSeparator2", "-", ""},
    {K::Item, "OptionMenu", "OptionsVPiano", "V-Piano", "Cmd+P"},
    {K::Item, "OptionMenu", "OptionsXYPad", "X-Y Pad", "Cmd+Shift+P"},

    {K::Title, "", "TemplatesMenu", "&Templates", ""},
    {K::Item, "TemplatesMenu", "FileSequencerTemplates", "Sequencer Templates", ""},
    {K::Item, "TemplatesMenu", "FileFilterTemplates", "Filter Templates", ""},

    {K::Title, "", "ViewMenu", "&View", ""},
    {K::Item, "ViewMenu", "View25", "25%", ""},
    {K::Item, "ViewMenu", "View50", "50%", ""},
    {K::Item, "ViewMenu", "View75", "75%", ""},
    {K::Item, "ViewMenu", "View100", "100%", ""},
    {K::Item, "ViewMenu", "View125", "125%", ""},
    {K::Separator, "ViewMenu", "UntitledSeparator0", "-", ""},
    {K::Item, "ViewMenu", "ViewZoomIn", "Zoom In", "Cmd+="},
    {K::Item, "ViewMenu", "ViewZoonOut", "Zoon Out", "Cmd+-"},

    {K::Title, "", "HelpMenu", "&Help", ""},
    {K::AppItem, "HelpMenu", "AppleAbout", "About", ""},
    {K::Item, "HelpMenu", "HelpHelpOnLine", "User Guide", ""},
    {K::Item, "HelpMenu", "HelpEditorHomePage", "Editor Home Page", ""},
};

QString withoutAccessKey(const char* caption) { return QString::fromLatin1(caption).remove(QLatin1Char('&')); }
}  // namespace

const std::vector<Entry>& entries() { return kEntries; }

QKeySequence keySequence(const QString& macText) {
    if (macText.isEmpty()) return {};
    QStringList parts = macText.split(QLatin1Char('+'));
    // "Cmd+-" and "Cmd+=" end in their key; a "+" key never occurs.
    QStringList out;
    for (const QString& p : parts) {
        if (p == QLatin1String("Cmd"))
            out << QStringLiteral("Ctrl");
        else if (p == QLatin1String("Option"))
            out << QStringLiteral("Alt");
        else if (p == QLatin1String("Control"))
            out << QStringLiteral("Meta");
        else
            out << p;
    }
    return QKeySequence::fromString(out.join(QLatin1Char('+')), QKeySequence::PortableText);
}

void build(QMenuBar& bar, QWidget* shortcutHost, const Dispatch& dispatch) {
    QHash<QString, QMenu*> parents;
    auto addAction = [&](QMenu* menu, const QString& name, const QString& caption, const char* shortcut, int index) {
        auto* a = menu->addAction(caption);
        a->setObjectName(name);
        a->setData(index);
        a->setShortcut(keySequence(QString::fromLatin1(shortcut)));
        QObject::connect(a, &QAction::triggered, a, [dispatch, name, index] { dispatch(name, index); });
        if (shortcutHost && !a->shortcut().isEmpty()) shortcutHost->addAction(a);
        return a;
    };
    for (const Entry& e : kEntries) {
        const QString name = QString::fromLatin1(e.name);
        if (e.kind == Kind::Title) {
            QMenu* m = bar.addMenu(withoutAccessKey(e.caption));
            m->setObjectName(name);
            parents.insert(name, m);
            continue;
        }
        QMenu* parent = parents.value(QString::fromLatin1(e.parent));
        switch (e.kind) {
            case Kind::Separator:
                parent->addSeparator()->setObjectName(name);
                break;
            case Kind::Submenu: {
                QMenu* m = parent->addMenu(QString::fromLatin1(e.caption));
                m->setObjectName(name);
                m->menuAction()->setObjectName(name);
                parents.insert(name, m);
                break;
            }
            case Kind::BankArray:
                for (int bank = 0; bank < 16; ++bank)
                    addAction(parent, name, QStringLiteral("Program Bank ") + Declaration_Module::FormatBankSmall(bank),
                              "", bank);
                break;
            case Kind::AppItem:
                addAction(parent, name, QString::fromLatin1(e.caption), e.shortcut, -1)
                    ->setMenuRole(name == QLatin1String("AppleAbout") ? QAction::AboutRole : QAction::PreferencesRole);
                break;
            case Kind::QuitItem:
                addAction(parent, name, QString::fromLatin1(e.caption), e.shortcut, -1)->setMenuRole(QAction::QuitRole);
                break;
            default:
                addAction(parent, name, QString::fromLatin1(e.caption), e.shortcut, -1)->setMenuRole(QAction::NoRole);
                break;
        }
    }
}

void showUndoSteps(QWidget& window) {
    const UndoClass* history = newUpdateModule::UNDO_PARAM.get();
    const int undo = history ? history->undoCount() : 0;
    const int redo = history ? history->redoCount() : 0;
    // Step i's caption is Description[i]: the newest undo step's sits below
    // the undo count, the next redo step's at it.
    auto caption = [&](int i) {
        return i >= 0 && i < int(history->Description.size()) ? history->Description[size_t(i)] : QString();
    };
    if (QAction* a = window.findChild<QAction*>(QStringLiteral("EditUndo"))) {
        a->setEnabled(undo > 0);
        a->setText(undo > 0 ? (QStringLiteral("Undo ") + caption(undo - 1)).trimmed() : QStringLiteral("Undo"));
    }
    if (QAction* a = window.findChild<QAction*>(QStringLiteral("EditRedo"))) {
        a->setEnabled(redo > 0);
        a->setText(redo > 0 ? (QStringLiteral("Redo ") + caption(undo)).trimmed() : QStringLiteral("Redo"));
    }
}

QMenuBar* MenuBarApp() {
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
