// The patch-maker window as it opens, and after a few picks with a lock on.
#include "Gallery.h"

#include "generators/ui/GroupPrgClass.h"
#include "generators/ui/PatchMaker.h"
#include "generators/ui/PatchMakerControls.h"
#include "model/Declaration_Module.h"

#include <QTimer>

namespace {

std::unique_ptr<QWidget> patchMaker(bool picked) {
    Gallery::prepareEditor();
    auto w = std::make_unique<PatchMaker>();
    w->Event_Activate();
    if (picked) {
        // The picks change the edit buffer; the pages after this one show it.
        const QByteArray edit = Declaration_Module::EVL_EDIT->Data;
        w->BPMX_L->setON(true);
        w->GroupPrgA[0]->SelectItem(17, 3);
        w->GroupPrgA[5]->SelectItem(20, 9);
        w->GroupPrgA[13]->SelectItem(2, 11);
        w->Stat(PatchAssembly::hoverText(13, w->GroupPrgA[13]->choice()));
        w->TimerSend->stop();
        Declaration_Module::EVL_EDIT->SetData(edit);
    }
    return w;
}

static Gallery::Page openedPage{"patch-maker", [] { return patchMaker(false); }};
static Gallery::Page pickedPage{"patch-maker-picked", [] { return patchMaker(true); }};

}  // namespace
