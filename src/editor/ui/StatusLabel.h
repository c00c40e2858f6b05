#pragma once
// A one- or two-line status text drawn into a picture of its own: a plain
// caption, or a line describing a parameter message sent (CaptionTRN) or
// received (CaptionREC) by its NRPN number and value. The top bar keeps two,
// hidden.

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QWidget>

class StatusLabel : public QWidget {
public:
    explicit StatusLabel(QWidget* parent = nullptr);

    QString xCaption;
    QString TextFont;
    int FontSize = 0;
    QColor ForeColor;
    bool Bold = false;
    int Justif = 0;
    int OffsetTop = 0;
    int CommandFlag = 0;
    QColor BackColor;
    QImage PPP;  // null until InitializeMe
    QStringList MessIn;

    void setBounds(int left, int top, int w, int h);
    void InitializeMe(const QString& caption, const QString& font, int size, const QColor& text, bool bold,
                      int justification, const QColor& back);
    void Caption(const QString& text);
    void CaptionTRN(int nrpn, int value);
    void CaptionREC(int nrpn, int value);
    void reDraw(bool erase);

    // The two lines the two operations compose; an empty first line from
    // CaptionTRN means "leave the label as it is".
    static QStringList linesTRN(int nrpn, int value);
    static QStringList linesREC(int nrpn, int value);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void drawTwoLines(const QString& first, const QString& second);
};
