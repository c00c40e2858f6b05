// Every road that sends several programs, its output lost part way: each
// stops before the first program that would go nowhere, tells in the same
// words which programs reached the port, and the bank mirror holds those and
// keeps what it held for the rest.
#include "ManagerInitialize.h"
#include "TransferFixture.h"
#include "WiredEditor.h"

#include "banks/PhantomClass.h"
#include "banks/RawSysex.h"
#include "library/Library_Class.h"
#include "library/NewLibrary_Module.h"
#include "library/ProgramWriteSpool.h"
#include "library/drag_Class_Prg.h"
#include "midi/MIDI_PC_Module.h"
#include "midi/MemoryMidi.h"
#include "midi/MidiOutQueue.h"
#include "midi/ProgramTransfer.h"
#include "model/Declaration_Module.h"

#include <functional>
#include <map>

namespace {

constexpr int kRoadBank = 5;  // U-6

// An output to the simulated instrument that reaches nothing more once it
// has taken `cutAfter` whole messages that `counts` accepts: what a port does
// whose instrument or MIDI server went away. It then refuses what it is
// given, as a port of the layer below does.
class CuttingPort final : public MidiOutput {
public:
    CuttingPort(ZeruSim& sim, int cutAfter, std::function<bool(const QByteArray&)> counts)
        : sim_(sim),
          cutAfter_(cutAfter),
          counts_(std::move(counts)),
          ledger_(
              [this](const QByteArray& whole) {
                  sim_.receive(whole);
                  if (counts_(whole)) ++taken_;
                  return MidiSendPacer::Offer::Taken;
              },
              MidiSendPacer::Budget{1 << 30, 1, 1}) {}  // hands on at once
    QString portName() const override { return ZeruSim::name(); }
    bool connected() const override { return taken_ < cutAfter_; }
    bool send(const QByteArray& bytes) override { return ledger_.give(bytes, connected()); }
    quint64 sendMark() const override { return ledger_.mark(); }
    void whenLeft(quint64 mark, std::function<void(SendFate)> done) override {
        ledger_.whenLeft(mark, std::move(done));
    }
    int taken() const { return taken_; }

private:
    ZeruSim& sim_;
    int cutAfter_;
    std::function<bool(const QByteArray&)> counts_;
    int taken_ = 0;
    SendLedger ledger_;
};

bool isProgramDump(const QByteArray& m) { return m.size() == 4695 && m.at(3) == 0x02; }

// The spooler's window pressing OK and letting every tick come until the
// series closes; while a dump has not yet left the send queue, the event
// loop runs.
struct RunningSpoolWindow : SpoolWindowPort {
    void showModal(ProgramWriteSpool& spool) override {
        spool.Event_Open();
        spool.PushOK_Action();
        for (int tick = 0; tick < 1000 && !spool.closed(); ++tick) {
            if (spool.TimerSpool.isActive()) {
                spool.TimerSpool.stop();
                spool.TimerSpool_Action();
            } else if (!waitFor([&] { return spool.closed() || spool.TimerSpool.isActive(); })) {
                break;
            }
        }
    }
};

QByteArray roadBlock(const QString& name, int seed) {
    QRN_program p;
    p.SetData(ZeruSim::defaultProgram(seed % 32, seed % 16));
    p.SetNameA(name);
    return p.Data;
}

struct RoadRig : SimRig {
    std::shared_ptr<RunningWindow> transmit = std::make_shared<RunningWindow>();
    Registration transmitReg = Transmit_Support::window.install(transmit);
    RunningSpoolWindow spool;
    Registration spoolReg = spoolWindowPort.install(spool);
    std::array<QByteArray, 16> old, fresh;

