/*
 * Builds each section panel's control list, finds the control under a point, and keeps the shown
 * state, captions and ranges of the dependent controls in step with the edit buffer. The settle
 * functions only change parameter entries in ParV, which painting and hit-testing read afterwards.
 * menuChoice applies a section's Copy, Paste or Reset to the edit buffer.
 */
#include "editor/SectionPanels.h"

#include "midi/Program_Module.h"
#include "model/Declaration_Module.h"
#include "model/Extra_FunctionsModule.h"
#include "model/QRN_program.h"
#include "model/QrNVirCont.h"
#include "model/ZERU_5_Module.h"
#include "model/Zud_2_Module.h"

#include <initializer_list>

namespace SectionPanels {

namespace {
using Zud_2_Module::ParV;

// Shorthand for the parameter entry at a catalogue index in ParV.
QrNVirCont& par(int index) { return ParV[size_t(index)]; }

// Every index from..to whose catalogue section is the panel's.
void scan(std::vector<int>& list, int panel, int from, int to) {
    // The range is inclusive and walked upward, so scanned controls appear in index order.
    for (int i = from; i <= to; ++i)
        if (Zud_2_Module::description(i).Section == panel) list.push_back(i);
}

// Fixed lists are appended exactly as written, and that order is the hit-test and paint order.
void add(std::vector<int>& list, std::initializer_list<int> fixed) { list.insert(list.end(), fixed); }

bool strictlyInside(int x, int y, int left, int top, int width, int height) {
    // Both bounds are exclusive: with left 10 and width 20, x = 10 and x = 30 miss, and only 11 to
    // 29 hit.
    return left < x && x < left + width && top < y && y < top + height;
}

// Panel 18 is the sequencer. Its bytes run from 231 to the end of the program block.
constexpr int kSequencer = 18;
constexpr int kSequencerFirstByte = 231;

// Indexed by the effect type byte 0-12. The last value is the maximum of entry 47, which is 255
// for type 0 and 127 for every other type.
constexpr EffectLabels kEffects[13] = {
    {"TIME", "DEPTH/MIX", "FBACK/MISC", 255},   {"DELAY TIME", "MIX", "FEEDBACK", 127},
    {"DELAY TIME", "MIX", "FEEDBACK", 127},     {"TIME", "MIX", "FEEDBACK", 127},
    {"TIME", "MIX", "FEEDBACK", 127},           {"RATE", "DEPTH", "LPF CUTOFF", 127},
    {"RATE", "DEPTH", "FEEDBACK", 127},         {"RATE", "DEPTH", "FEEDBACK", 127},
    {"FREQUENCY", "MIX", "RESONANCE", 127},     {"GAIN", "LEVEL", "TONE", 127},
    {"FREQUENCY", "MIX", "TRACK", 127},         {"SPEED", "DRIVE", "MIC DISTAN", 127},
    {"WOW FREQ", "WOW AMT", "TAPE DRIVE", 127},
};

// The two effect types whose TIME knob follows the SYNC switch.
bool hasSync(int type) { return type == 1 || type == 2; }

// Two controls that share one place on the panel: one is hidden and the other is shown.
void showOne(int shown, int hidden) {
    par(hidden).setVisible(false);
    par(shown).setVisible(true);
}
}  // namespace

// Panels above kLastActive get an empty list. Panels 9, 18 and 19 list no parameters.
std::vector<int> controlList(int panel) {
    std::vector<int> l;
    if (panel > kLastActive) return l;
    switch (panel) {
        case 1:
            scan(l, 1, 0, 12);
            add(l, {182});
            break;
        case 2:
            add(l, {23, 24, 25, 26, 177});
            break;
        case 3:
            add(l, {34, 31});
            break;
        case 4:
            add(l, {27, 29, 30});
            break;
        case 5:
            add(l, {44, 43});
            break;
        case 6:
            add(l, {100, 107});
            break;
        case 7:
            add(l, {89, 92, 95, 98, 83, 86, 178, 90, 93, 96, 99, 84, 87, 179, 181});
            break;
        case 9:
        case 18:
        case 19:
            break;
        case 10:
            scan(l, 10, 45, 51);
            break;
        case 11:
            scan(l, 11, 54, 60);
            break;
        case 12:
            scan(l, 12, 63, 76);
            add(l, {77, 78});
            break;
        case 13:
            // The 16 steps are interleaved as triplets: 109, 125, 157, then 110, 126, 158, and so
            // on up to 124, 140, 172.
            for (int s = 0; s < 16; ++s) add(l, {109 + s, 125 + s, 157 + s});
            break;
        case 14:
            add(l, {173, 222});
            break;
        case 15:
            add(l, {218, 219, 220, 221, 223});
            break;
        case 16:
            add(l, {8, 9, 19, 20, 21, 22});
            break;
        case 17:
            add(l, {35, 174, 175, 36, 37});
            break;
        case 20:
            add(l, {228, 229, 230});
            break;
        default:
            // Searches the whole catalogue for entries whose section equals the panel number.
            scan(l, panel, 0, 357);
            break;  // 8, 21 and below 1
    }
    return l;
}

QrNOtherCont* frontPanelControl(int code) {
    using namespace Zud_2_Module;
    switch (code) {
        case FrontPanel::kVolume:
            return VolCntr.get();
        case FrontPanel::kBank:
            return BankCntr.get();
        case FrontPanel::kFactory:
            return FactCntr.get();
        case FrontPanel::kHold:
            return HoldCntr.get();
        case FrontPanel::kPlay:
            return SeqPlayCntr.get();
        case FrontPanel::kRecord:
            return SeqRecCntr.get();
        default:
            break;
    }
    // Codes kFirstProgram to kFirstProgram + 15 map to ProgCntr[0] to ProgCntr[15]. Any other code
    // is treated as a parameter index and gets null.
    if (code >= FrontPanel::kFirstProgram && code < FrontPanel::kFirstProgram + 16)
        return ProgCntr[size_t(code - FrontPanel::kFirstProgram)].get();
    return nullptr;
}

int FindControl(int panel, const std::vector<int>& list, int x, int y) {
    // Listed controls are tried first. Only when none contains the point are the panel's
    // front-panel controls tried: volume on 5, play and record on 18, and bank, factory, hold and
    // the 16 program buttons on 20.
    for (int p : list) {
        const QrNVirCont& c = par(p);
        if (c.Visible() && strictlyInside(x, y, c.Left(), c.Top(), c.Width(), c.Height())) return p;
    }
    std::vector<int> codes;
    if (panel == 5) codes = {FrontPanel::kVolume};
    if (panel == kSequencer) codes = {FrontPanel::kPlay, FrontPanel::kRecord};
    if (panel == 20) {
        codes = {FrontPanel::kBank, FrontPanel::kFactory, FrontPanel::kHold};
        for (int n = 0; n < 16; ++n) codes.push_back(FrontPanel::kFirstProgram + n);
    }
    for (int code : codes) {
        const QrNOtherCont* c = frontPanelControl(code);
        // A code whose control does not exist is skipped instead of matched.
        if (c && c->is_Me(x, y)) return code;
    }
    return -1;
}

bool effectLabels(int type, EffectLabels& out) {
    if (type < 0 || type > 12) return false;
    out = kEffects[type];
    return true;
}

void settleEffect(int typeByte) {
    EffectLabels e;
    if (!effectLabels(typeByte, e)) return;
    // Ranges are set before captions. Entry 49 is set back to 0-255 for every type, and entry 47's
    // maximum comes from the table.
    par(47).changeMinMax(0, e.mixMax, 0);
    par(49).changeMinMax(0, 255, 0);
    par(48).setCaption(QString::fromLatin1(e.time));
    par(47).setCaption(QString::fromLatin1(e.mix));
    par(49).setCaption(QString::fromLatin1(e.fback));
    // Only the delays follow the clock; every other type keeps its own TIME
    // knob and hides the switch, so a stale SYNC value cannot hide it.
    par(50).setVisible(hasSync(typeByte));
    // The synced knob 51 takes the TIME place only for a delay type with SYNC on. Any other case
    // shows the free TIME knob 48.
    if (hasSync(typeByte) && par(50).xValue() != 0)
        showOne(51, 48);
    else
        showOne(48, 51);
}

// The routing is read from entry 107's shown value. Values of 0 or below hide entry 100.
void settleEnvelopeRouting() { par(100).setVisible(par(107).xValue() > 0); }

void settleLfo(int sync1Byte, int sync2Byte) {
    // Each byte is tested on its own. A byte other than 0 or 1 leaves that LFO's pair as it is.
    if (sync1Byte == 0) showOne(63, 73);
    if (sync1Byte == 1) showOne(73, 63);
    if (sync2Byte == 0) showOne(64, 74);
    if (sync2Byte == 1) showOne(74, 64);
}

void settle(const QRN_program& program) {
    // Byte 46 holds the effect type, and bytes 69 and 70 hold the LFO sync bytes. Envelope routing
    // comes from ParV, not from the program.
    settleEffect(program.byteAt(46));
    settleEnvelopeRouting();
    settleLfo(program.byteAt(69), program.byteAt(70));
}

// These are the indices whose values the settle functions read, so a change to any of them must
// settle the panel again.
bool changesItsPanel(int index) { return index == 46 || index == 50 || index == 69 || index == 70 || index == 107; }

int sectionOf(int index) {
    // An index outside the catalogue gives section 0.
    return index >= 0 && index < Zud_2_Module::ParameterCount ? Zud_2_Module::description(index).Section : 0;
}

QString menuName(int panel) {
    const QString name = ZERU_5_Module::SectionName(panel);
    // A name shorter than two characters, empty included, means the panel has no menu.
    return name.size() < 2 ? QString() : name;
}

void menuChoice(int panel, int tag) {
    using namespace Declaration_Module;
    using Extra_FunctionsModule::Copy_Group;
    using Extra_FunctionsModule::Copy_OK_GRP;
    // Without an edit buffer or with a section out of range, nothing happens. A tag other than 1,
    // 2 or 4 also does nothing.
    if (!EVL_EDIT || panel < 0 || panel >= Extra_FunctionsModule::SectionCount) return;
    QRN_program& edit = *EVL_EDIT;
    if (tag == 1) {
        edit.Copy_Fun_Group(panel);
    } else if (tag == 2) {
        // Paste needs a copy taken for this very section. A null stored copy pastes an empty
        // block.
        if (!Copy_OK_GRP[size_t(panel)]) return;
        const ProgramPtr& src = Copy_Group[size_t(panel)];
        edit.Paste_Fun_Group(src ? src->Data : QByteArray(), panel, true, true);
    } else if (tag == 4) {
        const int b = Program_Module::Cur_SBn, p = Program_Module::Cur_SPr;
        // Reset uses the currently selected stored bank and program, which must exist and hold a
        // full block.
        if (b < 0 || size_t(b) >= TX5_PROG.size() || p < 0 || size_t(p) >= TX5_PROG[size_t(b)].size()) return;
        const ProgramPtr& stored = TX5_PROG[size_t(b)][size_t(p)];
        if (!stored || stored->Data.size() != QRN_program::BlockSize) return;
        if (panel == kSequencer) {
            // The sequencer's bytes come back from the stored program itself,
            // not from whatever the sequencer clipboard holds.
            QByteArray block = edit.hasBlock() ? edit.Data : QByteArray(QRN_program::BlockSize, '\0');
            block.replace(kSequencerFirstByte, QRN_program::BlockSize - kSequencerFirstByte,
                          stored->Data.mid(kSequencerFirstByte));
            edit.SetData(block);
            edit.Display_Sound();
            QRN_program::Send_Edit_Program(edit, false);
        } else {
            edit.Paste_Fun_Group(stored->Data, panel, true, true);
        }
    }
}

}  // namespace SectionPanels
