/*
 * Turns global values into text and menus, reads the global dump and routes incoming global NRPNs.
 * Received values go into MAIN_PAR and reach the panel only through Par_SetValue, which sets the
 * control without sending and asks panelView to redraw it. The channel (index 2) also sets the
 * transmit channel through applyChannelRule and, when Win_MIDI_IO is 1, the set-up window's
 * chooser. The value menus rely on MainValDes returning an empty text past a global's last value.
 */
#include "globals/Global_Module.h"

#include "base/Seams.h"
#include "base/StateReset.h"
#include "midi/MIDI_Module.h"

#include <vector>

namespace Global_Module {
namespace {

// clang-format off
const char* const kTunings[kTuningCount] = {
    "Equal Temperam.", "HrmA1-60", "HrmA-12T", "Meantone", "1/4 Tone Equal Temp.", "19 Tone Equal Temp.",
    "31 Tone Equal Temp.", "Pythagorean C", "JI A7/5D", "3-5 Latt A", "3-7 Latt A", "7 Lim Blk C", "Pel Slen B",
    "JI Maj Yam", "JI Min Yam", "Partch 11", "Arabian C", "12 of 19t ET", "12 of 31mean", "Rilay Albion C#",
    "Artusi Lute", "JS Bach WellTemp", "Bulgarian Pipes", "Carlos Alpha", "Carlos Beta", "Carlos Gamma",
    "Carlos SuperJust", "Carlos Jl-24", "Chalmers Jl-1", "Chalmers Jl-3", "Chalmers Jl-4", "Chinese 4th cent",
    "Chinese Lu Scale", "Colonna 1", "Colonna2", "Darreg Jl-19", "Dorian Diatonic", "Duodenarium 12t",
    "Ellis Jl Hrmnium", "Emp Slendro", "Emp Tibetan", "Erlangen Jl", "Euler MOnochord", "Fokker 7lim Jl",
    "Bagpipe G", "Gam UdanMas", "Grady 7lim Jl", "Harm+SubHarm", "Harrison M. Jl F", "Helmholtz Pure",
    "Indian Hindustan", "Indian Carnatic", "Indian Vina", "Jl 7 Lim 12.1", "Jl 7 Lim 12.2", "Jl 7 Lim 12.3",
    "Jl 3+7 lim 17t", "Johnston 11 lim", "Meantone Comma", "Rousseau 1768", "Santur 16y", "Valotti",
    "Young-LM Guitar", "Young-LM WTPnor", "Young-T WellTmp",
};
// clang-format on

struct Texts {
    // The global index whose values these names describe.
    int code;
    // Indexed by value: value 0 takes the first name.
    std::vector<const char*> names;
};
// clang-format off
const Texts kNamedValues[] = {
    {3, {"OFF", "Out", "Out No S/S", "Slave", "Slave Thru", "Slave No S/S"}},
    {4, {"MIDI port", "USB"}},
    {5, {"MIDI 1 port", "MIDI 2 port", "USB", "MIDI ALL", "ALL"}},
    {6, {"OFF", "CC", "NRPN"}},
    {8, {"OFF", "CC", "NRPN"}},
    {11, {"MIDI", "USB"}},
    {12, {"OFF", "MIDI 1", "MIDI 2", "USB", "MIDI ALL", "ALL"}},
    {17, {"All Off", "Key/Wh Off", "ON"}},
    {18, {"Stereo", "Mono"}},
    {19, {"Relative", "PassThru", "Jump"}},
    {20, {"Breath CC2", "Foot CC4", "Exp CC11", "Volume", "LPF Full", "LPF Half"}},
    {21, {"Normal", "Reversed"}},
    {22, {"Sustain", "Arp Hold", "Arp Hold Mom", "Gate+Trigger"}},
    {29, {"Off", "Quantize"}},
};
// clang-format on

QString curve(int value, int last) {
    // Example: curve(2, 3) gives "Curve 3", and curve(4, 3) gives an empty text, which ends the
    // aftertouch menu at four items.
    return value >= 0 && value <= last ? QStringLiteral("Curve ") + QString::number(value + 1) : QString();
}

// Both the range and a built control are needed, so Par_SetValue does nothing before ConstructMain
// has run.
bool validIndex(int index) { return index >= 0 && index < GlobalSlots && MprV[size_t(index)]; }

// A state reset sets every stored value back to 0.
StateReset::Entry resetMe{"Global_Module", [] { MAIN_PAR.fill(0); }};

}  // namespace

QString MasterScale(int value) {
    return value >= 0 && value < kTuningCount ? QString::fromLatin1(kTunings[value]) : QString();
}

// Coarse (0-24) reads -12 to 12 and Fine (0-100) reads -50 to 50. For example, a stored 0 shows
// "-12".
QString MainValDes(int code, int value) {
    switch (code) {
        case 0:
            return QString::number(value - 12);
        case 1:
            return QString::number(value - 50);
        case 2:
            if (value == 0) return QStringLiteral("All Channels");
            return value >= 1 && value <= 16 ? QStringLiteral("Channel ") + QString::number(value) : QString();
        case 24:
            // A value past the last tuning still shows its number.
            return value >= 0 ? QString::number(value + 1) + QStringLiteral(". ") + MasterScale(value) : QString();
        case 26:
            return curve(value, 3);
        case 27:
            return curve(value, 7);
        default:
            break;
    }
    // Globals without a case above take their text from kNamedValues. For example, code 17 with
    // value 2 gives "ON". A code in neither place, or a value past its list, gives an empty text.
    for (const Texts& t : kNamedValues)
        if (t.code == code)
            return value >= 0 && value < int(t.names.size()) ? QString::fromLatin1(t.names[size_t(value)]) : QString();
    return {};
}

// Items are tagged with their values from 0 up, until the first empty text or 65 values. Code 6
// yields three items, and code 24 yields all 65 tunings because its text is never empty. The
// popup's result is returned unchanged.
int Main_Menu_Parameter(int code, int xOffset, int) {
    std::vector<Seams::MenuItem> items;
    for (int v = 0; v < kMenuLongest; ++v) {
        const QString text = MainValDes(code, v);
        if (text.isEmpty()) break;
        Seams::MenuItem item;
        item.text = text;
        item.tag = v;
        items.push_back(item);
    }
    return Seams::menus().popup(items, xOffset);
}

// Only the length and the four header bytes are checked. The closing F7 is not.
bool isGlobalDump(const QByteArray& m) {
    return m.size() >= kShortestDump && m.startsWith(QByteArrayLiteral("\xF0\x01\x35\x0F"));
}

void applyChannelRule(int globalChannel) { MIDI_Module::set_MIDI_cH(globalChannel <= 0 ? 0 : globalChannel - 1); }

void Main_Dump(const QByteArray& message) {
    if (!isGlobalDump(message)) return;
    // The closing F7 lands in the entry after the data, as the instrument's
    // own editor has always stored it; bytes past entry 100 are dropped.
    for (qsizetype k = kDumpDataOffset; k < message.size(); ++k) {
        // The entry counts from the first data byte. A 40-byte message fills entries 0-34, and the
        // last of them holds the F7.
        const qsizetype entry = k - kDumpDataOffset;
        if (entry >= GlobalSlots) break;
        // The cast keeps bytes above 127, such as the F7 (247), positive.
        MAIN_PAR[size_t(entry)] = static_cast<unsigned char>(message.at(k));
    }
    // Data byte 2 is the channel. kShortestDump guarantees it is present, because offset 7 lies
    // inside an 8-byte message.
    applyChannelRule(MAIN_PAR[kChannelIndex]);
    if (MidiTransport::state().Win_MIDI_IO == 1) setupChannelView().showChannel(MAIN_PAR[kChannelIndex]);
    Display_Main();
}

// The NRPN goes out before the switch, so it is sent on the old channel.
void SetMidiChan(int channel) {
    MIDI_Module::Send_NRPN(kChannelNrpn, channel);
    applyChannelRule(channel);
}

// Only indices 0-31 with a control in group 77 count, in ascending order.
std::vector<int> shownControls() {
    std::vector<int> shown;
    for (int i = 0; i < kPanelIndices; ++i)
        if (MprV[size_t(i)] && MprV[size_t(i)]->Group == kGroupGlobal) shown.push_back(i);
    return shown;
}

// Nothing is sent. setValue clamps the value, and the panel then repaints that control.
void Par_SetValue(int index, int value) {
    if (!validIndex(index)) return;
    MprV[size_t(index)]->setValue(value, false);
    panelView().redrawControl(index);
}

void Display_Main() {
    for (int k : shownControls()) Par_SetValue(k, MAIN_PAR[size_t(k)]);
}

void MAIN_Parameter(int number, int value) {
    if (number < kFirstNrpn) return;
    int p = -1;
    // The scan also reaches index 32, and the last control with a matching NRPN wins. p is that
    // control's own global index.
    for (int i = 0; i <= kPanelIndices; ++i)
        if (MprV[size_t(i)] && MprV[size_t(i)]->NRPN == number) p = MprV[size_t(i)]->xIndex;
    // The channel is followed before the range check. Example: NRPN 4098 with value 5 sets
    // transmit channel 4 and stores 5.
    if (p == kChannelIndex) {
        MAIN_PAR[kChannelIndex] = value;
        applyChannelRule(value);
        if (MidiTransport::state().Win_MIDI_IO == 1) setupChannelView().showChannel(value);
    }
    // An NRPN no control carries leaves p at -1, and nothing more happens.
    if (p < 0 || p >= GlobalSlots) return;
    MAIN_PAR[size_t(p)] = value;
    // Only the first shown control with this NRPN is redrawn.
    for (int k : shownControls())
        if (MprV[size_t(k)]->NRPN == number) {
            Par_SetValue(k, value);
            return;
        }
}

}  // namespace Global_Module
