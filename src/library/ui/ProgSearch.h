#pragma once
// The search window: one combo box listing the 512 names of the bank mirror.
// As soon as its text equals a stored name (letter case aside) that program
// becomes current, on the screen and on the instrument, and the window says
// which one was found. It stays open for the next search.

#include "library/ProgramSearch.h"
#include "widgets/ui/WindowRegistry.h"

#include <QComboBox>
#include <QDialog>

class QLabel;
class QrNBut;

// The search box: an editable combo box with inline completion.
class VIMSearchCombo : public QComboBox {
    Q_OBJECT
public:
    explicit VIMSearchCombo(QWidget* parent = nullptr);

    ProgramSearch search;

    void PREPARESEARCH(const QString& mode);
    // Handlers, also called by tests.
    void Event_TextChanged(const QString& text);
    void Event_Change(int row);
    // True when the key closes the window (Return, Enter, Backspace, Delete
    // and the other control codes).
    static bool closingKey(int key, const QString& text);

Q_SIGNALS:
    void Changing(int value);
    void CHANGED();
    void FOUND(int bank, int program, const QString& name);
    void CloseIt();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
};

class ProgSearch : public QDialog {
    Q_OBJECT
public:
    explicit ProgSearch(QWidget* parent = nullptr);

    QLabel* STAT;
    VIMSearchCombo* SearchBox_prg;
    QrNBut* ButSend;

    // The "Search" commands: the single window, prepared afresh when it was
    // closed, shown modally.
    static void showSearch();

    void SearchBox_prg_FOUND(int bank, int program, const QString& name);

protected:
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};

inline WindowSlot<ProgSearch> progSearchWindow;
