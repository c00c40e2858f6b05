/*
 * Tests of the application's start-up and quit as a whole. Each test builds a Launch, which gives
 * temporary folders with a starter program in the resources and a scripted prompt. Each then runs
 * App::Event_Open and checks the globals the open sequence fills: edit buffer, bank mirror,
 * library, catalogue and preferences. The quit tests script the yes/no answers, then check the
 * prompt's record and which files appear in the preferences folder. The remaining tests cover file
 * guards against pipes and oversized files, clipboard routing of a received dump, the launch order
 * for opening MIDI, and the layout switch on an identity reply.
 */
#include "app/AppLifecycle.h"
#include "app/DesktopStepsPort.h"
#include "app/ui/DesktopSteps.h"
#include "banks/PhantomClass.h"
#include "base/Declarations.h"
#include "base/Preferences_Module.h"
#include "editor/ui/EditX.h"
#include "library/Library_Class.h"
#include "midi/KLR_MIDI_Module.h"
#include "midi/MIDI_Module.h"
#include "midi/MidiPort.h"
#include "midi/Program_Module.h"
#include "midi/ZZZZZ.h"
#include "model/ControlMath.h"
#include "model/Declaration_Module.h"
#include "model/EditRoad.h"
#include "model/UndoClass.h"
#include "model/Zud_2_Module.h"
#include "sim/ZeruSim.h"
#include "sim/ZeruSimPort.h"
#include "support/HangGuard.h"
#include "support/SeamRecorders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <stdexcept>

namespace {
// A 4096-byte program record with its name padded to 20 characters with spaces. The first test
// expects trimName() to give "Basic Program" without the padding.
QByteArray basicProgram() {
    QByteArray b(4096, '\0');
    b.replace(195, 20, QByteArray("Basic Program       "));
    b[173] = char(120);
    b[231] = 16;
    return b;
}

// The prompt records every question it is asked and answers yes/no questions from yesNoAnswers.
// The written resource is the program the first launch loads into the edit buffer.
struct Launch {
    TempFolders folders;
    std::shared_ptr<ScriptedPrompt> prompt = ScriptedPrompt::install();
    Launch() { folders.writeResource(QStringLiteral("Basic Program.zeru5_prog"), basicProgram()); }
    // Lists only plain files in the preferences folder. An empty list proves nothing was saved.
    QStringList prefFiles() const { return QDir(folders.prefs()).entryList(QDir::Files); }
};
}  // namespace

// Checks the defaults a first launch sets up with nothing in the preferences folder and no window
// open.
TEST(AppLifecycle, FirstLaunchWithAnEmptyFolderCompletesTheOpenSequence) {
    Launch launch;
    App::Event_Open();
    EXPECT_TRUE(App::state().FailedOpenSteps.isEmpty())
        << App::state().FailedOpenSteps.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(ModelSelect::MODEL_ID, 54);
    EXPECT_EQ(Key_Piano_Module::MIDIVolume, 100);
    EXPECT_EQ(Key_Piano_Module::octave, 36);
    EXPECT_EQ(Preferences_Module::Pref_Control[0], 1);
    ASSERT_TRUE(Declaration_Module::EVL_EDIT);
    EXPECT_TRUE(Declaration_Module::EVL_EDIT->OK());
    EXPECT_EQ(Declaration_Module::EVL_EDIT->trimName(), QStringLiteral("Basic Program"));
    ASSERT_TRUE(newUpdateModule::UNDO_PARAM);
    EXPECT_EQ(newUpdateModule::UNDO_PARAM->undoCount(), 0);
    // A control's change reaches the edit buffer's own road.
    Zud_2_Module::ParV[92].setValue(55, true);
    EXPECT_EQ(Declaration_Module::EVL_EDIT->byteAt(92), 55);
    EXPECT_EQ(ModuleNew::CurParNo, 7);
    EXPECT_EQ(Declarations::QHEAD, QByteArray("\xF0\x01\x35"));
    EXPECT_EQ(Zud_2_Module::PAMP[0], 173) << "the catalogue is built";
    EXPECT_TRUE(FileH::PhC);
    ASSERT_TRUE(Declaration_Module::TX5_PROG[0][0]) << "the bank mirror is loaded with no window";
    EXPECT_TRUE(Declaration_Module::TX5_PROG[0][0]->OK());
    EXPECT_TRUE(Declaration_Module::LIVEEDIT);
    EXPECT_TRUE(launch.prefFiles().isEmpty()) << "nothing is written at start-up";
}

