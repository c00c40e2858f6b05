/*
 * Draws and edits the sequencer's note surface: a 128-key by 64-step grid scrolled by pLeft and
 * pTop, with every track's notes painted over it and the function range tinted. Presses become one
 * of three gestures written into Seq_Class: dragging a note's right edge retimes its ties,
 * dragging its body transposes it, and a contextual click offers to create or delete a note.
 * Redraws are batched: SET_SURFACE marks all steps, Repaint_Steps marks only unmarked runs, and
 * paintEvent clears the marks. Position and tie changes go to the host SeqEditCon so its other
 * canvases follow.
 */
#include "sequencer/ui/SeqCanvases.h"

#include "base/Seams.h"
#include "midi/MIDI_Module.h"
#include "midi/MidiBytes.h"
#include "midi/MidiTransport.h"
#include "model/Declaration_Module.h"
#include "model/QRN_program.h"
#include "model/UndoClass.h"
#include "sequencer/SeqEditorState.h"
#include "sequencer/Seq_Class.h"
#include "sequencer/ui/SeqEditCon.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>

using namespace SeqGrid;

namespace {
Seq_Class* model() { return SeqNote_Module::Seq64.get(); }
int curTrack() { return Sequen_Module::state().Cur_Track; }
// Records an undo point with the given caption before an edit, but only when the undo module
// exists.
void undoStep(const char* caption) {
    if (auto& u = newUpdateModule::UNDO_PARAM) u->Add_mParams(0, QString::fromLatin1(caption));
}

const QColor kGridLine(0x2D, 0x2B, 0x26);

// This is the pitch class within the octave: key 61 gives 1, a sharp, and key 60 gives 0, a
// natural.
bool isSharp(int key) {
    const int k = key % 12;
    return k == 1 || k == 3 || k == 6 || k == 8 || k == 10;
}

// Sends a note-off for each note this surface has sounded and forgets it. Nothing is sent while
// PlayNotes_Enabled is false.
void Play_Note_OFF() {
    auto& st = SeqNote_Module::state();
    if (!st.PlayNotes_Enabled) return;
    for (int n = 0; n < 128; ++n) {
        if (!st.NotesPlayed[size_t(n)]) continue;
        MIDI_Module::Send_CC(Midi::kNoteOff | MidiTransport::state().MIDI_CH, n, 0);
        st.NotesPlayed[size_t(n)] = false;
    }
}

// At most one note sounds at a time: a new note first silences the others. A note already
// sounding, or one below 2 or above 127, is not sent.
void Play_Note_ON(int n, int v) {
    auto& st = SeqNote_Module::state();
    if (!st.PlayNotes_Enabled || n < 2 || n > 127 || st.NotesPlayed[size_t(n)]) return;
    Play_Note_OFF();
    st.NotesPlayed[size_t(n)] = true;
    MIDI_Module::Send_CC(Midi::kNoteOn | MidiTransport::state().MIDI_CH, n, v);
}

// Returns true when the popup returns the single item's tag.
bool oneItemMenu(const QString& text, int tag) {
    Seams::MenuItem item;
    item.text = text;
    item.tag = tag;
    return Seams::menus().popup({item}) == tag;
}
}  // namespace

SqS_Surface_Control::SqS_Surface_Control(QWidget* parent, SeqEditCon* host) : QWidget(parent), host_(host) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    Trk_ON[0] = true;
}

// The top pixel row is key 127 - pTop; keys below 0 clamp to 0. Columns clamp to step 63 on the
// right.
int SqS_Surface_Control::getRow(int y) const { return std::max(127 - y / RowHeight - pTop, 0); }
int SqS_Surface_Control::getCol(int x) const { return std::min(x / StepWidth + pLeft, 63); }

// The scroll position is clamped to the surface's maxima before the host hears of it, and the host
// then receives the maxima too.
void SqS_Surface_Control::SetPosition(int track, int left, int top, bool repaint) {
    pLeft = std::max(0, std::min(left, Max_HOR()));
    pTop = std::max(0, std::min(top, Max_VER()));
    // The neighbours follow the place the surface took, never one it refused.
    host_->SqS_Surf_PositionChanged(track, pLeft, pTop);
    host_->SqS_Surf_SetMaxArea(Max_HOR(), Max_VER());
    if (repaint) SET_SURFACE();
}

