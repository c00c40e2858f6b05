/*
 * A section panel widget that turns Qt's mouse events into its own canvas events. It finds the
 * control under the pointer through SectionPanels and hands each gesture on, in the control's own
 * coordinates, either to a front-panel control or to the parameter with that index. A press
 * records CurControl and whether it was kept, and drags and the release follow only a kept press.
 * Repaints go through update, for one control or the whole panel, and the drawing itself is left
 * to SectionPainters. Construction hides the panel and opens it at once, which sizes it and builds
 * its control list.
 */
#include "editor/ui/Section_Class.h"

#include "base/Seams.h"
#include "editor/Group_Module.h"
#include "editor/SectionPanels.h"
#include "editor/ui/SectionPainters.h"
#include "model/QrNVirCont.h"
#include "model/Zud_2_Module.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace {
// Value changes never repaint the panel with this number.
constexpr int kSequencer = 18;

QrNVirCont& par(int index) { return Zud_2_Module::ParV[size_t(index)]; }

// Points handed to a control are relative to its own top-left corner.
bool pressOn(QrNOtherCont& c, int x, int y) { return c.MouseDown(x - c.Left, y - c.Top); }
// The control's MouseDown answer decides whether the press is kept.
bool pressOn(QrNVirCont& c, int x, int y) { return c.MouseDown(x - c.Left(), y - c.Top()); }
}  // namespace

Section_Class::Section_Class(int groupType, QWidget* parent) : QWidget(parent), GroupType(groupType) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);  // the pointer's last place, where the wheel acts
    // The panel stays hidden until ShowMe.
    hide();
    // Opening here gives the panel its size and control list before it is shown or scaled.
    Event_Open();
}

// A panel numbered above kLastActive ignores presses, the wheel and value changes.
bool Section_Class::active() const { return GroupType <= SectionPanels::kLastActive; }

void Section_Class::Event_Open() {
    // A second call does nothing, so CntNo is built only once.
    if (opened_) return;
    opened_ = true;
    setSize();
    InitializeMe();
}

void Section_Class::InitializeMe() { CntNo = SectionPanels::controlList(GroupType); }

int Section_Class::FindControl(int x, int y) const { return SectionPanels::FindControl(GroupType, CntNo, x, y); }

bool Section_Class::Event_MouseDown(int x, int y, bool contextual) {
    if (!active()) return false;
    if (contextual) {
        // The section menu; the control under the pointer is left alone.
        PopParMenu(0, 0);
        return false;
    }
    const int t = FindControl(x, y);
    // A press that finds no control leaves CurControl at its earlier value.
    if (t < 0) return false;
    CurControl = t;
    // Front-panel codes are checked first; a code that has a front-panel control never reaches the
    // parameter table.
    if (QrNOtherCont* c = SectionPanels::frontPanelControl(t)) return pressOn(*c, x, y);
    return pressOn(par(t), x, y);
}

// Drags and the release go to the control of the press, without a new hit test.
void Section_Class::Event_MouseDrag(int x, int y) {
    // When CurControl names neither a front-panel control nor a parameter entry, the drag is
    // dropped.
    if (QrNOtherCont* c = SectionPanels::frontPanelControl(CurControl))
        c->MouseDrag(x - c->Left, y - c->Top);
    else if (QrNVirCont* p = Zud_2_Module::entryAt(CurControl))
        p->MouseDrag(x - p->Left(), y - p->Top());
}

void Section_Class::Event_MouseUp(int x, int y) {
    if (QrNOtherCont* c = SectionPanels::frontPanelControl(CurControl))
        c->MouseUp(x - c->Left, y - c->Top);
    else if (QrNVirCont* p = Zud_2_Module::entryAt(CurControl))
        p->MouseUp(x - p->Left(), y - p->Top());
}

bool Section_Class::Event_MouseWheel(int deltaY) {
    if (!active()) return false;
    // The wheel acts at the last stored pointer place, not at a fresh position.
    const int t = FindControl(msX, msY);
    if (t < 0) return false;
    if (QrNOtherCont* c = SectionPanels::frontPanelControl(t)) return c->MouseWheel(deltaY);
    return par(t).MouseWheel(deltaY);
}

void Section_Class::Event_MouseMove(int x, int y) {
    msX = x;
    msY = y;
}

void Section_Class::PopParMenu(int x, int /*y*/) {
    const QString name = SectionPanels::menuName(GroupType);
    // A panel with no menu name gets no menu. The tags 1, 2 and 4 stand for copy, paste and reset;
    // the separator item has no tag. The menu is placed by x alone.
    if (name.isEmpty()) return;
    std::vector<Seams::MenuItem> items(4);
    items[0].text = QStringLiteral("Copy ") + name;
    items[0].tag = 1;
    items[1].text = QStringLiteral("Paste ") + name;
    items[1].tag = 2;
    items[2].text = QStringLiteral("-");
    items[2].separator = true;
    items[3].text = QStringLiteral("Reset ") + name;
    items[3].tag = 4;
    SectionPanels::menuChoice(GroupType, Seams::menus().popup(items, x));
}

