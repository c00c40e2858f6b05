/*
 * Paints ON-LINE or OFF-LINE, chosen by the transport's ON_LINE flag at paint time, centred in a
 * 48 by 12 widget. Repaints come from two timers. The one-shot TimerONLINE is started by the
 * check-timer adapter that installAsOnLineCheck registers. outputWatch repeats at the same
 * interval and repaints only when the output check reports true.
 */
#include "midi/ui/OnLineClass.h"

#include "midi/N_o_t_e_s.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPointer>

OnLineClass::OnLineClass(QWidget* parent) : QWidget(parent) {
    resize(48, 12);
    setAttribute(Qt::WA_TranslucentBackground);
    TimerONLINE.setSingleShot(true);
    TimerONLINE.setInterval(N_o_t_e_s::kOnLineCheckMs);
    connect(&TimerONLINE, &QTimer::timeout, this, [this] { TimerONLINE_Action(); });
    outputWatch.setInterval(N_o_t_e_s::kOnLineCheckMs);
    connect(&outputWatch, &QTimer::timeout, this, [this] {
        if (N_o_t_e_s::Output_check()) Status();
    });
    outputWatch.start();
}

void OnLineClass::Status() { update(); }

QString OnLineClass::word() {
    return MidiTransport::state().ON_LINE ? QStringLiteral("ON-LINE") : QStringLiteral("OFF-LINE");
}

void OnLineClass::TimerONLINE_Action() { Status(); }

namespace {
class CheckTimer : public OnLineTimerPort {
public:
    explicit CheckTimer(OnLineClass* indicator) : indicator_(indicator) {}
    void armOnLineTimer() override {
        // The QPointer is null once the indicator is gone, so arming after that does nothing.
        if (indicator_) indicator_->TimerONLINE.start();
    }

private:
    QPointer<OnLineClass> indicator_;
};
}  // namespace

Registration OnLineClass::installAsOnLineCheck() {
    return N_o_t_e_s::onLineTimerPort.install(std::make_shared<CheckTimer>(this));
}

void OnLineClass::paintEvent(QPaintEvent*) {
    QPainter g(this);
    QFont font(QStringLiteral("System"));
    font.setPointSize(8);
    font.setBold(true);
    g.setFont(font);
    g.setPen(QColor(0xF0, 0xF0, 0xF0));
    const QString text = word();
    // The text is centred by its measured width, and the baseline sits 2 pixels above the bottom
    // edge.
    const int x = (width() - QFontMetrics(font).horizontalAdvance(text)) / 2;
    g.drawText(x, height() - 2, text);
}
