#include "app/AppLifecycle.h"
#include "editor/ReplyWatchdog.h"

#include "app/DesktopStepsPort.h"
#include "app/ShutdownSaves.h"
#include "banks/PhantomClass.h"
#include "base/Declarations.h"
#include "base/MinorFaults.h"
#include "base/PrefFiles_Module.h"
#include "base/Preferences_Module.h"
#include "base/StateReset.h"
#include "base/UserFile.h"
#include "base/WholeFile.h"
#include "editor/Group_Module.h"
#include "files/KLR_FileL_Module.h"
#include "files/Z5_FileTypes.h"
#include "globals/Global_Module.h"
#include "library/Library_Class.h"
#include "library/NewLibrary_Module.h"
#include "library/drag_Class_Prg.h"
#include "midi/MidiTransport.h"
#include "midi/Program_Module.h"
#include "model/Declaration_Module.h"
#include "model/EditRoad.h"
#include "model/UndoClass.h"
#include "model/Zud_2_Module.h"
#include "sequencer/Seq_Class.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QScopeGuard>
#include <exception>

namespace App {
namespace {

// QT_LOGGING_RULES=zeru5.startup=true tells where the start-up time goes,
// and how much memory each step touches (the process's minor page faults,
// workers included).
Q_LOGGING_CATEGORY(startupLog, "zeru5.startup", QtWarningMsg)

// Runs one open step; a failure is recorded and the sequence goes on.
void step(const char* name, const std::function<void()>& work) {
    QElapsedTimer clock;
    clock.start();
    const long faults = MinorFaults::process();
    const auto timed = qScopeGuard([&] {
        qCDebug(startupLog) << name << clock.nsecsElapsed() / 1000000.0 << "ms" << MinorFaults::process() - faults
                            << "faults";
    });
    try {
        work();
    } catch (const std::exception& e) {
        state().FailedOpenSteps << QString::fromLatin1(name);
        qWarning() << "start-up step failed:" << name << e.what();
    } catch (...) {
        state().FailedOpenSteps << QString::fromLatin1(name);
        qWarning() << "start-up step failed:" << name;
    }
}

StateReset::Entry resetLaunch{"App launch", [] {
                                  WindowFirst = false;
                                  state().reset();
                              }};

// A bank file that could not be used is moved aside, so the quit save cannot
// overwrite the user's only copy, and the user is told.
void keepAsideIfNeeded(const KLR_FileL_Module::MirrorFileReport& r) {
    if (!r.needsAttention()) return;
    UserFile::setAside(r.path, r.reason, [&](const QString& aside) {
        return QStringLiteral("The bank file %1 could not be used (%2). ").arg(r.path, r.reason) +
               (aside.isEmpty()
                    ? QStringLiteral("It was left in place and will not be overwritten.")
                    : QStringLiteral("It was kept as %1; the banks were filled from the factory data.").arg(aside));
    });
}

void installQuitSaves() {
    using ShutdownSaves::Save;
    using ShutdownSaves::Slot;
    auto mirrorSave = [](KLR_FileL_Module::SaveResult (*save)()) {
        return [save](QString* why) {
            const KLR_FileL_Module::SaveResult r = save();
            if (!r.written() && why) *why = r.error;
            return r.written();
        };
    };
    // The port choice; the ports themselves are let go after the last save.
    ShutdownSaves::install(Slot::MidiPorts, Save{QStringLiteral("qrnklrzeru5.ini"), [](QString* why) {
                                                     const bool ok = !state().midiOpened || MidiTransport::saveAtQuit();
                                                     // The port choice is the one write of this step.
                                                     if (!ok && why) *why = PrefFiles_Module::lastWriteError();
                                                     return ok;
                                                 }});
    ShutdownSaves::install(Slot::UserBanks,
                           Save{Declaration_Module::Data_User_File_Name, mirrorSave(&KLR_FileL_Module::PreSave_User)});
    ShutdownSaves::install(Slot::FactoryBanks, Save{Declaration_Module::Data_Factory_File_Name,
                                                    mirrorSave(&KLR_FileL_Module::PreSave_Factory)});
    ShutdownSaves::install(Slot::Library, Save{Library_Class::AutoSave_File_Name(), [](QString* why) {
                                                   if (!NewLibrary_Module::PLIB) return true;
                                                   const auto r = NewLibrary_Module::PLIB->PreSave_Lib();
                                                   if (!r.written && why) *why = r.error;
                                                   return r.written;
                                               }});
    ShutdownSaves::install(Slot::PhantomBanks, Save{QStringLiteral("za5phantombanks.dat"), [](QString* why) {
                                                        if (!FileH::PhC) return true;
                                                        return FileH::PhC->PreSave_PHANTOM(
                                                            PhantomClass::Path_PhantomData(), why);
                                                    }});
}

}  // namespace

void StartMeUp() {
    Key_Piano_Module::MIDIVolume = 100;
    Key_Piano_Module::octave = 36;
    step("didu5did.ini", [] { Preferences_Module::ReadWriteIni(QStringLiteral("R")); });
    step("zeru5rf.ini", [] {
        Preferences_Module::ReadWrite_PREF(true);
        // The instrument still holds the sound of the slot selected last; its
        // edit buffer, asked for once the window shows, names no slot.
        if (const Preferences_Module::KeptSlot slot = Preferences_Module::lastSlot(); slot.kept()) {
            Program_Module::Cur_SBn = slot.bank;
            Program_Module::Cur_SPr = slot.prog;
        }
    });
    Declaration_Module::LIVEEDIT = true;
    step("knob pictures", [] {
        // At the launch the main window is built while the strips decode.
        if (!desktopStepsPort().loadKnobPictures(WindowFirst))
            qWarning() << "knob pictures could not be built from BackPack";
    });
}

State& state() {
    static State launch;
    return launch;
}

void Event_Open() {
    state().init();
    // The road is known before any window is made: the main window's bank
    // strip opens dimmed on the packet road only.
    MidiTransport::state().chooseRoad();
    ModelSelect::MODEL_ID = 54;
    step("drag state", [] { Miscellenous::DRAG_P = std::make_shared<drag_Class_Prg>(); });
    step("curtain", [] { desktopStepsPort().makeCurtain(); });
    // The library reads "duru5vur.ini" before it is published, so nothing on
    // the load path can reach a half-loaded library through PLIB.
    step("library", [] {
        auto library = std::make_shared<Library_Class>();
        library->PreLoad_Lib();
        NewLibrary_Module::PLIB = library;
    });
    step("sequence model", [] { SeqNote_Module::Seq64 = std::make_shared<Seq_Class>(); });
    step("editor page", [] { Group_Module::set_Group_LTWH(); });
    step("catalogue", [] {
        Zud_2_Module::Load_D12_Parameters();
        Global_Module::ConstructMain();
    });
    Preferences_Module::Pref_Control[0] = 1;
    MidiTransport::state().Receive_TYPE = -1;
    step("settings", [] { StartMeUp(); });
    step("edit buffer", [] {
        Declaration_Module::EVL_EDIT = std::make_shared<QRN_program>();
        Declaration_Module::EVL_EDIT->INITIALIZE();
    });
    step("undo history", [] { newUpdateModule::UNDO_PARAM = std::make_shared<UndoClass>(); });
    step("phantom banks", [] {
        FileH::PhC = std::make_shared<PhantomClass>();
        FileH::PhC->KeepAsideAfterLoad();
    });
    // The bank browser's mirror of the instrument's banks: factory half, then
    // user half. It is loaded here, before any window, so a window built
    // later (or none at all) finds the banks in place.
    step("bank mirror", [] {
        const KLR_FileL_Module::MirrorLoadReport mirror = KLR_FileL_Module::Load_Mirror_Files();
        keepAsideIfNeeded(mirror.factory);
        keepAsideIfNeeded(mirror.user);
    });
    installQuitSaves();
    step("leftovers", [] { ShutdownSaves::removeLeftovers(); });
    if (!WindowFirst) Event_OpenMidi();
}

void Event_OpenMidi() {
    // No request goes to the instrument here; the main window asks for the
    // edit buffer once it is shown.
    state().midiOpened = true;
    step("MIDI", [] { MidiTransport::openAtStartUp(); });
}

bool Event_CancelClose() { return QuitApp(); }

bool QuitApp() {
    if (Miscellenous::QUITED) return false;
    if (!Seams::prompt().askYesNoDefaultYes(QStringLiteral("Are you sure you want to exit?"))) return true;
    QuitWithoutQuestion();
    return false;
}

void QuitWithoutQuestion() {
    if (Miscellenous::QUITED) return;
    Miscellenous::QUITED = true;
    beforeQuitSavesPort().beforeQuitSaves();
    ShutdownSaves::runAll();
    // Every file is written before a port is let go: letting go may wait,
    // a short bounded while, on a server that has just stalled.
    if (state().midiOpened) MidiTransport::letGoAtQuit();
}

}  // namespace App

namespace {
StateReset::Entry resetQuitStep{"AppLifecycle", [] { SeqNote_Module::Seq64.reset(); }};
}  // namespace
