/*
 * Implements the modal search dialog and its editable combo box. PREPARESEARCH fills the combo
 * from a ProgramSearch object. Each text edit and each chosen entry is checked against that
 * object; Changing is raised first, then FOUND and CHANGED when the search accepts the match. The
 * dialog writes the found slot and name into its label and closes on OK, on Escape, Return or
 * Enter, or when the combo reports a closing key. The single instance lives in progSearchWindow,
 * and a state reset destroys it.
 */
#include "library/ui/ProgSearch.h"

#include "base/StateReset.h"
#include "model/Declaration_Module.h"
#include "widgets/ui/PictureDraw_Module.h"
#include "widgets/ui/QrNBut.h"

#include <QCompleter>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

namespace {
// Registered during static initialisation; the reset named "ProgSearch" destroys the window.
StateReset::Entry resetWindow{"ProgSearch", [] { progSearchWindow.destroy(); }};
}  // namespace

VIMSearchCombo::VIMSearchCombo(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(20);
    // The completer shares the combo's own model, so it completes only the listed names, inline
    // and ignoring letter case.
    auto* completer = new QCompleter(this);
    completer->setModel(model());
    completer->setCompletionMode(QCompleter::InlineCompletion);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    setCompleter(completer);
    // Key presses in the line edit pass through eventFilter before the edit sees them.
    lineEdit()->installEventFilter(this);
    connect(this, &QComboBox::editTextChanged, this, &VIMSearchCombo::Event_TextChanged);
    connect(this, &QComboBox::activated, this, &VIMSearchCombo::Event_Change);
}

void VIMSearchCombo::PREPARESEARCH(const QString& mode) {
    // The combo is hidden while it is refilled, and signals stay blocked to the end of the
    // function, so clearing, adding and emptying the text raise no handlers. It is shown again
    // only when the search reports a non-empty mode.
    hide();
    const QSignalBlocker quiet(this);
    clear();
    search.PREPARESEARCH(mode);
    if (!search.SearchMode.isEmpty()) {
        QStringList names;
        for (int j = 0; j < search.rows(); ++j) names << search.ITEMZ[size_t(j)];
        addItems(names);
        show();
    }
    setEditText(QString());
}

void VIMSearchCombo::Event_TextChanged(const QString& text) {
    // A negative j takes the no-match path. For a match, Changing is always raised, but FOUND and
    // CHANGED follow only when textChanged answers true.
    const int j = search.FindSelected(text);
    if (j < 0) {
        search.textChanged(text);  // forgets the last row: a later match is new
        return;
    }
    Q_EMIT Changing(j);
    if (search.textChanged(text)) {
        Q_EMIT FOUND(search.foundBank, search.foundProgram, search.foundName);
        Q_EMIT CHANGED();
    }
}

void VIMSearchCombo::Event_Change(int row) {
    // Activation from the popup list; a negative row is ignored, and FOUND and CHANGED follow only
    // when chosen answers true.
    if (row < 0) return;
    Q_EMIT Changing(row);
    if (search.chosen(row)) {
        Q_EMIT FOUND(search.foundBank, search.foundProgram, search.foundName);
        Q_EMIT CHANGED();
    }
}

bool VIMSearchCombo::closingKey(int key, const QString& text) {
    // Return, Enter, Backspace, Delete and Tab close outright. Otherwise the first character
    // decides: codes below 20, and 127, close. Example: a letter 'a' (97) does not close, while a
    // character of code 8 does; empty text gives 0xFFFF, which does not close.
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
        case Qt::Key_Tab:
            return true;
        default:
            break;
    }
    const ushort code = text.isEmpty() ? 0xFFFF : text[0].unicode();
    return code < 20 || code == 127;
}

bool VIMSearchCombo::eventFilter(QObject* watched, QEvent* e) {
    if (watched == lineEdit() && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Escape is never treated as closing here and goes on to the edit. A closing key is
        // swallowed (true) and raises CloseIt instead.
        if (k->key() != Qt::Key_Escape && closingKey(k->key(), k->text())) {
            Q_EMIT CloseIt();
            return true;
        }
        // For other keys, while an entry is current, Changing is raised twice on the same signal:
        // first with the key code, then with the current index.
        if (currentIndex() >= 0) {
            Q_EMIT Changing(k->key());
            Q_EMIT Changing(currentIndex());
        }
    }
    return QComboBox::eventFilter(watched, e);
}

ProgSearch::ProgSearch(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setWindowTitle(QStringLiteral("Search"));
    setModal(true);
    // A fixed 320 by 116 dialog.
    setFixedSize(320, 116);

    STAT = new QLabel(QStringLiteral("Search for Program:"), this);
    STAT->setGeometry(36, 14, 250, 20);
    STAT->setAlignment(Qt::AlignCenter);
    STAT->setFont(PictureDraw_Module::systemFont(12));
    // White text over the dark fill drawn in paintEvent.
    STAT->setStyleSheet(QStringLiteral("color: #FFFFFF; background: transparent;"));

    SearchBox_prg = new VIMSearchCombo(this);
    SearchBox_prg->setGeometry(36, 46, 250, 20);
    SearchBox_prg->setFont(PictureDraw_Module::systemFont(12));

    ButSend = new QrNBut(this);
    ButSend->setGeometry(223, 87, 63, 18);
    ButSend->SetMe(QStringLiteral("OK"), QrNBut::kRaiseChanged, QrNBut::StyleSilver18);

    // FOUND updates the label; both CloseIt and the OK button close the dialog.
    connect(SearchBox_prg, &VIMSearchCombo::FOUND, this, &ProgSearch::SearchBox_prg_FOUND);
    connect(SearchBox_prg, &VIMSearchCombo::CloseIt, this, &QDialog::close);
    connect(ButSend, &QrNBut::Changed, this, &QDialog::close);

    // Opening: the names as the mirror holds them now.
    SearchBox_prg->PREPARESEARCH(QStringLiteral("4"));
    // Focus starts in the combo, so typing goes straight to the search.
    SearchBox_prg->setFocus();
}

void ProgSearch::showSearch() {
    // The slot's window is run modally only when it is not already visible, so a call while it is
    // open does not nest a second exec.
    ProgSearch& w = progSearchWindow.open();
    if (!w.isVisible()) w.exec();
}

void ProgSearch::SearchBox_prg_FOUND(int bank, int program, const QString& name) {
    // Slot label, three spaces, then the name.
    STAT->setText(Declaration_Module::FormatPrg(bank, program) + QStringLiteral("   ") + name);
}

void ProgSearch::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.fillRect(rect(), QColor(0x20, 0x21, 0x24));
}

// Escape, Return and Enter that reach the dialog close it; other keys get QDialog's default
// handling.
void ProgSearch::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
        case Qt::Key_Escape:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            e->accept();
            close();
            return;
        default:
            QDialog::keyPressEvent(e);
    }
}
