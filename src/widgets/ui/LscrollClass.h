#pragma once
// The picture scroll bar, vertical or horizontal, optionally bound to a list
// whose rows it scrolls. Unlike the captioned bar it stores a new position
// first and then raises Changed, whoever moved it (host or gesture).

#include <QString>
#include <QWidget>
#include <functional>

class QListWidget;

class LscrollClass : public QWidget {
public:
    static constexpr int kCap = 16;    // end caps
    static constexpr int kThumb = 42;  // thumb length

    explicit LscrollClass(QWidget* parent = nullptr);

    int Value = 0;
    int Max = 100;
    int Orient = 0;  // 0 vertical, anything else horizontal
    QListWidget* LSB = nullptr;
    int LargeChange = 10;

    std::function<void()> Changed;
    std::function<QString()> GetCaption;  // horizontal bars only

    void SetPosition(int v);
    void SetMax();
    void Increase(int delta);
    int CalculateTop() const;
    void reDraw(bool erase);

    bool Mouse_Down(int x, int y);
    void Mouse_Drag(int x, int y);
    bool Mouse_Wheel(int deltaX, int deltaY);

    QImage f_Scroll_Ver() const;
    QImage f_Scroll_Hor() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    bool vertical() const { return Orient == 0; }
    int length() const { return vertical() ? height() : width(); }
    int thickness() const { return vertical() ? width() : height(); }
    // Pixels of thumb travel per position; 0 when there is no range to place by.
    float step() const;
    bool dragging_ = false;
};
