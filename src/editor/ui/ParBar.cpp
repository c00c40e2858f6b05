/*
 * Builds the panel-selector bar: eight numbered buttons at fixed places, two extra buttons for
 * banks and last-changed, and a scroll bar whose changes pick the editor page's arrangement.
 * Buttons placed at negative tops fall outside the 15-pixel-high bar and are not seen.
 */
#include "editor/ui/ParBar.h"

#include "editor/ui/FrameLinks.h"
#include "midi/CommandCodes.h"
#include "widgets/ui/HorScrollClass.h"
#include "widgets/ui/QrNBut.h"

namespace {
constexpr int kScrollLeft = 459;
// The scroll bar is widened only when more than this many pixels lie to the right of its left
// edge.
constexpr int kMinRoom = 16;
constexpr int kEditorView = 2;
// The buttons pass no place in a control array with their commands.
constexpr int kNoIndex = -1;

struct Placement {
    int index, left, top, width;
};
// Creation order; the ones above the top edge are clipped away.
constexpr Placement kButtons[] = {{0, 4, 0, 88},   {1, 95, 0, 88},    {2, 194, -27, 94}, {4, 277, 0, 88},
                                  {5, 368, 0, 88}, {6, 577, -20, 94}, {7, 767, -20, 94}, {3, 186, 0, 88}};

struct Face {
    int index, command;
    const char* caption;
};
constexpr Face kFaces[] = {{0, arrangeViewCode(0), "OSC / LFO"},
                           {1, arrangeViewCode(4), "MIXER"},
                           {3, arrangeViewCode(10), "ENVELOPES"},
                           {4, arrangeViewCode(13), "MODULATION"},
                           {5, int(Command::SequencerWindow), "SEQUENCER"}};
}  // namespace

ParBar::ParBar(QWidget* parent) : QWidget(parent) {
    resize(1282, 15);
    for (const Placement& p : kButtons) {
        // Entry 3 is the last placement, so the two extra buttons are made after the other seven
        // and exist before Event_Open uses them.
        if (p.index == 3) {
            BUTB_ = new QrNBut(this, kNoIndex);
            BUTB_->setGeometry(13, -27, 94, 15);
            BUTB_->Caption = QStringLiteral("BANKS");
            BUTB_->hide();
            BUTA_ = new QrNBut(this, kNoIndex);
            BUTA_->setGeometry(862, -20, 94, 15);
        }
        auto* b = new QrNBut(this, p.index);
        b->setGeometry(p.left, p.top, p.width, 15);
        BUT_[size_t(p.index)] = b;
    }
    HorScr_ = new HorScrollClass(this);
    HorScr_->setGeometry(kScrollLeft, 0, 301, 15);
    HorScr_->Orient = 1;
    HorScr_->Max = 13;
    HorScr_->LargeChange = 2;
    connect(HorScr_, &HorScrollClass::Changed, this, [this] { HorScr_Changed(); });
    Event_Open();
}

void ParBar::Event_Open() {
    for (const Face& f : kFaces) {
        BUT(f.index)->SetMe(QString(), f.command, 201);
        BUT(f.index)->SetCaption(QString::fromLatin1(f.caption));
    }
    // Buttons 6 and 7 get no command and empty captions; button 2 is not touched here.
    BUT(6)->SetCaption(QString());
    BUT(7)->SetCaption(QString());
    BUTB_->SetMe(QStringLiteral("BANKS"), int(Command::Banks), 201);
    BUTA_->SetMe(QStringLiteral("CHANGED"), int(Command::LastChanged), 201);
}

void ParBar::HorScr_Changed() {
    const QWidget* panel = frameLinks().editorPanel();
    // A hidden editor panel is first switched to view 2, so the arrangement lands on a page that
    // is shown; with no panel, the arrangement is still sent.
    if (panel && !panel->isVisible()) frameLinks().OrganizeEdit(kEditorView);
    frameLinks().ArrangeEdit(HorScr_->Value);
}

void ParBar::Event_Resized() {
    // At the starting width of 1282 the room is 1282 - 459 = 823, so the scroll bar fills the rest
    // of the bar.
    const int room = width() - HorScr_->x();
    if (room > kMinRoom) HorScr_->resize(room, HorScr_->height());
}

void ParBar::resizeEvent(QResizeEvent*) { Event_Resized(); }
