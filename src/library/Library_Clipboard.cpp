// The program clipboard and the library's drag buffer: copies of programs,
// at most 10,001 of each. The phantom banks alone put their slots' programs
// themselves on the clipboard (copy_Add_Shared).
#include "base/Seams.h"
#include "base/ViewHooks.h"
#include "files/FilePorts.h"
#include "library/Library_Class.h"
#include "library/NewLibrary_Module.h"
#include "midi/KLR_MIDI_Module.h"
#include "midi/ProgramTransfer.h"
#include "midi/Program_Module.h"
#include "midi/ZZZZZ.h"
#include "model/Declaration_Module.h"

#include <algorithm>

namespace {
// Gives an empty string for a null pointer.
QString trimmedName(const ProgramPtr& p) { return p ? p->trimName() : QString(); }

// Gives an empty string when the mirror holds no program for that slot.
QString mirrorName(int bank, int slot) {
    const ProgramPtr p = Declaration_Module::mirrorSlot(bank, slot);
    return p ? p->trimName() : QString();
}
}  // namespace

// Either every program is added or none is: when start plus the new count passes Capacity, only a
// message is shown. Example: count 5 and 3 programs writes slots 5..7 and leaves count 8; with
// emptyFirst it writes 0..2 and leaves count 3.
bool Library_Class::addEntries(std::vector<ProgramPtr>& to, int& count, std::vector<ProgramPtr> programs,
                               bool emptyFirst, const QString& what) {
    const int start = emptyFirst ? 0 : count;
    if (qsizetype(start) + qsizetype(programs.size()) > Capacity) {
        Seams::prompt().message(
            QStringLiteral("The %1 holds at most %2 programs: nothing was added.").arg(what).arg(Capacity));
        return false;
    }
    count = start;
    // The vector only grows, so entries past count are left in place but lie outside the used
    // range.
    if (to.size() < size_t(count) + programs.size()) to.resize(size_t(count) + programs.size());
    // programs arrived by value, so moving out of it consumes only this local list.
    for (ProgramPtr& p : programs) to[size_t(count++)] = std::move(p);
    return true;
}

// Each program is copied deeply, so later changes to a source never reach the buffer. A null
// pointer becomes a default-constructed program and still takes a slot.
bool Library_Class::addCopies(std::vector<ProgramPtr>& to, int& count, const std::vector<const QRN_program*>& programs,
                              bool emptyFirst, const QString& what) {
    std::vector<ProgramPtr> copies;
    copies.reserve(programs.size());
    for (const QRN_program* p : programs) {
        auto copy = std::make_shared<QRN_program>();
        if (p) copy->CopyFrom(*p);
        copies.push_back(std::move(copy));
    }
    return addEntries(to, count, std::move(copies), emptyFirst, what);
}

// Stores the given pointers themselves, without copying, so the clipboard and the caller share
// those programs.
bool Library_Class::copy_Add_Shared(const std::vector<ProgramPtr>& programs, bool emptyFirst) {
    return addEntries(COPY, COPY_COUNT, programs, emptyFirst, QStringLiteral("clipboard"));
}

bool Library_Class::copy_Add_Programs(const std::vector<const QRN_program*>& programs, bool emptyFirst) {
    return addCopies(COPY, COPY_COUNT, programs, emptyFirst, QStringLiteral("clipboard"));
}

// The records vector is sized before any pointer into it is taken and is never resized, so the
// pointers stay valid. The copies are made before records goes out of scope.
bool Library_Class::copy_Add_ProgramsFromLib(const std::vector<int>& indexes, int category, bool emptyFirst) {
    std::vector<QRN_program> records(indexes.size());
    std::vector<const QRN_program*> programs;
    for (size_t i = 0; i < indexes.size(); ++i) {
        records[i].SetData(getItem(indexes[i], category));
        programs.push_back(&records[i]);
    }
    return copy_Add_Programs(programs, emptyFirst);
}

bool Library_Class::copy_Add_OneProgram(const QRN_program& program, bool emptyFirst) {
    return copy_Add_Programs({&program}, emptyFirst);
}

// Only a dump request goes out here; this method does not touch COPY.
void Library_Class::copy_Add_EditProgram() { KLR_MIDI_Module::req_DUMP_toCOPY(); }

// Only the first clipboard entry is sent, even when several are held.
void Library_Class::copy_PasteToEdit() {
    if (COPY_COUNT < 1 || !COPY[0]) return;
    ZZZZZ::Send_Edit_Program(*COPY[0], true);
}

// Example: entries A, B, C, D give "A ... D" when full is set, "A" when it is not, and "A and B"
// with only two entries.
QString Library_Class::Copy_RangeString(bool full) const {
    if (COPY_COUNT <= 0) return {};
    const QString first = trimmedName(COPY[0]);
    if (!full || COPY_COUNT == 1) return first;
    if (COPY_COUNT == 2) return first + QStringLiteral(" and ") + trimmedName(COPY[1]);
    return first + QStringLiteral(" ... ") + trimmedName(COPY[size_t(COPY_COUNT - 1)]);
}

