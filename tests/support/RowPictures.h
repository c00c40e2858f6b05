#pragma once
// Helpers for tests that look at painted program rows.
#include "support/SeamRecorders.h"

#include <QBuffer>
#include <QImage>
#include <QRect>

// Pixels in the area whose colour is close to the ink: text is antialiased,
// so its colour shows fully only in the middle of the strokes.
inline int inkPixels(const QImage& img, const QRect& area, QRgb ink) {
    int n = 0;
    const QRect r = area.intersected(img.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb c = img.pixel(x, y);
            if (qAbs(qRed(c) - qRed(ink)) + qAbs(qGreen(c) - qGreen(ink)) + qAbs(qBlue(c) - qBlue(ink)) < 40) ++n;
        }
    return n;
}

// Both LCD pictures of one plain colour, in the test's Resources folder.
inline void writeLcdPictures(const TempFolders& folders, QRgb colour) {
    for (const char* name : {"MoLCD.bmp", "MoLCD_sm.bmp"}) {
        QImage lcd(240, 48, QImage::Format_RGB32);
        lcd.fill(colour);
        QByteArray bytes;
        QBuffer buf(&bytes);
        buf.open(QIODevice::WriteOnly);
        lcd.save(&buf, "BMP");
        folders.writeResource(QString::fromLatin1(name), bytes);
    }
}
