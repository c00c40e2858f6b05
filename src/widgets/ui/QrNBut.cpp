/*
 * A push button that paints itself from public fields filled by SetMe, SetCaption, SetValue and
 * SetJustific, in the dark, bevel or silver style. A press either opens the pop-up menu built with
 * AddMenuItem or marks the button down. The matching release, if it lands inside the button, runs
 * Clicked, which hands CommandFlag to Commands::runCode or, for kRaiseChanged, emits Changed.
 * pressTaken_ ties each release to a press that counted.
 */
#include "widgets/ui/QrNBut.h"

#include "base/Seams.h"
#include "widgets/ui/CommandRegistry.h"
#include "widgets/ui/PictureDraw_Module.h"
#include "widgets/ui/Pictures.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

using PictureDraw_Module::ChangeBrightnessAbsolutePX;

QrNBut::QrNBut(QWidget* parent, int index) : QWidget(parent), index_(index) {
    // Every secondary click comes to the button itself, never to a parent's
    // context menu as well.
    setContextMenuPolicy(Qt::PreventContextMenu);
}

void QrNBut::SetMe(const QString& caption, qint64 command, qint64 style) {
    Caption = caption;
    CommandFlag = command;
    Style = style;
    // Style 0 (bevel) and any unknown style keep whatever colours and metrics the fields already
    // hold; the three named styles overwrite them all.
    if (style != StyleDark && style != StyleSilver && style != StyleSilver18) return;
    BackColor = QColor(0x35, 0x2E, 0x43);
    BackColorDn = QColor(0x20, 0x20, 0x20);
    ForeColor = QColor(0, 0, 0);
    UpFrame = QColor(0x2D, 0x8C, 0xBA);
    DnFrame = QColor(0, 0, 0);
    FontSize = 11;
    Justific = 1;
    // Only the silver styles get new offsets (none across, one down); paintDark reads no offsets
    // at all.
    if (style != StyleDark) {
        leftOffset = 0;
        topOffset = 1;
    }
}

void QrNBut::SetCaption(const QString& caption) {
    Caption = caption;
    reDraw(false);
}

void QrNBut::SetValue(bool on, QColor backOn, QColor foreOn) {
    Value = on;
    BackColorOn = backOn;
    ForeColorOn = foreOn;
    reDraw(false);
}

void QrNBut::SetJustific(qint64 justification, qint64 fontSize, qint64 left, qint64 top) {
    Justific = justification;
    FontSize = fontSize;
    leftOffset = left;
    topOffset = top;
}

void QrNBut::AddMenuItem(const QString& text, bool checked, bool) {
    Menu_Item << text;
    Menu_Check.push_back(checked);
    ++MenuItemsCount;
}

// The erase flag is ignored. update() only schedules a paint, so several calls before the next
// paint draw once.
void QrNBut::reDraw(bool) { update(); }

void QrNBut::Clicked() {
    if (CommandFlag != kRaiseChanged)
        Commands::runCode(int(CommandFlag));
    else
        Q_EMIT Changed();
}

void QrNBut::PopUp_Menu(int x, int y) {
    std::vector<Seams::MenuItem> items;
    for (int n = 1; n <= Menu_Item.size(); ++n) {
        Seams::MenuItem item;
        item.text = Menu_Item[n - 1];
        item.tag = n;
        // Menu_Check may be shorter than Menu_Item; an item with no entry counts as unchecked.
        item.checked = size_t(n - 1) < Menu_Check.size() && Menu_Check[size_t(n - 1)];
        // A separator keeps its number, so later items keep their index.
        item.separator = item.text == QLatin1String("-");
        items.push_back(item);
    }
    // The menu hangs from the button's bottom-left corner.
    const QPoint at = mapToGlobal(QPoint(x, y)) - QPoint(x, y) + QPoint(0, height());
    const int tag = Seams::menus().popupAt(items, at);
    // Tags are 1-based, so the item index is tag - 1; any other tag emits nothing.
    if (tag >= 1 && tag <= Menu_Item.size()) Q_EMIT PopMenu(tag - 1);
}

void QrNBut::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // OpenMe fires on the first showing only; hiding and showing the button again does not repeat
    // it.
    if (opened_) return;
    opened_ = true;
    Q_EMIT OpenMe();
}

void QrNBut::mousePressEvent(QMouseEvent* e) {
    // Taken in every case, so that a press never reaches the host's window
    // as well; pressTaken_ says whether the release counts.
    e->accept();
    pressTaken_ = false;
    const QPoint p = e->position().toPoint();
    // A button with items never goes down: its release finds pressTaken_ false and runs no
    // command.
    if (MenuItemsCount > 0) {
        Q_EMIT MenuStatus();
        PopUp_Menu(p.x(), p.y());
        return;
    }
    // If the host leaves a right press unhandled, it falls through and presses the button like a
    // left press, so its release can click.
    if (e->button() == Qt::RightButton && host_ && host_->Pop_Right(*this)) return;
    Down = true;
    pressTaken_ = true;
    repaint();
}

