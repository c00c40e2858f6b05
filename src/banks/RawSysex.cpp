/*
 * Checks a byte buffer for whole SysEx messages and runs the timed sending of an operating-system
 * update. check walks the bytes once with a single in-message flag, and refusal puts the
 * open-output test in front of it. OsUpdateRun chains three Tickers. Start arms start_, whose
 * action hands the bytes to the transport. The transport's done call arms settle_, which arms
 * close_, which clears busy_ and closes the window. A lost transfer clears busy_ and closes at
 * once, and a weak_ptr to alive_ lets both transport calls tell whether the run still exists.
 */
#include "banks/RawSysex.h"
#include "base/StateReset.h"

#include "base/Seams.h"
#include "midi/MIDI_Module.h"
#include "midi/MidiBytes.h"
#include "midi/MidiTransport.h"
#include "midi/ProgramTransfer.h"

namespace RawSysex {

// The first fault wins and its byte index goes into the text. For example, F0 01 F7 F0 02 F7
// passes, F0 01 F0 fails at byte 2, and 01 F0 fails at byte 0.
QString check(const QByteArray& bytes) {
    if (bytes.isEmpty()) return QStringLiteral("The file is empty.");
    bool inMessage = false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b == Midi::kSysexStart) {
            // A second F0 before any F7 means the earlier message never ended.
            if (inMessage) return QStringLiteral("A SysEx message at byte %1 has no end.").arg(i);
            inMessage = true;
        } else if (b == Midi::kSysexEnd) {
            if (!inMessage) return QStringLiteral("Byte %1 ends a SysEx message that never began.").arg(i);
            inMessage = false;
        } else if (!inMessage) {
            return QStringLiteral("Byte %1 lies outside any SysEx message.").arg(i);
        } else if (Midi::isStatus(b)) {
            return QStringLiteral("Byte %1 is not a SysEx data byte.").arg(i);
        }
    }
    // A file that stops inside a message, such as F0 01 02, is only caught after the loop.
    if (inMessage) return QStringLiteral("The last SysEx message has no end.");
    return {};
}

// The output test comes first, so with no output open a malformed file is reported only as the
// missing output.
QString refusal(const QByteArray& bytes) {
    if (!MidiTransport::outputOpen()) return QStringLiteral("No MIDI output is open.");
    return check(bytes);
}

}  // namespace RawSysex

OsUpdateRun::OsUpdateRun(OsUpdateView& view)
    : view_(view),
      start_([this] { SendOS(); }),
      settle_([this] { close_.start(RawSysex::kCloseAfterMs); }),
      close_([this] {
          busy_ = false;
          view_.closeWindow();
      }) {}

bool OsUpdateRun::Event_Open() {
    if (!MIDI_Module::SYSEXSTR.isEmpty()) return true;
    Seams::prompt().message(QStringLiteral("Nothing loaded..."));
    view_.closeWindow();
    return false;
}

void OsUpdateRun::StartCom_Action() {
    // A second Start during a run is ignored, so the bytes cannot go out twice.
    if (busy_) return;
    const QString why = RawSysex::refusal(MIDI_Module::SYSEXSTR);
    if (!why.isEmpty()) {
        view_.setStatus(RawSysex::kNothingSent);
        Seams::prompt().message(why + QLatin1Char(' ') + RawSysex::kNothingSent + QLatin1Char('.'));
        return;
    }
    // busy_ is set before the 500 ms delay, so the window cannot close between Start and the
    // actual send.
    busy_ = true;
    view_.lockButtons();
    view_.setStatus(QStringLiteral("Transmitting OS... DO NOT TURN OFF POWER! "));
    start_.start(RawSysex::kStartDelayMs);
}

void OsUpdateRun::SendOS() {
    // The transport paces the chunks on its own timers and tells us when the
    // last one has gone; the instrument then gets its time to take the update.
    const std::weak_ptr<bool> alive = alive_;
    MIDI_Module::Send_sysex_os(
        MIDI_Module::SYSEXSTR,
        [this, alive] {
            if (alive.expired()) return;
            // sent_ turns true only on the done path, never after a loss.
            sent_ = true;
            settle_.start(RawSysex::kSettleMs);
        },
        [this, alive] {
            if (alive.expired()) return;
            // Nothing waits for an instrument that did not get the update.
            busy_ = false;
            const QString text =
                ProgramTransfer::lostWhy() + QStringLiteral("\nThe update did not reach the instrument whole.");
            view_.setStatus(text);
            Seams::prompt().message(text);
            view_.closeWindow();
        });
}

namespace {
// Clearing the bytes on reset makes the next Event_Open report that nothing is loaded.
StateReset::Entry resetRaw{"RawSysex", [] { MIDI_Module::SYSEXSTR.clear(); }};
}  // namespace
