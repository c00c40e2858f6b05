/*
 * Keeps the run's snapshot list. AddSnapShot stores a fresh copy at the end, adds a row to the
 * snapshot window when it is open, and beeps. usable hands back only entries that hold a whole
 * block, and Clear or a state reset empties the list. While the Registration from install lives,
 * the private ListReceiver gives the file operations the same list and the same way to add to it.
 */
#include "library/QSnapShots.h"

#include "base/StateReset.h"
#include "files/FilePorts.h"
#include "model/Declaration_Module.h"

#include <memory>

namespace QSnapShots {

namespace {
// A state reset empties the list the same way Clear does.
StateReset::Entry resetState{"QSnapShots", [] {
                                 SnapPrg.clear();
                                 SnapPrgCount = 0;
                             }};

class ListReceiver : public SnapshotListPort {
public:
    int count() override { return SnapPrgCount; }
    const QRN_program* snapshot(int index) override {
        // An index outside 0..count-1 gives null instead of reaching into the vector.
        return index >= 0 && index < SnapPrgCount ? SnapPrg[size_t(index)].get() : nullptr;
    }
    void AddSnapShot(const QRN_program& program) override { QSnapShots::AddSnapShot(program); }
};
}  // namespace

void AddSnapShot(const QRN_program& program) {
    auto copy = std::make_shared<QRN_program>();
    copy->CopyFrom(program);
    SnapPrg.resize(size_t(SnapPrgCount));  // entries past the count went with a clearing
    SnapPrg.push_back(copy);
    // The count rises after the row: the window numbers the row from the
    // index it is given.
    if (Declaration_Module::Win_Open_SN == 1) snapshotViewPort().appendRow(SnapPrgCount);
    ++SnapPrgCount;
    snapshotViewPort().beep();
}

ProgramPtr usable(int index) {
    if (index < 0 || index >= SnapPrgCount || size_t(index) >= SnapPrg.size()) return nullptr;
    const ProgramPtr& p = SnapPrg[size_t(index)];
    return p && p->Data.size() == QRN_program::BlockSize ? p : nullptr;
}

void Clear() {
    SnapPrg.clear();
    SnapPrgCount = 0;
}

Registration install() { return snapshotListPort.install(std::make_shared<ListReceiver>()); }

}  // namespace QSnapShots
