// A program row of the bank browser dragged onto another row exchanges the
// two programs, in the editor started as main starts it and joined through
// the in-memory server to the simulated instrument, which holds one message
// on its way at a time: both slots are written, the target first, and only
// then does the selection follow the dragged program into its new slot. A
// write that does not leave is told in the transfers' words, and then
// nothing is selected.
#include "WiredEditor.h"

#include "banks/ui/BankLista_cont.h"
#include "banks/ui/PRBK_cont.h"
#include "base/StateReset.h"
#include "editor/ui/EditACon.h"
#include "editor/ui/EditX.h"
#include "editor/ui/OLEDClass.h"
#include "editor/ui/VoicesCont.h"
#include "midi/MidiBytes.h"
#include "midi/Program_Module.h"
#include "support/DropGesture.h"

namespace {

BankLista_PgGrid& browserGrid(EditX& w, int bank) { return w.VOC()->PRX()->BankHolder()->PgGrid(bank); }
OLEDClass& display(EditX& w) { return *w.VOC()->EdP()->OLED(); }

// The same program in the mirror and on the instrument, under its own name.
QByteArray nameSlot(WiredEditor& rig, int bank, int prog, const QString& name) {
    QRN_program p;
    p.SetData(rig.sim.program(bank, prog));
    p.SetNameA(name);
    Declaration_Module::TX5_PROG[size_t(bank)][size_t(prog)]->SetData(p.Data);
    rig.sim.setProgram(bank, prog, p.Data);
    return p.Data;
}

QString nameOf(const QByteArray& block) {
    QRN_program p;
    p.SetData(block);
    return p.trimName();
}

// The messages of writing and selecting programs the instrument received
// since its log was cleared, in their order, as words.
QStringList programTraffic(const ZeruSim& sim) {
    QStringList said;
    for (const QByteArray& m : sim.received()) {
        const int status = quint8(m.at(0));
        if (status == 0xF0 && m.size() > 6 && m.at(3) == 0x02)
            said << QStringLiteral("write ") + Declaration_Module::FormatPrg(m.at(4), m.at(5));
        else if (status == 0xF0 && m.size() == 7 && m.at(3) == 0x05)
            said << QStringLiteral("request ") + Declaration_Module::FormatPrg(m.at(4), m.at(5));
        else if ((status & 0xF0) == Midi::kControlChange && m.size() == 3 && m.at(1) == Midi::kCcBankSelect)
            said << QStringLiteral("bank select %1").arg(int(m.at(2)));
        else if ((status & 0xF0) == Midi::kProgramChange && m.size() == 2)
            said << QStringLiteral("program change %1").arg(int(m.at(1)));
    }
    return said;
}

struct Drop {
    const char* name;
    int fromBank, fromRow, ontoBank, ontoRow;
};

// The row the drag starts from is selected, as the press that starts it
// leaves it (its own selection long answered).
void dropRow(WiredEditor& rig, const Drop& d) {
    BankLista_PgGrid& from = browserGrid(*rig.window, d.fromBank);
    from.setListindex(d.fromRow);
    dragOnto(from, d.fromRow, browserGrid(*rig.window, d.ontoBank), d.ontoRow);
}

}  // namespace

TEST(BrowserExchange, BothSlotsAreWrittenTargetFirstAndThenTheTargetIsSelected) {
    for (const Drop& d : {Drop{"within a grid: U-1 02 onto U-1 07", 0, 1, 0, 6},
                          Drop{"across grids: U-1 04 onto F-5 08", 0, 3, 20, 7}}) {
        SCOPED_TRACE(d.name);
        StateReset::resetAll();  // each drop starts as a case of its own
        WiredEditor rig;
        rig.window->show();
        P3_FunctionsModule::OrganizeEdit(1);
        const QByteArray dragged = nameSlot(rig, d.fromBank, d.fromRow, QStringLiteral("Dragged"));
        const QByteArray stood = nameSlot(rig, d.ontoBank, d.ontoRow, QStringLiteral("Stood There"));
        const QString target = Declaration_Module::FormatPrg(d.ontoBank, d.ontoRow);
        const QString source = Declaration_Module::FormatPrg(d.fromBank, d.fromRow);
        rig.sim.clearLog();

        dropRow(rig, d);

        ASSERT_TRUE(waitFor([&] { return programTraffic(rig.sim).contains("request " + target); }));
        EXPECT_EQ(programTraffic(rig.sim),
                  (QStringList{"write " + target, "write " + source, QStringLiteral("bank select %1").arg(d.ontoBank),
                               QStringLiteral("program change %1").arg(d.ontoRow), "request " + target}));
        EXPECT_EQ(rig.sim.program(d.ontoBank, d.ontoRow), dragged);
        EXPECT_EQ(rig.sim.program(d.fromBank, d.fromRow), stood);
        EXPECT_EQ(seen(Declaration_Module::TX5_PROG[size_t(d.ontoBank)][size_t(d.ontoRow)]), seen(dragged));
        EXPECT_EQ(seen(Declaration_Module::TX5_PROG[size_t(d.fromBank)][size_t(d.fromRow)]), seen(stood));
        EXPECT_EQ(browserGrid(*rig.window, d.ontoBank).selectedRows(), std::vector<int>{d.ontoRow});
        EXPECT_EQ(display(*rig.window).CurSndN, target);
        EXPECT_EQ(display(*rig.window).CurSndT, QStringLiteral("Dragged")) << "the program of the selected slot";
        EXPECT_TRUE(rig.prompt->asked.isEmpty()) << rig.prompt->asked.join('\n').toStdString();
    }
}

