/*
 * Runs the open sequence as named steps, each guarded so that a throw is logged and recorded in
 * FailedOpenSteps while the later steps still run. The steps create the shared objects: drag
 * state, library, sequence model, edit buffer, undo history and phantom banks. The sequence also
 * installs the quit saves and the transport's receivers, and opens the transport last. The
 * Registration objects at namespace scope keep those installs alive for the run. Quitting goes
 * through QuitApp, which asks once, then QuitWithoutQuestion, which sets QUITED, calls the main
 * window's hook and runs the saves.
 */
#include "app/ui/AppLifecycle.h"

#include "app/Declaration_Module.h"
#include "app/MidiSettingsFile.h"
#include "app/PrefFiles_Module.h"
#include "app/Preferences_Module.h"
#include "app/ShutdownSaves.h"
#include "app/Z5_FileTypes.h"
#include "app/ui/KnobPictures.h"
#include "banks/BankReceiveWindow.h"
#include "banks/PhantomClass.h"
#include "banks/ui/Bank_Module.h"
#include "banks/ui/M_TRN.h"
#include "banks/ui/writesnd.h"
#include "editor/Group_Module.h"
#include "editor/ui/MainTools.h"
#include "files/File_Manager.h"
#include "files/KLR_FileL_Module.h"
#include "files/WholeFile.h"
#include "library/Library_Class.h"
#include "library/SysexClass.h"
#include "library/drag_Class_Prg.h"
#include "library/ui/LibrarianRoad.h"
#include "midi/Declarations.h"
#include "midi/MidiTransport.h"
#include "midi/Program_Module.h"
#include "midi/SysexPorts.h"
#include "midi/TransportPorts.h"
#include "midi/ui/MIDI_IO.h"
#include "model/EditRoad.h"
#include "model/UndoClass.h"
#include "model/Zud_2_Module.h"
#include "sequencer/Seq_Class.h"
#include "widgets/ui/ModPop.h"

#include <QDebug>
#include <exception>

