#pragma once
// Shared by the global-settings tests: fresh settings and an output that
// records what the editor sends.

#include "base/Declarations.h"
#include "base/Preferences_Module.h"
#include "globals/Global_Module.h"
#include "midi/MIDI_Module.h"
#include "midi/MidiPort.h"
#include "model/Declaration_Module.h"
#include "model/Zud_2_Module.h"

#include <QStringList>

class SentMidi : public MidiOutput {
public:
    QList<QByteArray> packets;
    QString portName() const override { return QStringLiteral("test:out"); }
    bool send(const QByteArray& b) override {
        packets << b;
        return true;
    }
    // The NRPNs sent, as "status number value".
    QStringList nrpns() const {
        QStringList out;
        for (int i = 0; i + 3 < packets.size(); i += 4)
            out << QStringLiteral("%1 %2 %3")
                       .arg(quint8(packets[i][0]), 0, 16)
                       .arg(quint8(packets[i][2]) * 128 + quint8(packets[i + 1][2]))
                       .arg(quint8(packets[i + 2][2]) * 128 + quint8(packets[i + 3][2]));
        return out;
    }
};

// The controls built afresh, nothing received yet, echo suppression off.
inline void freshGlobals() {
    ModelSelect::MODEL_ID = 54;
    Zud_2_Module::Load_D12_Parameters();
    Global_Module::ConstructMain();
    Global_Module::MAIN_PAR.fill(0);
    Declarations::GONOT = false;
    MidiTransport::state().MIDI_CH = 0;
    Preferences_Module::Pref_Control[0] = 1;
    Preferences_Module::Pref_Control[1] = 0;
}
