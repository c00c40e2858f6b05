// The library file: "ZERU5   Libr>", the records of categories 0-30, the
// closing marker "<ZERU5   Libr", then 31 entries "CATEGORYnn" + label.
#include "base/PrefFiles_Module.h"
#include "base/Seams.h"
#include "base/UserFile.h"
#include "base/WholeFile.h"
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

bool Library_Class::file_Load_Data() { return loadRecords(closingMarkerAt(DATA_FILE)); }

bool Library_Class::loadRecords(qsizetype closeAt) {
    LastRecategorised = 0;
    LastSpareBytes = false;
    LastTooMany = false;
    if (closeAt < 0) return false;
    const qsizetype from = DATA_FILE.indexOf(startMarker()) + startMarker().size();
    const qsizetype size = closeAt - from;
    if (size < kBlock) return false;
    const qsizetype n = size / kBlock;
    LastSpareBytes = size % kBlock != 0;
    // A file that does not fit is taken not at all rather than in part.
    if (n > roomLeft()) {
        LastTooMany = true;
        return false;
    }
    const char* records = DATA_FILE.constData() + from;
    auto categoryOf = [&](qsizetype k) {
        const int c = uchar(records[k * kBlock + kCatAt]);
        return validCategory(c) ? c : 0;
    };
    // Reserve each category once, so a large library loads in one pass.
    std::array<qsizetype, CategoryCount> grow{};
    for (qsizetype k = 0; k < n; ++k) grow[size_t(categoryOf(k))] += kBlock;
    for (int c = 0; c < CategoryCount; ++c)
        if (grow[size_t(c)]) DATAS[size_t(c)].reserve(DATAS[size_t(c)].size() + grow[size_t(c)]);
    for (qsizetype k = 0; k < n; ++k) {
        const int c = categoryOf(k);
        // A category byte the library has no slot for is filed under 0.
        if (uchar(records[k * kBlock + kCatAt]) != c) ++LastRecategorised;
        QByteArray& block = DATAS[size_t(c)];
        const qsizetype at = block.size();
        block.append(records + k * kBlock, kBlock);
        block[at + kCatAt] = char(c);
    }
    return true;
}

void Library_Class::file_Load_LibCaps() { loadLabels(closingMarkerAt(DATA_FILE)); }

void Library_Class::loadLabels(qsizetype closeAt) {
    // The names are looked for only after the closing marker, so a program
    // named like a header can never move them into the records.
    CAT_DATA = closeAt < 0 ? QByteArray() : DATA_FILE.mid(closeAt + endMarker().size());
    for (int c = 0; c < MenuCategories; ++c) Cat_Label[size_t(c)] = get_CategoryName(c);
}

QString Library_Class::get_CategoryName(int category) const {
    const qsizetype b = CAT_DATA.indexOf(header(category));
    const qsizetype e = b < 0 ? -1 : CAT_DATA.indexOf(header(category + 1), b + kHeaderLen);
    if (b < 0 || e - b - kHeaderLen <= 0) return NewLibrary_Module::Default_Category(category);
    return QString::fromUtf8(CAT_DATA.mid(b + kHeaderLen, e - b - kHeaderLen));
}

bool Library_Class::file_Load(const QByteArray& bytes) {
    DATA_FILE = bytes;
    const qsizetype closeAt = closingMarkerAt(DATA_FILE);
    const bool added = loadRecords(closeAt);
    // The labels are read also for a library without records, so renamed
    // categories survive an empty library; a file without a name section and
    // without records leaves them as they were.
    const bool hasNames = closeAt >= 0 && DATA_FILE.size() > closeAt + endMarker().size();
    if (!LastTooMany && (added || hasNames)) loadLabels(closeAt);
    return added;
}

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
    DATA_FILE = bytes;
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
    const WholeFile::ReadResult file = UserFile::read(report.path, FileSizes::Library);
    if (file.unreadable()) {
        report.status = LoadReport::Status::Unreadable;
        report.reason = file.error;
    } else if (file.bytes.isEmpty()) {
        report.status = LoadReport::Status::Missing;
        return report;
    } else {
        const int before = totalRecords();
        const qsizetype e = closingMarkerAt(file.bytes);
        if (file.bytes.size() < kSmallestFile || e < 0) {
            report.status = LoadReport::Status::Damaged;
            report.reason = QStringLiteral("its markers are missing or damaged, or it is cut short");
        } else {
            file_Load(file.bytes);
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
