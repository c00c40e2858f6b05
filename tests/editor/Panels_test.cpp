// The section panels and the editor page: page rectangles and view edges,
// hit-testing, gesture routing, the settled state the painters read, the
// section menu, the arrangement of every view, drops and the transport's
// lamps.

#include "ControlsFixture.h"
#include "base/WholeFile.h"
#include "editor/Group_Module.h"
#include "editor/SectionPanels.h"
#include "editor/ui/EditACon.h"
#include "editor/ui/EditorFrame.h"
#include "editor/ui/EnvClass.h"
#include "editor/ui/OLEDClass.h"
#include "editor/ui/SectionPainters.h"
#include "editor/ui/Section_Class.h"
#include "editor/ui/VoicesCont.h"
#include "midi/TransportPorts.h"
#include "model/EditRoad.h"
#include "model/Extra_FunctionsModule.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>

using namespace Group_Module;

namespace {
// One expected page rectangle: a panel number and its left, top, width and height in page units at
// zoom 1. Each is compared exactly against GR_L, GR_T, GR_W and GR_H at that panel's index.
struct Rect {
    int panel;
    float l, t, w, h;
};

// Counts the 0xF0 bytes in everything sent. The tests read this as the number of system-exclusive
// messages that went out, because each such message begins with 0xF0.
int sysexCount(const QByteArray& bytes) { return int(bytes.count(char(0xF0))); }

// The fixture on top of ControlsTest. It rebuilds the page rectangles, sets zoom 1 and empties the
// copy slots before each test, so geometry and copied sections never carry over from an earlier
// test.
class PanelsTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        // Fills the panel rectangles and view edges that FindControl, panelPosition and
        // viewOfSection read.
        set_Group_LTWH();
        ScaleEdit = 1.0f;
        // With no slot marked copied, a Paste chosen before any Copy has nothing to send, which
        // the paste test relies on.
        Extra_FunctionsModule::Copy_OK_GRP.fill(false);
        Extra_FunctionsModule::Copy_Group.fill(nullptr);
    }
    void TearDown() override {
        // ScaleEdit is shared by every panel. A zoom set by a PageRig is put back here, so it does
        // not reach the next test.
        ScaleEdit = 1.0f;
        ControlsTest::TearDown();
    }
    // A listed control placed at a rectangle, shown.
    static QrNVirCont& placed(int index, int left, int top, int width, int height) {
        // The control in the shared ParV is changed in place and returned. Its rectangle and
        // visibility stay as set for the rest of the test.
        QrNVirCont& c = Zud_2_Module::ParV[size_t(index)];
        c.face().Left = left;
        c.face().Top = top;
        c.face().Width = width;
        c.face().Height = height;
        c.face().Visible = true;
        return c;
    }
};
}  // namespace

