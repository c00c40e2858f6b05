#pragma once
// Small painting aids shared by the frame's painted controls: the named
// "System" font at a text size given in pixels, and an off-screen picture
// that keeps the screen's pixel ratio so the frame stays sharp on HiDPI.

#include <QFont>
#include <QImage>
#include <QWidget>

namespace FramePaint {

// The desktop's default user-interface font at a text size in pixels
// (fractional sizes come from the zoom and are kept).
QFont systemFont(double pixelSize, bool bold = false);

// A transparent ARGB picture of logical size w x h for the widget's screen.
QImage canvas(const QWidget* on, int w, int h);

// The track of a horizontal scroll bar, w x 16: grey with a darker outline,
// the thumb picture at the value's offset and the caption centred on it.
QImage horizontalTrack(const QWidget* on, int w, qint64 value, qint64 max, const QImage& thumb, int thumbLength,
                       const QString& caption, const QColor& captionColour);

}  // namespace FramePaint
