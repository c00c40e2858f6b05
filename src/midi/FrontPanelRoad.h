#pragma once
// The front-panel controls' road out: volume as control change 7 on the
// global channel, the sequencer's run and record switches as their NRPNs,
// and bank and program through the program selection; each kept while the
// output reaches nothing (FrontPanelSends).

#include "base/Port.h"

namespace FrontPanelRoad {
// Joins the front-panel controls to the transport for as long as the
// registration lives.
[[nodiscard]] Registration install();
}  // namespace FrontPanelRoad
