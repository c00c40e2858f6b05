/*
 * Stores pad presets of four generator slots each as fixed-size byte records, and turns pad drags
 * into parameter writes. PadPresetClass holds the factory presets made in its constructor,
 * followed by any added from records. Pad_Drag maps each axis's slot to a parameter and scales the
 * pad position to that parameter's current maximum. It writes only when the parameter or value has
 * changed since the last drag.
 */
#include "perform/PadPresets.h"

#include "model/EditRoad.h"
#include "model/GeneratorSlots.h"
#include "model/Zud_2_Module.h"

namespace PadPresets {
namespace {

constexpr int kPadSize = 170;
constexpr int kNoSlotByte = 255;
constexpr int kLargestSlot = 10000;  // larger stored values read as none
// Where each axis's slot lies in the record, by Axis.
constexpr std::array<int, 4> kSlotAt{60, 80, 70, 90};

}  // namespace

QByteArray record(const Preset& p) {
    QByteArray r(kRecordSize, '\0');
    const QByteArray name = p.name.toLatin1().left(kNameBytes);
    std::copy(name.begin(), name.end(), r.begin());
    for (size_t a = 0; a < 4; ++a) {
        const int s = p.slots[a];
        const int at = kSlotAt[a];
        // Slots take two bytes, high byte first: slot 300 becomes 1 and 44, and -1 becomes 255
        // 255, which reads back as 65535 and so as none.
        r[at] = char(s < 0 ? kNoSlotByte : (s / 256) & 0xFF);
        r[at + 1] = char(s < 0 ? kNoSlotByte : s % 256);
    }
    return r;
}

bool fromRecord(const QByteArray& bytes, Preset* out) {
    if (bytes.size() < kRecordSize) return false;
    int last = -1;
    // The name ends at its last nonzero byte within kNameBytes, so trailing zero padding is
    // dropped.
    for (int i = 0; i < kNameBytes; ++i)
        if (bytes[i] != '\0') last = i;
    // Zero bytes before the last used one stay part of the name.
    out->name = QString::fromLatin1(bytes.constData(), last + 1);
    for (size_t a = 0; a < 4; ++a) {
        const int at = kSlotAt[a];
        const int s = quint8(bytes[at]) * 256 + quint8(bytes[at + 1]);
        out->slots[a] = s > kLargestSlot ? -1 : s;
    }
    return true;
}

PadPresetClass::PadPresetClass() {
    AddPreset(QStringLiteral("Effect"), 34, 35, 36, 37);
    AddPreset(QStringLiteral("Reverb"), 45, 42, 43, 41);
    AddPreset(QStringLiteral("Mixer"), 10, 1, 12, -1);
    AddPreset(QStringLiteral("Arp"), 117, 20, 119, 120);
    AddPreset(QStringLiteral("Oscillators"), 1, 5, 2, 6);
    AddPreset(QStringLiteral("Filter"), 19, 21, 20, 22);
    AddPreset(QStringLiteral("Envelope"), 23, 24, 36, 29);
    // Every preset at or below PST_Factory_Size is a factory preset; Pad_Add compares only against
    // presets after it.
    PST_Factory_Size = Size();
}

bool PadPresetClass::set_CurPad(int n) {
    if (n < 0 || n > Size()) return false;
    cur_ = n;
    return true;
}

QStringList PadPresetClass::names() const {
    QStringList out;
    for (const Preset& p : presets_) out << p.name;
    return out;
}

int PadPresetClass::parameter(Axis a) const { return GeneratorSlots::parameterOf(slot(a)); }

void PadPresetClass::AddPreset(const QString& name, int xa, int xb, int ya, int yb) {
    presets_.push_back({name, {xa, xb, ya, yb}});
}

bool PadPresetClass::Pad_Add(const QByteArray& bytes) {
    Preset p;
    if (!fromRecord(bytes, &p)) return false;
    // An added record whose name and slots both equal an earlier added preset selects that preset
    // instead of adding a copy.
    for (int i = PST_Factory_Size + 1; i <= Size(); ++i) {
        const Preset& q = presets_[size_t(i)];
        if (q.name == p.name && q.slots == p.slots) {
            cur_ = i;
            return true;
        }
    }
    presets_.push_back(p);
    cur_ = Size();
    return true;
}

int padValue(int position, int max) {
    // A negative max means the axis has no parameter; the negated position still lets Pad_Drag
    // notice movement.
    if (max < 0) return -position;
    const float scale = float(double(max) / double(kPadSize));
    // With max 127, position 85 gives 127/170 × 85 = 63.5, which is truncated to 63.
    return int(float(double(position) * double(scale)));
}

bool Pad_Drag(PadMemory& memory, const PadPresetClass& presets, int x, int y) {
    memory.padX = x;
    memory.padY = y;
    bool changed = false;
    for (Axis a : {XA, XB, YA, YB}) {
        const int p = presets.parameter(a);
        // The Y axes are inverted, so the top of the pad gives the highest value.
        const int position = a == XA || a == XB ? x : kPadSize - y;
        const int v = padValue(position, p >= 0 ? Zud_2_Module::face(p).Max : -1);
        // An axis whose parameter and value both match the last drag is skipped, so it writes
        // nothing.
        if (p == memory.lastParameter[size_t(a)] && v == memory.lastValue[size_t(a)]) continue;
        memory.lastParameter[size_t(a)] = p;
        memory.lastValue[size_t(a)] = v;
        changed = true;
        if (p >= 0) EditRoad::write(p, v);
    }
    return changed;
}

}  // namespace PadPresets