// The size snaps down to whole steps and rows. A size smaller than one step or one row is ignored.
void SqS_Surface_Control::ResizeSurf(int w, int h) {
    w = w / StepWidth * StepWidth;
    h = h / RowHeight * RowHeight;
    if (w <= 0 || h <= 0) return;
    resize(w, h);
    SET_SURFACE();
}

// Refreshes the cached length and marks all 64 steps, so Repaint_Steps adds no regions until the
// next paint.
void SqS_Surface_Control::SET_SURFACE() {
    const Seq_Class* m = model();
    SeqLen = m ? m->SequencerLen() : 0;
    marked_.set();
    update();
}

void SqS_Surface_Control::Repaint_Steps(int first, int last) {
    first = std::max(first, pLeft);
    last = std::min(last, 63);
    // Only steps not yet marked since the last paint are invalidated, one
    // region per run of them, each from the pixel before it: a tied note
    // reaches into it.
    for (int s = first; s <= last;) {
        if (marked_[size_t(s)]) {
            ++s;
            continue;
        }
        int e = s;
        while (e < last && !marked_[size_t(e + 1)]) ++e;
        for (int i = s; i <= e; ++i) marked_.set(size_t(i));
        // For example, with steps 3..5 unmarked and pLeft 0, the region starts at x 3*StepWidth-1
        // and is 3*StepWidth+1 wide.
        update((s - pLeft) * StepWidth - 1, 0, (e + 1 - s) * StepWidth + 1, height());
        s = e + 1;
    }
}

// The repaint extends over the steps tied after s on the current track, so a note that covers
// several steps is drawn whole.
void SqS_Surface_Control::Draw_Step(int s) {
    const Seq_Class* m = model();
    int last = s;
    while (m && last < 63 && m->get_TIE(curTrack(), last + 1) > 0) ++last;
    Repaint_Steps(s, last);
}

// A tied step draws its root's note and velocity, starting a pixel left so that it joins the step
// before. A rest at the root, zero velocity, a step past the length or a position off the visible
// area draws nothing.
void SqS_Surface_Control::PAINT_A_NOTE(QPainter& g, const Seq_Class& m, int t, int s) const {
    if (m.SequencerLen() < s) return;
    const bool tied = m.get_TIE(t, s) > 0;
    const int r = tied ? m.find_TieRoot(t, s) : s;
    if (m.get_REST(t, r) > 0) return;
    const int n = m.get_NOTE(t, r);
    const int v = m.get_VEL(t, r);
    const int X = (s - pLeft) * StepWidth;
    const int Y = (127 - n - pTop) * RowHeight;
    if (X < -31 || X >= width() + 29 || Y < -1 || v == 0) return;
    if (tied)
        g.fillRect(X - 1, Y + 2, 30, 7, Track_Color(t, v));
    else
        g.fillRect(X + 2, Y + 2, 27, 7, Track_Color(t, v));
}

// Velocity sets the colour: v 64 gives a 192, b 32 and c 127. The current track uses (a, b, c) and
// other tracks use (b, b, a), each clamped to 0..255.
QColor SqS_Surface_Control::Track_Color(int t, int v) {
    const int a = v + 128;
    const int b = int(64.0f - float(v) / 2.0f);
    const int c = 255 - 2 * v;
    if (t == curTrack()) return QColor(std::clamp(a, 0, 255), std::clamp(b, 0, 255), std::clamp(c, 0, 255));
    return QColor(std::clamp(b, 0, 255), std::clamp(b, 0, 255), std::clamp(a, 0, 255));
}

void SqS_Surface_Control::VisibleTracks(const std::array<bool, 5>& on) {
    for (size_t i = 0; i < on.size(); ++i) Trk_ON[i] = on[i];
}

