// The library list's imports from files: which reader takes a file is
// decided by its content and length, never by its name.
#include "base/Seams.h"
#include "files/FileSizes.h"
#include "files/File_Manager.h"
#include "files/Files_Module.h"
#include "files/KLR_FileL_Sysex.h"
#include "files/Z5_FileTypes.h"
#include "library/Library_Class.h"
#include "library/SysexClass.h"
#include "library/ui/ListBox_ProgLib_Class.h"

namespace {
const QString kNoPrograms = QStringLiteral("No ZERU 5 Programs Data found in this file!");
// Smaller files are no program file of ours from a dialog; from a path,
// nothing under one whole record is.
constexpr int kSmallestChosen = 1000;
constexpr int kSmallestDropped = QRN_program::BlockSize;

Library_Class* lib() { return NewLibrary_Module::PLIB.get(); }

QString dialogTitle() { return QStringLiteral("Load ") + NewLibrary_Module::SYNTH_NAME + QStringLiteral(" Programs"); }

// A chosen file too small to hold anything of ours is told; a cancelled
// dialog or an unreadable file (already told) is not.
void tellTooSmall() {
    if (!File_Manager::FILEMAN_FileName.isEmpty() && !File_Manager::LastReadFailed)
        Seams::prompt().message(kNoPrograms);
}
}  // namespace

ListBox_ProgLib_Class::Read ListBox_ProgLib_Class::readLibraryFile(const QByteArray& data) {
    bool spare = false;
    const qsizetype records = Library_Class::containerRecords(data, &spare);
    if (records < 0 || !lib()) return Read::NotMine;
    // A damaged or empty library file is refused whole, so no part of it
    // (neither records nor category names) changes the library.
    if (spare) {
        Seams::prompt().message(
            QStringLiteral("This library file is damaged: its last program is incomplete. Nothing was imported."));
        return Read::Stopped;
    }
    if (records == 0) {
        Seams::prompt().message(QStringLiteral("This library file holds no programs. Nothing was imported."));
        return Read::Stopped;
    }
    if (const QString full = lib()->tooManyFor(records); !full.isEmpty()) {
        Seams::prompt().message(full);
        return Read::Stopped;
    }
    if (!lib()->file_Load(data)) return Read::NotMine;
    if (DISPLAY_CATS) DISPLAY_CATS();
    if (DISPLAY_BANK) DISPLAY_BANK();
    return Read::Taken;
}

ListBox_ProgLib_Class::Read ListBox_ProgLib_Class::readSingleProgram(const QByteArray& data) {
    const qsizetype n = data.size();
    if (!lib() || (n != QRN_program::BlockSize && n != 4693 && n != 4695)) return Read::NotMine;
    // A dump-sized file counts only when its first message is one whole dump
    // of ours; its block is then exactly one record.
    const QByteArray block = KLR_FileL_Module::Program_From_File(data);
    if (block.size() != QRN_program::BlockSize) return Read::NotMine;
    QRN_program program;
    program.SetData(block);
    const int category = program.Cat();  // a category above 25 is set to 0 in the block
    if (const QString full = lib()->tooManyFor(1); !full.isEmpty()) {
        Seams::prompt().message(full);
        return Read::Stopped;
    }
    if (!lib()->AddItem(program.GetData(), category)) return Read::NotMine;
    lib()->Current_Cat = category;
    if (ChangeCategory) ChangeCategory();
    return Read::Taken;
}

ListBox_ProgLib_Class::Read ListBox_ProgLib_Class::readSysexDumps(const QByteArray& data) {
    if (!lib()) return Read::NotMine;
    SysexClass importer(*lib());
    switch (importer.Import(data)) {
        case SysexClass::Outcome::Filed:
            if (ChangeCategory) ChangeCategory();
            return Read::Taken;
        case SysexClass::Outcome::NoDumps:
            return Read::NotMine;
        case SysexClass::Outcome::Cancelled:
        case SysexClass::Outcome::TooMany:
            break;
    }
    // A cancelled question ends the import: no other reader takes the file.
    return Read::Stopped;
}

bool ListBox_ProgLib_Class::importInOrder(
    const QByteArray& data, std::initializer_list<Read (ListBox_ProgLib_Class::*)(const QByteArray&)> readers) {
    for (auto reader : readers) {
        const Read r = (this->*reader)(data);
        if (r != Read::NotMine) return r == Read::Taken;
    }
    Seams::prompt().message(kNoPrograms);
    return false;
}

bool ListBox_ProgLib_Class::Import_Data(const QByteArray& data) {
    return importInOrder(data, {&ListBox_ProgLib_Class::readLibraryFile, &ListBox_ProgLib_Class::readSingleProgram,
                                &ListBox_ProgLib_Class::readSysexDumps});
}

bool ListBox_ProgLib_Class::Load_Program_Single_to_Lib(const QByteArray& data) {
    return readSingleProgram(data) == Read::Taken;
}

bool ListBox_ProgLib_Class::Load_LibraryPrgSysex_File(const QByteArray& data) {
    return readSysexDumps(data) == Read::Taken;
}

bool ListBox_ProgLib_Class::Load_LibraryPrg_As(const QString&) {
    const QByteArray data =
        File_Manager::File_Load_As(dialogTitle(), {&Z5_FileTypes::Z5_Library()}, QString(), FileSizes::Library);
    if (data.size() < kSmallestChosen) {
        tellTooSmall();
        return true;
    }
    return importInOrder(data, {&ListBox_ProgLib_Class::readLibraryFile, &ListBox_ProgLib_Class::readSysexDumps,
                                &ListBox_ProgLib_Class::readSingleProgram});
}

bool ListBox_ProgLib_Class::Load_LibraryPrg_Import_As(const QString&) {
    const QByteArray data = File_Manager::File_Load_As(dialogTitle(),
                                                       {&Z5_FileTypes::RawSysex(), &Z5_FileTypes::Z5_SingleProgram(),
                                                        &Z5_FileTypes::Z5_ProgramBank(), &Z5_FileTypes::Z5_Library()},
                                                       QString(), FileSizes::Library);
    if (data.size() < kSmallestChosen) {
        tellTooSmall();
        return true;
    }
    return Import_Data(data);
}

void ListBox_ProgLib_Class::Drop_File_toLib(const QString& path, int, const QString&, int) {
    if (path.isEmpty()) return;
    const QByteArray data = Files_Module::Load_File(path, FileSizes::Library);
    if (data.isEmpty()) return;  // missing, empty, or unreadable and told
    if (data.size() < kSmallestDropped) {
        Seams::prompt().message(kNoPrograms);
        return;
    }
    Import_Data(data);
}
