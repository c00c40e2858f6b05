// The genetics and morpher settings files in the started editor: what the
// quit writes, what a file of an earlier build gives, and what becomes of a
// file under either name that cannot be read.
#include "support/StartedEditor.h"

#include "app/AppLifecycle.h"
#include "generators/GeneratParClass.h"
#include "generators/ui/GenFilters_cont.h"
#include "generators/ui/MorpherCont.h"
#include "generators/ui/SndMutCont.h"
#include "perform/PadPresets.h"
#include "perform/ui/PadControl.h"
#include "widgets/ui/QrNBut.h"

#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Checks the two generator settings files through a fully started editor that works in temporary
// folders. Tests write the files through App::QuitWithoutQuestion and read them back byte by byte.
// Each file is 2100 bytes: per-slot filter bytes first and a 100-byte pad preset record at offset
// 2000. A parameterized test places five kinds of unreadable entries under both names before
// start-up. It then checks that each is renamed aside with a single message and that the quit
// writes a fresh regular file.
const QString kGenetics = QStringLiteral("soundGenZ5.prfn");
const QString kMorpher = QStringLiteral("soundMorphZ5.prfn");

QByteArray fileAt(const QString& path) {
    QFile f(path);
    // A file that cannot be opened reads as empty, so the size assertion fails instead of the
    // read.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void showBothViews(EditX& w) {
    // Opens the genetics view and then the morpher view through their menu command names.
    StartedEditor::choose(w, QStringLiteral("OptionsProgramGenetics"));
    StartedEditor::choose(w, QStringLiteral("OptionsMorpher"));
}

TEST(GeneratorFiles, TheQuitWritesEachFileWithoutTheParentRecord) {
    StartedEditor ed;
    showBothViews(*ed.window);
    GeneratParClass& genetics = ed.window->SndMut()->GFT.GEN_OBJ;
    genetics.set_ParFilter(5, true);
    // The parent record lives in GF_MOMDAD, which the quit leaves out of the 2100 bytes it writes.
    genetics.GF_MOMDAD = QByteArray(100, char(9));  // kept in memory, never written
    ed.window->SndMut()->PadC.Set_Preset(2);
    ed.window->Morpher()->PadC.Set_Preset(3);
    App::QuitWithoutQuestion();

    const QByteArray gen = fileAt(ed.folders.prefs() + QLatin1Char('/') + kGenetics);
    ASSERT_EQ(gen.size(), 2100);
    EXPECT_EQ(gen.at(5), 1);
    // Preset 2 of the genetics pad writes the Mixer record and preset 3 of the morpher pad the Arp
    // record.
    EXPECT_EQ(gen.mid(2000), PadPresets::record({QStringLiteral("Mixer"), {10, 1, 12, -1}}));
    const QByteArray morph = fileAt(ed.folders.prefs() + QLatin1Char('/') + kMorpher);
    ASSERT_EQ(morph.size(), 2100);
    EXPECT_EQ(morph.mid(2000), PadPresets::record({QStringLiteral("Arp"), {117, 20, 119, 120}}));
}

TEST(GeneratorFiles, AFileOfAnEarlierBuildIsReadWithItsParents) {
    // A 2200-byte file carries a further 100-byte parent record after the preset at 2000.
    QByteArray old(2200, '\0');
    old[7] = 1;
    const QByteArray filter = PadPresets::record({QStringLiteral("Filter"), {19, 21, 20, 22}});
    old.replace(2000, 100, filter);
    old.replace(2100, 100, QByteArray(100, char(4)));
    StartedEditor ed([&](const TempFolders& f) { f.writePref(kGenetics, old); });
    StartedEditor::choose(*ed.window, QStringLiteral("OptionsProgramGenetics"));
    SndMutCont& panel = *ed.window->SndMut();
    EXPECT_TRUE(panel.GFT.GEN_OBJ.isExcluded(7));
    EXPECT_TRUE(panel.GFT.PPGrid()->isChecked(7)) << "the exclusion panel shows it";
    // That parent record is read into GF_MOMDAD, and the file draws no message.
    EXPECT_EQ(panel.GFT.GEN_OBJ.GF_MOMDAD, QByteArray(100, char(4)));
    EXPECT_EQ(panel.PadC.Presets()->Caption, QStringLiteral("Filter"));
    EXPECT_TRUE(ed.prompt->asked.isEmpty());

    App::QuitWithoutQuestion();
    // The quit writes back the first 2100 bytes unchanged and drops the parent record.
    EXPECT_EQ(fileAt(ed.folders.prefs() + QLatin1Char('/') + kGenetics), old.left(2100));
}

