#pragma once
// Sending an operating-system update: a file of SysEx messages goes to the
// instrument unchanged.
//
// Road: chooser (file dialog, kind 15) -> RawSysex::check -> MIDI_Module::SYSEXSTR
//   -> sender: Start -> 500 ms -> MIDI_Module::Send_sysex_os (the transport
//   paces the chunks on its timers) -> 30 s for the instrument to take the
//   update -> 10 s -> the sender closes.
// Only whole messages go out: a file must be F0 ... F7 messages back to back,
// nothing but data bytes (below 80 hex) between, else nothing is sent; and
// nothing is sent without an open MIDI output. A refusal says so. An output
// that stops reaching anything mid-update ends the sender with a message.

#include "banks/Ticker.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace MIDI_Module {
// The bytes of the update file last chosen; kept until the next choice.
inline QByteArray SYSEXSTR;
}  // namespace MIDI_Module

namespace RawSysex {
inline constexpr int kStartDelayMs = 500;
inline constexpr int kSettleMs = 30000;
inline constexpr int kCloseAfterMs = 10000;
inline const QString kNothingSent = QStringLiteral("Nothing sent");

// Empty when bytes are whole SysEx messages only; otherwise why not.
QString check(const QByteArray& bytes);
// The reason for refusing to send bytes now (followed by "Nothing sent"),
// empty when they may go.
QString refusal(const QByteArray& bytes);
}  // namespace RawSysex

// What the sender shows; its window implements it.
class OsUpdateView {
public:
    virtual ~OsUpdateView() = default;
    virtual void setStatus(const QString& /*text*/) {}
    // Start and Cancel: once sending has begun neither comes back.
    virtual void lockButtons() {}
    virtual void closeWindow() {}
};

class OsUpdateRun {
public:
    explicit OsUpdateRun(OsUpdateView& view);

    // False (after "Nothing loaded...") when there is nothing to send.
    bool Event_Open();
    void StartCom_Action();
    // True from Start until the sender closes: the window may not close then.
    bool busy() const { return busy_; }
    bool sent() const { return sent_; }

    Ticker& startTimer() { return start_; }
    Ticker& settleTimer() { return settle_; }
    Ticker& closeTimer() { return close_; }

private:
    void SendOS();

    OsUpdateView& view_;
    Ticker start_;
    Ticker settle_;
    Ticker close_;
    bool busy_ = false;
    bool sent_ = false;
    // The transport's done call may come after this run is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
