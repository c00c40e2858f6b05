// From the editor's menus: a kind of file never used yet opens its dialog
// in the documents folder every time, whatever other kinds did meanwhile,
// and in its own folder once a file of it has been chosen.
#include "support/StartedEditor.h"

#include <gtest/gtest.h>
#include <QDir>

TEST(FirstDialogFolder, ANewKindStartsInTheDocumentsFolderUntilItIsUsed) {
    TempHome home;
    const QString documents = home.documents();
    StartedEditor editor;
    EditX& window = *editor.window;
    const QStringList& startedIn = editor.dialogs->startedIn;
    const QString programs = home.path() + QStringLiteral("/programs"), dumps = home.path() + QStringLiteral("/dumps");
    QDir().mkpath(programs);
    QDir().mkpath(dumps);

    StartedEditor::choose(window, QStringLiteral("FileLoadSysexFile"));  // cancelled
    EXPECT_EQ(startedIn.last(), documents);
    editor.dialogs->answers.push_back(programs + QStringLiteral("/Pad.zeru5_prog"));
    StartedEditor::choose(window, QStringLiteral("ProgramLoadSingleProgram"));
    EXPECT_EQ(startedIn.last(), documents);

    // Another kind went elsewhere: this one still starts in the documents.
    StartedEditor::choose(window, QStringLiteral("FileLoadSysexFile"));
    EXPECT_EQ(startedIn.last(), documents);
    StartedEditor::choose(window, QStringLiteral("FileSaveAllzeru5Data"));
    EXPECT_EQ(startedIn.last(), documents) << "a save with no name to suggest";

    editor.dialogs->answers.push_back(dumps + QStringLiteral("/Banks.syx"));
    StartedEditor::choose(window, QStringLiteral("FileLoadSysexFile"));
    StartedEditor::choose(window, QStringLiteral("FileLoadSysexFile"));
    EXPECT_EQ(startedIn.last(), dumps);
    StartedEditor::choose(window, QStringLiteral("ProgramLoadSingleProgram"));
    EXPECT_EQ(startedIn.last(), programs);
}
