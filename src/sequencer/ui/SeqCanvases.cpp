#include "sequencer/ui/SeqCanvases.h"

#include "model/UndoClass.h"
#include "sequencer/SeqEditorState.h"
#include "sequencer/Seq_Class.h"
#include "sequencer/ui/SeqEditCon.h"
#include "widgets/ui/FramePaint.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>

using namespace SeqGrid;

namespace {
Seq_Class* model() { return SeqNote_Module::Seq64.get(); }

void undoStep(const char* caption) {
    if (auto& u = newUpdateModule::UNDO_PARAM) u->Add_mParams(0, QString::fromLatin1(caption));
}

int curTrack() { return Sequen_Module::state().Cur_Track; }

// A tied step shows and edits the note of the step where it begins.
int rootOf(const Seq_Class& m, int t, int s) { return m.get_TIE(t, s) > 0 ? m.find_TieRoot(t, s) : s; }
}  // namespace

QString SeqGrid::KeyListCol(int note) {
    static const char* const names[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    return QString::fromLatin1(names[((note % 12) + 12) % 12]) + QString::number(note / 12);
}

// ---- SQ_ScrollClass ---------------------------------------------------------

SQ_ScrollClass::SQ_ScrollClass(QWidget* parent, int orient) : QWidget(parent), Orient(orient) {}

void SQ_ScrollClass::SetPosition(int v, bool raise) {
    v = std::clamp(v, Min, std::max(Min, Max));
    if (v == Value) return;
    Value = v;
    update();
    if (raise) Q_EMIT Changed();
}

void SQ_ScrollClass::setSize(int len) {
    if (len == length()) return;
    if (Orient == 0)
        resize(width(), len);
    else
        resize(len, height());
}

int SQ_ScrollClass::thumbAt() const {
    if (Max <= Min) return ArrowLength;
    const float r = float(length() - 2 * ArrowLength - ThumbLength) / float(Max - Min);
    return ArrowLength + int(float(std::clamp(Value, Min, Max) - Min) * r);
}

int SQ_ScrollClass::valueAt(int pos) const {
    if (Max <= Min) return Min;
    const float r = float(length() - 2 * ArrowLength - ThumbLength) / float(Max - Min);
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
    if (press_ == Press::Thumb) SetPosition(valueAt(along(e->position().toPoint()) - grab_), true);
}

void SQ_ScrollClass::mouseReleaseEvent(QMouseEvent*) {
    if (press_ == Press::Arrow) Q_EMIT Arrow_Stop();
    press_ = Press::None;
}

void SQ_ScrollClass::wheelEvent(QWheelEvent* e) {
    const int dy = e->angleDelta().y();
    if (dy == 0) return;
    Q_EMIT On_mouseWheel();
    // Rolling towards the user moves the bar on, whichever way it lies.
    step(dy < 0 ? 1 : -1);
}

Scroll_Timer::Scroll_Timer(QObject* parent) : QTimer(parent) {
    setInterval(1000);
    connect(this, &QTimer::timeout, this, &Scroll_Timer::tick);
}

void Scroll_Timer::tick() {
    if (Scroll) Scroll->step(tm_Command);
}

void Scroll_Timer::Start(SQ_ScrollClass* bar, int periodMs, int direction) {
    Scroll = bar;
    tm_Command = direction;
    start(periodMs);
}

void Scroll_Timer::Stop() { stop(); }

// ---- the rows ---------------------------------------------------------------

void SqS_StepRow::setLeft(int left) {
    const int maxLeft = 64 - width() / StepWidth;
    pLeft = std::max(0, std::min(left, maxLeft));
    PaintMe();
}

void SqS_StepRow::upDateLen(int last) {
    if (last == pLen) return;
    pLen = last;
    PaintMe();
}

QImage& SqS_StepRow::fresh() {
    if (pic_.size() != size()) pic_ = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    pic_.fill(QColor(0x24, 0x24, 0x24));
    return pic_;
}

void SqS_StepRow::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.drawImage(0, 0, pic_);
}

