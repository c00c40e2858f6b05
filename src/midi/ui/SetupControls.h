#pragma once
// The small controls of the MIDI set-up window. Each keeps its whole state in
// its properties, repaints itself completely when one of them changes, and
// tells its window only through signals.
//
//   MSButton      a caption bar of two pictures; a click raises Changed
//   MChannelClass the global-channel chooser; a menu choice raises Changed
//   msCheckClass  an LED check box; a click toggles it and raises Clicked
//   MidiListClass the port list in the LCD look: number and name per row

#include <QColor>
#include <QImage>
#include <QListWidget>
#include <QString>
#include <QWidget>

// A copy of the picture with every colour channel shifted by `amount`
// (positive lightens), clamped to 0-255; alpha is kept.
QImage brightnessShifted(const QImage& picture, int amount);

class MSButton : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLighten = 15;
    static constexpr int kPressedDarken = -30;
    static constexpr int kRightPartWidth = 10;

    explicit MSButton(const QString& caption, QWidget* parent = nullptr);

    int Style = 16;
    int FontSize = 12;
    QString Caption;
    bool Down = false;
    QColor ForeColor = QColor(0, 0, 0);
    int topOffset = 0;

    void SetCaption(const QString& text);
    void Clicked() { Q_EMIT Changed(); }
    void PaintMe(QPainter& g);
    // The gestures, in the control's coordinates.
    void press();
    void release(int x, int y);

Q_SIGNALS:
    void Changed();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
};

class MChannelClass : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 110;
    static constexpr int kHeight = 18;
    static constexpr int kTagBase = 100;

    explicit MChannelClass(QWidget* parent = nullptr);

    QString Cap;
    // Shows the channel (0 "All Channels", n "Channel n"); raises nothing.
    void SetChannel(int n);
    // The menu of the 17 channels at the pointer; a choice raises Changed
    // (even for the channel shown), then shows it.
    void PopChan();

Q_SIGNALS:
    void Changed(int channel);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
};

class msCheckClass : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSize = 20;

    explicit msCheckClass(QWidget* parent = nullptr);

    bool mValue = false;
    // Sets the box without raising Clicked.
    void SetValue(bool v);
    // What a click does: toggle, then Clicked, which sees the new value.
    void click();

Q_SIGNALS:
    void Clicked();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
};

class MidiListClass : public QListWidget {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 22;
    static constexpr int kNameSlots = 130;

    explicit MidiListClass(QWidget* parent = nullptr);

    // Refilled from the MIDI layer's inputs or outputs; the selection goes.
    void Set_Ports_In();
    void Set_Ports_Out();
    void add_Row(const QString& name);
    // The selected row, -1 for none.
    int ListIndex() const;
    // Selects a row (-1: none); raises the change like a user's choice.
    void setListIndex(int row);
    int ListCount() const { return count(); }
    QString portName(int row) const;

    void ROW_DRAW(QPainter& g, const QRect& cell, bool selected, int row) const;

Q_SIGNALS:
    // The selection changed, by the user or by the window.
    void Change();

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QStringList PortName;
};
