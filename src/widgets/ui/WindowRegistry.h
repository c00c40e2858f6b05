#pragma once
// Windows that exist once, are made when first asked for and are destroyed
// when they close. Each lives in a WindowSlot: `open()` gives the window,
// making a fresh one when none exists or the last one has closed, and
// `find()` gives it only while it is open, so a closed window is never
// touched. Closing deletes the window later; the slot already counts it as
// gone from the moment it closes.
//
//     inline WindowSlot<StatWin> statWin;       // beside the window's class
//     statWin.open().show();

#include <QPointer>
#include <QWidget>
#include <functional>

template <class W>
class WindowSlot {
public:
    using Make = std::function<W*()>;
    WindowSlot() : make_([] { return new W(); }) {}
    explicit WindowSlot(Make make) : make_(std::move(make)) {}
    WindowSlot(const WindowSlot&) = delete;
    WindowSlot& operator=(const WindowSlot&) = delete;

    // The open window, or a new one (not yet shown).
    W& open() {
        if (W* w = find()) return *w;
        W* w = make_();
        w->setAttribute(Qt::WA_DeleteOnClose);
        window_ = w;
        return *w;
    }

    // The window while it is open; nullptr once it has closed.
    W* find() const {
        if (!window_) return nullptr;
        // Qt clears WA_DeleteOnClose when it schedules the deletion of a
        // closed window; a modal dialog clears it for the time of exec() and
        // is deleted as soon as exec() returns, so it is visible all along.
        if (window_->testAttribute(Qt::WA_DeleteOnClose) || window_->isVisible()) return window_.data();
        return nullptr;
    }

    // Destroys the window now, without closing it (for a reset between tests).
    void destroy() { delete window_.data(); }

private:
    Make make_;
    QPointer<W> window_;
};
