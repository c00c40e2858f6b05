/*
 * Paints program list rows in three views by way of a shared picture cache. drawRow gathers
 * everything a row shows into a RowContent, which, with the surface, is also the cache key.
 * RowCache then either copies a stored picture or calls paint, which lays the row out with
 * RowPainter. The public painters only pick the view, and drawListRow and Drag_Program pick a
 * painter from the row height.
 */
#include "model/ui/ProgramRows.h"

#include "model/Declaration_Module.h"
#include "model/ui/RowCache.h"
#include "model/ui/RowPainter.h"

#include <QFont>
#include <QPainter>

namespace QRN_programRows {
namespace {
using namespace ProgramRowInk;

enum class View { Expanded, NamesCategories, NamesOnly };

// Everything a row shows, read from the program at paint time.
struct RowContent {
    View view = View::NamesOnly;
    bool selected = false;
    bool numbered = false;
    bool arp = false;
    bool uni = false;
    int margin = 0;
    // QImage::cacheKey changes when the picture is replaced or modified, so rows painted on an
    // older ground no longer match.
    qint64 ground = 0;  // the LCD picture's identity
    QString number, name, category, tempo;

    friend bool operator==(const RowContent&, const RowContent&) = default;
    // Hashes every field that == compares, so equal contents always hash alike, as QCache needs.
    friend size_t qHash(const RowContent& c, size_t seed = 0) {
        return qHashMulti(seed, int(c.view), c.selected, c.numbered, c.arp, c.uni, c.margin, c.ground, c.number, c.name,
                          c.category, c.tempo);
    }
};

QString groundOf(View view) {
    return view == View::NamesOnly ? QStringLiteral("MoLCD_sm.bmp") : QStringLiteral("MoLCD.bmp");
}

RowContent contentOf(View view, const QImage& ground, const QRN_program& program, bool selected, int bank, int prog,
                     int margin) {
    RowContent c;
    c.view = view;
    c.selected = selected;
    c.margin = margin;
    c.ground = ground.cacheKey();
    c.numbered = bank >= 0;
    if (c.numbered) c.number = Declaration_Module::FormatPrg(bank, prog);
    c.name = program.Name();
    // Fields a view does not show stay empty, so they never split that view's cache entries.
    if (view != View::NamesOnly) {
        // Reading the category repairs a bad byte; a row never changes the
        // program, so the repair happens on a copy.
        QRN_program probe = program;
        c.category = probe.Category();
    }
    if (view == View::Expanded) {
        c.arp = program.Arp_ON();
        c.uni = program.is_Unison();
        c.tempo = program.is_BPM();
    }
    return c;
}

void paint(const RowContent& c, QPainter& g, const QRect& row, const QFont& base) {
    RowPainter r(g, row, c.selected, base);
    const bool small = c.view == View::NamesOnly;
    // Text baselines sit 13 pixels down on the small names-only ground and 15 on the other views.
    const int line = small ? 13 : 15;
    r.background(groundOf(c.view));
    if (c.numbered) r.text(kNumber, 6, line, c.number);
    r.text(kName, 50, line, c.name);
    if (c.view == View::Expanded)
        r.text(kCategoryInk, 50, 30, c.category);
    else if (c.view == View::NamesCategories)
        r.text(kCategoryInk, 100, 28, c.category);
    // The marks are placed from the right edge: at width 300 and margin 24, ARP starts at x 182,
    // UNI at 204 and the tempo at 226.
    if (c.view == View::Expanded) {
        const int w = r.width();
        if (c.arp) r.text(kArpInk, w - 94 - c.margin, 42, QStringLiteral("ARP"));
        if (c.uni) r.text(kUni, w - 72 - c.margin, 42, QStringLiteral("UNI"));
        r.text(kTempo, w - 50 - c.margin, 42, c.tempo);
    }
    r.bottomLine();
}

// A whole strip of 32 banks of expanded rows fits at ratio 1, with room
// for the lists beside it.
RowCache<RowContent>& rowPictures() {
    // The budget is in bytes; RowCache counts costs in KiB, so 48 MiB gives a limit of 49152.
    static RowCache<RowContent> cache(48 * 1024 * 1024, RowPainter::baseFont());
    return cache;
}

void drawRow(View view, const QRN_program& program, bool selected, int bank, int prog, QPainter& g, const QRect& row,
             int margin) {
    // The ground is fetched here only for its cache key and the opacity check; background() looks
    // it up again by name when painting.
    const QImage& ground = Pictures::get(groundOf(view));
    const RowContent content = contentOf(view, ground, program, selected, bank, prog, margin);
    // The lambda holds content by reference, and content outlives it because draw calls it before
    // returning.
    rowPictures().draw(g, row, content, RowPainter::groundIsOpaque(ground, selected, row.height()),
                       [&content](QPainter& p, const QRect& r, const QFont& base) { paint(content, p, r, base); });
}

}  // namespace

void ROW_DRAW_exp(const QRN_program& program, bool selected, int bank, int prog, QPainter& g, const QRect& row,
                  int margin) {
    drawRow(View::Expanded, program, selected, bank, prog, g, row, margin);
}

void ROW_DRAW_ncat(const QRN_program& program, bool selected, int bank, int prog, QPainter& g, const QRect& row) {
    drawRow(View::NamesCategories, program, selected, bank, prog, g, row, 0);
}

void ROW_DRAW_nn(const QRN_program& program, bool selected, int bank, int prog, QPainter& g, const QRect& row) {
    drawRow(View::NamesOnly, program, selected, bank, prog, g, row, 0);
}

void drawListRow(const QRN_program& program, bool selected, int bank, int prog, QPainter& g, const QRect& row) {
    if (row.height() == 48)
        ROW_DRAW_exp(program, selected, bank, prog, g, row, 24);
    else if (row.height() == 20)
        ROW_DRAW_nn(program, selected, bank, prog, g, row);
    else
        ROW_DRAW_ncat(program, selected, bank, prog, g, row);
}

QImage Drag_Program(const QRN_program& program, int bank, int prog, int width, int height) {
    // qMax keeps the image non-null at a zero size, while the row rectangle keeps the size as
    // given.
    QImage picture(qMax(1, width), qMax(1, height), QImage::Format_ARGB32_Premultiplied);
    // An unselected row shows the LCD picture over this fill; where that picture is missing, the
    // result stays transparent.
    picture.fill(Qt::transparent);
    QPainter g(&picture);
    const QRect row(0, 0, width, height);
    if (height == 20)
        ROW_DRAW_nn(program, false, bank, prog, g, row);
    else if (height == 32)
        ROW_DRAW_ncat(program, false, bank, prog, g, row);
    else
        ROW_DRAW_exp(program, false, bank, prog, g, row, 0);
    return picture;
}

}  // namespace QRN_programRows
