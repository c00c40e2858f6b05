/*
 * Builds the Sequencer Functions window and routes its clicks into the sequence model and
 * SeqFunctions. The Receiver installed behind SeqFunctions::window opens or closes the one window
 * kept in a WindowSlot, and ShowMe sets the range bars' limits from the sequence length and resets
 * the function range to the whole sequence. Track boxes and range bars write straight into
 * Seq_Class (Track_E, Fun_set_Range_L/R), the two lists call SeqFunctions, and SetFunRange echoes
 * the model's range back into captions and bars. The surface's tint of the range is driven through
 * seqRangeView: redrawn after a function or riff, and unmarked on deactivation and on closing.
 */
#include "sequencer/ui/SeqPFun.h"

#include "sequencer/PolySeq_Functions_Module.h"
#include "sequencer/SeqFunctions.h"
#include "sequencer/Seq_Class.h"
#include "sequencer/ui/SeqPFunControls.h"
#include "widgets/ui/DeclarationUi.h"
#include "widgets/ui/HorScrollClass.h"
#include "widgets/ui/PictureDraw_Module.h"
#include "widgets/ui/Pictures.h"
#include "widgets/ui/QrNBut.h"
#include "widgets/ui/StatWin.h"
#include "widgets/ui/WindowRegistry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QTimer>

namespace {

// The window is made on first open over whichever window is active then, and that window becomes
// the parent the constructor centres it on.
WindowSlot<SeqPFun> slot([] { return new SeqPFun(QApplication::activeWindow()); });

const QColor kCaptionBack(0x00, 0x00, 0x00);
const QColor kCaptionText(0xF3, 0xF3, 0xF3);
const QString kSystem = QStringLiteral("System");
const QString kNoTrack = QStringLiteral("No track selected. Select tracks 1 - 6.");

// This is the shared sequence model; each handler below checks it for null before touching it.
Seq_Class* model() { return SeqNote_Module::Seq64.get(); }

// A 100 x 20 caption on the window's top edge at the given x, placed over the list it names.
QLabel* heading(QWidget* parent, const QString& text, int left) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(left, 0, 100, 20);
    QFont f(kSystem);
    f.setPixelSize(12);
    label->setFont(f);
    label->setStyleSheet(QStringLiteral("color: #000000; background: transparent;"));
    return label;
}

// One column, bordered, no scroll bars, 18-pixel rows on #3D3D3D: white text,
// black on the selected row over the platform's highlight.
QListWidget* list(QWidget* parent, const QStringList& rows, const QRect& place) {
    auto* l = new QListWidget(parent);
    l->setGeometry(place);
    l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    l->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->setFrameShape(QFrame::Box);
    l->setUniformItemSizes(true);
    l->setFont(PictureDraw_Module::systemFont(11));
    QPalette p = l->palette();
    p.setColor(QPalette::Base, QColor(0x3D, 0x3D, 0x3D));
    p.setColor(QPalette::Text, QColor(0xFF, 0xFF, 0xFF));
    p.setColor(QPalette::HighlightedText, QColor(0x00, 0x00, 0x00));
    l->setPalette(p);
    for (const QString& row : rows) {
        auto* item = new QListWidgetItem(row, l);
        item->setSizeHint(QSize(place.width(), 18));
    }
    return l;
}

// A horizontal bar across the window at the given y. Its maximum starts at the sequence's last
// possible step, and ActivateMe narrows it to the current length.
HorScrollClass* rangeBar(QWidget* parent, int top) {
    auto* bar = new HorScrollClass(parent);
    bar->setGeometry(27, top, 536, 15);
    bar->Orient = 1;
    bar->LargeChange = 2;
    bar->Value = 0;
    bar->Max = Seq_Class::LastStep;
    return bar;
}

// This is what SeqFunctions::window reaches: ShowMe opens the window, making it if needed;
// closeWindow closes it only when one exists; isOpen reports whether one does.
class Receiver final : public SeqFunctions::Window {
public:
    void ShowMe(int layer) override { SeqPFun::open().ShowMe(layer); }
    void closeWindow() override {
        if (SeqPFun* w = SeqPFun::find()) w->close();
    }
    bool isOpen() override { return SeqPFun::find() != nullptr; }
};

}  // namespace

