/*
 * End-to-end tests of the sequencer and filter template windows inside a started editor, with MIDI
 * output routed into a ZeruSim. open() triggers the editor's menu action and finds the window by
 * its LibTraits. pick() queues a menu answer and then clicks a button, so every dialog answer,
 * menu answer or yes/no reply must be queued before the click that consumes it. The tests check
 * the global collections SEQ_COL and FLT_COL, the automatic list file in the prefs folder, the
 * edit buffer EVL_EDIT, the prompts shown, and the sysex the simulator received.
 */
#include "sequencer/ui/TemplateLibWin.h"
#include "SixTrackBank.h"
#include "base/StateReset.h"
#include "files/KLR_FileL_Module.h"
#include "midi/MidiPort.h"
#include "model/Extra_FunctionsModule.h"
#include "sequencer/Import_Seq_Module.h"
#include "sequencer/ui/TemplateGrid.h"
#include "sim/ZeruSim.h"
#include "sim/ZeruSimPort.h"
#include "support/StartedEditor.h"
#include "widgets/ui/Fonts.h"
#include "widgets/ui/QrNBut.h"

#include <sys/stat.h>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QTest>

namespace {

// An unreadable or missing file reads as an empty array.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A template file of 16 programs of the first factory bank, with 1,000 bytes
// gone from the middle of its sixth template: the markers are intact, and
// every template after the cut would be made of pieces of two.
QByteArray damagedTemplateFile(const LibTraits& traits) {
    // The payload holds 16 templates of 4096 bytes. Removing 1000 bytes starting 1500 into the
    // sixth (offset 21980) leaves 64536 bytes, which is not a whole number of templates, while
    // both markers stay in place.
    const bool seq = traits.sequencer;
    QByteArray payload;
    for (int i = 0; i < 16; ++i) payload += Declaration_Module::TX5_PROG[16][size_t(i)]->Data;
    payload.remove(5 * 4096 + 1500, 1000);
    return (seq ? KLR_FileL_Module::SeqTmpl_Start : KLR_FileL_Module::FltTmpl_Start) + payload +
           (seq ? KLR_FileL_Module::SeqTmpl_End : KLR_FileL_Module::FltTmpl_End);
}

const Seq_Module::TemplateCollection& listOf(const LibTraits& traits) {
    return traits.sequencer ? Seq_Module::SEQ_COL : Seq_Module::FLT_COL;
}

// Copies each template's bytes, so a later load or delete can be compared against the list as it
// was.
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
        // Sent dumps reach the simulator, so dumps() and sim.editBuffer() can observe them.
        MidiPorts::setOutput(std::make_shared<ZeruSimPort>(sim));
        // The edit buffer starts from the simulator's default program, giving each test a known
        // starting buffer.
        Declaration_Module::EVL_EDIT->SetData(ZeruSim::defaultProgram(0, 0));
    }

    TemplateLibWin& open(const LibTraits& traits) {
        // The menu action name is chosen from traits.sequencer.
        StartedEditor::choose(*editor.window, traits.sequencer ? QStringLiteral("FileSequencerTemplates")
                                                               : QStringLiteral("FileFilterTemplates"));
        TemplateLibWin* w = TemplateLibWin::find(traits);
        EXPECT_TRUE(w && w->isVisible());
        return *w;
    }
    // A menu entry chosen by its position, separators counted.
    void pick(QrNBut* button, int position) {
        // The menu stub is answered with position + 1, so `position` counts from 0.
        editor.menus->answers.push_back(position + 1);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
    }
    QString listFile(const LibTraits& traits) const {
        return editor.folders.prefs() + QLatin1Char('/') + KLR_FileL_Module::Automatic_Template_File(traits.kind);
    }
    // Counts received sysex messages of exactly 4693 bytes; each Send adds one.
    int dumps() const {
        int n = 0;
        for (const QByteArray& m : sim.receivedSysex()) n += m.size() == 4693;
        return n;
    }
};

// Loading a bank writes the list file at once (26 bytes plus 4096 per template). Saving and then
// reloading after a simulated restart gives back the same bytes.
TEST_F(TemplateWindows, TemplatesFromABankSurviveAFileAndARestartByteForByte) {
    TemplateLibWin& w = open(TemplateLibWin::Sequencer);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Step Sequencer Templates"));
    EXPECT_TRUE(w.grid()->isHidden()) << "no list file yet";

    pick(w.ButLoad, 2);  // "From USER 1 Bank"
    ASSERT_EQ(Seq_Module::SEQ_COL.count(), 16);
    // The Load menu offered 38 entries.
    EXPECT_EQ(editor.menus->shown.back().size(), 38u);
    EXPECT_EQ(Seq_Module::SEQ_COL.at(3)->Data, Declaration_Module::TX5_PROG[0][3]->Data);
    // Column 0 shows the 1-based row number and column 1 the template's name.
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
    // close() only hides the window; deleting it together with StateReset::resetAll stands in for
    // a restart, after which the list must come back from the list file.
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
    // Loading a saved file appends its templates rather than replacing the list.
    EXPECT_EQ(blocks(Seq_Module::SEQ_COL), loaded + loaded) << "the saved file appends the same templates";
}

