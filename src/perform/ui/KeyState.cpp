#include "perform/ui/KeyState.h"

#include "base/StateReset.h"
#include "perform/Key_Play_Module.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace KeyState {
namespace {

// Codes for keys the player does not use: above the polled range.
constexpr int kOtherKeys = 1000;

class Recorder final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress:
            case QEvent::KeyRelease: {
                const auto* e = static_cast<QKeyEvent*>(event);
                if (e->isAutoRepeat()) break;
                if (event->type() == QEvent::KeyPress)
                    state().down.insert(codeOf(*e));
                else
                    state().down.remove(codeOf(*e));
                break;
            }
            case QEvent::ApplicationDeactivate:
                state().down.clear();
                break;
            case QEvent::ApplicationStateChange:
                if (static_cast<QApplicationStateChangeEvent*>(event)->applicationState() != Qt::ApplicationActive)
                    state().down.clear();
                break;
            default:
                break;
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

State& state() {
    static State keys;
    return keys;
}

int codeOf(const QKeyEvent& e) {
    const int key = e.key();
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        const int code = Key_Play_Module::keyCodeOf(QChar(key - Qt::Key_A + 'a'));
        if (code >= 0) return code;
    }
    return kOtherKeys + (key & 0xFFFF);
}

void installRecorder() {
    State& s = state();
    if (s.recorder || !QCoreApplication::instance()) return;
    s.recorder = new Recorder(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(s.recorder);
}

bool isDown(int code) { return state().down.contains(code); }

bool anyDown() { return !state().down.isEmpty(); }

}  // namespace KeyState

namespace {
StateReset::Entry resetState{"KeyState", [] { KeyState::state().reset(); }};
}  // namespace
