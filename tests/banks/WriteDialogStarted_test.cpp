// The Write Program window in the editor started as main starts it, the
// simulated instrument behind the in-memory MIDI server: what the user chose
// in it outlives an OK the editor refused, and a new write command still
// starts from the edit buffer.
#include "WiredEditor.h"

#include "banks/ui/writesnd.h"
#include "midi/MidiSetup.h"
#include "midi/Program_Module.h"
#include "widgets/ui/List_BoxClass.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

constexpr int kChosenSlot = 4;  // U-1 05; the current program is U-1 01

struct Choice {
    QString name;
    int category = -1;
    QString categoryName;
    int bank = -1;
    int slot = -1;
    bool operator==(const Choice&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Choice& c) {
    return os << '"' << c.name.toStdString() << "\" category " << c.category << " (" << c.categoryName.toStdString()
              << ") slot " << c.bank << '/' << c.slot;
}

Choice shown(const writesnd& w) {
    const WriteProgContainer& p = *w.WriteProg;
    return {p.sper->text(), p.categX, p.Categ->text(), p.Combo_BNK->ListIndex(), p.Combo_PRG->ListIndex()};
}

// As the window system does when the box over the window has closed.
void activate(writesnd& w) {
    QEvent activation(QEvent::WindowActivate);
    QApplication::sendEvent(&w, &activation);
}

struct WriteWindowRig : WiredEditor {
    WriteWindowRig() {
        window->show();
        Program_Module::Cur_SBn = 0;
        Program_Module::Cur_SPr = 0;
    }
    ~WriteWindowRig() { writeWindow.destroy(); }

    // Edit > Write Program: the window opens once the instrument has
    // answered the request for its edit buffer, or once that is overdue.
    writesnd& openFromTheMenu() {
        StartedEditor::choose(*window, QStringLiteral("EditWriteProgram"));
        EXPECT_TRUE(waitFor([] { return writeWindow.find() && writeWindow.find()->isVisible(); }));
        writesnd& w = writesnd::instance();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w, kHangGuardMs));
        return w;
    }
    // The user's choice, the category from its menu as a click on it offers.
    Choice choose(writesnd& w, int slot, const QString& name, int category) {
        w.WriteProg->Combo_PRG->setListIndex(slot);
        w.WriteProg->sper->setText(name);
        menus->answers = {category};
        QTest::mouseClick(w.WriteProg->Categ, Qt::LeftButton);
        return shown(w);
    }
    // The instrument's port goes, as a stalled server's does: the output
    // reaches nothing, and an OK is refused.
    void loseThePort() {
        midi.remove(simIn);
        ASSERT_FALSE(MidiTransport::outputReaches());
    }
    // The port is back, and MIDI is opened again on it.
    void bringThePortBack() {
        simIn = midi.addDestination(QStringLiteral("ZERU 5:ZERU 5 MIDI 1"),
                                    [this](const QByteArray& m) { sim.receive(m); });
        MidiSetup::reset();
        ASSERT_TRUE(waitFor(portSearchOver));
    }
    QStringList notWritten() const { return prompt->asked.filter(QStringLiteral("was not written")); }
};

}  // namespace

TEST(WriteWindowStarted, ARefusedOkKeepsTheChoiceAndTheNextOkWritesTheChosenSlot) {
    WriteWindowRig rig;
    const QByteArray currentHeld = Declaration_Module::TX5_PROG[0][0]->Data;
    const QByteArray instrumentCurrent = rig.sim.program(0, 0);
    writesnd& w = rig.openFromTheMenu();
    ASSERT_EQ(shown(w).slot, 0) << "the window opens on the current program";
    const Choice chosen = rig.choose(w, kChosenSlot, QStringLiteral("Chosen Name"), 9);
    ASSERT_EQ(chosen.category, 9);

    rig.loseThePort();
    w.oks->click();
    ASSERT_EQ(rig.notWritten().size(), 1);
    ASSERT_EQ(writeWindow.find(), &w) << "a refused OK leaves the window open";
    activate(w);
    EXPECT_EQ(shown(w), chosen) << "closing the box keeps what the user chose";

    rig.bringThePortBack();
    w.oks->click();
    ASSERT_TRUE(waitFor([&] { return Declaration_Module::TX5_PROG[0][kChosenSlot]->trimName() == chosen.name; }));
    EXPECT_EQ(rig.notWritten().size(), 1);
    EXPECT_EQ(writeWindow.find(), nullptr);
    EXPECT_EQ(Declaration_Module::TX5_PROG[0][kChosenSlot]->Cat(), 9);
    EXPECT_EQ(seen(rig.sim.program(0, kChosenSlot)), seen(Declaration_Module::TX5_PROG[0][kChosenSlot]));
    EXPECT_EQ(seen(Declaration_Module::TX5_PROG[0][0]), seen(currentHeld)) << "the current slot is untouched";
    EXPECT_EQ(seen(rig.sim.program(0, 0)), seen(instrumentCurrent));
}

// A write command given while the window stands open after a refusal starts
// again from the edit buffer and the current program.
TEST(WriteWindowStarted, AWriteCommandAfterARefusalRefillsFromTheEditBuffer) {
    WriteWindowRig rig;
    writesnd& w = rig.openFromTheMenu();
    const Choice fresh = shown(w);
    ASSERT_EQ(fresh.slot, 0);
    rig.choose(w, kChosenSlot, QStringLiteral("Chosen Name"), 9);
    rig.loseThePort();
    w.oks->click();
    ASSERT_EQ(rig.notWritten().size(), 1);

    // The request for the edit buffer goes nowhere: the window is shown
    // again once the answer is overdue.
    StartedEditor::choose(*rig.window, QStringLiteral("EditWriteProgram"));
    EXPECT_TRUE(waitFor([&] { return shown(w) == fresh; })) << shown(w);
    EXPECT_EQ(writeWindow.find(), &w);
}