// Send copies the template from byte 231 on, sets byte 218 to 0, keeps bytes 0..217, and sends one
// dump the simulator stores.
TEST_F(TemplateWindows, SendPastesTheSequencerPartAndTheInstrumentGetsTheDump) {
    TemplateLibWin& w = open(TemplateLibWin::Sequencer);
    pick(w.ButLoad, 2 + 16);  // the first factory bank
    const QByteArray before = Declaration_Module::EVL_EDIT->Data;
    const int dumpsBefore = dumps();

    QTest::mouseClick(w.ButSend, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(Declaration_Module::EVL_EDIT->Data, before) << "nothing selected, nothing sent";

    // y 46+10 falls in row 1.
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

// After loading the user and factory banks, FLT_COL holds 32 templates with the factory one at 16.
// Sending row 16 changes only bytes 27..30 and 177 of the edit buffer.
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

// Edit menu entries: 0 copies the selected template, 1 pastes (appends) it. Pasting before
// anything is copied adds nothing.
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
    // Load entry 3 brings in 16 templates, as the paste landing at index 16 shows.
    pick(flt.ButLoad, 3);
    flt.grid()->Row = 2;
    pick(flt.ButEdit, 0);
    // A filter copy is marked in the editor's section clipboard flags rather than in SEQ_COPY.
    EXPECT_TRUE(Extra_FunctionsModule::Copy_OK_GRP[TemplateLibWin::kFilterSection]);
    pick(flt.ButEdit, 1);
    EXPECT_EQ(Seq_Module::FLT_COL.at(16)->Data, Seq_Module::FLT_COL.at(2)->Data);
}

// Edit entry 3 deletes the selected row, and the next template moves up into it. Entry 5 asks
// first: with no queued reply the answer is No and nothing changes. After Yes the list empties,
// the grid hides and the list file drops to its bare 26 bytes.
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

// An empty file, a 5-byte file, 5000 bytes of 'x' and a sequencer template file are each refused
// with exactly one prompt. The list and the list file stay as they were.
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

// The cut file from damagedTemplateFile is refused as a whole with this exact message, in both
// windows.
TEST_F(TemplateWindows, ADamagedTemplateFileIsRefusedWholeAndTheListFileKept) {
    for (const LibTraits* traits : {&TemplateLibWin::Sequencer, &TemplateLibWin::Filter}) {
        TemplateLibWin& w = open(*traits);
        pick(w.ButLoad, 2);
        const QList<QByteArray> kept = blocks(listOf(*traits));
        const QByteArray listBefore = readFile(listFile(*traits));
        editor.prompt->asked.clear();

        editor.folders.writePref(QStringLiteral("cut.tmpl"), damagedTemplateFile(*traits));
        editor.dialogs->answers.push_back(editor.folders.prefs() + QStringLiteral("/cut.tmpl"));
        pick(w.ButLoad, 0);
        EXPECT_EQ(blocks(listOf(*traits)), kept) << traits->objectName;
        EXPECT_EQ(editor.prompt->asked,
                  QStringList{QStringLiteral("\"cut.tmpl\" was not loaded: it is damaged (its templates do not fill "
                                             "whole records). The templates are unchanged.")})
            << traits->objectName;
        EXPECT_EQ(readFile(listFile(*traits)), listBefore) << traits->objectName;
    }
}

// A damaged list file found at opening leaves the list empty and the grid hidden, and is shown
// once. It is kept unchanged under name.unreadable-*. The next save (ADD, then close) writes a new
// list file holding only the added template, and the kept copy is never touched.
TEST_F(TemplateWindows, ADamagedListFileIsSetAsideAtOpeningAndNeverWrittenBack) {
    for (const LibTraits* traits : {&TemplateLibWin::Sequencer, &TemplateLibWin::Filter}) {
        const QString name = KLR_FileL_Module::Automatic_Template_File(traits->kind);
        const QByteArray damaged = damagedTemplateFile(*traits);
        editor.folders.writePref(name, damaged);
        editor.prompt->asked.clear();

        TemplateLibWin& w = open(*traits);
        EXPECT_EQ(listOf(*traits).count(), 0) << name.toStdString();
        EXPECT_TRUE(w.grid()->isHidden());
        ASSERT_EQ(editor.prompt->asked.size(), 1u) << name.toStdString();
        EXPECT_TRUE(editor.prompt->asked[0].startsWith(QStringLiteral("\"%1\" could not be used: it is damaged (its "
                                                                      "templates do not fill whole records). It was "
                                                                      "kept as ")
                                                           .arg(name)))
            << editor.prompt->asked[0].toStdString();
        const QStringList aside = QDir(editor.folders.prefs()).entryList({name + QStringLiteral(".unreadable-*")});
        ASSERT_EQ(aside.size(), 1) << name.toStdString();
        EXPECT_EQ(readFile(editor.folders.prefs() + QLatin1Char('/') + aside[0]), damaged);

        // The list's next writes make a new file; the damaged one stays aside.
        QTest::mouseClick(w.ButAdd, Qt::LeftButton, {}, QPoint(5, 5));
        w.close();
        EXPECT_EQ(readFile(listFile(*traits)), traits->sequencer ? KLR_FileL_Module::Save_Sequencer_Templates()
                                                                 : KLR_FileL_Module::Save_Flt_Templates());
        EXPECT_EQ(readFile(listFile(*traits)).size(), 26 + 4096) << "the new template alone";
        EXPECT_EQ(readFile(editor.folders.prefs() + QLatin1Char('/') + aside[0]), damaged);
    }
}

// A chosen file that cannot be read is told with the system's reason, on
// every load road of the windows: never as a file without templates, nor as
// a bank of the wrong size.
TEST_F(TemplateWindows, AFileThatCannotBeReadIsToldWithItsReason) {
    const QString dir = editor.folders.prefs();
    // A named pipe, a folder and a file with only owner-write permission each fail to load for a
    // different reason.
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir + QStringLiteral("/pipe")).constData(), 0600), 0);
    QDir().mkpath(dir + QStringLiteral("/folder"));
    editor.folders.writePref(QStringLiteral("locked"), SixTrackBank::file());
    QFile::setPermissions(dir + QStringLiteral("/locked"), QFileDevice::WriteOwner);
    // If the run can still open the locked file, its row is skipped below.
    const bool rootReads = QFile(dir + QStringLiteral("/locked")).open(QIODevice::ReadOnly);
    const struct {
        const char* file;
        const char* reason;
    } files[] = {
        {"gone", "No such file or directory"},
        {"pipe", "it is a named pipe, not a regular file"},
        {"folder", "is a folder"},
        {"locked", "Permission denied"},
    };
    TemplateLibWin& seq = open(TemplateLibWin::Sequencer);
    TemplateLibWin& flt = open(TemplateLibWin::Filter);
    const struct {
        TemplateLibWin* window;
        int entry;
    } roads[] = {{&seq, 0}, {&flt, 0}, {&seq, 37}};
    for (const auto& f : files) {
        // The superuser reads whatever the permissions say; that row is then left out.
        if (std::string(f.file) == "locked" && rootReads) continue;
        for (const auto& road : roads) {
            editor.prompt->asked.clear();
            editor.dialogs->answers.push_back(dir + QLatin1Char('/') + QLatin1String(f.file));
            pick(road.window->ButLoad, road.entry);
            EXPECT_EQ(editor.prompt->asked, QStringList{QStringLiteral("\"%1\" could not be read (%2).")
                                                            .arg(QLatin1String(f.file), QLatin1String(f.reason))})
                << f.file << " / " << road.window->objectName().toStdString() << " " << road.entry;
        }
    }
    // No failed read may add templates.
    EXPECT_EQ(Seq_Module::SEQ_COL.count(), 0);
    EXPECT_EQ(Seq_Module::FLT_COL.count(), 0);
}

