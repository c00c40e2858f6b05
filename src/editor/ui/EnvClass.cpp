/*
 * Draws one envelope as a chain of points on a canvas and lets the mouse reshape it. InitializeEnv
 * sets the graph's place, size and scale, and marks which points can be grabbed and which may move
 * vertically. Set_ValueX and Set_ValueY store values and recompute the pixel positions, PaintMeP
 * renders them into SLF, and paintEvent copies SLF at the zoom ScaleWN. A drag turns pointer
 * motion into values and sends each changed value with the parameter and NRPN numbers from
 * InitializePar and InitializeNR, which stay 0 until those are called.
 */
#include "editor/ui/EnvClass.h"

#include "midi/ModuleNew.h"
#include "widgets/ui/FramePaint.h"
#include "widgets/ui/Pictures.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <cmath>

namespace {
// The window is in unscaled graph pixels; Event_MouseDown multiplies it by ScaleWN, so it grows
// with the zoom.
constexpr int kGrab = 6;  // a point is hit strictly inside +-6 pixels
// The sustain point's level is copied to point 4, which keeps the segment from point 3 to point 4
// flat.
constexpr int kSustainPoint = 3;
// The stretch point is neither grabbable nor vertically movable; its level always follows the
// sustain point.
constexpr int kStretchPoint = 4;
// Positions are computed for points 0 to 10, but paint and hit tests use only 0 to NumberOfLines +
// 1.
constexpr int kLastPoint = 10;
}  // namespace

EnvClass::EnvClass(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    Event_Open();
}

void EnvClass::Event_Open() {
    // The fifth argument is ignored.
    InitializeEnv(10, 10, 256, 58, 3, true, true);
    PaintMeP();
}

void EnvClass::InitializeEnv(int left, int top, int w, int h, int, bool hasBackground, bool hasGrid) {
    ScaleWN = 1.0f;
    Eleft = left;
    ETop = top;
    EWidth = w;
    EHeight = h;
    HasGrid = hasGrid;
    NumberOfLines = 4;
    HasBk = hasBackground;
    SkipY.fill(false);
    Box.fill(false);
    for (int p : {1, 2, 4, 5}) SkipY[size_t(p)] = true;
    for (int p : {1, 2, 3, 5}) Box[size_t(p)] = true;
    MaxX = 127;
    MinY = 0;
    MaxY = 127;
    // One scale serves both axes: for a height of 58 it is 52/127, about 0.41 pixels per step.
    Scale = float(EHeight - 6) / 127.0f;
    SLF = FramePaint::canvas(this, EWidth, EHeight);
    // Point 2 is raised to the top level, and point 4 gets a sustain width of 100 steps; each call
    // also computes its own axis's positions.
    Set_ValueY(2, 127);
    Set_ValueX(kStretchPoint, 100);
}

void EnvClass::InitializePar(int p1, int p2, int p3, int p4, int p5) {
    Par1 = p1, Par2 = p2, Par3 = p3, Par4 = p4, Par5 = p5;
}

void EnvClass::InitializeNR(int n1, int n2, int n3, int n4, int n5) {
    NRPN1 = n1, NRPN2 = n2, NRPN3 = n3, NRPN4 = n4, NRPN5 = n5;
}

// Each ValueX is the width of a segment, not a position, so XX accumulates: with Scale 0.41,
// ValueX[1] = 20 gives XX[1] = 8, and ValueX[2] = 50 then gives 8 + 20.5, truncated to 28.
void EnvClass::positionsX() {
    XX[0] = 0;
    for (int i = 1; i <= kLastPoint; ++i)
        XX[size_t(i)] = int(std::trunc(double(XX[size_t(i - 1)]) + double(ValueX[size_t(i)]) * double(Scale)));
}

// Y grows downward: level 0 sits at EHeight - 3 and level 127 about 3 pixels from the top.
void EnvClass::positionsY() {
    for (int i = 0; i <= kLastPoint; ++i)
        YY[size_t(i)] = int(std::trunc(double(EHeight - 3) - double(ValueY[size_t(i)]) * double(Scale)));
}

// Point 0 is refused because XX[0] is pinned at 0; the value itself is not range-checked here,
// though a drag clamps it to 0-MaxX.
void EnvClass::Set_ValueX(int point, int value) {
    if (point <= 0 || point >= kPoints) return;
    ValueX[size_t(point)] = value;
    positionsX();
}

// The range check applies to the level before offset is taken off; a level outside MinY-MaxY is
// silently dropped.
void EnvClass::Set_ValueY(int point, int level) {
    if (level < MinY || level > MaxY || point < 0 || point >= kPoints) return;
    ValueY[size_t(point)] = level - offset;
    ValueY[kStretchPoint] = ValueY[kSustainPoint];
    positionsY();
}

// Kinds 0-2 and 4 are the times of points 1, 2, 3 and 5, and kind 3 is the sustain level; the
// graph is rendered again even for an unknown kind, and nothing is sent back.
void EnvClass::set_eValue(int kind, int value) {
    switch (kind) {
        case 0:
            Set_ValueX(1, value);
            break;
        case 1:
            Set_ValueX(2, value);
            break;
        case 2:
            Set_ValueX(3, value);
            break;
        case 3:
            Set_ValueY(kSustainPoint, value);
            break;
        case 4:
            Set_ValueX(5, value);
            break;
        default:
            break;
    }
    PaintMeP();
    reDraw(false);
}

void EnvClass::send(int parameter, int nrpn, int value) {
    ModuleNew::SendParamChange(ModuleNew::kCallControl, parameter, -1, nrpn, value, true);
}

