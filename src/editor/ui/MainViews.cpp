// The main window's views and regions: which panel fills the area below the
// top bar, where the parked panels wait, and the layout at every size.

#include "base/StateReset.h"
#include "editor/ui/EditX.h"
#include "editor/ui/MainStandIns.h"
#include "editor/ui/TopFrame.h"
#include "editor/ui/VoicesCont.h"
#include "editor/ui/Wood_Class.h"
#include "globals/ui/Glob_Con.h"
#include "globals/ui/GlobalView.h"
#include "model/Declaration_Module.h"

namespace P3_FunctionsModule {

namespace {
StateReset::Entry resetViews{"P3_FunctionsModule", [] {
                                 Display_Type = 0;
                                 iLOADED = false;
                             }};

EditX& win() { return *EditX::existing(); }
QWidget& area() { return *win().surface(); }
QRect viewRect() { return {Edit_Left(), Edit_Top(), Edit_Width(), Edit_Height()}; }

void scaleWoods() {
    win().WoodL()->ScaleMe();
    win().WoodR()->ScaleMe();
}

void park(QWidget& panel, int top = kParked) {
    panel.setVisible(false);
    panel.move(panel.x(), top);
}

void hideEdit() { park(*win().VOC()); }

void showEdit(int mode) {
    EditX& w = win();
    w.DSPL()->setBounds(Edit_Left(), 0, Edit_Width(), ToolBarHeight());
    if (mode == 0) w.VOC()->Show_Voice();
    if (mode == 1) w.VOC()->Show_Bank();
    const QRect r = viewRect();
    w.VOC()->set_VocBounds(r.left(), r.top(), r.width(), r.height());
    w.VOC()->setVisible(true);
    scaleWoods();
}

// A generator's settings go back to its file once they were loaded (or a
// load was tried) in this run.
void hideGeneratorPanel(MainStandIn::GeneratorPanel& panel, int fileCode) {
    GeneratParClass& gen = panel.GFT.GEN_OBJ;
    if (gen.Pref_Loaded) {
        gen.GF_PADSET = panel.PadC.SavePad();
        gen.File_Save_Instance(fileCode);
    }
    park(panel);
}

// Both generators read their settings once per run: reading them again at
// every show would put back the file's parents and pad over the user's.
void showGeneratorPanel(MainStandIn::GeneratorPanel& panel, int fileCode) {
    const QRect r = viewRect();
    panel.setBounds(r.left(), r.top(), r.width(), r.height());
    GeneratParClass& gen = panel.GFT.GEN_OBJ;
    if (!gen.Pref_Loaded) {
        if (gen.File_Load_Instance(fileCode)) {
            panel.GFT.LoadPref();
            panel.PadC.LoadPad(gen.GF_PADSET);
        }
        gen.Pref_Loaded = true;
    }
    panel.setVisible(true);
    scaleWoods();
}

void showGenerator() {
    MainStandIn::SndMutCont& panel = *win().SndMut();
    // The set-up fills the parent pickers; once done it is kept.
    if (!panel.Loaded) {
        panel.OpenMe();
        panel.Loaded = true;
    }
    showGeneratorPanel(panel, GeneratParClass::kGeneticsFile);
}

void showMorpher() {
    MainStandIn::MorpherCont& panel = *win().Morpher();
    if (!panel.Loaded) panel.OpenMe();
    showGeneratorPanel(panel, GeneratParClass::kMorpherFile);
}

void showGlobalView() {
    P3_FunctionsModule::showGlobal(*win().GlbC(), viewRect());
    scaleWoods();
}
}  // namespace

int ToolBarHeight() { return 22; }
int Edit_Top() { return ToolBarHeight(); }
int Edit_Left() { return win().WoodR()->width(); }
int Edit_Width() { return area().width() - 2 * win().WoodL()->width(); }
int Edit_Height() { return area().height() - ToolBarHeight(); }
int Wood_Height() { return area().height(); }

void ResizeAll() {
    EditX* w = EditX::existing();
    if (!w || !w->WoodR()) return;  // still being built
    if (!iLOADED) {
        scaleWoods();
        return;
    }
    if (w->IntroPanel()->isVisible()) w->IntroPanel()->HideMe();
    w->DSPL()->setBounds(Edit_Left(), 0, Edit_Width(), ToolBarHeight());
    const QRect r = viewRect();
    if (!w->VOC()->isHidden()) w->VOC()->set_VocBounds(r.left(), r.top(), r.width(), r.height());
    if (!w->SndMut()->isHidden()) w->SndMut()->setBounds(r.left(), r.top(), r.width(), r.height());
    if (!w->Morpher()->isHidden()) w->Morpher()->setBounds(r.left(), r.top(), r.width(), r.height());
    if (!w->GlbC()->isHidden()) w->GlbC()->setBounds(r.left(), r.top(), r.width(), r.height());
    scaleWoods();
}

void OrganizeEdit(int view) {
    if (!EditX::existing()) return;
    if (Display_Type == kBanks && view == kBanks) {
        win().ArrangeEdit(0);
        return;
    }
    if (view == Display_Type) return;
    // Stored first: the editor's own arrangement asks for view 2 from inside
    // this switch and must find it current. Each test below reads it anew.
    Display_Type = view;
    if (view != kBanks && view != kEditor) hideEdit();
    if (Display_Type != kGenetics) hideGeneratorPanel(*win().SndMut(), GeneratParClass::kGeneticsFile);
    if (Display_Type != kMorpher) hideGeneratorPanel(*win().Morpher(), GeneratParClass::kMorpherFile);
    if (Display_Type != kGlobal) hideGlobal(*win().GlbC());
    if (Display_Type == kEditor) showEdit(0);
    if (Display_Type == kBanks) showEdit(1);
    if (Display_Type == kGenetics) showGenerator();
    if (Display_Type == kMorpher) showMorpher();
    if (Display_Type == kGlobal) showGlobalView();
}

void ShowSequencer() { mainWindowTools().SeqGP_ShowMe(0); }

}  // namespace P3_FunctionsModule
