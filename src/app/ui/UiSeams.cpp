/*
 * Implements the core's prompt, menu, file-dialog, screen and web-page seams with Qt, and installs
 * each one on its port under a single registration. Prompts run modal message boxes over the
 * active window. Menus are built from item trees and return the chosen item's tag. File dialogs
 * turn filter lists into Qt filter strings. A QApplication must exist before any seam is used.
 */
#include "app/ui/UiSeams.h"

#include "base/Seams.h"
#include "widgets/ui/MesQ.h"

#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <QWindow>

namespace UiSeams {
namespace {

// Every box is made on the heap and watched: the window it is shown over
// may close itself (on MIDI input, on a timer) and be deleted inside the
// box's own event loop, taking the box with it. A box gone that way counts
// as closed without an answer.
QMessageBox::StandardButton runBox(QMessageBox::Icon icon, const QString& text, QMessageBox::StandardButtons buttons,
                                   QMessageBox::StandardButton defaultButton) {
    // The QPointer turns null if the box is deleted with its parent during exec, which the check
    // after exec relies on.
    QPointer<QMessageBox> box = new QMessageBox(icon, QString(), text, buttons, QApplication::activeWindow());
    box->setDefaultButton(defaultButton);
    box->exec();
    if (!box) return QMessageBox::NoButton;
    const QMessageBox::StandardButton answer = box->standardButton(box->clickedButton());
    // Deleted here only after the QPointer has shown the box is still alive.
    delete box.data();
    return answer;
}

class DesktopPrompt final : public Seams::Prompt {
public:
    bool askYesNo(const QString& text) override {
        // No is the default, so Enter declines.
        return runBox(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
               QMessageBox::Yes;
    }
    bool askYesNoDefaultYes(const QString& text) override {
        // The same question, with Yes as the default.
        return runBox(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) ==
               QMessageBox::Yes;
    }
    int askThreeButton(const QString& text, Seams::ThreeButtons buttons) override { return MesQ::ask(text, buttons); }
    void message(const QString& text) override {
        // The answer is ignored; the call only returns once the box is dismissed.
        runBox(QMessageBox::Information, text, QMessageBox::Ok, QMessageBox::Ok);
    }
};

// Recurses into children: an item with children becomes a submenu, and its own tag is never
// returned. Only checked items are made checkable, so unchecked items show no check mark.
void fillMenu(QMenu& menu, const std::vector<Seams::MenuItem>& items) {
    for (const Seams::MenuItem& item : items) {
        if (item.separator) {
            menu.addSeparator();
        } else if (!item.children.empty()) {
            QMenu* sub = menu.addMenu(item.text);
            sub->setEnabled(item.enabled);
            fillMenu(*sub, item.children);
        } else {
            QAction* a = menu.addAction(item.text);
            a->setData(item.tag);
            a->setEnabled(item.enabled);
            if (item.checked) {
                a->setCheckable(true);
                a->setChecked(true);
            }
        }
    }
}

class DesktopMenus final : public Seams::Menus {
public:
    int popup(const std::vector<Seams::MenuItem>& items, int xOffset) override {
        // Opens at the cursor moved left by xOffset: a cursor at (500,300) with offset 40 opens
        // the menu at (460,300).
        return run(items, QCursor::pos() - QPoint(xOffset, 0));
    }
    int popupAt(const std::vector<Seams::MenuItem>& items, QPoint at) override { return run(items, at); }

private:
    // Returns the chosen action's tag, or -1 when the menu is dismissed.
    static int run(const std::vector<Seams::MenuItem>& items, QPoint at) {
        QMenu menu;
        fillMenu(menu, items);
        QAction* chosen = menu.exec(at);
        return chosen ? chosen->data().toInt() : -1;
    }
};

// A filter named Patches with suffixes syx and mid, followed by All with suffix *, gives "Patches
// (*.syx *.mid);;All (*.*)".
QString filterText(const std::vector<Seams::FileFilter>& filters) {
    QStringList parts;
    for (const Seams::FileFilter& f : filters) {
        QStringList globs;
        for (const QString& s : f.suffixes) globs << QStringLiteral("*.") + s;
        parts << f.name + QStringLiteral(" (") + globs.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return parts.join(QStringLiteral(";;"));
}

class DesktopDialogs final : public Seams::FileDialogs {
public:
    QString openFile(const QString& title, const std::vector<Seams::FileFilter>& filters,
                     const QString& folder) override {
        // QFileDialog returns an empty string when the user cancels.
        return QFileDialog::getOpenFileName(QApplication::activeWindow(), title, folder, filterText(filters));
    }
    QString saveFile(const QString& title, const QString& suggestedName,
                     const std::vector<Seams::FileFilter>& filters) override {
        return QFileDialog::getSaveFileName(QApplication::activeWindow(), title, suggestedName, filterText(filters));
    }
};

class DesktopScreen final : public Seams::Screen {
public:
    QRect availableGeometry() override {
        QScreen* s = QGuiApplication::primaryScreen();
        // Without a primary screen, a fixed 1280×800 rectangle at the origin is returned.
        return s ? s->availableGeometry() : QRect(0, 0, 1280, 800);
    }
    QMargins frameMargins(const QWindow& window) override { return window.frameMargins(); }
};

class DesktopWeb final : public Seams::WebPages {
public:
    void open(const QString& url) override { QDesktopServices::openUrl(QUrl(url)); }
};

}  // namespace

Registration installDesktopSeams() {
    // The five registrations are joined by together, so the one returned keeps every seam
    // installed for as long as it lives.
    std::vector<Registration> parts;
    // Each desktop seam straight on its port, as every other receiver is.
    parts.push_back(Seams::promptPort.install(std::make_shared<DesktopPrompt>()));
    parts.push_back(Seams::menusPort.install(std::make_shared<DesktopMenus>()));
    parts.push_back(Seams::fileDialogsPort.install(std::make_shared<DesktopDialogs>()));
    parts.push_back(Seams::screenPort.install(std::make_shared<DesktopScreen>()));
    parts.push_back(Seams::webPagesPort.install(std::make_shared<DesktopWeb>()));
    return together(std::move(parts));
}

}  // namespace UiSeams
