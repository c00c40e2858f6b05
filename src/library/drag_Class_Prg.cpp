/*
 * Holds the single drag broker that carries copies of programs between lists, and the drop
 * handlers that apply a claimed drag. A drag_row_* start resets the broker, copies the selected
 * programs into DRAG, records the source end, and sets liveTag only when something was copied.
 * Source_B then records the row and list under the pointer. claim checks the tag and the run
 * token, copies everything into a ClaimedDrag and resets the broker. The DragDrops functions work
 * only on that claimed copy: they exchange or write bank slots, library records, top-offspring
 * entries or phantom blocks.
 */
#include "library/drag_Class_Prg.h"

#include "base/Seams.h"
#include "base/StateReset.h"
#include "library/Library_Class.h"
#include "midi/ProgramTransfer.h"
#include "model/Declaration_Module.h"

#include <QCoreApplication>
#include <QUuid>
#include <algorithm>

namespace {
constexpr int kBanks = 32;
constexpr int kSlots = 16;

// Bank 0-31 and slot 0-15; the exchanges check both ends with this.
bool bankSlot(int bank, int slot) { return bank >= 0 && bank < kBanks && slot >= 0 && slot < kSlots; }

// One token per run, so a drag item from another copy of the editor, or an
// old one replayed, is never taken for ours.
const QByteArray& runToken() {
    // Made on first use and kept for the run; accepts compares the drag item's private data with
    // it.
    static const QByteArray t = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
    return t;
}

StateReset::Entry resetMe{"drag_Class_Prg", [] {
                              // Resetting assigns a fresh object into the existing broker rather
                              // than replacing the pointer, so references already taken from
                              // broker() stay valid.
                              if (Miscellenous::DRAG_P) *Miscellenous::DRAG_P = drag_Class_Prg{};
                          }};
}  // namespace

bool DragTags::isTag(const QString& text) {
    return text == Browser || text == BankList || text == Library || text == Kids || text == TopKids || text == Phantom;
}

drag_Class_Prg& drag_Class_Prg::broker() {
    auto& made = Miscellenous::DRAG_P;
    // Created on the first call when start-up made none; after that the same object is returned
    // every time.
    if (!made) made = std::make_shared<drag_Class_Prg>();
    return *made;
}

QByteArray drag_Class_Prg::token() const { return runToken(); }

void drag_Class_Prg::Source_A(int bank, int row) {
    // A negative row leaves the previously recorded end in place.
    if (row < 0) return;
    exBn_A = bank;
    exPr_A = row;
}

void drag_Class_Prg::Source_B(int bank, int row, const void* list) {
    if (row < 0) return;
    exBn_B = bank;
    exPr_B = row;
    targetList = list;
}

void drag_Class_Prg::reset() {
    DRAG_COUNT = 0;
    exBn_A = exPr_A = exBn_B = exPr_B = -1;
    // DRAG itself is kept. DRAG_COUNT marks how many of its entries belong to the current drag,
    // and later add_Program calls overwrite the older entries past it.
    targetList = nullptr;
    liveTag.clear();
}

void drag_Class_Prg::add_Program(const QRN_program& program) {
    if (DRAG_COUNT >= Capacity) return;  // the rest of a longer selection stays behind
    auto copy = std::make_shared<QRN_program>();
    copy->CopyFrom(program);
    // Grows by one only when the next index is past the end, so a buffer sized by an earlier,
    // larger drag is reused.
    if (int(DRAG.size()) <= DRAG_COUNT) DRAG.resize(size_t(DRAG_COUNT) + 1);
    DRAG[size_t(DRAG_COUNT)] = std::move(copy);
    ++DRAG_COUNT;
}

QString drag_Class_Prg::started(const QString& tag) {
    // A start that copied nothing leaves the broker idle with no tag, so accepts refuses any drop
    // of it.
    if (DRAG_COUNT == 0) {
        reset();
        return {};
    }
    liveTag = tag;
    return tag;
}

QString drag_Class_Prg::drag_row_PRG(const QString& tag, int bank, int row, const std::vector<int>& selectedRows) {
    if (row < 0) return {};
    reset();
    for (int r : selectedRows)
        if (ProgramPtr p = Declaration_Module::mirrorSlot(bank, r); p && p->OK()) add_Program(*p);
    Source_A(bank, row);
    return started(tag);
}

QString drag_Class_Prg::drag_row_LIBLIST(int category, int row, const std::vector<int>& selectedRows) {
    if (row < 0 || !NewLibrary_Module::PLIB) return {};
    reset();
    for (int r : selectedRows) {
        const QByteArray block = NewLibrary_Module::PLIB->getItem(r, category);
        if (block.size() != QRN_program::BlockSize) continue;
        QRN_program scratch;
        scratch.SetData(block);
        add_Program(scratch);
    }
    Source_A(category, row);
    return started(DragTags::Library);
}

