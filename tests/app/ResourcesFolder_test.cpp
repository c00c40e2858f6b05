// Where the editor looks for its pictures and data files: the installed
// layout (<prefix>/bin beside <prefix>/share/zeru5-editor/Resources) first,
// the build tree's layout (build/bin beside build/Resources) otherwise.
#include "base/Seams.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>

// The installed layout wins even though a build-tree Resources folder also sits at the prefix,
// which the third mkpath creates; resourcesFolderBeside is given the bin folder, not the
// executable's path.
TEST(ResourcesFolder, InstalledLayoutIsFoundFromTheExecutable) {
    QTemporaryDir prefix;
    ASSERT_TRUE(QDir(prefix.path()).mkpath(QStringLiteral("bin")));
    ASSERT_TRUE(QDir(prefix.path()).mkpath(QStringLiteral("share/zeru5-editor/Resources")));
    ASSERT_TRUE(QDir(prefix.path()).mkpath(QStringLiteral("Resources")));

    EXPECT_EQ(Seams::resourcesFolderBeside(prefix.path() + QStringLiteral("/bin")),
              prefix.path() + QStringLiteral("/share/zeru5-editor/Resources"));
}

// Only bin exists here, yet build/Resources is still returned: the test expects the fallback path
// whether or not that folder exists.
TEST(ResourcesFolder, BuildTreeLayoutWhenNothingIsInstalled) {
    QTemporaryDir build;
    ASSERT_TRUE(QDir(build.path()).mkpath(QStringLiteral("bin")));

    EXPECT_EQ(Seams::resourcesFolderBeside(build.path() + QStringLiteral("/bin")),
              build.path() + QStringLiteral("/Resources"));
}

TEST(ResourcesFolder, EnvironmentOverridesBoth) {
    // The old value is restored before any expectation runs, and unset again if it was empty, so
    // the override cannot leak into later tests; the expected value shows the trailing slash is
    // dropped.
    const QByteArray old = qgetenv("ZERU5_RESOURCES");
    qputenv("ZERU5_RESOURCES", "/somewhere/else/");
    const QString found = Seams::resourcesFolder();
    qputenv("ZERU5_RESOURCES", old);
    if (old.isEmpty()) qunsetenv("ZERU5_RESOURCES");

    EXPECT_EQ(found, QStringLiteral("/somewhere/else"));
}
