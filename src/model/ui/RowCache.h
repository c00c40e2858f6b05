#pragma once
// Pictures of rows already painted, so that repainting a long list copies
// pixels instead of laying out and rasterising every text again.
//
// A row is kept only where copying its picture gives the very pixels that
// painting it would: its ground is opaque (nothing under the row shows
// through), the painter moves by whole pixels and neither scales, rotates nor
// blends, and the picture is drawn by the same code at the same pixel ratio,
// in the same pixel format and with the font resolved as the target painter
// resolves it. Anywhere else the row is painted directly.

#include "base/StateReset.h"

#include <QCache>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>

#include <memory>
#include <optional>

namespace ProgramRowInk {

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
    // A blank picture of this surface and a painter set up like the target.
    QImage blank() const;
    void setUp(QPainter& p) const;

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
        const QImage* picture = nullptr;
        if (surface) {
            const Key key{content, *surface};
            picture = pictures_.object(key);
            if (!picture) picture = keep(key, paint);
        }
        if (picture)
            g.drawImage(row.topLeft(), *picture);
        else
            paint(g, row, g.font());
        g.restore();
    }

    void clear() {
        pictures_.clear();
        scratch_ = QImage();
        scratchSurface_ = RowSurface();
    }

private:
    struct Key {
        Content content;
        RowSurface surface;
        friend bool operator==(const Key&, const Key&) = default;
        friend size_t qHash(const Key& k, size_t seed = 0) { return qHashMulti(seed, k.content, k.surface); }
    };
    // The new picture of the row, or null when it alone would exceed the budget.
    template <class Paint>
    const QImage* keep(const Key& key, Paint& paint) {
        // Rows are painted on one scratch picture per surface, whose paint
        // engine stays with it, and copied out: setting up an engine for
        // every new row would double the cost of a first paint.
        if (scratchSurface_ != key.surface) {
            scratch_ = key.surface.blank();
            scratchSurface_ = key.surface;
        }
        const qsizetype cost = qMax<qsizetype>(1, scratch_.sizeInBytes() / 1024);
        if (cost > pictures_.maxCost()) return nullptr;
        {
            QPainter p(&scratch_);
            key.surface.setUp(p);
            paint(p, QRect(QPoint(0, 0), key.surface.size), key.surface.font);
        }
        auto picture = std::make_unique<QImage>(scratch_.copy());
        const QImage* kept = picture.get();
        pictures_.insert(key, picture.release(), cost);
        return kept;
    }

    QCache<Key, QImage> pictures_;
    QFont base_;
    QImage scratch_;
    RowSurface scratchSurface_;
};

}  // namespace ProgramRowInk
