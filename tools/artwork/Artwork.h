#pragma once
// Every picture the editor paints with, drawn by our own code.

#include <QImage>
#include <QString>
#include <vector>

namespace Artwork {

struct Picture {
    QString file;  // bare file name in the Resources folder; .png or .bmp
    QImage image;
    // Where not empty, a copy scaled to this size is shipped beside the
    // picture (ResourceFiles::scaledCopyName), made from the decoded file as
    // the editor would scale it, so that the launch need not scale it.
    QSize scaledCopy{};
};

// Knob film strips: 61 frames of 52 x 52 at a pitch of 70, and 60 frames of
// 120 x 120 at a pitch of 120; frame 0 shows the lowest value.
inline constexpr int kSmallFrames = 61, kSmallPitch = 70, kSmallSize = 52;
inline constexpr int kLargeFrames = 60, kLargeSize = 120;
// Where the knob sits in its frame: high and clear of the frame's lowest
// rows, which are the value text's (the painters put it on the frame's
// bottom edge) and, for the octave selectors, the caption's.
inline constexpr double kSmallKnobCentreY = 20, kSmallKnobRadius = 18.5;
inline constexpr double kLargeKnobCentreY = 54, kLargeKnobRadius = 52;
QImage smallKnobStrip();
QImage largeKnobStrip();

void addControlPictures(std::vector<Picture>& out);  // lamps, buttons, scroll bars, knobs, piano
void addPanelPictures(std::vector<Picture>& out);    // section panels, banner, display digits
void addScreenPictures(std::vector<Picture>& out);   // splash, backgrounds, list rows, graphs

std::vector<Picture> allPictures();

// One sheet showing every picture with its name, for judging the look.
QImage contactSheet(const std::vector<Picture>& pictures, const QImage& smallStrip, const QImage& largeStrip);

}  // namespace Artwork
