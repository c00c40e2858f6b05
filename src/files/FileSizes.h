#pragma once
// The largest file each of our readers can use. A reader passes its bound to
// WholeFile::read, which refuses a bigger file before reading a byte of it,
// so that a huge or endless file costs nothing and is told, never taken.

#include "model/QRN_program.h"

#include <QtGlobal>

namespace FileSizes {

// One program: a bare block (4096 bytes) or one dump (4693 to 4696 bytes).
inline constexpr qint64 Program = 4696;
// A bank or all-banks SysEx file: 512 dumps of 4695 bytes.
inline constexpr qint64 AllBanks = 512 * 4695;
// A SysEx file of programs for the library: 1,001 dumps at most.
inline constexpr qint64 SysexPrograms = 1001 * Program;
// A library, snapshot or template file: its two markers, as many programs as
// the library's clipboard holds (10,001) and room for 31 long category names.
inline constexpr qint64 Library = 26 + 10001 * qint64(QRN_program::BlockSize) + 64 * 1024;

}  // namespace FileSizes
