// zeru5-gallery DIR: every page into DIR/<name>.png and DIR/contact-sheet.png.
#include "Gallery.h"

#include "widgets/ui/AppStyle.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstdio>

namespace Gallery {

// A function-local static is built on first use. Page objects in other translation units can
// therefore register during static initialisation whatever the order of those units.
std::vector<Entry>& pages() {
    static std::vector<Entry> all;
    return all;
}

// Each Page adds itself to the registry when it is constructed, with its name read as Latin-1.
Page::Page(const char* name, Make make) { pages().push_back({QString::fromLatin1(name), std::move(make)}); }

}  // namespace Gallery

namespace {

// Lays the shots out in a grid, row by row. perRow is (2400 - 32 + 14) / (460 + 14) = 5. For
// example, twelve shots give 3 rows and a height of 3 * 332 + 32 = 1028. With no shots, rows is 0,
// max lifts it to 1, and the height is 364.
QImage contactSheet(const std::vector<std::pair<QString, QImage>>& shots) {
    constexpr int kWidth = 2400, kMargin = 16, kCellW = 460, kCellH = 300, kLabelH = 18, kGap = 14;
    const int perRow = std::max(1, (kWidth - 2 * kMargin + kGap) / (kCellW + kGap));
    const int rows = (int(shots.size()) + perRow - 1) / perRow;
    QImage sheet(kWidth, std::max(1, rows) * (kCellH + kLabelH + kGap) + 2 * kMargin, QImage::Format_RGB32);
    sheet.fill(QColor(38, 38, 42));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setPen(QColor(230, 230, 230));
    for (size_t i = 0; i < shots.size(); ++i) {
        const int col = int(i) % perRow, row = int(i) / perRow;
        const QRect cell(kMargin + col * (kCellW + kGap), kMargin + row * (kCellH + kLabelH + kGap), kCellW, kCellH);
        // Scaling keeps the aspect ratio, and the image is drawn at the cell's top-left corner, so
        // narrower shots are not centred.
        const QImage scaled = shots[i].second.scaled(cell.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        p.drawImage(cell.topLeft(), scaled);
        // The name goes in an 18-pixel strip starting 2 pixels below the cell.
        p.drawText(QRect(cell.left(), cell.bottom() + 2, kCellW, kLabelH), Qt::AlignLeft | Qt::AlignVCenter,
                   shots[i].first);
    }
    return sheet;
}

}  // namespace

int main(int argc, char** argv) {
    // The platform must be chosen before QApplication is constructed, or it has no effect.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The pages write settings and stores as the windows do; they go to a
    // folder of the run's own, so a musician's files are never touched and
    // every run starts from the same first start.
    QTemporaryDir settings;
    // A ZERU5_PREFS_DIR that is already set is kept. The temporary folder is removed when settings
    // goes out of scope as main returns.
    if (!qEnvironmentVariableIsSet("ZERU5_PREFS_DIR") && settings.isValid())
        qputenv("ZERU5_PREFS_DIR", settings.path().toLocal8Bit());
    QApplication app(argc, argv);
    app.setStyle(new AppStyle);  // the editor's own style
    if (argc < 2) {
        std::fprintf(stderr, "usage: zeru5-gallery DIR [name-filter]\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    const QString filter = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    if (!QDir().mkpath(dir)) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    // The copy is sorted, so the registry keeps its order while pictures and the sheet come out in
    // name order.
    auto entries = Gallery::pages();
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    std::vector<std::pair<QString, QImage>> shots;
    int failures = 0;
    for (const auto& entry : entries) {
        // The filter is a case-sensitive substring of the page name; an empty filter keeps every
        // page.
        if (!filter.isEmpty() && !entry.name.contains(filter)) continue;
        std::unique_ptr<QWidget> widget = entry.make ? entry.make() : nullptr;
        if (!widget) {
            std::fprintf(stderr, "%s: nothing to show\n", qPrintable(entry.name));
            ++failures;
            continue;
        }
        // With WA_DontShowOnScreen the widget is shown without a window appearing. processEvents
        // then lets pending layout and paint events run before grab.
        widget->setAttribute(Qt::WA_DontShowOnScreen);
        widget->show();
        QApplication::processEvents();
        const QImage shot = widget->grab().toImage();
        widget->hide();
        if (!shot.save(dir + QLatin1Char('/') + entry.name + QStringLiteral(".png"))) {
            std::fprintf(stderr, "%s: cannot write the picture\n", qPrintable(entry.name));
            ++failures;
            continue;
        }
        shots.emplace_back(entry.name, shot);
        std::printf("%s %dx%d\n", qPrintable(entry.name), shot.width(), shot.height());
    }
    // The sheet is written even when no page matched, and a sheet that cannot be saved counts as
    // one failure.
    if (!contactSheet(shots).save(dir + QStringLiteral("/contact-sheet.png"))) ++failures;
    std::printf("%zu pages, contact sheet in %s/contact-sheet.png\n", shots.size(), qPrintable(dir));
    // The exit status is 1 if any page failed to build or save, otherwise 0.
    return failures == 0 ? 0 : 1;
}