TEST(BrowserExchange, ADropOnItsOwnRowWritesNothing) {
    WiredEditor rig;
    rig.window->show();
    P3_FunctionsModule::OrganizeEdit(1);
    const QByteArray held = Declaration_Module::TX5_PROG[4][9]->Data;
    const quint64 before = MidiTransport::sendMark();

    dropRow(rig, Drop{"onto itself", 4, 9, 4, 9});

    EXPECT_EQ(MidiTransport::sendMark(), before) << "nothing was handed to the output";
    EXPECT_EQ(Declaration_Module::TX5_PROG[4][9]->Data, held);
}

// U-6 01 dragged onto U-6 02: the write of 02 goes first, the way back second.
// When either does not leave, the rest is not sent, the loss is told as every
// transfer tells it, the mirror holds only what reached the port, and the
// selection stays where it was: neither slot is made current, so nothing of
// a slot the instrument may not hold is shown or asked for.
TEST(BrowserExchange, AWriteThatDoesNotLeaveIsToldAndNothingIsSelected) {
    using Loss = WiredEditor::Loss;
    struct Case {
        const char* name;
        Loss how;
        int cutAfter;  // dumps that leave before the loss; -1: the port is gone before the drop
        const char* reached;
        const char* mayHave;  // the one the server froze with
    };
    const Case cases[] = {
        {"port gone before the drop", Loss::PortRemoved, -1, "none", ""},
        {"port gone after the first write", Loss::PortRemoved, 1, "U-6 02", ""},
        {"server frozen at the first write", Loss::ServerFrozen, 0, "none", ""},
        {"server frozen at the second write", Loss::ServerFrozen, 1, "U-6 02", ""},
        {"server frozen with the first write on its way", Loss::ServerFrozenWithOneOnItsWay, 0, "none", "U-6 02"},
        {"server frozen with the second write on its way", Loss::ServerFrozenWithOneOnItsWay, 1, "U-6 02", "U-6 01"},
        {"port failing the first write", Loss::PortFailing, 0, "none", ""},
        {"port failing the second write", Loss::PortFailing, 1, "U-6 02", ""},
    };
    constexpr int bank = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StateReset::resetAll();
        WiredEditor rig;
        rig.window->show();
        P3_FunctionsModule::OrganizeEdit(1);
        const QByteArray dragged = nameSlot(rig, bank, 0, QStringLiteral("Dragged"));
        const QByteArray stood = nameSlot(rig, bank, 1, QStringLiteral("Stood There"));
        const QString shownBefore = display(*rig.window).CurSndN;
        if (c.cutAfter < 0)
            rig.midi.remove(rig.simIn);
        else
            rig.loseOutputAfter(c.cutAfter, c.how);

        dropRow(rig, Drop{"U-6 01 onto U-6 02", bank, 0, bank, 1});

        const auto told = [&] { return rig.prompt->asked.filter(QStringLiteral("transfer stopped")); };
        ASSERT_TRUE(waitFor([&] { return !told().isEmpty(); }));
        EXPECT_EQ(told(),
                  QStringList{WiredEditor::toldLost(QString::fromLatin1(c.reached), QString::fromLatin1(c.mayHave))});
        const bool targetWritten = c.cutAfter >= 1;
        EXPECT_EQ(seen(Declaration_Module::TX5_PROG[bank][1]), seen(targetWritten ? dragged : stood));
        EXPECT_EQ(seen(Declaration_Module::TX5_PROG[bank][0]), seen(dragged)) << "the way back never went";
        if (targetWritten) EXPECT_EQ(nameOf(rig.sim.program(bank, 1)), QStringLiteral("Dragged"));
        EXPECT_EQ(nameOf(rig.sim.program(bank, 0)), QStringLiteral("Dragged"));
        EXPECT_EQ(display(*rig.window).CurSndN, shownBefore);
        EXPECT_EQ(browserGrid(*rig.window, bank).selectedRows(), std::vector<int>{0});
        EXPECT_FALSE(programTraffic(rig.sim).contains(QStringLiteral("program change 1")));
    }
}
