#pragma once
// Tests read back what they wrote with no bound of their own: the readers
// under test pass theirs.
#include <QtGlobal>

inline constexpr qint64 kAnySize = qint64(1) << 31;
