// What leaves for the instrument: requests, dumps sent to the edit buffer and
// to bank slots, and the deferred edit-buffer requests.
#include "SysexFixture.h"

#include "midi/KLR_MIDI_Module.h"
#include "midi/Program_Module.h"
#include "midi/ZZZZZ.h"
#include "model/KLR_Zip.h"

using namespace Declaration_Module;

namespace {
QByteArray hex(const char* t) { return QByteArray::fromHex(t); }

// Replaces the output port with a recorder and returns it, so a test can read the whole messages
// sent.
std::shared_ptr<RecordingOutput> installRecorder() {
    auto out = std::make_shared<RecordingOutput>();
    MidiPorts::setOutput(out);
    return out;
}

// A program whose whole block is one byte value, easy to recognise after a round trip.
QRN_program programOf(char fill) {
    QRN_program p;
    p.SetData(QByteArray(QRN_program::BlockSize, fill));
    return p;
}
}  // namespace

TEST(SysexRequests, EachTypeSendsItsMessage) {
    struct Case {
        int type, a, b;
        const char* bytes;
        bool onLineTest;
    };
    // With type 5, the two arguments appear before F7 as bytes 10 and 0F, that is 16 and 15. Only
    // types 6 and 14 arm the on-line check.
    const Case cases[] = {
        {5, 16, 15, "F0013505100FF7", false},
        {6, 0, 0, "F0013506F7", true},
        {14, 0, 0, "F001350EF7", true},
        {93, 0, 0, "F001355DF7", false},
    };
    for (const Case& c : cases) {
        auto out = installRecorder();
        auto hooks = SysexRecorder::install();
        KLR_MIDI_Module::Dump_Request(c.type, c.a, c.b);
        ASSERT_EQ(out->sent.size(), 1u) << c.type;
        EXPECT_EQ(out->sent[0], hex(c.bytes)) << c.type;
        // MIDIOutXBuffer keeps the last message sent, and the unknown-type test checks it stays as
        // it was.
        EXPECT_EQ(MIDIOutXBuffer, hex(c.bytes));
        EXPECT_EQ(hooks->calls.contains("onLineTest"), c.onLineTest) << c.type;
    }
}

TEST(SysexRequests, UnknownTypeSendsNothing) {
    auto out = installRecorder();
    QRN_program p = programOf(0x11);
    // A program is written first so that MIDIOutXBuffer holds a dump an unknown type could send
    // again.
    ZZZZZ::Send_Write_Program(p, 3, 4, true);
    ASSERT_EQ(out->sent.size(), 1u);
    const QByteArray written = MIDIOutXBuffer;
    // Types next to the known ones, and a negative type, must all send nothing.
    for (int type : {0, 2, 3, 7, 13, 92, 94, -1}) KLR_MIDI_Module::Dump_Request(type, 3, 4);
    EXPECT_EQ(out->sent.size(), 1u) << "the last program dump must not be written again";
    EXPECT_EQ(MIDIOutXBuffer, written);
}

TEST(SysexSend, WriteProgramStoresACopyAndSends) {
    auto out = installRecorder();
    auto view = RecordingView::install();
    fillMirror();
    QRN_program p = programOf(char(0xA5));
    ZZZZZ::Send_Write_Program(p, 31, 15, false);
    ASSERT_EQ(out->sent.size(), 1u);
    // A program write is one message of 4695 bytes; bytes 4 and 5 carry bank 31 = 1F and program
    // 15 = 0F.
    EXPECT_EQ(out->sent[0].size(), 4695);
    EXPECT_EQ(out->sent[0].left(6), hex("F00135021F0F"));
    EXPECT_TRUE(view->banksRefreshed.empty());
    // Changing the source after the write must not reach the mirror, which holds its own copy.
    p.setByte(10, 0);
    EXPECT_EQ(TX5_PROG[31][15]->Data, QByteArray(4096, char(0xA5))) << "the mirror keeps what was written";

    // The last argument decides whether the bank view is refreshed: false above left
    // banksRefreshed empty, while true here refreshes bank 3.
    ZZZZZ::Send_Write_Program(p, 3, 4, true);
    EXPECT_EQ(view->banksRefreshed, std::vector<int>{3});
    EXPECT_EQ(view->programShown, 0) << "writing a slot leaves the editor alone";
}

