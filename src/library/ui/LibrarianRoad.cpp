#include "library/ui/LibrarianRoad.h"

#include "library/NewLibrary_Module.h"
#include "library/ui/SNAP.h"
#include "library/ui/WinPrgSend.h"

#include <array>
#include <memory>

namespace LibrarianRoad {

Registration install() {
    auto parts = std::make_shared<std::array<Registration, 3>>();
    (*parts)[0] = NewLibrary_Module::install();
    (*parts)[1] = WinPrgSend::install();
    (*parts)[2] = SNAP::install();
    return Registration([parts] {
        for (auto it = parts->rbegin(); it != parts->rend(); ++it) it->release();
    });
}

}  // namespace LibrarianRoad
