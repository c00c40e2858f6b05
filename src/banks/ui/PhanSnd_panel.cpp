// The phantom banks window's panel: its lists, view buttons and status line,
// and the lists as the store drives them.
#include "banks/ui/PhanSnd.h"

#include "banks/ui/PhanSnd_parts.h"
#include "banks/ui/PhantomLists.h"
#include "library/Library_Class.h"
#include "library/NewLibrary_Module.h"
#include "library/drag_Class_Prg.h"
#include "model/Declaration_Module.h"
#include "perform/Key_Play_Module.h"
#include "widgets/ui/QrNBut.h"

#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QSignalBlocker>
#include <QTimer>

using PhanSndParts::store;

namespace {

// Settings both kinds of list share; the hosts add their columns.
template <class List>
List* list(QWidget* parent, const QList<int>& widths, const QRect& r) {
    auto* l = new List(parent);
    // Only ever adds columns, keeping one more than the widths given. The program list already has
    // 4, more than the 3 its two widths need, so it keeps them; a bank list given {38} gets at
    // least 2.
    if (l->columnCount() < int(widths.size()) + 1) l->setColumnCount(int(widths.size()) + 1);
    for (int c = 0; c < widths.size(); ++c) l->setColumnWidth(c, widths[c]);
    l->horizontalHeader()->hide();
    l->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Cells are never edited in place. Names change only through the editors the lists open
    // themselves.
    l->setEditTriggers(QAbstractItemView::NoEditTriggers);
    l->setGeometry(r);
    return l;
}

QLabel* label(QWidget* parent, const QString& text, const QRect& r, const QString& colour) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(r);
    // The transparent background lets the panel's dark fill show behind the text.
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour));
    return l;
}

