// Under a file-size limit a save that grows past it fails with its reason,
// like a save on a full disk: the editor lives on and the other saves run.

#include "app/AppLifecycle.h"
#include "files/KLR_FileL_Module.h"
#include "support/ChildCase.h"
#include "support/SeamRecorders.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <cstdio>

namespace {
constexpr char kChildFolder[] = "ZERU5_TEST_FSIZE_CHILD_FOLDER";
// Above every settings file, below the bank mirror's files.
constexpr rlim_t kLimitBytes = 200 * 1024;
}  // namespace

// Run by the next case in a process of its own, which the limit then binds.
TEST(FileSizeLimit, Child) {
    const QByteArray folder = qgetenv(kChildFolder);
    if (folder.isEmpty()) GTEST_SKIP() << "started only by FileSizeLimit.TheQuitSavesNameTheTooLargeFileAndGoOn";
    qputenv("ZERU5_PREFS_DIR", folder);
    auto prompt = ScriptedPrompt::install();
    App::Event_Open();
    KLR_FileL_Module::Load_Mirror_Files();
    const rlimit limit{kLimitBytes, kLimitBytes};
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    App::QuitWithoutQuestion();
    std::fputs("SAVED\n", stdout);
    for (const QString& text : prompt->asked) std::printf("TOLD %s\n", qPrintable(text));
    std::fflush(stdout);
}

TEST(FileSizeLimit, TheQuitSavesNameTheTooLargeFileAndGoOn) {
    TempFolders folders;
    QProcess child;
    startChildCase(child, kChildFolder, folders.prefs(), "FileSizeLimit.Child");
    ASSERT_TRUE(child.waitForStarted());
    ASSERT_TRUE(child.waitForFinished(120000));
    const QString out = QString::fromLocal8Bit(child.readAllStandardOutput());
    ASSERT_EQ(child.exitStatus(), QProcess::NormalExit) << "the limit's signal ended it: " << out.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
    ASSERT_TRUE(out.contains(QStringLiteral("SAVED"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("\"ZERU5_user.dat\" could not be saved: File too large.")))
        << out.toStdString();

    const QStringList files = QDir(folders.prefs()).entryList(QDir::Files | QDir::Hidden);
    for (const char* f : {"qrnklrzeru5.ini", "duru5vur.ini", "didu5did.ini", "za5phantombanks.dat", "zeru5rf.ini"})
        EXPECT_TRUE(files.contains(QString::fromLatin1(f))) << f << " is written after the failed one";
    EXPECT_FALSE(files.contains(QStringLiteral("ZERU5_user.dat")));
    for (const QString& f : files)
        EXPECT_FALSE(f.contains(QLatin1Char('.') + QStringLiteral("dat."))) << f.toStdString();
}
