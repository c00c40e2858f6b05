#pragma once
// The credits strip of the splash and about panel: a heading and ten names
// climbing slowly over the part of the splash picture that lies under the
// strip. Each step is painted into an off-screen picture first, so a
// half-drawn frame never reaches the screen.

#include <QImage>
#include <QStringList>
#include <QWidget>

class IntroCon;

class CreditClass : public QWidget {
public:
    explicit CreditClass(IntroCon* panel, QWidget* parent);

    QImage CRPIC;  // what the strip shows
    int CR = 0;    // the scroll offset in pixels
    QStringList NSS;

    // One animation step: paint the frame, then show it.
    void FireImg();
    // Paints the current frame into CRPIC and moves the text up 3 pixels.
    void MakeCredit();
    // A fresh CRPIC holding the splash picture's area at (left, top).
    void InitCredit(int left, int top);
    static QStringList GetCredits();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QImage blank() const;
    void copyPicture(QImage& into, int left, int top) const;
    IntroCon* panel_;
};
