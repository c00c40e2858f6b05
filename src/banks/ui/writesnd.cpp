/*
 * Builds the modal write dialog, in which two panes share one area: one writes to the instrument's
 * bank slots and the other to the phantom store, and the BANKS and PHANTOM buttons switch which
 * one is shown. The store's WRITE_TYPE flag picks the pane at each activation and is written back
 * at each switch. Every activation binds the store to the phantom pane's lists again. Unless the
 * user's choice is being kept, it also fills both panes from the edit buffer and the current bank
 * and program. OK writes through the shown pane and closes on success, and a category picked from
 * the popup menu reaches both panes.
 */
#include "banks/ui/writesnd.h"

#include "app/PopCatMenu.h"
#include "banks/WriteProgram.h"
#include "base/Seams.h"
#include "midi/Program_Module.h"
#include "model/Declaration_Module.h"
#include "widgets/ui/List_BoxClass.h"
#include "widgets/ui/StatWin.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

namespace {
constexpr int kPaneTop = 30;
constexpr int kPaneWidth = 409;
constexpr int kListTop = 60;
// The pane not shown is moved far off to the left as well as hidden.
constexpr int kHidden = -2000;
const QString kSynthName = QStringLiteral("ZERU 5");

QLabel* label(QWidget* parent, const QString& text, const QRect& r, QColor colour, bool bold = false) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(r);
    QFont f(QStringLiteral("Helvetica"));
    f.setPixelSize(12);
    f.setBold(bold);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour.name()));
    return l;
}

List_BoxClass* list(QWidget* parent, const QList<int>& widths, const QRect& r) {
    auto* l = new List_BoxClass(parent);
    // The list gets one column more than the widths given, and the last column keeps its default
    // width.
    l->setColumnCount(int(widths.size()) + 1);
    for (int c = 0; c < widths.size(); ++c) l->setColumnWidth(c, widths[c]);
    l->horizontalHeader()->hide();
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    l->setGeometry(r);
    return l;
}

// The store may be null, and every caller checks for that.
PhantomClass* store() { return FileH::PhC.get(); }

// The phantom store's bound lists, as the phantom pane shows them.
class PaneLists : public PhantomLists {
public:
    explicit PaneLists(WritePhantomContainer& pane) : pane_(pane) {}
    int bankRowCount() const override { return pane_.Combo_Bank->rowCount(); }
    void addBankRow(const QString& number, const QString& name) override {
        const int row = pane_.Combo_Bank->rowCount();
        pane_.Combo_Bank->AddRow(number);
        pane_.Combo_Bank->setCell(row, 1, name);
    }
    // Combo_Bank_Change is called directly because the connected handler skips a change to the row
    // that is already current.
    void selectBankRow(int row) override {
        pane_.Combo_Bank->setListIndex(row);
        pane_.Combo_Bank_Change();  // also when the row was selected already
    }
    void selectProgramRow(int row) override { pane_.Combo_Prog->setListIndex(row); }
    int selectedBankRow() const override { return pane_.Combo_Bank->ListIndex(); }
    int selectedProgramRow() const override { return pane_.Combo_Prog->ListIndex(); }
    void clearBankRows() override {
        const QSignalBlocker quiet(pane_.Combo_Bank);
        pane_.Combo_Bank->DeleteAllRows();
    }
    // With signals blocked, clearing and refilling the program list never runs Combo_Prog_Change,
    // so phan_PROG keeps its value while the store refills.
    void clearProgramRows() override {
        const QSignalBlocker quiet(pane_.Combo_Prog);
        pane_.Combo_Prog->DeleteAllRows();
    }
    void addProgramRow(const QString& number, const QString& name, const QString& category) override {
        const QSignalBlocker quiet(pane_.Combo_Prog);
        const int row = pane_.Combo_Prog->rowCount();
        pane_.Combo_Prog->AddRow(number);
        pane_.Combo_Prog->setCell(row, 1, name);
        pane_.Combo_Prog->setCell(row, 2, category);
    }
    void setProgramRow(int row, const QString& name, const QString& category) override {
        pane_.Combo_Prog->setCell(row, 1, name);
        pane_.Combo_Prog->setCell(row, 2, category);
    }

private:
    WritePhantomContainer& pane_;
};
}  // namespace

// --- Both panes.

