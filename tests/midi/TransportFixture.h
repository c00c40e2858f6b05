#pragma once
// Shared by the transport tests: an output that records what it is handed,
// and links that record what the transport asks of the rest of the editor.

#include "midi/MIDI_Module.h"
#include "midi/MidiDeclarations.h"
#include "midi/MidiLinks.h"
#include "midi/MidiPort.h"
#include "midi/ModuleNew.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QStringList>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

// Readable failure output for texts and byte strings.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QByteArray& b, std::ostream* os) { *os << b.toHex(' ').toStdString(); }

class TransportRecordingOutput : public MidiOutput {
public:
    QList<QByteArray> packets;
    QString portName() const override { return QStringLiteral("test:out"); }
    bool send(const QByteArray& bytes) override {
        packets.append(bytes);
        return true;
    }
    QByteArray joined() const {
        QByteArray all;
        for (const auto& p : packets) all += p;
        return all;
    }
};

// Records every link call as a line of text, in order ("out", "in",
// "voice 230 1 gonot=1", ...), so a test reads the order of events.
struct LinkLog {
    QStringList lines;
    std::vector<std::pair<int, int>> voices;

    void install() {
        auto& l = midiLinks();
        l.triggerIn = [this] { lines << "in"; };
        l.triggerOut = [this] { lines << "out"; };
        l.triggerKbd = [this] { lines << "kbd"; };
        l.showSeqPlay = [this](int v) { lines << QStringLiteral("play %1").arg(v); };
        l.showSeqRecord = [this](int v) { lines << QStringLiteral("record %1").arg(v); };
        l.showVolume = [this](int v) { lines << QStringLiteral("volume %1").arg(v); };
        l.pianoNoteOn = [this](int n) { lines << QStringLiteral("noteOn %1").arg(n); };
        l.pianoNoteOff = [this](int n) { lines << QStringLiteral("noteOff %1").arg(n); };
        l.pianoNoteOnR = [this](int n) { lines << QStringLiteral("noteOnR %1").arg(n); };
        l.pianoNoteOffR = [this](int n) { lines << QStringLiteral("noteOffR %1").arg(n); };
        l.globalParameter = [this](int n, int v) { lines << QStringLiteral("global %1 %2").arg(n).arg(v); };
        l.selectBankProgram = [this](int b, int p, bool s) {
            lines << QStringLiteral("select %1 %2 %3").arg(b).arg(p).arg(s ? "send" : "quiet");
        };
        l.sysexReceived = [this](const QByteArray& m) {
            lines << QStringLiteral("sysex %1").arg(QString::fromLatin1(m.toHex(' ').toUpper()));
        };
        l.startEditBufferRequestTimer = [this] { lines << "timer1"; };
        l.setupWindowOffLine = [this] { lines << "offline"; };
        l.showSetupWindow = [this] { lines << "setup"; };
        l.startPortSearch = [this] { lines << "search"; };
        l.armOnLineTimer = [this] { lines << "online-check"; };
        l.readWriteMidiPreferences = [this](const QString& rw) { lines << "prefs " + rw; };
        l.message = [this](const QString& t) { lines << "message " + t; };
        l.setParVoiceChange = [this](int i, int v) {
            voices.emplace_back(i, v);
            lines << QStringLiteral("voice %1 %2 gonot=%3").arg(i).arg(v).arg(Declarations::GONOT ? 1 : 0);
        };
    }
    void clear() {
        lines.clear();
        voices.clear();
    }
    int count(const QString& line) const { return int(lines.count(line)); }
};

inline QByteArray hex(const char* text) { return QByteArray::fromHex(text); }

// Runs the event loop until the condition holds or the time is up.
template <typename Pred>
bool waitFor(Pred done, int ms = 2000) {
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// The transport as start-up leaves it: default links, no input pending,
// the packet road, echo suppression off, global channel 1.
inline void resetTransport() {
    resetMidiLinks();
    ModuleNew::resetLinks();
    MIDI_Module::resetInput();
    Declarations::MACX = true;
    Declarations::GONOT = false;
    Key_Piano_Module::MIDI_CH = 0;
    Key_Piano_Module::VPiano_Win = false;
}

class TransportTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetTransport();
        out = std::make_shared<TransportRecordingOutput>();
        MidiPorts::setOutput(out);
        log.install();
        // The router stores through the edit buffer; here a voice byte is
        // recorded where the receiver would store it.
        ModuleNew::links().setParamChange = [](int i, int v) {
            if (i <= 230 && midiLinks().setParVoiceChange) midiLinks().setParVoiceChange(i, v);
        };
    }
    void TearDown() override { MidiPorts::setOutput(nullptr); }

    std::shared_ptr<TransportRecordingOutput> out;
    LinkLog log;
};