// Every rectangle of the page at zoom 1. The top row is laid end to end: panel 3 starts at 96 +
// 630 = 726, right where panel 12 ends. Panels 10 and 11 share left 1448 and are stacked at tops 0
// and 100.
TEST(PageLayout, RectanglesColumnsAndViewEdges) {
    set_Group_LTWH();
    const Rect rects[] = {
        {5, 0, 0, 96, 440},        {12, 96, 0, 630, 200},    {3, 726, 0, 292, 200},    {14, 1018, 0, 171, 200},
        {15, 1189, 0, 174, 200},   {18, 1363, 0, 85, 200},   {10, 1448, 0, 618, 100},  {11, 1448, 100, 618, 100},
        {19, 2066, 0, 246, 200},   {16, 96, 200, 190, 240},  {17, 286, 200, 190, 240}, {1, 476, 200, 404, 240},
        {2, 880, 200, 199, 240},   {4, 1079, 200, 264, 240}, {6, 1343, 200, 101, 240}, {7, 1443, 200, 868, 240},
        {8, -8557, 296, 868, 144}, {13, 2311, 0, 1064, 440}, {20, 0, 440, 1000, 80},   {9, -1000, -1000, 100, 240},
    };
    // The panel number is streamed with each expectation, so a mismatch names the panel it came
    // from.
    for (const Rect& r : rects) {
        EXPECT_EQ(GR_L[size_t(r.panel)], r.l) << r.panel;
        EXPECT_EQ(GR_T[size_t(r.panel)], r.t) << r.panel;
        EXPECT_EQ(GR_W[size_t(r.panel)], r.w) << r.panel;
        EXPECT_EQ(GR_H[size_t(r.panel)], r.h) << r.panel;
    }
    // Only the first IncA entries of eLeftA and the first IncB entries of eLeftB are meaningful;
    // the comparisons below take just those prefixes.
    EXPECT_EQ(IncA, 9);
    EXPECT_EQ(IncB, 6);
    const std::vector<int> a(eLeftA.begin(), eLeftA.begin() + 9), b(eLeftB.begin(), eLeftB.begin() + 6);
    // These are the lefts of the upper row, ending with two right edges: 2312 = 2066 + 246 (panel
    // 19) and 3375 = 2311 + 1064 (panel 13).
    EXPECT_EQ(a, (std::vector<int>{96, 726, 1018, 1189, 1363, 1448, 2066, 2312, 3375}));
    // The lower row's lefts, for panels 17, 1, 2, 4 and 6, followed by 2311, the left of panel 13.
    EXPECT_EQ(b, (std::vector<int>{286, 476, 880, 1079, 1343, 2311}));
    // Fourteen distinct lefts of both rows, sorted and padded with zeros to 22 entries. The index
    // into this list is the view number that viewOfSection returns, for example 476 at index 3 for
    // section 1.
    EXPECT_EQ(eLeft, (std::vector<int>{0,    96,   286,  476, 726, 880, 1018, 1079, 1189, 1343, 1363,
                                       1448, 2066, 2311, 0,   0,   0,   0,    0,    0,    0,    0}));
}

TEST(PageLayout, PanelSizesTruncateAtEveryZoom) {
    set_Group_LTWH();
    // Panel 6 is 101 wide: 75.75 is 75, 151.5 is 151.
    EXPECT_EQ(panelSize(6, 1.0f), QPoint(101, 240));
    EXPECT_EQ(panelSize(6, 0.75f), QPoint(75, 180));
    // Height follows the same rule: 240 * 1.5 = 360 and 240 * 0.75 = 180.
    EXPECT_EQ(panelSize(6, 1.5f), QPoint(151, 360));
    // View 13 puts the modulation panel at the left border; truncation is
    // toward zero for the panels left of it.
    EXPECT_EQ(panelPosition(13, 13, 1.0f), QPoint(0, 0));
    // Panel 12 sits at 96 - 2311 = -2215. At half zoom that gives -1107.5, which becomes -1107,
    // not -1108.
    EXPECT_EQ(panelPosition(12, 13, 1.0f), QPoint(-2215, 0));
    EXPECT_EQ(panelPosition(12, 13, 0.5f), QPoint(-1107, 0));
}

TEST(PageLayout, LastChangedViewShowsTheSectionsColumn) {
    set_Group_LTWH();
    // Sections 16 and 12 share view 1 because both sit at left 96. Sections 6, 7 and 8 all map to
    // view 9. Sections 0, 9 and 20, and an index past the last panel, have no view (-1).
    const std::pair<int, int> cases[] = {{5, 0},   {12, 1},  {16, 1}, {17, 2}, {1, 3},   {3, 4},   {2, 5},   {14, 6},
                                         {4, 7},   {15, 8},  {6, 9},  {7, 9},  {8, 9},   {18, 10}, {10, 11}, {11, 11},
                                         {19, 12}, {13, 13}, {0, -1}, {9, -1}, {20, -1}, {100, -1}};
    for (auto [section, view] : cases) EXPECT_EQ(viewOfSection(section), view) << section;
}

