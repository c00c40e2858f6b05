#include "midi/FrontPanelRoad.h"

#include "midi/MIDI_Module.h"
#include "midi/TransportPorts.h"
#include "model/QrNVirCont.h"

#include <memory>

namespace FrontPanelRoad {
namespace {
class TransportActions : public FrontPanelActions {
public:
    void sendVolume(int value) override { MIDI_Module::Send_Volume(MidiTransport::state().MIDI_CH, value, true); }
    void seqStartStop(int state) override { MIDI_Module::Seq_Start_Stop(state, true); }
    void seqRecord(int state) override { MIDI_Module::Seq_Record(state, true); }
    void selectBankProgram(int bank, int program) override {
        MIDI_Module::selectionPort().selectBankProgram(bank, program, true);
    }
};
}  // namespace

Registration install() { return FrontPanel::actions.install(std::make_shared<TransportActions>()); }

}  // namespace FrontPanelRoad
