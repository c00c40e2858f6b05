// Writes of programs into the instrument's bank slots, each from its menu or
// gesture in the editor started as main starts it, on an output that reaches
// nothing (the instrument's port gone) or on a server that froze (it takes
// nothing more; the output still says it reaches the instrument): the write
// is refused or lost, the user is told in the shared words which programs
// went, and the bank mirror keeps what it held for the rest.
#include "WiredEditor.h"

#include "banks/ui/BankLista_cont.h"
#include "banks/ui/PRBK_cont.h"
#include "banks/ui/P_BANK.h"
#include "banks/ui/writesnd.h"
#include "editor/ui/EditX.h"
#include "editor/ui/VoicesCont.h"
#include "library/ui/ListBox_Prog_Class.h"
#include "midi/CommandCodes.h"
#include "midi/ProgramTransfer.h"
#include "midi/Program_Module.h"
#include "support/DropGesture.h"
#include "widgets/ui/renwin.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int kWrittenBank = 2;  // U-3
constexpr int kWrittenSlot = 4;  // 05

BankLista_PgGrid& browserGrid(EditX& w, int bank) { return w.VOC()->PRX()->BankHolder()->PgGrid(bank); }

QString toldNotWritten(int bank, int slot) {
    return QStringLiteral("The MIDI output lost its connection or its MIDI server: program ") +
           Declaration_Module::FormatPrg(bank, slot) +
           QStringLiteral(" was not written.\nThe bank mirror keeps what it held for it.");
}

struct SingleWrite {
    const char* name;
    std::function<void(WiredEditor&)> run;
};

// Each write aims at slot (kWrittenBank, kWrittenSlot); the browser shows the banks.
const SingleWrite kSingleWrites[] = {
    {"Edit > Write Program",
     [](WiredEditor& ed) {
         // The edit buffer is asked for first; the window opens on its
         // answer, or once the answer is overdue.
         StartedEditor::choose(*ed.window, QStringLiteral("EditWriteProgram"));
         writesnd& w = writesnd::instance();
         ASSERT_TRUE(waitFor([&] { return w.isVisible(); }));
         w.oks->click();
         if (w.isVisible()) w.close();
     }},
    {"a slot's Rename",
     [](WiredEditor& ed) {
         ed.menus->answers = {int(Command::RenameProgram)};
         QTimer::singleShot(0, [] {
             renwin* w = renameWindow.find();
             ASSERT_TRUE(w);
             w->EText->setText(QStringLiteral("Renamed"));
             w->PushButton2->click();
         });
         browserGrid(*ed.window, kWrittenBank).Event_CellClick(kWrittenSlot, 5, 5, true);
     }},
    {"a slot's category",
     [](WiredEditor& ed) {
         ed.menus->answers = {9};
         BankLista_PgGrid& g = browserGrid(*ed.window, kWrittenBank);
         g.Event_CellClick(kWrittenSlot, g.viewport()->width() - 10, 25, false);
     }},
    {"Initialize of one slot",
     [](WiredEditor& ed) {
         ed.menus->answers = {int(Command::InitializeSlot)};
         browserGrid(*ed.window, kWrittenBank).Event_CellClick(kWrittenSlot, 5, 5, true);
     }},
    {"a file loaded into a slot",
     [](WiredEditor& ed) {
         ed.dialogs->answers = {ed.programFile(QStringLiteral("From File"))};
         ed.menus->answers = {int(Command::LoadProgram)};
         browserGrid(*ed.window, kWrittenBank).Event_CellClick(kWrittenSlot, 5, 5, true);
     }},
};

// The rig on the bank browser, the current slot the one written, and what
// the mirror holds before.
struct SlotWriteRig : WiredEditor {
    QByteArray before;
    SlotWriteRig() {
        window->show();
        P3_FunctionsModule::OrganizeEdit(1);
        Program_Module::Cur_SBn = kWrittenBank;
        Program_Module::Cur_SPr = kWrittenSlot;
        // The row stands selected already, so that the menu's click asks the
        // instrument for nothing whose answer could cross the write.
        BankLista_PgGrid& g = browserGrid(*window, kWrittenBank);
        g.blockSignals(true);
        g.setCurrentRow(kWrittenSlot);
        g.blockSignals(false);
        Declaration_Module::TX5_PROG[kWrittenBank][kWrittenSlot]->SetNameA(QStringLiteral("Held There"));
        before = Declaration_Module::TX5_PROG[kWrittenBank][kWrittenSlot]->Data;
    }
    int dumpsDelivered() const {
        int n = 0;
        for (const QByteArray& m : midi.messagesDeliveredTo(simIn)) n += m.size() == 4695 && m.at(3) == 0x02;
        return n;
    }
};

}  // namespace

// The instrument's port gone: the write is refused at once. The server
// frozen: the write went into our send queue and never left it; the queue
// gives up and the user is told. Either way the slot keeps its program.
TEST(LostOutputWrites, ASingleWriteOnAGoneOrFrozenOutputIsToldAndChangesNothing) {
    for (const bool frozen : {false, true}) {
        for (const SingleWrite& write : kSingleWrites) {
            SCOPED_TRACE(std::string(write.name) + (frozen ? ", the server frozen" : ", the port gone"));
            SlotWriteRig rig;
            if (frozen)
                rig.freeze();
            else
                rig.midi.remove(rig.simIn);
            ASSERT_EQ(MidiTransport::outputReaches(), frozen);
            write.run(rig);
            ASSERT_TRUE(
                waitFor([&] { return !rig.prompt->asked.filter(QStringLiteral("was not written")).isEmpty(); }));
            EXPECT_EQ(rig.prompt->asked.filter(QStringLiteral("was not written")),
                      QStringList{toldNotWritten(kWrittenBank, kWrittenSlot)});
            EXPECT_EQ(seen(Declaration_Module::TX5_PROG[kWrittenBank][kWrittenSlot]), seen(rig.before));
            EXPECT_EQ(rig.dumpsDelivered(), 0);
        }
    }
}

