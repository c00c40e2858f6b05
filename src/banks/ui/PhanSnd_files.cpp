// The phantom banks window's file commands. The window asks for the file and
// the store reads and writes it: a collection by the same writer and reader
// as the automatic file, a bank file through its import.
#include "banks/ui/PhanSnd.h"

#include "banks/ui/PhanSnd_parts.h"
#include "banks/ui/PhantomLists.h"
#include "base/Seams.h"
#include "base/WholeFile.h"
#include "files/File_Manager.h"
#include "files/Z5_FileTypes.h"
#include "model/Declaration_Module.h"

#include <QTableWidgetItem>

using PhanSndParts::store;

namespace {

// A bank exported as dumps, written whole; false when cancelled or not written.
bool saveAs(const QByteArray& bytes, const QString& title, const QString& suggested,
            const std::vector<Seams::FileFilter>& filters) {
    const QString path = Seams::fileDialogs().saveFile(title, suggested, filters);
    if (path.isEmpty()) return false;
    QString error;
    if (WholeFile::writeAtomic(path, bytes, &error)) return true;
    Seams::prompt().message(QStringLiteral("The file could not be written: %1").arg(error));
    return false;
}

// The file chosen in the open dialog, handed to the store to read; only
// while it shows the phantom banks.
void openForStore(const QString& title, std::initializer_list<const Z5_FileType*> types,
                  bool (PhantomClass::*read)(const QString& path)) {
    PhantomClass* s = store();
    if (!s || !s->ACTIVE) return;
    const QString path = Seams::fileDialogs().openFile(title, Z5_FileTypes::filters(types));
    if (!path.isEmpty()) (s->*read)(path);
}

}  // namespace

bool PhanSnd::File_Save_Set() {
    // Through the program files' save dialog, which gives a name typed
    // without it the extension the collection's open dialog lists; the
    // store writes the file as it writes its own at the quit.
    PhantomClass* s = store();
    return s && File_Manager::File_Save_As(
                    QStringLiteral("Save Program Banks Collection"), {&Z5_FileTypes::BanksCollection()}, QString(),
                    [s](const QString& path, QString* error) { return s->writeFile(path, error); });
}

bool PhanSnd::_FileSaveBankCollectionFile_Action() {
    if (PhantomClass* s = store(); s && s->ACTIVE) File_Save_Set();
    return true;
}

bool PhanSnd::_FileLoadBankCollectionFile_Action() {
    openForStore(QStringLiteral("Load Program Banks Collection"), {&Z5_FileTypes::BanksCollection()},
                 &PhantomClass::Load_Collection);
    return true;
}

bool PhanSnd::_EditNewCollection_Action() {
    PhantomClass* s = store();
    if (!s) return true;
    const int answer = Seams::prompt().askThreeButton(QStringLiteral("Save Current Collection?"), {});
    if (answer == 0) return true;
    // The old banks are gone once the new collection starts: a save the user
    // asked for that did not happen stops it.
    if (answer == 1 && !File_Save_Set()) return true;
    s->startNewCollection();
    return true;
}

bool PhanSnd::_LoadBankFromFromFile_Action() {
    openForStore(QStringLiteral("Load ZERU 5 Program Banks"), {&Z5_FileTypes::ZERU5Banks()},
                 &PhantomClass::importBankFile);
    return true;
}

bool PhanSnd::_ExportBankSyx_Action(int bank) {
    PhantomClass* s = store();
    if (!s) return true;
    QString name = QStringLiteral("ZERU 5 Bank ") + Declaration_Module::FormatBankSmall(bank);
    if (!s->ACTIVE) {
        if (PCON->FacList->isVisible() && PCON->FacList->ListIndex() >= 0)
            if (QTableWidgetItem* cell = PCON->FacList->item(PCON->FacList->ListIndex(), 1)) name = cell->text();
    } else if (s->uCount >= 0 && s->phan_BANK >= 0 && s->phan_BANK <= s->uCount) {
        name = s->BANK_NAME[size_t(s->phan_BANK)] + QStringLiteral(" (") + Declaration_Module::FormatBankSmall(bank) +
               QLatin1Char(')');
    }
    const QByteArray bytes = s->Format_PhProgram_Bank(bank);
    if (bytes.isEmpty()) {
        Seams::prompt().message(QStringLiteral("Program Bank not complete!"));
        return true;
    }
    saveAs(bytes, QStringLiteral("Save ZERU 5 Program Bank"), name,
           Z5_FileTypes::filters({&Z5_FileTypes::Z5_ProgramBank(), &Z5_FileTypes::RawSysex()}));
    return true;
}
