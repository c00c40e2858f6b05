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

// The folder a dialog for the kind starts in; "" when none is known yet
// (the platform's choice).
QString folderFor(const QString& kind);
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
