/*
 * A tool window listing snapshot programs in a four-column table: number, name, category and a
 * send cell. Rows are appended as snapshots arrive through SnapRows, the SnapshotViewPort
 * installed by install. SnapList fills a row from QSnapShots::SnapPrg, and the 1-based No. text is
 * how a row maps back to a snapshot. Plain clicks in the category or send column change a category
 * or send the snapshot; a double click opens a persistent name editor that renames at each
 * keystroke; the context menu copies, pastes and renames through the library clipboard. Closing
 * only hides the window unless quitting is set.
 */
#include "library/ui/SNAP.h"

#include "base/Declarations.h"
#include "base/Seams.h"
#include "base/StateReset.h"
#include "files/File_Manager.h"
#include "library/NewLibrary_Module.h"
#include "library/QSnapShots.h"
#include "midi/MIDI_Module.h"
#include "midi/MidiBytes.h"
#include "midi/ZZZZZ.h"
#include "model/Declaration_Module.h"
#include "model/ProgramNames.h"
#include "perform/Key_Play_Module.h"
#include "widgets/ui/CommandRegistry.h"
#include "widgets/ui/List_BoxClass.h"
#include "widgets/ui/ModPop.h"
#include "widgets/ui/PictureDraw_Module.h"
#include "widgets/ui/StatWin.h"
#include "widgets/ui/renwin.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTimer>
#include <memory>
#include <utility>

namespace {
// Resetting destroys the window and clears quitting.
StateReset::Entry resetWindow{"SNAP", [] {
                                  snapWindow.destroy();
                                  SNAP::quitting = false;
                              }};

// All Notes Off on the 16 channels, after every click in the list (the
// computer keyboard's silence key does the same).
void silence() { Key_Piano_Module::Set_Silence(); }

// The name cell's editor: the list's own painting, and a line edit that
// stores the name at every keystroke.
class NameEditDelegate : public QStyledItemDelegate {
public:
    // Painting goes to the grid's original delegate, passed in, so the name column looks like the
    // others and only editing differs.
    NameEditDelegate(QAbstractItemDelegate* painter, SNAP* host)
        : QStyledItemDelegate(host), painter_(painter), host_(host) {}
    void paint(QPainter* g, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        painter_->paint(g, o, i);
    }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
        auto* edit = new QLineEdit(parent);
        const int row = index.row();
        SNAP* host = host_;
        // textEdited fires only on typing, not on setText, so filling the editor in
        // SnGrid_DoubleClick renames nothing.
        QObject::connect(edit, &QLineEdit::textEdited, host,
                         [host, row](const QString& t) { host->SnGrid_CellTextChange(row, SNAP::ColProgram, t); });
        // Leaving the editor closes it through SnGrid_LostFocus.
        QObject::connect(edit, &QLineEdit::editingFinished, host, [host] { host->SnGrid_LostFocus(); });
        return edit;
    }

private:
    QAbstractItemDelegate* painter_;
    SNAP* host_;
};

