#include "SeamRecorders.h"

#include "base/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QWindow>
#include <utility>

namespace {
// The hook is cleared before it runs, so it runs once per setting. A hook that prompts again does
// not run itself a second time, while one it sets anew survives.
void runWhileOpen(std::function<void()>& hook) {
    if (auto run = std::exchange(hook, nullptr)) run();
}
}  // namespace

// The hook runs after the question is recorded and before an answer is taken, so it acts while the
// prompt is still pending. With no answer queued, the answer is no.
bool ScriptedPrompt::askYesNo(const QString& text) {
    asked << text;
    runWhileOpen(whileOpen);
    if (yesNoAnswers.empty()) return false;
    bool a = yesNoAnswers.front();
    yesNoAnswers.pop_front();
    return a;
}

// Works like askYesNo, and with no answer queued it returns 0.
int ScriptedPrompt::askThreeButton(const QString& text, Seams::ThreeButtons buttons) {
    asked << text;
    buttonsShown.push_back(buttons);
    runWhileOpen(whileOpen);
    if (threeButtonAnswers.empty()) return 0;
    int a = threeButtonAnswers.front();
    threeButtonAnswers.pop_front();
    return a;
}

void ScriptedPrompt::message(const QString& text) {
    asked << text;
    runWhileOpen(whileOpen);
}

std::shared_ptr<ScriptedPrompt> ScriptedPrompt::install() {
    auto p = std::make_shared<ScriptedPrompt>();
    p->seam_ = Seams::promptPort.install(*p);
    return p;
}

// offsets stays parallel to shown, one entry per popup. With no answer queued the result is -1.
int ScriptedMenus::popup(const std::vector<Seams::MenuItem>& items, int xOffset) {
    shown.push_back(items);
    offsets.push_back(xOffset);
    if (answers.empty()) return -1;
    int a = answers.front();
    answers.pop_front();
    return a;
}

// No offset is passed, so popup uses its own default for xOffset.
int ScriptedMenus::popupAt(const std::vector<Seams::MenuItem>& items, QPoint at) {
    positions.push_back(at);
    return popup(items);
}

std::shared_ptr<ScriptedMenus> ScriptedMenus::install() {
    auto m = std::make_shared<ScriptedMenus>();
    m->seam_ = Seams::menusPort.install(*m);
    return m;
}

// The filters are ignored. whenAnswered gets the path after it has left the queue and before the
// caller does.
QString ScriptedDialogs::openFile(const QString& title, const std::vector<Seams::FileFilter>&, const QString& folder) {
    titles << title;
    startedIn << folder;
    if (answers.empty()) return {};
    QString a = answers.front();
    answers.pop_front();
    if (whenAnswered) whenAnswered(a);
    return a;
}

QString ScriptedDialogs::saveFile(const QString& title, const QString& suggested,
                                  const std::vector<Seams::FileFilter>& f) {
    // The suggested name is recorded in startedIn as if it were the starting folder.
    return openFile(title, f, suggested);
}

std::shared_ptr<ScriptedDialogs> ScriptedDialogs::install() {
    auto d = std::make_shared<ScriptedDialogs>();
    d->seam_ = Seams::fileDialogsPort.install(*d);
    return d;
}

// With no frame set, these are the window's own margins. With one set, it applies only while the
// window is visible and is empty before that.
QMargins FixedScreenSize::frameMargins(const QWindow& window) {
    if (!frame) return window.frameMargins();
    return window.isVisible() ? *frame : QMargins();
}

std::shared_ptr<FixedScreenSize> FixedScreenSize::install(QSize s) {
    auto f = std::make_shared<FixedScreenSize>();
    f->size = s;
    f->seam_ = Seams::screenPort.install(*f);
    return f;
}

std::shared_ptr<RecordingView> RecordingView::install() {
    auto v = std::make_shared<RecordingView>();
    v->joined_ = View::port.install(*v);
    return v;
}

TempFolders::TempFolders() : oldPrefs(qgetenv("ZERU5_PREFS_DIR")), oldResources(qgetenv("ZERU5_RESOURCES")) {
    qputenv("ZERU5_PREFS_DIR", prefsDir.path().toLocal8Bit());
    qputenv("ZERU5_RESOURCES", resourcesDir.path().toLocal8Bit());
}

TempFolders::~TempFolders() {
    qputenv("ZERU5_PREFS_DIR", oldPrefs);
    qputenv("ZERU5_RESOURCES", oldResources);
}

TempHome::TempHome()
    : oldHome(qgetenv("HOME")),
      oldConfig(qgetenv("XDG_CONFIG_HOME")),
      hadHome(qEnvironmentVariableIsSet("HOME")),
      hadConfig(qEnvironmentVariableIsSet("XDG_CONFIG_HOME")) {
    // hadHome tells an unset HOME from an empty one, so the destructor can unset it again.
    qputenv("HOME", home.path().toLocal8Bit());
    // An empty settings folder: no list of the desktop's named folders, so
    // the documents folder is the one under HOME.
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toLocal8Bit());
}

TempHome::~TempHome() {
    if (hadHome)
        qputenv("HOME", oldHome);
    else
        qunsetenv("HOME");
    if (hadConfig)
        qputenv("XDG_CONFIG_HOME", oldConfig);
    else
        qunsetenv("XDG_CONFIG_HOME");
}

QString TempHome::documents() const {
    const QString d = home.path() + QStringLiteral("/Documents");
    // The folder is made on each call, and mkpath also succeeds when it already exists.
    QDir().mkpath(d);
    return d;
}

static void writeFile(const QString& path, const QByteArray& bytes) {
    // A file that cannot be opened is left unwritten, with no report.
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

// A shipped file is replaced as an installer does, by renaming a new one
// over it: the editor maps the files it has opened, and a rewrite in place
// would change bytes it still serves.
void TempFolders::writeResource(const QString& name, const QByteArray& bytes) const {
    WholeFile::writeAtomic(resourcesDir.path() + QLatin1Char('/') + name, bytes);
}

void TempFolders::writePref(const QString& name, const QByteArray& bytes) const {
    writeFile(prefsDir.path() + QLatin1Char('/') + name, bytes);
}
