// The phantom-bank file: the automatic "za5phantombanks.dat" and the bank
// collections share it.
#include "banks/PhantomClass.h"

#include "base/PrefFiles_Module.h"

#include "base/Seams.h"
#include "base/UserFile.h"
#include "base/WholeFileChunks.h"

#include <QFileInfo>

#include <algorithm>
#include <vector>

namespace {

const QByteArray kMarker = QByteArrayLiteral("endofbanks");
constexpr char kCR = '\r';

// Each CR ends a name; the byte after it (the writer's LF) belongs to no
// name; bytes after the last CR are not a name.
std::vector<QString> readNames(const QByteArray& part) {
    std::vector<QString> names;
    qsizetype start = 0;
    for (qsizetype i = 0; i < part.size(); ++i) {
        if (part[i] != kCR) continue;
        names.push_back(QString::fromUtf8(part.mid(start, i - start)));
        start = i + 2;
        ++i;
    }
    return names;
}

struct ParsedFile {
    bool ok = false;
    QString reason;
    qsizetype banks = 0;
    qsizetype spareBytes = 0;  // of a bank cut short before the marker
    std::vector<QString> names;
};

// The writer puts the marker right after the last whole bank and one name
// per bank after it. A marker-like run inside the bank data also sits at a
// bank boundary only by chance, and then more names follow it than banks
// stand before it, so the first boundary with no more names than banks is
// the writer's. Only when no boundary holds one is a marker between
// boundaries taken, by the same rule: the file then ends inside a bank,
// whose part is left out, and the whole banks before it are kept.
ParsedFile parse(const QByteArray& bytes) {
    ParsedFile p;
    const qsizetype bankBytes = PhantomClass::BankBytes;
    if (bytes.size() < bankBytes) {
        p.reason = QStringLiteral("it is shorter than one bank");
        return p;
    }
    // How many names the bytes after each marker hold, counted for every
    // marker in one backward pass (a name ends at a CR; the byte after it is
    // skipped), so that a file full of marker-like runs is read in one pass.
    std::vector<qsizetype> markers;
    for (qsizetype at = bytes.indexOf(kMarker, bankBytes); at >= 0; at = bytes.indexOf(kMarker, at + 1))
        markers.push_back(at);
    std::vector<qsizetype> namesAfter(markers.size(), 0);
    {
        qsizetype next1 = 0, next2 = 0;  // names from the byte after, and the one after that
        qsizetype m = qsizetype(markers.size()) - 1;
        // A marker at the very end has no bytes after it: no names.
        while (m >= 0 && markers[size_t(m)] + kMarker.size() >= bytes.size()) --m;
        for (qsizetype i = bytes.size() - 1; m >= 0 && i >= 0; --i) {
            const qsizetype here = bytes[i] == kCR ? 1 + next2 : next1;
            next2 = next1;
            next1 = here;
            if (markers[size_t(m)] + kMarker.size() == i) namesAfter[size_t(m--)] = here;
        }
    }
    const auto countAfter = [&](qsizetype at) {
        const auto it = std::lower_bound(markers.begin(), markers.end(), at);
        return namesAfter[size_t(it - markers.begin())];
    };
    bool tooManyNames = false;
    const auto take = [&](qsizetype at) {
        const qsizetype k = at / bankBytes;
        if (countAfter(at) > k) {
            tooManyNames = true;
            return false;
        }
        if (k > PhantomClass::MaxBanks) {
            p.reason =
                QStringLiteral("it holds %1 banks; the store keeps %2 at most").arg(k).arg(PhantomClass::MaxBanks);
            return true;
        }
        p.ok = true;
        p.banks = k;
        p.spareBytes = at - k * bankBytes;
        p.names = readNames(bytes.mid(at + kMarker.size()));
        return true;
    };
    for (qsizetype k = 1; k * bankBytes + kMarker.size() <= bytes.size(); ++k)
        if (QByteArrayView(bytes).sliced(k * bankBytes, kMarker.size()) == kMarker && take(k * bankBytes)) return p;
    for (const qsizetype at : markers)
        if (at % bankBytes != 0 && take(at)) return p;
    p.reason = tooManyNames
                   ? QStringLiteral("it names more banks than it holds")
                   : QStringLiteral("its bank data does not end with \"endofbanks\" after a whole number of banks");
    return p;
}

// The writer's own layout read from the file's chunks of one bank each: the
// first chunk that begins with the marker ends the banks, and the names
// after it are no more than the banks. Not ok with no reason when the file
// is laid out otherwise, for the whole rule (parse) to decide.
ParsedFile parseWriterLayout(const std::vector<QByteArray>& chunks) {
    ParsedFile p;
    for (size_t k = 1; k < chunks.size(); ++k) {
        if (!chunks[k].startsWith(kMarker)) continue;
        QByteArray tail = chunks[k].sliced(kMarker.size());
        for (size_t j = k + 1; j < chunks.size(); ++j) tail += chunks[j];
        std::vector<QString> names = readNames(tail);
        if (names.size() > k) return p;
        if (k > size_t(PhantomClass::MaxBanks)) {
            p.reason =
                QStringLiteral("it holds %1 banks; the store keeps %2 at most").arg(k).arg(PhantomClass::MaxBanks);
            return p;
        }
        p.ok = true;
        p.banks = qsizetype(k);
        p.names = std::move(names);
        return p;
    }
    return p;
}

// The first `banks` banks of a file's bytes, each in its own buffer.
std::vector<QByteArray> splitBanks(const QByteArray& bytes, qsizetype banks) {
    std::vector<QByteArray> out;
    out.reserve(size_t(banks));
    for (qsizetype i = 0; i < banks; ++i)
        out.push_back(bytes.mid(i * PhantomClass::BankBytes, PhantomClass::BankBytes));
    return out;
}

// A bank's name on its line: a line end inside it would split it and shift
// every later name.
QByteArray nameLine(QString name, const QByteArray& lineEnd) {
    name.replace(QLatin1Char('\r'), QLatin1Char(' '));
    name.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return name.toUtf8() + lineEnd;
}

// The store in the file's layout, piece by piece, so that the banks are
// written from where they are kept; names holds the names' part. An empty
// store is the marker alone, so banks removed in this run do not come back
// at the next start.
std::vector<QByteArrayView> fileLayout(const PhantomClass& store, QByteArray& names) {
    static const QByteArray zeros(PhantomClass::BankBytes, '\0');
    std::vector<QByteArrayView> pieces;
    pieces.reserve(size_t(store.bankCount()) * 2 + 2);
    names.clear();
    for (qint64 i = 0; i <= store.uCount; ++i) {
        const QByteArray& bank = store.DATA[size_t(i)];
        const qsizetype kept = std::min<qsizetype>(bank.size(), PhantomClass::BankBytes);
        pieces.emplace_back(bank.constData(), kept);
        if (kept < PhantomClass::BankBytes) pieces.emplace_back(zeros.constData(), PhantomClass::BankBytes - kept);
        names += nameLine(store.BANK_NAME[size_t(i)], store.NEW_LINE);
    }
    pieces.emplace_back(kMarker);
    pieces.emplace_back(names);
    return pieces;
}

// A phantom-bank file as read from the disk, before anything of the store
// changes: its whole banks, each in its own buffer, and their names.
struct BanksFile {
    enum class Kind {
        Missing,     // no file (reason: the system's) or no path
        Empty,       // a file of no bytes
        Unreadable,  // there, but it could not be read
        EmptyStore,  // the marker alone: the file of a store with no bank
        Refused,     // not laid out as the writer lays it out
        Whole,       // banks, marker and names
        Cut,         // it ends inside a bank: the whole banks before it
    };
    Kind kind = Kind::Missing;
    QString reason;
    std::vector<QByteArray> banks;
    std::vector<QString> names;
    qsizetype spareBytes = 0;  // of the cut bank
};

// The one reader of the phantom-bank file, for the automatic file and the
// collections alike. Read bank by bank: a store of 1,001 banks is never held
// twice when the file is as the writer leaves it.
BanksFile readBanksFile(const QString& path) {
    BanksFile out;
    WholeFile::ChunksResult file = WholeFile::readChunks(path, PhantomClass::LargestFile, PhantomClass::BankBytes);
    if (!file.ok()) {
        out.kind = file.unreadable() ? BanksFile::Kind::Unreadable : BanksFile::Kind::Missing;
        out.reason = file.error;
        return out;
    }
    if (file.size == 0) {
        out.kind = BanksFile::Kind::Empty;
        return out;
    }
    if (file.chunks.size() == 1 && file.chunks.front() == kMarker) {
        out.kind = BanksFile::Kind::EmptyStore;
        return out;
    }
    ParsedFile parsed = parseWriterLayout(file.chunks);
    if (!parsed.ok && parsed.reason.isEmpty()) {
        // Not as the writer leaves it: the whole rule, on the bytes joined.
        const QByteArray bytes = WholeFile::joined(file.chunks);
        file.chunks.clear();
        parsed = parse(bytes);
        if (parsed.ok) file.chunks = splitBanks(bytes, parsed.banks);
    }
    if (!parsed.ok) {
        out.kind = BanksFile::Kind::Refused;
        out.reason = parsed.reason;
        return out;
    }
    out.kind = parsed.spareBytes > 0 ? BanksFile::Kind::Cut : BanksFile::Kind::Whole;
    file.chunks.resize(size_t(parsed.banks));
    out.banks = std::move(file.chunks);
    out.names = std::move(parsed.names);
    out.spareBytes = parsed.spareBytes;
    return out;
}

}  // namespace

