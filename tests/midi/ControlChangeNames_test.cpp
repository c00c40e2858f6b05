/*
 * Checks that LoadLabels fills CCCol for every controller number: named ones keep their names, the
 * rest read "CC# " with the number, those below 10 with a leading zero, and none is empty.
 */
#include "midi/MidiDeclarations.h"

#include <gtest/gtest.h>

TEST(ControlChangeNamesTest, EveryNumberHasItsNameOrItsNumberedText) {
    Declarations::LoadLabels();
    const auto& t = Declaration_Module::CCCol;
    EXPECT_EQ(t[0], "Bank Change");
    EXPECT_EQ(t[7], "Main Volume");
    EXPECT_EQ(t[9], "CC# 09");
    EXPECT_EQ(t[32], "BankSelLSB");
    EXPECT_EQ(t[66], "Sustenuto P");
    EXPECT_EQ(t[68], "CC# 68");
    EXPECT_EQ(t[69], "Hold 2");
    EXPECT_EQ(t[97], "Data Decr");
    EXPECT_EQ(t[100], "CC# 100");
    EXPECT_EQ(t[127], "CC# 127");
    for (const QString& name : t) EXPECT_FALSE(name.isEmpty());
}
