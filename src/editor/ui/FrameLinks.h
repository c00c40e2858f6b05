#pragma once
// What the editor frame asks of the parts around it: the editor page's
// arrangement, the main window's view switch, the bank browser's curtain and
// the rename dialog. The defaults do nothing; the main window installs the
// real ones (EditorFrame stands in for them until they exist).

#include "base/Port.h"

class QWidget;

class FrameLinks {
public:
    virtual ~FrameLinks() = default;
    // Arranges the editor page at an arrangement index.
    virtual void ArrangeEdit(int /*index*/) {}
    // Switches the main window to a view (1 banks, 2 program editor, ...).
    virtual void OrganizeEdit(int /*view*/) {}
    // Dims (true) or uncovers the bank browser.
    virtual void set_PRX_DIMMER(bool /*on*/) {}
    // The current arrangement index of the editor page.
    virtual int DispIndex() { return 0; }
    // The program editor panel, hidden and shown around a re-arrangement.
    virtual QWidget* editorPanel() { return nullptr; }
    // Opens the rename dialog on the edit buffer (mode "ED", bank 0, program 0).
    virtual void openRename() {}
};

inline Port<FrameLinks> frameLinks;
