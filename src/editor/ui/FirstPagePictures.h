#pragma once
// The pictures the main window draws for its first paint of the editor page,
// so the launch can have them ready while the open sequence runs and the
// window is built. A picture missing here is simply loaded at its first use.
#include <QStringList>

namespace FirstPagePictures {
// The section backgrounds, drawn from copies at the zoom
// (SectionPainters::prepareArtwork): the zoom is known once the settings are read.
QStringList backgrounds();
// The other pictures, drawn as they are (Pictures::prefetch).
QStringList names();
}  // namespace FirstPagePictures