TEST(AppLifecycle, MissingPicturesNeverStopTheStartUp) {
    Launch launch;
    // 5000 bytes of 'x' cannot decode as a picture, yet the edit buffer and phantom bank must
    // still come up.
    launch.folders.writeResource(QStringLiteral("BackPack"), QByteArray(5000, 'x'));  // does not decode
    App::Event_Open();
    EXPECT_TRUE(Declaration_Module::EVL_EDIT && Declaration_Module::EVL_EDIT->OK());
    EXPECT_TRUE(FileH::PhC);
}

TEST(AppLifecycle, QuitAnsweredNoWritesNothingAndAsksAgain) {
    Launch launch;
    App::Event_Open();
    launch.prompt->yesNoAnswers = {false, false};
    // Both refused quits return true, unlike the false of a confirmed quit further down. Each call
    // asks again rather than remembering the earlier no.
    EXPECT_TRUE(App::QuitApp());
    EXPECT_TRUE(App::QuitApp());
    EXPECT_EQ(launch.prompt->asked.count(QStringLiteral("Are you sure you want to exit?")), 2);
    EXPECT_FALSE(Miscellenous::QUITED);
    EXPECT_TRUE(launch.prefFiles().isEmpty());
}

TEST(AppLifecycle, ConfirmedQuitAsksOnceAndSavesEverything) {
    Launch launch;
    App::Event_Open();
    EditX window;
    window.setGeometry(40, 50, 1100, 700);
    launch.prompt->yesNoAnswers = {true};
    // Closing the editor window is one way into the quit. The single yes answers it, and
    // Event_CancelClose must then let the quit through without a second question.
    EXPECT_TRUE(window.close());
    EXPECT_FALSE(App::Event_CancelClose()) << "a second way into the quit passes";
    EXPECT_EQ(launch.prompt->asked.count(QStringLiteral("Are you sure you want to exit?")), 1);
    const QStringList files = launch.prefFiles();
    for (const char* f : {"qrnklrzeru5.ini", "ZERU5_user.dat", "ZERU5_factory.dat", "duru5vur.ini", "didu5did.ini",
                          "za5phantombanks.dat", "zeru5rf.ini"})
        EXPECT_TRUE(files.contains(QString::fromLatin1(f))) << f;
    // The window width saved at quit is the 1100 set on the window.
    EXPECT_EQ(Preferences_Module::ED_WIN_W, 1100);
    EXPECT_EQ(QFileInfo(launch.folders.prefs() + QStringLiteral("/ZERU5_user.dat")).size(), 13 + 1048576 + 13);
}

TEST(AppLifecycle, UnusableMirrorFileIsKeptAsideAndTheUserTold) {
    Launch launch;
    launch.folders.writePref(QStringLiteral("ZERU5_user.dat"), QByteArray("not a bank file"));
    // The user mirror file is renamed aside with an ".unreadable-" suffix rather than deleted. The
    // user is told exactly once, and the factory data fills the user half of the mirror.
    App::Event_Open();  // no window: the open sequence itself loads the mirror
    const QStringList files = launch.prefFiles();
    EXPECT_FALSE(files.contains(QStringLiteral("ZERU5_user.dat")));
    EXPECT_EQ(files.filter(QStringLiteral("ZERU5_user.dat.unreadable-")).size(), 1);
    EXPECT_EQ(launch.prompt->asked.filter(QStringLiteral("ZERU5_user.dat")).size(), 1) << "told once";
    ASSERT_TRUE(Declaration_Module::TX5_PROG[0][0]);
    EXPECT_TRUE(Declaration_Module::TX5_PROG[0][0]->OK()) << "the user half took the factory data";
}

