/*
 * Draws and edits the step editor's rows over the sequence model: a drawn scroll bar with a repeat
 * timer, step rows, a velocity bar row, text rows for velocities, ties and rests, step numbers and
 * a key list. Each step row keeps one picture and packs what a step shows into a 64-bit look.
 * drawMarked compares that look with the one last drawn and calls drawStep only where they differ.
 * Mouse edits record an undo step on the press, write through the model's setters and report to
 * the host SeqEditCon.
 */
#include "sequencer/ui/SeqCanvases.h"

#include "model/UndoClass.h"
#include "sequencer/SeqEditorState.h"
#include "sequencer/Seq_Class.h"
#include "sequencer/ui/SeqEditCon.h"
#include "widgets/ui/FramePaint.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <optional>

using namespace SeqGrid;

namespace {
// Null while no model exists; every use below checks for it.
Seq_Class* model() { return SeqNote_Module::Seq64.get(); }

// Records one undo step under the caption when the undo module exists; without it the edit goes
// unrecorded.
void undoStep(const char* caption) {
    if (auto& u = newUpdateModule::UNDO_PARAM) u->Add_mParams(0, QString::fromLatin1(caption));
}

int curTrack() { return Sequen_Module::state().Cur_Track; }

// The text rows: dark cells, light captions on one baseline, and a grey
// line closing a cell on its right.
const QColor kCellBack(0x0C, 0x0C, 0x0C);
const QColor kCellText(0xD3, 0xD3, 0xD3);
const QColor kSeparator(0x4E, 0x4E, 0x4E);
constexpr int kBaseline = 13;
// Under every row's steps, and past the last of them.
const QColor kRowBack(0x24, 0x24, 0x24);

// A tied step shows and edits the note of the step where it begins.
int rootOf(const Seq_Class& m, int t, int s) { return m.get_TIE(t, s) > 0 ? m.find_TieRoot(t, s) : s; }
}  // namespace

QString SeqGrid::KeyListCol(int note) {
    static const char* const names[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    // The double modulo keeps the name index within 0-11 for a negative note as well; note 61
    // gives "C#5".
    return QString::fromLatin1(names[((note % 12) + 12) % 12]) + QString::number(note / 12);
}

// ---- SQ_ScrollClass ---------------------------------------------------------

SQ_ScrollClass::SQ_ScrollClass(QWidget* parent, int orient) : QWidget(parent), Orient(orient) {
    setAttribute(Qt::WA_OpaquePaintEvent);  // the bar fills itself
}

void SQ_ScrollClass::SetPosition(int v, bool raise) {
    // An empty or inverted range pins the value to Min. An unchanged value neither repaints nor
    // signals, and Changed is raised only when asked for.
    v = std::clamp(v, Min, std::max(Min, Max));
    if (v == Value) return;
    Value = v;
    update();
    if (raise) Q_EMIT Changed();
}

void SQ_ScrollClass::setSize(int len) {
    if (len == length()) return;
    // Orient 0 lies upright, so its length is its height; any other value lies flat.
    if (Orient == 0)
        resize(width(), len);
    else
        resize(len, height());
}

int SQ_ScrollClass::thumbAt() const {
    if (Max <= Min) return ArrowLength;
    // The thumb travels the length less both arrows and itself, spread over Max - Min. With length
    // 200, arrows of 16 and a thumb of 20, the travel is 148, so over 0-74 each unit is 2 pixels
    // and Value 10 puts the thumb at 36.
    const float r = float(length() - 2 * ArrowLength - ThumbLength) / float(Max - Min);
    return ArrowLength + int(float(std::clamp(Value, Min, Max) - Min) * r);
}

int SQ_ScrollClass::valueAt(int pos) const {
    if (Max <= Min) return Min;
    const float r = float(length() - 2 * ArrowLength - ThumbLength) / float(Max - Min);
    // A bar too short for the thumb to travel reads as Min; a result past the range is left for
    // SetPosition to clamp.
    if (r <= 0.0f) return Min;
    return Min + int(float(pos - ArrowLength) / r);
}

void SQ_ScrollClass::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.fillRect(rect(), QColor(0x1C, 0x1C, 0x1C));
    const int len = length();
    const auto box = [&](int at, int size) {
        return Orient == 0 ? QRect(0, at, width(), size) : QRect(at, 0, size, height());
    };
    for (int at : {0, len - ArrowLength}) {
        g.fillRect(box(at, ArrowLength), QColor(0x3A, 0x3A, 0x3A));
        g.setPen(QColor(0x70, 0x70, 0x70));
        g.drawRect(box(at, ArrowLength).adjusted(0, 0, -1, -1));
    }
    const QRect thumb = box(thumbAt(), ThumbLength);
    g.fillRect(thumb, QColor(0x60, 0x60, 0x60));
    const QString caption = GetCaption ? GetCaption() : QString();
    if (!caption.isEmpty()) {
        g.setPen(QColor(0xF0, 0xF0, 0xF0));
        g.setFont(FramePaint::systemFont(11));
        g.drawText(thumb, Qt::AlignCenter, caption);
    }
}

