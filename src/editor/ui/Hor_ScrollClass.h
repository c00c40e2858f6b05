#pragma once
// The captioned scroll bar of the navigation bar: a value 0..Max moved by
// clicks, drags and the wheel, with a caption on its thumb that the host
// supplies at every paint.
//
// A gesture tells the host through Changed *before* the value is stored: the
// host still sees the old thumb, and a SetPosition the host makes from inside
// Changed is overwritten by the gesture's value. The picture scroll bar
// (LscrollClass) does the opposite; both orders are relied on.

#include <QString>
#include <QWidget>
#include <functional>

class Hor_ScrollClass : public QWidget {
public:
    explicit Hor_ScrollClass(QWidget* parent = nullptr);

    qint64 mValue = 0;
    qint64 Max = 100;
    qint64 Orient = 0;
    qint64 LargeChange = 10;
    qint64 slidSize = 50;

    // Raised by a gesture that changes the value (before it is stored).
    std::function<void(int)> Changed;
    // Asked at every paint for the thumb's caption; unset means no caption.
    std::function<QString()> GetCaption;

    void SetPosition(qint64 value, bool raise);
    void SetValue(qint64 value);
    void Increase(qint64 delta);
    int CalculateTop() const;
    void reDraw(bool erase);

    // Gestures in control coordinates; the Qt events call these.
    bool Event_MouseDown(int x, int y);
    void Event_MouseDrag(int x, int y);
    bool Event_MouseWheel(int deltaX, int deltaY);

    QImage f_Scroll_Hor() const;
    QImage f_Thumb_H() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    bool dragging_ = false;
};
