// The sequencer functions window as it opens over a 16-step sequence with two
// tracks ticked, and showing its no-track warning over a part of the range.
#include "Gallery.h"

#include "model/Declaration_Module.h"
#include "model/QRN_program.h"
#include "sequencer/Seq_Class.h"
#include "sequencer/ui/SeqPFun.h"
#include "widgets/ui/HorScrollClass.h"

#include <QTimer>

namespace {

std::unique_ptr<QWidget> functions(bool warning) {
    Gallery::prepareEditor();
    // The pages after this one show the edit buffer as it was.
    const QByteArray edit = Declaration_Module::EVL_EDIT->Data;
    Seq_Class& model = *SeqNote_Module::Seq64;
    // Straight into the block: the catalogue the editor pages show stays as it is.
    Declaration_Module::EVL_EDIT->setByte(QRN_program::SeqLengthOffset, 16);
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
    model.Track_E = {};
    Declaration_Module::EVL_EDIT->SetData(edit);
    return w;
}

static Gallery::Page openedPage{"sequencer-functions", [] { return functions(false); }};
static Gallery::Page warningPage{"sequencer-functions-warning", [] { return functions(true); }};

}  // namespace
