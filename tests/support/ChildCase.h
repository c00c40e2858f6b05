#pragma once
// Runs one case of this test program in a process of its own, told where to
// work by an environment variable: for what only a process of its own can
// show (a kill, a limit the process is bound by).

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QProcess>
#include <QString>

inline void startChildCase(QProcess& child, const char* variable, const QString& value, const char* testName) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(variable), value);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=") + QString::fromLatin1(testName)});
}

// Runs testName in a process of its own (see startChildCase) and fails the
// calling case with the child's output when the child failed, or hung past
// deadlineMs (a guard against a hang only, far beyond what the case needs);
// skips it, with that output, when the child skipped.
inline void runChildCase(const char* variable, const QString& value, const char* testName, int deadlineMs) {
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    startChildCase(child, variable, value, testName);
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
