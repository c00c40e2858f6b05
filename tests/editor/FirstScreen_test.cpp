// What a new user sees before the instrument has answered: the edit buffer
// holds the shipped basic program, and the page shows its values.
#include "base/ResourceFiles.h"
#include "model/Zud_2_Module.h"
#include "support/StartedEditor.h"

#include <gtest/gtest.h>
#include <QFile>

TEST(FirstScreen, ShowsTheBasicProgramsValuesBeforeTheInstrumentAnswers) {
    QFile basic(ResourceFiles::resourcePath(QStringLiteral("Basic Program.zeru5_prog")));
    ASSERT_TRUE(basic.open(QIODevice::ReadOnly));
    const QByteArray block = basic.readAll();
    ASSERT_EQ(block.size(), QRN_program::BlockSize);
    StartedEditor editor(
        [&](const TempFolders& f) { f.writeResource(QStringLiteral("Basic Program.zeru5_prog"), block); });
    editor.window->show();
    ASSERT_EQ(Declaration_Module::EVL_EDIT->Data, block);
    // Every plain byte-valued control shows the program's byte; the 16-bit
    // values (pitches, cutoff) are whole numbers of their own.
    int shown = 0;
    for (int i = 0; i < Zud_2_Module::ParameterCount; ++i) {
        if (i == 2 || i == 3 || i == 27) continue;
        EXPECT_EQ(Zud_2_Module::face(i).xValue, uint8_t(block[i])) << "parameter " << i;
        shown += Zud_2_Module::face(i).xValue != 0 ? 1 : 0;
    }
    EXPECT_GT(shown, 20) << "not a block of minima";
    EXPECT_EQ(Zud_2_Module::face(34).xValue, 100) << "program volume";
    EXPECT_EQ(Zud_2_Module::face(2).xValue, Declaration_Module::EVL_EDIT->get_PitchFine_1());
}
