#include "library/ProgramWriteSpool.h"

#include "base/Preferences_Module.h"
#include "base/Seams.h"
#include "library/NewLibrary_Module.h"
#include "midi/MIDI_Module.h"
#include "midi/MidiTransport.h"
#include "midi/Program_Module.h"
#include "midi/ZZZZZ.h"

#include <QPointer>
#include <set>

namespace WinPrgSend_supportModule {
int validPeriod(int stored) {
    return stored >= ProgramWriteSpool::PeriodMin && stored <= ProgramWriteSpool::PeriodMax
               ? stored
               : ProgramWriteSpool::PeriodDefault;
}
QString periodCaption(int period) { return QString::number(period) + QStringLiteral(" mS"); }
}  // namespace WinPrgSend_supportModule

namespace {
// Destination of a queued dump: its bytes 5 and 6, counting from 1.
int bankOf(const QByteArray& m) { return m.size() > 5 ? quint8(m[4]) : 0; }
int slotOf(const QByteArray& m) { return m.size() > 5 ? quint8(m[5]) : 0; }
}  // namespace

ProgramWriteSpool::ProgramWriteSpool(QObject* parent) : QObject(parent) {
    TimerSpool.setSingleShot(true);
    connect(&TimerSpool, &QTimer::timeout, this, [this] { TimerSpool_Action(); });
    BCKP_BANK.fill(-1);
}

void ProgramWriteSpool::set_Boxes(const QString& first, const QString& second) {
    Label_A = first;
    Label_B = second;
    Q_EMIT changed();
}

void ProgramWriteSpool::reset_BCKP() {
    for (auto& p : BCKP) p.reset();
    BCKP_BANK.fill(-1);
}

QByteArray ProgramWriteSpool::Make_Write_Program(const QRN_program& program, int bank, int slot) {
    if (bank < 0 || bank > 31 || slot < 0 || slot >= Slots) return {};
    auto copy = std::make_shared<QRN_program>();
    copy->CopyFrom(program);
    BCKP[size_t(slot)] = copy;
    BCKP_BANK[size_t(slot)] = bank;
    return ZZZZZ::Format_Z5_program(program, bank, slot);
}

bool ProgramWriteSpool::queue(const QString& rowText, const QRN_program& program, int bank, int slot) {
    if (DATA_COUNT >= QueueSize) return false;
    QByteArray dump = Make_Write_Program(program, bank, slot);
    if (dump.isEmpty()) return false;
    DATA_NAM[size_t(DATA_COUNT)] = rowText;
    DATA_DAT[size_t(DATA_COUNT)] = dump;
    ++DATA_COUNT;
    return true;
}

void ProgramWriteSpool::Event_Open() {
    int& period = WinPrgSend_supportModule::TimerSpoolPeriod;
    period = WinPrgSend_supportModule::validPeriod(period);
    Q_EMIT changed();
}

void ProgramWriteSpool::TM_ValueChanged(int value) {
    // Only stored: the wait already armed keeps its length, the next arming
    // takes the new one.
    WinPrgSend_supportModule::TimerSpoolPeriod = WinPrgSend_supportModule::validPeriod(value);
    Q_EMIT changed();
}

bool ProgramWriteSpool::outputLost() {
    if (MidiTransport::outputReaches()) return false;
    stopForLoss();
    return true;
}

void ProgramWriteSpool::stopForLoss() {
    TimerSpool.stop();
    awaiting_ = due_ = false;
    // Told from the pacing timer or the send queue's answer: the spool's
    // window may end under the message.
    const QPointer<ProgramWriteSpool> self(this);
    transfer_.tellLost();
    if (self) Transmit_Stop_Prg();
}

void ProgramWriteSpool::sendEntry(int index) {
    const QByteArray& m = DATA_DAT[size_t(index)];
    Label_A = QStringLiteral("To:  ") + NewLibrary_Module::Bank_Prog_Name_Short(bankOf(m), slotOf(m)) +
              QStringLiteral("  ") + DATA_NAM[size_t(index)];
    LB << Label_A;
    awaiting_ = true;  // the window shows the row once the dump has left
    paceFromSend();
    const QPointer<ProgramWriteSpool> self(this);
    const bool sent = transfer_.sendOne(m, bankOf(m), slotOf(m), [self, index, series = series_](SendFate fate) {
        if (self && self->series_ == series) self->entryAnswered(index, fate == SendFate::Left);
    });
    if (!sent) stopForLoss();
}

