// The librarian's windows: the write spooler asking, sending and ended, the
// snapshot window with a few snapshots, the search window after a find and
// the add-to-library dialog.
#include "Gallery.h"

#include "library/NewLibrary_Module.h"
#include "library/ProgramWriteSpool.h"
#include "library/QSnapShots.h"
#include "library/ui/AddToWin.h"
#include "library/ui/ProgSearch.h"
#include "library/ui/SNAP.h"
#include "library/ui/WinPrgSend.h"
#include "midi/Program_Module.h"
#include "model/Declaration_Module.h"
#include "widgets/ui/List_BoxClass.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <memory>

namespace {

// The shipped factory bank F-1: the mirror's user half may be empty here.
constexpr int kBank = 16;

// The spooler window owns a series of its own for as long as it is shown.
class SpoolPage : public WinPrgSend {
public:
    explicit SpoolPage(std::unique_ptr<ProgramWriteSpool> spool) : WinPrgSend(*spool), own_(std::move(spool)) {}

private:
    std::unique_ptr<ProgramWriteSpool> own_;
};

// The editor as it opens, with a bank of named programs in the mirror (the
// open sequence alone leaves the mirror to the bank browser).
void prepare() {
    Gallery::prepareEditor();
    const std::vector<Gallery::DemoProgram>& demo = Gallery::demoPrograms();
    for (int p = 0; p < 16; ++p) {
        ProgramPtr& slot = Declaration_Module::TX5_PROG[kBank][size_t(p)];
        if (slot) continue;
        slot = std::make_shared<QRN_program>();
        slot->INITIALIZE();
        slot->SetNameA(QString::fromLatin1(demo[size_t(p)].name));
        slot->SetCat(demo[size_t(p)].category);
    }
    Program_Module::Cur_SBn = kBank;
}

std::unique_ptr<ProgramWriteSpool> series(int count) {
    auto spool = std::make_unique<ProgramWriteSpool>();
    const int bank = kBank;
    spool->set_Boxes(NewLibrary_Module::writeQuestionLineA(0, count - 1),
                     NewLibrary_Module::writeQuestionLineB(bank, 0, count - 1));
    spool->reset_BCKP();
    for (int s = 0; s < count; ++s) {
        const ProgramPtr p = Declaration_Module::TX5_PROG[size_t(bank)][size_t(s)];
        if (!p) continue;
        spool->queue(QStringLiteral("Transmitting... ") + NewLibrary_Module::Bank_Prog_Name_Short(bank, s) +
                         QStringLiteral("  ") + p->trimName(),
                     *p, bank, s);
    }
    return spool;
}

// A row of the list as the spooler writes it for a sent message.
QString sentRow(const ProgramWriteSpool& spool, int i) {
    return QStringLiteral("To:  ") + NewLibrary_Module::Bank_Prog_Name_Short(kBank, i) + QStringLiteral("  ") +
           spool.DATA_NAM[size_t(i)];
}

static Gallery::Page spoolAsking{"librarian-spooler-asking", [] {
                                     prepare();
                                     return std::make_unique<SpoolPage>(series(1));
                                 }};

static Gallery::Page spoolSending{"librarian-spooler-expanded-sending", [] {
                                      prepare();
                                      auto spool = series(16);
                                      spool->a_More(true);
                                      // The list as it stands after five messages.
                                      for (int i = 0; i < 5; ++i) spool->LB << sentRow(*spool, i);
                                      spool->Label_A = spool->LB.last();
                                      spool->Label_B.clear();
                                      return std::make_unique<SpoolPage>(std::move(spool));
                                  }};

static Gallery::Page spoolEnded{"librarian-spooler-ended-done", [] {
                                    prepare();
                                    auto spool = series(3);
                                    spool->a_More(true);
                                    for (int i = 0; i < 3; ++i) spool->LB << sentRow(*spool, i);
                                    spool->Label_A = spool->LB.last();
                                    spool->Label_B.clear();
                                    spool->doneVisible = true;
                                    return std::make_unique<SpoolPage>(std::move(spool));
                                }};

static Gallery::Page snapshots{"librarian-snapshots", [] {
                                   prepare();
                                   QSnapShots::Clear();
                                   for (int i = 0; i < 6; ++i)
                                       if (const ProgramPtr p = Declaration_Module::TX5_PROG[kBank][size_t(i)])
                                           QSnapShots::AddSnapShot(*p);
                                   auto w = std::make_unique<SNAP>();
                                   w->SnGrid->selectRow(1);
                                   if (const ProgramPtr p = QSnapShots::usable(1))
                                       w->Stat->setText(QStringLiteral("Sent: ") + p->Name());
                                   return w;
                               }};

static Gallery::Page search{"librarian-search", [] {
                                prepare();
                                auto w = std::make_unique<ProgSearch>();
                                const QString name = w->SearchBox_prg->itemText(kBank * 16 + 4);
                                w->SearchBox_prg->setEditText(name);
                                return w;
                            }};

static Gallery::Page addTo{"librarian-add-to-library", [] {
                               prepare();
                               auto w = std::make_unique<AddToWin>();
                               if (Declaration_Module::EVL_EDIT) w->fill(*Declaration_Module::EVL_EDIT);
                               return w;
                           }};

}  // namespace
