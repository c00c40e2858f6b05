#pragma once
// The editor page: where every section panel lies on the page (unscaled
// page pixels, by panel number), the left edges of the views and the maths
// the arrangement does with them. Computed once at start-up; the zoom itself
// (ScaleEdit) is kept with the preferences.

#include "base/Preferences_Module.h"

#include <QPoint>
#include <QSize>
#include <QSizeF>
#include <array>
#include <vector>

namespace Group_Module {

inline constexpr int kRectCount = 31;
inline constexpr int kFirstPanel = 1;
inline constexpr int kLastPanel = 20;
inline constexpr int kBanner = 20;
inline constexpr int kLastView = 21;      // eLeft holds views 0-21
inline constexpr int kLastUsedView = 13;  // the views the bars and menus offer
inline constexpr int kKeepHidden = 100;   // arrange nothing, remember the index

inline std::array<float, kRectCount> GR_L{}, GR_T{}, GR_W{}, GR_H{};
inline std::array<int, kRectCount> eLeftA{}, eLeftB{};
inline int IncA = 0, IncB = 0;
inline std::vector<int> eLeft;

// Fills the rectangles of panels 1-20, the two column lists and eLeft.
// Running it again gives the same page (the banner width back at 1000).
void set_Group_LTWH();
void getTheLeft();
// The section scroll bar's position -> the view it shows.
inline int GroupMap(int position) { return position; }

// A page length at a zoom, in single precision, truncated toward zero.
int scaled(float length, float zoom);
// The size a section panel's picture of `pixels` is drawn at, at a zoom: the
// pictures are drawn at 1.25 x the page, so 0.8 x their pixels at zoom 1.
inline QSizeF artworkSize(QSize pixels, double zoom) {
    return QSizeF(pixels.width() * 0.8 * zoom, pixels.height() * 0.8 * zoom);
}
// Where panel n sits on the editor panel for a view at a zoom.
QPoint panelPosition(int panel, int view, float zoom);
// The on-screen size of panel n at a zoom.
QPoint panelSize(int panel, float zoom);
// The view whose left edge is panel n's left edge, so the section is on
// screen; -1 for a section without a panel on the page.
int viewOfSection(int section);

}  // namespace Group_Module
