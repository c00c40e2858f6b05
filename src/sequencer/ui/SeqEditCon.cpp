/*
 * Builds the step editor's surface, step rows, scroll bars, track buttons and captions, lays them
 * out, and passes each canvas's report on to the others. A canvas calls a method here directly;
 * the method marks the steps the change touches on the surface and on the rows, which draw them at
 * the next paint. The current track lives in the sequencer state and is read afresh on each call,
 * while Layer_ID is copied into every canvas that keeps one. The constructor needs its order:
 * children first, then the bars' connections, then Event_Open, which places and sizes everything
 * from the surface's position.
 */
#include "sequencer/ui/SeqEditCon.h"

#include "model/QRN_program.h"
#include "model/UndoClass.h"
#include "sequencer/SeqEditorState.h"
#include "sequencer/SeqFunctions.h"
#include "sequencer/Seq_Class.h"
#include "sequencer/ui/SeqGP.h"
#include "widgets/ui/FramePaint.h"
#include "widgets/ui/LedCheck.h"
#include "widgets/ui/Pictures.h"
#include "widgets/ui/QrNBut.h"
#include "widgets/ui/StatWin.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>

namespace {
// The sequence the canvases show; the callers here test it for null before reading it.
Seq_Class* model() { return SeqNote_Module::Seq64.get(); }
int curTrack() { return Sequen_Module::state().Cur_Track; }

// Places one fixed caption. The colour's low 24 bits become six hex digits, so 0xDADADA gives
// "#dadada".
QLabel* caption(QWidget* parent, const char* text, int size, QRgb colour, QRect place, bool right = false) {
    auto* l = new QLabel(QString::fromLatin1(text), parent);
    l->setFont(FramePaint::systemFont(size));
    l->setStyleSheet(
        QStringLiteral("color: #%1; background: transparent;").arg(colour & 0xFFFFFF, 6, 16, QLatin1Char('0')));
    if (right) l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Our fonts run a pixel wider than the places were drawn for: a text
    // that would be cut takes the room it needs on the side away from its
    // alignment, so the captions of the rows still end together.
    const int need = QFontMetrics(l->font()).horizontalAdvance(l->text());
    // For example, the right-aligned place {44, 514, 24, 20} has right() 67; a text needing 27
    // pixels gets left 67 + 1 - 27 = 41, so its right edge stays at 67.
    if (need > place.width()) {
        if (right)
            place.setLeft(place.right() + 1 - need);
        else
            place.setWidth(need);
    }
    l->setGeometry(place);
    return l;
}
}  // namespace

void SeqEditCon::SetCurTrack(int track) {
    // Held to a valid track. The buttons and rows refreshed are those of the SeqGP window's SeqPE;
    // with no such window only the stored track changes.
    Sequen_Module::state().Cur_Track = std::clamp(track, 0, Seq_Class::Tracks - 1);
    if (SeqGP* w = SeqGP::existing()) {
        w->SeqPE->SetCurTrackButtons();
        w->SeqPE->SetTracks();
    }
}

// Focus is taken from every descendant so that keys reach this widget, and Event_Open runs last
// because it moves children that must already exist.
SeqEditCon::SeqEditCon(QWidget* parent) : QWidget(parent) {
    resize(1000, 600);
    makeChildren();
    connectScrollBars();
    for (QWidget* w : findChildren<QWidget*>()) w->setFocusPolicy(Qt::NoFocus);
    setFocusPolicy(Qt::StrongFocus);
    Event_Open();
}

