/*
 * Draws the credits strip. On each timer step MakeCredit() copies the splash picture's area under
 * the strip into CRPIC and draws the lines over it, shifted up by CR; FireImg() then has
 * paintEvent() put that picture on screen. MakeCredit reads the panel's Picleft and Pictop, so the
 * panel must place the picture first.
 */
#include "splash/ui/CreditClass.h"

#include "splash/ui/IntroCon.h"
#include "widgets/ui/Pictures.h"

#include <QPainter>

CreditClass::CreditClass(IntroCon* panel, QWidget* parent) : QWidget(parent), panel_(panel) {
    // Each step repaints the whole strip from its picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Clicks pass through to the widget beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    NSS = GetCredits();
    CRPIC = blank();
}

QStringList CreditClass::GetCredits() {
    return {QStringLiteral("Special thanks to:"),
            QString(),
            QStringLiteral("Ilka Marwen"),
            QStringLiteral("Tobin Restall"),
            QStringLiteral("Oriana Vesk"),
            QStringLiteral("Caspar Lindqvell"),
            QStringLiteral("Maren Oltuse"),
            QStringLiteral("Devran Achterby"),
            QStringLiteral("Selma Quorrin"),
            QStringLiteral("Jorik Pallendt"),
            QStringLiteral("Nadia Werstow"),
            QStringLiteral("Emrys Tolvane"),
            QString(),
            QString()};
}

QImage CreditClass::blank() const {
    const qreal ratio = devicePixelRatioF();
    // Sized in device pixels and filled black, so without a splash picture the strip shows black.
    QImage picture(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::black);
    return picture;
}

void CreditClass::copyPicture(QImage& into, int left, int top) const {
    const QImage& splash = Pictures::appSplash();
    if (splash.isNull()) return;
    QPainter g(&into);
    g.drawImage(QRect(QPoint(0, 0), size()), splash, QRect(QPoint(left, top), size()));
}

void CreditClass::InitCredit(int left, int top) {
    CRPIC = blank();
    copyPicture(CRPIC, left, top);
}

void CreditClass::MakeCredit() {
    // Remade when the strip's size or the pixel ratio changed since the last picture.
    if (CRPIC.size() != size() * CRPIC.devicePixelRatio()) CRPIC = blank();
    copyPicture(CRPIC, x() - panel_->Picleft, y() - panel_->Pictop);
    QPainter g(&CRPIC);
    g.setRenderHint(QPainter::TextAntialiasing);
    QFont f{QStringLiteral("System")};
    f.setPixelSize(13);
    f.setItalic(true);
    g.setFont(f);
    g.setPen(Qt::white);
    // Lines stand 16 pixels apart; with CR at 0 the first baseline is at 25, the second at 41.
    for (int i = 0; i < NSS.size(); ++i) g.drawText(10, 16 * i - CR + 25, NSS[i]);
    g.end();
    // The truncation makes CR grow by 3 each step: 0, 3, 6.
    CR = int(CR + 3.5);
}

void CreditClass::FireImg() {
    MakeCredit();
    update();
}

void CreditClass::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.drawImage(QPoint(0, 0), CRPIC);
}
