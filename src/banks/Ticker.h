#pragma once
// A single-shot timer that belongs to one transfer. The transfer windows pace
// their work with these; fireNow() runs the action as the tick would, so tests
// and benchmarks drive a whole transfer without waiting.

#include <QTimer>
#include <functional>

class Ticker {
public:
    explicit Ticker(std::function<void()> action) : action_(std::move(action)) {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, [this] { action_(); });
    }
    Ticker(const Ticker&) = delete;
    Ticker& operator=(const Ticker&) = delete;

    void start(int ms) { timer_.start(ms < 0 ? 0 : ms); }
    void stop() { timer_.stop(); }
    bool isActive() const { return timer_.isActive(); }
    int interval() const { return timer_.interval(); }
    // The timer itself, for a test's clock to watch.
    QTimer& timer() { return timer_; }
    // Stops the timer and runs its action at once.
    void fireNow() {
        timer_.stop();
        action_();
    }

private:
    QTimer timer_;
    std::function<void()> action_;
};
