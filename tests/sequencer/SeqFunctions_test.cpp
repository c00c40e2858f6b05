/*
 * Tests SeqFunctions applying sequence functions and riffs to the simulated instrument. Each test
 * ticks tracks through the model's Track_E flags and sets the range in SeqFunStart and SeqFunEnd.
 * It then calls ApplyFunction or ApplyRiff and checks the returned Outcome, the NRPNs and dumps
 * received, the undo steps in the shared UNDO_PARAM and the edit buffer bytes. Random functions
 * get a repeatable generator through PolySeq_Functions_Module::state().newGenerator.
 */
#include "sequencer/SeqFunctions.h"
#include "SeqFixture.h"
#include "sequencer/PolySeq_Functions_Module.h"

namespace {
class SeqApply : public SeqTest {
protected:
    void tick(std::initializer_list<int> tracks) {
        // Only sets flags, never clears them, so tracks ticked earlier in a test stay ticked.
        for (int t : tracks) seq().Track_E[size_t(t)] = true;
    }
    void range(int first, int last) {
        // Both ends are written straight into the model, past the clamping setters Fun_set_Range_L
        // and Fun_set_Range_R.
        seq().SeqFunStart = first;
        seq().SeqFunEnd = last;
    }
    // What reached the instrument, in order: "D" for an edit-buffer dump,
    // "N" for an NRPN (its first control change).
    QString stream() const {
        QString out;
        for (const QByteArray& m : sim.received()) {
            // A dump is recognised only by its 4693-byte size and leading 0xF0. An NRPN counts
            // once, by its controller 0x63 change, on any channel because only the status nibble
            // is tested.
            if (m.size() == 4693 && uint8_t(m.at(0)) == 0xF0) out += QLatin1Char('D');
            if (m.size() == 3 && (uint8_t(m.at(0)) & 0xF0) == 0xB0 && m.at(1) == 0x63) out += QLatin1Char('N');
        }
        return out;
    }
    // Reads UNDO_PARAM on every call, so replacing the shared history takes effect at once.
    UndoClass& history() { return *newUpdateModule::UNDO_PARAM; }
};
}  // namespace

TEST_F(SeqApply, FunctionRunsOverTickedTracksInOrderThenOneDumpAndUndoPutsTheSequenceBack) {
    // Track 3 gets a note but stays unticked, so the function must leave it alone.
    for (int t : {0, 2, 3}) put(t, 0, 60 + t, 100);
    ed().setByte(232, 1);  // reserved, travels with the block
    const QByteArray before = ed().Data;
    // Ticked as 2 then 0, yet the NRPNs arrive for T0 first: tracks run in index order, not tick
    // order.
    tick({2, 0});
    range(0, 3);
    EXPECT_EQ(SeqFunctions::ApplyFunction(QStringLiteral("Transpose Up")), SeqFunctions::Outcome::Applied);
    EXPECT_EQ(sent(), QStringLiteral("T0:n0=61 T2:n0=63"));
    // Two NRPNs, one per ticked track, then a single dump at the end.
    EXPECT_EQ(stream(), QStringLiteral("NND"));
    ASSERT_EQ(editDumps().size(), 1u);
    EXPECT_EQ(history().undoCount(), 1) << "the closing dump records no second step";
    EXPECT_EQ(history().Description[0], QStringLiteral("Transpose Up"));

    history().Function_Undo();
    // region() is the 722 bytes from offset 231. The whole-buffer check then confirms that nothing
    // outside the region moved either.
    EXPECT_EQ(region(), before.mid(231, 722));
    EXPECT_EQ(ed().Data, before);
}

TEST_F(SeqApply, EveryFunctionRecordsTheSequenceAsBeforeIt) {
    ed().setByte(QRN_program::SeqLengthOffset, 64);
    // Every third step gets a note over all 64 steps, and the odd ones among them are tied.
    for (int s = 0; s < 64; s += 3) put(1, s, 30 + s, 20 + s, s % 2 == 1);
    const QByteArray before = ed().Data;
    tick({0, 1, 4});
    PolySeq_Functions_Module::state().newGenerator = [] {
        // The draw always returns its upper bound, so the random functions give the same result on
        // every run.
        return PolySeq_Functions_Module::Draw([](int, int hi) { return hi; });
    };
    for (const QString& name : SeqFunctions::functionNames()) {
        // A fresh history for each function, so the single Function_Undo undoes only that
        // function.
        newUpdateModule::UNDO_PARAM = std::make_shared<UndoClass>();
        range(5, 40);
        ASSERT_EQ(SeqFunctions::ApplyFunction(name), SeqFunctions::Outcome::Applied) << name.toStdString();
        // Each function must change something in steps 5 to 40; otherwise the restore check below
        // would prove nothing.
        EXPECT_NE(ed().Data, before) << name.toStdString() << " changed something";
        history().Function_Undo();
        EXPECT_EQ(ed().Data, before) << name.toStdString();
    }
}

