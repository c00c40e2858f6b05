#include "editor/Group_Module.h"
#include "base/StateReset.h"

#include <algorithm>
#include <cmath>

namespace Group_Module {

namespace {
enum class Column { A, B, None };

void put(int n, float left, float top, float width, float height) {
    GR_L[size_t(n)] = left;
    GR_T[size_t(n)] = top;
    GR_W[size_t(n)] = width;
    GR_H[size_t(n)] = height;
}

int edgeOf(Column col, int next) {
    if (col == Column::A) eLeftA[size_t(IncA++)] = next;
    if (col == Column::B) eLeftB[size_t(IncB++)] = next;
    return next;
}

// One placement step: the panel's rectangle, then its right edge recorded in
// its column and handed on as the next step's left edge.
int step(Column col, int n, int left, int top, float width, float height) {
    put(n, float(left), float(top), width, height);
    return edgeOf(col, int(std::trunc(double(left) + double(GR_W[size_t(n)]))));
}
}  // namespace

void set_Group_LTWH() {
    GR_L.fill(0);
    GR_T.fill(0);
    GR_W.fill(0);
    GR_H.fill(0);
    eLeftA.fill(0);
    eLeftB.fill(0);
    IncA = IncB = 0;

    // Column A, the upper row, from the output panel rightwards.
    int x = step(Column::A, 5, 0, 0, 96, 440);
    x = step(Column::A, 12, x, 0, 630, 200);
    x = step(Column::A, 3, x, 0, 292, 200);
    x = step(Column::A, 14, x, 0, 171, 200);
    x = step(Column::A, 15, x, 0, 174, 200);
    x = step(Column::A, 18, x, 0, 85, 200);
    // Effect over reverb in one column.
    put(10, float(x), 0, 618, 100);
    put(11, float(x), 100, 618, 100);
    x = edgeOf(Column::A, int(std::trunc(double(x) + double(GR_W[11]))));
    step(Column::A, 19, x, 0, 246, 200);

    // Column B, the lower row, starting right of the output panel.
    x = int(std::trunc(GR_W[5]));
    x = step(Column::B, 16, x, 200, 190, 240);
    x = step(Column::B, 17, x, 200, 190, 240);
    x = step(Column::B, 1, x, 200, 404, 240);
    x = step(Column::B, 2, x, 200, 199, 240);
    x = step(Column::B, 4, x, 200, 264, 240);
    // The routing strip and the envelopes share one picture: panel 7 starts
    // one pixel inside panel 6; panel 8 has nothing to show and is parked.
    put(6, float(x), 200, 101, 240);
    const int left7 = int(std::trunc(double(x) + double(GR_W[6]) - 1.0));
    put(7, float(left7), 200, 868, 240);
    put(8, float(left7 - 10000), 296, GR_W[7], 144);
    x = edgeOf(Column::B, int(std::trunc(double(left7) + double(GR_W[7]))));

    // Modulation continues the lower row's end but spans both rows.
    step(Column::A, 13, x, 0, 1064, 440);
    put(kBanner, 0, 440, 1000, 80);
    put(9, -1000, -1000, 100, 240);
    getTheLeft();
}

void getTheLeft() {
    eLeft.clear();
    eLeft.push_back(0);
    size_t j = 0, k = 0;
    for (int i = 0; i < kLastView; ++i) {
        const int a = j < eLeftA.size() ? eLeftA[j] : 0;
        const int b = k < eLeftB.size() ? eLeftB[k] : 0;
        if (a < b) {
            eLeft.push_back(a);
            ++j;
        } else {
            eLeft.push_back(b);
            ++k;
        }
    }
}

int scaled(float length, float zoom) { return int(std::trunc(length * zoom)); }

QPoint panelPosition(int panel, int view, float zoom) {
    const double x0 = eLeft.at(size_t(view));
    const int dx = int(std::trunc(double(GR_L[size_t(panel)]) - x0));
    const int dy = int(std::trunc(double(GR_T[size_t(panel)])));
    return {int(std::trunc(double(dx) * double(zoom))), int(std::trunc(double(dy) * double(zoom)))};
}

QPoint panelSize(int panel, float zoom) {
    return {scaled(GR_W[size_t(panel)], zoom), scaled(GR_H[size_t(panel)], zoom)};
}

int viewOfSection(int section) {
    if (section < kFirstPanel || section > kLastPanel || section == 9 || section == kBanner) return -1;
    // The envelopes (7, and 8 parked off the page) share panel 6's picture
    // and start one pixel inside it: show them from panel 6's edge.
    const int panel = (section == 7 || section == 8) ? 6 : section;
    const int left = int(std::trunc(GR_L[size_t(panel)]));
    for (int v = 0; v <= kLastUsedView && size_t(v) < eLeft.size(); ++v)
        if (eLeft[size_t(v)] == left) return v;
    return -1;
}

}  // namespace Group_Module

namespace {
StateReset::Entry resetLayout{"Group_Module",
                              StateReset::restoreInitial(Group_Module::GR_L, Group_Module::GR_T, Group_Module::GR_W,
                                                         Group_Module::GR_H, Group_Module::eLeftA, Group_Module::eLeftB,
                                                         Group_Module::IncA, Group_Module::IncB, Group_Module::eLeft)};
}  // namespace
