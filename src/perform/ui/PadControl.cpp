/*
 * Builds the pad's controls and links them to the preset list PadPC. Every change to a preset or
 * assignment goes through setAssignment, which writes the slot into the current preset and
 * refreshes its button caption. A drag on the surface stores the clamped position and hands it,
 * with memory and PadPC, to PadPresets::Pad_Drag. That happens at once, or on the next tick of the
 * 100 ms timer when the Timed reset lamp is on. The surface has no paint code of its own: this
 * widget's event filter draws it and takes its mouse events.
 */
#include "perform/ui/PadControl.h"

#include "base/Seams.h"
#include "model/GeneratorSlots.h"
#include "model/Zud_2_Module.h"
#include "widgets/ui/LedCheck.h"
#include "widgets/ui/Pictures.h"
#include "widgets/ui/QrNBut.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>

namespace {

using PadPresets::Axis;

constexpr int kPad = 170;
constexpr QRgb kBackground = 0x202223;
constexpr QRgb kCrosshair = 0xEEBB51;
constexpr QRgb kText = 0xF4F4F4;
constexpr QRgb kFrame = 0x606060;
constexpr int kTimedResetMs = 100;
// Above it the parameter menu was dismissed.
constexpr int kLargestChoice = 999;

// One assignment button: the axis it sets, its top edge and the label painted to its left.
struct Row {
    Axis axis;
    int top;
    const char* label;
};
// Created in this order: X-A, Y-B, X-B, Y-A.
constexpr Row kRows[] = {
    {Axis::XA, 234, "A-X:"}, {Axis::YB, 312, "B-Y:"}, {Axis::XB, 258, "B-X:"}, {Axis::YA, 288, "A-Y:"}};

Seams::MenuItem item(const QString& text, int tag) {
    Seams::MenuItem m;
    m.text = text;
    m.tag = tag;
    return m;
}

int wheelStep(const QWheelEvent* e) {
    const int dy = e->angleDelta().y();
    // Turning the wheel towards the user steps forward.
    return dy < 0 ? 1 : (dy > 0 ? -1 : 0);
}

}  // namespace

PadControl::PadControl(QWidget* parent) : QWidget(parent) {
    resize(184, 373);
    for (const Row& r : kRows) {
        auto* b = new QrNBut(this);
        b->setBounds(34, r.top, 140, 18);
        b->SetMe(QString(), QrNBut::kRaiseChanged, QrNBut::StyleSilver18);
        b->installEventFilter(this);
        const Axis axis = r.axis;
        connect(b, &QrNBut::Changed, this, [this, axis] {
            // The menu's answer is a slot; anything above kLargestChoice leaves the assignment as
            // it was.
            const int slot = GPC.Pad_Pop(0, 0);
            if (slot <= kLargestChoice) setAssignment(axis, slot);
        });
        assign_[size_t(r.axis)] = b;
    }
    presets_ = new QrNBut(this);
    presets_->setBounds(14, 201, 160, 18);
    presets_->SetMe(QString(), QrNBut::kRaiseChanged, QrNBut::StyleSilver18);
    presets_->installEventFilter(this);
    connect(presets_, &QrNBut::Changed, this, [this] {
        std::vector<Seams::MenuItem> items;
        const QStringList names = PadPC.names();
        // Each menu item's tag is its preset index; an answer outside the list is refused by
        // Set_Preset, so nothing changes.
        for (int i = 0; i < names.size(); ++i) items.push_back(item(names[i], i));
        Set_Preset(Seams::menus().popup(items));
    });
    pad_ = new QWidget(this);
    // (184 - 170) / 2 = 7 centres the surface, so it spans x 7 to 176.
    pad_->setGeometry((width() - kPad) / 2, 4, kPad, kPad);
    pad_->setCursor(Qt::CrossCursor);
    pad_->installEventFilter(this);
    resetB_ = new LedCheckClass(this);
    resetB_->move(34, 342);
    resetB_->setToolTip(QStringLiteral(
        "This option should be enabled if the instrument causes a drop in USB communication while processing "
        "commands, specially with the clock set to \"Master Out\". The pad may send many parameter changes at "
        "once."));
    timePar_.setInterval(kTimedResetMs);
    connect(&timePar_, &QTimer::timeout, this, &PadControl::evaluate);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(kBackground));
    setPalette(pal);
    // Shows the first factory pad until a host loads a record.
    Set_Preset(0);
}

QString PadControl::Get_ParDescription(int slot) {
    const int p = GeneratorSlots::parameterOf(slot);
    return p < 0 ? QStringLiteral("NONE") : Zud_2_Module::ParV[size_t(p)].get_Label();
}

