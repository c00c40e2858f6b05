// The phantom banks window in the editor started as main starts it.
#include "banks/ui/PhanSnd.h"
#include "banks/BankClass.h"
#include "banks/PhantomClass.h"
#include "banks/ui/M_TRN.h"
#include "base/Preferences_Module.h"
#include "base/WholeFile.h"
#include "midi/CommandCodes.h"
#include "midi/MidiPort.h"
#include "midi/ZZZZZ.h"
#include "model/Declaration_Module.h"
#include "sim/ZeruSim.h"
#include "sim/ZeruSimPort.h"
#include "support/StartedEditor.h"
#include "widgets/ui/List_BoxClass.h"
#include "widgets/ui/ModPop.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

struct PhantomWindow : StartedEditor {
    PhanSnd* w = nullptr;
    PhantomClass& store() { return *FileH::PhC; }

    PhantomWindow() {
        ModPop::AccessPRO(Tool::PhantomBanksWindow);
        w = phantomWindow.find();
    }
    void choose(const QString& name, int index = -1) {
        QAction* a = w->item(name, index);
        ASSERT_TRUE(a) << name.toStdString();
        a->trigger();
    }
    QString path(const QString& name) const { return folders.prefs() + QLatin1Char('/') + name; }
    void write(const QString& name, const QByteArray& bytes) const { folders.writePref(name, bytes); }
    QByteArray read(const QString& name) const { return WholeFile::read(path(name), 1 << 24).bytes; }
    // The store's banks and names, to show that a refused file changed nothing.
    std::vector<std::pair<QByteArray, QString>> banks() {
        std::vector<std::pair<QByteArray, QString>> out;
        for (int b = 0; b < store().bankCount(); ++b)
            out.emplace_back(store().DATA[size_t(b)], store().BANK_NAME[size_t(b)]);
        return out;
    }
};

TEST(PhantomBanksWindow, OpensFromTheToolCommandShowingTheStore) {
    PhantomWindow t;
    ASSERT_TRUE(t.w);
    EXPECT_TRUE(t.w->isVisible());
    EXPECT_TRUE(t.store().ACTIVE);
    EXPECT_EQ(t.w->PCON->Combo_Bank->rowCount(), t.store().bankCount());
    EXPECT_EQ(t.w->PCON->Combo_Prog->rowCount(), 16);
    EXPECT_EQ(t.w->PCON->Combo_Bank->item(0, 0)->text(), QStringLiteral("1."));
    EXPECT_EQ(t.w->PCON->Combo_Bank->item(0, 1)->text(), QStringLiteral("INITIAL PROGRAMS"));
}

TEST(PhantomBanksWindow, FillsABankFromTheMirrorAndDumpsItIntoAnInstrumentBank) {
    PhantomWindow t;
    ZeruSim sim;
    MidiPorts::setOutput(std::make_shared<ZeruSimPort>(sim));
    for (int p = 0; p < 16; ++p)
        Declaration_Module::TX5_PROG[9][size_t(p)]->SetNameA(QStringLiteral("Mirror %1").arg(p));
    t.choose(QStringLiteral("UserBankBank"), 9);
    ASSERT_EQ(t.store().bankCount(), 2);
    EXPECT_EQ(t.store().BANK_NAME[1], QStringLiteral("ZERU 5 Bank USER A"));
    EXPECT_EQ(t.w->PCON->Combo_Bank->ListIndex(), 1) << "the new bank is selected";
    EXPECT_EQ(t.w->PCON->Combo_Prog->item(3, 1)->text().trimmed(), QStringLiteral("Mirror 3"));
    for (int p = 0; p < 16; ++p)
        EXPECT_EQ(t.store().get_prgData(1, p), Declaration_Module::TX5_PROG[9][size_t(p)]->Data);

    // Renaming a slot in place reaches the bank before the dump.
    t.store().PHAN_P[4]->SetNameA(QStringLiteral("Renamed"));
    t.store().Update_Row(4);
    std::vector<QByteArray> expected;
    for (int p = 0; p < 16; ++p) expected.push_back(t.store().get_prgData(1, p));

    WinPrgSend_supportModule::TimerSpoolPeriod = 2;
    QString title;
    QTimer::singleShot(0, [&] {
        M_TRN* m = transmitWindow.find();
        ASSERT_TRUE(m);
        title = m->SType->text();
        m->StartCom_Action();
    });
    t.choose(QStringLiteral("DumptoUserBank"), 18);  // returns when the transmit window has closed
    EXPECT_EQ(title, QStringLiteral("Transmit Program  Bank FACTORY 3"));
    for (int p = 0; p < 16; ++p) EXPECT_EQ(sim.program(18, p), expected[size_t(p)]) << p;
}

