// The computer keyboard played as the desktop delivers its keys: to the
// window in front and the control that has its focus, with the keyboard's
// auto-repeat while a key is held. Each held key gives the simulated
// instrument one note-on and, once let go, one note-off.
#include "PerformInput.h"
#include "editor/ui/EditX.h"
#include "perform/ui/VPiano.h"
#include "support/HangGuard.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <algorithm>

namespace {

using PerformInput::Bytes;
using PerformInput::msg;

class KeysInFront : public PerformInput::ShownEditor {
protected:
    // Brings the window to the front as a click on it does.
    void toFront(QWidget& w) {
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w, kHangGuardMs));
    }
    // A key as the platform hands it to the application's window in front.
    void key(QEvent::Type type, Qt::Key k, bool repeat = false) {
        const QString text = QChar(char('a' + (k - Qt::Key_A)));
        QWindow* front = QGuiApplication::focusWindow();
        ASSERT_NE(front, nullptr);
        QTest::simulateEvent(front, type == QEvent::KeyPress, k, Qt::NoModifier, text, repeat);
    }
    // Six keys held down together, each repeating, then let go.
    void playChord() {
        const Qt::Key keys[] = {Qt::Key_Z, Qt::Key_S, Qt::Key_X, Qt::Key_D, Qt::Key_C, Qt::Key_V};
        for (Qt::Key k : keys) key(QEvent::KeyPress, k);
        for (int round = 0; round < 3; ++round)
            for (Qt::Key k : keys) key(QEvent::KeyPress, k, true);
        for (Qt::Key k : keys) key(QEvent::KeyRelease, k);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !editor.window->TimerNote()->isActive(); }, kHangGuardMs));
    }
    // The note-ons and, after them, the note-offs the instrument received,
    // each in note order (the release poll ends notes in its own order).
    std::pair<Bytes, Bytes> notesReceived() {
        Bytes ons, offs;
        for (const QByteArray& m : sim.received()) {
            if ((m.at(0) & 0xF0) == 0x90) {
                EXPECT_TRUE(offs.empty()) << "a note-on after a release";
                ons.push_back(m);
            } else if ((m.at(0) & 0xF0) == 0x80) {
                offs.push_back(m);
            }
        }
        std::sort(ons.begin(), ons.end());
        std::sort(offs.begin(), offs.end());
        return {ons, offs};
    }
    // Gives each control of the main window that takes a click's focus the
    // focus in turn and plays a note.
    void playOnEveryControl(int& controls);
    static std::pair<Bytes, Bytes> onceEach(std::initializer_list<int> notes) {
        Bytes ons, offs;
        for (int n : notes) {
            ons.push_back(msg(0x90, n, 100));
            offs.push_back(msg(0x80, n, 100));
        }
        return {ons, offs};
    }
};

TEST_F(KeysInFront, TheMainWindowPlaysRightAfterStart) {
    toFront(*editor.window);
    playChord();
    EXPECT_EQ(notesReceived(), onceEach({36, 37, 38, 39, 40, 41}));
}

// A click on a button or a list of the main window gives it the focus; the
// note keys play all the same.
TEST_F(KeysInFront, TheMainWindowPlaysWhicheverControlHasTheFocus) {
    toFront(*editor.window);
    int controls = 0;
    for (const char* page : {"ParametersOscillators", "FileProgramBanks"}) {
        StartedEditor::choose(*editor.window, QString::fromLatin1(page));
        playOnEveryControl(controls);
    }
    EXPECT_GT(controls, 1);
}

void KeysInFront::playOnEveryControl(int& controls) {
    for (QWidget* w : editor.window->findChildren<QWidget*>()) {
        if (!w->isVisible() || !(w->focusPolicy() & Qt::ClickFocus) || w->testAttribute(Qt::WA_InputMethodEnabled))
            continue;
        w->setFocus(Qt::MouseFocusReason);
        if (QApplication::focusWidget() != w) continue;
        ++controls;
        sim.clearLog();
        key(QEvent::KeyPress, Qt::Key_Z);
        key(QEvent::KeyRelease, Qt::Key_Z);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !editor.window->TimerNote()->isActive(); }, kHangGuardMs));
        EXPECT_EQ(notesReceived(), onceEach({36})) << w->metaObject()->className();
    }
}

TEST_F(KeysInFront, ThePianoInFrontPlaysEachHeldKeyOnce) {
    StartedEditor::choose(*editor.window, QStringLiteral("OptionsVPiano"));
    ASSERT_NE(VPiano::existing(), nullptr);
    toFront(*VPiano::existing());
    playChord();
    EXPECT_EQ(notesReceived(), onceEach({36, 37, 38, 39, 40, 41}));
}

TEST_F(KeysInFront, AFieldThatTakesTextKeepsItsLetters) {
    QLineEdit field;
    toFront(field);
    key(QEvent::KeyPress, Qt::Key_Z);
    key(QEvent::KeyRelease, Qt::Key_Z);
    EXPECT_EQ(field.text(), QStringLiteral("z"));
    EXPECT_EQ(notesReceived(), onceEach({}));
}

}  // namespace