WritePane::WritePane(QWidget* parent, QColor nameText, QColor nameBack) : QWidget(parent) {
    // This is a starting size only; writesnd::ResizeMe sets the real height.
    resize(414, 488);
    Label3 = label(this, QStringLiteral("New Name:"), {20, 4, 70, 16}, QColor(0xF4F4F4));
    sper = new QLineEdit(this);
    sper->setGeometry(100, 0, 288, 24);
    sper->setToolTip(QStringLiteral("Enter new patch name here"));
    QFont nameFont(QStringLiteral("Helvetica"));
    nameFont.setPixelSize(14);
    nameFont.setBold(true);
    sper->setFont(nameFont);
    sper->setStyleSheet(
        QStringLiteral("color: %1; background: %2; border: 1px solid #505050;").arg(nameText.name(), nameBack.name()));
    Categ11 = label(this, QStringLiteral("Program Category:"), {20, 29, 115, 22}, QColor(0xF4F4F4));
    Categ = label(this, QStringLiteral("Category"), {155, 29, 155, 22}, QColor(0xFF9200), true);
    Categ->setCursor(Qt::PointingHandCursor);
    // A press on the category label opens the category popup and is consumed. The choice comes
    // back through the receiver that the dialog installs.
    Categ->installEventFilter(this);
    Label1 = label(this, QStringLiteral("Destination:"), {20, 61, 72, 15}, QColor(0xF4F4F4));
}

void WritePane::setCategory(int category, const QString& name) {
    categX = category;
    Categ->setText(name);
}

bool WritePane::eventFilter(QObject* watched, QEvent* e) {
    if (watched == Categ && e->type() == QEvent::MouseButtonPress) {
        CategoryMenu::PopCatMenu(QStringLiteral("WR"), 0, 0);
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

void WritePane::resizeMe() {
    // There is nothing to lay out until a subclass has set both lists.
    if (!bankList_ || !slotList_) return;
    const int row = List_BoxClass::kRowHeight;
    bankList_->setGeometry(bankList_->x(), kListTop, bankList_->width(), 4 * row + 2);
    const int top = kListTop + bankList_->height();
    // The bank list is fixed at 4 rows plus 2 pixels. The slot list gets the whole rows that fit
    // below it, with 6 pixels kept spare, and never fewer than zero rows.
    const int rows = std::max(0, int((height() - top - 6) / double(row)));
    slotList_->setGeometry(slotList_->x(), top, slotList_->width(), rows * row + 2);
}

void WritePane::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    resizeMe();
}

// --- Instrument slots.

WriteProgContainer::WriteProgContainer(QWidget* parent) : WritePane(parent, QColor(0xF5F5F5), QColor(0x0C0C0C)) {
    Combo_BNK = list(this, {38}, {100, kListTop, 288, 90});
    Combo_PRG = list(this, {60, 170}, {20, 150, 368, 354});
    bankList_ = Combo_BNK;
    slotList_ = Combo_PRG;
    for (int b = 0; b <= WriteProgram::kLastBank; ++b) {
        // Rows are numbered from 1, while bank b sits in row b.
        Combo_BNK->AddRow(QString::number(b + 1));
        Combo_BNK->setCell(b, 1, QStringLiteral("BANK ") + Declaration_Module::FormatBank(b));
    }
    // Any current-cell change refills the slot list, with no check on the row.
    connect(Combo_BNK, &QTableWidget::currentCellChanged, this, [this] { Combo_BNK_Change(); });
    resizeMe();
}

void WriteProgContainer::Combo_BNK_Change() {
    const int bank = Combo_BNK->ListIndex();
    // With no bank selected, the slot list is left as it was.
    if (bank < 0) return;
    Combo_PRG->DeleteAllRows();
    for (int s = 0; s <= WriteProgram::kLastSlot; ++s) {
        Combo_PRG->AddRow(Declaration_Module::FormatPrg(bank, s));
        // Empty slots keep only their number.
        if (const ProgramPtr& p = Declaration_Module::TX5_PROG[size_t(bank)][size_t(s)]) {
            Combo_PRG->setCell(s, 1, p->Name());
            Combo_PRG->setCell(s, 2, p->Category());
        }
    }
    // The slot selection returns to Cur_SPr whichever bank is shown.
    Combo_PRG->setListIndex(Program_Module::Cur_SPr);
}

bool WriteProgContainer::Action() {
    QString why;
    if (!WriteProgram::toInstrument(sper->text(), categX, Combo_BNK->ListIndex(), Combo_PRG->ListIndex(), &why)) {
        // The reason reaches the dialog only when this pane sits in a writesnd; oks_Action shows
        // it.
        if (auto* dialog = qobject_cast<writesnd*>(window())) dialog->lastRefusal = why;
        return false;
    }
    return true;
}

// --- Phantom slots.

WritePhantomContainer::WritePhantomContainer(QWidget* parent) : WritePane(parent, QColor(0xFDFDFD), QColor(0x080808)) {
    Categ11->setStyleSheet(QStringLiteral("color: #F0F0F0; background: transparent;"));
    Label1->setGeometry(20, 62, 72, 15);
    Label1->setStyleSheet(QStringLiteral("color: #F7F7F7; background: transparent;"));
    Combo_Bank = list(this, {38}, {100, kListTop, 288, 90});
    Combo_Prog = list(this, {38, 200}, {20, 150, 368, 354});
    bankList_ = Combo_Bank;
    slotList_ = Combo_Prog;
    // The pane owns its lists adapter while the store holds it weakly in LISTS. As a result, the
    // handlers below act only while the store is bound to this very pane.
    lists_ = std::make_shared<PaneLists>(*this);
    // Only a real row change selects a bank in the store.
    connect(Combo_Bank, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
        if (row != previous) Combo_Bank_Change();
    });
    connect(Combo_Prog, &QTableWidget::currentCellChanged, this, [this] { Combo_Prog_Change(); });
    resizeMe();
}

