#pragma once
// The state that many windows share, as plain module-level variables, and the
// small helpers that many windows call. Each object-valued property holds the
// single instance of its kind for the whole run.

#include "base/Seams.h"
#include "model/QRN_program.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <memory>
#include <vector>

namespace Declaration_Module {

// Bank mirror: banks 0-15 user (U-1..U-G), 16-31 factory (F-1..F-G), 16
// programs each. Bank 32 holds copies of the genetics children for the
// program pickers; bank 33 and program 16 are spare. A null slot is a slot
// no file has filled yet.
inline constexpr int MirrorBanks = 34;
inline constexpr int MirrorPrograms = 17;
inline std::array<std::array<ProgramPtr, MirrorPrograms>, MirrorBanks> TX5_PROG{};

// The edit buffer: created once at start-up and changed in place.
inline ProgramPtr EVL_EDIT;

// The SysEx message last built for sending.
inline QByteArray MIDIOutXBuffer;
// The button last pressed in the three-button box: 1 OK, 2 NO, 0 Cancel.
inline int OKSelect = 0;
// The pop-up menu being built; every builder starts it afresh.
inline std::vector<Seams::MenuItem> BaseMenu;
// The sequencer clipboard: null until the first copy.
inline ProgramPtr SEQ_COPY;
// The children of the last genetics run (0..99 used) and the top offspring.
inline std::array<ProgramPtr, 129> MW_Kid{};
inline constexpr int TopKidsSlots = 20001;
// Zero-initialised data, so no start-up code builds its 20,001 slots.
constinit inline std::array<ProgramPtr, TopKidsSlots> TopKids{};
inline int TopKidsCount = 0;

inline bool Win_GENE = false;
inline bool LIVEEDIT = false;
inline int Win_Open_SN = 0;
inline bool MousePad_ON = false;
inline int TimeIntRP = 0;
inline int EditTop = 0;
inline int Wood_Width = 22;

// Names and sizes of the bank data.
inline const QString Data_User_File_Name = QStringLiteral("ZERU5_user.dat");
inline const QString Data_Factory_File_Name = QStringLiteral("ZERU5_factory.dat");
inline constexpr int ProgBankLen = 65536;
inline constexpr int ProgAllCount = 2097152;

QString FormatBankSmall(int bank);
QString FormatBank(int bank);
QString FormatPrg(int bank, int program);
QByteArray AssertString(const QByteArray& text, int n);
int AssertSize(int value, int minimum, int maximum);

// The mirror slot, or null when the indexes are outside the mirror.
ProgramPtr mirrorSlot(int bank, int program);

}  // namespace Declaration_Module

namespace Program_Module {
// The current bank (0-31) and program (0-15): the mirror slot the edit buffer
// was last taken from. The dump handlers set it; the program's display reads it.
inline int Cur_SBn = 0;
inline int Cur_SPr = 0;
}  // namespace Program_Module

namespace ModelSelect {
// 53 the keyboard form, 54 the module form; 0 until start-up sets 54.
inline int MODEL_ID = 0;
inline constexpr unsigned back_edit_color = 0x0A0A0A;
inline constexpr unsigned back_bank_color = 0x0A0A0A;
}  // namespace ModelSelect

class drag_Class_Prg;

namespace Miscellenous {
// The one drag-and-drop state, created by the start-up sequence.
inline std::shared_ptr<drag_Class_Prg> DRAG_P;
// The quit latch.
inline bool QUITED = false;
QString checkFileName(const QString& text);
}  // namespace Miscellenous

namespace Declaration_Module {
// The one remembered click of the double-click test, in sixtieths of a second.
inline int DB_X = -100;
inline int DB_Y = -100;
inline qint64 m_Ticks = 0;
// Sixtieths of a second since the process started.
qint64 Ticks();
bool is_DoubleClick(int x, int y);
bool is_DoubleClick(int x, int y, qint64 nowTicks);
}  // namespace Declaration_Module
