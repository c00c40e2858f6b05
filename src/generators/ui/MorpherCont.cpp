/*
 * Builds the morpher panel and routes its events. Bank buttons fill a side's grid, and a chosen
 * row or changed exclusions call SetPrograms, which copies both programs into the exclusion
 * panel's generator, computes the steps and moves the slider. Slider moves go through SCR_Changed
 * to qSv_Change and drawGraph; qSv_Change restarts the single-shot timer only when the position
 * differs from SlidTag. When the timer fires, TimerMF_Action sends that step's program under one
 * undo key, and sendPending fires it early before Write. SlidTag holds the last position armed or
 * sent.
 */
#include "generators/ui/MorpherCont.h"

#include "banks/ui/BankUi.h"
#include "banks/ui/QrnGridCont.h"
#include "base/Declarations.h"
#include "midi/ZZZZZ.h"
#include "model/Declaration_Module.h"
#include "model/UndoClass.h"
#include "perform/ui/PadControl.h"
#include "widgets/ui/LedCheck.h"
#include "widgets/ui/LscrollClass.h"
#include "widgets/ui/QrNBut.h"
#include "widgets/ui/StatWin.h"

#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

using namespace MorpherPanel;

namespace {
const QColor kPanelBack(32, 34, 35);
const QColor kLabelText(247, 247, 247);
// Side indexes into every two-element array of the panel: 0 is program A, 1 is program B.
constexpr int kSideA = 0, kSideB = 1;
// Where each side's bank buttons start; "Arps" and "By Category" below them.
constexpr int kButtonsLeft[2] = {11, 418};
constexpr int kCategoryLeft[2] = {54, 460};
constexpr int kCategoryWidth[2] = {83, 82};

// kArps and kByCategory get their words; any other index gets the short bank label.
QString bankButtonCaption(int index) {
    if (index == kArps) return QStringLiteral("Arps");
    if (index == kByCategory) return QStringLiteral("By Category");
    return Declaration_Module::FormatBankSmall(index);
}
}  // namespace

