// Ending the editor by a signal runs the quit saves; killing it at any point
// of them leaves every file either as it was or as it was to become.

#include "app/AppLifecycle.h"
#include "app/QuitSignals.h"
#include "app/ShutdownSaves.h"
#include "base/Preferences_Module.h"
#include "base/WholeFile.h"
#include "files/KLR_FileL_Module.h"
#include "midi/MIDI_Module.h"
#include "model/Declaration_Module.h"
#include "model/QRN_program.h"
#include "support/ChildCase.h"
#include "support/HangGuard.h"
#include "support/ReadBack.h"
#include "support/SeamRecorders.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <csignal>
#include <cstdio>

namespace {
// A zeroed 4096-byte block with the 20-character, space-padded text Basic Program at byte 195,
// stored as the Basic Program.zeru5_prog resource.
QByteArray basicProgram() {
    QByteArray b(4096, '\0');
    b.replace(195, 20, QByteArray("Basic Program       "));
    return b;
}

// Runs the event loop in 10 ms slices until done() holds, and returns false once ms milliseconds
// have passed, so an event that never comes fails the case instead of hanging it.
template <typename Pred>
bool waitFor(Pred done, int ms = kHangGuardMs) {
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// The environment variable that passes the preference folder to the child process and marks it as
// started by the parent case.
constexpr char kChildFolder[] = "ZERU5_TEST_QUIT_CHILD_FOLDER";
}  // namespace

TEST(QuitSignals, EachSignalToEndRunsTheQuitOnTheEventLoop) {
    // Records each signal handed to it instead of quitting.
    struct Seen final : QuitSignals::QuitOnSignal {
        QList<int> signals_;
        void quit(int signal) override { signals_ << signal; }
    };
    QuitSignals::listen();
    for (const int s : {SIGTERM, SIGINT, SIGHUP}) {
        Seen seenBy;
        const Registration recorder = QuitSignals::quitPort.install(seenBy);
        QList<int>& seen = seenBy.signals_;
        // raise runs the handler before it returns, so the empty list below shows that the quit is
        // left for the event loop.
        ASSERT_EQ(::raise(s), 0);
        EXPECT_TRUE(seen.isEmpty()) << "nothing runs inside the signal handler";
        ASSERT_TRUE(waitFor([&] { return !seen.isEmpty(); }));
        EXPECT_EQ(seen, QList<int>{s});
    }
    QuitSignals::stopListening();
}

TEST(QuitSignals, TheQuitWithoutQuestionSavesOnceAndAsksNothing) {
    TempFolders folders;
    folders.writeResource(QStringLiteral("Basic Program.zeru5_prog"), basicProgram());
    auto prompt = ScriptedPrompt::install();
    App::Event_Open();
    KLR_FileL_Module::Load_Mirror_Files();
    MidiTransport::state().MIDI_OUT_STRING = QStringLiteral("chosen this run");
    App::QuitWithoutQuestion();
    // A second call checks that the quit runs only once and asks nothing.
    App::QuitWithoutQuestion();
    EXPECT_TRUE(prompt->asked.filter(QStringLiteral("exit")).isEmpty()) << "no question";
    EXPECT_TRUE(prompt->asked.filter(QStringLiteral("could not")).isEmpty());
    EXPECT_TRUE(Miscellenous::QUITED);
    // All seven files that the quit writes must be in the preference folder.
    const QStringList files = QDir(folders.prefs()).entryList(QDir::Files);
    for (const char* f : {"qrnklrzeru5.ini", "ZERU5_user.dat", "ZERU5_factory.dat", "didu5did.ini",
                          "za5phantombanks.dat", "duru5vur.ini", "zeru5rf.ini"})
        EXPECT_TRUE(files.contains(QString::fromLatin1(f))) << f;
    // The port name set just before the quit must reach qrnklrzeru5.ini, so that file is written
    // from the current state.
    EXPECT_TRUE(WholeFile::read(folders.prefs() + QStringLiteral("/qrnklrzeru5.ini"), kAnySize)
                    .bytes.contains("chosen this run"));
}

// Run by the next case in a process of its own: the quit saves over and over,
// each time with other data, until it is killed.
TEST(KillDuringQuit, Child) {
    const QByteArray folder = qgetenv(kChildFolder);
    if (folder.isEmpty()) GTEST_SKIP() << "started only by KillDuringQuit.EveryFileIsOldOrNewAndNoTemporaryStays";
    qputenv("ZERU5_PREFS_DIR", folder);
    App::Event_Open();
    KLR_FileL_Module::Load_Mirror_Files();
    // The parent waits for this line before starting its timer, so every kill lands inside the
    // save loop.
    std::fputs("SAVING\n", stdout);
    std::fflush(stdout);
    for (int round = 1;; ++round) {
        // Each round changes byte 0 of every loaded program, the port name and ED_WIN_W, so
        // consecutive saves write different bytes.
        for (auto& bank : Declaration_Module::TX5_PROG)
            for (auto& p : bank)
                if (p) p->Data[0] = char(round);
        MidiTransport::state().MIDI_OUT_STRING = QStringLiteral("port of round %1").arg(round);
        Preferences_Module::ED_WIN_W = 500 + round;
        // QUITED is cleared so that each QuitWithoutQuestion saves again.
        Miscellenous::QUITED = false;
        App::QuitWithoutQuestion();
    }
}

TEST(KillDuringQuit, EveryFileIsOldOrNewAndNoTemporaryStays) {
    TempFolders folders;
    folders.writeResource(QStringLiteral("Basic Program.zeru5_prog"), basicProgram());
    const QStringList ours{"qrnklrzeru5.ini",     "ZERU5_user.dat", "ZERU5_factory.dat", "didu5did.ini",
                           "za5phantombanks.dat", "duru5vur.ini",   "zeru5rf.ini"};
    auto* random = QRandomGenerator::global();
    for (int kill = 0; kill < 12; ++kill) {
        QProcess child;
        startChildCase(child, kChildFolder, folders.prefs(), "KillDuringQuit.Child");
        ASSERT_TRUE(child.waitForStarted());
        ASSERT_TRUE(waitFor([&] { return child.readAllStandardOutput().contains("SAVING"); }));
        // A random point of the saves: one round takes a few milliseconds.
        const QDeadlineTimer until(int(random->bounded(2, 120)));
        while (!until.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        // On Unix QProcess::kill sends SIGKILL, which no handler can catch, so the saves stop
        // wherever they are.
        child.kill();
        ASSERT_TRUE(child.waitForFinished());

        // The next start.
        auto prompt = ScriptedPrompt::install();
        // This process then loads the files the child left, as a new start of the editor would.
        Miscellenous::QUITED = false;
        App::Event_Open();
        const KLR_FileL_Module::MirrorLoadReport mirror = KLR_FileL_Module::Load_Mirror_Files();
        // Missing only when killed before the first round wrote it.
        EXPECT_FALSE(mirror.user.needsAttention()) << kill << ": " << mirror.user.reason.toStdString();
        EXPECT_FALSE(mirror.factory.needsAttention()) << kill << ": " << mirror.factory.reason.toStdString();
        EXPECT_TRUE(prompt->asked.filter(QStringLiteral("could not")).isEmpty())
            << kill << ": " << prompt->asked.join(' ').toStdString();
        // Hidden files are listed too, so a leftover dot-named file from a cut-short write is
        // caught.
        QStringList files = QDir(folders.prefs()).entryList(QDir::Files | QDir::Hidden);
        files.sort();
        QStringList expected = ours;
        expected.sort();
        // Before the first round ended some files may not exist yet; nothing else may.
        for (const QString& f : files) EXPECT_TRUE(expected.contains(f)) << kill << ": stray " << f.toStdString();
    }
}
