// The generator's parent record (its setters, getters and their byte
// layout) and what a settings file already on a user's disk gives back.
#include "generators/GeneratParClass.h"
#include "support/SeamRecorders.h"

#include <gtest/gtest.h>
#include <QFileInfo>
#include <functional>
#include <utility>
#include <vector>

namespace {

// What each setter case leaves in the record, over a record filled with
// 0xEE beforehand, so that a byte written where it should not be shows.
struct ParentRecordCase {
    // A label printed with each failing case.
    const char* what;
    std::function<void(GeneratParClass&)> set;
    // Only these offsets may differ from kUntouched. An empty list means the setter must leave all
    // 100 bytes alone, the tag byte at 99 included.
    std::vector<std::pair<int, int>> bytes;  // (offset, value) written
    // When set, bytes 0 to 59 are expected to be this text padded with zero bytes to 60. When
    // null, the name field must stay untouched.
    const char* name = nullptr;              // the name field 0-59 when written
};

// No case writes the value 0xEE, so any stray write shows as a changed byte.
constexpr char kUntouched = char(0xEE);

}  // namespace

// The tag goes to 99 and the name to 0–59. Mom's bank and program go to 60 and 61, dad's to 70 and
// 71, the function to 80 and the percentage to 90. Every value keeps only its low 8 bits: 300
// gives 44, 260 gives 4, -1 gives 255, -2 gives 254, -6 gives 250, and a tag of 257 gives 1. A tag
// of 0 writes nothing at all.
TEST(ParentRecord, EachSetterWritesTheLowEightBitsOfItsFieldsAndTagZeroChangesNothing) {
    using G = GeneratParClass;
    const ParentRecordCase cases[] = {
        {"mom", [](G& g) { g.set_MOMDAD_mom(1, 3, 5); }, {{99, 1}, {60, 3}, {61, 5}}},
        {"dad", [](G& g) { g.set_MOMDAD_dad(2, 31, 300); }, {{99, 2}, {70, 31}, {71, 44}}},
        {"function -1", [](G& g) { g.set_MOMDAD_fun(1, -1); }, {{99, 1}, {80, 255}}},
        {"percentage 300", [](G& g) { g.set_MOMDAD_perc(1, 300); }, {{99, 1}, {90, 44}}},
        {"tag of 9 bits", [](G& g) { g.set_MOMDAD_perc(257, 7); }, {{99, 1}, {90, 7}}},
        {"negative tag", [](G& g) { g.set_MOMDAD_fun(-2, 4); }, {{99, 254}, {80, 4}}},
        {"name", [](G& g) { g.set_MOMDAD_name(3, QStringLiteral("Pad")); }, {{99, 3}}, "Pad"},
        {"empty name clears the field", [](G& g) { g.set_MOMDAD_name(1, QString()); }, {{99, 1}}, ""},
        {"all",
         [](G& g) { g.set_MOMDAD(6, QStringLiteral("Both"), 1, 2, 260, 4, 5, -6); },
         {{99, 6}, {60, 1}, {61, 2}, {70, 4}, {71, 4}, {80, 5}, {90, 250}},
         "Both"},
        {"mom, tag 0", [](G& g) { g.set_MOMDAD_mom(0, 3, 5); }, {}},
        {"dad, tag 0", [](G& g) { g.set_MOMDAD_dad(0, 3, 5); }, {}},
        {"function, tag 0", [](G& g) { g.set_MOMDAD_fun(0, 3); }, {}},
        {"percentage, tag 0", [](G& g) { g.set_MOMDAD_perc(0, 3); }, {}},
        {"name, tag 0", [](G& g) { g.set_MOMDAD_name(0, QStringLiteral("No")); }, {}},
        {"all, tag 0", [](G& g) { g.set_MOMDAD(0, QStringLiteral("No"), 1, 2, 3, 4, 5, 6); }, {}},
    };
    for (const ParentRecordCase& c : cases) {
        GeneratParClass gen;
        gen.GF_MOMDAD.fill(kUntouched);
        c.set(gen);
        QByteArray expected(100, kUntouched);
        // The name is padded with zeros to a full 60 bytes, so a name setter must clear the whole
        // field, not just the bytes it needs.
        if (c.name) expected.replace(0, 60, QByteArray(c.name).leftJustified(60, '\0'));
        for (const auto& [at, value] : c.bytes) expected[at] = char(value);
        // The records are compared as spaced hex, so a failure shows which byte differs.
        EXPECT_EQ(gen.GF_MOMDAD.toHex(' '), expected.toHex(' ')) << c.what;
    }
}

