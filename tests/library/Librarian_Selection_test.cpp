// Selecting a stored program: grids, edit buffer, display, and what the
// simulated instrument receives and answers.
#include "LibrarianFixture.h"

#include "files/FilePorts.h"
#include "files/File_Manager.h"
#include "midi/TransportPorts.h"

TEST_F(LibrarianTest, SelectionSendsBankProgramAndRequestThenTheAnswerReloadsTheEditBuffer) {
    // Preselects a row in bank 3, so the selection has to clear other banks: afterwards only bank
    // 16's grid holds a row.
    view.grid[3] = 5;
    NewLibrary_Module::SelectBankProgram(16, 0, true);

    EXPECT_EQ(Program_Module::Cur_SBn, 16);
    EXPECT_EQ(Program_Module::Cur_SPr, 0);
    ASSERT_EQ(sim.received().size(), 3u);
    // Expects three messages, in order: bank select, program change, then the SysEx request with
    // 0x05 at index 3.
    EXPECT_EQ(sim.received()[0], QByteArray::fromHex("B02010"));
    EXPECT_EQ(sim.received()[1], QByteArray::fromHex("C000"));
    EXPECT_EQ(sim.received()[2], QByteArray::fromHex("F00135051000F7"));
    EXPECT_EQ(view.selectedGrids(), 1);
    EXPECT_EQ(view.grid[16], 0);
    EXPECT_EQ(Declaration_Module::EVL_EDIT->Data, mirror(16, 0)->Data) << "loaded from the mirror";
    EXPECT_NE(Declaration_Module::EVL_EDIT.get(), mirror(16, 0).get()) << "a copy, not the mirror's object";
    ASSERT_FALSE(display->display.isEmpty());
    // Bank 16 shows as "F-1" and program 0 as "01", the way the slot number appears on the
    // display.
    EXPECT_EQ(display->display.last(), QStringLiteral("B16 P0|Pads|F-1 01"));
    EXPECT_TRUE(view.calls.contains("panel"));

    // The instrument answers with what it holds: edit buffer and mirror slot follow it.
    ASSERT_EQ(replies.size(), 1u);
    // The one reply makes both the edit buffer and mirror slot 16/0 equal to what the sim holds,
    // replacing the fixture's data.
    deliver();
    EXPECT_EQ(Declaration_Module::EVL_EDIT->Data, sim.program(16, 0));
    EXPECT_EQ(mirror(16, 0)->Data, sim.program(16, 0));
}

TEST_F(LibrarianTest, QuietSelectionsMoveTheScreenButSendNothing) {
    struct Case {
        bool send, gonot;
    };
    // Two quiet cases: send false, or send true while GONOT is on. Neither reaches the wire, but
    // grid, edit buffer and display still move, with bank 5, program 9 shown as "U-6 10".
    for (Case c : {Case{false, false}, Case{true, true}}) {
        Declarations::GONOT = c.gonot;
        NewLibrary_Module::SelectBankProgram(5, 9, c.send);
        EXPECT_TRUE(sim.received().empty());
        EXPECT_EQ(view.grid[5], 9);
        EXPECT_EQ(Declaration_Module::EVL_EDIT->Data, mirror(5, 9)->Data);
        EXPECT_TRUE(display->display.last().endsWith(QStringLiteral("|U-6 10")));
    }
}

TEST_F(LibrarianTest, NoProgramChangesNothing) {
    const QByteArray edit = Declaration_Module::EVL_EDIT->Data;
    Program_Module::Cur_SBn = 4;
    Program_Module::Cur_SPr = 2;
    view.grid[4] = 2;
    // Program -1 is a no-op for both variants: no current slot change, no view call, no edit
    // buffer change and nothing sent.
    NewLibrary_Module::SelectBankProgram(7, -1, true);
    NewLibrary_Module::SelectBankProgram_B(7, -1, true);
    EXPECT_EQ(Program_Module::Cur_SBn, 4);
    EXPECT_EQ(Program_Module::Cur_SPr, 2);
    EXPECT_EQ(view.grid[4], 2);
    EXPECT_TRUE(view.calls.isEmpty());
    EXPECT_EQ(Declaration_Module::EVL_EDIT->Data, edit);
    EXPECT_TRUE(sim.received().empty());
}

TEST_F(LibrarianTest, SelectingTheCurrentProgramAgainDiscardsUnsavedEdits) {
    NewLibrary_Module::SelectBankProgram(2, 3, false);
    Declaration_Module::EVL_EDIT->setByte(10, 77);
    // Reselecting the same slot reloads from the mirror and drops the byte-10 edit. The grid is
    // set on both selections, giving two "grid 2 3" entries.
    NewLibrary_Module::SelectBankProgram(2, 3, false);
    EXPECT_EQ(Declaration_Module::EVL_EDIT->Data, mirror(2, 3)->Data);
    EXPECT_EQ(view.calls.count("grid 2 3"), 2) << "the current grid is set also when already right";
}

