#pragma once
// The widget side of the drag broker: the drag item (text tag plus our
// private type), the drag picture, the start of a drag and the claim of a
// drop by a list.

#include "library/drag_Class_Prg.h"

#include <QImage>
#include <functional>
#include <optional>

class QDropEvent;
class QMimeData;
class QObject;
class QWidget;

namespace ProgramDrag {

// The drag item of the drag the broker has just started.
QMimeData* makeMimeData(const QString& tag);
// 160 x 48: the LCD ground, the first carried name and, for several, "... "
// and the last one's.
QImage get_DragPicture(const drag_Class_Prg& broker);
// Runs the drag from source (returns when it ends) and resets the broker
// wherever it was released.
void exec(QWidget* source, const QString& tag);
// Whether a drag item is a live drag of ours.
bool accepts(const QMimeData* mime);
std::optional<ClaimedDrag> claim(const QMimeData* mime, const void* list, int listBank);
// Accepts a drag entering or moving over a target when it is ours, ignores
// it otherwise; answers which.
bool acceptIfOurs(QDropEvent* e);
// Claims the drop for list, accepts it, and delivers the claimed drag once
// the drop event is over (so questions come after the drag has ended);
// ignores a drop that is not ours.
void deliverDrop(QDropEvent* e, QObject* context, const void* list, int listBank,
                 std::function<void(const ClaimedDrag&)> deliver);

}  // namespace ProgramDrag