QString PhantomClass::Path_PhantomData() {
    return PrefFiles_Module::PREFER_FOLDER() + QStringLiteral("za5phantombanks.dat");
}

void PhantomClass::takeBanks(std::vector<QByteArray>&& banks, const std::vector<QString>& names) {
    const qsizetype count = qsizetype(banks.size());
    uCount = count - 1;
    for (qsizetype i = 0; i < count; ++i) {
        DATA[size_t(i)] = std::move(banks[size_t(i)]);
        // A name the file does not give (cut off) reads like an empty one.
        const QString name = i < qsizetype(names.size()) ? names[size_t(i)] : QString();
        BANK_NAME[size_t(i)] = name.isEmpty() ? QStringLiteral("BANK ") + QString::number(i + 1) : name;
    }
    for (qsizetype i = count; i < MaxBanks; ++i) {
        DATA[size_t(i)] = QByteArray();
        BANK_NAME[size_t(i)] = QString();
    }
}

bool PhantomClass::PreLoad_PHANTOM(const QString& path) {
    LastLoad = LoadReport{};
    LastLoad.path = path;
    UserFile::release(path);
    BanksFile file = readBanksFile(path);
    using Kind = BanksFile::Kind;
    switch (file.kind) {
        case Kind::Missing:
        case Kind::Empty:
            return false;  // nothing to keep
        case Kind::EmptyStore:
            LastLoad.status = LoadReport::Status::EmptyStore;
            return false;
        case Kind::Unreadable:
        case Kind::Refused:
            LastLoad.status = file.kind == Kind::Refused ? LoadReport::Status::Refused : LoadReport::Status::Unreadable;
            LastLoad.reason = file.reason;
            UserFile::hold(path, file.reason);
            return false;
        case Kind::Whole:
        case Kind::Cut:
            break;
    }
    const qsizetype banks = qsizetype(file.banks.size());
    takeBanks(std::move(file.banks), file.names);
    LastLoad.status = LoadReport::Status::Loaded;
    if (file.kind == Kind::Cut) {
        // The next save would drop the cut bank's bytes: the file is held
        // until its owner has kept the original aside.
        LastLoad.status = LoadReport::Status::Partial;
        LastLoad.reason =
            QStringLiteral("it ends inside bank %1, after %2 of its %3 bytes; the %4 whole banks before it were loaded")
                .arg(banks + 1)
                .arg(file.spareBytes)
                .arg(BankBytes)
                .arg(banks);
        UserFile::hold(path, LastLoad.reason);
    }
    return true;
}

