// The program editor page with the factory program in the edit buffer, at
// every view the bars and menus offer and at three zooms.

#include "Gallery.h"

#include "base/Preferences_Module.h"
#include "editor/Group_Module.h"
#include "editor/ui/EditACon.h"
#include "editor/ui/EditorFrame.h"
#include "editor/ui/VoicesCont.h"
#include "model/Declaration_Module.h"
#include "model/QRN_program.h"
#include "widgets/ui/Pictures.h"

#include <QWidget>
#include <functional>

namespace {

// Says which of the panels' pictures could not be read.
void reportMissingPictures() {
    using namespace Pictures;
    const std::pair<const char*, const QImage*> used[] = {
        {"z5_01_osc", &z5_01_osc()},
        {"z5_02_mix", &z5_02_mix()},
        {"z5_03_filter", &z5_03_filter()},
        {"z5_04_env", &z5_04_env()},
        {"z5_05_lfo_212", &z5_05_lfo_212()},
        {"z5_05_lfo_m212", &z5_05_lfo_m212()},
        {"z5_06_vo", &z5_06_vo()},
        {"z5_07_mod", &z5_07_mod()},
        {"z5_08_misc", &z5_08_misc()},
        {"z5_09_clock", &z5_09_clock()},
        {"z5_10_arp", &z5_10_arp()},
        {"z5_11_fx", &z5_11_fx()},
        {"z5_11_rev", &z5_11_rev()},
        {"z5_12_glide", &z5_12_glide()},
        {"z5_13_seq", &z5_13_seq()},
        {"z5_14_unison", &z5_14_unison()},
        {"z5_15_misc", &z5_15_misc()},
        {"zirodero", &zirodero()},
        {"border1", &border1()},
        {"LED7LED", &LED7LED()},
        {"Knob_Indic_plain_dark", &Knob_Indic_plain_dark()},
    };
    for (const auto& [name, picture] : used)
        if (picture->isNull()) qWarning("editor page: picture %s is missing", name);
}

// The program shown, changed by `vary` on a copy: the edit buffer stays the
// factory program for the other pages.
std::unique_ptr<QWidget> pageAt(int view, float zoom, const std::function<void(QRN_program&)>& vary = {}) {
    Gallery::prepareEditor();
    reportMissingPictures();
    auto host = std::make_unique<QWidget>();
    host->setStyleSheet(QStringLiteral("background:#0a0a0a"));
    host->resize(1254, 700);
    auto* frame = new EditorFrame(host.get());
    frame->VOC->ScaleVoice(zoom);
    frame->ResizeAll();
    frame->ArrangeEdit(view);
    QRN_program shown;
    shown.CopyFrom(*Declaration_Module::EVL_EDIT);
    if (vary) vary(shown);
    frame->VOC->EdP()->showProgram(shown, Declaration_Module::FormatPrg(16, 0));
    return host;
}

// One page per view and zoom: "editor-view-07-zoom-125".
struct Pages {
    std::vector<std::unique_ptr<Gallery::Page>> all;
    Pages() {
        for (int view = 0; view <= Group_Module::kLastUsedView; ++view)
            for (int z : {50, 100, 125}) {
                const QByteArray name = QStringLiteral("editor-view-%1-zoom-%2")
                                            .arg(view, 2, 10, QLatin1Char('0'))
                                            .arg(z, 3, 10, QLatin1Char('0'))
                                            .toLatin1();
                const float zoom = float(z) / 100.0f;
                all.push_back(
                    std::make_unique<Gallery::Page>(name.constData(), [view, zoom] { return pageAt(view, zoom); }));
            }
    }
};

static Pages pages;

// The longest values of the pitch-bend ranges beside their heading.
static Gallery::Page octaveBends{"editor-view-00-zoom-100-octave-bends", [] {
                                     return pageAt(0, 1.0f, [](QRN_program& p) {
                                         p.SetParamChange(21, 12);
                                         p.SetParamChange(22, 24);
                                     });
                                 }};

}  // namespace
