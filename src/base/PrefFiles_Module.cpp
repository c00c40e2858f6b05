#include "base/PrefFiles_Module.h"

#include "base/Seams.h"
#include "base/StateReset.h"
#include "base/UserFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace PrefFiles_Module {
namespace {

QString g_lastError;
StateReset::Entry resetMe{"PrefFiles_Module", [] { g_lastError.clear(); }};

// Why an existing file may not be written over: the reason it was held for,
// or what stops it being read right now (a folder, a named pipe, a file we
// may not open), asked without ever blocking on it; "" when nothing does.
QString unreadableReason(const QString& path) {
    if (const QString held = UserFile::heldReason(path); !held.isEmpty()) return held;
    const WholeFile::ReadResult r = WholeFile::read(path, LargestSettingsFile);
    if (r.unreadable()) return r.error;
    // Held, though moved or gone since: still kept from being written over.
    return UserFile::isHeld(path) ? QStringLiteral("unreadable") : QString();
}

// A settings file found unreadable is moved aside only when it would be
// written over, so the user keeps it even when defaults replaced it.
bool writeGuardedImpl(const QString& path, const QByteArray& bytes, QString* error) {
    if (path.isEmpty()) {
        *error = QStringLiteral("no file name");
        return false;
    }
    if (const QString why = unreadableReason(path); !why.isEmpty()) {
        const QString aside = UserFile::moveAside(path);
        if (aside.isEmpty()) {
            *error = QStringLiteral("it could not be read (%1) and could not be moved aside, so it was left as it is")
                         .arg(why);
            return false;
        }
        tellUser(QStringLiteral("\"%1\" could not be read (%2); it was kept as \"%3\" so that it is not written over.")
                     .arg(QFileInfo(path).fileName(), why, QFileInfo(aside).fileName()));
    }
    return UserFile::write(path, bytes, error);
}

}  // namespace

QString FILE_SEP() { return QStringLiteral("/"); }

QString app_Pref_Path() {
    const QString folder = Seams::preferencesFolder();
    if (folder.isEmpty()) return {};
    return QFileInfo(folder).absolutePath() + FILE_SEP();
}

QString PREFER_FOLDER() {
    const QString folder = Seams::preferencesFolder();
    if (folder.isEmpty()) return {};
    return folder + FILE_SEP();
}

QString app_App_Path() { return PREFER_FOLDER(); }

WholeFile::ReadResult readGuarded(const QString& path, qint64 largest) { return UserFile::read(path, largest); }

bool wasUnreadable(const QString& path) { return UserFile::isHeld(path); }

QString refuse(const QString& path, const QString& what, const QString& reason) {
    return UserFile::setAside(path, reason, [&](const QString& aside) {
        return QStringLiteral("The %1 %2 could not be used (%3). ").arg(what, path, reason) +
               (aside.isEmpty() ? QStringLiteral("It was left in place and will not be overwritten.")
                                : QStringLiteral("It was kept as %1.").arg(aside));
    });
}

QString lastWriteError() { return g_lastError; }

bool writeGuarded(const QString& path, const QByteArray& bytes, QString* error) {
    QString why;
    const bool ok = writeGuardedImpl(path, bytes, &why);
    g_lastError = ok ? QString() : why;
    if (error) *error = g_lastError;
    return ok;
}

QByteArray Load_PREFER(const QString& fileName) {
    const QString folder = PREFER_FOLDER();
    if (folder.isEmpty() || fileName.isEmpty()) return {};
    const WholeFile::ReadResult r = readGuarded(folder + fileName, LargestSettingsFile);
    return r.ok() ? r.bytes : QByteArray();
}

bool Save_PREFER(const QString& fileName, const QByteArray& data) {
    const QString folder = PREFER_FOLDER();
    if (folder.isEmpty() || fileName.isEmpty()) return false;
    return writeGuarded(folder + fileName, data);
}

void tellUser(const QString& text) { UserFile::tell(text); }
void beginCollecting() { UserFile::beginCollecting(); }
QStringList endCollecting() { return UserFile::endCollecting(); }

QString path_Preferences() { return PrefFiles_Module::PREFER_FOLDER(); }

std::optional<QByteArray> Preference_File_Load_Bin(const QString& fileName) {
    const QString folder = path_Preferences();
    // Shorter than any real folder path: no usable folder.
    if (folder.size() < 6 || fileName.isEmpty()) return QByteArray();
    const WholeFile::ReadResult r = PrefFiles_Module::readGuarded(folder + fileName, LargestSettingsFile);
    if (r.unreadable()) return std::nullopt;
    return r.bytes;
}

bool Preference_File_Save_Bin(const QString& fileName, const QByteArray& data) {
    const QString folder = path_Preferences();
    if (folder.size() < 6 || fileName.isEmpty()) return false;
    return PrefFiles_Module::writeGuarded(folder + fileName, data);
}

}  // namespace PrefFiles_Module
