// The editor frame's geometry: zoom grid, container sides, navigation bar,
// top bar and selector bar, wooden strips.

#include "banks/ui/PRBK_cont.h"
#include "base/Preferences_Module.h"
#include "editor/ui/But_Qrn.h"
#include "editor/ui/EditACon.h"
#include "editor/ui/EditorFrame.h"
#include "editor/ui/Hor_ScrollClass.h"
#include "editor/ui/ParBar.h"
#include "editor/ui/ScrollCont.h"
#include "editor/ui/StatusLabel.h"
#include "editor/ui/TopFrame.h"
#include "editor/ui/VoicesCont.h"
#include "editor/ui/Wood_Class.h"
#include "widgets/ui/HorScrollClass.h"
#include "widgets/ui/LscrollClass.h"
#include "widgets/ui/QrNBut.h"

#include <gtest/gtest.h>
#include <QListWidget>
#include <QWidget>
#include <memory>

namespace {

// A main window's content area with the frame on it, at zoom 1.
struct FrameRig {
    // host stands in for the window's content area. The frame is parented to it, so Qt deletes the
    // frame with host.
    QWidget host;
    EditorFrame* frame;
    // The default 1254 by 670 gives a container width of 1210, which is 1254 less 22 on each side.
    explicit FrameRig(int w = 1254, int h = 670, float zoom = 1.0f) {
        // ScaleEdit is reset before building, so a zoom left by an earlier case does not carry
        // into this rig.
        Group_Module::ScaleEdit = 1.0f;
        host.resize(w, h);
        frame = new EditorFrame(&host);
        // ScaleVoice is expected to set Group_Module::ScaleEdit, as the ZoomGrid cases assert
        // right after building.
        frame->VOC->ScaleVoice(zoom);
        frame->ResizeAll();
    }
    VoicesCont& voc() { return *frame->VOC; }
};

}  // namespace

struct ZoomCase {
    float from;
    bool in;
    float expected;
};

TEST(ZoomGrid, StepsOnTheDecimalGridWithinTheLimits) {
    // Zooming in snaps up to the next 0.05 step (0.37 becomes 0.40) and zooming out snaps down
    // (0.37 becomes 0.30). Both stop at 0.25 and 1.25. A zoom of 1.3, already above the top, is
    // left alone by zooming in, while zooming out from 1.5 steps to 1.45.
    const ZoomCase cases[] = {
        {1.0f, true, 1.05f},  {1.2f, true, 1.25f},   {1.25f, true, 1.25f}, {0.3f, false, 0.25f}, {0.25f, false, 0.25f},
        {0.37f, true, 0.40f}, {0.37f, false, 0.30f}, {1.3f, true, 1.3f},   {1.5f, false, 1.45f},
    };
    for (const ZoomCase& c : cases) {
        FrameRig rig(1254, 670, c.from);
        ASSERT_EQ(Group_Module::ScaleEdit, c.from);
        if (c.in)
            rig.voc().ZoomIn(0.05f);
        else
            rig.voc().ZoomOut(0.05f);
        // EXPECT_EQ on floats needs the exact float of each literal, so a step that misses the
        // grid by rounding fails here.
        EXPECT_EQ(Group_Module::ScaleEdit, c.expected) << c.from << (c.in ? " in" : " out");
        EXPECT_EQ(rig.voc().mSC, c.expected);
    }
}

TEST(ZoomGrid, ZoomInFrom100PutsTheScaleAt80Reading105) {
    FrameRig rig;
    rig.voc().ZoomIn(0.05f);
    ScrollCont* bar = rig.voc().Scroll_C();
    // The scale thumb reads (zoom - 0.25) * 100: 1.05 gives 80, 1.25 gives 100, and 0.5 gives 25.
    EXPECT_EQ(bar->HorScale()->mValue, 80);
    EXPECT_EQ(bar->HorScale_GetCaption(), "105%");
}

TEST(ZoomGrid, TwentyStepsFromTheBottomLandExactlyOnTheTopAndStop) {
    FrameRig rig(1254, 670, 0.25f);
    // Going from 0.25 to 1.25 takes 20 steps of 0.05. The five extra presses must leave the zoom
    // at the top.
    for (int i = 0; i < 25; ++i) rig.voc().ZoomIn(0.05f);
    EXPECT_EQ(Group_Module::ScaleEdit, 1.25f);
    EXPECT_EQ(rig.voc().Scroll_C()->HorScale()->mValue, 100);
    for (int i = 0; i < 25; ++i) rig.voc().ZoomOut(0.05f);
    EXPECT_EQ(Group_Module::ScaleEdit, 0.25f);
}

TEST(ZoomScale, DraggingTheScaleZoomsThroughTheContainer) {
    FrameRig rig;
    Hor_ScrollClass* scale = rig.voc().Scroll_C()->HorScale();
    // One unit of the scale is 0.01 of zoom. Position 125 gives 125 / 100 + 0.25 = 1.5, which is
    // past the top that ZoomIn stops at.
    scale->Increase(1);  // a press on the right end
    EXPECT_EQ(Group_Module::ScaleEdit, 1.01f);
    scale->SetPosition(125, true);
    EXPECT_EQ(Group_Module::ScaleEdit, 1.5f);
    EXPECT_EQ(rig.voc().Scroll_C()->HorScale_GetCaption(), "150%");
}

