#include "midi/Program_Module.h"

#include "base/Declarations.h"
#include "base/Seams.h"
#include "base/StateReset.h"
#include "base/ViewHooks.h"
#include "midi/KLR_MIDI_Module.h"
#include "midi/ProgramSelection.h"
#include "midi/SysexPorts.h"
#include "midi/ZZZZZ.h"
#include "model/Declaration_Module.h"
#include "model/KLR_Zip.h"
#include "model/QRN_program.h"
#include "model/UndoClass.h"

#include <QCoreApplication>
#include <algorithm>

namespace Program_Module {

State& state() {
    static State dumps;
    return dumps;
}

namespace {
constexpr int kShortDumpMax = 15;
constexpr int kLastBank = 31;
constexpr int kLastUserBank = 15;
constexpr int kLastProgram = 15;
constexpr int kReceiveAllUser = 33;
constexpr int kReceiveAllFactory = 44;
constexpr int kReceiveAll = 55;

// A flood of short dumps must not stack up message boxes: the box is shown
// from the event loop, after the handler, and the short dumps that arrive
// while it is waiting or open are only counted; the count goes to the status
// line when it closes.

void showShortDump(const QByteArray& message) {
    Seams::prompt().message(QStringLiteral("PROGRAM EDIT BUFFER DUMP len:( ") + QString::number(message.size()) +
                            QStringLiteral(") ") + KLR_MIDI_Module::Display_Excl(message));
    State& s = state();
    s.shortDumpBoxBusy = false;
    if (s.ShortDumpsNotShown > 0)
        View::port().showStatus(QString::number(s.ShortDumpsNotShown) + QStringLiteral(" more short dumps received"));
    s.ShortDumpsNotShown = 0;
}

void reportShortDump(const QByteArray& message) {
    State& s = state();
    if (s.shortDumpBoxBusy) {
        ++s.ShortDumpsNotShown;
        return;
    }
    s.shortDumpBoxBusy = true;
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            app, [message] { showShortDump(message); }, Qt::QueuedConnection);
    else
        showShortDump(message);
}

const StateReset::Entry resetState{"Program_Module", [] { state().reset(); }};

QRN_program& editBuffer() {
    if (!Declaration_Module::EVL_EDIT) Declaration_Module::EVL_EDIT = std::make_shared<QRN_program>();
    return *Declaration_Module::EVL_EDIT;
}

QRN_program& mirror(int bank, int prog) {
    ProgramPtr& slot = Declaration_Module::TX5_PROG[size_t(bank)][size_t(prog)];
    if (!slot) slot = std::make_shared<QRN_program>();
    return *slot;
}

// Shows the edit buffer in the editor; nothing it redraws is sent back.
void displaySound() {
    if (Declaration_Module::EVL_EDIT) Declaration_Module::EVL_EDIT->Display_Sound();
}

void receiveNext(int bank, int prog) {
    receiveWindowPort().receiveFireRequest(KLR_MIDI_Module::kRequestProgram, bank, prog);
}

void endReceive() {
    receiveWindowPort().closeReceiveWindow();
    // The window's close ends the receive; make sure it has ended even when
    // no window is there to close.
    state().Receive_ON = false;
    MidiTransport::state().Receive_TYPE = 0;
}

void storeReceived(int bank, int prog, const QByteArray& block) {
    QRN_program& slot = mirror(bank, prog);
    slot.SetData(block);
    receiveWindowPort().receiveProgress(prog + 1);
    receiveWindowPort().receiveStatus(QStringLiteral("Receiving Program ") + Declaration_Module::FormatBankSmall(bank) +
                                      QStringLiteral(" : ") + QString::number(prog + 1) + QLatin1Char(' ') +
                                      slot.trimName());
    if (prog < kLastProgram) {
        receiveNext(bank, prog + 1);
        return;
    }
    View::port().refreshBankGrids(bank);
    const int kind = MidiTransport::state().Receive_TYPE;
    const int lastBank = kind == kReceiveAllUser                               ? kLastUserBank
                         : (kind == kReceiveAllFactory || kind == kReceiveAll) ? kLastBank
                                                                               : -1;
    if (bank < lastBank)
        receiveNext(bank + 1, 0);
    else
        endReceive();
}
}  // namespace

