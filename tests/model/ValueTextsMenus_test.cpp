/*
 * Tests the pop-up value menus built by Menu_Parameter and the dedicated menu builders, through
 * ScriptedMenus. ScriptedMenus records each menu shown with its offset and answers from a scripted
 * list, giving -1 once the list is used up. Menu_Parameter either hands a code to a dedicated menu
 * or lists the SndValDes texts from 0 up to the first empty text, bounded by the entry maximum.
 * The menu shown is also kept in Declaration_Module::BaseMenu. The helpers flatten items into
 * comparable strings and check that every item is plain.
 */
#include "model/Declaration_Module.h"
#include "model/ValueTexts.h"
#include "support/SeamRecorders.h"

#include <gtest/gtest.h>

#include <set>

using namespace Zud_2_Module;
using Seams::MenuItem;

namespace {

// "text=tag" for each item; a group reads "[caption]" and holds no tag.
QStringList describe(const std::vector<MenuItem>& items) {
    // A leaf reads, for example, "OFF=0"; a group hides its tag, which expectPlainItems requires
    // to be -1.
    QStringList out;
    for (const MenuItem& i : items)
        out << (i.children.empty() ? i.text + QLatin1Char('=') + QString::number(i.tag)
                                   : QLatin1Char('[') + i.text + QLatin1Char(']'));
    return out;
}

// Collects tags of the top level only, so a group contributes its -1.
std::vector<int> tags(const std::vector<MenuItem>& items) {
    std::vector<int> out;
    for (const MenuItem& i : items) out.push_back(i.tag);
    return out;
}

// Inclusive at both ends: span(1, 3) is {1, 2, 3}.
std::vector<int> span(int first, int last) {
    std::vector<int> v;
    for (int i = first; i <= last; ++i) v.push_back(i);
    return v;
}

// Every item of every value menu: nothing is ticked or disabled, groups
// carry no tag, and choosable items carry a text.
void expectPlainItems(const std::vector<MenuItem>& items) {
    // Recurses into groups, so the rules hold at every depth.
    for (const MenuItem& i : items) {
        EXPECT_FALSE(i.checked) << i.text.toStdString();
        EXPECT_TRUE(i.enabled) << i.text.toStdString();
        EXPECT_FALSE(i.separator);
        EXPECT_FALSE(i.text.isEmpty());
        if (!i.children.empty()) {
            EXPECT_EQ(i.tag, -1) << i.text.toStdString();
            expectPlainItems(i.children);
        }
    }
}

// Matches only items that have children. Callers dereference the result without a check, so every
// caption they ask for must exist.
const MenuItem* findGroup(const std::vector<MenuItem>& items, const QString& caption) {
    for (const MenuItem& i : items)
        if (!i.children.empty() && i.text == caption) return &i;
    return nullptr;
}

}  // namespace

TEST(Menu_Parameter, GenericListsOfTheCatalogueValueLabels) {
    // Each case gives the expected item count, the leading items and the last item, all as
    // describe formats them.
    struct Case {
        int code;
        int maximum;
        QStringList first;
        int count;
        QString last;
    };
    const Case cases[] = {
        {9, 3, {"Fixed Rate=0", "Fixed Rate A=1"}, 4, "Fixed Time A=3"},
        {161, 12, {"OFF=0", "1 ST=1"}, 13, "1 OCT=12"},
        {16, 24, {"OFF=0", "1 ST=1"}, 25, "2 OCT=24"},
        {400, 12, {"OFF=0", "DELAY=1"}, 13, "LO-FI=12"},
        {19, 2, {"Low Note=0"}, 3, "Last Note=2"},
        {484, 3, {"OFF=0"}, 4, "Env1 + Env2 =3"},
        {2, 4, {"Up=0", "Down=1"}, 5, "Assign=4"},
        {13, 127, {"C0=0", "C#0=1"}, 128, "G10=127"},
    };
    for (const Case& c : cases) {
        // Each code is tried with its own range and with NoEntryMaximum, and both must give the
        // same list because the texts run out at the code's maximum. For example, code 9 stops
        // after "Fixed Time A=3".
        for (int maximum : {c.maximum, NoEntryMaximum}) {
            auto menus = ScriptedMenus::install();
            // No answer is scripted, so the menu is dismissed and the call gives -1.
            EXPECT_EQ(Menu_Parameter(c.code, 0, 0, maximum), -1);
            ASSERT_EQ(menus->shown.size(), 1u);
            const QStringList items = describe(menus->shown[0]);
            SCOPED_TRACE(testing::Message() << "code " << c.code << " maximum " << maximum);
            EXPECT_EQ(items.size(), c.count);
            EXPECT_EQ(items.mid(0, c.first.size()), c.first);
            EXPECT_EQ(items.last(), c.last);
            EXPECT_EQ(tags(menus->shown[0]), span(0, c.count - 1));
            expectPlainItems(menus->shown[0]);
        }
    }
}

