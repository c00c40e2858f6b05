#include "base/Seams.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace Seams {
namespace {

// Headless defaults: a question is never answered Yes, nothing is chosen.
class QuietPrompt final : public Prompt {
public:
    bool askYesNo(const QString&) override { return false; }
    int askThreeButton(const QString&, ThreeButtons) override { return 0; }
    void message(const QString&) override {}
};
class QuietMenus final : public Menus {
public:
    int popup(const std::vector<MenuItem>&, int) override { return -1; }
};
class QuietDialogs final : public FileDialogs {
public:
    QString openFile(const QString&, const std::vector<FileFilter>&) override { return {}; }
    QString saveFile(const QString&, const QString&, const std::vector<FileFilter>&) override { return {}; }
};
class FixedScreen final : public Screen {
public:
    QSize availableSize() override { return {1280, 800}; }
};
class NoWeb final : public WebPages {
public:
    void open(const QString&) override {}
};

template <class T, class Default>
struct Slot {
    std::shared_ptr<T> current;
    T& get() {
        if (!current) current = std::make_shared<Default>();
        return *current;
    }
};

Slot<Prompt, QuietPrompt> g_prompt;
Slot<Menus, QuietMenus> g_menus;
Slot<FileDialogs, QuietDialogs> g_dialogs;
Slot<Screen, FixedScreen> g_screen;
Slot<WebPages, NoWeb> g_web;

}  // namespace

Prompt& prompt() { return g_prompt.get(); }
Menus& menus() { return g_menus.get(); }
FileDialogs& fileDialogs() { return g_dialogs.get(); }
Screen& screen() { return g_screen.get(); }
WebPages& webPages() { return g_web.get(); }

void install(std::shared_ptr<Prompt> p) { g_prompt.current = std::move(p); }
void install(std::shared_ptr<Menus> m) { g_menus.current = std::move(m); }
void install(std::shared_ptr<FileDialogs> d) { g_dialogs.current = std::move(d); }
void install(std::shared_ptr<Screen> s) { g_screen.current = std::move(s); }
void install(std::shared_ptr<WebPages> w) { g_web.current = std::move(w); }

QString preferencesFolder() {
    const QByteArray env = qgetenv("ZERU5_PREFS_DIR");
    if (!env.isEmpty()) return QDir::cleanPath(QString::fromLocal8Bit(env));
    // On Linux this is the XDG config home.
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir::cleanPath(base + QStringLiteral("/Corvane"));
}

QString resourcesFolder() {
    const QByteArray env = qgetenv("ZERU5_RESOURCES");
    if (!env.isEmpty()) return QDir::cleanPath(QString::fromLocal8Bit(env));
    QString exeDir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    return resourcesFolderBeside(exeDir);
}

QString resourcesFolderBeside(const QString& exeDir) {
    const QString installed = QDir::cleanPath(exeDir + QStringLiteral("/../share/zeru5-editor/Resources"));
    if (QFileInfo(installed).isDir()) return installed;
    return QDir::cleanPath(exeDir + QStringLiteral("/../Resources"));
}

}  // namespace Seams