QString drag_Class_Prg::drag_row_KIDS(const std::vector<const QRN_program*>& selected) {
    reset();
    for (const QRN_program* p : selected)
        if (p) add_Program(*p);
    return started(DragTags::Kids);
}

QString drag_Class_Prg::drag_row_TOPKIDS(const std::vector<const QRN_program*>& selected) {
    reset();
    for (const QRN_program* p : selected)
        if (p) add_Program(*p);
    return started(DragTags::TopKids);
}

QString drag_Class_Prg::drag_row_PHAN(int row, const std::vector<QByteArray>& selectedBlocks) {
    reset();
    for (const QByteArray& b : selectedBlocks) {
        if (b.size() != QRN_program::BlockSize) continue;
        QRN_program p;
        p.SetData(b);
        add_Program(p);
    }
    Source_A(0, row);
    return started(DragTags::Phantom);
}

bool drag_Class_Prg::accepts(const QString& text, const QByteArray& privateData) const {
    // A start must have set a tag and copied at least one program, and both the text and the token
    // must match; a tag left over from a different drag type fails the text check.
    return live() && DRAG_COUNT > 0 && text == liveTag && privateData == token();
}

std::optional<ClaimedDrag> drag_Class_Prg::claim(const QString& text, const QByteArray& privateData, const void* list,
                                                 int listBank) {
    if (!accepts(text, privateData)) return std::nullopt;
    ClaimedDrag d;
    d.tag = liveTag;
    d.exBn_A = exBn_A;
    d.exPr_A = exPr_A;
    // The target end survives only if it was recorded over this list with this bank; otherwise it
    // stays -1 and hasTarget is false. Example: Source_B(3, 5, gridA) followed by a claim over
    // gridA with listBank 3 keeps slot 5, but with listBank 4 the slot is dropped.
    if (targetList == list && exBn_B == listBank) {
        d.exBn_B = exBn_B;
        d.exPr_B = exPr_B;
    }
    // Only the first DRAG_COUNT pointers are copied, leaving out older entries from earlier,
    // larger drags.
    d.DRAG.assign(DRAG.begin(), DRAG.begin() + DRAG_COUNT);
    // The reset comes after the copy, so the broker is idle before the drop asks any question.
    reset();
    return d;
}

// ---- drops ----

namespace {
ProgramPtr slotProgram(int bank, int slot) { return Declaration_Module::mirrorSlot(bank, slot); }
QString slotName(int bank, int slot) {
    const ProgramPtr p = slotProgram(bank, slot);
    return p ? p->trimName() : QString();
}

// What the transfer writes once the drop has returned: a copy, so that a
// later drag's buffer cannot change it on its way.
ProgramPtr copyOf(const ProgramPtr& p) {
    if (!p) return nullptr;
    auto copy = std::make_shared<QRN_program>();
    copy->CopyFrom(*p);
    return copy;
}

// The two slots change places; the target slot is written first.
bool exchangeSlots(const ClaimedDrag& d, std::function<void()> allLeft) {
    if (!bankSlot(d.exBn_A, d.exPr_A) || !bankSlot(d.exBn_B, d.exPr_B)) return false;
    // Dropping a slot onto itself does nothing.
    if (d.exBn_A == d.exBn_B && d.exPr_A == d.exPr_B) return false;
    const ProgramPtr a = slotProgram(d.exBn_A, d.exPr_A), b = slotProgram(d.exBn_B, d.exPr_B);
    if (!a || !b) return false;
    auto source = std::make_shared<QRN_program>(), target = std::make_shared<QRN_program>();
    source->CopyFrom(*a);
    target->CopyFrom(*b);
    // Both programs are copied before the writes are queued, so the second write still carries the
    // first slot's original.
    ProgramTransfer::writeEach({{source, d.exBn_B, d.exPr_B}, {target, d.exBn_A, d.exPr_A}}, {}, std::move(allLeft));
    return true;
}
}  // namespace

QString DragDrops::Format_BankProg(int bank, int slot) {
    // Slots are shown counting from 1: slot 0 becomes "Prog 1".
    return Declaration_Module::FormatBankSmall(bank) + QStringLiteral(" Prog ") + QString::number(slot + 1);
}