TEST_F(LibrarianTest, BankManagerVariantLeavesARightGridAlone) {
    view.grid[2] = 3;
    view.grid[9] = 1;
    // The _B variant skips a grid already on the right row but still clears the others ("grid 9
    // -1") and still sends all three messages. A different row in the same bank is set.
    NewLibrary_Module::SelectBankProgram_B(2, 3, true);
    EXPECT_FALSE(view.calls.contains("grid 2 3"));
    EXPECT_TRUE(view.calls.contains("grid 9 -1"));
    EXPECT_EQ(view.selectedGrids(), 1);
    EXPECT_EQ(sim.received().size(), 3u);
    NewLibrary_Module::SelectBankProgram_B(2, 4, false);
    EXPECT_EQ(view.grid[2], 4);
}

TEST_F(LibrarianTest, ReceivedSelectionsArriveQuietAndThePanelsSend) {
    Registration road = NewLibrary_Module::install();
    // The transport's received bank select and program change.
    MIDI_Module::selectionPort().selectBankProgram(3, 4, false);
    EXPECT_EQ(Program_Module::Cur_SBn, 3);
    EXPECT_TRUE(sim.received().empty()) << "what the instrument did is not echoed";
    // Bank and program buttons of the front panel go the same road and send.
    MIDI_Module::selectionPort().selectBankProgram(1, 2, true);
    // The front panel's call sends true and produces the usual three messages.
    EXPECT_EQ(sim.received().size(), 3u);
    road.release();
    // Releasing the library's registration leaves only the "Library" area answering on the
    // selection port.
    EXPECT_EQ(MIDI_Module::selectionPort.answeringAreas(), "Library") << "only the library area's receiver is left";
}

TEST(LibrarianNames, BankAndSlotNames) {
    struct Case {
        int bank, program;
        const char *prog, *slot;
    };
    // Banks 0..9 read "U-1".."U-A" and 31 reads "F-G". Programs are 1-based: two digits in the
    // short form ("U-1 01"), unpadded in the long form ("Prog 1").
    for (Case c : {Case{9, 9, "U-A Prog 10", "U-A 10"}, Case{31, 15, "F-G Prog 16", "F-G 16"},
                   Case{0, 0, "U-1 Prog 1", "U-1 01"}}) {
        EXPECT_EQ(NewLibrary_Module::Format_BankProg(c.bank, c.program), QString::fromLatin1(c.prog));
        EXPECT_EQ(NewLibrary_Module::Bank_Prog_Name_Short(c.bank, c.program), QString::fromLatin1(c.slot));
    }
    EXPECT_EQ(NewLibrary_Module::Bank_Name_Long(17), QStringLiteral("FACTORY 2"));
    // Category 25 is the last named one; 26 and -1 give an empty text.
    EXPECT_EQ(CategoryNames::Default_Category(25), QStringLiteral("Arpeggiator"));
    EXPECT_EQ(CategoryNames::Default_Category(26), QString());
    EXPECT_EQ(CategoryNames::Default_Category(-1), QString());
}

TEST_F(LibrarianTest, ViewModesAndRefreshesReachOnlyWhatIsOpen) {
    // Each mode sets the row height (0 gives 48, 1 gives 20, 2 and 7 give 32) and changes every
    // grid: 4 modes × 32 banks = 128.
    for (auto [mode, height] : {std::pair{0, 48}, {1, 20}, {2, 32}, {7, 32}}) {
        NewLibrary_Module::Change_List_View_Mode(mode);
        EXPECT_EQ(NewLibrary_Module::RowsHeight, height) << mode;
    }
    EXPECT_EQ(view.gridViews, 4 * 32);
    EXPECT_FALSE(view.calls.filter("manager").size()) << "bank manager closed";
    // The browser is hidden, so the refresh of bank 4 is skipped.
    view.browserVisible = false;
    NewLibrary_Module::UpdateProgramBanks(4);
    EXPECT_FALSE(view.calls.contains("refresh 4"));
    // With both the library window and the browser open, refreshes reach the grid and the manager,
    // and a mode change also sets the manager's row height.
    NewLibrary_Module::Win_Lib_prg = true;
    view.browserVisible = true;
    NewLibrary_Module::UpdateProgramBanks(4);
    NewLibrary_Module::Change_List_View_Mode(1);
    EXPECT_TRUE(view.calls.contains("refresh 4"));
    EXPECT_TRUE(view.calls.contains("refresh manager"));
    EXPECT_TRUE(view.calls.contains("manager rows 20"));
}

namespace {
// Records bank receive and transmit requests instead of opening their windows.
struct Transfers : BankTransferPort {
    QStringList calls;
    void ShowREC(int bank) override { calls << QStringLiteral("receive %1").arg(bank); }
    void Transmit_Bank(int bank) override { calls << QStringLiteral("transmit %1").arg(bank); }
};
struct Loader : BankLoaderPort {
    QStringList calls;
    qsizetype bytes = 0;
    void Load_BanksToBanks(const QByteArray& data, const QString& caption, int destination) override {
        calls << QStringLiteral("%1 -> %2").arg(caption).arg(destination);
        bytes = data.size();
    }
};
// Answers every dialog with an empty path, like a cancel, so nothing is read or written. It logs
// each title and suggested name.
struct SaveDialog : Seams::FileDialogs {
    QStringList asked;
    QString openFile(const QString& title, const std::vector<Seams::FileFilter>&, const QString&) override {
        asked << "open " + title;
        return {};
    }
    QString saveFile(const QString& title, const QString& suggested, const std::vector<Seams::FileFilter>&) override {
        asked << "save " + title + " | " + suggested;
        return {};
    }
};
}  // namespace

