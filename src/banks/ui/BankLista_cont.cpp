#include "banks/ui/BankLista_cont.h"
#include "base/StateReset.h"

#include "app/PopCatMenu.h"
#include "banks/Bank_Module.h"
#include "banks/ui/BankUi.h"
#include "base/Preferences_Module.h"
#include "files/File_Manager.h"
#include "files/KLR_FileL_Module.h"
#include "files/Z5_FileTypes.h"
#include "library/ListPorts.h"
#include "model/Declaration_Module.h"
#include "model/ui/ProgramRows.h"
#include "widgets/ui/ModPop.h"
#include "widgets/ui/PictureDraw_Module.h"
#include "widgets/ui/StatWin.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QUrl>

namespace {
// Where each grid stands until a grid mode places it: four staggered groups
// of four for the user banks, the same for the factory banks.
constexpr std::array<QPoint, BankLista_cont::Grids> kDesignPlaces{{
    {41, 39},   {61, 59},   {81, 79},   {107, 79},  {48, 171},  {68, 191},  {88, 211},  {114, 211},
    {150, 191}, {170, 211}, {190, 231}, {216, 231}, {150, 39},  {170, 59},  {190, 79},  {216, 79},
    {271, 46},  {291, 66},  {311, 86},  {337, 86},  {271, 211}, {291, 231}, {311, 251}, {337, 251},
    {381, 211}, {401, 231}, {421, 251}, {447, 251}, {381, 59},  {401, 79},  {421, 99},  {447, 99},
}};
}  // namespace

QPoint BankLista_cont::designPlace(int i) { return kDesignPlaces[size_t(i)]; }

BankLista_cont::BankLista_cont(QWidget* parent) : QWidget(parent) {
    setGeometry(32, 32, 2600, 485);
    setFocusPolicy(Qt::NoFocus);
    setAcceptDrops(true);
    timerEX_.setInterval(500);
    timerEX_.setSingleShot(true);
    connect(&timerEX_, &QTimer::timeout, this, [this] { TimerEX_Action(); });
    for (int i = 0; i < Grids; ++i) places_[size_t(i)] = QRect(designPlace(i), QSize(14, 100));
    rowHeights_.fill(NewLibrary_Module::RowsHeight);
    // A wider panel shows more grids without moving or resizing the strip.
    if (parent) parent->installEventFilter(this);
}

BankLista_PgGrid& BankLista_cont::buildGrid(int i) {
    auto* g = new BankLista_PgGrid(i, this);
    g->setObjectName(QStringLiteral("PgGrid"));
    g->setGeometry(places_[size_t(i)]);
    bind(*g);
    g->setEnabled(!dimmed_);
    // Stacked as if every grid had been made in order.
    for (int j = i + 1; j < Grids; ++j)
        if (grids_[size_t(j)]) {
            g->stackUnder(grids_[size_t(j)]);
            break;
        }
    grids_[size_t(i)] = g;
    if (opened_) {
        g->Event_Open();
        if (g->rowHeight() != rowHeights_[size_t(i)]) g->setRowHeight(rowHeights_[size_t(i)]);
    }
    if (isVisible()) g->show();
    return *g;
}

void BankLista_cont::buildGridsWithin(const QRect& area) {
    for (int i = 0; i < Grids; ++i)
        if (!grids_[size_t(i)] && places_[size_t(i)].intersects(area)) buildGrid(i);
}

void BankLista_cont::buildGridsInView() {
    if (!isVisible()) return;  // showing builds them
    QRect area = rect();
    if (const QWidget* p = parentWidget()) area &= QRect(-pos(), p->size());
    buildGridsWithin(area);
}

void BankLista_cont::placeGrid(int i, const QRect& r) {
    places_[size_t(i)] = r;
    if (BankLista_PgGrid* g = grids_[size_t(i)]) g->setGeometry(r);
}

