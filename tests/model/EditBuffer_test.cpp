/*
 * Drives the edit buffer through the fixture's wiring: single parameter changes with the page
 * number and screen calls they cause, control changes leaving as MIDI to the simulated instrument,
 * knob turns coming back, redrawing the whole sound, whole-program sends and dumps, and the
 * parameter events views subscribe to. Assertions read the stored bytes, the controls in
 * Zud_2_Module::ParV, ModuleNew::CurParNo, the recording view's log and what the simulator
 * received. These are shared statics, so the test that fills a bank mirror slot empties it again.
 */
#include "EditBufferFixture.h"

#include "generators/PatchAssembly.h"
#include "midi/MIDI_Module.h"
#include "midi/Program_Module.h"
#include "midi/ZZZZZ.h"
#include "model/EditRoad.h"
#include "model/KLR_Zip.h"
#include "model/ParameterEvents.h"
#include "sequencer/Seq_Class.h"

#include <functional>

using EditBufferChange = EditBufferTest;
using EditBufferSend = EditBufferTest;

TEST_F(EditBufferChange, SequencerIndexIsNotStored) {
    const QByteArray before = ed().GetData();
    ModuleNew::CurParNo = 55;
    // Indices 231 and 900 lie in the sequencer area: the block, the page number, the log and the
    // control at 231 all stay as they were.
    ed().SetParamChange(231, 9);
    ed().SetParamChange(900, 9);
    EXPECT_EQ(ed().GetData(), before);
    EXPECT_EQ(ModuleNew::CurParNo, 55);
    EXPECT_TRUE(view->log.isEmpty());
    EXPECT_EQ(Zud_2_Module::ParV[231].xValue(), 0);
}

TEST_F(EditBufferChange, SixteenBitValuesStoreBothBytes) {
    // 1000 is 3 × 256 + 232, so the low byte 232 lands at 27, the high byte 3 at 28, and the page
    // becomes 4.
    ed().SetParamChange(27, 1000);
    EXPECT_EQ(ed().byteAt(27), 232);
    EXPECT_EQ(ed().byteAt(28), 3);
    EXPECT_EQ(Zud_2_Module::ParV[27].xValue(), 1000);
    EXPECT_EQ(ModuleNew::CurParNo, 4);
    EXPECT_EQ(view->log, QStringList{QStringLiteral("param 27")});

    // Here the high byte is not next to the low one: 1400 is 5 × 256 + 120, giving 120 at byte 2
    // and 5 at byte 4.
    ed().SetParamChange(2, 1400);
    EXPECT_EQ(ed().byteAt(2), 120);
    EXPECT_EQ(ed().byteAt(4), 5);
    EXPECT_EQ(ed().get_PitchFine_1(), 1400);
    EXPECT_EQ(ModuleNew::CurParNo, 1);
}

TEST_F(EditBufferChange, EnvelopeGraphMovesBeforeTheControl) {
    ed().SetParamChange(89, 100);
    EXPECT_EQ(ed().byteAt(89), 100);
    EXPECT_EQ(ModuleNew::CurParNo, 7);
    // The envelope graph hears the stage value before the control redraws; 89 is envelope 0 stage
    // 1, 179 envelope 1 stage 0.
    EXPECT_EQ(view->log, (QStringList{QStringLiteral("env 0 1 100"), QStringLiteral("param 89")}));
    view->log.clear();
    ed().SetParamChange(179, 12);
    EXPECT_EQ(view->log, (QStringList{QStringLiteral("env 1 0 12"), QStringLiteral("param 179")}));
}

TEST_F(EditBufferChange, ControlValueIsClampedButTheByteIsNot) {
    // The byte keeps 200 even past the control's maximum; only the control's own value is held to
    // that maximum.
    ed().SetParamChange(6, 200);
    EXPECT_EQ(ed().byteAt(6), 200);
    EXPECT_EQ(Zud_2_Module::ParV[6].xValue(), std::min(200, Zud_2_Module::ParV[6].Max()));
    EXPECT_EQ(ModuleNew::CurParNo, 1);
    EXPECT_EQ(view->log, QStringList{QStringLiteral("param 6")});
}

TEST_F(EditBufferChange, NameAndCategoryRefreshNoPanel) {
    // Name and category switch the page to 101 and 100 but log nothing, since EditView records
    // only indices on the voice panel.
    ed().SetParamChange(215, 3);
    EXPECT_EQ(ed().byteAt(215), 3);
    EXPECT_EQ(ModuleNew::CurParNo, 101);
    ed().SetParamChange(200, 65);
    EXPECT_EQ(ed().byteAt(200), 65);
    EXPECT_EQ(ModuleNew::CurParNo, 100);
    EXPECT_TRUE(view->log.isEmpty());
}

