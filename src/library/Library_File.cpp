// The library file: "ZERU5   Libr>", the records of categories 0-30, the
// closing marker "<ZERU5   Libr", then 31 entries "CATEGORYnn" + label.
#include "base/PrefFiles_Module.h"
#include "base/Seams.h"
#include "base/UserFile.h"
#include "base/WholeFile.h"
#include "base/WholeFileChunks.h"
#include "files/FileSizes.h"
#include "files/File_Manager.h"
#include "files/KLR_FileL_Module.h"
#include "files/MarkerSearch.h"
#include "files/Z5_FileTypes.h"
#include "library/Library_Class.h"

#include <QFileInfo>
#include <algorithm>

namespace {
constexpr int kBlock = QRN_program::BlockSize;
constexpr int kCatAt = QRN_program::CategoryOffset;
constexpr int kHeaderLen = 10;
// Smaller than this, no library file of ours: two markers and 31 headers.
constexpr int kSmallestFile = 26 + 31 * kHeaderLen;

const QByteArray& startMarker() { return KLR_FileL_Module::Libr_Start; }
const QByteArray& endMarker() { return KLR_FileL_Module::Libr_End; }

QString damagedMarkers() { return QStringLiteral("its markers are missing or damaged, or it is cut short"); }

QByteArray header(int c) { return QByteArray("CATEGORY") + (c < 10 ? "0" : "") + QByteArray::number(c); }

// Where the closing marker of a library container starts, or -1 when the
// data holds no start marker followed by a closing marker.
qsizetype closingMarkerAt(const QByteArray& data) {
    const qsizetype s = data.indexOf(startMarker());
    if (s < 0) return -1;
    const qsizetype from = s + startMarker().size();
    const qsizetype e = MarkerSearch::endMarkerAt(endMarker(), data, MarkerSearch::LibraryEndFrom, from, kBlock);
    return e >= from ? e : -1;
}

}  // namespace

QString Library_Class::cat_FormatHeader(int category) const {
    if (!validCategory(category)) return {};
    return QString::fromLatin1(header(category)) + Cat_Label[size_t(category)];
}

QByteArray Library_Class::cat_getCategories() const {
    QByteArray out;
    for (int c = 0; c < CategoryCount; ++c) out += header(c) + Cat_Label[size_t(c)].toUtf8();
    return out;
}

std::vector<QByteArrayView> Library_Class::file_Pieces(const QByteArray& categories) const {
    std::vector<QByteArrayView> pieces;
    pieces.reserve(DATAS.size() + 3);
    pieces.emplace_back(startMarker());
    for (const QByteArray& b : DATAS) pieces.emplace_back(b);
    pieces.emplace_back(endMarker());
    pieces.emplace_back(categories);
    return pieces;
}

QByteArray Library_Class::file_Collect() const {
    const QByteArray categories = cat_getCategories();
    return WholeFile::joined(file_Pieces(categories));
}

QByteArray Library_Class::GET_DATA_FROM_BLOCK(const QByteArray& start, const QByteArray& end, const QByteArray& text) {
    return MarkerSearch::between(start, end, text, MarkerSearch::LibraryEndFrom, kBlock);
}

