#pragma once
// The frame of the main window, built in one place for the main window, its
// tests and the gallery: on a host widget (the window's content area) it
// makes, in stacking order, the editor container, the top bar, the program
// genetics and morpher panels (made at their first use), the two wooden
// strips, the splash panel and the global panel. It lays them out for the host's size, switches the view
// that fills the area below the top bar between the strips, arranges the
// editor page, and answers FrameLinks for as long as it lives.

#include "base/Port.h"
#include "base/ViewHooks.h"
#include "editor/ui/FrameLinks.h"

#include <QObject>
#include <QRect>
#include <functional>
#include <memory>

class Glob_Con;
class QWidget;
class TopFrame;
class VoicesCont;
class Wood_Class;
class IntroCon;
class MorpherCont;
class SndMutCont;

class EditorFrame : public QObject, public FrameLinks {
public:
    static constexpr int kTopBarHeight = 22;

    // Builds the frame's controls on the host, each at its opening place;
    // the view panels wait hidden.
    explicit EditorFrame(QWidget* host);
    ~EditorFrame() override;

    // The controls, in stacking order.
    VoicesCont* VOC;
    TopFrame* DSPL;
    // The genetics and morpher panels are made at their first use (a view
    // switch, a drop on the top offspring, a caller asking for them), each
    // then stacked in its place under the strips: most sessions never open
    // them, and building their lists and pads would slow every launch.
    SndMutCont* SndMut();
    MorpherCont* Morpher();
    Wood_Class* WoodL;
    Wood_Class* WoodR;
    IntroCon* IntroPanel;
    Glob_Con* GlbC;

    // The current view (P3_FunctionsModule::kBanks ... kGlobal); 0 before the
    // first switch.
    int Display_Type = 0;
    int dispIndex = 0;

    // The area below the top bar between the strips.
    int Edit_Top() const { return kTopBarHeight; }
    int Edit_Left() const;
    int Edit_Width() const;
    int Edit_Height() const;
    int Wood_Height() const;
    QRect viewRect() const;

    // Places the top bar and the view panel in sight for the host's size,
    // then the strips (the host's owner calls it; nothing follows the
    // host's resizes).
    void ResizeAll();
    // Both generators' settings files, as leaving their views writes them.
    void saveGenerators();
    // The strips alone, to the host's edges.
    void scaleWoods();
    void WoodR_Open();

    // Joins the frame to the running editor while the registration lives:
    // the transport's lamps and on-line check, the edit buffer's screen
    // updates, the panels' transport values, the LFO panel's places after a
    // model switch and the command buttons' views.
    [[nodiscard]] Registration join();

    // FrameLinks
    // The editor page's arrangement at an index: the bank browser dimmed,
    // the editor view asked for, the page arranged, the two section bars
    // moved without an event and the editor panel shown. Index 100 is
    // remembered and places nothing; other indices outside 0-21 do nothing.
    void ArrangeEdit(int index) override;
    // Switches the view: the banks asked for twice give way to the editor;
    // the view in place asked again does nothing.
    void OrganizeEdit(int view) override;
    void set_PRX_DIMMER(bool on) override;
    int DispIndex() override { return dispIndex; }
    QWidget* editorPanel() override;
    void openRename() override;

private:
    void showEdit(int mode);
    void showGenerator();
    void showMorpher();
    void showGlobalView();

    QWidget* host_;
    Registration links_;
    SndMutCont* sndMut_ = nullptr;
    MorpherCont* morpher_ = nullptr;
    // Drops on the top offspring before the genetics panel exists build it.
    Registration topOffspring_;
};