// 1 thousandth is raised to the lowest zoom, 0.25, and 99999 is lowered to the highest, 1.5. Zero
// and negative values fall back to 1.0 rather than being clamped. Tiling 300 pixels at zoom 1
// gives starts every 100, including the end at 300.
TEST(PageLayout, StoredZoomIsClampedAndBannerTilingAlwaysEnds) {
    using Preferences_Module::zoomFromThousandths;
    EXPECT_EQ(zoomFromThousandths(1), 0.25f);
    EXPECT_EQ(zoomFromThousandths(750), 0.75f);
    EXPECT_EQ(zoomFromThousandths(99999), 1.5f);
    EXPECT_EQ(zoomFromThousandths(0), 1.0f);
    EXPECT_EQ(zoomFromThousandths(-500), 1.0f);
    EXPECT_EQ(SectionPainters::bannerTiles(300, 1.0f), (std::vector<int>{0, 100, 200, 300}));
    // A zoom that would make no step still advances one pixel at a time.
    EXPECT_EQ(SectionPainters::bannerTiles(3, 0.001f), (std::vector<int>{0, 1, 2, 3}));
}

// Traced through the cases, the bank glyph is bank mod 16 plus 1 and factory is true from bank 16
// on. For example, bank 31 gives glyph 16 with factory set. The two digits show program + 1:
// program 8 shows 0 and 9, program 15 shows 1 and 6.
TEST(PageLayout, DisplayDigitsFollowBankAndProgram) {
    struct Case {
        int bank, program, glyph, tens, units;
        bool factory;
    } cases[] = {{0, 0, 1, 0, 1, false},
                 {9, 9, 10, 1, 0, false},
                 {16, 0, 1, 0, 1, true},
                 {31, 15, 16, 1, 6, true},
                 {3, 8, 4, 0, 9, false}};
    for (const Case& c : cases) {
        const auto d = SectionPainters::displayDigits(c.bank, c.program);
        EXPECT_EQ(d.bank, c.glyph) << c.bank;
        EXPECT_EQ(d.tens, c.tens) << c.program;
        EXPECT_EQ(d.units, c.units) << c.program;
        EXPECT_EQ(d.factory, c.factory) << c.bank;
    }
}

TEST_F(PanelsTest, ControlListsOfThePanels) {
    EXPECT_EQ(SectionPanels::controlList(1), (std::vector<int>{0, 1, 2, 3, 6, 7, 10, 11, 12, 182}));
    EXPECT_EQ(SectionPanels::controlList(10), (std::vector<int>{45, 46, 47, 48, 49, 50, 51}));
    EXPECT_EQ(SectionPanels::controlList(11), (std::vector<int>{54, 56, 57, 58, 59, 60}));
    EXPECT_EQ(SectionPanels::controlList(12).size(), 16u);
    const auto mod = SectionPanels::controlList(13);
    ASSERT_EQ(mod.size(), 48u);
    // The first six entries of panel 13's list interleave three index runs: 109, 125, 157, then
    // 110, 126, 158.
    EXPECT_EQ((std::vector<int>(mod.begin(), mod.begin() + 6)), (std::vector<int>{109, 125, 157, 110, 126, 158}));
    // Panel 22 lies past the last panel, yet it also gives an empty list rather than failing.
    for (int empty : {8, 9, 18, 19, 22}) EXPECT_TRUE(SectionPanels::controlList(empty).empty()) << empty;
}

// A control with left 10 and width 20 is hit only strictly inside its edges. x = 10 and x = 30
// miss, while 11 and 29 hit; the same holds for y. Control 24 is first placed far away, so only 23
// can answer.
TEST_F(PanelsTest, HitTestingExcludesEdgesPrefersTheFirstListedAndSkipsHidden) {
    placed(23, 10, 10, 20, 20);
    const std::vector<int> list{23, 24};
    const std::pair<QPoint, int> cases[] = {
        {{10, 15}, -1}, {{11, 15}, 23}, {{29, 15}, 23}, {{30, 15}, -1}, {{15, 10}, -1}, {{15, 11}, 23}, {{15, 30}, -1},
    };
    placed(24, 100, 100, 5, 5);
    for (auto [p, expected] : cases)
        EXPECT_EQ(SectionPanels::FindControl(2, list, p.x(), p.y()), expected) << p.x() << "," << p.y();
    // Overlap: the earlier listed wins; hidden, the later one takes it.
    placed(24, 0, 0, 40, 40);
    EXPECT_EQ(SectionPanels::FindControl(2, list, 15, 15), 23);
    Zud_2_Module::ParV[23].face().Visible = false;
    EXPECT_EQ(SectionPanels::FindControl(2, list, 15, 15), 24);
}

