// The library's rows in their three views, unselected and selected, as the
// library list paints them.
#include "Gallery.h"

#include "library/Library_Class.h"
#include "library/ui/LibraryRows.h"

#include <QPainter>

namespace {

// Adds five items built from demoPads to a private Library_Class. The widget paints every item at
// three row heights, one group after another.
class LibraryRowsView : public QWidget {
public:
    LibraryRowsView() {
        const std::vector<Gallery::DemoProgram>& pads = Gallery::demoPads();
        for (int i = 0; i < 5; ++i) {
            QByteArray b(QRN_program::BlockSize, '\0');
            b.replace(QRN_program::NameOffset, QRN_program::NameLength,
                      QByteArray(pads[size_t(i)].name).leftJustified(20, ' '));
            // The byte at BpmOffset runs 96, 104, 112, 120, 128 over the five items. The arp byte
            // is set only on the fifth item and the unison byte only on the third.
            b[Library_Class::BpmOffset] = char(96 + 8 * i);
            b[Library_Class::ArpOffset] = char(i == 4);
            b[Library_Class::UniOffset] = char(i == 2);
            lib.AddItem(b, pads[size_t(i)].category);
        }
        // The five rows at all three heights take 5 × 100 = 500 pixels, plus 2 × 12 for the gaps,
        // giving 524.
        setFixedSize(kWidth, 5 * (48 + 32 + 20) + 2 * kGap);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter g(this);
        g.fillRect(rect(), QColor(0x202124));
        int y = 0;
        for (int height : {48, 32, 20}) {
            for (int i = 0; i < 5; ++i) {
                g.save();
                g.translate(0, y);
                // Only the second item of each group is drawn as selected. The save and restore
                // around each row keep every translate relative to the top of the widget.
                Library_ClassRows::drawRow(lib, g, i == 1, 2, i, kWidth, height);
                g.restore();
                y += height;
            }
            y += kGap;
        }
    }

private:
    static constexpr int kWidth = 320;
    static constexpr int kGap = 12;
    Library_Class lib;
};

Gallery::Page page{"library-rows", [] { return std::unique_ptr<QWidget>(new LibraryRowsView); }};

}  // namespace
