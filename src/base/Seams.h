#pragma once
// The seams through which the core reaches the desktop. Each is a port: the
// UI installs the real implementations at start-up and keeps the
// registrations, tests install recorders that answer. Each seam's interface
// is its own quiet default (nothing asked is answered Yes, nothing is chosen),
// so that core code never finds one missing.

#include "base/Port.h"

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QWindow;

namespace Seams {

// The buttons a three-button box shows; a hidden button leaves its place empty.
struct ThreeButtons {
    bool cancel = true;
    bool ok = true;
    bool no = true;
    bool operator==(const ThreeButtons&) const = default;
};

// Modal questions and message boxes.
class Prompt {
public:
    virtual ~Prompt() = default;
    // Yes/No question; true only for Yes.
    virtual bool askYesNo(const QString& /*text*/) { return false; }
    // The same question with Yes as the default button.
    virtual bool askYesNoDefaultYes(const QString& text) { return askYesNo(text); }
    // The three-button box "&Cancel", "&NO", "&OK" showing only the given
    // buttons: 1 OK, 2 NO, 0 Cancel (also for Escape and the window's close).
    virtual int askThreeButton(const QString& /*text*/, ThreeButtons /*buttons*/) { return 0; }
    // A plain message with one OK button.
    virtual void message(const QString& /*text*/) {}
};

// One item of a pop-up menu; a disabled or separator item never comes back.
struct MenuItem {
    QString text;
    int tag = -1;
    bool checked = false;
    bool enabled = true;
    bool separator = false;
    std::vector<MenuItem> children;  // a submenu when not empty
};

class Menus {
public:
    virtual ~Menus() = default;
    // Pops the menu up at the mouse pointer, moved xOffset pixels to the
    // left; the chosen item's tag, or -1.
    virtual int popup(const std::vector<MenuItem>& /*items*/, int /*xOffset*/ = 0) { return -1; }
    // Pops the menu up with its top-left corner at a screen position.
    virtual int popupAt(const std::vector<MenuItem>& items, QPoint) { return popup(items); }
};

// One file type of an open or save dialog.
struct FileFilter {
    QString name;          // "ZERU 5 Program"
    QStringList suffixes;  // {"zeru5_prog"}
};

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // Full path of the chosen file, or empty when cancelled. The open dialog
    // starts in `folder` ("" for the platform's choice); the save dialog's
    // suggested name may carry the folder it starts in.
    virtual QString openFile(const QString& /*title*/, const std::vector<FileFilter>& /*filters*/,
                             const QString& /*folder*/) {
        return {};
    }
    virtual QString saveFile(const QString& /*title*/, const QString& /*suggestedName*/,
                             const std::vector<FileFilter>& /*filters*/) {
        return {};
    }
};

// The road every open and save dialog takes: it starts where files of its
// kind were last taken from or put (DialogFolders) and remembers where the
// user went.
class FileDialogRoad {
public:
    QString openFile(const QString& title, const std::vector<FileFilter>& filters);
    QString saveFile(const QString& title, const QString& suggestedName, const std::vector<FileFilter>& filters);
};

class Screen {
public:
    virtual ~Screen() = default;
    // Available area of the main screen (less menu bars and docks), in the
    // desktop's coordinates: a top bar puts its top below 0.
    virtual QRect availableGeometry() { return {0, 0, 1280, 800}; }
    QSize availableSize() { return availableGeometry().size(); }
    // What the desktop's frame (title bar and borders) adds around the
    // window's client area, as far as the desktop has told it yet: most
    // desktops say nothing before the window is on the screen.
    virtual QMargins frameMargins(const QWindow&) { return {}; }
};

class WebPages {
public:
    virtual ~WebPages() = default;
    virtual void open(const QString& /*url*/) {}
};

inline Port<Prompt> promptPort;
inline Port<Menus> menusPort;
inline Port<FileDialogs> fileDialogsPort;
inline Port<Screen> screenPort;
inline Port<WebPages> webPagesPort;

inline Prompt& prompt() { return promptPort(); }
inline Menus& menus() { return menusPort(); }
inline FileDialogRoad fileDialogs() { return {}; }
inline Screen& screen() { return screenPort(); }
inline WebPages& webPages() { return webPagesPort(); }

// Installs a seam kept alive by the registration; the one installed before
// it is back when the registration ends. Installing nullptr installs nothing.
[[nodiscard]] Registration install(std::shared_ptr<Prompt> p);
[[nodiscard]] Registration install(std::shared_ptr<Menus> m);
[[nodiscard]] Registration install(std::shared_ptr<FileDialogs> d);
[[nodiscard]] Registration install(std::shared_ptr<Screen> s);
[[nodiscard]] Registration install(std::shared_ptr<WebPages> w);

// Folders. Each can be overridden from the environment, so that tests and a
// portable install never touch the user's own folders:
//   ZERU5_PREFS_DIR   the application folder itself (default <config>/Corvane)
//   ZERU5_RESOURCES   the Resources folder (default: see resourcesFolderBeside)
QString preferencesFolder();
QString resourcesFolder();
// The Resources folder for an executable in exeDir: the installed place
// <exe dir>/../share/zeru5-editor/Resources when it is there, else the
// build tree's <exe dir>/../Resources.
QString resourcesFolderBeside(const QString& exeDir);

}  // namespace Seams
