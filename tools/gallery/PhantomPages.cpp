// The phantom banks window: three banks with a bank of named programs shown
// and two of its slots selected, and the same window showing the factory banks.
#include "Gallery.h"

#include "banks/PhantomClass.h"
#include "banks/ui/PhanSnd.h"
#include "banks/ui/PhantomLists.h"

#include <memory>

namespace {

std::unique_ptr<QWidget> phantomBanks(bool factory) {
    Gallery::prepareEditor();
    PhantomClass& store = *FileH::PhC;
    store.startNewCollection();
    const std::vector<Gallery::DemoProgram>& demo = Gallery::demoPrograms();
    QByteArray named;
    for (int s = 0; s < PhantomClass::Slots; ++s) {
        QRN_program p;
        p.INITIALIZE();
        p.SetNameA(QString::fromLatin1(demo[size_t(s)].name));
        p.SetCat(demo[size_t(s)].category);
        named += p.Data;
    }
    store.add_Bank(named, QStringLiteral("Live Set"));
    store.add_Bank(named, QStringLiteral("Studio Favourites"));
    auto w = std::make_unique<PhanSnd>();
    w->resize(465, 558);
    w->Event_Activate();
    w->PCON->Combo_Bank->setListIndex(1);
    w->PCON->lists()->selectProgramRows({2, 3});
    if (factory) w->PCON->SwitchPhan(false);
    return w;
}

static Gallery::Page phantomPage{"phantom-banks", [] { return phantomBanks(false); }};
static Gallery::Page factoryPage{"phantom-banks-factory", [] { return phantomBanks(true); }};

}  // namespace