TEST_F(EditBufferChange, ControlChangeTravelsAsFourControlChangesOnTheGlobalChannel) {
    // The global channel is 3 on both sides, so each message starts with the control change status
    // 0xB3.
    MidiTransport::state().MIDI_CH = 3;
    sim.setChannel(3);
    Zud_2_Module::ParV[92].setValue(77, true);
    EXPECT_EQ(ed().byteAt(92), 77);
    EXPECT_EQ(view->log, (QStringList{QStringLiteral("undo:Undo ENV 1 DECAY"), QStringLiteral("env 0 2 77"),
                                      QStringLiteral("param 92")}))
        << "a step of the history, then stored and shown before it leaves";
    ASSERT_EQ(sim.received().size(), 4u);
    const int n = nrpnOf(92);
    // These are the standard MIDI NRPN select and data entry controllers; n / 128 and n % 128 are
    // the two seven-bit halves of the parameter number, and the value goes out as 0 then 77.
    const QByteArray expected[] = {QByteArray("\xB3\x63", 2) + char(n / 128), QByteArray("\xB3\x62", 2) + char(n % 128),
                                   QByteArray("\xB3\x06\x00", 3), QByteArray("\xB3\x26", 2) + char(77)};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(sim.received()[size_t(i)], expected[i]) << i;
    EXPECT_EQ(sim.editBuffer().at(92), char(77)) << "the instrument applied it";
}

TEST_F(EditBufferChange, NothingLeavesWhileEchoSuppressionIsOn) {
    // With GONOT set the value is still stored; only the outgoing messages are held back.
    Declarations::GONOT = true;
    Zud_2_Module::ParV[27].setValue(1000, true);
    EXPECT_EQ(ed().get_CutOff(), 1000);
    EXPECT_TRUE(sim.received().empty());
}

TEST_F(EditBufferChange, KnobTurnedOnTheInstrumentIsStoredAndNotEchoed) {
    // The reply sink feeds what the simulator sends back into MIDI_Module::SysexFilter, so the
    // knob turn takes the receive path.
    sim.setReplySink([](const QByteArray& m, int) { MIDI_Module::SysexFilter(m); });
    sim.turnKnob(nrpnOf(89), 100);
    EXPECT_EQ(ed().byteAt(89), 100);
    EXPECT_EQ(Zud_2_Module::ParV[89].xValue(), 100);
    EXPECT_EQ(ModuleNew::CurParNo, 7);
    EXPECT_TRUE(view->log.contains(QStringLiteral("env 0 1 100")));
    // The received change does not go back out, and the suppression flag is down again afterwards.
    EXPECT_TRUE(sim.received().empty()) << "no echo";
    EXPECT_FALSE(Declarations::GONOT);
}

TEST_F(EditBufferChange, DisplaySoundShowsEverythingQuietlyAndClearsEchoSuppression) {
    // setByte writes without notifying anyone; byte 86 holds 9 in a 0..1 switch to show the
    // controls are loaded unclamped.
    ed().setByte(57, 255);
    ed().setByte(86, 9);  // a switch of range 0-1 holding 9
    ed().set_CutOff(1000);
    ed().SetNameA(QStringLiteral("  Deep Bass"));
    ed().SetCat(10);
    Program_Module::Cur_SBn = 17;
    Program_Module::Cur_SPr = 4;
    Declarations::GONOT = true;  // a caller's flag is cleared, not restored
    ed().Display_Sound();
    EXPECT_FALSE(Declarations::GONOT);
    EXPECT_EQ(Zud_2_Module::ParV[86].xValue(), 9) << "unclamped";
    EXPECT_EQ(Zud_2_Module::ParV[57].xValue(), 255);
    EXPECT_EQ(Zud_2_Module::ParV[27].xValue(), 1000);
    EXPECT_EQ(Zud_2_Module::ParV[2].xValue(), ed().get_PitchFine_1());
    // Index 4000 is loaded as well, so the controls follow the block far past the voice area.
    EXPECT_EQ(Zud_2_Module::ParV[4000].xValue(), ed().byteAt(4000));
    // The one showProgram call ran with GONOT still true; it was cleared only after the redraw.
    ASSERT_EQ(view->echoWhileShown, std::vector<bool>{true});
    // The name loses its leading spaces, category 10 is shown as its text, and the number text
    // comes from Cur_SBn and Cur_SPr.
    EXPECT_EQ(view->log.last(), QStringLiteral("display Deep Bass|Bright Bass|F-2 05"));
    EXPECT_TRUE(sim.received().empty());
}

