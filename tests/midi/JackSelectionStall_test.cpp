// A program chosen in the bank browser as the JACK server froze, and knobs
// turned during and after the freeze, on a real MIDI server: the editor
// started as main starts it, its own port search joining it over JACK to the
// simulated instrument (zeru5-sim, a process of its own, shown as JACK shows
// the USB instrument). The case freezes a server of its own, so it runs in a
// process of its own: a process's JACK library serves one server at a time.
// Skipped, saying why, where no JACK server can be started (run under
// scripts/with-jack.sh).

#include "TransportFixture.h"

#include "banks/ui/BankLista_cont.h"
#include "banks/ui/PRBK_cont.h"
#include "editor/ui/VoicesCont.h"
#include "midi/KLR_MIDI_Module.h"
#include "midi/MIDI_OSX_Module.h"
#include "midi/MidiBytes.h"
#include "midi/MidiTransport.h"
#include "model/Declaration_Module.h"
#include "model/EditRoad.h"
#include "model/ParameterEvents.h"
#include "model/QRN_program.h"
#include "model/Zud_2_Module.h"
#include "sim/ZeruSim.h"
#include "support/ChildCase.h"
#include "support/HeardNrpns.h"
#include "support/JackServer.h"
#include "support/StartedEditor.h"

#include <gtest/gtest.h>
#include <QProcess>
#include <QTest>
#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr char kSelectionChild[] = "ZERU5_TEST_SELECTION_STALL";
// Far beyond what the case needs: only a hang meets it.
constexpr int kSelectionDeadlineMs = 240000;

// The instrument: zeru5-sim on the case's own server, and every message it
// reported receiving.
struct StallInstrument {
    JackServer::Own server;
    std::unique_ptr<QProcess> sim;
    QStringList heard;
    HeardNrpns nrpns;
    QString trouble;

    void start() {
        sim = std::make_unique<QProcess>();
        QObject::connect(sim.get(), &QProcess::readyReadStandardOutput, sim.get(), [this] {
            while (sim->canReadLine()) hear(QString::fromLatin1(sim->readLine()).trimmed());
        });
        sim->start(QCoreApplication::applicationDirPath() + QStringLiteral("/zeru5-sim"), {QStringLiteral("--a2j")});
        if (!sim->waitForStarted(kHangGuardMs))
            trouble = QStringLiteral("zeru5-sim did not start");
        else if (!waitFor([this] { return heard.contains(QStringLiteral("READY")); }))
            trouble =
                QStringLiteral("zeru5-sim never got its ports: ") + QString::fromLocal8Bit(sim->readAllStandardError());
    }
    void hear(const QString& line) {
        heard << line;
        nrpns.hear(line);
    }
    // How often the instrument reported the message since line `from`.
    int timesHeard(const QByteArray& message, qsizetype from) const {
        const QString line =
            message.startsWith('\xF0')
                ? QStringLiteral("RX SYSEX %1 %2 WHOLE").arg(message.size()).arg(ZeruSim::messageDigest(message))
                : QStringLiteral("RX ") + QString::fromLatin1(message.toHex(' ').toUpper());
        return int(std::count(heard.begin() + from, heard.end(), line));
    }

    ~StallInstrument() {
        MIDI_OSX_Module::KillMIDI_OSX();
        if (!sim) return;
        sim->disconnect();
        sim->write("QUIT\n");
        if (!sim->waitForFinished(3000)) {
            sim->kill();
            sim->waitForFinished(3000);
        }
    }
};

struct StallEditor : StallInstrument, StartedEditor {
    StallEditor()
        : StartedEditor(
              [this](const TempFolders&) {
                  if (server.running()) start();
              },
              {1920, 1080}, std::make_shared<JackServer::Clients>()) {}

    // Program `program` of the first bank clicked in the bank browser (Ctrl+B),
    // then back to the editor page.
    void chooseInBrowser(int program) {
        StartedEditor::choose(*window, QStringLiteral("FileProgramBanks"));
        BankLista_PgGrid& grid = window->VOC()->PRX()->BankHolder()->PgGrid(0);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier,
                          grid.visualRect(grid.model()->index(program, 0)).center());
        StartedEditor::choose(*window, QStringLiteral("FileProgramBanks"));
    }
};

// The name the instrument keeps for its program of the first bank.
QString storedSlotName(int program) {
    QRN_program p;
    p.SetData(ZeruSim::defaultProgram(0, program));
    return p.trimName();
}

bool shownIsStoredSlot(int program) { return Declaration_Module::EVL_EDIT->trimName() == storedSlotName(program); }

