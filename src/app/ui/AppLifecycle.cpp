#include "app/ui/AppLifecycle.h"

#include "app/Declaration_Module.h"
#include "app/PrefFiles_Module.h"
#include "app/Preferences_Module.h"
#include "app/ShutdownSaves.h"
#include "app/Z5_FileTypes.h"
#include "app/ui/KnobPictures.h"
#include "banks/PhantomClass.h"
#include "banks/ui/Bank_Module.h"
#include "files/KLR_FileL_Module.h"
#include "files/WholeFile.h"
#include "library/Library_Class.h"
#include "library/drag_Class_Prg.h"
#include "midi/Declarations.h"
#include "midi/MidiTransport.h"
#include "midi/SysexHooks.h"
#include "midi/TransportSysexHooks.h"
#include "midi/Program_Module.h"
#include "model/EditRoad.h"
#include "model/UndoClass.h"
#include "model/Zud_2_Module.h"
#include "sequencer/Seq_Class.h"

#include <QDebug>
#include <exception>

namespace App {
namespace {

// Runs one open step; a failure is recorded and the sequence goes on.
void step(const char* name, const std::function<void()>& work) {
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
    // The port choice is written, then the ports are closed.
    ShutdownSaves::install(Slot::MidiPorts, Save{QStringLiteral("qrnklrzeru5.ini"), [](QString*) {
                                                     return MidiTransport::closeAtQuit();
                                                 }});
    ShutdownSaves::install(Slot::UserBanks, Save{Declaration_Module::Data_User_File_Name,
                                                  mirrorSave(&KLR_FileL_Module::PreSave_User)});
    ShutdownSaves::install(Slot::FactoryBanks, Save{Declaration_Module::Data_Factory_File_Name,
                                                     mirrorSave(&KLR_FileL_Module::PreSave_Factory)});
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
    step("zeru5rf.ini", [] { Preferences_Module::ReadWrite_PREF(true); });
    Declaration_Module::LIVEEDIT = true;
    step("knob pictures", [] {
        if (!Load_Knob_PH()) qWarning() << "knob pictures could not be built from BackPack";
    });
}

void Event_Open() {
    FailedOpenSteps.clear();
    ModelSelect::MODEL_ID = 54;
    step("drag state", [] { Miscellenous::DRAG_P = std::make_shared<drag_Class_Prg>(); });
    step("curtain", [] { Bank_Module::make_COURTAIN(10, 10); });
    // The library's records are not kept yet, so its file is neither read nor
    // written: only the category names exist.
    step("library", [] { NewLibrary_Module::PLIB = std::make_shared<Library_Class>(); });
    step("sequence model", [] { SeqNote_Module::Seq64 = std::make_shared<Seq_Class>(); });
    step("catalogue", [] { Zud_2_Module::Load_D12_Parameters(); });
    Preferences_Module::Pref_Control[0] = 1;
    MIDI_Module::Receive_TYPE = -1;
    step("settings", [] { StartMeUp(); });
    step("edit buffer", [] {
        Declaration_Module::EVL_EDIT = std::make_shared<QRN_program>();
        Declaration_Module::EVL_EDIT->INITIALIZE();
    });
    step("undo history", [] { newUpdateModule::UNDO_PARAM = std::make_shared<UndoClass>(); });
    step("phantom banks", [] {
        FileH::PhC = std::make_shared<PhantomClass>();
        const auto& r = FileH::PhC->LastLoad;
        if (r.needsAttention()) {
            const QString aside = WholeFile::keepAside(r.path);
            PrefFiles_Module::tellUser(QStringLiteral("The phantom banks file could not be used (%1). %2")
                                           .arg(r.reason, aside.isEmpty() ? QStringLiteral("It was left in place and will not be overwritten.")
                                                                          : QStringLiteral("It was kept as ") + aside));
        }
    });
    installQuitSaves();
    // No request goes to the instrument here; the main window asks for the
    // edit buffer once it is shown.
    step("MIDI", [] {
        Sysex::install(std::make_shared<TransportSysexHooks>());
        MidiTransport::openAtStartUp();
    });
}

bool Event_CancelClose() { return Miscellenous::QuitApp(); }

}  // namespace App

namespace Miscellenous {

bool QuitApp() {
    if (QUITED) return false;
    if (!Seams::prompt().askYesNo(QStringLiteral("Are you sure you want to exit?"))) return true;
    QUITED = true;
    if (App::beforeQuitSaves) App::beforeQuitSaves();
    ShutdownSaves::runAll();
    return false;
}

}  // namespace Miscellenous
