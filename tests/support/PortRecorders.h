#pragma once
// Receivers for ports that hand each call to a test's function, installed
// while the object lives.

#include "base/Port.h"
#include "globals/ui/GlobalView.h"
#include "midi/MidiPort.h"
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

// The global view's reminder as a test sees it, in place of the modal box.
class WarningRecorder : public GlobalWarningPort {
public:
    explicit WarningRecorder(std::function<void()> seen)
        : seen_(std::move(seen)), joined_(GlobalView::globalWarningPort.install(*this)) {}
    void showWarning(QWidget*) override { seen_(); }

private:
    std::function<void()> seen_;
    Registration joined_;
};

// An output that takes every send and keeps it: the instrument's port as far
// as a write into a bank slot needs one (a write refuses an output that
// reaches nothing).
class TakingOutput final : public MidiOutput {
public:
    QList<QByteArray> sent;
    QString portName() const override { return QStringLiteral("test:taking"); }
    bool send(const QByteArray& bytes) override {
        sent << bytes;
        return true;
    }
    // Joins a fresh one as the packet road's output; the test's reset lets it go.
    static std::shared_ptr<TakingOutput> join() {
        auto out = std::make_shared<TakingOutput>();
        MidiPorts::setOutput(out);
        return out;
    }
};
