#pragma once
// The offset lists the sequence fill lays over a track: the riffs, named as
// the rows of the functions window's riff list, and random steps. Each list
// starts with 0, so the first written step keeps the base note.

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace PolySeq_Functions_Module {

// The riffs' names in the order of the riff list.
const QStringList& riffNames();
// The list of a riff; a name that is no riff gives the list 0.
std::vector<int> MakeChord(const QString& name);

// A uniform draw from lo to hi, both included.
using Draw = std::function<int(int lo, int hi)>;

struct State {
    // Makes the generator of one call of RandomizeSteps. By default a new
    // one seeded by the system each time, so two calls draw different lists;
    // tests put a fixed one here.
    std::function<Draw()> newGenerator;
    void init();
    void reset();
};
State& state();

// 0 and then count + 1 offsets drawn from -(range / 2) to range / 2; a
// negative count gives 0 alone.
std::vector<int> RandomizeSteps(int count, int range);

}  // namespace PolySeq_Functions_Module
