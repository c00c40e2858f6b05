/*
 * Joins the librarian's parts under one registration: the library module, program sending, the
 * snapshot window, and the rename dialog's access to library names and snapshots.
 */
#include "library/ui/LibrarianRoad.h"

#include "library/NewLibrary_Module.h"
#include "library/QSnapShots.h"
#include "library/ui/SNAP.h"
#include "library/ui/WinPrgSend.h"
#include "widgets/ui/renwin.h"

#include <array>
#include <memory>

namespace LibrarianRoad {

namespace {
// The rename dialog's road to snapshots and library entries.
class Renames : public RenameSources {
public:
    QString libraryName(int category, int index) override {
        // Without a library object, names read as empty and renames are ignored.
        return NewLibrary_Module::PLIB ? NewLibrary_Module::PLIB->get_Name(category, index) : QString();
    }
    void setLibraryName(int category, int index, const QString& name) override {
        if (NewLibrary_Module::PLIB) NewLibrary_Module::PLIB->set_Name(category, index, name);
    }
    // The rename dialog sees only snapshots that hold a whole block.
    ProgramPtr snapshot(int index) override { return QSnapShots::usable(index); }
};
}  // namespace

Registration install() {
    auto parts = std::make_shared<std::array<Registration, 4>>();
    (*parts)[0] = NewLibrary_Module::install();
    (*parts)[1] = WinPrgSend::install();
    (*parts)[2] = SNAP::install();
    (*parts)[3] = renameSources.install(std::make_shared<Renames>());
    return Registration([parts] {
        // Releases happen in the reverse order of installing, so the rename sources go first and
        // the library module last.
        for (auto it = parts->rbegin(); it != parts->rend(); ++it) it->release();
    });
}

}  // namespace LibrarianRoad
