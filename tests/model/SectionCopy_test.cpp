/*
 * Tests copying and pasting one section of the edit buffer. Copy_Fun_Group stores a copy of the
 * block for a section number in Extra_FunctionsModule's clipboard. Paste_Fun_Group writes that
 * section's bytes from a source block into the edit buffer. A paste with a usable source sends the
 * section's NRPNs where it has any, then one full edit-buffer dump. The sequencer section uses its
 * own clipboard instead of Copy_Group. ed(), sim, view and the message helpers come from the
 * EditBufferTest fixture.
 */
#include "EditBufferFixture.h"

#include "midi/Program_Module.h"
#include "model/Extra_FunctionsModule.h"

using SectionCopy = EditBufferTest;

namespace {
// Copy_Group holds one pointer per section, and an empty slot yields an empty array, which a paste
// treats as no source.
QByteArray copyOf(int section) {
    const auto& p = Extra_FunctionsModule::Copy_Group[size_t(section)];
    return p ? p->Data : QByteArray();
}
}  // namespace

TEST_F(SectionCopy, PasteEnvelope1SendsItsNrpnsThenOneDump) {
    ed().setByte(92, 40);
    ed().Copy_Fun_Group(7);
    EXPECT_TRUE(Extra_FunctionsModule::Copy_OK_GRP[7]);
    ed().setByte(92, 90);
    ed().setByte(93, 91);
    const int env2Decay = ed().byteAt(93);
    // An undo entry is added first so the test can see that the paste clears the history.
    newUpdateModule::UNDO_PARAM->Add_Data(QStringLiteral("x"));
    // The log is cleared so only messages from the paste are counted.
    sim.clearLog();

    ed().Paste_Fun_Group(copyOf(7), 7, true, true);
    EXPECT_EQ(ed().byteAt(92), 40);
    // Byte 93 lies outside section 7, so it keeps its edited value.
    EXPECT_EQ(ed().byteAt(93), env2Decay);
    std::vector<int> numbers;
    for (const auto& n : sim.nrpns()) numbers.push_back(n.number);
    std::vector<int> expected;
    // Section 7 sends the NRPNs of parameters 100, 83, 86, 89, 92, 95, 98 and 178, in this order.
    for (int i : {100, 83, 86, 89, 92, 95, 98, 178}) expected.push_back(nrpnOf(i));
    EXPECT_EQ(numbers, expected);
    // The dump is the last message, after every NRPN.
    ASSERT_FALSE(sim.received().empty());
    // A whole edit-buffer dump reaches the simulator as 4693 bytes.
    EXPECT_EQ(sim.received().back().size(), 4693);
    EXPECT_EQ(editDumps().size(), 1u);
    EXPECT_EQ(sim.editBuffer(), ed().GetData());
    EXPECT_EQ(newUpdateModule::UNDO_PARAM->undoCount(), 0) << "a paste empties the undo history";
    EXPECT_FALSE(Declarations::GONOT);
}

TEST_F(SectionCopy, ResetReverbFromTheBankMirror) {
    auto stored = std::make_shared<QRN_program>();
    stored->SetData(ZeruSim::defaultProgram(2, 3));
    Declaration_Module::TX5_PROG[2][3] = stored;
    // The current bank and program point at the slot holding the stored program.
    Program_Module::Cur_SBn = 2;
    Program_Module::Cur_SPr = 3;
    ed().setByte(56, 1);
    const QByteArray before = ed().GetData();
    ed().Paste_Fun_Group(stored->Data, 11, true, true);
    // Only bytes 54 to 60 may change, and every other byte of the 4096 must match the earlier
    // copy.
    for (int i = 0; i < 4096; ++i) {
        if (i >= 54 && i <= 60) continue;
        ASSERT_EQ(ed().byteAt(i), static_cast<uint8_t>(before.at(i))) << i;
    }
    // The pasted value is clamped to the parameter's maximum, and byte 55 is left alone because no
    // parameter covers it.
    EXPECT_EQ(ed().byteAt(56), std::min(stored->byteAt(56), Zud_2_Module::ParV[56].Max()));
    EXPECT_EQ(ed().byteAt(55), static_cast<uint8_t>(before.at(55))) << "55 has no parameter";
}

TEST_F(SectionCopy, OscillatorPitchTravelsAsSixteenBits) {
    QRN_program src;
    src.SetData(ed().GetData());
    src.set_PitchFine_1(1400);
    // The edit side holds 3, whose high byte is 0, so byte 4 reading 5 shows that the high byte
    // moved too.
    ed().set_PitchFine_1(3);
    ed().Paste_Fun_Group(src.Data, 1, true, true);
    EXPECT_EQ(ed().byteAt(2), 120);
    EXPECT_EQ(ed().byteAt(4), 5);
}

