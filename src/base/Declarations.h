#pragma once
// The SysEx header every message to the instrument begins with, and echo
// suppression: while received or loaded data is being applied, controls that
// are redrawn with the new values must not send them back to the instrument.

#include <QByteArray>

namespace Declarations {

// F0 opens the message, 01 is the maker, 35 the instrument (both forms).
inline const QByteArray QHEAD = QByteArrayLiteral("\xF0\x01\x35");

// A data byte of a message to the instrument: only 7 bits, so that no value
// out of range can turn into a status byte on the wire.
constexpr char dataByte(int value) { return char(value & 0x7F); }
constexpr char statusByte(int value) { return char(0x80 | (value & 0x7F)); }

// Echo suppression: a plain flag read by every sender of parameter changes.
// The program switches it only through EchoGuard, so that a suppression
// opened inside another never ends the outer one.
inline bool GONOT = false;

// How many echo guards are open; GONOT is on while any is.
inline int EchoDepth = 0;

// Sets GONOT for its lifetime. Guards nest: a guard inside another (showing
// a program while a received dump is applied) leaves suppression on when it
// ends, and the outermost one switches it off, on an early return and on an
// exception alike. A flag set by hand outside any guard is cleared: received
// data must never leave echo suppression switched on.
class EchoGuard {
public:
    EchoGuard() {
        ++EchoDepth;
        GONOT = true;
    }
    ~EchoGuard() {
        --EchoDepth;
        GONOT = EchoDepth > 0;
    }
    EchoGuard(const EchoGuard&) = delete;
    EchoGuard& operator=(const EchoGuard&) = delete;
};

}  // namespace Declarations
