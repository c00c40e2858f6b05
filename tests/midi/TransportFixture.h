#pragma once
// Shared by the transport tests: an output that records what it is handed,
// and a log of what the transport asks of the windows above it.

#include "base/ViewHooks.h"
#include "midi/MIDI_Module.h"
#include "midi/MidiDeclarations.h"
#include "midi/MidiPort.h"
#include "midi/ModuleNew.h"
#include "midi/N_o_t_e_s.h"
#include "midi/TransportPorts.h"
#include "model/Declaration_Module.h"
#include "model/EditRoad.h"
#include "model/ParameterEvents.h"
#include "model/QRN_program.h"
#include "model/Zud_2_Module.h"
#include "support/HangGuard.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QStringList>
#include <memory>
#include <optional>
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

// Records what the transport asks of the windows above it as a line of text,
// in order ("out", "in", "voice 230 1 gonot=1", ...), so a test reads the
// order of events. A received voice parameter runs the real road into the
// edit buffer and is seen where it reaches the screen.
struct LinkLog : MidiLampsPort,
                 MidiPanelsPort,
                 PianoPort,
                 GlobalPanelPort,
                 SelectionPort,
                 EditBufferRequestPort,
                 SetupWindowPort,
                 MidiSettingsPort,
                 OnLineTimerPort,
                 ViewHooks {
    QStringList lines;
    std::vector<std::pair<int, int>> voices;
    // Called for each voice parameter shown, before it is logged.
    std::function<void(int index)> onVoice;
    // The settings file as the test has it ("R" or "W"), after the line is logged.
    std::function<void(const QString& mode)> settings;
    // Called when the set-up window's status changes, after the line is logged.
    std::function<void()> onStatus;

    void triggerIn() override { lines << "in"; }
    void triggerOut() override { lines << "out"; }
    void triggerKbd() override { lines << "kbd"; }
    void showSeqPlay(int v) override { lines << QStringLiteral("play %1").arg(v); }
    void showSeqRecord(int v) override { lines << QStringLiteral("record %1").arg(v); }
    void showVolume(int v) override { lines << QStringLiteral("volume %1").arg(v); }
    void pianoNoteOn(int n) override { lines << QStringLiteral("noteOn %1").arg(n); }
    void pianoNoteOff(int n) override { lines << QStringLiteral("noteOff %1").arg(n); }
    void pianoNoteOnR(int n) override { lines << QStringLiteral("noteOnR %1").arg(n); }
    void pianoNoteOffR(int n) override { lines << QStringLiteral("noteOffR %1").arg(n); }
    void globalParameter(int n, int v) override { lines << QStringLiteral("global %1 %2").arg(n).arg(v); }
    void selectBankProgram(int b, int p, bool s) override {
        lines << QStringLiteral("select %1 %2 %3").arg(b).arg(p).arg(s ? "send" : "quiet");
    }
    void startEditBufferRequestTimer() override { lines << "timer1"; }
    void setupWindowOffLine() override { lines << "offline"; }
    void showSetupWindow() override { lines << "setup"; }
    void setupWindowStatus(const QString& text) override {
        lines << "status" + text.section(QLatin1Char(':'), 1);
        if (onStatus) onStatus();
    }
    void startPortSearch() override { lines << "search"; }
    void armOnLineTimer() override { lines << "online-check"; }
    bool readWriteMidiSettings(const QString& rw) override {
        lines << "prefs " + rw;
        if (settings) settings(rw);
        return true;
    }
    void voiceHeard(int index) {
        if (!EditRoad::onVoicePanel(index)) return;
        if (onVoice) onVoice(index);
        const int v = Zud_2_Module::ParV[size_t(index)].xValue();
        voices.emplace_back(index, v);
        lines << QStringLiteral("voice %1 %2 gonot=%3").arg(index).arg(v).arg(Declarations::GONOT ? 1 : 0);
    }

    void install() {
        joined.clear();
        joined.push_back(MIDI_Module::lampsPort.install(static_cast<MidiLampsPort&>(*this)));
        joined.push_back(MIDI_Module::panelsPort.install(static_cast<MidiPanelsPort&>(*this)));
        joined.push_back(MIDI_Module::pianoPort.install(static_cast<PianoPort&>(*this)));
        joined.push_back(MIDI_Module::globalPanelPort.install(static_cast<GlobalPanelPort&>(*this)));
        joined.push_back(MIDI_Module::selectionPort.install(static_cast<SelectionPort&>(*this)));
        joined.push_back(MIDI_Module::editBufferRequestPort.install(static_cast<EditBufferRequestPort&>(*this)));
        joined.push_back(MIDI_Module::setupWindowPort.install(static_cast<SetupWindowPort&>(*this)));
        joined.push_back(MIDI_Module::settingsPort.install(static_cast<MidiSettingsPort&>(*this)));
        joined.push_back(N_o_t_e_s::onLineTimerPort.install(static_cast<OnLineTimerPort&>(*this)));
        joined.push_back(View::port.install(static_cast<ViewHooks&>(*this)));
        joined.push_back(ParameterEvents::subscribe([this](int index, int) { voiceHeard(index); }));
    }
    void clear() {
        lines.clear();
        voices.clear();
    }
    int count(const QString& line) const { return int(lines.count(line)); }

    std::vector<Registration> joined;
};

