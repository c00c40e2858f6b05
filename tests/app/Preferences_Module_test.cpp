/*
 * Checks the three line-based settings files in Preferences_Module and the placement of the editor
 * window. ReadWrite_PREF reads the editor file when given true and writes it when given false.
 * ReadWriteIni and ReadWriteMIDI read on mode R and write on mode W, and the other modes seen here
 * return false and make nothing. Each maps fixed line numbers to module globals such as
 * Pref_Control, Group_Module::ScaleEdit, ED_WIN_W, ED_Bank_Mode, MIDI_Saved and lastSlot. Reads
 * check each value and fall back to sound values; a damaged file is moved aside and reported
 * through the prompt. Writes reproduce a well-formed file byte for byte. set_EditXposition turns
 * the saved ED_WIN_* rectangle into an EditXPlacement for a given available screen area.
 */
#include "base/Preferences_Module.h"
#include "support/SeamRecorders.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Preferences_Module;

namespace {
// As in the file tests, <missing> stands for a file that cannot be opened.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// n lines, each followed by LF, with the given lines filled in.
QByteArray linesFile(int n, std::initializer_list<std::pair<int, const char*>> filled) {
    // Unfilled lines stay empty, so linesFile(3, {{1, "x"}}) gives the four bytes LF, x, LF, LF.
    QList<QByteArray> lines(n);
    // Every index given must be below n; each caller here keeps to that.
    for (const auto& [i, text] : filled) lines[i] = text;
    QByteArray out;
    for (const QByteArray& l : lines) out += l + '\n';
    return out;
}
}  // namespace

TEST(SettingsFiles, EditorSettingsRoundTripExactly) {
    TempFolders tmp;
    // Every number line holds a number: an empty one would come back as "0".
    QByteArray original = linesFile(6, {{0, "colour A"}, {1, "ümlaut"}, {5, "x y"}});
    original += "-1\n2\n";
    for (int i = 8; i <= 26; ++i) original += QByteArray::number(i * 7 - 100) + '\n';
    original += "3\n-2\n750\n-12\n40\n1100\n700\n1\n17\n9\n";
    tmp.writePref(PREF_File_Name(), original);
    ASSERT_TRUE(ReadWrite_PREF(true));
    EXPECT_EQ(lastSlot().bank, 17);
    EXPECT_EQ(lastSlot().prog, 9);
    EXPECT_EQ(Pref_Control[0], -1);
    EXPECT_EQ(Pref_Control[1], 2);
    EXPECT_FLOAT_EQ(Group_Module::ScaleEdit, 0.75f);
    EXPECT_EQ(ED_WIN_W, 1100);
    EXPECT_EQ(ED_Bank_Mode, 1);
    // With the file deleted, the comparison proves that the write rebuilt all 37 lines from the
    // globals alone.
    QFile::remove(tmp.prefs() + QLatin1Char('/') + PREF_File_Name());
    ASSERT_TRUE(ReadWrite_PREF(false));
    EXPECT_EQ(fileBytes(tmp.prefs() + QLatin1Char('/') + PREF_File_Name()), original);
}

// Files written before the last slot was kept end at the bank view's line;
// lines naming no instrument slot keep none either.
TEST(SettingsFiles, TheLastSlotIsKeptOnlyWhenBothLinesNameASlot) {
    struct Case {
        const char* what;
        QByteArray file;
        int bank, prog;
    };
    // Bank 31 with program 15 is the largest slot kept. Bank 32, program 16, a negative value, or
    // an empty or missing line each leave no slot, which reads as -1 and -1.
    const Case cases[] = {
        {"older file of 35 lines", linesFile(35, {{34, "1"}}), -1, -1},
        {"first and last slot", linesFile(37, {{35, "0"}, {36, "0"}}), 0, 0},
        {"last factory slot", linesFile(37, {{35, "31"}, {36, "15"}}), 31, 15},
        {"bank past the mirror", linesFile(37, {{35, "32"}, {36, "0"}}), -1, -1},
        {"program past the bank", linesFile(37, {{35, "3"}, {36, "16"}}), -1, -1},
        {"negative", linesFile(37, {{35, "-1"}, {36, "4"}}), -1, -1},
        {"program line missing", linesFile(36, {{35, "3"}}), -1, -1},
        {"empty lines", linesFile(37, {}), -1, -1},
    };
    for (const Case& c : cases) {
        TempFolders tmp;
        // The case starts from slot 5, 5, so a read that keeps no slot must reset it rather than
        // leave it.
        lastSlot() = {5, 5};
        tmp.writePref(PREF_File_Name(), c.file);
        ASSERT_TRUE(ReadWrite_PREF(true)) << c.what;
        EXPECT_EQ(lastSlot().bank, c.bank) << c.what;
        EXPECT_EQ(lastSlot().prog, c.prog) << c.what;
        ASSERT_TRUE(ReadWrite_PREF(false));
        const QList<QByteArray> written = fileBytes(tmp.prefs() + QLatin1Char('/') + PREF_File_Name()).split('\n');
        // Splitting on LF after the final line end gives one extra empty part. Even an older
        // 35-line file is written back at the full 37 lines.
        ASSERT_EQ(written.size(), 38) << c.what << ": 37 lines, each ended";
        // No slot is written as empty lines, not as -1.
        EXPECT_EQ(written[35], c.bank < 0 ? QByteArray() : QByteArray::number(c.bank)) << c.what;
        EXPECT_EQ(written[36], c.prog < 0 ? QByteArray() : QByteArray::number(c.prog)) << c.what;
    }
}