TEST_F(LibrarianTest, BankCommandsOpenTheirWindowsAndTouchNeitherMirrorNorWire) {
    Transfers transfers;
    Loader loader;
    Registration t = bankTransferPort.install(transfers), l = bankLoaderPort.install(loader);
    auto dialogs = std::make_shared<SaveDialog>();
    const Registration dialogSeam = Seams::install(dialogs);
    const QByteArray before = mirror(20, 3)->Data;

    // Receive and transmit pass the bank on unchanged. Save for bank 20 suggests a name ending
    // "ZERU 5 Bank F-5" (16 is F-1). Load asks for one file, and the factory presets go to the
    // loader for bank 16.
    NewLibrary_Module::ProgLib_Receive_Bank(7);
    NewLibrary_Module::ProgLib_Transmit_Bank(7);
    NewLibrary_Module::ProgLib_Save_Bank(20);
    NewLibrary_Module::ProgLib_Load_Bank(20);
    NewLibrary_Module::ProgLib_Load_Factory_Presets();

    EXPECT_EQ(transfers.calls, QStringList({"receive 7", "transmit 7"}));
    ASSERT_FALSE(dialogs->asked.isEmpty());
    EXPECT_TRUE(dialogs->asked.filter("save").value(0).endsWith(QStringLiteral("/ZERU 5 Bank F-5")))
        << dialogs->asked.join('\n').toStdString();
    EXPECT_EQ(dialogs->asked.filter("open").size(), 1);
    EXPECT_EQ(loader.calls, QStringList({"Factory Presets -> 16"})) << "the loader waits for the user";
    // None of these commands alter the mirror or send MIDI.
    EXPECT_EQ(mirror(20, 3)->Data, before);
    EXPECT_TRUE(sim.received().empty());
}

TEST_F(LibrarianTest, RangeCaptions) {
    auto name = [this](int b, int p) { return mirror(b, p)->trimName(); };
    using WinSend_supportModule::String_ProgramRange;
    // A single slot reads as number, two spaces, then the trimmed name.
    EXPECT_EQ(String_ProgramRange(0, 0, 0, 0), "U-1 01  " + name(0, 0));
    // Programs one apart join with " and "; a wider gap uses "... to ". A reversed range is kept
    // in the order given.
    EXPECT_EQ(String_ProgramRange(0, 4, 0, 5), "U-1 05  " + name(0, 4) + " and U-1 06  " + name(0, 5));
    EXPECT_EQ(String_ProgramRange(0, 4, 0, 9), "U-1 05  " + name(0, 4) + "... to U-1 10  " + name(0, 9));
    EXPECT_EQ(String_ProgramRange(0, 9, 0, 4), "U-1 10  " + name(0, 9) + "... to U-1 05  " + name(0, 4));
    // Out-of-range values are clamped: 40/20 becomes 31/15 and -3/-1 becomes 0/0.
    EXPECT_EQ(String_ProgramRange(40, 20, 40, 20), "F-G 16  " + name(31, 15));
    EXPECT_EQ(String_ProgramRange(-3, -1, 0, 0), "U-1 01  " + name(0, 0));
    // Programs 6 and 7 still join with " and " across banks 2 and 5.
    EXPECT_EQ(String_ProgramRange(2, 6, 5, 7), "U-3 07  " + name(2, 6) + " and U-6 08  " + name(5, 7));
    mirror(0, 0)->SetNameA(QString());
    // An empty name leaves the two trailing spaces.
    EXPECT_EQ(String_ProgramRange(0, 0, 0, 0), QStringLiteral("U-1 01  "));
}

TEST(LibrarianRanges, SelectedRowsAndNumbersOfAColumn) {
    using WinSend_supportModule::Get_ProgramRange;
    EXPECT_TRUE(Get_ProgramRange({}, {}, -1).empty());
    EXPECT_TRUE(Get_ProgramRange({false, false}, {}, -1).empty());
    const std::vector<bool> sel{false, true, false, false, true, false, false, true};
    // With column -1, the result is the indices of the selected rows.
    EXPECT_EQ(Get_ProgramRange(sel, {}, -1), (std::vector<int>{1, 4, 7}));
    const std::vector<QString> cells{"", "12", "", "", "3.9", "", "", "x"};
    // With a column given, the selected rows' cells become numbers: "12" gives 12, "3.9" gives 3,
    // and "x" gives 0.
    EXPECT_EQ(Get_ProgramRange(sel, cells, 1), (std::vector<int>{12, 3, 0}));
}
