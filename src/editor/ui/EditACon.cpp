/*
 * The edit page builds one Section_Class per panel number, two envelope graphs and the display
 * mirror as children, and the creation order sets their stacking. arrange lays the panels out for
 * a view, then places the graphs over the envelopes panel and centres the display mirror on the
 * display panel. showProgram and parameterChanged push program values into the panels and graphs.
 * Envelope values come from the program bytes listed in the kEnv parameter tables, and the NRPN
 * tables are handed to the graphs. Dropping a single local file with the program suffix passes it
 * to File_Manager.
 */
#include "editor/ui/EditACon.h"

#include "editor/Group_Module.h"
#include "editor/SectionPanels.h"
#include "editor/ui/EnvClass.h"
#include "editor/ui/FrameLinks.h"
#include "editor/ui/OLEDClass.h"
#include "editor/ui/Section_Class.h"
#include "files/File_Manager.h"
#include "midi/TransportPorts.h"
#include "model/Declaration_Module.h"
#include "model/EditRoad.h"
#include "model/QRN_program.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <cmath>

namespace {
// The five entries follow the stage order in the comment; fill sets sustain as a Y value, not an
// X.
constexpr int kEnvAPar[5] = {178, 89, 92, 95, 98};  // delay, attack, decay, sustain, release
constexpr int kEnvANrpn[5] = {41, 42, 43, 44, 45};
constexpr int kEnvBPar[5] = {179, 90, 93, 96, 99};
constexpr int kEnvBNrpn[5] = {48, 49, 50, 51, 52};
constexpr int kSequencer = 18;
constexpr int kDisplayPanel = 3;
constexpr int kEnvelopes = 7;
const char* const kProgramSuffix = "zeru5_prog";

// The creation order is the stacking order: the graphs lie above the
// envelopes panel, the display mirror above the display panel.
constexpr int kOrderBeforeGraphs[] = {6, 1, 3, 4, 5, 7, 8, 9, 11, 12, 13, 14, 10, 15};
constexpr int kOrderBeforeDisplay[] = {16, 2, 17, 18};
constexpr int kOrderAfterDisplay[] = {19, 20};

// Truncates toward zero.
int trunc0(double v) { return int(std::trunc(v)); }

// Every time on the graph's own scale, the same as a single-stage update,
// so a drag sends back exactly the value the parameter holds.
void fill(EnvClass* g, const QRN_program& p, const int (&par)[5]) {
    // Points 1, 2, 3 and 5 get X values and point 3 also gets sustain as Y; point 4 is never set
    // here.
    g->Set_ValueX(1, p.byteAt(par[0]));
    g->Set_ValueX(2, p.byteAt(par[1]));
    g->Set_ValueX(3, p.byteAt(par[2]));
    g->Set_ValueY(3, p.byteAt(par[3]));
    g->Set_ValueX(5, p.byteAt(par[4]));
    g->PaintMeP();
    g->reDraw(false);
}
}  // namespace

EditACon::EditACon(QWidget* parent) : QWidget(parent) {
    // The page rectangles are computed at start-up; a page built without the
    // start-up (a test, the gallery) computes them here.
    if (Group_Module::eLeft.empty()) Group_Module::set_Group_LTWH();
    setGeometry(0, 0, 1024, 700);
    setFocusPolicy(Qt::NoFocus);
    setAcceptDrops(true);
    // sections_ is indexed by panel number, not by creation order.
    auto make = [this](int n) { sections_[size_t(n)] = new Section_Class(n, this); };
    for (int n : kOrderBeforeGraphs) make(n);
    // The graphs are created between the two order lists, so they stack above the panels made
    // before them and below those made after. They stay hidden until arrange places them.
    EnvA = new EnvClass(this);
    EnvB = new EnvClass(this);
    EnvA->hide();
    EnvB->hide();
    for (int n : kOrderBeforeDisplay) make(n);
    OLED_ = new OLEDClass(this);
    for (int n : kOrderAfterDisplay) make(n);

    EnvA->InitializePar(kEnvAPar[0], kEnvAPar[1], kEnvAPar[2], kEnvAPar[3], kEnvAPar[4]);
    EnvB->InitializePar(kEnvBPar[0], kEnvBPar[1], kEnvBPar[2], kEnvBPar[3], kEnvBPar[4]);
    EnvA->InitializeNR(kEnvANrpn[0], kEnvANrpn[1], kEnvANrpn[2], kEnvANrpn[3], kEnvANrpn[4]);
    EnvB->InitializeNR(kEnvBNrpn[0], kEnvBNrpn[1], kEnvBNrpn[2], kEnvBNrpn[3], kEnvBNrpn[4]);
    // ScaleMe returns early when the factor already equals ScaleWN.
    ScaleMe(1.0f);
}

