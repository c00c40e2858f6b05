#pragma once
// Runs one case of this test program in a process of its own, told where to
// work by an environment variable: for what only a process of its own can
// show (a kill, a limit the process is bound by).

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