    RoadRig() {
        MidiTransport::state().MACX = true;
        WinPrgSend_supportModule::TimerSpoolPeriod = 1;
        NewLibrary_Module::PLIB = std::make_shared<Library_Class>();
        Program_Module::Cur_SBn = kRoadBank;
        for (int p = 0; p < 16; ++p) {
            old[size_t(p)] = roadBlock(QStringLiteral("Old %1").arg(p), p);
            fresh[size_t(p)] = roadBlock(QStringLiteral("New %1").arg(p), p + 40);
            Declaration_Module::TX5_PROG[kRoadBank][size_t(p)]->SetData(old[size_t(p)]);
        }
    }
    std::shared_ptr<CuttingPort> cutAfter(int programs) {
        auto port = std::make_shared<CuttingPort>(sim, programs, isProgramDump);
        MidiPorts::setOutput(port);
        return port;
    }
    // The instrument's port on an in-memory server that stops taking once
    // `programs` dumps have been taken, as a frozen server does: the output
    // still says it reaches the instrument, and its queue, which never gives
    // up within a case until then (kBeyondGuardMs), gives up soon. Or the
    // server freezes with the next one taken and on its way, or the port
    // fails the next one it is offered.
    MemoryMidiServer frozenServer;
    int frozenPort = 0;
    std::shared_ptr<MidiOutput> freezeAfter(int programs, WiredEditor::Loss how) {
        frozenServer.budget.giveUpMs = kBeyondGuardMs;
        frozenPort = frozenServer.addDestination(ZeruSim::name(), [this](const QByteArray& m) { sim.receive(m); });
        auto counting = [this, how, programs, n = 0](const QByteArray& m) mutable {
            if (!isProgramDump(m) || ++n <= programs) return;
            if (how == WiredEditor::Loss::PortFailing) {
                frozenServer.setFailing(frozenPort);
            } else {
                frozenServer.setGiveUpMs(frozenPort, WiredEditor::kFrozenGiveUpMs);
                frozenServer.setTaking(frozenPort, false);
            }
        };
        if (how == WiredEditor::Loss::ServerFrozenWithOneOnItsWay)
            frozenServer.onTaken(frozenPort, counting);
        else
            frozenServer.onOffered(frozenPort, counting);
        auto port = frozenServer.makeClient()->openDestination(ZeruSim::name());
        MidiPorts::setOutput(port);
        return port;
    }
    int frozenTaken() const {
        int n = 0;
        for (const QByteArray& m : frozenServer.messagesDeliveredTo(frozenPort)) n += isProgramDump(m);
        return n;
    }
    std::vector<ProgramPtr> freshPrograms(int count) const {
        std::vector<ProgramPtr> out;
        for (int p = 0; p < count; ++p) {
            out.push_back(std::make_shared<QRN_program>());
            out.back()->SetData(fresh[size_t(p)]);
        }
        return out;
    }
};

}  // namespace

