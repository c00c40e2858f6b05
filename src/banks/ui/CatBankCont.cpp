/*
 * Builds the category view of the bank browser: 26 category selectors, 32 bank selectors and the
 * UNISON and ARP selectors on a grid to the right of one program list. Each selector's Changed
 * signal refills the list through one of its Populate calls, then writes the prefix, the clicked
 * caption and the new row count into the status line. The list's BANK and PROG vectors map each
 * row to a mirror slot. The cell painter and the ACTION callback read them back, so rows are drawn
 * from the mirror when painted and a chosen row is handed to listSelection.
 */
#include "banks/ui/CatBankCont.h"

#include "banks/ui/BankUi.h"
#include "banks/ui/PlayListCont.h"
#include "library/Library_Class.h"
#include "library/ListPorts.h"
#include "model/Declaration_Module.h"
#include "model/ui/ProgramRows.h"
#include "widgets/ui/Fonts.h"
#include "widgets/ui/QrNBut.h"

#include <QLabel>
#include <QPainter>

namespace {
// Colour of the three headings drawn in paintEvent.
const QColor kText(0xE1, 0xE1, 0xE1);
// Tops of the four rows of eight bank buttons. The gap between 44 and 86 leaves room for the
// Factory Banks heading, drawn 8 px above row 2 (at y 78).
constexpr int kBankTops[] = {22, 44, 86, 108};

QFont font12() {
    QFont f(Fonts::kMetricFamily);
    f.setPointSize(12);
    return f;
}

// Every selector is a silver QrNBut carrying its index, in the kRaiseChanged mode. The caption is
// set after the style.
QrNBut* selector(QWidget* parent, int index, QPoint at, QSize size, const QString& caption) {
    auto* b = new QrNBut(parent, index);
    b->setGeometry(QRect(at, size));
    b->SetMe(QString(), QrNBut::kRaiseChanged, QrNBut::StyleSilver18);
    b->SetCaption(caption);
    return b;
}
}  // namespace

// Eight columns 39 px apart. The & 3 keeps the row within the four tops for any i. Example: bank
// 17 gives column 1 and row 2, so (327, 86).
QPoint CatBankCont::bankButtonAt(int i) { return {288 + 39 * (i % 8), kBankTops[(i / 8) & 3]}; }
// Four columns 104 px apart and rows 28 px apart from y 150. Categories 0-25 fill six rows and two
// cells of the seventh. Cells 26 and 27 (x 496 and 600, y 318) complete that row for UNISON and
// ARP.
QPoint CatBankCont::categoryButtonAt(int cell) { return {288 + 104 * (cell % 4), 150 + 28 * (cell / 4)}; }

CatBankCont::CatBankCont(QWidget* parent) : QWidget(parent) {
    resize(971, 534);
    for (int i = 0; i < Categories; ++i) {
        ButC[size_t(i)] = selector(this, i, categoryButtonAt(i), QSize(99, 18), QString());
        // Named once at construction as well, so a library already loaded shows before the first
        // OpenMe.
        ButC_OpenMe(i);
        // Named again when it first shows: the library may have come since.
        connect(ButC[size_t(i)], &QrNBut::OpenMe, this, [this, i] { ButC_OpenMe(i); });
        connect(ButC[size_t(i)], &QrNBut::Changed, this, [this, i] { ButC_Changed(i); });
    }
    for (int i = 0; i < Banks; ++i) {
        ButB[size_t(i)] = selector(this, i, bankButtonAt(i), QSize(34, 18), Declaration_Module::FormatBankSmall(i));
        connect(ButB[size_t(i)], &QrNBut::Changed, this, [this, i] { ButB_Changed(i); });
    }
    // UNISON and ARP both carry index 0. Their slots are told apart by the signal they are
    // connected to, not by that index.
    ButUNIS = selector(this, 0, categoryButtonAt(26), QSize(99, 18), QStringLiteral("UNISON"));
    ButARP = selector(this, 0, categoryButtonAt(27), QSize(99, 18), QStringLiteral("ARP"));
    connect(ButUNIS, &QrNBut::Changed, this, [this] { ButUNIS_Changed(); });
    connect(ButARP, &QrNBut::Changed, this, [this] { ButARP_Changed(); });

    PrCat = new List_Box_Class(this);
    PrCat->setGeometry(25, 22, 238, 409);
    PrCat->setFont(font12());
    // A contextual click selects and opens nothing; no category corner.
    PrCat->categoryHotZone = false;
    PrCat->setDragEnabled(false);
    PrCat->setAcceptDrops(false);
    PrCat->ACTION = [this](int b, int p) { PrCat_ACTION(b, p); };
    PrCat->CellPaint = [this](QPainter& g, const QRect& r, int row, bool sel) { PrCat_CellPaint(g, r, row, sel); };
    PrCat->get_BankNo = [this](int row) { return PrCat_get_BankNo(row); };
    PrCat->get_ProgNo = [this](int row) { return PrCat_get_ProgNo(row); };
    // Called only after every callback above is assigned.
    PrCat->Event_Open();

    Stat = new QLabel(QStringLiteral("-"), this);
    Stat->setGeometry(25, 3, 245, 16);
    Stat->setFont(font12());
    Stat->setStyleSheet(QStringLiteral("color: #E1E1E1; background: transparent;"));

    PlayListC = new PlayListCont(this);
    PlayListC->setGeometry(810, 3, 378, 534);
    PlayListC->hide();
}

