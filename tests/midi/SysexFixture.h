#pragma once
// Recorders for the SysEx tests: an output port that keeps what was sent, and
// a recorder that remembers every call the protocol made to other subsystems.

#include "base/Declarations.h"
#include "midi/MidiOutQueue.h"
#include "midi/MidiPort.h"
#include "midi/N_o_t_e_s.h"
#include "midi/SysexPorts.h"
#include "midi/TransportPorts.h"
#include "model/Declaration_Module.h"
#include "model/QRN_program.h"
#include "model/ZERU_5_Module.h"
#include "sim/ZeruSim.h"
#include "sim/ZeruSimPort.h"
#include "support/SeamRecorders.h"

#include <gtest/gtest.h>
#include <QStringList>
#include <memory>
#include <vector>

// The transport cuts a long SysEx into chunks; like a real port, the
// recorder joins them, so `sent` holds whole messages.
class RecordingOutput final : public MidiOutput {
public:
    std::vector<QByteArray> sent;
    QString portName() const override { return QStringLiteral("recorder"); }
    bool send(const QByteArray& bytes) override {
        for (const QByteArray& whole : joiner.feed(bytes)) sent.push_back(whole);
        return true;
    }
    SysexJoiner joiner;
};

// Every call the protocol makes upwards as one line of text, in order, so a
// test can check the order. The on-line check shows as "onLineTest" when it
// arms the check timer, a model switch as "lfoLayout" when the LFO panel is
// asked to take its new places.
class SysexRecorder : public OnLineTimerPort,
                      public SetupWindowPort,
                      public GlobalPanelPort,
                      public LfoLayoutPort,
                      public ReceiveWindowPort,
                      public LibraryAddPort,
                      public PhantomAddPort,
                      public WriteWindowPort,
                      public ProgramClipboardPort,
                      public SingleProgramSavePort,
                      public DumpWatchdogPort {
public:
    QStringList calls;
    QByteArray libraryBlock;
    QByteArray savedDump;
    QByteArray clipboard;
    bool gonotSeenInHandler = false;
    std::function<void(int, int, int)> onFireRequest;

    void armOnLineTimer() override { calls << "onLineTest"; }
    void setupWindowOnLine() override { calls << "setupWindowOnLine"; }
    void setupWindowStatus(const QString& t) override { calls << "status:" + t; }
    void rescaleLfoPanel() override { calls << QStringLiteral("lfoLayout:%1").arg(ModelSelect::MODEL_ID); }
    void globalDump(const QByteArray& m) override {
        gonotSeenInHandler = Declarations::GONOT;
        calls << QStringLiteral("globalDump:%1").arg(m.size());
    }
    void receiveStatus(const QString& t) override { calls << "recStatus:" + t; }
    void receiveProgress(int v) override { calls << QStringLiteral("recProgress:%1").arg(v); }
    void receiveFireRequest(int type, int bank, int prog) override {
        calls << QStringLiteral("fireReq:%1,%2,%3").arg(type).arg(bank).arg(prog);
        if (onFireRequest) onFireRequest(type, bank, prog);
    }
    void closeReceiveWindow() override { calls << "closeReceive"; }
    void addToLibrary(const QByteArray& block, int category) override {
        calls << QStringLiteral("library:%1").arg(category);
        libraryBlock = block;
    }
    bool addToPhantom(const QString& name, int category, bool ask) override {
        calls << QStringLiteral("phantom:%1:%2:%3").arg(name).arg(category).arg(ask ? "ask" : "quiet");
        return true;
    }
    void showWriteWindow() override { calls << "writeWindow"; }
    void copyToClipboard(const QRN_program& p) override {
        calls << "clipboard";
        clipboard = p.Data;
    }
    bool saveSingleProgramAs(const QByteArray& dump, const QString& name) override {
        calls << "save:" + name;
        savedDump = dump;
        return true;
    }
    void armDumpWatchdog() override { calls << "watchdog"; }

    // Receives every port of the protocol until the recorder goes.
    void join() {
        joined.clear();
        joined.push_back(N_o_t_e_s::onLineTimerPort.install(static_cast<OnLineTimerPort&>(*this)));
        joined.push_back(MIDI_Module::setupWindowPort.install(static_cast<SetupWindowPort&>(*this)));
        joined.push_back(MIDI_Module::globalPanelPort.install(static_cast<GlobalPanelPort&>(*this)));
        joined.push_back(ZERU_5_Module::lfoLayoutPort.install(static_cast<LfoLayoutPort&>(*this)));
        joined.push_back(KLR_MIDI_Module::dumpWatchdogPort.install(static_cast<DumpWatchdogPort&>(*this)));
        joined.push_back(Program_Module::receiveWindowPort.install(static_cast<ReceiveWindowPort&>(*this)));
        joined.push_back(Program_Module::libraryAddPort.install(static_cast<LibraryAddPort&>(*this)));
        joined.push_back(Program_Module::phantomAddPort.install(static_cast<PhantomAddPort&>(*this)));
        joined.push_back(Program_Module::writeWindowPort.install(static_cast<WriteWindowPort&>(*this)));
        joined.push_back(Program_Module::clipboardPort.install(static_cast<ProgramClipboardPort&>(*this)));
        joined.push_back(Program_Module::singleProgramSavePort.install(static_cast<SingleProgramSavePort&>(*this)));
    }

    static std::shared_ptr<SysexRecorder> install() {
        auto h = std::make_shared<SysexRecorder>();
        h->join();
        return h;
    }

private:
    std::vector<Registration> joined;
};

// A fresh mirror and edit buffer of distinct programs, so that any change shows.
inline void fillMirror() {
    for (int b = 0; b < Declaration_Module::MirrorBanks; ++b)
        for (int p = 0; p < Declaration_Module::MirrorPrograms; ++p) {
            auto prog = std::make_shared<QRN_program>();
            prog->SetData(QByteArray(QRN_program::BlockSize, char(b * 7 + p)));
            Declaration_Module::TX5_PROG[size_t(b)][size_t(p)] = prog;
        }
    Declaration_Module::EVL_EDIT = std::make_shared<QRN_program>();
    Declaration_Module::EVL_EDIT->SetData(QByteArray(QRN_program::BlockSize, char(0x55)));
}

// A copy of every block of the mirror and the edit buffer, to compare after.
inline std::vector<QByteArray> snapshotState() {
    std::vector<QByteArray> s;
    for (const auto& bank : Declaration_Module::TX5_PROG)
        for (const auto& p : bank) s.push_back(p ? p->Data : QByteArray());
    s.push_back(Declaration_Module::EVL_EDIT ? Declaration_Module::EVL_EDIT->Data : QByteArray());
    return s;
}
