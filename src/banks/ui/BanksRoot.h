#pragma once
// The banks area's receivers for the whole run: what the bank manager's
// commands reach outside it (the library's file import, the OS updater, the
// category view's names), the word a file read for the bank loader ends in
// while that window is not built, the bank manager's lists, drops and
// transfers, the transmit window, the bank receive in progress, and the
// received edit buffers asked for a phantom slot or the Write Program window;
// and the banks' windows, registered by name.

#include "banks/BankClass.h"
#include "base/Port.h"
#include "midi/CommandCodes.h"

namespace Banks {
[[nodiscard]] Registration install();
// What the transmit window opened on one bank (0-31) or a BankRange sends:
// copies of the mirror banks of its own, so the bank loader's jobs stay as
// they are; none for a bank outside the mirror.
TransmitJobs transmitJobs(int on, TransmitKind* kind);
}  // namespace Banks
