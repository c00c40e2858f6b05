#pragma once
// A wooden strip at the left or right edge of the main window, as high as the
// window. Its hidden scroll bar would set a vertical offset of the editor page
// (Declaration_Module::EditTop); nothing shows the bar, so the offset stays 0.

#include <QWidget>

class LscrollClass;

class Wood_Class : public QWidget {
public:
    static constexpr int kPictureHeight = 740;

    explicit Wood_Class(QWidget* parent = nullptr);

    int woodType = 0;  // 0 left edge, anything else right edge

    LscrollClass* LS() const { return LS_; }
    void LS_Changed();
    // Places the strip at its edge of the window it lives in.
    void ScaleMe();
    void reDraw(bool erase);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    LscrollClass* LS_;
};
