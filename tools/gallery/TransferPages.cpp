// Pages of the transfer windows: receive, transmit, write program, OS update.
#include "Gallery.h"

#include "banks/PhantomClass.h"
#include "banks/ui/M_REC.h"
#include "banks/ui/M_TRN.h"
#include "banks/ui/OsUpdate.h"
#include "banks/ui/writesnd.h"
#include "midi/Program_Module.h"
#include "model/Declaration_Module.h"
#include "widgets/ui/List_BoxClass.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>

namespace {

// Makes sure the write dialog has a phantom store with more than one bank. A store that already
// holds more is left as it is. Otherwise three named banks are built. Each bank is
// PhantomClass::Slots zeroed programs of SlotBytes bytes, each given a name and a category, joined
// into one byte array per add_Bank call.
void ensurePhantomStore() {
    if (FileH::PhC && FileH::PhC->bankCount() > 1) return;
    auto store = std::make_shared<PhantomClass>();
    const char* names[] = {"LIVE SET", "PADS AND STRINGS", "BASS LAB"};
    store->uCount = -1;
    const char* programs[] = {"GLASS KEYS", "WARM PAD",  "SOFT BRASS",   "DEEP SUB",
                              "AIR CHOIR",  "PLUCK ARP", "WIDE STRINGS", "NOISE SWEEP"};
    for (int b = 0; b < 3; ++b) {
        QByteArray bank;
        for (int s = 0; s < PhantomClass::Slots; ++s) {
            QRN_program p;
            p.SetData(QByteArray(PhantomClass::SlotBytes, 0));
            // The name cycles through the eight names by (b * 3 + s) % 8, with the slot number
            // after it. For example, bank 1 slot 2 gives index 5, so "PLUCK ARP 3".
            p.SetNameA(QString::fromLatin1(programs[(b * 3 + s) % 8]) + QLatin1Char(' ') + QString::number(s + 1));
            // The category is (b + s) % 12. For example, bank 2 slot 11 gives category 1.
            p.SetCat((b + s) % 12);
            bank += p.Data;
        }
        store->add_Bank(bank, QString::fromLatin1(names[b]));
    }
    // The new store replaces whatever FileH::PhC pointed to before.
    FileH::PhC = store;
}

// Names in the bank shown, where the mirror holds none.
void nameMirrorBank(int bank) {
    const char* names[] = {"FACTORY LEAD", "SYNC BASS", "VOX PAD", "BELL TREE"};
    // All sixteen slots of the given TX5_PROG bank are visited, and a null slot first gets a fresh
    // program.
    for (int s = 0; s < 16; ++s) {
        ProgramPtr& p = Declaration_Module::TX5_PROG[size_t(bank)][size_t(s)];
        if (!p) p = std::make_shared<QRN_program>();
        // A slot that already has BlockSize bytes and a non-blank name is kept, so names already
        // present survive. Only missing, wrong-sized or unnamed slots get placeholders. For
        // example, slot 5 becomes "SYNC BASS 6" with category 5.
        if (p->Data.size() == QRN_program::BlockSize && !p->trimName().isEmpty()) continue;
        p->SetData(QByteArray(QRN_program::BlockSize, 0));
        p->SetNameA(QString::fromLatin1(names[s % 4]) + QLatin1Char(' ') + QString::number(s + 1));
        p->SetCat(s % 10);
    }
}

// Both write pages share this. The source is bank 17, program 6, and the phantom target is bank 1,
// program 3. All of this state is set before writesnd is constructed.
std::unique_ptr<QWidget> writeDialog(bool phantom) {
    Gallery::prepareEditor();
    ensurePhantomStore();
    // Bank 17 is the bank Cur_SBn is set to just below, so its slots are named first.
    nameMirrorBank(17);
    Program_Module::Cur_SBn = 17;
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
                                      // The same {9, 25} pair is passed as both ranges.
                                      w->prepare(TransmitRun::Chosen, {9, 25}, {9, 25}, false);
                                      w->Stat->setText(QStringLiteral("Writing  to: U-A 05   SOFT BRASS"));
                                      w->PBar->setValue(4);
                                      return std::unique_ptr<QWidget>(std::move(w));
                                  }};

// The two write pages differ only in the WRITE_TYPE given to the store.
static Gallery::Page writeBanksPage{"transfers-write-banks", [] { return writeDialog(false); }};
static Gallery::Page writePhantomPage{"transfers-write-phantom", [] { return writeDialog(true); }};

static Gallery::Page osSenderPage{"transfers-os-sender",
                                  [] { return std::unique_ptr<QWidget>(std::make_unique<M_UP>()); }};
static Gallery::Page osChooserPage{"transfers-os-chooser",
                                   [] { return std::unique_ptr<QWidget>(std::make_unique<ADOSUP>()); }};

}  // namespace
