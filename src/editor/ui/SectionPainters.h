#pragma once
// The painters of the section panels, chosen by panel number. Each draws in
// layers: the panel's artwork, the captions of chosen controls, extras of its
// own, then every listed control in list order. A painter only reads: which
// controls are shown and how they are captioned was settled beforehand
// (SectionPanels::settle), and the programmer lamps follow the current bank
// and program without their shown values being touched.

#include "widgets/ui/Pictures.h"

#include <QPainter>
#include <vector>

class Section_Class;

namespace SectionPainters {

void paint(QPainter& g, const Section_Class& panel);
// Starts making the scaled copies of these panel pictures at the current
// zoom, for a device pixel ratio (Pictures::prepareScaled), so that a first
// paint draws them without the pictures themselves being decoded or kept;
// the banner's tiles are read ahead too.
void prepareArtwork(const QStringList& fileNames, qreal dpr);
// The front-panel controls a panel carries, in their scaling order.
std::vector<int> frontPanelCodes(int panel);

// The banner's seven-segment glyphs: bank digit b (1-16), program tens and
// units, from the current bank and program.
struct DisplayDigits {
    int bank, tens, units;
    bool factory;
};
DisplayDigits displayDigits(int bank, int program);

// Where the banner's background tiles start for a width and zoom; the step
// is at least one pixel, so any zoom ends.
std::vector<int> bannerTiles(int width, float zoom);

}  // namespace SectionPainters
