// A sheet of every kind of virtual control, each painted at a few values,
// with its caption as the panels place it.
#include "Gallery.h"

#include "editor/ui/ControlPainter.h"
#include "editor/ui/LabelFonts.h"
#include "model/Declaration_Module.h"
#include "model/QrNVirCont.h"
#include "model/Zud_2_Module.h"

#include <QPaintEvent>
#include <QPainter>
#include <vector>

namespace {

struct Row {
    const char* title;
    // Below FrontPanel::kFirstProgram and apart from the VOLUME and PLAY codes, index picks a
    // parameter for QrNVirCont. The front-panel codes pick one of Zud_2_Module's controls.
    int index;  // a catalogue entry, or a front-panel code
    std::vector<int> values;
    // height is the row's unzoomed height. Each value in values is painted in its own cell.
    int height;
};

const std::vector<Row> kRows = {
    {"knob", 47, {0, 64, 127}, 80},
    {"large knob (cutoff)", 27, {0, 512, 1023}, 160},
    {"rotary selector", 0, {0, 2, 4}, 100},
    {"arpeggiator octave", 220, {0, 1, 2}, 80},
    {"arpeggiator repeat", 221, {0, 2, 3}, 80},
    {"strip LED", 67, {0, 2, 4}, 100},
    {"route selector", 107, {0, 1, 2}, 190},
    {"LED toggle", 45, {0, 1}, 60},
    {"value label", 46, {0, 5, 12}, 60},
    {"value label (split note)", 229, {36, 60, 127}, 60},
    {"front panel: VOLUME", FrontPanel::kVolume, {0, 100, 127}, 80},
    {"front panel: PLAY", FrontPanel::kPlay, {0, 1}, 60},
    {"front panel: PROGRAM", FrontPanel::kFirstProgram, {0, 1}, 60},
};

constexpr int kTitleWidth = 190, kCellWidth = 170, kMargin = 16;

class ControlSheet : public QWidget {
public:
    // Sums the zoomed rows and the margins for the height. The width is the title column plus
    // three zoomed cells: at zoom 0.6 that is 190 + 3 × 102 + 16 = 512.
    explicit ControlSheet(float zoom) : zoom_(zoom) {
        int h = kMargin;
        for (const Row& r : kRows) h += int(r.height * zoom_) + kMargin;
        resize(kTitleWidth + 3 * int(kCellWidth * zoom_) + kMargin, h);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(0x1C, 0x1D, 0x21));
        int y = kMargin;
        for (const Row& row : kRows) {
            // Titles are drawn at unzoomed widget coordinates. Cell positions are divided by zoom_
            // because the control scales its own coordinates by the same factor.
            LabelFonts::set_FontLabel(p, 1.0f);
            p.setPen(QColor(0xC8, 0xC8, 0xC8));
            p.drawText(QPointF(kMargin, y + 20), QString::fromLatin1(row.title));
            for (size_t i = 0; i < row.values.size(); ++i) {
                // At zoom 0.6, cell 1 gives (190 + 102) / 0.6 ≈ 486.7, which the control's scaling
                // brings back to x 292.
                const float left = (kTitleWidth + int(i) * kCellWidth * zoom_) / zoom_;
                paintOne(p, row, row.values[i], left, y / zoom_);
            }
            y += int(row.height * zoom_) + kMargin;
        }
    }

private:
    // A control placed in the cell, so the editor's own stay put.
    void paintOne(QPainter& p, const Row& row, int value, float left, float top) const {
        if (row.index >= FrontPanel::kFirstProgram || row.index == FrontPanel::kVolume ||
            row.index == FrontPanel::kPlay) {
            // The front-panel control is copied, so moving, scaling and setting the copy leaves
            // the editor's control untouched.
            QrNOtherCont c = row.index == FrontPanel::kVolume ? *Zud_2_Module::VolCntr
                             : row.index == FrontPanel::kPlay ? *Zud_2_Module::SeqPlayCntr
                                                              : *Zud_2_Module::ProgCntr[0];
            c.mLeft = left;
            c.mTop = top;
            c.Scale_Me(zoom_);
            c.setValue(value);
            ControlPainter::GetImage(p, c);
            ControlPainter::Print_Cap(p, c, 0, 0, c.Caption);
            return;
        }
        // The parameter's face is the editor's: it is put back once drawn.
        QrNVirCont c(row.index);
        ParFace& f = c.face();
        // face() is a reference into the editor's state, so it is saved before moving, scaling and
        // showing it and restored after painting.
        const ParFace kept = f;
        f.mLeft = left;
        f.mTop = top;
        c.ScaleMe(zoom_);
        f.Visible = true;
        // Sets the value for painting with its second argument false.
        c.setValue(value, false);
        ControlPainter::get_Image(p, c);
        ControlPainter::Print_Cap(p, c, 0, 0);
        f = kept;
    }

    float zoom_;
};

// The controls are read from the editor's state, so prepareEditor runs before the sheet is built.
std::unique_ptr<QWidget> sheet(float zoom) {
    Gallery::prepareEditor();
    return std::make_unique<ControlSheet>(zoom);
}

}  // namespace

static Gallery::Page controlsAt100{"controls-sheet-zoom-100", [] { return sheet(1.0f); }};
static Gallery::Page controlsAt60{"controls-sheet-zoom-060", [] { return sheet(0.6f); }};
