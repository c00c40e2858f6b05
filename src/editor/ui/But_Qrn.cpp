/*
 * A painted button widget: SetMe picks a style and its colours, PaintMe draws the face for that
 * style from Down and Value, and the mouse handlers turn a press and a release into a click. A
 * press first opens the button's pop-up menu when items were added, then tries the contextual
 * handler, and only otherwise marks the button down. mouseReleaseEvent reaches Event_MouseUp only
 * after an accepted press, so a menu press or a handled contextual press never clicks. Clicked
 * either runs the command through the command registry or, for the host command, calls Changed.
 */
#include "editor/ui/But_Qrn.h"

#include "base/Seams.h"
#include "widgets/ui/CommandRegistry.h"
#include "widgets/ui/FramePaint.h"
#include "widgets/ui/Pictures.h"

#include <QMouseEvent>
#include <QPainter>
#include <utility>

// The translucent background lets the parent show through wherever the rounded and sliced styles
// leave pixels unpainted, and NoFocus keeps a click from taking keyboard focus.
But_Qrn::But_Qrn(QWidget* parent, int idx) : QWidget(parent), index(idx) {
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
}

// Both flags are reset before OpenMe runs, so a host handler sees the button off and up.
void But_Qrn::Event_Open() {
    Value = false;
    Down = false;
    if (OpenMe) OpenMe();
}

// Only styles 77, 201 and 202 get a font setup and colours here. Any other style returns right
// after storing caption, command and style, and keeps the colours and font size it had. Style 77
// keeps the current offsets, while 201 and 202 also reset left to 0 and top to 1.
void But_Qrn::SetMe(const QString& caption, int command, int style) {
    Caption = caption;
    CommandFlag = command;
    Style = style;
    if (style == 77) {
        FontSize = 11;
        Justific = 1;
    } else if (style == 201 || style == 202) {
        SetJustific(1, 11, 0, 1);
    } else {
        return;
    }
    BackColor = QColor(0x35, 0x2E, 0x43);
    BackColorDn = QColor(0x20, 0x20, 0x20);
    ForeColor = QColor(0, 0, 0);
    UpFrame = QColor(0x2D, 0x8C, 0xBA);
    DnFrame = QColor(0, 0, 0);
}

// A justification of 0 draws the caption from the left edge, and any other value centres it.
// leftOffset is used only by style 0, and topOffset only by styles 0, 201 and 202.
void But_Qrn::SetJustific(int justification, int fontSize, int left, int top) {
    Justific = justification;
    FontSize = fontSize;
    leftOffset = left;
    topOffset = top;
}

void But_Qrn::SetCaption(const QString& caption) {
    Caption = caption;
    reDraw(false);
}

void But_Qrn::SetButValue(bool on) {
    Value = on;
    reDraw(false);
}

void But_Qrn::setBounds(int left, int top, int w, int h) { setGeometry(left, top, w, h); }

// Items are appended after the placeholder at entry 0, so the first item added is entry 1 and
// MenuItemsCount counts only real entries. The third flag is ignored.
void But_Qrn::AddMenuItem(const QString& text, bool checked, bool) {
    Menu_Item.append(text);
    Menu_Check.push_back(checked);
    ++MenuItemsCount;
}

// kHostCommand never reaches the registry. Any other value, including the default 0, goes to
// Commands::runCode.
void But_Qrn::Clicked() {
    if (CommandFlag == kHostCommand) {
        if (Changed) Changed();
        return;
    }
    Commands::runCode(int(CommandFlag));
}

// The erase flag is ignored: update() schedules a paint instead of painting now.
void But_Qrn::reDraw(bool) { update(); }

// The return value says whether the press waits for a release. It is false when a menu opened or
// Pop_Right handled a contextual press. repaint paints at once, so the down face shows before the
// release.
bool But_Qrn::Event_MouseDown(int x, int y, bool contextual) {
    if (MenuItemsCount > 0) {
        if (MenuStatus) MenuStatus();
        PopUp_Menu(x, y);
        return false;
    }
    if (contextual && Pop_Right && Pop_Right()) return false;
    Down = true;
    repaint();
    return true;
}

void But_Qrn::Event_MouseUp(int x, int y) {
    Down = false;
    reDraw(false);
    // The click fires only on a release over the button, with x from 1 to width and y from 0 to
    // height. On a 40 × 20 button a release at (40, 20) still clicks, but one at (0, 5) does not.
    if (x > 0 && x < width() + 1 && y > -1 && y < height() + 1) Clicked();
}

// Builds entries 1..MenuItemsCount, each tagged with its entry number; an entry with no flag in
// Menu_Check shows unchecked. The y coordinate is unused.
void But_Qrn::PopUp_Menu(int x, int) {
    std::vector<Seams::MenuItem> items;
    for (int i = 1; i <= MenuItemsCount; ++i) {
        Seams::MenuItem item;
        item.text = Menu_Item.value(i);
        item.tag = i;
        item.checked = i < int(Menu_Check.size()) && Menu_Check[size_t(i)];
        items.push_back(item);
    }
    // Opened at the pointer moved back to the button's left edge.
    const int tag = Seams::menus().popup(items, x);
    // Tags are converted to zero-based items, so tag 1 becomes PopMenu(0). A tag of 0 or less
    // calls nothing.
    if (tag > 0 && PopMenu) PopMenu(tag - 1);
}

// Converting to ARGB32 makes every scan line an array of QRgb. Red, green and blue each move by
// amount, clamped to 0..255, and alpha is kept. For example, (250, 100, 0) with +15 becomes (255,
// 115, 15).
QImage But_Qrn::changeBrightness(const QImage& picture, int amount) {
    QImage out = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb p = line[x];
            line[x] = qRgba(qBound(0, qRed(p) + amount, 255), qBound(0, qGreen(p) + amount, 255),
                            qBound(0, qBlue(p) + amount, 255), qAlpha(p));
        }
    }
    // Copying the ratio keeps the result at the same logical size when drawn.
    out.setDevicePixelRatio(picture.devicePixelRatio());
    return out;
}

