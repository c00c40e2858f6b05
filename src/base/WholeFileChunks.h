#pragma once
// A whole-file read into chunks of one size, for files too large to be
// worth holding in one buffer when their parts are kept apart anyway.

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

}  // namespace WholeFile