// The children in the order they stack, the first lowest.
void SeqEditCon::makeChildren() {
    // The surface is created first and its rectangle is only a start: Event_Open moves it and
    // ResizeMe gives it its size.
    SqS_Surf = new SqS_Surface_Control(this, this);
    SqS_Surf->setGeometry(15, 22, 684, 325);
    SqS_Vel = new SqS_Velocity_Control(this, this);
    SqS_Vel->setGeometry(119, 311, 736, 127);
    SqS_CapV = new SqS_CapVel_Control(this, this);
    SqS_CapV->setGeometry(119, 450, 736, 20);
    NVC = new NoteVelCntr(this);
    NVC->setGeometry(-7, 370, 100, 121);
    LabC_Vel = caption(this, "Vel:", 12, 0xDADADA, {44, 514, 24, 20}, true);
    StaticText1 = caption(this, "Sequencer Length:", 11, 0xE0E0E0, {116, 3, 99, 15});
    Scr_Len = new SQ_ScrollClass(this, 1);
    Scr_Len->setGeometry(220, 2, 453, 18);
    // SVC, SHC and SMC start outside the widget; Event_Open gives them their places.
    SVC = new SqS_Ver_Control(this);
    SVC->setGeometry(-25, -15, 20, 33);
    SHC = new SqS_Hor_Control(this, this);
    SHC->setGeometry(-25, 46, 20, 34);
    SMC = new SqS_Mode_Control(this);
    SMC->setGeometry(-25, 108, 20, 35);
    LabC_Tie = caption(this, "Tie:", 12, 0xDADADA, {44, 539, 24, 20}, true);
    SqS_CapT = new SqS_CapTie_control(this, this);
    SqS_CapT->setGeometry(119, 514, 736, 20);
    SeqFunctions = new QrNBut(this);
    SeqFunctions->setGeometry(680, 3, 69, 17);
    SeqFunctions->SetMe(QStringLiteral("FUNCTIONS"), QrNBut::kRaiseChanged, QrNBut::StyleSilver18);
    connect(SeqFunctions, &QrNBut::Changed, this, &SeqEditCon::SeqFunctions_Changed);
    // Each track button reports its own index, which becomes the current track.
    for (int i = 0; i < 5; ++i) {
        auto* b = new QrNBut(this, i);
        b->setGeometry(-25, 377 + 18 * i, 28, 14);
        b->SetMe(QString::number(i + 1), QrNBut::kRaiseChanged, QrNBut::StyleDark);
        connect(b, &QrNBut::Changed, this, [this, i] { TRKcap_Changed(i); });
        TRKcap[size_t(i)] = b;
    }
    LabC_Track = caption(this, "Track", 12, 0xDADADA, {-25, 353, 42, 20});
    InfoText = caption(this, "", 12, 0xC0C0C0, {192, 560, 755, 20});
    // Single-shot: it fires once, seven seconds after construction, and clears the info line.
    Timer2 = new QTimer(this);
    Timer2->setSingleShot(true);
    connect(Timer2, &QTimer::timeout, this, &SeqEditCon::Timer2_Action);
    Timer2->start(7000);
    Slider_T = new SQ_ScrollClass(this, 0);
    Slider_T->setGeometry(858, 22, 18, 325);
    Slider_L = new SQ_ScrollClass(this, 1);
    Slider_L->setGeometry(137, 476, 536, 18);
    Scroll_Tm = new Scroll_Timer(this);
    AutoNOTE = new LedCheckClassLb(this);
    AutoNOTE->setGeometry(759, 4, 85, 14);
    AutoNOTE->Caption = QStringLiteral("Play Notes");
    AutoNOTE->tSize = 10;
    AutoNOTE->GroupType = 1;
    AutoNOTE->setToolTip(QStringLiteral("If enabled, a  selected note will be played."));
    // A new editor shows the switch as it stands, so no note sounds under a dark lamp.
    AutoNOTE->Value = SeqNote_Module::state().PlayNotes_Enabled;
    connect(AutoNOTE, &LedCheckBase::Clicked, this, &SeqEditCon::AutoNOTE_Clicked);
    SqS_CapR = new SqS_CapRest_control(this, this);
    SqS_CapR->setGeometry(116, 534, 683, 20);
    LabC_Rest = caption(this, "Rest", 12, 0xDADADA, {44, 560, 24, 20}, true);
}

