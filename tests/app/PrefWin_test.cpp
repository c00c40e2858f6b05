/*
 * Checks PrefWin, the single Preferences window that PrefWin::instance creates on demand and that
 * deletes itself after OK closes it. Its two combo boxes, ECcom[0] and ECcom[1], are tied to
 * Pref_Control[0] and Pref_Control[1] in Preferences_Module. Choosing a row stores its value at
 * once. Showing or activating the window loads the stored values back and repairs any value that
 * names no row. State carries from case to case through the shared window and the global
 * Pref_Control array.
 */
#include "widgets/ui/PrefWin.h"
#include "base/Preferences_Module.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

using Preferences_Module::Pref_Control;

TEST(PrefWin, LayoutAndDefaultRows) {
    PrefWin* w = PrefWin::instance();
    w->show();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Preferences"));
    EXPECT_EQ(w->size(), QSize(492, 311));
    EXPECT_EQ(w->TabPanel1->tabText(0), QStringLiteral("Editor Controls"));
    EXPECT_EQ(w->ST[4]->text(), QStringLiteral("Mouse wheel value adjustment:"));
    EXPECT_EQ(w->ST[5]->text(), QStringLiteral("Knob value adjustments"));
    EXPECT_EQ(w->PushButton1->text(), QStringLiteral("OK"));
    EXPECT_EQ(w->ECcom[0]->currentText(), QStringLiteral("Scroll Down to Increase values"));
    EXPECT_EQ(w->ECcom[1]->currentText(), QStringLiteral("Circular motion"));
    // The knob box offers three rows, matching the values 0, 1 and 2 that Pref_Control[1] takes
    // below.
    EXPECT_EQ(w->ECcom[1]->count(), 3);
    w->close();
}

TEST(PrefWin, EveryTextFitsItsControl) {
    PrefWin* w = PrefWin::instance();
    w->show();
    for (int member : {4, 5}) {
        const QLabel* l = w->ST[size_t(member)];
        // Each label's text must fit inside its contents rectangle in both width and height, so
        // nothing is clipped with the current font.
        EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->contentsRect().width()) << l->text().toStdString();
        EXPECT_LE(l->fontMetrics().height(), l->contentsRect().height()) << l->text().toStdString();
    }
    for (const QComboBox* c : w->ECcom) {
        // The edit field is what the box shows of its row, right of nothing
        // and left of the arrow.
        const QLineEdit* field = c->lineEdit();
        // Every row is measured, not only the current one, because any of them may be chosen and
        // shown.
        for (int row = 0; row < c->count(); ++row)
            EXPECT_LE(field->fontMetrics().horizontalAdvance(c->itemText(row)), field->width())
                << c->itemText(row).toStdString();
    }
    w->close();
}

TEST(PrefWin, ChoicesChangeTheSettingsAtOnce) {
    PrefWin* w = PrefWin::instance();
    w->show();
    w->ECcom[0]->setCurrentIndex(1);
    // For the wheel box, row 1 stores -1 and row 0 stores 1, so the stored value is not the row
    // index.
    EXPECT_EQ(Pref_Control[0], -1);
    w->ECcom[0]->setCurrentIndex(0);
    EXPECT_EQ(Pref_Control[0], 1);
    w->ECcom[1]->setCurrentIndex(2);
    EXPECT_EQ(Pref_Control[1], 2);
    w->ECcom[1]->setCurrentIndex(1);
    EXPECT_EQ(Pref_Control[1], 1);
    // Index -1 clears the selection; the window ignores it instead of storing it.
    w->ECcom[1]->setCurrentIndex(-1);
    EXPECT_EQ(Pref_Control[1], 1) << "no row chosen changes nothing";

    // Typed text that names no row changes nothing.
    w->ECcom[1]->lineEdit()->setText(QStringLiteral("Sideways"));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Return commits typed text in an editable box; text that matches no row must leave the
    // setting alone.
    QCoreApplication::sendEvent(w->ECcom[1]->lineEdit(), &press);
    EXPECT_EQ(Pref_Control[1], 1);
}

TEST(PrefWin, ActivationShowsAndStoresTheSettings) {
    Pref_Control[0] = 0;  // as a short file read literally would leave it
    Pref_Control[1] = 9;  // hand-edited
    PrefWin* w = PrefWin::instance();
    w->show();
    // Showing repairs values that name no row and writes the repaired values back: wheel 0 becomes
    // -1 (row 1) and knob 9 becomes 0 (row 0).
    EXPECT_EQ(w->ECcom[0]->currentIndex(), 1);
    EXPECT_EQ(Pref_Control[0], -1);
    EXPECT_EQ(w->ECcom[1]->currentIndex(), 0);
    EXPECT_EQ(Pref_Control[1], 0);

    Pref_Control[0] = 1;
    Pref_Control[1] = 2;
    // Event_Activate loads the boxes again from Pref_Control values that changed while the window
    // stayed open.
    w->Event_Activate();
    EXPECT_EQ(w->ECcom[0]->currentIndex(), 0);
    EXPECT_EQ(w->ECcom[1]->currentIndex(), 2);
}

TEST(PrefWin, OkClosesAndTheNextCallMakesItAnew) {
    QPointer<PrefWin> first = PrefWin::instance();
    first->show();
    first->ECcom[0]->setCurrentIndex(1);
    first->PushButton1->click();
    // The window's deletion waits for deferred-delete events, so they are processed before the
    // guarded pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_FALSE(PrefWin::exists());
    EXPECT_EQ(Pref_Control[0], -1) << "closing undoes nothing";
    PrefWin* second = PrefWin::instance();
    EXPECT_TRUE(PrefWin::exists());
    second->show();
    // The new window shows the value stored before OK, -1, as row 1.
    EXPECT_EQ(second->ECcom[0]->currentIndex(), 1);
    second->close();
}
