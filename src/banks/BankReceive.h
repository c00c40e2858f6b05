#pragma once
// A bank receive: one bank, the 16 user banks, the 16 factory banks or all
// 32 banks asked for one program at a time.
//
// Road of one run:
//   ShowREC(type) -> REC_Action: timers stopped, request (first bank, 0) out,
//     watchdog armed
//   reply -> Program_Module::Sound_Dump (mirror slot, progress, status)
//     -> Fire_Req(next): watchdog off, pause, request out, watchdog armed
//     -> or closeReceiveWindow after the run's last slot: finished
//   watchdog (1200 ms after every request, the first too) -> the question
//     "Data not received or received incomplete - request again?" (Cancel,
//     OK): OK sends the same request again and re-arms the watchdog; Cancel
//     halts the run, the window keeping its status and progress; the run
//     keeps its type and receive mode, so a reply that still comes resumes
//     it and Start runs the same type again from its first program.
//   a halt (Cancel, the window closed, Start again) refreshes the lists of
//     the bank the run was filling, as its last program would have.
//   while the question is open the run stands still: a late reply is stored
//     and its successor becomes the pending request, but nothing is sent and
//     the watchdog stays off until the answer; a run completed under the
//     question closes its window only after the question has gone.
// A reply that comes after the window has closed is dropped, not loaded
// into the edit buffer.

#include "banks/Ticker.h"
#include "midi/CommandCodes.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

// What a run shows; the receive window implements it.
class ReceiveView {
public:
    virtual ~ReceiveView() = default;
    virtual void setCaption(const QString& /*text*/) {}
    virtual void setStatus(const QString& /*text*/) {}
    virtual void setProgress(int /*value*/, int /*maximum*/) {}
    // The run received its last slot: the window closes.
    virtual void runComplete() {}
};

class ReceiveRun;

namespace BankReceive {
inline constexpr int kOneBankLast = 31;
inline constexpr int kAllUser = int(BankRange::UserBanks);
inline constexpr int kAllFactory = int(BankRange::FactoryBanks);
inline constexpr int kAll = int(BankRange::AllBanks);
inline constexpr int kWatchdogMs = 1200;
// Asked when a request got no reply in time.
inline const QString kAskAgain = QStringLiteral("Data not received or received incomplete - request again?");

bool validType(int type);
QString caption(int type);
QString startStatus(int type);
int firstBank(int type);
int lastBank(int type);
// The pause slider's value n (1-100) as milliseconds between a reply and the next request.
inline int pauseForSlider(int n) { return n * 10 + 1; }

// What bank receives keep between runs: the run in progress, if any.
struct State {
    ReceiveRun* current = nullptr;

    // Start-up changes nothing: no run at start.
    void init() {}
    // Everything back as at start (the run's owner still ends it).
    void reset() { *this = State{}; }
};

// The bank receives' one object.
State& state();
}  // namespace BankReceive

// A QObject so that a caller can see whether it still lives after a
// question's event loop.
class ReceiveRun : public QObject {
public:
    using Slot = QPair<int, int>;  // bank, program

    explicit ReceiveRun(ReceiveView& view);
    ~ReceiveRun();
    ReceiveRun(const ReceiveRun&) = delete;
    ReceiveRun& operator=(const ReceiveRun&) = delete;

    // The run in progress, if any: the SysEx protocol's receive hooks reach it here.
    static ReceiveRun* current();

    void ShowREC(int type);
    void REC_Action();
    // A reply was stored; the next slot to ask for, after the pause.
    void Fire_Req(int type, int bank, int program);
    // The reply of the run's last slot was stored.
    void lastReplyStored();
    void showStatus(const QString& text) { view_.setStatus(text); }
    void showProgress(int value) { view_.setProgress(value, 16); }
    // The window closes: every timer stops, receive mode ends, a reply
    // still on its way is dropped, and a run halted part way shows what it
    // stored.
    void close();

    void setPauseMs(int ms) { pauseMs_ = ms; }
    int pauseMs() const { return pauseMs_; }
    Ticker& pacer() { return pacer_; }
    Ticker& watchdog() { return watchdog_; }

    bool running() const { return running_; }
    // The watchdog's question is open.
    bool asking() const { return asking_; }
    int type() const { return type_; }
    Slot pending() const { return {FireHH, FireLL}; }

    int FireReq = 5;
    int FireHH = 0;
    int FireLL = 0;

private:
    void sendRequest();
    void Timer1_Action();
    void TimerREC_Action();
    // The run's last slot came: receive mode ends.
    void finish();
    // The run halted (Cancel on the question, the window closed, Start
    // again): the lists of the bank it was filling show the programs it
    // stored there, once, as they would once the bank's last program came.
    void showHalted();
    // Every timer stops and receive mode ends.
    void stop();

    ReceiveView& view_;
    Ticker pacer_;
    Ticker watchdog_;
    int pauseMs_ = 10;
    int type_ = -1;
    bool running_ = false;
    // A request went out and its reply has not come.
    bool unanswered_ = false;
    bool asking_ = false;
    // Programs of the bank of the pending request were stored and its lists
    // not refreshed since.
    bool unshown_ = false;
    // What happened under the open question: a reply came, the run completed.
    bool answeredWhileAsking_ = false;
    bool completedWhileAsking_ = false;
};
