// The track functions: each works on one track over the step range and
// writes through the single-step setters, so every changed byte leaves as
// its NRPN in the order written. Only notes and velocities move in the
// cycles and shifts; rest and tie flags stay with their steps.
#include "sequencer/Seq_Class.h"

#include <algorithm>

namespace {
// The range as the functions walk it: both ends within the 64 steps, so a
// range set before the sequence got shorter, or by hand, never leaves them.
struct Range {
    int first;
    int last;
};

Range rangeOf(const Seq_Class& m) {
    const int first = std::clamp(m.SeqFunStart, 0, Seq_Class::LastStep);
    return {first, std::clamp(m.SeqFunEnd, first, Seq_Class::LastStep)};
}

// The track's notes and velocities before a move, so every moved value is
// an old one.
struct TrackCopy {
    std::array<int, Seq_Class::Steps> note{};
    std::array<int, Seq_Class::Steps> vel{};
    TrackCopy(const Seq_Class& m, int t) {
        for (int s = 0; s < Seq_Class::Steps; ++s) {
            note[size_t(s)] = m.get_NOTE(t, s);
            vel[size_t(s)] = m.get_VEL(t, s);
        }
    }
    void put(Seq_Class& m, int t, int to, int from) const {
        m.set_NOTE(t, to, note[size_t(from)]);
        m.set_VEL(t, to, vel[size_t(from)]);
    }
};

int clampStep(int step, int last) { return std::min(std::clamp(step, 0, Seq_Class::LastStep), last); }
}  // namespace

void Seq_Class::Fun_set_Range_L(int step) {
    SeqFunStart = clampStep(step, SequencerLen());
    if (SeqFunEnd < SeqFunStart) SeqFunEnd = SeqFunStart;
    seqRangeView().rangeMarked();
}

void Seq_Class::Fun_set_Range_R(int step) {
    SeqFunEnd = clampStep(step, SequencerLen());
    if (SeqFunEnd < SeqFunStart) SeqFunStart = SeqFunEnd;
    seqRangeView().rangeMarked();
}

void Seq_Class::PS_ApplyTranspose(int t, int semitones) {
    const Range r = rangeOf(*this);
    for (int s = r.first; s <= std::min(r.last, SequencerLen()); ++s) {
        if (!is_Note(t, s) || get_TIE(t, s) != 0) continue;
        int n = get_NOTE(t, s) + semitones;
        if (n > NoteMax) n -= 12;
        if (n < 0) n += 12;
        set_NOTE(t, s, n);
    }
}

void Seq_Class::PS_ApplySteps(int t, const std::vector<int>& offsets) {
    const Range r = rangeOf(*this);
    const int base = get_NOTE(t, r.first);
    size_t k = 0;
    for (int s = r.first; s <= std::min(r.last, SequencerLen()); ++s) {
        int v = base + (offsets.empty() ? 0 : offsets[k % offsets.size()]);
        if (v > NoteMax) v = base;
        if (v < 0) v = 0;
        if (is_Note(t, s)) {
            // A tied step continues the note before it and takes no entry.
            if (get_TIE(t, s) != 0) continue;
            set_NOTE(t, s, v);
            set_VEL(t, s, get_VEL(t, s));
        } else {
            set_NOTE(t, s, v);
            set_REST(t, s, 0);
            set_VEL(t, s, NewVelocity);
        }
        ++k;
    }
}

void Seq_Class::PS_ApplyCycle_Left(int t) {
    const Range r = rangeOf(*this);
    const TrackCopy old(*this, t);
    for (int s = r.first; s < r.last; ++s) old.put(*this, t, s, s + 1);
    old.put(*this, t, r.last, r.first);
}

// The last step of the range comes round to its first, from step 0 too, so
// no value is lost and none doubled.
void Seq_Class::PS_ApplyCycle_Right(int t) {
    const Range r = rangeOf(*this);
    if (r.first == LastStep) return;
    const TrackCopy old(*this, t);
    for (int s = r.first; s < r.last; ++s) old.put(*this, t, s + 1, s);
    old.put(*this, t, r.first, r.last);
}

void Seq_Class::PS_ApplyShift_Right(int t) {
    const Range r = rangeOf(*this);
    if (r.first == LastStep) return;
    const TrackCopy old(*this, t);
    const int last = std::min(r.last, LastStep - 1);
    for (int s = r.first; s <= last; ++s) old.put(*this, t, s + 1, s);
    if (r.first != 0) old.put(*this, t, r.first, r.last);
}

void Seq_Class::PS_ApplyResetTrack(int t) {
    const Range r = rangeOf(*this);
    fun_ResetTrack(t, r.first, r.last);
}

QByteArray Seq_Class::PS_CopyFromTrack(int t) const {
    QByteArray image(2 * Steps, '\0');
    for (int s = 0; s < Steps; ++s) {
        image[s] = char(get_NOTE(t, s));
        image[Steps + s] = char(get_VEL(t, s));
    }
    return image;
}