TEST(SysexSend, WriteOutsideTheSlotsDoesNothing) {
    auto out = installRecorder();
    fillMirror();
    MIDIOutXBuffer = "before";
    const auto state = snapshotState();
    QRN_program p = programOf(1);
    // Bank 32, program 16 and negative values all fall outside the 32 by 16 slots.
    for (auto [bank, prog] : {std::pair{32, 0}, {0, 16}, {-1, 0}, {0, -1}})
        ZZZZZ::Send_Write_Program(p, bank, prog, true);
    EXPECT_TRUE(out->sent.empty());
    EXPECT_EQ(MIDIOutXBuffer, QByteArray("before"));
    EXPECT_EQ(snapshotState(), state);
}

TEST(SysexSend, EditProgramWithAndWithoutLoad) {
    auto out = installRecorder();
    auto view = RecordingView::install();
    fillMirror();
    QRN_program p = programOf(0x22);
    // Category 3 is in range, so showing the program leaves its data as it is and the comparisons
    // below hold.
    p.SetCat(3);  // showing the program repairs a category above 25
    // Without load the program is only sent: the edit buffer keeps fillMirror's 0x55 block and
    // nothing is shown.
    ZZZZZ::Send_Edit_Program(p, false);
    ASSERT_EQ(out->sent.size(), 1u);
    EXPECT_EQ(out->sent[0], ZZZZZ::Format_Z5_program_Edit(p));
    EXPECT_EQ(EVL_EDIT->Data, QByteArray(4096, char(0x55)));
    EXPECT_EQ(view->programShown, 0);

    ZZZZZ::Send_Edit_Program(p, true);
    EXPECT_EQ(EVL_EDIT->Data, p.Data);
    EXPECT_EQ(view->programShown, 1);
    EXPECT_FALSE(Declarations::GONOT);
    p.setByte(0, 9);
    EXPECT_NE(EVL_EDIT->Data, p.Data) << "the edit buffer holds a copy";

    p.setByte(0, 0x22);
    // The edit buffer is sent with load while it is both source and target, and its data must come
    // through intact.
    ZZZZZ::Send_Edit_Program(*EVL_EDIT, true);
    EXPECT_EQ(EVL_EDIT->Data, p.Data);
}

TEST(SysexSend, BankCollection) {
    fillMirror();
    // Calling with true twice still gives 16 messages, so true starts a fresh queue; false below
    // appends bank 4's 16 after them.
    KLR_Format::Format_Program_Bank(3, true);
    KLR_Format::Format_Program_Bank(3, true);
    ASSERT_EQ(KLR_Format::state().Q_BANK_Q.size(), 16u);
    KLR_Format::Format_Program_Bank(4, false);
    ASSERT_EQ(KLR_Format::state().Q_BANK_Q.size(), 32u);
    for (int k = 0; k < 32; ++k) {
        const QByteArray& m = KLR_Format::state().Q_BANK_Q[size_t(k)];
        EXPECT_EQ(m.size(), 4695);
        EXPECT_EQ(m.at(4), char(k < 16 ? 3 : 4));
        EXPECT_EQ(m.at(5), char(k % 16));
    }
    // The queue holds packed copies. Unpacking the first still gives fillMirror's 3*7+0 = 21, not
    // the 99 written after.
    TX5_PROG[3][0]->setByte(0, 99);
    EXPECT_EQ(KLR_Zip::UnPackData(KLR_Format::state().Q_BANK_Q[0]), QByteArray(4096, char(21)));
}