namespace {
// Pieces of 256 whole records: large enough that a piece costs little to
// ask for, small enough that its buffer stays warm in the cache.
constexpr qsizetype kPiece = 256 * kBlock;

// Where the first copy of marker lies at or after `from`, searched piece by
// piece; -1 when none does.
qint64 findIn(const Library_Class::Source& source, const QByteArray& marker, qint64 from) {
    const qsizetype overlap = marker.size() - 1;
    for (qint64 at = from; at < source.size();) {
        const QByteArrayView piece = source.piece(at, kPiece);
        if (piece.isEmpty()) return -1;
        const qsizetype i = piece.indexOf(marker);
        if (i >= 0) return at + i;
        if (at + piece.size() >= source.size()) return -1;
        // A marker cut by the piece's end is found by the next piece.
        at += std::max<qsizetype>(1, piece.size() - overlap);
    }
    return -1;
}

// The bytes from `from` to the end of the source.
QByteArray tailOf(const Library_Class::Source& source, qint64 from) {
    QByteArray out;
    for (qint64 at = from; at < source.size();) {
        const QByteArrayView piece = source.piece(at, kPiece);
        if (piece.isEmpty()) break;
        out += piece;
        at += piece.size();
    }
    return out;
}

// The whole library file already in memory, as one piece.
class BytesSource : public Library_Class::Source {
public:
    explicit BytesSource(const QByteArray& bytes) : bytes_(bytes) {}
    qint64 size() const override { return bytes_.size(); }
    QByteArrayView piece(qint64 at, qsizetype length) const override {
        if (at < 0 || at >= bytes_.size()) return {};
        return QByteArrayView(bytes_).sliced(qsizetype(at), std::min<qsizetype>(length, bytes_.size() - qsizetype(at)));
    }

private:
    const QByteArray& bytes_;
};

class FileSource : public Library_Class::Source {
public:
    explicit FileSource(WholeFile::PieceFile& file) : file_(file) {}
    qint64 size() const override { return file_.size(); }
    QByteArrayView piece(qint64 at, qsizetype length) const override { return file_.piece(at, length); }
    bool failed() const override { return file_.status() != WholeFile::Status::Ok; }

private:
    WholeFile::PieceFile& file_;
};
// Records filed into their categories while the closing marker is sought.
// Until it is known they are staged only, so that those the file turns out
// not to hold whole can be taken back.
class Staging {
public:
    using Blocks = std::array<QByteArray, Library_Class::CategoryCount>;
    explicit Staging(Blocks& blocks) : blocks_(blocks) {
        for (size_t c = 0; c < blocks_.size(); ++c) before_[c] = blocks_[c].size();
    }

    void stage(const char* record) {
        const int raw = uchar(record[kCatAt]);
        // A category byte the library has no slot for is filed under 0.
        const int c = Library_Class::validCategory(raw) ? raw : 0;
        QByteArray& block = blocks_[size_t(c)];
        const qsizetype at = block.size();
        block.append(record, kBlock);
        grown_[size_t(c)] = true;
        if (raw != c) {
            block[at + kCatAt] = char(c);
            refiled_.push_back(qsizetype(staged_.size()));
        }
        staged_.push_back(quint8(c));
    }

    // Keeps the first n records staged and takes back the rest, newest first.
    void keepOnly(qsizetype n) {
        for (qsizetype k = qsizetype(staged_.size()) - 1; k >= n; --k) blocks_[staged_[size_t(k)]].chop(kBlock);
        staged_.resize(size_t(std::max<qsizetype>(0, std::min<qsizetype>(n, qsizetype(staged_.size())))));
    }

    // How many of the records kept had a category byte above 30.
    int refiledKept() const {
        return int(std::count_if(refiled_.begin(), refiled_.end(),
                                 [&](qsizetype k) { return k < qsizetype(staged_.size()); }));
    }

    // Room grown for records taken back is given back.
    void giveBackRoom() {
        for (size_t c = 0; c < blocks_.size(); ++c)
            if (grown_[c] && blocks_[c].size() == before_[c]) blocks_[c].squeeze();
    }

private:
    Blocks& blocks_;
    std::array<qsizetype, Library_Class::CategoryCount> before_{};
    std::array<bool, Library_Class::CategoryCount> grown_{};
    std::vector<quint8> staged_;      // the category of each record staged
    std::vector<qsizetype> refiled_;  // staged records whose byte was above 30
};

// Stages the records from `from` on and answers where the closing marker
// stands: the first one where a whole number of records puts it, each
// record's start being where it may stand; -1 when none stands so.
qint64 stageUntilClose(const Library_Class::Source& source, qint64 from, Staging& staging) {
    const auto isEnd = [](QByteArrayView at) { return at.startsWith(endMarker()); };
    for (qint64 at = from; at < source.size();) {
        const QByteArrayView piece = source.piece(at, kPiece);
        if (piece.isEmpty()) break;
        qsizetype k = 0;
        for (; k + kBlock <= piece.size(); k += kBlock) {
            if (isEnd(piece.sliced(k))) return at + k;
            staging.stage(piece.constData() + k);
        }
        if (k < piece.size()) {
            // Less than a record is left: only the end of the file is so short.
            return isEnd(piece.sliced(k)) ? at + k : -1;
        }
        at += piece.size();
    }
    return -1;
}
}  // namespace

