#include "editor/ui/EditX.h"
#include "editor/ui/EditACon.h"

#include "app/AppLifecycle.h"
#include "banks/ui/P_BANK.h"
#include "base/Preferences_Module.h"
#include "base/Seams.h"
#include "editor/ui/EditorFrame.h"
#include "editor/ui/MainStandIns.h"
#include "editor/ui/MenuEdit.h"
#include "editor/ui/TopFrame.h"
#include "editor/ui/VoicesCont.h"
#include "editor/ui/Wood_Class.h"
#include "files/File_Manager.h"
#include "files/Files_Module.h"
#include "globals/ui/Glob_Con.h"
#include "library/Library_Class.h"
#include "midi/KLR_MIDI_Module.h"
#include "midi/MIDI_Module.h"
#include "midi/ModuleNew.h"
#include "midi/Program_Module.h"
#include "midi/SysexPorts.h"
#include "midi/TransportPorts.h"
#include "model/Declaration_Module.h"
#include "model/QRN_program.h"
#include "widgets/ui/ModPop.h"
#include "widgets/ui/PrefWin.h"
#include "widgets/ui/StatWin.h"
#include "widgets/ui/renwin.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMenuBar>
#include <QPainter>
#include <QTimer>

namespace {

EditX* g_window = nullptr;

// The editor's web site; its pages live under "/zeru5/".
const QString kWebSite = QStringLiteral("https://corvane.example");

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

// The computer keyboard's keys by the key codes the note player uses: the
// twelve note keys z s x d c v g b h n j m, octave o p, velocity u i. Any
// other key counts as held above the scanned range.
int keyCode(int qtKey) {
    static const QHash<int, int> codes = {
        {Qt::Key_Z, 6},  {Qt::Key_S, 1},  {Qt::Key_X, 7},  {Qt::Key_D, 2},  {Qt::Key_C, 8},  {Qt::Key_V, 9},
        {Qt::Key_G, 5},  {Qt::Key_B, 11}, {Qt::Key_H, 4},  {Qt::Key_N, 45}, {Qt::Key_J, 38}, {Qt::Key_M, 46},
        {Qt::Key_O, 31}, {Qt::Key_P, 35}, {Qt::Key_U, 32}, {Qt::Key_I, 34},
    };
    return codes.value(qtKey, 1000 + (qtKey & 0xFFFF));
}

// Copies of the mirror banks of the transfer's own: the bank loader's jobs
// in P5_Bank stay as they are.
TransmitJobs transmitJobs(int first, int last) {
    TransmitJobs jobs;
    for (int bank = first; bank <= last; ++bank) jobs << BankClass::copyOfMirror(bank);
    return jobs;
}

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
    MenuEdit::build(*menuBar(), this, [this](const QString& name, int index) { menuCommand(name, index); });
    bindMenuHandlers();
    resize(kInitialWidth, kInitialHeight + menuBarExtra());
    buildControls();
    WoodR_Open();

    joinEditor();
    Event_Open();
}

EditX::~EditX() {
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
    TimerNote_ = timer(10, false, &EditX::TimerNote_Action);
    TimerED_ = timer(int(ReplyWatchdog::kWaitMs), true, &EditX::TimerED_Action);
}

VoicesCont* EditX::VOC() const { return frame_->VOC; }
TopFrame* EditX::DSPL() const { return frame_->DSPL; }
MainStandIn::SndMutCont* EditX::SndMut() const { return frame_->SndMut; }
MainStandIn::MorpherCont* EditX::Morpher() const { return frame_->Morpher; }
Wood_Class* EditX::WoodL() const { return frame_->WoodL; }
Wood_Class* EditX::WoodR() const { return frame_->WoodR; }
MainStandIn::IntroCon* EditX::IntroPanel() const { return frame_->IntroPanel; }
Glob_Con* EditX::GlbC() const { return frame_->GlbC; }
QTimer* EditX::CCMIDITimer() const { return &MIDI_Module::CCMIDITimer(); }

void EditX::WoodR_Open() { frame_->WoodR_Open(); }