void WritePhantomContainer::Combo_Bank_Change() {
    if (PhantomClass* s = store(); s && s->LISTS.lock() == lists_) s->Select_Bank();
}

void WritePhantomContainer::Combo_Prog_Change() {
    if (PhantomClass* s = store(); s && s->LISTS.lock() == lists_) s->phan_PROG = Combo_Prog->ListIndex();
}

bool WritePhantomContainer::action() {
    PhantomClass* s = store();
    return s && s->EXE_AddCurrentProg(sper->text(), categX, false);
}

// --- The dialog.

writesnd::writesnd(QWidget* parent) : QDialog(parent) {
    resize(500, 554);
    setMinimumSize(500, 290);
    setMaximumSize(500, 32000);
    // Application modal: no other window of the application takes input while the dialog is open.
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    setAttribute(Qt::WA_OpaquePaintEvent);
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(12);
    auto button = [&](const QString& text, const QRect& r) {
        auto* b = new QPushButton(text, this);
        b->setGeometry(r);
        b->setFont(arial);
        // With autoDefault off, OK stays the only default button.
        b->setAutoDefault(false);
        return b;
    };
    WritePhan = new WritePhantomContainer(this);
    WriteProg = new WriteProgContainer(this);
    But_BANKS = button(QStringLiteral("BANKS"), {20, 4, 86, 22});
    But_PHANTOM = button(QStringLiteral("PHANTOM"), {112, 4, 86, 22});
    scl = button(QStringLiteral("Cancel"), {395, 31, 85, 22});
    oks = button(QStringLiteral("OK"), {395, 65, 86, 22});
    oks->setDefault(true);
    setTabOrder(oks, scl);
    setTabOrder(scl, But_BANKS);
    setTabOrder(But_BANKS, But_PHANTOM);
    setTabOrder(But_PHANTOM, WritePhan);
    setTabOrder(WritePhan, WriteProg);
    // A single-shot timer runs the layout once more, 100 ms after construction.
    TimerResize = new QTimer(this);
    TimerResize->setSingleShot(true);
    TimerResize->setInterval(100);
    connect(TimerResize, &QTimer::timeout, this, [this] { ResizeMe(); });
    connect(But_BANKS, &QPushButton::clicked, this, [this] { set_Type(false); });
    connect(But_PHANTOM, &QPushButton::clicked, this, [this] { set_Type(true); });
    connect(scl, &QPushButton::clicked, this, [this] { scl_Action(); });
    connect(oks, &QPushButton::clicked, this, [this] { oks_Action(); });
    // The handler sets the category in both panes, so switching panes keeps it. The handle is
    // released in the destructor.
    categoryJoined_ = CategoryMenu::CatMenuReceivers.writesnd.install(
        std::make_shared<CategoryMenu::CategoryChoice>([this](int category, const QString& name) {
            WriteProg->setCategory(category, name);
            WritePhan->setCategory(category, name);
        }));
    ResizeMe();
    TimerResize->start();
    Event_Activate();
}