SeqPFun::SeqPFun(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setWindowTitle(QStringLiteral("Sequencer Functions"));
    setFixedSize(kWidth, kHeight);

    Chords1 = heading(this, QStringLiteral("Riffs:"), 382);
    List11 = list(this, PolySeq_Functions_Module::riffNames(), QRect(382, 20, 108, 200));
    StaticText1 = heading(this, QStringLiteral("Functions"), 502);
    List2 = list(this, SeqFunctions::functionNames(), QRect(502, 20, 119, 200));
    connect(List11, &QListWidget::clicked, this, [this](const QModelIndex& i) { List11_CellClick(i.row()); });
    connect(List2, &QListWidget::clicked, this, [this](const QModelIndex& i) { List2_CellClick(i.row()); });

    // The boxes start from the model's Track_E flags, so ticks made in an earlier window show
    // again. Box i sits 30 pixels below box i - 1. Without a model they keep their default state.
    for (int i = 0; i < kTracks; ++i) {
        auto* box = new GF_CheckClass(this);
        box->setGeometry(27, 40 + 30 * i, 79, 13);
        box->GroupType = i;
        if (Seq_Class* m = model()) box->SetValue(m->Track_E[size_t(i)]);
        connect(box, &LedCheckBase::Clicked, this, [this, i] { TrE_Clicked(i); });
        TrE[size_t(i)] = box;
    }

    ScrStart = rangeBar(this, 242);
    ScrEnd = rangeBar(this, 279);
    connect(ScrStart, &HorScrollClass::Changed, this, &SeqPFun::ScrStart_Changed);
    connect(ScrEnd, &HorScrollClass::Changed, this, &SeqPFun::ScrEnd_Changed);

    // Stat is made hidden and above the top edge. Warning brings it down into view, and Timer1
    // hides it again.
    StartCap = new SimpleLabel(this);
    StartCap->setGeometry(575, 242, 46, 16);
    EndCap = new SimpleLabel(this);
    EndCap->setGeometry(575, 278, 46, 16);
    Stat = new SimpleLabel(this);
    Stat->setGeometry(27, -51, 328, 16);
    Stat->hide();
    // Both range captions are opaque. Stat is transparent, so its text lies over the window's
    // tiled background.
    StartCap->InitializeMe(QString(), kSystem, 12, true, kCaptionBack, kCaptionText, false);
    EndCap->InitializeMe(QString(), kSystem, 12, true, kCaptionBack, kCaptionText, false);
    Stat->InitializeMe(QString(), kSystem, 12, true, kCaptionBack, kCaptionText, true);

    QrNOK = new QrNBut(this);
    QrNOK->setBounds(529, 315, 64, 18);
    QrNOK->SetMe(QString(), QrNBut::kRaiseChanged, QrNBut::StyleSilver18);
    QrNOK->SetCaption(QStringLiteral("OK"));
    // OK only closes the window: the ticks and the range already live in the model.
    connect(QrNOK, &QrNBut::Changed, this, &QWidget::close);

    // The timer is one-shot and each warning restarts it, so the line stays kWarningMs after the
    // latest warning.
    Timer1 = new QTimer(this);
    Timer1->setInterval(kWarningMs);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &SeqPFun::Timer1_Action);

    // Centred on the window that opened it.
    if (QWidget* owner = parentWidget())
        move(owner->geometry().center() - QPoint(kWidth / 2, kHeight / 2));
    else
        DeclarationUi::CenterWithSize(this);
    show();
}

SeqPFun::~SeqPFun() = default;

SeqPFun& SeqPFun::open() { return slot.open(); }
SeqPFun* SeqPFun::find() { return slot.find(); }
void SeqPFun::destroy() { slot.destroy(); }

// The caller holds the returned Registration for the run, keeping the Receiver installed behind
// SeqFunctions::window.
Registration SeqPFun::install() { return SeqFunctions::window.install(std::make_shared<Receiver>()); }

void SeqPFun::ShowMe(int layer) {
    Layer_ID = layer;
    ActivateMe();
    raise();
}

// Every call resets the range to the whole sequence. With SequencerLen() 31, the end bar runs
// 0..31 and the start bar 0..30, the model's range becomes 0..31, and the captions read 1 and 32.
void SeqPFun::ActivateMe() {
    Seq_Class* m = model();
    if (!m) return;
    const int last = m->SequencerLen();
    // The start stops a step before the last; the end reaches it.
    ScrEnd->SetMax(last);
    ScrStart->SetMax(last - 1);
    m->Fun_set_Range_L(0);
    m->Fun_set_Range_R(last);
    SetFunRange();
}

// The captions and bars are read back from SeqFunStart and SeqFunEnd, not from the bars, so they
// show whatever Fun_set_Range_L/R stored. The captions count from 1.
void SeqPFun::SetFunRange() {
    Seq_Class* m = model();
    if (!m) return;
    StartCap->Caption(QString::number(m->SeqFunStart + 1));
    EndCap->Caption(QString::number(m->SeqFunEnd + 1));
    // Shown, not raised: the bars never feed back into the model.
    ScrEnd->SetValue(m->SeqFunEnd);
    ScrStart->SetValue(m->SeqFunStart);
}

// Only a failure (done false) shows the no-track line. It is lowered to y 310 and held for
// kWarningMs by Timer1.
void SeqPFun::Warning(bool done) {
    // A later success leaves an earlier warning to its timer.
    if (done) return;
    Stat->show();
    Stat->Caption(kNoTrack);
    Timer1->start();
    Stat->move(Stat->x(), 310);
}

// The timer clears the line and sends it back above the window's top edge until the next warning.
void SeqPFun::Timer1_Action() {
    Stat->hide();
    Stat->Caption(QString());
    Stat->move(Stat->x(), -20);
}