MorpherCont::MorpherCont(QWidget* parent)
    : QWidget(parent), GFT(*new GenFilters_cont(this)), PadC(*new PadControl(this)) {
    resize(kWidth, kHeight);
    setFocusPolicy(Qt::ClickFocus);
    GFT.setObjectName(QStringLiteral("GFT"));
    GFT.setGeometry(641, 0, 378, 620);
    connect(&GFT, &GenFilters_cont::Changed, this, &MorpherCont::GFT_Changed);
    // What the instrument gives back to "Write" is the step on the slider.
    GFT.beforeWrite = [this] { sendPending(); };

    scr_ = new LscrollClass(this);
    scr_->setObjectName(QStringLiteral("SCR"));
    scr_->Orient = 1;
    scr_->setGeometry(172, 150, 280, 16);
    // Max 100 gives the positions 0-100 that TimerMF_Action and drawGraph use as step indexes.
    scr_->Max = 100;
    scr_->LargeChange = 10;
    scr_->Changed = [this] { SCR_Changed(); };
    scr_->GetCaption = [this] { return SCR_GetCaption(); };

    // Each button reports its side and bank index to bankButton; the per-side maps are what BUT_A
    // and BUT_B look up.
    auto makeButton = [this](int side, int index, QRect place) {
        auto* b = new QrNBut(this, index);
        b->setObjectName(side == kSideA ? QStringLiteral("BUT_A") : QStringLiteral("BUT_B"));
        b->setGeometry(place);
        b->SetMe(bankButtonCaption(index), QrNBut::kRaiseChanged, QrNBut::StyleSilver18);
        connect(b, &QrNBut::Changed, this, [this, side, index] { bankButton(side, index); });
        buttons_[side][index] = b;
    };
    for (int side : {kSideA, kSideB}) {
        // Banks 0-31 sit in four rows of eight. For bank 10 on side A that is column 2, row 1, so
        // x = 11 + 27*2 = 65 and y = 175 + 21 = 196.
        for (int i = 0; i < 32; ++i)
            makeButton(side, i, QRect(kButtonsLeft[side] + 27 * (i % 8), 175 + 21 * (i / 8), 26, 18));
        makeButton(side, kArps, QRect(kButtonsLeft[side], 259, 40, 18));
        makeButton(side, kByCategory, QRect(kCategoryLeft[side], 259, kCategoryWidth[side], 18));
    }

    const QRect gridPlaces[2] = {{10, kGridTop, 216, 322}, {418, kGridTop, 210, 322}};
    for (int side : {kSideA, kSideB}) {
        auto* g = new QrnGridCont(this);
        g->setObjectName(side == kSideA ? QStringLiteral("PrGA") : QStringLiteral("PrGB"));
        g->setGeometry(gridPlaces[side]);
        // Row -1 means no selected row, so SetPrograms does nothing until a row is chosen or
        // SetMorphPreset sets one.
        g->Row = -1;
        g->Style = 1;
        // Both callbacks capture the side, so one handler serves both grids.
        g->GetCaption = [this, side](int row, int column) { return gridCaption(side, row, column); };
        g->ValueChanged = [this, side](int) { rowChosen(side); };
        grid_[side] = g;
    }
    // The XY pad, after the grids; the panel handles none of its events.
    PadC.setObjectName(QStringLiteral("PadC"));
    PadC.setGeometry(230, 247, 184, 360);
    PadC.raise();

    const QPoint lampPlaces[2] = {{145, 263}, {552, 259}};
    const QString tips[2] = {QStringLiteral("If enabled, selecting preset will reset to 0%"),
                             QStringLiteral("If enabled, selecting preset will reset to 100%")};
    for (int side : {kSideA, kSideB}) {
        auto* l = new LedCheckClass(this);
        l->setObjectName(side == kSideA ? QStringLiteral("ResetMBut") : QStringLiteral("ResetDBut"));
        l->move(lampPlaces[side]);
        l->setToolTip(tips[side]);
        // Both lamps are lit when the panel is first drawn.
        l->Value = true;
        resetLamp_[side] = l;
    }

    // Three labels 20 pixels apart: A at the top, the arrow in the middle, B at the bottom, once
    // SetPrograms has a pair.
    for (int i = 0; i < 3; ++i) {
        auto* l = new QLabel(QStringLiteral("Morph"), this);
        l->setGeometry(233, 175 + 20 * i, 163, 16);
        QFont f = l->font();
        f.setPixelSize(12);
        f.setBold(true);
        l->setFont(f);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, kLabelText);
        l->setPalette(p);
        label_[i] = l;
    }
    label_[0]->setObjectName(QStringLiteral("mLabelT"));
    label_[1]->setObjectName(QStringLiteral("mLabelM"));
    label_[2]->setObjectName(QStringLiteral("mLabelB"));

    screen_ = new MorphScreenClass(this);
    screen_->setObjectName(QStringLiteral("Morph_Screen"));
    // Only the screen's picture is made here. The graph buffer comes from OpenMe, and until then
    // SetGraph returns false and drawGraph leaves the picture black.
    screen_->setBounds(kScreenLeft, kScreenTop, kScreenWidth, kScreenHeight);

    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("TimerMF"));
    // Single-shot, and start restarts a running wait, so only the last slider move within kRestMs
    // fires TimerMF_Action.
    timer_->setSingleShot(true);
    timer_->setInterval(kRestMs);
    connect(timer_, &QTimer::timeout, this, &MorpherCont::TimerMF_Action);

    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, kPanelBack);
    setPalette(p);
}

// Null for an index the side has no button for, such as 32 or 33.
QrNBut* MorpherCont::BUT_A(int index) const {
    const auto it = buttons_[kSideA].find(index);
    return it == buttons_[kSideA].end() ? nullptr : it->second;
}

QrNBut* MorpherCont::BUT_B(int index) const {
    const auto it = buttons_[kSideB].find(index);
    return it == buttons_[kSideB].end() ? nullptr : it->second;
}