TEST(SettingsFiles, GeneralSettingsRoundTripExactly) {
    TempFolders tmp;
    const QByteArray original = linesFile(49, {{0, "first kept"},
                                               {1, "second kept"},
                                               {2, "1"},
                                               {3, "0"},
                                               {4, "-1"},
                                               {29, "9"},
                                               {30, "250"},
                                               {32, "64"},
                                               {48, "last kept"}});
    tmp.writePref(INI_File_Name(), original);
    ASSERT_TRUE(ReadWriteIni(QStringLiteral("R")));
    EXPECT_EQ(MIDI_Saved.MIDI_CH, 9);
    EXPECT_EQ(WinPrgSend_supportModule::TimerSpoolPeriod, 250);
    EXPECT_EQ(Key_Piano_Module::MIDIVolume, 64);
    ASSERT_TRUE(ReadWriteIni(QStringLiteral("W")));
    EXPECT_EQ(fileBytes(tmp.prefs() + QLatin1Char('/') + INI_File_Name()), original);
}

TEST(SettingsFiles, MidiPortFileRoundTripsExactly) {
    TempFolders tmp;
    const QByteArray original("2\n0\n-1\nZERU 5 In\nKeys \xC3\xA9\nZERU 5 Out\non\noff\non\noff\n");
    tmp.writePref(MIDI_File_Name(), original);
    ASSERT_TRUE(ReadWriteMIDI(QStringLiteral("R")));
    EXPECT_EQ(MIDI_Saved.MIDI_IN_NUMBER, 2);
    EXPECT_EQ(MIDI_Saved.MIDI_KBD_NUMBER, -1);
    EXPECT_EQ(MIDI_Saved.MIDI_KBD_STRING, QStringLiteral("Keys é"));
    EXPECT_EQ(MIDI_Saved.MIDI_OUT_STRING, QStringLiteral("ZERU 5 Out"));
    EXPECT_TRUE(MIDI_Saved.ClockOn);
    EXPECT_FALSE(MIDI_Saved.RealTmCnt);
    EXPECT_TRUE(MIDI_Saved.VsysexOn);
    EXPECT_FALSE(Declarations::XP_ON);
    ASSERT_TRUE(ReadWriteMIDI(QStringLiteral("W")));
    EXPECT_EQ(fileBytes(tmp.prefs() + QLatin1Char('/') + MIDI_File_Name()), original);
}

