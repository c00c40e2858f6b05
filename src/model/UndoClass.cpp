/*
 * Keeps undo and redo stacks of 4096-byte edit-buffer snapshots, laid end to end with the newest
 * last. Each Add_ call clears Reseted, may merge with the step before, and then stores the current
 * buffer with a caption. Undo pops the newest snapshot, pushes the current buffer onto redo and
 * sends the popped one through Send_UNDO; redo does the reverse. Caption i belongs to undo
 * snapshot i.
 */
#include "model/UndoClass.h"
#include "base/StateReset.h"

#include "base/ViewHooks.h"
#include "model/Declaration_Module.h"
#include "model/Zud_2_Module.h"

namespace {
// The edit buffer's block as one snapshot: always exactly 4096 bytes, so a
// short block can never shift the snapshots that follow it.
QByteArray editSnapshot() {
    const auto& edit = Declaration_Module::EVL_EDIT;
    // Without an edit buffer the snapshot is all padding; a longer block is cut to its first 4096
    // bytes.
    QByteArray snap = edit ? edit->Data.left(UndoClass::SnapshotSize) : QByteArray();
    if (snap.size() < UndoClass::SnapshotSize) snap.append(UndoClass::SnapshotSize - snap.size(), '\0');
    snap.detach();
    return snap;
}

void undoCaption(const QString& text) { View::port().showUndoCaption(text); }
void redoCaption(const QString& text) { View::port().showRedoCaption(text); }
}  // namespace

void UndoClass::Constructor() {
    DATA_U = QByteArray();
    DATA_R = QByteArray();
}

void UndoClass::Data_U_Add() {
    // The check comes before the append: 100 snapshots (409600 bytes) pass and the append makes
    // 101; the next step cuts that to 91 and appends the 92nd.
    if (DATA_U.size() > MaxUndoBytes) {
        DATA_U = DATA_U.mid(TrimBytes);
        // Captions move down ten places with their snapshots; reads reach index 110 at most,
        // inside the 201 slots.
        for (int i = 0; i <= 100; ++i) Description[size_t(i)] = Description[size_t(i + TrimSnapshots)];
    }
    // A new step leaves what undo took away unreachable, so redo is dropped.
    if (!DATA_R.isEmpty()) {
        DATA_R = QByteArray();
        redoCaption(QStringLiteral("Can't Redo"));
    }
    DATA_U.append(editSnapshot());
}

void UndoClass::record(const QString& caption) {
    Data_U_Add();
    const int n = undoCount();
    if (n >= 1 && n <= int(Description.size())) Description[size_t(n - 1)] = caption;
    undoCaption(QStringLiteral("Undo ") + caption);
}

void UndoClass::Add_mParams(int, const QString& caption) {
    Reseted = false;
    record(caption);
}

void UndoClass::Add_Data(const QString& caption) {
    Reseted = false;
    record(caption);
}

void UndoClass::Add_Param(int index) {
    Reseted = false;
    if (index == previous_ParNo) return;  // repeated changes of one parameter make one step
    previous_ParNo = index;
    const QrNVirCont* entry = Zud_2_Module::entryAt(index);
    record(entry ? entry->get_Label() : QString());
}

void UndoClass::Add_Once(int key, const QString& caption) {
    Reseted = false;
    if (key == previous_Desc) return;
    previous_Desc = key;
    record(caption);
}

void UndoClass::Function_Undo() {
    // Forgetting the parameter lets its next change record a step again, even when it is the
    // parameter just undone.
    previous_ParNo = -1;
    const int n = undoCount();
    if (n == 0 || !Declaration_Module::EVL_EDIT) return;
    QByteArray taken = DATA_U.right(SnapshotSize);
    taken.detach();
    DATA_U.chop(SnapshotSize);
    // Once nothing is left to undo, Add_Once records its key again even if it matches the last
    // one.
    if (DATA_U.isEmpty()) {
        DATA_U = QByteArray();
        previous_Desc = -1;
    }
    DATA_R.append(editSnapshot());
    Declaration_Module::EVL_EDIT->Send_UNDO(taken);
    // With two or more snapshots before the undo, one is still left to undo
    // and its caption is shown.
    undoCaption(n >= 2 ? QStringLiteral("Undo ") + Description[size_t(n - 2)] : QStringLiteral("Undo "));
    redoCaption(QStringLiteral("Redo ") + Description[size_t(n - 1)]);
}

void UndoClass::Function_Redo() {
    previous_ParNo = -1;
    const int n = redoCount();
    if (n == 0 || !Declaration_Module::EVL_EDIT) return;
    QByteArray taken = DATA_R.right(SnapshotSize);
    taken.detach();
    DATA_R.chop(SnapshotSize);
    if (DATA_R.isEmpty()) DATA_R = QByteArray();
    DATA_U.append(editSnapshot());
    Declaration_Module::EVL_EDIT->Send_UNDO(taken);
}

void UndoClass::Reset() {
    // Only the undo stack is emptied and redo stays; another Reset before the next recorded step
    // does nothing.
    if (Reseted) return;
    Reseted = true;
    DATA_U = QByteArray();
    previous_ParNo = -1;
    previous_Desc = -1;
    redoCaption(QStringLiteral("Redo"));
    undoCaption(QStringLiteral("Undo"));
}

void UndoClass::ResetTotal() {
    // A change merged into the step before the reset would record nothing.
    previous_ParNo = -1;
    previous_Desc = -1;
    if (Reseted) return;
    Reseted = true;
    DATA_U = QByteArray();
    DATA_R = QByteArray();
    undoCaption(QStringLiteral("Can't Undo "));
    redoCaption(QStringLiteral("Can't Redo "));
}

void newUpdateModule::newHistory() {
    if (UNDO_PARAM) UNDO_PARAM->ResetTotal();
}

void newUpdateModule::newHistoryIfReplaced(const QByteArray& before) {
    const auto& edit = Declaration_Module::EVL_EDIT;
    // Any difference in the block, or no edit buffer at all, starts a new history.
    if (!edit || edit->Data != before) newHistory();
}

namespace {
StateReset::Entry resetUndo{"newUpdateModule", StateReset::restoreInitial(newUpdateModule::UNDO_PARAM)};
}  // namespace
