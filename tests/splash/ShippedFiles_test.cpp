// The files the build writes into the Resources folder: their forms, as the
// users of their bytes rely on them.
#include "base/ResourceFiles.h"
#include "model/CategoryNames.h"
#include "model/ValueTexts.h"
#include "model/Zud_2_Module.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

namespace {
constexpr int kBlock = 4096;
const QByteArray kStart("ZERU5   Data>");
const QByteArray kEnd("<ZERU5   Data");

int byteAt(const QByteArray& b, int i) { return uint8_t(b.at(i)); }

// Every byte within the range of its catalogue entry: the name printable, the
// tempo and sequence length valid, bytes without a parameter (953-4095
// among them) zero. The three 16-bit values (low byte, high byte at 2/4, 3/5,
// 27/28) are checked whole against the entry of their low byte; their high
// bytes have no entry of their own. The category must name one of the 26.
// The catalogue is built by the caller: module state is reset before each case.
void expectValidProgram(const QByteArray& p, const QString& where) {
    ASSERT_EQ(p.size(), kBlock);
    const int highOf[] = {2, 4, 3, 5, 27, 28};
    for (int i = 0; i < kBlock; ++i) {
        if (i == 4 || i == 5 || i == 28) continue;
        int v = byteAt(p, i);
        for (int k = 0; k < 6; k += 2)
            if (highOf[k] == i) v += 256 * byteAt(p, highOf[k + 1]);
        const QrNVirCont& e = Zud_2_Module::ParV[size_t(i)];
        EXPECT_TRUE(v >= e.Min() && v <= e.Max())
            << where.toStdString() << ": byte " << i << " holds " << v << ", range " << e.Min() << ".." << e.Max();
    }
    EXPECT_LE(byteAt(p, 215), 25) << where.toStdString() << ": category";
}

QByteArray payloadOf(const QByteArray& file) {
    const int end = int(file.indexOf(kEnd, 15));
    if (!file.startsWith(kStart) || end < 0) return {};
    return file.mid(kStart.size(), end - kStart.size());
}
}  // namespace

TEST(ShippedFiles, BasicProgramIsTheInitProgram) {
    Zud_2_Module::Load_D12_Parameters();
    const QByteArray p = ResourceFiles::BasicProgram();
    expectValidProgram(p, QStringLiteral("basic program"));
    EXPECT_EQ(p.mid(195, 20), QByteArray("Basic Program       "));
    EXPECT_EQ(byteAt(p, 215), 0);
    EXPECT_EQ(byteAt(p, 218), 0) << "arpeggiator off";
}

TEST(ShippedFiles, BasicProgramIsANeutralStartingSound) {
    Zud_2_Module::Load_D12_Parameters();
    const QByteArray p = ResourceFiles::BasicProgram();
    ASSERT_EQ(p.size(), kBlock);
    const auto shown = [&](int index, int value) {
        return Zud_2_Module::SndValDes(Zud_2_Module::ParV[size_t(index)].Param(), value);
    };
    const auto wide = [&](int low, int high) { return byteAt(p, low) + 256 * byteAt(p, high); };
    const auto& par = Zud_2_Module::ParV;

    EXPECT_GE(byteAt(p, 34), 64) << "volume";
    EXPECT_EQ(shown(2, wide(2, 4)), "0") << "pitch 1";
    EXPECT_EQ(shown(3, wide(3, 5)), "0") << "pitch 2";
    // The bipolar amounts: the two LFOs, filter envelope, the 16 modulation slots.
    for (int amount : {65, 66, 83, 125, 126, 127, 128, 129, 130, 131, 132, 133, 134, 135, 136, 137, 138, 139, 140})
        EXPECT_EQ(shown(amount, byteAt(p, amount)), "0") << "amount at " << amount;
    EXPECT_GT(byteAt(p, 23), 64) << "oscillator 1 is heard";
    EXPECT_EQ(byteAt(p, 24) + byteAt(p, 25) + byteAt(p, 26), 0) << "one plain oscillator: no osc 2, sub or noise";
    EXPECT_EQ(wide(27, 28), par[27].Max()) << "the filter is open";
    EXPECT_EQ(byteAt(p, 29), par[29].Min()) << "no resonance";
    EXPECT_EQ(byteAt(p, 90), par[90].Min()) << "the note starts at once";
    EXPECT_GE(byteAt(p, 96), 100) << "a held note stays loud";
}

