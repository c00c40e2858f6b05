#include "base/Preferences_Module.h"
#include "base/StateReset.h"

#include "base/PrefFiles_Module.h"
#include "base/Seams.h"

#include <QStringDecoder>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>

namespace Preferences_Module {
namespace {

constexpr int kIniLines = 49;
constexpr int kMidiLines = 10;
constexpr int kPrefLines = 37;
// Places of the reading lists: a longer file is not trusted.
constexpr int kIniCapacity = 101;
constexpr int kMidiCapacity = 41;
constexpr int kPrefCapacity = 101;
// The bank mirror's instrument slots: banks 0-31, programs 0-15.
constexpr int kLastSlotBank = 31;
constexpr int kLastSlotProg = 15;

struct Lines {
    QStringList lines;
    QString at(int i) const { return lines.value(i); }
};

// Why bytes are not a settings file we wrote or a hand edit of one: empty (a
// write the disk cut short), not ending a line (cut in the middle), bytes no
// text holds, or more lines than the reader takes. Empty when they are.
QString damage(const QByteArray& bytes) {
    if (bytes.isEmpty()) return QStringLiteral("it is empty");
    if (bytes.back() != '\n' && bytes.back() != '\r') return QStringLiteral("its last line is cut short");
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 && c != '\n' && c != '\r' && c != '\t') return QStringLiteral("it holds bytes that are not text");
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    (void)QString(utf8(bytes));
    if (utf8.hasError()) return QStringLiteral("it holds bytes that are not text");
    return {};
}

// The file's lines; none when the file is missing, unreadable (the guard of
// the application folder remembers it) or damaged (moved aside, user told).
std::optional<Lines> readLines(const QString& fileName, int capacity) {
    const QString folder = PrefFiles_Module::app_App_Path();
    if (folder.isEmpty()) return std::nullopt;
    const WholeFile::ReadResult r =
        PrefFiles_Module::readGuarded(folder + fileName, PrefFiles_Module::LargestSettingsFile);
    if (!r.ok()) return std::nullopt;
    const auto refuse = [&](const QString& why) {
        PrefFiles_Module::refuse(folder + fileName, QStringLiteral("settings file"), why);
        return std::nullopt;
    };
    if (const QString why = damage(r.bytes); !why.isEmpty()) return refuse(why);
    const QString text = QString::fromUtf8(r.bytes);
    Lines out;
    QString current;
    bool lineOpen = true;  // an empty file still gives one empty line
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) ++i;
            out.lines << current;
            current.clear();
            lineOpen = false;
        } else {
            current += c;
            lineOpen = true;
        }
    }
    if (lineOpen) out.lines << current;
    if (out.lines.size() > capacity) return refuse(QStringLiteral("it has %1 lines").arg(out.lines.size()));
    return out;
}

