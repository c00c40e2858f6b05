/*
 * Tracks files that must not be written over, keyed by absolute path, and sends messages for the
 * user either to the prompt seam or into a collector. An unreadable read and an explicit hold both
 * add an entry; a successful move aside or a successful write removes it. A write checks the hold
 * first and refuses with its reason only while the file still exists, so a held file that has
 * vanished can be written anew. All of this state is module-wide and cleared by the state reset.
 */
#include "base/UserFile.h"

#include "base/Seams.h"
#include "base/StateReset.h"

#include <QFileInfo>
#include <QHash>

namespace UserFile {
namespace {

struct Hold {
    QString reason;
    // Set when a move aside failed; a later setAside for the same path then says nothing.
    bool told = false;
};
QHash<QString, Hold> g_held;  // by absolute path
bool g_collecting = false;
QStringList g_collected;

StateReset::Entry resetMe{"UserFile", [] {
                              g_held.clear();
                              g_collecting = false;
                              g_collected.clear();
                          }};

// A relative and an absolute spelling of one file share one entry; symbolic links are not
// resolved.
QString key(const QString& path) { return QFileInfo(path).absoluteFilePath(); }

}  // namespace

WholeFile::ReadResult read(const QString& path, qint64 largest) {
    WholeFile::ReadResult r = WholeFile::read(path, largest);
    if (r.unreadable()) hold(path, r.error);
    return r;
}

void hold(const QString& path, const QString& reason) {
    if (path.isEmpty()) return;
    g_held[key(path)].reason = reason.isEmpty() ? QStringLiteral("unreadable") : reason;
}

void release(const QString& path) {
    if (!path.isEmpty()) g_held.remove(key(path));
}

bool isHeld(const QString& path) { return !path.isEmpty() && g_held.contains(key(path)); }

QString heldReason(const QString& path) {
    if (!isHeld(path) || !QFileInfo::exists(path)) return {};
    return g_held.value(key(path)).reason;
}

QString moveAside(const QString& path) {
    const QString aside = WholeFile::keepAside(path);
    if (!aside.isEmpty()) release(path);
    return aside;
}

QString setAside(const QString& path, const QString& reason, const std::function<QString(const QString&)>& text) {
    hold(path, reason);
    // Read before moveAside, because a successful move erases the entry.
    const bool told = g_held.value(key(path)).told;
    const QString aside = moveAside(path);
    // A file left in place stays held; the user heard about it already.
    if (aside.isEmpty()) g_held[key(path)].told = true;
    if (!told && text) tell(text(aside));
    return aside;
}

bool write(const QString& path, const QByteArray& bytes, QString* error) {
    return write(path, std::vector<QByteArrayView>{bytes}, error);
}

bool write(const QString& path, const std::vector<QByteArrayView>& pieces, QString* error) {
    const QString held = heldReason(path);
    if (!held.isEmpty()) {
        if (error) *error = held;
        return false;
    }
    if (!WholeFile::writeAtomic(path, pieces, error)) return false;
    release(path);
    return true;
}

void tell(const QString& text) {
    if (g_collecting) {
        g_collected << text;
        return;
    }
    Seams::prompt().message(text);
}

void beginCollecting() {
    g_collecting = true;
    g_collected.clear();
}

QStringList endCollecting() {
    g_collecting = false;
    QStringList out;
    out.swap(g_collected);
    return out;
}

}  // namespace UserFile