void PadControl::Set_Preset(int n) {
    if (!PadPC.set_CurPad(n)) return;
    presets_->SetCaption(PadPC.get_Pad_Name());
    // Rewriting each slot with its own value refreshes all four captions.
    for (Axis a : {Axis::XA, Axis::XB, Axis::YA, Axis::YB}) setAssignment(a, PadPC.slot(a));
}

void PadControl::setAssignment(Axis axis, int slot) {
    PadPC.setSlot(axis, slot);
    assign_[size_t(axis)]->SetCaption(Get_ParDescription(slot));
}

void PadControl::LoadPad(const QByteArray& record) {
    if (PadPC.Pad_Add(record)) Set_Preset(PadPC.current());
}

void PadControl::wheelAssignment(Axis axis, int step) {
    // Walks from -1 (none) up to the last usable slot. Example: slot 5 with step +1 gives 6, and a
    // step past either end stays at that end.
    const int s = std::clamp(PadPC.slot(axis) + step, -1, GPC.GenUsablePar_Count);
    setAssignment(axis, s);
}

void PadControl::wheelPreset(int step) { Set_Preset(std::clamp(PadPC.current() + step, 0, PadPC.Size())); }

void PadControl::padPress() { padOn_ = true; }

void PadControl::padDrag(int x, int y) {
    if (!padOn_) return;
    // A drag may leave the surface while the button is held, so the position is pinned to its
    // edge; for example, x -20 becomes 0.
    xxx_ = std::clamp(x, 0, kPad);
    yyy_ = std::clamp(y, 0, kPad);
    // With the lamp on, moves only record the position and the timer's tick evaluates the latest
    // one, so at most one evaluation happens per 100 ms.
    if (resetB_->Value) {
        if (!timePar_.isActive()) timePar_.start();
        return;
    }
    evaluate();
}

void PadControl::padRelease() {
    if (!padOn_) return;
    padOn_ = false;
    // The crosshair stays where the last tick put it, so the pad shows what
    // the instrument has.
    timePar_.stop();
}

void PadControl::evaluate() {
    // Repaints the surface only when a value changed, since the crosshair follows memory, not the
    // pointer.
    if (PadPresets::Pad_Drag(memory, PadPC, xxx_, yyy_)) pad_->update();
}

bool PadControl::eventFilter(QObject* watched, QEvent* e) {
    if (watched == pad_) {
        switch (e->type()) {
            // Any button starts the gesture, and every surface event is consumed here.
            case QEvent::MouseButtonPress:
                padPress();
                return true;
            case QEvent::MouseMove: {
                const QPoint at = static_cast<QMouseEvent*>(e)->position().toPoint();
                padDrag(at.x(), at.y());
                return true;
            }
            case QEvent::MouseButtonRelease:
                padRelease();
                return true;
            case QEvent::Paint:
                paintSurface();
                return true;
            default:
                return false;
        }
    }
    if (e->type() == QEvent::Wheel) {
        const int step = wheelStep(static_cast<QWheelEvent*>(e));
        if (watched == presets_) wheelPreset(step);
        for (const Row& r : kRows)
            if (watched == assign_[size_t(r.axis)]) wheelAssignment(r.axis, step);
        // Returning false lets the wheel event still reach the button after the step is applied.
        return false;
    }
    return QWidget::eventFilter(watched, e);
}

void PadControl::paintSurface() {
    QPainter p(pad_);
    p.drawImage(QRect(0, 0, kPad, kPad), Pictures::morphpic(), QRect(0, 0, kPad, kPad));
    p.setPen(QColor(kCrosshair));
    // The crosshair is drawn where the last applied values put it, which under Timed reset can
    // trail the pointer.
    p.drawLine(memory.padX, 0, memory.padX, kPad);
    p.drawLine(0, memory.padY, kPad, memory.padY);
}

void PadControl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(kBackground));
    p.setPen(QColor(kText));
    p.drawText(4, presets_->y() - 8, QStringLiteral("Presets:"));
    for (const Row& r : kRows) p.drawText(4, r.top + 12, QString::fromLatin1(r.label));
    p.setPen(QColor(kFrame));
    const QRect s = pad_->geometry();
    // Two frames 4 and 2 pixels outside the surface; with the surface at (7, 4), the outer one
    // starts at (3, 0).
    p.drawRect(s.x() - 4, s.y() - 4, 177, 177);
    p.drawRect(s.x() - 2, s.y() - 2, 173, 173);
    p.setPen(QColor(0xF7F7F7));
    QFont f = p.font();
    f.setPointSize(11);
    p.setFont(f);
    p.drawText(resetB_->x() + 26, resetB_->y() + 10, QStringLiteral("Timed reset"));
}