TEST(PhantomBanksWindow, ADumpWithNoBankSelectedSendsNothing) {
    PhantomWindow t;
    ZeruSim sim;
    MidiPorts::setOutput(std::make_shared<ZeruSimPort>(sim));
    t.choose(QStringLiteral("EditClearBank"));
    ASSERT_EQ(t.store().bankCount(), 0);
    t.choose(QStringLiteral("DumptoUserBank"), 2);
    EXPECT_EQ(transmitWindow.find(), nullptr);
    EXPECT_TRUE(sim.receivedSysex().empty());
    EXPECT_EQ(t.prompt->asked.value(t.prompt->asked.size() - 1), QStringLiteral("Select a bank to dump."));
}

TEST(PhantomBanksWindow, ACollectionSavedAndLoadedBackGivesTheSameBanks) {
    PhantomWindow t;
    t.choose(QStringLiteral("UserBankBank"), 0);
    t.choose(QStringLiteral("UserBankBank"), 20);
    const auto before = t.banks();
    t.dialogs->answers = {t.path(QStringLiteral("mine.zeru5_bankcol"))};
    t.choose(QStringLiteral("FileSaveBankCollectionFile"));
    EXPECT_EQ(t.read(QStringLiteral("mine.zeru5_bankcol")), t.store().fileImage());

    t.prompt->threeButtonAnswers = {2};  // No: start without saving
    t.choose(QStringLiteral("EditNewCollection"));
    ASSERT_EQ(t.store().bankCount(), 1);
    EXPECT_EQ(t.w->PCON->Combo_Bank->rowCount(), 1);

    t.dialogs->answers = {t.path(QStringLiteral("mine.zeru5_bankcol"))};
    t.choose(QStringLiteral("FileLoadBankCollectionFile"));
    EXPECT_EQ(t.banks(), before);
    EXPECT_EQ(t.w->PCON->Combo_Bank->rowCount(), 3);
}

TEST(PhantomBanksWindow, ACancelledSaveKeepsTheCollection) {
    PhantomWindow t;
    t.choose(QStringLiteral("UserBankBank"), 0);
    const auto before = t.banks();
    t.prompt->threeButtonAnswers = {1};  // Yes, then the save dialog is cancelled
    t.choose(QStringLiteral("EditNewCollection"));
    EXPECT_EQ(t.banks(), before);
}

TEST(PhantomBanksWindow, HostileFilesAreRefusedWithTheStoreUnchanged) {
    PhantomWindow t;
    t.choose(QStringLiteral("UserBankBank"), 1);
    const auto before = t.banks();
    QByteArray cut = t.store().fileImage();
    cut.remove(100, 1);  // the marker no longer follows a whole bank
    QByteArray noMarker(PhantomClass::BankBytes * 2, '\x11');
    QByteArray unframed(16 * 4695, '\x7F');
    struct Case {
        const char* file;
        QByteArray bytes;
        const char* item;
    } cases[] = {
        {"cut.zeru5_bankcol", cut, "FileLoadBankCollectionFile"},
        {"plain.zeru5_bankcol", noMarker, "FileLoadBankCollectionFile"},
        {"short.zeru5_bank", QByteArray(PhantomClass::BankBytes - 1, '\0'), "LoadBankFromFromFile"},
        {"unframed.syx", unframed, "LoadBankFromFromFile"},
    };
    for (const Case& c : cases) {
        t.write(QString::fromLatin1(c.file), c.bytes);
        t.dialogs->answers = {t.path(QString::fromLatin1(c.file))};
        const qsizetype messages = t.prompt->asked.size();
        t.choose(QString::fromLatin1(c.item));
        EXPECT_EQ(t.prompt->asked.size(), messages + 1) << c.file;
        EXPECT_EQ(t.banks(), before) << c.file;
        EXPECT_EQ(t.w->PCON->Combo_Bank->rowCount(), t.store().bankCount()) << c.file;
    }
}