namespace {
// The words of a program's name that say what it is, and the categories each
// allows. A name holding such words is filed under one of the categories they
// allow ("Sync Bass" under Sync or a bass); other words say nothing.
QSet<int> categoriesNamedBy(const QByteArray& name) {
    static const QHash<QByteArray, QSet<int>> words = {
        {"piano", {1}},     {"keys", {1}},       {"pad", {2}},    {"organ", {3}},
        {"strings", {4}},   {"lead", {5, 6, 7}}, {"sync", {8}},   {"bass", {9, 10, 11, 12}},
        {"sub", {12}},      {"brass", {13}},     {"horns", {13}}, {"trumpet", {13}},
        {"gated", {16}},    {"choir", {18}},     {"vox", {18}},   {"voice", {18}},
        {"vocal", {18}},    {"formant", {18}},   {"bell", {19}},  {"bells", {19}},
        {"overtone", {20}}, {"sequence", {21}},  {"drum", {22}},  {"snare", {22}},
        {"noise", {23}},    {"arp", {25}}};
    QSet<int> allowed;
    for (const QByteArray& word : name.toLower().replace('-', ' ').split(' ')) allowed += words.value(word);
    return allowed;
}
}  // namespace

TEST(ShippedFiles, EachFactoryProgramIsFiledUnderTheCategoryItsNameSays) {
    EXPECT_EQ(categoriesNamedBy("Acid Bass 303"), (QSet<int>{9, 10, 11, 12}));
    EXPECT_EQ(categoriesNamedBy("Sync Bass"), (QSet<int>{8, 9, 10, 11, 12}));
    EXPECT_TRUE(categoriesNamedBy("Aurora").isEmpty());

    const QByteArray file = ResourceFiles::ZERU5_factory_dat_new();
    const QByteArray payload = file.mid(kStart.size(), 16 * 65536);
    ASSERT_EQ(payload.size(), 16 * 65536);
    int named = 0;
    for (int n = 0; n < 256; ++n) {
        const QByteArray p = payload.mid(n * kBlock, kBlock);
        const QByteArray name = p.mid(195, 20).trimmed();
        const QSet<int> allowed = categoriesNamedBy(name);
        if (allowed.isEmpty()) continue;
        ++named;
        EXPECT_TRUE(allowed.contains(byteAt(p, 215))) << name.toStdString() << " is filed under "
                                                      << CategoryNames::Default_Category(byteAt(p, 215)).toStdString();
    }
    EXPECT_GE(named, 100) << "the rule reads most names";
}

TEST(ShippedFiles, FactoryDataHoldsSixteenBanksOfDistinctNamedPrograms) {
    Zud_2_Module::Load_D12_Parameters();
    const QByteArray file = ResourceFiles::ZERU5_factory_dat_new();
    ASSERT_EQ(file.size(), 13 + 16 * 65536 + 13);
    EXPECT_TRUE(file.endsWith(kEnd));
    const QByteArray payload = payloadOf(file);
    ASSERT_EQ(payload.size(), 16 * 65536);

    QSet<QByteArray> names;
    QVector<int> perCategory(26, 0);
    for (int n = 0; n < 256; ++n) {
        const QByteArray p = payload.mid(n * kBlock, kBlock);
        expectValidProgram(p, QStringLiteral("program %1").arg(n));
        const QByteArray name = p.mid(195, 20).trimmed();
        EXPECT_FALSE(name.isEmpty()) << n;
        names.insert(name);
        if (byteAt(p, 215) <= 25) ++perCategory[byteAt(p, 215)];
    }
    EXPECT_EQ(names.size(), 256);
    for (int c = 0; c < 26; ++c) {
        EXPECT_GE(perCategory[c], 4) << "category " << c;
        EXPECT_LE(perCategory[c], 16) << "category " << c;
    }
}

