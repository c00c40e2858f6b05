#pragma once
// Waits until what a window asked to paint has been given to the window
// system, so a test reads the screen on that condition and not after some
// number of turns of the event loop. Qt paints a window on an update request
// posted to it; the wait hands on any such request at once and otherwise
// runs the event loop until one arrives. The deadline only guards against a
// hang: when nothing asks for a paint, the wait fails after it.
#include "support/HangGuard.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QPointer>
#include <QTest>
#include <QWidget>

class ShownPaints : public QObject {
public:
    explicit ShownPaints(QWidget& widget) : window_(widget.window()) { window_->installEventFilter(this); }
    ~ShownPaints() override {
        if (window_) window_->removeEventFilter(this);
    }
    ShownPaints(const ShownPaints&) = delete;
    ShownPaints& operator=(const ShownPaints&) = delete;

    // Paints what the window has asked for so far, until a turn of the
    // event loop brings it no paint, then waits for a paint asked for from
    // now on.
    void settle() {
        const QDeadlineTimer guard(10000);  // against a window that never rests
        do {
            updated_ = false;
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        } while (updated_ && !guard.hasExpired());
        updated_ = false;
    }
    // True once the window has painted since settle() and no paint it asked
    // for is waiting; false when none came before the deadline.
    bool shown(int deadlineMs = kHangGuardMs) {
        return QTest::qWaitFor(
            [this] {
                QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
                return updated_;
            },
            deadlineMs);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::UpdateRequest) updated_ = true;
        return false;
    }

private:
    QPointer<QWidget> window_;
    bool updated_ = false;
};
