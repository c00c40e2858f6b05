// The editor frame: top bar, editor container (editor side at two zooms and
// the bank side), wooden strips and an envelope graph held mid-drag.

#include "Gallery.h"

#include "base/Preferences_Module.h"
#include "editor/ui/EditACon.h"
#include "editor/ui/EditorFrame.h"
#include "editor/ui/EnvClass.h"
#include "editor/ui/Hor_ScrollClass.h"
#include "editor/ui/ScrollCont.h"
#include "editor/ui/TopFrame.h"
#include "editor/ui/VoicesCont.h"
#include "midi/N_o_t_e_s.h"
#include "midi/ui/MIDIIndicator.h"
#include "midi/ui/OnLineClass.h"
#include "model/Declaration_Module.h"

#include <QWidget>

namespace {

// zoom scales the voice container before the frame lays out its parts. arrangement is the view
// passed to ArrangeEdit, and banks switches the container to the bank side with OrganizeEdit(1).
std::unique_ptr<QWidget> frameAt(float zoom, int arrangement, bool banks) {
    Gallery::prepareEditor();
    auto host = std::make_unique<QWidget>();
    host->setStyleSheet(QStringLiteral("background:#0a0a0a"));
    host->resize(1254, 670);
    auto* frame = new EditorFrame(host.get());
    frame->VOC->ScaleVoice(zoom);
    frame->ResizeAll();
    frame->ArrangeEdit(arrangement);
    // Shows the edit buffer itself, with no copy.
    frame->VOC->EdP()->showProgram(*Declaration_Module::EVL_EDIT, Declaration_Module::FormatPrg(16, 0));
    if (banks) frame->OrganizeEdit(1);
    // Where the splash leaves the on-line label and the lamps when it closes.
    frame->DSPL->STAT_OnLine()->move(260, 5);
    frame->DSPL->M_INDI()->move(frame->DSPL->M_INDI()->x(), 6);
    // ON_LINE is set before TimerONLINE_Action runs, so the timer's action sees the on-line state.
    // Then the output lamp's trigger is fired.
    MidiTransport::state().ON_LINE = true;
    frame->DSPL->TimerONLINE_Action();
    frame->DSPL->M_INDI()->Trigger_OUT();
    return host;
}

// The editor side at three zooms, each with its own arrangement, and the bank side at zoom 1.
static Gallery::Page editor100{"frame-editor-zoom-100", [] { return frameAt(1.0f, 3, false); }};
static Gallery::Page editor125{"frame-editor-zoom-125", [] { return frameAt(1.25f, 11, false); }};
static Gallery::Page editor050{"frame-editor-zoom-050", [] { return frameAt(0.5f, 9, false); }};
static Gallery::Page banks{"frame-banks", [] { return frameAt(1.0f, 0, true); }};

static Gallery::Page envelope{"frame-envelope-drag", [] {
                                  Gallery::prepareEditor();
                                  auto g = std::make_unique<EnvClass>();
                                  g->resize(274, 80);
                                  // Sets five envelope values, 20 to 90, before the drag.
                                  g->set_eValue(0, 20);
                                  g->set_eValue(1, 40);
                                  g->set_eValue(2, 60);
                                  g->set_eValue(3, 80);
                                  g->set_eValue(4, 90);
                                  // Hold the sustain point so its value label shows.
                                  g->Event_MouseDown(g->XX[3] + g->Eleft, g->YY[3] + g->ETop);
                                  // Repaints so the held point's value label is part of the
                                  // grabbed image.
                                  g->PaintMeP();
                                  return std::unique_ptr<QWidget>(std::move(g));
                              }};

}  // namespace