// Damaged, short, empty and hand-edited files read to values the editor can
// work with.
TEST(SettingsFiles, EditorSettingsFallBackToSoundValues) {
    struct Case {
        const char* what;
        QByteArray file;
        int wheel, knob;
        float zoom;
        int bankMode;
    };
    // These cases show the rules. A wheel value other than -1 or 1 becomes 1, and a knob value
    // outside 0 to 2 becomes 0. A zero, negative or non-numeric zoom becomes 1.0; other zooms are
    // clamped to 0.25 to 1.5, so 99999 gives 1.5 and 1 gives 0.25. A bank mode of 7 becomes 0. A
    // leading number is taken and any text after it is ignored ("2.9" gives 2, "500x" gives 0.5).
    // CR alone and CR LF both end lines.
    const Case cases[] = {
        {"wheel 0 and zoom 0", linesFile(35, {{6, "0"}, {29, "0"}}), 1, 0, 1.0f, 0},
        {"short file", linesFile(8, {{6, "-1"}, {7, "1"}}), -1, 1, 1.0f, 0},
        {"wheel 5, knob 3", linesFile(35, {{6, "5"}, {7, "3"}, {29, "1250"}}), 1, 0, 1.25f, 0},
        {"negative knob and zoom", linesFile(35, {{6, "-1"}, {7, "-1"}, {29, "-500"}}), -1, 0, 1.0f, 0},
        {"huge zoom", linesFile(35, {{29, "99999"}}), 1, 0, 1.5f, 0},
        {"tiny zoom", linesFile(35, {{29, "1"}}), 1, 0, 0.25f, 0},
        {"zoom not a number", linesFile(35, {{29, "wide"}}), 1, 0, 1.0f, 0},
        {"bank mode 7", linesFile(35, {{34, "7"}}), 1, 0, 1.0f, 0},
        {"text after numbers", linesFile(35, {{6, "-1 step"}, {7, "2.9"}, {29, "500x"}, {34, "1;"}}), -1, 2, 0.5f, 1},
        {"CR line ends", "\r\r\r\r\r\r-1\r2\r", -1, 2, 1.0f, 0},
        {"CR LF line ends", "\r\n\r\n\r\n\r\n\r\n\r\n-1\r\n1\r\n", -1, 1, 1.0f, 0},
    };
    for (const Case& c : cases) {
        TempFolders tmp;
        // Each read starts from values that differ from the defaults, so a missing or bad line
        // must set its default rather than leave the old value.
        Pref_Control.fill(0);
        Group_Module::ScaleEdit = 0.25f;
        ED_Bank_Mode = 3;
        tmp.writePref(PREF_File_Name(), c.file);
        ReadWrite_PREF(true);
        EXPECT_EQ(Pref_Control[0], c.wheel) << c.what;
        EXPECT_EQ(Pref_Control[1], c.knob) << c.what;
        EXPECT_FLOAT_EQ(Group_Module::ScaleEdit, c.zoom) << c.what;
        EXPECT_EQ(ED_Bank_Mode, c.bankMode) << c.what;
    }
}

// The spool period is taken as it stands (its windows judge it when they
// open) and written back so; the others fall back to sound values.
TEST(SettingsFiles, GeneralSettingsFallBackToSoundValues) {
    struct Case {
        const char* what;
        QByteArray file;
        int spool, channel, velocity;
    };
    // The spool period is kept even out of range (0, 1001, -150), and leading spaces are skipped,
    // so "  75 ms" gives 75. A channel outside 0 to 15 becomes 0, and a MIDIVolume outside 1 to
    // 127 becomes 100. Lines missing from a short file take the same fallbacks.
    const Case cases[] = {
        {"spool 0", linesFile(49, {{29, "3"}, {30, "0"}, {32, "90"}}), 0, 3, 90},
        {"spool 1001, channel 20", linesFile(49, {{29, "20"}, {30, "1001"}}), 1001, 0, 100},
        {"edges", linesFile(49, {{29, "15"}, {30, "1"}, {32, "127"}}), 1, 15, 127},
        {"other edges", linesFile(49, {{29, "0"}, {30, "1000"}, {32, "1"}}), 1000, 0, 1},
        {"negative", linesFile(49, {{29, "-1"}, {30, "-150"}, {32, "-5"}}), -150, 0, 100},
        {"velocity 128", linesFile(49, {{32, "128"}}), 0, 0, 100},
        {"text", linesFile(49, {{29, "ch"}, {30, "  75 ms"}, {32, "x"}}), 75, 0, 100},
        {"short file", linesFile(31, {{30, "300"}}), 300, 0, 100},
    };
    for (const Case& c : cases) {
        TempFolders tmp;
        // Starting values that differ from every expected result show that each one was set by the
        // read.
        WinPrgSend_supportModule::TimerSpoolPeriod = 999;
        MIDI_Saved.MIDI_CH = 7;
        Key_Piano_Module::MIDIVolume = 55;
        tmp.writePref(INI_File_Name(), c.file);
        ReadWriteIni(QStringLiteral("R"));
        EXPECT_EQ(WinPrgSend_supportModule::TimerSpoolPeriod, c.spool) << c.what;
        EXPECT_EQ(MIDI_Saved.MIDI_CH, c.channel) << c.what;
        EXPECT_EQ(Key_Piano_Module::MIDIVolume, c.velocity) << c.what;
        ASSERT_TRUE(ReadWriteIni(QStringLiteral("W")));
        const QList<QByteArray> written = fileBytes(tmp.prefs() + QLatin1Char('/') + INI_File_Name()).split('\n');
        EXPECT_EQ(written.value(30), QByteArray::number(c.spool)) << c.what;
    }
}

