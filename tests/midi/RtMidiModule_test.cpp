// The RtMidi module is found where the build and the installation put it,
// relative to the program; a module of another interface or version is
// refused; a port that cannot reach its server is reported closed instead of
// throwing; the JACK library's error texts allocate nothing once a port was made.
#include "midi/ui/RtMidiClient.h"
#include "support/ChildCase.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QtGlobal>
#include <atomic>
#include <cerrno>
#include <clocale>
#include <cstddef>
#include <cstring>
#include <string>
#include <utility>

TEST(RtMidiModuleTest, LoadsFromBesideTheProgram) { EXPECT_EQ(RtMidiPorts::moduleProblem(), QString()); }

TEST(RtMidiModuleTest, AModuleOfAnotherInterfaceOrVersionIsRefused) {
    using RtMidiLink::Interface;
    using RtMidiLink::kInterfaceId;
    using RtMidiLink::kInterfaceVersion;
    const Interface ours{kInterfaceId, kInterfaceVersion};
    EXPECT_EQ(RtMidiPorts::interfaceProblem(&ours), QString());

    const Interface older{kInterfaceId, kInterfaceVersion - 1};
    const Interface newer{kInterfaceId, kInterfaceVersion + 1};
    const Interface foreign{"someone.else.Midi", kInterfaceVersion};
    const Interface unnamed{nullptr, kInterfaceVersion};
    const std::pair<const Interface*, QString> refused[] = {
        {&older, QStringLiteral("zeru5-rtmidi is zeru5.midi.RtMidiLink version %1; this editor needs "
                                "zeru5.midi.RtMidiLink version %2")
                     .arg(kInterfaceVersion - 1)
                     .arg(kInterfaceVersion)},
        {&newer, QStringLiteral("version %1;").arg(kInterfaceVersion + 1)},
        {&foreign, QStringLiteral("zeru5-rtmidi is someone.else.Midi version")},
        {&unnamed, QStringLiteral("zeru5-rtmidi does not say what it is; this editor needs zeru5.midi.RtMidiLink")},
        {nullptr, QStringLiteral("does not say what it is")},
    };
    for (const auto& [described, told] : refused) {
        const QString problem = RtMidiPorts::interfaceProblem(described);
        EXPECT_TRUE(problem.contains(told)) << problem.toStdString();
    }
}

TEST(RtMidiModuleTest, AClientWithoutItsServerIsClosedAndListsNothing) {
    qputenv("JACK_NO_START_SERVER", "1");
    qputenv("JACK_DEFAULT_SERVER", "zeru5-no-such-server");
    const auto client = RtMidiPorts::makeClient(RtMidiPorts::Api::Jack);
    EXPECT_FALSE(client->isOpen());
    EXPECT_TRUE(client->sourceNames().isEmpty());
    EXPECT_EQ(client->openDestination(QStringLiteral("a:b")), nullptr);
    qunsetenv("JACK_DEFAULT_SERVER");
    qunsetenv("JACK_NO_START_SERVER");
}

// JACK's library formats its errors with strerror on threads of its own, at
// the moment a server goes away, and a client's close cancels those threads
// wherever they are. A strerror that allocates can be cancelled holding the
// allocator's lock, and then every allocation of the process waits forever.
// So once the module has made a port, strerror allocates nothing, whatever
// the user's language. The sanitizers' allocation hooks count the
// allocations; the case runs in a process of its own, started in a language
// other than C, as the module sets the C library's messages once a process.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, std::size_t),
                                                         void (*)(const volatile void*)) __attribute__((weak));

namespace {
constexpr char kErrorTextsChild[] = "ZERU5_TEST_ERROR_TEXTS";

std::atomic<bool> counting{false};
thread_local bool countedHere = false;
std::atomic<int> allocations{0};
void allocated(const volatile void*, std::size_t) {
    if (counting && countedHere) ++allocations;
}
void freed(const volatile void*) {}
}  // namespace

TEST(RtMidiModuleChild, OnceAPortWasMadeErrorTextsAllocateNothing) {
    if (qgetenv(kErrorTextsChild) != "1") GTEST_SKIP() << "started only by RtMidiModuleTest.*";
    if (!__sanitizer_install_malloc_and_free_hooks) GTEST_SKIP() << "no allocation hooks in this build";
    ASSERT_STRNE(std::setlocale(LC_MESSAGES, nullptr), "C") << "the process was to start in another language";
    qputenv("JACK_NO_START_SERVER", "1");
    qputenv("JACK_DEFAULT_SERVER", "zeru5-no-such-server");
    RtMidiPorts::makeClient(RtMidiPorts::Api::Jack);
    ASSERT_NE(__sanitizer_install_malloc_and_free_hooks(&allocated, &freed), 0);
    countedHere = true;
    counting = true;
    for (const int error : {EIO, ECONNRESET, ENOENT, EPIPE, EAGAIN, 0}) {
        [[maybe_unused]] const char* volatile text = std::strerror(error);
    }
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
}

TEST(RtMidiModuleTest, OnceAPortWasMadeErrorTextsAllocateNothing) {
    const QByteArray language = qgetenv("LC_ALL");
    qputenv("LC_ALL", "C.UTF-8");
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    startChildCase(child, kErrorTextsChild, QStringLiteral("1"),
                   "RtMidiModuleChild.OnceAPortWasMadeErrorTextsAllocateNothing");
    if (language.isNull())
        qunsetenv("LC_ALL");
    else
        qputenv("LC_ALL", language);
    ASSERT_TRUE(child.waitForStarted());
    ASSERT_TRUE(child.waitForFinished(120000));
    const std::string output = child.readAll().toStdString();
    if (output.find("no allocation hooks in this build") != std::string::npos) GTEST_SKIP() << output;
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output;
    EXPECT_EQ(child.exitCode(), 0) << output;
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
}
