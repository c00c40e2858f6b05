/*
 * Refreshes a grid of 5 by 64 note cells from the sequence model and finds the highest note that
 * starts sounding in the steps up to a given one. Initialise_SURF must run first so that each cell
 * holds its own track and step. After that, setNote reads that step back from the model on every
 * refresh.
 */
#include "sequencer/SeqSurf_Class.h"

#include "sequencer/Seq_Class.h"

#include <algorithm>

void NoteSmClass::initialize(int track, int step) {
    TRACK = track;
    STP = step;
}

void NoteSmClass::setNote(const Seq_Class& model) {
    ON = false;
    noteValue = 0;
    if (STP > model.SequencerLen()) return;
    if (model.get_TIE(TRACK, STP) == 1) return;
    noteValue = model.get_NOTE(TRACK, STP);
    Velocity = model.get_VEL(TRACK, STP);
    ON = Velocity > 0;
}

NoteSmClass& SeqSurf_Class::cell(int track, int step) {
    std::array<Track*, 5> tracks{&NOTE_0, &NOTE_1, &NOTE_2, &NOTE_3, &NOTE_4};
    return (*tracks[size_t(track)])[size_t(step)];
}

void SeqSurf_Class::Initialise_SURF(int) {
    for (int s = 0; s < 64; ++s)
        for (int k = 0; k < 5; ++k) cell(k, s).initialize(k, s);
}

void SeqSurf_Class::SETNOTES(int count) {
    for (int s = 0; s <= std::min(count, 63); ++s)
        for (int k = 0; k < 5; ++k) cell(k, s).setNote(model_);
}

int SeqSurf_Class::Center_it(int count) {
    SETNOTES(count);
    // Starting at 1 means a range with no sounding note gives 1, and so does a count below 0,
    // which refreshes no cell.
    int result = 1;
    for (int s = 0; s <= std::min(count, 63); ++s)
        for (int k = 0; k < 5; ++k) {
            const NoteSmClass& c = cell(k, s);
            if (c.ON && c.noteValue > result) result = c.noteValue;
        }
    return result;
}