Section_Class* EditACon::ParSection(int n) const {
    return n >= Group_Module::kFirstPanel && n <= Group_Module::kLastPanel ? sections_[size_t(n)] : nullptr;
}

void EditACon::ScaleMe(float f) {
    if (f == ScaleWN) return;
    ScaleWN = f;
    // Only the display mirror is rescaled here.
    OLED_->ScaleMe(f);
}

// The mirror and graphs take f, but the sections scale by Group_Module::ScaleEdit. An unchanged
// mSC returns before anything is rescaled.
void EditACon::ScaleSections(float f) {
    if (f == mSC) return;
    mSC = f;
    OLED_->ScaleMe(f);
    EnvA->ScaleMe(f);
    EnvB->ScaleMe(f);
    for (int n = Group_Module::kFirstPanel; n <= Group_Module::kLastPanel; ++n)
        sections_[size_t(n)]->Scale_Me(Group_Module::ScaleEdit);
}

void EditACon::set_EdBounds(int left, int top, int w, int h) {
    // An unchanged rectangle returns before re-arranging, so repeated calls never lay the page out
    // again.
    if (geometry() == QRect(left, top, w, h)) return;
    setGeometry(left, top, w, h);
    frameLinks().ArrangeEdit(frameLinks().DispIndex());
}

bool EditACon::panelShowing(int n) const {
    const Section_Class* p = ParSection(n);
    // A panel counts as showing only if it exists, is not hidden and overlaps the page's own
    // rectangle; a panel moved wholly off the page does not count.
    return p && !p->isHidden() && p->geometry().intersects(QRect(QPoint(0, 0), size()));
}

void EditACon::LastChanged() {
    const int s = ModuleNew::CurParNo;
    const int view = Group_Module::viewOfSection(s);
    // Panel 8 is parked off the page: its section shows on the envelopes panel.
    const int panel = s == 8 ? kEnvelopes : s;
    // The view switches only when the current section belongs to a view and its panel is not
    // already showing.
    if (view < 0 || panelShowing(panel)) return;
    frameLinks().ArrangeEdit(view);
}

void EditACon::SetEnvelopes_A() {
    if (Declaration_Module::EVL_EDIT) fill(EnvA, *Declaration_Module::EVL_EDIT, kEnvAPar);
}

void EditACon::SetEnvelopes_B() {
    if (Declaration_Module::EVL_EDIT) fill(EnvB, *Declaration_Module::EVL_EDIT, kEnvBPar);
}

void EditACon::placeGraphs(float zoom) {
    const Section_Class* p = sections_[kEnvelopes];
    const double S = zoom;
    // Both graphs are 274 × 80 scaled, 510 across from the envelopes panel, with tops at 6 and 92.
    // At zoom 1.5 each is 411 × 120, the second 138 below the panel's top.
    EnvA->setBounds(trunc0(p->x() + 510 * S), trunc0(p->y() + 6 * S), trunc0(274 * S), trunc0(80 * S));
    EnvB->setBounds(trunc0(p->x() + 510 * S), trunc0(p->y() + 92 * S), trunc0(274 * S), trunc0(80 * S));
}

void EditACon::arrange(int view) {
    const float S = Group_Module::ScaleEdit;
    EnvA->hide();
    EnvB->hide();
    // The banner is excluded here and placed separately below.
    for (int n = Group_Module::kFirstPanel; n < Group_Module::kBanner; ++n) {
        Section_Class* p = sections_[size_t(n)];
        p->ShowMe();
        const QPoint at = Group_Module::panelPosition(n, view, S);
        p->setPosition(at.x(), at.y());
    }
    // The graphs are placed and refilled only after the panels move, so they follow the envelopes
    // panel's new position.
    placeGraphs(S);
    EnvA->show();
    SetEnvelopes_A();
    EnvB->show();
    SetEnvelopes_B();

    const Section_Class* lcd = sections_[kDisplayPanel];
    OLED_->hide();
    // The mirror is centred across the display panel and set 20 scaled pixels below its top. A
    // 300-wide panel at x 100 with a 200-wide mirror gives x 150.
    OLED_->move(trunc0((lcd->width() - OLED_->width()) / 2.0 + lcd->x()), trunc0(lcd->y() + 20.0 * double(S)));
    OLED_->show();

    // The banner spans the page's width at any zoom and never moves with the view.
    Group_Module::GR_W[Group_Module::kBanner] = float(width()) / S;
    Section_Class* banner = sections_[Group_Module::kBanner];
    // setSize runs after GR_W is written, so the banner takes up the new width.
    banner->setSize();
    banner->setPosition(Group_Module::scaled(Group_Module::GR_L[Group_Module::kBanner], S),
                        Group_Module::scaled(Group_Module::GR_T[Group_Module::kBanner], S));
    banner->ShowMe();
    banner->reDraw(true);
}

