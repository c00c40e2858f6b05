#include "sequencer/SeqFunctions.h"

#include "model/Declaration_Module.h"
#include "model/QRN_program.h"
#include "model/UndoClass.h"
#include "sequencer/PolySeq_Functions_Module.h"
#include "sequencer/Seq_Class.h"

#include <functional>

namespace SeqFunctions {

namespace {
// The order must match kNames, since ApplyFunction turns a name's position in functionNames into a
// Row.
enum class Row { Reset, Up, Down, OctUp, OctDown, Randomize, ShiftLeft, ShiftRight, CycleLeft, CycleRight };

const char* const kNames[] = {"Reset Track", "Transpose Up", "Transpose Dn", "Transpose Oct. Up", "Transpose Oct. Dn",
                              "Randomize",   "Shift Left",   "Shift Right",  "Cycle Left",        "Cycle Right"};

void applyRow(Seq_Class& m, Row row, int t) {
    switch (row) {
        case Row::Reset:
            return m.PS_ApplyResetTrack(t);
        case Row::Up:
            return m.PS_ApplyTranspose(t, 1);
        case Row::Down:
            return m.PS_ApplyTranspose(t, -1);
        case Row::OctUp:
            return m.PS_ApplyTranspose(t, 12);
        case Row::OctDown:
            return m.PS_ApplyTranspose(t, -12);
        case Row::Randomize:
            // A fresh list for every track.
            return m.PS_ApplySteps(t, PolySeq_Functions_Module::RandomizeSteps(m.SeqFunEnd - m.SeqFunStart, 12));
        case Row::ShiftLeft:
        case Row::CycleLeft:
            return m.PS_ApplyCycle_Left(t);
        case Row::ShiftRight:
            return m.PS_ApplyShift_Right(t);
        case Row::CycleRight:
            return m.PS_ApplyCycle_Right(t);
    }
}

// Runs `each` on the ticked tracks in order, `first` once before the first
// of them; tells whether any was ticked.
bool forTickedTracks(const Seq_Class& m, const std::function<void()>& first, const std::function<void(int)>& each) {
    // first runs only when the first ticked track is found, so a call with no ticked track does
    // nothing.
    bool processed = false;
    for (int t = 0; t < Seq_Class::Tracks; ++t) {
        if (!m.Track_E[size_t(t)]) continue;
        if (!processed && first) first();
        processed = true;
        each(t);
    }
    return processed;
}

void recordUndo(const QString& caption) {
    // An undo entry is recorded only when an undo history exists.
    if (auto& history = newUpdateModule::UNDO_PARAM) history->Add_mParams(0, caption);
}
}  // namespace

const QStringList& functionNames() {
    static const QStringList names = [] {
        QStringList out;
        for (const char* n : kNames) out << QString::fromLatin1(n);
        return out;
    }();
    return names;
}

// Applies a named function to each ticked track, with one undo record before the first of them and
// one edit notice after all of them, then moves the function range one step when the function
// shifts.
Outcome ApplyFunction(const QString& name) {
    const auto& model = SeqNote_Module::Seq64;
    auto& edit = Declaration_Module::EVL_EDIT;
    const qsizetype index = functionNames().indexOf(name);
    // A missing sequence model, a missing editor or a name not in the list stops it before any
    // track changes.
    if (!model || !edit || index < 0) return Outcome::Stopped;
    Seq_Class& m = *model;
    const Row row = Row(index);
    // A range already starting at the last step cannot move right, so the right shift and cycle
    // are refused.
    if ((row == Row::CycleRight || row == Row::ShiftRight) && m.SeqFunStart == Seq_Class::LastStep)
        return Outcome::Stopped;

    const bool processed = forTickedTracks(
        m, [&] { recordUndo(name); }, [&](int t) { applyRow(m, row, t); });
    if (!processed) return Outcome::NoTrack;
    edit->Send_Edit(QString());
    // Each end is read after the move before it, which may have carried it.
    if (row == Row::ShiftLeft) {
        // For example a range of 4 to 9 shifted left becomes 3 to 8.
        m.Fun_set_Range_L(m.SeqFunStart - 1);
        m.Fun_set_Range_R(m.SeqFunEnd - 1);
    } else if (row == Row::ShiftRight) {
        m.Fun_set_Range_L(m.SeqFunStart + 1);
        m.Fun_set_Range_R(m.SeqFunEnd + 1);
    }
    return Outcome::Applied;
}

// Lays one riff's offsets over each ticked track; unlike ApplyFunction it records no undo, and it
// sends an edit notice before each track.
Outcome ApplyRiff(const QString& name) {
    const auto& model = SeqNote_Module::Seq64;
    auto& edit = Declaration_Module::EVL_EDIT;
    if (!model || !edit) return Outcome::Stopped;
    // A name that is no riff gives {0}, which is still applied to the ticked tracks.
    const std::vector<int> intervals = PolySeq_Functions_Module::MakeChord(name);
    const bool processed = forTickedTracks(*model, nullptr, [&](int t) {
        edit->Send_Edit(QStringLiteral("riffs"));
        model->PS_ApplyRiffSeqence(t, intervals);
    });
    return processed ? Outcome::Applied : Outcome::NoTrack;
}

}  // namespace SeqFunctions
