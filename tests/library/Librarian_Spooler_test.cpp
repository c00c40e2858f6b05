// Write series: what the builders queue and ask, and how the spooler paces,
// cancels and stores, against the simulated instrument.
#include "LibrarianFixture.h"

namespace {
// Every test program is filed under category 3, and its tag lands at byte 1000 of the block, which
// the tests read back with byteAt(1000) to tell slots apart.
QRN_program named(const char* name, int tag) { return libProgram(name, 3, tag); }

// A spool of n programs for slots 0..n-1 of a bank, outside any builder.
void fill(ProgramWriteSpool& spool, int bank, int n) {
    // Slot s gets a program named "New s" with tag 100 + s and the caption "Transmitting... s".
    // After a store, mirror(bank, s) then shows which queued program reached which slot. set_Boxes
    // supplies the two label lines that the OK-again test reads back.
    spool.set_Boxes("Write?", "Line B");
    spool.reset_BCKP();
    for (int s = 0; s < n; ++s) {
        const QRN_program p = named(QStringLiteral("New %1").arg(s).toLatin1().constData(), 100 + s);
        spool.queue(QStringLiteral("Transmitting... %1").arg(s), p, bank, s);
    }
}
}  // namespace

TEST_F(LibrarianTest, SixteenProgramPasteLeavesAsSixteenPacedDumpsThenFillsTheMirror) {
    // Only the first copy passes true, which starts a new clipboard; the other fifteen append, so
    // the paste holds 16 programs tagged 0 to 15.
    for (int i = 0; i < 16; ++i) NewLibrary_Module::PLIB->copy_Add_OneProgram(named("Clip", i), i == 0);
    Program_Module::Cur_SBn = 3;
    // A 40 ms period keeps the run short, and every interval recorded below must equal it.
    WinPrgSend_supportModule::TimerSpoolPeriod = 40;
    std::vector<int> sentAtEachArming;
    std::vector<int> intervals;
    window.script = [&](ProgramWriteSpool& spool) {
        // Each changed signal seen while the spool runs counts as one arming of the timer. It
        // records how many dumps had left by then and the interval armed, so the test can prove
        // there is one dump per wait.
        QObject::connect(&spool, &ProgramWriteSpool::changed, [&] {
            if (spool.running()) {
                sentAtEachArming.push_back(int(sentSysex(0x02).size()));
                intervals.push_back(spool.TimerSpool.interval());
            }
        });
        // OK sends the first dump at once, and the later dumps and the final store come from timer
        // ticks. The script therefore waits for the spool to close rather than counting ticks.
        spool.PushOK_Action();
        EXPECT_EQ(sentSysex(0x02).size(), 1u) << "the first dump leaves on OK";
        EXPECT_TRUE(mirror(3, 0)->trimName() != "Clip") << "the mirror waits for the end";
        ASSERT_TRUE(waitFor([&] { return spool.closed(); }));
    };
    // The targets are slots 0 to 15 of the current bank 3. The assertions below rely on the
    // window's script having run the series to its close.
    NewLibrary_Module::EXE_PasteToProgramBank(0, 15, "Write/Replace Programs: ", "U-4 Prog 1  . . . U-4 Prog 16");

    const auto dumps = sentSysex(0x02);
    ASSERT_EQ(dumps.size(), 16u);
    for (int s = 0; s < 16; ++s) {
        // Bytes 4 and 5 of each dump carry the bank and the slot, so dump s must target bank 3,
        // slot s, in queue order.
        EXPECT_EQ(quint8(dumps[size_t(s)][4]), 3);
        EXPECT_EQ(quint8(dumps[size_t(s)][5]), s);
        EXPECT_EQ(sim.program(3, s), mirror(3, s)->Data) << "the instrument and the mirror agree, slot " << s;
        // The tag at byte 1000 proves that slot s received the s-th clipboard entry, not just any
        // program named Clip.
        EXPECT_EQ(mirror(3, s)->byteAt(1000), s);
    }
    // One dump per arming, each wait one period long.
    ASSERT_EQ(sentAtEachArming.size(), 16u);
    // The i-th arming happens after i + 1 dumps. OK sends dump 1 before the first arming and each
    // tick sends one more; the sixteenth arming follows the last dump and leads to the tick that
    // stores and closes.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(sentAtEachArming[size_t(i)], i + 1);
    for (int ms : intervals) EXPECT_EQ(ms, 40);
    // Bank index 3 and slot index 0 are shown one-based, as U-4 and 01.
    EXPECT_EQ(window.rows.first(), QStringLiteral("Transmitting... U-4 01  Clip"));
}

