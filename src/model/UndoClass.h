#pragma once
// The undo history of the edit buffer, kept as whole-program snapshots: a
// step records the edit buffer's 4096-byte block before its change is made;
// undo puts the newest snapshot back and sends it, redo puts back what undo
// took away. Each stack is one byte run of snapshots, the oldest first.

#include <QByteArray>
#include <QString>
#include <array>
#include <memory>

class UndoClass {
public:
    static constexpr int SnapshotSize = 4096;
    // Past this many bytes (100 snapshots) the oldest ten go in one cut, so
    // the undo stack never holds more than 101 snapshots.
    static constexpr int MaxUndoBytes = 409600;
    static constexpr int TrimBytes = 40960;
    static constexpr int TrimSnapshots = TrimBytes / SnapshotSize;

    UndoClass() { Constructor(); }

    std::array<QString, 201> Description;  // caption of undo snapshot i
    QByteArray DATA_U;                     // undo stack
    int previous_ParNo = -1;
    int previous_Desc = -1;
    QByteArray DATA_R;  // redo stack, the newest last
    bool Reseted = false;

    void Reset();
    void Add_Param(int index);
    void Function_Undo();
    void Function_Redo();
    // Empties both stacks and forgets the last parameter and key recorded,
    // so the first change after it is a step of its own.
    void ResetTotal();
    void Constructor();
    void Add_mParams(int unused, const QString& caption);
    void Add_Once(int key, const QString& caption);
    void Add_Data(const QString& caption);

    int undoCount() const { return int(DATA_U.size() / SnapshotSize); }
    int redoCount() const { return int(DATA_R.size() / SnapshotSize); }

private:
    void Data_U_Add();
    void record(const QString& caption);
};

namespace newUpdateModule {
// The one history of the edit buffer, created by the start-up sequence.
inline std::shared_ptr<UndoClass> UNDO_PARAM;

// Another program replaced the edit buffer whole (chosen, loaded, or shown
// from the instrument): no step recorded on the program before applies to
// it, and an undo would put that program back under the current slot, so
// the history starts anew.
void newHistory();
// The same for a dump from the instrument just taken into the edit buffer,
// whose block was `before`: a dump that left the panel as it was (the edit
// buffer asked for by a Write or a Save) keeps the history.
void newHistoryIfReplaced(const QByteArray& before);
}  // namespace newUpdateModule
