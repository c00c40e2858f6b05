/*
 * Builds the window for one template library, sequencer or filter as chosen by LibTraits, around a
 * TemplateGrid over that library's collection, with buttons to add, load, save, edit and send
 * templates. Each kind has at most one window at a time, created on first request and held in a
 * guarded pointer. Adding, pasting, deleting, clearing and loading change the grid's collection,
 * refresh the grid and write the library's automatic template file. SEND, or a selection while
 * Auto Send is on, pastes the selected template into the program being edited. Closing saves and
 * then only hides the window unless the program is quitting.
 */
#include "sequencer/ui/TemplateLibWin.h"

#include "base/Seams.h"
#include "files/Files_Module.h"
#include "model/Declaration_Module.h"
#include "model/Extra_FunctionsModule.h"
#include "sequencer/Import_Seq_Module.h"
#include "sequencer/ui/TemplateGrid.h"
#include "widgets/ui/QrNBut.h"
#include "widgets/ui/StatWin.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <algorithm>

namespace {

using KLR_FileL_Module::TemplateKind;

// QPointer clears itself when its window is deleted, so the accessors below then create a fresh
// one and find returns null.
QPointer<TemplateLibWin> g_seqWin;
QPointer<TemplateLibWin> g_fltWin;

QPointer<TemplateLibWin>& slotOf(const LibTraits& traits) { return traits.sequencer ? g_seqWin : g_fltWin; }

// The "LOAD FROM..." positions, separators counted.
constexpr int kFromFile = 0;
// With "From File..." and a separator first, the banks start at 2. In the sequencer menu 32 banks
// take 2..33, Active is 35 and Import 37. The filter menu has four user banks at 2..5 and four
// factory banks at 6..9.
constexpr int kFirstBank = 2;
constexpr int kSeqBanks = 32;
constexpr int kActive = 35;
constexpr int kImport = 37;
constexpr int kFltBanks = 8;
constexpr int kFactoryBank = 16;  // the mirror's first factory bank

// The "EDIT" positions.
constexpr int kCopy = 0, kPaste = 1, kDelete = 3, kClearAll = 5;

// The arrow keys as the grid reads them.
int arrowCode(int key) {
    // The codes KeyDown reads; 0 marks any other key.
    switch (key) {
        case Qt::Key_Left:
            return 28;
        case Qt::Key_Right:
            return 29;
        case Qt::Key_Up:
            return 30;
        case Qt::Key_Down:
            return 31;
        default:
            return 0;
    }
}

// A window colour with lightness below 128 counts as dark.
bool darkMode(const QWidget& w) { return w.palette().color(QPalette::Window).lightness() < 128; }

const QString kAutoSend = QStringLiteral("Auto Send");

QFont labelFont() {
    QFont f(QStringLiteral("System"));
    f.setPointSize(11);
    return f;
}

}  // namespace

// Object name, title, ADD tooltip, checkbox position, template kind, file kind, and whether this
// is the sequencer.
const LibTraits TemplateLibWin::Sequencer{"Seq_Lib_Win",
                                          QStringLiteral("Step Sequencer Templates"),
                                          QStringLiteral("Add current Sequence"),
                                          QPoint(333, 4),
                                          TemplateKind::Sequencer,
                                          Files_Module::KindSequencer,
                                          true};
const LibTraits TemplateLibWin::Filter{"Flt_Lib_Win",
                                       QStringLiteral("Filter Templates"),
                                       QStringLiteral("Add current Filter Settings"),
                                       QPoint(332, 3),
                                       TemplateKind::Filter,
                                       Files_Module::KindFilter,
                                       false};

TemplateLibWin* TemplateLibWin::find(const LibTraits& traits) { return slotOf(traits).data(); }

TemplateLibWin& TemplateLibWin::Seq_Lib_Win() {
    // Created without a parent, so each window is top-level.
    if (!g_seqWin) g_seqWin = new TemplateLibWin(Sequencer);
    return *g_seqWin;
}

TemplateLibWin& TemplateLibWin::Flt_Lib_Win() {
    if (!g_fltWin) g_fltWin = new TemplateLibWin(Filter);
    return *g_fltWin;
}

// Creates the window if needed, then brings it to the front with focus.
void TemplateLibWin::showWindow(const LibTraits& traits) {
    TemplateLibWin& w = traits.sequencer ? Seq_Lib_Win() : Flt_Lib_Win();
    w.show();
    w.raise();
    w.activateWindow();
}