TEST(ParentRecord, GettersReadTheirBytesAsZeroTo255) {
    GeneratParClass gen;
    // Bytes are read back unsigned, so 200, 201, 130, 255 and 128 come back as given. The
    // percentage of 300 was stored as 44.
    gen.set_MOMDAD(1, QStringLiteral("Kept"), 200, 201, 130, 255, 128, 300);
    EXPECT_EQ(gen.get_MOMDAD_BN_mom(), 200);
    EXPECT_EQ(gen.get_MOMDAD_PR_mom(), 201);
    EXPECT_EQ(gen.get_MOMDAD_BN_dad(), 130);
    EXPECT_EQ(gen.get_MOMDAD_PR_dad(), 255);
    EXPECT_EQ(gen.get_MOMDAD_fun(), 128);
    EXPECT_EQ(gen.get_MOMDAD_perc(), 44);
    EXPECT_EQ(gen.get_MOMDAD_name(), QStringLiteral("Kept"));

    // A record someone cut short reads as empty, and a setter makes it whole.
    gen.GF_MOMDAD = QByteArray("Short");
    EXPECT_EQ(gen.get_MOMDAD_name(), QString());
    EXPECT_EQ(gen.get_MOMDAD_perc(), 0);
    gen.set_MOMDAD_perc(1, 9);
    EXPECT_EQ(gen.GF_MOMDAD.size(), 100);
    EXPECT_EQ(gen.get_MOMDAD_perc(), 9);
}

TEST(ParentRecord, TheNameKeepsSixtyBytesAndComesBackUpToItsLastByteThatIsNotZero) {
    const QString seventy = QString(QLatin1Char('x')).repeated(60) + QStringLiteral("0123456789");
    const struct {
        const char* what;
        QString stored, read;
    } cases[] = {
        {"70 bytes", seventy, seventy.left(60)},
        {"60 bytes", seventy.left(60), seventy.left(60)},
        {"trailing zero bytes", QStringLiteral("AB") + QString(2, QChar(0)), QStringLiteral("AB")},
        {"a zero byte inside", QStringLiteral("A") + QChar(0) + QStringLiteral("B"),
         QStringLiteral("A") + QChar(0) + QStringLiteral("B")},
        {"one byte a character", QStringLiteral("Caf\u00e9"), QStringLiteral("Caf\u00e9")},
        {"empty", QString(), QString()},
    };
    for (const auto& c : cases) {
        GeneratParClass gen;
        // A 60-byte name is stored first, so leftover z bytes would show if a shorter name failed
        // to clear the field.
        gen.set_MOMDAD_name(1, QString(QLatin1Char('z')).repeated(60));  // a longer name first
        // Names longer than 60 are cut to 60. Trailing zero bytes are dropped on reading, while a
        // zero byte inside the name is kept. Each character takes one byte, so "Café" round-trips.
        gen.set_MOMDAD_name(1, c.stored);
        EXPECT_EQ(gen.get_MOMDAD_name(), c.read) << c.what;
        EXPECT_EQ(gen.GF_MOMDAD.size(), 100) << c.what;
    }
}