// The store's bound lists as the panel shows them.
class PanelLists : public PhantomLists {
public:
    // Holds the panel by reference. The panel owns it through lists_, and the store reaches it
    // through LISTS, which it must lock first.
    explicit PanelLists(Phantom_control& panel) : panel_(panel) {}
    int bankRowCount() const override { return panel_.Combo_Bank->rowCount(); }
    void addBankRow(const QString& number, const QString& name) override {
        // Blocks signals so that adding rows fires no currentCellChanged, and so no
        // Combo_Bank_Change.
        const QSignalBlocker quiet(panel_.Combo_Bank);
        const int row = panel_.Combo_Bank->rowCount();
        panel_.Combo_Bank->AddRow(number);
        panel_.Combo_Bank->setCell(row, 1, name);
    }
    void selectBankRow(int row) override {
        {
            const QSignalBlocker quiet(panel_.Combo_Bank);
            panel_.Combo_Bank->setListIndex(row);
        }
        panel_.Combo_Bank_Change();  // also when the row was selected already
    }
    void selectProgramRow(int row) override {
        const QSignalBlocker quiet(panel_.Combo_Prog);
        // Clearing first leaves the given row as the only selected one.
        panel_.Combo_Prog->clearSelection();
        panel_.Combo_Prog->setListIndex(row);
    }
    int selectedBankRow() const override { return panel_.Combo_Bank->ListIndex(); }
    int selectedProgramRow() const override {
        const std::vector<int> rows = selectedProgramRows();
        // The lowest selected row, or -1 when nothing is selected.
        return rows.empty() ? -1 : rows.front();
    }
    std::vector<int> selectedProgramRows() const override {
        std::vector<int> rows;
        // Scans every row, so the rows come back in row order, not the order they were picked.
        for (int r = 0; r < panel_.Combo_Prog->rowCount(); ++r)
            if (panel_.Combo_Prog->selectionModel()->isRowSelected(r, {})) rows.push_back(r);
        return rows;
    }
    void selectProgramRows(const std::vector<int>& rows) override {
        const QSignalBlocker quiet(panel_.Combo_Prog);
        panel_.Combo_Prog->clearSelection();
        // An empty list leaves nothing selected. Otherwise the first row becomes the list index
        // and every listed row is added to the selection as a whole row.
        if (rows.empty()) return;
        panel_.Combo_Prog->setListIndex(rows.front());
        for (const int r : rows)
            panel_.Combo_Prog->selectionModel()->select(panel_.Combo_Prog->model()->index(r, 0),
                                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    void clearBankRows() override {
        const QSignalBlocker quiet(panel_.Combo_Bank);
        panel_.Combo_Bank->DeleteAllRows();
    }
    void clearProgramRows() override {
        const QSignalBlocker quiet(panel_.Combo_Prog);
        panel_.Combo_Prog->DeleteAllRows();
    }
    void addProgramRow(const QString& number, const QString& name, const QString& category) override {
        const QSignalBlocker quiet(panel_.Combo_Prog);
        const int row = panel_.Combo_Prog->rowCount();
        panel_.Combo_Prog->AddRow(number);
        panel_.Combo_Prog->setCell(row, 1, name);
        panel_.Combo_Prog->setCell(row, 2, category);
    }
    // Rewrites an existing row's cells in place, with signals left on, unlike the adding and
    // clearing calls.
    void setProgramRow(int row, const QString& name, const QString& category) override {
        panel_.Combo_Prog->setCell(row, 1, name);
        panel_.Combo_Prog->setCell(row, 2, category);
    }

private:
    Phantom_control& panel_;
};

}  // namespace

// --- The panel.

Phantom_control::Phantom_control(QWidget* parent) : QWidget(parent) {
    resize(512, 465);
    // A one-second single shot: the status text clears a second after the last update, because
    // each update restarts it.
    TimerStat = new QTimer(this);
    TimerStat->setSingleShot(true);
    TimerStat->setInterval(1000);
    Combo_Prog = list<PhantomProgListClass>(this, {38, 240}, {10, 203, 445, 254});
    Combo_Bank = list<PhantomBankListClass>(this, {38}, {10, 64, 445, 106});
    Stat = label(this, QStringLiteral("-"), {10, 25, 543, 16}, QStringLiteral("#FFFFFF"));
    // Starts off the panel, above its top edge, until SwitchPhan moves whichever bank list is
    // shown below the Banks label.
    FacList = list<PhantomBankListClass>(this, {38}, {565, -115, 445, 106});
    // Plain push buttons: none marks the view shown.
    auto button = [&](const QString& text, const QRect& r) {
        auto* b = new QrNBut(this);
        b->setGeometry(r);
        b->SetMe(QString(), QrNBut::kRaiseChanged, QrNBut::StyleSilver18);
        b->SetCaption(text);
        return b;
    };
    ButPhantomBanks = button(QStringLiteral("PHANTOM BANKS"), {8, 3, 100, 18});
    But_Factory = button(QStringLiteral("FACTORY BANKS"), {112, 3, 100, 18});
    But_Edit = button(QStringLiteral("EDIT"), {414, 3, 41, 18});
    But_Edit->setToolTip(QStringLiteral("Edit Current Program"));
    LabelB = label(this, QStringLiteral("Banks:"), {10, 50, 106, 20}, QStringLiteral("#F7F7F7"));
    LabelP = label(this, QStringLiteral("Programs:"), {10, 176, 106, 20}, QStringLiteral("#F7F7F7"));
    // Sixteen fixed rows with an empty number cell. Row i is captioned with bank i + 16, so the
    // rows cover banks 16 to 31.
    for (int i = 0; i < 16; ++i) {
        FacList->AddRow(QString());
        FacList->setCell(i, 1, QStringLiteral("Factory Bank ") + Declaration_Module::FormatBankSmall(i + 16));
    }
    // No factory bank is chosen until the factory view selects its first one.
    FacList->setListIndex(-1);
    lists_ = std::make_shared<PanelLists>(*this);

    connect(TimerStat, &QTimer::timeout, this, [this] { Stat->clear(); });
    // Fires only when the row really changes, so clicking the current row does not reload the
    // bank.
    connect(Combo_Bank, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
        if (row != previous) Combo_Bank_Change();
    });
    connect(FacList, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
        if (row != previous) FacList_Change();
    });
    connect(Combo_Prog, &QTableWidget::itemSelectionChanged, this, [this] {
        // Only while the store is bound to this panel's lists. phan_PROG follows the first
        // selected row and becomes -1 when the selection empties.
        if (PhantomClass* s = store(); s && s->LISTS.lock() == lists_) s->phan_PROG = lists_->selectedProgramRow();
    });
    connect(ButPhantomBanks, &QrNBut::Changed, this, [this] { SwitchPhan(true); });
    connect(But_Factory, &QrNBut::Changed, this, [this] { SwitchPhan(false); });
    connect(But_Edit, &QrNBut::Changed, this, [this] {
        if (onEdit) onEdit();
    });
    // The program list's callbacks are joined before Event_Open fills and shows the lists.
    joinProgramList();
    Combo_Bank->NameTyped = [](int row, const QString& text) {
        // A typed bank name goes to the store on every keystroke, with the row being edited.
        if (PhantomClass* s = store()) s->EXE_renamePhantomBank(row, text);
    };
    // A factory bank's caption changes in its cell alone.
    FacList->NameTyped = [](int, const QString&) {};
    // Fills the lists from the store, then switches to the phantom view, which reselects the bank.
    Event_Open();
}