// What of the window itself the rest of the editor reaches, for the window's
// lifetime: the frame's links (the frame answers them while it lives), the
// transport's lamps, the edit buffer's screen updates and the page's
// arrangement and views. The receivers that only look the window up are the
// editor area's (Editor::installWindows).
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
    if (p.height) g.setHeight(*p.height + menuBarExtra());
    setGeometry(g);
    layContent();
    VOC()->ScaleVoice(Group_Module::ScaleEdit);
    iLOADED = true;
    P3_FunctionsModule::ResizeAll();
    View::port().showProgram();
    TimerIntr_->start();
}

void EditX::storeRectangle() const {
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

void EditX::TimerIntr_Action() { IntroPanel()->ShowIntro(surface_->width(), surface_->height()); }

void EditX::TimerNote_Action() {
    bool anyDown = false;
    for (int k = 0; k <= 127; ++k) {
        if (heldKeys.contains(k))
            anyDown = true;
        else if (keyPlayPort().NOTE_KEY(k))
            keyPlayPort().PlayNoteOff(k);
    }
    for (int k : std::as_const(heldKeys))
        if (k > 127) anyDown = true;
    if (!anyDown) TimerNote_->stop();
}

void EditX::armDumpWatchdog() {
    watchdog_.arm(clock());
    TimerED_->start(int(watchdog_.msToNextDeadline(clock())));
}

void EditX::TimerED_Action() {
    using Kind = ReplyWatchdog::Kind;
    const QList<Kind> late = watchdog_.expire(clock());
    const bool first = late.contains(Kind::Library) || late.contains(Kind::Phantom) || late.contains(Kind::Copy);
    const bool second = late.contains(Kind::Save) || late.contains(Kind::Write);
    if (first) Seams::prompt().message(QStringLiteral("Check connection."));
    if (second) Seams::prompt().message(QStringLiteral("Check connection."));
    if (late.contains(Kind::Write)) mainWindowTools().writesnd_Show();
    const qint64 next = watchdog_.msToNextDeadline(clock());
    if (next >= 0) TimerED_->start(int(next));
}

// Window events.

void EditX::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) Event_Activate();
}

void EditX::Event_Activate() {
    if (!Blocked) Timer1_->start();
    Blocked = false;
    setFocus();
}

bool EditX::Event_KeyDown(int key, Qt::KeyboardModifiers) {
    if (key == Qt::Key_Home) return false;
    if (key == Qt::Key_Escape) {
        if (isFullScreen()) showNormal();
        menuBar()->setVisible(!isFullScreen());
        return false;
    }
    // A modifier pressed alone is no key of the computer keyboard's player.
    switch (key) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta:
        case Qt::Key_CapsLock:
            return false;
        default:
            break;
    }
    keyboardPlayer().isShortcut(key, true);
    return true;
}

void EditX::keyPressEvent(QKeyEvent* event) {
    if (!event->isAutoRepeat()) heldKeys.insert(keyCode(event->key()));
    if (Event_KeyDown(event->key(), event->modifiers()))
        event->accept();
    else
        QMainWindow::keyPressEvent(event);
}

void EditX::keyReleaseEvent(QKeyEvent* event) {
    if (!event->isAutoRepeat()) heldKeys.remove(keyCode(event->key()));
    QMainWindow::keyReleaseEvent(event);
}

void EditX::closeEvent(QCloseEvent* event) {
    if (Miscellenous::QuitApp()) {
        event->ignore();
        return;
    }
    event->accept();
}

void EditX::Event_Close() { close(); }

void EditX::toggleFullScreen() {
    if (isFullScreen())
        showNormal();
    else
        showFullScreen();
    menuBar()->setVisible(!isFullScreen());
}

// Arrangement and views.

void EditX::ArrangeEdit(int index) { frame_->ArrangeEdit(index); }
void EditX::OrganizeEdit(int view) { frame_->OrganizeEdit(view); }
void EditX::set_PRX_DIMMER(bool on) { frame_->set_PRX_DIMMER(on); }
int EditX::DispIndex() const { return frame_->dispIndex; }
QWidget* EditX::editorPanel() const { return frame_->editorPanel(); }
void EditX::openRename() { frame_->openRename(); }

// Menus.

bool EditX::menuCommand(const QString& name, int index) {
    const auto it = handlers_.constFind(name);
    if (it == handlers_.constEnd()) return false;
    (*it)(index);
    return true;
}

