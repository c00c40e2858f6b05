// The genetics panel in the started editor: parents chosen and auditioned,
// children listed and auditioned, the top offspring collected, numbered,
// capped and cleared, and the panel's sizing.
#include "support/StartedEditor.h"

#include "app/AppLifecycle.h"
#include "banks/ui/P_BANK.h"
#include "banks/ui/QrnGridCont.h"
#include "base/Declarations.h"
#include "base/WholeFile.h"
#include "files/FilePorts.h"
#include "generators/GeneratParClass.h"
#include "generators/ui/SndMutCont.h"
#include "library/Library_Class.h"
#include "library/NewLibrary_Module.h"
#include "library/drag_Class_Prg.h"
#include "library/ui/List_Box_Class.h"
#include "midi/MidiPort.h"
#include "perform/PadPresets.h"
#include "perform/ui/PadControl.h"
#include "sim/ZeruSim.h"
#include "sim/ZeruSimPort.h"
#include "widgets/ui/LedCheck.h"
#include "widgets/ui/QrNBut.h"

#include <QCheckBox>
#include <QFileInfo>

namespace {

// The block is zero-filled to the full BlockSize, so AddToTopOf accepts it. The default-built
// program at the broken case is skipped because it has no whole block.
ProgramPtr named(const QString& name) {
    auto p = std::make_shared<QRN_program>();
    p->Data = QByteArray(QRN_program::BlockSize, '\0');
    p->SetNameA(name);
    return p;
}

// Routes MIDI output to the simulator so each test can inspect the sysex and NRPNs it receives.
// The genetics view is opened through its menu action. TearDown detaches the port before the
// simulator member is destroyed.
class Genetics : public ::testing::Test {
protected:
    void SetUp() override {
        MidiPorts::setOutput(std::make_shared<ZeruSimPort>(sim));
        StartedEditor::choose(*ed.window, QStringLiteral("OptionsProgramGenetics"));
        panel = ed.window->SndMut();
        ASSERT_TRUE(panel);
    }
    void TearDown() override { MidiPorts::setOutput(nullptr); }
    // Fills all 100 child slots with programs named prefix plus index, then lists them without
    // running a breeding.
    void breedNamed(const QString& prefix) {
        for (int i = 0; i < 100; ++i) Declaration_Module::MW_Kid[size_t(i)] = named(prefix + QString::number(i));
        panel->showChildren();
    }
    // The row number is kept in UserRole, apart from the visible text, which is the program's
    // name.
    static QString number(const List_Box_Class& list, int row) { return list.item(row)->data(Qt::UserRole).toString(); }
    StartedEditor ed;
    ZeruSim sim;
    SndMutCont* panel = nullptr;
};

// The grid has 16 rows. Column 0 shows the bank and program number, column 1 the program's name,
// and column 3 is blank. Switching to another view and back must not reset the parent chosen at y
// 50, which is row 2.
TEST_F(Genetics, TheViewPreparesBothGridsOnceAndKeepsTheirChoiceAcrossShowings) {
    EXPECT_FALSE(panel->isHidden());
    EXPECT_TRUE(panel->Loaded);
    EXPECT_TRUE(Declaration_Module::Win_GENE);
    ASSERT_EQ(panel->PrGM->Rows, 16);
    EXPECT_EQ(panel->PrGM_GetCaption(0, 0), QStringLiteral("U-1 01"));
    EXPECT_EQ(panel->PrGM_GetCaption(2, 1), Declaration_Module::TX5_PROG[0][2]->Name());
    EXPECT_TRUE(panel->PrGM_GetCaption(2, 3).isEmpty());

    panel->AutoA->setChecked(false);
    panel->PrGD->Event_MouseDown(20, 50, false);
    StartedEditor::choose(*ed.window, QStringLiteral("OptionsMorpher"));
    StartedEditor::choose(*ed.window, QStringLiteral("OptionsProgramGenetics"));
    EXPECT_EQ(panel->PrGD->Row, 2) << "a second showing keeps the parent";
}

// Index 32 has a button only on the D side and index 33 only on the M side. Refilling the M side
// with source 5 clears its chosen row to -1 but leaves the D side's row 1.
TEST_F(Genetics, SourceButtonsAreCaptionedByIndexAndRefillOnlyTheirSide) {
    EXPECT_EQ(panel->BUT_M[3]->Caption, QStringLiteral("U-4"));
    EXPECT_EQ(panel->BUT_D[25]->Caption, QStringLiteral("F-A"));
    EXPECT_EQ(panel->BUT_M[36]->Caption, QStringLiteral("From Kids"));
    EXPECT_EQ(panel->BUT_D[34]->geometry(), QRect(291, 115, 53, 18));
    EXPECT_EQ(panel->BUT_M[31]->geometry(), QRect(196, 94, 26, 18));
    EXPECT_FALSE(panel->BUT_M[32]);
    EXPECT_FALSE(panel->BUT_D[33]);
    EXPECT_EQ(panel->ButGen[2]->Caption, QStringLiteral("Mutate"));

    panel->AutoA->setChecked(false);
    panel->PrGM->Event_MouseDown(20, 10, false);
    panel->PrGD->Event_MouseDown(20, 30, false);
    panel->BUT_M[5]->Changed();
    EXPECT_EQ(panel->PrGM->BN[0], 5);
    EXPECT_EQ(panel->PrGM->Row, -1) << "a refill forgets that side's parent";
    EXPECT_EQ(panel->PrGD->Row, 1);
}

TEST_F(Genetics, AParentRowIsAuditionedAsOneEditBufferDumpOnlyWhileAutoAuditionIsOn) {
    panel->AutoA->setChecked(false);
    // Auto-audition is off here, so choosing row 3 sends nothing.
    panel->PrGM->Event_MouseDown(20, 10 + 22 * 3, false);
    EXPECT_TRUE(sim.received().empty());

    panel->AutoA->setChecked(true);
    sim.clearLog();
    // m_Ticks is pushed far back before the second click, and that click sends exactly one sysex.
    Declaration_Module::m_Ticks = -1000;
    panel->PrGM->Event_MouseDown(20, 10 + 22 * 3, false);  // the selected row again
    ASSERT_EQ(sim.receivedSysex().size(), 1u);
    EXPECT_TRUE(sim.nrpns().empty()) << "showing it sends no parameter changes";
    // Only the 20 name bytes are compared: the edit buffer must carry bank 0, row 3's name.
    EXPECT_EQ(sim.editBuffer().mid(QRN_program::NameOffset, 20),
              Declaration_Module::TX5_PROG[0][3]->Data.mid(QRN_program::NameOffset, 20));
    EXPECT_EQ(Declaration_Module::EVL_EDIT->Name(), Declaration_Module::TX5_PROG[0][3]->Name());
    EXPECT_FALSE(Declarations::GONOT);
}

TEST_F(Genetics, BreedingNeedsBothParentsAndMorphRunsFromTheFirstToTheSecond) {
    panel->AutoA->setChecked(false);
    panel->PrGM->Event_MouseDown(20, 10, false);
    // With only parent 1 chosen, breeding asks for both parents, lists no children and keeps the
    // arrow hidden.
    panel->ButGen[1]->Changed();
    EXPECT_EQ(ed.prompt->asked, QStringList{QStringLiteral("Please select Parent 1 and 2!")});
    EXPECT_EQ(panel->List_Kids->count(), 0);
    EXPECT_FALSE(panel->AButton->isVisibleTo(panel));

    Declaration_Module::TX5_PROG[0][0]->SetNameA(QStringLiteral("Mother"));
    Declaration_Module::TX5_PROG[4][2]->SetNameA(QStringLiteral("Father"));
    // Source button 4 fills the D side from bank 4, so row 2 there is TX5_PROG[4][2].
    panel->BUT_D[4]->Changed();
    panel->PrGD->Event_MouseDown(20, 10 + 22 * 2, false);
    panel->ButGen[1]->Changed();
    // Morph's first child carries the mother's name and its last child the father's.
    ASSERT_EQ(panel->List_Kids->count(), 100);
    EXPECT_EQ(panel->List_Kids->item(0)->text(), Declaration_Module::TX5_PROG[0][0]->Name());
    EXPECT_EQ(panel->List_Kids->item(99)->text(), Declaration_Module::TX5_PROG[4][2]->Name());
    EXPECT_TRUE(panel->AButton->isVisibleTo(panel));
    EXPECT_TRUE(sim.received().empty()) << "breeding sends nothing";
}

// Each mode is bred once directly with seed 40 plus the mode. The children are copied out, and the
// slots are emptied so the button's run has to refill every one of them. The panel's generator is
// then swapped for the same seed, so its children must match byte for byte.
TEST_F(Genetics, EachBreedingButtonBreedsTheChosenParentsInOrderWithTheRunsDraws) {
    panel->AutoA->setChecked(false);
    panel->BUT_D[4]->Changed();
    panel->PrGM->Event_MouseDown(20, 10, false);
    panel->PrGD->Event_MouseDown(20, 10 + 22 * 2, false);
    // Parents that differ in every byte before the name, so a swap shows.
    for (int i = 0; i < QRN_program::NameOffset; ++i) {
        Declaration_Module::TX5_PROG[0][0]->Data[i] = char((i * 7) % 100);
        Declaration_Module::TX5_PROG[4][2]->Data[i] = char((i * 7 + 40) % 100);
    }
    // The reference breeds from these copies taken before any run, so each mode starts from the
    // same parents.
    QRN_program mother, father;
    mother.CopyFrom(*Declaration_Module::TX5_PROG[0][0]);
    father.CopyFrom(*Declaration_Module::TX5_PROG[4][2]);

    for (int mode : {GeneratParClass::Mix, GeneratParClass::Morph, GeneratParClass::Mutate, GeneratParClass::Random}) {
        const std::uint64_t seed = 40 + std::uint64_t(mode);
        GeneratParClass reference;
        ASSERT_TRUE(reference.breed(mode, mother, father, GeneratorRandom::seeded(seed)));
        std::vector<QByteArray> expected;
        for (int i = 0; i < SndMutCont::kChildren; ++i) expected.push_back(Declaration_Module::MW_Kid[size_t(i)]->Data);
        Declaration_Module::MW_Kid.fill(nullptr);

        GeneratorRandom::state().newGenerator = [seed] { return GeneratorRandom::seeded(seed); };
        panel->ButGen[size_t(mode)]->Changed();
        ASSERT_EQ(panel->List_Kids->count(), SndMutCont::kChildren) << mode;
        for (int i = 0; i < SndMutCont::kChildren; ++i) {
            const ProgramPtr kid = Declaration_Module::MW_Kid[size_t(i)];
            ASSERT_TRUE(kid) << mode << " " << i;
            EXPECT_EQ(kid->Data, expected[size_t(i)]) << mode << " child " << i;
            EXPECT_EQ(panel->List_Kids->item(i)->text(), kid->Name()) << mode << " " << i;
        }
    }
}

TEST_F(Genetics, ChildrenAreListedNumberedAndAuditionedWhenChosen) {
    EXPECT_FALSE(panel->AButton->isVisibleTo(panel));
    breedNamed(QStringLiteral("Kid "));
    ASSERT_EQ(panel->List_Kids->count(), 100);
    // Children are numbered with two digits, from 01 up to 100. The top list uses three digits, as
    // in 001.
    EXPECT_EQ(number(*panel->List_Kids, 0), QStringLiteral("01"));
    EXPECT_EQ(number(*panel->List_Kids, 99), QStringLiteral("100"));
    EXPECT_EQ(panel->List_Kids->item(5)->text(), Declaration_Module::MW_Kid[5]->Name());
    EXPECT_TRUE(panel->AButton->isVisibleTo(panel));
    EXPECT_TRUE(sim.received().empty()) << "breeding sends nothing";

    // Choosing a row auditions that child as one sysex and records the row in kdrow.
    panel->List_Kids->setCurrentRow(5);
    ASSERT_EQ(sim.receivedSysex().size(), 1u);
    EXPECT_EQ(Declaration_Module::EVL_EDIT->trimName(), QStringLiteral("Kid 5"));
    EXPECT_EQ(panel->kdrow, 5);

    // The arrow copies the child last chosen; a new breeding leaves the copy.
    panel->AButton_Action();
    breedNamed(QStringLiteral("New "));
    ASSERT_EQ(Declaration_Module::TopKidsCount, 1);
    EXPECT_EQ(Declaration_Module::TopKids[0]->trimName(), QStringLiteral("Kid 5"));
    EXPECT_EQ(number(*panel->Top_List, 0), QStringLiteral("001"));
}

TEST_F(Genetics, TheTopOffspringNumbersItsRowsClearsAndStopsAtItsCap) {
    // Programs reach the same list through the panel and through topOffspringPort, and both are
    // counted.
    EXPECT_FALSE(panel->AddToTopOf(*named(QStringLiteral("A"))));
    topOffspringPort().AddToTopOf(*named(QStringLiteral("B")));
    QRN_program broken;
    panel->AddToTopOf(broken);  // no whole block: skipped
    ASSERT_EQ(panel->Top_List->count(), 2);
    EXPECT_EQ(number(*panel->Top_List, 1), QStringLiteral("002"));

    // Choosing a top row also auditions it, sending one sysex, and sets torow.
    panel->Top_List->setCurrentRow(1);
    EXPECT_EQ(panel->torow, 1);
    EXPECT_EQ(sim.receivedSysex().size(), 1u);

    // The clear button empties both the count and the list, so numbering starts again at 001.
    panel->BUT_CT->Changed();
    EXPECT_EQ(Declaration_Module::TopKidsCount, 0);
    EXPECT_EQ(panel->Top_List->count(), 0);
    panel->AddToTopOf(*named(QStringLiteral("C")));
    EXPECT_EQ(number(*panel->Top_List, 0), QStringLiteral("001"));

    // Once the count is forced to TopKidsSlots, adding D changes neither the count nor the list,
    // which still holds only C.
    Declaration_Module::TopKidsCount = Declaration_Module::TopKidsSlots;
    panel->AddToTopOf(*named(QStringLiteral("D")));
    EXPECT_EQ(Declaration_Module::TopKidsCount, Declaration_Module::TopKidsSlots);
    EXPECT_EQ(panel->Top_List->count(), 1);
}

// The kept program shares the child's bytes until one is written: writing
// either afterwards leaves the other as it was.
TEST_F(Genetics, AKeptProgramStaysAsItWasWhenTheChildOrTheCopyChanges) {
    const auto child = named(QStringLiteral("Kept"));
    panel->AddToTopOf(*child);
    const QByteArray kept = child->Data;
    // Adding (the byte at offset 34 plus 1) modulo 128 always gives a different value that stays
    // under 128.
    child->setByte(34, (child->byteAt(34) + 1) % 128);
    const auto& copy = Declaration_Module::TopKids[0];
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Data, kept);
    copy->SetNameA(QStringLiteral("Renamed"));
    EXPECT_EQ(child->Name().trimmed(), QStringLiteral("Kept"));
}