void SqS_StepRow::resizeEvent(QResizeEvent*) { PaintMe(); }

int SqS_Velocity_Control::getValue(int y) const {
    if (y > height()) return 0;
    if (y < 0) return 127;
    return 127 - y;
}

void SqS_Velocity_Control::Set_Vel_Value(int t, int s, int velocity, bool store) {
    Seq_Class* m = model();
    if (!m || velocity < 0 || velocity > 127 || s < 0 || s > 63) return;
    if (store) {
        if (m->get_VEL(t, s) == velocity) return;
        m->set_VEL(t, s, velocity);
    }
    PaintMe();
    host_->SqS_Vel_ValueChanged(t, s, velocity);
}

void SqS_Velocity_Control::PaintMe() {
    QImage& img = fresh();
    const Seq_Class* m = model();
    if (!m) return update();
    QPainter g(&img);
    const int t = curTrack();
    const float f = float(height()) / 127.0f;
    for (int s = pLeft; s <= std::min(63, pLen); ++s) {
        const int x = (s - pLeft) * StepWidth;
        if (x >= width()) break;
        const int v = m->get_VEL(t, rootOf(*m, t, s));
        if (v == 0) continue;
        const int h = int(float(v) * f);
        const bool tiedIn = m->get_TIE(t, s) > 0;
        const bool tiedOn = s < 63 && m->get_TIE(t, s + 1) > 0;
        const int left = tiedIn ? 0 : 8;
        const int right = tiedOn ? StepWidth : 22;
        g.fillRect(x + left, height() - h, right - left, h, QColor(0x9A, 0x9A, 0x9A));
        if (!tiedOn) g.fillRect(x + 29, 0, 1, height(), QColor(0x4E, 0x4E, 0x4E));
    }
    update();
}

void SqS_Velocity_Control::mousePressEvent(QMouseEvent* e) {
    Seq_Class* m = model();
    const int x = int(e->position().x()), y = int(e->position().y());
    const int t = curTrack();
    int s = getCol(x);
    if (!m || s > m->SequencerLen()) return;
    s = rootOf(*m, t, s);
    CurStep = s;
    // A new gesture starts afresh, so moving back to where the last one
    // ended still counts.
    mC = s;
    mR = getValue(y);
    undoStep("Note Velocity");
    Set_Vel_Value(t, s, mR, true);
}

void SqS_Velocity_Control::mouseMoveEvent(QMouseEvent* e) {
    Seq_Class* m = model();
    if (!m || !(e->buttons() & Qt::LeftButton)) return;
    const int t = curTrack();
    int s = CurStep;
    if (Draw_Mode != 0) {
        s = getCol(int(e->position().x()));
        if (s > m->SequencerLen()) return;
        s = rootOf(*m, t, s);
    }
    const int v = getValue(int(e->position().y()));
    if (s == mC && v == mR) return;
    mC = s;
    mR = v;
    Set_Vel_Value(t, s, v, true);
}

void SqS_CapVel_Control::set_VelCaption(int, int, bool) { PaintMe(); }

void SqS_CapVel_Control::PaintMe() {
    QImage& img = fresh();
    const Seq_Class* m = model();
    if (!m) return update();
    QPainter g(&img);
    g.setFont(FramePaint::systemFont(11));
    const int t = curTrack();
    for (int s = pLeft; s <= std::min(63, pLen); ++s) {
        const int x = (s - pLeft) * StepWidth;
        if (x >= width()) break;
        if (m->get_TIE(t, s) > 0) continue;
        const int v = m->get_VEL(t, s);
        g.setPen(v > 0 ? QColor(0xE0, 0xE0, 0xE0) : QColor(0x60, 0x60, 0x60));
        g.drawText(QRect(x, 0, StepWidth, height()), Qt::AlignCenter, QString::number(v));
    }
    update();
}

