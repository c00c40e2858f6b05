#include "banks/BankClass.h"
#include "base/StateReset.h"

#include "banks/PhantomClass.h"
#include "base/Preferences_Module.h"
#include "base/Seams.h"
#include "base/ViewHooks.h"
#include "midi/MidiTransport.h"
#include "midi/ProgramTransfer.h"
#include "midi/Program_Module.h"
#include "midi/ZZZZZ.h"
#include "model/Declaration_Module.h"

namespace Transmit_Support {
int paceAtOpen() {
    int& pace = WinPrgSend_supportModule::TimerSpoolPeriod;
    if (pace < Preferences_Module::kSpoolPeriodMinMs || pace > Preferences_Module::kSpoolPeriodMaxMs)
        pace = kPaceAtOpen;
    return pace;
}
}  // namespace Transmit_Support

namespace {
constexpr int kLastUserBank = 15;
constexpr int kFirstFactoryBank = 16;
constexpr int kLastBank = 31;

std::shared_ptr<BankClass>& jobAt(int bank) {
    static std::shared_ptr<BankClass> none;
    if (bank < 0 || bank >= Transmit_Support::kSlots) return none = nullptr;
    return Transmit_Support::P5_Bank[size_t(bank)];
}

QList<int> range(int first, int last) {
    QList<int> r;
    for (int b = first; b <= last; ++b) r << b;
    return r;
}

int pace() { return WinPrgSend_supportModule::TimerSpoolPeriod; }
}  // namespace

BankClass::BankClass(int bank) : bank_Index(bank) {
    for (auto& p : PRG) p = std::make_shared<QRN_program>();
}

void BankClass::Transmit_Start(int destination, TransmitRun& run) {
    send_To_Bank = destination;
    INCR = 0;
    Transmit_Prog(run);
    run.view().setStartEnabled(false);
}

void BankClass::Transmit_Prog(TransmitRun& run) {
    if (INCR >= Programs) {
        run.closeTimer().start(Transmit_Support::kBankPauseMs);
        return;
    }
    // Asked before every program: a port that lost its last connection or its
    // server still takes what it is given and passes nothing on, and nothing
    // may count as written, nor go into the mirror, that did not leave.
    if (!MidiTransport::outputReaches()) {
        run.stopForLostOutput();
        return;
    }
    const int slot = INCR++;
    run.view().setProgress(slot);
    QRN_program& program = *PRG[size_t(slot)];
    if (!program.OK()) {
        run.view().setStatus(QStringLiteral("..."));
        run.fireTimer().start(pace());
        return;
    }
    run.view().setStatus(QStringLiteral("Writing  to: ") + Declaration_Module::FormatPrg(send_To_Bank, slot) +
                         QStringLiteral("   ") + program.trimName());
    run.writeProgram(program, send_To_Bank, slot);
}

QString BankClass::get_Prog_Format(int p) const { return Declaration_Module::FormatPrg(bank_Index, p); }
QString BankClass::get_BankDest_Format(int b) { return QStringLiteral("Bank ") + Declaration_Module::FormatBank(b); }
QString BankClass::get_BankDest_Format_sm(int b) {
    return QStringLiteral("Bank ") + Declaration_Module::FormatBankSmall(b);
}

void BankClass::Send_Bank(int destination, bool autostart) {
    send_To_Bank = destination;
    Transmit_Support::window().ShowAndSend(TransmitRun::OneBank, {bank_Index}, {destination}, autostart);
}

void BankClass::Send_Selected(const QList<int>& sources, const QList<int>& destinations, bool autostart) {
    Transmit_Support::window().ShowAndSend(TransmitRun::Chosen, sources, destinations, autostart);
}

void BankClass::Send_Banks_ALL(bool autostart) {
    const QList<int> all = range(0, kLastBank);
    Transmit_Support::window().ShowAndSend(TransmitRun::AllBanks, all, all, autostart);
}

void BankClass::Write_Bank(int destination, bool autostart) {
    CopyFromBank(bank_Index);
    Send_Bank(destination, autostart);
}

void BankClass::writeRange(int kind, int first, int last, bool autostart) {
    for (int b = first; b <= last; ++b) CopyFromBank(b);
    const QList<int> banks = range(first, last);
    Transmit_Support::window().ShowAndSend(kind, banks, banks, autostart);
}

