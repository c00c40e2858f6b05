#include "model/ui/RowCache.h"

#include <QCoreApplication>
#include <QFontInfo>
#include <QPaintEngine>
#include <QRegion>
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
    // To device pixels: scaled by the ratio alone and moved by whole pixels.
    const QTransform t = g.deviceTransform();
    if (t.type() > QTransform::TxScale || t.m11() != ratio || t.m22() != ratio || !whole(t.dx()) || !whole(t.dy()))
        return std::nullopt;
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

const QImage& targetImage(const QPainter& g) { return *static_cast<const QImage*>(g.paintEngine()->paintDevice()); }

std::optional<QRect> paintedWhole(const QPainter& g, const QRect& row) {
    // Whole-pixel moves and a whole ratio: the row's device pixels are a
    // rectangle of whole pixels.
    const QRect pixels = g.deviceTransform().mapRect(QRectF(row)).toRect();
    if (!targetImage(g).rect().contains(pixels)) return std::nullopt;
    if (g.hasClipping() && !(QRegion(row) - g.clipRegion()).isEmpty()) return std::nullopt;
    // The system clip is in device pixels already; empty means none.
    const QRegion system = g.paintEngine()->systemClip();
    if (!system.isEmpty() && !(QRegion(pixels) - system).isEmpty()) return std::nullopt;
    return pixels;
}

}  // namespace ProgramRowInk