void selectionAroundAFreeze() {
    StallEditor rig;
    if (!rig.server.running()) {
        if (rig.server.expected()) FAIL() << rig.server.why().toStdString();
        GTEST_SKIP() << rig.server.why().toStdString();
    }
    ASSERT_TRUE(rig.trouble.isEmpty()) << rig.trouble.toStdString();
    ASSERT_TRUE(waitFor([] { return MidiTransport::outputReaches(); }))
        << "the port search did not join the instrument";
    rig.window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(rig.window.get()));
    // U-1 03 goes, and the instrument's program is shown.
    rig.chooseInBrowser(2);
    ASSERT_TRUE(waitFor([] { return shownIsStoredSlot(2); })) << "the instrument never answered a selection";

    // U-1 07 chosen as the server froze, before the editor can tell: its
    // messages go into the server's buffer, as does the first knob turned.
    constexpr int program = 6, slew = 77, frequency = 63;
    std::map<int, std::vector<int>> made;  // by NRPN number
    const auto turn = [&made](int index, int value) {
        EditRoad::write(index, value);
        made[Zud_2_Module::ParV[size_t(index)].NRPN()].push_back(Zud_2_Module::face(index).xValue);
    };
    const qsizetype from = rig.heard.size();
    const quint64 mark = MidiTransport::sendMark();
    rig.server.freeze();
    rig.chooseInBrowser(program);
    turn(slew, 20);
    ASSERT_TRUE(waitFor([] { return !MidiTransport::outputReaches(); })) << "the freeze was never seen";
    turn(slew, 30);
    turn(frequency, 40);
    // The freeze lasts until the editor gave up waiting for the server to
    // vouch for the selection: it may have left.
    const std::optional<SendFate> fate = fateFrom(mark, kHangGuardMs);
    ASSERT_TRUE(fate.has_value());
    EXPECT_EQ(fate, SendFate::MayHaveLeft);
    rig.server.thaw();
    ASSERT_TRUE(waitFor([] { return MidiTransport::outputReaches(); })) << "the output never came back";
    turn(frequency, 50);

    const int channel = MidiTransport::state().MIDI_CH;
    const QByteArray bankSelect =
        QByteArray(1, char(Midi::kControlChange | channel)) + char(Midi::kCcBankSelect) + '\0';
    const QByteArray programChange = QByteArray(1, char(Midi::kProgramChange | channel)) + char(program);
    const QByteArray request = QByteArray::fromHex("F00135050006F7");
    // The reply to the request can be shown before the instrument's line
    // about the request has come through the pipe: the lines are waited for.
    EXPECT_TRUE(waitFor([&] {
        return rig.nrpns.endAs(made) && shownIsStoredSlot(program) && rig.timesHeard(bankSelect, from) > 0 &&
               rig.timesHeard(programChange, from) > 0 && rig.timesHeard(request, from) > 0;
    })) << "the instrument does not hold what the panel shows";
    EXPECT_EQ(rig.timesHeard(bankSelect, from), 1);
    EXPECT_EQ(rig.timesHeard(programChange, from), 1);
    EXPECT_EQ(rig.timesHeard(request, from), 1);
    EXPECT_EQ(rig.nrpns.outOfOrder(made), "");

    // The instrument's edit buffer, asked for now, is what the panel shows.
    const QByteArray panel = Declaration_Module::EVL_EDIT->Data;
    bool answered = false;
    const Registration shown = ParameterEvents::subscribe({}, [&answered] { answered = true; });
    KLR_MIDI_Module::Dump_Request(KLR_MIDI_Module::kRequestEdit, 0, 0);
    ASSERT_TRUE(waitFor([&] { return answered; })) << "the instrument never sent its edit buffer";
    EXPECT_TRUE(Declaration_Module::EVL_EDIT->Data == panel) << "the instrument holds another sound than the panel";
}

}  // namespace

// Run in a process of its own by the case below.
TEST(JackSelectionStallChild, AProgramChosenAsTheServerFroze) {
    if (qgetenv(kSelectionChild) != "browser") GTEST_SKIP() << "started only by JackSelectionStall.*";
    selectionAroundAFreeze();
}

TEST(JackSelectionStall, AProgramChosenAndKnobsTurnedAroundAFreezeEndAsThePanelShowsNothingTwice) {
    runChildCase(kSelectionChild, QStringLiteral("browser"), "JackSelectionStallChild.AProgramChosenAsTheServerFroze",
                 kSelectionDeadlineMs, ChildShm::Own);
}
