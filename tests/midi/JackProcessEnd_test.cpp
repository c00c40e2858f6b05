// The process's JACK client told that its server went, as JACK's library
// tells it on the client's notification thread at any moment, the process's
// end included: that thread starts no thread of ours (one started while the
// process ends may begin after the end unloaded or freed what it runs), and
// once the quit's close returned no thread the client brought is left.
//
// The telling: this program defines JACK's registration of the shutdown
// callback itself and exports it (tests/CMakeLists.txt), so the module's call
// reaches it first; it notes the callback and passes the call on to JACK's
// own. The case calls the noted callback on a thread of its own, as JACK's
// library would.

#include "TransportFixture.h"

#include "midi/MidiPort.h"
#include "midi/ui/RtMidiClient.h"
#include "support/ChildCase.h"
#include "support/JackServer.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <jack/jack.h>
#include <QDir>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

// Named: the JACK test files are built as one unit.
namespace ProcessEndWatch {

std::atomic<JackInfoShutdownCallback> noted{nullptr};
std::atomic<void*> notedArg{nullptr};

// The threads of this process now.
int threads() {
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

constexpr char kMode[] = "ZERU5_TEST_PROCESS_END";

}  // namespace ProcessEndWatch

extern "C" void jack_on_info_shutdown(jack_client_t* client, JackInfoShutdownCallback callback, void* arg) {
    using namespace ProcessEndWatch;
    // JACK's own, in the module's scope where JACK's library was loaded.
    static const auto jacks = [] {
        void* library = dlopen("libjack.so.0", RTLD_LAZY | RTLD_NOLOAD);
        return library ? reinterpret_cast<decltype(&jack_on_info_shutdown)>(dlsym(library, "jack_on_info_shutdown"))
                       : nullptr;
    }();
    notedArg = arg;
    noted = callback;
    if (jacks) jacks(client, callback, arg);
}

namespace ProcessEndWatch {

// Run in a process of its own by the case below: the callback marks the
// process's client as lost for good.
TEST(JackProcessEndChild, TheServersGoingStartsNoThreadAndTheQuitsCloseLeavesNone) {
    if (qgetenv(kMode) != "gone") GTEST_SKIP() << "started only by JackProcessEnd.*";
    JackServer::Own server;
    ASSERT_TRUE(server.running()) << server.why().toStdString();
    const int before = threads();
    std::unique_ptr<MidiClient> client = JackServer::Clients().makeClient();
    ASSERT_TRUE(client->isOpen()) << "the process's client did not open";
    const JackInfoShutdownCallback callback = noted;
    ASSERT_NE(callback, nullptr) << "the client asked for no word of its server's going";

    const int open = threads();
    // As JACK's notification thread says it.
    std::thread jacks([&] {
        callback(jack_status_t(JackFailure | JackServerError), "JACK server has been closed", notedArg.load());
    });
    jacks.join();
    EXPECT_EQ(threads(), open) << "the word of the server's going started a thread";

    client.reset();
    ASSERT_TRUE(RtMidiPorts::endServerClients(std::chrono::milliseconds(kHangGuardMs)))
        << "the quit's close did not end: " << RtMidiPorts::lineInside().toStdString();
    EXPECT_TRUE(waitFor([&] { return threads() <= before; }, kHangGuardMs))
        << threads() - before << " threads outlived the quit's close";
}

TEST(JackProcessEnd, TheServersGoingStartsNoThreadAndTheQuitsCloseLeavesNone) {
    if (!qEnvironmentVariableIsSet("ZERU5_JACK_SERVER"))
        GTEST_SKIP() << "the server's command line is not known (run under scripts/with-jack.sh)";
    runChildCase(kMode, QStringLiteral("gone"),
                 "JackProcessEndChild.TheServersGoingStartsNoThreadAndTheQuitsCloseLeavesNone", 240000, ChildShm::Own);
}

}  // namespace ProcessEndWatch