// The list: a contextual click makes its row's snapshot current but leaves
// the selection alone; letters go to the window (computer-keyboard notes)
// rather than to the list's keyboard search.
class SnapGrid : public List_BoxClass {
public:
    explicit SnapGrid(SNAP* host) : List_BoxClass(host), host_(host) {}
    // Empty on purpose: typed letters do not move the selection.
    void keyboardSearch(const QString&) override {}

protected:
    // The host sees every press first. A contextual press then shows the menu with no Qt handling,
    // so the selection is untouched. SnGrid_CellClick answers true only for contextual presses, so
    // plain presses always reach Qt's selection handling.
    void mousePressEvent(QMouseEvent* e) override {
        const QModelIndex at = indexAt(e->pos());
        const bool contextual =
            e->button() == Qt::RightButton || (e->button() == Qt::LeftButton && (e->modifiers() & Qt::MetaModifier));
        // Off the rows the row is -1, which the host ignores.
        const bool consumed = host_->SnGrid_CellClick(at.isValid() ? at.row() : -1, at.column(), contextual);
        if (contextual) {
            showMenu(e->globalPosition().toPoint());
            e->accept();
            return;
        }
        if (!consumed) List_BoxClass::mousePressEvent(e);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        // Qt's handling runs first so the current row is set before the host opens the editor.
        List_BoxClass::mouseDoubleClickEvent(e);
        host_->SnGrid_DoubleClick();
    }
    void keyPressEvent(QKeyEvent* e) override {
        const QString t = e->text();
        // Printable keys play notes through the keyboard player and stop here; arrows and other
        // keys without printable text reach the table.
        if (!t.isEmpty() && t[0].isPrint()) {
            keyboardPlayer().isShortcut(e->text(), true);
            e->accept();
            return;
        }
        List_BoxClass::keyPressEvent(e);
    }
    void focusOutEvent(QFocusEvent* e) override {
        List_BoxClass::focusOutEvent(e);
        // Focus moving into the name editor is not a loss of focus.
        if (!isAncestorOf(QApplication::focusWidget())) host_->SnGrid_LostFocus();
    }

private:
    void showMenu(QPoint at) {
        std::vector<Seams::MenuItem> items;
        for (const auto& [caption, tag] : host_->contextualMenu())
            items.push_back({caption, tag, false, true, false, {}});
        const int tag = Seams::menus().popupAt(items, at);
        // Only positive tags are dispatched; the host's menu uses 1 to 3.
        if (tag > 0) host_->SnGrid_ContextualMenuAction(tag);
    }
    SNAP* host_;
};

class SnapRows : public SnapshotViewPort {
public:
    void appendRow(int index) override {
        // When find answers null nothing is appended; the constructor's loop lists every held
        // snapshot when the window is built.
        if (SNAP* w = snapWindow.find()) w->AppendRow(index);
    }
    void beep() override { QApplication::beep(); }
};
}  // namespace

SNAP::~SNAP() {
    // The grid is no longer ours to touch once its destruction has begun.
    delete std::exchange(SnGrid, nullptr);
}

// Width is fixed; height may range from 312 up.
SNAP::SNAP(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(QStringLiteral("Snapshots"));
    resize(Width, Height);
    setMinimumSize(Width, 312);
    setMaximumSize(Width, 32000);

    auto button = [this](const QString& text, int x) {
        auto* b = new QPushButton(text, this);
        b->setGeometry(x, 3, 56, 20);
        b->setFont(PictureDraw_Module::systemFont(11));
        return b;
    };
    PushFile = button(QStringLiteral("File"), 8);
    Stat = new QLabel(QStringLiteral("-"), this);
    Stat->setGeometry(80, 1, 172, 20);
    Stat->setFont(PictureDraw_Module::systemFont(10));
    Stat->setStyleSheet(QStringLiteral("color: #FFFFFF;"));
    PushEdit = button(QStringLiteral("Edit"), 256);
    PushSend = button(QStringLiteral("Send"), 322);
    // Send is the dialog-style default button.
    PushSend->setDefault(true);

    auto* grid = new SnapGrid(this);
    SnGrid = grid;
    SnGrid->setGeometry(8, 27, 371, 355);
    SnGrid->setColumnCount(4);
    SnGrid->setHorizontalHeaderLabels(
        {QStringLiteral("No."), QStringLiteral("Program"), QStringLiteral("Category"), QStringLiteral("Send")});
    SnGrid->horizontalHeader()->setStretchLastSection(false);
    SnGrid->setColumnWidth(ColNo, 38);
    SnGrid->setColumnWidth(ColProgram, 160);
    SnGrid->horizontalHeader()->setSectionResizeMode(ColCategory, QHeaderView::Stretch);
    SnGrid->setColumnWidth(ColSend, 55);
    SnGrid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    SnGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SnGrid->setDragEnabled(false);
    // Wraps the table's current delegate so the name column paints as before.
    SnGrid->setItemDelegateForColumn(ColProgram, new NameEditDelegate(SnGrid->itemDelegate(), this));

    TimerStat = new QTimer(this);
    // One second after a send from the Send column, TimerStat_Action clears the status text.
    TimerStat->setSingleShot(true);
    TimerStat->setInterval(1000);

    connect(PushFile, &QPushButton::clicked, this, &SNAP::PushFile_Action);
    connect(PushEdit, &QPushButton::clicked, this, &SNAP::PushEdit_Action);
    connect(PushSend, &QPushButton::clicked, this, &SNAP::PushSend_Action);
    connect(TimerStat, &QTimer::timeout, this, &SNAP::TimerStat_Action);
    connect(SnGrid, &QTableWidget::itemSelectionChanged, this, &SNAP::SnGrid_Change);

    // Opening: every snapshot held so far, and from now on each new one.
    Declaration_Module::Win_Open_SN = 1;
    // -1 means no snapshot chosen yet; SendOne refuses while it stays so.
    CurSnap = -1;
    SnGrid->DeleteAllRows();
    // One row per held snapshot, in index order, so row i shows snapshot i.
    for (int i = 0; i < QSnapShots::SnapPrgCount; ++i) AppendRow(i);
}

