/*
 * Builds the offset lists for the sequence functions: a fixed riff table gives both the riff
 * names, in table order, and each riff's offsets with 0 put in front. Random step lists draw from
 * a generator that state() makes through a replaceable factory, set by init to one seeded from the
 * system; a reset puts that default back.
 */
#include "sequencer/PolySeq_Functions_Module.h"

#include "base/StateReset.h"

#include <memory>
#include <random>

namespace PolySeq_Functions_Module {

namespace {
struct Riff {
    const char* name;
    std::vector<int> rest;  // the offsets after the leading 0
};

// Built once on first use.
const std::vector<Riff>& riffs() {
    static const std::vector<Riff> table = {
        {"Basic", {4}},
        {"Major", {4, 7}},
        {"Minor", {3, 7}},
        {"Major(2)", {7, 12, 16, 19}},
        {"Minor(2)", {7, 12, 15, 19}},
        {"Major 7", {4, 7, 10}},
        {"Minor 7", {3, 7, 10}},
        {"Major 7 (2)", {7, 10, 12, 16, 19}},
        {"Minor 7 (2)", {7, 10, 12, 15, 19}},
        {"Roll Up", {1, 2, 3, 4}},
        {"Roll Down", {-1, -2, -3, -4}},
    };
    return table;
}

Draw systemGenerator() {
    auto engine = std::make_shared<std::mt19937>(std::random_device{}());
    // The engine sits behind a shared_ptr, so every copy of the returned Draw advances one engine.
    return [engine](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(*engine); };
}
}  // namespace

const QStringList& riffNames() {
    static const QStringList names = [] {
        QStringList out;
        for (const Riff& r : riffs()) out << QString::fromLatin1(r.name);
        return out;
    }();
    return names;
}

// For example "Major" gives {0, 4, 7}; the comparison is exact, and the first matching row is
// used.
std::vector<int> MakeChord(const QString& name) {
    std::vector<int> list{0};
    for (const Riff& r : riffs())
        if (name == QLatin1String(r.name)) {
            list.insert(list.end(), r.rest.begin(), r.rest.end());
            break;
        }
    return list;
}

void State::init() { newGenerator = systemGenerator; }

void State::reset() { init(); }

State& state() {
    static State s = [] {
        State made;
        made.init();
        return made;
    }();
    return s;
}

// A reset drops any generator a test installed and restores the system-seeded one.
static StateReset::Entry resetMe{"PolySeq_Functions_Module", [] { state().reset(); }};

// For example count 3 and range 12 give half 6, and a list of 0 followed by four draws from -6 to
// 6; an odd range 5 gives half 2.
std::vector<int> RandomizeSteps(int count, int range) {
    std::vector<int> list{0};
    if (count < 0) return list;
    const int half = range / 2;
    // The factory is called once per call, so the whole list comes from one generator; an empty
    // factory falls back to the system one.
    const Draw draw = state().newGenerator ? state().newGenerator() : systemGenerator();
    for (int i = 0; i <= count; ++i) list.push_back(draw(-half, half));
    return list;
}

}  // namespace PolySeq_Functions_Module
