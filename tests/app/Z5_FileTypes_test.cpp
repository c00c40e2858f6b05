/*
 * Checks the editor's file types against a fixed table: the ten shared type objects with their
 * names, extensions and creator codes, which dropped paths each type accepts by extension alone,
 * and the file-dialog filters and filter text built from a list of types, kept in the order given.
 */
#include "files/Z5_FileTypes.h"

#include <gtest/gtest.h>

using namespace Z5_FileTypes;

// Row order is the order all() returns, so row i is compared with types[i].
TEST(FileTypes, TheTenTypes) {
    struct Row {
        const char* name;
        const char* extensions;
        const char* creator;
    };
    const Row rows[] = {
        {"ZERU 5 Program", ".zeru5_prog", ""},
        {"ZERU 5 Program Bank", ".zeru5_bank", ""},
        {"ZERU 5 Program Library", ".zeru5_lib", ""},
        {"Raw Sysex Data", ".syx", "PE01"},
        {"ZERU 5 All Banks Data", ".zeru5", ""},
        {"ZERU 5 Sequencer Templates", ".zeru5_seq", ""},
        {"ZERU 5 Filter Templates", ".zeru5_filter", ""},
        {"ZERU 5 Arp Templates", ".zeru5_arp", ""},
        {"ZERU 5 Banks Collection", ".zeru5_bankcol", ""},
        {"ZERU 5 Banks", ".zeru5_bank;.syx", ""},
    };
    const auto types = all();
    // Asserted first so the index loop below cannot read past the end of rows.
    ASSERT_EQ(types.size(), 10u);
    for (size_t i = 0; i < types.size(); ++i) {
        EXPECT_EQ(types[i]->name, QString::fromLatin1(rows[i].name));
        // The last type lists two extensions joined by a semicolon; the filter test below expects
        // them split into separate suffixes.
        EXPECT_EQ(types[i]->extensions, QString::fromLatin1(rows[i].extensions));
        EXPECT_EQ(types[i]->macCreator, QString::fromLatin1(rows[i].creator));
        EXPECT_TRUE(types[i]->macType.isEmpty());
        EXPECT_TRUE(types[i]->mimeType.isEmpty());
        EXPECT_TRUE(types[i]->imported);
        // Each entry must be its own object: comparing with every earlier index catches two
        // entries pointing at the same type.
        for (size_t j = 0; j < i; ++j) EXPECT_NE(types[i], types[j]);
    }
    // The named accessors return the very objects all() lists, the same one on every call, so
    // types can be compared by address.
    EXPECT_EQ(&Z5_SingleProgram(), types[0]);
    EXPECT_EQ(&Z5_SingleProgram(), &Z5_SingleProgram());
    EXPECT_EQ(&ZERU5Banks(), types[9]);
}

// Matching ignores the extension's case, needs the name to end exactly in it (a trailing .bak is
// refused) and needs a name before it, so a bare ".zeru5_lib" is refused.
TEST(FileTypes, DropTargetsAcceptOnlyTheirType) {
    struct Case {
        const Z5_FileType* type;
        const char* file;
        bool accepted;
    };
    const Case cases[] = {
        {&Z5_SingleProgram(), "/a/Lead.zeru5_prog", true},
        {&Z5_SingleProgram(), "/a/Lead.ZERU5_PROG", true},
        {&Z5_SingleProgram(), "/a/Lead.syx", false},
        {&Z5_SingleProgram(), "/a/Lead.zeru5", false},
        {&Z5_AllData(), "/a/all.zeru5", true},
        {&Z5_AllData(), "/a/all.zeru5_bank", false},
        {&Z5_AllData(), "/a/all.syx", false},
        {&Z5_ProgramBank(), "/a/b.zeru5_bank", true},
        {&Z5_ProgramBank(), "/a/b.syx", false},
        {&Z5_Library(), "/a/l.zeru5_lib", true},
        {&Z5_Library(), "/a/l.zeru5_lib.bak", false},
        {&Z5_Library(), "/a/.zeru5_lib", false},
        {&ZERU5Banks(), "/a/b.zeru5_bank", true},
        {&ZERU5Banks(), "/a/b.syx", true},
        {&ZERU5Banks(), "/a/b.zeru5", false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.type->accepts(QString::fromLatin1(c.file)), c.accepted) << c.file;
}

TEST(FileTypes, DialogFiltersInTheOrderWritten) {
    const auto f = filters({&Z5_ProgramBank(), &Z5_Library(), &Z5_SingleProgram(), &Z5_FileTypes::RawSysex()});
    ASSERT_EQ(f.size(), 4u);
    EXPECT_EQ(f[0].name, QStringLiteral("ZERU 5 Program Bank"));
    EXPECT_EQ(f[3].suffixes, QStringList{QStringLiteral("syx")});
    // Each extension becomes a suffix without its dot, in the order written.
    EXPECT_EQ(ZERU5Banks().filter().suffixes, QStringList({"zeru5_bank", "syx"}));
    // The types' names are joined by semicolons in the order given.
    EXPECT_EQ(text({&Z5_SingleProgram(), &Z5_FileTypes::RawSysex()}), QStringLiteral("ZERU 5 Program;Raw Sysex Data"));
}