TEST_F(PanelsTest, FrontPanelControlsAreTriedAfterTheListInTheirOrder) {
    using namespace Zud_2_Module;
    const std::vector<int> list{228, 229, 230};
    // The listed controls are hidden, so only the front panel's own controls can answer at BANK's
    // centre.
    for (int i : list) Zud_2_Module::ParV[size_t(i)].face().Visible = false;
    const QrNOtherCont& bank = *BankCntr;
    const int x = bank.Left + bank.Width / 2, y = bank.Top + bank.Height / 2;
    EXPECT_EQ(SectionPanels::FindControl(20, list, x, y), FrontPanel::kBank);
    // A listed control over BANK takes the click first.
    placed(229, bank.Left, bank.Top, bank.Width, bank.Height);
    EXPECT_EQ(SectionPanels::FindControl(20, list, x, y), 229);
    const QrNOtherCont& p16 = *ProgCntr[15];
    // The program buttons answer even with an empty list. The sixteenth one, ProgCntr[15], maps to
    // kFirstProgram + 15.
    EXPECT_EQ(SectionPanels::FindControl(20, {}, p16.Left + 2, p16.Top + 2), FrontPanel::kFirstProgram + 15);
    // Panel 18 finds only PLAY and RECORD; panel 19 nothing.
    const QrNOtherCont& play = *SeqPlayCntr;
    EXPECT_EQ(SectionPanels::FindControl(18, {}, play.Left + 2, play.Top + 2), FrontPanel::kPlay);
    EXPECT_EQ(SectionPanels::FindControl(19, {}, play.Left + 2, play.Top + 2), -1);
}

// Event_MouseDown returns true only when a control is under the pointer and is kept as CurControl.
// A miss returns false and leaves the previous CurControl in place.
TEST_F(PanelsTest, APressAKnobKeepsBringsDragsAndItsRelease) {
    Section_Class panel(4);
    panel.resize(300, 300);
    const QrNVirCont& cutoff = Zud_2_Module::ParV[27];
    ASSERT_TRUE(cutoff.Visible());
    const int x = cutoff.Left() + cutoff.Width() / 2, y = cutoff.Top() + cutoff.Height() / 2;
    EXPECT_TRUE(panel.Event_MouseDown(x, y));
    EXPECT_EQ(panel.CurControl, 27);
    // Nothing under the pointer: not kept, CurControl stays.
    EXPECT_FALSE(panel.Event_MouseDown(1, 1));
    EXPECT_EQ(panel.CurControl, 27);
    // A contextual press opens the section menu and leaves the knob alone.
    menus->answers = {-1};
    EXPECT_FALSE(panel.Event_MouseDown(x, y, true));
    ASSERT_EQ(menus->shown.size(), 1u);
    EXPECT_EQ(menus->shown[0][0].text, QStringLiteral("Copy FILTER"));
    EXPECT_EQ(menus->shown[0][3].text, QStringLiteral("Reset FILTER"));
    EXPECT_TRUE(sent().isEmpty());
}

TEST_F(PanelsTest, PanelsWithoutASectionNameOpenNoMenu) {
    // None of these panels opens a menu for PopParMenu, so the fake menu records nothing across
    // all five.
    for (int n : {3, 5, 9, 19, 20}) {
        Section_Class panel(n);
        panel.PopParMenu(0, 0);
    }
    EXPECT_TRUE(menus->shown.empty());
}

TEST_F(PanelsTest, WheelFindsItsControlAtTheLastMove) {
    Section_Class panel(4);
    const QrNVirCont& c = Zud_2_Module::ParV[29];
    // The wheel acts on the control under the last MouseMove position. Before any move that
    // position is (0, 0), where no control lies, so false is returned and nothing is sent.
    EXPECT_FALSE(panel.Event_MouseWheel(1));  // at (0, 0): nothing there
    EXPECT_TRUE(sent().isEmpty());
    panel.Event_MouseMove(c.Left() + c.Width() / 2, c.Top() + c.Height() / 2);
    shown(29, 10);
    panel.Event_MouseWheel(-1);
    EXPECT_FALSE(sent().isEmpty());
}