Library_Class::ReadOutcome Library_Class::readLibrary(const Source& source) {
    LastRecategorised = 0;
    LastSpareBytes = false;
    LastTooMany = false;
    ReadOutcome out;
    const qint64 s = findIn(source, startMarker(), 0);
    if (s < 0) return out;
    const qint64 from = s + startMarker().size();
    const int room = roomLeft();

    // The records go straight into their categories as they are read, so the
    // file is never held whole beside them. Until the closing marker is
    // known they are only staged: what the file turns out not to hold whole
    // is taken back, newest first.
    Staging staging(DATAS);
    qint64 closeAt = stageUntilClose(source, from, staging);
    // With none there, the first one at all (a file whose last record was cut).
    if (closeAt < 0 && !source.failed()) closeAt = findIn(source, endMarker(), from);
    if (source.failed()) {
        staging.keepOnly(0);
        out.failed = true;
        return out;
    }
    out.closeAt = closeAt;
    const qint64 size = closeAt - from;
    if (closeAt < 0 || size < kBlock) {
        staging.keepOnly(0);
    } else if (size / kBlock > room) {
        // A file that does not fit is taken not at all rather than in part.
        staging.keepOnly(0);
        LastTooMany = true;
    } else {
        staging.keepOnly(qsizetype(size / kBlock));
        LastSpareBytes = size % kBlock != 0;
        LastRecategorised = staging.refiledKept();
        out.added = true;
    }
    staging.giveBackRoom();

    // The labels are read also for a library without records, so renamed
    // categories survive an empty library; a file without a name section and
    // without records leaves them as they were. They are looked for only
    // after the closing marker, so a program named like a header can never
    // move them into the records.
    const bool hasNames = closeAt >= 0 && source.size() > closeAt + endMarker().size();
    if (!LastTooMany && (out.added || hasNames)) {
        CAT_DATA = closeAt < 0 ? QByteArray() : tailOf(source, closeAt + endMarker().size());
        if (source.failed()) {
            staging.keepOnly(0);
            out = ReadOutcome{};
            out.failed = true;
            return out;
        }
        for (int c = 0; c < MenuCategories; ++c) Cat_Label[size_t(c)] = get_CategoryName(c);
    }
    return out;
}

QString Library_Class::get_CategoryName(int category) const {
    const qsizetype b = CAT_DATA.indexOf(header(category));
    const qsizetype e = b < 0 ? -1 : CAT_DATA.indexOf(header(category + 1), b + kHeaderLen);
    if (b < 0 || e - b - kHeaderLen <= 0) return CategoryNames::Default_Category(category);
    return QString::fromUtf8(CAT_DATA.mid(b + kHeaderLen, e - b - kHeaderLen));
}

bool Library_Class::file_Load(const QByteArray& bytes) { return readLibrary(BytesSource(bytes)).added; }

qsizetype Library_Class::containerRecords(const QByteArray& bytes, bool* spare) {
    const qsizetype closeAt = closingMarkerAt(bytes);
    if (spare) *spare = false;
    if (closeAt < 0) return -1;
    const qsizetype size = closeAt - (bytes.indexOf(startMarker()) + startMarker().size());
    if (spare) *spare = size % kBlock != 0;
    return size / kBlock;
}

bool Library_Class::file_Save_Library_As(const QString& suggestedName) {
    const QByteArray image = file_Collect();
    if (totalRecords() == 0) {
        Seams::prompt().message(QStringLiteral("Nothing to save."));
        return false;
    }
    return File_Manager::File_Save_As(
        image, QStringLiteral("Save ") + NewLibrary_Module::SYNTH_NAME + QStringLiteral(" Program Library"),
        {&Z5_FileTypes::Z5_Library()}, suggestedName);
}

