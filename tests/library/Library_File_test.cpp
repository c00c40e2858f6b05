// The library file: its exact form, round trips, and the automatic save that
// never loses the user's library.
#include "LibraryFixture.h"

#include "base/WholeFile.h"
#include "files/FileSizes.h"
#include "files/KLR_FileL_Module.h"
#include "support/SeamRecorders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// Both markers are 13 bytes long, so the cases below cut exactly 13 bytes to remove one of them.
const QByteArray kStart = KLR_FileL_Module::Libr_Start;
const QByteArray kEnd = KLR_FileL_Module::Libr_End;

// A missing file reads as "<missing>", which no expected content equals.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}
QString autoSavePath(const TempFolders& t) { return t.prefs() + QStringLiteral("/duru5vur.ini"); }
QStringList keptAside(const TempFolders& t) {
    // Directories are listed too, since a folder in the save's place is moved aside under the same
    // pattern.
    return QDir(t.prefs()).entryList({QStringLiteral("duru5vur.ini.unreadable-*")}, QDir::Files | QDir::Dirs);
}
}  // namespace

TEST(LibraryFile, EmptyLibraryIsTheMarkersAndTheDefaultNames) {
    Library_Class lib;
    const QByteArray file = lib.file_Collect();
    // 535 bytes break down as the two 13-byte markers, 31 headers CATEGORY00 to CATEGORY30 of 10
    // bytes each, and 199 bytes of default label text. Headers 26 to 30 carry no label.
    EXPECT_EQ(file.size(), 535);
    EXPECT_TRUE(file.startsWith(kStart + kEnd + "CATEGORY00- Not Assigned -CATEGORY01Keys"));
    EXPECT_TRUE(file.endsWith("CATEGORY25ArpeggiatorCATEGORY26CATEGORY27CATEGORY28CATEGORY29CATEGORY30"));
}

TEST(LibraryFile, RoundTripKeepsRecordsBytesAndLabels) {
    Library_Class lib;
    lib.AddItem(libBlock("One", 3, 1), 3);
    lib.AddItem(libBlock("Two", 3, 2), 3);
    lib.AddItem(libBlock("Odd", 28, 3), 28);
    lib.Cat_Label[3] = QStringLiteral("Orgeln \u00fc");
    lib.Cat_Label[5] = QString();
    const QByteArray file = lib.file_Collect();
    // The first record follows the start marker directly. Categories 0 to 2 are empty, so that
    // record is item 0 of category 3.
    EXPECT_EQ(file.mid(13, 4096), lib.getItem(0, 3));

    Library_Class back;
    ASSERT_TRUE(back.file_Load(file));
    EXPECT_EQ(back.DATAS, lib.DATAS);
    EXPECT_EQ(back.Cat_Label[3], QStringLiteral("Orgeln \u00fc"));
    // An empty label is not kept as empty: loading gives category 5 its default back.
    EXPECT_EQ(back.Cat_Label[5], QStringLiteral("Soft Lead")) << "an empty label reads back as the default";
    ASSERT_TRUE(back.file_Load(file));
    // file_Load adds records, so loading the two category-3 records a second time gives 4.
    EXPECT_EQ(back.getCatSize(3), 4) << "loading adds to what is there";
}

TEST(LibraryFile, RecordsArePlacedByTheirOwnCategoryAndBadOnesGoToZero) {
    Library_Class lib;
    // Categories 4 and 30 are kept. Category 40 is out of range, so it is filed under 0 with its
    // category byte rewritten and counted in LastRecategorised. The 2048 trailing bytes are less
    // than a record and set LastSpareBytes.
    QByteArray payload = libBlock("A", 4) + libBlock("B", 40) + libBlock("C", 30) + QByteArray(2048, '\1');
    ASSERT_TRUE(lib.file_Load(kStart + payload + kEnd));
    EXPECT_EQ(lib.getCatSize(4), 1);
    EXPECT_EQ(lib.getCatSize(0), 1);
    EXPECT_EQ(lib.get_Cat(0, 0), 0);
    EXPECT_EQ(lib.getCatSize(30), 1);
    EXPECT_EQ(lib.LastRecategorised, 1);
    EXPECT_TRUE(lib.LastSpareBytes);
}

