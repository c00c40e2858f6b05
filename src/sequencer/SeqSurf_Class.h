#pragma once
// The sequence surface: one cell per track and step, refreshed from the
// sequence model on demand, which finds the highest sounding note. The step
// editor scrolls its note rows so that this note is the first row shown. The
// cells keep no copy of the sequence: every refresh reads the model again.

#include <array>

class Seq_Class;

class NoteSmClass {
public:
    int TRACK = 0;
    int STP = 0;
    int Velocity = 0;
    int noteValue = 0;
    bool ON = false;  // the step begins a sounding note

    void initialize(int track, int step);
    // From the model: a step after the last one, or one that continues a
    // tied note, is not ON; Velocity then keeps its previous value.
    void setNote(const Seq_Class& model);
};

class SeqSurf_Class {
public:
    using Track = std::array<NoteSmClass, 64>;

    explicit SeqSurf_Class(const Seq_Class& model) : model_(model) {}
    SeqSurf_Class(const SeqSurf_Class&) = delete;
    SeqSurf_Class& operator=(const SeqSurf_Class&) = delete;

    Track NOTE_0, NOTE_1, NOTE_2, NOTE_3, NOTE_4;

    // Gives every cell its track and step; the layer plays no part.
    void Initialise_SURF(int layer);
    // Refreshes the cells of steps 0 to count.
    void SETNOTES(int count);
    // The highest sounding note among steps 0 to count (callers pass the
    // model's SequencerLen), at least 1.
    int Center_it(int count);

    NoteSmClass& cell(int track, int step);

private:
    const Seq_Class& model_;
};