TEST(LostOutputRoads, EachRoadStopsAtTheLossTellsWhatReachedThePortAndKeepsTheMirrorForTheRest) {
    QRN_program basic;
    basic.INITIALIZE();
    struct Road {
        const char* name;
        int cutAfter;
        std::function<void(RoadRig&)> run;
        const char* reached;
        const char* next;  // the program after those
        // What mirror slot p of the bank holds afterwards.
        std::function<QByteArray(const RoadRig&, int p)> expected;
    };
    const auto firstNew = [](int k, std::function<QByteArray(const RoadRig&, int)> written) {
        return [k, written](const RoadRig& rig, int p) { return p < k ? written(rig, p) : rig.old[size_t(p)]; };
    };
    const auto freshOne = [](const RoadRig& rig, int p) { return rig.fresh[size_t(p)]; };
    const Road roads[] = {
        {"initialise slots through the spooler", 5,
         [](RoadRig&) {
             std::vector<int> slots;
             for (int s = 0; s < 12; ++s) slots.push_back(s);
             NewLibrary_Module::EXE_Initialize_Programs_In_Bank(kRoadBank, "A", "B", slots);
         },
         "U-6 01-05", "U-6 06", firstNew(5, [&basic](const RoadRig&, int) { return basic.Data; })},
        {"paste into a bank range", 3,
         [](RoadRig& rig) {
             for (const ProgramPtr& p : rig.freshPrograms(12)) NewLibrary_Module::PLIB->copy_Add_OneProgram(*p, false);
             NewLibrary_Module::EXE_PasteToProgramBank(0, 11, "A", "B");
         },
         "U-6 01-03", "U-6 04", firstNew(3, freshOne)},
        {"library records written into a bank", 4,
         [](RoadRig& rig) {
             std::vector<int> records;
             for (int i = 0; i < 8; ++i) {
                 NewLibrary_Module::PLIB->AddItem(rig.fresh[size_t(i)], 3);
                 records.push_back(i);
             }
             NewLibrary_Module::EXE_WriteProgramsFromLib(0, 7, 3, "A", "B", records);
         },
         "U-6 01-04", "U-6 05",
         // as the library keeps them: in the category they were filed under
         firstNew(4, [](const RoadRig&, int p) { return NewLibrary_Module::PLIB->getItem(p, 3); })},
        {"bank transmit", 7,
         [](RoadRig& rig) {
             auto job = std::make_shared<BankClass>(kRoadBank);
             const auto programs = rig.freshPrograms(16);
             std::copy(programs.begin(), programs.end(), job->PRG.begin());
             Transmit_Support::P5_Bank[kRoadBank] = job;
             job->Send_Bank(kRoadBank, true);
         },
         "U-6 01-07", "U-6 08", firstNew(7, freshOne)},
        {"phantom bank dumped to a user bank", 9,
         [](RoadRig& rig) {
             FileH::PhC = std::make_shared<PhantomClass>();
             const auto programs = rig.freshPrograms(16);
             std::copy(programs.begin(), programs.end(), FileH::PhC->PHAN_P.begin());
             ASSERT_TRUE(FileH::PhC->menu_MIDIDumpBanktoBank(kRoadBank));
         },
         "U-6 01-09", "U-6 10", firstNew(9, freshOne)},
        {"programs dropped onto bank slots", 2,
         [](RoadRig& rig) {
             ClaimedDrag d;
             d.tag = DragTags::Library;
             d.DRAG = rig.freshPrograms(6);
             rig.prompt->yesNoAnswers.push_back(true);
             DragDrops::drop_toBanks(d, kRoadBank, DragTags::BankList);
         },
         "U-6 01-02", "U-6 03", firstNew(2, freshOne)},
        {"library drag onto a bank program", 3,
         [](RoadRig& rig) {
             Library_Class& lib = *NewLibrary_Module::PLIB;
             std::vector<const QRN_program*> programs;
             const auto held = rig.freshPrograms(5);
             for (const ProgramPtr& p : held) programs.push_back(p.get());
             ASSERT_TRUE(lib.drag_Add_Programs(programs, true));
             rig.prompt->yesNoAnswers.push_back(true);
             lib.drag_ToBankProgram(QStringLiteral("Obj_Library"), kRoadBank, 0);
         },
         "U-6 01-03", "U-6 04", firstNew(3, freshOne)},
    };
    using Loss = WiredEditor::Loss;
    const std::map<Loss, std::string> losses{{Loss::PortRemoved, "the output lost"},
                                             {Loss::ServerFrozen, "the server frozen"},
                                             {Loss::ServerFrozenWithOneOnItsWay, "frozen with one on its way"},
                                             {Loss::PortFailing, "the port failing"}};
    for (const auto& [how, said] : losses) {
        for (const Road& road : roads) {
            SCOPED_TRACE(std::string(road.name) + ", " + said);
            RoadRig rig;
            std::shared_ptr<CuttingPort> lost;
            std::shared_ptr<MidiOutput> stalled;
            if (how == Loss::PortRemoved)
                lost = rig.cutAfter(road.cutAfter);
            else
                stalled = rig.freezeAfter(road.cutAfter, how);
            road.run(rig);
            ASSERT_TRUE(waitFor([&] { return !rig.prompt->asked.filter("transfer stopped").isEmpty(); }));
            EXPECT_EQ(lost ? lost->taken() : rig.frozenTaken(), road.cutAfter);
            // The one the server froze with may have reached the instrument;
            // the one the port failed never reached the server.
            const QString mayHave =
                how == Loss::ServerFrozenWithOneOnItsWay ? QString::fromLatin1(road.next) : QString();
            EXPECT_EQ(rig.prompt->asked.filter("transfer stopped"),
                      QStringList{WiredEditor::toldLost(QString::fromLatin1(road.reached), mayHave)});
            for (int p = 0; p < 16; ++p) {
                EXPECT_EQ(seen(Declaration_Module::TX5_PROG[kRoadBank][size_t(p)]), seen(road.expected(rig, p)))
                    << "slot " << p;
                EXPECT_EQ(rig.sim.program(kRoadBank, p) == Declaration_Module::TX5_PROG[kRoadBank][size_t(p)]->Data,
                          road.expected(rig, p) != rig.old[size_t(p)])
                    << "the instrument holds what the mirror says it was sent, slot " << p;
            }
        }
    }
}

