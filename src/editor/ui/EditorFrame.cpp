#include "editor/ui/EditorFrame.h"
#include "editor/ui/MenuEdit.h"

#include "banks/Bank_Module.h"
#include "banks/ui/PRBK_cont.h"
#include "base/Preferences_Module.h"
#include "editor/Group_Module.h"
#include "editor/ui/EditACon.h"
#include "editor/ui/EditX.h"
#include "editor/ui/EnvClass.h"
#include "editor/ui/Hor_ScrollClass.h"
#include "editor/ui/OLEDClass.h"
#include "editor/ui/ParBar.h"
#include "editor/ui/ScrollCont.h"
#include "editor/ui/Section_Class.h"
#include "editor/ui/TopFrame.h"
#include "editor/ui/VoicesCont.h"
#include "editor/ui/Wood_Class.h"
#include "files/FilePorts.h"
#include "generators/ui/MorpherCont.h"
#include "generators/ui/SndMutCont.h"
#include "globals/ui/Glob_Con.h"
#include "globals/ui/GlobalView.h"
#include "library/NewLibrary_Module.h"
#include "midi/ModuleNew.h"
#include "midi/Program_Module.h"
#include "model/Declaration_Module.h"
#include "model/EditRoad.h"
#include "model/ParameterEvents.h"
#include "model/QRN_program.h"
#include "model/ZERU_5_Module.h"
#include "perform/ui/PadControl.h"
#include "splash/ui/IntroCon.h"
#include "widgets/ui/CommandRegistry.h"
#include "widgets/ui/HorScrollClass.h"
#include "widgets/ui/renwin.h"

#include <QPointer>
#include <QWidget>

namespace {
constexpr int kLastIndex = 21;
constexpr int kKeepHidden = 100;
constexpr int kLastBarIndex = 13;

// The edit buffer's screen updates that land on the frame.
class FrameView : public ViewHooks {
public:
    explicit FrameView(VoicesCont* voc) : voc_(voc) {}
    void showEnvelopeStage(int envelope, int stage, int value) override {
        if (!voc_) return;
        EnvClass* g = envelope == 0 ? voc_->EdP()->EnvA : voc_->EdP()->EnvB;
        g->set_eValue(stage, value);
    }
    void showDisplay(const QString& name, const QString& category, const QString& number) override {
        if (voc_) voc_->EdP()->OLED()->setLCD(name, category, number);
    }
    void showProgram() override {
        const ProgramPtr& edit = Declaration_Module::EVL_EDIT;
        if (voc_ && edit)
            voc_->EdP()->showProgram(*edit,
                                     Declaration_Module::FormatPrg(Program_Module::Cur_SBn, Program_Module::Cur_SPr));
    }
    // Rows are drawn from the mirror, so a changed slot only needs a redraw.
    void refreshBankGrids(int bank) override { NewLibrary_Module::UpdateProgramBanks(bank); }
    // The Edit menu reads the history itself, so either caption refreshes both items.
    void showUndoCaption(const QString&) override { showUndoSteps(); }
    void showRedoCaption(const QString&) override { showUndoSteps(); }

private:
    void showUndoSteps() {
        if (voc_) MenuEdit::showUndoSteps(*voc_->window());
    }
    QPointer<VoicesCont> voc_;
};

// The command buttons' views on the page.
// The LFO panel takes its controls' new places at the current zoom.
// The top offspring lives in the genetics panel; a program handed to it
// before the panel was first shown makes the panel (hidden) to take it.
class TopOffspringOnDemand : public TopOffspringPort {
public:
    explicit TopOffspringOnDemand(EditorFrame& frame) : frame_(frame) {}
    void AddToTopOf(const QRN_program& program) override { frame_.SndMut()->AddToTopOf(program); }

private:
    EditorFrame& frame_;
};

class LfoPanel : public LfoLayoutPort {
public:
    explicit LfoPanel(VoicesCont* voc) : voc_(voc) {}
    void rescaleLfoPanel() override {
        if (!voc_) return;
        if (Section_Class* lfo = voc_->EdP()->ParSection(kLfoSection)) lfo->Scale_Me(Group_Module::ScaleEdit);
    }

private:
    static constexpr int kLfoSection = 12;
    QPointer<VoicesCont> voc_;
};

}  // namespace

