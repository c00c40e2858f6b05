/*
 * Imports a SysEx file's program dumps into the library in three steps. Extract splits the data
 * and counts the dumps, and refuses with a message when there are more than Capacity or the
 * library says it is too full. additem keeps each program dump in SYX. Import then asks whether to
 * file each dump by its own category byte and adds each unpacked block. LibrarySysexImport builds
 * a new SysexClass for every load.
 */
#include "library/SysexClass.h"

#include "base/Seams.h"
#include "files/KLR_FileL_Sysex.h"
#include "library/Library_Class.h"
#include "midi/ZZZZZ.h"
#include "model/Declaration_Module.h"
#include "model/KLR_Zip.h"

void SysexClass::additem(const QByteArray& message) {
    if (!KLR_FileL_Module::isProgramDump(message)) return;
    SYX.push_back(message);
    Count = int(SYX.size());
}

bool SysexClass::Extract(const QByteArray& data) {
    // Extract starts empty each time, so Count and SYX describe only the latest data.
    Count = 0;
    SYX.clear();
    KLR_FileL_Module::SortSysexFile(data);
    int dumps = 0;
    // Dumps are counted before any are kept, so a refused file leaves SYX empty and Count at 0.
    for (const QByteArray& m : KLR_FileL_Module::SysexCol) dumps += KLR_FileL_Module::isProgramDump(m) ? 1 : 0;
    if (dumps > Capacity) {
        Seams::prompt().message(
            QStringLiteral("This file holds %1 programs; at most %2 can be imported at once. Nothing was imported.")
                .arg(dumps)
                .arg(Capacity));
        return false;
    }
    // The library is asked about its own limit with the dump count; a non-empty answer is its
    // message and stops the import.
    if (const QString full = lib.tooManyFor(dumps); !full.isEmpty()) {
        Seams::prompt().message(full);
        return false;
    }
    for (const QByteArray& m : KLR_FileL_Module::SysexCol) additem(m);
    return true;
}

int SysexClass::syxType(int index) const {
    if (index < 0 || index >= Count) return 0;
    return KLR_FileL_Module::isProgramDump(SYX[size_t(index)]) ? 5 : 0;
}

bool SysexClass::Load_To_PrgLibrary(const QByteArray& data) {
    const Outcome outcome = Import(data);
    if (outcome == Outcome::NoDumps)
        Seams::prompt().message(QStringLiteral("No ZERU 5 Programs Data found in this file!"));
    return outcome == Outcome::Filed;
}

SysexClass::Outcome SysexClass::Import(const QByteArray& data) {
    Recategorised = 0;
    if (!Extract(data)) return Outcome::TooMany;
    if (Count == 0) return Outcome::NoDumps;
    ZZZZZ::MOKBox(QStringLiteral("Sort bank programs into corresponding library categories?"), true, true, true);
    const int answer = Declaration_Module::OKSelect;
    // Any answer other than 1 (file by the block's category byte) or 2 (file under the library's
    // current category) returns Cancelled before anything is filed.
    if (answer != 1 && answer != 2) return Outcome::Cancelled;
    int filed = 0;
    for (int j = 0; j < Count; ++j) {
        if (syxType(j) != 5) continue;
        const QByteArray block = KLR_Zip::UnPackData(SYX[size_t(j)]);
        int category = lib.Current_Cat;
        if (answer == 1) {
            category = uchar(block.at(QRN_program::CategoryOffset));
            if (!Library_Class::validCategory(category)) {
                category = 0;
                ++Recategorised;
            }
        }
        // filed counts only the records AddItem accepted, so the reported number can be lower than
        // Count.
        if (lib.AddItem(block, Library_Class::validCategory(category) ? category : 0)) ++filed;
    }
    QString result = QStringLiteral("%1 programs were added to the library.").arg(filed);
    if (Recategorised > 0)
        result += QStringLiteral(" %1 of them had no known category and were filed under \"%2\".")
                      .arg(Recategorised)
                      .arg(lib.Cat_Label[0]);
    Seams::prompt().message(result);
    return Outcome::Filed;
}

bool LibrarySysexImport::Load_To_PrgLibrary(const QByteArray& data) {
    SysexClass importer(lib);
    return importer.Load_To_PrgLibrary(data);
}
