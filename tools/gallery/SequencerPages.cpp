// The sequencer functions window as it opens over a 16-step sequence with two
// tracks ticked, and showing its no-track warning over a part of the range.
#include "Gallery.h"

#include "sequencer/Seq_Class.h"
#include "sequencer/ui/SeqPFun.h"
#include "widgets/ui/HorScrollClass.h"

#include <QTimer>

namespace {

std::unique_ptr<QWidget> functions(bool warning) {
    Gallery::prepareEditor();
    Seq_Class& model = *SeqNote_Module::Seq64;
    model.Send_Sequencer_Length(15);
    model.Track_E = {};
    model.Track_E[0] = !warning;
    model.Track_E[2] = !warning;
    auto w = std::make_unique<SeqPFun>();
    w->ShowMe(0);
    if (warning) {
        w->ScrStart->SetPosition(4, true);
        w->ScrEnd->SetPosition(11, true);
        w->List2_CellClick(1);
        w->Timer1->stop();
    }
    return w;
}

static Gallery::Page openedPage{"sequencer-functions", [] { return functions(false); }};
static Gallery::Page warningPage{"sequencer-functions-warning", [] { return functions(true); }};

}  // namespace