void SeqPFun::ApplyFunction(const QString& name) {
    const SeqFunctions::Outcome outcome = SeqFunctions::ApplyFunction(name);
    // The shifts have moved the range.
    if (outcome == SeqFunctions::Outcome::Applied) SetFunRange();
    // Stopped stays silent, and any outcome other than Applied shows the no-track warning through
    // Warning(false).
    if (outcome != SeqFunctions::Outcome::Stopped) Warning(outcome == SeqFunctions::Outcome::Applied);
}

// A missing model or a track index outside 0..kTracks-1 is ignored. Setting the box from the model
// afterwards keeps the two equal, even though the box already flipped itself on the press.
void SeqPFun::TrE_Clicked(int track) {
    Seq_Class* m = model();
    if (!m || track < 0 || track >= kTracks) return;
    // The model's flag is the one that counts; the box shows it.
    bool& ticked = m->Track_E[size_t(track)];
    ticked = !ticked;
    TrE[size_t(track)]->SetValue(ticked);
}

// The start bar's maximum is one step below the length, so its value goes to the model as it is.
// SetFunRange then shows what the model kept.
void SeqPFun::ScrStart_Changed() {
    if (Seq_Class* m = model()) m->Fun_set_Range_L(ScrStart->Value);
    SetFunRange();
}

void SeqPFun::ScrEnd_Changed() {
    Seq_Class* m = model();
    // A bar set past a sequence shortened since the window opened is ignored.
    if (!m || ScrEnd->Value > m->SequencerLen()) return;
    m->Fun_set_Range_R(ScrEnd->Value);
    SetFunRange();
}

// The selection is cleared before the function runs and the row is selected again afterwards. The
// surface's range is redrawn whatever the outcome.
void SeqPFun::List2_CellClick(int row) {
    List2->clearSelection();
    if (row >= 0 && row < List2->count()) ApplyFunction(List2->item(row)->text());
    seqRangeView().redraw();
    // The clicked row ends selected, as after any click on the list.
    if (row >= 0 && row < List2->count()) List2->setCurrentRow(row);
}

// A riff also clears the function list's selection. The surface is redrawn only when the riff was
// applied, and the range captions are not reread.
void SeqPFun::List11_CellClick(int row) {
    List2->clearSelection();
    if (row < 0 || row >= List11->count()) return;
    const SeqFunctions::Outcome outcome = SeqFunctions::ApplyRiff(List11->item(row)->text());
    if (outcome == SeqFunctions::Outcome::Applied) seqRangeView().redraw();
    if (outcome != SeqFunctions::Outcome::Stopped) Warning(outcome == SeqFunctions::Outcome::Applied);
}

// Called from changeEvent when the window stops being the active one. It clears only the surface's
// flag, without a redraw.
void SeqPFun::Event_Deactivate() { seqRangeView().rangeUnmarked(); }

void SeqPFun::paintEvent(QPaintEvent*) {
    QPainter g(this);
    // The texture's top-left 100 x 100 pixels, tiled.
    const QImage& back = Pictures::ParGBack();
    // When the texture has not loaded, the window is filled with a flat colour.
    if (back.isNull())
        g.fillRect(rect(), QColor(0x24, 0x24, 0x26));
    else
        g.drawTiledPixmap(rect(), QPixmap::fromImage(back.copy(0, 0, 100, 100)));
    g.setPen(QColor(0xF7, 0xF7, 0xF7));
    QFont f(QStringLiteral("Helvetical"));
    f.setPixelSize(11);
    f.setBold(true);
    g.setFont(f);
    g.drawText(10, 20, QStringLiteral("Include Tracks:"));
    f.setBold(false);
    g.setFont(f);
    // Each track label sits 30 pixels right of its box and follows the box's position.
    for (int i = 0; i < kTracks; ++i) {
        const GF_CheckClass* box = TrE[size_t(i)];
        g.drawText(box->x() + 30, box->y() + 10, QStringLiteral("Track: ") + QString::number(i + 1));
    }
    // Both labels sit 8 pixels above their bars, at the start bar's x.
    g.drawText(ScrStart->x(), ScrStart->y() - 8, QStringLiteral("From Step: "));
    g.drawText(ScrStart->x(), ScrEnd->y() - 8, QStringLiteral("To Step: "));
}

void SeqPFun::keyPressEvent(QKeyEvent* e) {
    // The computer keyboard plays while the window is in front; other keys pass on.
    if (keyboardPlayer().isShortcut(e->text(), true))
        e->accept();
    else
        e->ignore();
}

void SeqPFun::closeEvent(QCloseEvent* e) {
    // Unlike a deactivation, which leaves the tint until the surface is next
    // drawn whole, the closed window's range goes from the screen at once:
    // nothing of the window is left to say what it marks.
    seqRangeView().rangeUnmarked();
    seqRangeView().redraw();
    QWidget::closeEvent(e);
}

// Only the loss of activation is handled; gaining it does nothing here.
void SeqPFun::changeEvent(QEvent* e) {
    if (e->type() == QEvent::ActivationChange && !isActiveWindow()) Event_Deactivate();
    QWidget::changeEvent(e);
}
