// Files imported into the library through the library list's two dialogs:
// which reader takes each kind, where its records go, what the user is asked
// and told, and that a refused file changes nothing.
#include "ListsFixture.h"

#include "midi/ZZZZZ.h"
#include "support/SeamRecorders.h"

#include <QFile>
#include <QTemporaryDir>
#include <map>

namespace {
// These strings are compared exactly against prompt->asked, so any wording change must be made
// here too.
const QString kSort = QStringLiteral("Sort bank programs into corresponding library categories?");
const QString kNoPrograms = QStringLiteral("No ZERU 5 Programs Data found in this file!");

// A program whose block is namedBlock with the given name and category.
QRN_program prog(const QString& name, int category) {
    QRN_program p;
    p.SetData(namedBlock(name, category));
    return p;
}
// A full program dump of that program, addressed to bank 4 and the given slot.
QByteArray dump(const QString& name, int category, int slot = 0) {
    return ZZZZZ::Format_Z5_program(prog(name, category), 4, slot);
}
// A bank file: slot p carries category p % 3 + 1.
QByteArray bankFile() {
    // Sixteen dumps in slot order with categories 1, 2, 3 repeating. Slots 0, 3, 6, 9, 12 and 15
    // give category 1 six programs, and categories 2 and 3 get five each.
    QByteArray f;
    for (int p = 0; p < 16; ++p) f += dump(QStringLiteral("K%1").arg(p), p % 3 + 1, p);
    return f;
}
QByteArray libraryFile(bool cutShort = false) {
    // A second library holds two records in category 2 and one in category 5, with category 2
    // relabelled, and file_Collect serialises it. With cutShort, 100 bytes are chopped off
    // category 5's record, so the file ends in an incomplete program.
    Library_Class other;
    other.AddItem(namedBlock(QStringLiteral("Lib A"), 2), 2);
    other.AddItem(namedBlock(QStringLiteral("Lib B"), 5), 5);
    other.AddItem(namedBlock(QStringLiteral("Lib C"), 2), 2);
    other.Cat_Label[2] = QStringLiteral("Brassy");
    if (cutShort) other.DATAS[5].chop(100);
    return other.file_Collect();
}

using Added = std::map<int, int>;  // category -> records added

class ImportsTest : public ListsTest {
protected:
    // Installs scripted file dialogs and replaces the library list's three host callbacks with a
    // counter and a log.
    void SetUp() override {
        ListsTest::SetUp();
        dialogs = ScriptedDialogs::install();
        library->ChangeCategory = [this] { ++changes; };
        // The log records each redraw call in order, so a test can check which redraws happened
        // and in what sequence.
        library->DISPLAY_CATS = [this] { displayed << QStringLiteral("cats"); };
        library->DISPLAY_BANK = [this] { displayed << QStringLiteral("bank"); };
    }
    // Writes the bytes to a freshly numbered file in the temporary folder and returns its path.
    // The file is closed when f leaves scope.
    QString file(const QByteArray& bytes) {
        const QString path = dir.filePath(QStringLiteral("f%1").arg(++files));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // A snapshot of every category's size, taken before an import.
    std::array<int, Library_Class::CategoryCount> sizes() const {
        std::array<int, Library_Class::CategoryCount> s{};
        for (int c = 0; c < Library_Class::CategoryCount; ++c) s[size_t(c)] = lib().getCatSize(c);
        return s;
    }
    // Lists only the categories whose size changed since the snapshot. An empty map therefore
    // means nothing was added.
    Added added(const std::array<int, Library_Class::CategoryCount>& before) const {
        Added a;
        for (int c = 0; c < Library_Class::CategoryCount; ++c)
            if (int n = lib().getCatSize(c) - before[size_t(c)]) a[c] = n;
        return a;
    }

    std::shared_ptr<ScriptedDialogs> dialogs;
    QTemporaryDir dir;
    int files = 0, changes = 0;
    QStringList displayed;
};
}  // namespace

TEST_F(ImportsTest, EachFileKindGoesToItsReader) {
    QByteArray notDump = dump(QStringLiteral("N"), 1);
    notDump[1] = 0x41;  // the same length from another maker
    // Single programs by Import go to their own category, which becomes the current one; category
    // 40 falls back to 0. A one-program dump by Load asks the sort question, and an edit-buffer
    // dump by Load does not. A bank file gives 6, 5 and 5 records on OK, all 16 in category 0 on
    // NO, and nothing on Cancel. Library files ask nothing. Unreadable inputs give only the
    // no-programs message.
    const struct {
        const char* what;
        bool viaLoad;  // the "Load" dialog, else "Import"
        QByteArray bytes;
        std::deque<int> answers;  // to the sort question: 1 OK, 2 NO, 0 Cancel
        Added added;
        int current;  // the library's current category afterwards
        QStringList told;
    } cases[] = {
        {"raw block, category 7", false, namedBlock("Raw", 7), {}, {{7, 1}}, 7, {}},
        {"raw block, category 40", false, namedBlock("Raw", 40), {}, {{0, 1}}, 0, {}},
        {"edit-buffer dump", false, ZZZZZ::Format_Z5_program_Edit(prog("Ed", 3)), {}, {{3, 1}}, 3, {}},
        {"one program dump, Import", false, dump("Pd", 4), {}, {{4, 1}}, 4, {}},
        {"one program dump, Load, OK",
         true,
         dump("Pd", 4),
         {1},
         {{4, 1}},
         0,
         {kSort, QStringLiteral("1 programs were added to the library.")}},
        {"one program dump, Load, Cancel", true, dump("Pd", 4), {0}, {}, 0, {kSort}},
        {"edit-buffer dump, Load", true, ZZZZZ::Format_Z5_program_Edit(prog("Ed", 3)), {}, {{3, 1}}, 3, {}},
        {"bank file, OK",
         false,
         bankFile(),
         {1},
         {{1, 6}, {2, 5}, {3, 5}},
         0,
         {kSort, QStringLiteral("16 programs were added to the library.")}},
        {"bank file, NO",
         false,
         bankFile(),
         {2},
         {{0, 16}},
         0,
         {kSort, QStringLiteral("16 programs were added to the library.")}},
        {"bank file, Cancel", false, bankFile(), {0}, {}, 0, {kSort}},
        {"library file, Import", false, libraryFile(), {}, {{2, 2}, {5, 1}}, 0, {}},
        {"library file, Load", true, libraryFile(), {}, {{2, 2}, {5, 1}}, 0, {}},
        {"library file cut short",
         false,
         libraryFile(true),
         {},
         {},
         0,
         {QStringLiteral("This library file is damaged: its last program is incomplete. Nothing was imported.")}},
        {"999 bytes", false, QByteArray(999, 'x'), {}, {}, 0, {kNoPrograms}},
        {"4097 bytes without SysEx", false, QByteArray(4097, 'x'), {}, {}, 0, {kNoPrograms}},
        {"4695 bytes, not our dump", false, notDump, {}, {}, 0, {kNoPrograms}},
        {"text of 5000 bytes, Load", true, QByteArray(5000, 'a'), {}, {}, 0, {kNoPrograms}},
    };
    // Each case resets the current category, prompts and counters, and queues one file path for
    // the dialog. It then opens it through Load or Import.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        lib().Current_Cat = 0;
        prompt->asked.clear();
        prompt->threeButtonAnswers = c.answers;
        changes = 0;
        displayed.clear();
        const auto before = sizes();
        dialogs->answers = {file(c.bytes)};
        if (c.viaLoad)
            library->Load_LibraryPrg_As(QString());
        else
            library->Load_LibraryPrg_Import_As(QString());
        EXPECT_EQ(added(before), c.added);
        EXPECT_EQ(lib().Current_Cat, c.current);
        EXPECT_EQ(prompt->asked, c.told);
        const bool took = !c.added.empty();
        // The redraw callbacks must fire exactly when records were added.
        EXPECT_EQ(changes + displayed.size() > 0, took) << "the host redraws exactly when records came in";
    }
}