Registration SNAP::install() {
    // The view port and the snapshot list are installed together, kept in shared pointers captured
    // by the release lambda. Releasing the answered Registration undoes the view port first, then
    // the list.
    auto rows = snapshotViewPort.install(std::make_shared<SnapRows>());
    auto list = std::make_shared<Registration>(QSnapShots::install());
    auto r = std::make_shared<Registration>(std::move(rows));
    return Registration([r, list] {
        r->release();
        list->release();
    });
}

void SNAP::showSnapshots() {
    // Shows, raises and activates the single window; it is not modal.
    SNAP& w = snapWindow.open();
    w.show();
    w.raise();
    w.activateWindow();
}

void SNAP::AppendRow(int index) {
    // Rows and snapshots are appended together, so row and index agree.
    SnGrid->AddRow(QString());
    SnapList(index);
}

void SNAP::SnapList(int row) {
    // A new snapshot's row is written before the count takes it in.
    if (row < 0 || row >= SnGrid->rowCount() || size_t(row) >= QSnapShots::SnapPrg.size()) return;
    const ProgramPtr& p = QSnapShots::SnapPrg[size_t(row)];
    SnGrid->setCell(row, ColNo, QString::number(row + 1));
    SnGrid->setCell(row, ColProgram, p ? p->Name() : QString());
    SnGrid->setCell(row, ColCategory, p ? p->Category() : QString());
    SnGrid->setCell(row, ColSend, QString());
}

int SNAP::snapOfRow(int row) const {
    // Reads the snapshot index back from the No. text: "7" gives 6. A missing item gives -1, and
    // so does text that does not parse, since toInt answers 0.
    if (row < 0 || row >= SnGrid->rowCount()) return -1;
    const QTableWidgetItem* no = SnGrid->item(row, ColNo);
    return no ? no->text().toInt() - 1 : -1;
}

// A row counts as selected when its No. cell is.
std::vector<int> SNAP::selectedRows() const {
    std::vector<int> rows;
    for (int r = 0; r < SnGrid->rowCount(); ++r)
        if (const QTableWidgetItem* it = SnGrid->item(r, ColNo); it && it->isSelected()) rows.push_back(r);
    return rows;
}

bool SNAP::SnGrid_CellClick(int row, int column, bool contextual) {
    // While GONOT is set, or off the rows, nothing is recorded and the press goes on.
    if (Declarations::GONOT || row < 0) return false;
    CurSnap = snapOfRow(row);
    // A contextual press only sets CurSnap, which the context menu then reads.
    if (contextual) return true;
    const ProgramPtr snap = QSnapShots::usable(CurSnap);
    if (!snap) return false;
    if (column == ColCategory) {
        // A negative answer from the category popup leaves the category unchanged.
        const int category = ModPop::SetCategory();
        if (category >= 0) {
            snap->SetCat(category);
            // CurSnap is used as the row, which holds while row and snapshot index agree.
            SnapList(CurSnap);
        }
    } else if (column == ColSend) {
        // Echo suppression for the send and the redraw of the loaded program.
        const Declarations::EchoGuard quiet;
        // Restarts the one-second timer that clears the status.
        TimerStat->start();
        Stat->setText(QStringLiteral("Sent: ") + snap->Name());
        ZZZZZ::Send_Edit_Program(*snap, Declaration_Module::LIVEEDIT);
    }
    // Every plain click on a usable snapshot ends with All Notes Off.
    silence();
    return false;
}

