#pragma once
// The font names the painters ask for ("Arial", "Helvetica", "System") are
// mapped to one installed metric-compatible family, so that text widths,
// and the centring that depends on them, are the same on every machine.

#include <QString>

namespace Fonts {
// The family the named fonts are drawn with ("Liberation Sans" when it is
// installed, see scripts/deps.sh).
inline const QString kMetricFamily = QStringLiteral("Liberation Sans");

// Registers the substitutions once; later calls do nothing. Needs a
// QGuiApplication.
void installSubstitutes();
}  // namespace Fonts
