/*
 * Keeps the one chosen output in a file-local shared pointer and hands callers a reference to it,
 * or to a static port that takes nothing and reports itself unconnected when none is set.
 * makeClient asks the installed client source first and otherwise returns a client that lists and
 * opens nothing, so callers never receive null. A StateReset entry clears the chosen output.
 */
#include "midi/MidiPort.h"
#include "base/StateReset.h"

namespace MidiPorts {
namespace {
class NoOutput final : public MidiOutput {
public:
    QString portName() const override { return {}; }
    bool send(const QByteArray&) override { return false; }
    bool connected() const override { return false; }
};

class NoClient final : public MidiClient {
public:
    bool isOpen() const override { return false; }
    QStringList destinationNames() override { return {}; }
    QStringList sourceNames() override { return {}; }
    std::shared_ptr<MidiOutput> openDestination(const QString&) override { return nullptr; }
    std::unique_ptr<MidiInput> openSource(const QString&, MidiPacketSink) override { return nullptr; }
};

// Shared ownership: setOutput or a reset drops only this reference, not any other holder's.
std::shared_ptr<MidiOutput> g_output;
StateReset::Entry resetPorts{"MidiPorts", [] { g_output.reset(); }};
}  // namespace

MidiOutput& output() {
    // A function-local static, so output() always yields a usable port; its connected() is false,
    // so the base whenLeft answers NotLeft.
    static NoOutput none;
    return g_output ? *g_output : none;
}
bool hasOutput() { return bool(g_output); }
bool outputConnected() { return g_output && g_output->connected(); }
void setOutput(std::shared_ptr<MidiOutput> port) { g_output = std::move(port); }

std::unique_ptr<MidiClient> makeClient() {
    if (auto client = clientSource().makeClient()) return client;
    return std::make_unique<NoClient>();
}
}  // namespace MidiPorts

MidiClient::InstrumentNames MidiClient::instrumentNames() const {
    // The ALSA sequencer (and the in-memory server of the tests) show the
    // device's client and port as the driver names them.
    return {QStringLiteral("zeru 5:zeru 5 midi 1"), QStringLiteral("zeru 5:zeru 5 midi 1")};
}
