#pragma once
// Flags of the MIDI transport that many parts read: the platform road and
// echo suppression, and the table of control-change names.

#include <QString>
#include <array>

namespace Declarations {
// The platform road: true the packet road (short SysEx whole, long SysEx in
// 3- or 12-byte chunks), false the long-message road (128-byte chunks).
// Start-up sets it true on every platform.
inline bool MACX = true;
// Echo suppression: while true, applied values are not sent back as NRPNs.
inline bool GONOT = false;

// Start-up: fills Declaration_Module::CCCol.
void LoadLabels();
void LoadCCLabels();

// Sets GONOT for its lifetime and clears it however the scope is left, so a
// failing apply never leaves every later edit unsent.
class EchoSuppression {
public:
    EchoSuppression() { GONOT = true; }
    ~EchoSuppression() { GONOT = false; }
    EchoSuppression(const EchoSuppression&) = delete;
    EchoSuppression& operator=(const EchoSuppression&) = delete;
};
}  // namespace Declarations

namespace Declaration_Module {
// The names of the 128 control-change numbers, filled once at start-up.
inline std::array<QString, 128> CCCol{};
}  // namespace Declaration_Module