// Each effect type from 0 to 12 relabels the three effect knobs and sets the mix knob's maximum.
// Only type 0 widens the mix to 255; the feedback knob keeps 255 for every type.
TEST_F(PanelsTest, EffectRelabelForEveryType) {
    struct Row {
        const char *time, *mix, *fback;
        int mixMax;
    };
    const Row rows[13] = {{"TIME", "DEPTH/MIX", "FBACK/MISC", 255},  {"DELAY TIME", "MIX", "FEEDBACK", 127},
                          {"DELAY TIME", "MIX", "FEEDBACK", 127},    {"TIME", "MIX", "FEEDBACK", 127},
                          {"TIME", "MIX", "FEEDBACK", 127},          {"RATE", "DEPTH", "LPF CUTOFF", 127},
                          {"RATE", "DEPTH", "FEEDBACK", 127},        {"RATE", "DEPTH", "FEEDBACK", 127},
                          {"FREQUENCY", "MIX", "RESONANCE", 127},    {"GAIN", "LEVEL", "TONE", 127},
                          {"FREQUENCY", "MIX", "TRACK", 127},        {"SPEED", "DRIVE", "MIC DISTAN", 127},
                          {"WOW FREQ", "WOW AMT", "TAPE DRIVE", 127}};
    auto& P = Zud_2_Module::ParV;
    for (int sync : {0, 1}) {
        for (int t = 0; t <= 12; ++t) {
            P[50].face().xValue = sync;
            SectionPanels::settleEffect(t);
            EXPECT_EQ(P[48].Label(), QString::fromLatin1(rows[t].time)) << t;
            EXPECT_EQ(P[47].Label(), QString::fromLatin1(rows[t].mix)) << t;
            EXPECT_EQ(P[49].Label(), QString::fromLatin1(rows[t].fback)) << t;
            EXPECT_EQ(P[47].Max(), rows[t].mixMax) << t;
            EXPECT_EQ(P[49].Max(), 255) << t;
            // Only types 1 and 2 show the sync switch P[50]. When that switch is on, P[51]
            // replaces the time knob P[48].
            const bool synced = t == 1 || t == 2;
            EXPECT_EQ(P[50].Visible(), synced) << t;
            EXPECT_EQ(P[51].Visible(), synced && sync == 1) << t << " sync " << sync;
            EXPECT_EQ(P[48].Visible(), !(synced && sync == 1)) << t << " sync " << sync;
            // Label() follows the type, while get_Label() keeps the knob's own name for every type
            // and sync setting.
            EXPECT_EQ(P[48].get_Label(), QStringLiteral("FX TIME"));
        }
    }
    // A foreign type byte changes nothing.
    SectionPanels::settleEffect(5);
    // After type 5, the value 13 lies outside 0..12 and leaves the RATE labels of type 5 as they
    // were.
    SectionPanels::settleEffect(13);
    EXPECT_EQ(P[48].Label(), QStringLiteral("RATE"));
}