// On the long-message road the transfer asks that road's own output.
TEST(LostOutputRoads, OnTheLongMessageRoadADropAsksThatRoadsOutput) {
    RoadRig rig;
    MidiTransport::state().MACX = false;
    auto port = std::make_shared<CuttingPort>(rig.sim, 2, isProgramDump);
    MIDI_PC_Module::state().MIDI_PC_OUTPUT_OUT = std::make_shared<MIDI_PC_Module::MyWindowsMIDIOutputPX>(port);
    ClaimedDrag d;
    d.tag = DragTags::Library;
    d.DRAG = rig.freshPrograms(6);
    rig.prompt->yesNoAnswers.push_back(true);
    DragDrops::drop_toBanks(d, kRoadBank, DragTags::BankList);
    EXPECT_EQ(port->taken(), 2);
    EXPECT_EQ(rig.prompt->asked.filter("transfer stopped"),
              QStringList{WiredEditor::toldLost(QStringLiteral("U-6 01-02"))});
    for (int p = 0; p < 16; ++p)
        EXPECT_EQ(seen(Declaration_Module::TX5_PROG[kRoadBank][size_t(p)]),
                  seen(p < 2 ? rig.fresh[size_t(p)] : rig.old[size_t(p)]))
            << p;
}

// A closed output tells so; nothing was handed to the port.
TEST(LostOutputRoads, ADropWithTheOutputClosedWritesNothing) {
    RoadRig rig;
    MidiPorts::setOutput(nullptr);
    ClaimedDrag d;
    d.tag = DragTags::Library;
    d.DRAG = rig.freshPrograms(3);
    rig.prompt->yesNoAnswers.push_back(true);
    DragDrops::drop_toBanks(d, kRoadBank, DragTags::BankList);
    EXPECT_EQ(
        rig.prompt->asked.last(),
        QStringLiteral("The MIDI output was closed: the transfer stopped.\nPrograms that reached the port: none.\n"
                       "The others were not sent; the bank mirror keeps what it held for them."));
    for (int p = 0; p < 16; ++p)
        EXPECT_EQ(Declaration_Module::TX5_PROG[kRoadBank][size_t(p)]->Data, rig.old[size_t(p)]);
}