// The length bar's caption and undo, and the arrows' repeat of all three bars.
void SeqEditCon::connectScrollBars() {
    // The bar holds the last step's index, so a value of 15 is shown as "16".
    Scr_Len->GetCaption = [this] { return QString::number(Scr_Len->Value + 1); };
    connect(Scr_Len, &SQ_ScrollClass::Changed, this, &SeqEditCon::Scr_Len_Changed);
    // The undo step is taken on the press or the wheel, before the Changed that the same gesture
    // goes on to raise.
    connect(Scr_Len, &SQ_ScrollClass::On_mouseDown, this, &SeqEditCon::Scr_Len_Undo);
    connect(Scr_Len, &SQ_ScrollClass::On_mouseWheel, this, &SeqEditCon::Scr_Len_Undo);
    connect(Slider_T, &SQ_ScrollClass::Changed, this, &SeqEditCon::Slider_T_Changed);
    connect(Slider_L, &SQ_ScrollClass::Changed, this, &SeqEditCon::Slider_L_Changed);
    for (SQ_ScrollClass* bar : {Scr_Len, Slider_T, Slider_L}) {
        // One timer serves all three bars: an arrow held on any of them repeats every 250 ms in
        // the direction it reports.
        connect(bar, &SQ_ScrollClass::Arrow_Start, this, [this, bar](int d) { Scroll_Tm->Start(bar, 250, d); });
        connect(bar, &SQ_ScrollClass::Arrow_Stop, this, [this] { Scroll_Tm->Stop(); });
    }
}

// Fixed places for the corner, header, key list and surface come first, because ResizeMe computes
// everything else from the surface's x and y.
void SeqEditCon::Event_Open() {
    SMC->setGeometry(16, 24, 60, 20);
    SHC->setGeometry(76, 24, SHC->width(), 19);
    SVC->setGeometry(16, 44, 60, SVC->height());
    SqS_Surf->move(76, 44);
    ResizeMe();
    SeqEditCon::SetCurTrack(0);
    SetCurTrackButtons();
    SetTracks();
    SqS_Surf->VisibleTracks({true, true, true, true, true});
}

// ---- layout and scrolling ---------------------------------------------------

void SeqEditCon::ResizeMe() {
    // The surface gets the height left after the four rows and the bottom bar, with their gaps and
    // a 10-pixel margin. At 1000x600, with the surface at y 44 and row heights 127, 20, 20, 20 and
    // 18, A is 331, so the surface is asked for 904x311. A below 10 becomes 20, which asks for a
    // surface of height 0.
    constexpr int gap = 2;
    const int W = width(), H = height();
    const int Ls = SqS_Surf->x(), Ts = SqS_Surf->y();
    int A = H - Ts - gap - SqS_Vel->height() - gap - SqS_CapV->height() - gap - SqS_CapT->height() - gap -
            SqS_CapR->height() - gap - Slider_L->height() - 10;
    if (A < 10) A = 20;
    SqS_Surf->ResizeSurf(W - Ls - 20, A - 20);
    const int sw = SqS_Surf->width(), sh = SqS_Surf->height();
    SHC->ResizeMe(sw);
    SVC->ResizeVerCnt(60, sh);
    // The vertical bar sits 3 pixels right of the surface and takes its height.
    Slider_T->setGeometry(Ls + sw + 3, Ts, Slider_T->width(), sh);
    int y = Ts + sh + gap;
    SqS_Vel->setGeometry(Ls, y, sw, SqS_Vel->height());
    // The velocity scale is 26 wide and ends where the 60-pixel key list ends.
    NVC->setGeometry(SVC->x() + 60 - 26, y, 26, SqS_Vel->height());
    LabC_Track->move(10, y);
    for (int i = 0; i < 5; ++i) TRKcap[size_t(i)]->move(12, y + 20 + 18 * i);
    y += SqS_Vel->height() + gap;
    SqS_CapV->setGeometry(Ls, y, sw, SqS_CapV->height());
    LabC_Vel->move(LabC_Vel->x(), y);
    y += SqS_CapV->height() + gap;
    SqS_CapT->setGeometry(Ls, y, sw, SqS_CapT->height());
    LabC_Tie->move(LabC_Tie->x(), y);
    y += SqS_CapT->height() + gap;
    SqS_CapR->setGeometry(Ls, y, sw, SqS_CapR->height());
    LabC_Rest->move(LabC_Rest->x(), y);
    y += SqS_CapR->height() + gap;
    Slider_L->setGeometry(Ls, y, sw, Slider_L->height());
    InfoText->move(50, y + 16);
    InfoText->clear();
    // The header and the key list would start again from their first step
    // and row, and a wider surface may no longer reach its old place: the
    // surface takes its place again and every neighbour follows it.
    SqS_Surf->SetPosition(curTrack(), SqS_Surf->pLeft, SqS_Surf->pTop, true);
}

