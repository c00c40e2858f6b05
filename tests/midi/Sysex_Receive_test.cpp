// The receive path end to end: the simulated instrument answers requests and
// its replies go through KLR_MIDI_Module::MIDIExclRec.
#include "SysexFixture.h"

#include "midi/KLR_MIDI_Module.h"
#include "midi/MIDI_Module.h"
#include "model/KLR_Zip.h"
#include "model/PlayListClass.h"

#include <QCoreApplication>
#include "midi/Program_Module.h"
#include "midi/ZZZZZ.h"

using namespace Declaration_Module;

namespace {
// Feeds every simulator reply straight into MIDIExclRec and keeps a copy, so a test can both count
// the replies and check what they changed.
struct Rig {
    ZeruSim sim;
    std::shared_ptr<SysexRecorder> hooks = SysexRecorder::install();
    std::shared_ptr<RecordingView> view = RecordingView::install();
    std::shared_ptr<ScriptedPrompt> prompt = ScriptedPrompt::install();
    std::vector<QByteArray> replies;

    Rig() {
        fillMirror();
        // Starts off line so a test can see whether a reply marks the instrument on line.
        MidiTransport::state().ON_LINE = false;
        sim.setReplySink([this](const QByteArray& m, int) {
            replies.push_back(m);
            KLR_MIDI_Module::MIDIExclRec(m);
        });
        MidiPorts::setOutput(std::make_shared<ZeruSimPort>(sim));
    }
};

// QByteArray::fromHex skips characters that are not hex digits, so spaces inside a literal do no
// harm.
QByteArray hex(const char* t) { return QByteArray::fromHex(t); }
}  // namespace

TEST(SysexReceive, ProgramReplyBecomesTheCurrentProgram) {
    Rig rig;
    KLR_MIDI_Module::Dump_Request(KLR_MIDI_Module::kRequestProgram, 18, 3);
    ASSERT_EQ(rig.replies.size(), 1u);
    const QByteArray expected = rig.sim.program(18, 3);
    EXPECT_EQ(EVL_EDIT->Data, expected);
    EXPECT_EQ(TX5_PROG[18][3]->Data, expected);
    // The pointers differ: the mirror slot and the edit buffer must not share one program object,
    // or editing one would change the other.
    EXPECT_NE(TX5_PROG[18][3], EVL_EDIT) << "each holds its own copy";
    EXPECT_EQ(Program_Module::Cur_SBn, 18);
    EXPECT_EQ(Program_Module::Cur_SPr, 3);
    EXPECT_EQ(rig.view->banksRefreshed, std::vector<int>{18});
    EXPECT_EQ(rig.view->programShown, 1);
    EXPECT_FALSE(Declarations::GONOT);
    EXPECT_TRUE(rig.hooks->calls.isEmpty()) << "a program dump does not mark the instrument on line";
}

TEST(SysexReceive, EditBufferReplyLoadsOnlyTheEditBuffer) {
    Rig rig;
    Program_Module::Cur_SBn = 4;
    Program_Module::Cur_SPr = 5;
    const auto before = snapshotState();
    KLR_MIDI_Module::Dump_Request(KLR_MIDI_Module::kRequestEdit, 0, 0);
    EXPECT_EQ(EVL_EDIT->Data, rig.sim.editBuffer());
    auto after = snapshotState();
    // The edit buffer is the last element of the snapshot. Copying its old value back lets the
    // rest be compared as the untouched mirror.
    after.back() = before.back();
    EXPECT_EQ(after, before) << "the mirror is untouched";
    EXPECT_EQ(Program_Module::Cur_SBn, 4);
    EXPECT_EQ(Program_Module::Cur_SPr, 5);
    EXPECT_EQ(rig.view->programShown, 1);
    EXPECT_EQ(rig.hooks->calls, QStringList({"onLineTest"}));
    EXPECT_TRUE(MidiTransport::state().ON_LINE);
}