void SNAP::SnGrid_Change() {
    const int row = SnGrid->currentRow();
    // CurSnap follows the selection only when the current row is itself selected.
    if (row >= 0 && SnGrid->item(row, ColNo) && SnGrid->item(row, ColNo)->isSelected()) CurSnap = snapOfRow(row);
}

void SNAP::SnGrid_DoubleClick() {
    const std::vector<int> rows = selectedRows();
    const int row = SnGrid->currentRow();
    if (rows.empty() || row < 0) return;
    CurSnap = snapOfRow(row);
    if (!QSnapShots::usable(CurSnap)) return;
    // Remembers which row's editor SnGrid_LostFocus must close.
    lastrow = row;
    SnGrid->openPersistentEditor(SnGrid->item(row, ColProgram));
    if (auto* edit = qobject_cast<QLineEdit*>(SnGrid->indexWidget(SnGrid->model()->index(row, ColProgram)))) {
        // The editor starts from the cell text, which can be longer than the stored name.
        edit->setText(SnGrid->item(row, ColProgram)->text());
        edit->setFocus();
    }
}

void SNAP::SnGrid_CellTextChange(int /*row*/, int column, const QString& text) {
    if (column == ColProgram) RenameOne(text);
}

void SNAP::RenameOne(const QString& name) {
    const int row = SnGrid->currentRow();
    if (row < 0) return;
    // Only printable ASCII is stored.
    if (const ProgramPtr snap = QSnapShots::usable(snapOfRow(row))) snap->SetNameA(ProgramNames::printableAscii(name));
}

void SNAP::SnGrid_LostFocus() {
    // SnGrid is null while the destructor deletes the grid, so focus changes during that deletion
    // return here.
    if (!SnGrid || SnGrid->rowCount() == 0 || lastrow >= SnGrid->rowCount()) return;
    QTableWidgetItem* it = SnGrid->item(lastrow, ColProgram);
    if (!it || !SnGrid->isPersistentEditorOpen(it)) return;
    // The cell keeps the text as typed, longer than the stored name if so.
    if (auto* edit = qobject_cast<QLineEdit*>(SnGrid->indexWidget(SnGrid->model()->index(lastrow, ColProgram))))
        it->setText(edit->text());
    SnGrid->closePersistentEditor(it);
}

std::vector<std::pair<QString, int>> SNAP::contextualMenu() const {
    const ProgramPtr snap = QSnapShots::usable(CurSnap);
    // The 1-based number padded to three digits, a space, then the name: CurSnap 4 gives "005 "
    // and the name. Without a usable snapshot the items are bare; Paste names the clipboard range
    // only while it holds programs. Tags are 1 copy, 2 paste and 3 rename.
    const QString label =
        snap ? QStringLiteral("%1 ").arg(CurSnap + 1, 3, 10, QLatin1Char('0')) + snap->Name() : QString();
    const auto& lib = NewLibrary_Module::PLIB;
    const bool clip = lib && lib->COPY_COUNT != 0;
    return {{snap ? QStringLiteral("Copy ") + label : QStringLiteral("Copy"), 1},
            {clip ? QStringLiteral("Paste ") + lib->Copy_RangeString(true) : QStringLiteral("Paste"), 2},
            {snap ? QStringLiteral("Rename ") + label : QStringLiteral("Rename"), 3}};
}

void SNAP::SnGrid_ContextualMenuAction(int tag) {
    // Any other tag does nothing.
    if (tag == 1)
        mnuCopy();
    else if (tag == 2)
        mnuPaste();
    else if (tag == 3)
        mnuRename();
}

