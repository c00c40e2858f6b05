#pragma once
// The XY pad's presets: named sets of its four assignments (X-A, X-B, Y-A,
// Y-B), each a generator slot or -1 for none. Seven factory pads, presets
// added while the editor runs, the current one, and the 100-byte pad record
// that carries the current preset to a file and back:
//   0-59   the name's bytes (Latin-1), the rest 0
//   60-61  X-A slot, high byte then low byte; 255, 255 for none
//   70-71  Y-A slot     80-81  X-B slot     90-91  Y-B slot
//   every other byte 0

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace PadPresets {

inline constexpr int kRecordSize = 100;
inline constexpr int kNameBytes = 60;
enum Axis { XA, XB, YA, YB };

struct Preset {
    QString name;
    std::array<int, 4> slots{-1, -1, -1, -1};  // by Axis
};

// The record of one preset.
QByteArray record(const Preset& p);
// The preset a record holds; false for one shorter than 100 bytes.
bool fromRecord(const QByteArray& bytes, Preset* out);

class PadPresetClass {
public:
    PadPresetClass();

    // Index of the last factory pad (6).
    int PST_Factory_Size = 0;

    // Index of the last preset.
    int Size() const { return int(presets_.size()) - 1; }
    int current() const { return cur_; }
    // Makes preset n current; indexes outside the list are refused.
    bool set_CurPad(int n);
    const Preset& currentPreset() const { return presets_[size_t(cur_)]; }
    QStringList names() const;

    QString get_Pad_Name() const { return currentPreset().name; }
    int slot(Axis a) const { return currentPreset().slots[size_t(a)]; }
    // Writes the current preset's assignment, factory pads included.
    void setSlot(Axis a, int slot) { presets_[size_t(cur_)].slots[size_t(a)] = slot; }
    // The parameter index the current preset drives on that axis; -1 for none.
    int parameter(Axis a) const;

    void AddPreset(const QString& name, int xa, int xb, int ya, int yb);
    QByteArray Pad_Collect() const { return record(currentPreset()); }
    // Restores a record: the preset it holds becomes current. A record equal
    // to a preset already added at run time selects that one instead of
    // growing the list, so restoring the same pad again and again keeps one
    // entry. False (nothing changed) for a record shorter than 100 bytes.
    bool Pad_Add(const QByteArray& bytes);

private:
    std::vector<Preset> presets_;
    int cur_ = 0;
};

// The value a pad position gives a parameter of that maximum, in the
// instrument's single precision: position x (max / 170), truncated. An
// unassigned parameter (max < 0) gives -position.
int padValue(int position, int max);

// What one pad last applied: the crosshair and, for each of the four
// assignments, the parameter it last sent and the value. Each assignment is
// compared with its own last send, so a B assignment moves even while its
// axis's A value stands; one that has not sent its parameter yet (the pad's
// first use, a new assignment) sends it whatever the value, so the
// instrument always holds what the pad shows.
struct PadMemory {
    static constexpr int kNothingSent = -2;
    int padX = 0, padY = 0;
    std::array<int, 4> lastParameter{kNothingSent, kNothingSent, kNothingSent, kNothingSent};  // by Axis
    std::array<int, 4> lastValue{};                                                            // by Axis
};

// Evaluates the pad at (x, y), each 0-170, y from the top: the X axis gives
// x, the Y axis 170 - y. Every assigned value that differs from its last send
// is applied through the parameter's road (X-A, X-B, Y-A, Y-B in that order).
// True when any value changed, so the crosshair moves.
bool Pad_Drag(PadMemory& memory, const PadPresetClass& presets, int x, int y);

}  // namespace PadPresets