bool PhantomClass::writeFile(const QString& path, QString* error) const {
    QByteArray names;
    return WholeFile::writeAtomic(path, fileLayout(*this, names), error);
}

bool PhantomClass::PreSave_PHANTOM(const QString& path, QString* error) {
    if (!UserFile::heldReason(path).isEmpty()) {
        if (error) *error = QStringLiteral("the file could not be loaded and is kept as it is");
        return false;
    }
    if (!writeFile(path, error)) return false;
    UserFile::release(path);  // written anew: whatever held it is gone
    return true;
}

bool PhantomClass::Load_Collection(const QString& path) {
    BanksFile file = readBanksFile(path);
    using Kind = BanksFile::Kind;
    QString refusal;
    switch (file.kind) {
        case Kind::Missing:
        case Kind::Unreadable:
            Seams::prompt().message(QStringLiteral("The file could not be read: %1").arg(file.reason));
            return false;
        case Kind::Empty:
            refusal = QStringLiteral("it is empty");
            break;
        case Kind::EmptyStore:
            refusal = QStringLiteral("it holds no bank");
            break;
        case Kind::Refused:
            refusal = file.reason;
            break;
        case Kind::Cut:
            // A cut bank would be lost at the next save: such a file is not taken.
            refusal = QStringLiteral("it ends inside bank %1").arg(file.banks.size() + 1);
            break;
        case Kind::Whole:
            break;
    }
    if (!refusal.isEmpty()) {
        Seams::prompt().message(
            QStringLiteral("This is not a bank collection (%1); the phantom banks are unchanged.").arg(refusal));
        return false;
    }
    // A collection's names are shown as typed names are: without line ends.
    for (QString& name : file.names) name = withoutLineEnds(name);
    takeBanks(std::move(file.banks), file.names);
    if (auto lists = LISTS.lock()) populate(lists);
    return true;
}

