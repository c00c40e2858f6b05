// The patch maker's assembly: each pick takes exactly its group's bytes from
// the chosen program, the send is one dump with the locked values put back,
// and the choices, texts and program menu.
#include "generators/PatchAssembly.h"
#include "library/Library_Class.h"
#include "model/EditBufferFixture.h"
#include "model/ZERU_5_Module.h"

namespace {

// Bank 2, program 5, shown in the texts as "U-3 P6".
constexpr PatchAssembly::Choice kSlot{2, 5};

class PatchAssemblyTest : public EditBufferTest {
protected:
    void SetUp() override {
        EditBufferTest::SetUp();
        ed().setByte(34, 100);  // a volume inside its range, so the editor shows it as it is
        ed().Display_Sound();   // the editor shows the edit buffer's values
        original = ed().Data;
        // A source that differs from the edit buffer in every byte.
        QByteArray block = original;
        // Adding 1 modulo 128 changes every byte, so any byte the assembly takes from the source
        // shows.
        for (char& c : block) c = char((uchar(c) + 1) & 0x7F);
        source = std::make_shared<QRN_program>();
        source->SetData(block);
        // The slot's previous program is kept in kept so TearDown can put it back.
        kept = std::exchange(Declaration_Module::TX5_PROG[size_t(kSlot.bank)][size_t(kSlot.prog)], source);
    }
    void TearDown() override {
        Declaration_Module::TX5_PROG[size_t(kSlot.bank)][size_t(kSlot.prog)] = kept;
        EditBufferTest::TearDown();
    }
    // The group a byte belongs to, as the parameter description gives it. Bytes of no group never
    // match a group from 1 up.
    static int groupOf(int i) { return Zud_2_Module::description(i).Group; }

    QByteArray original;
    ProgramPtr source, kept;
    PatchAssembly assembly;
};

}  // namespace

TEST_F(PatchAssemblyTest, EachGroupPickTakesExactlyThatGroupsBytes) {
    for (int group = 1; group <= PatchAssembly::GroupCount; ++group) {
        SCOPED_TRACE(ZERU_5_Module::ParGroupName(group).toStdString());
        // The edit buffer is reset before each group, so each pick is checked on its own against
        // the original.
        ed().SetData(original);
        const bool carried = PatchAssembly::groupHasParameters(group);
        // pick reports success only for groups that carry at least one parameter. The loop below
        // confirms this by counting the bytes taken.
        EXPECT_EQ(assembly.pick(group, kSlot), carried);
        int taken = 0;
        for (int i = 0; i < QRN_program::BlockSize; ++i) {
            const bool inGroup = groupOf(i) == group;
            ASSERT_EQ(ed().byteAt(i), inGroup ? source->byteAt(i) : uchar(original.at(i))) << "byte " << i;
            taken += inGroup;
        }
        EXPECT_EQ(taken > 0, carried);
    }
    // The catalogue gives the sequencer settings no parameter: that row copies
    // nothing and says so.
    EXPECT_FALSE(PatchAssembly::groupHasParameters(21));
}

TEST_F(PatchAssemblyTest, VoicePickKeepsNameAndCategoryThenSingleGroupsFollowTheirSources) {
    ASSERT_TRUE(assembly.pick(PatchAssembly::VoicePicker, kSlot));
    for (int i = 0; i < QRN_program::BlockSize; ++i) {
        // A voice pick takes every byte except the range from NameOffset to CategoryOffset
        // inclusive.
        const bool kept = i >= QRN_program::NameOffset && i <= QRN_program::CategoryOffset;
        ASSERT_EQ(ed().byteAt(i), kept ? uchar(original.at(i)) : source->byteAt(i)) << "byte " << i;
    }
    // Then the filter from another program: only its bytes change again.
    auto other = std::make_shared<QRN_program>();
    other->SetData(ZeruSim::defaultProgram(20, 3));
    Declaration_Module::TX5_PROG[20][3] = other;
    const QByteArray voice = ed().Data;
    // A group pick after a voice pick changes only group 5's bytes and keeps the voice taken
    // before.
    ASSERT_TRUE(assembly.pick(5, {20, 3}));
    for (int i = 0; i < QRN_program::BlockSize; ++i)
        ASSERT_EQ(ed().byteAt(i), groupOf(i) == 5 ? other->byteAt(i) : uchar(voice.at(i))) << "byte " << i;
    // The slot is emptied again, so the extra program is not visible to other tests.
    Declaration_Module::TX5_PROG[20][3].reset();
}