TEST(LibraryFile, LabelsSurviveAnEmptyLibraryAndAreFoundOnlyAfterTheRecords) {
    Library_Class lib;
    lib.Cat_Label[1] = QStringLiteral("My Keys");
    Library_Class back;
    // A file with no records returns false but still reads its labels.
    EXPECT_FALSE(back.file_Load(lib.file_Collect()));
    EXPECT_EQ(back.Cat_Label[1], QStringLiteral("My Keys"));

    // A program named like a header cannot move the names into the records.
    Library_Class tricky;
    // These names contain header and closing-marker text. Labels are searched only after the
    // records, which are taken as whole 4096-byte blocks, so both programs load intact and the
    // labels come out right.
    tricky.AddItem(libBlock("CATEGORY00CATEGORY2", 2), 2);
    tricky.Cat_Label[2] = QStringLiteral("Pads!");
    tricky.AddItem(libBlock("<ZERU5   Libr", 2), 2);
    Library_Class read;
    ASSERT_TRUE(read.file_Load(tricky.file_Collect()));
    EXPECT_EQ(read.DATAS, tricky.DATAS) << "a program named like the closing marker does not end the records";
    EXPECT_EQ(read.Cat_Label[0], QStringLiteral("- Not Assigned -"));
    EXPECT_EQ(read.Cat_Label[2], QStringLiteral("Pads!"));
}

TEST(LibraryFile, ASnapshotFileLoadsAsRecordsWithDefaultLabels) {
    Library_Class lib;
    lib.Cat_Label[2] = QStringLiteral("Changed");
    // A file with records but no label section resets every label to its default, so Changed is
    // lost.
    ASSERT_TRUE(lib.file_Load(kStart + libBlock("S", 2) + kEnd));
    EXPECT_EQ(lib.getCatSize(2), 1);
    EXPECT_EQ(lib.Cat_Label[2], QStringLiteral("Pads"));
}

TEST(LibraryFile, DamagedFilesAddNothing) {
    const QByteArray good = kStart + libBlock("A", 1) + kEnd;
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"no start marker", good.mid(13)},
        {"no end marker", good.left(good.size() - 13)},
        {"end before start", kEnd + QByteArray(20, ' ') + kStart + libBlock("A", 1)},
        {"short payload", kStart + QByteArray(4095, 'x') + kEnd},
        {"foreign", QByteArray(5000, '\xF0')},
    };
    // Every case must return false, add no record and leave the label untouched, whichever part of
    // the file is missing or out of order.
    for (const auto& c : cases) {
        Library_Class lib;
        lib.Cat_Label[1] = QStringLiteral("Kept");
        EXPECT_FALSE(lib.file_Load(c.bytes)) << c.what;
        EXPECT_EQ(lib.totalRecords(), 0) << c.what;
        EXPECT_EQ(lib.Cat_Label[1], QStringLiteral("Kept")) << c.what;
    }
}

