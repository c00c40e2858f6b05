/*
 * Custom-painted setup controls: a bar button drawn from a left and a right picture, a channel
 * chooser that pops a menu of All Channels and channels 1 to 16, a lamp that toggles like a check
 * box, and a list of MIDI ports whose rows are painted by the list itself through a delegate. Each
 * control keeps its own small state (Down, Cap, mValue, PortName) and calls update() whenever that
 * state changes. The port list is filled from MidiTransport::state(), which counts ports from 1,
 * while rows count from 0. Names past kNameSlots are not kept, so those rows show a number but no
 * name.
 */
#include "midi/ui/SetupControls.h"

#include "base/Seams.h"
#include "midi/MIDI_Module.h"
#include "widgets/ui/Pictures.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>

namespace {
// Sizes are given in pixels so that the controls look alike at any dpi.
QFont systemFont(int pixelSize, bool bold = false) {
    QFont f;
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

void drawPicture(QPainter& g, const QPointF& at, const QImage& picture) {
    if (!picture.isNull()) g.drawImage(at, picture);
}
}  // namespace

// Adds amount to red, green and blue, clamped to 0..255, and keeps alpha: with amount 40 a red of
// 230 becomes 255, and with amount -30 a red of 20 becomes 0.
QImage brightnessShifted(const QImage& picture, int amount) {
    QImage out = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb p = line[x];
            const auto shift = [amount](int c) { return std::clamp(c + amount, 0, 255); };
            line[x] = qRgba(shift(qRed(p)), shift(qGreen(p)), shift(qBlue(p)), qAlpha(p));
        }
    }
    return out;
}

// --- MSButton

MSButton::MSButton(const QString& caption, QWidget* parent) : QWidget(parent), Caption(caption) {
    // Opening state of every bar.
    ForeColor = QColor(0, 0, 0);
    topOffset = 0;
    Down = false;
}

void MSButton::SetCaption(const QString& text) {
    Caption = text;
    update();
}

void MSButton::PaintMe(QPainter& g) {
    const int W = width();
    const int H = height();
    const QImage* left = nullptr;
    const QImage* right = nullptr;
    // Only styles 16 and 18 have pictures; any other style paints nothing, not even the caption.
    if (Style == 16) {
        left = &Pictures::msButtSlvL();
        right = &Pictures::msButtSlvR();
    } else if (Style == 18) {
        left = &Pictures::msButtSlvL18();
        right = &Pictures::msButtSlvR18();
    } else {
        return;
    }
    QImage bar(W, H, QImage::Format_ARGB32);
    bar.fill(Qt::transparent);
    bar = brightnessShifted(bar, kLighten);
    {
        QPainter p(&bar);
        drawPicture(p, QPointF(0, 0), *left);
        // The right picture is placed so that it ends at the bar's right edge, whatever the width.
        drawPicture(p, QPointF(W - kRightPartWidth, 0), *right);
    }
    // The darkening is applied after both pictures are drawn, so the whole pressed bar darkens,
    // not just the fill.
    if (Down) bar = brightnessShifted(bar, kPressedDarken);
    g.drawImage(0, 0, bar);
    g.setFont(systemFont(11));
    g.setPen(ForeColor);
    // Centres the caption: W 80 and a caption 30 wide give x 25; the baseline sits FontSize below
    // topOffset.
    const int sw = g.fontMetrics().horizontalAdvance(Caption);
    g.drawText((W - sw) / 2, topOffset + FontSize, Caption);
}

void MSButton::press() {
    Down = true;
    update();
}

void MSButton::release(int x, int y) {
    // Down is cleared on every release, so a release outside the bar cancels the press without a
    // click.
    Down = false;
    update();
    // The right and bottom edges still count as on the bar.
    if (x > 0 && x <= width() && y >= 0 && y <= height()) Clicked();
}

void MSButton::paintEvent(QPaintEvent*) {
    QPainter g(this);
    PaintMe(g);
}

void MSButton::mousePressEvent(QMouseEvent*) { press(); }
void MSButton::mouseReleaseEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    release(p.x(), p.y());
}

// --- MChannelClass

MChannelClass::MChannelClass(QWidget* parent) : QWidget(parent) { setFixedSize(kWidth, kHeight); }

void MChannelClass::SetChannel(int n) {
    Cap = n == 0 ? QStringLiteral("All Channels") : QStringLiteral("Channel ") + QString::number(n);
    update();
}

void MChannelClass::PopChan() {
    // Index n holds channel n, and tag kTagBase + n maps back to it below; 0 stands for all
    // channels.
    std::vector<Seams::MenuItem> items(17);
    for (int n = 0; n <= 16; ++n) {
        items[size_t(n)].text =
            n == 0 ? QStringLiteral("All Channels") : QStringLiteral("Channel ") + QString::number(n);
        items[size_t(n)].tag = kTagBase + n;
    }
    const int tag = Seams::menus().popup(items);
    // A negative tag means the menu closed with no choice; the range check then drops any tag that
    // is not one of these 17.
    if (tag < 0) return;
    const int ch = tag - kTagBase;
    if (ch < 0 || ch > 16) return;
    // Changed is emitted before the caption is set, so a handler still sees the old caption.
    Q_EMIT Changed(ch);
    SetChannel(ch);
}

void MChannelClass::paintEvent(QPaintEvent*) {
    QPainter g(this);
    const int W = width(), H = height();
    g.fillRect(0, 0, W, H, QColor(0, 0, 0));
    g.setPen(QColor(0xB6, 0xB6, 0xB6));
    g.drawRect(0, 0, W - 1, H - 1);
    g.setFont(systemFont(12));
    g.setPen(QColor(0xFF, 0xFF, 0xFF));
    g.drawText(5, 14, Cap);
    // The arrow: five lines narrowing to a tip.
    g.setPen(QColor(0xC0, 0xC0, 0xC0));
    // With k from 0 to 4 the lines run 96..104 at y 7 down to the single point 100 at y 11.
    for (int k = 0; k <= 4; ++k) g.drawLine(96 + k, 7 + k, 96 + 8 - k, 7 + k);
}