TEST(SysexReceive, RefusedMessagesLeaveEverythingUntouched) {
    Rig rig;
    ZeruSim other;
    // Each refused message is a single change to a valid dump from a second simulator, so only
    // that change can be the reason it is refused.
    const QByteArray good = other.programDump(2, 3);
    QByteArray wrongMaker = good;
    wrongMaker[1] = 0x02;
    QByteArray wrongDevice = good;
    wrongDevice[2] = 0x36;
    QByteArray bank32 = good;
    // 32 and 16 are one past bank 31 and program 15, the highest slots the mirror holds in these
    // tests.
    bank32[4] = 32;
    QByteArray bank127 = good;
    bank127[4] = 0x7F;
    QByteArray prog16 = good;
    prog16[5] = 16;
    QByteArray editWrongHeader = other.editDump();
    editWrongHeader[0] = 0x00;
    // Besides the header changes, the list holds a dump one byte shorter and one byte longer than
    // a good one, a truncated edit dump, bytes with no header, a cut-off header and an empty
    // message.
    const std::vector<QByteArray> refused = {wrongMaker,
                                             wrongDevice,
                                             bank32,
                                             bank127,
                                             prog16,
                                             editWrongHeader,
                                             good.left(4694),
                                             good + char(0xF7),
                                             other.editDump().left(4692),
                                             QByteArray(16, char(0x02)),
                                             hex("F001"),
                                             QByteArray()};
    const auto before = snapshotState();
    for (const QByteArray& m : refused) {
        KLR_MIDI_Module::MIDIExclRec(m);
        // Even a refused message must end with echo suppression off.
        EXPECT_FALSE(Declarations::GONOT);
    }
    EXPECT_EQ(snapshotState(), before);
    EXPECT_EQ(Program_Module::Cur_SBn, 0);
    EXPECT_EQ(rig.view->programShown, 0);
    EXPECT_TRUE(rig.prompt->asked.isEmpty());
    // Only the edit dump of a wrong length, which has the right header, is
    // taken as a sign of life.
    EXPECT_TRUE(rig.hooks->calls.isEmpty());
    EXPECT_TRUE(MidiTransport::state().ON_LINE);
}