TEST_F(Genetics, ChildrenDroppedOnTheTopOffspringArriveInRowOrder) {
    breedNamed(QStringLiteral("Kid "));
    panel->AutoA->setChecked(false);
    // The rows are selected out of order as 10, 3, 7. The drop must add them sorted as 3, 7, 10.
    for (int r : {10, 3, 7}) panel->List_Kids->item(r)->setSelected(true);
    ASSERT_EQ(panel->List_Kids->DragRow(10), DragTags::Kids);
    const QByteArray token = drag_Class_Prg::broker().token();
    // The drop goes through the broker: the drag's tag and token must match before a claim is
    // handed to the target.
    std::optional<ClaimedDrag> d = drag_Class_Prg::broker().claim(DragTags::Kids, token, panel->Top_List, 0);
    ASSERT_TRUE(d);
    panel->Top_List->DropObject(*d);
    ASSERT_EQ(Declaration_Module::TopKidsCount, 3);
    EXPECT_EQ(Declaration_Module::TopKids[0]->trimName(), QStringLiteral("Kid 3"));
    EXPECT_EQ(Declaration_Module::TopKids[2]->trimName(), QStringLiteral("Kid 10"));

    // Its own rows dropped back append nothing.
    panel->Top_List->item(0)->setSelected(true);
    ASSERT_EQ(panel->Top_List->DragRow(0), DragTags::TopKids);
    d = drag_Class_Prg::broker().claim(DragTags::TopKids, drag_Class_Prg::broker().token(), panel->Top_List, 0);
    ASSERT_TRUE(d);
    panel->Top_List->DropObject(*d);
    EXPECT_EQ(Declaration_Module::TopKidsCount, 3);
}

