#pragma once
// Where each kind of file was last taken from or put: the open and save
// dialogs start there, so a user who keeps programs in one folder and SysEx
// dumps in another is not walked back to the folder the program started in
// at every dialog. A kind is told by its dialog's file types. The folders
// live in "zeru5folders.ini" in the application folder, one "kind=folder"
// line each, written whenever one changes.

#include <QHash>
#include <QString>
#include <vector>

namespace Seams {
struct FileFilter;
}

namespace DialogFolders {

QString fileName();
// The kind of the files a dialog with these file types offers.
QString kindOf(const std::vector<Seams::FileFilter>& filters);

// The folder a dialog for the kind starts in: where its last file was, or
// firstFolder() while the kind has none (or its folder has gone).
QString folderFor(const QString& kind);
// Where every kind starts before its first use: the user's documents
// folder, or home where there is none. Left to the platform, a new kind's
// dialog would open wherever the last dialog of any kind had been.
QString firstFolder();
// A file of the kind was chosen: its folder is the kind's from now on.
void remember(const QString& kind, const QString& chosenFile);

struct State {
    QHash<QString, QString> folders;  // by kind
    bool loaded = false;              // the file was read this run

    void init() {}
    void reset() {
        folders.clear();
        loaded = false;
    }
};
State& state();

}  // namespace DialogFolders
