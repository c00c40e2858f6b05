// The RtMidi module is found where the build and the installation put it,
// relative to the program; a module of another interface or version is
// refused; a port that cannot reach its server is reported closed instead of
// throwing.
#include "midi/ui/RtMidiClient.h"

#include <gtest/gtest.h>

#include <QtGlobal>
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
