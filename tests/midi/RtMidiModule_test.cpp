// The RtMidi module is found where the build and the installation put it,
// relative to the program, and a port that cannot reach its server is
// reported closed instead of throwing.
#include "midi/ui/RtMidiClient.h"

#include <gtest/gtest.h>

#include <QtGlobal>

TEST(RtMidiModuleTest, LoadsFromBesideTheProgram) { EXPECT_EQ(RtMidiPorts::moduleProblem(), QString()); }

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
