/*
 * Checks the shared helpers of Declaration_Module against fixed cases: bank and program labels,
 * byte-padded strings, size clamping, file-name cleaning, double-click timing, bounds-checked
 * access to the TX5_PROG mirror and window centring. Several of these keep state across calls, the
 * click detector and the mirror array among them, so the order of the expectations inside a case
 * matters.
 */
#include "model/Declaration_Module.h"
#include "support/SeamRecorders.h"
#include "widgets/ui/DeclarationUi.h"

#include <gtest/gtest.h>
#include <QWidget>

using namespace Declaration_Module;
using DeclarationUi::CenterWithSize;

TEST(DisplayNames, BankNames) {
    struct Case {
        int bank;
        const char* small;
        const char* full;
    };
    // User banks are 0 to 15 and factory banks 16 to 31, each counted 1 to 9 and then A to G. So
    // bank 9 is U-A and bank 25 is F-A. Bank 32 gives an empty label, and negative banks still
    // take the user form: -1 gives U-0 and -2 gives U--1.
    const Case cases[] = {
        {0, "U-1", "USER 1"},     {8, "U-9", "USER 9"},     {9, "U-A", "USER A"},
        {15, "U-G", "USER G"},    {16, "F-1", "FACTORY 1"}, {24, "F-9", "FACTORY 9"},
        {25, "F-A", "FACTORY A"}, {31, "F-G", "FACTORY G"}, {32, "", ""},
        {-1, "U-0", "USER 0"},    {-2, "U--1", "USER -1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatBankSmall(c.bank), QString::fromLatin1(c.small)) << c.bank;
        EXPECT_EQ(FormatBank(c.bank), QString::fromLatin1(c.full)) << c.bank;
    }
}

TEST(DisplayNames, ProgramLabels) {
    // The program number is shown one-based in two digits, so 15 becomes 16. Bank 32 leaves only
    // the leading space before the number, and program -1 shows as 00.
    EXPECT_EQ(FormatPrg(0, 0), QStringLiteral("U-1 01"));
    EXPECT_EQ(FormatPrg(9, 15), QStringLiteral("U-A 16"));
    EXPECT_EQ(FormatPrg(16, 9), QStringLiteral("F-1 10"));
    EXPECT_EQ(FormatPrg(31, 15), QStringLiteral("F-G 16"));
    EXPECT_EQ(FormatPrg(32, 3), QStringLiteral(" 04"));
    EXPECT_EQ(FormatPrg(0, -1), QStringLiteral("U-1 00"));
}

TEST(SharedHelpers, AssertStringAndSize) {
    // The string is padded with spaces or cut to the byte count, so two non-ASCII bytes fill a
    // length of 2.
    EXPECT_EQ(AssertString("Pad", 5), QByteArray("Pad  "));
    EXPECT_EQ(AssertString("Preset", 3), QByteArray("Pre"));
    EXPECT_EQ(AssertString("\xE9\xE9", 2), QByteArray("\xE9\xE9")) << "lengths count bytes";
    // The arguments are value, minimum and maximum. Because the minimum is checked first, (1, 5,
    // 3) returns 5 even though that is above the maximum.
    EXPECT_EQ(AssertSize(5, 0, 3), 3);
    EXPECT_EQ(AssertSize(-1, 0, 3), 0);
    EXPECT_EQ(AssertSize(1, 5, 3), 5) << "the minimum is tested first";
}

TEST(SharedHelpers, CheckFileName) {
    // The ends are trimmed and each separator becomes a space, so ": " turns into two spaces and
    // the dot before syx turns into a space.
    EXPECT_EQ(Miscellenous::checkFileName(QStringLiteral(" My/Bank: 1.syx ")), QStringLiteral("My Bank  1 syx"));
    EXPECT_EQ(Miscellenous::checkFileName(QStringLiteral("a\\b|c,d;e")), QStringLiteral("a b c d e"));
}

TEST(SharedHelpers, DoubleClick) {
    // The first click at tick 1000 only arms the detector. A second click within one pixel and 20
    // ticks counts as a double click, and the third click then starts a new pair.
    EXPECT_FALSE(Declaration_Module::is_DoubleClick(10, 10, 1000));
    EXPECT_TRUE(Declaration_Module::is_DoubleClick(11, 9, 1020));
    EXPECT_FALSE(Declaration_Module::is_DoubleClick(11, 9, 1021)) << "a third click starts afresh";
    EXPECT_FALSE(Declaration_Module::is_DoubleClick(50, 50, 2000));
    EXPECT_FALSE(Declaration_Module::is_DoubleClick(52, 50, 2005)) << "two pixels apart";
    EXPECT_FALSE(Declaration_Module::is_DoubleClick(60, 60, 3000));
    EXPECT_FALSE(Declaration_Module::is_DoubleClick(60, 60, 3030)) << "30 ticks is too slow";
}

TEST(SharedHelpers, MirrorSlotBounds) {
    EXPECT_EQ(mirrorSlot(0, 0), nullptr);
    // TX5_PROG is global, so this slot stays filled for any later case in the same process.
    TX5_PROG[3][4] = std::make_shared<QRN_program>();
    EXPECT_EQ(mirrorSlot(3, 4), TX5_PROG[3][4]);
    // Indexes outside the array return nullptr instead of reading TX5_PROG. An unfilled slot also
    // gives nullptr.
    EXPECT_EQ(mirrorSlot(34, 0), nullptr);
    EXPECT_EQ(mirrorSlot(0, 17), nullptr);
    EXPECT_EQ(mirrorSlot(-1, 0), nullptr);
}

TEST(SharedHelpers, CenterWithSize) {
    // On a 1200 by 800 screen a 400 by 300 widget goes to ((1200-400)/2, (800-300)/2) = (400,
    // 250). A widget larger than the screen is pinned to (0, 0).
    const auto screen = FixedScreenSize::install(QSize(1200, 800));
    QWidget w;
    w.resize(400, 300);
    CenterWithSize(&w);
    EXPECT_EQ(w.x(), 400);
    EXPECT_EQ(w.y(), 250);
    QWidget big;
    big.resize(1500, 900);
    CenterWithSize(&big);
    EXPECT_EQ(big.x(), 0);
    EXPECT_EQ(big.y(), 0);
}
