#pragma once
// The font names the painters ask for ("Arial", "Helvetica", "System") are
// mapped to one installed metric-compatible family, so that text widths,
// and the centring that depends on them, are the same on every machine.

#include <QString>

namespace Fonts {
// The family the named fonts are drawn with ("Liberation Sans" when it is
// installed, see scripts/deps.sh).
inline const QString kMetricFamily = QStringLiteral("Liberation Sans");

// Starts filling the font database on a worker, so that reading the
// system's font configuration overlaps the rest of the launch. Needs a
// QGuiApplication; later calls, and calls after the substitutions, do nothing.
void startLoading();
// Registers the substitutions once, waiting for the worker if one was
// started; later calls do nothing. Must come before the first named font is
// resolved (Qt keeps a resolved font), so the launch calls it before the
// first window is built. Needs a QGuiApplication.
void installSubstitutes();
// Waits for a worker that nobody waited for (the application object's end).
void finishLoading();
}  // namespace Fonts