// Buttons, grid, menus and connections come first. The library's automatic templates are loaded
// last, and refresh then shows the grid only if any exist.
TemplateLibWin::TemplateLibWin(const LibTraits& traits, QWidget* parent)
    : QWidget(parent, Qt::Window), traits_(traits) {
    setObjectName(QLatin1String(traits.objectName));
    setWindowTitle(traits.title);
    resize(kWidth, kHeight);
    // Two rows at least, so that the grid's scroll strip has room for its thumb.
    setMinimumSize(kWidth, kGridTop + 2 * 46);
    setFocusPolicy(Qt::StrongFocus);

    const auto button = [this](int left, int top, int width, const QString& caption, const QString& tip) {
        auto* b = new QrNBut(this);
        b->setBounds(left, top, width, 18);
        b->SetMe(caption, QrNBut::kRaiseChanged, QrNBut::StyleSilver18);
        if (!tip.isEmpty()) b->setToolTip(tip);
        return b;
    };
    ButAdd = button(86, 2, 78, QStringLiteral("ADD"), traits.addTip);
    ButLoad = button(6, 2, 78, QStringLiteral("LOAD FROM..."), QStringLiteral("Load to Templates"));
    ButSave = button(246, 2, 78, QStringLiteral("SAVE"), QStringLiteral("Save Templates"));
    ButEdit = button(166, 2, 78, QStringLiteral("EDIT"), {});
    if (traits.sequencer)
        grid_ = new SeqGridCont(this);
    else
        grid_ = new FltGridCont(this);
    grid_->setGeometry(6, kGridTop, 321, 244);
    ButSend = button(339, 258, 63, QStringLiteral("SEND"), {});
    CheckAuto = new QCheckBox(this);
    CheckAuto->setGeometry(traits.checkAt.x(), traits.checkAt.y(), 15, 15);
    CheckAuto->setFocusPolicy(Qt::NoFocus);
    buildMenus();

    connect(ButAdd, &QrNBut::Changed, this, &TemplateLibWin::ButAdd_Changed);
    connect(ButLoad, &QrNBut::PopMenu, this, &TemplateLibWin::ButLoad_PopMenu);
    connect(ButSave, &QrNBut::Changed, this, &TemplateLibWin::ButSave_Changed);
    connect(ButEdit, &QrNBut::PopMenu, this, &TemplateLibWin::ButEdit_PopMenu);
    connect(ButSend, &QrNBut::Changed, this, &TemplateLibWin::Send);
    connect(CheckAuto, &QCheckBox::clicked, this, &TemplateLibWin::CheckAuto_Action);
    // Captions come from caption. Each selection made by click or arrow key sends at once while
    // Auto Send is on.
    grid_->GetCaption = [this](int row, int column) { return caption(row, column); };
    grid_->ValueChanged = [this](int) {
        if (AutoSend) Send();
    };

    KLR_FileL_Module::Load_Automatic_Templates(traits.kind);
    grid_->refresh();
}

// Item order must match the position constants above, separators included.
void TemplateLibWin::buildMenus() {
    ButLoad->AddMenuItem(QStringLiteral("From File..."));
    ButLoad->AddMenuItem(QStringLiteral("-"));
    if (traits_.sequencer) {
        for (int b = 0; b < kSeqBanks; ++b)
            ButLoad->AddMenuItem(QStringLiteral("From ") + Declaration_Module::FormatBank(b) + QStringLiteral(" Bank"));
        ButLoad->AddMenuItem(QStringLiteral("-"));
        ButLoad->AddMenuItem(QStringLiteral("Active Sequencers from All Banks"));
        ButLoad->AddMenuItem(QStringLiteral("-"));
        ButLoad->AddMenuItem(QStringLiteral("Import"));
    } else {
        for (int b = 1; b <= kFltBanks / 2; ++b) ButLoad->AddMenuItem(QStringLiteral("From User Bank%1").arg(b));
        for (int b = 1; b <= kFltBanks / 2; ++b) ButLoad->AddMenuItem(QStringLiteral("From Factory Bank%1").arg(b));
    }
    // Edit positions: Copy 0, Paste 1, Delete 3, Clear All 5, with separators at 2 and 4.
    for (const char* item : {"Copy", "Paste", "-", "Delete", "-", "Clear All"})
        ButEdit->AddMenuItem(QLatin1String(item));
}

