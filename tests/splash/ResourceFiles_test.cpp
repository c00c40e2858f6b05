#include "base/ResourceFiles.h"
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