// The number at the start of the text, truncated toward zero; 0 when none.
int val(const QString& text) {
    const QString t = text.trimmed();
    qsizetype i = 0;
    QString number;
    if (i < t.size() && (t.at(i) == QLatin1Char('-') || t.at(i) == QLatin1Char('+'))) number += t.at(i++);
    bool digits = false;
    while (i < t.size() && t.at(i).isDigit() && t.at(i).unicode() < 128) {
        number += t.at(i++);
        digits = true;
    }
    if (i < t.size() && t.at(i) == QLatin1Char('.')) {
        number += t.at(i++);
        while (i < t.size() && t.at(i).isDigit() && t.at(i).unicode() < 128) {
            number += t.at(i++);
            digits = true;
        }
    }
    if (!digits) return 0;
    const double v = std::trunc(number.toDouble());
    if (v >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (v <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return int(v);
}

bool isOn(const QString& line) { return line.compare(QLatin1String("on"), Qt::CaseInsensitive) == 0; }

QString onOff(bool b) { return b ? QStringLiteral("on") : QStringLiteral("off"); }

// A carried text must stay on its own line: a line break inside it would
// shift every later line of the file.
QString oneLine(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

bool writeLines(const QString& fileName, const QStringList& lines) {
    const QString folder = PrefFiles_Module::app_App_Path();
    if (folder.isEmpty()) return false;
    QByteArray bytes;
    for (const QString& l : lines) {
        bytes += oneLine(l).toUtf8();
        bytes += '\n';
    }
    return PrefFiles_Module::writeGuarded(folder + fileName, bytes);
}

int inRangeOr(int value, int lo, int hi, int fallback) { return (value < lo || value > hi) ? fallback : value; }

bool readIni() {
    const std::optional<Lines> f = readLines(INI_File_Name(), kIniCapacity);
    if (!f) return true;
    Declarations::ssA.fill(QString());
    for (int i = 0; i < f->lines.size(); ++i) Declarations::ssA[size_t(i)] = f->lines.at(i);
    const auto& s = Declarations::ssA;
    MIDI_Saved.MIDI_IN_NUMBER = val(s[2]);
    MIDI_Saved.MIDI_OUT_NUMBER = val(s[3]);
    MIDI_Saved.MIDI_KBD_NUMBER = val(s[4]);
    MIDI_Saved.MIDI_CH = inRangeOr(val(s[29]), 0, 15, 0);
    // As it stands: the windows that pace with it judge it when they open.
    WinPrgSend_supportModule::TimerSpoolPeriod = val(s[30]);
    // Velocity 0 would make every note a note-off.
    Key_Piano_Module::MIDIVolume = inRangeOr(val(s[32]), 1, 127, kVelocityDefault);
    return true;
}

bool writeIni() {
    QStringList l;
    for (int i = 0; i < kIniLines; ++i) l << QString();
    l[0] = Declarations::ssA[0];
    l[1] = Declarations::ssA[1];
    l[2] = QString::number(MIDI_Saved.MIDI_IN_NUMBER);
    l[3] = QString::number(MIDI_Saved.MIDI_OUT_NUMBER);
    l[4] = QString::number(MIDI_Saved.MIDI_KBD_NUMBER);
    l[29] = QString::number(MIDI_Saved.MIDI_CH);
    l[30] = QString::number(WinPrgSend_supportModule::TimerSpoolPeriod);
    l[32] = QString::number(Key_Piano_Module::MIDIVolume);
    l[48] = Declarations::ssA[48];
    return writeLines(INI_File_Name(), l);
}

bool readMidi() {
    const std::optional<Lines> f = readLines(MIDI_File_Name(), kMidiCapacity);
    if (!f) return true;
    MIDI_Saved.MIDI_IN_NUMBER = val(f->at(0));
    MIDI_Saved.MIDI_OUT_NUMBER = val(f->at(1));
    MIDI_Saved.MIDI_KBD_NUMBER = val(f->at(2));
    MIDI_Saved.MIDI_IN_STRING = f->at(3);
    MIDI_Saved.MIDI_KBD_STRING = f->at(4);
    MIDI_Saved.MIDI_OUT_STRING = f->at(5);
    MIDI_Saved.ClockOn = isOn(f->at(6));
    MIDI_Saved.RealTmCnt = f->at(7).compare(QLatin1String("off"), Qt::CaseInsensitive) != 0;
    MIDI_Saved.VsysexOn = isOn(f->at(8));
    Declarations::XP_ON = isOn(f->at(9));
    return true;
}

bool writeMidi() {
    const QStringList l{
        QString::number(MIDI_Saved.MIDI_IN_NUMBER),
        QString::number(MIDI_Saved.MIDI_OUT_NUMBER),
        QString::number(MIDI_Saved.MIDI_KBD_NUMBER),
        MIDI_Saved.MIDI_IN_STRING,
        MIDI_Saved.MIDI_KBD_STRING,
        MIDI_Saved.MIDI_OUT_STRING,
        onOff(MIDI_Saved.ClockOn),
        onOff(MIDI_Saved.RealTmCnt),
        onOff(MIDI_Saved.VsysexOn),
        onOff(Declarations::XP_ON),
    };
    static_assert(kMidiLines == 10);
    return writeLines(MIDI_File_Name(), l);
}

bool readPref() {
    const std::optional<Lines> f = readLines(PREF_File_Name(), kPrefCapacity);
    if (!f) return true;
    for (int i = 0; i <= 5; ++i) PrefColor[size_t(i)] = f->at(i);
    for (int i = 0; i <= 20; ++i) Pref_Control[size_t(i)] = val(f->at(6 + i));
    ED_TYPE = val(f->at(27));
    ED_V_SCALE = val(f->at(28));
    ED_H_SCALE = val(f->at(29));
    ED_WIN_L = val(f->at(30));
    ED_WIN_T = val(f->at(31));
    ED_WIN_W = val(f->at(32));
    ED_WIN_H = val(f->at(33));
    ED_Bank_Mode = inRangeOr(val(f->at(34)), 0, 1, 0);
    // Both lines or neither: half a slot would label the sound wrongly.
    const bool slotKept = !f->at(35).trimmed().isEmpty() && !f->at(36).trimmed().isEmpty();
    const int bank = slotKept ? inRangeOr(val(f->at(35)), 0, kLastSlotBank, -1) : -1;
    const int prog = slotKept ? inRangeOr(val(f->at(36)), 0, kLastSlotProg, -1) : -1;
    lastSlot() = bank >= 0 && prog >= 0 ? KeptSlot{bank, prog} : KeptSlot{};

    // A wheel step of 0 or a knob gesture outside 0-2 would leave the
    // controls dead; a zoom of 0 or less cannot be drawn.
    if (Pref_Control[0] != 1 && Pref_Control[0] != -1) Pref_Control[0] = 1;
    Pref_Control[1] = inRangeOr(Pref_Control[1], 0, 2, 0);
    Group_Module::ScaleEdit = zoomFromThousandths(ED_H_SCALE);
    return true;
}

bool writePref() {
    // The nearest thousandth: the single-precision zoom read back from the
    // file then gives the same line again, run after run.
    ED_H_SCALE = int(std::lround(double(Group_Module::ScaleEdit) * 1000.0));
    QStringList l;
    for (int i = 0; i <= 5; ++i) l << PrefColor[size_t(i)];
    for (int i = 0; i <= 20; ++i) l << QString::number(Pref_Control[size_t(i)]);
    for (int v : {ED_TYPE, ED_V_SCALE, ED_H_SCALE, ED_WIN_L, ED_WIN_T, ED_WIN_W, ED_WIN_H, ED_Bank_Mode})
        l << QString::number(v);
    // No slot kept stays two empty lines, which read back as none.
    const KeptSlot slot = lastSlot();
    for (int v : {slot.bank, slot.prog}) l << (slot.kept() ? QString::number(v) : QString());
    Q_ASSERT(l.size() == kPrefLines);
    return writeLines(PREF_File_Name(), l);
}

}  // namespace

KeptSlot& lastSlot() {
    static KeptSlot slot;
    return slot;
}

QString INI_File_Name() { return QStringLiteral("didu5did.ini"); }
QString MIDI_File_Name() { return QStringLiteral("qrnklrzeru5.ini"); }
QString PREF_File_Name() { return QStringLiteral("zeru5rf.ini"); }
QString PAD_File_Name() { return QStringLiteral("soundPadT.prfn"); }

bool ReadWriteIni(const QString& mode) {
    if (mode == QLatin1String("R")) return readIni();
    if (mode == QLatin1String("W")) return writeIni();
    return false;
}

bool ReadWriteMIDI(const QString& mode) {
    if (mode == QLatin1String("R")) return readMidi();
    if (mode == QLatin1String("W")) return writeMidi();
    return false;
}

bool ReadWrite_PREF(bool read) { return read ? readPref() : writePref(); }

EditXPlacement set_EditXposition() { return set_EditXposition(Seams::screen().availableGeometry()); }

EditXPlacement set_EditXposition(const QRect& available) {
    const int aw = available.width();
    const int ah = available.height();
    const int w = ED_WIN_W;
    const int h = ED_WIN_H;
    // The widest view, program genetics (1,115 pixels of controls between
    // the two 22-pixel side boards), shows whole at a first start wherever
    // the screen has room for it.
    constexpr int kWholeGeneticsWidth = 1115 + 2 * 22;
    const int fallbackWidth = aw >= kWholeGeneticsWidth ? kWholeGeneticsWidth : (aw > 1024 ? 1074 : 1024);
    EditXPlacement p;
    if (w < 500 || h < 500) {
        p.width = fallbackWidth;
        return p;
    }
    if (w > aw) {
        p.width = fallbackWidth;
    } else {
        p.width = w;
        if (available.contains(ED_WIN_L, ED_WIN_T)) {
            // Where the user left it. The saved corner is the client area's,
            // and the window is placed by its client area, so no frame is
            // added on the way back.
            p.left = ED_WIN_L;
            p.top = ED_WIN_T;
        } else {
            p.left = available.left() + (aw - w) / 2;
        }
    }
    if (h <= ah - 20) p.height = h;
    return p;
}

float zoomFromThousandths(int thousandths) {
    if (thousandths <= 0) return 1.0f;
    return std::clamp(float(thousandths) / 1000.0f, 0.25f, 1.5f);
}

}  // namespace Preferences_Module

namespace {
StateReset::Entry resetPreferences{
    "Preferences_Module",
    StateReset::restoreInitial(
        Preferences_Module::PrefColor, Preferences_Module::Pref_Control, Preferences_Module::ED_TYPE,
        Preferences_Module::ED_V_SCALE, Preferences_Module::ED_H_SCALE, Preferences_Module::ED_WIN_L,
        Preferences_Module::ED_WIN_T, Preferences_Module::ED_WIN_W, Preferences_Module::ED_WIN_H,
        Preferences_Module::ED_Bank_Mode, Preferences_Module::lastSlot(), Preferences_Module::MIDI_Saved,
        Declarations::ssA, Declarations::XP_ON, Key_Piano_Module::MIDIVolume, Key_Piano_Module::octave,
        WinPrgSend_supportModule::TimerSpoolPeriod, Group_Module::ScaleEdit)};
}  // namespace
