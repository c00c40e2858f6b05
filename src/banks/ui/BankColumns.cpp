/*
 * Holds the widgets and helpers that the bank loader and the bank saver share. BankBevel is a
 * checkable button whose state only code changes. BankProgramList is a three-column table that
 * offers each mouse press to its host's onMouseDown before handling it. The BankColumns functions
 * place the 32 buttons and count labels on one row grid, build the contextual-menu captions and
 * the File menu, copy chosen programs to the program library and route keys.
 */
#include "banks/ui/BankColumns.h"

#include "library/Library_Class.h"
#include "library/NewLibrary_Module.h"
#include "model/Declaration_Module.h"
#include "widgets/ui/PictureDraw_Module.h"
#include "widgets/ui/StatWin.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>

BankBevel::BankBevel(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    // Checkable so the window can show a bank as pressed, while the empty nextCheckState keeps
    // clicks from toggling it.
    setCheckable(true);
    setFocusPolicy(Qt::NoFocus);
}

BankProgramList::BankProgramList(QWidget* parent) : List_BoxClass(parent) {
    setColumnCount(3);
    setHorizontalHeaderLabels({QStringLiteral("No."), QStringLiteral("Program"), QStringLiteral("Category")});
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSortingEnabled(false);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The initial widths apply only while the list is empty. Once showBank has filled it, its own
    // widths stay.
    connect(this, &List_BoxClass::OpenMe, this, [this] {
        // A bank already listed keeps the widths its listing set.
        if (rowCount() > 0) return;
        setColumnWidth(0, 70);
        setColumnWidth(1, 160);
        setColumnWidth(2, 150);
    });
}

// Each call clears every row and rebuilds all 16, resetting the widths, so rows from an earlier
// bank never linger.
void BankProgramList::showBank(const std::array<ProgramPtr, 16>& programs, int bank, bool emptyText) {
    DeleteAllRows();
    setColumnCount(3);
    setColumnWidth(0, 80);
    setColumnWidth(1, 160);
    setColumnWidth(2, 140);
    for (int p = 0; p < 16; ++p) {
        AddRow(QString());
        QRN_program* program = programs[size_t(p)].get();
        // A null program or one that is not OK leaves the row blank, except for the optional empty
        // text.
        if (program && program->OK()) {
            setCell(p, 0, Declaration_Module::FormatPrg(bank, p));
            setCell(p, 1, program->Name());
            setCell(p, 2, program->Category());
        } else if (emptyText) {
            setCell(p, 2, QStringLiteral("          empty"));
        }
    }
}

std::vector<int> BankProgramList::selectedRows() const {
    std::vector<int> rows;
    // Rows are scanned in order, which gives ascending results with no sort.
    for (int r = 0; r < rowCount(); ++r)
        if (selectionModel()->isRowSelected(r, QModelIndex())) rows.push_back(r);
    return rows;
}

void BankProgramList::mousePressEvent(QMouseEvent* e) {
    // Meta plus left click counts as contextual as well; on macOS Qt reports the Control key as
    // MetaModifier, so Control-click opens the menu there.
    const bool contextual =
        e->button() == Qt::RightButton || (e->button() == Qt::LeftButton && (e->modifiers() & Qt::MetaModifier));
    // When the host returns true, the press is consumed and the list's own selection handling
    // never sees it.
    if (onMouseDown && onMouseDown(e->position().toPoint(), contextual)) {
        e->accept();
        return;
    }
    List_BoxClass::mousePressEvent(e);
}

