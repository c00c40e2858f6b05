/*
 * Runs the breeding panel, where a program is bred from a mother and a father. Each parent has a
 * grid of candidates, filled from the source chosen on its buttons: banks 0-31, the arpeggios, a
 * category menu or the children. Picking a grid row plays that program through the edit buffer
 * when Auto Audition is ticked. The four mode buttons pass the two selected rows to
 * `GFT.GEN_OBJ.Generate_P3`, and a successful run refills the children's list from `MW_Kid`.
 * Children reach the top offspring (`TopKids`) through the arrow button, by dragging, or from
 * other windows through the installed `topOffspringPort`. Resizing stretches both lists and the
 * filter panel to the new height.
 */
#include "generators/ui/SndMutCont.h"

#include "banks/ui/BankUi.h"
#include "banks/ui/QrnGridCont.h"
#include "base/Declarations.h"
#include "base/Seams.h"
#include "files/FilePorts.h"
#include "library/drag_Class_Prg.h"
#include "library/ui/List_Box_Class.h"
#include "midi/ZZZZZ.h"
#include "model/Declaration_Module.h"
#include "perform/Key_Play_Module.h"
#include "perform/ui/PadControl.h"
#include "widgets/ui/LedCheck.h"
#include "widgets/ui/QrNBut.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QPainter>

namespace {
constexpr unsigned kBackground = 0x202223;
constexpr unsigned kLabel = 0xF7F7F7;
constexpr int kButtonStyle = QrNBut::StyleSilver18;
// Row height shared by the children's list and the top-offspring list.
constexpr int kListRowHeight = 22;
// Width of the number column in each list row; the name column starts after it.
constexpr int kNumberWidth = 45;

// Dark means the application window colour has a lightness below 128 (on the 0-255 scale).
bool paletteIsDark() { return QApplication::palette().color(QPalette::Window).lightness() < 128; }

// The face every button of the panel gets when it opens.
void face(QrNBut& b, const QString& caption) {
    b.SetMe(QString(), QrNBut::kRaiseChanged, kButtonStyle);
    b.Caption = caption;
}

// 0-31 are banks in their short form, three indices name the other sources, and any other index
// gets an empty caption.
QString sourceCaption(int index) {
    if (index >= 0 && index < 32) return Declaration_Module::FormatBankSmall(index);
    if (index == SndMutCont::kArps) return QStringLiteral("Arps");
    if (index == SndMutCont::kByCategory) return QStringLiteral("By Category");
    if (index == SndMutCont::kFromKids) return QStringLiteral("From Kids");
    return {};
}

// The top offspring answered for the lists and drops outside the panel.
class TopOffspring : public TopOffspringPort {
public:
    explicit TopOffspring(SndMutCont& panel) : panel_(panel) {}
    void AddToTopOf(const QRN_program& program) override { panel_.AddToTopOf(program); }

private:
    SndMutCont& panel_;
};

// Out-of-range rows give null, so a stale or negative row reads as an empty slot: row -1, or row
// 20 in a 20-slot store, both give null.
ProgramPtr entry(const auto& store, int row) {
    if (row < 0 || size_t(row) >= store.size()) return nullptr;
    return store[size_t(row)];
}
}  // namespace

// The filter panel and the XY pad are created as Qt children of the panel and kept as references;
// Qt's parent ownership frees them with the panel.
SndMutCont::SndMutCont(QWidget* parent)
    : QWidget(parent), GFT(*new GenFilters_cont(this)), PadC(*new PadControl(this)) {
    setFocusPolicy(Qt::NoFocus);
    // Opaque painting fits because `paintEvent` fills the whole rectangle before drawing labels.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(kDesignWidth, kDesignHeight);
    GFT.setGeometry(541, 0, 381, 556);
    createControls();
    // The port is installed only after every control exists, so an outside request never finds the
    // lists missing; `topOffspring_` holds what `install` returns.
    topOffspring_ = topOffspringPort.install(std::make_shared<TopOffspring>(*this));
}

SndMutCont::~SndMutCont() = default;

