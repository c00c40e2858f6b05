/*
 * Builds and runs the one bank manager window, reached through g_window. The constructor makes the
 * menus, a content widget that paints the background and passes its resizes back, and the controls
 * in a fixed order. Event_Open then places the arrows, the category column and the library list to
 * the right of the program list and draws both halves. DISPLAY_BANK and DISPLAY_CATS redraw from
 * the current bank and library. Activation enables the two lists and deactivation disables them;
 * the event filter covers a press that arrives before activation, tooltip refreshes and the rename
 * field's keys.
 */
#include "banks/ui/P_BANK.h"

#include "app/AppLifecycle.h"
#include "banks/ui/CatBox_Class.h"
#include "banks/ui/P_BANK_parts.h"
#include "base/StateReset.h"
#include "files/File_Manager.h"
#include "files/Files_Module.h"
#include "library/ListPorts.h"
#include "library/NewLibrary_Module.h"
#include "library/ui/ListBox_ProgLib_Class.h"
#include "library/ui/ListBox_Prog_Class.h"
#include "midi/KLR_MIDI_Module.h"
#include "midi/Program_Module.h"
#include "widgets/ui/CommandRegistry.h"
#include "widgets/ui/LedCheck.h"
#include "widgets/ui/ModPop.h"
#include "widgets/ui/QrNBut.h"
#include "widgets/ui/StatWin.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>