void Phantom_control::joinProgramList() {
    PhantomProgListClass* l = Combo_Prog;
    l->NameClicked = [](int row) {
        // A click on a name sets the store's program directly, without going through the selection
        // signal.
        if (PhantomClass* s = store()) s->phan_PROG = row;
    };
    l->CategoryClicked = [] {
        PhantomClass* s = store();
        // Changing a category needs the phantom view, a valid bank and program, and a library to
        // offer the pop-up of categories.
        if (!s || !s->ACTIVE || !s->assert_BP() || !NewLibrary_Module::PLIB) return;
        s->EXE_ChangeCategory(NewLibrary_Module::PLIB->pop_Category());
    };
    // Sending needs no bank: the factory view sends the factory programs shown.
    l->SendClicked = [this](int row) {
        PhantomClass* s = store();
        // The row must fall within the store's Slots and hold a program. Otherwise the click sends
        // nothing.
        if (!s || row < 0 || row >= PhantomClass::Slots || !s->PHAN_P[size_t(row)]) return;
        const QRN_program& p = *s->PHAN_P[size_t(row)];
        QRN_program::Send_Edit_Program(p, true);
        Combo_Prog_updateStatus(QStringLiteral("Sent: ") + p.trimName());
        // The piano module is silenced once the program has been sent and the status updated.
        Key_Piano_Module::Set_Silence();
    };
    l->ContextMenu = [this](QPoint at) {
        if (onProgramMenu) onProgramMenu(at);
    };
    l->GetParentleft = [this] { return Combo_Prog_GetParentleft(); };
    l->GetParenttop = [this] { return Combo_Prog_GetParenttop(); };
    l->CanEditName = [](int row) {
        PhantomClass* s = store();
        // Only a slot whose program holds exactly SlotBytes bytes can be renamed. Negative rows
        // are already turned away by editName.
        return s && row < PhantomClass::Slots && s->PHAN_P[size_t(row)] &&
               s->PHAN_P[size_t(row)]->Data.size() == PhantomClass::SlotBytes;
    };
    l->NameTyped = [](int row, const QString& text) {
        if (PhantomClass* s = store()) s->EXE_renamePhantomRow(row, text);
    };
    l->DragRow = [](int row) {
        PhantomClass* s = store();
        if (!s) return QString();
        std::vector<QByteArray> blocks;
        // Every selected row's data is dragged, not only the row pressed. With no lists bound the
        // list is empty, and only the pressed row goes to the broker.
        for (const int r : s->LISTS.lock() ? s->LISTS.lock()->selectedProgramRows() : std::vector<int>{})
            if (r < PhantomClass::Slots && s->PHAN_P[size_t(r)]) blocks.push_back(s->PHAN_P[size_t(r)]->Data);
        return drag_Class_Prg::broker().drag_row_PHAN(row, blocks);
    };
}

void Phantom_control::Event_Open() {
    // Fills the lists from the store before the view switch selects a bank in them.
    if (PhantomClass* s = store()) s->populate(lists_);
    SwitchPhan(true);
    ResizeMe();
}

void Phantom_control::Combo_Bank_Change() {
    if (PhantomClass* s = store(); s && s->LISTS.lock() == lists_) s->Select_Bank();
}

void Phantom_control::FacList_Change() {
    if (PhantomClass* s = store(); s && s->LISTS.lock() == lists_ && !s->ACTIVE)
        s->Change_FactoryList(FacList->ListIndex());
}

void Phantom_control::SwitchPhan(bool phantom) {
    PhantomClass* s = store();
    // ACTIVE changes before the lists move, so the bank selection below already sees the new view.
    if (s) s->ACTIVE = phantom;
    List_BoxClass* shown = phantom ? Combo_Bank : FacList;
    List_BoxClass* hidden = phantom ? FacList : Combo_Bank;
    Combo_Prog->move(10, Combo_Prog->y());
    hidden->hide();
    // The hidden list is moved far off the panel as well as hidden.
    hidden->move(-2000, hidden->y());
    shown->move(10, LabelB->y() + LabelB->height());
    shown->show();
    if (s && s->LISTS.lock() == lists_) {
        // The factory view always starts on its first bank, whatever row
        // its list still shows.
        if (phantom) {
            s->Select_Bank();
        } else {
            // The blocker keeps setListIndex(0) from firing FacList_Change, so the factory list is
            // loaded once, by the call below.
            const QSignalBlocker quiet(FacList);
            FacList->setListIndex(0);
            s->Change_FactoryList(0);
        }
    }
    Combo_Prog->show();
    // Lets the host react once the panels have changed.
    if (onSwitchPanels) onSwitchPanels();
    ResizeMe();
}

void Phantom_control::ResizeMe() {
    const int rowHeight = List_BoxClass::kRowHeight;
    LabelB->move(LabelB->x(), 50);
    const int bankTop = LabelB->y() + LabelB->height();
    // LabelB sits at y 50 with height 20, so both bank lists start at 70 and are four rows plus 2
    // tall. The factory list copies the phantom list's height.
    Combo_Bank->setGeometry(Combo_Bank->x(), bankTop, Combo_Bank->width(), 4 * rowHeight + 2);
    FacList->setGeometry(FacList->x(), bankTop, FacList->width(), Combo_Bank->height());
    LabelP->move(LabelP->x(), bankTop + Combo_Bank->height());
    const int progTop = LabelP->y() + LabelP->height();
    // A panel too low for one row keeps an empty list rather than a negative one.
    const int rows = std::max(0, (height() - progTop - 6) / rowHeight);
    Combo_Prog->setGeometry(Combo_Prog->x(), progTop, Combo_Prog->width(), rows * rowHeight + 2);
}

void Phantom_control::Combo_Prog_updateStatus(const QString& text) {
    // Restarting the timer keeps the newest text visible for a full second.
    TimerStat->start();
    Stat->setText(text);
}

void Phantom_control::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    ResizeMe();
}

// Paints the whole panel in one dark colour behind its children.
void Phantom_control::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), QColor(0x0B0B0B)); }
