#pragma once
// The patch maker's value controls and locks. Single_Class shows one
// parameter of the edit buffer with a control of its own (its own gesture
// state, the parameter's shared face), so it turns, toggles and sends as on
// the editor's panels and shows what the editor shows; it raises Changed
// after a gesture. PM_lock_Class is a 12 x 12 lock the window reads when it
// sends.

#include "model/QrNVirCont.h"

#include <QTransform>
#include <QWidget>
#include <optional>

class Single_Class : public QWidget {
    Q_OBJECT
public:
    explicit Single_Class(QWidget* parent = nullptr);

    // Binds the control to a parameter with the caption drawn under it.
    void InitializeSC(int index, const QString& caption);
    // Shows the value (clamped to the range); with send it takes the road of
    // a parameter change, to the edit buffer and the instrument.
    void Par_SetValue(int value, bool send);
    // The parameter shown, or -1 before InitializeSC.
    int index() const { return XarV ? XarV->xIndex : -1; }
    int value() const { return XarV ? XarV->xValue() : 0; }

    // The virtual control sits 4 pixels down in the canvas.
    static constexpr int kTop = 4;

Q_SIGNALS:
    void Changed();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    QTransform toCanvas() const;
    QPoint toControl(QPointF at) const;
    std::optional<QrNVirCont> XarV;
    QString caption_;
    bool tracking_ = false;
};

class PM_lock_Class : public QWidget {
public:
    explicit PM_lock_Class(QWidget* parent = nullptr);
    bool ON() const { return mON; }
    void setON(bool on);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    bool mON = false;
};
