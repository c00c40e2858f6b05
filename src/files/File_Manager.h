#pragma once
// Moving whole programs, banks, all user data and the snapshot list between
// files and the editor, and files dropped on the editor panel ("ProgEdit")
// or the bank browser ("AllData").
//
// Every refusal is told: a file that cannot be read, or that holds nothing
// of ours ("No ZERU 5 Programs Data found in this file!"). A cancelled dialog
// is not. Nothing in the bank mirror changes before a file has been checked.

#include "files/Z5_FileTypes.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <initializer_list>

namespace File_Manager {

// The path chosen in the last File_Load_As or File_Save_As ("" when cancelled).
inline QString FILEMAN_FileName;

// The whole chosen file; empty when cancelled, empty, or unreadable (the user
// is told of an unreadable one or one gone since the dialog, with the
// system's reason, and LastReadFailed is set). A file bigger
// than `largest` (see FileSizes.h), or one that is not a regular file, is
// unreadable and never read.
QByteArray File_Load_As(const QString& title, std::initializer_list<const Z5_FileType*> types,
                        const QString& suggestedName, qint64 largest);
inline bool LastReadFailed = false;
// Shows the save dialog with the caller's title and writes the bytes
// atomically; true when written. A failed write is told.
bool File_Save_As(const QByteArray& bytes, const QString& title, std::initializer_list<const Z5_FileType*> types,
                  const QString& suggestedName);
// The same dialog for a file its owner writes by its own road: write gets
// the chosen path, extension added, and gives the reason when it failed.
bool File_Save_As(const QString& title, std::initializer_list<const Z5_FileType*> types, const QString& suggestedName,
                  const std::function<bool(const QString& path, QString* error)>& write);

bool Save_Single_Program_As(const QByteArray& bytes, const QString& name);
bool Load_RAM_Program_As(const QString& unused, int bank, int program);
bool Load_ROM_Program_As(const QString& unused, int bank, int program);
bool Load_Single_Bank_As(int destinationBank, const QString& unused);
bool Save_Single_Bank_As(int bank, const QString& suggestedName);
void App_Load_ALL_UserData();
void App_Save_ALL_UserData();
bool Load_Snap_Shots(const QString& unused);
bool Save_Snap_Shots(const QString& suggestedName);
void Drop_File(const QString& path, int action, const QString& kind, int bank);

// The program data of a bank file: each checked dump placed by its program
// byte (a gap takes the basic program), up to the last slot found; empty
// when the file holds no program dump.
QByteArray Bank_File_Programs(const QByteArray& data);

}  // namespace File_Manager