// The catalogue as the transport tests see it: NRPN n (1-952) is voice
// parameter n, each taking any 16-bit value and shown on a panel; the real
// catalogue comes back afterwards.
struct PlainCatalogue {
    decltype(Zud_2_Module::PAMP) pamp = Zud_2_Module::PAMP;
    std::unique_ptr<Zud_2_Module::Descriptions> described =
        std::make_unique<Zud_2_Module::Descriptions>(Zud_2_Module::descriptions());
    std::unique_ptr<Zud_2_Module::Faces> shown = std::make_unique<Zud_2_Module::Faces>(Zud_2_Module::faces());
    PlainCatalogue() {
        Zud_2_Module::buildCatalogue([](Zud_2_Module::Descriptions& d) {
            for (int i = 0; i <= 230; ++i) {
                d[size_t(i)] = ParDesc{};
                d[size_t(i)].xIndex = i;
                d[size_t(i)].Section = 1;
                d[size_t(i)].Max = 0xFFFF;
            }
        });
        for (int n = 0; n < int(Zud_2_Module::PAMP.size()); ++n)
            Zud_2_Module::PAMP[size_t(n)] = n >= 1 && n <= 952 ? n : -1;
    }
    ~PlainCatalogue() {
        Zud_2_Module::buildCatalogue([this](Zud_2_Module::Descriptions& d) { d = *described; });
        Zud_2_Module::faces() = *shown;
        Zud_2_Module::PAMP = pamp;
    }
};

inline QByteArray hex(const char* text) { return QByteArray::fromHex(text); }

// An identity reply of the keyboard form split where a packet may end; the
// message reached the protocol whole when the log shows "status 1.2".
inline const char* const kIdentityHead = "F07E7F";
inline const char* const kIdentityRest = "060201350000000102F7";

// Runs the event loop until the condition holds or the time is up.
template <typename Pred>
bool waitFor(Pred done, int ms = kHangGuardMs) {
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// What the transport tells became of what was sent from `mark` on, once it
// tells it, within the time; none when it did not tell in time.
inline std::optional<SendFate> fateFrom(quint64 mark, int ms) {
    const auto fate = std::make_shared<std::optional<SendFate>>();  // outlives a late answer
    MidiTransport::whenLeft(mark, [fate](SendFate f) { *fate = f; });
    waitFor([&] { return fate->has_value(); }, ms);
    return *fate;
}

// The transport as start-up leaves it: no input pending, the packet road,
// echo suppression off, global channel 1.
inline void resetTransport() {
    MIDI_Module::resetInput();
    MidiTransport::state().MACX = true;
    Declarations::GONOT = false;
    MidiTransport::state().MIDI_CH = 0;
    MidiTransport::state().VPiano_Win = false;
}

class TransportTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetTransport();
        out = std::make_shared<TransportRecordingOutput>();
        MidiPorts::setOutput(out);
        Declaration_Module::EVL_EDIT = std::make_shared<QRN_program>();
        log.install();
    }
    void TearDown() override {
        MidiPorts::setOutput(nullptr);
        Declaration_Module::EVL_EDIT.reset();
    }

    std::shared_ptr<TransportRecordingOutput> out;
    PlainCatalogue catalogue;
    LinkLog log;
};
