/*
 * Table-driven tests of the sequencer track functions. Each Case seeds kTrack's steps through the
 * fixture's put, sets the range fields SeqFunStart and SeqFunEnd, and runs one apply callback. It
 * then checks three things: the notes read back from step `at`, the whole string the fixture
 * reports through sent(), and that tracks 0, 2, 3 and 4 kept their 128-byte note blocks. Separate
 * tests cover a step list longer than the range, the 128-byte track image, the riff offset tables,
 * and RandomizeSteps with an injected generator and with the system one.
 */
#include "SeqFixture.h"
#include "sequencer/PolySeq_Functions_Module.h"

#include <functional>

namespace {
// A track function on track 1 of a 16-step sequence (unless `count` says
// otherwise) whose steps hold `notes` from step `at` on, velocity 50 + i,
// `tied` steps tied and a note of -1 an empty step holding note byte 0.
struct Case {
    const char* name;
    // Value written to SeqLengthOffset before seeding; the transpose case sets 4 here to show
    // steps from 4 on are left alone.
    int count;
    int at;
    std::vector<int> notes;
    std::vector<int> tied;
    // Copied into SeqFunStart and SeqFunEnd just before apply runs.
    int first, last;
    std::function<void(Seq_Class&, int)> apply;
    // Compared step by step through get_NOTE, so the list may run past the range or the sequence
    // length to prove those steps kept their seeded notes.
    std::vector<int> notesAfter;  // from step `at`
    // Expected sent() text, entries space-separated in send order; an empty string means nothing
    // may be sent.
    const char* nrpns;
};

void transpose(Seq_Class& m, int t, int d) { m.PS_ApplyTranspose(t, d); }
// The factories capture their argument by value, so each callback in the static table stands on
// its own.
auto by(int d) {
    return [d](Seq_Class& m, int t) { transpose(m, t, d); };
}
auto fill(std::vector<int> list) {
    return [list](Seq_Class& m, int t) { m.PS_ApplySteps(t, list); };
}
auto riff(const char* name) {
    return [name](Seq_Class& m, int t) {
        // MakeChord turns the riff name into its offset list, for example "Major" into {0, 4, 7},
        // as RiffsAreTheirOffsetLists checks.
        m.PS_ApplyRiffSeqence(t, PolySeq_Functions_Module::MakeChord(QString::fromLatin1(name)));
    };
}
void left(Seq_Class& m, int t) { m.PS_ApplyCycle_Left(t); }
void right(Seq_Class& m, int t) { m.PS_ApplyCycle_Right(t); }
void shift(Seq_Class& m, int t) { m.PS_ApplyShift_Right(t); }
void reset(Seq_Class& m, int t) { m.PS_ApplyResetTrack(t); }

// Worked example for "riff over notes": steps 3, 4 and 5 hold 60, 70 and 50, and step 4 is tied.
// With Major {0, 4, 7}, step 3 gets 60+0 and step 5 gets 60+4=64 from the first step's note, so
// only n3 and n5 are sent. In "up past 120", 120+1=121 comes back as 109.
const Case kCases[] = {
    {"up past 120 drops an octave", 16, 0, {120}, {}, 0, 0, by(1), {109}, "n0=109"},
    {"down below 0 rises an octave", 16, 0, {0}, {}, 0, 0, by(-1), {11}, "n0=11"},
    {"octave up from 115 stays", 16, 0, {115}, {}, 0, 0, by(12), {115}, "n0=115"},
    {"octave down from 5 stays", 16, 0, {5}, {}, 0, 0, by(-12), {5}, "n0=5"},
    {"transpose skips tied, empty and past-the-end steps",
     4,
     0,
     {60, 62, -1, 64, 66},
     {1},
     0,
     5,
     by(1),
     {61, 62, 0, 65, 66},
     "n0=61 n3=65"},
    {"a one-step sequence", 1, 0, {60, 62}, {}, 0, 0, by(1), {61, 62}, "n0=61"},
    {"riff over empty steps from the first note byte",
     16,
     0,
     {-1, -1, -1, -1, -1},
     {},
     0,
     4,
     riff("Major"),
     {0, 4, 7, 0, 4},
     "n0=0 r0=0 v0=100 n1=4 r0=0 v1=100 n2=7 r0=0 v2=100 n3=0 r0=0 v3=100 n4=4 r0=0 v4=100"},
    {"riff over notes, a tied one takes no entry",
     16,
     3,
     {60, 70, 50},
     {4},
     3,
     5,
     riff("Major"),
     {60, 70, 64},
     "n3=60 v3=50 n5=64 v5=52"},
    {"above 120 writes the base note",
     16,
     0,
     {118, 1, 1},
     {},
     0,
     2,
     riff("Major"),
     {118, 118, 118},
     "n0=118 v0=50 n1=118 v1=51 n2=118 v2=52"},
    {"below 0 writes 0",
     16,
     0,
     {2, 9, 9, 9},
     {},
     0,
     3,
     riff("Roll Down"),
     {2, 1, 0, 0},
     "n0=2 v0=50 n1=1 v1=51 n2=0 v2=52 n3=0 v3=53"},
    {"an empty list writes the base note", 16, 0, {30, 40}, {}, 0, 1, fill({}), {30, 30}, "n0=30 v0=50 n1=30 v1=51"},
    {"cycle left",
     16,
     2,
     {10, 11, 12, 13},
     {},
     2,
     5,
     left,
     {11, 12, 13, 10},
     "n2=11 v2=51 n3=12 v3=52 n4=13 v4=53 n5=10 v5=50"},
    {"cycle right",
     16,
     2,
     {10, 11, 12, 13},
     {},
     2,
     5,
     right,
     {13, 10, 11, 12},
     "n3=10 v3=50 n4=11 v4=51 n5=12 v5=52 n2=13 v2=53"},
    {"cycle right wraps from step 0",
     16,
     0,
     {10, 11, 12, 13},
     {},
     0,
     3,
     right,
     {13, 10, 11, 12},
     "n1=10 v1=50 n2=11 v2=51 n3=12 v3=52 n0=13 v0=53"},
    {"cycle right from step 63 does nothing", 64, 63, {10}, {}, 63, 63, right, {10}, ""},
    {"cycle left over one step", 16, 4, {10}, {}, 4, 4, left, {10}, "n4=10 v4=50"},
    {"cycle right over one step", 16, 4, {10}, {}, 4, 4, right, {10}, "n4=10 v4=50"},
    {"shift right",
     16,
     2,
     {10, 11, 12, 13, 14},
     {},
     2,
     5,
     shift,
     {13, 10, 11, 12, 13},
     "n3=10 v3=50 n4=11 v4=51 n5=12 v5=52 n6=13 v6=53 n2=13 v2=53"},
    {"shift right from step 0 keeps step 0",
     16,
     0,
     {10, 11, 12, 14},
     {},
     0,
     2,
     shift,
     {10, 10, 11, 12},
     "n1=10 v1=50 n2=11 v2=51 n3=12 v3=52"},
    {"shift right to step 63 drops it",
     64,
     61,
     {1, 2, 3},
     {},
     61,
     63,
     shift,
     {3, 1, 2},
     "n62=1 v62=50 n63=2 v63=51 n61=3 v61=52"},
    {"reset", 16, 14, {10, 11}, {}, 14, 15, reset, {0, 0}, "n14=0 v14=0 t1=0 r1=64 n15=0 v15=0 t1=0 r1=192"},
};

// Joins the SeqTest fixture (ed, seq, put, sent) with a Case parameter.
class SeqTrackFunction : public SeqTest, public ::testing::WithParamInterface<Case> {};
}  // namespace

