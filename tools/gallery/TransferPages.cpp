// Pages of the transfer windows: receive, transmit, write program, OS update.
#include "Gallery.h"

#include "app/Declaration_Module.h"
#include "banks/PhantomClass.h"
#include "banks/ui/M_REC.h"
#include "banks/ui/M_TRN.h"
#include "banks/ui/OsUpdate.h"
#include "banks/ui/writesnd.h"
#include "midi/Program_Module.h"
#include "widgets/ui/List_BoxClass.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>

namespace {

void ensurePhantomStore() {
    if (FileH::PhC && FileH::PhC->bankCount() > 1) return;
    auto store = std::make_shared<PhantomClass>();
    const char* names[] = {"LIVE SET", "PADS AND STRINGS", "BASS LAB"};
    store->uCount = -1;
    for (int b = 0; b < 3; ++b) {
        QByteArray bank;
        for (int s = 0; s < PhantomClass::Slots; ++s) {
            const ProgramPtr& p = Declaration_Module::TX5_PROG[size_t(b)][size_t(s)];
            bank += p && p->Data.size() == PhantomClass::SlotBytes ? p->Data : QByteArray(PhantomClass::SlotBytes, 0);
        }
        store->add_Bank(bank, QString::fromLatin1(names[b]));
    }
    FileH::PhC = store;
}

std::unique_ptr<QWidget> writeDialog(bool phantom) {
    Gallery::prepareEditor();
    ensurePhantomStore();
    Program_Module::Cur_SBn = 2;
    Program_Module::Cur_SPr = 6;
    FileH::PhC->WRITE_TYPE = phantom;
    FileH::PhC->phan_BANK = 1;
    FileH::PhC->phan_PROG = 3;
    auto w = std::make_unique<writesnd>();
    w->ResizeMe();
    return w;
}

static Gallery::Page receivePage{"transfers-receive", [] {
                                     auto w = std::make_unique<M_REC>();
                                     w->SType->setText(BankReceive::caption(BankReceive::kAll));
                                     w->Stat->setText(QStringLiteral("Receiving Program U-3 : 7 WARM PAD"));
                                     w->PBar->setMaximum(16);
                                     w->PBar->setValue(7);
                                     return std::unique_ptr<QWidget>(std::move(w));
                                 }};

static Gallery::Page transmitPage{"transfers-transmit", [] {
                                      Gallery::prepareEditor();
                                      auto w = std::make_unique<M_TRN>();
                                      w->prepare(TransmitRun::Chosen, {9, 25}, {9, 25}, false);
                                      w->Stat->setText(QStringLiteral("Writing  to: U-A 05   SOFT BRASS"));
                                      w->PBar->setValue(4);
                                      return std::unique_ptr<QWidget>(std::move(w));
                                  }};

static Gallery::Page writeBanksPage{"transfers-write-banks", [] { return writeDialog(false); }};
static Gallery::Page writePhantomPage{"transfers-write-phantom", [] { return writeDialog(true); }};

static Gallery::Page osSenderPage{"transfers-os-sender",
                                  [] { return std::unique_ptr<QWidget>(std::make_unique<M_UP>()); }};
static Gallery::Page osChooserPage{"transfers-os-chooser",
                                   [] { return std::unique_ptr<QWidget>(std::make_unique<ADOSUP>()); }};

}  // namespace
