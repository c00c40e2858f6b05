// The receive window in the editor started as main starts it, the simulated
// instrument answering on the output a turn of the event loop later: an
// instrument that stalls, a Cancel on the question, then Start; the lists
// after a halted run.
#include "banks/ui/BankLista_cont.h"
#include "banks/ui/M_REC.h"
#include "banks/ui/PRBK_cont.h"
#include "banks/ui/P_BANK.h"
#include "editor/ui/EditX.h"
#include "editor/ui/VoicesCont.h"
#include "library/ui/ListBox_Prog_Class.h"
#include "midi/KLR_MIDI_Module.h"
#include "midi/MidiPort.h"
#include "midi/TransportFixture.h"
#include "model/Declaration_Module.h"
#include "sim/ZeruSim.h"
#include "sim/ZeruSimPort.h"
#include "support/PaintedRows.h"
#include "support/StartedEditor.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {
using Slot = QPair<int, int>;

struct StallingInstrument {
    StartedEditor editor;
    ZeruSim sim;
    // Program dumps of slots from this program on are not sent.
    int stallFrom = 64;

    StallingInstrument() {
        sim.setReplySink([this](const QByteArray& m, int) {
            if (m.size() > 6 && m.at(3) == 0x02 && m.at(5) >= stallFrom) return;
            QTimer::singleShot(0, [m] { KLR_MIDI_Module::MIDIExclRec(m); });
        });
        MidiPorts::setOutput(std::make_shared<ZeruSimPort>(sim));
    }
    ~StallingInstrument() {
        if (M_REC* w = receiveWindow.find()) w->close();
        MidiPorts::setOutput(nullptr);
    }
    QList<Slot> requests() const {
        QList<Slot> r;
        for (const auto& m : sim.receivedSysex())
            if (m.size() == 7 && m.at(3) == 0x05) r.append({int(m.at(4)), int(m.at(5))});
        return r;
    }
    void chooseReceive(const QString& text) {
        const QMenu* menu = editor.window->findChild<QMenu*>(QStringLiteral("MIDIReceiveBank"));
        ASSERT_NE(menu, nullptr);
        for (QAction* a : menu->actions())
            if (a->text() == text) return a->trigger();
        FAIL() << text.toStdString();
    }
};
}  // namespace

