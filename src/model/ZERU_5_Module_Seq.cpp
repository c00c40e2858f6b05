// The sequencer bytes 231-952 and the sequencer panel's PLAY and RECORD
// buttons. The sequencer bytes have no panel control: the step-sequencer
// window changes them through their entries, which clamp and send them.

#include "model/ZERU_5_Module.h"
#include "model/Zud_2_Module.h"

namespace ZERU_5_Module {

namespace {
constexpr int kSequencerGroup = 22;
constexpr int kTracks = 5;
constexpr int kFlagBytes = 8;
constexpr int kSteps = 64;
// Rest flags take 233 to 272 and tie flags 273 to 312: five tracks of eight bytes each.
constexpr int kRestFlags = 233;
constexpr int kTieFlags = 273;
// Track t's 64 notes start at 313 + 128(t - 1), and its velocities start 64 later. Track 5's
// velocities end at 952, kSeqLast.
constexpr int kNotes = 313;
constexpr int kVelocities = 377;
constexpr int kTrackStride = 128;
constexpr int kSeqLast = 952;
constexpr int kFirstFlagNrpn = 173;
constexpr int kNrpnBelowIndex = 60;  // a step byte's NRPN is its index less 60

constexpr int kPlayCode = 7777;
constexpr int kRecordCode = 8888;
constexpr int kSequencerPanel = 18;

QString num(int n) { return QString::number(n); }

void initSeq(Descriptions& d, int index, const QString& label, int max, int nrpn) {
    d[size_t(index)].InitializeSeq(index, kSequencerGroup, label, 0, max, nrpn);
}
}  // namespace

void ConstructSeq(Descriptions& d) {
    d[231].InitializeSeq(231, kSequencerGroup, QStringLiteral("Sequencer Length"), 1, 64, 171);
    d[231].Group = kSequencerGroup;
    // NRPN -1 keeps 232 out of buildCatalogue's NRPN map, which takes only values above 0.
    d[232].InitializeSeq(232, kSequencerGroup, QStringLiteral("eM_MainNull"), 0, 1, -1);

    int nrpn = kFirstFlagNrpn;
    // nrpn runs on from the rest flags into the tie flags, 173 to 252. So each flag byte's NRPN is
    // also its index less 60: 233 gives 173 and 273 gives 213.
    for (const auto& [first, kind] : {std::pair{kRestFlags, "RestFlags "}, std::pair{kTieFlags, "TieFlags "}})
        for (int t = 1; t <= kTracks; ++t)
            for (int b = 0; b < kFlagBytes; ++b) {
                const int index = first + kFlagBytes * (t - 1) + b;
                initSeq(d, index, QStringLiteral("eM_Seq") + num(t) + QLatin1String(kind) + num(b + 1), 255, nrpn++);
            }

    for (int s = 0; s < kSteps; ++s)
        for (int t = 1; t <= kTracks; ++t) {
            const int note = kNotes + kTrackStride * (t - 1) + s;
            const int vel = kVelocities + kTrackStride * (t - 1) + s;
            // Track 1 has its own prefix; track 3, step 1 is named eM_StepNote3_1.
            const QString noteName =
                t == 1 ? QStringLiteral("eM_Step1Note1_") : QStringLiteral("eM_StepNote%1_").arg(t);
            const QString velName = t == 1 ? QStringLiteral("eM_Step1Vel1_") : QStringLiteral("eM_StepVel%1_").arg(t);
            // Note 313 (track 1, step 1) gets NRPN 253, just after the last flag's 252. The last
            // velocity, 952, gets 892.
            initSeq(d, note, noteName + num(s + 1), 255, note - kNrpnBelowIndex);
            initSeq(d, vel, velName + num(s + 1), 127, vel - kNrpnBelowIndex);
        }

    // The loop starts at 233, so 231 sets its Group itself and 232 is left out.
    for (int i = kRestFlags; i <= kSeqLast; ++i) d[size_t(i)].Group = kSequencerGroup;
}

// The table is unused. RECORD sits above PLAY (top 61 and 149), both new toggles of the sequencer
// panel.
void prep_SQS(Descriptions& /*d*/) {
    Zud_2_Module::SeqPlayCntr = std::make_shared<QrNOtherCont>();
    Zud_2_Module::SeqRecCntr = std::make_shared<QrNOtherCont>();
    Zud_2_Module::SeqRecCntr->InitializeMe(kRecordCode, kSequencerPanel, QStringLiteral("RECORD"), 18, 61, 52, 21, 0, 1,
                                           101, 12);
    Zud_2_Module::SeqPlayCntr->InitializeMe(kPlayCode, kSequencerPanel, QStringLiteral("PLAY"), 18, 149, 52, 21, 0, 1,
                                            101, 12);
}

}  // namespace ZERU_5_Module