// parameterChanged settles the dependent controls at once, so their range and visibility are right
// before any paint. The paint at the end must leave them as they are.
TEST_F(PanelsTest, SettledOnValueChangeWithoutAPaint) {
    auto& P = Zud_2_Module::ParV;
    EditACon page;
    // The effect type reaches every reader of the mix knob's range at once.
    Declaration_Module::EVL_EDIT->SetParVoiceChange(46, 0);
    page.parameterChanged(46);
    EXPECT_EQ(P[47].Max(), 255);
    Declaration_Module::EVL_EDIT->SetParVoiceChange(46, 5);
    page.parameterChanged(46);
    EXPECT_EQ(P[47].Max(), 127);
    // Routing above 0 shows the auxiliary destination, 0 hides it.
    shown(107, 1);
    page.parameterChanged(107);
    EXPECT_TRUE(P[100].Visible());
    shown(107, 0);
    page.parameterChanged(107);
    EXPECT_FALSE(P[100].Visible());
    // The LFO rate knobs follow their stored sync bytes on a program shown.
    QByteArray block = Declaration_Module::EVL_EDIT->Data;
    // Stored byte 69 set to 1 shows P[73] in place of P[63]. Byte 70 left at 0 shows P[64] and
    // hides P[74].
    block[69] = 1;
    block[70] = 0;
    Declaration_Module::EVL_EDIT->SetData(block);
    page.showProgram(*Declaration_Module::EVL_EDIT, QStringLiteral("1-01"));
    EXPECT_TRUE(P[73].Visible());
    EXPECT_FALSE(P[63].Visible());
    EXPECT_TRUE(P[64].Visible());
    EXPECT_FALSE(P[74].Visible());
    // A paint changes none of it.
    QImage img(700, 300, QImage::Format_ARGB32_Premultiplied);
    // Each of the 20 sections renders into an off-screen image, so any state a painter might
    // change would show up in the checks that follow.
    for (int n = 1; n <= 20; ++n) page.ParSection(n)->render(&img);
    EXPECT_TRUE(P[73].Visible());
    EXPECT_FALSE(P[63].Visible());
    EXPECT_FALSE(P[100].Visible());
}

TEST_F(PanelsTest, PasteOfACopiedSectionGoesOutAsOneEditBufferDump) {
    EditACon page;
    Section_Class& filter = *page.ParSection(4);
    shown(29, 40);
    // Menu answers index the section menu: 1 is Copy and 2 is Paste. A Copy itself sends nothing.
    menus->answers = {2};  // Paste before any Copy: nothing
    filter.PopParMenu(0, 0);
    EXPECT_TRUE(sent().isEmpty());
    menus->answers = {1};
    filter.PopParMenu(0, 0);
    EXPECT_TRUE(sent().isEmpty());
    shown(29, 99);
    menus->answers = {2};
    filter.PopParMenu(0, 0);
    // The paste restores the copied 40 over 99. It goes out as one system-exclusive dump with no
    // 0xB0 status byte.
    EXPECT_EQ(Declaration_Module::EVL_EDIT->byteAt(29), 40);
    EXPECT_EQ(sysexCount(sent()), 1);
    EXPECT_FALSE(sent().contains(char(0xB0)));
    // Each panel pastes only its own slot.
    out->packets.clear();
    menus->answers = {2};
    // Only the filter section's slot holds a copy, so a Paste on panel 2 sends nothing.
    page.ParSection(2)->PopParMenu(0, 0);
    EXPECT_TRUE(sent().isEmpty());
}

TEST_F(PanelsTest, ResetSequencerRestoresTheStoredProgramsSequencerBytes) {
    EditACon page;
    auto stored = std::make_shared<QRN_program>();
    QByteArray block(QRN_program::BlockSize, '\0');
    // Only the bytes from 231 on are filled with a pattern. Byte 29 gets 77 so a copy outside the
    // sequencer would show.
    for (int i = 231; i < QRN_program::BlockSize; ++i) block[i] = char(i % 100);
    block[29] = 77;
    stored->SetData(block);
    Program_Module::Cur_SBn = 2;
    Program_Module::Cur_SPr = 3;
    // The stored program for the current bank and program slot (2, 3) is the source of the reset;
    // it is cleared again at the end because TX5_PROG is shared.
    Declaration_Module::TX5_PROG[2][3] = stored;
    menus->answers = {4};
    page.ParSection(18)->PopParMenu(0, 0);
    const QByteArray& edit = Declaration_Module::EVL_EDIT->Data;
    EXPECT_EQ(edit.mid(231), block.mid(231));
    EXPECT_EQ(edit[29], char(0));  // outside the sequencer: untouched
    EXPECT_EQ(sysexCount(sent()), 1);
    Declaration_Module::TX5_PROG[2][3].reset();
    Program_Module::Cur_SBn = Program_Module::Cur_SPr = 0;
}

