#pragma once
// The shipped programs: the basic (init) program and the factory banks.
// Both are made from fixed recipes and a fixed seed, so every build writes
// the same bytes.

#include <QByteArray>
#include <QString>

namespace Programs {

inline constexpr int kBlockSize = 4096;
inline constexpr int kBanks = 16;
inline constexpr int kProgramsPerBank = 16;

// "Basic Program.zeru5_prog": one raw 4096-byte block.
QByteArray basicProgram();

// "ZERU5_factory_dat_new": "ZERU5   Data>", 16 banks of 16 blocks, "<ZERU5   Data".
QByteArray factoryData();

// The 256 factory blocks, bank by bank, without the markers.
QByteArray factoryPayload();

// Brings every byte of a block into its parameter's range (16-bit values as
// a whole) and clears the bytes that carry no parameter.
void clampToRanges(QByteArray& block);

}  // namespace Programs