// Column 0 is the one-based number, 1 the name and 2 the category. Every other column, and any row
// with no template, gives no text.
QString TemplateLibWin::caption(int row, int column) const {
    QRN_program* p = grid_->list().at(row);
    if (!p) return {};
    switch (column) {
        case 0:
            return QString::number(row + 1);
        case 1:
            return p->Name();
        case 2:
            return p->Category();
        default:
            return {};
    }
}

// Refreshes first, so the grid counts what was added, then writes the library file.
void TemplateLibWin::changed() {
    grid_->refresh();
    PreSave_Lib();
}

// Returns whether the file was written; on failure a message names the file and the error.
bool TemplateLibWin::PreSave_Lib() {
    QString error;
    if (KLR_FileL_Module::Save_Automatic_Templates(traits_.kind, &error)) return true;
    Seams::prompt().message(QStringLiteral("The templates could not be written to \"%1\" (%2).")
                                .arg(KLR_FileL_Module::Automatic_Template_File(traits_.kind), error));
    return false;
}

void TemplateLibWin::ButAdd_Changed() {
    // A program without its block makes no template.
    if (!Declaration_Module::EVL_EDIT || Declaration_Module::EVL_EDIT->Data.isEmpty()) return;
    grid_->TempAdd(Declaration_Module::EVL_EDIT->Data);
    changed();
}

// Banks outside the mirror are ignored, and empty slots among the 16 add nothing. The caller
// refreshes and saves.
void TemplateLibWin::addBank(int bank) {
    if (bank < 0 || bank >= Declaration_Module::MirrorBanks) return;
    for (int i = 0; i < 16; ++i)
        if (const ProgramPtr& p = Declaration_Module::TX5_PROG[size_t(bank)][size_t(i)]) grid_->TempAdd(p->Data);
}

void TemplateLibWin::ButLoad_PopMenu(int position) {
    // The file is written only when the count changed, so a load that adds nothing writes nothing.
    const int before = grid_->count();
    if (position == kFromFile) {
        Files_Module::F_LOAD(traits_.fileKind, QString(), 0, 0);
    } else if (traits_.sequencer) {
        // Position 2 is bank 0.
        if (position >= kFirstBank && position < kFirstBank + kSeqBanks) addBank(position - kFirstBank);
        if (position == kImport) {
            Import_Seq_Module::Load_Syx_Bank();
            // Each filled slot of the imported bank becomes a template; with no bank after the
            // import, nothing is added.
            if (const SC_Program_Bank* bank = Import_Seq_Module::SCBank.get())
                for (int i = 0; i <= bank->NumOfSeq; ++i)
                    if (const ProgramPtr& p = bank->Z5B[size_t(i)]) grid_->TempAdd(p->Data);
        }
        // "Active Sequencers from All Banks" adds nothing: no program marks
        // its sequence as in use.
        (void)kActive;
    } else if (position >= kFirstBank && position < kFirstBank + kFltBanks) {
        // The user entries read U-1..U-4, the factory entries F-1..F-4.
        const int n = position - kFirstBank;
        // Positions 2..5 map to banks 0..3; positions 6..9 map to kFactoryBank onward, so position
        // 7 is bank 17.
        addBank(n < kFltBanks / 2 ? n : kFactoryBank + n - kFltBanks / 2);
    }
    grid_->refresh();
    if (grid_->count() != before) PreSave_Lib();
}

// Saving goes through the file module with this library's file kind.
void TemplateLibWin::ButSave_Changed() { Files_Module::F_SAVE(traits_.fileKind, QString(), 0, QByteArray()); }