TEST_P(SeqTrackFunction, WritesItsBytesAndSendsThemInOrder) {
    const Case& c = GetParam();
    // The length byte is set before any step is seeded or any function runs, so functions that
    // honour the sequence length see `count`.
    ed().setByte(QRN_program::SeqLengthOffset, c.count);
    for (size_t i = 0; i < c.notes.size(); ++i) {
        const int s = c.at + int(i);
        const bool tied = std::find(c.tied.begin(), c.tied.end(), s) != c.tied.end();
        // A negative note seeds note 0 with velocity 0; otherwise the velocity is 50+i, which is
        // where the expected v values such as v5=52 come from.
        put(kTrack, s, std::max(c.notes[i], 0), c.notes[i] < 0 ? 0 : 50 + int(i), tied);
    }
    // Snapshot used to prove the other tracks' note blocks are byte-for-byte unchanged.
    const QByteArray before = ed().Data;
    seq().SeqFunStart = c.first;
    seq().SeqFunEnd = c.last;
    c.apply(seq(), kTrack);
    std::vector<int> after;
    for (size_t i = 0; i < c.notesAfter.size(); ++i) after.push_back(seq().get_NOTE(kTrack, c.at + int(i)));
    EXPECT_EQ(after, c.notesAfter);
    // The whole string is compared, so both the set of entries and their order must match.
    EXPECT_EQ(sent(), QString::fromLatin1(c.nrpns));
    for (int t : {0, 2, 3, 4}) {
        // Each track's block is 128 bytes from SeqNoteOffset.
        const int notes = QRN_program::SeqNoteOffset + 128 * t;
        EXPECT_EQ(ed().Data.mid(notes, 128), before.mid(notes, 128)) << "track " << t << " untouched";
    }
}

