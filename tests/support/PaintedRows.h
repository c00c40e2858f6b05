#pragma once
// What a program list paints from now on: each row's name as the mirror held
// it when the row was drawn.
#include "library/ui/List_Box_Class.h"
#include "model/Declaration_Module.h"
#include "model/QRN_program.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <initializer_list>
#include <map>

class PaintedRows {
public:
    // The list shows bank `bank` of the mirror.
    PaintedRows(List_Box_Class& list, int bank) : list_(list), paint_(list.CellPaint) {
        list.CellPaint = [this, bank](QPainter& g, const QRect& cell, int row, bool selected) {
            if (const ProgramPtr p = Declaration_Module::mirrorSlot(bank, row)) names[row] = p->trimName();
            paint_(g, cell, row, selected);
        };
    }
    ~PaintedRows() { list_.CellPaint = paint_; }
    PaintedRows(const PaintedRows&) = delete;
    PaintedRows& operator=(const PaintedRows&) = delete;

    // Paints what is due, until a turn of the event loop paints no row of
    // any of the lists, then forgets what was painted so far.
    static void settle(std::initializer_list<PaintedRows*> lists) {
        const QDeadlineTimer guard(10000);  // against a list that never rests
        bool painted = true;
        while (painted && !guard.hasExpired()) {
            for (PaintedRows* l : lists) l->names.clear();
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
            painted = false;
            for (PaintedRows* l : lists) painted = painted || !l->names.empty();
        }
        for (PaintedRows* l : lists) l->names.clear();
    }
    void settle() { settle({this}); }
    // The name row was painted with since settle(), once the paints asked
    // for so far have been handed on, and nothing else has run: a change
    // asks for its paint before it returns, and what the event loop would
    // paint later for other reasons must not stand in for it.
    QString after(int row) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        return names.count(row) ? names[row] : QStringLiteral("(not painted)");
    }
    std::map<int, QString> names;

private:
    List_Box_Class& list_;
    decltype(List_Box_Class::CellPaint) paint_;
};
