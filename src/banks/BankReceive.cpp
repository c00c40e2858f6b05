#include "banks/BankReceive.h"

#include "base/StateReset.h"
#include "base/ViewHooks.h"
#include "midi/KLR_MIDI_Module.h"
#include "midi/MidiTransport.h"
#include "midi/Program_Module.h"
#include "midi/ZZZZZ.h"
#include "model/Declaration_Module.h"

#include <QPointer>

namespace BankReceive {

bool validType(int type) {
    return (type >= 0 && type <= kOneBankLast) || type == kAllUser || type == kAllFactory || type == kAll;
}

QString caption(int type) {
    if (type >= 0 && type <= kOneBankLast)
        return QStringLiteral("Receive Program Bank ") + Declaration_Module::FormatBank(type);
    switch (type) {
        case kAllUser:
            return QStringLiteral("Receive Program User Banks");
        case kAllFactory:
            return QStringLiteral("Receive Program Factory Banks");
        case kAll:
            return QStringLiteral("Receive Program ZERU 5 Banks");
        default:
            return {};
    }
}

QString startStatus(int type) {
    if (type >= 0 && type <= kOneBankLast)
        return QStringLiteral("Requesting Program Bank ") + Declaration_Module::FormatBank(type);
    switch (type) {
        case kAllUser:
            return QStringLiteral("Requesting User Program Banks ");
        case kAllFactory:
            return QStringLiteral("Requesting Factory Program Banks ");
        case kAll:
            return QStringLiteral("Requesting ZERU 5 Program Banks ");
        default:
            return {};
    }
}

int firstBank(int type) {
    if (type >= 0 && type <= kOneBankLast) return type;
    return type == kAllFactory ? 16 : 0;
}

int lastBank(int type) {
    if (type >= 0 && type <= kOneBankLast) return type;
    return type == kAllUser ? 15 : 31;
}

}  // namespace BankReceive

namespace BankReceive {
State& state() {
    static State receives;
    return receives;
}
}  // namespace BankReceive

namespace {
StateReset::Entry resetState{"BankReceive", [] { BankReceive::state().reset(); }};
}  // namespace

ReceiveRun::ReceiveRun(ReceiveView& view)
    : view_(view), pacer_([this] { Timer1_Action(); }), watchdog_([this] { TimerREC_Action(); }) {
    BankReceive::state().current = this;
}

ReceiveRun::~ReceiveRun() {
    // Deleted without a close (the editor going): no list is refreshed.
    stop();
    if (BankReceive::state().current == this) BankReceive::state().current = nullptr;
}

ReceiveRun* ReceiveRun::current() { return BankReceive::state().current; }

void ReceiveRun::ShowREC(int type) {
    MidiTransport::state().Receive_TYPE = type;
    type_ = type;
    if (BankReceive::validType(type)) view_.setCaption(BankReceive::caption(type));
    REC_Action();
}

void ReceiveRun::REC_Action() {
    // A new start begins at the first program: nothing of a run before it
    // may still fire, and what it stored shows.
    if (running_) showHalted();
    unshown_ = false;
    pacer_.stop();
    watchdog_.stop();
    // The window runs the type it was opened for, however often it starts
    // again; the dump handler reads it from the shared one.
    if (type_ < 0) type_ = MidiTransport::state().Receive_TYPE;
    MidiTransport::state().Receive_TYPE = type_;
    view_.setStatus(QStringLiteral("Check MIDI Communication"));
    if (!BankReceive::validType(type_)) return;
    if (!MidiTransport::outputOpen()) {
        view_.setStatus(QStringLiteral("No MIDI output is open: nothing was requested."));
        return;
    }
    Program_Module::state().Receive_ON = true;
    running_ = true;
    view_.setProgress(0, 16);
    view_.setStatus(BankReceive::startStatus(type_));
    FireReq = KLR_MIDI_Module::kRequestProgram;
    FireHH = BankReceive::firstBank(type_);
    FireLL = 0;
    sendRequest();
}

void ReceiveRun::sendRequest() {
    // Armed before the request leaves: an answer given at once stops it.
    watchdog_.start(BankReceive::kWatchdogMs);
    unanswered_ = true;
    KLR_MIDI_Module::Dump_Request(FireReq, FireHH, FireLL);
}

void ReceiveRun::Fire_Req(int type, int bank, int program) {
    if (!running_) return;
    watchdog_.stop();
    unanswered_ = false;
    FireReq = type;
    FireHH = bank;
    FireLL = program;
    // A bank's lists are refreshed when its last program comes; until then
    // the programs stored of it are not shown.
    unshown_ = program > 0;
    // Under the question the next request waits for its answer: OK sends it.
    if (asking_) {
        answeredWhileAsking_ = true;
        return;
    }
    pacer_.start(pauseMs_);
}

void ReceiveRun::lastReplyStored() {
    if (!running_) return;
    unanswered_ = false;
    finish();
    // The window is not closed under the open question: the question's
    // answer closes it.
    if (asking_) {
        completedWhileAsking_ = true;
        return;
    }
    view_.runComplete();
}

void ReceiveRun::Timer1_Action() {
    if (running_) sendRequest();
}

void ReceiveRun::TimerREC_Action() {
    watchdog_.stop();
    if (!running_ || asking_) return;
    pacer_.stop();
    asking_ = true;
    answeredWhileAsking_ = false;
    completedWhileAsking_ = false;
    const QPointer<ReceiveRun> self(this);
    ZZZZZ::MOKBox(BankReceive::kAskAgain, /*showCancel=*/true, /*showOK=*/true, /*showNO=*/false);
    // The window, and the run with it, went while the question was open.
    if (!self) return;
    asking_ = false;
    if (completedWhileAsking_) {
        view_.runComplete();
        return;
    }
    // Closed while the question was open: nothing is left to ask for.
    if (!running_) return;
    if (Declaration_Module::OKSelect == 1) {
        sendRequest();
        return;
    }
    // Halted: nothing more is asked for and the status and progress stay as
    // they are, but the run keeps its type and receive mode: a reply that
    // still comes is stored and the run goes on from it, and Start runs it
    // again from its first program.
    showHalted();
}

void ReceiveRun::showHalted() {
    if (!unshown_) return;
    unshown_ = false;
    View::port().refreshBankGrids(FireHH);
}

void ReceiveRun::finish() {
    unshown_ = false;  // the last program refreshed its bank's lists
    pacer_.stop();
    watchdog_.stop();
    running_ = false;
    Program_Module::state().Receive_ON = false;
    MidiTransport::state().Receive_TYPE = 0;
}

void ReceiveRun::close() {
    if (running_) showHalted();
    stop();
}

void ReceiveRun::stop() {
    pacer_.stop();
    // A request still unanswered when the window closes: its reply must not
    // become the edit buffer.
    if (running_ && unanswered_) Program_Module::state().DropUnansweredReply = true;
    watchdog_.stop();
    running_ = false;
    // A window closed earlier and deleted late must not end a newer run.
    if (BankReceive::state().current != this) return;
    Program_Module::state().Receive_ON = false;
    MidiTransport::state().Receive_TYPE = 0;
}