TEST_F(ImportsTest, ImportedRecordsAreWholeAndInFileOrder) {
    // Two paths are queued for two Import calls. The raw block of category 40 lands at index 5 of
    // category 0 with its stored category written as 0.
    dialogs->answers = {file(namedBlock("Forty", 40)), file(bankFile())};
    library->Load_LibraryPrg_Import_As(QString());
    EXPECT_EQ(lib().get_Cat(0, 5), 0) << "a category the menus lack is written as 0 into the record";
    // The bank file, answered NO, appends all 16 programs at indices 6 to 21 of category 0 in slot
    // order, each exactly BlockSize long.
    prompt->threeButtonAnswers = {2};
    library->Load_LibraryPrg_Import_As(QString());
    ASSERT_EQ(lib().getCatSize(0), 5 + 1 + 16);
    for (int p = 0; p < 16; ++p) {
        EXPECT_EQ(recordName(0, 6 + p), QStringLiteral("K%1").arg(p));
        EXPECT_EQ(lib().getItem(6 + p, 0).size(), QRN_program::BlockSize);
    }
}

TEST_F(ImportsTest, LibraryFileAppendsAndTakesItsCategoryNames) {
    // Load of a library file appends its records and adds nothing to category 0. Lib A and Lib C
    // keep their file order in category 2, and category 2 takes the file's label. The category
    // list is redrawn before the bank.
    dialogs->answers = {file(libraryFile())};
    EXPECT_TRUE(library->Load_LibraryPrg_As(QString()));
    EXPECT_EQ(recordName(2, 0), QStringLiteral("Lib A"));
    EXPECT_EQ(recordName(2, 1), QStringLiteral("Lib C"));
    EXPECT_EQ(lib().getCatSize(0), 5) << "nothing is replaced";
    EXPECT_EQ(lib().Cat_Label[2], QStringLiteral("Brassy"));
    EXPECT_EQ(displayed, (QStringList{QStringLiteral("cats"), QStringLiteral("bank")}));
}