TEST(ParentRecord, TheSettingsFilesOnUsersDisksStillLoad) {
    TempFolders folders;
    auto prompt = ScriptedPrompt::install();
    // The file name is taken from the genetics file's path, so the test writes where a load looks.
    const QString name = QFileInfo(GeneratParClass::fileName(GeneratParClass::kGeneticsFile)).fileName();
    // A file as written (2,100 bytes) and one of an earlier build (2,200,
    // with the parent record), each with flags past the slots and LEDs that
    // a read takes back, and bytes past the parent record.
    QByteArray asWritten(2100, '\0');
    asWritten[0] = 1;
    asWritten[145] = 1;  // the last slot
    asWritten[146] = 1;  // no slot: not read
    asWritten[999] = 1;
    asWritten[1000 + 120] = 1;  // the last LED
    asWritten[1000 + 121] = 1;  // no LED: not read
    // The block from 2000 to 2099 is filled with 0x81, so a load that read it from a wrong offset
    // would show.
    asWritten.replace(2000, 100, QByteArray(100, char(0x81)));
    QByteArray withParents = asWritten;
    GeneratParClass stored;
    stored.set_MOMDAD(4, QStringLiteral("Parents"), 1, 2, 3, 4, 2, 75);
    // The earlier build's file is 2100 + 100 + 10 = 2210 bytes. The parent record sits at
    // 2100–2199 and is followed by 10 bytes a load must ignore.
    withParents += stored.GF_MOMDAD + QByteArray(10, char(0x55));

    for (const QByteArray& file : {asWritten, withParents}) {
        folders.writePref(name, file);
        GeneratParClass gen;
        gen.set_MOMDAD(9, QStringLiteral("In Use"), 9, 9, 9, 9, 9, 9);
        const QByteArray inUse = gen.GF_MOMDAD;
        // On load, the slots are read from bytes 0–145 and the LEDs from bytes 1000–1120; the
        // neighbouring set bytes at 146, 999 and 1121 are not read. The block at 2000–2099 is read
        // as GF_PADSET.
        ASSERT_TRUE(gen.File_Load_Instance(GeneratParClass::kGeneticsFile)) << file.size();
        EXPECT_EQ(gen.GF_FILTER.size(), 1000);
        EXPECT_EQ(gen.GF_BUTSET.size(), 1000);
        QByteArray filter(1000, '\0'), buttons(1000, '\0');
        filter[0] = filter[145] = 1;
        buttons[120] = 1;
        EXPECT_EQ(gen.GF_FILTER, filter) << file.size();
        EXPECT_EQ(gen.GF_BUTSET, buttons) << file.size();
        EXPECT_EQ(gen.GF_PADSET, QByteArray(100, char(0x81))) << file.size();
        // A 2100-byte file has no parent record, so the record in use must survive the load
        // unchanged.
        if (file.size() == 2100) {
            EXPECT_EQ(gen.GF_MOMDAD, inUse);
        } else {
            EXPECT_EQ(gen.GF_MOMDAD, stored.GF_MOMDAD);
            EXPECT_EQ(gen.get_MOMDAD_name(), QStringLiteral("Parents"));
            EXPECT_EQ(gen.get_MOMDAD_perc(), 75);
        }
    }
    // Neither size of file may raise a question to the user.
    EXPECT_TRUE(prompt->asked.isEmpty()) << prompt->asked.join(QLatin1Char('\n')).toStdString();
}

TEST(ParentRecord, TheWholeGroupLedBlockIsWrittenAndTheParentRecordIsNot) {
    TempFolders folders;
    GeneratParClass gen;
    ASSERT_TRUE(gen.set_ButFilter(120, true));
    ASSERT_TRUE(gen.set_ButFilter(999, true));
    gen.set_MOMDAD(1, QStringLiteral("Not Written"), 1, 2, 3, 4, 5, 6);
    // Saving writes 2100 bytes: LED indexes 120 and 999 both land inside the block at 1000–1999,
    // and the parent record is left out.
    ASSERT_TRUE(gen.File_Save_Instance(GeneratParClass::kMorpherFile));
    QFile f(GeneratParClass::fileName(GeneratParClass::kMorpherFile));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray file = f.readAll();
    ASSERT_EQ(file.size(), 2100);
    EXPECT_EQ(file.mid(1000, 1000), gen.GF_BUTSET);
}
