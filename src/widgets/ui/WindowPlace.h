#pragma once
// Every window of ours opens inside the screen's available area
// (Seams::screen): where the place it asks for would leave part of it past
// an edge, or under a panel, it is moved in, and where it is larger than the
// area it is shrunk as far as its minimum size lets it. A watch on the whole
// application applies this to each window as it is shown, so a window that
// comes back at a remembered place comes back on screen.

#include <QRect>

class QWidget;

namespace WindowPlace {

// A window's frame rectangle moved and shrunk into `area`, no smaller than
// `minimum` (then its top-left corner stays inside).
QRect fitted(QRect frame, const QRect& area, QSize minimum);

// Moves (and where needed shrinks) the window so its frame lies inside the
// available area.
void keepOnScreen(QWidget* window);

// From now on every window is kept on screen as it is shown (once per run).
void installWatch();

}  // namespace WindowPlace