struct LayoutCase {
    int windowHeight;
    float zoom;
    QRect editor;
    QRect browser;
    bool browserShown;
};

TEST(EditorContainer, EditorOnTopBarAtTheBottomBrowserInAGapAbove100) {
    // The container gets the window less the 22-pixel top bar, less 22 at each side.
    const LayoutCase cases[] = {
        {670, 1.0f, {0, 0, 1210, 520}, {0, 520, 1210, 112}, true},
        {670, 1.25f, {0, 0, 1210, 650}, {0, -10000, 1210, 0}, false},
        {658, 1.0f, {0, 0, 1210, 520}, {0, -10000, 1210, 100}, false},  // gap of exactly 100
        {659, 1.0f, {0, 0, 1210, 520}, {0, 520, 1210, 101}, true},
    };
    for (const LayoutCase& c : cases) {
        FrameRig rig(1254, c.windowHeight, c.zoom);
        VoicesCont& voc = rig.voc();
        const int h = c.windowHeight - 22;
        EXPECT_EQ(voc.geometry(), QRect(22, 22, 1210, h));
        EXPECT_EQ(voc.EdP()->geometry(), c.editor) << c.windowHeight << " " << c.zoom;
        EXPECT_FALSE(voc.EdP()->isHidden());
        EXPECT_EQ(voc.Scroll_C()->geometry(), QRect(0, h - 16, 1210, 16));
        EXPECT_FALSE(voc.Scroll_C()->isHidden());
        EXPECT_EQ(voc.PRX()->geometry(), c.browser) << c.windowHeight << " " << c.zoom;
        EXPECT_EQ(!voc.PRX()->isHidden(), c.browserShown);
        // In the editor view the browser is dimmed whether it is shown or not.
        EXPECT_TRUE(voc.PRX()->dimmed);
    }
}

TEST(EditorContainer, BankSideShowsTheBrowserAloneUncoveredAlsoAfterAZoom) {
    FrameRig rig;
    // OrganizeEdit(1) toggles V_Mode. The bank side hides the editor and the bar and gives the
    // browser the whole 1210 by 648, undimmed.
    rig.frame->OrganizeEdit(1);
    VoicesCont& voc = rig.voc();
    EXPECT_EQ(voc.V_Mode, 1);
    EXPECT_TRUE(voc.EdP()->isHidden());
    EXPECT_TRUE(voc.Scroll_C()->isHidden());
    EXPECT_EQ(voc.PRX()->geometry(), QRect(0, 0, 1210, 648));
    EXPECT_FALSE(voc.PRX()->dimmed);
    // A zoom on the bank side still moves the scale thumb to 25 but must not bring the editor
    // back.
    voc.ScaleVoice(0.5f);
    EXPECT_TRUE(voc.EdP()->isHidden());
    EXPECT_EQ(voc.PRX()->geometry(), QRect(0, 0, 1210, 648));
    EXPECT_EQ(voc.Scroll_C()->HorScale()->mValue, 25);
    rig.frame->OrganizeEdit(1);  // asked again: back to the editor
    EXPECT_EQ(voc.V_Mode, 0);
    EXPECT_FALSE(voc.EdP()->isHidden());
}

TEST(EditorContainer, TheSameFactorAgainChangesNothing) {
    FrameRig rig;
    Hor_ScrollClass* scale = rig.voc().Scroll_C()->HorScale();
    // The thumb is set to 10 away from its zoom, so it moves if ScaleVoice acts on an unchanged
    // factor.
    scale->SetValue(10);  // a stale thumb shows whether the container moved it
    rig.voc().ScaleVoice(1.0f);
    EXPECT_EQ(scale->mValue, 10);
    EXPECT_FALSE(rig.voc().EdP()->isHidden());
}

TEST(NavigationBar, BarsShareTheWidthAndTheTogglesStayHidden) {
    FrameRig rig;
    ScrollCont* bar = rig.voc().Scroll_C();
    // The section bar and the scale split the 1210 width: 1052 from x 1, then 156 from x 1053.
    EXPECT_EQ(bar->HorEScr()->geometry(), QRect(1, 0, 1210 - 158, 15));
    EXPECT_EQ(bar->HorScale()->geometry(), QRect(1210 - 157, 0, 156, 15));
    EXPECT_TRUE(bar->TOGGLE_AB()->isHidden());
    EXPECT_TRUE(bar->TOGGLE_HVx()->isHidden());
    EXPECT_EQ(bar->TOGGLE_AB()->Caption, "VIEW A");
    EXPECT_EQ(bar->TOGGLE_HVx()->Caption, "VERTICAL");
}

TEST(NavigationBar, TheSectionCaptionNamesTheColumnInView) {
    const std::pair<int, const char*> cases[] = {
        {0, ""},          {1, "LFO / GLIDE"},      {3, "OSCILLATORS"}, {4, ""},  {5, "MIXER"},
        {9, "ENVELOPES"}, {11, "EFFECT / REVERB"}, {13, "MODULATION"}, {14, ""}, {-1, ""},
    };
    for (const auto& [view, caption] : cases) EXPECT_EQ(ScrollCont::sectionCaption(view), caption) << view;
}

