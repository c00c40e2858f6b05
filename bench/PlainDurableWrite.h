#pragma once
// The reference for the durable saves: the bytes, already in one buffer,
// written to a temporary by one write, synced and renamed over the target.
// No check of ours and no copy: what any careful writer must at least pay.
#include <fcntl.h>
#include <unistd.h>
#include <QByteArray>
#include <cstdio>

inline bool plainDurableWrite(const QByteArray& target, const QByteArray& bytes) {
    const QByteArray temporary = target + ".tmp";
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = fd >= 0;
    for (qsizetype done = 0; ok && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        ok = n > 0;
        done += n;
    }
    ok = ok && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    return ok && ::rename(temporary.constData(), target.constData()) == 0;
}