bool DragDrops::drop_toBanks(const ClaimedDrag& d, int bank, const QString& ownTag, std::function<void()> allLeft) {
    if (d.count() == 0 || bank < 0 || bank >= kBanks) return false;
    const bool withinBrowser = d.tag == DragTags::Browser && ownTag == DragTags::Browser;
    const bool withinBankList = d.tag == DragTags::BankList && ownTag == DragTags::BankList;
    if (withinBrowser || withinBankList) {
        // Within the same kind of bank list, only a single-program drag acts, by exchanging with
        // the target slot; a multi-program drag there does nothing.
        return d.count() == 1 && exchangeSlots(d, std::move(allLeft));
    }
    // Without a recorded target, the writes start at slot 0 of the bank.
    const int first = d.hasTarget() ? d.exPr_B : 0;
    // Each slot's lists are redrawn once its program has left.
    const auto landed = [](const ProgramTransfer::Write& w) { dragTargets().updateProgramBanks(w.bank); };
    if (d.count() == 1) {
        ProgramTransfer::writeEach({{copyOf(d.DRAG[0]), bank, first}}, landed, std::move(allLeft));
        return true;
    }
    // Writes stop at the bank's last slot. Example: 5 programs dropped at slot 13 fill slots 13,
    // 14 and 15, and the other two are left out.
    const int last = std::min(first + d.count() - 1, kSlots - 1);
    const QString question = QStringLiteral("Replace Presets: ") + Format_BankProg(bank, first) + " " +
                             slotName(bank, first) + QStringLiteral("... to  ") + Format_BankProg(bank, last) + " " +
                             slotName(bank, last) + "?";
    if (!Seams::prompt().askYesNo(question)) return false;
    std::vector<ProgramTransfer::Write> writes;
    // Program s-first of the drag lands in slot s, keeping drag order.
    for (int s = first; s <= last; ++s) writes.push_back({copyOf(d.DRAG[size_t(s - first)]), bank, s});
    ProgramTransfer::writeEach(std::move(writes), landed, std::move(allLeft));
    return true;
}

void DragDrops::drop_toLibList(const ClaimedDrag& d, int category, const QString& ownTag) {
    Library_Class* lib = NewLibrary_Module::PLIB.get();
    if (!lib || !Library_Class::validCategory(category) || d.count() == 0) return;
    if (d.tag == DragTags::Library && ownTag == DragTags::Library) {
        // Two records of the category change places; both must still be there.
        const int size = lib->getCatSize(category);
        // Only a single-record drag within the same category, between two distinct rows that are
        // in range, is exchanged; anything else does nothing.
        const bool valid = d.count() == 1 && d.exBn_A == category && d.exPr_A >= 0 && d.exPr_A < size &&
                           d.exPr_B >= 0 && d.exPr_B < size && d.exPr_A != d.exPr_B;
        if (!valid) return;
        const QByteArray a = lib->getItem(d.exPr_A, category), b = lib->getItem(d.exPr_B, category);
        // Both records are read before either is replaced, so the second ReplaceItem writes the
        // first record's original.
        lib->ReplaceItem(category, d.exPr_A, b);
        lib->ReplaceItem(category, d.exPr_B, a);
        dragTargets().refreshLibraryList();
        return;
    }
    const Library_Class::FullNotice notice(lib);
    for (const ProgramPtr& p : d.DRAG)
        if (p) lib->AddItem(p->GetData(), category);
    dragTargets().displayCategories();
}

void DragDrops::drop_toTopKids(const ClaimedDrag& d) {
    // Only drags from the kids list, the library, the bank manager list or the phantom banks are
    // taken; browser and top-kids drags are ignored.
    const bool fromAllowed = d.tag == DragTags::Kids || d.tag == DragTags::Library || d.tag == DragTags::BankList ||
                             d.tag == DragTags::Phantom;
    if (!fromAllowed) return;
    for (const ProgramPtr& p : d.DRAG)
        if (p) dragTargets().addToTopOffspring(*p);
}

void DragDrops::drop_toPhantom(const ClaimedDrag& d) {
    auto& ph = dragTargets();
    if (d.tag == DragTags::Phantom) {
        // A phantom-to-phantom drop exchanges two distinct slots; a missing target end (-1) fails
        // bankSlot, so nothing happens.
        if (d.count() != 1 || !bankSlot(0, d.exPr_A) || !bankSlot(0, d.exPr_B) || d.exPr_A == d.exPr_B) return;
        const QByteArray a = ph.phantomBlock(d.exPr_A), b = ph.phantomBlock(d.exPr_B);
        ph.setPhantomBlock(d.exPr_A, b);
        ph.setPhantomBlock(d.exPr_B, a);
        return;
    }
    // Other drops need the phantom banks to be shown; the first slot comes from their selection,
    // not from where the pointer was.
    if (!ph.phantomActive()) return;
    const int first = ph.phantomSelectedSlot();
    if (first < 0 || first >= kSlots) {
        Seams::prompt().message(QStringLiteral("Select destination."));
        return;
    }
    auto label = [&](int s) { return QString::number(s + 1) + " " + ph.phantomName(s).trimmed(); };
    // The same clipping as the bank drop applies: the run stops at slot 15.
    const int last = std::min(first + d.count() - 1, kSlots - 1);
    const QString question =
        d.count() == 1 ? QStringLiteral("Replace: ") + label(first) + "?"
                       : QStringLiteral("Replace: ") + label(first) + QStringLiteral("...  ...") + label(last) + "?";
    if (!Seams::prompt().askYesNo(question)) return;
    for (int s = first; s <= last; ++s) ph.setPhantomBlock(s, d.DRAG[size_t(s - first)]->GetData());
}
