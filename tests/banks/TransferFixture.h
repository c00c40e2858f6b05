#pragma once
// The simulated instrument joined to the editor for the transfer tests. Its
// replies pass a gate that can drop them for chosen slots or hold them back
// (a late answer) until the test lets them through.

#include "../midi/SysexFixture.h"
#include "../midi/TransportFixture.h"
#include "banks/BankClass.h"
#include "banks/BankReceive.h"
#include "banks/BankReceiveWindow.h"
#include "midi/KLR_MIDI_Module.h"
#include "midi/Program_Module.h"
#include "sim/ZeruSimPort.h"
#include "support/SeamRecorders.h"

#include <QSet>
#include <deque>

struct RecordingReceiveView : ReceiveView {
    QString caption, status;
    QStringList statuses;
    int progress = 0, maximum = 0, completed = 0;
    void setCaption(const QString& t) override { caption = t; }
    void setStatus(const QString& t) override {
        status = t;
        statuses << t;
    }
    void setProgress(int v, int m) override {
        progress = v;
        maximum = m;
    }
    void runComplete() override { ++completed; }
};

struct SimRig {
    ZeruSim sim;
    std::shared_ptr<ScriptedPrompt> prompt = ScriptedPrompt::install();
    std::shared_ptr<RecordingView> view = RecordingView::install();
    QSet<QPair<int, int>> dropped;  // slots whose replies never arrive
    bool holdReplies = false;
    std::deque<QByteArray> held;
    Registration receiveWindow;

    SimRig() {
        fillMirror();
        receiveWindow = BankReceiveWindow::install();
        sim.setReplySink([this](const QByteArray& m, int) {
            if (m.size() > 6 && m.at(3) == 0x02 && dropped.contains({int(m.at(4)), int(m.at(5))})) return;
            if (holdReplies) {
                held.push_back(m);
                return;
            }
            KLR_MIDI_Module::MIDIExclRec(m);
        });
        MidiPorts::setOutput(std::make_shared<ZeruSimPort>(sim));
    }
    void release() {
        if (held.empty()) return;
        const QByteArray m = held.front();
        held.pop_front();
        KLR_MIDI_Module::MIDIExclRec(m);
    }
    // Program requests the instrument received, as (bank, program).
    QList<QPair<int, int>> requests() const {
        QList<QPair<int, int>> r;
        for (const auto& m : sim.receivedSysex())
            if (m.size() == 7 && m.at(3) == 0x05) r.append({int(m.at(4)), int(m.at(5))});
        return r;
    }
};

// Runs the receive's timers, one tick after the other, until nothing is due.
inline void drive(ReceiveRun& run, int ticks = 100000) {
    while (run.running() && ticks-- > 0) {
        if (run.pacer().isActive())
            run.pacer().fireNow();
        else if (run.watchdog().isActive())
            run.watchdog().fireNow();
        else
            break;
    }
}

// Lets the held replies through one by one, each next request paced at once,
// until `program` of the run's bank has been asked for (and is held).
inline void answerUntilAskedFor(SimRig& rig, ReceiveRun& run, int program) {
    for (int p = 0; p < program; ++p) {
        rig.release();
        run.pacer().fireNow();
    }
}

// What a transfer shows, recorded.
struct RecordingTransmitView : TransmitView {
    TransmitRun* run = nullptr;
    QString title, status;
    QStringList statuses;
    int progress = -1, closed = 0;
    bool startEnabled = true;
    void setTitle(const QString& t) override { title = t; }
    void setStatus(const QString& t) override {
        status = t;
        statuses << t;
    }
    void setProgress(int v) override { progress = v; }
    void setStartEnabled(bool e) override { startEnabled = e; }
    void closeWindow() override {
        ++closed;
        if (run) run->Event_Close();
    }
};

// A window stand-in that runs the transfer to its end (or only sets it up).
struct RunningWindow : TransmitWindowPort {
    RecordingTransmitView view;
    std::unique_ptr<TransmitRun> run;
    QList<int> intervals;  // the pace of each transmit tick, and 300 for a bank pause
    bool drive = true;
    void ShowAndSend(int kind, const QList<int>& sources, const QList<int>& destinations, bool autostart) override {
        run = std::make_unique<TransmitRun>(view);
        view.run = run.get();
        run->setUp(kind, sources, destinations);
        if (autostart) run->StartSending();
        if (!drive) return;
        if (!autostart) run->StartSending();
        for (int guard = 0; guard < 10000 && !view.closed; ++guard) {
            if (run->fireTimer().isActive()) {
                intervals << run->fireTimer().interval();
                run->fireTimer().fireNow();
            } else if (run->closeTimer().isActive()) {
                intervals << -run->closeTimer().interval();
                run->closeTimer().fireNow();
            } else if (!waitFor([&] {  // a program that has not yet left our send queue
                           return view.closed || run->fireTimer().isActive() || run->closeTimer().isActive();
                       })) {
                break;
            }
        }
    }
};
