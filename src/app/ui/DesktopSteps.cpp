#include "app/ui/DesktopSteps.h"

#include "app/AppLifecycle.h"
#include "app/DesktopStepsPort.h"
#include "app/ui/FirstPaint.h"
#include "banks/ui/M_TRN.h"
#include "banks/ui/P_BANK.h"
#include "banks/ui/writesnd.h"
#include "editor/ui/MainTools.h"
#include "library/ui/LibrarianRoad.h"
#include "midi/SysexPorts.h"
#include "midi/ui/MIDI_IO.h"
#include "widgets/ui/KnobPictures.h"
#include "widgets/ui/ModPop.h"

namespace DesktopSteps {
namespace {

// A received edit buffer asked to be written opens the Write Program window.
class WriteWindow : public WriteWindowPort {
public:
    void showWriteWindow() override {
        writesnd& w = writesnd::instance();
        w.show();
        w.raise();
        w.activateWindow();
    }
};

class Steps : public DesktopStepsPort {
public:
    bool loadKnobPictures(bool inBackground) override {
        if (!inBackground) return KnobPictures::Load_Knob_PH();
        KnobPictures::Load_Knob_PH_Begin();
        return true;
    }
    void joinTransferWindows() override { rejoin(transferWindows_, TransferWindows::install); }
    void joinMainWindowTools() override { rejoin(mainTools_, MainTools::install); }
    void joinCommandMenus() override { rejoin(commandMenus_, ModPop::installCommandLinks); }
    void joinLibrarian() override { rejoin(librarianRoad_, LibrarianRoad::install); }
    void joinBankManager() override { rejoin(bankManager_, BankManager::install); }
    void joinMidiWindows() override {
        rejoin(midiWindows_, [] {
            std::vector<Registration> parts;
            parts.push_back(MIDI_IO_Links::install());
            parts.push_back(Program_Module::writeWindowPort.install(std::make_shared<WriteWindow>()));
            return together(std::move(parts));
        });
    }

private:
    // The old join ends before the new one starts, so the new one never
    // falls back to a receiver that is gone.
    static void rejoin(Registration& kept, Registration (*join)()) {
        kept.release();
        kept = join();
    }
    Registration transferWindows_, mainTools_, librarianRoad_, bankManager_, commandMenus_, midiWindows_;
};

}  // namespace

Registration install() { return App::desktopStepsPort.install(std::make_shared<Steps>()); }

void openMidiAfterFirstPaint(QWidget& painted) {
    FirstPaint::then(painted, [] { App::Event_OpenMidi(); });
}

}  // namespace DesktopSteps