void BankLista_cont::changeGridView(int bank, int mode) {
    if (!bankOk(bank)) return;
    if (BankLista_PgGrid* g = grids_[size_t(bank)]; g || !opened_) {
        PgGrid(bank).Change_View(mode);
        return;
    }
    rowHeights_[size_t(bank)] = NewLibrary_Module::rowHeightForMode(mode);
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
    // The grids open before their strip, so the first layout still finds
    // grid 0 at its design top.
    for (auto* g : grids_)
        if (g) g->Event_Open();
    rowHeights_.fill(NewLibrary_Module::RowsHeight);
    loadBankMirror();
    opened_ = true;
    PositionAllGrids();
}

void BankLista_cont::loadBankMirror() {
    // The start-up sequence loads the mirror before the main window shows
    // (and tells the user about a refused file); the strip only fills a
    // mirror that nobody has filled, so every grid has programs to show.
    if (Declaration_Module::mirrorSlot(0, 0) && Declaration_Module::mirrorSlot(31, 15)) return;
    KLR_FileL_Module::Load_Mirror_Files();
}

void BankLista_cont::setGridMode(int mode) {
    if (mode < 0) return;
    Preferences_Module::ED_Bank_Mode = mode;
    PositionAllGrids();
}

int BankLista_cont::getGridH() const {
    int h = height() - places_[0].y() - 4;
    if (Preferences_Module::ED_Bank_Mode == 1) h = int(h / 2.0 - 20);
    return std::max(h, 20);
}

void BankLista_cont::PositionAllGrids() {
    const int mode = Preferences_Module::ED_Bank_Mode;
    if (mode != 0 && mode != 1) return;
    const int h = getGridH();
    for (int i = 0; i < Grids; ++i) {
        if (mode == 0) {
            placeGrid(i, QRect(GridPitch * i, GridTop, GridWidth, h));
        } else {
            const int k = i % 16;
            placeGrid(i, QRect(GridPitch * k, i < 16 ? GridTop : h + 40, GridWidth, h));
        }
    }
    buildGridsInView();
}

void BankLista_cont::paintEvent(QPaintEvent*) {
    QPainter g(this);
    BankUi::paint_PRX_back(g);
    g.setFont(PictureDraw_Module::systemFont(14, true));
    g.setPen(Bank_Module::DIMMER_PRX ? QColor(0x93, 0x93, 0x93) : QColor(0xD7, 0xD7, 0xD7));
    for (int n = 0; n < Grids; ++n) {
        const QRect r = places_[size_t(n)];
        g.drawText(r.left() + 4, r.top() - 4, Declaration_Module::FormatBank(n));
    }
}

void BankLista_cont::resizeEvent(QResizeEvent*) {
    // Only an opened strip lays out: the first layout belongs to the opening.
    if (opened_) setGridMode(Preferences_Module::ED_Bank_Mode);
    buildGridsInView();
}

void BankLista_cont::moveEvent(QMoveEvent*) { buildGridsInView(); }
void BankLista_cont::showEvent(QShowEvent*) { buildGridsInView(); }

bool BankLista_cont::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::Resize && watched == parentWidget()) buildGridsInView();
    return QWidget::eventFilter(watched, e);
}

void BankLista_cont::Event_Activate() { setFocus(Qt::ActiveWindowFocusReason); }

bool BankLista_cont::Event_KeyDown(const QString& key) {
    keyboardPlayer().isShortcut(key, false);
    return true;  // every key stops here, played or not
}

void BankLista_cont::keyPressEvent(QKeyEvent* e) {
    Event_KeyDown(e->text());
    e->accept();
}

void BankLista_cont::changeEvent(QEvent* e) {
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && isVisible()) Event_Activate();
    QWidget::changeEvent(e);
}

bool BankLista_cont::Event_DropFile(const QString& path, int action) {
    if (path.isEmpty()) return false;
    File_Manager::Drop_File(path, action, QStringLiteral("AllData"), 0);
    return true;
}

