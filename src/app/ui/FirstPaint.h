#pragma once
// Runs work once, right after a widget's first paint: the paint is finished
// and on its way to the screen before the work starts. Header-only and Qt
// Widgets only, so the bare window the start-up bench compares with uses the
// very same hook.

#include "base/MinorFaults.h"

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>

namespace FirstPaint {

class Hook : public QObject {
public:
    Hook(QWidget& painted, std::function<void()> work) : QObject(&painted), work_(std::move(work)) {
        painted.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // After this paint has been delivered and flushed.
            QTimer::singleShot(0, watched, std::move(work_));
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> work_;
};

// The hook belongs to the widget and goes with it.
inline void then(QWidget& painted, std::function<void()> work) { new Hook(painted, std::move(work)); }

// Set for the start-up bench: the program leaves at its first paint, at
// once, without saving or tearing anything down. It first writes on its
// standard output when the paint was done, on the system's steady clock
// (nanoseconds), and the minor page faults it took to get there, so the
// bench measures the start-up alone and not the exit.
inline bool exitRequested() { return qEnvironmentVariableIsSet("ZERU5_EXIT_AT_FIRST_PAINT"); }
inline void exitAt(QWidget& painted) {
    then(painted, [] {
        const auto at = std::chrono::steady_clock::now().time_since_epoch();
        const long faults = MinorFaults::process();
        std::printf("first paint %lld faults %ld\n", static_cast<long long>(std::chrono::nanoseconds(at).count()),
                    faults);
        std::fflush(nullptr);
        std::_Exit(0);
    });
}

}  // namespace FirstPaint