// Files of more records than the reader takes at a time: the start-up load
// reads the disk in pieces, the dialogs' load reads memory; both must find
// the same records, the same closing marker and the same labels, wherever a
// record or a marker falls across the end of a piece.
TEST(LibraryFile, LargeFilesReadTheSameFromMemoryAndFromTheDisk) {
    // Record i is named i, filed under category i % 31 and tagged i & 0x7F. Every category from 0
    // to 30 is therefore valid, and the last record can be rebuilt for comparison.
    const auto records = [](int n) {
        QByteArray out;
        for (int i = 0; i < n; ++i) out += libBlock(QByteArray::number(i).constData(), i % 31, i & 0x7F);
        return out;
    };
    // Labels follow the closing marker, and only category 1 gets a name, Mine.
    const QByteArray labels = "CATEGORY00CATEGORY01MineCATEGORY02";
    const QByteArray cut(4091, 'x');  // with the marker's first 5 bytes, the 256th record's room
    const struct {
        const char* what;
        QByteArray bytes;
        int kept;
        bool spare;
    } cases[] = {
        {"600 whole records", kStart + records(600) + kEnd + labels, 600, false},
        {"marker on a piece's first byte", kStart + records(512) + kEnd + labels, 512, false},
        {"marker across two pieces after a cut record", kStart + records(255) + cut + kEnd + labels, 255, true},
        {"no marker", kStart + records(300) + labels, 0, false},
    };
    for (const auto& c : cases) {
        Library_Class fromMemory;
        fromMemory.Cat_Label[1] = QStringLiteral("Before");
        // file_Load returns true only when records were kept. With no closing marker nothing is
        // kept and the label stays Before.
        EXPECT_EQ(fromMemory.file_Load(c.bytes), c.kept > 0) << c.what;
        EXPECT_EQ(fromMemory.totalRecords(), c.kept) << c.what;
        EXPECT_EQ(fromMemory.LastSpareBytes, c.spare) << c.what;
        EXPECT_EQ(fromMemory.Cat_Label[1], QString::fromLatin1(c.kept ? "Mine" : "Before")) << c.what;
        if (c.kept) {
            // All categories are in range, so no record is refiled.
            EXPECT_EQ(fromMemory.LastRecategorised, 0) << c.what;
            // Category 2's first record is record 2, named 2 and padded with spaces.
            EXPECT_EQ(fromMemory.peek_Name(2, 0).trimmed(), QStringLiteral("2")) << c.what;
            const int last = c.kept - 1;
            // The last record written must be the last item of its own category.
            EXPECT_EQ(fromMemory.getItem(fromMemory.getCatSize(last % 31) - 1, last % 31),
                      libBlock(QByteArray::number(last).constData(), last % 31, last & 0x7F))
                << c.what;
        }

        TempFolders tmp;
        tmp.writePref(QStringLiteral("duru5vur.ini"), c.bytes);
        auto prompt = ScriptedPrompt::install();
        Library_Class fromDisk;
        // The start-up reader takes the same bytes from the automatic save file. Spare bytes make
        // it report Damaged even when records were kept.
        const auto report = fromDisk.PreLoad_Lib();
        EXPECT_EQ(report.records, c.kept) << c.what;
        EXPECT_EQ(report.status, c.kept && !c.spare ? Library_Class::LoadReport::Status::Loaded
                                                    : Library_Class::LoadReport::Status::Damaged)
            << c.what;
        // Reading from disk and from memory must give the same records in every case.
        EXPECT_EQ(fromDisk.DATAS, fromMemory.DATAS) << c.what;
        if (c.kept) EXPECT_EQ(fromDisk.Cat_Label[1], QStringLiteral("Mine")) << c.what;
    }
}

TEST(LibraryAutoSave, QuitWritesWhatStartUpReads) {
    TempFolders tmp;
    Library_Class lib;
    // With no file yet, the load reports Missing.
    EXPECT_EQ(lib.PreLoad_Lib().status, Library_Class::LoadReport::Status::Missing);
    lib.AddItem(libBlock("Keep me", 9), 9);
    lib.AddItem(libBlock("And me", 2), 2);
    lib.Cat_Label[9] = QStringLiteral("Basses");
    ASSERT_TRUE(lib.PreSave_Lib().written);
    // Written piece by piece, the file is byte for byte the collected image.
    EXPECT_EQ(fileBytes(tmp.prefs() + QLatin1Char('/') + lib.AutoSave_File_Name()), lib.file_Collect());

    Library_Class next;
    const auto report = next.PreLoad_Lib();
    EXPECT_EQ(report.status, Library_Class::LoadReport::Status::Loaded);
    EXPECT_EQ(report.records, 2);
    EXPECT_EQ(next.DATAS, lib.DATAS);
    EXPECT_EQ(next.Cat_Label[9], QStringLiteral("Basses"));
}