void SNAP::mnuCopy() {
    const auto& lib = NewLibrary_Module::PLIB;
    // Requires a usable CurSnap, then copies every usable selected snapshot, not only CurSnap.
    if (!lib || !QSnapShots::usable(CurSnap)) return;
    std::vector<const QRN_program*> programs;
    for (int row : selectedRows())
        if (const ProgramPtr p = QSnapShots::usable(snapOfRow(row))) programs.push_back(p.get());
    lib->copy_Add_Programs(programs, true);
}

void SNAP::mnuPaste() {
    if (const auto& lib = NewLibrary_Module::PLIB) lib->copy_PasteToSnaps();
}

void SNAP::mnuRename() {
    const ProgramPtr snap = QSnapShots::usable(CurSnap);
    if (!snap) return;
    // Bank 0 with the snapshot index as the program; the row is then redrawn from the stored name.
    renwin::Set_Rename(*snap, 0, CurSnap, QStringLiteral("SN"));
    SnapList(CurSnap);
}

void SNAP::PushEdit_Action() {
    const int row = SnGrid->currentRow();
    if (selectedRows().empty() || row < 0) return;
    const ProgramPtr snap = QSnapShots::usable(row);
    if (!snap) return;
    ZZZZZ::Send_Edit_Program(*snap, true);
    // Hides the window and opens the editor window.
    hide();
    Commands::open(Window::Editor);
}

void SNAP::SendOne() {
    // Refuses until some row has set CurSnap, then re-reads it from the current row.
    if (CurSnap == -1) return;
    const int row = SnGrid->currentRow();
    if (row < 0 || selectedRows().empty()) return;
    CurSnap = snapOfRow(row);
    const ProgramPtr snap = QSnapShots::usable(CurSnap);
    if (!snap) return;
    Stat->setText(QStringLiteral("Sent: ") + snap->Name());
    ZZZZZ::Send_Edit_Program(*snap, true);
}

void SNAP::PushFile_Action() {
    Seams::MenuItem save, load, line, clear;
    save.text = QStringLiteral("Save Programs");
    save.tag = 1;
    load.text = QStringLiteral("Load Programs");
    load.tag = 2;
    line.separator = true;
    clear.text = QStringLiteral("Clear the list");
    clear.tag = 3;
    const std::vector<Seams::MenuItem> items{save, load, line, clear};
    // Save and load are passed an empty name; Clear empties the snapshots and removes every row.
    switch (Seams::menus().popup(items)) {
        case 1:
            File_Manager::Save_Snap_Shots(QString());
            break;
        case 2:
            File_Manager::Load_Snap_Shots(QString());
            break;
        case 3:
            QSnapShots::Clear();
            SnGrid->DeleteAllRows();
            break;
        default:
            break;
    }
}

void SNAP::TimerStat_Action() { Stat->setText(QString()); }

void SNAP::ResizeMe() {
    const QRect g = SnGrid->geometry();
    // Keeps the grid's left and top offsets, mirrors the left margin on the right and leaves 14
    // pixels below. Example: a 387 by 400 window with the grid at (8, 27) gives a 371 by 359 grid.
    SnGrid->setGeometry(g.left(), g.top(), width() - 2 * g.left(), height() - g.top() - 14);
}

void SNAP::closeEvent(QCloseEvent* e) {
    // Unless SNAP::quitting or QUITED is set, closing only hides the window, so it and its rows
    // remain for the next showSnapshots.
    if (quitting || Miscellenous::QUITED) {
        e->accept();
        return;
    }
    e->ignore();
    hide();
}

void SNAP::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    ResizeMe();
}

void SNAP::paintEvent(QPaintEvent*) {
    // In a dark system palette the window keeps its own dark background.
    if (QApplication::palette().color(QPalette::Window).lightness() < 128) return;
    QPainter g(this);
    // Black fill under a light system palette.
    g.fillRect(rect(), Qt::black);
}

void SNAP::keyPressEvent(QKeyEvent* e) {
    // Every key that reaches the window goes to the keyboard player and is consumed.
    keyboardPlayer().isShortcut(e->text(), true);
    e->accept();
}