// Takes the label from the loaded library's Cat_Label. With no library the caption is empty.
void CatBankCont::ButC_OpenMe(int i) {
    const auto& lib = NewLibrary_Module::PLIB;
    ButC[size_t(i)]->SetCaption(lib ? lib->Cat_Label[size_t(i)] : QString());
}

// Runs after the Populate call, so the count is the refilled list's. Example: bank button "A" with
// 12 rows gives the prefix, "A", then "   (12)".
void CatBankCont::showCount(const QString& prefix, const QrNBut& clicked) {
    Stat->setText(prefix + clicked.Caption + QStringLiteral("   (") + QString::number(PrCat->count()) +
                  QLatin1Char(')'));
}

// The range check keeps i inside the ButC array before it is indexed.
void CatBankCont::ButC_Changed(int i) {
    if (i < 0 || i >= Categories) return;
    PrCat->Populate_Cat(i);
    showCount(QStringLiteral("Caregory: "), *ButC[size_t(i)]);
}

void CatBankCont::ButB_Changed(int i) {
    if (i < 0 || i >= Banks) return;
    PrCat->Populate_Bank(i);
    showCount(QStringLiteral("Bank: "), *ButB[size_t(i)]);
}

void CatBankCont::ButUNIS_Changed() {
    PrCat->Populate_Unison();
    showCount(QStringLiteral("Unison ON: "), *ButUNIS);
}

void CatBankCont::ButARP_Changed() {
    PrCat->Populate_Arp();
    showCount(QStringLiteral("Arp ON: "), *ButARP);
}

// A chosen row's bank and program go straight to the shared list selection with the flag set.
void CatBankCont::PrCat_ACTION(int bank, int prog) { listSelection().SelectBankProgram(bank, prog, true); }

// Rows at or past the list's count, or whose mirror slot is empty, are filled black. Other rows
// are drawn with the list's own row height rather than the cell's.
void CatBankCont::PrCat_CellPaint(QPainter& g, const QRect& cell, int row, bool selected) {
    const ProgramPtr prog =
        row < PrCat->count() ? Declaration_Module::mirrorSlot(PrCat_get_BankNo(row), PrCat_get_ProgNo(row)) : nullptr;
    if (!prog) {
        g.fillRect(cell, Qt::black);
        return;
    }
    QRN_programRows::drawListRow(*prog, selected, PrCat_get_BankNo(row), PrCat_get_ProgNo(row), g,
                                 QRect(cell.topLeft(), QSize(cell.width(), PrCat->rowHeight())));
}

// A row outside BANK reads as bank 0, and likewise program 0 below. The painter checks count
// first, so those defaults are not drawn.
int CatBankCont::PrCat_get_BankNo(int row) const {
    return row >= 0 && size_t(row) < PrCat->BANK.size() ? PrCat->BANK[size_t(row)] : 0;
}
int CatBankCont::PrCat_get_ProgNo(int row) const {
    return row >= 0 && size_t(row) < PrCat->PROG.size() ? PrCat->PROG[size_t(row)] : 0;
}

// Headings sit 8 px above ButB[0], ButB[16] and ButC[0], at y 14, 78 and 142, in the same 12-point
// face as font12.
void CatBankCont::paintEvent(QPaintEvent*) {
    QPainter g(this);
    BankUi::paint_PRX_back(g);
    QFont f(Fonts::kMetricFamily);
    f.setPointSize(12);
    g.setFont(f);
    g.setPen(kText);
    const QPoint b0 = ButB[0]->pos(), b16 = ButB[16]->pos(), c0 = ButC[0]->pos();
    g.drawText(b0.x() + 2, b0.y() - 8, QStringLiteral("User Banks:"));
    g.drawText(b0.x() + 2, b16.y() - 8, QStringLiteral("Factory Banks:"));
    g.drawText(c0.x() + 2, c0.y() - 8, QStringLiteral("Category:"));
}

// The play-list panel follows the view's height. The list stretches to 6 px above the bottom and
// shrinks no lower than 0.
void CatBankCont::resizeEvent(QResizeEvent*) {
    PlayListC->resize(PlayListC->width(), height());
    PrCat->resize(PrCat->width(), qMax(0, height() - PrCat->y() - 6));
}