void SQ_ScrollClass::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    Q_EMIT On_mouseDown();
    const int at = along(e->position().toPoint());
    const int thumb = thumbAt();
    // Either arrow steps once at once and raises Arrow_Start so that a listener can repeat the
    // step until Arrow_Stop. A press on the thumb remembers where it was caught, and a press on
    // the track pages towards the press.
    if (at < ArrowLength || at >= length() - ArrowLength) {
        const int d = at < ArrowLength ? -1 : 1;
        press_ = Press::Arrow;
        Q_EMIT Arrow_Start(d);
        step(d);
    } else if (at >= thumb && at < thumb + ThumbLength) {
        press_ = Press::Thumb;
        grab_ = at - thumb;
    } else {
        press_ = Press::Page;
        step(at < thumb ? -LargeChange : LargeChange);
    }
}

void SQ_ScrollClass::mouseMoveEvent(QMouseEvent* e) {
    // Only a drag that began on the thumb moves it, keeping the caught point under the cursor.
    if (press_ == Press::Thumb) SetPosition(valueAt(along(e->position().toPoint()) - grab_), true);
}

void SQ_ScrollClass::mouseReleaseEvent(QMouseEvent*) {
    // Arrow_Stop is raised only to close an Arrow_Start from the same press.
    if (press_ == Press::Arrow) Q_EMIT Arrow_Stop();
    press_ = Press::None;
}

void SQ_ScrollClass::wheelEvent(QWheelEvent* e) {
    const int dy = e->angleDelta().y();
    // A purely horizontal roll moves nothing and raises no signal.
    if (dy == 0) return;
    Q_EMIT On_mouseWheel();
    // Rolling towards the user moves the bar on, whichever way it lies.
    step(dy < 0 ? 1 : -1);
}

Scroll_Timer::Scroll_Timer(QObject* parent) : QTimer(parent) {
    // Start replaces this period with the one it is given.
    setInterval(1000);
    connect(this, &QTimer::timeout, this, &Scroll_Timer::tick);
}

void Scroll_Timer::tick() {
    // Steps the bar handed to Start in its direction; before any Start the bar is null and nothing
    // moves. Stop keeps the bar for a later Start.
    if (Scroll) Scroll->step(tm_Command);
}

void Scroll_Timer::Start(SQ_ScrollClass* bar, int periodMs, int direction) {
    Scroll = bar;
    tm_Command = direction;
    start(periodMs);
}

void Scroll_Timer::Stop() { stop(); }

// ---- the rows ---------------------------------------------------------------

SqS_StepRow::SqS_StepRow(QWidget* parent, SeqEditCon* host) : QWidget(parent), host_(host) {
    // The picture covers the row: nothing under it needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SqS_StepRow::setLeft(int left) {
    // The last column shown stays within step 63: with ten whole columns showing, left runs 0-54,
    // and a row wider than 64 columns stays at 0.
    const int maxLeft = 64 - width() / StepWidth;
    const int was = pLeft;
    pLeft = std::max(0, std::min(left, maxLeft));
    if (pLeft != was) redrawWhole();
}

void SqS_StepRow::upDateLen(int last) {
    // pLen is the last step's index; a change can alter any column, so all are marked.
    if (last == pLen) return;
    pLen = last;
    PaintMe();
}

void SqS_StepRow::PaintMe() { markSteps(0, 63); }

void SqS_StepRow::redrawWhole() {
    // A paint is requested only when none is pending: while whole_ or any mark is set, update has
    // already been asked for, and later marks join that paint.
    const bool clean = !whole_ && marked_.none();
    whole_ = true;
    if (clean) update();
}

void SqS_StepRow::markSteps(int first, int last) {
    first = std::max(first, 0);
    last = std::min(last, 63);
    if (first > last) return;
    const bool clean = !whole_ && marked_.none();
    for (int s = first; s <= last; ++s) marked_.set(size_t(s));
    if (clean) update();
}