TEST_F(LibrarianTest, WritesKeepTheBankTheyWereQueuedForWhenTheCurrentBankMoves) {
    ProgramWriteSpool spool;
    // Three programs for bank 5: OK sends slot 0, the first two ticks send slots 1 and 2, and the
    // third tick ends the series.
    fill(spool, 5, 3);
    spool.PushOK_Action();
    // The bank is taken at queue time, so changing Cur_SBn afterwards must redirect neither the
    // dumps nor the store.
    Program_Module::Cur_SBn = 9;  // a bank select received meanwhile
    spool.TimerSpool_Action();
    spool.TimerSpool_Action();
    spool.TimerSpool_Action();  // the end, collapsed view: stores and closes
    ASSERT_TRUE(spool.closed());
    EXPECT_EQ(mirror(5, 2)->trimName(), QStringLiteral("New 2"));
    EXPECT_EQ(mirror(9, 2)->trimName(), slotName(9, 2));
}

TEST_F(LibrarianTest, SliderChangeAppliesFromTheNextArming) {
    ProgramWriteSpool spool;
    fill(spool, 0, 4);
    spool.Event_Open();
    spool.PushOK_Action();
    // 150 is the period in force when OK arms the timer here.
    EXPECT_EQ(spool.TimerSpool.interval(), 150);
    // Moving the slider to 500 during a wait leaves that wait at 150. The new value is used from
    // the next arming, after the tick, and is also written back to TimerSpoolPeriod.
    spool.TM_ValueChanged(500);
    EXPECT_EQ(spool.TimerSpool.interval(), 150) << "the wait under way keeps its length";
    EXPECT_TRUE(spool.running());
    spool.TimerSpool_Action();
    EXPECT_EQ(spool.TimerSpool.interval(), 500);
    EXPECT_EQ(WinPrgSend_supportModule::TimerSpoolPeriod, 500);
}

TEST_F(LibrarianTest, StoredPeriodOutsideTheSliderBecomesTheDefault) {
    // Event_Open replaces each of 0, 1001 and -5 with the default 150, while 1000 is kept, so 1000
    // lies inside the accepted range.
    for (int stored : {0, 1001, -5}) {
        WinPrgSend_supportModule::TimerSpoolPeriod = stored;
        ProgramWriteSpool spool;
        spool.Event_Open();
        EXPECT_EQ(WinPrgSend_supportModule::TimerSpoolPeriod, 150) << stored;
    }
    WinPrgSend_supportModule::TimerSpoolPeriod = 1000;
    ProgramWriteSpool spool;
    spool.Event_Open();
    EXPECT_EQ(WinPrgSend_supportModule::TimerSpoolPeriod, 1000);
    EXPECT_EQ(WinPrgSend_supportModule::periodCaption(150), QStringLiteral("150 mS"));
}

TEST_F(LibrarianTest, CancelIsIgnoredWhileRunningAndDoneOnlyStoresAnEndedSeries) {
    {  // DONE before OK is a Cancel: nothing was sent, nothing is stored.
        ProgramWriteSpool spool;
        fill(spool, 0, 2);
        spool.a_More(true);
        EXPECT_FALSE(spool.doneVisible);
        // With DONE hidden, pressing it acts as Cancel: the spool closes, slot 0 keeps its old
        // name, and the simulated instrument has received no sysex.
        spool.ButDone_Action();
        EXPECT_TRUE(spool.closed());
        EXPECT_EQ(mirror(0, 0)->trimName(), slotName(0, 0));
        EXPECT_TRUE(sim.receivedSysex().empty());
    }
    {  // Expanded view: the end offers DONE; Cancel while running does nothing.
        ProgramWriteSpool spool;
        fill(spool, 1, 2);
        spool.a_More(true);
        spool.PushOK_Action();
        // Both Cancel and DONE are ignored during the run, so the spool stays open and the timer
        // goes on.
        spool.PushCAN_Action();
        spool.ButDone_Action();
        EXPECT_FALSE(spool.closed()) << "a running series cannot be stopped";
        spool.TimerSpool_Action();  // second dump
        spool.TimerSpool_Action();  // the end
        EXPECT_FALSE(spool.running());
        // In the expanded view, the end only shows DONE. Nothing is stored and the spool stays
        // open until DONE is pressed.
        EXPECT_TRUE(spool.doneVisible);
        EXPECT_FALSE(spool.closed());
        EXPECT_EQ(mirror(1, 1)->trimName(), slotName(1, 1));
        spool.ButDone_Action();
        EXPECT_TRUE(spool.closed());
        EXPECT_EQ(mirror(1, 1)->trimName(), QStringLiteral("New 1"));
    }
    {  // Cancel after an ended series closes without storing.
        ProgramWriteSpool spool;
        fill(spool, 2, 2);
        spool.a_More(true);
        spool.PushOK_Action();
        spool.TimerSpool_Action();
        spool.TimerSpool_Action();
        // After the end, Cancel closes and discards the series, so slot 0 of bank 2 is not written
        // in the mirror.
        spool.PushCAN_Action();
        EXPECT_TRUE(spool.closed());
        EXPECT_EQ(mirror(2, 0)->trimName(), slotName(2, 0));
    }
}

