/*
 * Cuts program blocks out of marker-wrapped containers, and fills or writes the two 16-bank halves
 * of the program mirror, Declaration_Module::TX5_PROG banks 0-15 and 16-31. The cutters
 * dataBetween, blocksBetween and bankOf return views; the public GET_ functions copy those views
 * out, while loadBank keeps its blocks in the shared storage of the bytes read. At start-up each
 * half's file is read and sorted by its block count. Any bank the file cannot fill comes from the
 * basic program or from the cached shipped factory data, and a file that was unreadable or refused
 * is held so that its save is refused. Saving lays each half out bank-major, wraps it in the data
 * markers and writes it unless the file is held.
 */
#include "files/KLR_FileL_Module.h"

#include "base/PrefFiles_Module.h"

#include "base/ResourceFiles.h"
#include "base/Seams.h"
#include "base/SharedBytes.h"
#include "base/UserFile.h"
#include "base/ViewHooks.h"
#include "model/Declaration_Module.h"
#include "model/QRN_program.h"

namespace KLR_FileL_Module {
namespace {

// One bank is 16 program blocks: loadBank refuses any bank whose bytes are not exactly this size,
// and bankOf steps through a payload by it.
constexpr int kBankBytes = Declaration_Module::ProgBankLen;
// One mirror half, 16 banks of 16 blocks; formatHalf always produces this many bytes, and
// Load_Synth_All accepts it as the 16-bank payload.
constexpr int kHalfBytes = BanksPerHalf * kBankBytes;
constexpr int kUserFirstBank = 0;
// Banks 16-31 form the factory half; halfFileName treats every first bank other than 0 as that
// half.
constexpr int kFactoryFirstBank = 16;

QString prefPath(const QString& fileName) { return PrefFiles_Module::PREFER_FOLDER() + fileName; }

const QString& halfFileName(int firstBank) {
    return firstBank == kUserFirstBank ? Declaration_Module::Data_User_File_Name
                                       : Declaration_Module::Data_Factory_File_Name;
}

// 16 copies of the basic program, or empty when it is not one whole block.
QByteArray basicProgramBank() {
    const QByteArray basic = ResourceFiles::BasicProgram();
    // A basic program of any size other than one block gives an empty result, and each caller
    // compares the result against a whole bank before using it.
    return basic.size() == BlockSize ? basic.repeated(16) : QByteArray();
}

// The blocks between the markers, the marked-out data and bank k, as views
// into the bytes they are cut from.
QByteArrayView dataBetween(const QByteArray& startMarker, const QByteArray& endMarker, QByteArrayView data) {
    // An empty marker would match at every position, so it finds nothing instead.
    if (startMarker.isEmpty() || endMarker.isEmpty()) return {};
    // Positions count from 1; the end marker is looked for from byte 15 on.
    const qsizetype s = data.indexOf(startMarker) + 1;
    // Example: a start marker at index 0 gives s = 1; a 5-byte payload puts the end marker at
    // index 18, so e = 19, length = 19 - 1 - 13 = 5, and the slice starts at index 13. An end
    // marker found before the start marker leaves e <= s and gives nothing.
    const qsizetype e = data.indexOf(endMarker, 14) + 1;
    if (s <= 0 || e <= s) return {};
    const qsizetype length = e - s - startMarker.size();
    if (length <= 0) return {};
    return data.sliced(s - 1 + startMarker.size(), length);
}

QByteArrayView blocksBetween(const QByteArray& startMarker, const QByteArray& endMarker, QByteArrayView data) {
    if (startMarker.isEmpty() || endMarker.isEmpty()) return {};
    const qsizetype s = data.indexOf(startMarker);
    if (s < 0) return {};
    const qsizetype from = s + startMarker.size();
    const auto endsAt = [&](qsizetype at) {
        return at + endMarker.size() <= data.size() && data.sliced(at, endMarker.size()) == endMarker;
    };
    const qsizetype last = data.size() - endMarker.size();
    // Tried first because the writer puts the end marker at the very end. For 13 + 8192 + 13
    // bytes, last = 8205 and from = 13; 8192 is two whole blocks, so both blocks are the payload.
    if (last > from && (last - from) % BlockSize == 0 && endsAt(last)) return data.sliced(from, last - from);
    // The scan starts one block past the payload start, so an end marker right after the start
    // marker is never taken here; that case falls through to dataBetween, which then yields
    // nothing.
    for (qsizetype at = from + BlockSize; at <= last; at += BlockSize)
        if (endsAt(at)) return data.sliced(from, at - from);
    // A file whose payload has spare bytes after its last whole block.
    return dataBetween(startMarker, endMarker, data);
}

QByteArrayView bankOf(int k, QByteArrayView data) {
    if (k < 0) return {};
    const qsizetype from = qsizetype(k) * kBankBytes;
    // A negative k or a start past the end yields nothing; a last bank cut short by the data comes
    // back short, and loadBank then refuses it.
    if (from >= data.size()) return {};
    return data.sliced(from, std::min<qsizetype>(kBankBytes, data.size() - from));
}

// Bank b takes bankData's 16 blocks; blocks cut from `from` (the bytes read)
// share its storage instead of being copied.
bool loadBank(int b, QByteArrayView bankData, const QByteArray& from) {
    // These checks come before any slot is touched, so a refused bank keeps its old programs and
    // its grids are not refreshed.
    if (b < 0 || b > 31 || bankData.size() != kBankBytes) return false;
    for (int p = 0; p < 16; ++p) {
        auto prg = std::make_shared<QRN_program>();
        // The view must point into from's storage; callers that have no separate source pass the
        // same array as both arguments.
        prg->Data = SharedBytes::slice(from, bankData.sliced(p * BlockSize, BlockSize));
        Declaration_Module::TX5_PROG[size_t(b)][size_t(p)] = std::move(prg);
    }
    View::port().refreshBankGrids(b);
    return true;
}

// The shipped data's blocks, a view into the bytes they were read from.
struct Shipped {
    QByteArray bytes;
    // Valid only while bytes holds the same data, since bytes keeps alive the storage this view
    // points into.
    QByteArrayView payload;
};

// Loads bank k of the factory payload into bank b; when the shipped data
// lacks it, 16 basic programs, and failing those 16 blank blocks, so no slot
// stays without one.
void loadFactoryBank(int b, const Shipped& shipped, int k, bool* incomplete) {
    // A bank that is missing from the payload, or cut short, fails loadBank and takes the fallback
    // below.
    if (loadBank(b, bankOf(k, shipped.payload), shipped.bytes)) return;
    if (incomplete) *incomplete = true;
    const QByteArray basic = basicProgramBank();
    // The basic bank is used only when the basic program was exactly one block. A zero-filled bank
    // of the right size cannot be refused for banks 0-31, so this second loadBank always fills the
    // bank.
    const QByteArray bank = basic.size() == kBankBytes ? basic : QByteArray(kBankBytes, '\0');
    loadBank(b, bank, bank);
}

// Both halves of a first start fall back on the shipped data: its payload is
// found once for as long as the shipped file's bytes stay the same object.
const Shipped& factoryPayload() {
    static Shipped shipped;
    const QByteArray now = ZERU_5_DATA_FACTORY();
    // The search is redone when the data is empty or when its storage pointer or size differs from
    // the cached copy; when ZERU_5_DATA_FACTORY hands back the same shared storage again, the
    // earlier payload view is reused.
    if (now.isEmpty() || now.constData() != shipped.bytes.constData() || now.size() != shipped.bytes.size()) {
        // bytes is assigned before the payload is searched, so the view points into the cached
        // copy and not into the local now, which dies on return.
        shipped.bytes = now;
        shipped.payload = blocksBetween(Data_Start, Data_End, shipped.bytes);
    }
    return shipped;
}

MirrorSource preLoadHalf(int firstBank, const QByteArray& contents, bool* factoryIncomplete) {
    // Every slot of the half first gets a fresh empty program, so nothing from before survives,
    // even where a later load is refused.
    for (int b = firstBank; b < firstBank + BanksPerHalf; ++b)
        for (int p = 0; p < 16; ++p)
            Declaration_Module::TX5_PROG[size_t(b)][size_t(p)] = std::make_shared<QRN_program>();

    const QByteArrayView payload = blocksBetween(Data_Start, Data_End, contents);
    // Integer division: 256 blocks followed by spare bytes still count as 256.
    const qsizetype blocks = payload.size() / BlockSize;
    if (blocks == 256) {
        for (int k = 0; k < BanksPerHalf; ++k) loadBank(firstBank + k, bankOf(k, payload), contents);
        return MirrorSource::File256;
    }
    if (blocks == 128) {
        for (int k = 0; k < 8; ++k) loadBank(firstBank + k, bankOf(k, payload), contents);
        const QByteArray basic = basicProgramBank();
        for (int k = 8; k < BanksPerHalf; ++k) {
            // Each of banks 8-15 takes 16 basic programs when the basic program is one whole
            // block, and otherwise bank k of the shipped factory data; factoryPayload's cache
            // keeps the repeated calls from searching again.
            if (basic.size() == kBankBytes)
                loadBank(firstBank + k, basic, basic);
            else
                loadFactoryBank(firstBank + k, factoryPayload(), k, factoryIncomplete);
        }
        return MirrorSource::File128;
    }
    // Any other count, an empty file included, fills the whole half from factory banks 0-15,
    // whichever half is being loaded.
    const Shipped& factory = factoryPayload();
    for (int k = 0; k < BanksPerHalf; ++k) loadFactoryBank(firstBank + k, factory, k, factoryIncomplete);
    return MirrorSource::Factory;
}

QByteArray formatHalf(int firstBank) {
    QByteArray out;
    out.reserve(kHalfBytes);
    const QByteArray basic = ResourceFiles::BasicProgram();
    // A slot without a whole block is written as the basic program or, if that is not one block
    // either, as zeros.
    const QByteArray filler = basic.size() == BlockSize ? basic : QByteArray(BlockSize, '\0');
    for (int b = firstBank; b < firstBank + BanksPerHalf; ++b)
        for (int p = 0; p < 16; ++p) {
            const ProgramPtr& prg = Declaration_Module::TX5_PROG[size_t(b)][size_t(p)];
            out += (prg && prg->Data.size() == BlockSize) ? prg->Data : filler;
        }
    return out;
}

MirrorFileReport loadMirrorFile(int firstBank, bool* factoryIncomplete) {
    MirrorFileReport report;
    const QString& name = halfFileName(firstBank);
    report.path = prefPath(name);
    UserFile::release(report.path);

    // The writer's file is two markers around 256 programs; one holding all
    // 32 banks is still read, to be refused with what it holds.
    const WholeFile::ReadResult file =
        UserFile::read(report.path, Data_Start.size() + Data_End.size() + 2 * qint64(kHalfBytes));
    // An unreadable file still leaves the half filled, from the factory data, through a
    // preLoadHalf call with no contents.
    if (file.unreadable()) {
        report.status = MirrorFileReport::Status::Unreadable;
        report.reason = file.error;
        report.source = preLoadHalf(firstBank, QByteArray(), factoryIncomplete);
    } else {
        report.source = preLoadHalf(firstBank, file.bytes, factoryIncomplete);
        // The status follows from the source. Anything but Factory means the file filled the half;
        // Factory with no bytes means missing or empty; Factory with bytes means refused, with the
        // block count in the reason. For example, a 32-bank file gives "it holds 512 programs, not
        // 128 or 256".
        if (report.source != MirrorSource::Factory) {
            report.status = MirrorFileReport::Status::Loaded;
        } else if (file.bytes.isEmpty()) {
            report.status = MirrorFileReport::Status::Missing;
        } else {
            report.status = MirrorFileReport::Status::Refused;
            const qsizetype blocks = blocksBetween(Data_Start, Data_End, file.bytes).size() / BlockSize;
            report.reason = blocks == 0 ? QStringLiteral("it holds no bank data between its markers")
                                        : QStringLiteral("it holds %1 programs, not 128 or 256").arg(blocks);
        }
    }
    // Refused and unreadable files are held with their reason; preSaveHalf checks heldReason for
    // this path before writing.
    if (report.needsAttention()) UserFile::hold(report.path, report.reason);
    return report;
}

SaveResult preSaveHalf(int firstBank, const QByteArray& image) {
    SaveResult result;
    const QString& name = halfFileName(firstBank);
    result.path = prefPath(name);
    const QString held = UserFile::heldReason(result.path);
    // A non-empty held reason stops the save before any write and is returned as the error.
    if (!held.isEmpty()) {
        result.status = SaveResult::Status::Held;
        result.error = held;
        return result;
    }
    result.status =
        UserFile::write(result.path, image, &result.error) ? SaveResult::Status::Written : SaveResult::Status::Failed;
    return result;
}

}  // namespace

QByteArray GET_DATA_FROM_FILE(const QByteArray& startMarker, const QByteArray& endMarker, const QByteArray& data) {
    // toByteArray copies the view, so the result no longer depends on the storage of data.
    return dataBetween(startMarker, endMarker, data).toByteArray();
}

QByteArray GET_BLOCKS_FROM_FILE(const QByteArray& startMarker, const QByteArray& endMarker, const QByteArray& data) {
    return blocksBetween(startMarker, endMarker, data).toByteArray();
}

QByteArray GET_BANK_DATA(int k, const QByteArray& data) { return bankOf(k, data).toByteArray(); }

QByteArray Wrap_Container(const QByteArray& startMarker, const QByteArray& payload, const QByteArray& endMarker) {
    return startMarker + payload + endMarker;
}

// A trailing partial block is not counted: 3 blocks plus 100 bytes gives 3.
int Count_Blocks(const QByteArray& payload) { return int(payload.size() / BlockSize); }

QByteArray ZERU_5_DATA_FACTORY() { return ResourceFiles::ZERU5_factory_dat_new(); }

bool Load_Synth_Bank_Data(int b, const QByteArray& bankData) { return loadBank(b, bankData, bankData); }

MirrorSource PreLoad_User(const QByteArray& contents) { return preLoadHalf(kUserFirstBank, contents, nullptr); }
MirrorSource PreLoad_Factory(const QByteArray& contents) { return preLoadHalf(kFactoryFirstBank, contents, nullptr); }

QByteArray Format_USER() { return formatHalf(kUserFirstBank); }
QByteArray Format_FACTORY() { return formatHalf(kFactoryFirstBank); }
// 13 + 1,048,576 + 13 bytes; blocksBetween's first check reads this back, since the end marker
// sits at the very end after whole blocks.
QByteArray Collect_Synth_User_Banks() { return Wrap_Container(Data_Start, Format_USER(), Data_End); }
QByteArray Collect_Synth_Factory_Banks() { return Wrap_Container(Data_Start, Format_FACTORY(), Data_End); }

MirrorLoadReport Load_Mirror_Files() {
    MirrorLoadReport report;
    // The factory half is loaded before the user half. Both write the same incomplete flag, so it
    // is set if either half fell short on shipped data.
    report.factory = loadMirrorFile(kFactoryFirstBank, &report.factoryDataIncomplete);
    report.user = loadMirrorFile(kUserFirstBank, &report.factoryDataIncomplete);
    return report;
}

SaveResult PreSave_User() { return preSaveHalf(kUserFirstBank, Collect_Synth_User_Banks()); }
SaveResult PreSave_Factory() { return preSaveHalf(kFactoryFirstBank, Collect_Synth_Factory_Banks()); }

bool Load_Synth_All(const QByteArray& contents, const BanksToBanks& loadBanksToBanks) {
    const QByteArray payload = GET_BLOCKS_FROM_FILE(Data_Start, Data_End, contents);
    // Only a payload of the whole-mirror size ProgAllCount or of one half's 256 blocks passes;
    // anything else is refused before the loader is called.
    if (payload.size() != Declaration_Module::ProgAllCount && payload.size() != kHalfBytes) {
        Seams::prompt().message(QStringLiteral("No ZERU 5 Programs Data found in this file!"));
        return false;
    }
    // With an empty callback the function still returns true without loading anything.
    if (loadBanksToBanks) loadBanksToBanks(payload, FILEMANFileName, -1);
    return true;
}

bool Load_Snap_File(const QByteArray& contents, const AddSnapShot& addSnapShot) {
    const QByteArray payload = GET_BLOCKS_FROM_FILE(Libr_Start, Libr_End, contents);
    if (payload.isEmpty()) return false;
    // One program object is refilled for each block and passed by reference, so the callback must
    // copy what it keeps.
    QRN_program working;
    // Count_Blocks drops a partial trailing block, so no snapshot is made from it.
    for (int k = 0; k < Count_Blocks(payload); ++k) {
        working.SetData(payload.mid(qsizetype(k) * BlockSize, BlockSize));
        if (addSnapShot) addSnapShot(working);
    }
    return true;
}

}  // namespace KLR_FileL_Module
