/*
 * Runs the kind-numbered file dialogs. SetFileDial picks the file type for a kind and sets DefExt
 * and the dialog title. To load, it reads the chosen file into FILEMANData within largestOf(kind);
 * to save, it writes FILEMANData through Migration_Module::Save_File. F_LOAD calls it and then
 * passes the data to the template readers or the SysEx import; F_SAVE fills FILEMANData first and
 * only then opens the dialog. FILEMANData, DefExt and KLR_FileL_Module's path and title are shared
 * by these calls and cleared by the reset entry.
 */
#include "files/Files_Module.h"

#include "base/PrefFiles_Module.h"
#include "base/Seams.h"
#include "base/StateReset.h"
#include "base/WholeFile.h"
#include "files/FileSizes.h"
#include "files/KLR_FileL_Module.h"
#include "files/KLR_FileL_Sysex.h"
#include "files/KLR_FileL_Templates.h"
#include "files/Migration_Module.h"
#include "files/Z5_FileTypes.h"
#include "model/Declaration_Module.h"
#include "sequencer/Seq_Module.h"

#include <QFileInfo>

namespace Files_Module {
namespace {

StateReset::Entry resetMe{"Files_Module", [] {
                              FILEMANData.clear();
                              DefExt.clear();
                              KLR_FileL_Module::FILEMANFileName.clear();
                              KLR_FileL_Module::FILEMANDialogTitle.clear();
                          }};

const Z5_FileType* typeOf(int kind) {
    // Kinds not listed here, KindSysexBytes among them, have no type, and SetFileDial returns
    // false for them.
    switch (kind) {
        case KindSequencer:
            return &Z5_FileTypes::Z5SequencerTemplates();
        case KindSysex:
            return &Z5_FileTypes::RawSysex();
        case KindFilter:
            return &Z5_FileTypes::Z5FilterTemplates();
        case KindAllData:
            return &Z5_FileTypes::Z5_AllData();
        default:
            return nullptr;
    }
}

// Templates are containers like the library; SysEx goes to the bank loader
// or the library, whose import takes 1,001 programs at most.
qint64 largestOf(int kind) {
    switch (kind) {
        case KindSequencer:
        case KindFilter:
            return FileSizes::Library;
        case KindSysex:
            return FileSizes::SysexPrograms;
        default:
            // Every other kind, all-user-data files among them, uses the all-banks bound.
            return FileSizes::AllBanks;
    }
}

void tellNothingFound(int kind) {
    const QString what =
        kind == KindSequencer || kind == KindFilter ? typeOf(kind)->name : QStringLiteral("ZERU 5 Programs Data");
    Seams::prompt().message(QStringLiteral("No %1 found in this file!").arg(what));
}

// A damaged template file is refused whole: a template sent from it would
// put a program made of two halves into the instrument.
void loadTemplates(int kind) {
    QString damage;
    const int added = kind == KindSequencer ? KLR_FileL_Module::Load_Sequencer_Templates(FILEMANData, &damage)
                                            : KLR_FileL_Module::Load_Flt_Templates(FILEMANData, &damage);
    // Damage is reported ahead of the count, even when some templates were read.
    if (!damage.isEmpty())
        Seams::prompt().message(QStringLiteral("\"%1\" was not loaded: %2. The templates are unchanged.")
                                    .arg(QFileInfo(KLR_FileL_Module::FILEMANFileName).fileName(), damage));
    else if (added == 0)
        tellNothingFound(kind);
}

}  // namespace

bool CheckExtensions(const QString& text) {
    static const char* const known[] = {".zeru5_prog", ".m_m", ".syx", ".zeru5_libl", ".m_s", ".zeru5", ".zeru5_bank"};
    for (const char* e : known)
        if (text.compare(QLatin1String(e), Qt::CaseInsensitive) == 0) return true;
    return false;
}

QString WithDefaultExtension(const QString& path, const QString& defaultExtension) {
    if (path.isEmpty() || defaultExtension.isEmpty()) return path;
    const QString tail = path.right(defaultExtension.size());
    // The tail is as long as the default extension, e.g. default .m_s and path a.syx give tail
    // .syx, which is known, so the path is kept.
    if (tail.compare(defaultExtension, Qt::CaseInsensitive) == 0 || CheckExtensions(tail)) return path;
    return path + defaultExtension;
}

namespace {
QByteArray loadTelling(const QString& path, qint64 largest, bool* readable, bool missingIsFailure) {
    const WholeFile::ReadResult r = WholeFile::read(path, largest);
    // A missing file counts as read when the caller allows that or the path is empty; only other
    // failures are told. The bytes read are returned in every case.
    const bool read = r.ok() || (r.missing() && (!missingIsFailure || path.isEmpty()));
    if (readable) *readable = read;
    if (!read) Seams::prompt().message(WholeFile::unreadableMessage(path, r));
    return r.bytes;
}
}  // namespace

QByteArray Load_File(const QString& path, qint64 largest, bool* readable) {
    return loadTelling(path, largest, readable, false);
}

QByteArray Load_Chosen_File(const QString& path, qint64 largest, bool* readable) {
    return loadTelling(path, largest, readable, true);
}

bool ShowMeOpen(int direction, const Z5_FileType& type, const QString& defaultName) {
    using KLR_FileL_Module::FILEMANDialogTitle;
    using KLR_FileL_Module::FILEMANFileName;
    // Direction 2 saves and adds DefExt, 1 opens, and any other value shows nothing and returns
    // false.
    if (direction == 2) {
        const QString chosen = Seams::fileDialogs().saveFile(FILEMANDialogTitle,
                                                             Miscellenous::checkFileName(defaultName), {type.filter()});
        if (chosen.isEmpty()) return false;
        FILEMANFileName = WithDefaultExtension(chosen, DefExt);
        return true;
    }
    if (direction == 1) {
        const QString chosen = Seams::fileDialogs().openFile(FILEMANDialogTitle, {type.filter()});
        if (chosen.isEmpty()) return false;
        FILEMANFileName = chosen;
        return true;
    }
    return false;
}

bool SetFileDial(int kind, int direction, const QString& defaultName) {
    using KLR_FileL_Module::FILEMANDialogTitle;
    using KLR_FileL_Module::FILEMANFileName;
    const Z5_FileType* type = typeOf(kind);
    if (!type) return false;
    // The type's first suffix, e.g. syx → .syx.
    DefExt = type->suffixes().value(0).prepend(QLatin1Char('.'));
    FILEMANFileName = defaultName;
    if (direction == 1) {
        FILEMANDialogTitle = QStringLiteral("Load ") + type->name;
        // A load empties FILEMANData so that a cancel leaves no old data; a save keeps it, since
        // it holds what is written.
        FILEMANData.clear();
        if (!ShowMeOpen(1, *type, QString())) return false;
        bool readable = true;
        FILEMANData = Load_Chosen_File(FILEMANFileName, largestOf(kind), &readable);
        // True for any readable file, even an empty one; the caller checks the size.
        return readable;
    }
    if (direction == 2) {
        FILEMANDialogTitle = QStringLiteral("Save ") + type->name + QStringLiteral(" As");
        if (!ShowMeOpen(2, *type, defaultName)) return false;
        QString error;
        if (Migration_Module::Save_File(FILEMANFileName, FILEMANData, &error)) return true;
        Seams::prompt().message(
            QStringLiteral("\"%1\" could not be written (%2).").arg(QFileInfo(FILEMANFileName).fileName(), error));
        return false;
    }
    return false;
}

void F_LOAD(int kind, const QString& defaultName, int destination, int /*unused*/) {
    if (!SetFileDial(kind, 1, defaultName)) return;
    // Only these kinds report a file too short to use; the rest return silently.
    const bool reader = kind == KindSequencer || kind == KindFilter ||
                        (kind == KindSysex && (destination == ToBanks || destination == ToLibrary));
    if (FILEMANData.size() < 10) {
        if (reader) tellNothingFound(kind);
        return;
    }
    switch (kind) {
        case KindSequencer:
        case KindFilter:
            loadTemplates(kind);
            break;
        case KindSysex:
            // Other SysEx destinations do nothing here.
            if (destination == ToBanks) KLR_FileL_Module::LoadSysexFileToBanks(FILEMANData);
            if (destination == ToLibrary) KLR_FileL_Module::LoadSysexFileToLibrary(FILEMANData);
            break;
        default:
            break;
    }
}

bool F_SAVE(int kind, const QString& defaultName, int /*unused*/, const QByteArray& bytes) {
    FILEMANData.clear();
    KLR_FileL_Module::FILEMANFileName.clear();
    switch (kind) {
        case KindSequencer:
            // An empty collection leaves FILEMANData empty, so no dialog opens and false is
            // returned.
            if (Seq_Module::SEQ_COL.count() > 0) FILEMANData = KLR_FileL_Module::Save_Sequencer_Templates();
            break;
        case KindFilter:
            if (Seq_Module::FLT_COL.count() > 0) FILEMANData = KLR_FileL_Module::Save_Flt_Templates();
            break;
        case KindSysex:
            FILEMANData = KLR_FileL_Module::SaveAllBanksasSysexFile();
            break;
        case KindSysexBytes:
            FILEMANData = bytes;
            // Given bytes are saved under the SysEx file type.
            kind = KindSysex;
            break;
        default:
            break;
    }
    // The dialog opens only when there is data to write.
    return !FILEMANData.isEmpty() && SetFileDial(kind, 2, defaultName);
}

}  // namespace Files_Module