TEST_F(LibrarianTest, OkAgainRestartsFromTheFirstMessageAndLabelsFollow) {
    ProgramWriteSpool spool;
    fill(spool, 0, 3);
    spool.PushOK_Action();
    // Label_A joins the target, U-1 01 for bank 0 slot 0, with the first message's caption.
    // Label_B still holds the second line given to set_Boxes.
    EXPECT_EQ(spool.Label_A, QStringLiteral("To:  U-1 01  Transmitting... 0"));
    EXPECT_EQ(spool.Label_B, QStringLiteral("Line B"));
    spool.TimerSpool_Action();
    EXPECT_EQ(spool.Label_B, QString());
    EXPECT_EQ(spool.LB.size(), 2);
    // A second OK starts over from message 0: the third dump in total goes to slot 0 again, and
    // DATA_INCR moves on to 1.
    spool.PushOK_Action();
    EXPECT_EQ(spool.LB.size(), 1);
    EXPECT_EQ(spool.DATA_INCR, 1);
    EXPECT_EQ(sentSysex(0x02).size(), 3u);
    EXPECT_EQ(quint8(sentSysex(0x02).back()[5]), 0);
}

TEST_F(LibrarianTest, EmptyAndSingleSeries) {
    ProgramWriteSpool empty;
    // With nothing queued, OK neither starts the timer nor closes the spool.
    empty.PushOK_Action();
    EXPECT_FALSE(empty.closed());
    EXPECT_FALSE(empty.running());
    ProgramWriteSpool one;
    fill(one, 4, 1);
    // A single message is sent and stored on OK, with no tick needed.
    one.PushOK_Action();
    EXPECT_TRUE(one.closed()) << "one message ends at once, without the timer";
    EXPECT_EQ(mirror(4, 0)->trimName(), QStringLiteral("New 0"));
    EXPECT_EQ(sentSysex(0x02).size(), 1u);
}

TEST_F(LibrarianTest, MakeWriteProgramRefusesSlotsOutsideTheInstrument) {
    ProgramWriteSpool spool;
    spool.reset_BCKP();
    const QRN_program p = named("X", 1);
    // Bank 32 and slot 16 are both refused with an empty dump, so banks 0 to 31 and slots 0 to 15
    // are accepted. A refusal leaves every BCKP entry null.
    EXPECT_TRUE(spool.Make_Write_Program(p, 32, 0).isEmpty());
    EXPECT_TRUE(spool.Make_Write_Program(p, 0, 16).isEmpty());
    for (const ProgramPtr& b : spool.BCKP) EXPECT_FALSE(b);
    const QByteArray dump = spool.Make_Write_Program(p, 16, 7);
    EXPECT_EQ(dump.size(), 4695);
    // Bytes 4 and 5 carry bank 16 and slot 7, the same header the single paste to F-1 slot 8
    // produces further down.
    EXPECT_EQ(dump.left(6), QByteArray::fromHex("F00135021007"));
}

TEST_F(LibrarianTest, WithoutAnOutputTheSeriesEndsWithAMessageAndStoresOnlyWhatLeft) {
    ProgramWriteSpool spool;
    fill(spool, 6, 4);
    spool.PushOK_Action();
    spool.TimerSpool_Action();
    // The output is removed after two dumps (slots 0 and 1), so the next tick ends the series
    // instead of sending.
    MidiPorts::setOutput(nullptr);  // the instrument's port went away
    spool.TimerSpool_Action();
    EXPECT_TRUE(spool.closed());
    EXPECT_FALSE(spool.running());
    // The one prompt names the slots that reached the port as U-7 01-02, with bank 6 shown
    // one-based.
    EXPECT_EQ(prompt->asked,
              QStringList{QStringLiteral(
                  "The MIDI output was closed: the transfer stopped.\nPrograms that reached the port: "
                  "U-7 01-02.\nThe others were not sent; the bank mirror keeps what it held for them.")});
    // Only the dumps that left are stored: slot 1 takes New 1, while slot 2 keeps its old name.
    EXPECT_EQ(mirror(6, 1)->trimName(), QStringLiteral("New 1"));
    EXPECT_EQ(mirror(6, 2)->trimName(), slotName(6, 2));
}

