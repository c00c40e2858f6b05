/*
 * Turns bank and program numbers into labels, pads or clamps values, looks up mirror slots, and
 * cleans file names. It also keeps a tick clock in sixtieths of a second, which the double-click
 * test measures against its one remembered click. Two reset entries put the shared module
 * variables back to their starting values.
 */
#include "model/Declaration_Module.h"
#include "base/StateReset.h"

#include <QElapsedTimer>
#include <cstdlib>

namespace Declaration_Module {
namespace {
// The letters for banks 10 to 16 within each half, indexed by b − 9.
const char kBankLetters[] = "ABCDEFG";

// Banks 16 and up are factory, renumbered from zero. For example, bank 20 gives b = 4 and "F-5",
// bank 9 gives "U-A", and bank 15 gives "U-G".
QString bankName(int bank, const QString& userPrefix, const QString& factoryPrefix) {
    // Banks 32 and 33 have no name.
    if (bank >= 32) return {};
    const bool factory = bank > 15;
    const int b = factory ? bank - 16 : bank;
    const QString& prefix = factory ? factoryPrefix : userPrefix;
    if (b >= 9) return prefix + QLatin1Char(kBankLetters[b - 9]);
    return prefix + QString::number(b + 1);
}
}  // namespace

QString FormatBankSmall(int bank) { return bankName(bank, QStringLiteral("U-"), QStringLiteral("F-")); }

QString FormatBank(int bank) { return bankName(bank, QStringLiteral("USER "), QStringLiteral("FACTORY ")); }

QString FormatPrg(int bank, int program) {
    // The program is zero-based and shown padded to two digits: bank 0, program 4 gives "U-1 05".
    return FormatBankSmall(bank) + QLatin1Char(' ') + QStringLiteral("%1").arg(program + 1, 2, 10, QLatin1Char('0'));
}

// The result is always exactly n bytes, cut or padded with spaces: "AB" with n = 4 gives "AB  ". A
// negative n gives empty.
QByteArray AssertString(const QByteArray& text, int n) {
    if (n < 0) n = 0;
    if (text.size() > n) return text.left(n);
    return text + QByteArray(n - text.size(), ' ');
}

// If minimum exceeds maximum, a value below minimum returns minimum and any other value returns
// maximum.
int AssertSize(int value, int minimum, int maximum) {
    if (value < minimum) return minimum;
    if (value > maximum) return maximum;
    return value;
}

ProgramPtr mirrorSlot(int bank, int program) {
    // The check covers the whole 34 × 17 mirror, spare bank and program 16 included.
    if (bank < 0 || bank >= MirrorBanks || program < 0 || program >= MirrorPrograms) return nullptr;
    return TX5_PROG[size_t(bank)][size_t(program)];
}

}  // namespace Declaration_Module

namespace Miscellenous {
QString checkFileName(const QString& text) {
    QString s = text;
    for (QChar& c : s)
        if (QStringLiteral("/\\|.,:;").contains(c)) c = QLatin1Char(' ');
    return s.trimmed();
}
}  // namespace Miscellenous

namespace Declaration_Module {
qint64 Ticks() {
    // The timer starts on the first call, so ticks count from then.
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    // Integer milliseconds × 60 ÷ 1000, truncated: 16 ms gives 0 ticks, 17 ms gives 1.
    return clock.elapsed() * 60 / 1000;
}

bool is_DoubleClick(int x, int y) { return is_DoubleClick(x, y, Ticks()); }

bool is_DoubleClick(int x, int y, qint64 nowTicks) {
    // A second click counts if it comes within 30 ticks (half a second) and within one pixel each
    // way: (10,10) at tick 100, then (11,9) at tick 120, is a double click. The memory is then
    // cleared, so a third click cannot pair with the second.
    if (nowTicks - m_Ticks < 30 && std::abs(x - DB_X) <= 1 && std::abs(y - DB_Y) <= 1) {
        DB_X = -100;
        DB_Y = -100;
        m_Ticks = 0;
        return true;
    }
    // Otherwise this click becomes the remembered first click.
    DB_X = x;
    DB_Y = y;
    m_Ticks = nowTicks;
    return false;
}
}  // namespace Declaration_Module

namespace {
// The shared state as at start: no programs, no menu, no clicks remembered.
StateReset::Entry resetShared{
    "Declaration_Module",
    StateReset::restoreInitial(
        Declaration_Module::TX5_PROG, Declaration_Module::EVL_EDIT, Declaration_Module::MIDIOutXBuffer,
        Declaration_Module::OKSelect, Declaration_Module::BaseMenu, Declaration_Module::SEQ_COPY,
        Declaration_Module::MW_Kid, Declaration_Module::TopKidsCount, Declaration_Module::Win_GENE,
        Declaration_Module::LIVEEDIT, Declaration_Module::Win_Open_SN, Declaration_Module::MousePad_ON,
        Declaration_Module::TimeIntRP, Declaration_Module::EditTop, Declaration_Module::Wood_Width,
        Program_Module::Cur_SBn, Program_Module::Cur_SPr, ModelSelect::MODEL_ID, Miscellenous::DRAG_P,
        Miscellenous::QUITED, Declaration_Module::DB_X, Declaration_Module::DB_Y, Declaration_Module::m_Ticks)};
// Emptied in place rather than from a kept copy: a copy of all its slots
// would be one more block of memory written at every launch.
StateReset::Entry resetTopKids{"Declaration_Module top kids", [] { Declaration_Module::TopKids.fill(nullptr); }};
}  // namespace