TEST_F(PanelsTest, TransportLampsAndKnobShowWithoutSending) {
    EditACon page;
    // The registration is kept for the whole test; the panels stay joined to the transport only
    // while it is held.
    const Registration joined = joinPanelsToTransport(&page);
    // 200 is above the volume knob's range, so the knob shows its maximum. Neither call sends
    // anything to the output.
    MIDI_Module::panelsPort().showVolume(200);
    EXPECT_EQ(Zud_2_Module::VolCntr->xValue, Zud_2_Module::VolCntr->Max);
    MIDI_Module::panelsPort().showSeqPlay(1);
    EXPECT_EQ(Zud_2_Module::SeqPlayCntr->xValue, 1);
    EXPECT_TRUE(sent().isEmpty());
}

TEST_F(PanelsTest, OnlySingleProgramFilesAreTakenByDrop) {
    EditACon page;
    QTemporaryDir dir;
    const QByteArray before = Declaration_Module::EVL_EDIT->Data;
    const QString other = dir.filePath(QStringLiteral("a.txt"));
    ASSERT_TRUE(WholeFile::writeAtomic(other, QByteArray(4096, '\x01')));
    // A file without the program extension is refused outright and returns false.
    EXPECT_FALSE(page.dropFile(other));
    const QString wrong = dir.filePath(QStringLiteral("b.zeru5_prog"));
    ASSERT_TRUE(WholeFile::writeAtomic(wrong, QByteArray(5000, '\x01')));
    // A file of 5000 bytes with the right extension is not loaded either. The scripted prompt
    // answers whatever that drop asks, and the edit buffer stays byte for byte as before.
    const auto prompt = ScriptedPrompt::install();
    page.dropFile(wrong);
    EXPECT_EQ(Declaration_Module::EVL_EDIT->Data, before);
    QByteArray program(4096, '\0');
    program[29] = 55;
    const QString good = dir.filePath(QStringLiteral("c.zeru5_prog"));
    ASSERT_TRUE(WholeFile::writeAtomic(good, program));
    // A 4096-byte program file is taken and its byte 29 reaches the edit buffer.
    EXPECT_TRUE(page.dropFile(good));
    EXPECT_EQ(Declaration_Module::EVL_EDIT->byteAt(29), 55);
}

namespace {
// The frame on a host at a zoom, joined, as the main window holds it.
struct PageRig {
    // The frame is a child of host, so Qt deletes it along with host when the rig goes away.
    QWidget host;
    EditorFrame* frame;
    explicit PageRig(float zoom) {
        ScaleEdit = 1.0f;
        // The host has a fixed size, so the page and its panel positions depend only on zoom and
        // view.
        host.resize(1254, 670);
        frame = new EditorFrame(&host);
        // The zoom is set through the voice container before ResizeAll lays out the frame at that
        // zoom.
        frame->VOC->ScaleVoice(zoom);
        frame->ResizeAll();
    }
    EditACon& page() { return *frame->VOC->EdP(); }
};
}  // namespace

TEST_F(PanelsTest, EveryViewShiftsThePageBannerStaysAndGraphsSitOnTheEnvelopes) {
    for (float S : {1.0f, 0.5f}) {
        PageRig rig(S);
        // Views 14 to 21 are accepted too, even though their eLeft entries are zero.
        for (int view = 0; view <= 21; ++view) {
            rig.frame->ArrangeEdit(view);
            EXPECT_EQ(rig.frame->DispIndex(), view);
            for (int n = 1; n <= 19; ++n)
                EXPECT_EQ(rig.page().ParSection(n)->pos(), panelPosition(n, view, S)) << view << " panel " << n;
            const Section_Class* banner = rig.page().ParSection(20);
            // The banner, panel 20, does not move with the view. It always spans the page width at
            // y = 440 * S, 80 * S high.
            EXPECT_EQ(banner->geometry(), QRect(0, scaled(440, S), rig.page().width(), scaled(80, S))) << view;
            const QPoint p7 = rig.page().ParSection(7)->pos();
            // Both envelope graphs follow panel 7's position: A at offset (510, 6) and B at (510,
            // 92), each scaled by S and truncated.
            EXPECT_EQ(rig.page().EnvA->geometry(),
                      QRect(p7.x() + int(510 * S), p7.y() + int(6 * S), int(274 * S), int(80 * S)));
            EXPECT_EQ(rig.page().EnvB->geometry().topLeft(), p7 + QPoint(int(510 * S), int(92 * S)));
            EXPECT_TRUE(rig.page().EnvA->isVisibleTo(&rig.page()));
        }
    }
}