bool Library_Class::file_Load_Library_As() {
    const QByteArray bytes = File_Manager::File_Load_As(
        QStringLiteral("Load ") + NewLibrary_Module::SYNTH_NAME + QStringLiteral(" Program Library"),
        {&Z5_FileTypes::Z5_Library()}, QString(), FileSizes::Library);
    // A cancelled dialog says nothing; an unreadable file was told already.
    if (File_Manager::FILEMAN_FileName.isEmpty() || File_Manager::LastReadFailed) return false;
    // The same checks as the start-up reader and the import road: a file
    // whose records do not fill whole programs is refused whole, since every
    // program after the damage would be made of pieces of two.
    const auto refuse = [](const QString& why) {
        Seams::prompt().message(QStringLiteral("\"%1\" was not loaded: %2. The library is unchanged.")
                                    .arg(QFileInfo(File_Manager::FILEMAN_FileName).fileName(), why));
        return false;
    };
    bool spare = false;
    const qsizetype records = containerRecords(bytes, &spare);
    if (bytes.isEmpty()) return refuse(QStringLiteral("the file is empty"));
    if (records < 0)
        return refuse(QStringLiteral("it is not a program library (its library markers are missing or damaged)"));
    if (spare) return refuse(QStringLiteral("it is damaged (its programs do not fill whole records)"));
    if (records == 0) return refuse(QStringLiteral("it holds no programs"));
    if (records > roomLeft())
        return refuse(QStringLiteral("it holds %1 programs, but the library has room for %2 more (it keeps at most %3)")
                          .arg(records)
                          .arg(std::max(0, roomLeft()))
                          .arg(Capacity));
    return file_Load(bytes);
}

Library_Class::LoadReport Library_Class::PreLoad_Lib() {
    LoadReport report;
    report.path = PrefFiles_Module::PREFER_FOLDER() + AutoSave_File_Name();
    UserFile::release(report.path);
    // Read in pieces straight into the records: a library of thousands of
    // programs is never held whole beside them.
    WholeFile::PieceFile file(report.path, FileSizes::Library);
    const auto unreadable = [&] {
        report.status = LoadReport::Status::Unreadable;
        report.reason = file.error();
        UserFile::hold(report.path, report.reason);
    };
    if (file.status() == WholeFile::Status::Unreadable) {
        unreadable();
    } else if (file.status() == WholeFile::Status::Missing || file.size() == 0) {
        report.status = LoadReport::Status::Missing;
        return report;
    } else if (file.size() < kSmallestFile) {
        report.status = LoadReport::Status::Damaged;
        report.reason = damagedMarkers();
    } else {
        const int before = totalRecords();
        const ReadOutcome read = readLibrary(FileSource(file));
        if (read.failed) {
            unreadable();
        } else if (read.closeAt < 0) {
            report.status = LoadReport::Status::Damaged;
            report.reason = damagedMarkers();
        } else {
            report.records = totalRecords() - before;
            report.status = LastSpareBytes || LastTooMany ? LoadReport::Status::Damaged : LoadReport::Status::Loaded;
            if (LastSpareBytes) report.reason = QStringLiteral("its last program is incomplete");
            if (LastTooMany)
                report.reason = QStringLiteral("it holds more than the %1 programs the library keeps").arg(Capacity);
        }
    }
    if (!report.needsAttention()) return report;

    report.keptAs = UserFile::setAside(report.path, report.reason, [&](const QString& aside) {
        return QStringLiteral("The program library \"%1\" could not be loaded whole (%2). %3")
            .arg(AutoSave_File_Name(), report.reason,
                 aside.isEmpty() ? QStringLiteral("It was left in place and will not be overwritten.")
                                 : QStringLiteral("It was kept as ") + aside + QLatin1Char('.'));
    });
    return report;
}

Library_Class::SaveReport Library_Class::PreSave_Lib() {
    SaveReport r;
    const QString path = PrefFiles_Module::PREFER_FOLDER() + AutoSave_File_Name();
    if (const QString held = UserFile::heldReason(path); !held.isEmpty()) {
        r.error = QStringLiteral("the file that could not be loaded (%1) is kept in its place").arg(held);
        return r;
    }
    // Written from the records where they are: a library of thousands of
    // programs is not first copied into a buffer of the file's size.
    const QByteArray categories = cat_getCategories();
    r.written = UserFile::write(path, file_Pieces(categories), &r.error);
    return r;
}