// The action appends both top programs after the last entry of category 4. The library's copy is
// filed under category 4, while the list's copy keeps its own category byte of 9.
TEST_F(Genetics, TheBankManagerAddsTheTopOffspringToTheEndOfTheCurrentCategory) {
    Library_Class& lib = *NewLibrary_Module::PLIB;
    lib.Current_Cat = 4;
    const int before = lib.getCatSize(4);
    panel->AddToTopOf(*named(QStringLiteral("Top A")));
    panel->AddToTopOf(*named(QStringLiteral("Top B")));
    Declaration_Module::TopKids[1]->Data[QRN_program::CategoryOffset] = char(9);

    StartedEditor::choose(P_BANK::instance(), QStringLiteral("Librarian_AddTopOffspring"));
    ASSERT_EQ(lib.getCatSize(4), before + 2);
    EXPECT_EQ(lib.peek_Name(4, before).trimmed(), QStringLiteral("Top A"));
    EXPECT_EQ(lib.peek_Name(4, before + 1).trimmed(), QStringLiteral("Top B"));
    EXPECT_EQ(lib.get_Cat(4, before + 1), 4) << "filed under the current category";
    EXPECT_EQ(Declaration_Module::TopKids[1]->Data[QRN_program::CategoryOffset], char(9)) << "the list keeps its own";
    EXPECT_TRUE(ed.prompt->asked.isEmpty());

    // Emptied, there is nothing to paste and the library stays as it is.
    panel->BUT_CT->Changed();
    StartedEditor::choose(P_BANK::instance(), QStringLiteral("Librarian_AddTopOffspring"));
    EXPECT_EQ(ed.prompt->asked, QStringList{QStringLiteral("Nothing to paste!")});
    EXPECT_EQ(lib.getCatSize(4), before + 2);
}

