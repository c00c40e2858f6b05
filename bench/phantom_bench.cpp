// The phantom bank store at its largest, 1,001 banks: writing its file and
// reading it back (target under 0.5 s each), the save beside a plain durable
// write of the same bytes, and the panel switching banks, which refills the
// 16-row program list (target under 2 ms).
#include "PlainDurableWrite.h"
#include "SideBySide.h"
#include "banks/PhantomClass.h"
#include "banks/ui/PhanSnd.h"
#include "banks/ui/PhantomLists.h"

#include "base/WholeFile.h"

#include <benchmark/benchmark.h>
#include <QFile>
#include <QTemporaryDir>

namespace {

struct Prefs {
    QTemporaryDir dir;
    QByteArray old = qgetenv("ZERU5_PREFS_DIR");
    Prefs() { qputenv("ZERU5_PREFS_DIR", dir.path().toLocal8Bit()); }
    ~Prefs() { qputenv("ZERU5_PREFS_DIR", old); }
};

// A store of `banks` banks whose programs differ by their names.
std::shared_ptr<PhantomClass> fullStore(int banks) {
    auto store = std::make_shared<PhantomClass>();
    store->startNewCollection();
    QRN_program p;
    p.INITIALIZE();
    for (int b = store->bankCount(); b < banks; ++b) {
        QByteArray bank;
        bank.reserve(PhantomClass::BankBytes);
        for (int s = 0; s < PhantomClass::Slots; ++s) {
            p.SetNameA(QStringLiteral("Bank %1 Slot %2").arg(b + 1).arg(s + 1));
            bank += p.Data;
        }
        store->add_Bank(bank, QStringLiteral("Bank %1").arg(b + 1));
    }
    return store;
}

}  // namespace

static void BM_PhantomSave1001Banks(benchmark::State& state) {
    Prefs prefs;
    const auto store = fullStore(PhantomClass::MaxBanks);
    const QString path = prefs.dir.filePath(QStringLiteral("store.dat"));
    for (auto _ : state) {
        QString error;
        if (!store->PreSave_PHANTOM(path, &error)) state.SkipWithError(error.toStdString().c_str());
    }
}
BENCHMARK(BM_PhantomSave1001Banks)->Unit(benchmark::kMillisecond);

// What the save is measured against: the same 65.6 MB, already in one
// buffer, written by one write, fsync and rename. The store's save hands its
// banks over where they are kept, so it is to cost no more than that.
static void BM_PhantomSaveBesidePlainDurableWrite(benchmark::State& state) {
    Prefs prefs;
    const auto store = fullStore(PhantomClass::MaxBanks);
    const QString path = prefs.dir.filePath(QStringLiteral("store.dat"));
    store->PreSave_PHANTOM(path);
    const QByteArray file = WholeFile::read(path, PhantomClass::LargestFile).bytes;
    const QByteArray target = QFile::encodeName(prefs.dir.filePath(QStringLiteral("plain")));
    const auto plain = [&] {
        if (!plainDurableWrite(target, file)) state.SkipWithError("plain write failed");
    };
    SideBySide timing;
    for (auto _ : state)
        timing.iterate(state, plain, [&] {
            QString error;
            if (!store->PreSave_PHANTOM(path, &error)) state.SkipWithError(error.toStdString().c_str());
        });
    timing.report(state, "plain", "save");
}
BENCHMARK(BM_PhantomSaveBesidePlainDurableWrite)->Unit(benchmark::kMillisecond)->UseManualTime();

static void BM_PhantomLoad1001Banks(benchmark::State& state) {
    Prefs prefs;
    const auto store = fullStore(PhantomClass::MaxBanks);
    const QString path = prefs.dir.filePath(QStringLiteral("store.dat"));
    store->PreSave_PHANTOM(path);
    for (auto _ : state) {
        if (!store->PreLoad_PHANTOM(path) || store->bankCount() != PhantomClass::MaxBanks)
            state.SkipWithError("the store was not read back whole");
    }
}
BENCHMARK(BM_PhantomLoad1001Banks)->Unit(benchmark::kMillisecond);

static void BM_PhantomSwitchBank(benchmark::State& state) {
    Prefs prefs;
    const auto before = FileH::PhC;
    FileH::PhC = fullStore(64);
    {
        Phantom_control panel;
        panel.resize(465, 536);
        int bank = 0;
        for (auto _ : state) {
            bank = (bank + 1) % 64;
            panel.Combo_Bank->setListIndex(bank);  // the panel refills the program list
            benchmark::DoNotOptimize(panel.Combo_Prog->rowCount());
        }
    }
    FileH::PhC = before;
}
BENCHMARK(BM_PhantomSwitchBank)->Unit(benchmark::kMicrosecond);
