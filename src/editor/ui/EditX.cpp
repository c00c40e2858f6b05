#include "editor/ui/EditX.h"
#include "perform/ui/KeyState.h"

#include "base/Preferences_Module.h"
#include "base/Seams.h"
#include "editor/Group_Module.h"
#include "editor/ui/EditorFrame.h"
#include "editor/ui/KeyPlayPort.h"
#include "editor/ui/MenuEdit.h"
#include "editor/ui/TopFrame.h"
#include "editor/ui/VoicesCont.h"
#include "midi/KLR_MIDI_Module.h"
#include "midi/MIDI_Module.h"
#include "midi/ui/MIDIIndicator.h"
#include "midi/ui/OnLineClass.h"
#include "model/Declaration_Module.h"
#include "model/QRN_program.h"
#include "splash/ui/IntroCon.h"
#include "widgets/ui/CommandRegistry.h"
#include "widgets/ui/WindowPlace.h"

#include <QLayout>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace {

EditX* g_window = nullptr;

// The window's content: painted in the editor's background colour and laid
// out again at every size change, live resizing included.
class EditSurface : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(QRect(0, 0, width(), height()), QColor::fromRgb(ModelSelect::back_edit_color));
    }
    void resizeEvent(QResizeEvent*) override { P3_FunctionsModule::ResizeAll(); }
};

}  // namespace

EditX* EditX::existing() { return g_window; }

EditX* EditX::instance() {
    if (!g_window) new EditX;
    return g_window;
}

EditX::EditX(QWidget* parent) : QMainWindow(parent) {
    g_window = this;
    clock = [this] { return since_.elapsed(); };
    since_.start();
    setWindowTitle(QStringLiteral("Corvane"));
    setMinimumSize(380, 64);
    setMaximumSize(3000, 1050);
    surface_ = new EditSurface(this);
    setCentralWidget(surface_);
    // The first paint of the content: the window is on the screen, with
    // the frame the desktop put around it.
    surface_->installEventFilter(this);
    MenuEdit::build(*menuBar(), this);
    menuCommands_ = registerMenuCommands();
    // Undo and Redo name the steps the history holds (none yet: both off).
    MenuEdit::showUndoSteps(*this);
    resize(kInitialWidth, kInitialHeight + menuBarExtra());
    buildControls();
    WoodR_Open();

    joinEditor();
    Event_Open();
}

EditX::~EditX() {
    menuCommands_.release();
    registrations_.clear();
    if (g_window == this) g_window = nullptr;
}

// The frame is made between the edit-buffer request's timer and the splash's:
// the timers are the window's, every control is the frame's.
void EditX::buildControls() {
    auto timer = [this](int ms, bool single, void (EditX::*action)()) {
        auto* t = new QTimer(this);
        t->setInterval(ms);
        t->setSingleShot(single);
        connect(t, &QTimer::timeout, this, action);
        return t;
    };
    Timer1_ = timer(100, true, &EditX::Timer1_Action);
    frame_ = new EditorFrame(surface_);
    TimerIntr_ = timer(200, true, &EditX::TimerIntr_Action);
    // Where the splash leaves the indicators, and the edit buffer asked for
    // again once it has gone.
    IntroPanel()->onSixthTick = [this] {
        DSPL()->STAT_OnLine()->move(260, 5);
        DSPL()->M_INDI()->move(DSPL()->M_INDI()->x(), 6);
        show();
        raise();
        activateWindow();
    };
    IntroPanel()->onClosed = [this] { Timer1_->start(); };
    TimerNote_ = timer(10, false, &EditX::TimerNote_Action);
    TimerED_ = timer(int(ReplyWatchdog::kWaitMs), true, &EditX::TimerED_Action);
}

VoicesCont* EditX::VOC() const { return frame_->VOC; }
TopFrame* EditX::DSPL() const { return frame_->DSPL; }
SndMutCont* EditX::SndMut() const { return frame_->SndMut(); }
MorpherCont* EditX::Morpher() const { return frame_->Morpher(); }
Wood_Class* EditX::WoodL() const { return frame_->WoodL; }
Wood_Class* EditX::WoodR() const { return frame_->WoodR; }
IntroCon* EditX::IntroPanel() const { return frame_->IntroPanel; }
Glob_Con* EditX::GlbC() const { return frame_->GlbC; }
QTimer* EditX::CCMIDITimer() const { return &MIDI_Module::CCMIDITimer(); }

void EditX::WoodR_Open() { frame_->WoodR_Open(); }

// What of the window itself the rest of the editor reaches, for the window's
// lifetime: the frame's links (the frame answers them while it lives), the
// transport's lamps, the edit buffer's screen updates and the page's
// arrangement and views. The receivers that only look the window up are the
// editor area's (Editor::install).
void EditX::joinEditor() { registrations_.push_back(frame_->join()); }

int EditX::openingWidth(int availableWidth) {
    if (availableWidth == 1200) return 1200;
    if (availableWidth >= 1254) return 1254;
    return 1024;
}

// A hidden window gets no resize events, so its content is laid out here
// for the size just set.
void EditX::layContent() {
    if (QLayout* l = layout()) {
        l->invalidate();
        l->activate();
    }
}

int EditX::menuBarExtra() const {
    const QMenuBar* bar = menuBar();
    if (bar->isNativeMenuBar() || (bar->isHidden() && isVisible())) return 0;
    return bar->sizeHint().height();
}