TEST(ShippedFiles, RecipesShowInTheBytes) {
    const QByteArray payload = payloadOf(ResourceFiles::ZERU5_factory_dat_new());
    ASSERT_EQ(payload.size(), 16 * 65536);
    for (int n = 0; n < 256; ++n) {
        const QByteArray p = payload.mid(n * kBlock, kBlock);
        switch (byteAt(p, 215)) {
            case 2:
                EXPECT_GE(byteAt(p, 90), 50) << "a pad has a slow attack, program " << n;
                break;
            case 9:
            case 10:
            case 11:
            case 12:
                EXPECT_LE(byteAt(p, 0), 1) << "a bass plays low, program " << n;
                break;
            case 21:
                EXPECT_GT(byteAt(p, 377), 0) << "a sequence plays its first step, program " << n;
                break;
            case 25:
                EXPECT_EQ(byteAt(p, 218), 1) << "the arpeggiator is on, program " << n;
                break;
            default:
                break;
        }
    }
}

TEST(ShippedFiles, BackPackHoldsBothKnobStripsAtTheirOffsets) {
    const QByteArray pack = ResourceFiles::BackPack();
    ASSERT_GE(pack.size(), 221983);
    QImage small, large;
    ASSERT_TRUE(small.loadFromData(reinterpret_cast<const uchar*>(pack.constData()) + 4096, 59358));
    ASSERT_TRUE(large.loadFromData(reinterpret_cast<const uchar*>(pack.constData()) + 63454, 158529));
    EXPECT_EQ(small.size(), QSize(61 * 70, 52));
    EXPECT_EQ(large.size(), QSize(60 * 120, 120));

    // Every frame shows a knob at its centre; the pointer turns from frame to frame.
    for (int n = 0; n < 61; ++n) EXPECT_EQ(qAlpha(small.pixel(70 * n + 26, 26)), 255) << n;
    for (int n = 0; n < 60; ++n) EXPECT_EQ(qAlpha(large.pixel(120 * n + 60, 60)), 255) << n;
    EXPECT_EQ(qAlpha(small.pixel(70 * 3 + 60, 26)), 0) << "the gap between small frames is clear";
    EXPECT_NE(small.copy(0, 0, 52, 52), small.copy(70 * 60, 0, 52, 52));
    EXPECT_NE(large.copy(0, 0, 120, 120), large.copy(120 * 59, 0, 120, 120));
}

TEST(ShippedFiles, TheGeneratorWritesTheSameDataFilesEveryTime) {
    const QString tool = QCoreApplication::applicationDirPath() + QStringLiteral("/zeru5-artwork");
    if (!QFile::exists(tool)) GTEST_SKIP() << "no generator beside the tests";
    QTemporaryDir a, b;
    for (const QTemporaryDir* d : {&a, &b}) {
        QProcess run;
        run.start(tool, {d->path()});
        ASSERT_TRUE(run.waitForFinished(60000));
        ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    }
    for (const char* name : {"Basic Program.zeru5_prog", "ZERU5_factory_dat_new", "BackPack"}) {
        QFile fa(a.filePath(QString::fromLatin1(name))), fb(b.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(fa.open(QIODevice::ReadOnly) && fb.open(QIODevice::ReadOnly)) << name;
        const QByteArray bytes = fa.readAll();
        EXPECT_FALSE(bytes.isEmpty()) << name;
        EXPECT_TRUE(bytes == fb.readAll()) << name;
    }
}

// The shipped programs are pinned to their bytes, so that nothing but an
// intended change of a recipe moves them: the dice are rolled in the order
// the recipes are written whatever compiler builds the generator. After an
// intended change, build the generator with both gcc and clang, check that
// their files are the same, and take the new hashes from either.
TEST(ShippedFiles, FactoryProgramsAreTheShippedBytes) {
    const struct {
        const char* file;
        QByteArray bytes;
        std::string sha256;
    } pinned[] = {
        {"ZERU5_factory_dat_new", ResourceFiles::ZERU5_factory_dat_new(),
         "90059e76679f58534783d4deadc5e395d37ac4f218b6af76c2c7de7747d3b2c7"},
        {"Basic Program.zeru5_prog", ResourceFiles::BasicProgram(),
         "d2129e4dad6e84c0ba95b2d94de477a051052af54187015fa427fd87fbd45969"},
    };
    for (const auto& p : pinned) {
        ASSERT_FALSE(p.bytes.isEmpty()) << p.file;
        EXPECT_EQ(QCryptographicHash::hash(p.bytes, QCryptographicHash::Sha256).toHex().toStdString(), p.sha256)
            << p.file;
    }
}
