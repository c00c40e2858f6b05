#include "widgets/ui/WindowPlace.h"

#include "base/Seams.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace WindowPlace {
namespace {

bool isPlacedWindow(const QWidget* w) {
    // A picture taken of a window never shown has no place on the screen.
    if (!w || !w->isWindow() || w->testAttribute(Qt::WA_DontShowOnScreen)) return false;
    switch (w->windowType()) {
        case Qt::Popup:  // menus and drop-down lists place themselves beside what opened them
        case Qt::ToolTip:
        case Qt::Desktop:
            return false;
        default:
            return true;
    }
}

bool decorated(const QWidget* w) { return !(w->windowFlags() & Qt::FramelessWindowHint); }

// What the frame adds around the window. A window not yet on the screen
// has no frame to ask about on some desktops, so the frame of another
// decorated window of ours stands in for it.
QMargins frameMargins(const QWidget* window) {
    if (!decorated(window)) return {};
    if (const QWindow* h = window->windowHandle(); h && !h->frameMargins().isNull()) return h->frameMargins();
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other == window || !other->isVisible() || !decorated(other)) continue;
        if (const QWindow* h = other->windowHandle(); h && !h->frameMargins().isNull()) return h->frameMargins();
    }
    return {};
}

class Watch final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The show event comes before the window reaches the screen, so it
        // never shows at the place it asked for first.
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (isPlacedWindow(w)) keepOnScreen(w);
        }
        return QObject::eventFilter(watched, event);
    }
};

QObject* theWatch = nullptr;

}  // namespace

QRect fitted(QRect frame, const QRect& area, QSize minimum) {
    if (frame.width() > area.width()) frame.setWidth(std::max(area.width(), minimum.width()));
    if (frame.height() > area.height()) frame.setHeight(std::max(area.height(), minimum.height()));
    // Past the right or bottom edge: moved back; then past the left or top
    // edge (also when larger than the area): its top-left corner shows, where
    // the title bar and the menus are.
    frame.moveLeft(std::max(std::min(frame.left(), area.right() - frame.width() + 1), area.left()));
    frame.moveTop(std::max(std::min(frame.top(), area.bottom() - frame.height() + 1), area.top()));
    return frame;
}

void keepOnScreen(QWidget* window) {
    // Full screen, maximised and minimised windows are the desktop's to place.
    if (!isPlacedWindow(window) ||
        (window->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    const QMargins m = frameMargins(window);
    const QSize extra(m.left() + m.right(), m.top() + m.bottom());
    const QRect frame(window->pos(), window->size() + extra);
    const QRect inside = fitted(frame, Seams::screen().availableGeometry(), window->minimumSize() + extra);
    if (inside.size() != frame.size()) window->resize(inside.size() - extra);
    if (inside.topLeft() != frame.topLeft()) window->move(inside.topLeft());
}

void installWatch() {
    if (theWatch || !QCoreApplication::instance()) return;
    theWatch = new Watch(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(theWatch);
}

}  // namespace WindowPlace