// Point 3 owns both a time (Par3) and a level (Par4); point 4 has no parameter of its own.
void EnvClass::ValueChangedX(int point, int value) {
    switch (point) {
        case 1:
            send(Par1, NRPN1, value);
            break;
        case 2:
            send(Par2, NRPN2, value);
            break;
        case 3:
            send(Par3, NRPN3, value);
            break;
        case 5:
            send(Par5, NRPN5, value);
            break;
        default:
            break;
    }
}

void EnvClass::ValueChangedY(int point, int level) {
    if (point == kSustainPoint) send(Par4, NRPN4, level);
}

void EnvClass::PaintMeP() {
    if (SLF.isNull()) return;
    ++renders;
    // The background is drawn from the picture itself each render: a copy
    // kept beside the graph would be one more canvas per envelope.
    SLF.fill(Qt::transparent);
    QPainter g(&SLF);
    if (HasBk) g.drawImage(0, 0, Pictures::EnvBkNew());
    g.setRenderHint(QPainter::Antialiasing);
    QPolygon shape;
    // Six points for the default four lines; drawPolygon closes the fill from the last point back
    // to the first.
    for (int i = 0; i <= NumberOfLines + 1; ++i) shape << QPoint(XX[size_t(i)], YY[size_t(i)]);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(0x6B, 0x6B, 0x6B));
    g.drawPolygon(shape);
    const QColor line(0xB9, 0xB9, 0xB9);
    g.setPen(line);
    // Only consecutive points get an outline, so the closing edge stays unstroked.
    for (int i = 0; i < NumberOfLines + 1; ++i) g.drawLine(shape[i], shape[i + 1]);
    g.setPen(Qt::NoPen);
    g.setBrush(line);
    for (int i = 0; i <= NumberOfLines + 1; ++i)
        if (Box[size_t(i)]) g.drawEllipse(QRectF(XX[size_t(i)] - 2, YY[size_t(i)] - 2, 4, 4));
    if (Down) {
        const size_t p = size_t(DownIndex);
        g.setPen(QColor(0xCD, 0xCD, 0xCD));
        g.setFont(FramePaint::systemFont(9));
        // Offset is added back so the label shows the parameter's level; the text's baseline is
        // kept at least 15 pixels down so the label is not cut off at the top.
        const QString label = QStringLiteral("%1 , %2").arg(ValueX[p]).arg(ValueY[p] + offset);
        g.drawText(XX[p] + 5, YY[p] < 15 ? 15 : YY[p], label);
    }
}

// Only stored: the next paint and hit test read it.
void EnvClass::ScaleMe(float factor) { ScaleWN = factor; }

void EnvClass::setBounds(int left, int top, int w, int h) { setGeometry(left, top, w, h); }

void EnvClass::reDraw(bool) { update(); }

// A point at XX = 8 with Eleft 10 at zoom 1 is hit for 12 < x < 24; the first grabbable point in
// index order wins, and the point's values and the pointer are recorded as the drag's origin.
bool EnvClass::Event_MouseDown(int x, int y) {
    DragOn = false;
    const double z = ScaleWN;
    for (int i = 0; i <= NumberOfLines + 1; ++i) {
        const size_t p = size_t(i);
        const bool inX = (XX[p] + Eleft - kGrab) * z < x && x < (XX[p] + Eleft + kGrab) * z;
        const bool inY = (YY[p] + ETop - kGrab) * z < y && y < (YY[p] + ETop + kGrab) * z;
        if (inX && inY && Box[p]) {
            DownIndex = i;
            Down = true;
            CurrentY = y;
            CurrentX = x;
            DragOn = true;
            DValX = ValueX[p];
            DvalY = ValueY[p];
            return true;
        }
    }
    return false;
}

// Motion is measured from the press, one pointer pixel per step at any scale: from DValX 20,
// moving 15 pixels right gives 35; xxx and yyy skip an axis whose coordinate has not changed.
void EnvClass::Event_MouseDrag(int x, int y) {
    if (!DragOn) return;
    const size_t p = size_t(DownIndex);
    if (x != xxx) {
        xxx = x;
        const int t = qMax(0, qMin(DValX + (x - CurrentX), MaxX));
        if (t == ValueX[p]) return;  // a clamped time holds the whole step back
        Set_ValueX(DownIndex, t);
        ValueChangedX(DownIndex, ValueX[p]);
    }
    // Only the sustain point can move vertically, and moving up raises the level.
    if (y != yyy && !SkipY[p]) {
        yyy = y;
        const int l = qMax(MinY, qMin(DvalY + offset + (CurrentY - y), MaxY));
        if (l == ValueY[p]) return;
        Set_ValueY(DownIndex, l);
        // The level goes out with offset added back, on the parameter's scale.
        ValueChangedY(DownIndex, ValueY[p] + offset);
    }
}

// The drag ends and the graph is rendered once with the new positions, without the label.
void EnvClass::Event_MouseUp(int, int) {
    DragOn = false;
    Down = false;
    PaintMeP();
    reDraw(false);
}

void EnvClass::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    const double z = ScaleWN;
    // The canvas is stretched by the zoom, smoothly, into the graph's place inside the widget.
    g.drawImage(QRectF(Eleft * z, ETop * z, EWidth * z, EHeight * z), SLF);
}

// A press that misses every point is ignored, so it goes on to the parent.
void EnvClass::mousePressEvent(QMouseEvent* e) {
    if (Event_MouseDown(int(e->position().x()), int(e->position().y())))
        e->accept();
    else
        e->ignore();
}

void EnvClass::mouseMoveEvent(QMouseEvent* e) { Event_MouseDrag(int(e->position().x()), int(e->position().y())); }

void EnvClass::mouseReleaseEvent(QMouseEvent* e) {
    if (DragOn || Down) Event_MouseUp(int(e->position().x()), int(e->position().y()));
}