void EditACon::showProgram(QRN_program& program, const QString& number) {
    // The program is settled first so the panels read settled values. Only panels visible within
    // the page are refreshed, except the sequencer, which is always refreshed.
    SectionPanels::settle(program);
    for (int n = Group_Module::kFirstPanel; n <= Group_Module::kLastPanel; ++n) {
        Section_Class* p = sections_[size_t(n)];
        if (p->isVisibleTo(this) || n == kSequencer) p->Param_SetGroup();
    }
    fill(EnvA, program, kEnvAPar);
    fill(EnvB, program, kEnvBPar);
    OLED_->setLCD(program.Name(), program.Category(), number);
}

void EditACon::parameterChanged(int index) {
    const int section = SectionPanels::sectionOf(index);
    // Settling happens only for parameters that change their own panel, and only when there is an
    // edited program.
    if (SectionPanels::changesItsPanel(index) && Declaration_Module::EVL_EDIT)
        SectionPanels::settle(*Declaration_Module::EVL_EDIT);
    // A section outside the panel range gets nothing.
    if (Section_Class* p = ParSection(section)) p->Param_SetValue(index, 0);
}

bool EditACon::dropFile(const QString& path, int action) {
    // An empty path or any other suffix returns false, and the drop is then not accepted.
    if (path.isEmpty() || QFileInfo(path).suffix().compare(QLatin1String(kProgramSuffix), Qt::CaseInsensitive) != 0)
        return false;
    File_Manager::Drop_File(path, action, QStringLiteral("ProgEdit"), 0);
    return true;
}

void EditACon::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.fillRect(rect(), QColor(0x1E, 0x20, 0x23));
}

// Ignoring the press passes it on to the parent widget.
void EditACon::mousePressEvent(QMouseEvent* e) { e->ignore(); }

void EditACon::dragEnterEvent(QDragEnterEvent* e) {
    const QList<QUrl> urls = e->mimeData()->urls();
    // Any drag that is not exactly one local file with the program suffix is refused by leaving it
    // unaccepted.
    if (urls.size() == 1 && urls.first().isLocalFile() &&
        QFileInfo(urls.first().toLocalFile()).suffix().compare(QLatin1String(kProgramSuffix), Qt::CaseInsensitive) == 0)
        e->acceptProposedAction();
}

void EditACon::dropEvent(QDropEvent* e) {
    const QList<QUrl> urls = e->mimeData()->urls();
    if (urls.size() != 1 || !urls.first().isLocalFile()) return;
    if (dropFile(urls.first().toLocalFile(), int(e->dropAction()))) e->acceptProposedAction();
}

namespace {
class FrontPanels : public MidiPanelsPort {
public:
    explicit FrontPanels(EditACon* page) : page_(page) {}
    void showVolume(int v) override {
        if (page_) page_->ParSection(5)->Par_SetVolume(v);
    }
    void showSeqPlay(int v) override {
        if (page_) page_->ParSection(kSequencer)->Par_SetSeqPlay(v);
    }
    void showSeqRecord(int v) override {
        if (page_) page_->ParSection(kSequencer)->Par_SetSeqRec(v);
    }

private:
    // QPointer turns null when the page is destroyed, so later MIDI updates do nothing.
    QPointer<EditACon> page_;
};
}  // namespace

Registration joinPanelsToTransport(EditACon* page) {
    // Each call installs a new FrontPanels for this page and returns the Registration that install
    // gives.
    return MIDI_Module::panelsPort.install(std::make_shared<FrontPanels>(page));
}