// With the instrument there, each write reaches it, and the mirror takes
// the program it was sent.
TEST(LostOutputWrites, ASingleWriteThatLeftIsInTheInstrumentAndTheMirror) {
    for (const SingleWrite& write : kSingleWrites) {
        SCOPED_TRACE(write.name);
        SlotWriteRig rig;
        write.run(rig);
        ASSERT_TRUE(waitFor([&] { return rig.dumpsArrived == 1; }));
        // The mirror takes it once it has surely arrived.
        EXPECT_TRUE(waitFor(
            [&] { return seen(Declaration_Module::TX5_PROG[kWrittenBank][kWrittenSlot]) != seen(rig.before); }));
        EXPECT_TRUE(rig.prompt->asked.filter(QStringLiteral("was not written")).isEmpty());
        EXPECT_EQ(seen(rig.sim.program(kWrittenBank, kWrittenSlot)),
                  seen(Declaration_Module::TX5_PROG[kWrittenBank][kWrittenSlot]));
    }
}

// The server froze with the dump taken and not yet passed on: the write may
// have reached the instrument, and says so; the mirror keeps what it held,
// though the instrument gets the program once the server runs again.
TEST(LostOutputWrites, ASingleWriteTheServerFrozeOnMayHaveBeenWritten) {
    for (const SingleWrite& write : kSingleWrites) {
        SCOPED_TRACE(write.name);
        SlotWriteRig rig;
        rig.midi.onTaken(rig.simIn, [&](const QByteArray& m) {
            if (m.size() == 4695 && m.at(3) == 0x02) rig.freeze();
        });
        const std::string instrumentHeld = seen(rig.sim.program(kWrittenBank, kWrittenSlot));
        write.run(rig);
        const auto told = [&] { return rig.prompt->asked.filter(QStringLiteral("written")); };
        ASSERT_TRUE(waitFor([&] { return !told().isEmpty(); }));
        EXPECT_EQ(told(), QStringList{QStringLiteral("The MIDI output lost its connection or its MIDI server: "
                                                     "program U-3 05 may have been written.\n"
                                                     "The bank mirror keeps what it held for it.")});
        EXPECT_EQ(seen(Declaration_Module::TX5_PROG[kWrittenBank][kWrittenSlot]), seen(rig.before));
        rig.midi.setTaking(rig.simIn, true);
        ASSERT_TRUE(waitFor([&] { return rig.dumpsArrived == 1; })) << "the thaw passes it on";
        EXPECT_NE(seen(rig.sim.program(kWrittenBank, kWrittenSlot)), instrumentHeld);
        EXPECT_EQ(seen(Declaration_Module::TX5_PROG[kWrittenBank][kWrittenSlot]), seen(rig.before));
    }
}

// Sixteen programs of the bank manager's bank dragged onto a bank of the
// browser; the server stops taking after the fourth, or the instrument's
// port goes once the fourth has arrived: the message names what the
// instrument holds, and the mirror holds those and keeps the rest.
TEST(LostOutputWrites, ADropOfSixteenProgramsStopsWhereTheServerStoppedTaking) {
    for (const auto how : {WiredEditor::Loss::ServerFrozen, WiredEditor::Loss::PortRemoved}) {
        SCOPED_TRACE(how == WiredEditor::Loss::ServerFrozen ? "server frozen" : "port removed");
        WiredEditor rig;
        rig.window->show();
        P3_FunctionsModule::OrganizeEdit(1);
        constexpr int from = 6, onto = 11;  // U-7 onto U-C
        std::array<QByteArray, 16> held;
        for (int p = 0; p < 16; ++p) {
            Declaration_Module::TX5_PROG[from][size_t(p)]->SetNameA(QStringLiteral("Moved %1").arg(p));
            Declaration_Module::TX5_PROG[onto][size_t(p)]->SetNameA(QStringLiteral("Held %1").arg(p));
            held[size_t(p)] = Declaration_Module::TX5_PROG[onto][size_t(p)]->Data;
        }
        StartedEditor::choose(*rig.window, QStringLiteral("FileZeru5BankManagerLibrarian"));
        P_BANK* manager = P_BANK::existing();
        ASSERT_TRUE(manager);
        manager->ButB_Changed(from);
        ListBox_Prog_Class& list = *manager->PrgGrid;
        list.selectAll();
        rig.loseOutputAfter(4, how);
        rig.prompt->yesNoAnswers.push_back(true);

        dragOnto(list, 0, browserGrid(*rig.window, onto), 0);

        ASSERT_TRUE(waitFor([&] { return !rig.prompt->asked.filter("transfer stopped").isEmpty(); }));
        EXPECT_EQ(rig.prompt->asked.filter("transfer stopped"),
                  QStringList{WiredEditor::toldLost(QStringLiteral("U-C 01-04"))});
        EXPECT_EQ(rig.dumpsArrived, 4);
        rig.saveAndReadBackMirror();
        for (int p = 0; p < 16; ++p) {
            const ProgramPtr& slot = Declaration_Module::TX5_PROG[onto][size_t(p)];
            EXPECT_EQ(slot->trimName(), p < 4 ? QStringLiteral("Moved %1").arg(p) : QStringLiteral("Held %1").arg(p))
                << "slot " << p;
            if (p < 4) EXPECT_EQ(seen(rig.sim.program(onto, p)), seen(slot)) << "slot " << p;
            if (p >= 4) EXPECT_EQ(seen(slot), seen(held[size_t(p)])) << "slot " << p;
        }
    }
}