bool PhantomClass::importBankFile(const QString& path) {
    WholeFile::ReadResult r = WholeFile::read(path, LargestBankFile);
    if (!r.ok()) {
        Seams::prompt().message(QStringLiteral("The file could not be read: %1").arg(r.error));
        return false;
    }
    QString reason;
    const QByteArray bank = bankFromFile(r.bytes, &reason);
    if (bank.isEmpty()) {
        Seams::prompt().message(QStringLiteral("This is not a bank file. %1").arg(reason));
        return false;
    }
    return add_Bank(bank, QFileInfo(path).fileName());
}

void PhantomClass::startNewCollection() {
    for (qint64 i = 0; i <= uCount; ++i) {
        DATA[size_t(i)] = QByteArray();
        BANK_NAME[size_t(i)] = QString();
    }
    uCount = -1;
    EXE_AddInitializedBank();
    if (auto lists = LISTS.lock()) populate(lists);
}

void PhantomClass::KeepAsideAfterLoad() const {
    const LoadReport& r = LastLoad;
    if (!r.needsAttention()) return;
    UserFile::setAside(r.path, r.reason, [&](const QString& aside) {
        const QString where = aside.isEmpty() ? QStringLiteral("It was left in place and will not be overwritten.")
                                              : QStringLiteral("It was kept as ") + aside;
        if (r.status == LoadReport::Status::Partial)
            return QStringLiteral("The phantom banks file was not whole (%1). %2").arg(r.reason, where);
        return QStringLiteral("The phantom banks file could not be used (%1). %2").arg(r.reason, where);
    });
}

namespace FileH {
QByteArray Load_Binary_File(const QString& path) {
    const WholeFile::ReadResult r = WholeFile::read(path, PhantomClass::LargestFile);
    return r.ok() ? r.bytes : QByteArray();
}
}  // namespace FileH
