#pragma once
// The file-kind dialogs: a caller names a kind by its number, the module
// picks its file type and default extension, shows the open or save dialog
// (Seams::fileDialogs) and hands a loaded file to the reader of the kind.
//
//   kind 12  sequencer templates  ".zeru5_seq"
//   kind 15  raw SysEx            ".syx"   load: 98 to the bank loader,
//                                          99 into the library, 0 keep the bytes
//   kind 17  filter templates     ".zeru5_filter"
//   kind 77  all banks data       ".zeru5" (saved by File_Manager)
//   kind 151 save only: the caller's bytes, saved as kind 15
//
// A saved name lacking the default extension gets it appended, unless it
// already ends in a recognised extension of the same length ("Bank.m_m").

#include <QByteArray>
#include <QString>

struct Z5_FileType;

namespace Files_Module {

inline constexpr int KindSequencer = 12;
inline constexpr int KindSysex = 15;
inline constexpr int KindFilter = 17;
inline constexpr int KindAllData = 77;
inline constexpr int KindSysexBytes = 151;
inline constexpr int ToBanks = 98;
inline constexpr int ToLibrary = 99;

// The bytes of the file read by the last load dialog, or the image a save is
// about to write.
inline QByteArray FILEMANData;
inline QString DefExt;

void F_LOAD(int kind, const QString& defaultName, int destination, int unused = 0);
// True when the file was written; a refused write has told the user, and a
// cancelled dialog leaves KLR_FileL_Module::FILEMANFileName empty.
bool F_SAVE(int kind, const QString& defaultName, int unused, const QByteArray& bytes);
// Direction 1 loads into FILEMANData, 2 saves it; true when a file was
// chosen and, for a save, written.
bool SetFileDial(int kind, int direction, const QString& defaultName);
bool ShowMeOpen(int direction, const Z5_FileType& type, const QString& defaultName);
// The whole file of at most `largest` bytes; empty for a missing or empty
// one. *readable is false (and the user told why) when it exists but cannot
// be read: also when it is not a regular file or is bigger than `largest`.
QByteArray Load_File(const QString& path, qint64 largest, bool* readable = nullptr);
// The same for a file chosen in a dialog a moment ago: one that is gone by
// now is told with its reason too, not taken for a file that holds nothing.
QByteArray Load_Chosen_File(const QString& path, qint64 largest, bool* readable = nullptr);
bool CheckExtensions(const QString& text);
// The path with the default extension appended where the rule above wants it.
QString WithDefaultExtension(const QString& path, const QString& defaultExtension);

}  // namespace Files_Module