namespace App {
namespace {

// Runs one open step; a failure is recorded and the sequence goes on.
void step(const char* name, const std::function<void()>& work) {
    // Both catch branches record the step's name. Only a std::exception adds its message to the
    // log line.
    try {
        work();
    } catch (const std::exception& e) {
        FailedOpenSteps << QString::fromLatin1(name);
        qWarning() << "start-up step failed:" << name << e.what();
    } catch (...) {
        FailedOpenSteps << QString::fromLatin1(name);
        qWarning() << "start-up step failed:" << name;
    }
}

// What a received edit buffer was asked for: a library record, a phantom
// slot, a copy on the clipboard, a program file, or the Write Program window.
class LibraryAdd : public LibraryAddPort {
public:
    void addToLibrary(const QByteArray& block, int category) override {
        // With no library yet, the block is dropped without notice.
        if (NewLibrary_Module::PLIB) NewLibrary_Module::PLIB->AddItem(block, category);
    }
};
class PhantomAdd : public PhantomAddPort {
public:
    bool addToPhantom(const QString& name, int category, bool ask) override {
        // Without a phantom-banks object this reports false and asks nothing.
        return FileH::PhC && FileH::PhC->EXE_AddCurrentProg(name, category, ask);
    }
};
class ClipboardCopy : public ProgramClipboardPort {
public:
    void copyToClipboard(const QRN_program& program) override {
        if (NewLibrary_Module::PLIB) NewLibrary_Module::PLIB->copy_Add_OneProgram(program, true);
    }
};
class ProgramFileSave : public SingleProgramSavePort {
public:
    bool saveSingleProgramAs(const QByteArray& dump, const QString& suggestedName) override {
        return File_Manager::Save_Single_Program_As(dump, suggestedName);
    }
};
class WriteWindow : public WriteWindowPort {
public:
    void showWriteWindow() override {
        // Showing alone may leave the window behind others, so it is also raised and given focus.
        writesnd& w = writesnd::instance();
        w.show();
        w.raise();
        w.activateWindow();
    }
};

// The receivers of the transport and the SysEx protocol, for the run.
Registration transportReceivers;
// The command buttons' menus, for the run.
Registration commandMenus;

// Keeps the library's SysEx import installed for the run.
Registration libraryImport;
// Keeps the bank jobs joined to the transmit window for the run.
Registration transferWindows;
// Keeps the menus' windows that are built elsewhere joined to the main window.
Registration mainTools;
// Keeps the librarian's roads (selection, spooler, snapshots) for the run.
Registration librarianRoad;

void installQuitSaves() {
    using ShutdownSaves::Save;
    using ShutdownSaves::Slot;
    // Adapts a mirror save that returns a SaveResult to the Save signature. Success is written(),
    // and the error is copied into *why only on failure.
    auto mirrorSave = [](KLR_FileL_Module::SaveResult (*save)()) {
        return [save](QString* why) {
            const KLR_FileL_Module::SaveResult r = save();
            if (!r.written() && why) *why = r.error;
            return r.written();
        };
    };
    // The port choice is written, then the ports are closed.
    ShutdownSaves::install(Slot::MidiPorts, Save{QStringLiteral("qrnklrzeru5.ini"),
                                                 [](QString*) { return MidiTransport::closeAtQuit(); }});
    ShutdownSaves::install(Slot::UserBanks,
                           Save{Declaration_Module::Data_User_File_Name, mirrorSave(&KLR_FileL_Module::PreSave_User)});
    ShutdownSaves::install(Slot::FactoryBanks, Save{Declaration_Module::Data_Factory_File_Name,
                                                    mirrorSave(&KLR_FileL_Module::PreSave_Factory)});
    ShutdownSaves::install(Slot::Library, Save{Library_Class::AutoSave_File_Name(), [](QString* why) {
                                                   // With no library there is nothing to save, so the
                                                   // slot counts as a success and is not reported.
                                                   if (!NewLibrary_Module::PLIB) return true;
                                                   const auto r = NewLibrary_Module::PLIB->PreSave_Lib();
                                                   if (!r.written && why) *why = r.error;
                                                   return r.written;
                                               }});
    ShutdownSaves::install(Slot::PhantomBanks, Save{QStringLiteral("za5phantombanks.dat"), [](QString* why) {
                                                        // As for the library, a missing phantom-banks object
                                                        // counts as a success.
                                                        if (!FileH::PhC) return true;
                                                        return FileH::PhC->PreSave_PHANTOM(
                                                            PhantomClass::Path_PhantomData(), why);
                                                    }});
}

}  // namespace

void StartMeUp() {
    Key_Piano_Module::MIDIVolume = 100;
    Key_Piano_Module::octave = 36;
    // Each settings file is read in its own step, so a failure in one still lets the other file
    // and the knob pictures load.
    step("didu5did.ini", [] { Preferences_Module::ReadWriteIni(QStringLiteral("R")); });
    step("zeru5rf.ini", [] { Preferences_Module::ReadWrite_PREF(true); });
    Declaration_Module::LIVEEDIT = true;
    step("knob pictures", [] {
        // A false result is only logged; the step is recorded as failed only when the loader
        // throws.
        if (!Load_Knob_PH()) qWarning() << "knob pictures could not be built from BackPack";
    });
}

void Event_Open() {
    // Cleared first, so the list holds only this run's failures.
    FailedOpenSteps.clear();
    ModelSelect::MODEL_ID = 54;
    step("drag state", [] { Miscellenous::DRAG_P = std::make_shared<drag_Class_Prg>(); });
    step("curtain", [] { Bank_Module::make_COURTAIN(10, 10); });
    // The library reads "duru5vur.ini" before it is published, so nothing on
    // the load path can reach a half-loaded library through PLIB.
    step("library", [] {
        auto library = std::make_shared<Library_Class>();
        library->PreLoad_Lib();
        NewLibrary_Module::PLIB = library;
        // The import is bound to the library object just published, not looked up through PLIB
        // later.
        libraryImport = libraryImportPort.install(std::make_shared<LibrarySysexImport>(*library));
    });
    step("transfer windows", [] { transferWindows = TransferWindows::install(); });
    step("main window tools", [] { mainTools = MainTools::install(); });
    step("sequence model", [] { SeqNote_Module::Seq64 = std::make_shared<Seq_Class>(); });
    step("editor page", [] { Group_Module::set_Group_LTWH(); });
    step("catalogue", [] { Zud_2_Module::Load_D12_Parameters(); });
    // These two assignments run outside any step, so they are never recorded as failures.
    Preferences_Module::Pref_Control[0] = 1;
    MIDI_Module::Receive_TYPE = -1;
    // StartMeUp records its own steps by file name, so the outer "settings" step catches only what
    // escapes them.
    step("settings", [] { StartMeUp(); });
    step("edit buffer", [] {
        Declaration_Module::EVL_EDIT = std::make_shared<QRN_program>();
        // The new buffer is initialised here, before the undo history that follows is made.
        Declaration_Module::EVL_EDIT->INITIALIZE();
    });
    step("undo history", [] { newUpdateModule::UNDO_PARAM = std::make_shared<UndoClass>(); });
    step("phantom banks", [] {
        FileH::PhC = std::make_shared<PhantomClass>();
        const auto& r = FileH::PhC->LastLoad;
        if (r.needsAttention()) {
            // keepAside returns an empty name when the file could not be moved, and the message
            // then says it stays in place.
            const QString aside = WholeFile::keepAside(r.path);
            PrefFiles_Module::tellUser(
                QStringLiteral("The phantom banks file could not be used (%1). %2")
                    .arg(r.reason, aside.isEmpty() ? QStringLiteral("It was left in place and will not be overwritten.")
                                                   : QStringLiteral("It was kept as ") + aside));
        }
    });
    installQuitSaves();
    step("command menus", [] { commandMenus = ModPop::installCommandLinks(); });
    // removeLeftovers works from fileNames of the filled slots, so it must run after
    // installQuitSaves.
    step("leftovers", [] { ShutdownSaves::removeLeftovers(); });
    step("librarian", [] { librarianRoad = LibrarianRoad::install(); });
    // No request goes to the instrument here; the main window asks for the
    // edit buffer once it is shown.
    step("MIDI", [] {
        // All receivers are joined into one Registration and installed before openAtStartUp, so
        // they are in place when the transport opens.
        std::vector<Registration> parts;
        parts.push_back(MIDI_Module::settingsPort.install(std::make_shared<MidiSettingsFile>()));
        parts.push_back(MIDI_IO_Links::install());
        parts.push_back(BankReceiveWindow::install());
        parts.push_back(Program_Module::libraryAddPort.install(std::make_shared<LibraryAdd>()));
        parts.push_back(Program_Module::phantomAddPort.install(std::make_shared<PhantomAdd>()));
        parts.push_back(Program_Module::clipboardPort.install(std::make_shared<ClipboardCopy>()));
        parts.push_back(Program_Module::singleProgramSavePort.install(std::make_shared<ProgramFileSave>()));
        parts.push_back(Program_Module::writeWindowPort.install(std::make_shared<WriteWindow>()));
        transportReceivers = together(std::move(parts));
        MidiTransport::openAtStartUp();
    });
}

// Passes on QuitApp's answer, where true cancels the close.
bool Event_CancelClose() { return Miscellenous::QuitApp(); }

}  // namespace App

namespace Miscellenous {

bool QuitApp() {
    // After a quit has started, further close requests go through without a question.
    if (QUITED) return false;
    // Answering no returns true, which cancels the close.
    if (!Seams::prompt().askYesNoDefaultYes(QStringLiteral("Are you sure you want to exit?"))) return true;
    QuitWithoutQuestion();
    return false;
}

void QuitWithoutQuestion() {
    // QUITED is set before the saves, so a signal or a second close arriving during them cannot
    // run them again.
    if (QUITED) return;
    QUITED = true;
    // The main window's hook runs before any save.
    App::beforeQuitSavesPort().beforeQuitSaves();
    ShutdownSaves::runAll();
}

}  // namespace Miscellenous