void MChannelClass::mousePressEvent(QMouseEvent*) { PopChan(); }

// --- msCheckClass

msCheckClass::msCheckClass(QWidget* parent) : QWidget(parent) { setFixedSize(kSize, kSize); }

void msCheckClass::SetValue(bool v) {
    // Setting the value emits nothing; only click() reports a change.
    mValue = v;
    update();
}

void msCheckClass::click() {
    SetValue(!mValue);
    Q_EMIT Clicked();
}

void msCheckClass::paintEvent(QPaintEvent*) {
    QPainter g(this);
    const QImage& lamp = mValue ? Pictures::LED_Ch1() : Pictures::LED_Ch0();
    if (lamp.isNull()) return;
    // The device-independent size is used so that a high-dpi lamp is still centred in kSize.
    const QSizeF s = lamp.deviceIndependentSize();
    g.drawImage(QPointF((width() - s.width()) / 2.0, (height() - s.height()) / 2.0), lamp);
}

void msCheckClass::mousePressEvent(QMouseEvent*) { click(); }

// --- MidiListClass

namespace {
class RowDelegate : public QStyledItemDelegate {
public:
    explicit RowDelegate(MidiListClass* list) : QStyledItemDelegate(list), list_(list) {}
    void paint(QPainter* g, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        g->save();
        // Moving the origin to the cell lets ROW_DRAW paint every row at (0, 0), and the clip
        // keeps it inside its row.
        g->translate(option.rect.topLeft());
        g->setClipRect(QRect(QPoint(0, 0), option.rect.size()));
        list_->ROW_DRAW(*g, QRect(QPoint(0, 0), option.rect.size()), option.state & QStyle::State_Selected,
                        index.row());
        g->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        // Only the height matters here: every row is kRowHeight, which lets uniform item sizes
        // skip asking each row.
        return {1, MidiListClass::kRowHeight};
    }

private:
    MidiListClass* list_;
};
}  // namespace

MidiListClass::MidiListClass(QWidget* parent) : QListWidget(parent), PortName(kNameSlots, QString()) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setDragEnabled(false);
    setFont(systemFont(12));
    setItemDelegate(new RowDelegate(this));
    setUniformItemSizes(true);
    // Change also runs when clear() or setListIndex() changes the selection, not only on a user's
    // click.
    connect(this, &QListWidget::itemSelectionChanged, this, &MidiListClass::Change);
}

void MidiListClass::add_Row(const QString& name) {
    addItem(QString());
    const int row = count() - 1;
    // The item's own text stays empty; ROW_DRAW reads the name from PortName by row.
    if (row < kNameSlots) PortName[row] = name;
}

void MidiListClass::Set_Ports_In() {
    clear();
    // Port i of the state goes to row i - 1; a missing name comes back empty from value().
    for (int i = 1; i <= MidiTransport::state().MIDIPORT_IN_COUNT; ++i)
        add_Row(MidiTransport::state().MIDIPORT_IN_NAME.value(i));
}

void MidiListClass::Set_Ports_Out() {
    clear();
    for (int i = 1; i <= MidiTransport::state().MIDIPORT_OUT_COUNT; ++i)
        add_Row(MidiTransport::state().MIDIPORT_OUT_NAME.value(i));
}

int MidiListClass::ListIndex() const {
    const auto chosen = selectedItems();
    // Returns -1 when nothing is selected, and the selected row otherwise.
    return chosen.isEmpty() ? -1 : row(chosen.first());
}

void MidiListClass::setListIndex(int r) {
    // Any row out of range, -1 included, clears the selection instead of selecting a row.
    if (r < 0 || r >= count()) {
        clearSelection();
        return;
    }
    setCurrentRow(r, QItemSelectionModel::ClearAndSelect);
}

QString MidiListClass::portName(int r) const { return r >= 0 && r < count() ? PortName.value(r) : QString(); }

void MidiListClass::ROW_DRAW(QPainter& g, const QRect& cell, bool selected, int r) const {
    const int w = cell.width(), h = cell.height();
    if (selected) {
        g.fillRect(0, 0, w, h, QColor(0xB3, 0xA4, 0x39));
    } else {
        const QImage& lcd = Pictures::MoLCD_sm();
        if (!lcd.isNull())
            g.drawImage(QRectF(0, 0, w, h), lcd, QRectF(0, 0, 240, h));
        else
            g.fillRect(0, 0, w, h, QColor(0x20, 0x20, 0x20));
    }
    g.setFont(systemFont(12, selected));
    g.setPen(selected ? QColor(0xF0, 0xC6, 0x46) : QColor(0xEC, 0xB6, 0x13));
    // The shown number is the row plus one, matching the port numbering of the state.
    g.drawText(4, 15, QString::number(r + 1));
    g.setPen(selected ? QColor(0xFF, 0xFF, 0xFE) : QColor(0xF4, 0xF4, 0xF4));
    g.drawText(30, 15, PortName.value(r));
    g.setPen(QColor(0x8F, 0x8F, 0x8F));
    // A grey line at the bottom of each row separates it from the next.
    g.drawLine(0, h - 1, w, h - 1);
}

void MidiListClass::paintEvent(QPaintEvent* e) {
    {
        // Below the last row the list is black.
        QPainter g(viewport());
        g.fillRect(viewport()->rect(), QColor(0, 0, 0));
    }
    // The rows are painted after the black fill, so the black shows only below the last row.
    QListWidget::paintEvent(e);
}
