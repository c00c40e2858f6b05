#include "perform/ui/KeyState.h"

#include "base/StateReset.h"
#include "perform/Key_Play_Module.h"
#include "widgets/ui/StatWin.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace KeyState {
namespace {

// Codes for keys the player does not use: above the polled range.
constexpr int kOtherKeys = 1000;

// Where typed letters are text (a name, a search), they stay text; an open
// menu takes its letters too.
bool typesText(const QWidget* w) { return w->testAttribute(Qt::WA_InputMethodEnabled); }

// A note, octave or velocity key, typed without a command modifier.
bool playerKey(const QKeyEvent& e) {
    if (e.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    return !e.text().isEmpty() && Key_Play_Module::keyCodeOf(e.text().at(0)) >= 0;
}

class Recorder final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress:
            case QEvent::KeyRelease: {
                const auto* e = static_cast<QKeyEvent*>(event);
                if (!e->isAutoRepeat()) {
                    if (event->type() == QEvent::KeyPress)
                        state().down.insert(codeOf(*e));
                    else
                        state().down.remove(codeOf(*e));
                }
                if (event->type() == QEvent::KeyPress && playsHere(watched, *e)) {
                    // Taken here, at the first widget that would see it, so the
                    // control with the focus cannot eat it and no window
                    // plays it a second time on its way up; the player itself
                    // lets a held key's repeats pass.
                    keyboardPlayer().isShortcut(e->text(), true);
                    return true;
                }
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

private:
    static bool playsHere(QObject* watched, const QKeyEvent& e) {
        if (!watched->isWidgetType() || !playerKey(e) || QApplication::activePopupWidget()) return false;
        return !typesText(static_cast<QWidget*>(watched));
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
