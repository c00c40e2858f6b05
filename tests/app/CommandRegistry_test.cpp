// The command registry in the running editor: every window its area
// registered opens by its name, every menu item runs its command through the
// one dispatcher, and a name or code nobody registered is refused.
#include "widgets/ui/CommandRegistry.h"
#include "banks/ui/BankPreview.h"
#include "banks/ui/M_REC.h"
#include "banks/ui/P_BANK.h"
#include "banks/ui/PhanSnd.h"
#include "banks/ui/PstSaver.h"
#include "banks/ui/writesnd.h"
#include "editor/ui/EditX.h"
#include "editor/ui/MenuEdit.h"
#include "generators/ui/PatchMaker.h"
#include "library/ui/ProgSearch.h"
#include "library/ui/SNAP.h"
#include "perform/ui/MousePad.h"
#include "perform/ui/VPiano.h"
#include "sequencer/ui/SeqGP.h"
#include "sequencer/ui/TemplateLibWin.h"
#include "splash/ui/IntroCon.h"
#include "support/CommandLog.h"
#include "support/StartedEditor.h"
#include "widgets/ui/PrefWin.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QMenuBar>
#include <QTimer>

namespace {

// Whether a widget of the class shows, anywhere.
template <class W>
bool shown() {
    for (QWidget* w : QApplication::allWidgets())
        if (w->isVisible() && dynamic_cast<W*>(w)) return true;
    return false;
}

}  // namespace

TEST(CommandRegistry, EveryRegisteredWindowOpensByName) {
    StartedEditor editor;
    struct Row {
        const char* name;
        bool (*shows)();  // whether what the window is shows; none: nothing to show
    };
    const Row rows[] = {
        {Window::Editor, shown<EditX>},
        {Window::BankManager, shown<P_BANK>},
        {Window::PhantomBanks, shown<PhanSnd>},
        {Window::Snapshots, shown<SNAP>},
        {Window::ProgramSearch, shown<ProgSearch>},
        {Window::BankNames, shown<BankPreview>},
        {Window::BankSaver, shown<PstSaver>},
        {Window::Receive, shown<M_REC>},
        {Window::Transmit, nullptr},  // opened on no bank: there is nothing to send
        {Window::WriteProgram, shown<writesnd>},
        {Window::Piano, shown<VPiano>},
        {Window::Pad, shown<MousePad>},
        {Window::PolySequencer, shown<SeqGP>},
        {Window::PatchMaker, shown<PatchMaker>},
        {Window::SequencerTemplates, shown<TemplateLibWin>},
        {Window::FilterTemplates, shown<TemplateLibWin>},
        {Window::Preferences, shown<PrefWin>},
        {Window::About, shown<IntroCon>},
    };
    QStringList named;
    for (const Row& r : rows) named << QString::fromLatin1(r.name);
    for (const QString& name : Commands::windowNames())
        EXPECT_TRUE(named.contains(name)) << "no row for the registered window " << name.toStdString();

    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        bool seen = false;
        // Seen from the event loop, so a modal window is seen while it runs
        // and then closed, which returns the opener.
        QTimer::singleShot(0, [&] {
            seen = r.shows && r.shows();
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        });
        EXPECT_TRUE(Commands::open(QString::fromLatin1(r.name)));
        QCoreApplication::processEvents();
        EXPECT_EQ(seen, r.shows != nullptr);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != editor.window.get() && w->isVisible()) w->close();
    }
}

// Each menu item of the main window runs its code through the dispatcher: a
// recorder registered for the code hears the item, and hears the code run
// directly, with the bank array's index.
TEST(CommandRegistry, AMenuItemAndItsCodeReachTheSameHandler) {
    StartedEditor editor;
    CommandLog log;
    for (const MenuEdit::Entry& e : MenuEdit::entries())
        if (e.command != Command::None && !Commands::handles(e.command)) ADD_FAILURE() << e.name << " has no handler";
    for (const MenuEdit::Entry& e : MenuEdit::entries())
        if (e.command != Command::None) log.command(e.command, QString::fromLatin1(e.name) + QStringLiteral(" %1"));
    for (const MenuEdit::Entry& e : MenuEdit::entries()) {
        if (e.command == Command::None) continue;
        const QString name = QString::fromLatin1(e.name);
        const bool array = e.kind == MenuEdit::Kind::BankArray;
        QAction* item = nullptr;
        for (QAction* a : editor.window->menuBar()->findChildren<QAction*>(name))
            if (!array || a->data().toInt() == 7) item = a;
        ASSERT_NE(item, nullptr) << e.name;
        log.calls.clear();
        item->trigger();
        Commands::run(e.command, {array ? 7 : -1, 0});
        // An arrangement item is the arrangement command on its view.
        const bool arrangement =
            int(e.command) >= int(Command::ArrangeView) && int(e.command) <= int(Command::ArrangeLastView);
        const QString line =
            arrangement ? QStringLiteral("ParametersOscillators %1").arg(int(e.command) - int(Command::ArrangeView))
                        : name + QStringLiteral(" %1").arg(array ? 7 : -1);
        // A disabled item (Undo, Redo with no step) is not triggered.
        EXPECT_EQ(log.calls, item->isEnabled() ? QStringList({line, line}) : QStringList({line})) << e.name;
    }
}

TEST(CommandRegistry, AnUnknownNameOrCodeIsRefused) {
    StartedEditor editor;
    EXPECT_FALSE(Commands::open(QStringLiteral("No Such Window")));
    EXPECT_FALSE(Commands::open(QString()));
    EXPECT_FALSE(Commands::run(Command::None));
    EXPECT_FALSE(Commands::run(Command(424242)));
    EXPECT_FALSE(Commands::runCode(-1));
    EXPECT_TRUE(Commands::run(Command::Global)) << "a known code runs";
}

TEST(CommandRegistry, TheNewestRegistrationAnswersAndItsEndPutsTheOneBeforeBack) {
    QStringList heard;
    Registration first = Commands::add(Command::CopyArp, [&](const Commands::Args&) { heard << "first"; });
    {
        Registration second = Commands::add(Command::CopyArp, [&](const Commands::Args&) { heard << "second"; });
        Commands::run(Command::CopyArp);
        Registration third = Commands::add(Command::CopyArp, [&](const Commands::Args&) { heard << "third"; });
        second.release();  // out of order: the newest still answers
        Commands::run(Command::CopyArp);
    }
    Commands::run(Command::CopyArp);
    first.release();
    EXPECT_FALSE(Commands::run(Command::CopyArp));
    EXPECT_EQ(heard, QStringList({"second", "third", "first"}));
}
