// The librarian's windows: the write spooler asking, sending and ended, the
// snapshot window with a few snapshots, the search window after a find and
// the add-to-library dialog.
#include "Gallery.h"

#include "app/Declaration_Module.h"
#include "library/NewLibrary_Module.h"
#include "library/ProgramWriteSpool.h"
#include "library/QSnapShots.h"
#include "library/ui/AddToWin.h"
#include "library/ui/ProgSearch.h"
#include "library/ui/SNAP.h"
#include "library/ui/WinPrgSend.h"
#include "midi/Program_Module.h"
#include "widgets/ui/List_BoxClass.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <memory>

namespace {

// The spooler window owns a series of its own for as long as it is shown.
class SpoolPage : public WinPrgSend {
public:
    explicit SpoolPage(std::unique_ptr<ProgramWriteSpool> spool) : WinPrgSend(*spool), own_(std::move(spool)) {}

private:
    std::unique_ptr<ProgramWriteSpool> own_;
};

std::unique_ptr<ProgramWriteSpool> series(int count) {
    auto spool = std::make_unique<ProgramWriteSpool>();
    const int bank = Program_Module::Cur_SBn;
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

static Gallery::Page spoolAsking{"librarian-spooler-asking", [] {
                                     Gallery::prepareEditor();
                                     return std::make_unique<SpoolPage>(series(1));
                                 }};

static Gallery::Page spoolSending{"librarian-spooler-expanded-sending", [] {
                                      Gallery::prepareEditor();
                                      auto spool = series(16);
                                      spool->a_More(true);
                                      // The list as it stands after five messages.
                                      for (int i = 0; i < 5; ++i)
                                          spool->LB << QStringLiteral("To:  ") +
                                                           NewLibrary_Module::Bank_Prog_Name_Short(0, i) +
                                                           QStringLiteral("  ") + spool->DATA_NAM[size_t(i)];
                                      spool->Label_A = spool->LB.last();
                                      spool->Label_B.clear();
                                      return std::make_unique<SpoolPage>(std::move(spool));
                                  }};

static Gallery::Page spoolEnded{"librarian-spooler-ended-done", [] {
                                    Gallery::prepareEditor();
                                    auto spool = series(3);
                                    spool->a_More(true);
                                    for (int i = 0; i < 3; ++i) spool->LB << spool->DATA_NAM[size_t(i)];
                                    spool->doneVisible = true;
                                    return std::make_unique<SpoolPage>(std::move(spool));
                                }};

static Gallery::Page snapshots{"librarian-snapshots", [] {
                                   Gallery::prepareEditor();
                                   QSnapShots::Clear();
                                   for (int i = 0; i < 6; ++i)
                                       if (const ProgramPtr p = Declaration_Module::TX5_PROG[0][size_t(i)])
                                           QSnapShots::AddSnapShot(*p);
                                   auto w = std::make_unique<SNAP>();
                                   w->SnGrid->selectRow(1);
                                   w->Stat->setText(QStringLiteral("Sent: ") + QSnapShots::SnapPrg[1]->Name());
                                   return w;
                               }};

static Gallery::Page search{"librarian-search", [] {
                                Gallery::prepareEditor();
                                auto w = std::make_unique<ProgSearch>();
                                const QString name = w->SearchBox_prg->itemText(4);
                                w->SearchBox_prg->setEditText(name);
                                return w;
                            }};

static Gallery::Page addTo{"librarian-add-to-library", [] {
                               Gallery::prepareEditor();
                               auto w = std::make_unique<AddToWin>();
                               if (Declaration_Module::EVL_EDIT) w->fill(*Declaration_Module::EVL_EDIT);
                               return w;
                           }};

}  // namespace