// The operating-system update stops offering chunks once the output reaches
// nothing, says so, and its sender closes instead of waiting for an
// instrument that never got the update.
TEST(LostOutputRoads, AnOperatingSystemUpdateStopsWhereTheOutputWasLost) {
    RoadRig rig;
    QByteArray update;  // six messages back to back
    for (char fill = 1; fill <= 6; ++fill) update += char(0xF0) + QByteArray(198, fill) + char(0xF7);
    auto port = std::make_shared<CuttingPort>(rig.sim, 2, [](const QByteArray& m) { return m.startsWith('\xF0'); });
    MidiPorts::setOutput(port);
    MIDI_Module::SYSEXSTR = update;
    struct View : OsUpdateView {
        QString status;
        int closed = 0;
        void setStatus(const QString& t) override { status = t; }
        void closeWindow() override { ++closed; }
    } view;
    OsUpdateRun run(view);
    run.StartCom_Action();
    run.startTimer().fireNow();
    ASSERT_TRUE(waitFor([&] { return view.closed > 0; }));
    const QString told = QStringLiteral(
        "The MIDI output lost its connection or its MIDI server: the transfer stopped.\n"
        "The update did not reach the instrument whole.");
    EXPECT_EQ(rig.prompt->asked, QStringList{told});
    EXPECT_EQ(view.status, told);
    EXPECT_FALSE(run.sent());
    EXPECT_FALSE(run.busy());
    EXPECT_FALSE(MIDI_Module::osUpdateRunning());
    EXPECT_EQ(port->taken(), 2);
    EXPECT_FALSE(run.settleTimer().isActive());
}

// The bank manager's Initialize of twelve rows, as a musician runs it in the
// editor started as main starts it; the instrument's port, or the whole MIDI
// server, goes away once five programs have arrived.
namespace {
void initializeTwelveLosingTheOutputAfterFive(WiredEditor::Loss how) {
    WiredEditor rig;
    constexpr int bank = 9;  // U-A
    std::array<QByteArray, 16> held;
    for (int p = 0; p < 16; ++p) {
        Declaration_Module::TX5_PROG[bank][size_t(p)]->SetData(roadBlock(QStringLiteral("Held %1").arg(p), p));
        held[size_t(p)] = Declaration_Module::TX5_PROG[bank][size_t(p)]->Data;
    }
    rig.loseOutputAfter(5, how);
    initializeFromTheBankManager(rig, bank, 12);
    QRN_program basic;
    basic.SetData(basicProgramBlock());
    EXPECT_EQ(rig.dumpsArrived, 5);
    const bool oneOnItsWay = how == WiredEditor::Loss::ServerFrozenWithOneOnItsWay;
    EXPECT_EQ(rig.prompt->asked.filter(QStringLiteral("transfer stopped")),
              QStringList{WiredEditor::toldLost(QStringLiteral("U-A 01-05"),
                                                oneOnItsWay ? QStringLiteral("U-A 06") : QString())});
    rig.saveAndReadBackMirror();
    for (int p = 0; p < 16; ++p) {
        EXPECT_EQ(seen(Declaration_Module::TX5_PROG[bank][size_t(p)]), seen(p < 5 ? basic.Data : held[size_t(p)]))
            << "slot " << p;
        if (p < 5) EXPECT_EQ(seen(rig.sim.program(bank, p)), seen(basic.Data)) << "slot " << p;
    }
}
}  // namespace

TEST(LostOutputRoads, AnInitializeFromTheBankManagerStopsWhereTheInstrumentsPortWent) {
    initializeTwelveLosingTheOutputAfterFive(WiredEditor::Loss::PortRemoved);
}

TEST(LostOutputRoads, AnInitializeFromTheBankManagerStopsWhereTheMidiServerWent) {
    initializeTwelveLosingTheOutputAfterFive(WiredEditor::Loss::ServerStopped);
}

TEST(LostOutputRoads, AnInitializeFromTheBankManagerStopsWhereTheMidiServerFroze) {
    initializeTwelveLosingTheOutputAfterFive(WiredEditor::Loss::ServerFrozen);
}

TEST(LostOutputRoads, AnInitializeFromTheBankManagerStopsWhereThePortFailedADump) {
    initializeTwelveLosingTheOutputAfterFive(WiredEditor::Loss::PortFailing);
}

TEST(LostOutputRoads, AnInitializeFromTheBankManagerNamesTheProgramTheServerFrozeWith) {
    initializeTwelveLosingTheOutputAfterFive(WiredEditor::Loss::ServerFrozenWithOneOnItsWay);
}
