#include "midi/MidiPort.h"

namespace MidiPorts {
namespace {
class NoOutput final : public MidiOutput {
public:
    QString portName() const override { return {}; }
    bool send(const QByteArray&) override { return false; }
};
std::shared_ptr<MidiOutput> g_output;
}  // namespace

MidiOutput& output() {
    static NoOutput none;
    return g_output ? *g_output : none;
}
bool hasOutput() { return bool(g_output); }
void setOutput(std::shared_ptr<MidiOutput> port) { g_output = std::move(port); }
}  // namespace MidiPorts