TEST_F(PatchAssemblyTest, PickingTheEditBufferItselfChangesNothing) {
    // The slot points at the edit buffer itself, so both a voice pick and a group pick copy bytes
    // onto themselves and nothing changes.
    Declaration_Module::TX5_PROG[size_t(kSlot.bank)][size_t(kSlot.prog)] = edit();
    EXPECT_TRUE(assembly.pick(PatchAssembly::VoicePicker, kSlot));
    EXPECT_TRUE(assembly.pick(1, kSlot));
    EXPECT_EQ(ed().Data, original);
}

TEST_F(PatchAssemblyTest, AnEmptySlotCopiesNothingAndLeavesNoSendDue) {
    // Slot {9, 9} holds no program here. The pick fails without arming a send or touching the edit
    // buffer.
    EXPECT_FALSE(assembly.pick(1, {9, 9}));
    EXPECT_FALSE(assembly.pending());
    EXPECT_EQ(ed().Data, original);
}

TEST_F(PatchAssemblyTest, SendIsOneDumpThenTheLockedValuesComeBack) {
    const int volume = ed().byteAt(34), tempo = ed().byteAt(173);
    assembly.setLocked(PatchAssembly::Volume, true);
    ASSERT_TRUE(assembly.pick(PatchAssembly::VoicePicker, kSlot));
    ASSERT_TRUE(assembly.pick(1, kSlot));
    ASSERT_TRUE(assembly.pending());
    sim.clearLog();
    assembly.send();
    EXPECT_FALSE(assembly.pending());
    ASSERT_EQ(editDumps().size(), 1u);
    // The dump carried the source's volume; the lock put the old one back.
    EXPECT_EQ(uchar(ZeruSim::unpack(editDumps()[0].constData() + 4).at(34)), source->byteAt(34));
    EXPECT_EQ(ed().byteAt(34), volume);
    EXPECT_EQ(uchar(sim.editBuffer().at(34)), volume) << "the instrument has the locked value";
    // The locked volume reaches the instrument as an NRPN sent after the dump, and it is the last
    // NRPN sent.
    ASSERT_FALSE(sim.nrpns().empty());
    EXPECT_EQ(sim.nrpns().back().number, nrpnOf(34));
    EXPECT_EQ(sim.nrpns().back().value, volume);
    // Unlocked, the tempo is the source's everywhere.
    EXPECT_EQ(ed().byteAt(173), source->byteAt(173));
    // The tempo must differ from the source's, otherwise the check above would prove nothing.
    EXPECT_NE(tempo, source->byteAt(173));
    EXPECT_EQ(Zud_2_Module::ParV[173].xValue(), source->byteAt(173)) << "the editor shows the assembled program";
}

TEST_F(PatchAssemblyTest, AllThreeLocksKeepVolumeTempoAndArpeggiator) {
    ed().setByte(173, 120);
    ed().setByte(218, 1);
    source->setByte(218, 0);
    ed().Display_Sound();
    const int volume = ed().byteAt(34);
    // Volume (34), tempo (173) and arpeggiator (218) are all locked.
    for (auto k : {PatchAssembly::Volume, PatchAssembly::Tempo, PatchAssembly::Arpeggiator})
        assembly.setLocked(k, true);
    ASSERT_TRUE(assembly.pick(PatchAssembly::VoicePicker, kSlot));
    assembly.send();
    EXPECT_EQ(ed().byteAt(34), volume);
    EXPECT_EQ(ed().byteAt(173), 120);
    EXPECT_EQ(ed().byteAt(218), 1);
    EXPECT_EQ(uchar(sim.editBuffer().at(173)), 120);
    EXPECT_EQ(uchar(sim.editBuffer().at(218)), 1);
}

