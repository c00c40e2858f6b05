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

std::unique_ptr<QWidget> bankManager() {
    Gallery::prepareEditor();
    static const char* names[] = {"Warm Strings", "Glass Bells",  "Acid Bass 303", "Slow Sweep Pad",
                                  "Arp Machine",  "Brass Stab",   "Hollow Lead",   "Sub Rumble",
                                  "Vox Choir",    "Noise Sweep",  "Organ Drawbar", "Sync Lead",
                                  "Soft Keys",    "Evolving Air", "Metal Perc",    "Harmonic Bell"};
    for (int p = 0; p < 16; ++p) {
        ProgramPtr& slot = Declaration_Module::TX5_PROG[0][size_t(p)];
        slot = std::make_shared<QRN_program>();
        slot->INITIALIZE();
        slot->SetNameA(QString::fromLatin1(names[p]));
        slot->SetCat(1 + p % 25);
    }
    Program_Module::Cur_SBn = 0;
    Program_Module::Cur_SPr = 2;
    if (!NewLibrary_Module::PLIB) NewLibrary_Module::PLIB = std::make_shared<Library_Class>();
    Library_Class& lib = *NewLibrary_Module::PLIB;
    lib.ClearAll();
    for (int p = 0; p < 16; ++p) {
        const ProgramPtr& slot = Declaration_Module::TX5_PROG[0][size_t(p)];
        lib.AddItem(slot->GetData(), p % 3 == 0 ? 3 : 1 + p % 25);
    }
    lib.Current_Cat = 3;
    delete P_BANK::existing();
    P_BANK& w = P_BANK::instance();
    w.Event_Activate();
    return std::unique_ptr<QWidget>(&w);
}

}  // namespace

static Gallery::Page managerPage{"bank-manager", [] { return bankManager(); }};

static Gallery::Page renamePage{"bank-manager-renaming", [] {
                                    auto w = bankManager();
                                    auto* m = static_cast<P_BANK*>(w.get());
                                    m->CatToChange = 5;
                                    m->CatText_Show();
                                    m->CatText->setText(QStringLiteral("Dark Pads"));
                                    return w;
                                }};