// TopKids is filled directly without the panel ever being made, and the bank manager still reports
// nothing to paste.
TEST(GeneticsTopOffspring, BeforeThePanelIsShownTheBankManagerHasNothingToPaste) {
    StartedEditor ed;
    // Left over from a previous run of the panel, but not shown in this one.
    Declaration_Module::TopKids[0] = named(QStringLiteral("Stale"));
    Declaration_Module::TopKidsCount = 1;
    Library_Class& lib = *NewLibrary_Module::PLIB;
    const int before = lib.getCatSize(lib.Current_Cat);
    StartedEditor::choose(P_BANK::instance(), QStringLiteral("Librarian_AddTopOffspring"));
    EXPECT_EQ(ed.prompt->asked, QStringList{QStringLiteral("Nothing to paste!")});
    EXPECT_EQ(lib.getCatSize(lib.Current_Cat), before);
}

// The lists follow height minus 336, with a floor of 10. The filters follow height minus 20, with
// a floor of 326. At 600 that gives 264 and 580. At 345 it would give 9 and 325, which are raised
// to 10 and 326. The other controls keep fixed geometry.
TEST_F(Genetics, OnlyTheListsAndTheExclusionPanelFollowTheHeight) {
    struct Case {
        int height, lists, filters;
    };
    for (const Case& c : {Case{600, 264, 580}, Case{346, 10, 326}, Case{345, 10, 326}, Case{8, 10, 326}}) {
        panel->setBounds(panel->x(), panel->y(), panel->width(), c.height);
        EXPECT_EQ(panel->List_Kids->height(), c.lists) << c.height;
        EXPECT_EQ(panel->Top_List->height(), c.lists) << c.height;
        EXPECT_EQ(panel->GFT.height(), c.filters) << c.height;
    }
    EXPECT_EQ(panel->PrGD->geometry(), QRect(289, 156, 217, 133));
    EXPECT_EQ(panel->PadC.geometry(), QRect(931, 30, 184, 370));
}

