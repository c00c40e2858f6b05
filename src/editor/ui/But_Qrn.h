#pragma once
// The small painted button of the frame's bars: a caption on a face in one of
// five styles (0, 9, 77, 201, 202), an on/off value some styles show, and an
// optional pop-up menu. A click sends its command to the command dispatcher,
// or, with command 9999, tells the host through Changed.

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <vector>

class But_Qrn : public QWidget {
public:
    static constexpr int kHostCommand = 9999;

    // index: the button's place in a control array, -1 for a single button.
    explicit But_Qrn(QWidget* parent = nullptr, int index = -1);

    int CommandFlag = 0;
    QImage BackG;
    QColor UpFrame, DnFrame, BackColor, BackColorDn, BackColorOn, ForeColor, ForeColorOn;
    int Style = 0;
    int FontSize = 0;
    int topOffset = 0;
    int Justific = 0;
    bool Value = false;
    QString Caption;
    bool Down = false;
    QStringList Menu_Item{QString()};     // entry 0 is a placeholder
    std::vector<bool> Menu_Check{false};  // parallel to Menu_Item
    int MenuItemsCount = 0;
    int leftOffset = 0;
    int index = -1;

    // Host events; unset ones are skipped (Pop_Right counts as false).
    std::function<void()> OpenMe, Changed, MenuStatus;
    std::function<void(int)> PopMenu;
    std::function<bool()> Pop_Right;

    // The open event: Value and Down false, then OpenMe.
    void Event_Open();
    bool Event_MouseDown(int x, int y, bool contextual = false);
    void Event_MouseUp(int x, int y);

    void SetMe(const QString& caption, int command, int style);
    void SetJustific(int justification, int fontSize, int left, int top);
    void SetCaption(const QString& caption);
    void SetButValue(bool on);
    void setBounds(int left, int top, int w, int h);
    void AddMenuItem(const QString& text, bool checked, bool = false);
    void Clicked();
    void reDraw(bool erase);

    // Brightens (positive) or darkens every pixel by an absolute amount.
    static QImage changeBrightness(const QImage& picture, int amount);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void PaintMe(QPainter& g);
    void PopUp_Menu(int x, int y);
    void paintSlices(QPainter& g, const QImage& left, const QImage& right, int brighten);
    bool pressAccepted_ = false;
};
