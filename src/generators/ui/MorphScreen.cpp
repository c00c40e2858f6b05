#include "generators/ui/MorphScreen.h"

#include "generators/GeneratParClass.h"
#include "widgets/ui/Pictures.h"

#include <QPainter>

MorphScreenClass::MorphScreenClass(QWidget* parent) : QWidget(parent) {
    // One copy of the whole picture paints every pixel.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

void MorphScreenClass::setBounds(int left, int top, int width, int height) {
    setGeometry(left, top, width, height);
    PPP = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
    PPP.fill(Qt::black);
}

void MorphScreenClass::paintEvent(QPaintEvent*) {
    // Before its first placing the canvas has no picture and draws nothing.
    if (PPP.isNull()) return;
    QPainter g(this);
    g.drawImage(0, 0, PPP);
}

void MorphGraph::InitializeMe(GeneratParClass& gen, int left, int top, int width, int height) {
    gen.mh_InitializeMe(left, top, width, height);
    mh_PPP_image = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
    mh_PPP_image.fill(Qt::black);
}

bool MorphGraph::SetGraph(GeneratParClass& gen, QImage& target, int step) {
    if (!gen.mh_SetColumns(step) || gen.mh_Par_End < 1 || mh_PPP_image.isNull()) return false;
    PaintGraph(gen, target);
    return true;
}

void MorphGraph::PaintGraph(const GeneratParClass& gen, QImage& target) {
    {
        QPainter g(&mh_PPP_image);
        // The background is drawn over the last graph, not cleared first:
        // the picture covers the whole graph.
        g.drawImage(0, 0, Pictures::morphpic());
        g.setBrush(Qt::NoBrush);
        const double w = gen.mh_Spacer;
        for (int c = 0; c <= gen.mh_Par_End; ++c) {
            g.setPen(QColor::fromRgb(gen.mh_Colour(c)));
            const double x = c * w;
            // A 1-pixel outline covers one pixel more than its rectangle.
            for (int y : {gen.mh_Par_MA[size_t(c)], gen.mh_Par_DA[size_t(c)], gen.mh_Par_RA[size_t(c)]})
                g.drawRect(QRectF(x, y, w - 1.0, 3.0));
        }
    }
    QPainter out(&target);
    out.drawImage(0, 0, mh_PPP_image);
}