// The generated bank has 100 programs, appended after the 16 user templates; program 42 is named
// "Seq 42". A bank one byte short is refused with one prompt and the count stays 116.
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

// Key_Down and Key_Right move the grid selection down and Key_Up moves it up; from no selection
// the first Down selects row 0.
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

// Needs the metric substitute fonts installed; without them the test is skipped. The Auto Send
// label must be drawn at checkAt + (20, 12), lie fully inside the window, and start to the right
// of the check box.
TEST_F(TemplateWindows, AutoSendIsPaintedWholeInsideTheWindow) {
    Fonts::installSubstitutes();
    if (!QFontDatabase::hasFamily(Fonts::kMetricFamily)) GTEST_SKIP() << "run scripts/deps.sh";
    for (const LibTraits* traits : {&TemplateLibWin::Sequencer, &TemplateLibWin::Filter}) {
        TemplateLibWin& w = open(*traits);
        EXPECT_EQ(w.size(), QSize(TemplateLibWin::kWidth, TemplateLibWin::kHeight)) << traits->objectName;
        EXPECT_EQ(w.minimumWidth(), TemplateLibWin::kWidth);
        EXPECT_EQ(w.autoSendAt(), traits->checkAt + QPoint(20, 12));
        const QRect ink = w.autoSendBounds();
        EXPECT_TRUE(w.rect().contains(ink)) << traits->objectName << " ends at " << ink.right();
        EXPECT_GT(ink.left(), w.CheckAuto->geometry().right()) << "beside the box, not over it";
    }
}

// The window opens with a 244-pixel grid; after two resizes the grid is 276 high (six whole rows)
// and Send sits at y 290.
TEST_F(TemplateWindows, AResizeFitsTheGridToWholeRowsAndKeepsSendLevelWithIt) {
    TemplateLibWin& w = open(TemplateLibWin::Sequencer);
    EXPECT_EQ(w.grid()->height(), 244) << "the window opens with its own layout";
    w.resize(TemplateLibWin::kWidth, 400);
    w.resize(TemplateLibWin::kWidth, 314);
    EXPECT_EQ(w.grid()->height(), 276);
    EXPECT_EQ(w.ButSend->y(), 290);
}

}  // namespace
