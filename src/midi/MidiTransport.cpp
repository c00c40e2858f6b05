/*
 * Owns the transport's single State, built on first use, and drives start-up and quit. Start-up
 * refreshes the receive side, picks the road from the environment, loads the labels and channel,
 * then opens that road's back end. The output questions (open, reaches, sendMark, whenLeft) all go
 * through roadPort, which takes MidiPorts' output on the packet road and the long-message module's
 * own port otherwise. A StateReset entry returns the state to its start values.
 */
#include "midi/MidiTransport.h"
#include "base/StateReset.h"

#include "base/Preferences_Module.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_OSX_Module.h"
#include "midi/MIDI_PC_Module.h"
#include "midi/MidiDeclarations.h"
#include "midi/MidiPort.h"
#include "midi/TransportPorts.h"

#include <QCoreApplication>
#include <QString>

namespace MidiTransport {

State& state() {
    static State transport;
    return transport;
}

void State::init() {
    freshInput();
    chooseRoad();
}

void State::chooseRoad() {
    // The packet road, unless ZERU5_MIDI_BACKEND=pc chooses the long-message
    // road (the back end for hosts whose MIDI has no packets).
    MACX = qEnvironmentVariable("ZERU5_MIDI_BACKEND").compare(QLatin1String("pc"), Qt::CaseInsensitive) != 0;
}

void State::freshInput() {
    // A default-built State supplies the start values, so these fields follow their initialisers
    // without repeating them here.
    const State fresh;
    PRMC = fresh.PRMC;
    CC_MESS = fresh.CC_MESS;
    PAR_MSB = fresh.PAR_MSB;
    PAR_LSB = fresh.PAR_LSB;
    VAL_MSB = fresh.VAL_MSB;
    VAL_LSB = fresh.VAL_LSB;
    PAR_ON = fresh.PAR_ON;
    sMIDIMes = fresh.sMIDIMes;
    sMIDIGathering = fresh.sMIDIGathering;
    runningStatus = fresh.runningStatus;
    dataHave = fresh.dataHave;
}

void State::reset() {
    // The timers are parented to the application, not owned by the state, so each is deleted here
    // before the assignment drops the QPointers; a slot already null deletes nothing.
    for (QPointer<QTimer>* t : {&osUpdateTimer, &volumeTimer, &editBufferRequestTimer, &reopenTimer}) delete t->data();
    *this = State{};
}

QTimer& timer(QPointer<QTimer>& slot, int intervalMs, const std::function<void()>& action) {
    // A null slot (never made, or emptied by reset) gets a fresh timer; otherwise intervalMs and
    // action are ignored and the existing timer is returned.
    if (!slot) {
        slot = new QTimer(QCoreApplication::instance());
        slot->setSingleShot(true);
        slot->setInterval(intervalMs);
        QObject::connect(slot.data(), &QTimer::timeout, action);
    }
    return *slot;
}

void openAtStartUp() {
    state().init();
    Declarations::LoadLabels();
    MIDI_Module::set_MIDI_cH(Preferences_Module::MIDI_Saved.MIDI_CH);
    if (state().MACX)
        MIDI_OSX_Module::Initialize_MIDI_OSX();
    else
        MIDI_PC_Module::Initialize_MIDI_PC();
}

bool saveAtQuit() { return MIDI_Module::settingsPort().readWriteMidiSettings(QStringLiteral("W")); }

void letGoAtQuit() {
    if (state().MACX) {
        MIDI_OSX_Module::MIDI_OUT_OSX_DEACTIVATE();
        MIDI_OSX_Module::MIDI_IN_OSX_DEACTIVATE();
        MIDI_OSX_Module::MIDI_KBD_OSX_DEACTIVATE();
        MIDI_OSX_Module::state().client.reset();
    } else {
        MIDI_PC_Module::MIDI_IN_PC_DEACTIVATE();
        MIDI_PC_Module::MIDI_OUT_PC_DEACTIVATE();
        MIDI_PC_Module::MIDI_KBD_PC_DEACTIVATE();
        MIDI_PC_Module::state().MIDI_PC_CLIENT.reset();
    }
}

namespace {
// The port of the road in use; null when none is open.
MidiOutput* roadPort() {
    // On the packet road an output counts only when MidiPorts has one set, never the fallback port
    // that takes nothing.
    if (state().MACX) return MidiPorts::hasOutput() ? &MidiPorts::output() : nullptr;
    const auto& out = MIDI_PC_Module::state().MIDI_PC_OUTPUT_OUT;
    return out ? out->port() : nullptr;
}
}  // namespace

bool outputOpen() { return roadPort() != nullptr; }

bool outputReaches() {
    const MidiOutput* port = roadPort();
    return port && port->connected();
}

quint64 sendMark() {
    MidiOutput* port = roadPort();
    return port ? port->sendMark() : 0;
}

void whenLeft(quint64 mark, std::function<void(SendFate)> done) {
    if (!done) return;
    // With no port open, done hears NotLeft inside this call rather than on a later turn.
    if (MidiOutput* port = roadPort())
        port->whenLeft(mark, std::move(done));
    else
        done(SendFate::NotLeft);
}

}  // namespace MidiTransport

namespace {
StateReset::Entry resetTransport{"MidiTransport", [] { MidiTransport::state().reset(); }};
}  // namespace
