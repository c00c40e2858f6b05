/*
 * Runs the splash and the About box on one panel laid over the window. place() centres the splash
 * picture and sets the credits strip over it. ShowIntro() starts a 400 ms timer whose sixth tick
 * calls onSixthTick, stops the credits and starts a 150 ms one-shot that calls onClosed and hides
 * the panel. ShowAbout() instead shows the support caption, link and OK button; the button or a
 * second mouse-down hides it. The canvas and the strip let clicks through to the panel, which
 * counts them in DblC.
 */
#include "splash/ui/IntroCon.h"

#include "base/Seams.h"
#include "base/StateReset.h"
#include "splash/ui/CreditClass.h"
#include "widgets/ui/Pictures.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace Splach_Support {
State& state() {
    // One state object for the program, made at first use.
    static State splash;
    return splash;
}
namespace {
// Registers with StateReset, under this name, a call that resets the shared state.
const StateReset::Entry resetState{"Splach_Support", [] { state().reset(); }};
}  // namespace

void ShowSplash(IntroCon& panel, int width, int height) { panel.ShowIntro(width, height); }
void ShowAbout(IntroCon& panel, int width, int height) { panel.ShowAbout(width, height); }
}  // namespace Splach_Support

namespace {

QFont namedFont(const char* family, int pixels, bool bold = false, bool italic = false) {
    QFont f{QString::fromLatin1(family)};
    f.setPixelSize(pixels);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

// The canvas the splash picture is painted on; its coordinates are the
// picture's own.
class SplashCanvas : public QWidget {
public:
    SplashCanvas(IntroCon* panel, QWidget* parent) : QWidget(parent), panel_(panel) {
        // Lets clicks reach the panel, where they count toward closing the About box.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter g(this);
        panel_->Paint_Splash(g);
    }

private:
    IntroCon* panel_;
};

// The link to the support page: a mouse-down opens it and goes on to the
// panel, which counts it like any other.
class LinkLabel : public QLabel {
public:
    LinkLabel(IntroCon* panel, QWidget* parent) : QLabel(parent), panel_(panel) {}

protected:
    void mousePressEvent(QMouseEvent* e) override {
        panel_->URLCAP_MouseDown();
        e->ignore();
    }

private:
    IntroCon* panel_;
};

// Centred text in the given colour on a see-through background, so the panel's painted box shows
// behind it.
QLabel* caption(QLabel* label, const QRect& place, const QFont& f, const QColor& colour) {
    label->setGeometry(place);
    label->setFont(f);
    label->setAlignment(Qt::AlignCenter);
    label->setAttribute(Qt::WA_TranslucentBackground);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
    return label;
}

// The owner parents the timer and is the connection's context, so the action stops with the owner;
// the timer is left unstarted.
QTimer* timer(QObject* owner, int ms, bool once, std::function<void()> action) {
    auto* t = new QTimer(owner);
    t->setInterval(ms);
    t->setSingleShot(once);
    QObject::connect(t, &QTimer::timeout, owner, std::move(action));
    return t;
}

}  // namespace

const QString& IntroCon::supportPage() {
    static const QString page = QStringLiteral("https://corvane.example/zeru5/support");
    return page;
}

const QString& IntroCon::makerLine() {
    static const QString line = QStringLiteral("Made by Corvane, makers of editors for the ZERU 5");
    return line;
}

IntroCon::IntroCon(QWidget* parent) : QWidget(parent) {
    resize(300, 300);
    setFocusPolicy(Qt::NoFocus);
    // The panel paints its own translucent veil, so no background is filled first.
    setAttribute(Qt::WA_NoSystemBackground);
    SplImg = new SplashCanvas(this, this);
    // Placeholder geometry; place() and the show calls set the real one.
    SplImg->setGeometry(135, 130, 313, 140);
    SoftSupCap = caption(new QLabel(QStringLiteral("For software support and updates visit:"), this),
                         QRect(149, 160, 299, 21), namedFont("Arial", 12), Qt::white);
    URLCAP = caption(new LinkLabel(this, this), QRect(137, 193, 299, 21), namedFont("Arial", 14, true),
                     QColor(0x8C, 0xC6, 0xFF));
    URLCAP->setText(QStringLiteral("corvane.example/zeru5/support"));
    QFont link = URLCAP->font();
    link.setUnderline(true);
    URLCAP->setFont(link);
    if (const QCursor* cross = Pictures::MousePointer_Cross()) URLCAP->setCursor(*cross);
    // Made stopped; the show calls set the credit interval and start the timers.
    TimerClose = timer(this, 150, true, [this] { TimerClose_Action(); });
    TimerCredit = timer(this, 70, false, [this] { TimerCredit_Action(); });
    Credlab = new CreditClass(this, this);
    Credlab->setGeometry(468, 178, 152, 80);
    TimerStart = timer(this, 400, false, [this] { TimerStart_Action(); });
    QrNButOK = new QPushButton(QStringLiteral("OK"), this);
    QrNButOK->setGeometry(428, 296, 80, 22);
    QrNButOK->setAutoDefault(false);
    connect(QrNButOK, &QPushButton::clicked, this, [this] { QrNButOK_Action(); });
    hide();
    Event_Open();
}

void IntroCon::Event_Open() {
    // The strip stands at Credlab_Left - 330, 42 pixels right of the picture's left edge.
    Credlab_Left = 372;
    Credlab_Top = 136;
    SoftSupCap_Left = 240;
    SoftSupCap_Top = 340;
    URLCAP_Left = 240;
    URLCAP_Top = 362;
    QrNButOK_Left = 420;
    QrNButOK_Top = 400;
    Version_Left = 200;
    Version_Top = 32;
}

// The common start of both shows: the panel covers the window and the
// strip gets its first background, the picture's area under it.
void IntroCon::place(int w, int h) {
    const QSize picture = Pictures::appSplash().size();
    // A picture wider than the window gives a negative offset: 800 in 600 gives -100.
    Picleft = int((w - picture.width()) / 2.0);
    Pictop = int((h - picture.height()) / 2.0);
    setGeometry(0, 0, w, h);
    Credlab->move(Picleft + Credlab_Left - 330, Pictop + Credlab_Top);
    // The offset MakeCredit later derives from the strip's position, so the first and later frames
    // show the same background.
    Credlab->InitCredit(Credlab_Left - 330, Credlab_Top);
}

void IntroCon::ShowIntro(int w, int h) {
    // The timers come first: without its picture the splash still closes,
    // places the indicators and has the edit buffer asked for.
    TimerCredit->setInterval(60);
    TimerStart->start();
    TimerCredit->start();
    place(w, h);
    SoftSupCap->hide();
    URLCAP->hide();
    QrNButOK->hide();
    // The credits restart from the top on every show.
    Credlab->CR = 0;
    const QSize picture = Pictures::appSplash().size();
    SplImg->setGeometry(Picleft, Pictop, picture.width(), picture.height());
    show();
    // From here the splash draws the maker line at 380 - 10 = 370.
    Splach_Support::state().appSplash_Height = 380;
}

void IntroCon::ShowAbout(int w, int h) {
    place(w, h);
    SoftSupCap->show();
    URLCAP->show();
    QrNButOK->show();
    Credlab->CR = 0;
    SoftSupCap->move(Picleft + SoftSupCap_Left, Pictop + SoftSupCap_Top);
    URLCAP->move(Picleft + URLCAP_Left, Pictop + URLCAP_Top);
    QrNButOK->move(Picleft + QrNButOK_Left, Pictop + QrNButOK_Top);
    const QSize picture = Pictures::appSplash().size();
    SplImg->setGeometry(Picleft, Pictop, picture.width(), picture.height());
    // Clicks are counted afresh, so two new mouse-downs are needed to close.
    DblC = 0;
    AboutOn = true;
    show();
    TimerCredit->setInterval(150);
    TimerCredit->start();
}

void IntroCon::HideMe() {
    setVisible(false);
    // Also moved off-screen and shrunk.
    setGeometry(-100, -1000, 10, 10);
    AboutOn = false;
    DblC = 0;
}

void IntroCon::TimerCredit_Action() { Credlab->FireImg(); }

void IntroCon::TimerStart_Action() {
    // Acts only on the sixth tick, 6 x 400 ms = 2.4 s after the start.
    if (++g3 != 6) return;
    if (onSixthTick) onSixthTick();
    TimerStart->stop();
    TimerCredit->stop();
    TimerClose->start();
}

void IntroCon::TimerClose_Action() {
    // The callback runs before the panel hides.
    if (onClosed) onClosed();
    setVisible(false);
}

void IntroCon::QrNButOK_Action() { HideMe(); }

void IntroCon::URLCAP_MouseDown() { Seams::webPages().open(supportPage()); }

bool IntroCon::Event_MouseDown() {
    ++DblC;
    // In the splash clicks are counted but close nothing.
    if (AboutOn && DblC > 1) HideMe();
    return true;
}

void IntroCon::mousePressEvent(QMouseEvent* e) {
    Event_MouseDown();
    // Accepted so the press goes no further up.
    e->accept();
}

void IntroCon::paintEvent(QPaintEvent*) {
    QPainter g(this);
    // A translucent veil over the window; in the About box a black box starts 6 pixels above the
    // support caption, 60 high and 70 wider, and with the caption at 340 and the link at 362 it
    // covers both.
    g.fillRect(rect(), QColor(0, 0, 0, kVeilAlpha));
    if (SoftSupCap->isVisible()) {
        QPainterPath box;
        box.addRoundedRect(QRectF(SoftSupCap->x(), SoftSupCap->y() - 6, SoftSupCap->width() + 70, 60), 2.5, 2.5);
        g.fillPath(box, Qt::black);
    }
}

void IntroCon::Paint_Splash(QPainter& g) const {
    const QImage& picture = Pictures::appSplash();
    if (picture.isNull()) return;
    g.drawImage(QRect(QPoint(0, 0), picture.size()), picture);
    g.setFont(namedFont("System", 12, true));
    g.setPen(QColor(0xD7, 0xD7, 0xD7));
    g.drawText(Version_Left, Version_Top, QStringLiteral("Version. ") + QStringLiteral(ZERU5_VERSION));
    const int textWidth = int(g.fontMetrics().horizontalAdvance(makerLine()));
    // Centred: a 600-pixel picture and a 300-pixel line start it at 150.
    g.drawText((picture.width() - textWidth) / 2, makerBaseline(), makerLine());
}

int IntroCon::makerBaseline() const {
    // After the first splash the line moves down to where the About box's
    // support caption and link stand; the About box keeps it at its first
    // place, above them, so that nothing is drawn over it.
    const int height = AboutOn ? Splach_Support::State{}.appSplash_Height : Splach_Support::state().appSplash_Height;
    return height - 10;
}