// Brings the picture up to date, so a caller gets the current one without waiting for a paint
// event.
const QImage& SqS_StepRow::picture() {
    drawMarked();
    return pic_;
}

void SqS_StepRow::drawMarked() {
    // A zero size is raised to one pixel so the picture is never a null image.
    const QSize size = this->size().expandedTo(QSize(1, 1));
    // A new size means the old picture cannot be patched, so every visible column is drawn.
    const bool whole = whole_ || pic_.size() != size;
    if (!whole && marked_.none()) return;
    // Opaque, as are the cells copied into it: each copy is a plain copy,
    // never a blend.
    if (pic_.size() != size) pic_ = QImage(size, QImage::Format_RGB32);
    // Made for the first step that shows something new: a row whose steps
    // all show what they showed is left as it is.
    std::optional<QPainter> g;
    if (whole) {
        g.emplace(&pic_);
        const int past = (64 - pLeft) * StepWidth;  // the steps' columns end there
        // Past step 63 no column is drawn, so that strip gets the row background here.
        if (past < width()) g->fillRect(past, 0, width() - past, height(), kRowBack);
    }
    for (int s = pLeft; s < 64 && (s - pLeft) * StepWidth < width(); ++s) {
        if (!whole && !marked_[size_t(s)]) continue;
        const quint64 look = lookOf(s);
        // A whole redraw compares against kAlwaysDraw, so drawStep erases the full column. A look
        // equal to the one shown is skipped, unless it is kAlwaysDraw itself.
        const quint64 was = whole ? kAlwaysDraw : shown_[size_t(s)];
        if (look != kAlwaysDraw && look == was) continue;
        shown_[size_t(s)] = look;
        // The painter opens only for the first column that changed.
        if (!g) g.emplace(&pic_);
        drawStep(*g, s, look, was);
    }
    // Marks on columns out of view are dropped here too; a scroll that brings them in redraws the
    // whole row through setLeft.
    marked_.reset();
    whole_ = false;
}

void SqS_StepRow::paintEvent(QPaintEvent*) {
    drawMarked();
    QPainter g(this);
    g.drawImage(0, 0, pic_);
}

void SqS_StepRow::resizeEvent(QResizeEvent*) { redrawWhole(); }

int SqS_Velocity_Control::getValue(int y) const {
    // Rows count down from 127 at the top, so y 27 gives 100. Below the widget the value is 0 and
    // above it 127. In a row taller than 127 pixels, the lower part gives values below 0, which
    // Set_Vel_Value drops.
    if (y > height()) return 0;
    if (y < 0) return 127;
    return 127 - y;
}

void SqS_Velocity_Control::Set_Vel_Value(int t, int s, int velocity, bool store) {
    Seq_Class* m = model();
    // Velocities outside 0-127 and steps outside 0-63 change nothing. With store, an unchanged
    // velocity returns before any repaint or report; without it, the row only repaints and
    // reports.
    if (!m || velocity < 0 || velocity > 127 || s < 0 || s > 63) return;
    if (store) {
        if (m->get_VEL(t, s) == velocity) return;
        m->set_VEL(t, s, velocity);
    }
    // All columns are marked, as the steps tied to this one draw its bar too.
    PaintMe();
    host_->SqS_Vel_ValueChanged(t, s, velocity);
}

quint64 SqS_Velocity_Control::lookOf(int s) {
    const Seq_Class* m = model();
    // Look 0 is an empty column: no model, a step past the last one, or a silent note.
    if (!m || s > pLen) return 0;
    const int t = curTrack();
    // A tied step draws the bar of the step where its note began.
    const int v = m->get_VEL(t, rootOf(*m, t, s));
    if (v == 0) return 0;
    const bool tiedIn = m->get_TIE(t, s) > 0;
    const bool tiedOn = s < 63 && m->get_TIE(t, s + 1) > 0;
    // Bit 0 marks a bar, bits 1-7 hold the velocity, bit 8 a tie into the step and bit 9 a tie out
    // of it; velocity 100 with no ties gives 201.
    return 1 | quint64(v) << 1 | quint64(tiedIn) << 8 | quint64(tiedOn) << 9;
}

