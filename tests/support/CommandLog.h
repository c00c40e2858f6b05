#pragma once
// Records what reaches the command registry: each command or window given to
// it answers with a line of the log for as long as the log lives, in place
// of what the editor registered.
#include "widgets/ui/CommandRegistry.h"

#include <QStringList>
#include <vector>

struct CommandLog {
    QStringList calls;
    QStringList* into = &calls;  // where the lines go
    std::vector<Registration> regs;

    // The command logs `line`; "%1" and "%2" in it are the index and the program.
    CommandLog& command(Command code, const QString& line) {
        regs.push_back(Commands::add(code, [this, line](const Commands::Args& a) {
            if (line.contains(QLatin1String("%2")))
                *into << line.arg(a.index).arg(a.program);
            else
                *into << (line.contains(QLatin1String("%1")) ? line.arg(a.index) : line);
        }));
        return *this;
    }
    // The window logs `line`; "%1" in it is what the window is opened on.
    CommandLog& window(const char* name, const QString& line) {
        regs.push_back(Commands::addWindow(QString::fromLatin1(name), [this, line](int on) {
            *into << (line.contains(QLatin1String("%1")) ? line.arg(on) : line);
        }));
        return *this;
    }
};
