#pragma once
// What the performance tests send and read back: a three-byte channel
// message, and a mouse event as the desktop delivers it to a control.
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

}  // namespace PerformInput