writesnd::~writesnd() { categoryJoined_.release(); }

writesnd& writesnd::instance() { return writeWindow.open(); }

void writesnd::showForWrite() {
    // A fresh show drops any kept choice, so the activations that follow fill the panes from the
    // edit buffer again.
    choiceKept_ = false;
    Event_Activate();
    show();
    raise();
    activateWindow();
}

void writesnd::set_Type(bool phantom) {
    // The store remembers the chosen pane, so the next activation opens on it.
    if (PhantomClass* s = store()) s->WRITE_TYPE = phantom;
    WriteProg->move(phantom ? kHidden : 0, kPaneTop);
    WritePhan->move(phantom ? 0 : kHidden, kPaneTop);
    setWindowTitle(phantom ? QStringLiteral("Write Program to Phantom Banks")
                           : QStringLiteral("Write Program to ") + kSynthName);
    WritePhan->setVisible(phantom);
    WriteProg->setVisible(!phantom);
}

void writesnd::ResizeMe() {
    const int h = height() - kPaneTop;
    // Both panes are sized whether shown or not, so a switch needs no new layout.
    WriteProg->setGeometry(WriteProg->x(), kPaneTop, kPaneWidth, h);
    WritePhan->setGeometry(WritePhan->x(), kPaneTop, kPaneWidth, h);
    WriteProg->resizeMe();
    WritePhan->resizeMe();
}

void writesnd::Event_Activate() {
    PhantomClass* s = store();
    // Runs at construction, at each showForWrite and at every window activation.
    set_Type(s && s->WRITE_TYPE);
    // The store's bank and slot follow the phantom pane's lists, so binding
    // them again keeps the slot chosen there.
    if (s) s->populate(WritePhan->lists());
    if (choiceKept_) return;
    auto& edit = Declaration_Module::EVL_EDIT;
    // An empty edit buffer is made when none exists, so there is always a name and category to
    // show.
    if (!edit) edit = std::make_shared<QRN_program>();
    const QString name = edit->trimName();
    const int cat = edit->Cat();
    const QString catName = edit->Category();
    WriteProg->sper->setText(name);
    WriteProg->setCategory(cat, catName);
    WriteProg->Combo_BNK->setListIndex(Program_Module::Cur_SBn);
    // Called directly because the connected handler runs only when the current cell changes. The
    // slot list must be refilled even when the bank row is already current.
    WriteProg->Combo_BNK_Change();
    WriteProg->Combo_PRG->setListIndex(Program_Module::Cur_SPr);
    WritePhan->sper->setText(name);
    WritePhan->setCategory(cat, catName);
    if (s) {
        // The phantom lists start at the store's own bank and slot.
        WritePhan->Combo_Bank->setListIndex(int(s->phan_BANK));
        WritePhan->Combo_Prog->setListIndex(int(s->phan_PROG));
    }
}

void writesnd::oks_Action() {
    // Set before the refusal's box shows: closing the box activates the
    // dialog again, and the user's choice must outlive that.
    choiceKept_ = true;
    PhantomClass* s = store();
    if (s && s->WRITE_TYPE) {
        // ACTIVE is forced on for the add and restored afterwards, whatever the result. A phantom
        // write that fails keeps the dialog open, with no message shown here.
        const bool wasActive = s->ACTIVE;
        s->ACTIVE = true;
        const bool stored = WritePhan->action();
        s->ACTIVE = wasActive;
        if (stored) close();
        return;
    }
    // Cleared so the message carries only this attempt's reason.
    lastRefusal.clear();
    if (WriteProg->Action())
        close();
    else
        Seams::prompt().message(lastRefusal);
}

bool writesnd::event(QEvent* e) {
    // Each activation refills the panes. After a refusal's box closes, choiceKept_ keeps what the
    // user typed.
    if (e->type() == QEvent::WindowActivate) Event_Activate();
    return QDialog::event(e);
}

void writesnd::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.fillRect(rect(), QColor(0x0A0A0A));
}

void writesnd::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    ResizeMe();
}

void writesnd::keyPressEvent(QKeyEvent* e) {
    // Return presses OK; Escape does not cancel. Other keys play notes.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        oks_Action();
        return;
    }
    // Accepting every other key keeps QDialog's own key handling, Escape included, from running.
    keyboardPlayer().isShortcut(e->text(), true);
    e->accept();
}
