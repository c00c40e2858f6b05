#pragma once
// Stand-ins for the main window's panels and windows that are built
// elsewhere: the program genetics panel (with the real filter panel and the
// XY pad's stand-in), and the windows the menus open.
// Each offers only what the main window calls, so the real classes replace
// them one for one.

#include "base/Port.h"
#include "generators/ui/GenFilters_cont.h"
#include "generators/ui/PadControl.h"
#include "widgets/ui/MainWindowTools.h"

#include <QByteArray>
#include <QList>
#include <QWidget>
#include <array>

class QRN_program;

namespace MainStandIn {

// A generator panel (program genetics or morpher): a dark page with its
// title until the real panel lands.
class GeneratorPanel : public QWidget {
public:
    GeneratorPanel(const QString& title, QWidget* parent);
    bool Loaded = false;
    int openings = 0;      // OpenMe calls
    GenFilters_cont& GFT;  // a child of the panel
    PadControl PadC;
    void setBounds(int left, int top, int w, int h);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString title_;
};

class SndMutCont : public GeneratorPanel {
public:
    explicit SndMutCont(QWidget* parent = nullptr);
    // The set-up leaves Loaded alone; the window sets it after the first show.
    void OpenMe() { ++openings; }
};

}  // namespace MainStandIn

// What the computer keyboard holds (subsystem of the performance surfaces):
// which key codes played a note or changed the octave or velocity, and the
// release of one of them.
class KeyPlayPort {
public:
    virtual ~KeyPlayPort() = default;
    virtual bool NOTE_KEY(int /*code*/) { return false; }
    virtual void PlayNoteOff(int /*code*/) {}
};
inline Port<KeyPlayPort> keyPlayPort;
