#pragma once
// The frame of the main window put together: the top bar, the editor
// container and the two wooden strips on a host widget, placed for its size.
//
// The main window builds and places its own frame; this class puts the frame
// on any host for the frame's tests and gallery pages, standing in behind
// FrameLinks for the main window's views. The arrangement of the editor page
// lives here and is shared with the main window.

#include "base/Port.h"
#include "base/ViewHooks.h"
#include "editor/ui/FrameLinks.h"

#include <QObject>
#include <functional>
#include <memory>

class QWidget;
class TopFrame;
class VoicesCont;
class Wood_Class;

class EditorFrame : public QObject, public FrameLinks {
public:
    static constexpr int kTopBarHeight = 22;

    explicit EditorFrame(QWidget* host);
    ~EditorFrame() override;

    VoicesCont* VOC;
    TopFrame* DSPL;
    Wood_Class* WoodL;
    Wood_Class* WoodR;
    int Display_Type = 0;
    int dispIndex = 0;

    // Places the top bar, the container and the strips for the host's size
    // (the host's owner calls it; nothing follows the host's resizes).
    void ResizeAll();
    // Joins the frame to the running editor: the transport's lamps and
    // on-line check, the edit buffer's envelope and display updates, the
    // buttons' arrangement and view commands. Ends with the frame.
    void join();

    // The editor page's arrangement at an index, shared with the main window:
    // the bank browser dimmed, view 2 asked for, the graphs placed, the two
    // section bars moved without an event and the editor panel shown.
    // Returns false for an index out of range (nothing moves).
    static bool arrange(VoicesCont& voc, TopFrame& top, Wood_Class& woodL, int index, int& dispIndex,
                        const std::function<void(int)>& organize);
    static void dimBrowser(VoicesCont& voc, bool on);
    // The edit buffer's screen updates that land on the editor container.
    static std::shared_ptr<ViewHooks> makeView(VoicesCont* voc);
    // The editor page joined to the rest while the registration lives: the
    // transport's front-panel values, the LFO panel's new places after a
    // model switch, and the command buttons' views (`arrange` takes the
    // arrangement command, which belongs to the page's owner).
    [[nodiscard]] static Registration joinPage(VoicesCont* voc, std::function<void(int)> arrange);

    // FrameLinks
    void ArrangeEdit(int index) override;
    void OrganizeEdit(int view) override;
    void set_PRX_DIMMER(bool on) override;
    int DispIndex() override { return dispIndex; }
    QWidget* editorPanel() override;

private:
    QWidget* host_;
    Registration links_;
    Registration joined_;
};