TEST(Menu_Parameter, SplitNotesAbove100CanBeChosen) {
    auto menus = ScriptedMenus::install();
    // Two answers serve two calls; the second call passes no maximum and still lists all 128
    // notes.
    menus->answers = {101, 127};
    EXPECT_EQ(Menu_Parameter(13, 0, 0, 127), 101);
    EXPECT_EQ(Menu_Parameter(13, 0, 0), 127);
    for (const auto& shown : menus->shown) {
        ASSERT_EQ(shown.size(), 128u);
        EXPECT_EQ(shown[101].text, QStringLiteral("F8"));
        EXPECT_EQ(shown[101].tag, 101);
    }
}

TEST(Menu_Parameter, ListIsBoundByTheEntryMaximum) {
    auto menus = ScriptedMenus::install();
    // Without a range, texts that never run empty give values 0 to 100.
    Menu_Parameter(0, 0, 0);
    // 101 items, values 0 to 100.
    EXPECT_EQ(tags(menus->shown.back()), span(0, 100));
    // An entry's range bounds the list either way.
    Menu_Parameter(0, 0, 0, 255);
    EXPECT_EQ(tags(menus->shown.back()), span(0, 255));
    Menu_Parameter(0, 0, 0, 7);
    EXPECT_EQ(tags(menus->shown.back()), span(0, 7));
    // ...while the texts still end it where they run out.
    Menu_Parameter(9, 0, 0, 50);
    EXPECT_EQ(tags(menus->shown.back()), span(0, 3));
    // A huge range cannot run away.
    Menu_Parameter(0, 0, 0, 1 << 30);
    // A maximum of 1 << 30 is capped at 16384 items, values 0 to 16383.
    EXPECT_EQ(menus->shown.back().size(), 16384u);
}

TEST(Menu_Parameter, ChoiceDismissalAndTextlessCodes) {
    auto menus = ScriptedMenus::install();
    // Answer 0 must come back as 0, distinct from the -1 a dismissal gives once both answers are
    // used.
    menus->answers = {0, 3};
    EXPECT_EQ(Menu_Parameter(9, 0, 0, 3), 0) << "choosing the first item differs from dismissing";
    EXPECT_EQ(Menu_Parameter(9, 0, 0, 3), 3);
    EXPECT_EQ(Menu_Parameter(9, 0, 0, 3), -1) << "dismissed";
    // A code without texts pops up an empty menu, which gives nothing.
    EXPECT_EQ(Menu_Parameter(1, 0, 0), -1);
    EXPECT_TRUE(menus->shown.back().empty());
    // The empty menu is still what BaseMenu keeps, so it is left empty.
    EXPECT_TRUE(Declaration_Module::BaseMenu.empty());
}

TEST(Menu_Parameter, BaseMenuHoldsTheMenuShownAndIsRebuiltEachTime) {
    auto menus = ScriptedMenus::install();
    MenuItem stale;
    stale.text = QStringLiteral("stale");
    stale.tag = 99;
    // A stale item placed in BaseMenu must be gone after the next call.
    Declaration_Module::BaseMenu.push_back(stale);
    Menu_Parameter(19, 0, 0, 2);
    EXPECT_EQ(describe(Declaration_Module::BaseMenu), describe(menus->shown.back()));
    Menu_Parameter(19, 0, 0, 2);
    // Three items again, not six: BaseMenu is replaced on each call, not appended to.
    EXPECT_EQ(Declaration_Module::BaseMenu.size(), 3u);
}

TEST(Menu_Parameter, DispatchesTheFiveDedicatedMenus) {
    struct Case {
        int code;
        QString firstItem;
        size_t rootSize;
    };
    const Case cases[] = {
        {477, "[0 - 9]", 13}, {7, "Off=0", 8}, {77, "Off=0", 13}, {17, "Off=0", 20}, {31, "4 steps=4", 6}};
    for (const Case& c : cases) {
        auto menus = ScriptedMenus::install();
        menus->answers = {4};
        // The maximum of 1 does not shrink these menus: answer 4 is returned and each root keeps
        // its full size.
        EXPECT_EQ(Menu_Parameter(c.code, 0, 0, 1), 4) << c.code;
        ASSERT_EQ(menus->shown.size(), 1u) << "one pop-up per call";
        EXPECT_EQ(menus->shown[0].size(), c.rootSize) << c.code;
        EXPECT_EQ(describe(menus->shown[0]).first(), c.firstItem) << c.code;
        expectPlainItems(menus->shown[0]);
    }
}

