#pragma once
// The program lists on a known bank mirror and library: every mirror slot
// holds a program named after its place ("B3 P2"), category 0 of the
// library holds five records ("L0".."L4"), the MIDI output records what
// leaves, questions are answered from a script.

#include "banks/ui/BankLista_cont.h"
#include "base/StateReset.h"
#include "library/Library_Class.h"
#include "library/ListPorts.h"
#include "library/drag_Class_Prg.h"
#include "library/ui/ListBox_ProgLib_Class.h"
#include "library/ui/ListBox_Prog_Class.h"
#include "library/ui/ProgramDrag.h"
#include "midi/MidiPort.h"
#include "midi/Program_Module.h"
#include "model/Declaration_Module.h"
#include "support/SeamRecorders.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <memory>

inline QByteArray namedBlock(const QString& name, int category = 0) {
    QByteArray b(QRN_program::BlockSize, '\0');
    b.replace(QRN_program::NameOffset, QRN_program::NameLength,
              name.toLatin1().leftJustified(QRN_program::NameLength, ' ', true));
    b[QRN_program::CategoryOffset] = char(category);
    return b;
}

class RecordingMidiOut : public MidiOutput {
public:
    QByteArray bytes;
    QString portName() const override { return QStringLiteral("test:out"); }
    bool send(const QByteArray& b) override {
        bytes += b;
        return true;
    }
    // (bank, slot) of every program write, in order.
    std::vector<std::pair<int, int>> writes() const {
        std::vector<std::pair<int, int>> w;
        for (qsizetype i = 0; i + 5 < bytes.size(); ++i)
            if (uchar(bytes[i]) == 0xF0 && bytes[i + 1] == 0x01 && bytes[i + 2] == 0x35 && bytes[i + 3] == 0x02)
                w.emplace_back(int(bytes[i + 4]), int(bytes[i + 5]));
        return w;
    }
    // The bytes sent before the first that is no program write's: a drop
    // between grids then selects the program in its new slot.
    qsizetype writeBytes() const {
        qsizetype at = 0;
        while (at + 3 < bytes.size() && uchar(bytes[at]) == 0xF0 && bytes[at + 3] == 0x02) {
            const qsizetype end = bytes.indexOf(char(0xF7), at);
            if (end < 0) break;
            at = end + 1;
        }
        return at;
    }
};

class ListsTest : public ::testing::Test {
protected:
    void SetUp() override {
        StateReset::resetAll();
        for (int b = 0; b < 32; ++b)
            for (int p = 0; p < 16; ++p) {
                auto prog = std::make_shared<QRN_program>();
                prog->SetData(namedBlock(QStringLiteral("B%1 P%2").arg(b).arg(p), 1));
                Declaration_Module::TX5_PROG[size_t(b)][size_t(p)] = prog;
            }
        NewLibrary_Module::PLIB = std::make_shared<Library_Class>();
        for (int i = 0; i < 5; ++i) lib().AddItem(namedBlock(QStringLiteral("L%1").arg(i)), 0);
        lib().Current_Cat = 0;
        out = std::make_shared<RecordingMidiOut>();
        MidiPorts::setOutput(out);
        prompt = ScriptedPrompt::install();
        view = RecordingView::install();
        panel = std::make_unique<BankLista_cont>();
        panel->resize(9000, 416);
        panel->Event_Open();
        library = std::make_unique<ListBox_ProgLib_Class>();
        library->resize(307, 291);
        library->fun_DisplayCat(0);
        Program_Module::Cur_SBn = 2;
        bankList = std::make_unique<ListBox_Prog_Class>();
        bankList->resize(230, 400);
        bankList->Event_Open();
        panel->show();
        library->show();
        bankList->show();
    }
    void TearDown() override {
        bankList.reset();
        library.reset();
        panel.reset();
        MidiPorts::setOutput(nullptr);
        NewLibrary_Module::PLIB.reset();
    }

    static Library_Class& lib() { return *NewLibrary_Module::PLIB; }
    static QString mirrorName(int b, int p) { return Declaration_Module::mirrorSlot(b, p)->trimName(); }
    static QString recordName(int c, int i) { return lib().peek_Name(c, i).trimmed(); }

    static void select(List_Box_Class& list, const std::vector<int>& rows) {
        list.blocked = true;
        list.clearSelection();
        for (int r : rows) list.item(r)->setSelected(true);
        list.setCurrentRow(rows.front(), QItemSelectionModel::Current);
        list.blocked = false;
    }
    static QPoint rowPoint(List_Box_Class& list, int row) {
        return list.visualRect(list.model()->index(row, 0)).center();
    }
    // The pointer passes over row of list (-1: the empty space below the rows).
    static void hover(List_Box_Class& list, const QMimeData& mime, int row) {
        const QPoint at = row >= 0 ? rowPoint(list, row) : QPoint(5, list.viewport()->height() - 2);
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(list.viewport(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(list.viewport(), &move);
    }
    // Drops on list as the toolkit would, lets the deferred drop run and ends
    // the drag; answers whether the drop was accepted.
    static bool drop(QWidget& target, const QMimeData& mime, QPoint at = {5, 5}) {
        QWidget* receiver = target.findChild<QWidget*>(QStringLiteral("qt_scrollarea_viewport"));
        if (!receiver) receiver = &target;
        target.show();
        // The toolkit delivers a drop only to a widget the drag has entered.
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(receiver, &enter);
        QDropEvent ev(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        ev.setAccepted(false);
        QCoreApplication::sendEvent(receiver, &ev);
        drag_Class_Prg::broker().dragEnded();
        QCoreApplication::sendPostedEvents();
        return ev.isAccepted();
    }

    std::shared_ptr<RecordingMidiOut> out;
    std::shared_ptr<ScriptedPrompt> prompt;
    std::shared_ptr<RecordingView> view;
    std::unique_ptr<BankLista_cont> panel;
    std::unique_ptr<ListBox_ProgLib_Class> library;
    std::unique_ptr<ListBox_Prog_Class> bankList;  // shows bank 2
};