namespace BankColumns {

// Each group of eight adds 2 pixels. For example, row 9 gives top + 171 + 2 = top + 173, and row
// 31 gives top + 589 + 6 = top + 595.
int rowTop(int top, int row) { return top + 19 * row + 2 * (row / 8); }

QString caption(int bank) { return QStringLiteral("Bank ") + Declaration_Module::FormatBankSmall(bank); }

std::array<BankBevel*, Banks> makeButtons(QWidget* parent, int left, int fontSize, int visibleRows) {
    std::array<BankBevel*, Banks> buttons{};
    for (int r = 0; r < Banks; ++r) {
        auto* b = new BankBevel(caption(r), parent);
        b->setFont(PictureDraw_Module::systemFont(fontSize));
        b->setGeometry(left, rowTop(ListTop, r), 80, 17);
        // Buttons past visibleRows exist but stay hidden until the window shows them.
        b->setVisible(r < visibleRows);
        buttons[size_t(r)] = b;
    }
    return buttons;
}

std::array<QLabel*, Banks> makeCounts(QWidget* parent, int visibleRows) {
    std::array<QLabel*, Banks> counts{};
    for (int r = 0; r < Banks; ++r) {
        QLabel* l = label(parent, QStringLiteral("0"), QRect(100, rowTop(ListTop, r), 35, 17));
        l->setAlignment(Qt::AlignCenter);
        l->setVisible(r < visibleRows);
        counts[size_t(r)] = l;
    }
    return counts;
}

QLabel* label(QWidget* parent, const QString& text, QRect at) {
    auto* l = new QLabel(text, parent);
    l->setFont(PictureDraw_Module::systemFont(11));
    l->setGeometry(at);
    return l;
}

QStringList programMenu(int bank, int row, const QRN_program& program, int selected) {
    // The list always has three entries, so MenuCopy 0 and MenuAudit 2 keep their positions. With
    // several rows selected, the empty strings hold places 1 and 2.
    if (selected > 1) return {QStringLiteral("Copy  Programs"), QString(), QString()};
    return {
        QStringLiteral("Copy  ") + Declaration_Module::FormatPrg(bank, row) + QStringLiteral("  ") + program.trimName(),
        QStringLiteral("-"), QStringLiteral("Audit - send to edit buffer")};
}

bool copyRows(const std::array<ProgramPtr, 16>& programs, const std::vector<int>& rows) {
    std::vector<const QRN_program*> chosen;
    for (int r : rows)
        if (r >= 0 && r < 16 && programs[size_t(r)] && programs[size_t(r)]->Data.size() == QRN_program::BlockSize)
            chosen.push_back(programs[size_t(r)].get());
    // With nothing chosen or no library, copy_Add_Programs is never called.
    if (chosen.empty() || !NewLibrary_Module::PLIB) return false;
    return NewLibrary_Module::PLIB->copy_Add_Programs(chosen, true);
}

QMenu* fileMenu(QMainWindow& window, const std::vector<std::pair<QString, QString>>& items,
                const std::function<void(const QString&)>& run) {
    QMenu* menu = window.menuBar()->addMenu(QStringLiteral("&File"));
    menu->setObjectName(QStringLiteral("FileMenu"));
    auto add = [&](const QString& name, const QString& text) {
        // Separators also get object names, but only real actions are connected to run.
        QAction* a = text == QLatin1String("-") ? menu->addSeparator() : menu->addAction(text);
        a->setObjectName(name);
        a->setMenuRole(QAction::NoRole);
        // Window context keeps Ctrl+Q from firing while another window is active.
        a->setShortcutContext(Qt::WindowShortcut);
        if (text != QLatin1String("-")) QObject::connect(a, &QAction::triggered, &window, [run, name] { run(name); });
        return a;
    };
    for (const auto& [name, text] : items) add(name, text);
    // Quit closes this window only: the application goes on.
    add(QStringLiteral("FileQuit"), QStringLiteral("&Quit"))->setShortcut(QKeySequence(QStringLiteral("Ctrl+Q")));
    return menu;
}

void keyDown(QWidget& window, QKeyEvent* e) {
    // The window is deleted later, after this event is done with it.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        // Closing here while the event is still in use is why deletion has to be deferred.
        window.close();
        return;
    }
    // Home and keys without text, such as arrows and bare modifiers, are ignored so they pass on
    // to the parent.
    if (e->key() == Qt::Key_Home || e->text().isEmpty()) {
        e->ignore();
        return;
    }
    // A key is accepted only when the player claims it; any other key is ignored and goes on to
    // the parent.
    if (keyboardPlayer().isShortcut(e->text(), true))
        e->accept();
    else
        e->ignore();
}

}  // namespace BankColumns