void EditX::Event_Open() {
    QPalette pal = surface_->palette();
    pal.setColor(QPalette::Window, QColor::fromRgb(ModelSelect::back_edit_color));
    surface_->setPalette(pal);
    const QSize avail = Seams::screen().availableSize();
    resize(openingWidth(avail.width()), height());
    // The section panels stay out of sight until the page is arranged.
    if (QWidget* page = editorPanel()) page->hide();
    const Preferences_Module::EditXPlacement p = Preferences_Module::set_EditXposition();
    QRect g = geometry();
    g.setWidth(p.width);
    if (p.left) g.moveLeft(*p.left);
    if (p.top) g.moveTop(*p.top);
    if (p.height) g.setHeight(*p.height + menuBarExtra());
    // The client area, as storeRectangle keeps it: a move() would place the
    // frame there, and each restart would drift by the frame's width.
    setGeometry(g);
    layContent();
    VOC()->ScaleVoice(Group_Module::ScaleEdit);
    iLOADED = true;
    P3_FunctionsModule::ResizeAll();
    // The controls show what their faces hold, and only showing the edit
    // buffer puts its values there: the page opens on the basic program,
    // not on every control at its minimum.
    if (Declaration_Module::EVL_EDIT)
        Declaration_Module::EVL_EDIT->Display_Sound();
    else
        View::port().showProgram();
    TimerIntr_->start();
}

bool EditX::eventFilter(QObject* watched, QEvent* event) {
    if (watched == surface_ && event->type() == QEvent::Paint) {
        surface_->removeEventFilter(this);
        // Not from inside the paint: moving the window there would start another.
        QTimer::singleShot(0, this, &EditX::keepFrameOnScreen);
    }
    return QMainWindow::eventFilter(watched, event);
}

// The window is placed by its client area (Event_Open), and before it is on
// the screen most desktops have not said what frame they put around it: a
// first start leaves the client area at the desktop's corner, and a title
// bar would then begin above the screen where nobody can take hold of it.
// Once shown, the frame is known and the window comes in by its frame; a
// restored corner whose frame fits stays where it was.
void EditX::keepFrameOnScreen() {
    const QWindow* handle = windowHandle();
    if (!handle || !isVisible() || (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    const QMargins m = Seams::screen().frameMargins(*handle);
    const QRect client = geometry();
    const QRect frame = client.marginsAdded(m);
    // Never shrunk here: where the frame is larger than the area its
    // top-left corner, with the title bar, shows.
    const QRect inside = WindowPlace::fitted(frame, Seams::screen().availableGeometry(), frame.size());
    if (inside.topLeft() == frame.topLeft()) return;
    setGeometry(QRect(inside.topLeft() + QPoint(m.left(), m.top()), client.size()));
}

void EditX::saveGenerators() { frame_->saveGenerators(); }

void EditX::storeRectangle() const {
    // The client area, never the frame: Event_Open puts it back with
    // setGeometry, which places the client area.
    const QRect r = geometry();
    Preferences_Module::ED_WIN_L = r.left();
    Preferences_Module::ED_WIN_T = r.top();
    Preferences_Module::ED_WIN_W = r.width();
    Preferences_Module::ED_WIN_H = r.height() - menuBarExtra();
}

// Timers.

void EditX::Timer1_Action() {
    if (VOC()->V_Mode == 1) return;
    KLR_MIDI_Module::Dump_Request(KLR_MIDI_Module::kRequestEdit, 0, 0);
}

void EditX::showAbout() { Splach_Support::ShowAbout(*IntroPanel(), surface_->width(), surface_->height()); }

void EditX::TimerIntr_Action() { Splach_Support::ShowSplash(*IntroPanel(), surface_->width(), surface_->height()); }

void EditX::TimerNote_Action() {
    // Keys are released by the application-wide record of key presses and
    // releases, so a key let go over another window still ends its note.
    for (int k = 0; k <= 127; ++k)
        if (!KeyState::isDown(k) && keyPlayPort().NOTE_KEY(k)) keyPlayPort().PlayNoteOff(k);
    if (!KeyState::anyDown()) TimerNote_->stop();
}

void EditX::armDumpWatchdog() {
    watchdog_.arm(clock());
    TimerED_->start(int(watchdog_.msToNextDeadline(clock())));
}

void EditX::TimerED_Action() {
    using Kind = ReplyWatchdog::Kind;
    // A deadline passing while the message is open is told after it.
    if (tellingConnection_) return;
    const QList<Kind> late = watchdog_.expire(clock());
    const bool first = late.contains(Kind::Library) || late.contains(Kind::Phantom) || late.contains(Kind::Copy);
    const bool second = late.contains(Kind::Save) || late.contains(Kind::Write);
    // The window may go (a quit by signal) while a message is open.
    const QPointer<EditX> self(this);
    tellingConnection_ = true;
    if (first) Seams::prompt().message(QStringLiteral("Check connection."));
    if (self && second) Seams::prompt().message(QStringLiteral("Check connection."));
    if (!self) return;
    tellingConnection_ = false;
    if (late.contains(Kind::Write)) Commands::open(Window::WriteProgram);
    const qint64 next = watchdog_.msToNextDeadline(clock());
    if (next >= 0) TimerED_->start(int(next));
}

// Arrangement and views.

void EditX::ArrangeEdit(int index) { frame_->ArrangeEdit(index); }
void EditX::OrganizeEdit(int view) { frame_->OrganizeEdit(view); }
void EditX::set_PRX_DIMMER(bool on) { frame_->set_PRX_DIMMER(on); }
int EditX::DispIndex() const { return frame_->dispIndex; }
QWidget* EditX::editorPanel() const { return frame_->editorPanel(); }
void EditX::openRename() { frame_->openRename(); }
