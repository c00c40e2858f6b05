/*
 * Checks the quit-time save run: saves are registered in named slots, ShutdownSaves::runAll runs
 * them, writes the settings files itself, and returns the names of whatever failed. TempFolders
 * points the settings folder at a temporary place, and ScriptedPrompt records what the user would
 * be told instead of showing it. The first test shows that run order comes from the slot, not from
 * the order of install. The others show that a failure neither stops the saves after it nor brings
 * up more than one prompt, and that the prompt names each file with its reason.
 */
#include "app/ShutdownSaves.h"
#include "base/PrefFiles_Module.h"
#include "base/Preferences_Module.h"
#include "support/SeamRecorders.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

using ShutdownSaves::Slot;

TEST(ShutdownSaves, WritesTheSettingsFilesInOrder) {
    TempFolders tmp;
    auto prompt = ScriptedPrompt::install();
    QStringList order;
    // record builds a Save whose action appends its name to order and reports success; name is
    // captured by value because the lambda runs long after each call of record has returned.
    auto record = [&](const QString& name) {
        return ShutdownSaves::Save{name, [&order, name](QString*) {
                                       order << name;
                                       return true;
                                   }};
    };
    // The install order differs from the expected run order, so the check below proves runAll goes
    // by slot: UserBanks, FactoryBanks, Library, PhantomBanks.
    ShutdownSaves::install(Slot::PhantomBanks, record(QStringLiteral("za5phantombanks.dat")));
    ShutdownSaves::install(Slot::UserBanks, record(QStringLiteral("ZERU5_user.dat")));
    ShutdownSaves::install(Slot::Library, record(QStringLiteral("duru5vur.ini")));
    ShutdownSaves::install(Slot::FactoryBanks, record(QStringLiteral("ZERU5_factory.dat")));

    EXPECT_TRUE(ShutdownSaves::runAll().isEmpty());
    EXPECT_EQ(order, QStringList({"ZERU5_user.dat", "ZERU5_factory.dat", "duru5vur.ini", "za5phantombanks.dat"}));
    // Besides the installed saves, runAll writes the three settings files named by
    // Preferences_Module into the temporary prefs folder.
    for (const QString& f : {Preferences_Module::MIDI_File_Name(), Preferences_Module::INI_File_Name(),
                             Preferences_Module::PREF_File_Name()})
        EXPECT_TRUE(QFileInfo::exists(tmp.prefs() + QLatin1Char('/') + f)) << f.toStdString();
    // A run with no failures brings up no prompt at all.
    EXPECT_TRUE(prompt->asked.isEmpty()) << "nothing to tell";
}

TEST(ShutdownSaves, OneFailureSkipsNothingAndIsToldOnce) {
    TempFolders tmp;
    auto prompt = ScriptedPrompt::install();
    // "zeru5rf.ini" exists but cannot be read: it is set aside, not overwritten.
    ASSERT_TRUE(QDir().mkpath(tmp.prefs() + QStringLiteral("/zeru5rf.ini")));
    // The Library save fails and writes its reason through the why pointer; the prompt quotes that
    // reason after the file name.
    ShutdownSaves::install(Slot::Library, {QStringLiteral("duru5vur.ini"), [](QString* why) {
                                               *why = QStringLiteral("disk full");
                                               return false;
                                           }});
    bool phantomSaved = false;
    ShutdownSaves::install(Slot::PhantomBanks, {QStringLiteral("za5phantombanks.dat"), [&](QString*) {
                                                    phantomSaved = true;
                                                    return true;
                                                }});

    // Only the failed save's name is returned, and the PhantomBanks save, which comes after
    // Library in slot order, still runs.
    EXPECT_EQ(ShutdownSaves::runAll(), QStringList{QStringLiteral("duru5vur.ini")});
    EXPECT_TRUE(phantomSaved);
    // didu5did.ini is written as usual, and zeru5rf.ini is written as a new file once the
    // unreadable entry has been moved to a name beginning "zeru5rf.ini.unreadable-", which the
    // single prompt also mentions.
    EXPECT_TRUE(QFileInfo(tmp.prefs() + QStringLiteral("/didu5did.ini")).isFile());
    EXPECT_TRUE(QFileInfo(tmp.prefs() + QStringLiteral("/zeru5rf.ini")).isFile());
    ASSERT_EQ(prompt->asked.size(), 1);
    EXPECT_TRUE(prompt->asked.first().contains(QStringLiteral("\"duru5vur.ini\" could not be saved: disk full")));
    EXPECT_TRUE(prompt->asked.first().contains(QStringLiteral("zeru5rf.ini.unreadable-")));
}

TEST(ShutdownSaves, SettingsWriteFailuresAreNamed) {
    TempFolders tmp;
    auto prompt = ScriptedPrompt::install();
    // A plain file named blocker makes any folder path below it impossible to create, so every
    // settings write under the overridden folder fails.
    tmp.writePref(QStringLiteral("blocker"), "x");
    qputenv("ZERU5_PREFS_DIR", (tmp.prefs() + QStringLiteral("/blocker/Corvane")).toLocal8Bit());
    const QStringList failed = ShutdownSaves::runAll();
    // The three settings files fail in this order, and all three failures are gathered into one
    // prompt rather than three.
    EXPECT_EQ(failed, QStringList({"qrnklrzeru5.ini", "didu5did.ini", "zeru5rf.ini"}));
    ASSERT_EQ(prompt->asked.size(), 1);
    EXPECT_EQ(prompt->asked.first().count(QStringLiteral("could not be saved")), 3);
    // Each failure gives the system's reason, the port choice's too.
    for (const char* name : {"qrnklrzeru5.ini", "didu5did.ini", "zeru5rf.ini"})
        EXPECT_TRUE(prompt->asked.first().contains(
            QRegularExpression(QStringLiteral("\"%1\" could not be saved: \\w").arg(QLatin1String(name)))))
            << name << ": " << prompt->asked.first().toStdString();
}