// The bar a look draws in the column at x, and whether the column's closing
// line goes with it: a tied note's bar runs on into the next column.
SqS_Velocity_Control::Parts SqS_Velocity_Control::partsOf(quint64 look, int x) const {
    if (look == 0 || look == kAlwaysDraw) return {};
    const int v = int(look >> 1 & 0x7F);
    const bool tiedIn = (look >> 8 & 1) != 0;
    const bool tiedOn = (look >> 9 & 1) != 0;
    // Velocity scales to the row's height: in a 64-pixel row, 100 gives 50 pixels.
    const int h = int(float(v) * (float(height()) / 127.0f));
    const int left = tiedIn ? 0 : 8;
    const int right = tiedOn ? StepWidth : 22;
    // An untied bar spans x + 8 to x + 22. A tie in starts it at the column's edge, and a tie on
    // runs it to the column's end. Only a bar with no tie on keeps the closing line.
    return {QRect(x + left, height() - h, right - left, h), !tiedOn};
}

void SqS_Velocity_Control::drawStep(QPainter& g, int s, quint64 look, quint64 was) {
    const int x = (s - pLeft) * StepWidth;
    const Parts now = partsOf(look, x);
    // A bar of the same width only grows or shrinks at its top, and its
    // closing line stays: only the band between the two tops changes.
    if (was != kAlwaysDraw) {
        const Parts old = partsOf(was, x);
        if (!old.bar.isEmpty() && !now.bar.isEmpty() && old.bar.left() == now.bar.left() &&
            old.bar.right() == now.bar.right()) {
            if (now.bar.top() < old.bar.top())
                g.fillRect(now.bar.left(), now.bar.top(), now.bar.width(), old.bar.top() - now.bar.top(),
                           QColor(0x9A, 0x9A, 0x9A));
            else if (old.bar.top() < now.bar.top())
                g.fillRect(old.bar.left(), old.bar.top(), old.bar.width(), now.bar.top() - old.bar.top(), kRowBack);
            return;
        }
    }
    // Only what the step showed is taken back, when that is known; the
    // rest of the column is background already. A closing line shown before
    // and after stays: neither bar reaches it.
    bool lineShown = false;
    if (was == kAlwaysDraw) {
        // With no known previous look, the whole column is erased first.
        g.fillRect(x, 0, StepWidth, height(), kRowBack);
    } else {
        const Parts old = partsOf(was, x);
        if (!old.bar.isEmpty()) g.fillRect(old.bar, kRowBack);
        lineShown = old.line && now.line;
        // A line that goes away is painted over with background.
        if (old.line && !now.line) g.fillRect(x + 29, 0, 1, height(), kRowBack);
    }
    if (!now.bar.isEmpty()) g.fillRect(now.bar, QColor(0x9A, 0x9A, 0x9A));
    if (now.line && !lineShown) g.fillRect(x + 29, 0, 1, height(), kSeparator);
}

void SqS_Velocity_Control::mousePressEvent(QMouseEvent* e) {
    Seq_Class* m = model();
    const int x = int(e->position().x()), y = int(e->position().y());
    const int t = curTrack();
    int s = getCol(x);
    if (!m || s > m->SequencerLen()) return;
    // A press on a tied step edits the velocity of the step where its note began.
    s = rootOf(*m, t, s);
    CurStep = s;
    // A new gesture starts afresh, so moving back to where the last one
    // ended still counts.
    mC = s;
    // mC and mR hold the last point written, which mouseMoveEvent compares against.
    mR = getValue(y);
    // One undo step covers the press and every move that follows it until the next press.
    undoStep("Note Velocity");
    Set_Vel_Value(t, s, mR, true);
}

void SqS_Velocity_Control::mouseMoveEvent(QMouseEvent* e) {
    Seq_Class* m = model();
    if (!m || !(e->buttons() & Qt::LeftButton)) return;
    const int t = curTrack();
    int s = CurStep;
    // With Draw_Mode 0 the drag keeps to the pressed step and changes only its velocity. Any other
    // mode follows the cursor across steps, each held to its note's first step.
    if (Draw_Mode != 0) {
        s = getCol(int(e->position().x()));
        if (s > m->SequencerLen()) return;
        s = rootOf(*m, t, s);
    }
    const int v = getValue(int(e->position().y()));
    // A move that lands where the last write did writes nothing.
    if (s == mC && v == mR) return;
    mC = s;
    mR = v;
    Set_Vel_Value(t, s, v, true);
}