TEST(PhantomBanksWindow, ImportsRawAndDumpBanksAndExportsWhatTheInstrumentReceives) {
    PhantomWindow t;
    QByteArray raw;
    for (int s = 0; s < 16; ++s) {
        QRN_program p;
        p.CopyFrom(*Declaration_Module::TX5_PROG[2][size_t(s)]);
        p.SetNameA(QStringLiteral("Raw %1").arg(s));
        raw += p.Data;
    }
    t.write(QStringLiteral("raw.zeru5_bank"), raw);
    t.dialogs->answers = {t.path(QStringLiteral("raw.zeru5_bank"))};
    t.choose(QStringLiteral("LoadBankFromFromFile"));
    ASSERT_EQ(t.store().bankCount(), 2);
    EXPECT_EQ(t.store().DATA[1], raw);
    EXPECT_EQ(t.store().BANK_NAME[1], QStringLiteral("raw.zeru5_bank"));

    t.dialogs->answers = {t.path(QStringLiteral("out.syx"))};
    t.choose(QStringLiteral("ExportBankSyx"), 16);
    const QByteArray exported = t.read(QStringLiteral("out.syx"));
    ASSERT_EQ(exported.size(), 16 * 4695);
    for (int s = 0; s < 16; ++s) {
        EXPECT_EQ(uchar(exported[s * 4695 + 4]), 16) << "addressed to F-1";
        EXPECT_EQ(exported.mid(s * 4695, 4695), ZZZZZ::Format_Z5_program(*t.store().PHAN_P[size_t(s)], 16, s));
    }

    t.dialogs->answers = {t.path(QStringLiteral("out.syx"))};
    t.choose(QStringLiteral("LoadBankFromFromFile"));
    ASSERT_EQ(t.store().bankCount(), 3);
    EXPECT_EQ(t.store().DATA[2], raw) << "the exported dumps import as the same programs";
}

TEST(PhantomBanksWindow, TheFactoryViewHidesTheChangingCommands) {
    PhantomWindow t;
    t.w->PCON->But_Factory->click();
    EXPECT_FALSE(t.store().ACTIVE);
    EXPECT_FALSE(t.w->item(QStringLiteral("EditPaste"))->isVisible());
    EXPECT_FALSE(t.w->item(QStringLiteral("FileLoadBankFrom"))->isVisible());
    EXPECT_TRUE(t.w->item(QStringLiteral("EditCopyX"))->isVisible());
    const int banks = t.store().bankCount();
    t.choose(QStringLiteral("UserBankBank"), 0);
    EXPECT_EQ(t.store().bankCount(), banks);
    t.w->PCON->ButPhantomBanks->click();
    EXPECT_TRUE(t.store().ACTIVE);
    EXPECT_TRUE(t.w->item(QStringLiteral("EditPaste"))->isVisible());
}

TEST(PhantomBanksWindow, CopyPasteAndInitializeWorkOnTheSelectedSlots) {
    PhantomWindow t;
    t.choose(QStringLiteral("UserBankBank"), 3);
    auto lists = t.w->PCON->lists();
    lists->selectProgramRows({2, 6, 8});
    t.choose(QStringLiteral("EditCopyX"));
    lists->selectProgramRows({14});
    t.choose(QStringLiteral("EditPaste"));
    EXPECT_EQ(t.store().get_prgData(1, 14), Declaration_Module::TX5_PROG[3][2]->Data);
    EXPECT_EQ(t.store().get_prgData(1, 15), Declaration_Module::TX5_PROG[3][6]->Data);
    EXPECT_EQ(lists->selectedProgramRows(), (std::vector<int>{14, 15})) << "the third is dropped";

    lists->selectProgramRows({2, 5, 9});
    t.choose(QStringLiteral("EditInitialize"));
    QRN_program basic;
    basic.INITIALIZE();
    for (int s : {2, 5, 9}) EXPECT_EQ(t.store().get_prgData(1, s), basic.Data) << s;
    EXPECT_EQ(lists->selectedProgramRows(), (std::vector<int>{2, 3, 4}));
}

}  // namespace