void BankClass::Write_Banks_USER(bool autostart) { writeRange(TransmitRun::AllUser, 0, kLastUserBank, autostart); }
void BankClass::Write_Banks_FACTORY(bool autostart) {
    writeRange(TransmitRun::AllFactory, kFirstFactoryBank, kLastBank, autostart);
}
void BankClass::Write_Banks_ALL(bool autostart) { writeRange(TransmitRun::AllBanks, 0, kLastBank, autostart); }

void BankClass::Write_Bank_Phantom(int destination, bool autostart) {
    std::shared_ptr<BankClass>& slot = jobAt(destination);
    if (destination != bank_Index) slot = std::make_shared<BankClass>(destination);
    BankClass* job = destination == bank_Index ? this : slot.get();
    if (!job) return;
    const auto& store = FileH::PhC;
    for (int p = 0; p < Programs; ++p) {
        job->PRG[size_t(p)] = std::make_shared<QRN_program>();
        if (store && store->PHAN_P[size_t(p)]) job->PRG[size_t(p)]->CopyFrom(*store->PHAN_P[size_t(p)]);
    }
    Send_Bank(destination, autostart);
}

void BankClass::copyMirrorInto(int b) {
    if (b < 0 || b > kLastBank) return;
    for (int p = 0; p < Programs; ++p) {
        PRG[size_t(p)] = std::make_shared<QRN_program>();
        if (const ProgramPtr& src = Declaration_Module::TX5_PROG[size_t(b)][size_t(p)]) PRG[size_t(p)]->CopyFrom(*src);
    }
}

void BankClass::CopyFromBank(int b) {
    std::shared_ptr<BankClass>& slot = jobAt(b);
    if (b != bank_Index || !slot) slot = std::make_shared<BankClass>(b);
    if (slot) slot->copyMirrorInto(b);
}

std::shared_ptr<BankClass> BankClass::copyOfMirror(int bank) {
    auto job = std::make_shared<BankClass>(bank);
    job->send_To_Bank = bank;
    job->copyMirrorInto(bank);
    return job;
}

// --- The transfer.

TransmitRun::TransmitRun(TransmitView& view)
    : view_(view), fire_([this] { TimerFire_Action(); }), close_([this] { TimerClose_Action(); }) {}

TransmitRun::~TransmitRun() {
    fire_.stop();
    close_.stop();
}

QString TransmitRun::title(int kind, const QList<int>& sources, const QList<int>& destinations) {
    switch (kind) {
        case OneBank:
            return QStringLiteral("Transmit Program  ") +
                   BankClass::get_BankDest_Format(destinations.isEmpty() ? 0 : destinations.first());
        case AllUser:
            return QStringLiteral("Transmit All User Program  Banks");
        case AllFactory:
            return QStringLiteral("Transmit Factory Program  Banks");
        case AllBanks:
            return QStringLiteral("Transmit All User and Factory Program  Banks");
        default: {
            QString list;
            for (int s : sources) list += BankClass::get_BankDest_Format_sm(s) + QStringLiteral(" , ");
            return QStringLiteral("Transmit Programs to Banks ") + list;
        }
    }
}

void TransmitRun::setUp(int kind, const TransmitJobs& jobs) {
    QList<int> sources, destinations;
    for (const auto& job : jobs) {
        sources << (job ? job->bank_Index : -1);
        destinations << (job ? job->send_To_Bank : -1);
    }
    setUp(kind, sources, destinations);
    ownJobs_ = jobs;
}

void TransmitRun::setUp(int kind, const QList<int>& sources, const QList<int>& destinations) {
    ownJobs_.clear();
    transfer_ = ProgramTransfer();
    transmit_TYPE = kind;
    // Every step needs a destination; extra destinations are not used.
    bank_Source = sources;
    bank_Destin = destinations.mid(0, sources.size());
    bank_Source = bank_Source.mid(0, bank_Destin.size());
    INCR = 0;
    view_.setProgress(0);
    view_.setTitle(title(kind, bank_Source, bank_Destin));
}