quint64 SqS_TextRow::lookOf(int s) {
    // The cell is rebuilt on every call, but the look is the cached image's key. A cell with the
    // same text, size and line as before therefore gives the same key and is not redrawn.
    QImage& cell = cellAt_[size_t(s)];
    cell = QImage();
    const Seq_Class* m = model();
    if (!m) return 0;  // the row's background only
    if (s <= m->SequencerLen()) {
        const Cell c = cellOf(*m, curTrack(), s);
        if (!c.text.isEmpty()) cell = cellPicture(c);
    }
    // 1 stands for an empty cell, drawn dark; 0 for no model, drawn as row background.
    return cell.isNull() ? 1 : quint64(cell.cacheKey());
}

void SqS_TextRow::drawStep(QPainter& g, int s, quint64, quint64) {
    const QImage& cell = cellAt_[size_t(s)];
    const int x = (s - pLeft) * StepWidth;
    if (!model())
        g.fillRect(x, 0, StepWidth, height(), kRowBack);
    else if (cell.isNull())
        g.fillRect(x, 0, StepWidth, height(), kCellBack);
    else
        g.drawImage(x, 0, cell);
}

const QImage& SqS_TextRow::cellPicture(const Cell& c) {
    // Cached cells are as tall as the row, so a new height drops them all.
    if (cellsHeight_ != height()) {
        cells_.clear();
        cellsHeight_ = height();
    }
    auto it = cells_.constFind(c);
    if (it != cells_.cend()) return *it;
    QImage img(StepWidth, std::max(height(), 1), QImage::Format_RGB32);
    img.fill(kCellBack);
    QPainter g(&img);
    const QFont f = FramePaint::systemFont(c.size);
    g.setFont(f);
    // Integer division sets the start: a text 15 pixels wide in a 30-pixel column starts at 7, the
    // half pixel dropped.
    g.setPen(kCellText);
    // Centred by the measured width, truncated as a whole-pixel place is.
    g.drawText((StepWidth - QFontMetrics(f).horizontalAdvance(c.text)) / 2, kBaseline, c.text);
    if (c.separator) g.fillRect(StepWidth - 1, 0, 1, img.height(), kSeparator);
    g.end();
    // The returned image stays in the cache until the row's height changes.
    return *cells_.insert(c, img);
}

auto SqS_CapVel_Control::cellOf(const Seq_Class& m, int t, int s) const -> Cell {
    // Only a note's first step carries its number, and a silent step none.
    if (m.get_TIE(t, s) > 0) return {};
    const int v = m.get_VEL(t, s);
    // A silent step is blank too. A tied note's first step draws no line, and its tied steps draw
    // nothing, so no line splits the note.
    if (v == 0) return {};
    // A tied note reads as one piece: no line before its tied steps.
    return {QString::number(v), 11, s == 63 || m.get_TIE(t, s + 1) == 0};
}

void SqS_CapVel_Control::mousePressEvent(QMouseEvent* e) {
    const Seq_Class* m = model();
    const int s = getCol(int(e->position().x()));
    if (!m || s > m->SequencerLen()) return;
    const int t = curTrack();
    // The host gets the note's first step, whichever of its columns was clicked.
    host_->SqS_CapV_ValueChanged(t, rootOf(*m, t, s));
}

void SqS_FlagRow::Set_FlagValue(int t, int s, int value, bool write) {
    Seq_Class* m = model();
    // Only 0 and 1 are flag values; without write, only the one cell is repainted.
    if (!m || (value != 0 && value != 1) || s < 0 || s > 63) return;
    if (write) store(*m, t, s, value);
    markSteps(s, s);
}

void SqS_FlagRow::Change_Flag(int t, int s) {
    const Seq_Class* m = model();
    // Step 0 is editable only where the row allows it; steps past the last one are refused.
    if (!m || (s == 0 && !editsFirstStep()) || s < 0 || s > m->SequencerLen()) return;
    // Toggles: any stored flag above 0 clears, and 0 sets.
    Set_FlagValue(t, s, flag(*m, t, s) > 0 ? 0 : 1, true);
    hasChanged(t, s);
}

void SqS_FlagRow::mousePressEvent(QMouseEvent* e) {
    // The undo step is added before Change_Flag checks the step, so each press adds one.
    undoStep(undoCaption());
    Change_Flag(curTrack(), getCol(int(e->position().x())));
}

void SqS_CapTie_control::Make_Change_Tie(int t, int s, int value) {
    const Seq_Class* m = model();
    // Step 0 and steps past the last one are refused here without asking editsFirstStep.
    if (!m || s == 0 || s > m->SequencerLen()) return;
    Set_FlagValue(t, s, value, true);
    hasChanged(t, s);
}

