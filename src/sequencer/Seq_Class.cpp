/*
 * Implements the sequence model as byte offsets into the edit buffer, caching nothing. Each getter
 * reads one byte, and each single-step setter writes one byte through EditRoad::write. Steps and
 * tracks outside range are stopped by valid before any offset is formed. Flag setters read the
 * byte of eight flags, change one bit and write the whole byte back. With no edit buffer, every
 * read gives 0 and every write is dropped.
 */
#include "sequencer/Seq_Class.h"

#include "base/StateReset.h"
#include "model/Declaration_Module.h"
#include "model/EditRoad.h"
#include "model/QRN_program.h"
#include "model/Zud_2_Module.h"

#include <algorithm>

namespace {
using P = QRN_program;

bool valid(int t, int s) { return t >= 0 && t < Seq_Class::Tracks && s >= 0 && s < Seq_Class::Steps; }

// Without an edit buffer every byte reads 0, so the sequence looks empty with a single step.
int byteOf(int offset) {
    const auto& edit = Declaration_Module::EVL_EDIT;
    return edit ? edit->byteAt(offset) : 0;
}

// Held to the byte's range, stored as that and sent as its NRPN.
void writeAndSend(int offset, int value) {
    if (!Declaration_Module::EVL_EDIT) return;
    EditRoad::write(offset, value);
}

int noteOffset(int t, int s) { return P::SeqNoteOffset + P::SeqTrackStride * t + s; }
int velOffset(int t, int s) { return P::SeqVelOffset + P::SeqTrackStride * t + s; }
// Eight flags share a byte: for track 2, step 19 the byte is base + 16 + 2 and the bit is 19 mod 8
// = 3.
int flagOffset(int base, int t, int s) { return base + 8 * t + s / 8; }

int flagOf(int base, int t, int s) {
    if (!valid(t, s)) return 0;
    return (byteOf(flagOffset(base, t, s)) >> (s % 8)) & 1;
}
}  // namespace

int Seq_Class::get_VEL(int t, int s) const { return valid(t, s) ? byteOf(velOffset(t, s)) % 128 : 0; }

int Seq_Class::get_NOTE(int t, int s) const { return valid(t, s) ? byteOf(noteOffset(t, s)) % 128 : 0; }

int Seq_Class::get_TIE(int t, int s) const { return flagOf(P::SeqTieOffset, t, s); }

int Seq_Class::get_REST(int t, int s) const { return flagOf(P::SeqRestOffset, t, s); }

// A stored count of 64 gives 63; a count of 0 gives -1, held to 0; 100 is held to 63.
int Seq_Class::SequencerLen() const { return std::clamp(byteOf(P::SeqLengthOffset) - 1, 0, LastStep); }

int Seq_Class::get_NoteLength(int t, int s) const {
    int count = 0;
    // Counts tie flags from s + 1 up to the first untied step, so ties on s + 1 and s + 2 give 2.
    for (int i = std::max(s + 1, 0); i <= LastStep && get_TIE(t, i) == 1; ++i) ++count;
    return count;
}

// Walks back from s - 1 to the nearest untied step; for s of 0 or below, or a run tied back to
// step 0, the result is 0.
int Seq_Class::find_TieRoot(int t, int s) const {
    for (int x = std::min(s, Steps) - 1; x >= 0; --x)
        if (get_TIE(t, x) == 0) return x;
    return 0;
}

bool Seq_Class::is_Note(int t, int s) const { return s <= SequencerLen() && get_VEL(t, s) > 0; }

void Seq_Class::set_NOTE(int t, int s, int note) {
    if (valid(t, s)) writeAndSend(noteOffset(t, s), note);
}

void Seq_Class::set_VEL(int t, int s, int velocity) {
    if (valid(t, s)) writeAndSend(velOffset(t, s), velocity);
}

void Seq_Class::setFlag(int base, int t, int s, int flag) {
    if (!valid(t, s)) return;
    const int offset = flagOffset(base, t, s);
    const int bit = 1 << (s % 8);
    // The other seven steps' flags in the byte go out unchanged in the same NRPN.
    const int byte = flag != 0 ? byteOf(offset) | bit : byteOf(offset) & ~bit;
    writeAndSend(offset, byte);
}

void Seq_Class::set_TIE(int t, int s, int flag) { setFlag(P::SeqTieOffset, t, s, flag); }

void Seq_Class::set_REST(int t, int s, int flag) { setFlag(P::SeqRestOffset, t, s, flag); }

// The byte holds the count, one more than the last index, so last 15 stores 16.
void Seq_Class::Send_Sequencer_Length(int last) { writeAndSend(P::SeqLengthOffset, last + 1); }

void Seq_Class::set_Value_Note_New(int t, int s, int note) {
    set_NOTE(t, s, note);
    set_VEL(t, s, NewVelocity);
    set_REST(t, s, 0);
}

void Seq_Class::Note_xCreate(int t, int s, int note) { set_Value_Note_New(t, s, note); }

void Seq_Class::Note_xDelete(int t, int s) {
    set_REST(t, s, 1);
    set_VEL(t, s, 0);
    set_NOTE(t, s, 0);
}

void Seq_Class::fun_ResetTrack(int t, int first, int last) {
    for (int s = std::max(first, 0); s <= std::min(last, LastStep); ++s) {
        set_NOTE(t, s, 0);
        set_VEL(t, s, 0);
        set_TIE(t, s, 0);
        set_REST(t, s, 1);
    }
}

// The model is made by the start-up sequence; each test starts without one.
static StateReset::Entry resetMe{"SeqNote_Module", [] { SeqNote_Module::Seq64.reset(); }};
