#pragma once
// Recorders that stand in for the desktop seams in tests: they answer from a
// script and remember what they were asked. Each is installed while the
// pointer install() gives lives; then the seam installed before it is back.

#include "base/Seams.h"
#include "base/ViewHooks.h"
#include "model/EditRoad.h"
#include "model/ParameterEvents.h"

#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

class ScriptedPrompt : public Seams::Prompt {
public:
    std::deque<bool> yesNoAnswers;                  // popped per question; No when empty
    std::deque<int> threeButtonAnswers;             // popped per question; Cancel when empty
    QStringList asked;                              // every text shown, in order
    std::vector<Seams::ThreeButtons> buttonsShown;  // per three-button question
    // Runs once, while the next question or message is open (as the
    // question's own event loop would run timers and MIDI input).
    std::function<void()> whileOpen;

    bool askYesNo(const QString& text) override;
    int askThreeButton(const QString& text, Seams::ThreeButtons buttons) override;
    void message(const QString& text) override;

    [[nodiscard]] static std::shared_ptr<ScriptedPrompt> install();

private:
    Registration seam_;
};

class ScriptedMenus : public Seams::Menus {
public:
    std::deque<int> answers;  // tags popped per menu; -1 when empty
    std::vector<std::vector<Seams::MenuItem>> shown;
    std::vector<int> offsets;       // the x offset of every menu shown
    std::vector<QPoint> positions;  // where each menu shown at a position was put
    int popup(const std::vector<Seams::MenuItem>& items, int xOffset = 0) override;
    int popupAt(const std::vector<Seams::MenuItem>& items, QPoint at) override;
    [[nodiscard]] static std::shared_ptr<ScriptedMenus> install();

private:
    Registration seam_;
};

class ScriptedDialogs : public Seams::FileDialogs {
public:
    std::deque<QString> answers;  // paths popped per dialog; cancelled when empty
    QStringList titles;
    QStringList startedIn;  // per dialog: the open dialog's folder, the save dialog's suggested path
    // Runs with each path answered, after the dialog closed and before its
    // caller goes on (a file removed in between, for instance).
    std::function<void(const QString&)> whenAnswered;
    QString openFile(const QString& title, const std::vector<Seams::FileFilter>& filters,
                     const QString& folder) override;
    QString saveFile(const QString& title, const QString& suggestedName,
                     const std::vector<Seams::FileFilter>& filters) override;
    [[nodiscard]] static std::shared_ptr<ScriptedDialogs> install();

private:
    Registration seam_;
};

class FixedScreenSize : public Seams::Screen {
public:
    QSize size{1280, 800};
    QPoint origin{0, 0};  // where the available area starts (below a top bar)
    QRect availableGeometry() override { return {origin, size}; }
    // The frame a window manager puts around a window once it is on the
    // screen (none is known before); unset, the platform's own frame.
    std::optional<QMargins> frame;
    QMargins frameMargins(const QWindow& window) override;
    [[nodiscard]] static std::shared_ptr<FixedScreenSize> install(QSize s);

private:
    Registration seam_;
};

class RecordingView : public ViewHooks {
public:
    std::vector<int> parametersShown;
    int programShown = 0;
    std::vector<int> banksRefreshed;
    QStringList statuses;
    Registration heard = ParameterEvents::subscribe([this](int index, int) {
        if (EditRoad::onVoicePanel(index)) parametersShown.push_back(index);
    });
    void showProgram() override { ++programShown; }
    void refreshBankGrids(int bank) override { banksRefreshed.push_back(bank); }
    void showStatus(const QString& text) override { statuses << text; }
    // Installed while the recorder lives.
    static std::shared_ptr<RecordingView> install();

private:
    Registration joined_;
};

// A fresh preferences folder and Resources folder for one test, pointed to by
// ZERU5_PREFS_DIR and ZERU5_RESOURCES while the object lives.
class TempFolders {
public:
    TempFolders();
    ~TempFolders();
    QString prefs() const { return prefsDir.path(); }
    QString resources() const { return resourcesDir.path(); }
    void writeResource(const QString& name, const QByteArray& bytes) const;
    void writePref(const QString& name, const QByteArray& bytes) const;

private:
    QTemporaryDir prefsDir, resourcesDir;
    QByteArray oldPrefs, oldResources;
};

// A fresh home folder, without a documents folder until documents() makes
// one, for HOME and the desktop's settings while the object lives: the
// user's own folders never decide where a test's dialog starts.
class TempHome {
public:
    TempHome();
    ~TempHome();
    QString path() const { return home.path(); }
    QString documents() const;  // made on first call

private:
    QTemporaryDir home;
    QByteArray oldHome, oldConfig;
    bool hadHome, hadConfig;
};