void Section_Class::setPosition(int x, int y) {
    // move and resize are called only when the value changes.
    if (x != this->x() || y != this->y()) move(x, y);
}

void Section_Class::setSize() {
    const QPoint s = Group_Module::panelSize(GroupType, Group_Module::ScaleEdit);
    if (s.x() != width() || s.y() != height()) resize(s.x(), s.y());
}

void Section_Class::ShowMe() {
    setVisible(true);
    isVisible = true;
    Param_SetGroup();
}

// The factor is ignored: the current ScaleEdit scales the panel, every listed parameter and each
// front-panel control that exists.
void Section_Class::Scale_Me(float /*factor*/) {
    const float s = Group_Module::ScaleEdit;
    setSize();
    for (int p : CntNo) par(p).ScaleMe(s);
    for (int code : SectionPainters::frontPanelCodes(GroupType))
        if (QrNOtherCont* c = SectionPanels::frontPanelControl(code)) c->Scale_Me(s);
    reDraw(false);
}

void Section_Class::reDraw(bool /*eraseBackground*/) { update(); }

void Section_Class::reDrawPar(int index) {
    if (const QrNVirCont* c = Zud_2_Module::entryAt(index)) update(c->Left(), c->Top(), c->Width(), c->Height());
}

void Section_Class::reDrawOther(const QrNOtherCont& c) { update(c.Left, c.Top, c.Width, c.Height); }

void Section_Class::Param_SetValue(int index, int /*value*/) {
    if (GroupType == kSequencer || !active()) return;
    // A parameter whose value changes what the panel shows repaints the whole panel; any other
    // repaints only its own rectangle.
    if (SectionPanels::changesItsPanel(index))
        reDraw(false);
    else
        reDrawPar(index);
}

void Section_Class::Param_SetGroup() { reDraw(false); }

void Section_Class::showFrontPanelValue(int code, int value) {
    // An unknown code does nothing; a known one repaints only its own rectangle.
    if (QrNOtherCont* c = SectionPanels::frontPanelControl(code)) {
        c->setValue(value, false);
        reDrawOther(*c);
    }
}

void Section_Class::Par_SetVolume(int value) { showFrontPanelValue(FrontPanel::kVolume, value); }
void Section_Class::Par_SetSeqPlay(int value) { showFrontPanelValue(FrontPanel::kPlay, value); }
void Section_Class::Par_SetSeqRec(int value) { showFrontPanelValue(FrontPanel::kRecord, value); }

void Section_Class::Paint_Me(QPainter& g) { SectionPainters::paint(g, *this); }

void Section_Class::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    Paint_Me(g);
}

void Section_Class::mousePressEvent(QMouseEvent* e) {
    // A right press, or a left press with Meta, counts as contextual.
    const bool contextual =
        e->button() == Qt::RightButton || (e->button() == Qt::LeftButton && (e->modifiers() & Qt::MetaModifier));
    pressKept_ = Event_MouseDown(int(e->position().x()), int(e->position().y()), contextual);
    // A press no control keeps goes on to the page around.
    e->setAccepted(pressKept_);
}

void Section_Class::mouseMoveEvent(QMouseEvent* e) {
    const int x = int(e->position().x()), y = int(e->position().y());
    // A move with no button only stores the pointer's place; with a button held, it drags only
    // after a kept press.
    if (e->buttons() == Qt::NoButton)
        Event_MouseMove(x, y);
    else if (pressKept_)
        Event_MouseDrag(x, y);
}

void Section_Class::mouseReleaseEvent(QMouseEvent* e) {
    if (!pressKept_) return;
    // The flag is cleared before the release is handed on, so a new press starts clean.
    pressKept_ = false;
    Event_MouseUp(int(e->position().x()), int(e->position().y()));
}

void Section_Class::wheelEvent(QWheelEvent* e) {
    // The wheel comes with the pointer's place, and that is where it acts: a
    // move need not have reached the panel first (the page shown under a
    // resting pointer, a pointer brought in without a move on its way).
    const QPoint p = e->position().toPoint();
    Event_MouseMove(p.x(), p.y());
    const int dy = e->angleDelta().y();
    // Our wheel delta is positive when the user scrolls down.
    const bool used = dy != 0 && Event_MouseWheel(-dy);
    e->setAccepted(used);
}