auto SqS_CapTie_control::cellOf(const Seq_Class& m, int t, int s) const -> Cell {
    if (m.get_TIE(t, s) > 0) return {QStringLiteral("ON"), 11, true};
    // A tied step shows ON, a sounding step within the sequence a dot, any other a double dash;
    // every cell closes with a line.
    return {m.is_Note(t, s) ? QStringLiteral(".") : QStringLiteral("--"), 11, true};
}

int SqS_CapTie_control::flag(const Seq_Class& m, int t, int s) const { return m.get_TIE(t, s); }
void SqS_CapTie_control::store(Seq_Class& m, int t, int s, int value) const { m.set_TIE(t, s, value); }
void SqS_CapTie_control::hasChanged(int t, int s) { host_->SqS_CapT_hasChanged(t, s); }

auto SqS_CapRest_control::cellOf(const Seq_Class& m, int t, int s) const -> Cell {
    // REST is set in size 8, the other caption in 11.
    if (m.get_REST(t, s) > 0) return {QStringLiteral("REST"), 8, true};
    return {QStringLiteral("-"), 11, true};
}

int SqS_CapRest_control::flag(const Seq_Class& m, int t, int s) const { return m.get_REST(t, s); }
void SqS_CapRest_control::store(Seq_Class& m, int t, int s, int value) const { m.set_REST(t, s, value); }
void SqS_CapRest_control::hasChanged(int t, int s) { host_->SqS_CapR_hasChanged(t, s); }

// The width is rounded down to whole step columns.
void SqS_Hor_Control::ResizeMe(int surfaceWidth) { resize(surfaceWidth / StepWidth * StepWidth, height()); }

void SqS_Hor_Control::drawStep(QPainter& g, int s, quint64, quint64) {
    const int x = (s - pLeft) * StepWidth;
    g.fillRect(x, 0, StepWidth, height(), kRowBack);
    g.setFont(FramePaint::systemFont(10));
    // Step numbers count from 1; those past the sequence's last step are greyed.
    g.setPen(s <= pLen ? QColor(0xE0, 0xE0, 0xE0) : QColor(0x60, 0x60, 0x60));
    g.drawText(QRect(x, 0, StepWidth, height()), Qt::AlignCenter, QString::number(s + 1));
    g.fillRect(x, 0, 1, height(), QColor(0x40, 0x40, 0x40));
}

// The height is rounded down to whole key rows.
void SqS_Ver_Control::ResizeVerCnt(int w, int surfaceHeight) { resize(w, surfaceHeight / RowHeight * RowHeight); }

void SqS_Ver_Control::SetPosition(int, int row, bool redraw) {
    const int was = pTop;
    // The first argument plays no part. pTop is held so that no row past the lowest key scrolls
    // into view, and a widget taller than all the rows stays at 0.
    pTop = std::max(0, std::min(row, Keys - height() / RowHeight));
    if (redraw && pTop != was) update();
}

void SqS_Ver_Control::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.setFont(FramePaint::systemFont(9));
    for (int r = 0; r * RowHeight < height(); ++r) {
        // Rows run down from note 127 - pTop; a row that would fall below note 0 ends the
        // painting.
        const int note = 127 - pTop - r;
        if (note < 0) break;
        const int k = note % 12;
        // Pitch classes 1, 3, 6, 8 and 10 are the black keys; each C row carries its name, such as
        // C5 for note 60.
        const bool black = k == 1 || k == 3 || k == 6 || k == 8 || k == 10;
        const QRect cell(0, r * RowHeight, width(), RowHeight);
        g.fillRect(cell, black ? QColor(0x20, 0x20, 0x20) : QColor(0xD8, 0xD8, 0xD8));
        if (k == 0) {
            g.setPen(QColor(0x20, 0x20, 0x20));
            g.drawText(cell.adjusted(2, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, KeyListCol(note));
        }
    }
}

void SqS_Mode_Control::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.fillRect(rect(), QColor(0x30, 0x30, 0x30));
}

void NoteVelCntr::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.setPen(QColor(0xA0, 0xA0, 0xA0));
    for (int v = 0; v <= 127; v += 16) {
        // Ticks mark every 16 velocities up from the bottom, with long ones at 0 and 64; velocity
        // v sits v/128 of the height up.
        const int y = height() - 1 - v * height() / 128;
        g.drawLine(width() - (v % 64 == 0 ? 12 : 6), y, width() - 1, y);
    }
}