EditorFrame::EditorFrame(QWidget* host) : QObject(host), host_(host) {
    VOC = new VoicesCont(host);
    VOC->setGeometry(-66, 200, 300, 300);
    DSPL = new TopFrame(host);
    DSPL->setGeometry(6, 0, 992, 100);
    WoodL = new Wood_Class(host);
    WoodL->setGeometry(1189, 64, 22, 740);
    WoodR = new Wood_Class(host);
    WoodR->setGeometry(1234, 64, 22, 740);
    IntroPanel = new IntroCon(host);
    IntroPanel->setGeometry(-42, 101, 33, 52);
    IntroPanel->hide();
    GlbC = new Glob_Con(host);
    GlbC->setGeometry(-52, 125, 30, 82);
    GlbC->hide();
    WoodR_Open();
    links_ = frameLinks.install(*this);
    topOffspring_ = topOffspringPort.install(std::make_shared<TopOffspringOnDemand>(*this));
}

SndMutCont* EditorFrame::SndMut() {
    if (!sndMut_) {
        sndMut_ = new SndMutCont(host_);
        sndMut_->setGeometry(1036, -57, 172, 117);
        sndMut_->hide();
        sndMut_->stackUnder(morpher_ ? static_cast<QWidget*>(morpher_) : WoodL);
    }
    return sndMut_;
}

MorpherCont* EditorFrame::Morpher() {
    if (!morpher_) {
        morpher_ = new MorpherCont(host_);
        morpher_->setGeometry(-52, -57, 162, 117);
        morpher_->hide();
        morpher_->stackUnder(WoodL);
    }
    return morpher_;
}

EditorFrame::~EditorFrame() = default;

void EditorFrame::WoodR_Open() { WoodR->woodType = 1; }

Registration EditorFrame::join() {
    std::vector<Registration> parts;
    parts.push_back(DSPL->joinTransport());
    parts.push_back(View::port.install(std::make_shared<FrameView>(VOC)));
    // The page redraws the control of each change on its panels; a drag in
    // progress keeps its own gesture state through its echo.
    parts.push_back(ParameterEvents::subscribe([voc = QPointer<VoicesCont>(VOC)](int index, int) {
        if (voc && EditRoad::onVoicePanel(index)) voc->EdP()->parameterChanged(index);
    }));
    parts.push_back(joinPanelsToTransport(VOC->EdP()));
    parts.push_back(ZERU_5_Module::lfoLayoutPort.install(std::make_shared<LfoPanel>(VOC)));
    QPointer<EditorFrame> self(this);
    // The editor page's commands, for the page's lifetime.
    parts.push_back(
        Commands::add(Command::SequencerWindow, [](const Commands::Args&) { P3_FunctionsModule::ShowSequencer(); }));
    parts.push_back(Commands::add(Command::ArrangeView, [self](const Commands::Args& a) {
        if (self && self->VOC) self->ArrangeEdit(a.index);
    }));
    parts.push_back(Commands::add(Command::LastChanged, [self](const Commands::Args&) {
        if (self && self->VOC) self->VOC->EdP()->LastChanged();
    }));
    return together(std::move(parts));
}

// Regions.

int EditorFrame::Edit_Left() const { return WoodR->width(); }
int EditorFrame::Edit_Width() const { return host_->width() - 2 * WoodL->width(); }
int EditorFrame::Edit_Height() const { return host_->height() - kTopBarHeight; }
int EditorFrame::Wood_Height() const { return host_->height(); }
QRect EditorFrame::viewRect() const { return {Edit_Left(), Edit_Top(), Edit_Width(), Edit_Height()}; }

void EditorFrame::scaleWoods() {
    WoodL->ScaleMe();
    WoodR->ScaleMe();
}

void EditorFrame::ResizeAll() {
    if (IntroPanel->isVisible()) IntroPanel->HideMe();
    DSPL->setBounds(Edit_Left(), 0, Edit_Width(), kTopBarHeight);
    const QRect r = viewRect();
    if (!VOC->isHidden()) VOC->set_VocBounds(r.left(), r.top(), r.width(), r.height());
    if (sndMut_ && !sndMut_->isHidden()) sndMut_->setBounds(r.left(), r.top(), r.width(), r.height());
    if (morpher_ && !morpher_->isHidden()) morpher_->setBounds(r.left(), r.top(), r.width(), r.height());
    if (!GlbC->isHidden()) GlbC->setBounds(r.left(), r.top(), r.width(), r.height());
    scaleWoods();
}

// Views.