TEST(GeneticsFiles, ACutShortSettingsFileIsSetAsideAndChangesNothing) {
    TempFolders folders;
    auto prompt = ScriptedPrompt::install();
    const QString path = GeneratParClass::fileName(GeneratParClass::kGeneticsFile);
    // Any non-empty file shorter than 2,100 bytes is rejected. The settings stay at their
    // defaults, the file is moved away, and each rejection prompts once, so three in all.
    for (int size : {1, 1000, 2099}) {
        folders.writePref(QFileInfo(path).fileName(), QByteArray(size, char(5)));
        GeneratParClass gen;
        const GeneratParClass before;
        EXPECT_FALSE(gen.File_Load_Instance(GeneratParClass::kGeneticsFile)) << size;
        EXPECT_EQ(gen.GF_FILTER, before.GF_FILTER) << size;
        EXPECT_EQ(gen.GF_PADSET, before.GF_PADSET) << size;
        EXPECT_FALSE(QFileInfo::exists(path)) << "moved aside, " << size;
    }
    EXPECT_EQ(prompt->asked.size(), 3);

    // An empty file holds nothing to keep: no settings, no word.
    folders.writePref(QFileInfo(path).fileName(), QByteArray());
    EXPECT_FALSE(GeneratParClass().File_Load_Instance(GeneratParClass::kGeneticsFile));
    EXPECT_EQ(prompt->asked.size(), 3);

    // 2,100 bytes are whole; the parents in use stay as they are.
    folders.writePref(QFileInfo(path).fileName(), QByteArray(2100, char(5)));
    GeneratParClass gen;
    gen.GF_MOMDAD = QByteArray(100, char(7));
    // A whole file loads its pad bytes, but GF_MOMDAD keeps the 7s set before the load.
    EXPECT_TRUE(gen.File_Load_Instance(GeneratParClass::kGeneticsFile));
    EXPECT_EQ(gen.GF_PADSET, QByteArray(100, char(5)));
    EXPECT_EQ(gen.GF_MOMDAD, QByteArray(100, char(7)));
}

