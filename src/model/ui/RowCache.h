#pragma once
// Pictures of rows already painted, so that repainting a long list copies
// pixels instead of laying out and rasterising every text again.
//
// A row is kept only where copying its picture gives the very pixels that
// painting it would: its ground is opaque (nothing under the row shows
// through), the painter moves by whole device pixels, scales by the pixel
// ratio alone and neither rotates nor blends, and the picture was painted by the same code at the same pixel
// ratio, in the same pixel format and with the font resolved alike. Anywhere
// else the row is painted directly.

#include "base/StateReset.h"

#include <QCache>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>

#include <memory>
#include <optional>

namespace ProgramRowInk {

// The image g paints on; only for a painter RowSurface::of accepted.
const QImage& targetImage(const QPainter& g);
// The device pixels of row in g's target image, or nothing unless painting
// the row there reaches every one of them: the row lies wholly inside the
// image, the painter's clip and the clip the window system set (the region
// being repainted).
std::optional<QRect> paintedWhole(const QPainter& g, const QRect& row);

// What, besides its content, decides a row's pixels.
struct RowSurface {
    QSize size;     // logical pixels
    int ratio = 1;  // device pixels per logical pixel
    QImage::Format format = QImage::Format_Invalid;
    int dpiX = 0, dpiY = 0;
    QFont font;  // the base font as the target painter resolves it
    // The family it is drawn with: a font substitution registered later
    // changes it while the font itself compares equal.
    QString family;
    int hints = 0;

    // The surface of a row of this size on g, or nothing when a copied
    // picture could differ from painting the row on g directly. g's font is
    // taken as the base font already resolved.
    static std::optional<RowSurface> of(const QPainter& g, QSize size);

    friend bool operator==(const RowSurface&, const RowSurface&) = default;
    friend size_t qHash(const RowSurface& s, size_t seed = 0) {
        return qHashMulti(seed, s.size.width(), s.size.height(), s.ratio, int(s.format), s.dpiX, s.dpiY, s.font,
                          s.family, s.hints);
    }
};

// Keeps pictures of rows by their content (anything with == and qHash that
// holds all a row shows) and the surface; least recently used go first once
// the pictures would take more than the budget.
template <class Content>
class RowCache {
public:
    // base: the font rows start from, before the painter resolves it.
    RowCache(qsizetype budgetBytes, const QFont& base) : pictures_(budgetBytes / 1024), base_(base) {
        // Pictures are only ever a copy of what painting gives; dropping them
        // changes nothing but the time the next paint takes.
        StateReset::add("RowCache", [this] { clear(); });
    }

    // Paints one row into `row` of g: paint(QPainter&, const QRect&, const
    // QFont& base) draws it, base being the font resolved for g. opaque:
    // paint covers the whole row.
    template <class Paint>
    void draw(QPainter& g, const QRect& row, const Content& content, bool opaque, Paint&& paint) {
        g.save();
        g.setFont(base_);
        const std::optional<RowSurface> surface = opaque ? RowSurface::of(g, row.size()) : std::nullopt;
        if (!surface) {
            paint(g, row, g.font());
        } else if (const Key key{content, *surface}; const QImage* picture = pictures_.object(key)) {
            g.drawImage(row.topLeft(), *picture);
        } else {
            // A new row costs no more than painting it: it is painted in
            // place and its pixels are then read back, where every one of
            // them was painted.
            paint(g, row, g.font());
            if (const std::optional<QRect> pixels = paintedWhole(g, row)) keep(key, g, *pixels);
        }
        g.restore();
    }

    void clear() { pictures_.clear(); }

private:
    struct Key {
        Content content;
        RowSurface surface;
        friend bool operator==(const Key&, const Key&) = default;
        friend size_t qHash(const Key& k, size_t seed = 0) { return qHashMulti(seed, k.content, k.surface); }
    };
    // Keeps the pixels of the target image of g, unless they alone would
    // exceed the budget.
    void keep(const Key& key, const QPainter& g, const QRect& pixels) {
        const QImage& target = targetImage(g);
        const qsizetype bytes = qsizetype(pixels.width()) * pixels.height() * target.depth() / 8;
        const qsizetype cost = qMax<qsizetype>(1, bytes / 1024);
        if (cost > pictures_.maxCost()) return;
        auto picture = std::make_unique<QImage>(target.copy(pixels));
        picture->setDevicePixelRatio(key.surface.ratio);
        pictures_.insert(key, picture.release(), cost);
    }

    QCache<Key, QImage> pictures_;
    QFont base_;
};

}  // namespace ProgramRowInk