// A named pipe or a huge file under one of our file names never hangs the
// start-up or the quit: each is refused with a message and none is ever
// written over.
TEST(AppLifecycle, NamedPipesInTheApplicationFolderAreRefusedAndNeverWrittenOver) {
    Launch launch;
    const QStringList names = {QStringLiteral("qrnklrzeru5.ini"), QStringLiteral("ZERU5_user.dat"),
                               QStringLiteral("duru5vur.ini"), QStringLiteral("za5phantombanks.dat")};
    for (const QString& name : names)
        ASSERT_EQ(::mkfifo(QFile::encodeName(launch.folders.prefs() + QLatin1Char('/') + name).constData(), 0600), 0);
    // A file far bigger than any mirror file (sparse: nothing is written).
    const QString huge = launch.folders.prefs() + QStringLiteral("/ZERU5_factory.dat");
    {
        QFile f(huge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // 300 MiB set by resize. The file stays sparse, so the test writes no real data.
        ASSERT_TRUE(f.resize(qint64(300) * 1024 * 1024));
    }
    App::Event_Open();
    EXPECT_TRUE(App::state().FailedOpenSteps.isEmpty())
        << App::state().FailedOpenSteps.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(Declaration_Module::EVL_EDIT && Declaration_Module::EVL_EDIT->OK());
    // Quits without a question, so every file is written. Afterwards two ZERU5_factory.dat*
    // entries must exist: the new file, and the huge one kept aside at its full size.
    App::QuitWithoutQuestion();
    const QStringList bigOnes = QDir(launch.folders.prefs()).entryList({QStringLiteral("ZERU5_factory.dat*")});
    EXPECT_EQ(bigOnes.size(), 2) << "the big file is kept aside, a new one written";
    for (const QString& name : bigOnes) {
        if (name == QLatin1String("ZERU5_factory.dat")) continue;
        EXPECT_EQ(QFileInfo(launch.folders.prefs() + QLatin1Char('/') + name).size(), qint64(300) * 1024 * 1024);
    }
    const QString said = launch.prompt->asked.join(QLatin1Char('\n'));
    int pipes = 0;
    // QDir::System is needed for pipes to be listed. lstat with S_ISFIFO counts pipes without
    // following links.
    for (const QFileInfo& f : QDir(launch.folders.prefs()).entryInfoList(QDir::System | QDir::Files)) {
        struct stat st {};
        if (::lstat(QFile::encodeName(f.absoluteFilePath()).constData(), &st) == 0 && S_ISFIFO(st.st_mode)) ++pipes;
    }
    EXPECT_EQ(pipes, names.size()) << "every pipe is still there, in its place or kept aside";
    for (const QString& name : names)
        EXPECT_TRUE(said.contains(name)) << name.toStdString() << ": " << said.toStdString();
    EXPECT_TRUE(said.contains(QLatin1String("named pipe"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QLatin1String("ZERU5_factory.dat")) && said.contains(QLatin1String("larger than")))
        << said.toStdString();
}

TEST(AppLifecycle, TheLibraryIsLoadedBeforeItIsPublishedAndSavedAtQuit) {
    Launch launch;
    Library_Class saved;
    QByteArray record(4096, '\0');
    // One record in category 4, labelled "Bowed", is saved to duru5vur.ini before launch. That
    // lets the test see it loaded before PLIB is published.
    saved.AddItem(record, 4);
    saved.Cat_Label[4] = QStringLiteral("Bowed");
    launch.folders.writePref(QStringLiteral("duru5vur.ini"), saved.file_Collect());
    App::Event_Open();
    ASSERT_TRUE(NewLibrary_Module::PLIB);
    EXPECT_EQ(NewLibrary_Module::PLIB->getCatSize(4), 1);
    EXPECT_EQ(NewLibrary_Module::PLIB->Cat_Label[4], QStringLiteral("Bowed"));
    NewLibrary_Module::PLIB->AddItem(record, 5);
    launch.prompt->yesNoAnswers = {true};
    EXPECT_FALSE(App::QuitApp());
    Library_Class next;
    // A fresh library's PreLoad_Lib must find the category-5 item added after launch, so the
    // confirmed quit saved the library.
    next.PreLoad_Lib();
    EXPECT_EQ(next.getCatSize(5), 1);
}

TEST(AppLifecycle, AnEditBufferAskedForTheClipboardLandsThere) {
    Launch launch;
    App::Event_Open();
    QRN_program received;
    received.SetData(basicProgram());
    received.SetNameA(QStringLiteral("From the synth"));
    // With WRITE_ADD_toCOPY set, an edit-buffer dump goes into the library's COPY list. COPY_COUNT
    // goes from nothing to 1.
    MidiTransport::state().WRITE_ADD_toCOPY = true;
    Program_Module::Panel_Dump(ZZZZZ::Format_Z5_program_Edit(received));
    ASSERT_EQ(NewLibrary_Module::PLIB->COPY_COUNT, 1);
    EXPECT_EQ(NewLibrary_Module::PLIB->COPY[0]->trimName(), QStringLiteral("From the synth"));
}

TEST(AppLifecycle, OpeningWidthFollowsTheScreen) {
    // The cases show widths of 1254 and up giving 1254, 1253 giving 1024, and 1200 and 1024 kept
    // as they are.
    EXPECT_EQ(EditX::openingWidth(1200), 1200);
    EXPECT_EQ(EditX::openingWidth(1254), 1254);
    EXPECT_EQ(EditX::openingWidth(1920), 1254);
    EXPECT_EQ(EditX::openingWidth(1253), 1024);
    EXPECT_EQ(EditX::openingWidth(1024), 1024);
}

// Notes the first paint of the widget it watches, as it happens.
struct PaintSeen : QObject {
    bool painted = false;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) painted = true;
        // Returns false so the paint still reaches the widget; the filter only watches.
        return false;
    }
};

