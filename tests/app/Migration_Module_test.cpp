/*
 * Checks the handling of dropped references and user file saving in Migration_Module. A local file
 * URL is accepted and gives its path with spaces kept, while a web URL or an empty URL is refused.
 * A save replaces longer old content completely, and a save to a path beneath a file fails and
 * gives its reason.
 */
#include "files/Migration_Module.h"
#include "support/SeamRecorders.h"

#include <gtest/gtest.h>
#include <QFile>

TEST(MigrationModule, DroppedReferencesAndUserFiles) {
    EXPECT_TRUE(Migration_Module::Check_Path(QUrl::fromLocalFile(QStringLiteral("/tmp/a.zeru5_prog"))));
    EXPECT_EQ(Migration_Module::GetFolderPath(QUrl::fromLocalFile(QStringLiteral("/tmp/a b.syx"))),
              QStringLiteral("/tmp/a b.syx"));
    EXPECT_FALSE(Migration_Module::Check_Path(QUrl(QStringLiteral("https://example.org/a.syx"))));
    EXPECT_FALSE(Migration_Module::Check_Path(QUrl()));

    TempFolders tmp;
    const QString path = tmp.prefs() + QStringLiteral("/chosen.zeru5_bank");
    tmp.writePref(QStringLiteral("chosen.zeru5_bank"), "a much longer old content");
    ASSERT_TRUE(Migration_Module::Save_File(path, "new"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("new"));
    QString why;
    EXPECT_FALSE(Migration_Module::Save_File(path + QStringLiteral("/inside"), "x", &why));
    EXPECT_FALSE(why.isEmpty());
}
