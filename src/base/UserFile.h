#pragma once
// The files the editor keeps for the user in the application folder
// (settings, bank mirror, phantom banks, program library, templates) share
// one guard:
//   - a read tells a missing file from one that is there but unreadable;
//   - a file that is unreadable, or that its owner could not use, is held:
//     it is never written over while it stays in its place;
//   - the owner moves it aside ("name.unreadable-<stamp>") and the user is
//     told once; once moved, or once written anew, the hold ends.
// The owners word their own messages; the service says when, and keeps the
// texts together while a collector is open (the quit's saves).

#include "base/WholeFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

namespace UserFile {

// Reads the whole file (at most `largest` bytes, see WholeFile::read); one
// that is there but cannot be read is held.
WholeFile::ReadResult read(const QString& path, qint64 largest);

// The owner read the file but cannot use it: it is held for that reason.
void hold(const QString& path, const QString& reason);
// Forgets the hold (a fresh load decides anew).
void release(const QString& path);
// True while the file is held, whether or not it is still in its place.
bool isHeld(const QString& path);
// Why the file may not be written over: its hold while it is still in its
// place, "" otherwise.
QString heldReason(const QString& path);

// Moves the file aside; the hold ends when it moved. The new path, or "".
QString moveAside(const QString& path);
// Holds the file for reason, moves it aside and tells the user, once per
// hold: `text` words the message from the new path ("" when the file could
// not be moved and stays held in its place). Returns the new path.
QString setAside(const QString& path, const QString& reason, const std::function<QString(const QString&)>& text);

// Writes the whole file atomically unless it is held in its place; then
// nothing is written and *error is the hold's reason. A write ends the hold.
bool write(const QString& path, const QByteArray& bytes, QString* error = nullptr);
bool write(const QString& path, const std::vector<QByteArrayView>& pieces, QString* error = nullptr);

// What the user must hear about these files. While a collector is open the
// texts wait in it to be shown together; otherwise each is shown at once.
void tell(const QString& text);
void beginCollecting();
QStringList endCollecting();

}  // namespace UserFile
