#pragma once
// The application folder ("Corvane" in the user's preferences folder) and the
// whole-file reads and writes of the files kept in it.
//
// Every read remembers a file that exists but could not be read. A later
// write to that file first moves it aside (WholeFile::keepAside) and tells the
// user why it could not be read and where it went, so defaults that replaced unreadable data never
// overwrite the user's only copy. If it cannot be moved, it is not written.

#include "base/WholeFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace PrefFiles_Module {

QString FILE_SEP();       // "/"
QString app_Pref_Path();  // the folder that holds the application folder, with "/"
QString PREFER_FOLDER();  // the application folder, with "/"
QString app_App_Path();   // the same text as PREFER_FOLDER

// The largest settings file read (a few hundred short lines are written).
inline constexpr qint64 LargestSettingsFile = 1024 * 1024;

// The whole file of the application folder; "" when missing, empty or
// unreadable (an unreadable file is remembered, see above).
QByteArray Load_PREFER(const QString& fileName);
// Writes the whole file atomically, creating the folder first; true when written.
bool Save_PREFER(const QString& fileName, const QByteArray& data);

// The same guard for owners that name their file by full path.
WholeFile::ReadResult readGuarded(const QString& path, qint64 largest);
bool writeGuarded(const QString& path, const QByteArray& bytes, QString* error = nullptr);
// A file that was read but holds no valid data for its owner: it is moved
// aside at once and the user told ("The settings file ... could not be used
// (reason). It was kept as ..."). When it cannot be moved, it is remembered
// like an unreadable file, so no guarded write goes over it. Returns the new path.
QString refuse(const QString& path, const QString& what, const QString& reason);
// Why the last guarded write failed ("" after one that went through).
QString lastWriteError();
// True when the file at path was found unreadable and has not been set aside yet.
bool wasUnreadable(const QString& path);

// What the user must hear about the application folder. While a collector is
// open (the quit's saves) the texts wait in it to be shown together; otherwise
// each is shown at once through Seams::prompt().message.
void tellUser(const QString& text);
void beginCollecting();
QStringList endCollecting();

// The application folder with "/", or "" when the preferences folder cannot be found.
QString path_Preferences();
// The file's bytes (empty when missing or empty, or when no usable folder);
// no value at all when the file exists but could not be read.
std::optional<QByteArray> Preference_File_Load_Bin(const QString& fileName);
// Writes the whole file; false when it was not written. Callers may ignore it.
bool Preference_File_Save_Bin(const QString& fileName, const QByteArray& data);
}  // namespace PrefFiles_Module
