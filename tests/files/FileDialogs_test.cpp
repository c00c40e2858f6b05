// The file-kind dialogs and the file operations: titles, the default
// extension, round trips of every file kind, and damaged files refused.
#include "FilesFixture.h"

#include "base/DialogFolders.h"

#include "files/File_Manager.h"
#include "files/Files_Module.h"
#include "files/KLR_FileL_Module.h"
#include "files/KLR_FileL_Sysex.h"
#include "files/KLR_FileL_Templates.h"
#include "sequencer/Seq_Module.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>

namespace {
// Snapshot list port backed by a vector. count and snapshot read it, and AddSnapShot appends, so a
// load shows up as growth of items. snapshot does no range check, so callers must keep the index
// below count().
struct SnapList : SnapshotListPort {
    std::vector<QRN_program> items;
    int count() override { return int(items.size()); }
    const QRN_program* snapshot(int i) override { return &items[size_t(i)]; }
    void AddSnapShot(const QRN_program& p) override { items.push_back(p); }
};

// Everything one file test needs: a temporary folder for chosen files, scripted prompts and
// dialogs, a recording view, and the loader and snapshot list installed as ports. Members are
// built in declaration order, so loader and snaps exist before r1 and r2 install them.
struct Desk {
    QTemporaryDir dir;
    std::shared_ptr<ScriptedPrompt> prompt = ScriptedPrompt::install();
    std::shared_ptr<ScriptedDialogs> dialogs = ScriptedDialogs::install();
    std::shared_ptr<RecordingView> view = RecordingView::install();
    RecordingLoader loader;
    SnapList snaps;
    Registration r1 = bankLoaderPort.install(loader);
    Registration r2 = snapshotListPort.install(snaps);
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    // Queues the path the next file dialog answers with. An operation whose dialog finds nothing
    // queued sees the dialog as cancelled.
    void choose(const QString& p) { dialogs->answers.push_back(p); }
};
}  // namespace

