#pragma once
// Drawing helpers the shared controls build their faces with.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <functional>

class QPainter;
class QWidget;

namespace PictureDraw_Module {

// Draws the whole picture with its top-left corner at (x, y), at its own size.
void draw_picture(QPainter& g, const QImage& picture, int x, int y);

// A copy of the picture with delta added to each colour channel (clamped to
// 0-255); alpha is kept, so transparent parts stay transparent.
QImage ChangeBrightnessAbsolutePX(const QImage& picture, int delta);

// A 32-bit off-screen picture of w x h logical pixels for a widget, sharp on
// a high-density screen.
QImage offscreen(const QWidget& w, int width, int height);

// Runs `draw` once per band of at most 64 rows of `area`, the painter clipped
// to the band: the pixels are those one drawing of the whole area gives. Qt
// hands a blend over 96 rows or more to worker threads it starts at the first
// such blend, which costs more than blending a panel on this thread; a
// panel's translucent or scaled fill goes through here.
void inRowBands(QPainter& g, const QRect& area, const std::function<void()>& draw);

// The "System" font at a text size given in pixels.
QFont systemFont(int pixelSize, bool bold = false);

}  // namespace PictureDraw_Module