void SeqEditCon::ScrollSurf(int row) {
    // The horizontal position is taken from Slider_L as it stands.
    SqS_Surf->SetPosition(curTrack(), Slider_L->Value, row, true);
    // The key list and the bar follow the row the surface took: a row past
    // its range (the centring on a sequence with no note asks for 126) would
    // leave the bar's value beyond its maximum and the thumb off its track.
    SVC->SetPosition(curTrack(), SqS_Surf->pTop, true);
    // Set directly rather than through SetPosition: a raised Changed would call Slider_T_Changed
    // and so ScrollSurf again.
    Slider_T->Value = SqS_Surf->pTop;
}

void SeqEditCon::Slider_T_Changed() { ScrollSurf(Slider_T->Value); }

void SeqEditCon::Slider_L_Changed() { SqS_Surf->SetPosition(curTrack(), Slider_L->Value, Slider_T->Value, true); }

void SeqEditCon::SqS_Surf_SetMaxArea(int maxHor, int maxVer) {
    // Every scroll step reports the same range: a bar is repainted only
    // when its thumb's track really changed.
    for (auto [bar, max] : {std::pair{Slider_L, maxHor}, std::pair{Slider_T, maxVer}}) {
        // A negative maximum, from a surface wider than what it can scroll over, is stored as 0.
        if (bar->Max == std::max(max, 0)) continue;
        bar->Max = std::max(max, 0);
        bar->update();
    }
}

void SeqEditCon::SqS_Surf_PositionChanged(int track, int left, int top) {
    SqS_Vel->setLeft(left);
    SqS_CapV->setLeft(left);
    SqS_CapT->setLeft(left);
    SqS_CapR->setLeft(left);
    SHC->setLeft(left);
    SVC->SetPosition(track, top, true);
    // The bar follows only a top inside its range, and it is written directly so that no Changed
    // comes back to the surface.
    if (top >= 0 && top <= Slider_T->Max && top != Slider_T->Value) {
        Slider_T->Value = top;
        Slider_T->update();
    }
}

void SeqEditCon::SqS_Surf_WheelScroll(int d) {
    const int n = Slider_T->Value + d;
    // Only a value within Min and Max is taken, so a wheel turn at either end does nothing; within
    // the range, SetPosition raises Changed and the surface scrolls.
    if (Slider_T->Min - 1 < n && n < Slider_T->Max + 1) Slider_T->SetPosition(n, true);
}

void SeqEditCon::Center_This(int) {
    Seq_Class* m = model();
    // Center_it answers with a key, and rows count down from key 127: key 60 becomes row 67, and
    // no sequence gives row 126.
    const int top = m ? m->Seq_S.Center_it(m->SequencerLen()) : 1;
    ScrollSurf(127 - top);
}

// ---- edits ------------------------------------------------------------------

void SeqEditCon::SqS_Surf_Update(int layer, int track) { Update_Poly(layer, track); }

void SeqEditCon::SqS_Surf_TextOutput(const QString& text) { InfoText->setText(text); }

void SeqEditCon::SqS_Surf_TieHasChanged(int track, int step, int flag) { SqS_CapT->Make_Change_Tie(track, step, flag); }

// The caption's step and the surface's note are marked again. A note at step 4 tied over steps 5
// and 6 repaints steps 4 to 6.
void SeqEditCon::SqS_Vel_ValueChanged(int track, int step, int) {
    const Seq_Class* m = model();
    SqS_CapV->markSteps(step, step);
    int last = step;
    while (m && last < 63 && m->get_TIE(track, last + 1) > 0) ++last;
    SqS_Surf->Repaint_Steps(step, last);
}

void SeqEditCon::SqS_CapV_ValueChanged(int track, int step) {
    const Seq_Class* m = model();
    if (!m || step < 0 || step > 63) return;
    // The undo step comes before the write. A velocity of 90 is kept in TAG and set to 0, and the
    // next press writes 90 back; a step whose TAG was never set gets NewVelocity.
    if (auto& u = newUpdateModule::UNDO_PARAM) u->Add_mParams(0, QStringLiteral("Note Velocity"));
    int& tag = SqS_CapV->TAG[size_t(track)][size_t(step)];
    const int v = m->get_VEL(track, step);
    if (v > 0) {
        tag = v;
        SqS_Vel->Set_Vel_Value(track, step, 0, true);
    } else {
        SqS_Vel->Set_Vel_Value(track, step, tag > 0 ? tag : Seq_Class::NewVelocity, true);
    }
}

