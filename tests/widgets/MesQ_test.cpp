/*
 * Tests the question box MesQ on its own and through the calls that put it up. It covers the box's
 * fixed size and button places and the answer each key or button gives. It also checks how MOKBox
 * leaves its answer in Declaration_Module::OKSelect, and how a desktop prompt ends when the window
 * under it is deleted. The modal calls block, so answers come from zero-time timers that fire
 * inside the box's own loop.
 */
#include "widgets/ui/MesQ.h"
#include "app/ui/UiSeams.h"
#include "midi/ZZZZZ.h"
#include "model/Declaration_Module.h"
#include "support/SeamRecorders.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

// Runs `act` on the question box once it is up, from inside its modal loop.
void whenAsked(std::function<void(MesQ&)> act) {
    // A zero-time timer fires only once an event loop runs, which here is the box's modal loop, so
    // the active modal widget is then the box; a failing ASSERT leaves only this lambda.
    QTimer::singleShot(0, [act] {
        auto* box = qobject_cast<MesQ*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        act(*box);
    });
}

}  // namespace

TEST(MesQ, ShowsExactlyTheButtonsAskedInFixedPlaces) {
    MesQ box;
    // The third flag belongs to NO, which is left off here.
    box.fill("Data not received or received incomplete - request again?", {true, true, false});
    box.show();
    EXPECT_EQ(box.windowTitle(), QStringLiteral("Corvane"));
    EXPECT_EQ(box.size(), QSize(327, 88));
    EXPECT_EQ(box.Label->text(), QStringLiteral("Data not received or received incomplete - request again?"));
    EXPECT_TRUE(box.cmdOK[0]->isVisible());
    EXPECT_TRUE(box.cmdOK[1]->isVisible());
    EXPECT_FALSE(box.cmdOK[2]->isVisible()) << "NO was not asked for";
    EXPECT_EQ(box.cmdOK[0]->geometry(), QRect(43, 59, 75, 20));
    // NO keeps the middle slot even when it is hidden, so Cancel at x 43 and OK at x 217 never
    // shift.
    EXPECT_EQ(box.cmdOK[2]->geometry(), QRect(130, 59, 75, 20));
    EXPECT_EQ(box.cmdOK[1]->geometry(), QRect(217, 59, 75, 20)) << "OK stays in its place beside the gap";
    EXPECT_EQ(box.cmdOK[0]->text(), QStringLiteral("&Cancel"));
    EXPECT_EQ(box.cmdOK[2]->text(), QStringLiteral("&NO"));
    EXPECT_EQ(box.cmdOK[1]->text(), QStringLiteral("&OK"));

    box.fill(QString(400, QLatin1Char('x')), {true, true, true});
    EXPECT_EQ(box.size(), QSize(327, 88)) << "a long message does not grow the window";
}

TEST(MesQ, KeysAndButtonsGiveTheirAnswers) {
    struct Case {
        const char* what;
        std::function<void(MesQ&)> act;
        int answer;
    };
    // Return gives 1 (OK); Escape, closing the box and Cancel all give 0; NO gives 2.
    const Case cases[] = {
        {"Return", [](MesQ& b) { QTest::keyClick(&b, Qt::Key_Return); }, 1},
        {"Escape", [](MesQ& b) { QTest::keyClick(&b, Qt::Key_Escape); }, 0},
        {"close", [](MesQ& b) { b.close(); }, 0},
        {"NO", [](MesQ& b) { b.cmdOK[2]->click(); }, 2},
        {"Cancel", [](MesQ& b) { b.cmdOK[0]->click(); }, 0},
    };
    for (const Case& c : cases) {
        // The timer is queued before ask opens its loop, so it acts on the box that ask puts up.
        whenAsked(c.act);
        EXPECT_EQ(MesQ::ask("Would you like to save changes to the library?", {}), c.answer) << c.what;
    }
}

TEST(MesQ, MOKBoxClearsTheLastAnswerWhenTheBoxIsClosed) {
    // With the desktop seams installed, MOKBox puts up a MesQ that whenAsked can find.
    const Registration desktop = UiSeams::installDesktopSeams();
    Declaration_Module::OKSelect = 1;  // the answer of an earlier question
    whenAsked([](MesQ& b) {
        EXPECT_EQ(Declaration_Module::OKSelect, 0) << "cleared before the question is asked";
        EXPECT_FALSE(b.cmdOK[2]->isVisible());
        QTest::keyClick(&b, Qt::Key_Escape);
    });
    ZZZZZ::MOKBox("Sort bank programs into corresponding library categories?", true, true, false);
    // Escaping leaves the cleared 0 in place; Return below stores 1.
    EXPECT_EQ(Declaration_Module::OKSelect, 0);

    whenAsked([](MesQ& b) { QTest::keyClick(&b, Qt::Key_Return); });
    ZZZZZ::MOKBox("Sort bank programs into corresponding library categories?", true, true, false);
    EXPECT_EQ(Declaration_Module::OKSelect, 1);
}

// A window that closes itself (on MIDI input, on a timer) may be deleted
// while a question or message is open over it: the box goes with it, the
// call comes back as closed without an answer, and nothing is freed twice.
TEST(DesktopPrompt, AWindowDeletedUnderItsBoxTakesTheBoxWithIt) {
    // The desktop seams make Seams::prompt() put up real boxes.
    const Registration desktop = UiSeams::installDesktopSeams();
    struct Case {
        const char* what;
        std::function<int()> ask;
        int closed;
    };
    // A message has no answer, so its case returns -1 as a marker; a closed yes/no question reads
    // as false (0), and a closed three-button question as 0.
    const Case cases[] = {
        {"message",
         [] {
             Seams::prompt().message(QStringLiteral("Check connection."));
             return -1;
         },
         -1},
        {"yes/no", [] { return int(Seams::prompt().askYesNo(QStringLiteral("Replace it?"))); }, 0},
        {"yes/no, Yes default", [] { return int(Seams::prompt().askYesNoDefaultYes(QStringLiteral("Exit?"))); }, 0},
        {"three buttons",
         [] {
             return Seams::prompt().askThreeButton(QStringLiteral("Again?"), {true, true, false});
         },
         0},
    };
    for (const Case& c : cases) {
        QPointer<QWidget> window = new QWidget;
        // Deleted on close; flushing DeferredDelete right after close deletes the window while the
        // box's loop still runs.
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        // Made active and settled first, so it is the window the box is expected to sit over.
        window->activateWindow();
        QApplication::processEvents();
        bool overTheWindow = false;
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            overTheWindow = box && box->parentWidget() == window;
            window->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        });
        EXPECT_EQ(c.ask(), c.closed) << c.what;
        EXPECT_TRUE(overTheWindow) << c.what;
        // Afterwards the window is gone and no modal box is left open.
        EXPECT_TRUE(window.isNull()) << c.what;
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << c.what;
    }
}
