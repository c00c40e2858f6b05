#include "base/ResourceFiles.h"
#include "base/SharedBytes.h"
#include "base/StateReset.h"
#include "support/SeamRecorders.h"

#include <gtest/gtest.h>
#include <QFile>

namespace {
struct Accessor {
    const char* file;
    QByteArray (*read)();
};
const Accessor kAccessors[] = {
    {"Basic Program.zeru5_prog", &ResourceFiles::BasicProgram},
    {"ZERU5_factory_dat_new", &ResourceFiles::ZERU5_factory_dat_new},
    {"BackPack", &ResourceFiles::BackPack},
};

void PrintTo(const Accessor& a, std::ostream* os) { *os << a.file; }

class EachDataFile : public ::testing::TestWithParam<Accessor> {};
}  // namespace

TEST_P(EachDataFile, ReadOnceAndKeptWhenTheFileChangesOrGoes) {
    TempFolders folders;
    const QString name = QString::fromLatin1(GetParam().file);
    const QByteArray first("first\x0D\x0A\x80\xFF\x00 tail", 16);
    folders.writeResource(name, first);
    EXPECT_EQ(GetParam().read(), first);

    folders.writeResource(name, "changed");
    EXPECT_EQ(GetParam().read(), first);
    QFile::remove(folders.resources() + QLatin1Char('/') + name);
    EXPECT_EQ(GetParam().read(), first);
}

TEST_P(EachDataFile, MissingAtTheFirstCallStaysEmptyForTheRun) {
    TempFolders folders;
    EXPECT_TRUE(GetParam().read().isEmpty());
    folders.writeResource(QString::fromLatin1(GetParam().file), "arrived late");
    EXPECT_TRUE(GetParam().read().isEmpty());
}

// The file is mapped, not copied: a slice points into it, and stays valid
// after a reset and after the folder is gone, as a program cut from the
// shipped banks may be held until the editor ends.
TEST_P(EachDataFile, SlicesOfTheFileOutliveAReset) {
    QByteArray whole(3 * 4096 + 5, '\0');
    for (qsizetype i = 0; i < whole.size(); ++i) whole[i] = char(i * 7);
    QByteArray part;
    {
        TempFolders folders;
        folders.writeResource(QString::fromLatin1(GetParam().file), whole);
        const QByteArray served = GetParam().read();
        EXPECT_TRUE(SharedBytes::isKeptForTheRun(served));
        part = SharedBytes::slice(served, QByteArrayView(served).sliced(4096, 4096));
        EXPECT_EQ(part.constData(), served.constData() + 4096);
    }
    StateReset::resetAll();
    EXPECT_EQ(part, whole.mid(4096, 4096));
    part[0] = 'x';  // a copy of its own first
    EXPECT_EQ(part.mid(1), whole.mid(4097, 4095));
}

INSTANTIATE_TEST_SUITE_P(ResourceFiles, EachDataFile, ::testing::ValuesIn(kAccessors), [](const auto& info) {
    std::string n = info.param.file;
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return n;
});

TEST(ResourceFiles, EveryByteComesBackUnchanged) {
    TempFolders folders;
    QByteArray all;
    for (int i = 0; i < 4096; ++i) all.append(char(i % 256));  // 0x0D 0x0A and every value above 127
    folders.writeResource(QStringLiteral("Basic Program.zeru5_prog"), all);
    EXPECT_EQ(ResourceFiles::BasicProgram(), all);
}