// `father` picks both the array the button lands in (`BUT_D` or `BUT_M`, at `index`) and the
// handler its clicks reach.
QrNBut* SndMutCont::sourceButton(int index, int left, int top, int width, bool father) {
    auto* b = new QrNBut(this, index);
    b->setGeometry(left, top, width, 18);
    face(*b, sourceCaption(index));
    QObject::connect(b, &QrNBut::Changed, this, [this, index, father] {
        if (father)
            BUT_D_Changed(index);
        else
            BUT_M_Changed(index);
    });
    (father ? BUT_D : BUT_M)[size_t(index)] = b;
    return b;
}

void SndMutCont::sourceRow(int from, int to, bool father) {
    // Eight buttons per row, 27 pixels apart and 22 rows down. Father button 11: x = 291 + 27 * 3
    // = 372, y = 28 + 22 * 1 = 50; the mother's is at x = 7 + 81 = 88.
    for (int i = from; i <= to; ++i) sourceButton(i, (father ? 291 : 7) + 27 * (i % 8), 28 + 22 * (i / 8), 26, father);
}

void SndMutCont::createControls() {
    // Made in the order their open events run.
    AutoA = new QCheckBox(this);
    AutoA->setGeometry(420, 3, 15, 15);
    AutoA->setChecked(true);
    createFirstSourceRows();
    createModeButtons();
    createParentGrids();
    createOffspringButtons();
    sourceButton(kFromKids, 142, 116, 80, false);
    sourceButton(kFromKids, 426, 115, 80, true);
    // The XY pad is made with the panel, which holds it for its life; it
    // takes its place here, and keeps it whatever the panel's size.
    PadC.setGeometry(931, 30, 184, 370);
    // Adds bank rows 8-15, 16-23 and 24-31 for each parent, under the first rows made earlier.
    for (int from = 8; from < 32; from += 8) {
        sourceRow(from, from + 7, false);
        sourceRow(from, from + 7, true);
    }
    createLists();
}

void SndMutCont::createFirstSourceRows() {
    // The father's source row stands one pixel higher than the mother's.
    sourceRow(0, 7, false);
    sourceButton(kArps, 7, 116, 53, false);
    sourceButton(kByCategory, 61, 116, 80, false);
    sourceRow(0, 7, true);
    sourceButton(kArps, 291, 115, 53, true);
    sourceButton(kByCategory, 345, 115, 80, true);
}

void SndMutCont::createModeButtons() {
    // A button's position in this array is the mode number `Generate` receives: 0 Mix through 3
    // Random.
    const char* modes[] = {"Mix", "Morph", "Mutate", "Random"};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QrNBut(this, i);
        b->setGeometry(6 + 103 * i, 2, 100, 18);
        face(*b, QString::fromLatin1(modes[i]));
        QObject::connect(b, &QrNBut::Changed, this, [this, i] { Generate(i); });
        ButGen[size_t(i)] = b;
    }
}

void SndMutCont::createParentGrids() {
    PrGM = new QrnGridCont(this);
    PrGM->setGeometry(6, 156, 216, 133);
    PrGD = new QrnGridCont(this);
    PrGD->setGeometry(289, 156, 217, 133);
    for (QrnGridCont* g : {PrGM, PrGD}) {
        // The grids start empty; `OpenMe` fills them, and the callbacks supply each cell's text
        // and react to a row being chosen.
        g->Rows = 0;
        g->setFocusPolicy(Qt::NoFocus);
    }
    PrGM->GetCaption = [this](int row, int column) { return PrGM_GetCaption(row, column); };
    PrGD->GetCaption = [this](int row, int column) { return PrGD_GetCaption(row, column); };
    PrGM->ValueChanged = [this](int row) { PrGM_ValueChanged(row); };
    PrGD->ValueChanged = [this](int row) { PrGD_ValueChanged(row); };
}

void SndMutCont::createOffspringButtons() {
    BUT_CT = new QrNBut(this, 0);
    BUT_CT->setGeometry(448, 294, 49, 18);
    BUT_CT->setToolTip(QStringLiteral("Clear Top Offspring"));
    face(*BUT_CT, QStringLiteral("Clear"));
    QObject::connect(BUT_CT, &QrNBut::Changed, this, [this] { BUT_CT_Changed(); });

    AButton = new ArrowButton(this, 1);
    AButton->setGeometry(247, 343, 28, 84);
    // Stays hidden until `showChildren` shows it after the first successful breeding.
    AButton->hide();  // until the first breeding
    QObject::connect(AButton, &ArrowButton::Action, this, [this] { AButton_Action(); });
}

