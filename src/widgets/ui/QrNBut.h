#pragma once
// The push button nearly every panel and window places. It paints itself in
// one of four styles, presses under the mouse, and on a click either hands
// its command code to the command registry (Commands::runCode) or raises
// Changed. A button given pop-up items opens a menu on mouse-down instead
// and reports the chosen item through PopMenu.
//
// A click counts only when the release lies in 0 < x <= width and
// 0 <= y <= height: column 0 is outside, the column at width inside.

#include <QColor>
#include <QStringList>
#include <QWidget>
#include <vector>

class QrNBut;

// What a button asks its host and needs an answer for. A host that does not
// answer leaves the default.
class QrNButHost {
public:
    virtual ~QrNButHost() = default;
    // A contextual click on a button without items; true when the host has
    // handled it (then the button is not pressed).
    virtual bool Pop_Right(QrNBut&) { return false; }
};

class QrNBut : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRaiseChanged = 9999;
    enum : int { StyleBevel = 0, StyleDark = 77, StyleSilver = 201, StyleSilver18 = 202 };

    explicit QrNBut(QWidget* parent = nullptr, int index = 0);

    QString Caption;
    qint64 CommandFlag = 0;
    qint64 Style = 0;
    qint64 FontSize = 0;
    qint64 Justific = 0;
    qint64 leftOffset = 0;
    qint64 topOffset = 0;
    QColor BackColor{0, 0, 0}, BackColorDn{0, 0, 0}, BackColorOn{0, 0, 0};
    QColor ForeColor{0, 0, 0}, ForeColorOn{0, 0, 0};
    QColor UpFrame{0, 0, 0}, DnFrame{0, 0, 0};
    bool Value = false;
    bool Down = false;
    QStringList Menu_Item;
    std::vector<bool> Menu_Check;
    qint64 MenuItemsCount = 0;

    // The index within the host's control array, passed with a command.
    int index() const { return index_; }
    void setHost(QrNButHost* host) { host_ = host; }

    // Caption, command and style; styles 77, 201 and 202 load their colours
    // and metrics. Does not repaint.
    void SetMe(const QString& caption, qint64 command, qint64 style);
    void SetCaption(const QString& caption);
    void SetValue(bool on, QColor backOn, QColor foreOn);
    void SetValue(bool on) { SetValue(on, BackColorOn, ForeColorOn); }
    void SetJustific(qint64 justification, qint64 fontSize, qint64 left, qint64 top);
    // The third flag is kept for callers and has no effect.
    void AddMenuItem(const QString& text, bool checked = false, bool unused = false);
    void setBounds(int left, int top, int width, int height) { setGeometry(left, top, width, height); }
    void reDraw(bool erase = false);
    void Clicked();
    void PaintMe(QPainter& g);
    void PopUp_Menu(int x, int y);

    // Where the caption starts before offsets (centred or at the left edge).
    int captionX() const;

Q_SIGNALS:
    void OpenMe();
    void Changed();
    void PopMenu(int item);
    void MenuStatus();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void paintDark(QPainter& g, int x);
    void paintBevel(QPainter& g, int x);
    void paintSilver(QPainter& g, int x);
    QFont captionFont(bool bold = false) const;

    int index_ = 0;
    QrNButHost* host_ = nullptr;
    bool pressTaken_ = false;
    bool opened_ = false;
};
