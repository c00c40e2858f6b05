// The genetics view in light and dark appearance, with both parents chosen,
// the children of a Mix bred from a fixed seed, one child chosen and three
// in the top offspring.
#include "Gallery.h"

#include "banks/ui/QrnGridCont.h"
#include "generators/GeneratParClass.h"
#include "generators/ui/SndMutCont.h"
#include "library/ui/List_Box_Class.h"
#include "model/Declaration_Module.h"
#include "widgets/ui/QrNBut.h"

#include <QApplication>
#include <QCheckBox>
#include <QPalette>

namespace {

constexpr int kRowHeight = 22;

QPalette darkPalette() {
    QPalette p;
    p.setColor(QPalette::Window, QColor(45, 45, 48));
    p.setColor(QPalette::Base, QColor(30, 30, 32));
    p.setColor(QPalette::Text, QColor(225, 225, 225));
    p.setColor(QPalette::WindowText, QColor(225, 225, 225));
    p.setColor(QPalette::Highlight, QColor(40, 90, 160));
    p.setColor(QPalette::HighlightedText, QColor(255, 255, 255));
    return p;
}

std::unique_ptr<QWidget> genetics(bool dark) {
    Gallery::prepareEditor();
    // Each page starts from an empty top offspring, whichever came before.
    Declaration_Module::TopKids.fill(nullptr);
    Declaration_Module::TopKidsCount = 0;
    // The lists read the desktop's palette when the page is grabbed, after
    // this returns; the desktop's own palette again once the page is done with.
    auto w = std::make_unique<SndMutCont>();
    if (dark) {
        const QPalette desktop = QApplication::palette();
        QApplication::setPalette(darkPalette());
        QObject::connect(w.get(), &QObject::destroyed, [desktop] { QApplication::setPalette(desktop); });
        w->setPalette(darkPalette());
    }
    w->OpenMe();
    w->setBounds(0, 0, SndMutCont::kDesignWidth, SndMutCont::kDesignHeight);
    // No audition: the edit buffer stays as the pages after this one expect.
    w->AutoA->setChecked(false);
    w->BUT_D[2]->Changed();
    w->PrGM->Event_MouseDown(20, 10 + kRowHeight * 1, false);
    w->PrGD->Event_MouseDown(20, 10 + kRowHeight * 4, false);

    GeneratorRandom::state().newGenerator = [] { return GeneratorRandom::seeded(5); };
    w->ButGen[GeneratParClass::Mix]->Changed();
    GeneratorRandom::state().reset();

    for (int row : {3, 17, 42}) {
        w->List_Kids->setCurrentRow(row);
        w->AButton_Action();
    }
    w->List_Kids->setCurrentRow(8);
    w->Top_List->setCurrentRow(1);
    return w;
}

static Gallery::Page lightPage{"genetics-view-light", [] { return genetics(false); }};
static Gallery::Page darkPage{"genetics-view-dark", [] { return genetics(true); }};

}  // namespace
