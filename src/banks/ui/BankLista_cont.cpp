#include "banks/ui/BankLista_cont.h"
#include "base/StateReset.h"

#include "app/Declaration_Module.h"
#include "app/PopCatMenu.h"
#include "app/Preferences_Module.h"
#include "banks/ui/Bank_Module.h"
#include "library/ListPorts.h"
#include "model/ui/ProgramRows.h"
#include "widgets/ui/ModPop.h"

#include <QMouseEvent>
#include <QPainter>

BankLista_cont::BankLista_cont(QWidget* parent) : QWidget(parent) {
    setGeometry(32, 32, 2600, 485);
    timerEX_.setInterval(500);
    timerEX_.setSingleShot(true);
    connect(&timerEX_, &QTimer::timeout, this, [this] { TimerEX_Action(); });
    for (int i = 0; i < Grids; ++i) {
        auto* g = new BankLista_PgGrid(i, this);
        g->setObjectName(QStringLiteral("PgGrid"));
        g->resize(14, 100);
        grids_[size_t(i)] = g;
        bind(*g);
    }
}

void BankLista_cont::bind(BankLista_PgGrid& g) {
    g.ACTION = [this, &g](int b, int p) { PgGrid_ACTION(g, b, p); };
    g.CellPaint = [this, &g](QPainter& p, const QRect& r, int row, bool sel) { PgGrid_CellPaint(g, p, r, row, sel); };
    g.DragOver = [this, &g](int row) { PgGrid_DragOver(g, row); };
    g.DragRow = [this, &g](int row) { return PgGrid_DragRow(g, row); };
    g.DropObject = [this, &g](const ClaimedDrag& d) { PgGrid_DropObject(g, d); };
    g.DropBank = [&g] { return g.index(); };
    g.get_BankNo = [this, &g](int row) { return PgGrid_get_BankNo(g, row); };
    g.get_ProgNo = [this, &g](int row) { return PgGrid_get_ProgNo(g, row); };
    g.OpenMe = [this, &g] { PgGrid_OpenMe(g); };
    g.Pop_Cat = [this, &g](int b, int p, int x, int y) { PgGrid_Pop_Cat(g, b, p, x, y); };
    g.Pop_Menu = [this, &g](int b, int p, int x, int y) { PgGrid_Pop_Menu(g, b, p, x, y); };
}

void BankLista_cont::Event_Open() {
    for (auto* g : grids_) g->Event_Open();
    PositionAllGrids(Preferences_Module::ED_Bank_Mode);
}

int BankLista_cont::getGridH(int mode) const {
    const int h = mode == 1 ? (height() - 60) / 2 : height() - GridTop - 2;
    return std::max(h, 20);
}

void BankLista_cont::PositionAllGrids(int mode) {
    if (mode != 0 && mode != 1) return;
    const int h = getGridH(mode);
    for (int i = 0; i < Grids; ++i) {
        if (mode == 0) {
            grids_[size_t(i)]->setGeometry(GridPitch * i, GridTop, GridWidth, h);
        } else {
            const int k = i % 16;
            grids_[size_t(i)]->setGeometry(GridPitch * k, i < 16 ? GridTop : h + 40, GridWidth, h);
        }
    }
}

void BankLista_cont::setDimmed(bool dimmed) {
    for (auto* g : grids_) g->setEnabled(!dimmed);
}

void BankLista_cont::PgGrid_ACTION(BankLista_PgGrid&, int bank, int prog) {
    listSelection().SelectBankProgram(bank, prog, true);
}

void BankLista_cont::PgGrid_CellPaint(BankLista_PgGrid& g, QPainter& p, const QRect& cell, int row, bool selected) {
    const ProgramPtr prog = Declaration_Module::mirrorSlot(g.index(), row);
    if (!prog || row >= g.count()) {
        p.fillRect(cell, Qt::black);
        return;
    }
    QRN_programRows::drawListRow(*prog, selected, g.index(), row, p,
                                 QRect(cell.topLeft(), QSize(cell.width(), g.rowHeight())));
}

void BankLista_cont::PgGrid_DragOver(BankLista_PgGrid& g, int row) {
    Miscellenous::dragBroker().Source_B(g.index(), row, &g);
}

QString BankLista_cont::PgGrid_DragRow(BankLista_PgGrid& g, int row) {
    return Miscellenous::dragBroker().drag_row_PRG(DragTags::Browser, g.index(), row, g.selectedRows());
}

void BankLista_cont::PgGrid_DropObject(BankLista_PgGrid& g, const ClaimedDrag& d) {
    const bool exchange = d.tag == DragTags::Browser && d.count() == 1;
    DragDrops::drop_toBanks(d, g.index(), DragTags::Browser);
    if (exchange && d.hasTarget() && !(d.exBn_A == d.exBn_B && d.exPr_A == d.exPr_B)) {
        Bank_Module::EXCH_ENA = true;
        timerEX_.start();
    }
}

int BankLista_cont::PgGrid_get_BankNo(BankLista_PgGrid& g, int) { return g.index(); }
int BankLista_cont::PgGrid_get_ProgNo(BankLista_PgGrid&, int row) { return row; }

void BankLista_cont::PgGrid_OpenMe(BankLista_PgGrid& g) {
    g.clear();
    for (int r = 0; r < 16; ++r) g.Add_Row(g.index(), r);
}

void BankLista_cont::PgGrid_Pop_Cat(BankLista_PgGrid&, int bank, int prog, int, int) {
    Declaration_Module::PopCatMenu(QStringLiteral("BN"), bank, prog);
}

void BankLista_cont::PgGrid_Pop_Menu(BankLista_PgGrid&, int bank, int prog, int, int) {
    const ProgramPtr p = Declaration_Module::mirrorSlot(bank, prog);
    ModPop::ProgBankMenu(p ? p->Name() : QString(), bank, prog);
}

void BankLista_cont::TimerEX_Action() { Bank_Module::EXCH_ENA = false; }

// ---- curtain ----

CurtContainer::CurtContainer(QWidget* parent) : QWidget(parent) {
    setGeometry(-10, -25, 20, 10);
    // Only the half-dark picture is drawn: no ground of its own, even under
    // a style sheet that gives its parents one.
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("background: transparent;"));
    hide();
}

void CurtContainer::paintEvent(QPaintEvent*) {
    if (Bank_Module::COURTBCK.width() < width() || Bank_Module::COURTBCK.height() < height())
        Bank_Module::make_COURTAIN(width(), height());
    QPainter g(this);
    g.drawImage(rect(), Bank_Module::COURTBCK);
}

void CurtContainer::mousePressEvent(QMouseEvent* e) { e->accept(); }

void CurtContainer::mouseReleaseEvent(QMouseEvent* e) {
    e->accept();
    if (undim) undim();
}

namespace {
StateReset::Entry resetExchange{"BankLista_cont", StateReset::restoreInitial(Bank_Module::EXCH_ENA)};
}  // namespace
