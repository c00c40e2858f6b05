#pragma once
// Whole-file reads for files too large to be worth holding in one buffer:
// into chunks of one size when their parts are kept apart anyway, or piece
// by piece through one buffer for a reader that copies out what it keeps.

#include "base/WholeFile.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace WholeFile {

struct ChunksResult {
    Status status = Status::Missing;
    std::vector<QByteArray> chunks;  // each chunkBytes long but the last
    qint64 size = 0;
    QString error;  // why it could not be read (Unreadable; Missing: the system's reason)
    bool ok() const { return status == Status::Ok; }
    bool unreadable() const { return status == Status::Unreadable; }
};

// What read gives, under the same checks, cut into chunks of chunkBytes as
// it is read: no byte is copied after it came from the file.
ChunksResult readChunks(const QString& path, qint64 largest, qsizetype chunkBytes);

// A file opened under read's checks and read in pieces where the reader asks
// for them, each into the same buffer: a reader that copies what it keeps
// out of each piece never holds the whole file twice.
class PieceFile {
public:
    PieceFile(const QString& path, qint64 largest);
    ~PieceFile();
    PieceFile(const PieceFile&) = delete;
    PieceFile& operator=(const PieceFile&) = delete;

    // Missing, unreadable (with the reason) or ok; a failed read of a piece
    // turns an open file unreadable.
    Status status() const { return status_; }
    const QString& error() const { return error_; }
    // The file's size when it was opened; reads stop there.
    qint64 size() const { return size_; }
    // At most length bytes from offset, fewer only at the end; valid until
    // the next call. Empty past the end and once the file is unreadable.
    QByteArrayView piece(qint64 offset, qsizetype length);

private:
    int fd_ = -1;
    qint64 size_ = 0;
    Status status_ = Status::Missing;
    QString error_;
    QByteArray buffer_;
};

}  // namespace WholeFile