TEST_F(SeqApply, RiffSendsAndRecordsTheBufferBeforeEachTrack) {
    const QByteArray before = ed().Data;
    tick({0, 1, 3});
    range(0, 1);
    EXPECT_EQ(SeqFunctions::ApplyRiff(QStringLiteral("Major")), SeqFunctions::Outcome::Applied);
    // Each of the three ticked tracks gets a dump followed by six NRPNs.
    EXPECT_EQ(stream(), QStringLiteral("DNNNNNNDNNNNNNDNNNNNN"));
    EXPECT_EQ(seq().get_NOTE(3, 1), 4);
    // Each dump becomes its own "riffs" undo step, so three undos are needed to get back.
    ASSERT_EQ(history().undoCount(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(history().Description[size_t(i)], QStringLiteral("riffs"));
    for (int i = 0; i < 3; ++i) history().Function_Undo();
    EXPECT_EQ(ed().Data, before);
}

TEST_F(SeqApply, NoTickedTrackChangesAndSendsNothing) {
    const QByteArray before = ed().Data;
    range(0, 15);
    // Both calls report NoTrack before they send or record anything.
    EXPECT_EQ(SeqFunctions::ApplyFunction(QStringLiteral("Reset Track")), SeqFunctions::Outcome::NoTrack);
    EXPECT_EQ(SeqFunctions::ApplyRiff(QStringLiteral("Minor")), SeqFunctions::Outcome::NoTrack);
    EXPECT_EQ(ed().Data, before);
    EXPECT_TRUE(sim.received().empty());
    EXPECT_EQ(history().undoCount(), 0);
}

TEST_F(SeqApply, RightwardFunctionsFromTheLastStepStopAtOnce) {
    ed().setByte(QRN_program::SeqLengthOffset, 64);
    for (const char* name : {"Cycle Right", "Shift Right"}) {
        for (bool ticked : {false, true}) {
            // The outcome must be Stopped whether or not a track is ticked.
            seq().Track_E[0] = ticked;
            range(63, 63);
            EXPECT_EQ(SeqFunctions::ApplyFunction(QString::fromLatin1(name)), SeqFunctions::Outcome::Stopped);
        }
    }
    EXPECT_TRUE(sim.received().empty());
    EXPECT_EQ(history().undoCount(), 0);
}

TEST_F(SeqApply, ShiftsMoveTheRangeAfterTheTracks) {
    struct Move {
        const char* name;
        int first, last, count;
        int newFirst, newLast;
    };
    // Shift Right moves the range up one step, and its end is held at count - 1 (12-15 becomes
    // 13-15). Shift Left moves it down with the start held at 0 (0-3 becomes 0-2). Cycle Right
    // leaves the range where it was.
    const Move moves[] = {
        {"Shift Right", 4, 7, 16, 5, 8}, {"Shift Right", 4, 4, 16, 5, 6}, {"Shift Right", 12, 15, 16, 13, 15},
        {"Shift Left", 0, 3, 16, 0, 2},  {"Shift Left", 0, 0, 16, 0, 0},  {"Shift Left", 5, 9, 16, 4, 8},
        {"Cycle Right", 4, 7, 16, 4, 7},
    };
    tick({0});
    for (const Move& m : moves) {
        ed().setByte(QRN_program::SeqLengthOffset, m.count);
        range(m.first, m.last);
        // The outcome is ignored here; only the range afterwards is checked.
        SeqFunctions::ApplyFunction(QString::fromLatin1(m.name));
        EXPECT_EQ(std::make_pair(seq().SeqFunStart, seq().SeqFunEnd), std::make_pair(m.newFirst, m.newLast))
            << m.name << " " << m.first << "-" << m.last;
    }
}

TEST_F(SeqApply, RandomizeDrawsAFreshListForEachTrack) {
    int made = 0;
    // Each generator made counts itself and always draws its own number. Two tracks therefore give
    // made == 2 and differing steps.
    PolySeq_Functions_Module::state().newGenerator = [&made] {
        const int mine = ++made;
        return PolySeq_Functions_Module::Draw([mine](int, int) { return mine; });
    };
    for (int t : {0, 2}) put(t, 0, 60, 0);
    tick({0, 2});
    range(0, 2);
    SeqFunctions::ApplyFunction(QStringLiteral("Randomize"));
    EXPECT_EQ(made, 2);
    EXPECT_EQ(seq().PS_CopyFromTrack(0).left(3), QByteArray("\x3C\x3D\x3D"));
    EXPECT_EQ(seq().PS_CopyFromTrack(2).left(3), QByteArray("\x3C\x3E\x3E"));
}
