#pragma once
// A MIDI output that delivers what the editor sends straight to a simulated
// instrument: install it with MidiPorts::setOutput.

#include "midi/MidiPort.h"
#include "sim/ZeruSim.h"

class ZeruSimPort final : public MidiOutput {
public:
    explicit ZeruSimPort(ZeruSim& sim) : sim_(sim) {}
    QString portName() const override { return ZeruSim::name(); }
    bool send(const QByteArray& bytes) override {
        sim_.receive(bytes);
        return true;
    }

private:
    ZeruSim& sim_;
};
