/*
 * Loads and saves programs, banks, all user data and snapshots through dialogs, plus files dropped
 * without one. File_Load_As records the chosen path in FILEMAN_FileName and a failed read in
 * LastReadFailed, and refuse() reads both to decide whether to speak. Loads check the byte count,
 * then pass the bytes to KLR_FileL_Module or to the bank loader port. Saves build a byte image and
 * write it through File_Save_As. The StateReset entry clears both globals.
 */
#include "files/File_Manager.h"

#include "base/ResourceFiles.h"
#include "base/Seams.h"
#include "base/StateReset.h"
#include "files/FilePorts.h"
#include "files/FileSizes.h"
#include "files/Files_Module.h"
#include "files/KLR_FileL_Module.h"
#include "files/KLR_FileL_Sysex.h"
#include "files/Migration_Module.h"
#include "midi/ZZZZZ.h"
#include "model/Declaration_Module.h"
#include "model/QRN_program.h"

#include <QFileInfo>
#include <algorithm>
#include <vector>

namespace File_Manager {
namespace {

StateReset::Entry resetMe{"File_Manager", [] {
                              FILEMAN_FileName.clear();
                              LastReadFailed = false;
                          }};

const QString kNoPrograms = QStringLiteral("No ZERU 5 Programs Data found in this file!");

// Accepted counts: 4096, 4097, or 4693 through 4696 bytes.
bool acceptedProgramSize(qsizetype n) { return n == 4096 || n == 4097 || (n >= 4693 && n <= 4696); }

// A chosen file that holds nothing we can use; a cancelled dialog or a file
// that could not be read (already told) says nothing more.
bool refuse() {
    // File_Load_As sets the name only after a choice, so an empty name means a cancel, and a
    // failed read has already been told. Always false, so callers write return refuse().
    if (!FILEMAN_FileName.isEmpty() && !LastReadFailed) Seams::prompt().message(kNoPrograms);
    return false;
}

bool loadProgramAs(bool toBank, int bank, int program) {
    const QByteArray bytes =
        File_Load_As(QStringLiteral("Load ZERU 5 Program"),
                     {&Z5_FileTypes::Z5_SingleProgram(), &Z5_FileTypes::RawSysex()}, QString(), FileSizes::Program);
    // A cancel returns 0 bytes, which fails here, and refuse stays silent.
    if (!acceptedProgramSize(bytes.size())) return refuse();
    // The ROM entry passes true and the RAM entry false; the bytes go in unchanged.
    return KLR_FileL_Module::Load_Program_Single_File(bytes, toBank, bank, program);
}

BankLoaderPort& loader() { return bankLoaderPort(); }

}  // namespace

QByteArray File_Load_As(const QString& title, std::initializer_list<const Z5_FileType*> types,
                        const QString& /*suggestedName*/, qint64 largest) {
    // Cleared first so that a cancel leaves "" and false behind.
    FILEMAN_FileName.clear();
    LastReadFailed = false;
    const QString chosen = Seams::fileDialogs().openFile(title, Z5_FileTypes::filters(types));
    if (chosen.isEmpty()) return {};
    FILEMAN_FileName = chosen;
    // A file gone between the dialog and the read is told with its reason,
    // like one that cannot be read, not taken for one that holds nothing.
    bool readable = true;
    // Load_Chosen_File counts a missing file as a failure, so one deleted after the dialog is
    // told.
    const QByteArray bytes = Files_Module::Load_Chosen_File(chosen, largest, &readable);
    LastReadFailed = !readable;
    return bytes;
}

bool File_Save_As(const QByteArray& bytes, const QString& title, std::initializer_list<const Z5_FileType*> types,
                  const QString& suggestedName) {
    return File_Save_As(title, types, suggestedName, [&bytes](const QString& path, QString* error) {
        return Migration_Module::Save_File(path, bytes, error);
    });
}

bool File_Save_As(const QString& title, std::initializer_list<const Z5_FileType*> types, const QString& suggestedName,
                  const std::function<bool(const QString& path, QString* error)>& write) {
    FILEMAN_FileName.clear();
    const QString chosen =
        Seams::fileDialogs().saveFile(title, Miscellenous::checkFileName(suggestedName), Z5_FileTypes::filters(types));
    if (chosen.isEmpty()) return false;
    // The first type's first suffix becomes the default extension, e.g. syx → .syx; with no types
    // none is added.
    const Z5_FileType* first = types.size() > 0 ? *types.begin() : nullptr;
    FILEMAN_FileName = Files_Module::WithDefaultExtension(
        chosen, first ? first->suffixes().value(0).prepend(QLatin1Char('.')) : QString());
    QString error;
    // The writer gets the path with the extension, the same one the error message names.
    if (write(FILEMAN_FileName, &error)) return true;
    Seams::prompt().message(
        QStringLiteral("\"%1\" could not be written (%2).").arg(QFileInfo(FILEMAN_FileName).fileName(), error));
    return false;
}

bool Save_Single_Program_As(const QByteArray& bytes, const QString& name) {
    return File_Save_As(bytes, QStringLiteral("Save ZERU 5 Program"),
                        {&Z5_FileTypes::Z5_SingleProgram(), &Z5_FileTypes::RawSysex()}, name);
}

bool Load_RAM_Program_As(const QString&, int bank, int program) { return loadProgramAs(false, bank, program); }
bool Load_ROM_Program_As(const QString&, int bank, int program) { return loadProgramAs(true, bank, program); }

QByteArray Bank_File_Programs(const QByteArray& data) {
    // Only a result of 16 is accepted; anything else gives no programs.
    if (KLR_FileL_Module::SortSysexFile(data) != 16) return {};
    std::vector<QByteArray> slots(16);
    int last = -1;
    for (const KLR_FileL_Module::ProgramDump& d : KLR_FileL_Module::ProgramDumps()) {
        // A second dump with the same program byte replaces the first.
        slots[size_t(d.program)] = d.block;
        last = std::max(last, d.program);
    }
    if (last < 0) return {};
    const QByteArray basic = ResourceFiles::BasicProgram();
    // Gaps take the basic program only if it is exactly one block; otherwise zeros of block size.
    const QByteArray gap = basic.size() == QRN_program::BlockSize ? basic : QByteArray(QRN_program::BlockSize, '\0');
    QByteArray out;
    // E.g. dumps for programs 0, 1 and 3 give four blocks: 0, 1, gap, 3.
    for (int p = 0; p <= last; ++p) out += slots[size_t(p)].isEmpty() ? gap : slots[size_t(p)];
    return out;
}

bool Load_Single_Bank_As(int destinationBank, const QString&) {
    const QByteArray bytes =
        File_Load_As(QStringLiteral("Load ZERU 5 Program Bank"),
                     {&Z5_FileTypes::Z5_ProgramBank(), &Z5_FileTypes::RawSysex()}, QString(), FileSizes::AllBanks);
    // Under 5 bytes, which includes a cancel, the file is refused without parsing.
    const QByteArray programs = bytes.size() < 5 ? QByteArray() : Bank_File_Programs(bytes);
    if (programs.isEmpty()) return refuse();
    // The chosen path is the loader's caption.
    loader().Load_BanksToBanks(programs, FILEMAN_FileName, destinationBank);
    return true;
}

bool Save_Single_Bank_As(int bank, const QString& suggestedName) {
    // The bank must be 0–31 and all 16 of its slots must hold full blocks.
    bool complete = bank >= 0 && bank <= 31;
    for (int p = 0; complete && p < 16; ++p) {
        const ProgramPtr prg = Declaration_Module::mirrorSlot(bank, p);
        complete = prg && prg->Data.size() == QRN_program::BlockSize;
    }
    if (!complete) {
        Seams::prompt().message(QStringLiteral("Program Bank not complete!"));
        return false;
    }
    KLR_Format::Format_Program_Bank(bank, true);
    QByteArray image;
    // Format_Program_Bank fills Q_BANK_Q; its messages are joined in order as the file.
    for (const QByteArray& m : KLR_Format::state().Q_BANK_Q) image += m;
    return File_Save_As(image, QStringLiteral("Save ZERU 5 Program Bank"),
                        {&Z5_FileTypes::Z5_ProgramBank(), &Z5_FileTypes::RawSysex()}, suggestedName);
}

void App_Load_ALL_UserData() {
    const QByteArray bytes =
        File_Load_As(QStringLiteral("Load ZERU 5 Programs"), {&Z5_FileTypes::Z5_AllData(), &Z5_FileTypes::Z5_Library()},
                     QString(), FileSizes::AllBanks);
    // Returns silently on a cancel or a failed read; any other file, however short, goes on to
    // Load_Synth_All.
    if (FILEMAN_FileName.isEmpty() || LastReadFailed) return;
    // KLR_FileL_Module gets its own copy of the path.
    KLR_FileL_Module::FILEMANFileName = FILEMAN_FileName;
    KLR_FileL_Module::Load_Synth_All(bytes, [](const QByteArray& data, const QString& caption, int destination) {
        loader().Load_BanksToBanks(data, caption, destination);
    });
}

void App_Save_ALL_UserData() {
    KLR_FileL_Module::FILEMANFileName.clear();
    Files_Module::FILEMANData = KLR_FileL_Module::Collect_Synth_User_Banks();
    // The collected banks go out through the kind-based save dialog (direction 2).
    Files_Module::SetFileDial(Files_Module::KindAllData, 2, QString());
}

bool Load_Snap_Shots(const QString&) {
    const QByteArray bytes = File_Load_As(QStringLiteral("Load ZERU 5 Programs"), {&Z5_FileTypes::Z5_Library()},
                                          QString(), FileSizes::Library);
    // Files under 200 bytes are refused before parsing.
    if (bytes.size() < 200) return refuse();
    const bool ok =
        KLR_FileL_Module::Load_Snap_File(bytes, [](const QRN_program& p) { snapshotListPort().AddSnapShot(p); });
    return ok ? true : refuse();
}

bool Save_Snap_Shots(const QString& suggestedName) {
    SnapshotListPort& list = snapshotListPort();
    QByteArray image = KLR_FileL_Module::Libr_Start;
    for (int i = 0, n = list.count(); i < n; ++i)
        if (const QRN_program* p = list.snapshot(i); p && p->Data.size() == QRN_program::BlockSize) image += p->Data;
    if (image.size() < 20) {
        Seams::prompt().message(QStringLiteral("Nothing to save."));
        return false;
    }
    // The end marker is added only once something is to be saved.
    image += KLR_FileL_Module::Libr_End;
    return File_Save_As(image, QStringLiteral("Save ZERU 5 Program Library"), {&Z5_FileTypes::Z5_Library()},
                        suggestedName);
}

void Drop_File(const QString& path, int, const QString& kind, int) {
    if (path.isEmpty()) return;
    WholeFile::Status status = WholeFile::Status::Ok;
    QString why;
    // No dialog: the dropped path is read directly, bounded like an all-banks file.
    const QByteArray bytes = ZZZZZ::Open_File(path, FileSizes::AllBanks, &status, &why);
    // Of the read statuses, only Unreadable is reported here, with the system's reason.
    if (status == WholeFile::Status::Unreadable) {
        Seams::prompt().message(QStringLiteral("\"%1\" could not be read (%2).").arg(QFileInfo(path).fileName(), why));
        return;
    }
    const bool ours = kind == QLatin1String("ProgEdit") || kind == QLatin1String("AllData");
    // Other kinds are ignored silently, after the read.
    if (!ours) return;
    if (bytes.size() < 10) {
        Seams::prompt().message(kNoPrograms);
        return;
    }
    if (kind == QLatin1String("ProgEdit")) {
        if (!acceptedProgramSize(bytes.size())) {
            Seams::prompt().message(kNoPrograms);
            return;
        }
        // Goes the RAM-program route, with bank and program 0.
        KLR_FileL_Module::Load_Program_Single_File(bytes, false, 0, 0);
        return;
    }
    // The rest follows the same path as App_Load_ALL_UserData.
    KLR_FileL_Module::FILEMANFileName = path;
    KLR_FileL_Module::Load_Synth_All(bytes, [](const QByteArray& data, const QString& caption, int destination) {
        loader().Load_BanksToBanks(data, caption, destination);
    });
}

}  // namespace File_Manager
