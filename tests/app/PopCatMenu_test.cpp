/*
 * Checks PopCatMenu, which shows a 26-row category pop-up built from the library's current labels
 * and routes the chosen row by a two-letter mode. RN and WR hand the choice to the receivers
 * installed on CatMenuReceivers. BN stores the category in a TX5_PROG slot and writes that slot to
 * the MIDI output. ScriptedMenus records each shown item list and answers the pop-ups in turn, so
 * each case installs it first. ZeruSim behind the MIDI port records what reaches the instrument.
 */
#include "app/PopCatMenu.h"
#include "library/Library_Class.h"
#include "midi/MidiPort.h"
#include "model/Declaration_Module.h"
#include "sim/ZeruSim.h"
#include "sim/ZeruSimPort.h"
#include "support/SeamRecorders.h"

#include <gtest/gtest.h>

using namespace Declaration_Module;
using namespace CategoryMenu;

TEST(CategoryMenu, OffersTheFirst26CategoriesByCurrentName) {
    auto menus = ScriptedMenus::install();
    NewLibrary_Module::PLIB = std::make_shared<Library_Class>();
    NewLibrary_Module::PLIB->Cat_Label[2] = QStringLiteral("My Pads");
    // Label 26 lies past the offered rows 0 to 25, so it must never appear.
    NewLibrary_Module::PLIB->Cat_Label[26] = QStringLiteral("Never offered");

    // With no scripted answer the pop-up is dismissed and the call returns -1.
    EXPECT_EQ(PopCatMenu(QStringLiteral("RN"), 0, 0), -1);
    ASSERT_EQ(menus->shown.size(), 1u);
    const auto& items = menus->shown.front();
    ASSERT_EQ(items.size(), 26u);
    // Each row's tag is its category number, so a choice maps straight back to its index.
    for (int c = 0; c < 26; ++c) EXPECT_EQ(items[size_t(c)].tag, c);
    EXPECT_EQ(items[0].text, QStringLiteral("- Not Assigned -"));
    EXPECT_EQ(items[2].text, QStringLiteral("My Pads"));
    EXPECT_EQ(items[25].text, QStringLiteral("Arpeggiator"));
    // After a pop-up, BaseMenu holds one entry per offered row.
    EXPECT_EQ(BaseMenu.size(), 26u);

    // A rename shows at the next pop-up.
    NewLibrary_Module::PLIB->Cat_Label[2] = QStringLiteral("Renamed");
    // The rows are rebuilt from Cat_Label on every call, not kept from the first pop-up.
    PopCatMenu(QStringLiteral("RN"), 0, 0);
    EXPECT_EQ(menus->shown.back()[2].text, QStringLiteral("Renamed"));
}

TEST(CategoryMenu, ChoiceGoesToTheReceiverOfTheMode) {
    auto menus = ScriptedMenus::install();
    std::vector<std::pair<int, QString>> rn, wr;
    Registration toRename = CatMenuReceivers.renwin.install(
        std::make_shared<CategoryChoice>([&](int c, const QString& n) { rn.emplace_back(c, n); }));
    Registration toWrite = CatMenuReceivers.writesnd.install(
        std::make_shared<CategoryChoice>([&](int c, const QString& n) { wr.emplace_back(c, n); }));
    ZeruSim sim;
    MidiPorts::setOutput(std::make_shared<ZeruSimPort>(sim));

    // The answers are used one per call, in order: 5 for RN, 0 for WR and 7 for the unknown mode
    // XX.
    menus->answers = {5, 0, 7};
    PopCatMenu(QStringLiteral("RN"), 0, 0);
    PopCatMenu(QStringLiteral("WR"), 0, 0);
    // An unknown mode reaches neither receiver, as the size checks below show.
    PopCatMenu(QStringLiteral("XX"), 0, 0);
    ASSERT_EQ(rn.size(), 1u);
    // The receiver gets the chosen number together with that row's current text.
    EXPECT_EQ(rn[0], std::make_pair(5, QStringLiteral("Soft Lead")));
    ASSERT_EQ(wr.size(), 1u);
    EXPECT_EQ(wr[0].first, 0);
    EXPECT_TRUE(sim.received().empty()) << "only a bank row writes";
    MidiPorts::setOutput(nullptr);

    // Dismissing changes nothing.
    PopCatMenu(QStringLiteral("RN"), 0, 0);
    EXPECT_EQ(rn.size(), 1u);
}

TEST(CategoryMenu, BankRowSetsTheCategoryAndWritesTheSlot) {
    auto menus = ScriptedMenus::install();
    auto p = std::make_shared<QRN_program>();
    // A zeroed block of the full program size, so the category byte can be stored at
    // CategoryOffset.
    p->Data = QByteArray(QRN_program::BlockSize, '\0');
    TX5_PROG[20][3] = p;
    ZeruSim sim;
    MidiPorts::setOutput(std::make_shared<ZeruSimPort>(sim));

    // The first answer, 13, picks the category for bank 20, program 3; the others serve the two
    // later calls.
    menus->answers = {13, 4, 4};
    // A bank row returns the chosen category instead of -1.
    EXPECT_EQ(PopCatMenu(QStringLiteral("BN"), 20, 3), 13);
    EXPECT_EQ(TX5_PROG[20][3]->byteAt(QRN_program::CategoryOffset), 13);
    EXPECT_EQ(sim.received().size(), 1u);
    EXPECT_EQ(sim.program(20, 3).at(QRN_program::CategoryOffset), char(13)) << "the instrument's slot is written";

    // An empty slot, or a slot outside the instrument's banks, is left alone.
    TX5_PROG[5][5].reset();
    PopCatMenu(QStringLiteral("BN"), 5, 5);
    // Bank 32 is outside the instrument's banks, so even a present program there must not be sent.
    TX5_PROG[32][0] = std::make_shared<QRN_program>();
    PopCatMenu(QStringLiteral("BN"), 32, 0);
    EXPECT_EQ(sim.received().size(), 1u);
    MidiPorts::setOutput(nullptr);
    // TX5_PROG is shared global state, so the slots are cleared for the cases that follow.
    TX5_PROG[20][3].reset();
    TX5_PROG[32][0].reset();
}
