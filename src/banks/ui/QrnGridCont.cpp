#include "banks/ui/QrnGridCont.h"

#include "widgets/ui/PictureDraw_Module.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

namespace {
constexpr int kBarWidth = 14;
}

QrnGridCont::QrnGridCont(QWidget* parent) : QWidget(parent), bar_(new QScrollBar(Qt::Vertical, this)) {
    bar_->hide();
    connect(bar_, &QScrollBar::valueChanged, this, [this](int v) {
        TopIndex = v;
        update();
    });
}

int QrnGridCont::visibleRows() const { return std::max(1, height() / std::max(1, RowHeight)); }
bool QrnGridCont::scrollBarShown() const { return !bar_->isHidden(); }

void QrnGridCont::fitScrollBar() {
    const int max = std::max(0, Rows - visibleRows());
    bar_->setGeometry(width() - kBarWidth, 0, kBarWidth, height());
    bar_->setRange(0, max);
    bar_->setPageStep(visibleRows());
    bar_->setVisible(max > 0);
}

void QrnGridCont::ResetTopIndex() {
    Row = -1;
    TopIndex = 0;
    fitScrollBar();
    bar_->setValue(0);
    update();
}

int QrnGridCont::get_Row(int, int y) const { return std::max(0, TopIndex + y / std::max(1, RowHeight)); }

void QrnGridCont::resizeEvent(QResizeEvent*) { fitScrollBar(); }

void QrnGridCont::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.fillRect(rect(), QColor(0x10, 0x10, 0x10));
    g.setFont(PictureDraw_Module::systemFont(11));
    const int right = width() - (scrollBarShown() ? kBarWidth : 0);
    for (int i = 0; i < visibleRows() + 1; ++i) {
        const int r = TopIndex + i;
        if (r >= Rows) break;
        const QRect line(0, i * RowHeight, right, RowHeight);
        g.fillRect(line,
                   r == Row ? QColor(0x00, 0x78, 0xD7) : (r % 2 ? QColor(0x1C, 0x1C, 0x1C) : QColor(0x16, 0x16, 0x16)));
        int x = 4;
        for (size_t c = 0; c < ColumnWidths.size(); ++c) {
            g.setPen(c == 0 ? QColor(0xE0, 0xB0, 0x40) : QColor(0xE8, 0xE8, 0xE8));
            const QString text = GetCaption ? GetCaption(r, int(c)) : QString();
            g.drawText(QRect(x, line.top(), ColumnWidths[c] - 4, RowHeight), Qt::AlignVCenter | Qt::AlignLeft, text);
            x += ColumnWidths[c];
        }
    }
}

void QrnGridCont::mousePressEvent(QMouseEvent* e) {
    const int r = get_Row(0, e->position().toPoint().y());
    if (r >= Rows) return;
    Row = r;
    update();
    if (ValueChanged) ValueChanged(r);
}

void QrnGridCont::wheelEvent(QWheelEvent* e) { bar_->setValue(bar_->value() - e->angleDelta().y() / 40); }
