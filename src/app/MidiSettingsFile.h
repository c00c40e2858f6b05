#pragma once
// The transport's port choice kept in "qrnklrzeru5.ini": after reading, the
// saved values become the transport's; before writing, the transport's go in.
// The open sequence installs it on MIDI_Module::settingsPort.

#include "midi/TransportPorts.h"

class MidiSettingsFile : public MidiSettingsPort {
public:
    bool readWriteMidiSettings(const QString& mode) override;
};