TEST_F(ImportsTest, RefusedLibraryFileKeepsTheCategoryNames) {
    // A damaged library file returns false and leaves both the label and the fixture's five
    // records as they were.
    const QString before = lib().Cat_Label[2];
    dialogs->answers = {file(libraryFile(true))};
    EXPECT_FALSE(library->Load_LibraryPrg_Import_As(QString()));
    EXPECT_EQ(lib().Cat_Label[2], before);
    EXPECT_EQ(lib().totalRecords(), 5);
}

TEST_F(ImportsTest, CancelledDialogIsQuietAndAnUnreadableFileIsToldOnce) {
    // With no dialog answer queued, Import returns true and shows nothing.
    EXPECT_TRUE(library->Load_LibraryPrg_Import_As(QString()));
    EXPECT_TRUE(prompt->asked.isEmpty());
    // A folder path exists but cannot be read as a file, so exactly one message says so. Both
    // dialogs were opened with the same title.
    dialogs->answers = {dir.path()};  // a folder: there, but no file to read
    library->Load_LibraryPrg_As(QString());
    ASSERT_EQ(prompt->asked.size(), 1);
    EXPECT_TRUE(prompt->asked[0].contains(QStringLiteral("could not be read")));
    EXPECT_EQ(lib().totalRecords(), 5);
    EXPECT_EQ(dialogs->titles, QStringList(2, QStringLiteral("Load ZERU 5 Programs")));
}

TEST_F(ImportsTest, PathImporter) {
    // An empty path and a missing file are both ignored silently. A 4095-byte file gives only the
    // no-programs message. A raw block of category 9 is added to category 9, bringing the total to
    // six.
    library->Drop_File_toLib(QString(), 0, QString(), 0);
    library->Drop_File_toLib(dir.filePath(QStringLiteral("missing")), 0, QString(), 0);
    EXPECT_TRUE(prompt->asked.isEmpty());
    library->Drop_File_toLib(file(QByteArray(4095, 'x')), 0, QString(), 0);
    EXPECT_EQ(prompt->asked, QStringList{kNoPrograms});
    library->Drop_File_toLib(file(namedBlock("Dropped", 9)), 0, QString(), 0);
    EXPECT_EQ(recordName(9, 0), QStringLiteral("Dropped"));
    EXPECT_EQ(lib().totalRecords(), 6);
}