// The children's list and the top offspring's: rows dragged out, and dropped
// into the top offspring.
void SndMutCont::createLists() {
    // Only the top list accepts drops; both allow dragging. `get_ProgNo` returns the row itself,
    // so each `ACTION` handler receives the list row as `program`.
    auto makeList = [this](int left, bool top) {
        auto* list = new List_Box_Class(this);
        list->setGeometry(left, 316, 226, 240);
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        list->setDragDropMode(top ? QAbstractItemView::DragDrop : QAbstractItemView::DragOnly);
        list->setAcceptDrops(top);
        list->categoryHotZone = false;
        list->setRowHeight(kListRowHeight);
        list->get_ProgNo = [](int row) { return row; };
        list->CellPaint = [this, list, top](QPainter& g, const QRect& r, int row, bool selected) {
            paintCell(*list, top, g, r, row, selected);
        };
        return list;
    };
    List_Kids = makeList(7, false);
    Top_List = makeList(289, true);
    List_Kids->ACTION = [this](int bank, int program) { List_Kids_ACTION(bank, program); };
    Top_List->ACTION = [this](int bank, int program) { Top_List_ACTION(bank, program); };
    // Collects the selected rows that hold a program; rows whose slot is empty or out of range are
    // skipped, so a drag carries only real programs.
    auto selected = [](const List_Box_Class& list, const auto& store) {
        std::vector<const QRN_program*> programs;
        for (int r : list.selectedRows())
            if (ProgramPtr p = entry(store, r)) programs.push_back(p.get());
        return programs;
    };
    List_Kids->DragRow = [this, selected](int) {
        return drag_Class_Prg::broker().drag_row_KIDS(selected(*List_Kids, Declaration_Module::MW_Kid));
    };
    Top_List->DragRow = [this, selected](int) {
        std::vector<const QRN_program*> programs = selected(*Top_List, Declaration_Module::TopKids);
        return drag_Class_Prg::broker().drag_row_TOPKIDS(programs);
    };
    Top_List->DropObject = [](const ClaimedDrag& d) { DragDrops::drop_toTopKids(d); };
}

// ---- preparation and size ----

void SndMutCont::OpenMe() {
    // Opening shows bank 0 in both parents' grids.
    Loaded = true;
    Declaration_Module::Win_GENE = true;
    BankUi::Populate_Bank(0, *PrGM);
    BankUi::Populate_Bank(0, *PrGD);
}

void SndMutCont::setBounds(int left, int top, int width, int height) {
    // `setGeometry` is skipped when nothing changed, but the children are still laid out again.
    if (geometry() != QRect(left, top, width, height)) setGeometry(left, top, width, height);
    setSize();
}

void SndMutCont::setSize() {
    // Example with H = 556: the lists at y 316 become 556 - 316 - 20 = 220 high, and the filter
    // panel 536. Each guard leaves sizes unchanged when the panel is too short.
    const int H = height();
    if (H < 10) return;
    const int h = H - List_Kids->y() - 20;
    if (h < 10) return;
    List_Kids->resize(List_Kids->width(), h);
    Top_List->resize(Top_List->width(), h);
    // The exclusion panel stands at the top edge.
    const int g = H - 20;
    if (g < 10) return;
    GFT.ResizeMe(g);
}

// ---- parents ----

void SndMutCont::sourceChosen(int index, QrnGridCont& grid) {
    // An index matching no source leaves the grid as it was.
    if (index >= 0 && index < 32)
        BankUi::Populate_Bank(index, grid);
    else if (index == kArps)
        BankUi::Populate_Arp(grid);
    else if (index == kByCategory)
        BankUi::Populate_Cat_Menu(grid);
    else if (index == kFromKids)
        BankUi::Populate_FromKids(grid);
}