// Pair and steps.

QString MorpherCont::pairCaption(int bank, int prog) const {
    // An empty slot still gives the bank-program label, followed by two spaces and no name.
    const ProgramPtr p = Declaration_Module::mirrorSlot(bank, prog);
    return Declaration_Module::FormatPrg(bank, prog) + QStringLiteral("  ") + (p ? p->Name().trimmed() : QString());
}

void MorpherCont::SetPrograms(int position) {
    QrnGridCont& a = *grid_[kSideA];
    QrnGridCont& b = *grid_[kSideB];
    // Both rows must be selected and inside their grids; otherwise labels, generator and slider
    // stay unchanged.
    if (a.Row < 0 || b.Row < 0 || a.Row >= a.Rows || b.Row >= b.Rows) return;
    const int bankA = a.BN[size_t(a.Row)], progA = a.PR[size_t(a.Row)];
    const int bankB = b.BN[size_t(b.Row)], progB = b.PR[size_t(b.Row)];
    const ProgramPtr first = Declaration_Module::mirrorSlot(bankA, progA);
    const ProgramPtr second = Declaration_Module::mirrorSlot(bankB, progB);
    // An empty slot on either side also stops here, before any label changes.
    if (!first || !second) return;
    label_[0]->setText(pairCaption(bankA, progA));
    label_[1]->setText(QStringLiteral(" to -> "));
    label_[2]->setText(pairCaption(bankB, progB));
    GeneratParClass& gen = GFT.GEN_OBJ;
    // The generator gets fresh copies each time instead of the mirror's own objects, and the
    // previous pair is dropped.
    gen.MOM_D12 = std::make_shared<QRN_program>();
    gen.MOM_D12->CopyFrom(*first);
    gen.DAD_D12 = std::make_shared<QRN_program>();
    gen.DAD_D12->CopyFrom(*second);
    gen.Morph_Function();
    // Forgets the step last armed, so the slider's move always counts as a
    // change and the step at the position is sent again.
    SlidTag = -1;
    scr_->Value = -1;
    scr_->SetPosition(position);
    // When the slider's callback ran, qSv_Change has already set SlidTag to the new value and
    // armed the timer, so equality means the work is done.
    if (SlidTag == scr_->Value) return;
    // The slider took no change (nobody listened): do its work here.
    TimerMF_Action();
    // Sent at once without the timer; recording the value keeps a later qSv_Change at the same
    // position from sending it again.
    SlidTag = scr_->Value;
    drawGraph();
}

void MorpherCont::qSv_Change() {
    // Same position as last armed or sent: the graph may be redrawn, but nothing is sent.
    if (scr_->Value == SlidTag) return;
    // Each move restarts the 100 ms wait, so a drag from 0 to 40 ends in one send, for 40.
    timer_->start();
    SlidTag = scr_->Value;
}

void MorpherCont::SCR_Changed() {
    qSv_Change();
    drawGraph();
}

QString MorpherCont::SCR_GetCaption() const { return QString::number(scr_->Value) + QStringLiteral(" %"); }

void MorpherCont::drawGraph() {
    // When SetGraph returns false, PPP keeps its last graph, and update repaints that.
    graph_.SetGraph(GFT.GEN_OBJ, screen_->PPP, scr_->Value);
    screen_->update();
}

void MorpherCont::TimerMF_Action() {
    timer_->stop();
    const int step = scr_->Value;
    // The timer is stopped first, so a position outside the steps or an empty step sends nothing
    // and leaves nothing pending.
    if (step < 0 || step >= GeneratParClass::kMorphSteps) return;
    const ProgramPtr program = MorpherModule::state().Morphers[size_t(step)];
    if (!program) return;
    // The editor's program before the first morph send stays one undo away;
    // the sends that follow make no further steps.
    if (newUpdateModule::UNDO_PARAM) newUpdateModule::UNDO_PARAM->Add_Once(kUndoKey, QStringLiteral("Morph"));
    // The guard lives until the function returns, so it spans the whole send.
    Declarations::EchoGuard quiet;
    ZZZZZ::Send_Edit_Program(*program, true, ZZZZZ::UndoStep::Recorded);
}