void EditX::bindMenuHandlers() {
    using namespace Qt::StringLiterals;
    auto on = [this](const char* name, std::function<void(int)> f) {
        handlers_.insert(QString::fromLatin1(name), std::move(f));
    };
    auto plain = [&on](const char* name, std::function<void()> f) { on(name, [f = std::move(f)](int) { f(); }); };
    auto bankMode = [this] { return VOC()->V_Mode == 1; };
    auto edit = [] { return Declaration_Module::EVL_EDIT.get(); };

    // File
    plain("FileLoadAllzeru5Data", [] { File_Manager::App_Load_ALL_UserData(); });
    plain("FileSaveAllzeru5Data", [] { File_Manager::App_Save_ALL_UserData(); });
    plain("FileLoadSysexFile", [] { Files_Module::F_LOAD(Files_Module::KindSysex, QString(), 98); });
    plain("FileSaveAllDataasSysexfile", [] { Files_Module::F_SAVE(Files_Module::KindSysex, QString(), 0, {}); });
    plain("FileSaveAppendedBanksasSysExFile", [] { mainWindowTools().PstSaver_ShowMe(); });
    plain("ProgramLoadSingleProgram", [] { ModPop::ProgramListMenu(Command::LoadIntoEditBuffer, 0, 0); });
    plain("ProgramSaveSingleProgram", [] { ModPop::ProgramListMenu(Command::SaveEditBuffer, 0, 0); });
    on("LoadProgramBankTo", [](int bank) { File_Manager::Load_Single_Bank_As(bank, QString()); });
    on("SaveProgramBankFrom", [](int bank) {
        File_Manager::Save_Single_Bank_As(
            bank, NewLibrary_Module::SYNTH_NAME + QStringLiteral(" Bank ") + Declaration_Module::FormatBankSmall(bank));
    });
    plain("FileProgramBanks", [] { P3_FunctionsModule::OrganizeEdit(P3_FunctionsModule::kBanks); });
    plain("FileZeru5BankManagerLibrarian", [] { ModPop::AccessPRO(Tool::BankManager); });
    plain("FilePhantomBanks", [] { ModPop::AccessPRO(Tool::PhantomBanksWindow); });
    plain("FileProgramBankNames", [] { mainWindowTools().BankPreview_Show(); });
    plain("FilePreferences", [] {
        PrefWin* w = PrefWin::instance();
        w->show();
        w->raise();
    });
    plain("FileQuit", [this] { close(); });

    // Edit
    plain("EditPasteProgram", [bankMode] {
        if (bankMode())
            ModPop::ProgramListMenu(Command::PasteToSlot, Program_Module::Cur_SBn, Program_Module::Cur_SPr);
        else
            ModPop::ProgramListMenu(Command::PasteToEditBuffer, 0, 0);
    });
    plain("EditCopyProgram", [bankMode] {
        if (bankMode())
            ModPop::ProgramListMenu(Command::CopyProgram, Program_Module::Cur_SBn, Program_Module::Cur_SPr);
        else
            ModPop::ProgramListMenu(Command::CopyEditBuffer, 0, 0);
    });
    plain("EditWriteProgram", [] { KLR_MIDI_Module::req_DUMP_toWRITE(); });
    plain("EditCopyArp", [edit] {
        if (edit()) edit()->Copy_Fun_Group(15);
    });
    plain("EditPasteArp", [edit] {
        if (edit()) edit()->Paste_Arp(true, true);
    });
    plain("EditCopySequencer", [edit] {
        if (edit()) edit()->Copy_Sequencer_Data();
    });
    plain("EditPasteSequencer", [edit] {
        if (edit() && Declaration_Module::SEQ_COPY)
            edit()->Paste_Sequencer(Declaration_Module::SEQ_COPY.get(), false, true, true);
    });
    plain("EditRenameProgram", [this, bankMode] {
        if (bankMode())
            ModPop::ProgramListMenu(Command::RenameProgram, Program_Module::Cur_SBn, Program_Module::Cur_SPr);
        else
            openRename();
    });
    plain("EditInitializeProgram", [] { ModPop::ProgramListMenu(Command::InitializeEditBuffer, 0, 0); });
    plain("EditSearch", [] { mainWindowTools().ProgSearch_Show(); });

    // MIDI
    plain("meuMIDISet", [] { MIDI_Module::Show_MIDI_Setup(); });
    plain("mueMainSet", [] { ModPop::EditorsListMenu(u"Global"_s); });
    plain("MIDIReceiveCurrentProgram", [] { ModPop::EditorsListMenu(u"Receive"_s); });
    plain("MIDITransmitCurrentProgram", [] { ModPop::EditorsListMenu(u"Send"_s); });
    on("ReceiveBankProgramBank", [](int bank) { mainWindowTools().M_REC_ShowREC(bank); });
    plain("ReceiveBankProgramUserBanks", [] { mainWindowTools().M_REC_ShowREC(33); });
    plain("ReceiveBankProgramFactoryBanks", [] { mainWindowTools().M_REC_ShowREC(44); });
    plain("ReceiveBankAllZERU5Banks", [] { mainWindowTools().M_REC_ShowREC(55); });
    // Each transmit makes its own jobs: the bank loader's banks stay its own.
    on("TransmitBankProgramBank", [](int bank) { mainWindowTools().M_TRN_Show(transmitJobs(bank, bank), 0); });
    plain("TransmitBankUserProgramBanks", [] { mainWindowTools().M_TRN_Show(transmitJobs(0, 15), 1); });
    plain("TransmitBankFactoryProgramBanks", [] { mainWindowTools().M_TRN_Show(transmitJobs(16, 31), 2); });
    plain("TransmitBankAllZERU5Banks", [] { mainWindowTools().M_TRN_Show(transmitJobs(0, 31), 3); });

    // Parameters
    const std::pair<const char*, int> stops[] = {{"ParametersOscillators", 0},
                                                 {"ParametersEnvelopes", 9},
                                                 {"ParametersEffect", 10},
                                                 {"ParametersFILTER", 5},
                                                 {"ParametersMods116", 13}};
    for (const auto& stop : stops) {
        const int index = stop.second;
        plain(stop.first, [this, index] { ArrangeEdit(index); });
    }
    plain("ParametersSequencer", [] { P3_FunctionsModule::ShowSequencer(); });
    plain("ParametersTheLasyChanged", [this] { VOC()->EdP()->LastChanged(); });

    // Snap Shots
    plain("SnapShotAddSnapshot", [] { ModPop::AccessPRO(Tool::AddSnapshot); });
    plain("SnapShotViewSnapShots", [] { ModPop::AccessPRO(Tool::SnapshotWindow); });

    // Sound Generators
    plain("OptionsProgramGenetics", [] { ModPop::AccessPRO(Tool::GeneticsView); });
    plain("OptionsMorpher", [] { ModPop::AccessPRO(Tool::MorpherView); });
    plain("SoundGeneratorsPatchMaker", [] { mainWindowTools().PatchMaker_ShowMe(); });

    // Options
    plain("DisplayFullScreen", [this] { toggleFullScreen(); });
    plain("OptionsVPiano", [] { ModPop::EditorsListMenu(u"Piano"_s); });
    plain("OptionsXYPad", [] { ModPop::EditorsListMenu(u"Pad"_s); });

    // Templates
    plain("FileSequencerTemplates", [] { mainWindowTools().Seq_Lib_Win_Show(); });
    plain("FileFilterTemplates", [] { mainWindowTools().Flt_Lib_Win_Show(); });

    // View
    const std::pair<const char*, float> zooms[] = {
        {"View25", 0.25f}, {"View50", 0.5f}, {"View75", 0.75f}, {"View100", 1.0f}, {"View125", 1.25f}};
    for (const auto& zoom : zooms) {
        const float factor = zoom.second;
        plain(zoom.first, [this, factor] { VOC()->ScaleVoice(factor); });
    }
    plain("ViewZoomIn", [this] { VOC()->ZoomIn(0.05f); });
    plain("ViewZoonOut", [this] { VOC()->ZoomOut(0.05f); });

    // Help
    plain("AppleAbout", [this] { IntroPanel()->ShowAbout(surface_->width(), surface_->height()); });
    plain("HelpHelpOnLine", [] { Seams::webPages().open(kWebSite + QStringLiteral("/zeru5/manual")); });
    plain("HelpEditorHomePage", [] { Seams::webPages().open(kWebSite + QStringLiteral("/zeru5/")); });
}
