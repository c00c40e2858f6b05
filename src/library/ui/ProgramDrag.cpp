/*
 * Bridges the drag broker and Qt's drag and drop. A drag item carries the tag as text plus the
 * broker's token under drag_Class_Prg::Mime, and accepts and claim pass both back to the broker,
 * which rules on them. exec runs the drag to its end and then tells the broker it ended.
 * deliverDrop accepts a claimed drop but defers the delivery to the event loop.
 */
#include "library/ui/ProgramDrag.h"

#include "widgets/ui/Pictures.h"

#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>

namespace ProgramDrag {

QMimeData* makeMimeData(const QString& tag) {
    auto* mime = new QMimeData;
    mime->setText(tag);
    mime->setData(drag_Class_Prg::Mime, drag_Class_Prg::broker().token());
    return mime;
}

QImage get_DragPicture(const drag_Class_Prg& broker) {
    // A black 160 by 48 image. When something is dragged, the left 240 by 48 of the LCD picture is
    // scaled into it, then the first name is drawn in amber and, for more than one, "... " and the
    // last name below.
    QImage picture(160, 48, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::black);
    if (broker.DRAG_COUNT == 0) return picture;
    QPainter g(&picture);
    const QImage& lcd = Pictures::get(QStringLiteral("MoLCD.bmp"));
    if (!lcd.isNull()) g.drawImage(QRect(0, 0, 160, 48), lcd, QRect(0, 0, 240, 48));
    QFont font = g.font();
    font.setPixelSize(12);
    font.setBold(false);
    g.setFont(font);
    g.setPen(QColor(236, 182, 19));
    g.drawText(6, 15, broker.DRAG[0]->trimName());
    if (broker.DRAG_COUNT != 1)
        g.drawText(6, 31, QStringLiteral("... ") + broker.DRAG[size_t(broker.DRAG_COUNT - 1)]->trimName());
    return picture;
}

void exec(QWidget* source, const QString& tag) {
    auto* drag = new QDrag(source);
    drag->setMimeData(makeMimeData(tag));
    drag->setPixmap(QPixmap::fromImage(get_DragPicture(drag_Class_Prg::broker())));
    // Blocks until drop or cancel; copy is the default action.
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
    // Runs however the drag ended, so the broker is reset after a cancel too.
    drag_Class_Prg::broker().dragEnded();
}

bool accepts(const QMimeData* mime) {
    return mime && drag_Class_Prg::broker().accepts(mime->text(), mime->data(drag_Class_Prg::Mime));
}

std::optional<ClaimedDrag> claim(const QMimeData* mime, const void* list, int listBank) {
    if (!mime) return std::nullopt;
    return drag_Class_Prg::broker().claim(mime->text(), mime->data(drag_Class_Prg::Mime), list, listBank);
}

bool acceptIfOurs(QDropEvent* e) {
    if (!accepts(e->mimeData())) {
        e->ignore();
        return false;
    }
    e->acceptProposedAction();
    return true;
}

void deliverDrop(QDropEvent* e, QObject* context, const void* list, int listBank,
                 std::function<void(const ClaimedDrag&)> deliver) {
    // The list's address serves as its identity for the claim, together with the bank it stands
    // for.
    std::optional<ClaimedDrag> drag = claim(e->mimeData(), list, listBank);
    if (!drag) {
        e->ignore();
        return;
    }
    e->acceptProposedAction();
    // Queued, so deliver runs after dropEvent, and the source's exec, have returned. The claimed
    // drag is moved into the lambda, and the call is tied to context's lifetime.
    QMetaObject::invokeMethod(
        context, [d = std::move(*drag), deliver = std::move(deliver)] { deliver(d); }, Qt::QueuedConnection);
}

}  // namespace ProgramDrag