TEST(Menu_Sources, TwentySourcesInValueOrder) {
    auto menus = ScriptedMenus::install();
    menus->answers = {0};
    EXPECT_EQ(Menu_Sources(0, 0), 0);
    // The single answer is spent, so the second call is dismissed.
    EXPECT_EQ(Menu_Sources(0, 0), -1);
    const auto& root = menus->shown[0];
    ASSERT_EQ(root.size(), 20u);
    EXPECT_EQ(tags(root), span(0, 19));
    for (int v = 0; v < 20; ++v) EXPECT_EQ(root[size_t(v)].text, ValDes_Sources(v));
    // The last of the 20 sources, value 19.
    EXPECT_EQ(root.back().text, QStringLiteral("Audio Out"));
}

TEST(Menu_Destination, GroupsAndTheirValues) {
    auto menus = ScriptedMenus::install();
    menus->answers = {9, 9, 0};
    EXPECT_EQ(Menu_Destination(0, 0), 9);
    EXPECT_EQ(Menu_Destination(0, 0), 9);
    EXPECT_EQ(Menu_Destination(0, 0), 0);
    EXPECT_EQ(Menu_Destination(0, 0), -1);
    const auto& root = menus->shown[0];
    EXPECT_EQ(describe(root), QStringList({"Off=0", "[OSCILLATORS]", "[FILTER]", "[MIXER]", "[EFFECTS]", "[LFO]",
                                           "[ENVELOPE]", "[MODULATION]"}));
    // OSCILLATORS holds 1-12 and FILTER 14-16; 13, 17 and 18 appear only in MIXER, which also
    // repeats 9-12.
    EXPECT_EQ(tags(findGroup(root, "OSCILLATORS")->children), span(1, 12));
    EXPECT_EQ(tags(findGroup(root, "FILTER")->children), span(14, 16));
    EXPECT_EQ(tags(findGroup(root, "MIXER")->children), (std::vector<int>{9, 10, 11, 12, 13, 17, 18}));
    EXPECT_EQ(tags(findGroup(root, "EFFECTS")->children), span(19, 26));
    EXPECT_EQ(tags(findGroup(root, "LFO")->children), span(27, 30));
    EXPECT_EQ(tags(findGroup(root, "ENVELOPE")->children), span(31, 38));
    EXPECT_EQ(tags(findGroup(root, "MODULATION")->children), span(39, 55));
    // "Osc 1 Level" stands in two groups with one value.
    EXPECT_EQ(findGroup(root, "OSCILLATORS")->children[8].text, QStringLiteral("Osc 1 Level"));
    EXPECT_EQ(findGroup(root, "MIXER")->children[0].text, QStringLiteral("Osc 1 Level"));
    expectPlainItems(root);

    // Every destination 0-55 can be reached somewhere.
    std::set<int> offered{0};
    for (const MenuItem& g : root)
        for (const MenuItem& i : g.children) offered.insert(i.tag);
    // Off plus every child tag, with duplicates collapsed: 56 distinct values, 0 to 55.
    EXPECT_EQ(offered.size(), 56u);
    for (const MenuItem& g : root)
        for (const MenuItem& i : g.children) EXPECT_EQ(i.text, ValDes_Destination(i.tag));
}

TEST(Menu_SeqLenght, FiveLengthsThenEveryStepCount) {
    auto menus = ScriptedMenus::install();
    // 32 comes from the top-level presets and 7 from the Steps group.
    menus->answers = {32, 7};
    EXPECT_EQ(Menu_SeqLenght(0, 0), 32);
    EXPECT_EQ(Menu_SeqLenght(0, 0), 7);
    const auto& root = menus->shown[0];
    EXPECT_EQ(describe(root),
              QStringList({"4 steps=4", "8 steps=8", "16 steps=16", "32 steps=32", "64 steps=64", "[Steps]"}));
    const auto& steps = root.back().children;
    // Steps holds 1 to 64, so steps[6] is value 7.
    EXPECT_EQ(tags(steps), span(1, 64));
    EXPECT_EQ(steps[6].text, QStringLiteral("7"));
    expectPlainItems(root);
}

