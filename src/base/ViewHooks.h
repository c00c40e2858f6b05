#pragma once
// What the core asks of the screen, as a port: the main window (or the
// editor frame) installs its receiver and keeps the registration; tests
// install a recorder. Every method has an empty default, so a core routine
// can always call it.

#include "base/Port.h"

#include <QString>

class ViewHooks {
public:
    virtual ~ViewHooks() = default;
    // One parameter's change is not here: every view hears it through
    // ParameterEvents (model/ParameterEvents.h).
    // The whole edit buffer changed: redraw every panel and the display.
    virtual void showProgram() {}
    // A bank of the mirror changed (-1: all banks): refresh the bank grids and lists.
    virtual void refreshBankGrids(int /*bank*/) {}
    // A short status text (cleared by the view's own timer).
    virtual void showStatus(const QString& /*text*/) {}
    // One stage of an envelope graph moved: envelope 0 (EnvA) or 1 (EnvB),
    // stage 0 delay, 1 attack, 2 decay, 3 sustain, 4 release.
    virtual void showEnvelopeStage(int /*envelope*/, int /*stage*/, int /*value*/) {}
    // The display mirror shows a program: trimmed name, category, number text.
    virtual void showDisplay(const QString& /*name*/, const QString& /*category*/, const QString& /*number*/) {}
    // The undo history's captions for its undo and redo commands.
    virtual void showUndoCaption(const QString& /*text*/) {}
    virtual void showRedoCaption(const QString& /*text*/) {}
};

namespace View {
inline Port<ViewHooks> port;
}  // namespace View
