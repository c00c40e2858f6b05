#pragma once
// The mirror of the instrument's display: program number, name and category
// on an LCD picture. Its owners push the texts; a click opens the rename
// dialog on the edit buffer.

#include <QString>
#include <QWidget>

class OLEDClass : public QWidget {
public:
    explicit OLEDClass(QWidget* parent = nullptr);

    QString CurSndT;  // name
    QString CurSndC;  // category
    float ScaleWN = 0.0f;
    QString CurSndN;  // number

    void Event_Open();
    void setLCD(const QString& name, const QString& category, const QString& number);
    void ScaleMe(float factor);
    void reDraw(bool erase);
    void PaintLCD(QPainter& g);
    bool Event_MouseDown(int x, int y);
    void Event_MouseUp(int x, int y);

    // Design geometry at zoom 1, in the host's coordinates.
    static constexpr int kLeft = 60, kTop = 10, kWidth = 240, kHeight = 62;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
};
