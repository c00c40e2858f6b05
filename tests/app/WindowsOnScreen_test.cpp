// Every window of the editor, opened as the user opens it on a screen of
// 1280 x 1000 whose top 28 rows are a panel, lies inside the available area,
// frame included; a window coming back at a remembered place off the screen
// comes back on it.
#include "base/Preferences_Module.h"
#include "midi/CommandCodes.h"
#include "sequencer/SeqEditorState.h"
#include "support/StartedEditor.h"
#include "widgets/ui/CommandRegistry.h"
#include "widgets/ui/WindowPlace.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace {

const QRect kArea(0, 28, 1280, 972);

// Each window shown, frame included, with where it lay when it was seen.
class Seen {
public:
    QStringList outside;
    QStringList names;

    void look() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip) continue;
            const QString name = w->metaObject()->className();
            if (!names.contains(name)) names << name;
            const QRect r = w->frameGeometry();
            if (!kArea.contains(r))
                outside << QStringLiteral("%1 at %2,%3 %4x%5")
                               .arg(name)
                               .arg(r.x())
                               .arg(r.y())
                               .arg(r.width())
                               .arg(r.height());
        }
    }
};

class WindowsOnScreen : public ::testing::Test {
protected:
    void SetUp() override {
        // The main window comes back taller than the area and below it.
        Preferences_Module::ED_WIN_W = 1254;
        Preferences_Module::ED_WIN_H = 990;
        editor = std::make_unique<StartedEditor>([](const TempFolders&) {}, kArea.size());
        editor->screen->origin = kArea.topLeft();
        editor->window->show();
    }

    // Opens a window from the main window's menus; a modal one is looked at
    // and closed from inside its own event loop.
    void open(const QString& item) {
        QTimer modal;
        modal.setInterval(0);
        QObject::connect(&modal, &QTimer::timeout, [&] {
            if (QWidget* m = QApplication::activeModalWidget()) {
                seen.look();
                m->close();
            }
        });
        modal.start();
        StartedEditor::choose(*editor->window, item);
        QCoreApplication::processEvents();
        seen.look();
    }

    std::unique_ptr<StartedEditor> editor;
    Seen seen;
};

TEST_F(WindowsOnScreen, EveryWindowOpensInsideTheAvailableArea) {
    for (const char* item : {"FileProgramBanks",
                             "FileZeru5BankManagerLibrarian",
                             "FilePhantomBanks",
                             "FileProgramBankNames",
                             "FilePreferences",
                             "FileSaveAppendedBanksasSysExFile",
                             "EditSearch",
                             "EditRenameProgram",
                             "meuMIDISet",
                             "mueMainSet",
                             "ReceiveBankProgramUserBanks",
                             "TransmitBankUserProgramBanks",
                             "SnapShotAddSnapshot",
                             "SnapShotViewSnapShots",
                             "OptionsProgramGenetics",
                             "OptionsMorpher",
                             "SoundGeneratorsPatchMaker",
                             "OptionsVPiano",
                             "OptionsXYPad",
                             "FileSequencerTemplates",
                             "FileFilterTemplates",
                             "EditWriteProgram"})
        open(QString::fromLatin1(item));
    Commands::run(Command::SequencerWindow);
    QCoreApplication::processEvents();
    seen.look();
    EXPECT_TRUE(seen.outside.isEmpty()) << seen.outside.join(QLatin1Char('\n')).toStdString();
    EXPECT_GE(seen.names.size(), 12) << seen.names.join(QLatin1Char(' ')).toStdString();
}

TEST_F(WindowsOnScreen, ARememberedPlaceOffTheScreenComesBackOnIt) {
    Seqen_Module::state().SeqGP_Bounds = QRect(1100, 900, 920, 700);
    Commands::run(Command::SequencerWindow);
    seen.look();
    EXPECT_TRUE(seen.outside.isEmpty()) << seen.outside.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(seen.names.contains(QStringLiteral("SeqGP"))) << seen.names.join(QLatin1Char(' ')).toStdString();
}

// Moved in where it fits, shrunk where it does not, and never smaller than
// its minimum: then its top-left corner, with the title bar, shows.
TEST(WindowPlace, FramesAreMovedAndShrunkIntoTheArea) {
    const struct {
        QRect frame;
        QSize minimum;
        QRect expected;
    } cases[] = {
        {{100, 100, 400, 300}, {0, 0}, {100, 100, 400, 300}},  // inside: kept
        {{100, 900, 400, 300}, {0, 0}, {100, 700, 400, 300}},  // past the bottom: moved up
        {{1000, 5, 400, 300}, {0, 0}, {880, 28, 400, 300}},    // past the right and under the panel
        {{-50, 300, 400, 300}, {0, 0}, {0, 300, 400, 300}},    // past the left
        {{0, 0, 1300, 1100}, {0, 0}, {0, 28, 1280, 972}},      // larger: shrunk
        {{0, 0, 400, 1100}, {400, 1000}, {0, 28, 400, 1000}},  // cannot shrink: its top shows
    };
    for (const auto& c : cases)
        EXPECT_EQ(WindowPlace::fitted(c.frame, kArea, c.minimum), c.expected) << c.frame.x() << "," << c.frame.y();
}

}  // namespace