// Entries are added in clipboard order; null entries are skipped.
void Library_Class::copy_PasteToSnaps() {
    for (int i = 0; i < COPY_COUNT; ++i)
        if (COPY[size_t(i)]) snapshotListPort().AddSnapShot(*COPY[size_t(i)]);
}

// The write range is clamped at slot 15. Example: firstSlot 14 with 5 entries gives last 15, so
// only two entries are written. bank is used only to refresh its grids.
void Library_Class::copy_PasteToBank(int bank, int firstSlot) {
    if (firstSlot < 0 || firstSlot > 15 || COPY_COUNT == 0) return;
    // The writes go into the current bank; every caller passes it.
    const int current = Program_Module::Cur_SBn;
    const int last = std::min(firstSlot + COPY_COUNT - 1, 15);
    const QString caption = NewLibrary_Module::writeQuestionLineA(firstSlot, last);
    const QString question = NewLibrary_Module::writeQuestionLineB(current, firstSlot, last);
    writeSpoolerPort().EXE_PasteToProgramBank(firstSlot, last, caption, question);
    View::port().refreshBankGrids(bank);
}

// Each menu item's tag is its category index; the popup's result is returned unchanged.
int Library_Class::pop_Category() {
    std::vector<Seams::MenuItem> items;
    for (int c = 0; c < MenuCategories; ++c) {
        Seams::MenuItem item;
        item.text = Cat_Label[size_t(c)];
        item.tag = c;
        items.push_back(item);
    }
    return Seams::menus().popup(items);
}

// Uses the same all-or-nothing rule and Capacity as the clipboard, but on the separate DRAG
// buffer.
bool Library_Class::drag_Add_Programs(const std::vector<const QRN_program*>& programs, bool emptyFirst) {
    return addCopies(DRAG, DRAG_COUNT, programs, emptyFirst, QStringLiteral("drag buffer"));
}

bool Library_Class::drag_Add_Program(const QRN_program& program, bool emptyFirst) {
    return drag_Add_Programs({&program}, emptyFirst);
}

// A negative category keeps each program's own category. Otherwise the buffered program itself is
// recategorised before it is added. The buffer is emptied afterwards.
void Library_Class::drag_ToLib(int category) {
    const FullNotice notice(this);
    for (int i = 0; i < DRAG_COUNT; ++i) {
        QRN_program& p = *DRAG[size_t(i)];
        int target = category;
        if (category < 0) {
            target = p.Cat();  // above 25 it is reset to 0 in the copy
        } else {
            p.SetCat(category);
        }
        AddItem(p.Data, target);
    }
    DRAG_COUNT = 0;
}

// Entries are added in buffer order, then the buffer is emptied.
void Library_Class::drag_ToTopOffsptring() {
    for (int i = 0; i < DRAG_COUNT; ++i) topOffspringPort().AddToTopOf(*DRAG[size_t(i)]);
    DRAG_COUNT = 0;
}

// Only empties the drag buffer.
void Library_Class::drag_ToPhantom() { DRAG_COUNT = 0; }

// Only drags tagged Obj_Program or Obj_Library are accepted, for bank 0..31 and slot 0..15.
// Example: slot 14 with 4 dragged programs asks about slots 14 and 15, and only those two are
// written.
void Library_Class::drag_ToBankProgram(const QString& dragText, int bank, int program) {
    if (dragText != QLatin1String("Obj_Program") && dragText != QLatin1String("Obj_Library")) return;
    if (DRAG_COUNT == 0 || bank < 0 || bank > 31 || program < 0 || program > 15) return;
    auto label = [&](int slot) {
        return Declaration_Module::FormatPrg(bank, slot) + QLatin1Char(' ') + mirrorName(bank, slot);
    };
    QString question = QStringLiteral("Replace: ") + label(program);
    if (DRAG_COUNT > 1) question += QStringLiteral("...  ...") + label(std::min(program + DRAG_COUNT - 1, 15));
    question += QLatin1Char('?');
    if (!Seams::prompt().askYesNo(question)) return;
    // Copies: the buffer is emptied now and filled again by the next drag
    // while these are still on their way.
    std::vector<ProgramTransfer::Write> writes;
    // The loop stops at slot 15; entries beyond it are dropped when the buffer is emptied.
    for (int i = 0; i < DRAG_COUNT && program + i <= 15; ++i) {
        auto copy = std::make_shared<QRN_program>();
        if (DRAG[size_t(i)]) copy->CopyFrom(*DRAG[size_t(i)]);
        writes.push_back({copy, bank, program + i});
    }
    ProgramTransfer::writeEach(std::move(writes));
    DRAG_COUNT = 0;
}
