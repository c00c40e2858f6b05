#include "sequencer/ui/TemplateLibWin.h"
#include "SixTrackBank.h"
#include "base/StateReset.h"
#include "midi/MidiPort.h"
#include "model/Extra_FunctionsModule.h"
#include "sequencer/Import_Seq_Module.h"
#include "sequencer/ui/TemplateGrid.h"
#include "sim/ZeruSim.h"
#include "sim/ZeruSimPort.h"
#include "support/StartedEditor.h"
#include "widgets/ui/QrNBut.h"

#include <QCheckBox>
#include <QFile>
#include <QTest>

namespace {

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QList<QByteArray> blocks(const Seq_Module::TemplateCollection& list) {
    QList<QByteArray> out;
    for (const ProgramPtr& p : list.items) out << p->Data;
    return out;
}

class TemplateWindows : public ::testing::Test {
protected:
    StartedEditor editor;
    ZeruSim sim;

    void SetUp() override {
        MidiPorts::setOutput(std::make_shared<ZeruSimPort>(sim));
        Declaration_Module::EVL_EDIT->SetData(ZeruSim::defaultProgram(0, 0));
    }

    TemplateLibWin& open(const LibTraits& traits) {
        StartedEditor::choose(*editor.window, traits.sequencer ? QStringLiteral("FileSequencerTemplates")
                                                               : QStringLiteral("FileFilterTemplates"));
        TemplateLibWin* w = TemplateLibWin::find(traits);
        EXPECT_TRUE(w && w->isVisible());
        return *w;
    }
    // A menu entry chosen by its position, separators counted.
    void pick(QrNBut* button, int position) {
        editor.menus->answers.push_back(position + 1);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
    }
    QString listFile(const LibTraits& traits) const {
        return editor.folders.prefs() + QLatin1Char('/') + KLR_FileL_Module::Automatic_Template_File(traits.kind);
    }
    int dumps() const {
        int n = 0;
        for (const QByteArray& m : sim.receivedSysex()) n += m.size() == 4693;
        return n;
    }
};

TEST_F(TemplateWindows, TemplatesFromABankSurviveAFileAndARestartByteForByte) {
    TemplateLibWin& w = open(TemplateLibWin::Sequencer);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Step Sequencer Templates"));
    EXPECT_TRUE(w.grid()->isHidden()) << "no list file yet";

    pick(w.ButLoad, 2);  // "From USER 1 Bank"
    ASSERT_EQ(Seq_Module::SEQ_COL.count(), 16);
    EXPECT_EQ(editor.menus->shown.back().size(), 38u);
    EXPECT_EQ(Seq_Module::SEQ_COL.at(3)->Data, Declaration_Module::TX5_PROG[0][3]->Data);
    EXPECT_EQ(w.caption(3, 0), QStringLiteral("4"));
    EXPECT_EQ(w.caption(3, 1), Declaration_Module::TX5_PROG[0][3]->Name());
    EXPECT_TRUE(w.grid()->isVisible());
    const QList<QByteArray> loaded = blocks(Seq_Module::SEQ_COL);
    EXPECT_EQ(readFile(listFile(TemplateLibWin::Sequencer)).size(), 26 + 16 * 4096) << "written at the change";

    const QString saved = editor.folders.prefs() + QStringLiteral("/mine.zeru5_seq");
    editor.dialogs->answers.push_back(saved);
    QTest::mouseClick(w.ButSave, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(QFile::exists(saved));

    w.close();
    EXPECT_TRUE(w.isHidden());
    ASSERT_TRUE(TemplateLibWin::find(TemplateLibWin::Sequencer)) << "closing only hides";

    // As if the editor started again: the list and the window are gone.
    delete &w;
    StateReset::resetAll();
    ASSERT_EQ(Seq_Module::SEQ_COL.count(), 0);
    TemplateLibWin& again = open(TemplateLibWin::Sequencer);
    EXPECT_EQ(blocks(Seq_Module::SEQ_COL), loaded);
    editor.dialogs->answers.push_back(saved);
    pick(again.ButLoad, 0);
    EXPECT_EQ(blocks(Seq_Module::SEQ_COL), loaded + loaded) << "the saved file appends the same templates";
}

TEST_F(TemplateWindows, SendPastesTheSequencerPartAndTheInstrumentGetsTheDump) {
    TemplateLibWin& w = open(TemplateLibWin::Sequencer);
    pick(w.ButLoad, 2 + 16);  // the first factory bank
    const QByteArray before = Declaration_Module::EVL_EDIT->Data;
    const int dumpsBefore = dumps();

    QTest::mouseClick(w.ButSend, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(Declaration_Module::EVL_EDIT->Data, before) << "nothing selected, nothing sent";

    w.grid()->MouseDown(50, 46 + 10);  // row 1
    QTest::mouseClick(w.ButSend, Qt::LeftButton, {}, QPoint(5, 5));
    const QByteArray& t = Seq_Module::SEQ_COL.at(1)->Data;
    const QByteArray& after = Declaration_Module::EVL_EDIT->Data;
    EXPECT_EQ(after.mid(231), t.mid(231));
    EXPECT_EQ(after[218], 0) << "the arpeggiator is switched off";
    EXPECT_EQ(after.left(218), before.left(218));
    EXPECT_EQ(dumps(), dumpsBefore + 1);
    EXPECT_EQ(sim.editBuffer(), after);

    // Auto Send: the button goes, and a click on a row sends it.
    w.CheckAuto->click();
    EXPECT_TRUE(w.ButSend->isHidden());
    w.grid()->MouseDown(50, 2 * 46 + 10);
    EXPECT_EQ(Declaration_Module::EVL_EDIT->Data.mid(231), Seq_Module::SEQ_COL.at(2)->Data.mid(231));
    EXPECT_EQ(dumps(), dumpsBefore + 2);
}

TEST_F(TemplateWindows, TheFilterWindowReadsUserAndFactoryBanksAndSendsOnlyTheFilter) {
    TemplateLibWin& w = open(TemplateLibWin::Filter);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Filter Templates"));
    pick(w.ButLoad, 2);  // "From User Bank1"
    pick(w.ButLoad, 6);  // "From Factory Bank1"
    EXPECT_EQ(editor.menus->shown.back().size(), 10u);
    ASSERT_EQ(Seq_Module::FLT_COL.count(), 32);
    EXPECT_EQ(Seq_Module::FLT_COL.at(0)->Data, Declaration_Module::TX5_PROG[0][0]->Data);
    EXPECT_EQ(Seq_Module::FLT_COL.at(16)->Data, Declaration_Module::TX5_PROG[16][0]->Data);

    QByteArray t = Seq_Module::FLT_COL.at(16)->Data;
    const QByteArray before = Declaration_Module::EVL_EDIT->Data;
    w.grid()->Row = 16;
    w.Send();
    const QByteArray& after = Declaration_Module::EVL_EDIT->Data;
    for (int i = 0; i < after.size(); ++i) {
        const bool filter = (i >= 27 && i <= 30) || i == 177;
        ASSERT_EQ(after[i], filter ? t[i] : before[i]) << "byte " << i;
    }
    EXPECT_EQ(sim.editBuffer(), after);
}

TEST_F(TemplateWindows, CopyAndPasteShareTheEditorsClipboards) {
    TemplateLibWin& seq = open(TemplateLibWin::Sequencer);
    pick(seq.ButEdit, 1);
    EXPECT_EQ(Seq_Module::SEQ_COL.count(), 0) << "nothing copied yet";
    pick(seq.ButLoad, 2);
    seq.grid()->Row = 5;
    pick(seq.ButEdit, 0);
    ASSERT_TRUE(Declaration_Module::SEQ_COPY);
    EXPECT_EQ(Declaration_Module::SEQ_COPY->Data, Seq_Module::SEQ_COL.at(5)->Data);
    pick(seq.ButEdit, 1);
    EXPECT_EQ(Seq_Module::SEQ_COL.at(16)->Data, Seq_Module::SEQ_COL.at(5)->Data);

    // "ADD" keeps a copy of the edit buffer as it is at the click.
    QTest::mouseClick(seq.ButAdd, Qt::LeftButton, {}, QPoint(5, 5));
    const QByteArray added = Declaration_Module::EVL_EDIT->Data;
    Declaration_Module::EVL_EDIT->SetNameA(QStringLiteral("Changed later"));
    ASSERT_EQ(Seq_Module::SEQ_COL.count(), 18);
    EXPECT_EQ(Seq_Module::SEQ_COL.at(17)->Data, added);

    TemplateLibWin& flt = open(TemplateLibWin::Filter);
    pick(flt.ButLoad, 3);
    flt.grid()->Row = 2;
    pick(flt.ButEdit, 0);
    EXPECT_TRUE(Extra_FunctionsModule::Copy_OK_GRP[TemplateLibWin::kFilterSection]);
    pick(flt.ButEdit, 1);
    EXPECT_EQ(Seq_Module::FLT_COL.at(16)->Data, Seq_Module::FLT_COL.at(2)->Data);
}

TEST_F(TemplateWindows, ClearAllAsksFirstAndDeleteTakesTheSelectedTemplate) {
    TemplateLibWin& w = open(TemplateLibWin::Sequencer);
    pick(w.ButLoad, 2);
    w.grid()->Row = 0;
    pick(w.ButEdit, 3);
    EXPECT_EQ(Seq_Module::SEQ_COL.count(), 15);
    EXPECT_EQ(Seq_Module::SEQ_COL.at(0)->Data, Declaration_Module::TX5_PROG[0][1]->Data);

    pick(w.ButEdit, 5);  // answered No
    ASSERT_EQ(editor.prompt->asked.size(), 1u);
    EXPECT_EQ(Seq_Module::SEQ_COL.count(), 15);
    editor.prompt->yesNoAnswers.push_back(true);
    pick(w.ButEdit, 5);
    EXPECT_EQ(Seq_Module::SEQ_COL.count(), 0);
    EXPECT_TRUE(w.grid()->isHidden());
    EXPECT_EQ(readFile(listFile(TemplateLibWin::Sequencer)).size(), 26);
}

TEST_F(TemplateWindows, DamagedTemplateFilesAreRefusedWithAMessageAndChangeNothing) {
    TemplateLibWin& w = open(TemplateLibWin::Filter);
    pick(w.ButLoad, 2);
    const QList<QByteArray> kept = blocks(Seq_Module::FLT_COL);
    const QByteArray listBefore = readFile(listFile(TemplateLibWin::Filter));
    const QByteArray sequencerFile = "ZERU5SeqTmpl>" + QByteArray(4096, 1) + "<ZERU5SeqTmpl";
    const QByteArray cases[] = {{}, "short", QByteArray(5000, 'x'), sequencerFile};
    int n = 0;
    for (const QByteArray& bytes : cases) {
        const QString name = QStringLiteral("bad%1.zeru5_filter").arg(n++);
        editor.folders.writePref(name, bytes);
        editor.dialogs->answers.push_back(editor.folders.prefs() + QLatin1Char('/') + name);
        pick(w.ButLoad, 0);
        EXPECT_EQ(blocks(Seq_Module::FLT_COL), kept) << n;
        EXPECT_EQ(editor.prompt->asked.size(), size_t(n)) << n;
    }
    EXPECT_EQ(readFile(listFile(TemplateLibWin::Filter)), listBefore);
}

TEST_F(TemplateWindows, ImportAppendsTheHundredProgramsOfABankFile) {
    TemplateLibWin& w = open(TemplateLibWin::Sequencer);
    pick(w.ButLoad, 2);
    editor.folders.writePref(QStringLiteral("bank.syx"), SixTrackBank::file());
    editor.dialogs->answers.push_back(editor.folders.prefs() + QStringLiteral("/bank.syx"));
    pick(w.ButLoad, 37);
    ASSERT_EQ(Seq_Module::SEQ_COL.count(), 116);
    EXPECT_EQ(Seq_Module::SEQ_COL.at(16 + 42)->Name().trimmed(), QStringLiteral("Seq 42"));
    EXPECT_EQ(editor.dialogs->titles.back(), Import_Seq_Module::DialogTitle);

    editor.folders.writePref(QStringLiteral("short.syx"), SixTrackBank::file().chopped(1));
    editor.dialogs->answers.push_back(editor.folders.prefs() + QStringLiteral("/short.syx"));
    pick(w.ButLoad, 37);
    EXPECT_EQ(Seq_Module::SEQ_COL.count(), 116);
    EXPECT_EQ(editor.prompt->asked.size(), 1u);
}

TEST_F(TemplateWindows, TheWindowHandsTheArrowKeysToItsGrid) {
    TemplateLibWin& w = open(TemplateLibWin::Filter);
    pick(w.ButLoad, 2);
    QTest::keyClick(&w, Qt::Key_Down);
    EXPECT_EQ(w.grid()->Row, 0);
    QTest::keyClick(&w, Qt::Key_Down);
    QTest::keyClick(&w, Qt::Key_Right);
    EXPECT_EQ(w.grid()->Row, 2);
    QTest::keyClick(&w, Qt::Key_Up);
    EXPECT_EQ(w.grid()->Row, 1);
}

TEST_F(TemplateWindows, AResizeFitsTheGridToWholeRowsAndKeepsSendLevelWithIt) {
    TemplateLibWin& w = open(TemplateLibWin::Sequencer);
    EXPECT_EQ(w.grid()->height(), 244) << "the window opens with its own layout";
    w.resize(TemplateLibWin::kWidth, 400);
    w.resize(TemplateLibWin::kWidth, 314);
    EXPECT_EQ(w.grid()->height(), 276);
    EXPECT_EQ(w.ButSend->y(), 290);
}

}  // namespace
