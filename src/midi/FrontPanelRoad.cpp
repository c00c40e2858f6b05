#include "midi/FrontPanelRoad.h"

#include "midi/FrontPanelSends.h"
#include "midi/MIDI_Module.h"
#include "midi/TransportPorts.h"
#include "model/QrNVirCont.h"
#include "model/Zud_2_Module.h"

#include <memory>

namespace FrontPanelRoad {
namespace {
// Each control's change goes through FrontPanelSends: while the output
// reaches nothing it is shown and kept, and its value goes once the output
// reaches again. The volume then goes on the channel in force; the run and
// record switches as last set (a sequence started during a stall starts
// when the instrument hears again, as the lit switch says); the selection as
// bank select and program change, and the request of the program unless
// edits made since go after it, without loading the stored program into the
// edit buffer again, so edits made since stay.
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
        FrontPanelSends::change(
            FrontPanel::kBank,
            [bank, program](bool send) { MIDI_Module::selectionPort().selectBankProgram(bank, program, send); },
            [bank, program] {
                // The stored program the request brings would be shown over the
                // edits made since the selection, which go after it: then the
                // edit buffer keeps what the panel shows, and nothing is asked.
                if (FrontPanelSends::followedBy([](int key) { return key >= 0 && key < Zud_2_Module::ParameterCount; }))
                    MIDI_Module::Send_BankProgram(bank, program);
                else
                    MIDI_Module::Send_Selection(bank, program);
            });
    }
};
}  // namespace

Registration install() { return FrontPanel::actions.install(std::make_shared<TransportActions>()); }

}  // namespace FrontPanelRoad