TEST_F(LibrarianTest, SilentInstrumentStillEndsTheSeries) {
    // The simulated instrument answers nothing. A 1 ms period keeps the waits short, and the
    // series must still close after all three dumps.
    sim.setBehaviour(ZeruSim::Behaviour::Silent);
    WinPrgSend_supportModule::TimerSpoolPeriod = 1;
    window.script = [&](ProgramWriteSpool& spool) {
        spool.PushOK_Action();
        EXPECT_TRUE(waitFor([&] { return spool.closed(); }));
    };
    NewLibrary_Module::EXE_Initialize_Programs_In_Bank(0, "A", "B", {2, 5, 9});
    EXPECT_EQ(sentSysex(0x02).size(), 3u);
}

TEST_F(LibrarianTest, BuildersQueueTheirSlotsAndAskBeforeWriting) {
    QRN_program basic;
    basic.INITIALIZE();
    // No script is set, so OK is never pressed and the queued series is dropped when the window
    // goes.
    NewLibrary_Module::EXE_Initialize_Programs_In_Bank(0, "Write/Replace Programs: ", "?", {2, 5, 9});
    ASSERT_EQ(window.rows.size(), 3);
    // There is one row each for slots 2, 5 and 9, shown one-based as 03, 06 and 10, and each
    // carries the name of a freshly initialised program.
    EXPECT_EQ(window.rows,
              QStringList({"Transmitting... U-1 03  " + basic.trimName(), "Transmitting... U-1 06  " + basic.trimName(),
                           "Transmitting... U-1 10  " + basic.trimName()}));
    // The third queued dump targets slot 9 in byte 5.
    EXPECT_EQ(quint8(window.queued[2][5]), 9);
    EXPECT_TRUE(sim.receivedSysex().empty()) << "nothing leaves without OK";
    EXPECT_EQ(mirror(0, 2)->trimName(), slotName(0, 2)) << "a dropped series changes nothing";

    NewLibrary_Module::PLIB->copy_Add_OneProgram(named("Pasted", 1), true);
    // Bank 16 shows as F-1 in rows and questions.
    Program_Module::Cur_SBn = 16;
    NewLibrary_Module::EXE_PasteToProgramBank(7, 7, NewLibrary_Module::writeQuestionLineA(7, 7),
                                              NewLibrary_Module::writeQuestionLineB(16, 7, 7));
    EXPECT_EQ(window.rows, QStringList({"Transmitting... F-1 08  Pasted"}));
    EXPECT_EQ(window.queued[0].left(6), QByteArray::fromHex("F00135021007"));
    // For a single slot, writeQuestionLineA(7, 7) gives the singular caption.
    EXPECT_EQ(window.lineA, QStringLiteral("Write/Replace Program: "));
    // Line B for one slot names the target as well as the current bank and slot, here B16 P7.
    EXPECT_EQ(window.lineB, QStringLiteral("F-1 Prog 8 B16 P7 in the Bank?"));

    NewLibrary_Module::PLIB->AddItem(libBlock("Lib A", 4, 1), 4);
    NewLibrary_Module::PLIB->AddItem(libBlock("Lib B", 4, 2), 4);
    // Library entries 1 and then 0 of category 4 go to slots 14 and 15 in that order. Lib B
    // therefore lands on slot 14, shown as 15, and Lib A on slot 15.
    NewLibrary_Module::EXE_WriteProgramsFromLib(14, 15, 4, "A", NewLibrary_Module::writeQuestionLineB(16, 14, 15),
                                                {1, 0});
    EXPECT_EQ(window.rows, QStringList({"Transmitting... F-1 15  Lib B", "Transmitting... F-1 16  Lib A"}));
    EXPECT_EQ(window.lineB, QStringLiteral("F-1 Prog 15  . . . F-1 Prog 16 in the Bank?"));
}

TEST_F(LibrarianTest, ClipboardPasteIntoABankGoesThroughTheSpooler) {
    // The registration is held in road for the whole test, so the clipboard paste reaches the
    // spooler through the module.
    Registration road = NewLibrary_Module::install();
    NewLibrary_Module::PLIB->copy_Add_OneProgram(named("One", 1), true);
    NewLibrary_Module::PLIB->copy_Add_OneProgram(named("Two", 2), false);
    // Two programs need OK for the first dump, one tick for the second and one more tick to end
    // and store.
    window.script = [](ProgramWriteSpool& spool) {
        spool.PushOK_Action();
        spool.TimerSpool_Action();
        spool.TimerSpool_Action();
    };
    NewLibrary_Module::PLIB->copy_PasteToBank(0, 14);
    // The window is shown once for the whole paste, not once per program.
    EXPECT_EQ(window.shown, 1);
    EXPECT_EQ(mirror(0, 14)->trimName(), QStringLiteral("One"));
    EXPECT_EQ(mirror(0, 15)->trimName(), QStringLiteral("Two"));
}