void Sound_Dump(const QByteArray& message) {
    const int n = int(message.size());
    if (n <= kShortDumpMax) {
        reportShortDump(message);
        return;
    }
    if (n != KLR_Zip::ProgramDumpSize) return;
    const int bank = static_cast<unsigned char>(message.at(4));
    const int prog = static_cast<unsigned char>(message.at(5));
    // Only instrument slots: the mirror's spare rows hold other data.
    if (bank > kLastBank || prog > kLastProgram) return;
    const QByteArray block = KLR_Zip::UnPackData(message);

    if (state().Receive_ON) {
        // A reply for another slot than the one asked for (a late reply, a
        // dump sent from the instrument's panel) must not steer the receive;
        // the window's reply watchdog asks again for the missing slot.
        if (bank != MidiTransport::state().RequestedBank || prog != MidiTransport::state().RequestedProgram) return;
        storeReceived(bank, prog, block);
        return;
    }

    if (state().DropUnansweredReply && bank == MidiTransport::state().RequestedBank &&
        prog == MidiTransport::state().RequestedProgram)
        return;
    const ProgramSelection::Reply reply = ProgramSelection::answer(bank, prog);
    // It may hold what the slot no longer holds: dropped, and for Unsure
    // asked for again.
    if (reply == ProgramSelection::Reply::Stale || reply == ProgramSelection::Reply::Unsure) return;
    const bool shown = reply != ProgramSelection::Reply::Asked;
    const bool onPanel = reply == ProgramSelection::Reply::OnPanel || reply == ProgramSelection::Reply::OnPanelOnly;
    if (shown) {
        Cur_SBn = bank;
        Cur_SPr = prog;
        ProgramSelection::selectedWithoutSending(bank, prog);
        const QByteArray before = editBuffer().Data;
        editBuffer().SetData(block);
        // The slot the instrument's edit buffer was loaded from: it got the
        // edits made since its selection after its program change.
        if (onPanel) ProgramSelection::keepEditsSinceSelection(editBuffer());
        newUpdateModule::newHistoryIfReplaced(before);
    }
    // What the slot held before a write since is not what it holds now.
    if (reply != ProgramSelection::Reply::OnPanelOnly) mirror(bank, prog).SetData(block);
    View::port().refreshBankGrids(bank);
    // The reply for another slot only fills the mirror: the instrument
    // holds the slot on the panel.
    if (shown) displaySound();
}

void Panel_Dump(const QByteArray& message) {
    const int n = int(message.size());
    if (n != KLR_Zip::EditDumpSize) {
        if (n <= kShortDumpMax) reportShortDump(message);
        return;
    }
    QRN_program& edit = editBuffer();
    const QByteArray before = edit.Data;
    QRN_program dumped;
    dumped.SetData(KLR_Zip::UnPackData(message));
    const ProgramSelection::EditReply reply = ProgramSelection::answerEditBuffer(dumped);
    if (reply == ProgramSelection::EditReply::Shown || reply == ProgramSelection::EditReply::Whole)
        edit.SetData(dumped.Data);
    newUpdateModule::newHistoryIfReplaced(before);
    // Each flag is cleared before its action, so a watchdog firing while a
    // dialog of the action is open does not report the request as missing.
    if (MidiTransport::state().WRITE_ADD_toLIB) {
        MidiTransport::state().WRITE_ADD_toLIB = false;
        libraryAddPort().addToLibrary(edit.Data, edit.Cat());
    }
    if (MidiTransport::state().WRITE_ADD_toPHAN) {
        MidiTransport::state().WRITE_ADD_toPHAN = false;
        phantomAddPort().addToPhantom(edit.Name(), edit.Cat(), true);
    }
    if (MidiTransport::state().WRITE_ADD_toWRITE) {
        MidiTransport::state().WRITE_ADD_toWRITE = false;
        writeWindowPort().showWriteWindow();
    }
    if (MidiTransport::state().WRITE_ADD_toCOPY) {
        MidiTransport::state().WRITE_ADD_toCOPY = false;
        clipboardPort().copyToClipboard(edit);
    }
    if (MidiTransport::state().WRITE_ADD_toSAVE) {
        MidiTransport::state().WRITE_ADD_toSAVE = false;
        singleProgramSavePort().saveSingleProgramAs(ZZZZZ::Format_Z5_program_Edit(edit), edit.trimName());
    }
    displaySound();
}

int PopMenu(const QStringList& items, int /*x*/, int /*y*/) {
    // The menu seam opens at the mouse pointer, which is where every caller
    // asks for it.
    std::vector<Seams::MenuItem> menu;
    for (int i = 0; i < items.size(); ++i) {
        const QString& text = items.at(i);
        if (text.isEmpty()) continue;
        Seams::MenuItem item;
        item.text = text;
        if (text == QLatin1String("-"))
            item.separator = true;
        else
            item.tag = i + 1;
        menu.push_back(std::move(item));
    }
    if (menu.empty()) return -1;
    const int tag = Seams::menus().popup(menu);
    if (tag <= 0 || tag > items.size()) return -1;
    return tag - 1;
}

}  // namespace Program_Module
