/*
 * Gathers every picture: screen pictures first, then panels, then controls.
 */
#include "Artwork.h"

namespace Artwork {

std::vector<Picture> allPictures() {
    std::vector<Picture> out;
    addScreenPictures(out);
    addPanelPictures(out);
    addControlPictures(out);
    return out;
}

}  // namespace Artwork