// Every damaged automatic save is moved aside, the user is told, and quit
// writes a new file without touching the kept one.
TEST(LibraryAutoSave, DamagedFileIsKeptAsideAndNeverOverwritten) {
    Library_Class saved;
    saved.AddItem(libBlock("Precious", 2), 2);
    saved.AddItem(libBlock("Also", 3), 3);
    const QByteArray whole = saved.file_Collect();
    const struct {
        const char* what;
        QByteArray bytes;
        int recordsKept;
    } cases[] = {
        {"truncated", whole.left(5000), 0},
        {"bad markers", QByteArray(whole).replace(0, 5, "XXXXX"), 0},
        {"short", QByteArray("ZERU5"), 0},
        {"foreign sysex", QByteArray("\xF0\x7E\x00\x06\x02\xF7", 6), 0},
        {"last record cut", kStart + libBlock("Whole", 1) + QByteArray(100, 'x') + kEnd, 1},
    };
    for (const auto& c : cases) {
        TempFolders tmp;
        tmp.writePref(QStringLiteral("duru5vur.ini"), c.bytes);
        auto prompt = ScriptedPrompt::install();
        Library_Class lib;
        const auto report = lib.PreLoad_Lib();
        // Each damaged file is reported Damaged and keeps whatever whole records it held, one in
        // the last case. Each gives one prompt saying where the file was kept.
        EXPECT_EQ(report.status, Library_Class::LoadReport::Status::Damaged) << c.what;
        EXPECT_EQ(lib.totalRecords(), c.recordsKept) << c.what;
        ASSERT_EQ(prompt->asked.size(), 1) << c.what;
        EXPECT_TRUE(prompt->asked[0].contains(QStringLiteral("kept as"))) << c.what;
        ASSERT_EQ(keptAside(tmp).size(), 1) << c.what;
        // The kept-aside file holds the original bytes both before and after the quit save writes
        // a new file.
        EXPECT_EQ(fileBytes(tmp.prefs() + QLatin1Char('/') + keptAside(tmp)[0]), c.bytes) << c.what;
        EXPECT_TRUE(lib.PreSave_Lib().written) << c.what;
        EXPECT_EQ(fileBytes(tmp.prefs() + QLatin1Char('/') + keptAside(tmp)[0]), c.bytes) << c.what;
    }
}

TEST(LibraryAutoSave, AFolderInItsPlaceIsUnreadableAndMovedAside) {
    TempFolders tmp;
    // A directory with content stands where the save file should be.
    ASSERT_TRUE(QDir().mkpath(autoSavePath(tmp) + QStringLiteral("/inside")));
    auto prompt = ScriptedPrompt::install();
    Library_Class lib;
    const auto report = lib.PreLoad_Lib();
    EXPECT_EQ(report.status, Library_Class::LoadReport::Status::Unreadable);
    ASSERT_EQ(prompt->asked.size(), 1);
    ASSERT_FALSE(report.keptAs.isEmpty());
    // The whole folder is moved aside together with its content.
    EXPECT_TRUE(QFileInfo(report.keptAs + QStringLiteral("/inside")).isDir());
    EXPECT_TRUE(lib.PreSave_Lib().written);
}

TEST(LibraryAutoSave, EmptyLibraryFileIsSoundAndKeepsItsLabels) {
    TempFolders tmp;
    Library_Class lib;
    lib.Cat_Label[4] = QStringLiteral("Bows");
    ASSERT_TRUE(lib.PreSave_Lib().written);
    auto prompt = ScriptedPrompt::install();
    Library_Class next;
    // A file with labels but no records loads as sound here, unlike file_Load's false for the same
    // content. There is no prompt and nothing is moved aside.
    EXPECT_EQ(next.PreLoad_Lib().status, Library_Class::LoadReport::Status::Loaded);
    EXPECT_TRUE(prompt->asked.isEmpty());
    EXPECT_EQ(next.Cat_Label[4], QStringLiteral("Bows"));
    EXPECT_TRUE(keptAside(tmp).isEmpty());
}