// Each key's band under a line on its top, and a line on each step's left,
// for the rows shown: drawn again only when they change, since a copy of a
// picture is cheaper than filling its bands. Every column is alike, so the
// picture serves any first step.
const QImage& SqS_Surface_Control::grid() {
    // The width is capped at 64 steps. The grid is rebuilt when the size or pTop changes, never
    // for pLeft.
    const QSize size(std::min(width(), 64 * StepWidth), height());
    if (grid_.size() == size && gridTop_ == pTop) return grid_;
    grid_ = QImage(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    gridTop_ = pTop;
    QPainter g(&grid_);
    for (int row = 0, key = 127 - pTop; row * RowHeight < height() && key >= 0; ++row, --key) {
        g.fillRect(0, row * RowHeight, size.width(), 1, kGridLine);
        g.fillRect(0, row * RowHeight + 1, size.width(), RowHeight - 1,
                   isSharp(key) ? QColor(0x50, 0x4C, 0x46) : QColor(0x68, 0x64, 0x5B));
    }
    for (int x = 0; x < size.width(); x += StepWidth) g.fillRect(x, 0, 1, size.height(), kGridLine);
    return grid_;
}

// The grid's columns first, then the notes over them, then the range's
// tint, each only where the paint asks: a tied note reaches one pixel into
// the column before it, which is then already drawn.
void SqS_Surface_Control::paintEvent(QPaintEvent* e) {
    // Clearing the marks first lets gestures made after this paint invalidate their steps again.
    marked_.reset();
    QPainter g(this);
    const QRect r = e->rect();
    // The repainted rectangle is turned into steps: the first and last columns it touches, offset
    // by pLeft and capped at 63.
    const int first = std::max(pLeft + std::max(r.left(), 0) / StepWidth, 0);
    const int last = std::min(pLeft + (r.right() + 1) / StepWidth, 63);
    const int end = (64 - pLeft) * StepWidth;  // past the last step
    const int x = (first - pLeft) * StepWidth;
    const int w = std::min((last + 1 - pLeft) * StepWidth, std::min(end, width())) - x;
    if (w > 0) g.drawImage(QPoint(x, 0), grid(), QRect(x, 0, w, height()));
    // A surface wider than the 64 steps (a window over 2016 pixels) shows
    // the rows' background past the last step.
    if (end < width()) g.fillRect(end, 0, width() - end, height(), QColor(0x24, 0x24, 0x24));
    const Seq_Class* m = model();
    if (!m) return;
    for (int s = first; s <= last; ++s)
        for (int t = 0; t < Seq_Class::Tracks; ++t) PAINT_A_NOTE(g, *m, t, s);
    if (!HasStepsSelected) return;
    const QColor tint(0x00, 0x80, 0xC0, 255 - 0xE4);
    for (int s = std::max(first, m->SeqFunStart); s <= std::min(last, m->SeqFunEnd); ++s)
        g.fillRect((s - pLeft) * StepWidth, 0, StepWidth, height(), tint);
}

// ---- editing ----------------------------------------------------------------

int SqS_Surface_Control::firstStep(int t, int& x) const {
    // Walks left from x's column over tied steps to the note's first step, moving x back a step
    // width each time so that the caller's hit test lines up with that step.
    const Seq_Class* m = model();
    int c = getCol(x);
    while (m && c > 0 && m->get_TIE(t, c) > 0) {
        --c;
        x -= StepWidth;
    }
    return c;
}

// Returns the key of the note on track t whose block covers (x, y), or -1. The hit box is the
// 30-pixel block, plus a few pixels above and below it.
int SqS_Surface_Control::FindNoteOnTrack(int t, int x, int y) const {
    const Seq_Class* m = model();
    const int c = firstStep(t, x);
    if (!m || c < 0 || c > 63 || !m->is_Note(t, c)) return -1;
    const int n = m->get_NOTE(t, c);
    const int X = (c - pLeft) * StepWidth + 1, Y = (127 - n - pTop) * RowHeight + 1;
    if (X < 0 || X >= width() - 20 || Y < 0) return -1;
    return X <= x && x <= X + 30 && Y - 3 < y && y <= Y + 13 ? n : -1;
}

// A hit needs the right end of a note's block, from about 20 pixels in, on the note's last step; a
// step followed by a tie, or a resting step, has no edge. On a hit edge_Note and edge_Step hold
// the note; otherwise both are -1.
bool SqS_Surface_Control::FindEdgeOfNote(int t, int x, int y) {
    edge_Note = edge_Step = -1;
    const Seq_Class* m = model();
    if (!m) return false;
    int c = getCol(x);
    if (c < 63 && (m->get_TIE(t, c + 1) > 0 || m->get_REST(t, c) > 0)) return false;
    c = firstStep(t, x);
    if (c < 0 || c > 63 || !m->is_Note(t, c)) return false;
    const int n = m->get_NOTE(t, c);
    const int X = (c - pLeft) * StepWidth + 1, Y = (127 - n - pTop) * RowHeight + 1;
    if (X < 0 || X >= width() - 20 || Y < 0) return false;
    if (!(float(X) + 19.8f <= float(x) && x <= X + 30 && Y <= y && y <= Y + 10)) return false;
    edge_Note = n;
    edge_Step = c;
    return true;
}

// The first track, counting up from 0, that has a note under the point becomes current.
bool SqS_Surface_Control::action_LocateNoteAndSwitchTrack(int x, int y) {
    for (int t = 0; t < Seq_Class::Tracks; ++t) {
        if (FindNoteOnTrack(t, x, y) < 0) continue;
        if (t != curTrack()) SeqEditCon::SetCurTrack(t);
        return true;
    }
    return false;
}

// Returns true only when a drag follows. An edge starts a length drag, though never on a
// contextual click, and a note's body starts a transpose with an undo point. Contextual clicks
// offer to delete the note hit, or to create one on an empty cell within the length, and return
// false.
bool SqS_Surface_Control::Event_MouseDown(int x, int y, bool contextual) {
    Seq_Class* m = model();
    Drag_Type = DragNone;
    CurStep = getCol(x);
    CurRow = getRow(y);
    if (!m || CurRow < 0 || CurRow > EditableNoteMax || CurStep < 0 || CurStep > 63) return false;
    for (int t = 0; t < Seq_Class::Tracks && !contextual; ++t) {
        if (!FindEdgeOfNote(t, x, y)) continue;
        setCursor(Qt::SizeHorCursor);
        if (t != curTrack()) SeqEditCon::SetCurTrack(t);
        tie_changed = false;
        b_NoteLength = m->get_NoteLength(t, edge_Step);
        // reach_ starts at the note's present end, so that drawing it shorter still clears the old
        // ties.
        reach_ = edge_Step + b_NoteLength;
        Drag_Type = DragEnd;
        return true;
    }
    if (action_LocateNoteAndSwitchTrack(x, y)) {
        const int t = curTrack();
        if (contextual) {
            const int n = FindNoteOnTrack(t, x, y);
            if (oneItemMenu(QStringLiteral("Delete note ") + KeyListCol(n) + QStringLiteral(" on Step ") +
                                QString::number(CurStep + 1),
                            100))
                Note_Delete(t, CurStep);
            return false;
        }
        undoStep("Transpose Note");
        Drag_Type = DragTranspose;
        return true;
    }
    if (contextual && CurStep <= m->SequencerLen() &&
        oneItemMenu(QStringLiteral("Create note ") + KeyListCol(CurRow) + QStringLiteral(" on Step ") +
                        QString::number(CurStep + 1),
                    100))
        Note_Create(curTrack(), CurStep, CurRow);
    return false;
}

void SqS_Surface_Control::Event_MouseDrag(int x, int y) {
    if (Drag_Type == DragTranspose) Drag_Surface(x, y);
    if (Drag_Type == DragEnd) {
        // The undo point for ties is recorded once, on the first move of the drag.
        if (!tie_changed) {
            undoStep("Change Note Tie");
            tie_changed = true;
        }
        Set_Ties(x);
    }
}

// Releasing silences any note being auditioned. A drag that changed ties sets them once more at
// the release column.
void SqS_Surface_Control::Event_MouseUp(int x, int) {
    Play_Note_OFF();
    if (Drag_Type == DragEnd && tie_changed) Set_Ties(x);
}

void SqS_Surface_Control::Event_MouseMove(int x, int y) {
    for (int t = 0; t < Seq_Class::Tracks; ++t)
        if (FindEdgeOfNote(t, x, y)) return setCursor(Qt::SizeHorCursor);
    host_->SqS_Surf_TextOutput(QString());
    setCursor(Qt::ArrowCursor);
}

// Transposes the note's root to the key under y. The key it had before the move is sounded first,
// so each drag move plays the key the last move set.
void SqS_Surface_Control::Drag_Surface(int, int y) {
    Seq_Class* m = model();
    const int n = getRow(y);
    const int t = curTrack();
    const int s = CurStep;
    if (!m || n < 0 || n > EditableNoteMax || s < 0 || s > 63) return;
    const int r = m->get_TIE(t, s) > 0 ? m->find_TieRoot(t, s) : s;
    Play_Note_ON(m->get_NOTE(t, r), m->get_VEL(t, r));
    if (m->get_NOTE(t, r) == n) return;
    m->set_NOTE(t, r, n);
    Draw_Step(r);
}

void SqS_Surface_Control::Set_Ties(int x) {
    const Seq_Class* m = model();
    if (!m || edge_Step < 0) return;
    const int c = getCol(x);
    // Every step the note has covered during this drag is set again, so a
    // note drawn back leaves no tie behind; later notes stay as they are.
    reach_ = std::max(reach_, c);
    // For example, with edge_Step 4, a drag to column 8 and then back to 6 leaves reach_ 8: steps
    // 5..6 are tied and steps 7..8 untied.
    const int e = std::min({reach_, m->SequencerLen(), 63});
    const int t = curTrack();
    for (int i = edge_Step + 1; i <= e; ++i) Make_Change_Tie(t, i, i <= c ? 1 : 0);
}

// Step 0 is never tied, and only a real change is reported; the host writes it.
void SqS_Surface_Control::Make_Change_Tie(int t, int s, int wanted) {
    const Seq_Class* m = model();
    if (!m || s == 0 || s > m->SequencerLen()) return;
    if ((m->get_TIE(t, s) > 0) != (wanted != 0)) host_->SqS_Surf_TieHasChanged(t, s, wanted);
}

// Track t is used when its step is free, otherwise the lowest free track; with every track busy
// nothing is made. Moving the note to a track other than t and above 0 asks first when the edit
// program is in unison.
void SqS_Surface_Control::Note_Create(int t, int s, int n) {
    Seq_Class* m = model();
    if (!m || s > m->SequencerLen()) return;
    const auto free = [&](int k) { return !m->is_Note(k, s) && m->get_TIE(k, s) == 0; };
    int k = free(t) ? t : -1;
    for (int i = 0; k < 0 && i < Seq_Class::Tracks; ++i)
        if (free(i)) k = i;
    if (k < 0) return;
    const ProgramPtr& edit = Declaration_Module::EVL_EDIT;
    if (k != t && k > 0 && edit && edit->is_Unison() &&
        !oneItemMenu(QStringLiteral("Unison Mode ON - Create anyway?"), 0))
        return;
    undoStep("Create a Note");
    m->Note_xCreate(k, s, n);
    SeqEditCon::SetCurTrack(k);
}

void SqS_Surface_Control::Note_Delete(int t, int s) {
    Seq_Class* m = model();
    if (!m) return;
    while (s > 0 && m->get_TIE(t, s) > 0) --s;
    undoStep("Delete Note");
    // The ties after it stay: a note made again on this step takes back
    // its length, and the tie row shows what is left.
    m->Note_xDelete(t, s);
    host_->SqS_Surf_Update(Layer_ID, t);
}

void SqS_Surface_Control::mousePressEvent(QMouseEvent* e) {
    // A right click or a Ctrl+left click counts as contextual. pressTaken_ records whether later
    // moves are drags.
    const bool contextual =
        e->button() == Qt::RightButton || (e->button() == Qt::LeftButton && (e->modifiers() & Qt::ControlModifier));
    pressTaken_ = Event_MouseDown(int(e->position().x()), int(e->position().y()), contextual);
}

void SqS_Surface_Control::mouseMoveEvent(QMouseEvent* e) {
    const int x = int(e->position().x()), y = int(e->position().y());
    if (e->buttons() == Qt::NoButton)
        Event_MouseMove(x, y);
    else if (pressTaken_)
        Event_MouseDrag(x, y);
}

void SqS_Surface_Control::mouseReleaseEvent(QMouseEvent* e) {
    if (!pressTaken_) return;
    pressTaken_ = false;
    Event_MouseUp(int(e->position().x()), int(e->position().y()));
}

void SqS_Surface_Control::wheelEvent(QWheelEvent* e) {
    const int dy = e->angleDelta().y();
    // Rolling towards the user shows lower notes.
    host_->SqS_Surf_WheelScroll(dy < 0 ? 1 : dy > 0 ? -1 : 0);
}