TEST(FileDialogs, DefaultExtensionIsAppendedUnlessARecognisedOneEndsTheName) {
    using Files_Module::WithDefaultExtension;
    // Each row pairs a name and a default extension with the name expected back. With ".syx", a
    // name already ending in .syx (in any case), .m_m or .m_s is kept, but .zeru5_bank still gets
    // .syx appended. With ".zeru5", a .syx name gets .zeru5 appended.
    const struct {
        const char* name;
        const char* ext;
        const char* expected;
    } cases[] = {
        {"Bank", ".syx", "Bank.syx"},           {"Bank.syx", ".syx", "Bank.syx"},
        {"Bank.SYX", ".syx", "Bank.SYX"},       {"Bank.m_m", ".syx", "Bank.m_m"},
        {"Bank.m_s", ".syx", "Bank.m_s"},       {"Bank.zeru5_bank", ".syx", "Bank.zeru5_bank.syx"},
        {"Seq", ".zeru5_seq", "Seq.zeru5_seq"}, {"Seq.zeru5_seq", ".zeru5_seq", "Seq.zeru5_seq"},
        {"All.zeru5", ".zeru5", "All.zeru5"},   {"All.syx", ".zeru5", "All.syx.zeru5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithDefaultExtension(QString::fromLatin1(c.name), QString::fromLatin1(c.ext)),
                  QString::fromLatin1(c.expected));
    // Matching ignores case. ".zeru5_lib", one letter short of ".zeru5_libl", is refused.
    EXPECT_TRUE(Files_Module::CheckExtensions(QStringLiteral(".ZERU5_LIBL")));
    EXPECT_FALSE(Files_Module::CheckExtensions(QStringLiteral(".zeru5_lib")));
}

TEST(FileDialogs, KindTitlesAndTheAllBanksSysexRoundTrip) {
    Desk d;
    // The mirror is filled so the whole-banks sysex has 32 banks of distinct programs to write.
    fillFileMirror();
    d.choose(d.path("All Banks"));
    // The answered path has no extension, so ".syx" is added. The bytes written are the
    // whole-banks sysex, whatever name is passed.
    Files_Module::F_SAVE(Files_Module::KindSysex, QStringLiteral("Bass 1/2"), 0, QByteArray());
    EXPECT_EQ(d.dialogs->titles.last(), QStringLiteral("Save Raw Sysex Data As"));
    const QByteArray written = readAll(d.path("All Banks.syx"));
    EXPECT_EQ(written, KLR_FileL_Module::SaveAllBanksasSysexFile());

    d.choose(d.path("All Banks.syx"));
    // Cleared first, so a name left over from the save above cannot pass as this load's caption.
    KLR_FileL_Module::FILEMANFileName.clear();
    // ToBanks hands the file to the bank loader exactly once, with the chosen path as caption.
    Files_Module::F_LOAD(Files_Module::KindSysex, QString(), Files_Module::ToBanks);
    EXPECT_EQ(d.dialogs->titles.last(), QStringLiteral("Load Raw Sysex Data"));
    ASSERT_EQ(d.loader.calls.size(), 1u);
    EXPECT_EQ(d.loader.calls[0].caption, d.path("All Banks.syx"));
    // 512 dumps is 32 banks times 16 programs, all the mirror held.
    EXPECT_EQ(KLR_FileL_Module::ProgramDumps().size(), 512u);

    d.choose(d.path("All Banks.syx"));
    // Destination 0 sends nothing to the loader and leaves the file's bytes in FILEMANData for the
    // caller.
    Files_Module::F_LOAD(Files_Module::KindSysex, QString(), 0);
    EXPECT_EQ(Files_Module::FILEMANData, written) << "destination 0 keeps the bytes for the caller";
}

TEST(FileDialogs, TemplateFilesRoundTripAndNeverDouble) {
    Desk d;
    // With SEQ_COL empty, the save returns before any dialog opens.
    Files_Module::F_SAVE(Files_Module::KindSequencer, QString(), 0, QByteArray());
    EXPECT_TRUE(d.dialogs->titles.isEmpty()) << "no templates, no dialog";
    Seq_Module::SEQ_COL.add(fileBlock(1));
    Seq_Module::SEQ_COL.add(fileBlock(2));
    d.choose(d.path("Seq"));
    Files_Module::F_SAVE(Files_Module::KindSequencer, QString(), 0, QByteArray());
    EXPECT_EQ(d.dialogs->titles.last(), QStringLiteral("Save ZERU 5 Sequencer Templates As"));
    const QByteArray file = readAll(d.path("Seq.zeru5_seq"));
    // The file is SeqTmpl_Start, then each template's block in collection order, then SeqTmpl_End.
    EXPECT_EQ(file, KLR_FileL_Module::SeqTmpl_Start + fileBlock(1) + fileBlock(2) + KLR_FileL_Module::SeqTmpl_End);

    // The filter loader does not take sequencer markers and adds none.
    EXPECT_EQ(KLR_FileL_Module::Load_Flt_Templates(file), 0) << "a sequencer file is no filter file";
    // Bytes after the closing marker are ignored. Two templates on top of the two already held
    // give a count of 4.
    EXPECT_EQ(KLR_FileL_Module::Load_Sequencer_Templates(file + "spare"), 2);
    EXPECT_EQ(Seq_Module::SEQ_COL.count(), 4);

    // The automatic file is read once per run, however often the window opens.
    TempFolders prefs;
    // Emptied so the count below shows only what the automatic file added.
    Seq_Module::SEQ_COL = {};
    prefs.writePref(QStringLiteral("zeru5seqlib.ini"), file);
    KLR_FileL_Module::Load_Automatic_Templates(KLR_FileL_Module::TemplateKind::Sequencer);
    KLR_FileL_Module::Load_Automatic_Templates(KLR_FileL_Module::TemplateKind::Sequencer);
    // The automatic load is called twice and the count is 2, not 4, because the file is read only
    // once per run.
    EXPECT_EQ(Seq_Module::SEQ_COL.count(), 2);
    // Saving writes SEQ_COL back to zeru5seqlib.ini in the prefs folder, byte for byte the file
    // that was read.
    ASSERT_TRUE(KLR_FileL_Module::Save_Automatic_Templates(KLR_FileL_Module::TemplateKind::Sequencer));
    EXPECT_EQ(readAll(prefs.prefs() + QStringLiteral("/zeru5seqlib.ini")), file);
}

TEST(FileDialogs, ATemplateFileIsTakenWholeOrNotAtAll) {
    using KLR_FileL_Module::SeqTmpl_End;
    using KLR_FileL_Module::SeqTmpl_Start;
    QByteArray named = fileBlock(2);
    // A template whose bytes at offset 300 equal the closing marker, so a loader that scans for
    // the marker would stop inside it.
    named.replace(300, SeqTmpl_End.size(), SeqTmpl_End);  // a template holding the closing marker's bytes
    // Two records of 4096 bytes each, 8192 in all, with the marker bytes inside the second.
    const QByteArray two = fileBlock(1) + named;
    // Each row gives a file, how many templates it should add and the damage text expected. Rows
    // the loader does not count as damaged, the empty list and the other kind included, expect an
    // empty text.
    const struct {
        const char* what;
        QByteArray file;
        int added;
        const char* damage;
    } cases[] = {
        {"empty list", SeqTmpl_Start + SeqTmpl_End, 0, ""},
        {"another kind", KLR_FileL_Module::FltTmpl_Start + two + KLR_FileL_Module::FltTmpl_End, 0, ""},
        {"bytes cut inside", SeqTmpl_Start + QByteArray(two).remove(1000, 1000) + SeqTmpl_End, 0,
         "it is damaged (its templates do not fill whole records)"},
        {"bytes added inside", SeqTmpl_Start + QByteArray(two).insert(5000, "x") + SeqTmpl_End, 0,
         "it is damaged (its templates do not fill whole records)"},
        {"closing marker gone", SeqTmpl_Start + fileBlock(1) + fileBlock(3), 0,
         "it is cut short (its closing marker is missing)"},
        {"sound", SeqTmpl_Start + two + SeqTmpl_End, 2, ""},
    };
    for (const auto& c : cases) {
        Seq_Module::SEQ_COL = {};
        // Set beforehand so a loader that never writes the damage text fails even the rows that
        // expect it empty.
        QString damage = QStringLiteral("not asked");
        EXPECT_EQ(KLR_FileL_Module::Load_Sequencer_Templates(c.file, &damage), c.added) << c.what;
        EXPECT_EQ(damage.toStdString(), c.damage) << c.what;
        EXPECT_EQ(Seq_Module::SEQ_COL.count(), c.added) << c.what;
    }
    // After the loop SEQ_COL holds only the last row's load, the sound file.
    ASSERT_EQ(Seq_Module::SEQ_COL.count(), 2);
    // The second template keeps its full 4096 bytes, marker bytes included.
    EXPECT_EQ(Seq_Module::SEQ_COL.at(1)->Data, named) << "the closing marker's bytes inside a template end nothing";
    // 5000 bytes is one whole record plus 904, and the body is refused as a whole instead of
    // taking the first record.
    EXPECT_EQ(KLR_FileL_Module::Load_Sequencer_Templates_Data(two.left(5000)), 0);
}

TEST(FileDialogs, DamagedAutomaticTemplateFileIsKeptAside) {
    Desk d;
    TempFolders prefs;
    // 300 bytes of 'z' are not a template file. The load asks the user once, and the file is moved
    // aside under a ".unreadable-" name, leaving none under its own name.
    prefs.writePref(QStringLiteral("zeru5fltlib.ini"), QByteArray(300, 'z'));
    KLR_FileL_Module::Load_Automatic_Templates(KLR_FileL_Module::TemplateKind::Filter);
    EXPECT_EQ(d.prompt->asked.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(prefs.prefs() + QStringLiteral("/zeru5fltlib.ini")));
    EXPECT_EQ(QDir(prefs.prefs()).entryList({QStringLiteral("zeru5fltlib.ini.unreadable-*")}).size(), 1);
}

TEST(FileOperations, ProgramBankAllDataAndSnapshotsRoundTrip) {
    Desk d;
    fillFileMirror();
    // A program: saved as the edit-buffer dump, loaded into a slot.
    TakingOutput::join();
    QRN_program p;
    p.SetData(fileBlock(500));
    // The answer has no extension; the next choose shows the save added ".zeru5_prog".
    d.choose(d.path("Pad  Warm"));
    ASSERT_TRUE(File_Manager::Save_Single_Program_As(ZZZZZ::Format_Z5_program_Edit(p), QStringLiteral("Pad: Warm")));
    EXPECT_EQ(d.dialogs->titles.last(), QStringLiteral("Save ZERU 5 Program"));
    d.choose(d.path("Pad  Warm.zeru5_prog"));
    // Loading into bank 3 slot 7 gives back block 500 exactly, so the edit-dump format round-trips
    // to the plain block.
    ASSERT_TRUE(File_Manager::Load_ROM_Program_As(QString(), 3, 7));
    EXPECT_EQ(Declaration_Module::TX5_PROG[3][7]->Data, fileBlock(500));

    // A bank: 16 dumps written, read back into the loader with the destination.
    d.choose(d.path("B"));
    ASSERT_TRUE(File_Manager::Save_Single_Bank_As(2, QStringLiteral("B")));
    const QByteArray bank = readAll(d.path("B.zeru5_bank"));
    // 16 dumps of 4695 bytes each come to 75120 bytes.
    EXPECT_EQ(bank.size(), 16 * 4695);
    d.choose(d.path("B.zeru5_bank"));
    ASSERT_TRUE(File_Manager::Load_Single_Bank_As(9, QString()));
    ASSERT_EQ(d.loader.calls.size(), 1u);
    EXPECT_EQ(d.loader.calls[0].destination, 9);
    // The loader gets destination 9 and the bank's data as GET_BANK_DATA builds it for bank 2 from
    // the user mirror.
    EXPECT_EQ(d.loader.calls[0].data, KLR_FileL_Module::GET_BANK_DATA(2, KLR_FileL_Module::Format_USER()));

    // All data: the user banks as a container, read back into the loader.
    d.choose(d.path("All"));
    File_Manager::App_Save_ALL_UserData();
    EXPECT_EQ(d.dialogs->titles.last(), QStringLiteral("Save ZERU 5 All Banks Data As"));
    // The all-data file is exactly the container Collect_Synth_User_Banks builds.
    EXPECT_EQ(readAll(d.path("All.zeru5")), KLR_FileL_Module::Collect_Synth_User_Banks());
    d.choose(d.path("All.zeru5"));
    File_Manager::App_Load_ALL_UserData();
    ASSERT_EQ(d.loader.calls.size(), 2u);
    // The second loader call, after the bank's, receives the whole user mirror.
    EXPECT_EQ(d.loader.calls[1].data, KLR_FileL_Module::Format_USER());
    EXPECT_EQ(d.loader.calls[1].caption, d.path("All.zeru5"));

    // Snapshots.
    d.snaps.items = {p, p};
    d.choose(d.path("Snaps"));
    ASSERT_TRUE(File_Manager::Save_Snap_Shots(QString()));
    // A 26-byte header and two 4096-byte snapshots.
    EXPECT_EQ(readAll(d.path("Snaps.zeru5_lib")).size(), 26 + 2 * 4096);
    d.choose(d.path("Snaps.zeru5_lib"));
    ASSERT_TRUE(File_Manager::Load_Snap_Shots(QString()));
    // The two loaded snapshots are appended to the two already listed, making 4.
    EXPECT_EQ(d.snaps.items.size(), 4u);
    // None of these steps prompted the user; the joined prompts are shown if one did.
    EXPECT_TRUE(d.prompt->asked.isEmpty()) << d.prompt->asked.join(QLatin1Char('|')).toStdString();
}

TEST(FileOperations, BankFilePlacesEachDumpByItsProgramByte) {
    // A non-dump message leads the file, then 15 dumps in reverse order, program 14 down to 0,
    // each tagged 100 plus its program number.
    QByteArray file = QByteArrayLiteral("\xF0\x7E\x00\x06\x02\xF7");  // an inquiry reply first
    for (int p = 14; p >= 0; --p) file += programDump(100 + p, 0, p);
    const QByteArray programs = File_Manager::Bank_File_Programs(file);
    // Each dump lands at its program byte's place, so the output runs from program 0 to 14 even
    // though the file runs the other way.
    ASSERT_EQ(programs.size(), 15 * 4096);
    for (int p = 0; p < 15; ++p) EXPECT_EQ(programs.mid(p * 4096, 4096), fileBlock(100 + p)) << p;
    // The original file holds 16 messages, the reply and 15 dumps. Doubled it holds 32, and the
    // result is empty.
    EXPECT_TRUE(File_Manager::Bank_File_Programs(file.repeated(2)).isEmpty()) << "not 16 messages";
}

// Damaged or foreign files, each refused with a message; the mirror, the
// loader and the snapshot list keep what they held.
TEST(FileOperations, DamagedFilesAreRefusedWithAMessageAndNothingLost) {
    Desk d;
    fillFileMirror();
    const QString folder = d.path("a folder");
    QDir().mkpath(folder);
    const QString locked = d.path("locked.zeru5_prog");
    writeAll(locked, fileBlock(1));
    // Only the owner's write bit is set, so reading needs a permission the file lacks.
    QFile::setPermissions(locked, QFileDevice::WriteOwner);
    // If the open succeeds anyway, the process ignores permissions and the no-permission row is
    // skipped below.
    const bool rootReads = QFile(locked).open(QIODevice::ReadOnly);

    const struct {
        const char* what;
        QByteArray bytes;  // written to the chosen file unless the path is given
        const char* path;
    } files[] = {
        {"empty", QByteArray(), nullptr},
        {"truncated", KLR_FileL_Module::Collect_Synth_User_Banks().left(500000), nullptr},
        {"bad markers", QByteArray(KLR_FileL_Module::Collect_Synth_User_Banks()).replace(0, 3, "XXX"), nullptr},
        {"foreign sysex", QByteArrayLiteral("\xF0\x43\x10\x4C\x00\x00\x7E\x00\xF7").repeated(16), nullptr},
        {"a directory", QByteArray(), "a folder"},
        {"no permission", QByteArray(), "locked.zeru5_prog"},
    };
    using Op = std::function<void()>;
    const struct {
        const char* name;
        Op run;
    } ops[] = {
        {"program into a slot", [] { File_Manager::Load_ROM_Program_As(QString(), 0, 0); }},
        {"bank", [] { File_Manager::Load_Single_Bank_As(0, QString()); }},
        {"all data", [] { File_Manager::App_Load_ALL_UserData(); }},
        {"snapshots", [] { File_Manager::Load_Snap_Shots(QString()); }},
        {"sysex to banks", [] { Files_Module::F_LOAD(Files_Module::KindSysex, QString(), Files_Module::ToBanks); }},
        {"templates", [] { Files_Module::F_LOAD(Files_Module::KindSequencer, QString(), 0); }},
    };
    // The mirror before any attempt; every operation on every file must leave it equal.
    const QByteArray mirrorBefore = KLR_FileL_Module::Format_USER();
    for (const auto& f : files) {
        // Permissions do not stop the superuser; that row is then left out.
        if (std::string(f.what) == "no permission" && rootReads) continue;
        // Rows without a path of their own rewrite the same "chosen" file with their bytes.
        const QString path = f.path ? d.path(f.path) : d.path("chosen");
        if (!f.path) writeAll(path, f.bytes);
        for (const auto& op : ops) {
            d.prompt->asked.clear();
            // Each operation gets its own queued answer, since each opens its own dialog.
            d.choose(path);
            op.run();
            // Every file and operation pair must prompt exactly once: 6 files by 6 operations, 36
            // runs when no row is skipped.
            EXPECT_EQ(d.prompt->asked.size(), 1) << f.what << " / " << op.name;
        }
    }
    // No load of any damaged file reached the loader, the snapshot list, the templates or the
    // mirror.
    EXPECT_TRUE(d.loader.calls.empty());
    EXPECT_TRUE(d.snaps.items.empty());
    EXPECT_EQ(Seq_Module::SEQ_COL.count(), 0);
    EXPECT_EQ(KLR_FileL_Module::Format_USER(), mirrorBefore);
}

TEST(FileOperations, DropsAndCancelledDialogs) {
    Desk d;
    fillFileMirror();
    // A fresh edit buffer, so the dropped program is the only thing that can fill it.
    Declaration_Module::EVL_EDIT = std::make_shared<QRN_program>();
    writeAll(d.path("p.zeru5_prog"), fileBlock(9));
    // A program file dropped as "ProgEdit" goes into the edit buffer.
    File_Manager::Drop_File(d.path("p.zeru5_prog"), 0, QStringLiteral("ProgEdit"), 0);
    EXPECT_EQ(Declaration_Module::EVL_EDIT->Data, fileBlock(9));
    writeAll(d.path("all.zeru5"), KLR_FileL_Module::Collect_Synth_User_Banks());
    // An all-data file dropped as "AllData" goes to the loader with its path as caption.
    File_Manager::Drop_File(d.path("all.zeru5"), 0, QStringLiteral("AllData"), 0);
    ASSERT_EQ(d.loader.calls.size(), 1u);
    EXPECT_EQ(d.loader.calls[0].caption, d.path("all.zeru5"));
    File_Manager::Drop_File(QString(), 0, QStringLiteral("AllData"), 0);

    // Cancelled dialogs say nothing and change nothing.
    EXPECT_FALSE(File_Manager::Load_RAM_Program_As(QString(), 0, 0));
    // The snapshot list is empty, so the save refuses before any dialog.
    EXPECT_FALSE(File_Manager::Save_Snap_Shots(QString())) << "an empty list has nothing to save";
    // Only the save's prompt is there, so the cancelled load said nothing.
    EXPECT_EQ(d.prompt->asked, QStringList{QStringLiteral("Nothing to save.")});
}

// Each kind of file opens where the user last took or put one of its kind,
// in this run and the next; other kinds are not moved by it.
TEST(FileDialogs, EachKindStartsWhereItsLastFileWas) {
    Desk d;
    TempFolders prefs;
    // TempHome supplies the home and documents folders the fallbacks use.
    TempHome home;
    const QString documents = home.documents();
    fillFileMirror();
    const QString dumps = d.path("dumps"), programs = d.path("programs");
    QDir().mkpath(dumps);
    QDir().mkpath(programs);
    writeAll(dumps + QStringLiteral("/All.syx"), KLR_FileL_Module::SaveAllBanksasSysexFile());

    // No answer is queued, so this dialog is cancelled and only its starting folder is recorded.
    Files_Module::F_LOAD(Files_Module::KindSysex, QString(), 0);
    EXPECT_EQ(d.dialogs->startedIn.last(), documents) << "nothing known yet";
    d.choose(dumps + QStringLiteral("/All.syx"));
    // A sysex file loaded from dumps makes dumps the sysex kind's folder.
    Files_Module::F_LOAD(Files_Module::KindSysex, QString(), 0);
    d.choose(programs + QStringLiteral("/Pad"));
    // A program saved into programs makes programs the program kind's folder.
    ASSERT_TRUE(File_Manager::Save_Single_Program_As(ZZZZZ::Format_Z5_program_Edit(*Declaration_Module::TX5_PROG[0][0]),
                                                     QStringLiteral("Pad")));

    Files_Module::F_LOAD(Files_Module::KindSysex, QString(), 0);
    EXPECT_EQ(d.dialogs->startedIn.last(), dumps);
    File_Manager::Load_ROM_Program_As(QString(), 0, 0);
    EXPECT_EQ(d.dialogs->startedIn.last(), programs);
    Files_Module::F_SAVE(Files_Module::KindSysex, QStringLiteral("Banks"), 0, QByteArray());
    // A save starts in its kind's folder with the suggested name "Banks" already in the path.
    EXPECT_EQ(d.dialogs->startedIn.last(), dumps + QStringLiteral("/Banks")) << "a save suggests its name there";
    File_Manager::App_Load_ALL_UserData();
    EXPECT_EQ(d.dialogs->startedIn.last(), documents) << "a kind never chosen";

    // The next run reads them back from the settings.
    DialogFolders::state().reset();
    File_Manager::Load_ROM_Program_As(QString(), 0, 0);
    EXPECT_EQ(d.dialogs->startedIn.last(), programs);

    // A folder removed since starts the dialog where a new kind's does, and
    // home stands in for a documents folder that is not there.
    QDir(dumps).removeRecursively();
    Files_Module::F_LOAD(Files_Module::KindSysex, QString(), 0);
    // The dumps folder is gone, so the sysex dialog starts in documents, as a kind never used
    // would.
    EXPECT_EQ(d.dialogs->startedIn.last(), documents);
    QDir(documents).removeRecursively();
    File_Manager::App_Load_ALL_UserData();
    // With documents gone as well, the dialog starts in home.
    EXPECT_EQ(d.dialogs->startedIn.last(), home.path());
}

TEST(FileDialogs, AnUnreadableFoldersFileIsNeverWrittenOver) {
    Desk d;
    TempFolders prefs;
    const QString file = prefs.prefs() + QLatin1Char('/') + DialogFolders::fileName();
    // A folder sits at the settings file's path: it exists but cannot be read as a file.
    QDir().mkpath(file);  // a folder where the file should be: there, but unreadable
    d.choose(d.path("Pad.zeru5_prog"));
    File_Manager::Load_ROM_Program_As(QString(), 0, 0);
    // The load does not replace the unreadable entry with a file.
    EXPECT_TRUE(QFileInfo(file).isDir()) << "left as it was";
    File_Manager::Load_ROM_Program_As(QString(), 0, 0);
    // The folder of the file chosen before is still used in this run, even though it could not be
    // saved.
    EXPECT_EQ(d.dialogs->startedIn.last(), d.dir.path()) << "remembered for the run all the same";
}
