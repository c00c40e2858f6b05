// The quit and the MIDI server line, on ports of our own making through the
// real ports' client: on either road the quit lets every port and client go,
// and when a close never returns (a client's close on a server that stalled)
// the quit still writes every file and the process ends with its status,
// with no static destructor run while the line is inside that close.

#include "TransportFixture.h"

#include "midi/MidiSetup.h"
#include "midi/MidiTransport.h"
#include "midi/ui/RtMidiClient.h"
#include "support/ChildCase.h"
#include "support/StartedEditor.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QProcess>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace {
using RtMidiLink::Direction;

constexpr char kStuckLineMode[] = "ZERU5_TEST_STUCK_LINE";

std::atomic<int> livePorts{0};
std::atomic<bool> closesHang{false};  // from the quit on, in the child
std::atomic<bool> insideClose{false};

// A static object made late is destroyed early at exit: it tells when that
// happens while the line is inside the close, and fails the process.
struct ToldAtExit {
    ~ToldAtExit() {
        if (!insideClose) return;
        std::fputs("A STATIC DESTRUCTOR RAN WHILE THE SERVER LINE WAS INSIDE A CLOSE\n", stdout);
        std::fflush(stdout);
        std::_Exit(4);
    }
};

// A server with one instrument, whose ports close at once or, once
// closesHang is set, never.
class ServerPort final : public RtMidiLink::Port {
public:
    explicit ServerPort(Direction direction) : direction_(direction) { ++livePorts; }
    ~ServerPort() override {
        if (closesHang) {
            insideClose = true;
            std::mutex mutex;
            std::condition_variable never;
            std::unique_lock lock(mutex);
            never.wait(lock, [] { return false; });
        }
        --livePorts;
    }
    bool failed() const override { return false; }
    unsigned count() override { return 1; }
    std::string name(unsigned) override { return direction_ == Direction::Out ? "Synth:in" : "Synth:out"; }
    bool open(unsigned, const char*) override { return true; }
    RtMidiLink::Sent send(const unsigned char*, std::size_t) override { return RtMidiLink::Sent::Ok; }
    void listen(Arrived, void*) override {}

private:
    Direction direction_;
};

RtMidiLink::Port* makePort(RtMidiLink::Api, Direction direction, const char*) { return new ServerPort(direction); }

class Ports final : public MidiPorts::ClientSource {
public:
    std::unique_ptr<MidiClient> makeClient() override {
        return RtMidiPorts::makeClient(RtMidiPorts::Api::Alsa, &makePort, 60000);
    }
};

// The editor as main starts it on those ports, on the road the environment
// chooses, joined to the instrument as the set-up window joins it.
std::unique_ptr<StartedEditor> startJoined() {
    auto editor =
        std::make_unique<StartedEditor>([](const TempFolders&) {}, QSize{1920, 1080}, std::make_shared<Ports>());
    MidiTransport::State& t = MidiTransport::state();
    t.MIDI_OUT_NUMBER = int(t.MIDIPORT_OUT_NAME.indexOf(QStringLiteral("Synth:in"))) - 1;
    t.MIDI_IN_NUMBER = int(t.MIDIPORT_IN_NAME.indexOf(QStringLiteral("Synth:out"))) - 1;
    MidiSetup::connectOutput();
    MidiSetup::connectInput();
    return editor;
}

int quitByTheMenu(StartedEditor& editor) {
    editor.prompt->yesNoAnswers = {true};
    QTimer::singleShot(0, [&] { StartedEditor::choose(*editor.window, QStringLiteral("FileQuit")); });
    return StartedEditor::runUntilQuit();
}

// The road main takes from ZERU5_MIDI_BACKEND, for the object's life.
struct Road {
    explicit Road(bool longMessages) {
        if (longMessages) qputenv("ZERU5_MIDI_BACKEND", "pc");
    }
    ~Road() { qunsetenv("ZERU5_MIDI_BACKEND"); }
};
}  // namespace

// The road: true the long-message one.
class ServerLineAtQuitOnRoad : public ::testing::TestWithParam<bool> {};

TEST_P(ServerLineAtQuitOnRoad, TheQuitLetsEveryPortAndClientGo) {
    const Road road(GetParam());
    const auto editor = startJoined();
    ASSERT_EQ(MidiTransport::state().MACX, !GetParam());
    ASSERT_TRUE(MidiTransport::outputOpen());
    ASSERT_GE(livePorts.load(), 3) << "a lister, the output and the input";
    EXPECT_EQ(quitByTheMenu(*editor), 0);
    EXPECT_TRUE(waitFor([] { return livePorts == 0; }, 30000)) << livePorts << " ports still open after the quit";
    EXPECT_TRUE(RtMidiPorts::lineAtRest(std::chrono::milliseconds(30000)));
}

INSTANTIATE_TEST_SUITE_P(Roads, ServerLineAtQuitOnRoad, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "LongMessages" : "Packets"; });

// Run in a process of its own by the case below.
TEST(ServerLineAtQuitChild, TheQuitSavesAndTheProcessEndsWhileACloseHangs) {
    const QByteArray mode = qgetenv(kStuckLineMode);
    if (mode.isEmpty()) GTEST_SKIP() << "started only by ServerLineAtQuit.*";
    const Road road(mode == "long-message road");
    const auto editor = startJoined();
    ASSERT_TRUE(MidiTransport::outputOpen());
    static const ToldAtExit told;
    closesHang = true;
    EXPECT_EQ(quitByTheMenu(*editor), 0);
    ASSERT_TRUE(waitFor([] { return insideClose.load(); }, 30000)) << "the quit closed no port";
    const QStringList files = QDir(editor->folders.prefs()).entryList(QDir::Files);
    for (const char* f : {"qrnklrzeru5.ini", "ZERU5_user.dat", "ZERU5_factory.dat", "didu5did.ini",
                          "za5phantombanks.dat", "duru5vur.ini", "zeru5rf.ini"})
        EXPECT_TRUE(files.contains(QString::fromLatin1(f))) << f << " in " << files.join(' ').toStdString();
}

TEST(ServerLineAtQuit, TheProcessEndsWithItsStatusWhileTheLineIsInsideACloseThatNeverReturns) {
    for (const char* mode : {"packet road", "long-message road"}) {
        SCOPED_TRACE(mode);
        QProcess child;
        startChildCase(child, kStuckLineMode, QString::fromLatin1(mode),
                       "ServerLineAtQuitChild.TheQuitSavesAndTheProcessEndsWhileACloseHangs");
        ASSERT_TRUE(child.waitForStarted());
        // Far beyond what the quit needs: a guard against a hang only.
        const bool ended = child.waitForFinished(240000);
        if (!ended) child.kill();
        const QString output = QString::fromLocal8Bit(child.readAllStandardOutput() + child.readAllStandardError());
        ASSERT_TRUE(ended) << "the process did not end\n" << output.toStdString();
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
        EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
        EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
    }
}
