/*
 * Joins the desktop's open-sequence steps: knob pictures built at once or started without waiting,
 * and MIDI opened after the first paint.
 */
#include "app/ui/DesktopSteps.h"

#include "app/AppLifecycle.h"
#include "app/DesktopStepsPort.h"
#include "app/ui/FirstPaint.h"
#include "widgets/ui/KnobPictures.h"

namespace DesktopSteps {
namespace {

class Steps : public DesktopStepsPort {
public:
    bool loadKnobPictures(bool inBackground) override {
        if (!inBackground) return KnobPictures::Load_Knob_PH();
        // When started in the background, true means only that the work began, not that the
        // pictures are ready.
        KnobPictures::Load_Knob_PH_Begin();
        return true;
    }
};

}  // namespace

Registration install() { return App::desktopStepsPort.install(std::make_shared<Steps>()); }

void openMidiAfterFirstPaint(QWidget& painted) {
    FirstPaint::then(painted, [] { App::Event_OpenMidi(); });
}

}  // namespace DesktopSteps
