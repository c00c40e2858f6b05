#include "banks/BankReceive.h"

#include "base/Seams.h"
#include "base/StateReset.h"
#include "base/ViewHooks.h"
#include "midi/KLR_MIDI_Module.h"
#include "midi/MidiPort.h"
#include "midi/Program_Module.h"
#include "model/Declaration_Module.h"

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

QString slotText(const ReceiveRun::Slot& s) { return Declaration_Module::FormatPrg(s.first, s.second); }

QString slotList(const QList<ReceiveRun::Slot>& slots) {
    QStringList texts;
    for (const auto& s : slots) texts << slotText(s);
    return texts.join(QStringLiteral(", "));
}
}  // namespace

ReceiveRun::ReceiveRun(ReceiveView& view)
    : view_(view), pacer_([this] { Timer1_Action(); }), watchdog_([this] { TimerREC_Action(); }) {
    BankReceive::state().current = this;
}

ReceiveRun::~ReceiveRun() {
    close();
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
    // may still fire.
    pacer_.stop();
    watchdog_.stop();
    askedAgain_.clear();
    missing_.clear();
    report_.clear();
    tries_ = 0;
    missingInARow_ = 0;
    type_ = MidiTransport::state().Receive_TYPE;
    view_.setStatus(QStringLiteral("Check MIDI Communication"));
    if (!BankReceive::validType(type_)) return;
    if (!MidiPorts::hasOutput()) {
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
    ++tries_;
    // Armed before the request leaves: an answer given at once stops it.
    watchdog_.start(BankReceive::kWatchdogMs);
    KLR_MIDI_Module::Dump_Request(FireReq, FireHH, FireLL);
}

void ReceiveRun::noteReplyFor(const Slot& slot) {
    missing_.removeAll(slot);
    tries_ = 0;
    missingInARow_ = 0;
}

void ReceiveRun::Fire_Req(int type, int bank, int program) {
    if (!running_) return;
    noteReplyFor({MidiTransport::state().RequestedBank, MidiTransport::state().RequestedProgram});
    watchdog_.stop();
    FireReq = type;
    FireHH = bank;
    FireLL = program;
    pacer_.start(pauseMs_);
}

void ReceiveRun::lastReplyStored() {
    if (!running_) return;
    noteReplyFor({MidiTransport::state().RequestedBank, MidiTransport::state().RequestedProgram});
    finish(false, false);
    view_.runComplete();
}

void ReceiveRun::Timer1_Action() {
    if (running_) sendRequest();
}

void ReceiveRun::TimerREC_Action() {
    if (!running_) return;
    const Slot slot{FireHH, FireLL};
    if (tries_ < BankReceive::kRequestsPerProgram) {
        if (askedAgain_.isEmpty() || askedAgain_.last() != slot) askedAgain_.append(slot);
        view_.setStatus(QStringLiteral("No answer for ") + slotText(slot) + QStringLiteral(": asking again"));
        sendRequest();
        return;
    }
    missing_.append(slot);
    ++missingInARow_;
    const bool lastOfRun = FireLL >= 15 && FireHH >= BankReceive::lastBank(type_);
    if (FireLL >= 15) View::port().refreshBankGrids(FireHH);
    if (missingInARow_ >= BankReceive::kMissingInARowStops || lastOfRun) {
        finish(missingInARow_ >= BankReceive::kMissingInARowStops, true);
        return;
    }
    tries_ = 0;
    if (FireLL < 15) {
        ++FireLL;
    } else {
        ++FireHH;
        FireLL = 0;
    }
    pacer_.start(pauseMs_);
}

void ReceiveRun::finish(bool stopped, bool unanswered) {
    pacer_.stop();
    // A request still unanswered when the run ends: its reply must not
    // become the edit buffer.
    if (unanswered) Program_Module::state().DropUnansweredReply = true;
    watchdog_.stop();
    running_ = false;
    Program_Module::state().Receive_ON = false;
    MidiTransport::state().Receive_TYPE = 0;
    report_ = composeReport(stopped);
    if (stopped)
        view_.setStatus(QStringLiteral("The instrument stopped answering at ") + slotText({FireHH, FireLL}) +
                        QStringLiteral("."));
    if (!report_.isEmpty()) Seams::prompt().message(report_);
}

QString ReceiveRun::composeReport(bool stopped) const {
    QStringList lines;
    if (stopped)
        lines << QStringLiteral("The instrument stopped answering at ") + slotText({FireHH, FireLL}) +
                     QStringLiteral(": the receive has ended.");
    if (!missing_.isEmpty()) lines << QStringLiteral("Not received: ") + slotList(missing_) + QLatin1Char('.');
    if (!askedAgain_.isEmpty()) lines << QStringLiteral("Asked again for: ") + slotList(askedAgain_) + QLatin1Char('.');
    return lines.join(QLatin1Char('\n'));
}

void ReceiveRun::close() {
    pacer_.stop();
    if (running_ && watchdog_.isActive()) Program_Module::state().DropUnansweredReply = true;
    watchdog_.stop();
    running_ = false;
    // A window closed earlier and deleted late must not end a newer run.
    if (BankReceive::state().current != this) return;
    Program_Module::state().Receive_ON = false;
    MidiTransport::state().Receive_TYPE = 0;
}