TEST(NavigationBar, AStepOnTheSectionBarArrangesThePageAndBothBarsFollow) {
    FrameRig rig;
    ScrollCont* nav = rig.voc().Scroll_C();
    // A step on the navigation bar changes the display index and also moves the top selector bar's
    // scroll.
    nav->HorEScr()->Increase(1);
    EXPECT_EQ(rig.frame->DispIndex(), 1);
    EXPECT_EQ(rig.frame->DSPL->ParamBar()->HorScr()->Value, 1);
    // ArrangeEdit sets both bars to the same index directly.
    rig.frame->ArrangeEdit(10);  // from a button: moves both without a Changed
    EXPECT_EQ(nav->HorEScr()->mValue, 10);
    EXPECT_EQ(rig.frame->DSPL->ParamBar()->HorScr()->Value, 10);
}

TEST(TopBar, SelectorBarStretchesToTheRightEdge) {
    TopFrame top;
    top.setBounds(0, 0, 1156, 22);
    // In a 1156-wide top bar, the selector bar takes 831 and its scroll bar 372.
    EXPECT_EQ(top.ParamBar()->width(), 831);
    EXPECT_EQ(top.ParamBar()->HorScr()->width(), 372);
    const int resizes = top.resizes;
    top.setBounds(0, 0, 1156, 22);
    EXPECT_EQ(top.resizes, resizes) << "an unchanged placement raises no resize";
    ParBar& bar = *top.ParamBar();
    bar.HorScr()->resize(301, 15);
    bar.resize(475, 15);
    // The width 475 with a 301 scroll leaves the scroll at 301, while 476 cuts it to 17. The
    // expected widths come only from these two cases.
    bar.Event_Resized();
    EXPECT_EQ(bar.HorScr()->width(), 301) << "room of 16 leaves the scroll bar";
    bar.resize(476, 15);
    bar.Event_Resized();
    EXPECT_EQ(bar.HorScr()->width(), 17);
}

TEST(TopBar, ButtonsCarryTheirCommandsAndTheStatusLinesStayHidden) {
    TopFrame top;
    top.setBounds(22, 0, 1500, 22);
    EXPECT_EQ(top.BUTB()->Caption, "BANKS");
    EXPECT_EQ(top.BUTB()->CommandFlag, 99);
    EXPECT_EQ(top.BUTM()->CommandFlag, 1061);
    EXPECT_EQ(top.BUTG()->CommandFlag, 106);
    for (StatusLabel* s : {top.StatT(), top.StatR()}) {
        EXPECT_TRUE(s->isHidden());
        // The status lines are hidden and also moved to y -500.
        EXPECT_EQ(s->y(), -500);
    }
    EXPECT_TRUE(top.LBUG()->isHidden());
    const ParBar& bar = *top.ParamBar();
    const std::pair<int, const char*> visible[] = {
        {0, "OSC / LFO"}, {1, "MIXER"}, {3, "ENVELOPES"}, {4, "MODULATION"}, {5, "SEQUENCER"}};
    for (const auto& [i, caption] : visible) {
        EXPECT_EQ(bar.BUT(i)->Caption, caption);
        EXPECT_EQ(bar.BUT(i)->y(), 0);
    }
    EXPECT_EQ(bar.BUT(3)->CommandFlag, 1010);
    EXPECT_LT(bar.BUTA()->y(), 0) << "CHANGED lies out of sight";
}

TEST(WoodenStrips, StandAtTheWindowEdgesAsHighAsTheWindow) {
    FrameRig rig;
    EXPECT_EQ(rig.frame->WoodL->geometry(), QRect(0, 0, 22, 670));
    // The right strip starts at 1254 - 22 = 1232. Both strips are the full 670 high.
    EXPECT_EQ(rig.frame->WoodR->geometry(), QRect(1232, 0, 22, 670));
    EXPECT_TRUE(rig.frame->WoodL->LS()->isHidden());
    rig.frame->WoodR->woodType = 2;
    // Rescaling after a change of woodType keeps the strip at its right-edge x.
    rig.frame->WoodR->ScaleMe();
    EXPECT_EQ(rig.frame->WoodR->x(), 1232);
}

TEST(SelectorBar, ScrollingFromTheBankViewShowsTheEditorFirst) {
    FrameRig rig;
    rig.frame->OrganizeEdit(1);
    ASSERT_TRUE(rig.voc().EdP()->isHidden());
    // Scrolling the selector bar from the bank side switches back to the editor. The display type,
    // the display index and the navigation bar all land on 2.
    rig.frame->DSPL->ParamBar()->HorScr()->Increase(2);
    EXPECT_EQ(rig.frame->Display_Type, 2);
    EXPECT_FALSE(rig.voc().EdP()->isHidden());
    EXPECT_EQ(rig.frame->DispIndex(), 2);
    EXPECT_EQ(rig.voc().Scroll_C()->HorEScr()->mValue, 2);
}
