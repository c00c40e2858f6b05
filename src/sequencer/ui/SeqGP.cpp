#include "sequencer/ui/SeqGP.h"

#include "model/ParameterEvents.h"
#include "sequencer/SeqEditorState.h"
#include "sequencer/SeqFunctions.h"
#include "sequencer/Seq_Class.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>

namespace {
WindowSlot<SeqGP> seqGPWindow;

// The functions' step range, tinted on the open window's surface.
struct RangeOnSurface : SeqRangeView {
    SeqGP* window;
    explicit RangeOnSurface(SeqGP* w) : window(w) {}
    void rangeMarked() override {
        window->SeqPE->SqS_Surf->HasStepsSelected = true;
        window->SeqPE->SqS_Surf->SET_SURFACE();
    }
    void rangeUnmarked() override { window->SeqPE->SqS_Surf->HasStepsSelected = false; }
    void redraw() override { window->SeqPE->SqS_Surf->SET_SURFACE(); }
};
}  // namespace

struct SeqGP::Parts {
    Registration range;
    Registration programs;
};

SeqGP::SeqGP() : QWidget(nullptr, Qt::Window), parts_(std::make_unique<Parts>()) {
    resize(kWidth, kHeight);
    setMinimumSize(64, 64);
    setMaximumSize(3200, 700);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    SeqPE = new SeqEditCon(this);
    SeqPE->hide();
    parts_->range = seqRangeView.install(std::make_shared<RangeOnSurface>(this));
    // Every change of the sequence shows at once, whoever made it: a program
    // shown reloads the editor, a changed byte marks the steps it holds. The
    // editor's own gestures mark the same steps; each is drawn once, at the
    // next paint.
    parts_->programs = ParameterEvents::subscribe(
        [this](int index, int) {
            if (Seqen_Module::state().SeqWin_ON) SeqPE->Update_Sequence_Byte(index);
        },
        [this] {
            if (Seqen_Module::state().SeqWin_ON) Sequencer_SetValue_All();
        });
    // Open: the editor shows the edit buffer as it stands, sending nothing.
    Seqen_Module::state().SeqWin_ON = true;
    Sequencer_SetValue_All();
}

SeqGP::~SeqGP() = default;

SeqGP* SeqGP::existing() { return seqGPWindow.find(); }

SeqGP& SeqGP::ShowMe(int layer) {
    SeqGP& w = seqGPWindow.open();
    w.Layer_ID = layer;
    const QRect& last = Seqen_Module::state().SeqGP_Bounds;
    if (!last.isNull()) w.setGeometry(last);
    w.ResizeMe();
    w.setWindowTitle(QStringLiteral("Poly Sequencer "));
    w.SeqPE->Sequencer_SetValue_PS(layer);
    w.SeqPE->Center_This(layer);
    w.show();
    w.raise();
    w.activateWindow();
    return w;
}

void SeqGP::ResizeMe() {
    SeqPE->setGeometry(0, 0, width(), height());
    SeqPE->setVisible(true);
}

void SeqGP::Sequencer_SetValue_All() { SeqPE->Sequencer_SetValue_PS(Layer_ID); }

void SeqGP::closeEvent(QCloseEvent* e) {
    Seqen_Module::State& st = Seqen_Module::state();
    st.SeqWin_ON = false;
    st.SeqGP_Bounds = geometry();
    SeqFunctions::window().closeWindow();
    parts_->range = {};
    parts_->programs = {};
    QWidget::closeEvent(e);
}

void SeqGP::changeEvent(QEvent* e) {
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) setFocus();
    QWidget::changeEvent(e);
}

void SeqGP::keyPressEvent(QKeyEvent* e) {
    if (!SeqPE->Event_KeyDown(e->text())) QWidget::keyPressEvent(e);
}

void SeqGP::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.fillRect(rect(), QColor(0x14, 0x16, 0x18));
}
