#pragma once
// Receivers for the transport's ports that hand each call to a test's
// function, installed while the object lives.

#include "base/Port.h"
#include "midi/TransportPorts.h"

#include <functional>
#include <utility>

// The library's selection as a test sees it.
class SelectionRecorder : public SelectionPort {
public:
    explicit SelectionRecorder(std::function<void(int, int, bool)> seen)
        : seen_(std::move(seen)), joined_(MIDI_Module::selectionPort.install(*this)) {}
    void selectBankProgram(int bank, int program, bool send) override { seen_(bank, program, send); }

private:
    std::function<void(int, int, bool)> seen_;
    Registration joined_;
};
