#pragma once
// One library category as a 210 x 20 strip: a name area (x 0-169) and a count
// area (x 170-209). The box keeps no library data: each paint asks the host
// for the name, the count text, the count area's colour and the current
// category, and every gesture goes out to the host.

#include "library/drag_Class_Prg.h"

#include <QColor>
#include <QImage>
#include <QWidget>
#include <functional>

class CatBox_Class : public QWidget {
public:
    static constexpr int BoxWidth = 210;
    static constexpr int NameWidth = 170;

    explicit CatBox_Class(int index, QWidget* parent = nullptr);
    int index() const { return index_; }

    QColor textcolor{0xFF, 0xFF, 0xFF};

    // Queries; one the host leaves unset answers empty, black or 0.
    std::function<QString()> GetCaption;
    std::function<QString()> getNumOfItems;
    std::function<QColor()> getBackColor;
    std::function<int()> getCurCat;
    // Gestures.
    std::function<void()> MouseEnterCnt;
    std::function<void()> MouseDown_Name;
    std::function<void()> MouseDown_NUM;
    std::function<void(int x, int y)> PopUp_Name;
    std::function<void(int x, int y)> PopUp_Num;
    std::function<void(const QString&)> Notify;
    // A program drag of ours dropped on the box, delivered once the drop is over.
    std::function<void(const ClaimedDrag&)> DropObject;

    void refreshMe() { update(); }
    // Renders the whole box from the host's present answers.
    QImage DrawLab();
    // A press at (x, y) in box coordinates; contextual is the secondary click.
    void Event_MouseDown(int x, int y, bool contextual);
    void Event_MouseEnter();
    void Event_MouseExit();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dragLeaveEvent(QDragLeaveEvent*) override;
    void dropEvent(QDropEvent* e) override;

private:
    int index_;
};