TEST_F(SectionCopy, DirectSectionsCopyRawBytesWithoutNrpns) {
    QRN_program src;
    src.SetData(ed().GetData());
    // 250 - i gives each byte from 109 to 172 its own value, so a shifted copy would show.
    for (int i = 109; i <= 172; ++i) src.setByte(i, 250 - i);
    src.setByte(177, 1);
    src.set_CutOff(1000);
    ed().setByte(177, 0);
    // Section 13 copies bytes 109 to 172 raw and sends no NRPN. The simulator's buffer still
    // matches, so the whole buffer went out.
    ed().Paste_Fun_Group(src.Data, 13, true, true);
    for (int i = 109; i <= 172; ++i) EXPECT_EQ(ed().byteAt(i), 250 - i) << i;
    EXPECT_TRUE(sim.nrpns().empty());
    EXPECT_EQ(sim.editBuffer(), ed().GetData());

    // Section 4 takes the 16-bit cutoff and byte 177, again without NRPNs.
    ed().Paste_Fun_Group(src.Data, 4, true, true);
    EXPECT_EQ(ed().get_CutOff(), 1000);
    EXPECT_EQ(ed().byteAt(177), 1) << "FILTER takes the FM switch too";
    EXPECT_TRUE(sim.nrpns().empty());
}

TEST_F(SectionCopy, MixerAlsoSetsTheFmSwitchAndLfoLeavesSlew) {
    QRN_program src;
    src.SetData(ed().GetData());
    src.setByte(177, 1);
    src.setByte(77, 11);
    src.setByte(78, 12);
    src.setByte(63, 5);
    ed().setByte(177, 0);
    const int slew1 = ed().byteAt(77), slew2 = ed().byteAt(78);
    ed().Paste_Fun_Group(src.Data, 2, true, true);
    EXPECT_EQ(ed().byteAt(177), 1);
    // Section 12 takes byte 63 but leaves the slew bytes 77 and 78 as they were.
    ed().Paste_Fun_Group(src.Data, 12, true, true);
    EXPECT_EQ(ed().byteAt(63), 5);
    EXPECT_EQ(ed().byteAt(77), slew1);
    EXPECT_EQ(ed().byteAt(78), slew2);
}

TEST_F(SectionCopy, ArpCopyThenPanelPaste) {
    // Nothing has been copied yet, so pasting the arpeggiator sends nothing.
    ed().Paste_Arp(true, true);
    EXPECT_TRUE(sim.received().empty());
    for (int i : {218, 219, 220, 221, 223}) ed().setByte(i, 1);
    ed().Copy_Fun_Group(15);
    for (int i : {218, 219, 220, 221, 223}) ed().setByte(i, 0);
    ed().Paste_Fun_Group(copyOf(15), 15, true, true);
    for (int i : {218, 219, 220, 221, 223}) EXPECT_EQ(ed().byteAt(i), 1) << i;
}

TEST_F(SectionCopy, StoredCopyIsNotChangedByLaterEdits) {
    ed().setByte(56, 10);
    ed().Copy_Fun_Group(11);
    ed().setByte(56, 20);
    // The stored copy keeps 10, because Copy_Fun_Group took its own block.
    EXPECT_EQ(static_cast<uint8_t>(copyOf(11).at(56)), 10);
}

TEST_F(SectionCopy, AbsentOrBrokenSourceChangesAndSendsNothing) {
    const QByteArray before = ed().GetData();
    ed().Paste_Fun_Group(QByteArray(), 4, true, true);
    // A 12-byte block is refused just like an empty one: no byte changes, nothing is sent and the
    // view logs nothing.
    ed().Paste_Fun_Group(QByteArray(12, '\x01'), 4, true, true);
    EXPECT_EQ(ed().GetData(), before);
    EXPECT_TRUE(sim.received().empty());
    EXPECT_TRUE(view->log.isEmpty());
}

TEST_F(SectionCopy, UnlistedSectionChangesNoByteButStillShowsAndSends) {
    QRN_program src;
    src.SetData(QByteArray(4096, '\x01'));
    const QByteArray before = ed().GetData();
    // Section 3 changes no byte but still sends one dump.
    ed().Paste_Fun_Group(src.Data, 3, true, true);
    EXPECT_EQ(ed().GetData(), before);
    EXPECT_EQ(editDumps().size(), 1u);
    ed().Copy_Fun_Group(25);  // outside the clipboard: ignored
    // Section -1 with both flags off only has to return.
    ed().Paste_Fun_Group(src.Data, -1, false, false);
}

TEST_F(SectionCopy, SequencerSectionGoesThroughTheSequencerClipboard) {
    ed().Paste_Fun_Group(QByteArray(), 18, true, true);
    EXPECT_TRUE(sim.received().empty()) << "nothing copied yet";

    ed().setSeq_NOTE(1, 1, 61);
    // The sequencer section marks itself copied but leaves Copy_Group[18] empty, because its data
    // goes to the sequencer clipboard.
    ed().Copy_Fun_Group(18);
    EXPECT_TRUE(Extra_FunctionsModule::Copy_OK_GRP[18]);
    EXPECT_FALSE(Extra_FunctionsModule::Copy_Group[18]);
    ed().setSeq_NOTE(1, 1, 62);
    ed().Paste_Fun_Group(QByteArray(), 18, true, true);
    // Track 1 step 1 is at 313 + 128 + 1, and the paste restores the copied 61 there.
    EXPECT_EQ(ed().byteAt(313 + 128 + 1), 61);
    EXPECT_EQ(editDumps().size(), 1u);
}
