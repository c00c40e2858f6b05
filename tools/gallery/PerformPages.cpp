// The performance windows: the piano with one key held by the mouse and one
// lit by a note from the instrument, and the XY pad dragged to a point.
#include "Gallery.h"

#include "model/Declaration_Module.h"
#include "model/QRN_program.h"
#include "perform/Piano.h"
#include "perform/ui/GrandPiano_Class.h"
#include "perform/ui/MousePad.h"
#include "perform/ui/PadControl.h"
#include "perform/ui/VPiano.h"
#include "widgets/ui/LedCheck.h"

namespace {

std::unique_ptr<QWidget> piano() {
    Gallery::prepareEditor();
    VPiano& w = VPiano::window();
    // The E of the first octave held by the mouse (its status line says so),
    // the G above it lit by a note arriving from the instrument.
    const int held = 4, lit = 19;
    w.GrandP()->press(Piano::keyLeft(held) + 9, 80);
    w.NoteON(lit + w.Transp);
    return std::unique_ptr<QWidget>(&w);
}

std::unique_ptr<QWidget> pad() {
    Gallery::prepareEditor();
    // The drag changes the edit buffer's parameters: the pages after this
    // one show it as it was.
    const QByteArray edit = Declaration_Module::EVL_EDIT->Data;
    MousePad& w = MousePad::window();
    PadControl& c = *w.PadC();
    c.Set_Preset(0);  // "Effect", whatever a state file of this machine restored
    c.ResetB()->Value = false;
    c.padPress();
    c.padDrag(120, 50);
    Declaration_Module::EVL_EDIT->SetData(edit);
    Declaration_Module::EVL_EDIT->Display_Sound();
    return std::unique_ptr<QWidget>(&w);
}

static Gallery::Page pianoPage{"perform-piano", piano};
static Gallery::Page padPage{"perform-xy-pad", pad};

}  // namespace
