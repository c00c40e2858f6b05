// The pace of the transfers that write a series of programs (Transmit Bank,
// the write spooler), in the editor started as main starts it: each program
// goes one period after the one before was sent, or once that one has left
// our send queue when leaving takes longer; and the period each window
// starts with.
#include "ManagerInitialize.h"
#include "WiredEditor.h"

#include "app/ShutdownSaves.h"
#include "banks/ui/M_TRN.h"
#include "base/Preferences_Module.h"
#include "base/StateReset.h"
#include "support/FakeClock.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <functional>
#include <optional>
#include <set>

namespace {

bool isProgramDump(const QByteArray& m) { return m.size() == 4695 && m.at(3) == 0x02; }

// A period no real timer reaches while a test runs: only the test's clock
// moves the transfer on.
constexpr qint64 kPace = 600000;

// How long program k of 16 takes to leave: half a period, a period, one and
// a half, two, and round again.
qint64 leaving(int k) { return (k % 4 + 1) * kPace / 2; }

// When program k is sent, from the first: one period after the one before,
// or once that one has left, whichever is later.
std::vector<qint64> expectedSends() {
    std::vector<qint64> at{0};
    for (int k = 1; k < 16; ++k) at.push_back(at.back() + std::max(kPace, leaving(k - 1)));
    return at;
}

// The instrument's port holds each program dump it is offered (it refuses
// it, as a full buffer does) for leaving(k) on the test's clock, then takes
// it. The clock moves from one such moment to the next; at each, the test
// waits until what is due by then has happened.
struct HeldLeaving {
    WiredEditor& rig;
    FakeClock* clock = nullptr;
    std::vector<qint64> sentAt;  // when program k was first offered
    QByteArray held;
    std::optional<qint64> releaseAt;
    bool holding = true;

    explicit HeldLeaving(WiredEditor& r) : rig(r) {
        rig.midi.onOffered(rig.simIn, [this](const QByteArray& m) {
            if (!holding || !isProgramDump(m) || m == held) return;  // the held one offered again
            held = m;
            sentAt.push_back(clock->now());
            releaseAt = clock->now() + leaving(int(sentAt.size()) - 1);
            rig.midi.setTaking(rig.simIn, false);
        });
    }

    // Drives the clock through every moment of the 16 programs, up to
    // `end` (the tick after the last program); `settled` looks at each
    // moment once what is due by then has happened.
    void drive(qint64 end, const std::function<void(qint64)>& settled) {
        const std::vector<qint64> sends = expectedSends();
        std::set<qint64> moments{end};
        for (int k = 0; k < 16; ++k) moments.insert({sends[size_t(k)], sends[size_t(k)] + leaving(k)});
        for (qint64 m : moments) {
            if (m > end) break;
            clock->advanceTo(m);
            if (releaseAt == m) {
                releaseAt.reset();
                rig.midi.setTaking(rig.simIn, true);
            }
            const auto by = [m](const std::vector<qint64>& when) {
                return std::count_if(when.begin(), when.end(), [m](qint64 t) { return t <= m; });
            };
            std::vector<qint64> left;
            for (int k = 0; k < 16; ++k) left.push_back(sends[size_t(k)] + leaving(k));
            const auto sent = by(sends), arrived = by(left);
            const bool ready = waitFor([&] {
                clock->look();
                return qsizetype(sentAt.size()) >= sent && rig.dumpsArrived >= arrived;
            });
            ASSERT_TRUE(ready) << "at " << m << ": " << sentAt.size() << " of " << sent << " programs sent, "
                               << rig.dumpsArrived << " of " << arrived << " arrived";
            ASSERT_EQ(qsizetype(sentAt.size()), sent) << "at " << m << ": a program went early";
            settled(m);
        }
    }

    // Lets every dump go at once and moves the clock on until the transfer
    // is over, however far it got.
    void finish(const std::function<bool()>& over) {
        holding = false;
        rig.midi.setTaking(rig.simIn, true);
        // Each look lets the event loop run a while before the clock moves
        // on; only the guard, never a count of looks, ends a slow transfer.
        const QDeadlineTimer guard(kHangGuardMs);
        while (!waitFor(over, 100) && !guard.hasExpired()) {
            clock->look();
            clock->advanceBy(2 * kPace);
        }
    }
};

}  // namespace

