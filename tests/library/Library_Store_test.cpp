// The store: records, names, fields, deletes, and refusals that change nothing.
#include "LibraryFixture.h"

#include <gtest/gtest.h>

TEST(LibraryStore, NewLibraryHas31EmptyCategoriesWithDefaultLabels) {
    Library_Class lib;
    for (int c = 0; c < Library_Class::CategoryCount; ++c) EXPECT_EQ(lib.getCatSize(c), 0);
    EXPECT_FALSE(lib.hasData());
    EXPECT_EQ(lib.Cat_Label[0], QStringLiteral("- Not Assigned -"));
    EXPECT_EQ(lib.Cat_Label[25], QStringLiteral("Arpeggiator"));
    EXPECT_TRUE(lib.Cat_Label[26].isEmpty());
}

// AddItem writes the category number into its own copy at QRN_program::CategoryOffset. The
// caller's block still reads 7 there, while the stored record reads 3.
TEST(LibraryStore, AddStampsTheCopyNotTheCallersBlock) {
    Library_Class lib;
    const QByteArray given = libBlock("Pad", 7);
    ASSERT_TRUE(lib.AddItem(given, 3));
    EXPECT_EQ(given.at(QRN_program::CategoryOffset), 7);
    EXPECT_EQ(lib.get_Cat(3, 0), 3);
    QByteArray out = lib.getItem(0, 3);
    // The block returned by getItem is a separate copy. Writing into it must leave the stored
    // record unchanged, which the next line checks.
    out[1000] = 'x';
    EXPECT_NE(lib.getItem(0, 3).at(1000), 'x') << "the library never hands out its own record";
}

// Every call below is rejected and must leave category 2's bytes exactly as they were. The
// rejected inputs are a 4095-byte block, categories 31 and -1, a 100-byte replacement, replacing
// or renaming a missing index, and deleting index 1 when only index 0 exists.
TEST(LibraryStore, RefusalsChangeNothing) {
    Library_Class lib;
    lib.AddItem(libBlock("A", 0), 2);
    const QByteArray before = lib.DATAS[2];
    EXPECT_FALSE(lib.AddItem(QByteArray(4095, 'x'), 2));
    EXPECT_FALSE(lib.AddItem(libBlock("B", 0), 31));
    EXPECT_FALSE(lib.AddItem(libBlock("B", 0), -1));
    EXPECT_FALSE(lib.ReplaceItem(2, 0, QByteArray(100, 'x')));
    EXPECT_FALSE(lib.ReplaceItem(2, 1, libBlock("C", 2)));
    EXPECT_FALSE(lib.set_Name(2, 5, QStringLiteral("Z")));
    lib.DeleteItem(1, 2);
    EXPECT_EQ(lib.DATAS[2], before);
    // Reads of a missing index return empty values rather than failing. get_Cat returns 0 for
    // category 40, which does not exist.
    EXPECT_TRUE(lib.getItem(1, 2).isEmpty());
    EXPECT_TRUE(lib.get_Name(2, 1).isEmpty());
    EXPECT_TRUE(lib.get_BPM(2, 1).isEmpty());
    EXPECT_EQ(lib.get_Cat(40, 0), 0);
}

// DeleteItemS is given {0, 2, 9, 2}. Index 9 is past the end and the repeated 2 counts once. So of
// the records tagged 0, 1 and 2, only the one tagged 1 remains, and its tag is read back at byte
// 1000.
TEST(LibraryStore, DeleteSeveralKeepsTheOthersInOrder) {
    Library_Class lib;
    for (int i = 0; i < 3; ++i) lib.AddItem(libBlock("R", 0, i), 4);
    lib.DeleteItemS({0, 2, 9, 2}, 4);
    ASSERT_EQ(lib.getCatSize(4), 1);
    EXPECT_EQ(lib.getItem(0, 4).at(1000), 1);
}

TEST(LibraryStore, NamesAreBlankPaddedAndControlBytesCleanedOnRead) {
    Library_Class lib;
    QByteArray b = libBlock("Bass", 1);
    // A zero byte and a byte of value 25 are planted side by side inside the name. Reading shows
    // the name as 20 characters with a blank at index 5. The read also overwrites the stored zero
    // byte with a blank, but it leaves the 25 as it is.
    b[200] = '\0';
    b[201] = char(25);
    lib.AddItem(b, 1);
    const QString name = lib.get_Name(1, 0);
    EXPECT_EQ(name.size(), 20);
    EXPECT_EQ(name.at(5), QLatin1Char(' '));
    EXPECT_EQ(lib.DATAS[1].at(200), ' ') << "reading a name cleans the stored record";
    EXPECT_EQ(lib.DATAS[1].at(201), char(25));

    // set_Name pads a short name with blanks to 20 characters and cuts a long one at 20. "Lead"
    // gains 16 blanks, and the long name keeps its first 20 characters, ending in "t".
    lib.set_Name(1, 0, QStringLiteral("Lead"));
    EXPECT_EQ(lib.peek_Name(1, 0), QStringLiteral("Lead                "));
    lib.set_Name(1, 0, QStringLiteral("A name much longer than twenty"));
    EXPECT_EQ(lib.peek_Name(1, 0), QStringLiteral("A name much longer t"));
}

// The BPM, arp and unison bytes are set at their named offsets. A BPM byte of 120 reads as "BPM
// 120", an arp byte of 0 reads false, and a unison byte of 1 reads true.
TEST(LibraryStore, FieldsAndDataTest) {
    Library_Class lib;
    QByteArray b = libBlock("X", 0);
    b[Library_Class::BpmOffset] = char(120);
    b[Library_Class::ArpOffset] = 0;
    b[Library_Class::UniOffset] = 1;
    lib.AddItem(b, 26);
    EXPECT_EQ(lib.get_BPM(26, 0), QStringLiteral("BPM 120"));
    EXPECT_FALSE(lib.getPar_Arp(26, 0));
    EXPECT_TRUE(lib.getPar_Uni(26, 0));
    // A record in category 26 does not make hasData true.
    EXPECT_FALSE(lib.hasData()) << "categories 26-30 are not offered";
    lib.Cat_Label[1] = QStringLiteral("Mine");
    // ClearAll empties every category but keeps a label the user changed.
    lib.ClearAll();
    EXPECT_EQ(lib.getCatSize(26), 0);
    EXPECT_EQ(lib.Cat_Label[1], QStringLiteral("Mine"));
}

// find_Name compares whole names, ignoring case and surrounding blanks. It returns (category,
// index), or (-1, -1) when only a prefix matches. Unlike get_Name, it leaves a zero byte inside
// the stored name untouched.
TEST(LibraryStore, FindNameIgnoresCaseAndBlanksAndLeavesRecordsAlone) {
    Library_Class lib;
    lib.AddItem(libBlock("Warm Pad", 2), 2);
    QByteArray b = libBlock("Glass Bells", 19);
    b[210] = '\0';
    lib.AddItem(b, 19);
    EXPECT_EQ(lib.find_Name(QStringLiteral("glass bells")), std::make_pair(19, 0));
    EXPECT_EQ(lib.find_Name(QStringLiteral(" WARM PAD ")), std::make_pair(2, 0));
    EXPECT_EQ(lib.find_Name(QStringLiteral("Warm")), std::make_pair(-1, -1));
    EXPECT_EQ(lib.DATAS[19].at(210), '\0');
}
