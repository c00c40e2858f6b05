/*
 * Builds the top strip's children at fixed places and then runs Event_Open, which labels the three
 * buttons and parks both status lines hidden at y -500. setBounds changes only what differs and,
 * when the size changed, calls Event_Resized itself, which stretches the ParBar from x 325 to the
 * right edge. joinTransport gives the transport the MIDI lamps and a timer port whose arm starts
 * the single-shot on-line timer; that timer's timeout runs TimerONLINE_Action. paintEvent draws
 * the background picture twice.
 */
#include "editor/ui/TopFrame.h"

#include "editor/ui/ParBar.h"
#include "editor/ui/StatusLabel.h"
#include "midi/CommandCodes.h"
#include "midi/N_o_t_e_s.h"
#include "midi/ui/MIDIIndicator.h"
#include "midi/ui/OnLineClass.h"
#include "widgets/ui/Pictures.h"
#include "widgets/ui/QrNBut.h"

#include <QListWidget>
#include <QPainter>
#include <QPointer>

namespace {
// A y far above the bar's own area, so a status line moved there is outside the visible strip even
// if shown.
constexpr int kOutOfSight = -500;

// Both status lines share y 20, a 273 by 28 box and the System font; only the left edge differs
// (381 for StatT, 97 for StatR).
StatusLabel* statusLine(QWidget* parent, int left) {
    auto* s = new StatusLabel(parent);
    s->setGeometry(left, 20, 273, 28);
    s->TextFont = QStringLiteral("System");
    return s;
}

// A single button: it passes no place in a control array with its command.
QrNBut* button(QWidget* parent, int left) {
    // Every button sits on the ParBar's row (y 4, 15 high) and is 66 wide; only its left edge
    // differs.
    auto* b = new QrNBut(parent, -1);
    b->setGeometry(left, 4, 66, 15);
    return b;
}
}  // namespace

TopFrame::TopFrame(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    resize(1000, 79);
    // Starts 656 wide; Event_Resized later sets the width to the strip's width less 325.
    ParamBar_ = new ParBar(this);
    ParamBar_->setGeometry(kParBarLeft, 4, 656, 15);
    StatT_ = statusLine(this, 381);
    StatT_->hide();
    StatR_ = statusLine(this, 97);
    LBUG_ = new QListWidget(this);
    // Placed at y -84, above the strip's top edge, and hidden.
    LBUG_->setGeometry(576, -84, 360, 70);
    LBUG_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    LBUG_->hide();
    M_INDI_ = new MIDIIndicator(this);
    M_INDI_->setGeometry(7, 1, 44, 10);
    BUTM_ = button(this, 120);
    BUTB_ = button(this, 53);
    BUTG_ = button(this, 187);
    // One timeout per start, so the check runs once for each arm by CheckTimer.
    TimerONLINE_.setSingleShot(true);
    TimerONLINE_.setInterval(N_o_t_e_s::kOnLineCheckMs);
    connect(&TimerONLINE_, &QTimer::timeout, this, [this] { TimerONLINE_Action(); });
    STAT_OnLine_ = new OnLineClass(this);
    STAT_OnLine_->setGeometry(3, 9, 48, 12);
    // Runs last, because it uses the buttons and status lines created above.
    Event_Open();
}

TopFrame::~TopFrame() = default;

void TopFrame::Event_Open() {
    BUTB_->SetMe(QStringLiteral("BANKS"), int(Command::Banks), 201);
    BUTM_->SetMe(QStringLiteral("MIDI"), int(Command::MidiSetup), 201);
    BUTG_->SetMe(QStringLiteral("GLOBALS"), int(Command::Global), 201);
    StatR_->move(StatR_->x(), kOutOfSight);
    StatT_->move(StatT_->x(), kOutOfSight);
    StatR_->hide();
    StatT_->hide();
}

// Each mouse press empties the list and reports false.
bool TopFrame::LBUG_MouseDown() {
    LBUG_->clear();
    return false;
}

void TopFrame::TimerONLINE_Action() { STAT_OnLine_->Status(); }

void TopFrame::setBounds(int left, int top, int w, int h) {
    if (x() != left) move(left, y());
    if (y() != top) move(x(), top);
    // Comparing the size before and after means a change of both width and height still calls
    // Event_Resized once, and an unchanged placement calls it not at all.
    const QSize before = size();
    if (width() != w) resize(w, height());
    if (height() != h) resize(width(), h);
    // Stretched here rather than from resizeEvent: a hidden bar gets its
    // resize event only when shown.
    if (size() != before) Event_Resized();
}

void TopFrame::Event_Resized() {
    ++resizes;
    // Width is the strip's width less the bar's left edge, e.g. 1200 - 325 = 875; the bar then
    // runs its own Event_Resized.
    ParamBar_->resize(width() - ParamBar_->x(), ParamBar_->height());
    ParamBar_->Event_Resized();
}

namespace {
class CheckTimer : public OnLineTimerPort {
public:
    explicit CheckTimer(TopFrame* bar) : bar_(bar) {}
    void armOnLineTimer() override {
        if (bar_) bar_->TimerONLINE().start();
    }

private:
    // QPointer becomes null when the strip is destroyed, so an arm after that starts nothing.
    QPointer<TopFrame> bar_;
};
}  // namespace

// Each call installs a fresh CheckTimer; both installations are combined into the one Registration
// returned.
Registration TopFrame::joinTransport() {
    std::vector<Registration> parts;
    parts.push_back(M_INDI()->installAsMidiLamps());
    parts.push_back(N_o_t_e_s::onLineTimerPort.install(std::make_shared<CheckTimer>(this)));
    return together(std::move(parts));
}

void TopFrame::paintEvent(QPaintEvent*) {
    QPainter g(this);
    const QImage& back = Pictures::ParGBack();
    g.drawImage(0, 0, back);
    // The same picture is drawn a second time from x 950, near the right end of the strip's
    // 1000-pixel constructed width.
    g.drawImage(950, 0, back);
}
