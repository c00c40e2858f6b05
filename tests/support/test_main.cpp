// The main of every test program: a QApplication on the offscreen platform,
// so widget tests run headless, then GoogleTest. The desktop's open steps and
// the program model's road to the MIDI layer are installed for the whole run,
// as the editor has them from its start.
#include "app/ui/DesktopSteps.h"
#include "midi/ZZZZZ.h"

#include <gtest/gtest.h>
#include <QApplication>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const Registration desktop = DesktopSteps::install();
    const Registration programSends = ZZZZZ::installProgramSends();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
