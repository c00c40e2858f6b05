#pragma once
// The step sequencer's model over the edit buffer: 5 tracks of 64 steps in
// bytes 231-952 of the program block. It keeps no copy of the sequence:
// every read goes to the edit buffer, every write goes into it and out to
// the instrument as the byte's NRPN in the same call, through the byte's
// catalogue entry. Tracks are 0-4 and steps 0-63; a call outside them reads
// 0 and writes nothing. Undo is the callers' business.
//
// Layout: 231 the step count (1-64), 232 reserved, 233 + 8t + s/8 the rest
// flags and 273 + 8t + s/8 the tie flags (step s in bit s mod 8), then per
// track 64 note bytes at 313 + 128t and 64 velocities at 377 + 128t (0 is
// no note).

#include "base/Port.h"
#include "sequencer/SeqSurf_Class.h"

#include <QByteArray>
#include <array>
#include <memory>
#include <vector>

class Seq_Class {
public:
    static constexpr int Tracks = 5;
    static constexpr int Steps = 64;
    static constexpr int LastStep = Steps - 1;
    static constexpr int NoteMax = 120;  // the editing operations keep notes within 0-120
    static constexpr int NewVelocity = 100;

    Seq_Class() : Seq_S(*this) { Seq_S.Initialise_SURF(0); }
    Seq_Class(const Seq_Class&) = delete;
    Seq_Class& operator=(const Seq_Class&) = delete;

    // Finds the highest sounding note for the step editor's first scroll.
    SeqSurf_Class Seq_S;

    // The sequencer functions' step range and track selection; they keep
    // their values between uses of the functions window.
    int SeqFunStart = 0;
    int SeqFunEnd = 0;
    std::array<bool, 7> Track_E{};
    bool notePlayback = false;

    // Getters: one byte read each.
    int get_VEL(int t, int s) const;
    int get_NOTE(int t, int s) const;
    int get_TIE(int t, int s) const;
    int get_REST(int t, int s) const;
    // The index of the last step, the step count less one. A count from a
    // dump or a file outside 1-64 is held to 0-63, so no loop it drives
    // leaves the 64 steps.
    int SequencerLen() const;
    int get_NoteLength(int t, int s) const;  // tied steps after s, up to step 63
    int find_TieRoot(int t, int s) const;    // the step before s where its note begins
    bool is_Note(int t, int s) const;        // within the sequence and a velocity above 0

    // Setters: one byte written and one NRPN sent each (none while echo
    // suppression is on). A flag write sends the whole byte of eight flags.
    void set_NOTE(int t, int s, int note);
    void set_VEL(int t, int s, int velocity);
    void set_TIE(int t, int s, int flag);
    void set_REST(int t, int s, int flag);
    void Send_Sequencer_Length(int last);
    void set_Value_Note_New(int t, int s, int note);  // note, velocity 100, rest cleared
    void Note_xCreate(int t, int s, int note);
    void Note_xDelete(int t, int s);  // rest set, velocity 0, note 0
    void fun_ResetTrack(int t, int first, int last);

    // Track functions over the step range (Seq_Class_functions.cpp). They
    // write through the setters above and record nothing.
    void Fun_set_Range_L(int step);
    void Fun_set_Range_R(int step);
    void PS_ApplyTranspose(int t, int semitones);
    void PS_ApplySteps(int t, const std::vector<int>& offsets);
    void PS_ApplyRiffSeqence(int t, const std::vector<int>& offsets) { PS_ApplySteps(t, offsets); }
    void PS_ApplyCycle_Left(int t);
    void PS_ApplyCycle_Right(int t);
    void PS_ApplyShift_Right(int t);
    void PS_ApplyResetTrack(int t);
    // 128 bytes: the notes of steps 0-63, then their velocities.
    QByteArray PS_CopyFromTrack(int t) const;

private:
    void setFlag(int base, int t, int s, int flag);
};

// The note surface that tints the functions' step range; the step editor
// installs itself while it is open.
class SeqRangeView {
public:
    virtual ~SeqRangeView() = default;
    virtual void rangeMarked() {}
    // The tint goes at the surface's next full repaint; nothing is repainted
    // now (the functions window's close asks for one with redraw).
    virtual void rangeUnmarked() {}
    virtual void redraw() {}
};
inline Port<SeqRangeView> seqRangeView;

namespace SeqNote_Module {
// The one model, made by the start-up sequence.
inline std::shared_ptr<Seq_Class> Seq64;
}  // namespace SeqNote_Module