TEST_F(EditBufferChange, DisplaySoundOnAShortBlockStillClearsEchoSuppression) {
    // A 10-byte block loads what it has, 5 at index 9, and controls past its end, such as 100,
    // read 0.
    ed().SetData(QByteArray(10, '\x05'));
    ed().Display_Sound();
    EXPECT_FALSE(Declarations::GONOT);
    EXPECT_EQ(Zud_2_Module::ParV[9].xValue(), 5);
    EXPECT_EQ(Zud_2_Module::ParV[100].xValue(), 0);
}

TEST_F(EditBufferSend, SendEditProgramWithoutShowLeavesTheEditBuffer) {
    // One history step is added first, so the empty history afterwards shows that sending without
    // show clears it while the edit buffer keeps its bytes.
    newUpdateModule::UNDO_PARAM->Add_Data(QStringLiteral("a"));
    QRN_program other;
    other.SetData(ZeruSim::defaultProgram(5, 5));
    const QByteArray before = ed().GetData();
    QRN_program::Send_Edit_Program(other, false);
    EXPECT_EQ(ed().GetData(), before);
    EXPECT_EQ(newUpdateModule::UNDO_PARAM->undoCount(), 0);
    EXPECT_FALSE(view->log.contains(QStringLiteral("program")));
    // Exactly one edit dump reaches the simulator, carrying other's bytes, and MIDIOutXBuffer is
    // left holding that same message.
    ASSERT_EQ(editDumps().size(), 1u);
    EXPECT_EQ(sim.editBuffer(), other.GetData());
    EXPECT_EQ(Declaration_Module::MIDIOutXBuffer, editDumps()[0]);
}

TEST_F(EditBufferSend, SendEditProgramOfTheEditBufferItself) {
    const QByteArray before = ed().GetData();
    // Passing the edit buffer as its own source leaves its bytes intact; the screen redraws once
    // and echo suppression ends down.
    QRN_program::Send_Edit_Program(ed(), true);
    EXPECT_EQ(ed().GetData(), before);
    EXPECT_EQ(view->count(QStringLiteral("program")), 1);
    EXPECT_EQ(sim.editBuffer(), before);
    EXPECT_FALSE(Declarations::GONOT);
}

TEST_F(EditBufferSend, SendEditProgramWithShowCopiesIntoTheEditBuffer) {
    QRN_program other;
    other.SetData(ZeruSim::defaultProgram(2, 9));
    QRN_program::Send_Edit_Program(other, true);
    EXPECT_EQ(ed().GetData(), other.GetData());
    // Changing other afterwards leaves the edit buffer alone, so the edit buffer holds its own
    // copy.
    other.setByte(10, 1);
    EXPECT_NE(ed().byteAt(10), 1) << "a copy, not the same block";
    EXPECT_EQ(sim.editBuffer(), ed().GetData());
}

TEST_F(EditBufferSend, SendEditRecordsOnlyWithACaption) {
    const QByteArray before = ed().GetData();
    // An empty caption records nothing; a caption records the block as it was before, under that
    // caption. Both calls send a dump and redraw, hence two of each.
    ed().Send_Edit(QString());
    EXPECT_EQ(newUpdateModule::UNDO_PARAM->undoCount(), 0);
    ed().Send_Edit(QStringLiteral("riffs"));
    EXPECT_EQ(newUpdateModule::UNDO_PARAM->undoCount(), 1);
    EXPECT_EQ(newUpdateModule::UNDO_PARAM->DATA_U, before);
    EXPECT_EQ(newUpdateModule::UNDO_PARAM->Description[0], QStringLiteral("riffs"));
    EXPECT_EQ(editDumps().size(), 2u);
    EXPECT_EQ(view->count(QStringLiteral("program")), 2);
}

TEST_F(EditBufferSend, ProgramWithoutAFullBlockSendsNoDump) {
    QRN_program broken;
    // 100 bytes and 4095 bytes both fall short of the 4096-byte block, so neither send produces
    // any sysex.
    broken.SetData(QByteArray(100, '\0'));
    QRN_program::Send_Edit_Program(broken, false);
    ed().SetData(QByteArray(4095, '\0'));
    ed().Send_Edit(QString());
    EXPECT_TRUE(sim.receivedSysex().empty());
}

