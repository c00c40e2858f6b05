#pragma once
// The list of a template window: one 46-pixel row of three text lines per
// template, and a scroll strip of its own at the right edge. The sequencer
// and the filter grid are one class told apart by their GridTraits (where a
// few texts stand, the colours of the fifth column, whether the strip is
// filled behind the bar).
//
// The scroll arithmetic is kept exactly: the thumb's step is a single-
// precision quotient, so a thumb at the last position may stand one pixel
// short of the track's end; the tests hold its edge values.
//
// The grid raises ValueChanged synchronously, after Row is set and before it
// scrolls, on every primary click on the rows and on every arrow key that
// moves the selection. Adding, deleting, clearing and scrolling raise nothing.

#include "sequencer/Seq_Module.h"

#include <QColor>
#include <QImage>
#include <QWidget>
#include <array>
#include <functional>

struct GridTraits {
    std::array<int, 5> textLefts;
    std::array<int, 5> textTops;
    QColor fore4, foreSel4;  // the fifth column's colours
    bool fillStrip;          // the strip is filled even where no bar is drawn
};

namespace TemplateGridStyle {
extern const GridTraits Sequencer;
extern const GridTraits Filter;
}  // namespace TemplateGridStyle

class TemplateGrid : public QWidget {
    Q_OBJECT
public:
    static constexpr int kScrollColumn = 20;  // presses at x > width - 20
    static constexpr int kArrow = 16;
    static constexpr int kThumb = 42;
    static constexpr int kGrab = 37;  // the thumb's middle while dragged
    static constexpr int kPage = 10;

    TemplateGrid(const GridTraits& traits, Seq_Module::TemplateCollection& list, QWidget* parent = nullptr);

    int Rows = 0;
    int RowHeight = 46;
    int Row = -1;
    int Cols = 4;
    std::array<int, 6> ColWidth{40, 140, 140, 20, 20, 0};
    int TopIndex = 0;
    int LargeChange = 10;
    int Max = 100;
    int Value = 0;
    bool scrollVisible = false;
    int msX = 0;

    // What the host answers and hears; called synchronously.
    std::function<QString(int row, int column)> GetCaption;
    std::function<void(int row)> ValueChanged;

    Seq_Module::TemplateCollection& list() const { return list_; }
    int count() const { return list_.count(); }
    // The selected template, or nullptr when Row names none.
    QRN_program* selected() const { return list_.at(Row); }

    // The list: add a copy of the block (the caller refreshes), delete the
    // selected template, clear everything.
    void TempAdd(const QByteArray& block);
    void TempDelete();
    void TempReset();
    // Shown with one row per template, or hidden when the list is empty.
    void refresh();
    void ListIndex(int index);

    void SetMax();
    int CalculateTop() const;
    void SetPosition(int position);
    void Increase(int delta);
    void setTopIndex(int index);
    void ResetTopIndex();
    int find_column(int x) const;

    // The input gestures in the grid's own coordinates: true for a press on
    // the thumb (drags follow), for a key the grid took, for the wheel.
    bool MouseDown(int x, int y, bool contextual = false);
    void MouseDrag(int y);
    bool MouseWheel(int verticalDelta);
    bool KeyDown(const QString& key);
    void Increment(int step);

    // The last paint's rows area (the grid's off-screen picture).
    const QImage& picture() const { return ppp_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    int visibleRows() const;
    float step() const;
    bool Scroll_MouseDown(int y);
    void paintRows(QPainter& g);
    void paintRow(QPainter& p, int row, int y);
    void paintScroll(QPainter& g);

    const GridTraits& traits_;
    Seq_Module::TemplateCollection& list_;
    QImage ppp_;
    bool dragging_ = false;
};

// The two windows' grids: the same grid over its own list, in its own style.
class SeqGridCont final : public TemplateGrid {
public:
    explicit SeqGridCont(QWidget* parent = nullptr)
        : TemplateGrid(TemplateGridStyle::Sequencer, Seq_Module::SEQ_COL, parent) {}
};

class FltGridCont final : public TemplateGrid {
public:
    explicit FltGridCont(QWidget* parent = nullptr)
        : TemplateGrid(TemplateGridStyle::Filter, Seq_Module::FLT_COL, parent) {}
};
