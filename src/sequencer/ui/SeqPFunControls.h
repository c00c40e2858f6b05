#pragma once
// The functions window's own small controls: a one-line caption drawn in a
// chosen font and colours (SimpleLabel) and the bare LED track box
// (GF_CheckClass).

#include "widgets/ui/LedCheck.h"

#include <QColor>
#include <QImage>
#include <QWidget>

// An opaque label shows its caption centred on its own background; a
// transparent one draws it from x = 2 over whatever lies beneath. A label
// not yet initialised draws nothing.
class SimpleLabel : public QWidget {
    Q_OBJECT
public:
    explicit SimpleLabel(QWidget* parent = nullptr);

    QString TextFont;
    int FontSize = 0;
    QColor ForeColor{0, 0, 0};
    bool Bold = false;
    QColor BackColor{0, 0, 0};
    QImage PPP;  // the opaque label as last rendered, at its size then
    QString xCaption;
    bool Transp = false;

    void InitializeMe(const QString& caption, const QString& font, int size, bool bold, QColor back, QColor fore,
                      bool transparent);
    void Caption(const QString& text);
    void PaintMe(QPainter& g);
    void reDraw(bool erase = false);

    // The baseline of the caption, from the label's top.
    int baseline() const { return FontSize + 1; }
    QFont captionFont() const;

protected:
    void paintEvent(QPaintEvent*) override;
};

// The lamp alone at (0, 0), lit or unlit, whatever the box's size; a press
// flips it and raises Clicked.
class GF_CheckClass : public LedCheckBase {
    Q_OBJECT
public:
    explicit GF_CheckClass(QWidget* parent = nullptr) : LedCheckBase(parent) {}
    void PaintMe(QPainter& g);

protected:
    void paintEvent(QPaintEvent*) override;
};
