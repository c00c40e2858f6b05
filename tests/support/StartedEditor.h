#pragma once
// The editor started as main starts it: the composition root the test main
// installed, App::Event_Open, the main window, and MIDI as after its first
// paint, with recorders where main has the desktop and memory ports where it
// has the real ones.
#include "app/AppLifecycle.h"
#include "app/ui/DesktopSteps.h"
#include "base/Seams.h"
#include "editor/ui/EditX.h"
#include "midi/MemoryMidi.h"
#include "model/Declaration_Module.h"
#include "model/QRN_program.h"
#include "support/HangGuard.h"
#include "support/SeamRecorders.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QCoreApplication>
#include <QTimer>
#include <functional>
#include <memory>

struct StartedEditor {
    TempFolders folders;
    std::shared_ptr<ScriptedPrompt> prompt = ScriptedPrompt::install();
    std::shared_ptr<ScriptedMenus> menus = ScriptedMenus::install();
    std::shared_ptr<ScriptedDialogs> dialogs = ScriptedDialogs::install();
    std::shared_ptr<FixedScreenSize> screen = FixedScreenSize::install({1920, 1080});
    Registration web = Seams::install(std::make_shared<Seams::WebPages>());
    MemoryMidiServer midi;
    Registration midiPorts = midi.install();
    std::unique_ptr<EditX> window;

    // When MIDI opens: at once, as though the window had been painted, or
    // as main opens it, at the window's first paint (the case shows the
    // window and waits for App::state().midiOpened).
    enum class MidiOpens { AtOnce, AtFirstPaint };

    StartedEditor() : StartedEditor([](const TempFolders&) {}) {}
    // prepare puts into the folders what the open sequence should find there;
    // the editor opens on a screen whose available area is screenSize, and
    // on the ports `ports` gives (a real MIDI server) when there are some.
    explicit StartedEditor(const std::function<void(const TempFolders&)>& prepare, QSize screenSize = {1920, 1080},
                           std::shared_ptr<MidiPorts::ClientSource> ports = nullptr,
                           MidiOpens opens = MidiOpens::AtOnce) {
        screen->size = screenSize;
        // The in-memory ports' send queues never give up unless a case stalls them.
        midi.budget.giveUpMs = kBeyondGuardMs;
        if (ports) midiPorts = MidiPorts::clientSource.install(std::move(ports));
        prepare(folders);
        App::WindowFirst = true;
        App::Event_Open();
        window = std::make_unique<EditX>();
        if (opens == MidiOpens::AtFirstPaint)
            DesktopSteps::openMidiAfterFirstPaint(*window->surface());
        else
            App::Event_OpenMidi();  // what the window's first paint starts
    }
    ~StartedEditor() { App::WindowFirst = false; }

    static void choose(QWidget& w, const QString& name) {
        QList<QAction*> found = w.findChildren<QAction*>(name);
        ASSERT_FALSE(found.isEmpty()) << name.toStdString();
        found.first()->trigger();
    }
    // The event loop, as main runs it, until the editor quits: the loop's
    // code, or 1 when it is still running after guardMs (a guard against a
    // hang only, far beyond what the quit needs).
    static int runUntilQuit(int guardMs = 60000) {
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        guard.start(guardMs);
        return QCoreApplication::exec();
    }
    // A program file of the mirror's first program under another name.
    QString programFile(const QString& name) const {
        QRN_program p;
        p.CopyFrom(*Declaration_Module::TX5_PROG[0][0]);
        p.SetNameA(name);
        const QString path = folders.prefs() + QStringLiteral("/one.zeru5_prog");
        folders.writePref(QStringLiteral("one.zeru5_prog"), p.Data);
        return path;
    }
};
