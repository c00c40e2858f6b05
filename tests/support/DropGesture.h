#pragma once
// A drag of the rows a list has selected, from `row` of one list over row
// `onto` of another (or the same) and dropped there, as the toolkit
// delivers it.

#include "library/drag_Class_Prg.h"
#include "library/ui/List_Box_Class.h"
#include "library/ui/ProgramDrag.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <memory>

inline void dragOnto(List_Box_Class& from, int row, List_Box_Class& target, int onto) {
    std::unique_ptr<QMimeData> mime(ProgramDrag::makeMimeData(from.DragRow(row)));
    const QPoint at = target.visualRect(target.model()->index(onto, 0)).center();
    QDragEnterEvent enter(at, Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target.viewport(), &enter);
    QDragMoveEvent move(at, Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target.viewport(), &move);
    QDropEvent drop(at, Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    drop.setAccepted(false);
    QCoreApplication::sendEvent(target.viewport(), &drop);
    ASSERT_TRUE(drop.isAccepted());
    drag_Class_Prg::broker().dragEnded();
    QCoreApplication::sendPostedEvents();
}
