#include "model/ui/RowCache.h"

#include <QCoreApplication>
#include <QFontInfo>
#include <QPaintEngine>
#include <QThread>

#include <cmath>

namespace ProgramRowInk {
namespace {

bool whole(qreal v) { return std::abs(v - std::round(v)) < 1e-9; }

}  // namespace

std::optional<RowSurface> RowSurface::of(const QPainter& g, QSize size) {
    // The pictures are shared state of the GUI thread only.
    const QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) return std::nullopt;
    QPaintEngine* engine = g.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || size.isEmpty()) return std::nullopt;
    // The pixels land in an image (a window's backing store or a picture):
    // the copy is drawn in that image's own format, so texts blend alike.
    QPaintDevice* target = engine->paintDevice();
    if (!target || target->devType() != QInternal::Image || target->depth() < 16) return std::nullopt;
    const qreal ratio = target->devicePixelRatio();
    if (!whole(ratio) || ratio < 1) return std::nullopt;
    const QTransform t = g.combinedTransform();
    if (t.type() > QTransform::TxTranslate || !whole(t.dx()) || !whole(t.dy())) return std::nullopt;
    if (g.compositionMode() != QPainter::CompositionMode_SourceOver || g.opacity() != 1.0) return std::nullopt;
    RowSurface s;
    s.size = size;
    s.ratio = int(std::round(ratio));
    s.format = static_cast<const QImage*>(target)->format();
    // Fonts resolve against the device the painter was opened on.
    s.dpiX = g.device()->logicalDpiX();
    s.dpiY = g.device()->logicalDpiY();
    s.font = g.font();
    s.family = QFontInfo(s.font).family();
    s.hints = int(g.renderHints());
    return s;
}

QImage RowSurface::blank() const {
    QImage picture(size * ratio, format);
    picture.setDevicePixelRatio(ratio);
    picture.setDotsPerMeterX(int(std::round(dpiX / 0.0254)));
    picture.setDotsPerMeterY(int(std::round(dpiY / 0.0254)));
    // The row covers it all; black only keeps stray memory out of sight.
    picture.fill(Qt::black);
    return picture;
}

void RowSurface::setUp(QPainter& p) const {
    p.setRenderHints(QPainter::RenderHints(hints));
    p.setFont(font);
}

}  // namespace ProgramRowInk