// Parameter names may hold only letters, digits and underscores, so every other character of the
// case name becomes '_'.
INSTANTIATE_TEST_SUITE_P(Table, SeqTrackFunction, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string n = info.param.name;
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

// 65 entries (0..64) against a range ending at step 63: step 63 takes entry 63, entry 64 goes
// unused, and the written velocity is 100.
TEST_F(SeqTest, ALongerListThanTheRangeUsesItsFirstEntries) {
    ed().setByte(QRN_program::SeqLengthOffset, 64);
    std::vector<int> list;
    for (int i = 0; i < 65; ++i) list.push_back(i);
    seq().SeqFunEnd = 63;
    seq().PS_ApplySteps(kTrack, list);
    EXPECT_EQ(seq().get_NOTE(kTrack, 63), 63);
    EXPECT_EQ(seq().get_VEL(kTrack, 63), 100);
}

// The image is the 64 note bytes followed by the 64 velocity bytes. Note 200 at step 63 reads back
// as 72 (200 minus 128).
TEST_F(SeqTest, TrackImageIsNotesThenVelocities) {
    put(kTrack, 0, 60, 90);
    put(kTrack, 63, 200, 127);
    const QByteArray image = seq().PS_CopyFromTrack(kTrack);
    ASSERT_EQ(image.size(), 128);
    EXPECT_EQ(image.at(0), char(60));
    EXPECT_EQ(image.at(63), char(72));
    EXPECT_EQ(image.at(64), char(90));
    EXPECT_EQ(image.at(127), char(127));
}

// "Major 9" is not among the 11 names counted by riffNames and yields {0}.
TEST(PolySeqTables, RiffsAreTheirOffsetLists) {
    using V = std::vector<int>;
    const std::pair<const char*, V> table[] = {
        {"Basic", {0, 4}},
        {"Major", {0, 4, 7}},
        {"Minor", {0, 3, 7}},
        {"Major(2)", {0, 7, 12, 16, 19}},
        {"Minor(2)", {0, 7, 12, 15, 19}},
        {"Major 7", {0, 4, 7, 10}},
        {"Minor 7", {0, 3, 7, 10}},
        {"Major 7 (2)", {0, 7, 10, 12, 16, 19}},
        {"Minor 7 (2)", {0, 7, 10, 12, 15, 19}},
        {"Roll Up", {0, 1, 2, 3, 4}},
        {"Roll Down", {0, -1, -2, -3, -4}},
        {"Major 9", {0}},
    };
    for (const auto& [name, list] : table)
        EXPECT_EQ(PolySeq_Functions_Module::MakeChord(QString::fromLatin1(name)), list) << name;
    EXPECT_EQ(PolySeq_Functions_Module::riffNames().size(), 11);
}

// RandomizeSteps(n, range) returns n+2 entries headed by 0, or just {0} when n is negative. Draws
// come from a generator made per call, bounded by half the range each way.
TEST(PolySeqTables, RandomStepsDrawWithinHalfTheRangeFromAFreshGenerator) {
    using namespace PolySeq_Functions_Module;
    std::vector<std::pair<int, int>> asked;
    int made = 0;
    // Each new generator is counted in `made` and returns a Draw whose callback records (lo, hi)
    // and answers 1, 2, 3 and so on.
    state().newGenerator = [&] {
        ++made;
        return Draw([&, n = 0](int lo, int hi) mutable {
            asked.emplace_back(lo, hi);
            return ++n;
        });
    };
    // Count 3 gives 0 plus four draws 1..4; range 12 asks for (-6, 6).
    EXPECT_EQ(RandomizeSteps(3, 12), (std::vector<int>{0, 1, 2, 3, 4}));
    // Count 0 gives 0 plus one draw; range 7 halves to 3, giving (-3, 3).
    EXPECT_EQ(RandomizeSteps(0, 7), (std::vector<int>{0, 1}));
    EXPECT_EQ(RandomizeSteps(-1, 12), (std::vector<int>{0}));
    // Only two generators: the call with -1 creates none.
    EXPECT_EQ(made, 2);
    EXPECT_EQ(asked.front(), std::make_pair(-6, 6));
    EXPECT_EQ(asked.back(), std::make_pair(-3, 3));
}

// Uses the real generator: 200 gives 202 entries, the first 0, and every entry lies within ±6 for
// range 12.
TEST(PolySeqTables, TheSystemGeneratorStaysInRange) {
    const std::vector<int> list = PolySeq_Functions_Module::RandomizeSteps(200, 12);
    ASSERT_EQ(list.size(), 202u);
    EXPECT_EQ(list[0], 0);
    for (int v : list) EXPECT_TRUE(v >= -6 && v <= 6) << v;
}