TEST(PatchAssemblyChoices, StepAcrossBanksAndStopAtBothEnds) {
    using C = PatchAssembly::Choice;
    struct Case {
        C from;
        int step;
        std::optional<C> to;
    };
    const Case cases[] = {
        {{0, 15}, 1, C{1, 0}},      {{1, 0}, -1, C{0, 15}},      {{15, 15}, 1, C{16, 0}},
        {{0, 0}, -1, std::nullopt}, {{31, 15}, 1, std::nullopt}, {{3, 4}, 1, C{3, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(PatchAssembly::label(c.from).toStdString());
        EXPECT_EQ(PatchAssembly::stepped(c.from, c.step), c.to);
    }
    // Bank 0 reads "U-1", bank 25 "F-A" and bank 31 "F-G". Program numbers are shown counting from
    // 1.
    EXPECT_EQ(PatchAssembly::label({0, 0}), QStringLiteral("U-1 P1"));
    EXPECT_EQ(PatchAssembly::label({31, 15}), QStringLiteral("F-G P16"));
    EXPECT_EQ(PatchAssembly::label({25, 9}), QStringLiteral("F-A P10"));
}

TEST(PatchAssemblyChoices, ProgramMenuListsEveryMirrorSlotUnderUserAndFactory) {
    auto named = std::make_shared<QRN_program>();
    named->SetData(QByteArray(QRN_program::BlockSize, '\0'));
    named->SetNameA(QStringLiteral("  Glass Pad  "));
    Declaration_Module::TX5_PROG[2][0] = named;
    // The menu is built while the named program sits in slot [2][0], and that slot is emptied
    // right after.
    const std::vector<Seams::MenuItem> menu = PatchAssembly::programMenu();
    Declaration_Module::TX5_PROG[2][0].reset();

    ASSERT_EQ(menu.size(), 2u);
    EXPECT_EQ(menu[0].text, QStringLiteral("USER"));
    EXPECT_EQ(menu[1].text, QStringLiteral("FACTORY"));
    int items = 2;
    for (const auto& top : menu) {
        ASSERT_EQ(top.children.size(), 16u);
        for (const auto& bank : top.children) items += 1 + int(bank.children.size());
    }
    // The count is 2 top items + 32 banks + 32 × 16 programs = 546.
    EXPECT_EQ(items, 546);
    EXPECT_EQ(menu[0].children[2].text, QStringLiteral("Bank U-3 "));
    // The program's name shows with its surrounding spaces trimmed.
    EXPECT_EQ(menu[0].children[2].children[0].text, QStringLiteral("U-3 P1  Glass Pad"));
    const Seams::MenuItem& f = menu[1].children[9].children[6];
    // Tag 2506 stands for bank 25, program 6, and choiceOfTag turns it back into that choice.
    EXPECT_EQ(f.tag, 2506);
    EXPECT_TRUE(f.text.startsWith(QStringLiteral("F-A P7  ")));
    EXPECT_EQ(PatchAssembly::choiceOfTag(f.tag), (PatchAssembly::Choice{25, 6}));
}

TEST_F(PatchAssemblyTest, StatusTextsNameTheGroupTheSlotAndTheProgram) {
    source->SetNameA(QStringLiteral(" Bright Lead"));
    // The texts are compared character for character, double spaces and spelling included.
    EXPECT_EQ(PatchAssembly::pickedText(5, kSlot),
              QStringLiteral("Replace filter group  with parameters from  U-3 P6  Bright Lead"));
    EXPECT_EQ(PatchAssembly::pickedText(0, kSlot), QStringLiteral("Replace with Voice  form: U-3 P6  Bright Lead"));
    EXPECT_EQ(PatchAssembly::hoverText(5, kSlot),
              QStringLiteral("Replace filter group with paramers from voice A U-3 P6 Bright Lead"));
    EXPECT_EQ(PatchAssembly::hoverText(0, kSlot),
              QStringLiteral("Replace current voice with the voice form: U-3 P6  Bright Lead"));
}

TEST_F(PatchAssemblyTest, AddToLibraryFilesAnUnknownCategoryUnderTheFirstAndLeavesTheEditBuffer) {
    NewLibrary_Module::PLIB = std::make_shared<Library_Class>();
    // Category 30 is one the library does not know.
    ed().setByte(QRN_program::CategoryOffset, 30);
    ASSERT_TRUE(PatchAssembly::addToLibrary());
    EXPECT_EQ(ed().byteAt(QRN_program::CategoryOffset), 30) << "the edit buffer keeps what the instrument has";
    // The entry is filed at the end of category 0 with its category byte set to 0. Every byte
    // before that offset equals the edit buffer, which keeps 30.
    const QByteArray stored = NewLibrary_Module::PLIB->getItem(NewLibrary_Module::PLIB->getCatSize(0) - 1, 0);
    ASSERT_EQ(stored.size(), QRN_program::BlockSize);
    EXPECT_EQ(uchar(stored.at(QRN_program::CategoryOffset)), 0);
    EXPECT_EQ(stored.left(QRN_program::CategoryOffset), ed().Data.left(QRN_program::CategoryOffset));
    NewLibrary_Module::PLIB.reset();
}