TEST(Menu_SeqDestination, ThirteenRootEntriesAndTheirGroups) {
    auto menus = ScriptedMenus::install();
    menus->answers = {19, 0};
    EXPECT_EQ(Menu_SeqDestination(50, 0), 19);
    EXPECT_EQ(Menu_SeqDestination(0, 0), 0);
    EXPECT_EQ(Menu_SeqDestination(0, 0), -1);
    const auto& root = menus->shown[0];
    EXPECT_EQ(describe(root), QStringList({"Off=0", "[OSCILLATORS]", "[MIXER]", "[FILTER]", "[EFFECTS]", "[LFO]",
                                           "[ENVELOPE]", "[MODULATION]", "[EXTERNAL CV]", "[MIDI 1 NOTE]",
                                           "[MIDI 2 NOTE]", "[MIDI 1 CC CHN]", "[MIDI 2 CC CHN]"}));
    EXPECT_EQ(tags(findGroup(root, "OSCILLATORS")->children), span(1, 20));
    // MIXER repeats 18-20 from OSCILLATORS and adds 21, 22 and 28-31; FILTER takes 23-27.
    EXPECT_EQ(tags(findGroup(root, "MIXER")->children), (std::vector<int>{18, 19, 20, 21, 22, 28, 29, 30, 31}));
    EXPECT_EQ(tags(findGroup(root, "FILTER")->children), span(23, 27));
    EXPECT_EQ(tags(findGroup(root, "EFFECTS")->children), span(32, 39));
    EXPECT_EQ(tags(findGroup(root, "LFO")->children), span(40, 47));
    EXPECT_EQ(tags(findGroup(root, "ENVELOPE")->children), span(48, 67));
    EXPECT_EQ(tags(findGroup(root, "MODULATION")->children), span(68, 99));
    EXPECT_EQ(tags(findGroup(root, "EXTERNAL CV")->children), span(100, 107));
    EXPECT_EQ(tags(findGroup(root, "MIDI 1 NOTE")->children), span(108, 123));
    EXPECT_EQ(tags(findGroup(root, "MIDI 2 NOTE")->children), span(124, 139));
    EXPECT_EQ(tags(findGroup(root, "MIDI 1 CC CHN")->children), span(140, 155));
    EXPECT_EQ(tags(findGroup(root, "MIDI 2 CC CHN")->children), span(156, 171));
    EXPECT_EQ(findGroup(root, "MIXER")->children[1].text, QStringLiteral("Osc 2 Level"));
    expectPlainItems(root);

    // Starts at 1 for Off and counts entries, not distinct values. The children add up to
    // 20+9+5+8+8+20+32+8+4×16 = 174, so with Off there are 175, with 18-20 counted twice.
    size_t items = 1;
    for (const MenuItem& g : root) {
        items += g.children.size();
        for (const MenuItem& i : g.children) EXPECT_EQ(i.text, ValDes_SeqDestination(i.tag));
    }
    EXPECT_EQ(items, 175u);
}

TEST(Menu_LFOSlew, ThirteenGroupsOfConsecutiveValues) {
    auto menus = ScriptedMenus::install();
    menus->answers = {0, 127};
    EXPECT_EQ(Menu_LFOSlew(0, 0), 0);
    EXPECT_EQ(Menu_LFOSlew(50, 0), 127);
    EXPECT_EQ(Menu_LFOSlew(0, 0), -1);
    const auto& root = menus->shown[0];
    ASSERT_EQ(root.size(), 13u);
    EXPECT_EQ(root.front().text, QStringLiteral("0 - 9"));
    EXPECT_EQ(root[10].text, QStringLiteral("100 - 109"));
    EXPECT_EQ(root.back().text, QStringLiteral("120 - 127"));
    // Twelve groups of ten, so g = 10 holds 100-109; the last group holds only 120-127.
    for (size_t g = 0; g < 12; ++g) EXPECT_EQ(tags(root[g].children), span(int(g) * 10, int(g) * 10 + 9)) << g;
    EXPECT_EQ(tags(root.back().children), span(120, 127));
    EXPECT_EQ(root.back().children.back().text, QStringLiteral("127"));
    expectPlainItems(root);
}

TEST(Menu_Parameter, MenusOpenAtTheirOffsetLeftOfTheMouse) {
    auto menus = ScriptedMenus::install();
    Zud_2_Module::Menu_Sources(50, 0);
    Zud_2_Module::Menu_Parameter(13, 12, 0, 127);
    // One offset is recorded per pop-up, in call order, and each equals the call's first argument.
    ASSERT_EQ(menus->offsets.size(), 2u);
    EXPECT_EQ(menus->offsets[0], 50);
    EXPECT_EQ(menus->offsets[1], 12);
}
