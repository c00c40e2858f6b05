/*
 * The rename dialog and its three static entry points. Each Set_* call takes the one dialog from
 * renameWindow (an open one or a fresh one), fills in a tag and indexes with one of the fill*
 * methods, and runs it modally. A click on the category label opens the shared category menu with
 * the "RN" tag; the constructor has installed a receiver that writes the chosen category back into
 * categX and the label. OK turns the text into printable ASCII and acts on Typex. Cancel, and
 * every OK path, just close the dialog. WA_DeleteOnClose then deletes it.
 */
#include "widgets/ui/renwin.h"

#include "app/PopCatMenu.h"
#include "banks/PhantomClass.h"
#include "base/StateReset.h"
#include "base/ViewHooks.h"
#include "midi/ProgramTransfer.h"
#include "midi/ZZZZZ.h"
#include "model/Declaration_Module.h"
#include "model/ProgramNames.h"
#include "widgets/ui/PictureDraw_Module.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace {

// A state reset deletes the single rename window outright through its slot, without closing it, so
// the next Set_* call builds a fresh dialog.
static StateReset::Entry resetWindow{"renwin", [] { renameWindow.destroy(); }};

// A label that runs a callback on a mouse press. The event is accepted, so the press is not passed
// on to the dialog.
class ClickLabel : public QLabel {
public:
    ClickLabel(const QString& text, QWidget* parent, std::function<void()> onPress)
        : QLabel(text, parent), onPress_(std::move(onPress)) {}

protected:
    void mousePressEvent(QMouseEvent* e) override {
        e->accept();
        onPress_();
    }

private:
    std::function<void()> onPress_;
};

// Uses a pixel size rather than a point size, so the buttons' text is 11 pixels tall at any screen
// resolution.
QFont arial11() {
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(11);
    return f;
}

// Slots 0 to 15 are valid. Slot 16, a negative slot, or no phantom bank loaded all give nullptr,
// which the callers treat as nothing to show or rename.
ProgramPtr phantomProgram(qint64 slot) {
    if (!FileH::PhC || slot < 0 || slot > 15) return nullptr;
    return FileH::PhC->PHAN_P[size_t(slot)];
}

}  // namespace

// A fixed 291 by 101 layout. Cancel is not auto-default and OK is the default, so Return in the
// name field presses OK.
renwin::renwin(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Rename "));
    setFixedSize(291, 101);

    EText = new QLineEdit(this);
    EText->setGeometry(42, 14, 209, 23);
    EText->setFont(PictureDraw_Module::systemFont(12));

    Categ1 = new QLabel(QStringLiteral("Program Category:"), this);
    Categ1->setGeometry(40, 40, 111, 20);
    Categ1->setFont(PictureDraw_Module::systemFont(12));

    Categ = new ClickLabel(QStringLiteral("Category"), this, [this] { Categ_MouseDown(); });
    Categ->setGeometry(163, 40, 108, 20);
    Categ->setFont(PictureDraw_Module::systemFont(12, true));
    Categ->setCursor(Qt::PointingHandCursor);

    PushButton1 = new QPushButton(QStringLiteral("Cancel"), this);
    PushButton1->setGeometry(71, 68, 69, 22);
    PushButton1->setFont(arial11());
    PushButton1->setAutoDefault(false);
    PushButton2 = new QPushButton(QStringLiteral("OK"), this);
    PushButton2->setGeometry(152, 68, 69, 22);
    PushButton2->setFont(arial11());
    PushButton2->setDefault(true);
    connect(PushButton1, &QPushButton::clicked, this, &renwin::PushButton1_Action);
    connect(PushButton2, &QPushButton::clicked, this, &renwin::PushButton2_Action);

    // The receiver's callback captures this, so the registration is kept in categoryJoined_ and
    // released in the destructor.
    categoryJoined_ = CategoryMenu::CatMenuReceivers.renwin.install(
        std::make_shared<CategoryMenu::CategoryChoice>([this](int category, const QString& name) {
            categX = category;
            Categ->setText(name);
        }));
}

renwin::~renwin() { categoryJoined_.release(); }

// Selecting all the text makes the first key typed replace the old name.
void renwin::showName(const QString& name, bool categoryShown) {
    EText->setText(name.trimmed());
    EText->selectAll();
    EText->setFocus();
    Categ1->setVisible(categoryShown);
    Categ->setVisible(categoryShown);
}