// MIDI > Transmit Bank > Program Bank U-3, Start: program k+1 goes one
// period after program k was sent when k has left by then, and at once when
// k leaves later; the close timer starts one period after the last (or once
// the last has left).
TEST(TransferPace, TransmitBankSendsOnePeriodAfterEachProgramOrOnceItHasLeft) {
    WiredEditor rig(60000);
    HeldLeaving port(rig);
    QAction* transmit = nullptr;
    for (QAction* a : rig.window->menuBar()->findChildren<QAction*>(QStringLiteral("TransmitBankProgramBank")))
        if (a->data().toInt() == 2) transmit = a;
    ASSERT_TRUE(transmit);
    const qint64 end = expectedSends().back() + std::max(kPace, leaving(15));
    int closeArmedEarly = 0;
    bool closeArmedAtEnd = false;
    QTimer::singleShot(0, [&] {
        const QPointer<M_TRN> w = transmitWindow.find();
        ASSERT_TRUE(w);
        WinPrgSend_supportModule::TimerSpoolPeriod = int(kPace);
        TransmitRun& run = w->run();
        FakeClock clock{{&run.fireTimer().timer(), &run.closeTimer().timer()}};
        port.clock = &clock;
        w->StartCom->click();
        port.drive(end, [&](qint64 m) {
            if (m < end) closeArmedEarly += run.closeTimer().isActive();
        });
        closeArmedAtEnd = waitFor([&] { return run.closeTimer().isActive(); });
        port.finish([&] { return !w || !w->isVisible(); });  // the close timer closes the window
    });
    transmit->trigger();  // returns when the window has closed

    EXPECT_EQ(port.sentAt, expectedSends());
    EXPECT_EQ(closeArmedEarly, 0);
    EXPECT_TRUE(closeArmedAtEnd);
    EXPECT_EQ(rig.dumpsArrived, 16);
    EXPECT_EQ(transmitWindow.find(), nullptr);
}

// The bank manager's Initialize of 16 slots, OK in the write spooler: the
// same pace; the series ends one period after the last dump (or once it
// has left).
TEST(TransferPace, WriteSpoolerSendsOnePeriodAfterEachDumpOrOnceItHasLeft) {
    WiredEditor rig(60000);
    HeldLeaving port(rig);
    const qint64 end = expectedSends().back() + std::max(kPace, leaving(15));
    int closedEarly = 0;
    bool closedAtEnd = false;
    initializeFromTheBankManager(rig, 4, 16, [&](WinPrgSend& w) {
        WinPrgSend_supportModule::TimerSpoolPeriod = int(kPace);
        ProgramWriteSpool& spool = w.spool();
        FakeClock clock{{&spool.TimerSpool}};
        port.clock = &clock;
        w.PushOK->click();
        port.drive(end, [&](qint64 m) {
            if (m < end) closedEarly += spool.closed();
        });
        closedAtEnd = waitFor([&] { return spool.closed(); });
        port.finish([&] { return spool.closed(); });
    });

    EXPECT_EQ(port.sentAt, expectedSends());
    EXPECT_EQ(closedEarly, 0);
    EXPECT_TRUE(closedAtEnd);
    EXPECT_EQ(rig.dumpsArrived, 16);
}

// A first start, or a stored period outside 1-1000: the transmit window
// opens at 250, the write spooler at 150; a period within the range is
// kept. The quit writes the period as it then stands, whether a window set
// it or not.
TEST(TransferPace, EachWindowPutsItsOwnPeriodOnOneOutsideTheRange) {
    enum Window { None, Transmit, Spooler };
    const struct {
        std::optional<QByteArray> stored;  // line 30 of the settings file; none: no file
        Window opened;
        int slider;
        QByteArray written;
    } cases[] = {
        {std::nullopt, Transmit, 250, "250"}, {std::nullopt, Spooler, 150, "150"}, {"1001", Transmit, 250, "250"},
        {"-5", Spooler, 150, "150"},          {"0", Spooler, 150, "150"},          {"400", Transmit, 400, "400"},
        {"400", Spooler, 400, "400"},         {std::nullopt, None, 0, "0"},        {"1001", None, 0, "1001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.value_or("no file").toStdString() + " " + std::to_string(c.opened));
        StateReset::resetAll();  // each case a fresh start of the program
        StartedEditor ed([&](const TempFolders& folders) {
            provideBasicProgram(folders);
            if (c.stored)
                folders.writePref(Preferences_Module::INI_File_Name(), QByteArray(30, '\n') + *c.stored + '\n');
        });
        int slider = 0;
        if (c.opened == Transmit) {
            QTimer::singleShot(0, [&] {
                if (M_TRN* w = transmitWindow.find()) {
                    slider = w->TM->value();
                    w->PushClose->click();
                }
            });
            StartedEditor::choose(*ed.window, QStringLiteral("TransmitBankProgramBank"));
        } else if (c.opened == Spooler) {
            initializeFromTheBankManager(ed, 0, 2, [&](WinPrgSend& w) {
                slider = w.TM->value();
                w.PushCAN->click();
            });
        }
        EXPECT_EQ(slider, c.slider);
        EXPECT_EQ(ShutdownSaves::runAll(), QStringList{});
        QFile saved(ed.folders.prefs() + QLatin1Char('/') + Preferences_Module::INI_File_Name());
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        EXPECT_EQ(saved.readAll().split('\n').value(30), c.written);
    }
}