BankClass* TransmitRun::currentJob() const {
    if (INCR < 0 || INCR >= bank_Source.size()) return nullptr;
    if (!ownJobs_.isEmpty()) return INCR < ownJobs_.size() ? ownJobs_[INCR].get() : nullptr;
    const int s = bank_Source[INCR];
    if (s < 0 || s >= Transmit_Support::kSlots) return nullptr;
    return Transmit_Support::P5_Bank[size_t(s)].get();
}

void TransmitRun::StartSending() {
    if (Started || closing_ || closed_) return;
    if (!MidiTransport::outputOpen()) {
        view_.setStatus(QStringLiteral("No MIDI output is open: nothing sent."));
        return;
    }
    if (!MidiTransport::outputReaches()) {
        view_.setStatus(
            QStringLiteral("The MIDI output reaches nothing (its connection or its MIDI server is gone): "
                           "nothing sent."));
        return;
    }
    BankClass* job = currentJob();
    if (!job) {
        view_.setStatus(QStringLiteral("No bank to send: nothing sent."));
        return;
    }
    Started = true;
    job->Transmit_Start(bank_Destin[INCR], *this);
}

void TransmitRun::TimerFire_Action() {
    if (!Started) {
        finish();
        return;
    }
    if (leaving_) {  // the period is over, the program before has not left yet
        due_ = true;
        return;
    }
    if (BankClass* job = currentJob()) job->Transmit_Prog(*this);
}

// The pace: the next program goes once the period has passed since this one
// was sent and this one has left our send queue, whichever comes later. The
// period runs from the send, so the time a program takes to leave is not
// added to it; and only one program at a time waits to leave, so a stalled
// server holds at most one of them.
void TransmitRun::paceFromSend() {
    leaving_ = true;
    due_ = false;
    fire_.start(pace());
}

void TransmitRun::hasLeft() {
    leaving_ = false;
    if (!due_) return;
    due_ = false;
    TimerFire_Action();
}

void TransmitRun::TimerClose_Action() {
    if (closing_) return;
    if (transmit_TYPE != OneBank && INCR < bank_Source.size() - 1) {
        ++INCR;
        Started = false;
        StartSending();
        return;
    }
    finish();
}

void TransmitRun::PushClose_Action() {
    // The pause between two banks ends here too: a close must not let the
    // next bank start.
    close_.stop();
    if (Started) {
        Started = false;
        closing_ = true;
        due_ = false;  // the window closes at the closing tick, not at the leaving
        fire_.start(fire_.interval());
        return;
    }
    finish();
}

void TransmitRun::writeProgram(const QRN_program& program, int bank, int slot) {
    auto copy = std::make_shared<QRN_program>();
    copy->CopyFrom(program);
    // The answer of a run that has ended (or was set up again) is not
    // heard: the transfer it notes into is gone.
    // The grids are redrawn once, as the window closes.
    paceFromSend();
    const bool sent = transfer_.writeOne({copy, bank, slot, false}, [this](SendFate fate) {
        if (closed_) return;
        if (fate != SendFate::Left) {
            stopForLostOutput();
            return;
        }
        hasLeft();
    });
    if (!sent) stopForLostOutput();
}

void TransmitRun::stopForLostOutput() {
    fire_.stop();
    close_.stop();
    Started = false;
    const QString text = transfer_.lostText();
    view_.setStatus(text);
    // Told in a box of its own: the window closes, as after a whole transfer.
    Seams::prompt().message(text);
    finish();
}

void TransmitRun::finish() {
    fire_.stop();
    close_.stop();
    leaving_ = due_ = false;
    closing_ = false;
    Started = false;
    if (closed_) return;
    closed_ = true;
    view_.closeWindow();
}

void TransmitRun::Event_Close() {
    fire_.stop();
    close_.stop();
    leaving_ = due_ = false;
    Started = false;
    closed_ = true;
    for (int b = 0; b <= kLastBank; ++b) View::port().refreshBankGrids(b);
    Program_Module::state().Receive_ON = false;
    MidiTransport::state().Receive_TYPE = 0;
}

namespace {
StateReset::Entry resetJobs{"Transmit_Support", StateReset::restoreInitial(Transmit_Support::P5_Bank)};
}  // namespace
