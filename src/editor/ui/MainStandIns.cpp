/*
 * Panels for the generator views, drawn as a dark box with a grey border and their title centred
 * in bold. Each panel owns a filter container that is kept hidden.
 */
#include "editor/ui/MainStandIns.h"

#include "editor/ui/EditX.h"

#include <QPainter>
#include <QTimer>

namespace MainStandIn {

GeneratorPanel::GeneratorPanel(const QString& title, QWidget* parent)
    : QWidget(parent), GFT(*new GenFilters_cont(this)), title_(title) {
    GFT.hide();
}

void GeneratorPanel::setBounds(int left, int top, int w, int h) {
    // Sets the geometry only when it differs, so a layout pass that changes nothing causes no move
    // or resize event.
    if (geometry() != QRect(left, top, w, h)) setGeometry(left, top, w, h);
}

void GeneratorPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0x1A, 0x1A, 0x1C));
    p.setPen(QColor(0x80, 0x80, 0x88));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    QFont f = font();
    f.setPixelSize(18);
    f.setBold(true);
    p.setFont(f);
    p.drawText(rect(), Qt::AlignCenter, title_);
}

SndMutCont::SndMutCont(QWidget* parent) : GeneratorPanel(QStringLiteral("PROGRAM GENETICS"), parent) {}

}  // namespace MainStandIn
