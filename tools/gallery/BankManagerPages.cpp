// The bank manager window: a bank of named programs beside a library with a
// few categories filled, and the same window with a category being renamed.
#include "Gallery.h"

#include "banks/ui/P_BANK.h"
#include "library/NewLibrary_Module.h"
#include "library/ui/ListBox_Prog_Class.h"
#include "midi/Program_Module.h"
#include "model/Declaration_Module.h"

#include <QLineEdit>
#include <memory>

namespace {

// Replaces bank 0's sixteen slots with fresh, initialized programs named and filed from
// demoPrograms, which must hold at least sixteen entries.
std::unique_ptr<QWidget> bankManager() {
    Gallery::prepareEditor();
    const std::vector<Gallery::DemoProgram>& demo = Gallery::demoPrograms();
    for (int p = 0; p < 16; ++p) {
        ProgramPtr& slot = Declaration_Module::TX5_PROG[0][size_t(p)];
        slot = std::make_shared<QRN_program>();
        slot->INITIALIZE();
        slot->SetNameA(QString::fromLatin1(demo[size_t(p)].name));
        slot->SetCat(demo[size_t(p)].category);
    }
    Program_Module::Cur_SBn = 0;
    Program_Module::Cur_SPr = 2;
    // The library is created if absent and then cleared, so building the page again does not add
    // the items twice.
    if (!NewLibrary_Module::PLIB) NewLibrary_Module::PLIB = std::make_shared<Library_Class>();
    Library_Class& lib = *NewLibrary_Module::PLIB;
    lib.ClearAll();
    for (int p = 0; p < 16; ++p) {
        const ProgramPtr& slot = Declaration_Module::TX5_PROG[0][size_t(p)];
        // Each bank program also goes into the library under its own category.
        lib.AddItem(slot->GetData(), demo[size_t(p)].category);
    }
    for (const Gallery::DemoProgram& pad : Gallery::demoPads()) {
        QRN_program program;
        program.INITIALIZE();
        program.SetNameA(QString::fromLatin1(pad.name));
        program.SetCat(pad.category);
        // The pad whose name equals demo program 3's is skipped, so that program is not listed
        // twice.
        if (QByteArray(pad.name) != demo[3].name) lib.AddItem(program.GetData(), pad.category);
    }
    lib.Current_Cat = 2;
    // Deleting the existing window makes instance() build a new one. The returned pointer then
    // owns that window.
    delete P_BANK::existing();
    P_BANK& w = P_BANK::instance();
    w.Event_Activate();
    return std::unique_ptr<QWidget>(&w);
}

}  // namespace

static Gallery::Page managerPage{"bank-manager", [] { return bankManager(); }};

// The same window, with category 5 open for renaming and new text typed into its field.
static Gallery::Page renamePage{"bank-manager-renaming", [] {
                                    auto w = bankManager();
                                    auto* m = static_cast<P_BANK*>(w.get());
                                    m->CatToChange = 5;
                                    m->CatText_Show();
                                    m->CatText->setText(QStringLiteral("Dark Pads"));
                                    return w;
                                }};
