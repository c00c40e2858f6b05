#pragma once
// The main window's menu bar: ten menus built from one table, each item
// running its command code through the command registry. Items of a bank
// array share a name and a code and carry their bank number (0-15) as data,
// which the command is given as its index.
//
// Shortcut texts are written the way the menus show them on a Mac ("Cmd",
// "Option", "Shift", "Control" joined by "+"); ModPop::keySequence turns them
// into this platform's keys. Menu
// titles carry no access key, so Alt+letter stays free for the Parameters
// shortcuts. "Last Changed" takes Shift+C: a plain C is a note of the
// computer keyboard, and a plain-letter shortcut would silence it.

#include "base/Port.h"
#include "midi/CommandCodes.h"

#include <QKeySequence>
#include <QString>
#include <QWidget>
#include <vector>

class QWidget;

class QMenuBar;

namespace MenuEdit {

enum class Kind { Title, Item, Separator, Submenu, BankArray, AppItem, QuitItem };

struct Entry {
    Kind kind;
    const char* parent;  // the menu or submenu holder, by name; empty for a title
    const char* name;
    const char* caption;
    const char* shortcut;  // Mac text, empty for none
    Command command = Command::None;
    bool (*enabled)() = nullptr;  // the rule the item is enabled by; none: always
};

// Every entry of the bar in order of creation.
const std::vector<Entry>& entries();

// Builds the ten menus on the bar; every action also goes to `shortcutHost`
// so its shortcut works while the bar is hidden (full screen).
void build(QMenuBar& bar, QWidget* shortcutHost);

// The Edit menu's Undo and Redo in `window`: each names the step it takes
// back or again; every item with an enable rule is enabled by it.
void showUndoSteps(QWidget& window);

// The application object's own bar: "Edit" > "Voice". It has no parent, so
// the platform shows it where it has an application-wide menu bar. Made at
// its first call; its item calls appBarPort, so the item works whenever the
// bar is made.
QMenuBar* MenuBarApp();

// Where the application bar's "Voice" item goes.
class AppBarPort {
public:
    virtual ~AppBarPort() = default;
    virtual void voice() {}
};
inline Port<AppBarPort> appBarPort;

}  // namespace MenuEdit
