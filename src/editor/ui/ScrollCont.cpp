/*
 * Holds the editor's arrangement scroll bar and its zoom scroll bar side by side, plus two toggle
 * buttons that are kept hidden. The arrangement bar's gestures pass their value to the frame's
 * ArrangeEdit, and its caption names the sections in view. The zoom bar's value plus 25 is the
 * zoom percent handed to a VoicesCont parent. Each resize pins the zoom bar to the right edge and
 * stretches the arrangement bar over the rest.
 */
#include "editor/ui/ScrollCont.h"

#include "editor/ui/But_Qrn.h"
#include "editor/ui/FrameLinks.h"
#include "editor/ui/Hor_ScrollClass.h"
#include "editor/ui/VoicesCont.h"
#include "model/ZERU_5_Module.h"

#include <QStringList>

namespace {
// The section panels whose left edge each arrangement brings to the editor's
// left border (0 ends a row); a caption names what is actually in view.
constexpr int kPanelsInView[14][2] = {{5, 0}, {12, 16}, {17, 0}, {1, 0},  {3, 0},   {2, 0},  {14, 0},
                                      {4, 0}, {15, 0},  {6, 0},  {18, 0}, {10, 11}, {19, 0}, {13, 0}};
}  // namespace

ScrollCont::ScrollCont(QWidget* parent) : QWidget(parent) {
    resize(950, 26);
    HorEScr_ = new Hor_ScrollClass(this);
    HorEScr_->setGeometry(1, 0, 301, 15);
    HorEScr_->Orient = 1;
    HorEScr_->Max = 13;
    HorEScr_->LargeChange = 1;
    HorEScr_->slidSize = 120;
    HorEScr_->Changed = [this](int v) { HorEScr_Changed(v); };
    HorEScr_->GetCaption = [this] { return HorEScr_GetCaption(); };

    HorScale_ = new Hor_ScrollClass(this);
    HorScale_->setGeometry(595, 0, 156, 15);
    HorScale_->Orient = 1;
    HorScale_->Max = 125;
    HorScale_->LargeChange = 5;
    HorScale_->slidSize = 40;
    HorScale_->Changed = [this](int v) { HorScale_Changed(v); };
    HorScale_->GetCaption = [this] { return HorScale_GetCaption(); };
    HorScale_Open();

    TOGGLE_HVx_ = new But_Qrn(this);
    TOGGLE_HVx_->setGeometry(451, 69, 80, 15);
    TOGGLE_HVx_->setEnabled(false);
    TOGGLE_HVx_->hide();
    TOGGLE_HVx_->OpenMe = [this] { TOGGLE_HVx_OpenMe(); };
    TOGGLE_HVx_->Changed = [this] { TOGGLE_HVx_Changed(); };
    TOGGLE_HVx_->Event_Open();

    TOGGLE_AB_ = new But_Qrn(this);
    TOGGLE_AB_->setGeometry(403, 0, 56, 15);
    TOGGLE_AB_->setToolTip(QStringLiteral("Toggle Layer A and B view"));
    TOGGLE_AB_->hide();
    TOGGLE_AB_->OpenMe = [this] { TOGGLE_AB_OpenMe(); };
    TOGGLE_AB_->Changed = [this] { TOGGLE_AB_Changed(); };
    TOGGLE_AB_->Event_Open();
}

QString ScrollCont::sectionCaption(int view) {
    // Views outside 0-13 have no row and give an empty caption. Within a row, a 0 or a section
    // with an empty name adds nothing, so a row like {12, 16} gives the two names joined by " / ".
    if (view < 0 || view > 13) return {};
    QStringList names;
    for (int panel : kPanelsInView[view]) {
        const QString name = panel ? ZERU_5_Module::SectionName(panel) : QString();
        if (!name.isEmpty()) names << name;
    }
    return names.join(QStringLiteral(" / "));
}

// Uses the gesture's v because Changed comes before the scroll bar stores the value, so mValue
// still holds the old one here.
void ScrollCont::HorEScr_Changed(int v) { set_EDIT_LEFT(v); }

QString ScrollCont::HorEScr_GetCaption() const { return sectionCaption(int(HorEScr_->mValue)); }

// Leaves LargeChange at 1; the 5 set just before this call does not stay.
void ScrollCont::HorScale_Open() { HorScale_->LargeChange = 1; }

QString ScrollCont::HorScale_GetCaption() const { return QString::number(HorScale_->mValue + 25) + QLatin1Char('%'); }

// At v = 75 the scale is 1.0, which matches the caption "100%"; the range 0-125 covers 25%-150%.
void ScrollCont::HorScale_Changed(int v) {
    if (auto* voc = dynamic_cast<VoicesCont*>(parentWidget())) voc->ScaleVoice(float((v + 25) * 0.01));
}

void ScrollCont::TOGGLE_HVx_OpenMe() { TOGGLE_HVx_->SetMe(QStringLiteral("VERTICAL"), But_Qrn::kHostCommand, 202); }
void ScrollCont::TOGGLE_HVx_Changed() { Change_ViewMode(false, 1.0f, false); }
void ScrollCont::TOGGLE_AB_Changed() { ToggleView(); }
void ScrollCont::TOGGLE_AB_OpenMe() { TOGGLE_AB_->SetMe(QStringLiteral("VIEW A"), But_Qrn::kHostCommand, 202); }

void ScrollCont::ResizeS() {
    const int W = width();
    HorEScr_->move(1, HorEScr_->y());
    TOGGLE_AB_->hide();
    // At width 950 the 156-wide zoom bar sits at x 793, and the arrangement bar spans 792 pixels
    // from x 1, ending where the zoom bar starts.
    HorEScr_->resize(W - HorScale_->width() - 2, HorEScr_->height());
    HorScale_->move(W - HorScale_->width() - 1, HorScale_->y());
}

void ScrollCont::set_EDIT_LEFT(int n) { frameLinks().ArrangeEdit(n); }

void ScrollCont::resizeEvent(QResizeEvent*) { ResizeS(); }