// Every road that sends a program or stores it in the bank mirror refuses one
// without its whole block: the instrument hears nothing, and the edit buffer,
// the mirror slot, the prepared message and the history stay as they were.
TEST_F(EditBufferSend, NoRoadSendsOrStoresAProgramWithoutAFullBlock) {
    using Declaration_Module::TX5_PROG;
    struct Road {
        const char* name;
        std::function<void(const QRN_program&)> send;
    };
    // Both model sends, both ZZZZZ edit-buffer sends and the write to bank slot 3, 4.
    const Road roads[] = {
        {"model, shown", [](const QRN_program& p) { QRN_program::Send_Edit_Program(p, true); }},
        {"model, not shown", [](const QRN_program& p) { QRN_program::Send_Edit_Program(p, false); }},
        {"edit buffer, loaded", [](const QRN_program& p) { ZZZZZ::Send_Edit_Program(p, true); }},
        {"edit buffer, not loaded", [](const QRN_program& p) { ZZZZZ::Send_Edit_Program(p, false); }},
        {"bank slot", [](const QRN_program& p) { ZZZZZ::Send_Write_Program(p, 3, 4, true); }},
    };
    // A filled mirror slot and one history step give the refusal something to keep.
    auto slot = std::make_shared<QRN_program>();
    slot->SetData(ZeruSim::defaultProgram(3, 4));
    TX5_PROG[3][4] = slot;
    newUpdateModule::UNDO_PARAM->Add_Data(QStringLiteral("kept"));
    const QByteArray edit = ed().GetData();
    // An empty block, a short one and one a single byte short are each tried on every road.
    for (const QByteArray& block : {QByteArray(), QByteArray(100, '\0'), QByteArray(4095, '\1')}) {
        QRN_program blockless;
        blockless.Data = block;
        for (const Road& road : roads) {
            // Reset before each road so that preparing a message, even without sending it, is
            // caught.
            Declaration_Module::MIDIOutXBuffer = "before";
            road.send(blockless);
            EXPECT_TRUE(sim.receivedSysex().empty()) << road.name << " " << block.size();
            EXPECT_EQ(ed().GetData(), edit) << road.name;
            // Both the slot's pointer and its contents are checked, so neither replacing the slot
            // nor writing into it passes.
            EXPECT_EQ(TX5_PROG[3][4], slot) << road.name;
            EXPECT_EQ(TX5_PROG[3][4]->Data, ZeruSim::defaultProgram(3, 4)) << road.name;
            EXPECT_EQ(Declaration_Module::MIDIOutXBuffer, QByteArray("before")) << road.name;
            EXPECT_EQ(newUpdateModule::UNDO_PARAM->undoCount(), 1) << road.name;
        }
    }
    EXPECT_FALSE(view->log.contains(QStringLiteral("program")));
    // TX5_PROG is shared static state, so the slot is emptied for the tests that follow.
    TX5_PROG[3][4] = nullptr;
}

TEST_F(EditBufferSend, SendUndoTakesTheBlockAndSendsIt) {
    const QByteArray block = ZeruSim::defaultProgram(7, 7);
    // The block becomes the edit buffer's data, is shown once and sent, so the instrument ends
    // with the same bytes.
    ed().Send_UNDO(block);
    EXPECT_EQ(ed().Data, block);
    EXPECT_EQ(view->count(QStringLiteral("program")), 1);
    EXPECT_EQ(sim.editBuffer(), block);
}

TEST_F(EditBufferSend, ProgramDumpOfASlot) {
    // A 4695-byte message whose fixed header ends in the two slot numbers and which closes with
    // the sysex end byte 0xF7; unpacking it gives the block back.
    const QByteArray m = ed().Format_Program_ROM(3, 15);
    ASSERT_EQ(m.size(), 4695);
    EXPECT_EQ(m.left(6), QByteArray("\xF0\x01\x35\x02\x03\x0F", 6));
    EXPECT_EQ(static_cast<uint8_t>(m.at(4694)), 0xF7);
    EXPECT_EQ(KLR_Zip::UnPackData(m), ed().Data);
}

TEST_F(EditBufferSend, SetSysexDatTakesOnlyWholeDumps) {
    const QByteArray block = ZeruSim::defaultProgram(1, 2);
    QRN_program p;
    p.SetData(block);
    const QByteArray dump = p.Format_Program_ROM(1, 2);
    QRN_program q;
    q.SetData(QByteArray(QRN_program::BlockSize, '\0'));
    // Without its last byte the dump is ignored and q stays zero; the whole dump is taken.
    q.setSysexDat(dump.left(4694));
    EXPECT_EQ(q.byteAt(10), 0);
    q.setSysexDat(dump);
    EXPECT_EQ(q.Data, block);
    QRN_program r;
    // A shorter four-byte header, then the packed block and 0xF7, is also taken as a whole dump.
    r.setSysexDat(QByteArray("\xF0\x01\x35\x03", 4) + KLR_Zip::PackData(block) + char(0xF7));
    EXPECT_EQ(r.Data, block);
}

