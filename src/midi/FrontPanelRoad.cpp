#include "midi/FrontPanelRoad.h"

#include "midi/FrontPanelSends.h"
#include "midi/MIDI_Module.h"
#include "midi/TransportPorts.h"
#include "model/QrNVirCont.h"

#include <memory>

namespace FrontPanelRoad {
namespace {
// Each control's change goes through FrontPanelSends: while the output
// reaches nothing it is shown and kept, and its value goes once the output
// reaches again. The volume then goes on the channel in force; the run and
// record switches as last set (a sequence started during a stall starts
// when the instrument hears again, as the lit switch says); the bank and
// program buttons choose through the library's selection, which takes the
// road of every chosen program (ProgramSelection).
class TransportActions : public FrontPanelActions {
public:
    void sendVolume(int value) override {
        FrontPanelSends::change(FrontPanel::kVolume, [value](bool send) {
            MIDI_Module::Send_Volume(MidiTransport::state().MIDI_CH, value, send);
        });
    }
    void seqStartStop(int state) override {
        FrontPanelSends::change(FrontPanel::kPlay, [state](bool send) { MIDI_Module::Seq_Start_Stop(state, send); });
    }
    void seqRecord(int state) override {
        FrontPanelSends::change(FrontPanel::kRecord, [state](bool send) { MIDI_Module::Seq_Record(state, send); });
    }
    void selectBankProgram(int bank, int program) override {
        // The library's selection, sent: the road every chosen program takes
        // (ProgramSelection).
        MIDI_Module::selectionPort().selectBankProgram(bank, program, true);
    }
};
}  // namespace

Registration install() { return FrontPanel::actions.install(std::make_shared<TransportActions>()); }

}  // namespace FrontPanelRoad