// A tie decides where a note starts, and the velocity captions show a number only in a note's
// first cell, so both caption rows are looked at again.
void SeqEditCon::SqS_CapT_hasChanged(int track, int) {
    Update_Poly(Layer_ID, track);
    SqS_CapV->PaintMe();
    SqS_CapT->PaintMe();
}

void SeqEditCon::SqS_CapR_hasChanged(int track, int) {
    Update_Poly(Layer_ID, track);
    SqS_CapR->PaintMe();
}

void SeqEditCon::Scr_Len_Undo() {
    if (auto& u = newUpdateModule::UNDO_PARAM) u->Add_mParams(0, QStringLiteral("Sequencer Lenght"));
}

void SeqEditCon::Scr_Len_Changed() {
    // The bar's value, the index of the last step, is what gets sent.
    if (Seq_Class* m = model()) m->Send_Sequencer_Length(Scr_Len->Value);
    Update_Poly(Layer_ID, curTrack());
}

// ---- tracks, buttons, keys --------------------------------------------------

void SeqEditCon::SeqFunctions_Changed() { SeqFunctions::window().ShowMe(Layer_ID); }

void SeqEditCon::TRKcap_Changed(int index) { SeqEditCon::SetCurTrack(index); }

void SeqEditCon::AutoNOTE_Clicked() { SeqNote_Module::state().PlayNotes_Enabled = AutoNOTE->Value; }

void SeqEditCon::Timer2_Action() { InfoText->clear(); }

// The key is handed to the keyboard player's shortcut test, and its answer is returned.
bool SeqEditCon::Event_KeyDown(const QString& key) { return keyboardPlayer().isShortcut(key, true); }

void SeqEditCon::SetCurTrackButtons() {
    const int cur = curTrack();
    // The other buttons are switched off first and the current one is lit last.
    for (int i = 0; i < 5; ++i)
        if (i != cur) TRKcap[size_t(i)]->SetValue(false, QColor(0, 0, 0), QColor(0xC0, 0xC0, 0xC0));
    TRKcap[size_t(cur)]->SetValue(true, QColor(0x80, 0x80, 0x80), QColor(0xFF, 0xFF, 0xFF));
}

// The whole view of the current track is refreshed: the length, the velocity bars, the surface and
// the three caption rows.
void SeqEditCon::SetTracks() {
    Update_Poly(Layer_ID, curTrack());
    SqS_CapV->PaintMe();
    SqS_CapT->PaintMe();
    SqS_CapR->PaintMe();
}

// ---- refresh from the program -----------------------------------------------

void SeqEditCon::Sequencer_SetValue_PS(int layer) {
    // Every canvas that keeps a layer gets the new one before SetTracks redraws; the key list and
    // the corner keep none.
    Layer_ID = layer;
    SqS_Surf->Layer_ID = layer;
    SqS_CapT->Layer_ID = layer;
    SqS_CapR->Layer_ID = layer;
    SqS_CapV->Layer_ID = layer;
    SqS_Vel->Layer_ID = layer;
    SHC->Layer_ID = layer;
    SetTracks();
    setVisible(true);
}

void SeqEditCon::Update_SeqLength(int) {
    // With no sequence the last step is 0. Each row repaints only if its stored last step changed.
    const int last = model() ? model()->SequencerLen() : 0;
    for (SqS_StepRow* row : std::initializer_list<SqS_StepRow*>{SHC, SqS_Vel, SqS_CapV, SqS_CapT, SqS_CapR})
        row->upDateLen(last);
}

void SeqEditCon::Update_Poly(int layer, int) {
    const int last = model() ? model()->SequencerLen() : 0;
    Update_SeqLength(layer);
    // Moved without raising Changed, so the length read from the model is not sent back to it by
    // Scr_Len_Changed.
    Scr_Len->SetPosition(last, false);
    SqS_Vel->PaintMe();
    SqS_Surf->SET_SURFACE();
}