TEST(SettingsFiles, MissingFilesKeepTheStartValues) {
    TempFolders tmp;
    // All three readers run against an empty folder; none of them may create a file.
    ReadWriteIni(QStringLiteral("R"));
    ReadWrite_PREF(true);
    ReadWriteMIDI(QStringLiteral("R"));
    EXPECT_EQ(Pref_Control[0], 1);
    EXPECT_EQ(Pref_Control[1], 0);
    EXPECT_FLOAT_EQ(Group_Module::ScaleEdit, 1.0f);
    EXPECT_EQ(WinPrgSend_supportModule::TimerSpoolPeriod, 0);
    EXPECT_EQ(Key_Piano_Module::MIDIVolume, 100);
    EXPECT_EQ(MIDI_Saved.MIDI_OUT_NUMBER, -1);
    EXPECT_TRUE(QDir(tmp.prefs()).entryList(QDir::Files).isEmpty()) << "reading writes nothing";
}

TEST(SettingsFiles, MidiOptionsReadAsTheFileSays) {
    struct Case {
        QByteArray file;
        bool clock, realtime, vsysex, xp;
    };
    // A switch is on only for the text on in any letter case, so yes and " on" with a leading
    // space count as off. The real-time switch differs: it is on when its line is empty or
    // missing, and off for OFF.
    const Case cases[] = {
        {"0\n0\n0\n\n\n\nON\n\nOn\noN\n", true, true, true, true},
        {"0\n0\n0\n\n\n\n\n\n\n\n", false, true, false, false},
        {"0\n0\n0\n", false, true, false, false},
        {"0\n0\n0\n\n\n\nyes\nOFF\n on\n", false, false, false, false},
    };
    for (const Case& c : cases) {
        TempFolders tmp;
        tmp.writePref(MIDI_File_Name(), c.file);
        ReadWriteMIDI(QStringLiteral("R"));
        EXPECT_EQ(MIDI_Saved.ClockOn, c.clock) << c.file.constData();
        EXPECT_EQ(MIDI_Saved.RealTmCnt, c.realtime) << c.file.constData();
        EXPECT_EQ(MIDI_Saved.VsysexOn, c.vsysex) << c.file.constData();
        EXPECT_EQ(Declarations::XP_ON, c.xp) << c.file.constData();
    }
}

TEST(SettingsFiles, PortNameWithLineBreakStaysOnItsLine) {
    TempFolders tmp;
    // Each LF, CR or CR LF inside a name is written as one space, so Evil\nPort\r\nName comes back
    // as Evil Port Name. The file keeps exactly ten lines and the switches after the names stay in
    // place.
    MIDI_Saved.MIDI_IN_STRING = QStringLiteral("Evil\nPort\r\nName");
    MIDI_Saved.MIDI_OUT_STRING = QStringLiteral("Out\r");
    MIDI_Saved.ClockOn = true;
    ASSERT_TRUE(ReadWriteMIDI(QStringLiteral("W")));
    const QByteArray bytes = fileBytes(tmp.prefs() + QLatin1Char('/') + MIDI_File_Name());
    EXPECT_EQ(bytes.count('\n'), 10);
    EXPECT_FALSE(bytes.contains('\r'));

    MIDI_Saved = MidiSettings{};
    ASSERT_TRUE(ReadWriteMIDI(QStringLiteral("R")));
    EXPECT_EQ(MIDI_Saved.MIDI_IN_STRING, QStringLiteral("Evil Port Name"));
    EXPECT_EQ(MIDI_Saved.MIDI_OUT_STRING, QStringLiteral("Out "));
    EXPECT_TRUE(MIDI_Saved.ClockOn) << "the lines after the name did not move";
}