TEST(SysexReceive, ShortDumpIsReportedAndChangesNothing) {
    Rig rig;
    const auto before = snapshotState();
    // Both messages are too short to be a dump. Each is reported in a box whose text gives the
    // length and the bytes as Display_Excl prints them.
    for (const char* m : {"F0013502F7", "F001350300000000000000F7"}) {
        KLR_MIDI_Module::MIDIExclRec(hex(m));
        // Processing events lets a report waiting in the event loop reach the prompt before the
        // checks run.
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(snapshotState(), before);
    ASSERT_EQ(rig.prompt->asked.size(), 2);
    EXPECT_EQ(rig.prompt->asked[0], QStringLiteral("PROGRAM EDIT BUFFER DUMP len:( 5) F0 1 35 2 F7"));
    EXPECT_TRUE(rig.prompt->asked[1].startsWith(QStringLiteral("PROGRAM EDIT BUFFER DUMP len:( 12) F0 1 35 3 0")));
}

TEST(SysexReceive, AFloodOfShortDumpsShowsOneBoxAndCountsTheRest) {
    Rig rig;
    // 200 short dumps arrive through SysexFilter before any event runs. Only the first opens a
    // box, and the other 199 are counted in one status line.
    for (int i = 0; i < 200; ++i) MIDI_Module::SysexFilter(hex("F0013503F7"));
    QCoreApplication::processEvents();
    EXPECT_EQ(rig.prompt->asked, QStringList{"PROGRAM EDIT BUFFER DUMP len:( 5) F0 1 35 3 F7"});
    EXPECT_EQ(rig.view->statuses, QStringList{"199 more short dumps received"});
    // The next one, after the box closed, is shown again.
    MIDI_Module::SysexFilter(hex("F0013502F7"));
    QCoreApplication::processEvents();
    EXPECT_EQ(rig.prompt->asked.size(), 2);
}

TEST(SysexReceive, EchoSuppressionIsOffAfterEveryDispatch) {
    Rig rig;
    // A global dump, a program dump, a lone F0 and an echoed request each take a different path
    // through the dispatcher. Every one must leave GONOT off even though it was on before.
    for (const QByteArray& m : {rig.sim.globalDump(), rig.sim.programDump(1, 1), hex("F0"), hex("F0013506F7")}) {
        Declarations::GONOT = true;
        KLR_MIDI_Module::MIDIExclRec(m);
        EXPECT_FALSE(Declarations::GONOT);
    }
    EXPECT_TRUE(rig.hooks->gonotSeenInHandler) << "handlers run with echo suppression on";
}

TEST(SysexReceive, EchoSuppressionIsOffEvenWhenAHandlerThrows) {
    struct Throwing : SysexRecorder {
        // Throws from inside the dispatch, to prove that the echo flag is cleared even when an
        // exception leaves MIDIExclRec.
        void globalDump(const QByteArray&) override { throw std::runtime_error("handler failed"); }
    };
    auto throwing = std::make_shared<Throwing>();
    throwing->join();
    EXPECT_THROW(KLR_MIDI_Module::MIDIExclRec(ZeruSim().globalDump()), std::runtime_error);
    EXPECT_FALSE(Declarations::GONOT);
    // The next message is dispatched normally.
    throwing.reset();
    auto hooks = SysexRecorder::install();
    KLR_MIDI_Module::MIDIExclRec(ZeruSim().globalDump());
    // 39 is the size of the simulator's global dump as the recorder logs it.
    EXPECT_TRUE(hooks->calls.contains("globalDump:39"));
}

TEST(SysexReceive, GlobalDumpMarksOnLineThenGoesToTheGlobalPanel) {
    Rig rig;
    KLR_MIDI_Module::Dump_Request(KLR_MIDI_Module::kRequestGlobals, 0, 0);
    // The order matters: the on-line check is armed and the setup window told before the global
    // panel gets the data.
    EXPECT_EQ(rig.hooks->calls, QStringList({"onLineTest", "setupWindowOnLine", "globalDump:39"}));
    EXPECT_TRUE(MidiTransport::state().ON_LINE);
}

TEST(SysexReceive, PlayListDumpFillsAllFourListsAndShowsThem) {
    Rig rig;
    struct Shown : PlayListViewPort {
        int shown = 0;
        void DisplayList() override { ++shown; }
    } screen;
    // Kept in a local so the screen stays installed until the test ends.
    Registration reg = playListView.install(screen);
    KLR_MIDI_Module::Dump_Request(KLR_MIDI_Module::kRequestPlayLists, 0, 0);
    EXPECT_EQ(screen.shown, 1);
    const QByteArray data = rig.sim.playLists();
    // Each of the four lists takes 80 bytes of bank/program pairs. List 1 entry 2 reads its bank
    // from byte 1*80+2*2 = 84 and its program from 85.
    for (int n = 0; n < 4; ++n)
        for (int i = 0; i < PlayListClass::Entries; ++i) {
            EXPECT_EQ(Zud_2_Module::PLAY_LIST[size_t(n)].EntryBank[size_t(i)], uchar(data[n * 80 + 2 * i]));
            EXPECT_EQ(Zud_2_Module::PLAY_LIST[size_t(n)].EntryProg[size_t(i)], uchar(data[n * 80 + 2 * i + 1]));
        }
    KLR_MIDI_Module::MIDIExclRec(rig.sim.playListDump().left(323));
    EXPECT_EQ(screen.shown, 1) << "a short play-list dump is ignored";
}

TEST(SysexReceive, IdentityReplies) {
    struct Case {
        ZeruSim::Form form;
        int major, minor, modelBefore;
        const char* text;
        bool switches;
    };
    // Keyboard replies set model 53 and module replies set 54. The LFO panel is rescaled only when
    // that differs from the model set before. The status carries the OS version as major.minor
    // without padding, so minor 10 shows as 1.10.
    const Case cases[] = {
        {ZeruSim::Form::Keyboard, 1, 2, 54, " DOVIRAVIDI - ZERU 5 Kbd-  OS version: 1.2", true},
        {ZeruSim::Form::Keyboard, 1, 2, 53, " DOVIRAVIDI - ZERU 5 Kbd-  OS version: 1.2", false},
        {ZeruSim::Form::Module, 1, 10, 53, " DOVIRAVIDI - ZERU 5 Module-  OS version: 1.10", true},
        {ZeruSim::Form::Module, 1, 10, 54, " DOVIRAVIDI - ZERU 5 Module-  OS version: 1.10", false},
    };
    for (const Case& c : cases) {
        auto hooks = SysexRecorder::install();
        ModelSelect::MODEL_ID = c.modelBefore;
        // Reset for each case, so each case proves that the identity reply alone sets on line.
        MidiTransport::state().ON_LINE = false;
        ZeruSim sim(c.form);
        sim.setOsVersion(c.major, c.minor);
        KLR_MIDI_Module::MIDIExclRec(sim.identityReply());
        const int model = c.form == ZeruSim::Form::Keyboard ? 53 : 54;
        EXPECT_EQ(ModelSelect::MODEL_ID, model);
        EXPECT_TRUE(MidiTransport::state().ON_LINE);
        EXPECT_EQ(hooks->calls.contains(QStringLiteral("lfoLayout:%1").arg(model)), c.switches);
        EXPECT_TRUE(hooks->calls.contains(QStringLiteral("status:") + QString::fromLatin1(c.text)));
    }
}

TEST(SysexReceive, UnknownDeviceAndEchoedInquiryChangeNothing) {
    auto hooks = SysexRecorder::install();
    ModelSelect::MODEL_ID = 54;
    // An identity reply the code does not recognise only sets the status text and leaves the model
    // alone.
    KLR_MIDI_Module::MIDIExclRec(hex("F07E7F060201400000000102 0000F7"));
    EXPECT_EQ(hooks->calls, QStringList({"status:Connected - Device Unknown"}));
    hooks->calls.clear();
    // The identity inquiry and two of this program's own requests, seen again as input, must
    // change nothing.
    KLR_MIDI_Module::MIDIExclRec(hex("F07E7F0601F7"));
    KLR_MIDI_Module::MIDIExclRec(hex("F0013506F7"));
    KLR_MIDI_Module::MIDIExclRec(hex("F001350EF7"));
    EXPECT_TRUE(hooks->calls.isEmpty());
    EXPECT_EQ(ModelSelect::MODEL_ID, 54);
}

TEST(SysexReceive, GarbageFromTheInstrumentIsIgnored) {
    Rig rig;
    rig.sim.setBehaviour(ZeruSim::Behaviour::Garbage);
    const auto before = snapshotState();
    // The garbage behaviour still answers both requests, as replies shows, but nothing from it may
    // be stored or shown.
    KLR_MIDI_Module::Dump_Request(KLR_MIDI_Module::kRequestProgram, 1, 1);
    KLR_MIDI_Module::Dump_Request(KLR_MIDI_Module::kRequestEdit, 0, 0);
    EXPECT_EQ(rig.replies.size(), 2u);
    EXPECT_EQ(snapshotState(), before);
    EXPECT_EQ(rig.view->programShown, 0);
}

TEST(SysexReceive, MessagesArrivingDuringAModalBoxWaitTheirTurn) {
    // A handler's modal box runs a nested event loop, in which the MIDI input
    // can deliver the next message: it must not run inside the first handler.
    struct ModalHooks : SysexRecorder {
        // The message that arrives while the handler's box is open; globalDump delivers it from
        // inside the handler.
        QByteArray inner;
        bool innerRanBeforeReturn = false;
        void globalDump(const QByteArray& m) override {
            SysexRecorder::globalDump(m);
            if (inner.isEmpty()) return;
            // std::exchange empties inner before dispatching, so a nested call cannot feed the
            // same message again.
            KLR_MIDI_Module::MIDIExclRec(std::exchange(inner, {}));
            // True only if the program dump was handled during this nested call, since it is the
            // only message here that sets bank 7.
            innerRanBeforeReturn = Program_Module::Cur_SBn == 7;
        }
    };
    auto hooks = std::make_shared<ModalHooks>();
    hooks->join();
    fillMirror();
    ZeruSim sim;
    hooks->inner = sim.programDump(7, 2);
    KLR_MIDI_Module::MIDIExclRec(sim.globalDump());
    EXPECT_FALSE(hooks->innerRanBeforeReturn);
    EXPECT_EQ(Program_Module::Cur_SBn, 7) << "the waiting message ran after the first";
    EXPECT_EQ(TX5_PROG[7][2]->Data, sim.program(7, 2));
    EXPECT_FALSE(Declarations::GONOT);
}

TEST(SysexReceive, DisplayExcl) {
    // Bytes print as uppercase hex without leading zeros, separated by single spaces, so 01 shows
    // as 1 and 00 as 0. An empty message gives an empty string.
    EXPECT_EQ(KLR_MIDI_Module::Display_Excl(hex("F0013502F7")), QStringLiteral("F0 1 35 2 F7"));
    EXPECT_EQ(KLR_MIDI_Module::Display_Excl(hex("00")), QStringLiteral("0"));
    EXPECT_EQ(KLR_MIDI_Module::Display_Excl(QByteArray()), QString());
}

TEST(SysexReceive, AnotherMakersIdentityReplyChangesNothing) {
    auto hooks = SysexRecorder::install();
    ModelSelect::MODEL_ID = 54;
    QByteArray reply = ZeruSim(ZeruSim::Form::Keyboard).identityReply();
    // Changing byte 5 of an otherwise valid keyboard identity reply means it is not taken at all:
    // no status and no model change.
    reply[5] = 0x41;
    KLR_MIDI_Module::MIDIExclRec(reply);
    EXPECT_EQ(ModelSelect::MODEL_ID, 54);
    EXPECT_TRUE(hooks->calls.isEmpty());
}

TEST(SysexReceive, EchoGuardsNestAndTheOutermostEndsSuppression) {
    {
        Declarations::EchoGuard outer;
        { Declarations::EchoGuard inner; }
        EXPECT_TRUE(Declarations::GONOT) << "showing a program inside a received dump keeps suppression on";
    }
    EXPECT_FALSE(Declarations::GONOT);
    EXPECT_EQ(Declarations::EchoDepth, 0);
}
