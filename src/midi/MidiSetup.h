#pragma once
// What the MIDI set-up window asks of the MIDI layer, on whichever back end
// start-up chose (MidiTransport::state().MACX): list, connect and disconnect the three
// ports, watch the port counts, search for the instrument's ports, and reset.
//
// Reset belongs here, not to the window: the layer is closed at once (the
// port choice is written first) and opened again after kReopenDelayMs by a
// timer of the layer, so a window closed in between cannot leave MIDI closed.

#include <QString>

class QTimer;

namespace MidiSetup {

inline constexpr int kReopenDelayMs = 500;
// The names the instrument's USB port shows on the ALSA sequencer, compared
// with the lower-cased shown name of each port; a back end that shows it
// otherwise says so (MidiClient::instrumentNames).
inline const QString kSearchInputName = QStringLiteral("zeru 5:zeru 5 midi 1");
inline const QString kSearchOutputName = QStringLiteral("zeru 5:zeru 5 midi 1");

void listPorts();
void connectInput();
void connectOutput();
void connectController();
void disconnectController();
// Switches the controller input off: disconnected, its port and name forgotten.
void forgetController();
void closeLayer();
void openLayer();
// True when the number of inputs or outputs present differs from the last listing.
bool portCountsChanged();

// Connects the last input and the first output of the name the open back end
// expects; polls
// when an output was found. True when it did.
bool searchPorts();

// Closes the layer now and opens it again kReopenDelayMs later.
void reset();
QTimer& reopenTimer();

}  // namespace MidiSetup
