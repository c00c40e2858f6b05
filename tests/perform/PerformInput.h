#pragma once
// What the performance tests send and read back: a three-byte channel
// message, a mouse event as the desktop delivers it to a control, and the
// started editor shown with the simulated instrument on its output.
#include "midi/MidiPort.h"
#include "sim/ZeruSim.h"
#include "sim/ZeruSimPort.h"
#include "support/StartedEditor.h"

#include <gtest/gtest.h>
#include <QByteArray>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>
#include <vector>

namespace PerformInput {

using Bytes = std::vector<QByteArray>;

inline QByteArray msg(int status, int d1, int d2) {
    QByteArray m;
    m.append(char(status)).append(char(d1)).append(char(d2));
    return m;
}

// A left-button press, move (button held) or release at a control point.
inline void mouse(QWidget* w, QEvent::Type type, QPoint at) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// The editor started as main starts it and shown; what it sends reaches the
// simulated instrument.
class ShownEditor : public ::testing::Test {
protected:
    StartedEditor editor;
    ZeruSim sim;

    void SetUp() override {
        MidiPorts::setOutput(std::make_shared<ZeruSimPort>(sim));
        editor.window->show();
    }
    void TearDown() override { MidiPorts::setOutput(nullptr); }

    // The window a main-window menu item opens, as its class finds it.
    template <class Window>
    Window& openFromMenu(const QString& item) {
        StartedEditor::choose(*editor.window, item);
        Window* w = Window::existing();
        EXPECT_NE(w, nullptr);
        return *w;
    }
};

}  // namespace PerformInput