TEST(ReceiveAgain, StartAfterCancelAsksForTheWindowsOwnBanks) {
    const struct {
        const char* item;
        int bank;
        bool singleBank;
        const char* startStatus;
    } cases[] = {
        {"Program Bank U-7", 6, true, "Requesting Program Bank USER 7"},
        {"User Program Banks", 0, false, "Requesting User Program Banks "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        StallingInstrument rig;
        // The instrument holds programs of its own there, so that a slot
        // whose reply is not stored yet differs from it.
        QRN_program own;
        own.CopyFrom(*Declaration_Module::TX5_PROG[0][0]);
        for (int p = 0; p < 16; ++p) {
            own.SetNameA(QStringLiteral("On The Instrument %1").arg(p + 1));
            rig.sim.setProgram(c.bank, p, own.Data);
        }
        rig.stallFrom = 5;
        rig.chooseReceive(QString::fromLatin1(c.item));
        M_REC* w = receiveWindow.find();
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(waitFor([&] { return rig.requests().size() == 6 && w->run().watchdog().isActive(); }));
        ASSERT_EQ(rig.requests().last(), Slot(c.bank, 5));
        // The watchdog's time is up; the question is answered Cancel.
        w->run().watchdog().fireNow();
        ASSERT_EQ(rig.editor.prompt->asked.size(), 1);

        rig.stallFrom = 64;  // the instrument goes on
        rig.sim.clearLog();
        QTest::mouseClick(w->StartCom, Qt::LeftButton);
        EXPECT_EQ(MidiTransport::state().Receive_TYPE, c.singleBank ? c.bank : BankReceive::kAllUser);
        const QString shown = w->Stat->text();
        EXPECT_TRUE(shown == QString::fromLatin1(c.startStatus) ||
                    shown.startsWith(QStringLiteral("Receiving Program ") +
                                     Declaration_Module::FormatBankSmall(c.bank) + QStringLiteral(" :")))
            << shown.toStdString();
        QList<Slot> expected;
        for (int p = 0; p < 16; ++p) expected << Slot(c.bank, p);
        if (!c.singleBank) expected << Slot(c.bank + 1, 0);
        const auto asked = [&] { return rig.requests().size() >= expected.size(); };
        ASSERT_TRUE(waitFor(asked)) << rig.requests().size();
        EXPECT_EQ(rig.requests().mid(0, expected.size()), expected);
        // The last slot's reply comes a turn after its request: it is
        // stored once it came.
        const auto lastStored = [&] {
            return Declaration_Module::TX5_PROG[size_t(c.bank)][15]->Data == rig.sim.program(c.bank, 15);
        };
        EXPECT_TRUE(waitFor(lastStored));
        for (int p = 0; p < 16; ++p)
            EXPECT_EQ(Declaration_Module::TX5_PROG[size_t(c.bank)][size_t(p)]->Data, rig.sim.program(c.bank, p)) << p;
        if (c.singleBank)
            EXPECT_TRUE(waitFor([] { return receiveWindow.find() == nullptr; })) << "the bank is complete";
        else
            EXPECT_NE(receiveWindow.find(), nullptr) << "the run goes on with the next bank";
    }
}

// A run halted part way stored the programs before the halt in the mirror:
// the main window's bank list and the bank manager's show them, as they
// show a bank whose last program has come.
TEST(ReceiveAgain, AHaltedRunShowsTheProgramsItStoredInTheLists) {
    const struct {
        const char* what;
        std::function<void(M_REC&)> halt;
    } halts[] = {
        // The watchdog's time is up; the question is answered Cancel.
        {"Cancel on the question", [](M_REC& w) { w.run().watchdog().fireNow(); }},
        {"the window closed", [](M_REC& w) { w.PushButton1->click(); }},
        {"Start again", [](M_REC& w) { w.StartCom->click(); }},
    };
    constexpr int kBank = 2;
    for (const auto& h : halts) {
        SCOPED_TRACE(h.what);
        StallingInstrument rig;
        QRN_program p;
        p.CopyFrom(*Declaration_Module::TX5_PROG[0][0]);
        for (int i = 0; i < 16; ++i) {
            p.SetNameA(QStringLiteral("On The Instrument %1").arg(i + 1));
            rig.sim.setProgram(kBank, i, p.Data);
        }
        rig.editor.window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(rig.editor.window.get(), kHangGuardMs));
        P3_FunctionsModule::OrganizeEdit(P3_FunctionsModule::kBanks);
        PaintedRows inBrowser(rig.editor.window->VOC()->PRX()->BankHolder()->PgGrid(kBank), kBank);
        P_BANK::showInFront();
        P_BANK::instance().ButB_Changed(kBank);
        PaintedRows inManager(*P_BANK::instance().PrgGrid, kBank);

        rig.stallFrom = 8;
        rig.chooseReceive(QStringLiteral("Program Bank U-3"));
        M_REC* w = receiveWindow.find();
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(waitFor([&] { return rig.requests().size() == 9 && w->run().watchdog().isActive(); }));
        PaintedRows::settle({&inBrowser, &inManager});
        h.halt(*w);

        for (int i = 0; i < 8; ++i) {
            const QString stored = Declaration_Module::TX5_PROG[kBank][size_t(i)]->trimName();
            ASSERT_EQ(stored, QStringLiteral("On The Instrument %1").arg(i + 1));
            EXPECT_EQ(inBrowser.after(i), stored) << i;
            EXPECT_EQ(inManager.after(i), stored) << i;
        }
    }
}