QString SndMutCont::cellText(const QrnGridCont& grid, int row, int column) const {
    // Column 0 is the bank and program number, column 1 the name, column 2 the category; an
    // out-of-range row or an empty mirror slot gives an empty cell.
    if (row < 0 || size_t(row) >= grid.BN.size() || size_t(row) >= grid.PR.size()) return {};
    const int bank = grid.BN[size_t(row)], program = grid.PR[size_t(row)];
    if (column == 0) return Declaration_Module::FormatPrg(bank, program);
    const ProgramPtr p = Declaration_Module::mirrorSlot(bank, program);
    if (!p) return {};
    if (column == 1) return p->Name();
    if (column == 2) return p->Category();
    return {};
}

void SndMutCont::parentChosen(const QrnGridCont& grid, int row) {
    if (row < 0 || size_t(row) >= grid.BN.size()) return;
    audition(Declaration_Module::mirrorSlot(grid.BN[size_t(row)], grid.PR[size_t(row)]));
}

void SndMutCont::audition(const ProgramPtr& program) {
    // Nothing plays for a null or invalid program, or when Auto Audition is unticked.
    if (!program || !program->OK() || !AutoA->isChecked()) return;
    // Held for the call only, and let go however it ends.
    const Declarations::EchoGuard quiet;
    ZZZZZ::Send_Edit_Program(*program, Declaration_Module::LIVEEDIT);
}

// ---- breeding ----

QString SndMutCont::kidNumber(int row) { return QStringLiteral("%1").arg(row + 1, 2, 10, QLatin1Char('0')); }
// Top-offspring numbers are three digits (row 0 gives "001"); `kidNumber` uses two ("01").
QString SndMutCont::topNumber(int row) { return QStringLiteral("%1").arg(row + 1, 3, 10, QLatin1Char('0')); }

// The number travels in the item's UserRole data, and `paintCell` draws it in the first column
// beside the name.
void SndMutCont::addListRow(List_Box_Class& list, const QString& number, const QString& name) {
    auto* item = new QListWidgetItem(name);
    item->setData(Qt::UserRole, number);
    list.addItem(item);
}

void SndMutCont::Generate(int mode) {
    // Both parents must have a chosen row before any mode can run.
    if (PrGM->Row < 0 || PrGD->Row < 0) {
        Seams::prompt().message(QStringLiteral("Please select Parent 1 and 2!"));
        return;
    }
    const size_t m = size_t(PrGM->Row), d = size_t(PrGD->Row);
    // A failed run changes no child, so the list still matches them.
    if (!GFT.GEN_OBJ.Generate_P3(mode, PrGM->BN[m], PrGM->PR[m], PrGD->BN[d], PrGD->PR[d])) return;
    showChildren();
}

void SndMutCont::showChildren() {
    List_Kids->blocked = true;
    List_Kids->clear();
    // An empty child slot still gets a row with no name, so list row i stays child i.
    for (int i = 0; i < kChildren; ++i) {
        const ProgramPtr kid = Declaration_Module::MW_Kid[size_t(i)];
        addListRow(*List_Kids, kidNumber(i), kid ? kid->Name() : QString());
    }
    List_Kids->blocked = false;
    List_Kids->setVisible(true);
    List_Kids->setFocus();
    AButton->setVisible(true);
}

// ---- children and top offspring ----

void SndMutCont::List_Kids_ACTION(int, int program) {
    // The chosen child is remembered for the arrow button.
    kdrow = program;
    audition(entry(Declaration_Module::MW_Kid, program));
}

void SndMutCont::Top_List_ACTION(int, int program) {
    torow = program;
    // `BUT_CT_Changed` only resets the count, so slots past it may still hold programs; rows at or
    // beyond the count are not played.
    if (program >= Declaration_Module::TopKidsCount) return;
    audition(entry(Declaration_Module::TopKids, program));
}

bool SndMutCont::AddToTopOf(const QRN_program& program) {
    using namespace Declaration_Module;
    // A full store or an invalid copy adds nothing and leaves the list unchanged.
    if (TopKidsCount >= TopKidsSlots) return false;
    // The copy shares the child's bytes until one of the two is written (the
    // block copies itself then): the top offspring may hold 20,001 programs,
    // and a fresh 4 KB block each would be memory touched for nothing.
    auto copy = std::make_shared<QRN_program>();
    copy->Data = program.Data;
    if (!copy->OK()) return false;
    TopKids[size_t(TopKidsCount)] = copy;
    ++TopKidsCount;
    // The number comes from the list's row count, so the third entry added reads "003".
    addListRow(*Top_List, topNumber(Top_List->count()), copy->Name());
    return false;
}