// The right slice is drawn 10 px from the right edge over the left one, so the button's width
// decides how much of the left slice shows.
void But_Qrn::paintSlices(QPainter& g, const QImage& left, const QImage& right, int brighten) {
    QImage face = FramePaint::canvas(this, width(), height());
    {
        QPainter p(&face);
        p.drawImage(0, 0, left);
        p.drawImage(width() - 10, 0, right);
    }
    // The face is always raised by 15 first, then shifted by brighten when it is nonzero. An off
    // style-201 button is raised by 15 and then lowered by 60.
    face = changeBrightness(face, 15);
    g.drawImage(0, 0, brighten == 0 ? face : changeBrightness(face, brighten));
}

void But_Qrn::PaintMe(QPainter& g) {
    const int W = width(), H = height();
    const QFont font = FramePaint::systemFont(FontSize > 0 ? FontSize : 11);
    g.setFont(font);
    // Centred x is (W − caption advance) / 2; for example W 80 with a caption 30 wide gives 25.
    const int x = Justific == 0 ? 0 : (W - QFontMetrics(font).horizontalAdvance(Caption)) / 2;
    switch (Style) {
        // The down face is drawn larger with rounder corners, and its caption moves one pixel
        // right and up.
        case 0:
            if (!Down) {
                g.setPen(Qt::NoPen);
                g.setBrush(Value ? BackColorOn : BackColor);
                g.drawRoundedRect(1, 1, W - 2, H - 2, 1, 1);
                g.setPen(Value ? ForeColorOn : ForeColor);
                g.drawText(x + leftOffset, topOffset + FontSize, Caption);
            } else {
                g.setPen(Qt::NoPen);
                g.setBrush(BackColorDn);
                g.drawRoundedRect(0, 0, W, H, 4, 4);
                g.setPen(ForeColor);
                g.drawText(x + leftOffset + 1, topOffset + FontSize - 1, Caption);
            }
            // The top and left edges take UpFrame when up and DnFrame when down, and the bottom
            // and right edges the reverse, so the bevel flips on a press.
            g.setPen(Down ? DnFrame : UpFrame);
            g.drawLine(1, 0, W - 1, 0);
            g.drawLine(0, 1, 0, H - 1);
            g.setPen(Down ? UpFrame : DnFrame);
            g.drawLine(1, H - 1, W - 1, H - 1);
            g.drawLine(W - 1, 1, W - 1, H - 1);
            break;
        case 77: {
            // When down, the fill is black whatever Value is. Bold text follows Value alone.
            const QColor fill = Down ? QColor(0, 0, 0) : Value ? QColor(0x49, 0x49, 0x49) : QColor(0, 0, 0);
            const QColor edge = Down    ? QColor(0xDF, 0xDF, 0xDF)
                                : Value ? QColor(0xFF, 0xFF, 0xFF)
                                        : QColor(0xC0, 0xC0, 0xC0);
            const QColor text = Down    ? QColor(0xF4, 0xF4, 0xF4)
                                : Value ? QColor(0xFF, 0xFF, 0xFF)
                                        : QColor(0xB0, 0xB0, 0xB0);
            g.fillRect(0, 0, W, H, fill);
            g.setPen(edge);
            g.drawRect(QRectF(0.5, 0.5, W - 1, H - 1));
            QFont f = font;
            f.setBold(Value);
            g.setFont(f);
            g.setPen(text);
            g.drawText(x, FontSize, Caption);
            break;
        }
        case 201:
            // The face is darkest when off, less dark when on and pressed, and unchanged when on
            // and up.
            paintSlices(g, Pictures::ButtSlvL(), Pictures::ButtSlvR(), !Value ? -60 : Down ? -30 : 0);
            g.setPen(Value ? ForeColor : QColor(0xFF, 0xFF, 0xFF));
            g.drawText(x, topOffset + FontSize, Caption);
            break;
        case 202:
            paintSlices(g, Pictures::ButtSlvL18(), Pictures::ButtSlvR18(), Down ? -30 : 0);
            g.setPen(ForeColor);
            g.drawText(x, topOffset + FontSize, Caption);
            break;
        case 9:
            g.setBrush(Qt::NoBrush);
            g.setPen(QColor(0, 0, 0));
            g.drawRoundedRect(QRectF(0.5, 0.5, W - 1, H - 1), 1, 1);
            g.setPen(QColor(0xC0, 0xC0, 0xC0));
            g.drawRoundedRect(QRectF(1.5, 1.5, W - 3, H - 3), 1, 1);
            // Style 9 draws no caption, only two frame outlines and BackG inset by 2 px.
            g.drawImage(2, 2, BackG);
            break;
        default:
            break;
    }
}

void But_Qrn::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.setRenderHint(QPainter::TextAntialiasing);
    PaintMe(g);
}

void But_Qrn::mousePressEvent(QMouseEvent* e) {
    // A right press, or a left press with Meta held, counts as contextual.
    const bool contextual =
        e->button() == Qt::RightButton || (e->button() == Qt::LeftButton && (e->modifiers() & Qt::MetaModifier));
    pressAccepted_ = Event_MouseDown(int(e->position().x()), int(e->position().y()), contextual);
}

void But_Qrn::mouseReleaseEvent(QMouseEvent* e) {
    // exchange clears the flag on every release, so an accepted press cannot carry over to a later
    // release.
    if (!std::exchange(pressAccepted_, false)) return;
    Event_MouseUp(int(e->position().x()), int(e->position().y()));
}
