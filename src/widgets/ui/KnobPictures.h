#pragma once
// The knob film strips and the small drop shadow, cut once at start-up from
// the shipped pictures and read by every knob and shadow painter.

#include "widgets/ui/KnobMask.h"

#include <QImage>
#include <QRect>

namespace Additions_Module {
// 61 frames of 52 x 52 at a 70-pixel pitch.
inline QImage KnobFilmImage_sm;
// 60 frames of 120 x 120 at a 120-pixel pitch (the cutoff knob).
inline QImage KnobFilmImage_lg;
inline constexpr int SmallFramePitch = 70;
inline constexpr int SmallFrameCount = 61;
inline constexpr int LargeFramePitch = 120;
inline constexpr int LargeFrameCount = 60;
}  // namespace Additions_Module

namespace Declaration_Module {
inline QImage ShadowSm;
}  // namespace Declaration_Module

namespace KnobPictures {
// Builds the three pictures. A missing or broken "BackPack" leaves the strips
// null (knobs then draw without a picture) and returns false; start-up goes on.
bool Load_Knob_PH();
// The same, split so the start-up goes on meanwhile: the strips and the
// shadow are decoded on the picture thread, and the first painter that needs
// them calls knobPicturesReady, which waits for the worker and finishes the
// cut (and does nothing when no cut is pending).
void Load_Knob_PH_Begin();
void knobPicturesReady();

// Where the painters draw frame `index` of the large strip from: the strip
// (the launch's cut finished first, where one is pending) and the frame's
// place in it.
struct Frame {
    const QImage* picture;
    QRect source;
};
Frame largeFrame(int index);

}  // namespace KnobPictures
