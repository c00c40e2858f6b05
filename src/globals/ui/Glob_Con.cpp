/*
 * Shows the global settings as one page drawn off screen: each paint tiles the texture into BUFF,
 * frames the first two controls, stamps each shown control's cached picture and prints the
 * value-label captions, then copies BUFF to the screen. Through view_, registered with
 * Global_Module::panelView, the module asks for single controls to be redrawn; redrawControl
 * refreshes that control's picture in images_ and repaints only its rectangle. A press picks the
 * shown control under the pointer and, unless it is locked, records it in CurControl; drag and
 * release go to that control only when the press was claimed.
 */
#include "globals/ui/Glob_Con.h"

#include "globals/ui/GlobalControlPicture.h"
#include "widgets/ui/Pictures.h"
#include "widgets/ui/StatWin.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <utility>

namespace {
const QColor kFrameColour(0xF0, 0xF0, 0xF0);
constexpr int kFrameHeight = 86;
constexpr int kLabelCaptionLeft = 100;  // a value label's caption starts this far to its left

QFont boldFont(int px, bool bold) {
    QFont f;
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

// Null for any index outside 0 .. GlobalSlots-1, so callers that got a non-null control may also
// index images_ with it.
VirMainCont* control(int index) {
    return index >= 0 && index < Global_Module::GlobalSlots ? Global_Module::MprV[size_t(index)].get() : nullptr;
}
}  // namespace

Glob_Con::Glob_Con(QWidget* parent) : QWidget(parent) {
    // Every paint copies the whole of BUFF over the widget, so Qt need not clear the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);  // the pointer's last place, where the wheel acts
    setFocusPolicy(Qt::StrongFocus);
    Stat = new QLabel(QStringLiteral("---"), this);
    Stat->setGeometry(56, 284, 601, 15);
    QFont f = Stat->font();
    f.setPixelSize(12);
    Stat->setFont(f);
    QPalette p = Stat->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    Stat->setPalette(p);
    Stat->setWordWrap(true);
    Stat->setVisible(false);
    // Single-shot: each TurnOnStat restarts the 1500 ms count, so a new message keeps the label up
    // for its full time.
    TimerStat.setSingleShot(true);
    TimerStat.setInterval(kStatusMs);
    connect(&TimerStat, &QTimer::timeout, Stat, &QWidget::hide);

    setVisible(false);  // the main window shows it as its global view
    view_.panel = this;
    registration_ = Global_Module::panelView.install(view_);
    // width() and height() may still be 0 here; QImage needs at least 1x1 to stay non-null.
    BUFF = QImage(qMax(1, width()), qMax(1, height()), QImage::Format_ARGB32_Premultiplied);
    // CntNo must be filled before Display_Main. The panel is already hidden, so any redraw this
    // causes only drops cached pictures.
    InitializeMe();
    Display_Main();
}

void Glob_Con::InitializeMe() {
    CntNo = Global_Module::shownControls();
    // -1 when no control is shown.
    ParEnd = int(CntNo.size()) - 1;
}

QString Glob_Con::lockedText(const QString& caption) {
    return QStringLiteral("Changing ") + caption +
           QStringLiteral(" may affect operation of the editor. Change this settting manually.");
}

void Glob_Con::TurnOnStat(const QString& text) {
    Stat->setText(text);
    Stat->setVisible(true);
    TimerStat.start();
}

void Glob_Con::setBounds(int left, int top, int w, int h) {
    if (x() != left || y() != top) move(left, top);
    if (width() != w || height() != h) resize(w, h);
}

int Glob_Con::FindControl(int x, int y) const {
    for (int i : CntNo) {
        const VirMainCont* c = control(i);
        // Strict comparisons leave the border out: with Left 10 and Width 20 only x 11..29 hit.
        // Controls are tried in CntNo order and the first hit wins.
        if (c && c->Left < x && x < c->Left + c->Width && c->Top < y && y < c->Top + c->Height) return i;
    }
    return -1;
}

bool Glob_Con::refusedAsLocked(const VirMainCont& c) {
    if (!c.DontChange) return false;
    TurnOnStat(lockedText(c.Caption));
    return true;
}

void Glob_Con::Event_MouseMove(int x, int y) {
    msX = x;
    msY = y;
}

bool Glob_Con::Event_MouseDown(int x, int y) {
    // Cleared first, so a press on empty space or on a locked control makes the following drag and
    // release do nothing.
    pressClaimed_ = false;
    const int k = FindControl(x, y);
    if (k < 0) return false;
    VirMainCont* c = control(k);
    if (refusedAsLocked(*c)) return false;
    CurControl = k;
    pressClaimed_ = c->MouseDown(x - c->Left, y - c->Top);
    return pressClaimed_;
}

void Glob_Con::Event_MouseDrag(int x, int y) {
    VirMainCont* c = control(CurControl);
    // DontChange is checked again because a control can become locked in the middle of a gesture.
    if (!pressClaimed_ || !c || c->DontChange) return;
    c->MouseDrag(x - c->Left, y - c->Top);
}

void Glob_Con::Event_MouseUp(int x, int y) {
    VirMainCont* c = control(CurControl);
    // The claim is cleared even when the release is not passed on, so the next gesture starts
    // fresh.
    const bool claimed = std::exchange(pressClaimed_, false);
    if (!claimed || !c || c->DontChange) return;
    c->MouseUp(x - c->Left, y - c->Top);
}

bool Glob_Con::Event_MouseWheel(int delta) {
    const int k = FindControl(msX, msY);
    if (k < 0) return false;
    VirMainCont* c = control(k);
    if (refusedAsLocked(*c)) return false;
    return c->MouseWheel(delta);
}

void Glob_Con::redrawControl(int index) {
    VirMainCont* c = control(index);
    if (!c) return;
    // Out of sight the picture is only dropped: the next paint of the panel
    // draws it afresh, and the launch does not draw a view it does not show.
    if (isHidden()) {
        // images_ can be indexed safely here because control(index) returned non-null.
        images_[size_t(index)] = QImage();
        return;
    }
    images_[size_t(index)] = GlobalControlPicture::paint(*c);
    if (images_[size_t(index)].isNull() || BUFF.isNull()) return;
    {
        QPainter g(&BUFF);
        g.drawImage(c->Left, c->Top, images_[size_t(index)]);
    }
    update(c->Left, c->Top, c->Width, c->Height);
}

void Glob_Con::PrintCap(QPainter& g, const QString& text, int x, int y, int w) {
    g.setFont(boldFont(12, true));
    const int sw = g.fontMetrics().horizontalAdvance(text);
    // Centres the caption across the frame: with w 200 and a 100 px text, it starts 50 px in.
    const int xs = x + (w - sw) / 2;
    // Texture behind the caption hides the frame line.
    GlobalControlPicture::tileBackground(g, QRect(xs - 4, y, sw + 8, 12), xs - 4, y);
    g.setPen(kFrameColour);
    g.drawText(xs, y + 13, text);
}

void Glob_Con::PrintLabels(QPainter& g) {
    g.setFont(boldFont(11, false));
    g.setPen(Qt::white);
    for (int i : CntNo) {
        const VirMainCont* c = control(i);
        if (c && c->CntType == VirMainCont::kLabel) g.drawText(c->Left - kLabelCaptionLeft, c->Top + 10, c->Caption);
    }
}

void Glob_Con::PaintBUFF() {
    // An empty size keeps the old buffer rather than making a null image.
    if (BUFF.size() != size() && !size().isEmpty()) BUFF = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    QPainter g(&BUFF);
    g.setRenderHint(QPainter::Antialiasing, true);
    GlobalControlPicture::tileBackground(g, BUFF.rect(), 0, 0);
    const VirMainCont* c0 = control(0);
    const VirMainCont* c1 = control(1);
    if (c0 && c1) {
        // The frame spans the first two controls, 2 px outside their edges and 16 px above the
        // first. With c0 Left 50, c1 Left 150 and Width 60, w is 164.
        const int x0 = c0->Left - 2, y0 = c0->Top - 16;
        const int w = c1->Left + c1->Width - c0->Left + 4;
        g.setPen(kFrameColour);
        // Half-pixel offsets put the 1 px pen on pixel centres so the antialiased line stays
        // sharp.
        g.drawRoundedRect(QRectF(x0 + 0.5, y0 + 0.5, w - 1, kFrameHeight - 1), 3, 3);
        g.setRenderHint(QPainter::Antialiasing, false);
        PrintCap(g, QStringLiteral("MASTER TUNING"), x0, y0 - 8, w);
    }
    for (int i : CntNo) {
        const VirMainCont* c = control(i);
        if (!c || !c->Visible) continue;
        QImage& image = images_[size_t(i)];
        // Pictures dropped while hidden, or never drawn, are painted here on first need.
        if (image.isNull()) image = GlobalControlPicture::paint(*c);
        g.drawImage(c->Left, c->Top, image);
    }
    // Printed after the control pictures so the captions lie on top.
    PrintLabels(g);
}

void Glob_Con::paintEvent(QPaintEvent*) {
    PaintBUFF();
    QPainter g(this);
    g.drawImage(0, 0, BUFF);
}

void Glob_Con::resizeEvent(QResizeEvent*) {
    if (!size().isEmpty()) BUFF = QImage(size(), QImage::Format_ARGB32_Premultiplied);
}

void Glob_Con::mousePressEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    Event_MouseDown(p.x(), p.y());
}

void Glob_Con::mouseMoveEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    // A move with no button only records where the wheel will act; with a button held it is a
    // drag, which leaves msX and msY unchanged.
    if (e->buttons() == Qt::NoButton)
        Event_MouseMove(p.x(), p.y());
    else
        Event_MouseDrag(p.x(), p.y());
}

void Glob_Con::mouseReleaseEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    Event_MouseUp(p.x(), p.y());
}

void Glob_Con::wheelEvent(QWheelEvent* e) {
    // The wheel comes with the pointer's place, and that is where it acts: a
    // move need not have reached the panel first (the page shown under a
    // resting pointer, a pointer brought in without a move on its way).
    const QPoint p = e->position().toPoint();
    Event_MouseMove(p.x(), p.y());
    // Qt counts a scroll up as positive; the controls count a scroll down.
    Event_MouseWheel(-e->angleDelta().y());
    // Accepted so the wheel does not also reach the parent widget.
    e->accept();
}

void Glob_Con::keyPressEvent(QKeyEvent* e) {
    // Every key is taken here, played or not, so that note keys never reach
    // another control.
    keyboardPlayer().isShortcut(e->text(), false);
    e->accept();
}
