#include "banks/ui/PRBK_cont.h"

#include "banks/Bank_Module.h"
#include "banks/ui/BankUi.h"

#include "banks/ui/CatBankCont.h"
#include "banks/ui/PlayListCont.h"
#include "library/ListPorts.h"
#include "library/NewLibrary_Module.h"
#include "midi/Program_Module.h"
#include "model/PlayListClass.h"
#include "widgets/ui/CommandRegistry.h"
#include "widgets/ui/HorScrollClass.h"
#include "widgets/ui/ModPop.h"
#include "widgets/ui/QrNBut.h"
#include "widgets/ui/StatWin.h"

#include <QKeyEvent>
#include <QPainter>

namespace {
constexpr int kLastBank = 31;

QrNBut* stripButton(QWidget* parent, const QString& caption, int left, int width) {
    auto* b = new QrNBut(parent);
    b->setGeometry(left, 4, width, 15);
    b->SetMe(caption, QrNBut::kRaiseChanged, QrNBut::StyleSilver18);
    return b;
}
}  // namespace

// The librarian reaches the grids and the category view's list here.
class PRBK_cont::Lists : public LibrarianViewPort {
public:
    explicit Lists(PRBK_cont& panel) : panel_(panel), reg_(librarianViewPort.install(*this)) {}
    int gridListIndex(int bank) override {
        const BankLista_PgGrid* g = panel_.BankHolder_->builtGrid(bank);
        if (!g) return -1;
        const std::vector<int> rows = g->selectedRows();
        return rows.empty() ? -1 : rows.front();
    }
    void setGridListIndex(int bank, int row) override { panel_.BankHolder_->setGridListIndex(bank, row); }
    bool bankBrowserVisible() override { return panel_.isVisible(); }
    void refreshBankGrid(int bank) override {
        panel_.BankHolder_->refreshBankGrid(bank);
        // The category view may list programs of that bank.
        if (panel_.CatBank_) panel_.CatBank_->PrCat->RefreshMe();
    }
    void changeGridView(int bank, int mode) override { panel_.BankHolder_->changeGridView(bank, mode); }
    void changeCategoryListView(int mode) override {
        panel_.catRowHeight_ = NewLibrary_Module::rowHeightForMode(mode);
        if (panel_.CatBank_) panel_.CatBank_->PrCat->Change_View(mode);
    }

private:
    PRBK_cont& panel_;
    Registration reg_;
};

// A play-list dump that comes before the category view was ever opened
// still reaches the play-list panel it holds.
class PRBK_cont::PlayLists : public PlayListViewPort {
public:
    explicit PlayLists(PRBK_cont& panel) : panel_(panel), reg_(playListView.install(*this)) {}
    void DisplayList() override { panel_.CatBank()->PlayListC->DisplayList(); }

private:
    PRBK_cont& panel_;
    Registration reg_;
};

PRBK_cont::PRBK_cont(QWidget* parent) : QWidget(parent), catRowHeight_(NewLibrary_Module::RowsHeight) {
    setGeometry(32, 32, 914, 481);
    setFocusPolicy(Qt::StrongFocus);
    // Created in this order, so each lies above the ones before; the category
    // view, made later, goes under the grids.
    playLists_ = std::make_unique<PlayLists>(*this);
    BankHolder_ = new BankLista_cont(this);
    BankHolder_->setGeometry(0, StripTop, 9000, 416);
    BUT_CT_ = stripButton(this, QStringLiteral("CATEGORY"), 204, 80);
    BUT_UB_ = stripButton(this, QStringLiteral("USER"), 40, 80);
    BUT_FB_ = stripButton(this, QStringLiteral("FACTORY"), 122, 80);
    BUT_LB_ = stripButton(this, QStringLiteral("LIBRARIAN"), 286, 80);
    BUT_PH_ = stripButton(this, QStringLiteral("PHANTOM"), 368, 80);
    BUT_SEARCH_ = stripButton(this, QStringLiteral("SEARCH"), 450, 80);
    HorScr_ = new HorScrollClass(this);
    HorScr_->setGeometry(ScrollLeft, 4, 301, 15);
    HorScr_->Orient = 1;
    HorScr_->LargeChange = 2;
    HorScr_->Value = 0;
    HorScr_->SetMax(kLastBank);  // one step per bank
    BUT_LVIEW_ = stripButton(this, QStringLiteral("VIEW"), 2, 36);
    COURTAIN_ = new CurtContainer(this);

    connect(BUT_CT_, &QrNBut::Changed, this, [this] { BUT_CT_Changed(); });
    connect(BUT_UB_, &QrNBut::Changed, this, [this] { BUT_UB_Changed(); });
    connect(BUT_FB_, &QrNBut::Changed, this, [this] { BUT_FB_Changed(); });
    connect(BUT_LB_, &QrNBut::Changed, this, [this] { BUT_LB_Changed(); });
    connect(BUT_PH_, &QrNBut::Changed, this, [this] { BUT_PH_Changed(); });
    connect(BUT_SEARCH_, &QrNBut::Changed, this, [this] { BUT_SEARCH_Changed(); });
    connect(BUT_LVIEW_, &QrNBut::Changed, this, [this] { BUT_LVIEW_Changed(); });
    connect(HorScr_, &HorScrollClass::Changed, this, [this] { HorScr_Changed(); });

    // The grids take their rows now: rows hold no data, they are drawn from
    // the mirror whenever they are painted.
    BankHolder_->Event_Open();
    lists_ = std::make_unique<Lists>(*this);
    dimmer_ = std::make_unique<BankUi::PanelDimmer>(*BankHolder_, *COURTAIN_, *this);
}

