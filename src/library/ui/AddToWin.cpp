/*
 * Builds the fixed-size tool dialog that names and categorises a copy of a program before it goes
 * to the library. AddToLib opens the window slot's dialog, and fill copies the program into ATL
 * and shows its name and category. A click on either category label opens PopCatAP's menu, which
 * changes categX. OK writes the typed name and the chosen category into ATL and passes its data to
 * the library list port; Cancel only closes.
 */
#include "library/ui/AddToWin.h"

#include "base/StateReset.h"
#include "library/NewLibrary_Module.h"
#include "model/CategoryNames.h"
#include "model/Declaration_Module.h"
#include "model/ProgramNames.h"
#include "widgets/ui/DeclarationUi.h"
#include "widgets/ui/PictureDraw_Module.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace {
// A state reset destroys the dialog held by the window slot.
StateReset::Entry resetWindow{"AddToWin", [] { addToWindow.destroy(); }};
}  // namespace

AddToWin::AddToWin(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowMinimizeButtonHint) {
    // The size is fixed because every widget below is placed at absolute coordinates inside it.
    setFixedSize(291, 110);
    auto label = [this](const QString& text, QRect place) {
        auto* l = new QLabel(text, this);
        l->setGeometry(place);
        l->setFont(PictureDraw_Module::systemFont(12));
        return l;
    };
    SText = label(QStringLiteral("Add To Librarian:"), {42, 8, 209, 20});
    EText = new QLineEdit(this);
    EText->setGeometry(42, 29, 209, 23);
    EText->setFont(PictureDraw_Module::systemFont(12));
    Categ1 = label(QStringLiteral("Program Category:"), {40, 55, 111, 20});
    Categ = label(QStringLiteral("Category"), {163, 55, 108, 20});
    QFont bold = Categ->font();
    bold.setBold(true);
    Categ->setFont(bold);
    // A dark palette gets black text on the label, as the light one gets navy.
    const bool dark = palette().color(QPalette::Window).lightness() < 128;
    Categ->setStyleSheet(dark ? QStringLiteral("color: #000000;") : QStringLiteral("color: #000040;"));
    Categ->setCursor(Qt::PointingHandCursor);
    Categ1->setCursor(Qt::PointingHandCursor);

    PushButton1 = new QPushButton(QStringLiteral("Cancel"), this);
    PushButton1->setGeometry(71, 83, 69, 22);
    PushButton1->setFont(PictureDraw_Module::systemFont(11));
    PushButton2 = new QPushButton(QStringLiteral("OK"), this);
    PushButton2->setGeometry(152, 83, 69, 22);
    PushButton2->setFont(PictureDraw_Module::systemFont(11));
    PushButton2->setDefault(true);
    connect(PushButton1, &QPushButton::clicked, this, &AddToWin::PushButton1_Action);
    connect(PushButton2, &QPushButton::clicked, this, &AddToWin::PushButton2_Action);
    // Return in the name field acts the same as OK.
    connect(EText, &QLineEdit::returnPressed, this, &AddToWin::PushButton2_Action);
}

void AddToWin::AddToLib(const QRN_program& program) {
    AddToWin& w = addToWindow.open();
    w.fill(program);
    DeclarationUi::CenterWithSize(&w);
}

void AddToWin::fill(const QRN_program& program) {
    // ATL is rebuilt from a default before taking the program's data, so nothing from an earlier
    // opening remains.
    ATL = QRN_program();
    ATL.SetData(program.Data);
    SText->setText(QStringLiteral("Add To Librarian:"));
    categX = ATL.Cat();  // above 25 reads, and is set, as 0
    EText->setText(ATL.trimName());
    Categ->setText(ATL.Category());
    Categ->setVisible(true);
}

void AddToWin::PopCatAP() {
    std::vector<Seams::MenuItem> items;
    // The menu offers categories 0-25, each tagged with its own index; any returned tag outside
    // that range leaves the choice unchanged.
    for (int i = 0; i < 26; ++i) {
        Seams::MenuItem item;
        item.text = categoryNamesPort().name(i);
        item.tag = i;
        items.push_back(item);
    }
    const int tag = Seams::menus().popup(items);
    if (tag < 0 || tag > 25) return;
    categX = tag;
    Categ->setText(categoryNamesPort().name(tag));
}

void AddToWin::PushButton2_Action() {
    // The name and category go into ATL only at OK, so Cancel leaves ATL as fill set it. categX
    // both marks the data and picks the library category it is added to.
    ATL.SetNameA(ProgramNames::printableAscii(EText->text()));
    ATL.SetCat(categX);
    libraryListPort().fun_Add_Program(ATL.Data, categX);
    close();
}

void AddToWin::PushButton1_Action() { close(); }

void AddToWin::mousePressEvent(QMouseEvent* e) {
    const QPoint at = e->position().toPoint();
    // Only clicks inside either category label open the menu; every click is accepted either way.
    if (Categ->geometry().contains(at) || Categ1->geometry().contains(at)) PopCatAP();
    e->accept();
}

void AddToWin::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {  // Escape does not cancel
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}