// The deferred requests with the simulated instrument answering.
namespace {
struct DeferredRig {
    ZeruSim sim;
    std::shared_ptr<SysexRecorder> hooks = SysexRecorder::install();
    std::shared_ptr<RecordingView> view = RecordingView::install();
    bool answer = true;
    std::vector<QByteArray> held;  // replies kept back while answer is false

    DeferredRig() {
        fillMirror();
        QByteArray block = ZeruSim::defaultProgram(5, 6);
        block[215] = 30;  // a category above 25 counts as 0
        sim.setEditBuffer(block);
        // While answer is false the replies are held back, so several requests can pile up before
        // any dump arrives.
        sim.setReplySink([this](const QByteArray& m, int) {
            if (answer)
                KLR_MIDI_Module::MIDIExclRec(m);
            else
                held.push_back(m);
        });
        MidiPorts::setOutput(std::make_shared<ZeruSimPort>(sim));
    }
};
}  // namespace

TEST(SysexDeferred, EachRequestIsServedByTheDump) {
    DeferredRig rig;
    rig.answer = false;
    // Each deferred request sends its own edit-buffer request and arms the watchdog, five of each.
    KLR_MIDI_Module::req_DUMP_toSAVE();
    KLR_MIDI_Module::req_DUMP_toCOPY();
    KLR_MIDI_Module::req_DUMP_toWRITE();
    KLR_MIDI_Module::req_DUMP_toPHAN();
    KLR_MIDI_Module::req_DUMP_toLIB();
    ASSERT_EQ(rig.held.size(), 5u);
    EXPECT_EQ(rig.hooks->calls.count("watchdog"), 5);
    rig.hooks->calls.clear();

    // One dump serves every pending request at once. The category 30 set in the rig reaches the
    // library and phantom adds as 0, and the phantom add asks.
    KLR_MIDI_Module::MIDIExclRec(rig.held[0]);
    const QString name = EVL_EDIT->trimName();
    EXPECT_EQ(rig.hooks->calls, QStringList({"library:0", QStringLiteral("phantom:%1:0:ask").arg(EVL_EDIT->Name()),
                                             "writeWindow", "clipboard", "save:" + name}))
        << "served in order: library, phantom, write, clipboard, file";
    EXPECT_EQ(rig.hooks->libraryBlock, EVL_EDIT->Data);
    EXPECT_EQ(rig.hooks->clipboard, EVL_EDIT->Data);
    EXPECT_EQ(rig.hooks->savedDump, ZZZZZ::Format_Z5_program_Edit(*EVL_EDIT));
    EXPECT_EQ(rig.view->programShown, 1);
    for (bool f : {MidiTransport::state().WRITE_ADD_toLIB, MidiTransport::state().WRITE_ADD_toPHAN,
                   MidiTransport::state().WRITE_ADD_toWRITE, MidiTransport::state().WRITE_ADD_toCOPY,
                   MidiTransport::state().WRITE_ADD_toSAVE})
        EXPECT_FALSE(f);

    rig.hooks->calls.clear();
    KLR_MIDI_Module::MIDIExclRec(rig.held[1]);
    EXPECT_TRUE(rig.hooks->calls.isEmpty()) << "a second dump only reloads the editor";
    EXPECT_EQ(rig.view->programShown, 2);
}

TEST(SysexDeferred, WrongLengthKeepsTheRequestPending) {
    DeferredRig rig;
    rig.answer = false;
    KLR_MIDI_Module::req_DUMP_toCOPY();
    const QByteArray dump = rig.held.at(0);
    // A 100-byte slice is not a whole dump, so the copy stays pending until the full dump arrives.
    KLR_MIDI_Module::MIDIExclRec(dump.left(100));
    EXPECT_TRUE(MidiTransport::state().WRITE_ADD_toCOPY);
    KLR_MIDI_Module::MIDIExclRec(dump);
    EXPECT_FALSE(MidiTransport::state().WRITE_ADD_toCOPY);
    EXPECT_EQ(rig.hooks->clipboard, rig.sim.editBuffer());
}