namespace {
// The all-banks file a drag carries, empty for anything else.
QString allBanksFile(const QMimeData* mime) {
    const QList<QUrl> urls = mime->urls();
    if (urls.isEmpty()) return {};
    const QString path = urls.front().toLocalFile();
    return Z5_FileTypes::Z5_AllData().accepts(path) ? path : QString();
}
}  // namespace

void BankLista_cont::dragEnterEvent(QDragEnterEvent* e) {
    if (!allBanksFile(e->mimeData()).isEmpty()) e->acceptProposedAction();
}

void BankLista_cont::dropEvent(QDropEvent* e) {
    if (Event_DropFile(allBanksFile(e->mimeData()), int(e->dropAction()))) e->acceptProposedAction();
}

void BankLista_cont::setDimmed(bool dimmed) {
    dimmed_ = dimmed;
    for (auto* g : grids_)
        if (g) g->setEnabled(!dimmed);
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
    drag_Class_Prg::broker().Source_B(g.index(), row, &g);
}

QString BankLista_cont::PgGrid_DragRow(BankLista_PgGrid& g, int row) {
    return drag_Class_Prg::broker().drag_row_PRG(DragTags::Browser, g.index(), row, g.selectedRows());
}

void BankLista_cont::PgGrid_DropObject(BankLista_PgGrid& g, const ClaimedDrag& d) {
    const bool exchange = d.tag == DragTags::Browser && d.count() == 1;
    // Once both slots have been written, the dragged program stands in the
    // target slot: the selection follows it there, which makes it current
    // and selects it on the instrument, so the display names the program of
    // the selected slot. Not before: the selection's messages would pass
    // the write still waiting, and its request would ask for a slot the
    // instrument has not yet taken. An exchange stopped part way selects
    // nothing: the transfer has told the loss, and the output that did not
    // pass a write on would not pass the selection's messages on either.
    std::function<void()> selectTarget;
    if (exchange)
        selectTarget = [strip = QPointer(this), bank = g.index(), row = d.exPr_B] {
            if (strip) strip->PgGrid_ACTION(strip->PgGrid(bank), bank, row);
        };
    if (!DragDrops::drop_toBanks(d, g.index(), DragTags::Browser, std::move(selectTarget)) || !exchange) return;
    Bank_Module::EXCH_ENA = true;
    timerEX_.start();
}

int BankLista_cont::PgGrid_get_BankNo(BankLista_PgGrid& g, int) { return g.index(); }
int BankLista_cont::PgGrid_get_ProgNo(BankLista_PgGrid&, int row) { return row; }

void BankLista_cont::PgGrid_OpenMe(BankLista_PgGrid& g) {
    g.clear();
    for (int r = 0; r < 16; ++r) g.Add_Row(g.index(), r);
}

void BankLista_cont::PgGrid_Pop_Cat(BankLista_PgGrid&, int bank, int prog, int, int) {
    CategoryMenu::PopCatMenu(QStringLiteral("BN"), bank, prog);
}

void BankLista_cont::PgGrid_Pop_Menu(BankLista_PgGrid&, int bank, int prog, int, int) {
    const ProgramPtr p = Declaration_Module::mirrorSlot(bank, prog);
    ModPop::ProgBankMenu(p ? p->trimName() : QString(), bank, prog);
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
    // One even colour: filled straight, rather than through a picture of the
    // panel's size that would cost a large buffer on the first paint.
    QPainter g(this);
    PictureDraw_Module::inRowBands(g, rect(), [&] { g.fillRect(rect(), BankUi::kCurtainColour); });
}

void CurtContainer::mousePressEvent(QMouseEvent* e) { e->accept(); }

void CurtContainer::mouseReleaseEvent(QMouseEvent* e) {
    e->accept();
    if (undim) undim();
}

namespace {
StateReset::Entry resetExchange{"BankLista_cont", StateReset::restoreInitial(Bank_Module::EXCH_ENA)};
}  // namespace