void SeqEditCon::Update_Seq_Step(int, int track, int step) {
    const Seq_Class* m = model();
    // A step that continues a tie returns without repainting. From a step that starts a note, the
    // span through its ties is repainted.
    if (!m || m->get_TIE(track, step) > 0) return;
    int last = step;
    while (last < 63 && m->get_TIE(track, last + 1) > 0) ++last;
    SqS_Surf->Repaint_Steps(step, last);
    SqS_Vel->PaintMe();
    SqS_CapT->PaintMe();
    SqS_CapR->PaintMe();
}

void SeqEditCon::Update_Sequence_Byte(int index) {
    const Seq_Class* m = model();
    if (!m) return;
    using P = QRN_program;
    // The length byte changes every row's last step and the whole surface, so everything is
    // refreshed.
    if (index == P::SeqLengthOffset) return Update_Poly(Layer_ID, curTrack());
    // Which track and steps the byte holds: a flag byte eight steps, a note
    // or velocity byte one.
    int track = 0, first = 0, last = 0;
    if (index >= P::SeqRestOffset && index < P::SeqNoteOffset) {
        // Each track owns eight flag bytes of eight steps. Offset 11 gives group 11: track 1,
        // steps 24 to 31. The modulo maps each further block of Tracks * 8 bytes the same way.
        const int group = (index - P::SeqRestOffset) % (Seq_Class::Tracks * 8);
        track = group / 8;
        first = group % 8 * 8;
        last = first + 7;
    } else if (index >= P::SeqNoteOffset && index < P::SeqNoteOffset + Seq_Class::Tracks * P::SeqTrackStride) {
        track = (index - P::SeqNoteOffset) / P::SeqTrackStride;
        // The offset divided by the stride gives the track, and the remainder taken modulo Steps
        // gives the step: with stride S, offset S + 5 is track 1, step 5.
        first = last = (index - P::SeqNoteOffset) % P::SeqTrackStride % Seq_Class::Steps;
    } else {
        return;
    }
    // A note is drawn from its first step over its tied ones, and a velocity
    // bar's or caption's closing line depends on the tie after it: the steps
    // around the change follow it.
    const int from = m->get_TIE(track, first) > 0 ? m->find_TieRoot(track, first) : first;
    int to = last;
    while (to < Seq_Class::LastStep && m->get_TIE(track, to + 1) > 0) ++to;
    SqS_Surf->Repaint_Steps(from, to);
    // The rows show only the current track, so a change on another track stops at the surface.
    if (track != curTrack()) return;
    // The step before first is marked as well, because its closing line depends on the tie after
    // it. For first 0 this is -1, which markSteps holds to 0.
    SqS_Vel->markSteps(std::min(from, first - 1), to);
    for (SqS_TextRow* row : std::initializer_list<SqS_TextRow*>{SqS_CapV, SqS_CapT, SqS_CapR})
        row->markSteps(first - 1, last);
}

// ---- painting ---------------------------------------------------------------

void SeqEditCon::init_BUFF() {
    // Rebuilt only when the size changes. It is tiled from a 100-pixel corner of the background
    // picture, or filled with one colour when that picture is empty.
    if (BUFF.size() == size()) return;
    BUFF = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    QPainter g(&BUFF);
    const QImage& tile = Pictures::ParGBack();
    const QRect src(0, 0, std::min(100, tile.width()), std::min(100, tile.height()));
    if (src.isEmpty()) {
        BUFF.fill(QColor(0x14, 0x16, 0x18));
        return;
    }
    for (int x = 0; x < width(); x += 100)
        for (int y = 0; y < height(); y += 100) g.drawImage(QPoint(x, y), tile, src);
}

void SeqEditCon::paintEvent(QPaintEvent* e) {
    // Always drawn, clipped to what was asked for: a skipped paint would
    // leave stale pixels beside a child.
    if (width() <= 0 || height() <= 0) return;
    init_BUFF();
    QPainter g(this);
    g.setClipRegion(e->region());
    // The whole picture is drawn; the clip limits the pixels to the region asked for.
    g.drawImage(0, 0, BUFF);
}