TEST_F(PanelsTest, IndexOneHundredKeepsThePageWhereItIsAndOthersOutsideDoNothing) {
    PageRig rig(1.0f);
    rig.frame->ArrangeEdit(3);
    const QPoint at = rig.page().ParSection(1)->pos();
    // View 100 is recorded as the current view but leaves every panel where it was.
    rig.frame->ArrangeEdit(100);
    EXPECT_EQ(rig.frame->DispIndex(), 100);
    EXPECT_EQ(rig.page().ParSection(1)->pos(), at);
    // Indices outside 0..21 other than 100 are ignored, so DispIndex keeps 100.
    for (int bad : {-1, 22, 99, 101}) {
        rig.frame->ArrangeEdit(bad);
        EXPECT_EQ(rig.frame->DispIndex(), 100) << bad;
    }
}

TEST_F(PanelsTest, LastChangedArrangesTheViewOfAnOffScreenSection) {
    PageRig rig(1.0f);
    rig.frame->ArrangeEdit(0);
    // LastChanged reads ModuleNew::CurParNo. Section 13 lies off screen at view 0, so the page
    // moves to view 13.
    ModuleNew::CurParNo = 13;
    rig.page().LastChanged();
    EXPECT_EQ(rig.frame->DispIndex(), 13);
    // On screen already: nothing moves.
    ModuleNew::CurParNo = 13;
    // At view 12, section 13 counts as on screen, so the view stays 12.
    rig.frame->ArrangeEdit(12);
    rig.page().LastChanged();
    EXPECT_EQ(rig.frame->DispIndex(), 12);
    // Section 0 has no view, so LastChanged arranges nothing.
    ModuleNew::CurParNo = 0;
    rig.page().LastChanged();
    EXPECT_EQ(rig.frame->DispIndex(), 12);
}

namespace {
void sendMouse(QWidget& w, QEvent::Type type, QPoint at, Qt::MouseButtons held,
               Qt::MouseButton button = Qt::LeftButton) {
    // The event carries the local point and its global mapping. sendEvent delivers it
    // synchronously, so the panel has handled it before sendMouse returns.
    QMouseEvent e(type, QPointF(at), w.mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}
}  // namespace

// A press kept on the cutoff knob makes the drag 30 pixels upward turn it, and the turn is sent. A
// press that finds no control keeps nothing, so the later drags over the knob send nothing.
TEST_F(PanelsTest, OnlyAKeptPressBringsDragsAndARelease) {
    Section_Class panel(4);
    panel.resize(300, 300);
    const QrNVirCont& cutoff = Zud_2_Module::ParV[27];
    const QPoint knob(cutoff.Left() + cutoff.Width() / 2, cutoff.Top() + cutoff.Height() / 2);
    sendMouse(panel, QEvent::MouseButtonPress, knob, Qt::LeftButton);
    sendMouse(panel, QEvent::MouseMove, knob - QPoint(0, 30), Qt::LeftButton);
    sendMouse(panel, QEvent::MouseButtonRelease, knob - QPoint(0, 30), Qt::NoButton);
    EXPECT_FALSE(sent().isEmpty());  // the drag turned the knob
    out->packets.clear();
    // A press beside every control is not kept: the drag that follows turns
    // nothing, although Qt sends it to the pressed panel.
    sendMouse(panel, QEvent::MouseButtonPress, QPoint(1, 1), Qt::LeftButton);
    sendMouse(panel, QEvent::MouseMove, knob, Qt::LeftButton);
    sendMouse(panel, QEvent::MouseMove, knob - QPoint(0, 40), Qt::LeftButton);
    sendMouse(panel, QEvent::MouseButtonRelease, knob - QPoint(0, 40), Qt::NoButton);
    EXPECT_TRUE(sent().isEmpty());
}
