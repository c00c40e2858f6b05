// The sequencer functions window as it opens over a 16-step sequence with two
// tracks ticked, and showing its no-track warning over a part of the range;
// the Poly Sequencer window over a factory sequence, at its opening size and
// at its widest.
#include "Gallery.h"

#include "model/Declaration_Module.h"
#include "model/QRN_program.h"
#include "sequencer/SeqEditorState.h"
#include "sequencer/Seq_Class.h"
#include "sequencer/ui/SeqGP.h"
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

// The factory program whose sequence sounds on the most tracks, the first of
// equals; loaded into the edit buffer, where the window reads it.
void loadRichestFactorySequence() {
    const Seq_Class& model = *SeqNote_Module::Seq64;
    QRN_program& edit = *Declaration_Module::EVL_EDIT;
    QByteArray best;
    int bestTracks = 0;
    for (const auto& bank : Declaration_Module::TX5_PROG)
        for (const ProgramPtr& p : bank) {
            if (!p || !p->hasBlock()) continue;
            edit.SetData(p->Data);
            int tracks = 0;
            for (int t = 0; t < Seq_Class::Tracks; ++t) {
                bool sounds = false;
                for (int s = 0; s <= model.SequencerLen() && !sounds; ++s) sounds = model.is_Note(t, s);
                tracks += sounds ? 1 : 0;
            }
            if (tracks > bestTracks) {
                bestTracks = tracks;
                best = p->Data;
            }
        }
    if (!best.isEmpty()) edit.SetData(best);
}

// The window as the SEQUENCER button opens it, but owned by the page; it
// gives the edit buffer back as it found it for the pages after it.
class PolySequencerPage : public SeqGP {
public:
    explicit PolySequencerPage(const QByteArray& edit) : edit_(edit) {}
    ~PolySequencerPage() override {
        Seqen_Module::state().SeqWin_ON = false;
        Declaration_Module::EVL_EDIT->SetData(edit_);
    }

private:
    QByteArray edit_;
};

std::unique_ptr<QWidget> polySequencer(int width) {
    Gallery::prepareEditor();
    const QByteArray edit = Declaration_Module::EVL_EDIT->Data;
    loadRichestFactorySequence();
    auto w = std::make_unique<PolySequencerPage>(edit);
    w->setWindowTitle(QStringLiteral("Poly Sequencer "));
    w->resize(width, SeqGP::kHeight);
    w->SeqPE->Sequencer_SetValue_PS(0);
    w->SeqPE->Center_This(0);
    return w;
}

static Gallery::Page polyPage{"sequencer-poly", [] { return polySequencer(SeqGP::kWidth); }};
static Gallery::Page polyWidestPage{"sequencer-poly-widest", [] { return polySequencer(3200); }};

static Gallery::Page openedPage{"sequencer-functions", [] { return functions(false); }};
static Gallery::Page warningPage{"sequencer-functions-warning", [] { return functions(true); }};

}  // namespace
