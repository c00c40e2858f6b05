#pragma once
// Stand-in for the XY pad the generator panels embed, until the pad is
// built: it keeps the 100-byte setting the generator files carry and the
// preset last chosen, and draws nothing.

#include <QByteArray>

namespace MainStandIn {

// SavePad gives the pad's setting, LoadPad puts a saved one back (without
// adding it to the preset list again), Set_Preset chooses a preset.
class PadControl {
public:
    QByteArray setting = QByteArray(100, '\0');
    int presets = 0;
    int preset = -1;
    QByteArray SavePad() const { return setting; }
    void LoadPad(const QByteArray& block) { setting = block; }
    void Set_Preset(int n) {
        if (n >= 0) preset = n;
    }
};

}  // namespace MainStandIn