void renwin::fillRename(const QRN_program& program, int bank, int prog, const QString& tag) {
    Typex = tag;
    BankX = bank;
    ProgX = prog;
    QRN_program copy;  // Cat() repairs the byte; the caller's program stays as it is
    copy.CopyFrom(program);
    categX = copy.Cat();
    Categ->setText(copy.Category());
    // The library list sets only a name; its entries keep their category.
    const bool library = tag == QLatin1String("LL");
    showName(program.Name(), !library);
    // The "Program Category:" caption is shown for every tag here. Only the clickable category
    // label follows the library test.
    Categ1->setVisible(true);
}

// BankX carries the library category and ProgX the entry index, and OK passes them to
// setLibraryName. The category cannot be changed from here.
void renwin::fillRenameLib(int category, int index, const QString& tag) {
    Typex = tag;
    BankX = category;
    ProgX = index;
    categX = category;
    showName(renameSources().libraryName(category, index), false);
}

// BankX is not used for phantom programs. An empty or out-of-range slot shows an empty name and
// category 0.
void renwin::fillRenamePhan(int slot) {
    Typex = QStringLiteral("PHAN");
    BankX = 0;
    ProgX = slot;
    const ProgramPtr p = phantomProgram(slot);
    categX = p ? p->Cat() : 0;
    showName(p ? p->Name() : QString(), false);
}

void renwin::Categ_MouseDown() { CategoryMenu::PopCatMenu(QStringLiteral("RN"), 0, 0); }

void renwin::PushButton1_Action() { close(); }

// rename returns false on a null program, so a missing snapshot, phantom program or edit buffer
// changes nothing. A tag that matches no branch also changes nothing. Every path ends in close().
void renwin::PushButton2_Action() {
    const QString name = ProgramNames::printableAscii(EText->text());
    auto rename = [&](const ProgramPtr& p) {
        if (!p) return false;
        p->SetNameA(name);
        // categX holds the category read at fill time, unless the category menu has replaced it
        // since.
        p->SetCat(int(categX));
        return true;
    };
    if (Typex == QLatin1String("BN")) {
        // The slot's program changes only once the renamed copy has gone to
        // the instrument; on an output that reaches nothing nothing changes.
        const int bank = int(BankX), slot = int(ProgX);
        // The slot is read only now, at OK time. Only a copy is renamed, so a failed send leaves
        // the held program untouched. With no held program nothing is sent.
        const ProgramPtr held = Declaration_Module::mirrorSlot(bank, slot);
        auto renamed = std::make_shared<QRN_program>();
        if (held) renamed->CopyFrom(*held);
        if (held && rename(renamed))
            ProgramTransfer::writeSingle(*renamed, bank, slot, [bank, slot, name, category = int(categX)] {
                // The current program's slot: the edit buffer is that
                // program, so it takes the name too (its unsaved edits stay)
                // and the display shows it.
                const ProgramPtr& edit = Declaration_Module::EVL_EDIT;
                // The callback compares against the current bank and slot when it runs, not when
                // OK was pressed.
                if (bank != Program_Module::Cur_SBn || slot != Program_Module::Cur_SPr || !edit) return;
                edit->SetNameA(name);
                edit->SetCat(category);
                View::port().showDisplay(edit->trimName(), edit->Category(), Declaration_Module::FormatPrg(bank, slot));
            });
    } else if (Typex == QLatin1String("ED")) {
        const ProgramPtr p = Declaration_Module::EVL_EDIT;
        // The edit buffer is renamed in place and sent to the instrument straight away.
        if (rename(p)) ZZZZZ::Send_Edit_Program(*p, true);
    } else if (Typex == QLatin1String("SN")) {
        rename(renameSources().snapshot(int(ProgX)));
    } else if (Typex == QLatin1String("LL")) {
        renameSources().setLibraryName(int(BankX), int(ProgX), name);
        // Only the name changes for a library entry. libraryRenamed lets the library's category
        // display refresh.
        renameSources().libraryRenamed();
    } else if (Typex == QLatin1String("PHAN")) {
        rename(phantomProgram(ProgX));
    }
    close();
}

void renwin::execModal() {
    // Passing the current window flags along with the new parent keeps the dialog a separate
    // window. setParent on its own would reset those flags.
    setParent(QApplication::activeWindow(), windowFlags());
    exec();
}

void renwin::Set_Rename(const QRN_program& program, int bank, int prog, const QString& tag) {
    // open() gives back the dialog while it is still open. Otherwise it builds a new one, which is
    // deleted once exec() has returned.
    renwin& w = renameWindow.open();
    w.fillRename(program, bank, prog, tag);
    w.execModal();
}

void renwin::Set_RenameLib(int category, int index, const QString& tag) {
    renwin& w = renameWindow.open();
    w.fillRenameLib(category, index, tag);
    w.execModal();
}

void renwin::Set_RenamePhan(int slot) {
    renwin& w = renameWindow.open();
    w.fillRenamePhan(slot);
    w.execModal();
}
