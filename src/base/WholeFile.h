#pragma once
// Whole-file reads and atomic whole-file writes. Every file the editor writes
// goes through writeAtomic: the new content is written beside the old file
// and renamed over it only when complete, so a failed save never destroys
// what was there. A read tells a missing file apart from one that exists but
// cannot be read, so that callers never save over a file they failed to read.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <vector>

namespace WholeFile {

enum class Status { Ok, Missing, Unreadable };

struct ReadResult {
    Status status = Status::Missing;
    QByteArray bytes;
    QString error;  // why it could not be read (Unreadable; Missing: the system's reason)
    bool ok() const { return status == Status::Ok; }
    bool missing() const { return status == Status::Missing; }
    bool unreadable() const { return status == Status::Unreadable; }
};

// Reads the whole file when it is a regular file of at most `largest` bytes,
// the largest the caller can use. Anything else that exists is unreadable
// with the reason: a folder, a named pipe or device (checked without opening
// it for blocking reads, so that a pipe nobody writes to cannot hang us), a
// file bigger than `largest` (refused before a byte is read).
ReadResult read(const QString& path, qint64 largest);

// What the user is told about a file they chose that could not be read:
// its name and the system's reason ("\"a.zeru5_lib\" could not be read
// (Permission denied).").
QString unreadableMessage(const QString& path, const ReadResult& r);

// Writes the whole file atomically, creating its folder first when needed:
// an unnamed file in its folder (or, where the file system makes none, a
// temporary "name.XXXXXX" beside it), flushed to the disk, named and renamed
// over it, and the folder synced. Temporaries of the name a kill left behind
// are removed before the write (and at the next start, removeLeftovers).
// Returns false (and the reason in *error) when nothing was replaced.
bool writeAtomic(const QString& path, const QByteArray& bytes, QString* error = nullptr);
// The same for a file made of pieces, written one after another: a large file
// need not first be copied whole into one buffer.
bool writeAtomic(const QString& path, const std::vector<QByteArrayView>& pieces, QString* error = nullptr);
// The bytes such a file holds, in one buffer (for a caller that hands the
// whole file elsewhere, such as a save dialog); also for a file read in
// chunks (QByteArray pieces).
template <class Piece>
QByteArray joined(const std::vector<Piece>& pieces) {
    qsizetype size = 0;
    for (const Piece& piece : pieces) size += piece.size();
    QByteArray out;
    out.reserve(size);
    for (const Piece& piece : pieces) out += piece;
    return out;
}

// Renames an unreadable file out of the way ("name.unreadable-<stamp>") so the
// user keeps it; returns the new path, or empty when it could not be moved.
QString keepAside(const QString& path);

// Removes the temporary files writeAtomic leaves beside fileNames in folder
// when the program is killed between writing and renaming ("name.XXXXXX":
// the name, a dot, six letters or digits). Only those: nothing else in the
// folder is touched. Returns the names removed.
QStringList removeLeftovers(const QString& folder, const QStringList& fileNames);

}  // namespace WholeFile