void QrNBut::mouseReleaseEvent(QMouseEvent* e) {
    e->accept();
    if (!pressTaken_) return;
    pressTaken_ = false;
    Down = false;
    reDraw(false);
    const int x = int(e->position().x());
    const int y = int(e->position().y());
    // For an 80 by 22 button, a release at x = 0 is ignored and one at x = 80, y = 22 clicks. A
    // release outside cancels the press without running a command.
    if (x > 0 && x <= width() && y >= 0 && y <= height()) Clicked();
}

QFont QrNBut::captionFont(bool bold) const { return PictureDraw_Module::systemFont(int(FontSize), bold); }

int QrNBut::captionX() const {
    if (Justific == 0) return 0;
    const int textWidth = QFontMetrics(captionFont()).horizontalAdvance(Caption);
    // Example: width 80 and a caption 35 pixels wide start at 22; a caption wider than the button
    // starts at a negative x.
    return (width() - textWidth) / 2;  // integer division truncates toward zero
}

void QrNBut::paintEvent(QPaintEvent*) {
    QPainter g(this);
    PaintMe(g);
}

void QrNBut::PaintMe(QPainter& g) {
    const int x = captionX();
    switch (Style) {
        case StyleDark:
            paintDark(g, x);
            break;
        case StyleBevel:
            paintBevel(g, x);
            break;
        case StyleSilver:
        case StyleSilver18:
            paintSilver(g, x);
            break;
        default:
            break;  // an unknown style paints nothing but still clicks
    }
}

void QrNBut::paintDark(QPainter& g, int x) {
    QColor fill, frame, text;
    if (Down) {
        fill = QColor(0, 0, 0), frame = QColor(0xDF, 0xDF, 0xDF), text = QColor(0xF4, 0xF4, 0xF4);
    } else if (Value) {
        fill = QColor(0x49, 0x49, 0x49), frame = QColor(0xFF, 0xFF, 0xFF), text = QColor(0xFF, 0xFF, 0xFF);
    } else {
        fill = QColor(0, 0, 0), frame = QColor(0xC0, 0xC0, 0xC0), text = QColor(0xB0, 0xB0, 0xB0);
    }
    g.fillRect(rect(), fill);
    g.setPen(frame);
    g.drawRect(0, 0, width() - 1, height() - 1);
    // The caption turns bold while Value is set, and its baseline sits FontSize pixels from the
    // top.
    g.setFont(captionFont(Value));
    g.setPen(text);
    g.drawText(x, int(FontSize), Caption);
}

void QrNBut::paintBevel(QPainter& g, int x) {
    const int W = width(), H = height();
    auto edges = [&](QColor topLeft, QColor bottomRight) {
        g.setPen(topLeft);
        g.drawLine(1, 0, W - 1, 0);
        g.drawLine(0, 1, 0, H - 1);
        g.setPen(bottomRight);
        g.drawLine(1, H - 1, W - 1, H - 1);
        g.drawLine(W - 1, 1, W - 1, H - 1);
    };
    g.setFont(captionFont());
    g.setRenderHint(QPainter::Antialiasing, false);
    // When pressed, the fill covers the whole button, the edge colours swap and the caption moves
    // one pixel right and one pixel up.
    if (Down) {
        g.setPen(Qt::NoPen);
        g.setBrush(BackColorDn);
        g.drawRoundedRect(QRect(0, 0, W, H), 2, 2);
        edges(DnFrame, UpFrame);
        g.setPen(ForeColor);
        g.drawText(int(x + leftOffset + 1), int(topOffset + FontSize - 1), Caption);
        return;
    }
    g.setPen(Qt::NoPen);
    g.setBrush(Value ? BackColorOn : BackColor);
    g.drawRoundedRect(QRect(1, 1, W - 2, H - 2), 0.5, 0.5);
    g.setPen(Value ? ForeColorOn : ForeColor);
    g.drawText(int(x + leftOffset), int(topOffset + FontSize), Caption);
    edges(UpFrame, DnFrame);
}

void QrNBut::paintSilver(QPainter& g, int x) {
    const QImage& left = Style == StyleSilver ? Pictures::ButtSlvL() : Pictures::ButtSlvL18();
    const QImage& right = Style == StyleSilver ? Pictures::ButtSlvR() : Pictures::ButtSlvR18();
    // The face is PictureDraw_Module::offscreen's picture of this widget, brightened by 15, with
    // the end caps drawn at x = 0 and at 10 pixels from the right; pressing darkens the whole face
    // by 30.
    QImage face = ChangeBrightnessAbsolutePX(PictureDraw_Module::offscreen(*this, width(), height()), 15);
    {
        QPainter p(&face);
        PictureDraw_Module::draw_picture(p, left, 0, 0);
        PictureDraw_Module::draw_picture(p, right, width() - 10, 0);
    }
    if (Down) face = ChangeBrightnessAbsolutePX(face, -30);
    g.drawImage(QPoint(0, 0), face);
    g.setFont(captionFont());
    g.setPen(ForeColor);
    g.drawText(x, int(topOffset + FontSize), Caption);
}