void SqS_CapVel_Control::mousePressEvent(QMouseEvent* e) {
    const Seq_Class* m = model();
    const int s = getCol(int(e->position().x()));
    if (!m || s > m->SequencerLen()) return;
    const int t = curTrack();
    host_->SqS_CapV_ValueChanged(t, rootOf(*m, t, s));
}

void SqS_FlagRow::PaintMe() {
    QImage& img = fresh();
    const Seq_Class* m = model();
    if (!m) return update();
    QPainter g(&img);
    g.setFont(FramePaint::systemFont(10));
    const int t = curTrack();
    for (int s = pLeft; s <= std::min(63, pLen); ++s) {
        const int x = (s - pLeft) * StepWidth;
        if (x >= width()) break;
        const bool on = (tie_ ? m->get_TIE(t, s) : m->get_REST(t, s)) > 0;
        g.fillRect(x + 2, 2, StepWidth - 4, height() - 4, on ? QColor(0x80, 0x60, 0x20) : QColor(0x30, 0x30, 0x30));
        g.setPen(on ? QColor(0xFF, 0xFF, 0xFF) : QColor(0x80, 0x80, 0x80));
        g.drawText(QRect(x, 0, StepWidth, height()), Qt::AlignCenter, on ? QStringLiteral("ON") : QStringLiteral("-"));
    }
    update();
}

void SqS_FlagRow::Make_Change_Tie(int t, int s, int flag) {
    Seq_Class* m = model();
    if (!m || s <= 0 || s > m->SequencerLen()) return;
    m->set_TIE(t, s, flag);
    PaintMe();
    host_->SqS_CapT_hasChanged(t, s);
}

void SqS_FlagRow::mousePressEvent(QMouseEvent* e) {
    Seq_Class* m = model();
    const int s = getCol(int(e->position().x()));
    if (!m || s > m->SequencerLen()) return;
    const int t = curTrack();
    if (tie_) {
        if (s == 0) return;  // the first step has nothing to continue
        undoStep("Note Tie");
        m->set_TIE(t, s, m->get_TIE(t, s) > 0 ? 0 : 1);
        PaintMe();
        host_->SqS_CapT_hasChanged(t, s);
    } else {
        undoStep("Note Rest");
        m->set_REST(t, s, m->get_REST(t, s) > 0 ? 0 : 1);
        PaintMe();
        host_->SqS_CapR_hasChanged(t, s);
    }
}

void SqS_Hor_Control::ResizeMe(int surfaceWidth) { resize(surfaceWidth / StepWidth * StepWidth, height()); }

void SqS_Hor_Control::PaintMe() {
    QImage& img = fresh();
    QPainter g(&img);
    g.setFont(FramePaint::systemFont(10));
    for (int s = pLeft; s < 64; ++s) {
        const int x = (s - pLeft) * StepWidth;
        if (x >= width()) break;
        g.setPen(s <= pLen ? QColor(0xE0, 0xE0, 0xE0) : QColor(0x60, 0x60, 0x60));
        g.drawText(QRect(x, 0, StepWidth, height()), Qt::AlignCenter, QString::number(s + 1));
        g.fillRect(x, 0, 1, height(), QColor(0x40, 0x40, 0x40));
    }
    update();
}

void SqS_Ver_Control::ResizeVerCnt(int w, int surfaceHeight) { resize(w, surfaceHeight / RowHeight * RowHeight); }

void SqS_Ver_Control::SetPosition(int, int row, bool redraw) {
    pTop = std::max(0, std::min(row, Keys - height() / RowHeight));
    if (redraw) update();
}

void SqS_Ver_Control::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.setFont(FramePaint::systemFont(9));
    for (int r = 0; r * RowHeight < height(); ++r) {
        const int note = 127 - pTop - r;
        if (note < 0) break;
        const int k = note % 12;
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
        const int y = height() - 1 - v * height() / 128;
        g.drawLine(width() - (v % 64 == 0 ? 12 : 6), y, width() - 1, y);
    }
}
