#pragma once
// The one drag state that carries programs between the bank grids, the bank
// manager's lists and category boxes, the genetics lists and the phantom
// banks.
//
// Road of a drag:
//   start   a list copies its selected programs in (drag_row_*), records the
//           source end and gets back its tag; the list's widget then makes
//           the drag item: the tag as text plus our private MIME type
//           carrying this run's token, so nothing from outside can pose as
//           one of our drags.
//   over    each list records the row under the pointer (Source_B) together
//           with which list it is.
//   drop    the receiving list claims the drag (claim): only a live drag
//           of ours is handed out, with a target end that counts only when
//           it was recorded over that very list. The broker is idle again
//           from that moment, so a question asked afterwards, once the drag
//           has ended, works on the claimed copy.
//   end     dragEnded() resets the broker wherever the drag was released.

#include "base/Port.h"
#include "model/QRN_program.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace DragTags {
inline const QString Browser = QStringLiteral("drag prx prg");
inline const QString BankList = QStringLiteral("drag bank prg");
inline const QString Library = QStringLiteral("drag lib  prg");
inline const QString Kids = QStringLiteral("drag kid  prg");
inline const QString TopKids = QStringLiteral("drag top  prg");
inline const QString Phantom = QStringLiteral("drag phan prg");
bool isTag(const QString& text);
}  // namespace DragTags

// What the drops need of the windows above: the library side, the genetics
// top-offspring list and the phantom banks. Do-nothing defaults until those
// windows install themselves.
class DragTargetsPort {
public:
    virtual ~DragTargetsPort() = default;
    virtual void displayCategories() {}      // the bank manager's library side
    virtual void refreshLibraryList() {}     // re-selects its row after an exchange
    virtual void updateProgramBanks(int) {}  // every list showing the bank
    virtual bool addToTopOffspring(const QRN_program&) { return false; }
    // Phantom banks: whether they are shown, the selected slot (-1 none),
    // a slot's program and storing one.
    virtual bool phantomActive() { return false; }
    virtual int phantomSelectedSlot() { return -1; }
    virtual QString phantomName(int) { return {}; }
    virtual QByteArray phantomBlock(int) { return {}; }
    virtual void setPhantomBlock(int, const QByteArray&) {}
};
inline Port<DragTargetsPort> dragTargets;

// A drop handed to one list: the carried programs and the two ends, the
// target end already checked against the list it was claimed for.
struct ClaimedDrag {
    QString tag;
    int exBn_A = -1, exPr_A = -1, exBn_B = -1, exPr_B = -1;
    std::vector<ProgramPtr> DRAG;
    int count() const { return int(DRAG.size()); }
    bool hasTarget() const { return exPr_B >= 0; }
};

class drag_Class_Prg {
public:
    static constexpr int Capacity = 1001;  // entries 0-1000
    // The private MIME type beside the text tag.
    static inline const QString Mime = QStringLiteral("application/x-zeru5-program-drag");

    // The one broker: the one start-up made (Miscellenous::DRAG_P), made here when absent.
    static drag_Class_Prg& broker();

    int exBn_A = -1, exPr_A = -1, exBn_B = -1, exPr_B = -1;
    int DRAG_COUNT = 0;
    std::vector<ProgramPtr> DRAG;

    // The list the target end was recorded over (any identity), the tag of
    // the drag in progress and the token that marks it as ours.
    const void* targetList = nullptr;
    QString liveTag;
    bool live() const { return !liveTag.isEmpty(); }
    QByteArray token() const;

    void Source_A(int bank, int row);
    void Source_B(int bank, int row, const void* list);
    void reset();

    // Drag starts: the selected rows in ascending order; answer the tag, or
    // empty when nothing may be dragged. A library row counts only when it
    // is a whole 4096-byte record.
    QString drag_row_PRG(const QString& tag, int bank, int row, const std::vector<int>& selectedRows);
    QString drag_row_LIBLIST(int category, int row, const std::vector<int>& selectedRows);
    QString drag_row_KIDS(const std::vector<const QRN_program*>& selected);
    QString drag_row_TOPKIDS(const std::vector<const QRN_program*>& selected);
    QString drag_row_PHAN(int row, const std::vector<QByteArray>& selectedBlocks);

    // True for a live drag of ours: the private type carries our token and
    // the text is the tag the drag started with.
    bool accepts(const QString& text, const QByteArray& privateData) const;
    // Hands the drop to a list and leaves the broker idle; nothing when the
    // drag is not ours. The target end is kept only when it was recorded
    // over list with a bank (or category) equal to listBank.
    std::optional<ClaimedDrag> claim(const QString& text, const QByteArray& privateData, const void* list,
                                     int listBank);
    void dragEnded() { reset(); }

private:
    void add_Program(const QRN_program& program);
    QString started(const QString& tag);
};

// The drops, each on a claimed drag (the writes of a question come after it).
namespace DragDrops {
// A bank list of bank (the browser's grids with "drag prx prg", the bank
// manager's list with "drag bank prg"). True when slots are being written;
// `allLeft` hears that every one of those writes has left.
bool drop_toBanks(const ClaimedDrag& d, int bank, const QString& ownTag, std::function<void()> allLeft = {});
// The library list (ownTag "drag lib  prg") or category box category.
void drop_toLibList(const ClaimedDrag& d, int category, const QString& ownTag);
void drop_toTopKids(const ClaimedDrag& d);
void drop_toPhantom(const ClaimedDrag& d);
QString Format_BankProg(int bank, int slot);
}  // namespace DragDrops
