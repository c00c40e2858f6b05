#include "editor/ui/EditorFrame.h"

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
#include "library/NewLibrary_Module.h"
#include "midi/ModuleNew.h"
#include "midi/Program_Module.h"
#include "model/Declaration_Module.h"
#include "model/QRN_program.h"
#include "model/ZERU_5_Module.h"

#include <QPointer>
#include <QWidget>

namespace {
constexpr int kBanksView = 1;
constexpr int kEditorView = 2;
constexpr int kLastIndex = 21;
constexpr int kKeepHidden = 100;
constexpr int kLastBarIndex = 13;

// The edit buffer's screen updates that land on the frame.
class FrameView : public ViewHooks {
public:
    explicit FrameView(VoicesCont* voc) : voc_(voc) {}
    void showParameter(int index) override {
        if (voc_) voc_->EdP()->parameterChanged(index);
    }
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

private:
    QPointer<VoicesCont> voc_;
};
}  // namespace

EditorFrame::EditorFrame(QWidget* host) : QObject(host), host_(host) {
    VOC = new VoicesCont(host);
    DSPL = new TopFrame(host);
    WoodL = new Wood_Class(host);
    WoodR = new Wood_Class(host);
    WoodR->woodType = 1;
    links_ = frameLinks.install(*this);
}

namespace {
// The command buttons' views on the page.
class PageViews : public EditorViewsPort {
public:
    PageViews(VoicesCont* voc, std::function<void(int)> arrange) : voc_(voc), arrange_(std::move(arrange)) {}
    void showSequencer() override { P3_FunctionsModule::ShowSequencer(); }
    void arrangeEdit(int view) override {
        if (voc_ && arrange_) arrange_(view);
    }
    void lastChanged() override {
        if (voc_) voc_->EdP()->LastChanged();
    }

private:
    QPointer<VoicesCont> voc_;
    std::function<void(int)> arrange_;
};

// The LFO panel takes its controls' new places at the current zoom.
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

// The frame's stand-in for the command menus: "Banks" shows the bank view.
class FrameMenus : public EditorMenusPort {
public:
    explicit FrameMenus(EditorFrame* frame) : frame_(frame) {}
    void editorsListMenu(EditorCommand command) override {
        if (frame_ && command == EditorCommand::Banks) frame_->OrganizeEdit(kBanksView);
    }

private:
    QPointer<EditorFrame> frame_;
};
}  // namespace

Registration EditorFrame::joinPage(VoicesCont* voc, std::function<void(int)> arrange) {
    std::vector<Registration> parts;
    parts.push_back(joinPanelsToTransport(voc->EdP()));
    parts.push_back(ZERU_5_Module::lfoLayoutPort.install(std::make_shared<LfoPanel>(voc)));
    parts.push_back(ModuleNew::editorViewsPort.install(std::make_shared<PageViews>(voc, std::move(arrange))));
    return together(std::move(parts));
}

EditorFrame::~EditorFrame() { joined_.release(); }

void EditorFrame::join() {
    std::vector<Registration> parts;
    parts.push_back(DSPL->joinTransport());
    parts.push_back(joinPage(VOC, [this](int index) { ArrangeEdit(index); }));
    parts.push_back(ModuleNew::editorMenusPort.install(std::make_shared<FrameMenus>(this)));
    parts.push_back(View::port.install(makeView(VOC)));
    joined_ = together(std::move(parts));
}

void EditorFrame::ResizeAll() {
    const int W = host_->width(), H = host_->height();
    const int wood = Declaration_Module::Wood_Width;
    DSPL->setBounds(wood, 0, W - 2 * wood, kTopBarHeight);
    VOC->set_VocBounds(wood, kTopBarHeight, W - 2 * wood, H - kTopBarHeight);
    WoodL->ScaleMe();
    WoodR->ScaleMe();
}

bool EditorFrame::arrange(VoicesCont& voc, TopFrame& top, Wood_Class& woodL, int index, int& dispIndex,
                          const std::function<void(int)>& organize) {
    if ((index < 0 || index > kLastIndex) && index != kKeepHidden) return false;
    dimBrowser(voc, true);
    dispIndex = index;
    if (index == kKeepHidden) return true;
    organize(kEditorView);
    voc.EdP()->arrange(index);
    // Both section bars follow every view they can show.
    if (index <= kLastBarIndex) {
        top.ParamBar()->HorScr()->SetPosition(index, false);
        voc.Scroll_C()->HorEScr()->SetPosition(index, false);
    }
    if (voc.EdP()->isHidden()) voc.EdP()->show();
    woodL.reDraw(false);
    return true;
}

void EditorFrame::dimBrowser(VoicesCont& voc, bool on) { voc.PRX()->showDimmed(on); }

std::shared_ptr<ViewHooks> EditorFrame::makeView(VoicesCont* voc) { return std::make_shared<FrameView>(voc); }

void EditorFrame::ArrangeEdit(int index) {
    if (arrange(*VOC, *DSPL, *WoodL, index, dispIndex, [this](int view) { OrganizeEdit(view); })) host_->setFocus();
}

void EditorFrame::OrganizeEdit(int view) {
    if (view == kBanksView && Display_Type == kBanksView) view = kEditorView;
    if (view == Display_Type) return;  // an arrangement asks again for the view it is in
    Display_Type = view;
    if (view == kBanksView)
        VOC->Show_Bank();
    else
        VOC->Show_Voice();
    ResizeAll();
}

void EditorFrame::set_PRX_DIMMER(bool on) { dimBrowser(*VOC, on); }

QWidget* EditorFrame::editorPanel() { return VOC->EdP(); }
