#pragma once
// The pictures the main window draws for its first paint of the editor page,
// so the launch can decode them on a worker while the open sequence runs.
// A picture missing here is simply loaded at its first use.
#include <QStringList>

namespace FirstPagePictures {
QStringList names();
}  // namespace FirstPagePictures