void TemplateLibWin::ButEdit_PopMenu(int position) {
    // While the grid is hidden, which an empty list causes, no template counts as chosen.
    QRN_program* chosen = grid_->isVisible() ? grid_->selected() : nullptr;
    switch (position) {
        case kCopy:
            if (chosen) {
                if (traits_.sequencer)
                    chosen->Copy_Sequencer_Data();
                else
                    chosen->Copy_Fun_Group(kFilterSection);
            }
            grid_->refresh();
            return;
        case kPaste: {
            const QRN_program* from = nullptr;
            // The sequencer pastes from SEQ_COPY. The filter pastes from the copied filter group
            // only while that group is marked as copied.
            if (traits_.sequencer)
                from = Declaration_Module::SEQ_COPY.get();
            else if (Extra_FunctionsModule::Copy_OK_GRP[kFilterSection])
                from = Extra_FunctionsModule::Copy_Group[kFilterSection].get();
            if (!from) return;
            grid_->TempAdd(from->Data);
            changed();
            return;
        }
        case kDelete:
            grid_->TempDelete();
            changed();
            return;
        case kClearAll:
            if (grid_->count() == 0) return;
            // A whole library goes at once: asked first.
            if (!Seams::prompt().askYesNo(QStringLiteral("Remove all %1 templates from the list?").arg(grid_->count())))
                return;
            grid_->TempReset();
            changed();
            return;
        default:
            return;
    }
}

// Does nothing while the grid is hidden, with no selection, or with no program being edited. A
// sequencer template is pasted whole; a filter template's block gives only the filter group.
void TemplateLibWin::Send() {
    if (!grid_->isVisible()) return;
    const QRN_program* t = grid_->selected();
    QRN_program* edit = Declaration_Module::EVL_EDIT.get();
    if (!t || !edit) return;
    if (traits_.sequencer)
        edit->Paste_Sequencer(t, true, true, true);
    else
        edit->Paste_Fun_Group(t->Data, kFilterSection, true, true);
}

// Each click flips AutoSend; SEND is hidden while selections send by themselves.
void TemplateLibWin::CheckAuto_Action() {
    AutoSend = !AutoSend;
    ButSend->setVisible(!AutoSend);
}

// The grid is cut to the whole rows that fit below kGridTop, at least one. For example, 300 pixels
// give 300/46 = 6.5, so 6 rows of 276 pixels. refresh shows it again only if templates exist, and
// SEND is aligned with the grid's bottom.
void TemplateLibWin::ResizeMe() {
    grid_->hide();
    const int rows = std::max(1, int(double(height() - kGridTop) / double(grid_->RowHeight)));
    grid_->resize(grid_->width(), rows * grid_->RowHeight);
    grid_->refresh();
    ButSend->move(ButSend->x(), kGridTop + grid_->height() - ButSend->height());
}

// The filter window fills only in light mode; in dark mode the palette's background stays. The
// Auto Send label is painted beside the checkbox.
void TemplateLibWin::paintEvent(QPaintEvent*) {
    QPainter g(this);
    if (traits_.sequencer)
        g.fillRect(rect(), QColor(QRgb(0x202124)));
    else if (!darkMode(*this))
        g.fillRect(rect(), QColor(QRgb(0x414141)));
    g.setFont(labelFont());
    g.setPen(Qt::white);
    g.drawText(autoSendAt(), kAutoSend);
}

// Baseline of the label: 20 pixels right of the checkbox and 12 down.
QPoint TemplateLibWin::autoSendAt() const { return {CheckAuto->x() + 20, CheckAuto->y() + 12}; }

// Same font and position as paintEvent, so this is where the label appears.
QRect TemplateLibWin::autoSendBounds() const {
    return QFontMetrics(labelFont(), this).boundingRect(kAutoSend).translated(autoSendAt());
}

void TemplateLibWin::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // The window opens with its own layout; only later resizes fit the grid.
    if (opened_) ResizeMe();
}

void TemplateLibWin::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Set on the first show, after which resizes refit the grid.
    opened_ = true;
}

void TemplateLibWin::keyPressEvent(QKeyEvent* e) {
    // Arrows reach the grid only while it is shown; otherwise they fall through to the player
    // check below.
    if (const int code = arrowCode(e->key()); code && grid_->isVisible()) {
        grid_->KeyDown(QString(QChar(code)));
        e->accept();
        return;
    }
    // The note keys play while the window is in front. The filter window
    // keeps every key; the sequencer window passes on what the player left.
    if (keyboardPlayer().isShortcut(e->text(), true) || !traits_.sequencer)
        e->accept();
    else
        e->ignore();
}

void TemplateLibWin::closeEvent(QCloseEvent* e) {
    // Written on every close, including the one at quit.
    PreSave_Lib();
    if (Miscellenous::QUITED) {
        e->accept();
        return;
    }
    // Closing only hides: the list, the selection and Auto Send stay.
    e->ignore();
    hide();
}

void TemplateLibWin::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // The grid takes no focus, so the window takes it on activation and receives the keys itself.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) setFocus();
}
