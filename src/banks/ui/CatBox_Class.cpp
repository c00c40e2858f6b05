/*
 * Draws one category strip into an image at the screen's pixel ratio on every paint, asking the
 * host callbacks for caption, count, count-area colour and current category each time. Presses,
 * hover and program drags are turned into host callbacks. A finished drop is passed on through
 * ProgramDrag::deliverDrop with this box's index and reaches DropObject.
 */
#include "banks/ui/CatBox_Class.h"

#include "library/ui/ProgramDrag.h"

#include <QDragEnterEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

CatBox_Class::CatBox_Class(int index, QWidget* parent) : QWidget(parent), index_(index) {
    setAcceptDrops(true);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    resize(BoxWidth, 20);
}

// The image is sized in device pixels, so text stays sharp on high-density screens. An unset
// getCurCat answers 0, which marks box 0 as current. The count is centred in the 40 px count area:
// 16 px of text starts at 170 + (40 - 16) / 2 = 182.
QImage CatBox_Class::DrawLab() {
    const qreal dpr = devicePixelRatioF();
    const int h = height();
    QImage img(QSize(BoxWidth, h) * dpr, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(dpr);
    img.fill(Qt::black);
    QPainter g(&img);
    const bool current = (getCurCat ? getCurCat() : 0) == index_;
    const QRect name(0, 0, NameWidth, h);
    g.fillRect(name, current ? QColor(0x00, 0x78, 0xD7) : QColor(Qt::black));
    g.setPen(current ? QColor(Qt::black) : QColor(0x2C, 0x2C, 0x2C));
    g.drawRect(name.adjusted(0, 0, -1, -1));
    g.fillRect(QRect(NameWidth, 0, BoxWidth - NameWidth, h), getBackColor ? getBackColor() : QColor(Qt::black));
    QFont f(QStringLiteral("System"));
    f.setPixelSize(12);
    g.setFont(f);
    g.setPen(textcolor);
    g.drawText(6, 14, GetCaption ? GetCaption() : QString());
    g.setPen(Qt::white);
    const QString count = getNumOfItems ? getNumOfItems() : QString();
    const int w = QFontMetrics(f).horizontalAdvance(count);
    g.drawText(NameWidth + (BoxWidth - NameWidth - w) / 2, 14, count);
    return img;
}

void CatBox_Class::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, DrawLab());
}

void CatBox_Class::Event_MouseDown(int x, int y, bool contextual) {
    // A press in the name area raises the name event first, then the count
    // event, which every press raises.
    if (contextual) {
        if (x < NameWidth && PopUp_Name) PopUp_Name(x, y);
        if (PopUp_Num) PopUp_Num(x, y);
        return;
    }
    if (x < NameWidth && MouseDown_Name) MouseDown_Name();
    if (MouseDown_NUM) MouseDown_NUM();
}

void CatBox_Class::mousePressEvent(QMouseEvent* e) {
    const QPoint at = e->position().toPoint();
    // A right press, or a left press with the Meta modifier, takes the contextual (popup) path.
    const bool contextual =
        e->button() == Qt::RightButton || (e->button() == Qt::LeftButton && (e->modifiers() & Qt::MetaModifier));
    Event_MouseDown(at.x(), at.y(), contextual);
    e->accept();
}

// Hover tints the caption. Only the name area is repainted, since the count does not change
// colour.
void CatBox_Class::Event_MouseEnter() {
    if (MouseEnterCnt) MouseEnterCnt();
    textcolor = QColor(0xFF, 0xE9, 0xD2);
    update(QRect(0, 0, NameWidth, height()));
}

// Restores white text and clears any notice shown for this box.
void CatBox_Class::Event_MouseExit() {
    textcolor = QColor(0xFF, 0xFF, 0xFF);
    update(QRect(0, 0, NameWidth, height()));
    if (Notify) Notify(QString());
}

void CatBox_Class::enterEvent(QEnterEvent*) { Event_MouseEnter(); }
void CatBox_Class::leaveEvent(QEvent*) { Event_MouseExit(); }

void CatBox_Class::dragEnterEvent(QDragEnterEvent* e) {
    // The host hears "Drag to " only when acceptIfOurs accepts the drag.
    if (ProgramDrag::acceptIfOurs(e) && Notify) Notify(QStringLiteral("Drag to "));
}

void CatBox_Class::dragMoveEvent(QDragMoveEvent* e) { ProgramDrag::acceptIfOurs(e); }

void CatBox_Class::dragLeaveEvent(QDragLeaveEvent*) {
    if (Notify) Notify(QString());
}

// The notice is cleared before delivery, so it does not outlast the drop.
void CatBox_Class::dropEvent(QDropEvent* e) {
    if (Notify) Notify(QString());
    ProgramDrag::deliverDrop(e, this, this, index_, [this](const ClaimedDrag& d) {
        if (DropObject) DropObject(d);
    });
}
