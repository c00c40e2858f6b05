#pragma once
// The sequence model over the edit buffer wired as in the running editor,
// the simulated instrument on the output. The sequencer region starts empty
// with 16 steps; the NRPNs the instrument received read back as short texts
// ("n3=60": note of step 3 of track 1, "v", "r" and "t" for velocity, rest
// byte and tie byte, "len" for the step count).

#include "model/EditBufferFixture.h"
#include "sequencer/Seq_Class.h"

#include <QStringList>

namespace SeqNrpnText {
// Track 1 goes unnamed, the others carry "T<n>:".
inline QString describe(int offset, int value) {
    const auto in = [&](int base, int size) { return offset >= base && offset < base + size; };
    QString what;
    int track = 0;
    if (offset == QRN_program::SeqLengthOffset) return QStringLiteral("len=%1").arg(value);
    for (int t = 0; t < 5; ++t) {
        const int notes = QRN_program::SeqNoteOffset + 128 * t;
        const int vels = QRN_program::SeqVelOffset + 128 * t;
        if (in(notes, 64)) what = QStringLiteral("n%1").arg(offset - notes), track = t;
        if (in(vels, 64)) what = QStringLiteral("v%1").arg(offset - vels), track = t;
        if (in(QRN_program::SeqRestOffset + 8 * t, 8))
            what = QStringLiteral("r%1").arg(offset - QRN_program::SeqRestOffset - 8 * t), track = t;
        if (in(QRN_program::SeqTieOffset + 8 * t, 8))
            what = QStringLiteral("t%1").arg(offset - QRN_program::SeqTieOffset - 8 * t), track = t;
    }
    if (what.isEmpty()) return QStringLiteral("?%1=%2").arg(offset).arg(value);
    return (track == 1 ? QString() : QStringLiteral("T%1:").arg(track)) + what + QLatin1Char('=') +
           QString::number(value);
}

// The NRPNs received, each named by the byte whose entry carries it.
inline QString sent(const ZeruSim& sim) {
    QStringList out;
    for (const ZeruSim::Nrpn& n : sim.nrpns()) {
        int offset = -1;
        for (int i = QRN_program::SeqLengthOffset; i <= 952 && offset < 0; ++i)
            if (Zud_2_Module::ParV[size_t(i)].NRPN() == n.number) offset = i;
        out << describe(offset, n.value);
    }
    return out.join(QLatin1Char(' '));
}
}  // namespace SeqNrpnText

class SeqTest : public EditBufferTest {
protected:
    static constexpr int kTrack = 1;  // the tracks the tables write, not the first

    void SetUp() override {
        EditBufferTest::SetUp();
        SeqNote_Module::Seq64 = std::make_shared<Seq_Class>();
        for (int i = QRN_program::SeqLengthOffset; i <= 952; ++i) ed().setByte(i, 0);
        ed().setByte(QRN_program::SeqLengthOffset, 16);
        sim.clearLog();
    }
    Seq_Class& seq() { return *SeqNote_Module::Seq64; }

    // Puts a step straight into the edit buffer, sending nothing.
    void put(int t, int s, int note, int vel, bool tie = false) {
        ed().setSeq_NOTE(t, s, note);
        ed().setSeq_VEL(t, s, vel);
        ed().setSeq_TIE(t, s, tie ? 1 : 0);
    }

    static QString describe(int offset, int value) { return SeqNrpnText::describe(offset, value); }
    QString sent() const { return SeqNrpnText::sent(sim); }

    QByteArray region() const { return edit()->Data.mid(QRN_program::SeqLengthOffset, 952 - 231 + 1); }
};