void MorpherCont::sendPending() {
    // Only an armed timer sends; with nothing pending, Write asks the instrument at once.
    if (timer_->isActive()) TimerMF_Action();
}

// The pair is recomputed at the slider's current position, so the step shown goes out again with
// the new exclusions.
void MorpherCont::GFT_Changed() { SetPrograms(scr_->Value); }

void MorpherCont::SetMorphPreset(int bankA, int rowA, int bankB, int rowB, int position, int padPreset) {
    BankUi::Populate_Bank(bankA, *grid_[kSideA]);
    BankUi::Populate_Bank(bankB, *grid_[kSideB]);
    grid_[kSideA]->Row = rowA;
    grid_[kSideB]->Row = rowB;
    SetPrograms(0);
    // When the rows held a pair, SetPrograms(0) leaves the slider and SlidTag at 0. A position of
    // 41 then moves it and SCR_Changed arms the send, while a position of 0 only redraws, because
    // qSv_Change finds SlidTag already at 0.
    if (position != scr_->Value) {
        scr_->SetPosition(position);
    } else {
        qSv_Change();
        drawGraph();
    }
    PadC.Set_Preset(padPreset);
}

void MorpherCont::OpenMe() {
    Loaded = true;
    ++openings;
    // The graph buffer exists only from here and is remade on every call, so a graph can be drawn
    // only after OpenMe.
    graph_.InitializeMe(GFT.GEN_OBJ, kScreenLeft, kScreenTop, kScreenWidth, kScreenHeight);
    SetMorphPreset(4, 2, 4, 3, 41, 1);
}

// Sources.

void MorpherCont::bankButton(int side, int index) {
    QrnGridCont& g = *grid_[side];
    // Indexes other than 0-31, kArps and kByCategory change nothing.
    if (index >= 0 && index < 32) BankUi::Populate_Bank(index, g);
    if (index == kArps) BankUi::Populate_Arp(g);
    if (index == kByCategory) BankUi::Populate_Cat_Menu(g);
}

QString MorpherCont::gridCaption(int side, int row, int column) const {
    const QrnGridCont& g = *grid_[side];
    // Rows outside Rows or the BN list give an empty caption, as do columns other than 0 and 1.
    if (row < 0 || row >= g.Rows || row >= int(g.BN.size())) return {};
    const int bank = g.BN[size_t(row)], prog = g.PR[size_t(row)];
    if (column == 0) return Declaration_Module::FormatPrg(bank, prog);
    if (column == 1) {
        const ProgramPtr p = Declaration_Module::mirrorSlot(bank, prog);
        return p ? p->Name() : QString();
    }
    return {};
}

void MorpherCont::rowChosen(int side) {
    const bool restart = resetLamp_[side]->Value;
    // With the side's lamp lit, a choice in A restarts at 0 % and one in B at 100 %. With the lamp
    // dark, the slider keeps its place, such as 41.
    SetPrograms(restart ? (side == kSideA ? 0 : 100) : scr_->Value);
}

// Layout.

void MorpherCont::setBounds(int left, int top, int width, int height) {
    setGeometry(left, top, width, height);
    SetSize();
}

void MorpherCont::SetSize() {
    const int h = height();
    if (h < 10) return;
    // The grids end 10 pixels above the bottom: at height 632 with the grid top at 285, they get
    // 632 - 285 - 10 = 337. Below 10 pixels the height is not applied.
    const int g = h - grid_[kSideA]->y() - 10;
    if (g < 10) return;
    for (QrnGridCont* grid : grid_) grid->resize(grid->width(), g);
    // The exclusion panel follows the full height, not the grids' height.
    GFT.ResizeMe(h);
}

// Every key plays through the computer keyboard and goes no further.
void MorpherCont::keyPressEvent(QKeyEvent* e) {
    keyboardPlayer().isShortcut(e->text(), true);
    e->accept();
}
