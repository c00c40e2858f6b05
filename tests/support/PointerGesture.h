#pragma once
// The pointer at a point of a window, as the window system delivers it: to
// whichever widget lies there, with the pointer's place in that widget, sent
// at once so that nothing else runs between the gestures.

#include "support/HangGuard.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <initializer_list>

// Where `at` of `window` lies in the widget under it; null when none.
inline QWidget* widgetAt(QWidget& window, const QPoint& at, QPointF& local) {
    QWidget* under = window.childAt(at);
    if (under) local = under->mapFrom(&window, at);
    return under;
}

// Waits until `target`, or a widget inside it, is what lies at each of
// `points` of `window`: for a while something may lie over it (the main
// window's start-up splash covers the window from 200 ms after the open
// for some 2.5 s). True the moment it is, before the event loop runs again,
// so gestures sent before the test lets the loop run reach the target;
// false when it is still covered after the guard.
inline bool waitUncovered(QWidget& window, const QWidget& target, std::initializer_list<QPoint> points,
                          int guardMs = kHangGuardMs) {
    return QTest::qWaitFor(
        [&] {
            for (const QPoint& at : points) {
                const QWidget* under = window.childAt(at);
                if (under != &target && !target.isAncestorOf(under)) return false;
            }
            return true;
        },
        guardMs);
}

// The wheel turned by `angle` eighths of a degree (positive away from the
// user), with no move before it. Returns the widget that got it.
inline QWidget* wheelAt(QWidget& window, const QPoint& at, int angle) {
    QPointF local;
    QWidget* under = widgetAt(window, at, local);
    if (!under) return nullptr;
    QWheelEvent wheel(local, under->mapToGlobal(local), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(under, &wheel);
    return under;
}

// The pointer moved onto `at`, no button held. Returns the widget under it.
inline QWidget* moveAt(QWidget& window, const QPoint& at) {
    QPointF local;
    QWidget* under = widgetAt(window, at, local);
    if (!under) return nullptr;
    QMouseEvent move(QEvent::MouseMove, local, under->mapToGlobal(local), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(under, &move);
    return under;
}
