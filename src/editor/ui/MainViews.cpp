// The main window's views and regions, for callers that know only the
// window: its frame switches the views and lays them out.

#include "editor/ui/EditX.h"
#include "editor/ui/EditorFrame.h"
#include "widgets/ui/CommandRegistry.h"

namespace P3_FunctionsModule {

namespace {
EditorFrame& frame() { return *EditX::existing()->frame(); }
}  // namespace

int ToolBarHeight() { return EditorFrame::kTopBarHeight; }
int Edit_Top() { return frame().Edit_Top(); }
int Edit_Left() { return frame().Edit_Left(); }
int Edit_Width() { return frame().Edit_Width(); }
int Edit_Height() { return frame().Edit_Height(); }
int Wood_Height() { return frame().Wood_Height(); }

void ResizeAll() {
    EditX* w = EditX::existing();
    if (!w || !w->frame()) return;  // still being built
    if (w->iLOADED)
        w->frame()->ResizeAll();
    else
        w->frame()->scaleWoods();
}

void OrganizeEdit(int view) {
    if (EditX* w = EditX::existing()) w->frame()->OrganizeEdit(view);
}

void ShowSequencer() { Commands::open(Window::PolySequencer, 0); }

}  // namespace P3_FunctionsModule
