#pragma once
// What the patch maker asks of the main window's folder, which sits above
// it: the display mirror placed in the window and the painting of the
// editor's parameter controls. The defaults draw nothing; MainTools answers.

#include "base/Port.h"

#include <QPointF>
#include <QString>

class QPainter;
class QWidget;
class QrNVirCont;

class PatchMakerLinks {
public:
    virtual ~PatchMakerLinks() = default;
    // A display mirror made as a child of parent (it places itself); null
    // for none.
    virtual QWidget* makeDisplay(QWidget* /*parent*/) { return nullptr; }
    // The name and category on a display makeDisplay made, no number.
    virtual void showOnDisplay(QWidget* /*display*/, const QString& /*name*/, const QString& /*category*/) {}
    // The control drawn as on the editor's panels, its top-left corner at `at`.
    virtual void paintControl(QPainter& /*g*/, QrNVirCont& /*control*/, QPointF /*at*/) {}
};

inline Port<PatchMakerLinks> patchMakerLinks;