TEST(AppLifecycle, AtLaunchMidiOpensLastAfterTheMainWindowsFirstPaint) {
    Launch launch;
    int clients = 0;
    bool openedAfterPaint = false;
    PaintSeen seen;
    class CountedClients final : public MidiPorts::ClientSource {
    public:
        CountedClients(int& clients, bool& openedAfterPaint, const PaintSeen& seen)
            : clients_(clients), openedAfterPaint_(openedAfterPaint), seen_(seen) {}
        // Counts each attempt to open MIDI and records whether the paint had happened by then. It
        // returns nullptr, so no real client is opened.
        std::unique_ptr<MidiClient> makeClient() override {
            ++clients_;
            openedAfterPaint_ = seen_.painted;
            return nullptr;
        }

    private:
        int& clients_;
        bool& openedAfterPaint_;
        const PaintSeen& seen_;
    } counted(clients, openedAfterPaint, seen);
    const Registration midiPorts = MidiPorts::clientSource.install(counted);
    App::WindowFirst = true;
    App::Event_Open();
    EXPECT_TRUE(App::state().FailedOpenSteps.isEmpty());
    EditX window;
    window.surface()->installEventFilter(&seen);
    // Arms the MIDI opening for the surface's first paint. The processEvents before show() proves
    // nothing opens while the window is unpainted.
    DesktopSteps::openMidiAfterFirstPaint(*window.surface());
    QCoreApplication::processEvents();
    EXPECT_EQ(clients, 0) << "nothing opened before the window is painted";
    window.show();
    // Waits in 50 ms rounds for the first client, up to kHangGuardMs, so a missing paint fails the
    // test instead of hanging it.
    for (QDeadlineTimer deadline(kHangGuardMs); clients == 0 && !deadline.hasExpired();)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(clients, 1);
    EXPECT_TRUE(openedAfterPaint);
}

// The desktop's steps run inside the open steps of their names, in the
// sequence's order; one that fails is named and the later ones still run.
TEST(AppLifecycle, DesktopStepsRunInOrderAndAFailureStopsNoLaterStep) {
    // The curtain step throws and the knob-picture step succeeds. The expected calls show both ran
    // in order, and FailedOpenSteps names only the one that threw.
    class Recorder : public DesktopStepsPort {
    public:
        QStringList calls;
        void makeCurtain() override {
            calls << "curtain";
            throw std::runtime_error("no curtain");
        }
        bool loadKnobPictures(bool) override {
            calls << "knob pictures";
            return true;
        }
    };
    Launch launch;
    Recorder steps;
    const Registration reg = App::desktopStepsPort.install(steps);
    App::Event_Open();
    EXPECT_EQ(steps.calls, QStringList({"curtain", "knob pictures"}));
    EXPECT_EQ(App::state().FailedOpenSteps, QStringList{"curtain"});
    EXPECT_TRUE(Declaration_Module::EVL_EDIT && Declaration_Module::EVL_EDIT->OK());
    EXPECT_TRUE(Declaration_Module::TX5_PROG[0][0]);
}

TEST(AppLifecycle, TheInstrumentsIdentityReplySwitchesTheRunningEditorsLfoLayout) {
    Launch launch;
    App::Event_Open();
    // The editor zoom is set to 1.5 before the window is built, so the relaid panel must keep that
    // zoom. It is put back to 1.0 at the end because it is a global.
    Group_Module::ScaleEdit = 1.5f;
    EditX window;
    ASSERT_EQ(ModelSelect::MODEL_ID, 54);
    const QrNVirCont& moved = Zud_2_Module::ParV[64];
    const float moduleLeft = moved.mLeft(), moduleTop = moved.mTop();

    // The keyboard answers the inquiry; its reply comes in through the input parser.
    ZeruSim keyboard(ZeruSim::Form::Keyboard);
    // The simulated keyboard's replies go into the same SysexFilter that real MIDI input uses.
    // Clearing the output after Poll keeps later tests off the simulator.
    keyboard.setReplySink([](const QByteArray& m, int) { MIDI_Module::SysexFilter(m); });
    MidiPorts::setOutput(std::make_shared<ZeruSimPort>(keyboard));
    MIDI_Module::Poll();
    MidiPorts::setOutput(nullptr);

    // The model id must go from 54 to 53, and control 64's unscaled place must move. Its scaled
    // place must equal the new place times 1.5.
    EXPECT_EQ(ModelSelect::MODEL_ID, 53);
    EXPECT_NE(std::make_pair(moved.mLeft(), moved.mTop()), std::make_pair(moduleLeft, moduleTop))
        << "the keyboard's LFO places differ";
    // The LFO panel took the new places at the editor's zoom.
    EXPECT_EQ(moved.ScaleP(), 1.5f);
    EXPECT_EQ(moved.Left(), ControlMath::scaled(1.5f, moved.mLeft()));
    EXPECT_EQ(moved.Top(), ControlMath::scaled(1.5f, moved.mTop()));
    Group_Module::ScaleEdit = 1.0f;
}
