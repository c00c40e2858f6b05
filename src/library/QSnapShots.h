#pragma once
// The snapshot list: copies of whole programs taken while the user works,
// kept for the run only (the snapshot window saves and loads them as files).
// Entries are only appended at the end or all dropped together, so snapshot i
// is always the i-th taken since the list was last cleared.

#include "base/Port.h"
#include "model/QRN_program.h"

#include <vector>

// What a new snapshot tells the screen: its row in the snapshot window (once
// that has opened) and the beep each added snapshot gives.
class SnapshotViewPort {
public:
    virtual ~SnapshotViewPort() = default;
    virtual void appendRow(int /*index*/) {}
    virtual void beep() {}
};
inline Port<SnapshotViewPort> snapshotViewPort;

namespace QSnapShots {

inline std::vector<ProgramPtr> SnapPrg;
inline int SnapPrgCount = 0;

// Appends an independent copy of the program.
void AddSnapShot(const QRN_program& program);
// Snapshot i when it exists and holds a whole 4096-byte block, else null.
ProgramPtr usable(int index);
// Drops every snapshot (the window's "Clear the list").
void Clear();

// Makes the file operations and the library's paste reach this list while
// the registration lives.
[[nodiscard]] Registration install();

}  // namespace QSnapShots
