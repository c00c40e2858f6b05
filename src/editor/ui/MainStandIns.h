#pragma once
// Stand-ins for the main window's panels and windows that are built
// elsewhere: the morpher panel, the generators' filter panel and XY pad, and the windows the menus open.
// Each offers only what the main window calls, so the real classes replace
// them one for one.

#include "base/Port.h"
#include "generators/GeneratParClass.h"
#include "widgets/ui/MainWindowTools.h"

#include <QByteArray>
#include <QList>
#include <QWidget>
#include <array>

class QRN_program;

namespace MainStandIn {

// The XY pad: SavePad gives its setting, LoadPad puts a saved one back
// (without adding it to the preset list again).
class PadControl {
public:
    QByteArray setting = QByteArray(100, '\0');
    int presets = 0;
    QByteArray SavePad() const { return setting; }
    void LoadPad(const QByteArray& block) { setting = block; }
};

// The parameter-exclusion filter panel and its generator.
class GenFilters_cont {
public:
    GeneratParClass GEN_OBJ;
    int prefLoads = 0;  // LoadPref calls
    int height = 556;   // as ResizeMe last set it
    void LoadPref() { ++prefLoads; }
    void ResizeMe(int h) { height = h; }
};

// A generator panel (program genetics or morpher): a dark page with its
// title until the real panel lands.
class GeneratorPanel : public QWidget {
public:
    GeneratorPanel(const QString& title, QWidget* parent);
    bool Loaded = false;
    int openings = 0;  // OpenMe calls
    GenFilters_cont GFT;
    PadControl PadC;
    void setBounds(int left, int top, int w, int h);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString title_;
};

class MorpherCont : public GeneratorPanel {
public:
    explicit MorpherCont(QWidget* parent = nullptr);
    void OpenMe() {
        Loaded = true;
        ++openings;
    }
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