PRBK_cont::~PRBK_cont() {
    // The category view, made on first use, goes while the panel it sits in
    // is still whole.
    delete CatBank_;
}

CatBankCont* PRBK_cont::buildCatBank() const {
    auto* self = const_cast<PRBK_cont*>(this);
    CatBank_ = new CatBankCont(self);
    CatBank_->setGeometry(-512, 522, 961, catHeight_ >= 0 ? catHeight_ : 473);
    CatBank_->hide();
    CatBank_->stackUnder(BankHolder_);
    if (CatBank_->PrCat->rowHeight() != catRowHeight_) CatBank_->PrCat->setRowHeight(catRowHeight_);
    return CatBank_;
}

void PRBK_cont::showDimmed(bool on) {
    // The bank module owns the dimming (the other MIDI back end has none);
    // the panel follows what it decided.
    Bank_Module::set_PRX_DIMMER(on);
    dimmed = Bank_Module::DIMMER_PRX;
}

void PRBK_cont::BUT_CT_Changed() {
    BankHolder_->hide();
    CatBankCont* view = CatBank();
    view->move(0, StripTop);
    view->PlayListC->hide();
    view->show();
}

void PRBK_cont::BUT_LB_Changed() { Commands::run(Command::BankManager); }
void PRBK_cont::BUT_PH_Changed() { Commands::run(Command::PhantomBanksWindow); }
void PRBK_cont::BUT_SEARCH_Changed() { Commands::run(Command::ProgramSearch); }
void PRBK_cont::HorScr_Changed() { setBanks(HorScr_->Value); }

const QStringList& PRBK_cont::viewMenuItems() {
    static const QStringList items{QStringLiteral("Names only "), QStringLiteral("Names and Categories"),
                                   QStringLiteral("Expanded")};
    return items;
}

int PRBK_cont::viewModeOfItem(int item) {
    constexpr int modes[] = {1, 2, 0};
    return item >= 0 && item < 3 ? modes[item] : -1;
}

void PRBK_cont::BUT_LVIEW_Changed() {
    const QPoint at = QCursor::pos();
    const int mode = viewModeOfItem(Program_Module::PopMenu(viewMenuItems(), at.x(), at.y()));
    if (mode >= 0) NewLibrary_Module::Change_List_View_Mode(mode);
}

void PRBK_cont::setBanks(int n) {
    if (n < 0 || n > kLastBank) return;
    if (CatBank_) CatBank_->hide();
    BankHolder_->hide();
    BankHolder_->move(-BankHolder_->gridPlace(n).x(), StripTop);
    BankHolder_->show();
    HorScr_->SetValue(n);
}

void PRBK_cont::set_PrxBounds(int left, int top, int w, int h) {
    if (x() != left || y() != top) move(left, top);
    if (width() != w || height() != h) resize(w, h);
}

bool PRBK_cont::event(QEvent* e) {
    // Keys typed while the window is in front reach the computer keyboard.
    if (e->type() == QEvent::WindowActivate && isVisible()) setFocus();
    return QWidget::event(e);
}

void PRBK_cont::resizeEvent(QResizeEvent*) {
    const int h = qMax(0, height() - BankHolder_->y() - 2);
    BankHolder_->resize(BankHolder_->width(), h);
    catHeight_ = h;
    if (CatBank_) CatBank_->resize(CatBank_->width(), h);
    HorScr_->resize(qMax(0, width() - HorScr_->x()), HorScr_->height());
    // Shown but perhaps not yet visible: a panel dimmed while out of sight
    // is sized before it shows, and the curtain must already cover it whole.
    if (!COURTAIN_->isHidden()) COURTAIN_->setGeometry(rect());
}

void PRBK_cont::paintEvent(QPaintEvent*) {
    QPainter g(this);
    BankUi::paint_PRX_back(g);
}

void PRBK_cont::keyPressEvent(QKeyEvent* e) {
    keyboardPlayer().isShortcut(e->text(), false);
    e->accept();  // every key stops here, played or not
}

// ---- the librarian's lists ----
