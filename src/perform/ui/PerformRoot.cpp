#include "perform/ui/PerformRoot.h"

#include "perform/Key_Play_Module.h"
#include "perform/ui/KeyState.h"
#include "widgets/ui/StatWin.h"

namespace Perform {
namespace {

class Player : public KeyboardPlayer {
public:
    bool isShortcut(const QString& key, bool flag) override { return Key_Piano_Module::isShortcut(key, flag); }
};

}  // namespace

Registration installWindows() {
    // The record outlives this registration: the application owns it, and
    // key presses are recorded from the first one on.
    KeyState::installRecorder();
    return keyboardPlayer.install(std::make_shared<Player>());
}

}  // namespace Perform