TEST(SettingsFiles, ADamagedFileIsKeptAsideTheUserToldAndNothingSet) {
    struct Case {
        const char* what;
        QByteArray file;
    };
    // 600 bytes from a fixed formula: the same data on every run, and not a settings file.
    QByteArray noise(600, '\0');
    for (int i = 0; i < noise.size(); ++i) noise[i] = char((i * 97 + 13) % 256);
    // Each of these is rejected as a whole: a file longer than 49 lines, one cut mid-line without
    // a final LF, an empty one, and one that is not valid UTF-8.
    const Case cases[] = {
        {"random bytes", noise + '\n'},
        {"over-long", linesFile(102, {{0, "zero"}, {30, "300"}, {48, "kept"}})},
        {"truncated in a line", linesFile(49, {{30, "300"}}).left(40) + "30"},
        {"empty (a write the full disk cut short)", ""},
        {"not UTF-8", linesFile(49, {{30, "300"}, {1, "\xC3\x28"}})},
    };
    for (const Case& c : cases) {
        TempFolders tmp;
        auto prompt = ScriptedPrompt::install();
        WinPrgSend_supportModule::TimerSpoolPeriod = 150;
        Declarations::ssA.fill(QString());
        tmp.writePref(INI_File_Name(), c.file);
        ReadWriteIni(QStringLiteral("R"));
        // The spool period of 150 and the emptied ssA remain, so no line was applied before the
        // file was judged damaged.
        EXPECT_EQ(WinPrgSend_supportModule::TimerSpoolPeriod, 150) << c.what;
        EXPECT_TRUE(Declarations::ssA[48].isEmpty()) << c.what;
        ASSERT_EQ(prompt->asked.size(), 1) << c.what;
        EXPECT_TRUE(prompt->asked[0].startsWith(QStringLiteral("The settings file "))) << c.what;
        const QStringList aside = QDir(tmp.prefs()).entryList({INI_File_Name() + QStringLiteral(".unreadable-*")});
        ASSERT_EQ(aside.size(), 1) << c.what;
        // The aside copy holds the damaged bytes unchanged.
        EXPECT_EQ(fileBytes(tmp.prefs() + QLatin1Char('/') + aside[0]), c.file) << c.what;
        // The quit writes a fresh file beside the kept one.
        ASSERT_TRUE(ReadWriteIni(QStringLiteral("W")));
        // The write after a damaged read does not prompt again.
        EXPECT_EQ(prompt->asked.size(), 1) << c.what;
    }
}

TEST(SettingsFiles, ZoomWrittenAndReadBackStaysTheSame) {
    TempFolders tmp;
    // Zoom is written in thousandths rounded to the nearest integer. 0.7f is stored just below
    // 0.7, yet it must still give 700; 0.022 gives 22.
    const std::pair<float, const char*> cases[] = {{0.7f, "700"}, {0.9f, "900"},  {0.022f, "22"},
                                                   {0.5f, "500"}, {1.0f, "1000"}, {1.25f, "1250"}};
    for (const auto& [zoom, line] : cases) {
        Group_Module::ScaleEdit = zoom;
        ASSERT_TRUE(ReadWrite_PREF(false));
        const QList<QByteArray> lines = fileBytes(tmp.prefs() + QLatin1Char('/') + PREF_File_Name()).split('\n');
        EXPECT_EQ(lines.value(29), QByteArray(line)) << zoom;
    }
    // Start and quit five times (0.7 was written as 699 when the writer truncated).
    Group_Module::ScaleEdit = 0.7f;
    // Repeated write and read cycles must not let the zoom drift.
    for (int run = 0; run < 5; ++run) {
        ReadWrite_PREF(false);
        ReadWrite_PREF(true);
    }
    EXPECT_FLOAT_EQ(Group_Module::ScaleEdit, 0.7f);
}

TEST(SettingsFiles, WritersCreateTheFolderAndIgnoreOtherModes) {
    TempFolders tmp;
    const QString folder = tmp.prefs() + QStringLiteral("/new/Corvane");
    qputenv("ZERU5_PREFS_DIR", folder.toLocal8Bit());
    // Lower-case w is not the write mode: it returns false and makes no folder.
    EXPECT_FALSE(ReadWriteIni(QStringLiteral("w")));
    EXPECT_FALSE(ReadWriteMIDI(QStringLiteral("X")));
    EXPECT_FALSE(QFileInfo::exists(folder));
    // The port file is the first written at quit, before anything else has
    // made the folder: it must be written all the same.
    EXPECT_TRUE(ReadWriteMIDI(QStringLiteral("W")));
    EXPECT_TRUE(QFileInfo::exists(folder + QLatin1Char('/') + MIDI_File_Name()));
}