namespace {
void park(QWidget& panel, int top = P3_FunctionsModule::kParked) {
    panel.setVisible(false);
    panel.move(panel.x(), top);
}

// A generator's settings go back to its file once they were loaded (or a
// load was tried) in this run.
template <class Panel>
void saveGenerator(Panel& panel, int fileCode) {
    GeneratParClass& gen = panel.GFT.GEN_OBJ;
    if (!gen.Pref_Loaded) return;
    gen.GF_PADSET = panel.PadC.SavePad();
    gen.File_Save_Instance(fileCode);
}

template <class Panel>
void hideGeneratorPanel(Panel& panel, int fileCode) {
    saveGenerator(panel, fileCode);
    park(panel);
}

// Both generators read their settings once per run: reading them again at
// every show would put back the file's parents and pad over the user's.
template <class Panel>
void loadGeneratorSettings(Panel& panel, int fileCode) {
    GeneratParClass& gen = panel.GFT.GEN_OBJ;
    if (gen.Pref_Loaded) return;
    if (gen.File_Load_Instance(fileCode)) {
        panel.GFT.LoadPref();
        panel.PadC.LoadPad(gen.GF_PADSET);
    }
    gen.Pref_Loaded = true;
}

template <class Panel>
void showGeneratorPanel(Panel& panel, const QRect& r) {
    panel.setBounds(r.left(), r.top(), r.width(), r.height());
    panel.setVisible(true);
}
}  // namespace

void EditorFrame::showEdit(int mode) {
    DSPL->setBounds(Edit_Left(), 0, Edit_Width(), kTopBarHeight);
    if (mode == 0) VOC->Show_Voice();
    if (mode == 1) VOC->Show_Bank();
    const QRect r = viewRect();
    VOC->set_VocBounds(r.left(), r.top(), r.width(), r.height());
    VOC->setVisible(true);
    scaleWoods();
}

void EditorFrame::showGenerator() {
    // The set-up fills the parent pickers; once done it is kept.
    SndMutCont& panel = *SndMut();
    if (!panel.Loaded) panel.OpenMe();
    loadGeneratorSettings(panel, GeneratParClass::kGeneticsFile);
    showGeneratorPanel(panel, viewRect());
    scaleWoods();
}

void EditorFrame::saveGenerators() {
    // A panel never made has no settings read, so none to write.
    if (sndMut_) saveGenerator(*sndMut_, GeneratParClass::kGeneticsFile);
    if (morpher_) saveGenerator(*morpher_, GeneratParClass::kMorpherFile);
}

void EditorFrame::showMorpher() {
    // The stored exclusions first: the set-up computes and sends the first
    // step, which must already leave out what the panel shows excluded.
    MorpherCont& panel = *Morpher();
    loadGeneratorSettings(panel, GeneratParClass::kMorpherFile);
    if (!panel.Loaded) panel.OpenMe();
    showGeneratorPanel(panel, viewRect());
    scaleWoods();
}

void EditorFrame::showGlobalView() {
    GlobalView::showGlobal(*GlbC, viewRect());
    scaleWoods();
}

void EditorFrame::OrganizeEdit(int view) {
    using namespace P3_FunctionsModule;
    if (Display_Type == kBanks && view == kBanks) {
        ArrangeEdit(0);
        return;
    }
    if (view == Display_Type) return;
    // Stored first: the editor's own arrangement asks for view 2 from inside
    // this switch and must find it current. Each test below reads it anew.
    Display_Type = view;
    if (view != kBanks && view != kEditor) park(*VOC);
    if (Display_Type != kGenetics && sndMut_) hideGeneratorPanel(*sndMut_, GeneratParClass::kGeneticsFile);
    if (Display_Type != kMorpher && morpher_) hideGeneratorPanel(*morpher_, GeneratParClass::kMorpherFile);
    if (Display_Type != kGlobal) GlobalView::hideGlobal(*GlbC);
    if (Display_Type == kEditor) showEdit(0);
    if (Display_Type == kBanks) showEdit(1);
    if (Display_Type == kGenetics) showGenerator();
    if (Display_Type == kMorpher) showMorpher();
    if (Display_Type == kGlobal) showGlobalView();
}

// Arrangement.

void EditorFrame::ArrangeEdit(int index) {
    if ((index < 0 || index > kLastIndex) && index != kKeepHidden) return;
    set_PRX_DIMMER(true);
    dispIndex = index;
    if (index == kKeepHidden) return;
    OrganizeEdit(P3_FunctionsModule::kEditor);
    VOC->EdP()->arrange(index);
    // Both section bars follow every view they can show.
    if (index <= kLastBarIndex) {
        DSPL->ParamBar()->HorScr()->SetPosition(index, false);
        VOC->Scroll_C()->HorEScr()->SetPosition(index, false);
    }
    if (VOC->EdP()->isHidden()) VOC->EdP()->show();
    WoodL->reDraw(false);
}

void EditorFrame::set_PRX_DIMMER(bool on) { VOC->PRX()->showDimmed(on); }

QWidget* EditorFrame::editorPanel() { return VOC->EdP(); }

void EditorFrame::openRename() {
    if (Declaration_Module::EVL_EDIT) renwin::Set_Rename(*Declaration_Module::EVL_EDIT, 0, 0, QStringLiteral("ED"));
}