TEST_F(Genetics, TheQuitWritesTheSettingsOfTheViewStillShowing) {
    panel->PadC.Set_Preset(2);  // the user picks "Mixer" on the panel's pad
    App::beforeQuitSavesPort().beforeQuitSaves();
    // The written file is exactly kFileSize long. Bytes 2000 to 2099 hold the record for the pad
    // preset chosen on the panel.
    const QByteArray file = WholeFile::read(GeneratParClass::fileName(GeneratParClass::kGeneticsFile), 64 * 1024).bytes;
    ASSERT_EQ(file.size(), GeneratParClass::kFileSize);
    EXPECT_EQ(file.mid(2000, 100), PadPresets::record({QStringLiteral("Mixer"), {10, 1, 12, -1}}));
}

TEST(GeneticsCells, ListColoursFollowTheAppearanceAndTheList) {
    struct Case {
        bool top, dark, current;
        int column;
        // Only the low 24 bits are compared, so 0xFF000000 cannot match a real colour and can
        // serve to mean no colour.
        unsigned rgb;  // 0xFF000000 for the list's own colour
    };
    // In light mode, column 0 is tinted by list, column 1 is white, and the current row is black.
    // In dark mode, column 0 is always B58B0F, and column 1 off the current row takes the list's
    // own colour.
    for (const Case& c : {Case{false, false, false, 0, 0x8BBEF1}, Case{true, false, false, 0, 0xFCD381},
                          Case{false, false, false, 1, 0xFFFFFF}, Case{true, false, true, 0, 0x000000},
                          Case{false, false, true, 1, 0x000000}, Case{true, true, false, 0, 0xB58B0F},
                          Case{false, true, true, 0, 0xB58B0F}, Case{false, true, false, 1, 0xFF000000}}) {
        const QColor colour = SndMutCont::cellTextColour(c.top, c.dark, c.current, c.column);
        if (c.rgb == 0xFF000000)
            EXPECT_FALSE(colour.isValid());
        else
            EXPECT_EQ(colour.rgb() & 0xFFFFFF, c.rgb) << c.top << c.dark << c.current << c.column;
    }
}

}  // namespace

// The panel is made at its first use: a program handed to the top offspring
// before the view was ever shown is kept, and the view then lists it.
TEST(GeneticsMadeLate, TheTopOffspringTakesProgramsBeforeThePanelWasShown) {
    // The simulator is local to this test, so the output port is detached at the end, before the
    // simulator is destroyed.
    StartedEditor ed;
    ZeruSim sim;
    MidiPorts::setOutput(std::make_shared<ZeruSimPort>(sim));
    topOffspringPort().AddToTopOf(*named(QStringLiteral("Early")));
    ASSERT_EQ(Declaration_Module::TopKidsCount, 1);
    // The early program is already counted before the view exists, and the first showing lists it
    // as row one.
    StartedEditor::choose(*ed.window, QStringLiteral("OptionsProgramGenetics"));
    SndMutCont* panel = ed.window->SndMut();
    EXPECT_FALSE(panel->isHidden());
    ASSERT_EQ(panel->Top_List->count(), 1);
    EXPECT_EQ(Declaration_Module::TopKids[0]->trimName(), QStringLiteral("Early"));
    MidiPorts::setOutput(nullptr);
}