TEST(SettingsFiles, UnreadableSettingsFileIsKeptAsideAtTheNextWrite) {
    TempFolders tmp;
    auto prompt = ScriptedPrompt::install();
    const QString path = tmp.prefs() + QLatin1Char('/') + PREF_File_Name();
    // A folder at the editor file's path makes the read fail, so ED_WIN_W keeps 777. The write
    // then moves the folder aside, writes a regular file and prompts once.
    ASSERT_TRUE(QDir().mkpath(path));
    ED_WIN_W = 777;
    ReadWrite_PREF(true);
    EXPECT_EQ(ED_WIN_W, 777);
    ASSERT_TRUE(ReadWrite_PREF(false));
    EXPECT_TRUE(QFileInfo(path).isFile());
    EXPECT_EQ(QDir(tmp.prefs()).entryList({PREF_File_Name() + QStringLiteral(".unreadable-*")}).size(), 1);
    EXPECT_EQ(prompt->asked.size(), 1);
}

TEST(WindowPlacement, FromTheSavedRectangle) {
    struct Case {
        int w, h;
        QPoint corner;  // the saved left and top
        QRect available;
        int width;
        std::optional<int> left, top, height;
    };
    const QRect screen(0, 0, 1440, 875);
    // This area starts at y 28, so a saved top of 10 lies above it and counts as off the screen.
    const QRect belowABar(0, 28, 1280, 972);
    // Worked numbers: centring 800 on 1440 gives (1440-800)/2 = 320, and 1159 on the 1280-wide
    // area gives 60. A height fits up to 20 pixels less than the available height, so 855 fits 875
    // and 856 does not. When the size is too wide but its height fits, the height is still set
    // (2000 by 600).
    const Case cases[] = {
        // A saved size that fits comes back where it was left.
        {800, 600, {5, 40}, screen, 800, 5, 40, 600},
        {801, 600, {0, 0}, screen, 801, 0, 0, 600},
        {1440, 600, {0, 0}, screen, 1440, 0, 0, 600},
        {1159, 900, {0, 53}, belowABar, 1159, 0, 53, 900},
        // Its corner off the screen: centred across it, the top kept.
        {800, 600, {1440, 40}, screen, 800, 320, std::nullopt, 600},
        {800, 600, {-1, 40}, screen, 800, 320, std::nullopt, 600},
        {1159, 900, {0, 10}, belowABar, 1159, 60, std::nullopt, 900},
        {800, 600, {5, 40}, QRect(1440, 0, 1280, 1024), 800, 1440 + 240, std::nullopt, 600},
        // Too tall: the height is not set.
        {800, 900, {5, 40}, screen, 800, 5, 40, std::nullopt},
        {800, 855, {5, 40}, screen, 800, 5, 40, 855},
        {800, 856, {5, 40}, screen, 800, 5, 40, std::nullopt},
        // Too wide, or no usable size: the width of a first start, not moved.
        {2000, 600, {5, 40}, screen, 1159, std::nullopt, std::nullopt, 600},
        {1025, 600, {5, 40}, QRect(0, 0, 1024, 768), 1024, std::nullopt, std::nullopt, 600},
        {499, 600, {5, 40}, screen, 1159, std::nullopt, std::nullopt, std::nullopt},
        {800, 499, {5, 40}, screen, 1159, std::nullopt, std::nullopt, std::nullopt},
        {0, 0, {0, 0}, QRect(0, 0, 1158, 768), 1074, std::nullopt, std::nullopt, std::nullopt},
        {0, 0, {0, 0}, QRect(0, 0, 1159, 768), 1159, std::nullopt, std::nullopt, std::nullopt},
        {0, 0, {0, 0}, QRect(0, 0, 1024, 768), 1024, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        ED_WIN_W = c.w;
        ED_WIN_H = c.h;
        ED_WIN_L = c.corner.x();
        ED_WIN_T = c.corner.y();
        // Fields that the placement does not set stay empty, so the caller leaves those parts of
        // the window as they are.
        const EditXPlacement p = set_EditXposition(c.available);
        const std::string at = std::to_string(c.w) + "x" + std::to_string(c.h) + " at " + std::to_string(c.corner.x()) +
                               "," + std::to_string(c.corner.y());
        EXPECT_EQ(p.width, c.width) << at;
        EXPECT_EQ(p.left, c.left) << at;
        EXPECT_EQ(p.top, c.top) << at;
        EXPECT_EQ(p.height, c.height) << at;
    }
}

TEST(WindowPlacement, UsesTheScreenSeam) {
    const auto screen = FixedScreenSize::install(QSize(1440, 875));
    ED_WIN_W = 800;
    ED_WIN_H = 600;
    ED_WIN_L = 1500;  // off this screen
    // With no argument, the available area comes from the screen seam, here FixedScreenSize.
    const EditXPlacement p = set_EditXposition();
    EXPECT_EQ(p.left, 320);
}
