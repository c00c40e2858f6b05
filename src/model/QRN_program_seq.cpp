// The sequencer area of the program block: the length at 231, rest and tie
// flags from 233 and 273 (8 bytes per track, step s in bit s mod 8 of byte
// s / 8), then per track a run of 128 bytes, 64 notes and 64 velocities.
#include "model/QRN_program.h"

#include "model/Declaration_Module.h"

namespace {
constexpr int Tracks = 5;
constexpr int Steps = 64;

bool inSequence(int track, int step) { return track >= 0 && track < Tracks && step >= 0 && step < Steps; }
}  // namespace

void QRN_program::setSeq_NOTE(int track, int step, int value) {
    if (!inSequence(track, step)) return;
    setByte(SeqNoteOffset + SeqTrackStride * track + step, value);
}

void QRN_program::setSeq_VEL(int track, int step, int value) {
    if (!inSequence(track, step)) return;
    setByte(SeqVelOffset + SeqTrackStride * track + step, value);
}

namespace {
// One flag of a rest or tie byte; the other seven flags of the byte stay.
void setFlag(QRN_program& p, int base, int track, int step, int flag) {
    if (!inSequence(track, step)) return;
    const int group = step / 8;
    const int bit = step - 8 * group;
    const int offset = base + 8 * track + group;
    int byte = p.byteAt(offset);
    if (flag != 0)
        byte |= 1 << bit;
    else
        byte &= ~(1 << bit);
    p.setByte(offset, byte);
}

// A track setter needs one byte per step; a shorter run writes nothing
// rather than half a track.
template <typename Setter>
void setTrack(int track, const QByteArray& values, Setter set) {
    if (values.size() < Steps) return;
    for (int s = 0; s < Steps; ++s) set(track, s, static_cast<uint8_t>(values.at(s)));
}
}  // namespace

void QRN_program::setSeq_REST(int track, int step, int flag) { setFlag(*this, SeqRestOffset, track, step, flag); }

void QRN_program::setSeq_TIE(int track, int step, int flag) { setFlag(*this, SeqTieOffset, track, step, flag); }

void QRN_program::SetSq_TrackNotes(int track, const QByteArray& values) {
    setTrack(track, values, [this](int t, int s, int v) { setSeq_NOTE(t, s, v); });
}

void QRN_program::SetSq_TrackVels(int track, const QByteArray& values) {
    setTrack(track, values, [this](int t, int s, int v) { setSeq_VEL(t, s, v); });
}

void QRN_program::SetSq_TrackRests(int track, const QByteArray& flags) {
    setTrack(track, flags, [this](int t, int s, int v) { setSeq_REST(t, s, v); });
}

void QRN_program::SetSq_TrackTies(int track, const QByteArray& flags) {
    setTrack(track, flags, [this](int t, int s, int v) { setSeq_TIE(t, s, v); });
}

void QRN_program::Copy_Sequencer_Data() const {
    auto& clip = Declaration_Module::SEQ_COPY;
    if (!clip) {
        clip = std::make_shared<QRN_program>();
        clip->INITIALIZE();
    }
    clip->SetData(Data);
}

void QRN_program::Paste_Sequencer(const QRN_program* source, bool turnOn, bool display, bool send) {
    if (!source || !source->hasBlock()) return;
    for (int i = SeqLengthOffset; i < BlockSize; ++i) setByte(i, source->byteAt(i));
    if (turnOn) TurnOn_Seq();
    if (send)
        Send_Edit_Program(*this, display);
    else if (display)
        Display_Sound();
}
