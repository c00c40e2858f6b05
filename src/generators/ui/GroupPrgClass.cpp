/*
 * Every way to choose a program ends in SelectItem, which stores gBank and gProg, repaints and
 * raises Changed. Increment gets there through PatchAssembly::stepped, the menu through the tag it
 * returns, and the wheel through Increment. The paint always draws the black field and grey frame,
 * and draws the bank-program label and the source name only while the widget is enabled.
 */
#include "generators/ui/GroupPrgClass.h"

#include "base/Seams.h"
#include "widgets/ui/FramePaint.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

GroupPrgClass::GroupPrgClass(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }

void GroupPrgClass::SelectItem(int bank, int program) {
    gBank = bank;
    gProg = program;
    update();
    Q_EMIT Changed();
}

void GroupPrgClass::Increment(int step) {
    // stepped gives no value past either end, so the choice stays as it is and Changed is not
    // raised.
    if (const auto next = PatchAssembly::stepped(choice(), step)) SelectItem(next->bank, next->prog);
}

void GroupPrgClass::PopUp_gMenu() {
    const int tag = Seams::menus().popup(PatchAssembly::programMenu());
    // A negative tag takes no choice and raises nothing.
    if (tag < 0) return;
    const PatchAssembly::Choice c = PatchAssembly::choiceOfTag(tag);
    SelectItem(c.bank, c.prog);
}

void GroupPrgClass::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.fillRect(rect(), Qt::black);
    g.setPen(QColor(0xAA, 0xAA, 0xAA));
    g.drawRect(0, 0, width() - 1, height() - 1);
    if (!isEnabled()) return;  // a group nothing carries: no choice to show
    g.setFont(FramePaint::systemFont(12));
    g.setPen(QColor(0xCC, 0xCC, 0xCC));
    g.drawText(QPointF(6, 15), get_BankProg());
    g.setPen(Qt::white);
    g.drawText(QPointF(60, 15), PatchAssembly::sourceName(choice()));
}

void GroupPrgClass::mousePressEvent(QMouseEvent* e) {
    e->accept();
    PopUp_gMenu();
}

// Scrolling down (the wheel towards the user) goes to the next program.
void GroupPrgClass::wheelEvent(QWheelEvent* e) {
    e->accept();
    const int dy = e->angleDelta().y();
    // A scroll with no vertical part (dy of 0) moves nothing.
    if (dy < 0) Increment(1);
    if (dy > 0) Increment(-1);
}

void GroupPrgClass::enterEvent(QEnterEvent*) { Q_EMIT MouseEnter(); }

void GroupPrgClass::leaveEvent(QEvent*) { Q_EMIT MouseExit(); }
