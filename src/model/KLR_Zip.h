#pragma once
// The 7-in-8 packing of a 4096-byte program block for SysEx, where every data
// byte must be below 128. Groups of 8 packed bytes: a head byte whose bit n is
// bit 7 of the group's n-th data byte, then the seven data bytes with bit 7
// cleared. 586 groups; the last carries data byte 4095 and six zero bytes.
//
// Both functions are pure and never fail other than by an empty result.

#include <QByteArray>

namespace KLR_Zip {

inline constexpr int BlockSize = 4096;
inline constexpr int PackedSize = 4688;
// Whole messages that carry a packed program, and where it starts in them.
inline constexpr int EditDumpSize = 4693;     // F0 01 35 03 <packed> F7
inline constexpr int ProgramDumpSize = 4695;  // F0 01 35 02 bank prog <packed> F7
inline constexpr int EditDumpOffset = 4;
inline constexpr int ProgramDumpOffset = 6;

// 4688 packed bytes for a block of exactly 4096 bytes; empty otherwise.
QByteArray PackData(const QByteArray& block);

// The 4096-byte block of a whole dump message: only the length decides the
// layout (4693 edit buffer, 4695 program dump); any other length gives empty.
// A damaged message may hold bytes with bit 7 set where packing never puts
// one: such a bit is ignored, so the result is always a full block.
QByteArray UnPackData(const QByteArray& message);

// The 4096-byte block of a bare packed program (exactly 4688 bytes); empty
// otherwise. UnPackData uses it on the part of the message it finds.
QByteArray UnPackBlock(const char* packed, qsizetype size);

}  // namespace KLR_Zip
