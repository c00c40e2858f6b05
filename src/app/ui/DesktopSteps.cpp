#include "app/ui/DesktopSteps.h"

#include "app/DesktopStepsPort.h"
#include "app/AppLifecycle.h"
#include "app/ui/FirstPaint.h"
#include "app/ui/KnobPictures.h"
#include "banks/ui/Bank_Module.h"
#include "banks/ui/M_TRN.h"
#include "banks/ui/P_BANK.h"
#include "banks/ui/writesnd.h"
#include "editor/ReplyWatchdog.h"
#include "editor/ui/MainTools.h"
#include "files/File_Manager.h"
#include "library/NewLibrary_Module.h"
#include "library/ui/LibrarianRoad.h"
#include "midi/ui/MIDI_IO.h"
#include "widgets/ui/ModPop.h"

namespace DesktopSteps {
namespace {

// What a received edit buffer was asked for: a copy on the clipboard, or a
// program file.
class EditorSysexHooks : public MIDI_IO_Links::SysexReceiver {
public:
    void copyToClipboard(const QRN_program& program) override {
        if (NewLibrary_Module::PLIB) NewLibrary_Module::PLIB->copy_Add_OneProgram(program, true);
    }
    bool saveSingleProgramAs(const QByteArray& dump, const QString& suggestedName) override {
        return File_Manager::Save_Single_Program_As(dump, suggestedName);
    }
    void showWriteWindow() override {
        writesnd& w = writesnd::instance();
        w.show();
        w.raise();
        w.activateWindow();
    }
    void armDumpWatchdog() override { replyWatchdogPort().armDumpWatchdog(); }
    // "Add Current Program": the bank manager's library list files the dump.
    void addToLibrary(const QByteArray& block, int category) override {
        libraryListPort().fun_Add_Program(block, category);
    }
};

class Steps : public DesktopStepsPort {
public:
    void makeCurtain() override { Bank_Module::make_COURTAIN(10, 10); }
    bool loadKnobPictures(bool inBackground) override {
        if (!inBackground) return App::Load_Knob_PH();
        App::Load_Knob_PH_Begin();
        return true;
    }
    void joinTransferWindows() override { rejoin(transferWindows_, TransferWindows::install); }
    void joinMainWindowTools() override { rejoin(mainTools_, MainTools::install); }
    void joinCommandMenus() override { ModPop::installCommandLinks(); }
    void joinLibrarian() override { rejoin(librarianRoad_, LibrarianRoad::install); }
    void joinBankManager() override { rejoin(bankManager_, BankManager::install); }
    void joinMidiWindows() override { MIDI_IO_Links::install(std::make_shared<EditorSysexHooks>()); }

private:
    // The old join ends before the new one starts, so the new one never
    // falls back to a receiver that is gone.
    static void rejoin(Registration& kept, Registration (*join)()) {
        kept.release();
        kept = join();
    }
    Registration transferWindows_, mainTools_, librarianRoad_, bankManager_;
};

}  // namespace

Registration install() { return App::desktopStepsPort.install(std::make_shared<Steps>()); }

void openMidiAfterFirstPaint(QWidget& painted) {
    FirstPaint::then(painted, [] { App::Event_OpenMidi(); });
}

}  // namespace DesktopSteps