TEST(LibraryDialogs, SaveUsesItsTitleAndRefusesAnEmptyLibrary) {
    TempFolders tmp;
    auto prompt = ScriptedPrompt::install();
    auto dialogs = ScriptedDialogs::install();
    Library_Class lib;
    // An empty library is refused before any dialog opens.
    EXPECT_FALSE(lib.file_Save_Library_As(QString()));
    EXPECT_EQ(prompt->asked, QStringList{QStringLiteral("Nothing to save.")});
    EXPECT_TRUE(dialogs->titles.isEmpty());

    lib.AddItem(libBlock("A", 1), 1);
    dialogs->answers.push_back(tmp.prefs() + QStringLiteral("/Mine"));
    // The chosen path Mine gets the .zeru5_lib suffix added.
    ASSERT_TRUE(lib.file_Save_Library_As(QStringLiteral("x")));
    EXPECT_EQ(dialogs->titles.last(), QStringLiteral("Save ZERU 5 Program Library"));
    EXPECT_EQ(fileBytes(tmp.prefs() + QStringLiteral("/Mine.zeru5_lib")), lib.file_Collect());

    Library_Class back;
    dialogs->answers.push_back(tmp.prefs() + QStringLiteral("/Mine.zeru5_lib"));
    // Loading the saved file through the dialog reads back the same records.
    EXPECT_TRUE(back.file_Load_Library_As());
    EXPECT_EQ(dialogs->titles.last(), QStringLiteral("Load ZERU 5 Program Library"));
    EXPECT_EQ(back.DATAS, lib.DATAS);
}

// Every file the Load button cannot take whole is refused with its name and
// the reason, and leaves the library as it was; a pipe or an endless device
// is refused without being read (the test would hang otherwise).
TEST(LibraryDialogs, LoadRefusesWhatItCannotTakeWholeAndSaysWhy) {
    TempFolders tmp;
    Library_Class source;
    for (int i = 0; i < 3; ++i) source.AddItem(libBlock("P", 2, i), 2);
    QByteArray cut = source.file_Collect();
    // The cut starts 100 bytes into the second program, after the 13 marker bytes and one record,
    // and removes 1000 bytes.
    cut.remove(13 + 4096 + 100, 1000);  // 1,000 bytes missing inside the second program
    QByteArray empty = Library_Class().file_Collect();

    const auto file = [&](const char* name, const QByteArray& bytes) {
        const QString path = tmp.prefs() + QLatin1Char('/') + QLatin1String(name);
        EXPECT_TRUE(WholeFile::writeAtomic(path, bytes));
        return path;
    };
    const QString fifo = tmp.prefs() + QStringLiteral("/pipe.zeru5_lib");
    // A named pipe would block a reader until a writer appeared.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString huge = tmp.prefs() + QStringLiteral("/huge.zeru5_lib");
    {
        QFile f(huge);  // sparse: no bytes are written
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file is one byte past FileSizes::Library, and being sparse it takes no disk space.
        ASSERT_TRUE(f.resize(FileSizes::Library + 1));
    }
    struct Case {
        QString path;
        const char* reason;
    } cases[] = {
        {file("cut.zeru5_lib", cut), "damaged"},
        {file("text.zeru5_lib", QByteArray(5000, 'a')), "not a program library"},
        {file("none.zeru5_lib", empty), "holds no programs"},
        {file("zero.zeru5_lib", QByteArray()), "empty"},
        {fifo, "named pipe"},
        {QStringLiteral("/dev/zero"), "device"},
        {huge, "larger than"},
    };
    for (const Case& c : cases) {
        auto prompt = ScriptedPrompt::install();
        auto dialogs = ScriptedDialogs::install();
        // Each case answers the dialog with its path, on a library that already holds one program.
        dialogs->answers.push_back(c.path);
        Library_Class lib;
        lib.AddItem(libBlock("Mine", 1), 1);
        const auto before = lib.DATAS;
        EXPECT_FALSE(lib.file_Load_Library_As()) << c.reason;
        // A refused file must leave the records exactly as they were.
        EXPECT_EQ(lib.DATAS, before) << c.reason;
        ASSERT_EQ(prompt->asked.size(), 1) << c.reason;
        EXPECT_TRUE(prompt->asked[0].contains(QFileInfo(c.path).fileName())) << prompt->asked[0].toStdString();
        EXPECT_TRUE(prompt->asked[0].contains(QLatin1String(c.reason))) << prompt->asked[0].toStdString();
    }
    auto prompt = ScriptedPrompt::install();
    auto dialogs = ScriptedDialogs::install();
    // With no scripted answer, the dialog counts as cancelled.
    EXPECT_FALSE(Library_Class().file_Load_Library_As());
    EXPECT_TRUE(prompt->asked.isEmpty()) << "a cancelled dialog says nothing";
}

