// A file chosen in a load dialog that is gone by the time it is read: every
// load road of the started editor tells the user its name and the system's
// reason, and changes nothing.
#include "banks/ui/P_BANK.h"
#include "banks/ui/PstLoader.h"
#include "library/Library_Class.h"
#include "library/NewLibrary_Module.h"
#include "model/Declaration_Module.h"
#include "support/StartedEditor.h"
#include "widgets/ui/QrNBut.h"

#include <QFile>
#include <QTest>

TEST(ChosenFileGone, EachLoadNamesTheFileAndTheReasonAndChangesNothing) {
    StartedEditor editor;
    P_BANK& manager = P_BANK::instance();
    // Each row gives the road's name for failure messages, the file to offer with its kind's
    // extension, and how to start that road in the running editor.
    const struct {
        const char* load;
        const char* file;
        std::function<void()> choose;
    } loads[] = {
        {"Load Single Program", "gone.zeru5_prog",
         [&] { StartedEditor::choose(*editor.window, QStringLiteral("ProgramLoadSingleProgram")); }},
        {"Load Program Bank To", "gone.zeru5_bank",
         [&] {
             const QList<QAction*> to = editor.window->findChildren<QAction*>(QStringLiteral("LoadProgramBankTo"));
             // The third LoadProgramBankTo action is the one triggered. ASSERT_GT returns only
             // from this lambda, so the loop's checks below still run for this row.
             ASSERT_GT(to.size(), 2);
             to[2]->trigger();
         }},
        {"Load All Data", "gone.zeru5", [&] { StartedEditor::choose(manager, QStringLiteral("File_LoadAll")); }},
        {"the library's Load", "gone.zeru5_libl",
         [&] { QTest::mouseClick(manager.but_Lib_LOAD, Qt::LeftButton, {}, manager.but_Lib_LOAD->rect().center()); }},
    };
    // Each file is there when the dialog answers, and removed before the read.
    editor.dialogs->whenAnswered = [](const QString& path) { ASSERT_TRUE(QFile::remove(path)) << path.toStdString(); };
    // The edit buffer, bank 2 slot 0 and the library's record count are taken before any load, and
    // every road must leave all three as they were.
    const QByteArray editBuffer = Declaration_Module::EVL_EDIT->Data;
    const QByteArray bank2 = Declaration_Module::TX5_PROG[2][0]->Data;
    const int records = NewLibrary_Module::PLIB->totalRecords();
    for (const auto& l : loads) {
        editor.prompt->asked.clear();
        const QString name = QString::fromLatin1(l.file);
        // The 5000 bytes only make the file exist when the dialog answers. The whenAnswered hook
        // removes it before the road can read it.
        editor.folders.writePref(name, QByteArray(5000, '\x7f'));
        editor.dialogs->answers.push_back(editor.folders.prefs() + QLatin1Char('/') + name);
        l.choose();
        // An empty answer queue proves the road opened a file dialog and took the queued path.
        EXPECT_TRUE(editor.dialogs->answers.empty()) << l.load << ": no dialog asked";
        // All prompts are joined, so a second message or a missing one fails the match. The reason
        // in parentheses is the system's text for a missing file.
        EXPECT_EQ(editor.prompt->asked.join(QLatin1Char('\n')).toStdString(),
                  QStringLiteral("\"%1\" could not be read (No such file or directory).").arg(name).toStdString())
            << l.load;
        EXPECT_EQ(PstLoader::existing(), nullptr) << l.load << ": no bank loader opened";
        EXPECT_EQ(Declaration_Module::EVL_EDIT->Data, editBuffer) << l.load;
        EXPECT_EQ(Declaration_Module::TX5_PROG[2][0]->Data, bank2) << l.load;
        EXPECT_EQ(NewLibrary_Module::PLIB->totalRecords(), records) << l.load;
    }
}