// Every writer's change reaches every view subscribed to the event, once the
// edit buffer holds it; a view that left hears nothing.
TEST_F(EditBufferChange, EveryWriterIsHeardByEverySubscriber) {
    // The sequencer writer needs a sequencer object, and the reply sink routes the simulator's
    // replies through the receive path for the NRPN writer.
    SeqNote_Module::Seq64 = std::make_shared<Seq_Class>();
    sim.setReplySink([](const QByteArray& m, int) { MIDI_Module::SysexFilter(m); });
    struct Writer {
        const char* name;
        std::function<void()> write;
        int index, value;
    };
    const Writer writers[] = {
        {"knob drag",
         [] {
             // Setting chValue and calling Send_Change is the knob drag's path, without setValue.
             QrNVirCont& knob = Zud_2_Module::ParV[92];
             knob.chValue = 77;
             knob.Send_Change();
         },
         92, 77},
        {"sequencer step", [] { SeqNote_Module::Seq64->set_VEL(0, 3, 90); }, QRN_program::SeqVelOffset + 3, 90},
        {"patch maker lock",
         [this] {
             ed().SetParamChange(34, 50);
             // The byte is set to 10 without notifying anyone, so the 50 stored and heard last can
             // only come from the assembly's send.
             ed().setByte(34, 10);  // a pick's copy, not shown yet
             PatchAssembly assembly;
             assembly.setLocked(PatchAssembly::Volume, true);
             assembly.send();
         },
         34, 50},
        {"received NRPN", [this] { sim.turnKnob(nrpnOf(89), 100); }, 89, 100},
    };
    for (const Writer& w : writers) {
        std::vector<std::pair<int, int>> one, another, left;
        // Both live subscribers must hear the same sequence; the third is released at once and
        // must hear nothing.
        Registration oneHears = ParameterEvents::subscribe([&](int i, int v) { one.emplace_back(i, v); });
        Registration anotherHears = ParameterEvents::subscribe([&](int i, int v) { another.emplace_back(i, v); });
        ParameterEvents::subscribe([&](int i, int v) { left.emplace_back(i, v); }).release();
        w.write();
        ASSERT_FALSE(one.empty()) << w.name;
        EXPECT_EQ(one.back(), std::make_pair(w.index, w.value)) << w.name;
        // Read after the write, the byte must equal the value the last notification carried.
        EXPECT_EQ(ed().byteAt(w.index), w.value) << w.name << ": heard once stored";
        EXPECT_EQ(another, one) << w.name;
        EXPECT_TRUE(left.empty()) << w.name;
    }
}

TEST_F(EditBufferChange, ASubscriberMayLeaveDuringANotification) {
    QStringList heard;
    Registration first, second, third;
    // first releases itself and second mid-notification; second is skipped in that same round and
    // third still runs, and only third hears the next change.
    first = ParameterEvents::subscribe([&](int, int) {
        first.release();  // its own, while it runs
        second.release();
        heard << QStringLiteral("first");
    });
    second = ParameterEvents::subscribe([&](int, int) { heard << QStringLiteral("second"); });
    third = ParameterEvents::subscribe([&](int, int) { heard << QStringLiteral("third"); });
    ed().SetParamChange(6, 3);
    EXPECT_EQ(heard, (QStringList{QStringLiteral("first"), QStringLiteral("third")}));
    heard.clear();
    ed().SetParamChange(6, 4);
    EXPECT_EQ(heard, QStringList{QStringLiteral("third")});
}

TEST_F(EditBufferChange, ASequencerByteIsStoredAsItIsSent) {
    SeqNote_Module::Seq64 = std::make_shared<Seq_Class>();
    const int index = QRN_program::SeqVelOffset + 5;
    // Velocity 200 leaves as 127 in the last of the four messages, and the edit buffer and the
    // instrument both hold 127, not 200.
    SeqNote_Module::Seq64->set_VEL(0, 5, 200);  // a velocity goes up to 127
    ASSERT_EQ(sim.received().size(), 4u);
    EXPECT_EQ(sim.received()[3].at(2), char(127)) << "sent clamped";
    EXPECT_EQ(ed().byteAt(index), 127) << "stored as sent";
    EXPECT_EQ(sim.editBuffer().at(index), char(127));
}
