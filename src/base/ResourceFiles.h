#pragma once
// The data files shipped in the Resources folder. Each is read whole on its
// first call and the same bytes are served for the rest of the run; a missing
// file gives empty bytes, without a message, and is not tried again.

#include <QByteArray>
#include <QSize>
#include <QString>

namespace ResourceFiles {

QByteArray BasicProgram();           // "Basic Program.zeru5_prog": one raw 4096-byte block
QByteArray ZERU5_factory_dat_new();  // "ZERU5_factory_dat_new": all-data container of 16 banks
QByteArray BackPack();               // "BackPack": the two encoded knob film strips

// Full path of a file in the Resources folder.
QString resourcePath(const QString& fileName);

// The name of a picture's copy shipped already scaled to `pixels`: the size
// goes before the suffix, "z5_01_osc.404x240.png" for "z5_01_osc.png" at
// 404 x 240 (Pictures::scaled serves it where that size is asked).
QString scaledCopyName(const QString& fileName, QSize pixels);

}  // namespace ResourceFiles
