/*
 * Switches the main window to the global panel and back. Showing fits the panel to the area and
 * requests the global dump for the current bank and program; hiding parks it and may show the
 * reminder.
 */
#include "globals/ui/GlobalView.h"

#include "globals/ui/GlbWarning.h"
#include "globals/ui/Glob_Con.h"
#include "midi/KLR_MIDI_Module.h"
#include "midi/Program_Module.h"

namespace GlobalView {

void showGlobal(Glob_Con& panel, const QRect& area) {
    panel.setBounds(area.left(), area.top(), area.width(), area.height());
    panel.setVisible(true);
    KLR_MIDI_Module::Dump_Request(KLR_MIDI_Module::kRequestGlobals, Program_Module::Cur_SBn, Program_Module::Cur_SPr);
}

void hideGlobal(Glob_Con& panel) {
    // Read before hiding, so the reminder appears only when a shown view is left.
    const bool wasShown = !panel.isHidden();
    panel.setVisible(false);
    panel.move(panel.x(), kParkedTop);
    if (GlbNoShow != 0 || !wasShown) return;
    globalWarningPort().showWarning(panel.window());
}

}  // namespace GlobalView
