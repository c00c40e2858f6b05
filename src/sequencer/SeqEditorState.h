#pragma once
// What the step editor keeps for the whole run, outside any window: the
// current track, the note preview's switch and sounding notes, and whether
// the Poly Sequencer window is open with the bounds it last closed at (in
// memory only, so every run opens it at its first size).

#include <QRect>
#include <array>

namespace Sequen_Module {
struct State {
    int Cur_Track = 0;  // 0-4, written through the step editor's SeqEditCon::SetCurTrack
    void init() {}
    void reset() { *this = State{}; }
};
State& state();
}  // namespace Sequen_Module

namespace SeqNote_Module {
struct State {
    bool PlayNotes_Enabled = false;
    std::array<bool, 128> NotesPlayed{};  // the preview's notes switched on and not yet off
    void init() {}
    void reset() { *this = State{}; }
};
State& state();
}  // namespace SeqNote_Module

namespace Seqen_Module {
struct State {
    bool SeqWin_ON = false;
    QRect SeqGP_Bounds;  // null until the window first closes
    void init() {}
    void reset() { *this = State{}; }
};
State& state();
}  // namespace Seqen_Module
