// The editor's state for the pages: the open sequence without MIDI ports.
#include "Gallery.h"

#include "app/AppLifecycle.h"
#include "app/ui/CompositionRoot.h"
#include "model/Declaration_Module.h"

namespace Gallery {

// The list is built on the first call and shared after that. Its 16 entries cover callers that
// index it by a program number from 0 to 15.
const std::vector<DemoProgram>& demoPrograms() {
    static const std::vector<DemoProgram> programs = {
        {"Warm Strings", 4}, {"Glass Bells", 19},  {"Acid Bass 303", 11}, {"Slow Sweep Pad", 2},
        {"Arp Machine", 25}, {"Brass Stab", 13},   {"Hollow Lead", 5},    {"Sub Rumble", 12},
        {"Vox Choir", 18},   {"Noise Sweep", 23},  {"Organ Drawbar", 3},  {"Sync Lead", 8},
        {"Soft Keys", 1},    {"Evolving Air", 15}, {"Metal Perc", 22},    {"Harmonic Drift", 20}};
    return programs;
}

const std::vector<DemoProgram>& demoPads() {
    static const std::vector<DemoProgram> pads = {
        {"Slow Sweep Pad", 2}, {"Dark Pad", 2}, {"Unison Pad", 2}, {"Glass Pad", 2}, {"Arp Pad", 2}};
    return pads;
}

void prepareEditor() {
    // The open sequence runs once per process. Every later page inherits whatever state the
    // earlier pages left, which is why pages restore the edit buffer they change.
    static bool done = false;
    if (done) return;
    done = true;
    // Kept for the gallery's run, as main keeps it for the editor's.
    static const Registration wiring = CompositionRoot::install();
    App::Event_Open();
}

// Walks 32 banks of 16 programs and leaves any slot that already holds a program with a block.
// Every other slot gets a new program built from a zeroed block carrying the padded name and the
// category byte.
void fillEmptySlots(const std::function<QByteArray(int bank, int program)>& name,
                    const std::function<int(int bank, int program)>& category,
                    const std::function<void(QByteArray& block, int bank, int program)>& vary) {
    for (int b = 0; b < 32; ++b)
        for (int p = 0; p < 16; ++p) {
            auto& slot = Declaration_Module::TX5_PROG[size_t(b)][size_t(p)];
            if (slot && slot->hasBlock()) continue;
            QByteArray block(QRN_program::BlockSize, '\0');
            block.replace(QRN_program::NameOffset, QRN_program::NameLength, name(b, p).leftJustified(20, ' '));
            block[QRN_program::CategoryOffset] = char(category(b, p));
            // vary runs after the name and category are written, so it can overwrite any byte,
            // those two included.
            vary(block, b, p);
            slot = std::make_shared<QRN_program>();
            slot->SetData(block);
        }
}

}  // namespace Gallery
