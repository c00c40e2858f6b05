// Renaming a library record from the bank manager's library list, in the
// editor started as main starts it.
#include "banks/ui/P_BANK.h"
#include "library/Library_Class.h"
#include "library/NewLibrary_Module.h"
#include "library/ui/ListBox_ProgLib_Class.h"
#include "model/Declaration_Module.h"
#include "support/StartedEditor.h"
#include "widgets/ui/renwin.h"

#include <gtest/gtest.h>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

struct ManagerOpen : StartedEditor {
    static constexpr int kCategory = 3;
    ListBox_ProgLib_Class* list = nullptr;

    ManagerOpen() {
        for (const char* name : {"First Pad", "Second Pad", "Third Pad"}) {
            QRN_program p;
            p.CopyFrom(*Declaration_Module::TX5_PROG[0][0]);
            p.SetNameA(QString::fromLatin1(name));
            lib().AddItem(p.Data, kCategory);
        }
        lib().Current_Cat = kCategory;
        choose(*window, QStringLiteral("FileZeru5BankManagerLibrarian"));
        if (P_BANK* m = P_BANK::existing()) list = m->LibGrid;
    }
    static Library_Class& lib() { return *NewLibrary_Module::PLIB; }
    static QString name(int row) { return lib().peek_Name(kCategory, row).trimmed(); }
    // A double click as the toolkit delivers it: the press that selects the
    // row, its release, then the double click. The window is in front again
    // once the rename window has closed.
    void doubleClick(int row) {
        const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
        QTest::mousePress(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        P_BANK::existing()->Event_Activate();
    }
    // Answers the rename window when it opens: what it shows, then what is
    // typed before OK or Cancel.
    static void answerRename(QString* shown, const QString& typed, bool ok) {
        QTimer::singleShot(0, [=] {
            renwin* r = renameWindow.find();
            ASSERT_TRUE(r && r->isVisible());
            *shown = r->EText->text();
            r->EText->setText(typed);
            (ok ? r->PushButton2 : r->PushButton1)->click();
        });
    }
};

TEST(LibraryListRename, ADoubleClickedRowIsRenamedThroughTheRenameWindow) {
    ManagerOpen t;
    ASSERT_TRUE(t.list);
    ASSERT_EQ(t.list->count(), 3);

    QString shown;
    ManagerOpen::answerRename(&shown, QStringLiteral("Glass Choir"), true);
    t.doubleClick(1);
    EXPECT_EQ(shown, QStringLiteral("Second Pad"));
    EXPECT_EQ(ManagerOpen::name(1), QStringLiteral("Glass Choir"));
    EXPECT_EQ(ManagerOpen::name(0), QStringLiteral("First Pad"));
    EXPECT_EQ(ManagerOpen::name(2), QStringLiteral("Third Pad"));

    ManagerOpen::answerRename(&shown, QStringLiteral("Not Taken"), false);
    t.doubleClick(2);
    EXPECT_EQ(shown, QStringLiteral("Third Pad"));
    EXPECT_EQ(ManagerOpen::name(2), QStringLiteral("Third Pad")) << "Cancel keeps the name";
}

TEST(LibraryListRename, TheMenuItemRenamesTheSameRowAsTheDoubleClick) {
    ManagerOpen t;
    ASSERT_TRUE(t.list);
    t.list->setCurrentRow(2, QItemSelectionModel::ClearAndSelect);
    QString shown;
    ManagerOpen::answerRename(&shown, QStringLiteral("From The Menu"), true);
    StartedEditor::choose(*P_BANK::existing(), QStringLiteral("Librarian_Rename"));
    EXPECT_EQ(shown, QStringLiteral("Third Pad"));
    EXPECT_EQ(ManagerOpen::name(2), QStringLiteral("From The Menu"));
}

}  // namespace
