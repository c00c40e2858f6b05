#pragma once
// The frame of the main window put together: the top bar, the editor
// container and the two wooden strips on a host widget, placed for its size.
//
// Until the main window's views and the editor page's arrangement exist, this
// class stands in for them behind FrameLinks: it records the arrangement
// index, keeps the section bars in step, shows the editor panel and switches
// between the program editor and the bank browser.

#include "app/ViewHooks.h"
#include "base/Port.h"
#include "editor/ui/FrameLinks.h"

#include <QObject>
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

    // Places the top bar, the container and the strips for the host's size.
    void ResizeAll();
    // Joins the frame to the running editor: the transport's lamps and
    // on-line check, the edit buffer's envelope and display updates, the
    // buttons' arrangement and view commands. Ends with the frame.
    void join();

    // FrameLinks
    void ArrangeEdit(int index) override;
    void OrganizeEdit(int view) override;
    void set_PRX_DIMMER(bool on) override;
    int DispIndex() override { return dispIndex; }
    QWidget* editorPanel() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* host_;
    Registration links_;
    Registration transport_;
    std::shared_ptr<ViewHooks> view_;
    bool joined_ = false;
};