// What stands in the settings file's place, made at that path.
struct Unreadable {
    const char* kind;
    void (*make)(const QString& path);
    const char* reason;  // what the user is told
};

void makeFolder(const QString& path) { ASSERT_TRUE(QDir().mkpath(path)); }
// A named pipe readable and writable by the owner only.
void makePipe(const QString& path) { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); }
// A symbolic link to a device, so the path resolves to something that is not a regular file.
void makeDeviceLink(const QString& path) { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path)); }
void makeLocked(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(2100, '\0'));
    f.close();
    // A file of the right size whose mode 0 makes it unopenable.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0), 0);
}
void makeHuge(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 65,537 bytes, one over the 65,536-byte limit the message names.
    ASSERT_TRUE(f.resize(64 * 1024 + 1));  // sparse: nothing is written
}

class UnreadableGeneratorFiles : public ::testing::TestWithParam<Unreadable> {};

TEST_P(UnreadableGeneratorFiles, AreSetAsideWithAWordAndTheQuitWritesAFreshFile) {
    // No permission stops no one running as the superuser.
    const Unreadable kind = GetParam();
    // Mode 0 does not stop an effective uid of 0 from opening the file, so that case is skipped.
    if (kind.make == makeLocked && ::geteuid() == 0) GTEST_SKIP() << "running as root";
    StartedEditor ed([kind](const TempFolders& f) {
        // Both names are made before the editor starts, so both loads meet an unreadable entry.
        for (const QString& name : {kGenetics, kMorpher}) kind.make(f.prefs() + QLatin1Char('/') + name);
    });
    showBothViews(*ed.window);
    // After the unreadable genetics file, the pad's preset caption reads Effect.
    EXPECT_EQ(ed.window->SndMut()->PadC.Presets()->Caption, QStringLiteral("Effect"));
    App::QuitWithoutQuestion();

    const QDir prefs(ed.folders.prefs());
    const QString said = ed.prompt->asked.join(QLatin1Char('\n'));
    for (const QString& name : {kGenetics, kMorpher}) {
        const QFileInfo written(prefs.filePath(name));
        EXPECT_TRUE(written.isFile() && !written.isSymLink()) << name.toStdString();
        EXPECT_EQ(written.size(), 2100) << name.toStdString();
        const QStringList aside =
            prefs.entryList({name + QStringLiteral(".unreadable-*")}, QDir::AllEntries | QDir::System);
        ASSERT_EQ(aside.size(), 1) << name.toStdString() << " kept aside";
        // The message for each name must appear exactly once, with the kind's reason and the name
        // it was kept under.
        EXPECT_EQ(
            ed.prompt->asked.count(
                QStringLiteral("\"%1\" could not be read (%2); it was kept as \"%3\" so that it is not written over.")
                    .arg(name, QLatin1String(kind.reason), aside[0])),
            1)
            << said.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, UnreadableGeneratorFiles,
    ::testing::Values(Unreadable{"Folder", makeFolder, "is a folder"},
                      Unreadable{"Pipe", makePipe, "it is a named pipe, not a regular file"},
                      Unreadable{"DeviceLink", makeDeviceLink, "it is a device, not a regular file"},
                      Unreadable{"NoPermission", makeLocked, "Permission denied"},
                      Unreadable{"OverTheLargest", makeHuge,
                                 "it is larger than 65,536 bytes, the most a valid file of its kind holds"}),
    [](const ::testing::TestParamInfo<Unreadable>& info) { return std::string(info.param.kind); });

}  // namespace
