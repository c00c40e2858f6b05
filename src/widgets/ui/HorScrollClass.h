#pragma once
// The picture scroll bar and step slider: a track between two 16-pixel end
// caps with a 60-pixel thumb, stepping on the caps, paging by LargeChange in
// the track, dragging on the thumb and stepping with the wheel. Every bar in
// the editor lies horizontally; a bar with Orient 0 lies vertically.
//
// Pixels per unit are a single-precision quotient and positions are
// truncated, so thumbs land on the same pixels everywhere: a bar 301 pixels
// wide with Max 13 puts the thumb of position 13 at 225. A bar whose Max is 0
// or below has no range: it shows an empty track and stays at 0.

#include <QImage>
#include <QWidget>

class HorScrollClass;

// What the bar asks its host; the default answers for a host that does not.
class HorScrollHost {
public:
    virtual ~HorScrollHost() = default;
    // The text drawn on a horizontal thumb.
    virtual QString GetCaption(HorScrollClass&) { return {}; }
};

class HorScrollClass : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCap = 16;
    static constexpr int kThumb = 60;

    explicit HorScrollClass(QWidget* parent = nullptr);

    int Value = 0;
    int Max = 100;
    int Orient = 1;  // 0 vertical, anything else horizontal
    int LargeChange = 10;

    void setHost(HorScrollHost* host) { host_ = host; }

    void SetPosition(int value, bool raise);
    void SetMax(int max);
    // Shows a position the host already knows: stored as given, no event.
    void SetValue(int value);
    void Increase(int delta);
    int CalculateTop() const;
    void reDraw(bool erase = false);

    QImage f_Scroll_Hor();
    QImage f_Scroll_Ver();
    QImage f_Thumb_H();
    void Paint_Me(QPainter& g);

    bool horizontal() const { return Orient != 0; }
    // Pixels per unit along the bar (0 when the bar has no range).
    float step() const;
    // The position a drag to pixel p along the bar asks for.
    int dragPosition(int p) const;

Q_SIGNALS:
    void Changed();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    int length() const { return horizontal() ? width() : height(); }
    int upper() const { return Max > 0 ? Max : 0; }
    // The thumb's offset within the track picture.
    int thumbOffset(int trackLength) const;

    HorScrollHost* host_ = nullptr;
    bool dragging_ = false;
};
