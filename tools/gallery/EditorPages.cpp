// The program editor page with the factory program in the edit buffer, at
// every view the bars and menus offer and at three zooms.

#include "Gallery.h"

#include "app/Declaration_Module.h"
#include "app/Preferences_Module.h"
#include "editor/Group_Module.h"
#include "editor/ui/EditACon.h"
#include "editor/ui/EditorFrame.h"
#include "editor/ui/VoicesCont.h"

#include <QWidget>

namespace {

std::unique_ptr<QWidget> pageAt(int view, float zoom) {
    Gallery::prepareEditor();
    auto host = std::make_unique<QWidget>();
    host->setStyleSheet(QStringLiteral("background:#0a0a0a"));
    host->resize(1254, 700);
    auto* frame = new EditorFrame(host.get());
    frame->VOC->ScaleVoice(zoom);
    frame->ResizeAll();
    frame->ArrangeEdit(view);
    frame->VOC->EdP()->showProgram(*Declaration_Module::EVL_EDIT, Declaration_Module::FormatPrg(16, 0));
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

}  // namespace
