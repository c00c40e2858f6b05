#pragma once
// A vertical wheel of the piano window (modulation or pitch): a track and a
// thumb, its value following the pointer's height while the mouse is dragged
// on it. It keeps and shows its value and reports a change; what is sent,
// and the pitch wheel's return to the centre, are its window's work.

#include <QWidget>

class ParameterP : public QWidget {
    Q_OBJECT
public:
    enum Kind { Modulation = 30, Pitch = 31 };
    ParameterP(Kind kind, int min, int max, QWidget* parent = nullptr);

    int Value() const { return value_; }
    // Moves the wheel without raising ValueChanged.
    void SetValue(int value);
    float range() const { return range_; }

    // The gesture, in control coordinates.
    void dragTo(int y);

Q_SIGNALS:
    void ValueChanged();
    void released();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    Kind kind_;
    int min_, max_;
    int value_;
    int shown_ = -99;  // the value last taken and drawn; no drag gives -99
    float range_ = 1;
};