void SndMutCont::BUT_CT_Changed() {
    // The slots keep their programs; a zero count makes the next addition overwrite slot 0.
    Declaration_Module::TopKidsCount = 0;
    Top_List->blocked = true;
    Top_List->clear();
    Top_List->blocked = false;
}

void SndMutCont::AButton_Action() {
    // A negative row, or a row with no valid child, adds nothing.
    if (kdrow < 0) return;
    const ProgramPtr kid = entry(Declaration_Module::MW_Kid, kdrow);
    if (!kid || !kid->OK()) return;
    AddToTopOf(*kid);
}

// ---- painting ----

QColor SndMutCont::cellTextColour(bool topList, bool dark, bool currentRow, int column) {
    // In a dark palette only the number column gets its own colour, and the invalid colour tells
    // `paintCell` to use the palette. In a light palette the current row is black, the number
    // column is coloured by list, and the names are white.
    if (dark) return column == 0 ? QColor::fromRgb(0xB58B0F) : QColor();
    if (currentRow) return QColor::fromRgb(0x000000);
    if (column == 0) return QColor::fromRgb(topList ? 0xFCD381 : 0x8BBEF1);
    return QColor::fromRgb(0xFFFFFF);
}

void SndMutCont::paintCell(const List_Box_Class& list, bool topList, QPainter& g, const QRect& r, int row,
                           bool selected) {
    const bool dark = paletteIsDark();
    const QPalette& pal = list.palette();
    // In a light palette the row is first filled black so the white and coloured text stays
    // readable; a selection is painted over that.
    if (!dark) g.fillRect(r, Qt::black);
    if (selected) g.fillRect(r, pal.color(QPalette::Highlight));
    const QListWidgetItem* it = list.item(row);
    if (!it) return;
    const bool current = row == list.currentRow();
    QFont f = g.font();
    f.setPixelSize(12);
    f.setBold(false);
    g.setFont(f);
    const QString texts[] = {it->data(Qt::UserRole).toString(), it->text()};
    // The number cell starts 4 pixels in and is 41 wide; the name cell starts 4 pixels past the
    // 45-pixel number column and takes the rest of the row.
    const QRect cells[] = {QRect(r.left() + 4, r.top(), kNumberWidth - 4, r.height()),
                           QRect(r.left() + kNumberWidth + 4, r.top(), r.width() - kNumberWidth - 4, r.height())};
    for (int c = 0; c < 2; ++c) {
        QColor colour = cellTextColour(topList, dark, current, c);
        // Falls back to the palette's text colour, or its highlighted-text colour on a selected
        // row.
        if (!colour.isValid()) colour = pal.color(selected ? QPalette::HighlightedText : QPalette::Text);
        g.setPen(colour);
        g.drawText(cells[c], Qt::AlignVCenter | Qt::AlignLeft, texts[c]);
    }
}

void SndMutCont::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.fillRect(rect(), QColor::fromRgb(kBackground));
    QFont f(QStringLiteral("Helvetical"));
    f.setPixelSize(11);
    g.setFont(f);
    g.setPen(QColor::fromRgb(kLabel));
    // Each caption is drawn relative to its widget: 5 pixels above the grids and lists, and to the
    // right of the Auto Audition box.
    auto label = [&](const QWidget* at, int dx, int dy, const char* text) {
        g.drawText(QPoint(at->x() + dx, at->y() + dy), QString::fromLatin1(text));
    };
    label(PrGM, 8, -5, "Mommy");
    label(PrGD, 8, -5, "Daddy");
    label(List_Kids, 8, -5, "The Kids");
    label(Top_List, 8, -5, "Top Offspring");
    label(AutoA, 23, 12, "Auto Audition");
}

void SndMutCont::keyPressEvent(QKeyEvent* e) {
    // The computer keyboard's note keys play; every key stops here.
    Key_Piano_Module::isShortcut(e->text(), false);
    e->accept();
}