namespace {
using namespace BankManagerParts;

// Set by the constructor and cleared by the destructor only while it still points at that window;
// instance() depends on the constructor filling it in.
P_BANK* g_window = nullptr;

// A run starts without the window.
StateReset::Entry resetWindow{"P_BANK", [] { delete g_window; }};

// One colour for the content fill and for every category box's background, so the boxes blend into
// the window.
const QColor kBackground(0x28, 0x28, 0x28);

// Pixel size, not point size, so text keeps the same height on any screen density.
QFont systemFont(int pixels, bool bold = false) {
    QFont f(QStringLiteral("System"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

}  // namespace

// The content area: the window's own background and its "Banks:" caption.
class BankManagerContent : public QWidget {
public:
    // Strong focus lets Event_Activate give this widget the focus; a key it does not take goes on
    // to the window's keyPressEvent.
    explicit BankManagerContent(P_BANK& w) : QWidget(&w), w_(w) {
        setAutoFillBackground(false);
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter g(this);
        w_.paintContent(g);
    }
    void resizeEvent(QResizeEvent*) override { w_.ResizeMe(); }

private:
    P_BANK& w_;
};

// ---------------------------------------------------------------- the window

P_BANK* P_BANK::existing() { return g_window; }

// The new window is not kept here because the constructor stores it in g_window. Event_Activate is
// called directly, since the activation event may not have arrived yet.
P_BANK& P_BANK::instance() {
    if (!g_window) {
        new P_BANK;
        g_window->show();
        g_window->Event_Activate();
    }
    return *g_window;
}

// On first use instance() has already shown the window; raise and activateWindow bring an
// existing, perhaps hidden, window to the front.
void P_BANK::showInFront() {
    P_BANK& w = instance();
    w.show();
    w.raise();
    w.activateWindow();
}

// g_window is set first so that anything reached during construction through existing() finds this
// window.
P_BANK::P_BANK() : QMainWindow(nullptr) {
    g_window = this;
    // The window is never deleted on close; closeEvent hides it, and only quitting or a state
    // reset removes it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(QStringLiteral("Program Bank Manager"));
    buildMenus();
    content = new BankManagerContent(*this);
    setCentralWidget(content);
    setMinimumSize(400, 200);
    setMaximumSize(32000, 32000);
    buildControls();
    // The window height adds the menu bar's height so the content area gets the full
    // ContentHeight.
    resize(ContentWidth, ContentHeight + Menu_Bank->sizeHint().height());
    content->resize(ContentWidth, ContentHeight);
    Event_Open();
}

// Clears the flag that Event_Open raises while the window is in use.
P_BANK::~P_BANK() {
    if (g_window == this) g_window = nullptr;
    NewLibrary_Module::Win_Lib_prg = false;
}

// The button is built with an empty caption and then given its caption. The action is moved into
// the slot, so each click runs that copy.
QrNBut* P_BANK::commandButton(int left, int top, int width, const QString& caption, const QString& help,
                              std::function<void()> action) {
    auto* b = new QrNBut(content);
    b->setGeometry(left, top, width, 18);
    b->SetMe(QString(), QrNBut::kRaiseChanged, QrNBut::StyleSilver18);
    b->SetCaption(caption);
    if (!help.isEmpty()) b->setToolTip(help);
    connect(b, &QrNBut::Changed, this, [action = std::move(action)] { action(); });
    return b;
}

LedCheckClassLb* P_BANK::lamp(int left, int top, int width, const QString& caption, const QString& help) {
    auto* l = new LedCheckClassLb(content);
    l->setGeometry(left, top, width, 16);
    l->Caption = caption;
    l->tSize = 10;
    l->setToolTip(help);
    return l;
}

// Made in this order, which is also the order they stack in.
void P_BANK::buildControls() {
    buildBankSide();
    buildCategoryBoxes();
    buildLibrarySide();
    buildCategoryEditor();
}

// The bank's commands, its 32 bank buttons, its program list and the arrows to and from the library.
void P_BANK::buildBankSide() {
    using namespace NewLibrary_Module;
    // Each command reads bank() when it is clicked, so it acts on whatever bank is current then,
    // not on the bank at construction.
    but_Bank_LOAD = commandButton(6, 3, 60, QStringLiteral("Load"), {}, [] { ProgLib_Load_Bank(bank()); });
    but_Bank_SAVE = commandButton(70, 3, 60, QStringLiteral("Save"), {}, [] { ProgLib_Save_Bank(bank()); });
    but_Bank_REC = commandButton(134, 3, 60, QStringLiteral("Receive"), {}, [] { ProgLib_Receive_Bank(bank()); });
    but_Bank_TRAN = commandButton(198, 3, 60, QStringLiteral("Transmit"), {}, [] { ProgLib_Transmit_Bank(bank()); });
    // These buttons are filtered only so that their tooltips first refresh the bank-dependent
    // texts.
    for (QrNBut* b : {but_Bank_LOAD, but_Bank_SAVE, but_Bank_REC, but_Bank_TRAN}) b->installEventFilter(this);
    PushEdB = commandButton(326, 3, 60, QStringLiteral("Edit"), QStringLiteral("Edit Program from the Bank"),
                            [this] { PushEdB_Changed(); });

    AutoBLD = lamp(122, 24, 130, QStringLiteral("Use Loaded Data"),
                   QStringLiteral("If enabled, selected programs in the bank will be automatically sent to "
                                  "the edit buffer instead of changing programs in the bank."));

    // Four rows of eight buttons, 42 px apart. For example i=13 falls in column 5 and row 1,
    // giving left 6+210=216 and top 67.
    for (int i = 0; i < 32; ++i) {
        static constexpr int rowTops[4] = {42, 67, 89, 112};
        auto* b = new QrNBut(content, i);
        b->setGeometry(6 + 42 * (i % 8), rowTops[i / 8], 38, 18);
        b->SetMe(QString(), QrNBut::kRaiseChanged, QrNBut::StyleSilver18);
        b->SetCaption(Bank_Name_Short(i));
        connect(b, &QrNBut::Changed, this, [this, i] { ButB_Changed(i); });
        ButB[size_t(i)] = b;
    }

    PrgGrid = new ListBox_Prog_Class(content);
    PrgGrid->setGeometry(6, 139, 332, ContentHeight - 159);
    // The lamp is read at each query, so toggling it takes effect on the next selection.
    PrgGrid->isAUTO = [this] { return AutoBLD->Value; };
    PrgGrid->Event_Open();

    but_ARROW_toLib = new ArrowButton(content, 1);
    but_ARROW_toLib->setGeometry(354, 87, 34, 141);
    connect(but_ARROW_toLib, &ArrowButton::Action, this, [this] { but_ARROW_toLib_Action(); });
    but_ARROW_toBank = new ArrowButton(content, 0);
    but_ARROW_toBank->setGeometry(354, 245, 34, 141);
    connect(but_ARROW_toBank, &ArrowButton::Action, this, [this] { but_ARROW_toBank_Action(); });
}

// The current category's caption, the library's category boxes and the notice line.
void P_BANK::buildCategoryBoxes() {
    CurCLab = new QLabel(QStringLiteral("-"), content);
    CurCLab->setGeometry(630, 44, 354, 20);
    CurCLab->setFont(systemFont(16, true));
    CurCLab->setAlignment(Qt::AlignCenter);
    CurCLab->setStyleSheet(QStringLiteral("color: white; background: transparent;"));

    // Thirty boxes are made, but only the first 20 are visible at first. Event_Open then moves and
    // shows the first BoxesShown (26), so boxes 26 to 29 stay hidden.
    for (int i = 0; i < 30; ++i) {
        auto* box = new CatBox_Class(i, content);
        box->move(404, 139 + 23 * i);
        box->setVisible(i < 20);
        box->GetCaption = [i] { return lib() ? lib()->Cat_Label[size_t(i)] : QString(); };
        // The count is read from the library at each refresh: an empty category shows "-", and one
        // with 12 programs shows "(12)".
        box->getNumOfItems = [i] {
            const int n = lib() ? lib()->getCatSize(i) : 0;
            return n ? QStringLiteral("(%1)").arg(n) : QStringLiteral("-");
        };
        box->getCurCat = [] { return currentCat(); };
        box->getBackColor = [] { return kBackground; };
        box->MouseDown_Name = [this, i] { CatBox_MouseDown_Name(i); };
        box->MouseDown_NUM = [this, i] { CatBox_MouseDown_NUM(i); };
        box->PopUp_Name = [this, i](int x, int y) { CatBox_PopUp_Name(i, x, y); };
        box->Notify = [this, i](const QString& t) { CatBox_Notify(i, t); };
        box->DropObject = [this, i](const ClaimedDrag& d) { CatBox_DropObject(i, d); };
        CatBox[size_t(i)] = box;
    }

    NotifyT = new QLabel(QStringLiteral("-"), content);
    NotifyT->setGeometry(485, 40, 172, 14);
    NotifyT->setFont(systemFont(10));
    NotifyT->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    // The notice line is filtered so that the pointer entering it hides the rename field.
    NotifyT->installEventFilter(this);
}

// The library's commands, its audition lamp and its program list.
void P_BANK::buildLibrarySide() {
    but_Lib_AddCur = commandButton(419, 3, 140, QStringLiteral("Add Current Program"), {},
                                   [] { KLR_MIDI_Module::req_DUMP_toLIB(); });
    but_Lib_NEW = commandButton(677, 3, 56, QStringLiteral("New"), {}, [this] { LibGrid->fun_New_Library(); });
    // Both halves are redrawn only when the load reports success. A cancelled or failed load
    // leaves the displays as they were.
    but_Lib_LOAD = commandButton(738, 3, 56, QStringLiteral("Load"), {}, [this] {
        if (lib() && lib()->file_Load_Library_As()) {
            DISPLAY_CATS();
            DISPLAY_BANK();
        }
    });
    but_Lib_SAVE = commandButton(799, 3, 56, QStringLiteral("Save"), {}, [] {
        if (lib()) lib()->file_Save_Library_As(QString());
    });
    but_Lib_IMPORT = commandButton(859, 3, 56, QStringLiteral("Import"), {}, [this] {
        bankManagerOutside().importLibraryFiles();
        DISPLAY_CATS();
    });
    PushEdL = commandButton(919, 3, 56, QStringLiteral("Edit"), QStringLiteral("Edit Program from Library"),
                            [this] { PushEdL_Changed(); });

    AutoLAA = lamp(689, 26, 116, QStringLiteral("Auto Audition"),
                   QStringLiteral("If enabled, selected library programs will be sent to automatically to the "
                                  "edit buffer."));
    // The lamp decides whether rows show their send icon: the whole list redraws.
    connect(AutoLAA, &LedCheckBase::Clicked, this, [this] { LibGrid->viewport()->update(); });

    LibGrid = new ListBox_ProgLib_Class(content);
    // The height of 4 is only a start value; ResizeMe sets the real height from the row count.
    LibGrid->setGeometry(630, 70, 307, 4);
    LibGrid->isAUTO = [this] { return AutoLAA->Value; };
    LibGrid->ChangeCategory = [this] { DISPLAY_CATS(); };
    // The library list asks for the bank's first selected row, and gets -1 when none is selected.
    LibGrid->getCurProgram = [this] {
        const std::vector<int> rows = PrgGrid->selectedRows();
        return rows.empty() ? -1 : rows.front();
    };
    // The lists themselves are filtered for tooltip and enter events, and their viewports for
    // presses, which land on the viewports rather than the lists.
    LibGrid->installEventFilter(this);
    PrgGrid->installEventFilter(this);
    // Presses reach the rows through the viewports.
    LibGrid->viewport()->installEventFilter(this);
    PrgGrid->viewport()->installEventFilter(this);
}

// The field a category's name is edited in, hidden until asked for.
void P_BANK::buildCategoryEditor() {
    CatText = new QLineEdit(content);
    // Placed above the top edge, out of sight, until CatText_Show positions it.
    CatText->setGeometry(479, -66, 80, 22);
    CatText->setFont(systemFont(11));
    CatText->setStyleSheet(QStringLiteral("color: white; background: black; border: 1px solid #808080;"));
    CatText->setAttribute(Qt::WA_MacShowFocusRect, false);
    CatText->hide();
    CatText->installEventFilter(this);
}

// Item captions include the synthesizer name. The lookups assume buildMenus made items by these
// names.
void P_BANK::Event_Open() {
    const QString name = NewLibrary_Module::SYNTH_NAME;
    item(QStringLiteral("File_LoadAll"))->setText(QStringLiteral("Load All ") + name + QStringLiteral(" Data"));
    item(QStringLiteral("File_SaveAll"))->setText(QStringLiteral("Save All ") + name + QStringLiteral(" Data"));
    item(QStringLiteral("Librarian_LoadFile"))->setText(QStringLiteral("Load ") + name + QStringLiteral(" File"));
    but_Lib_AddCur->setToolTip(QStringLiteral("Add current program to Library"));
    but_Lib_NEW->setToolTip(QStringLiteral("New Library"));
    but_Lib_LOAD->setToolTip(QStringLiteral("Load Library File"));
    but_Lib_SAVE->setToolTip(QStringLiteral("Save Library File"));
    but_Lib_IMPORT->setToolTip(QStringLiteral("Import/Add programs from files"));
    NewLibrary_Module::Win_Lib_prg = true;

    // Arrows sit 16 px right of the program list. With the list at x=6 and width 332, that gives
    // 354, and g=6+332+34+32=404, the boxes' first position.
    const int arrowLeft = PrgGrid->x() + PrgGrid->width() + 16;
    but_ARROW_toLib->move(arrowLeft, but_ARROW_toLib->y());
    but_ARROW_toBank->move(arrowLeft, but_ARROW_toBank->y());
    const int g = PrgGrid->x() + PrgGrid->width() + but_ARROW_toLib->width() + 32;
    for (int i = 0; i < BoxesShown; ++i) {
        CatBox[size_t(i)]->move(g, PrgGrid->y() + 23 * i);
        CatBox[size_t(i)]->show();
    }
    // Centres the Add button over the box column, less 40 px.
    but_Lib_AddCur->move(g + int((CatBox[0]->width() - but_Lib_AddCur->width() - 40) / 2.0), but_Lib_AddCur->y());
    LibGrid->move(g + CatBox[0]->width() + 16, LibGrid->y());
    CurCLab->move(g + CatBox[0]->width() + 16, CurCLab->y());
    // Displays come after the layout, and ResizeMe comes last, so the library list's height
    // matches the rows DISPLAY_CATS just filled.
    DISPLAY_BANK();
    DISPLAY_CATS();
    ResizeMe();
}

void P_BANK::paintContent(QPainter& g) {
    g.fillRect(content->rect(), kBackground);
    g.setFont(systemFont(12));
    g.setPen(QColor(0xEB, 0xEB, 0xEB));
    // The caption sits 6 px above the first bank button, so it moves with the buttons.
    g.drawText(ButB[0]->x(), ButB[0]->y() - 6, QStringLiteral("Banks:"));
}

// The program list fills to 20 px above the bottom. The library list is only as tall as its rows
// plus 4, capped by the room left. For example, 10 rows of 20 px need 204; with room 670 the list
// is 204 high and has no scroll bar. Room equal to need still shows the bar.
void P_BANK::ResizeMe() {
    if (!LibGrid) return;
    const int h = content->height();
    PrgGrid->resize(PrgGrid->width(), std::max(0, h - PrgGrid->y() - 20));
    const int room = h - LibGrid->y() - 20;
    const int need = LibGrid->count() * LibGrid->rowHeight() + 4;
    LibGrid->resize(LibGrid->width(), std::max(0, std::min(room, need)));
    LibGrid->setVerticalScrollBarPolicy(room <= need ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

// ---------------------------------------------------------------- displays

void P_BANK::bankTextsFollowBank() {
    // textsBank_ caches the bank the texts were written for, so the texts are rebuilt only when
    // the bank changed.
    if (textsBank_ == bank()) return;
    textsBank_ = bank();
    const QString n = NewLibrary_Module::Bank_Name_Long(bank());
    item(QStringLiteral("Bank_LoadUserBank"))->setText(QStringLiteral("Load to Bank ") + n);
    item(QStringLiteral("Bank_SaveUserBank"))->setText(QStringLiteral("Save Bank ") + n);
    item(QStringLiteral("MIDI_TransmitUserBank"))->setText(QStringLiteral("Transmit Bank ") + n);
    item(QStringLiteral("MIDI_ReceiveUserBank"))->setText(QStringLiteral("Receive Bank ") + n);
    but_Bank_LOAD->setToolTip(QStringLiteral("Load Bank"));
    but_Bank_SAVE->setToolTip(QStringLiteral("Save ") + n + QStringLiteral(" Bank"));
    but_Bank_REC->setToolTip(QStringLiteral("Receive ") + n + QStringLiteral(" Bank"));
    but_Bank_TRAN->setToolTip(QStringLiteral("Send ") + n + QStringLiteral(" Bank to ") +
                              NewLibrary_Module::SYNTH_NAME);
}

void P_BANK::DISPLAY_BANK() {
    PrgGrid->RefreshMe();
    // Forgets the cached bank so the texts are always rewritten after a redraw.
    textsBank_ = -1;
    bankTextsFollowBank();
}

void P_BANK::DISPLAY_CATS() {
    // Without a library nothing is redrawn, and the category caption keeps its old text.
    if (!lib()) return;
    LibGrid->fun_DisplayCat(currentCat());
    ResizeMe();
    CurCLab->setText(lib()->Cat_Label[size_t(currentCat())]);
    for (int i = 0; i < BoxesShown; ++i) CatBox[size_t(i)]->refreshMe();
}

// ---------------------------------------------------------------- window events

void P_BANK::Event_Activate() {
    PrgGrid->setEnabled(true);
    LibGrid->setEnabled(true);
    bankTextsFollowBank();
    // Coming back to the window only shows the current program's row: the
    // list is blocked, so the edit buffer stays and nothing is sent. A
    // selection of several rows that holds it is left as it is.
    const std::vector<int> rows = PrgGrid->selectedRows();
    if (std::find(rows.begin(), rows.end(), Program_Module::Cur_SPr) == rows.end()) {
        // The earlier blocked state is restored rather than cleared, so a block set elsewhere
        // survives.
        const bool wasBlocked = std::exchange(PrgGrid->blocked, true);
        PrgGrid->setListindex(Program_Module::Cur_SPr);
        PrgGrid->blocked = wasBlocked;
    }
    // Focus goes to the content so typed keys reach keyPressEvent.
    content->setFocus();
}

void P_BANK::Event_Deactivate() {
    // The lists stay disabled until activation, or until a press on a viewport enables them again
    // through the event filter.
    CatText_Hide();
    PrgGrid->setEnabled(false);
    LibGrid->setEnabled(false);
}

void P_BANK::changeEvent(QEvent* e) {
    if (e->type() == QEvent::ActivationChange) {
        if (isActiveWindow())
            Event_Activate();
        else
            Event_Deactivate();
    }
    QMainWindow::changeEvent(e);
}

void P_BANK::closeEvent(QCloseEvent* e) {
    // When quitting, the close goes through. Otherwise the window only hides and ignores the
    // close, so it and its state remain for the next showInFront.
    if (Miscellenous::QUITED) {
        NewLibrary_Module::Win_Lib_prg = false;
        e->accept();
        return;
    }
    hide();
    e->ignore();
}

void P_BANK::keyPressEvent(QKeyEvent* e) {
    // Every key is accepted, whether or not the keyboard player used it, so none reaches the
    // parent.
    keyboardPlayer().isShortcut(e->text(), true);
    e->accept();
}

bool P_BANK::eventFilter(QObject* watched, QEvent* e) {
    // A click on a row of the inactive window may come before the desktop
    // reports the window active: the lists, disabled while it is inactive,
    // would drop it. The press makes the window active first, so that one
    // click selects, as it does on a desktop that activates before the press.
    if (e->type() == QEvent::MouseButtonPress && (watched == PrgGrid->viewport() || watched == LibGrid->viewport()) &&
        !PrgGrid->isEnabled()) {
        activateWindow();
        Event_Activate();
    }
    // Any tooltip on a filtered object first brings the bank texts up to date with the current
    // bank.
    if (e->type() == QEvent::ToolTip) {
        bankTextsFollowBank();
    } else if (e->type() == QEvent::Enter && (watched == NotifyT || watched == PrgGrid || watched == LibGrid)) {
        CatText_Hide();
    } else if (watched == CatText && e->type() == QEvent::KeyPress) {
        CatText_KeyDown(static_cast<QKeyEvent*>(e)->key());
    }
    // The base result is returned, so no event is consumed here and the rename field still
    // receives its keys.
    return QMainWindow::eventFilter(watched, e);
}

void P_BANK::ButB_Changed(int b) {
    // The current bank changes before the redraw, and DISPLAY_BANK then rewrites the texts for the
    // new bank.
    Program_Module::Cur_SBn = b;
    DISPLAY_BANK();
}
