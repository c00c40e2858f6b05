/*
 * Routes each set-up action to the back end chosen at start-up: the packet road's module when
 * MidiTransport::state().MACX is set, the long-message road's otherwise. Port counts and names
 * live in the transport state, where the back end's last listing left them. searchPorts matches
 * those names against what the open client reports for the instrument and connects what it finds.
 * reset closes the layer at once and leaves the reopening to a timer owned by the application.
 */
#include "midi/MidiSetup.h"

#include "base/Declarations.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_OSX_Module.h"
#include "midi/MIDI_PC_Module.h"
#include "midi/MidiDeclarations.h"

#include <QCoreApplication>
#include <QTimer>

namespace MidiSetup {
namespace {
bool packetRoad() { return MidiTransport::state().MACX; }

// Only the shown name is lower-cased, so expected must already be lower case.
bool matches(const QString& shown, const QString& expected) { return shown.toLower() == expected; }
}  // namespace

void listPorts() {
    if (packetRoad())
        MIDI_OSX_Module::GetDeviceNamesOSX();
    else
        MIDI_PC_Module::GetDeviceNamesPC();
}

void connectInput() {
    if (packetRoad())
        MIDI_OSX_Module::MIDI_IN_OSX_ACTIVATE();
    else
        MIDI_PC_Module::MIDI_IN_PC_ACTIVATE();
}

void connectOutput() {
    if (packetRoad())
        MIDI_OSX_Module::MIDI_OUT_OSX_ACTIVATE();
    else
        MIDI_PC_Module::MIDI_OUT_PC_ACTIVATE();
}

void connectController() {
    if (packetRoad())
        MIDI_OSX_Module::MIDI_KBD_OSX_ACTIVATE();
    else
        MIDI_PC_Module::MIDI_KBD_PC_ACTIVATE();
}

void disconnectController() {
    if (packetRoad())
        MIDI_OSX_Module::MIDI_KBD_OSX_DEACTIVATE();
    else
        MIDI_PC_Module::MIDI_KBD_PC_DEACTIVATE();
}

void forgetController() {
    disconnectController();
    // A remembered number would show the switch on at the next look while
    // nothing is connected.
    MidiTransport::state().MIDI_KBD_NUMBER = -1;
    MidiTransport::state().MIDI_KBD_STRING.clear();
}

void closeLayer() {
    if (packetRoad())
        MIDI_OSX_Module::KillMIDI_OSX();
    else
        MIDI_PC_Module::KillMIDI_PC();
}

void openLayer() {
    if (packetRoad())
        MIDI_OSX_Module::Initialize_MIDI_OSX();
    else
        MIDI_PC_Module::Initialize_MIDI_PC();
}

static MidiClient* openClient() {
    return packetRoad() ? MIDI_OSX_Module::state().client.get() : MIDI_PC_Module::state().MIDI_PC_CLIENT.get();
}

bool portCountsChanged() {
    MidiClient* client = openClient();
    // With no open client there is nothing to compare against, so no change is reported.
    if (!client) return false;
    return int(client->destinationNames().size()) != MidiTransport::state().MIDIPORT_OUT_COUNT ||
           int(client->sourceNames().size()) != MidiTransport::state().MIDIPORT_IN_COUNT;
}

bool searchPorts() {
    MidiTransport::State& t = MidiTransport::state();
    // Each back end shows the instrument under names of its own.
    const MidiClient* client = openClient();
    const MidiClient::InstrumentNames names =
        client ? client->instrumentNames() : MidiClient::InstrumentNames{kSearchInputName, kSearchOutputName};
    // Name slots are 1-based (port i stands at slot i + 1), hence the minus one; every matching
    // input is connected in turn, so the last match is the one left chosen.
    for (int i = 1; i <= t.MIDIPORT_IN_COUNT; ++i)
        if (matches(t.MIDIPORT_IN_NAME[i], names.source)) {
            t.MIDI_IN_NUMBER = i - 1;
            connectInput();
        }
    for (int j = 1; j <= t.MIDIPORT_OUT_COUNT; ++j)
        if (matches(t.MIDIPORT_OUT_NAME[j], names.destination)) {
            // An output that already reaches the instrument's port is left
            // open: opened again, what is on its way (a dump, a bank's
            // write) would be cut off and reported as maybe sent.
            const bool reachesIt = t.MIDI_OUT_NUMBER == j - 1 && MidiTransport::outputReaches();
            // The number is written even when the port is kept, so the state names the matched
            // output either way.
            t.MIDI_OUT_NUMBER = j - 1;
            if (!reachesIt) connectOutput();
            // Runs for a kept output as well as a reopened one, and the search then stops at this
            // first matching output.
            MIDI_Module::Poll();
            return true;
        }
    return false;
}

QTimer& reopenTimer() {
    // The first call makes the timer with kReopenDelayMs and openLayer; later calls return that
    // same timer, so repeated resets restart one timer instead of stacking reopenings.
    return MidiTransport::timer(MidiTransport::state().reopenTimer, kReopenDelayMs, [] { openLayer(); });
}

void reset() {
    // The close is immediate; openLayer runs on the event loop only after the delay.
    closeLayer();
    reopenTimer().start();
}

}  // namespace MidiSetup