// The library never grows past what its own file reader takes back: a full
// library refuses more, says so once per action, and its quit save loads
// whole at the next start.
namespace {
void fillTo(Library_Class& lib, int programs) {
    // Category 3 is filled by writing DATAS directly, without AddItem's capacity check, and byte
    // 215 of each block is set to 3.
    lib.DATAS[3] = QByteArray(qsizetype(programs) * QRN_program::BlockSize, '\0');
    for (int i = 0; i < programs; ++i) lib.DATAS[3][qsizetype(i) * QRN_program::BlockSize + 215] = 3;
}
}  // namespace

TEST(LibraryCapacity, AFullLibraryRefusesMoreAndSaysHowManyOnce) {
    auto prompt = ScriptedPrompt::install();
    Library_Class lib;
    fillTo(lib, Library_Class::Capacity - 1);
    {
        // The notices are nested: refusals in the inner scope are counted, and one message covers
        // both once the scopes close.
        const Library_Class::FullNotice outer(&lib);
        {
            const Library_Class::FullNotice inner(&lib);
            // The last free place takes one more program, and the next two are refused.
            EXPECT_TRUE(lib.AddItem(libBlock("Last", 2), 2));
            EXPECT_FALSE(lib.AddItem(libBlock("One more", 2), 2));
            EXPECT_FALSE(lib.AddItem(libBlock("Two more", 2), 2));
        }
    }
    EXPECT_EQ(lib.totalRecords(), Library_Class::Capacity);
    ASSERT_EQ(prompt->asked.size(), 1);
    EXPECT_EQ(prompt->asked[0],
              QStringLiteral("The library is full: it keeps at most 10001 programs. 2 programs were not added."));
}

TEST(LibraryCapacity, AFileThatDoesNotFitIsTakenNotAtAll) {
    Library_Class source;
    for (int i = 0; i < 3; ++i) source.AddItem(libBlock("P", 2, i), 2);
    const QByteArray file = source.file_Collect();

    Library_Class lib;
    fillTo(lib, Library_Class::Capacity - 2);
    lib.Cat_Label[1] = QStringLiteral("Kept");
    // Capacity - 2 leaves room for 2, so a file of 3 is refused whole. LastTooMany is set and the
    // labels are untouched.
    EXPECT_FALSE(lib.file_Load(file));
    EXPECT_TRUE(lib.LastTooMany);
    EXPECT_EQ(lib.totalRecords(), Library_Class::Capacity - 2);
    EXPECT_EQ(lib.Cat_Label[1], QStringLiteral("Kept"));

    TempFolders tmp;
    const QString path = tmp.prefs() + QStringLiteral("/three.zeru5_lib");
    ASSERT_TRUE(WholeFile::writeAtomic(path, file));
    auto prompt = ScriptedPrompt::install();
    auto dialogs = ScriptedDialogs::install();
    dialogs->answers.push_back(path);
    // Through the dialog, the same refusal names the file's count and the room left.
    EXPECT_FALSE(lib.file_Load_Library_As());
    EXPECT_EQ(lib.totalRecords(), Library_Class::Capacity - 2);
    ASSERT_EQ(prompt->asked.size(), 1);
    EXPECT_TRUE(prompt->asked[0].contains(QStringLiteral("holds 3 programs, but the library has room for 2 more")))
        << prompt->asked[0].toStdString();
}

TEST(LibraryCapacity, AFullLibrarySavedAtQuitLoadsWholeAtTheNextStart) {
    TempFolders tmp;
    Library_Class lib;
    fillTo(lib, Library_Class::Capacity);
    // A library at Capacity must be readable whole by the start-up reader: saving then loading
    // gives Loaded with Capacity records.
    ASSERT_TRUE(lib.PreSave_Lib().written);
    Library_Class next;
    const auto report = next.PreLoad_Lib();
    EXPECT_EQ(report.status, Library_Class::LoadReport::Status::Loaded) << report.reason.toStdString();
    EXPECT_EQ(report.records, Library_Class::Capacity);
}
