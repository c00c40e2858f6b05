#pragma once
// The SysEx header every message to the instrument begins with, and echo
// suppression: while received or loaded data is being applied, controls that
// are redrawn with the new values must not send them back to the instrument.

#include <QByteArray>

namespace Declarations {

// F0 opens the message, 01 is the maker, 35 the instrument (both forms).
inline const QByteArray QHEAD = QByteArrayLiteral("\xF0\x01\x35");

// Echo suppression: a plain flag read by every sender of parameter changes.
inline bool GONOT = false;

// Sets GONOT for its lifetime and guarantees it is false afterwards, on an
// early return and on an exception alike. An earlier value is not restored:
// received data must never leave echo suppression switched on.
class EchoGuard {
public:
    EchoGuard() { GONOT = true; }
    ~EchoGuard() { GONOT = false; }
    EchoGuard(const EchoGuard&) = delete;
    EchoGuard& operator=(const EchoGuard&) = delete;
};

}  // namespace Declarations
