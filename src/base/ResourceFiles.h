#pragma once
// The data files shipped in the Resources folder. Each is mapped read-only
// at its first call (read whole where it cannot be mapped) and the same bytes
// are served for the rest of the run; a missing file gives empty bytes,
// without a message, and is not tried again. A mapping is never let go: the
// bytes stay valid for the run, also after a state reset, so a slice of them
// may be held by anyone (SharedBytes::keptForTheRun). A shipped file is
// replaced by renaming a new one over it, never rewritten in place while the
// editor runs.

#include <QByteArray>
#include <QSize>
#include <QString>

namespace ResourceFiles {

QByteArray BasicProgram();           // "Basic Program.zeru5_prog": one raw 4096-byte block
QByteArray ZERU5_factory_dat_new();  // "ZERU5_factory_dat_new": all-data container of 16 banks
QByteArray BackPack();               // "BackPack": the two encoded knob film strips

// Full path of a file in the Resources folder.
QString resourcePath(const QString& fileName);

// The name of a picture's copy shipped already scaled to `pixels`, a BMP
// named with its size in place of the suffix: "z5_01_osc.404x240.bmp" for
// "z5_01_osc.png" at 404 x 240 (Pictures::scaled reads it where that size
// is asked).
QString scaledCopyName(const QString& fileName, QSize pixels);

}  // namespace ResourceFiles