void ProgramWriteSpool::entryAnswered(int index, bool left) {
    awaiting_ = false;
    if (!left) {
        stopForLoss();
        return;
    }
    sentUpTo_ = std::max(sentUpTo_, index + 1);
    if (DATA_COUNT == 1) {
        Q_EMIT changed();
        Transmit_Stop_Prg();
        return;
    }
    Q_EMIT changed();
    goWhenDue();
}

// The pace: the next dump goes once the period has passed since this one was
// sent and this one has left our send queue, whichever comes later. The
// period runs from the send, so the time a dump takes to leave is not added
// to it; and only one dump at a time waits to leave, so a stalled server
// holds at most one of them.
void ProgramWriteSpool::paceFromSend() {
    due_ = false;
    if (DATA_COUNT > 1) TimerSpool.start(WinPrgSend_supportModule::TimerSpoolPeriod);
}

void ProgramWriteSpool::goWhenDue() {
    if (!due_) return;
    due_ = false;
    Transmit_Continue_PRG();
}

void ProgramWriteSpool::Transmit_Start_PRG() {
    doneVisible = false;
    ended_ = false;
    DATA_INCR = 0;
    if (DATA_COUNT == 0) {
        Q_EMIT changed();
        return;
    }
    if (outputLost()) return;
    TimerSpool.stop();  // OK during a series starts it again from its first message
    ++series_;          // and what the series before still waits for is not its own
    LB.clear();
    DATA_INCR = 1;
    sendEntry(0);
}

void ProgramWriteSpool::Transmit_Continue_PRG() {
    if (awaiting_) {  // the period is over, the dump before has not left yet
        due_ = true;
        return;
    }
    if (DATA_INCR >= DATA_COUNT) {
        TimerSpool.stop();
        ended_ = true;
        if (isMore) {
            doneVisible = true;
            Q_EMIT changed();
        } else {
            Transmit_Stop_Prg();
        }
        return;
    }
    if (outputLost()) return;
    Label_B.clear();
    sendEntry(DATA_INCR++);
}

void ProgramWriteSpool::Transmit_Stop_Prg() {
    refreshTheBank_Prg();
    close();
}

void ProgramWriteSpool::refreshTheBank_Prg() {
    // Only the slots whose dumps have left: the mirror holds what the
    // instrument was sent, nothing more.
    std::set<std::pair<int, int>> sent;
    for (int i = 0; i < std::min(sentUpTo_, DATA_COUNT); ++i)
        sent.emplace(bankOf(DATA_DAT[size_t(i)]), slotOf(DATA_DAT[size_t(i)]));
    std::set<int> banks;
    for (int p = 0; p < Slots; ++p) {
        const int bank = BCKP_BANK[size_t(p)];
        if (!BCKP[size_t(p)] || !sent.count({bank, p})) continue;
        ZZZZZ::PUSHpr(*BCKP[size_t(p)], bank, p);
        banks.insert(bank);
        stored_ = true;
    }
    for (int bank : banks) NewLibrary_Module::UpdateProgramBanks(bank);
}

void ProgramWriteSpool::ButDone_Action() {
    // Before a series has ended, DONE has nothing sent to store: it cancels.
    if (!ended_) {
        PushCAN_Action();
        return;
    }
    Transmit_Stop_Prg();
}

void ProgramWriteSpool::PushCAN_Action() {
    if (running()) return;  // a running series cannot be stopped
    close();
}

void ProgramWriteSpool::a_More(bool show) {
    isMore = show;
    Q_EMIT changed();
}

void ProgramWriteSpool::close() {
    if (closed_) return;
    TimerSpool.stop();
    closed_ = true;
    NewLibrary_Module::UpdateProgramBanks(Program_Module::Cur_SBn);
    Q_EMIT closeRequested();
}
