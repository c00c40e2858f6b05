#pragma once
// Small picture controls: the LED check box with a caption
// (LedCheckClassLb), the bare LED check box (LedCheckClass, always 30 x 12)
// and the left or right arrow button (ArrowButton).

#include <QColor>
#include <QWidget>

// What both lamps share: a press anywhere flips Value and then raises
// Clicked; SetValue raises nothing; OpenMe comes at the first show.
class LedCheckBase : public QWidget {
    Q_OBJECT
public:
    explicit LedCheckBase(QWidget* parent = nullptr) : QWidget(parent) {}

    bool Value = false;
    qint64 GroupType = 0;  // the host's own number

    void SetValue(bool value);
    void reDraw(bool erase = false);

Q_SIGNALS:
    void Clicked();
    void OpenMe();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    bool opened_ = false;
};

// The lamp with a caption on a filled background.
class LedCheckClassLb : public LedCheckBase {
    Q_OBJECT
public:
    explicit LedCheckClassLb(QWidget* parent = nullptr) : LedCheckBase(parent) {}

    QString Caption;
    QColor fcolor{0xFF, 0xFF, 0xFF};
    qint64 tSize = 11;
    QColor meColor{0, 0, 0};
    bool hasOwnColor = false;

    void PaintMe(QPainter& g);
    // Where the LED goes: (Height - 12) / 2 truncated toward zero.
    int ledTop() const;

protected:
    void paintEvent(QPaintEvent*) override;
};

// The bare lamp, always 30 x 12; the host's background shows around it.
class LedCheckClass : public LedCheckBase {
    Q_OBJECT
public:
    explicit LedCheckClass(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent* e) override;
};

// Raises Action when a press ends with the pointer inside the button
// (0 < x < Width and 0 < y < Height).
class ArrowButton : public QWidget {
    Q_OBJECT
public:
    explicit ArrowButton(QWidget* parent = nullptr, int facing = 0);

    bool Arbdowm = false;
    qint64 Facing = 0;  // 0 left, 1 right, anything else no arrow

    void reDraw(bool erase = false);

Q_SIGNALS:
    void Action();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
};
