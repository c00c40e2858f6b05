#pragma once
// Runs one case of this test program in a process of its own, told where to
// work by an environment variable: for what only a process of its own can
// show (a kill, a limit the process is bound by).

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QProcess>
#include <QString>
#include <QStringList>

// Which /dev/shm a child case sees.
enum class ChildShm {
    Parents,
    // One of its own, where scripts/with-jack.sh tells how (ZERU5_OWN_SHM,
    // scripts/own-shm.sh), else the parent's: for a child that freezes or
    // kills a JACK server. JACK's metadata database lives in /dev/shm, shared
    // by every server and client there, and a lock in it that a killed
    // process held stays taken: each later server of that /dev/shm would
    // hang at its start. What the child's servers leave goes with the child.
    // The child sees no server of the parent's: it starts its own
    // (JackServer::Own). Its process is the one started, so signals reach it.
    Own,
};

inline void startChildCase(QProcess& child, const char* variable, const QString& value, const char* testName,
                           ChildShm shm = ChildShm::Parents) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(variable), value);
    child.setProcessEnvironment(env);
    QStringList arguments{QCoreApplication::applicationFilePath(),
                          QStringLiteral("--gtest_filter=") + QString::fromLatin1(testName)};
    const QString ownShm = qEnvironmentVariable("ZERU5_OWN_SHM");
    if (shm == ChildShm::Own && !ownShm.isEmpty()) {
        child.start(ownShm, arguments);
        return;
    }
    const QString program = arguments.takeFirst();
    child.start(program, arguments);
}

// Runs testName in a process of its own (see startChildCase) and fails the
// calling case with the child's output when the child failed, or hung past
// deadlineMs (a guard against a hang only, far beyond what the case needs);
// skips it, with that output, when the child skipped.
inline void runChildCase(const char* variable, const QString& value, const char* testName, int deadlineMs,
                         ChildShm shm = ChildShm::Parents) {
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    startChildCase(child, variable, value, testName, shm);
    ASSERT_TRUE(child.waitForStarted());
    const bool ended = child.waitForFinished(deadlineMs);
    if (!ended) child.kill();
    child.waitForFinished(10000);
    const QByteArray output = child.readAll();
    ASSERT_TRUE(ended) << "HUNG\n" << output.toStdString();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    if (output.contains("[  SKIPPED ]") && !output.contains("[  PASSED  ] 1")) GTEST_SKIP() << output.toStdString();
}
