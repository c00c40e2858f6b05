#pragma once
// Drawing helpers the shared controls build their faces with.

#include <QColor>
#include <QFont>
#include <QImage>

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

// The "System" font at a text size given in pixels.
QFont systemFont(int pixelSize, bool bold = false);

}  // namespace PictureDraw_Module
