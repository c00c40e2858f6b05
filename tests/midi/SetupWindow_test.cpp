// The MIDI set-up window over the in-memory MIDI server, with the simulated
// instrument on its own ports: the port search, the port lists, the
// controller input, Reset, the views and the small controls.

#include "TransportFixture.h"

#include "globals/Global_Module.h"
#include "midi/KLR_MIDI_Module.h"
#include "midi/MIDI_OSX_Module.h"
#include "midi/MemoryMidi.h"
#include "midi/MidiSetup.h"
#include "midi/TransportPorts.h"
#include "midi/ui/MIDI_IO.h"
#include "model/Declaration_Module.h"
#include "model/Zud_2_Module.h"
#include "sim/ZeruSim.h"
#include "support/SeamRecorders.h"

using namespace MIDI_Module;

namespace {
// One name serves as both a destination and a source, so the simulated instrument listens and
// answers on ports that share a name, and the saved settings in openOnInstrument name it for both
// input and output.
const QString kInstrument = QStringLiteral("ZERU 5:ZERU 5 MIDI 1");
const QString kKeys = QStringLiteral("Keys:Keys MIDI 1");
const QString kPads = QStringLiteral("Pads:Pads MIDI 1");
// The exact message whose deliveries to the instrument's input inquiries() counts; the tests
// compare those counts before and after each step.
const QByteArray kInquiry = QByteArray::fromHex("F07E7F0601F7");

// Each test gets a fresh in-memory server with the instrument's two ports, one more destination
// and two more sources (Keys, then Pads), so the input lists hold three names and the output list
// two.
class SetupWindow : public ::testing::Test {
protected:
    // The server is installed and its ports added before any test opens the layer, because the
    // layer's first look lists whatever the server holds at that moment.
    void SetUp() override {
        MIDI_Module::resetInput();
        MidiTransport::state().MACX = true;
        Declarations::GONOT = false;
        MidiTransport::state().MIDI_CH = 0;
        ModelSelect::MODEL_ID = 54;
        Zud_2_Module::Load_D12_Parameters();
        MidiTransport::state().MIDI_IN_STRING.clear();
        MidiTransport::state().MIDI_OUT_STRING.clear();
        MidiTransport::state().MIDI_KBD_STRING.clear();
        midiPorts = server.install();
        simIn = server.addDestination(kInstrument, [this](const QByteArray& m) { sim.receive(m); });
        simOut = server.addSource(kInstrument);
        server.addDestination(QStringLiteral("Synth:Synth In"));
        server.addSource(kKeys);
        server.addSource(kPads);
        sim.setReplySink([this](const QByteArray& m, int) { server.sendFromSource(simOut, m); });
        joined = MIDI_IO_Links::install();
        settingsFile = MIDI_Module::settingsPort.install(settings);
        menus = ScriptedMenus::install();
    }
    // The window goes first, then the layer, and the server's registration is released last.
    void TearDown() override {
        if (MIDI_IO::exists()) delete MIDI_IO::instance();
        MIDI_OSX_Module::KillMIDI_OSX();
        midiPorts.release();
    }
    // The layer open on the instrument's ports, the window showing them.
    MIDI_IO* openOnInstrument() {
        // The order is input, output, controller, matching the indices Settings reads on "R": both
        // of the instrument's ports are set and the controller is left empty.
        saved = {kInstrument, kInstrument, QString()};
        MIDI_OSX_Module::Initialize_MIDI_OSX();
        MIDI_IO* w = MIDI_IO::instance();
        w->ActivateMe();
        return w;
    }
    // Counts how many times the inquiry reached the instrument. Inquiries sent to the other
    // output, "Synth:Synth In", are not counted.
    int inquiries() const { return int(server.messagesDeliveredTo(simIn).count(kInquiry)); }
    bool controllerConnected() const { return MIDI_OSX_Module::state().MIDIOSXPortKbd != nullptr; }

    MemoryMidiServer server;
    Registration midiPorts;
    ZeruSim sim;
    int simIn = 0, simOut = 0;
    // Declared before settings, which binds a reference to it, so it is built first in member
    // order.
    std::array<QString, 3> saved;
    std::shared_ptr<ScriptedMenus> menus;

    // The settings file, kept in memory: what a close writes, the next open reads.
    struct Settings : MidiSettingsPort {
        std::array<QString, 3>& saved;
        explicit Settings(std::array<QString, 3>& s) : saved(s) {}
        bool readWriteMidiSettings(const QString& rw) override {
            if (rw == "W")
                saved = {MidiTransport::state().MIDI_IN_STRING, MidiTransport::state().MIDI_OUT_STRING,
                         MidiTransport::state().MIDI_KBD_STRING};
            else if (rw == "R") {
                MidiTransport::state().MIDI_IN_STRING = saved[0];
                MidiTransport::state().MIDI_OUT_STRING = saved[1];
                MidiTransport::state().MIDI_KBD_STRING = saved[2];
            }
            return true;
        }
    } settings{saved};
    // Members are destroyed in reverse order, so these registrations end before settings and
    // server, which they refer to.
    Registration joined, settingsFile;
};
}  // namespace

TEST_F(SetupWindow, ThePortSearchFindsTheInstrumentAndAsksWhoItIs) {
    // With nothing saved, the open does not connect; it only starts the window's search, which
    // fills MIDI_OUT_NUMBER later.
    MIDI_OSX_Module::Initialize_MIDI_OSX();  // nothing saved: nothing connected yet
    ASSERT_TRUE(MIDI_IO::exists()) << "the open starts the window's search";
    MIDI_IO* w = MIDI_IO::instance();
    EXPECT_TRUE(w->isHidden());
    EXPECT_TRUE(w->SearchForIF.isActive());
    EXPECT_EQ(w->CB_IN->ListCount(), 0) << "the lists wait for the first look";
    ASSERT_TRUE(waitFor([] { return MidiTransport::state().MIDI_OUT_NUMBER >= 0; }));
    EXPECT_EQ(MidiTransport::state().MIDI_OUT_STRING, kInstrument);
    EXPECT_EQ(MidiTransport::state().MIDI_IN_STRING, kInstrument);
    ASSERT_TRUE(waitFor([&] { return w->StatC->text().startsWith(" DOVIRAVIDI"); }));
    EXPECT_EQ(w->StatC->text(), " DOVIRAVIDI - ZERU 5 Module-  OS version: 1.2");
    // Exactly one inquiry means the search asked the instrument once and not again.
    EXPECT_EQ(inquiries(), 1);
}

TEST_F(SetupWindow, ALookFillsTheListsWithTheLayersNamesAndSelectsTheCurrentPorts) {
    MIDI_IO* w = openOnInstrument();
    // Three inputs: the instrument at 0, then Keys and Pads in the order they were added. CB_KB is
    // -1 because the saved controller name is empty.
    ASSERT_EQ(w->CB_IN->ListCount(), 3);
    EXPECT_EQ(w->CB_IN->portName(1), kKeys);
    EXPECT_EQ(w->CB_KB->ListCount(), 3);
    EXPECT_EQ(w->CB_OUT->portName(1), "Synth:Synth In");
    EXPECT_EQ(w->CB_IN->ListIndex(), 0);
    EXPECT_EQ(w->CB_OUT->ListIndex(), 0);
    EXPECT_EQ(w->CB_KB->ListIndex(), -1);
    EXPECT_FALSE(w->ChKbd->mValue);
    EXPECT_EQ(w->StatC->text(), "Not Connected") << "every look polls";
    EXPECT_TRUE(w->TimerConn.isActive());
    EXPECT_TRUE(waitFor([&] { return inquiries() == 1; }));
}

// Seven is beyond the two outputs and three beyond the three inputs (indices 0 to 2), so each list
// selects -1 and resets its number, while the connected name strings stay as they were.
TEST_F(SetupWindow, ASavedPortNumberThatNoLongerExistsSelectsNothing) {
    MIDI_IO* w = openOnInstrument();
    MidiTransport::state().MIDI_OUT_NUMBER = 7;
    MidiTransport::state().MIDI_IN_NUMBER = 3;
    w->DisplayDevices();
    EXPECT_EQ(w->CB_OUT->ListIndex(), -1);
    EXPECT_EQ(w->CB_IN->ListIndex(), -1);
    EXPECT_EQ(MidiTransport::state().MIDI_OUT_NUMBER, -1);
    EXPECT_EQ(MidiTransport::state().MIDI_IN_NUMBER, -1);
    EXPECT_EQ(MidiTransport::state().MIDI_OUT_STRING, kInstrument) << "what was connected stays connected";
}

TEST_F(SetupWindow, ChoosingPortsConnectsThemAndOnlyTheInstrumentsArePolled) {
    MIDI_IO* w = openOnInstrument();
    ASSERT_TRUE(waitFor([&] { return inquiries() == 1; }));
    const int before = inquiries();
    // Index 1 is "Synth:Synth In", so this inquiry is not counted; moving back to index 0 and then
    // choosing Pads as the input are the two counted ones.
    w->CB_OUT->setListIndex(1);  // its inquiry goes to the other output
    EXPECT_EQ(MidiTransport::state().MIDI_OUT_STRING, "Synth:Synth In");
    w->CB_OUT->setListIndex(0);
    w->CB_IN->setListIndex(2);
    EXPECT_EQ(MidiTransport::state().MIDI_IN_STRING, kPads);
    w->CB_KB->setListIndex(1);
    w->ChKbd->click();
    EXPECT_EQ(MidiTransport::state().MIDI_KBD_STRING, kKeys);
    ASSERT_TRUE(waitFor([&] { return inquiries() == before + 2; }));
    // Events are processed once more so that a late third inquiry would show up in the next check.
    QCoreApplication::processEvents();
    EXPECT_EQ(inquiries(), before + 2) << "the controller input asks nothing of the instrument";
}

TEST_F(SetupWindow, ControllerInputCases) {
    // switchOn is the expected checkbox state, kbdNumber the expected MIDI_KBD_NUMBER, and
    // connected whether the layer ends up holding a controller port.
    struct Case {
        const char* name;
        std::function<void(MIDI_IO*)> act;
        bool switchOn;
        int kbdNumber;
        bool connected;
    };
    const Case cases[] = {
        {"the instrument input chosen on the controller's port",
         [](MIDI_IO* w) {
             w->CB_KB->setListIndex(1);
             w->ChKbd->click();
             // Moving the instrument's input onto Keys, the controller's port, drops the
             // controller and turns it off.
             w->CB_IN->setListIndex(1);
         },
         false, -1, false},
        {"the controller chosen on the instrument's port",
         [](MIDI_IO* w) {
             w->CB_KB->setListIndex(1);
             w->ChKbd->click();
             // Index 0 is the instrument's own input, so choosing it for the controller drops the
             // controller.
             w->CB_KB->setListIndex(0);
         },
         false, -1, false},
        {"the controller switched off",
         [](MIDI_IO* w) {
             w->CB_KB->setListIndex(2);
             w->ChKbd->click();
             w->ChKbd->click();
             w->ActivateMe();
         },
         false, -1, false},
        {"switched on before a port is chosen",
         [](MIDI_IO* w) {
             w->ChKbd->click();
             EXPECT_TRUE(w->ChKbd->mValue);
             EXPECT_FALSE(MIDI_OSX_Module::state().MIDIOSXPortKbd);
             // The switch stays on without a port until Pads (index 2) is chosen; then the number
             // is 2 and the controller connects.
             w->CB_KB->setListIndex(2);
         },
         true, 2, true},
        {"switched on with neither list choosing a port",
         [](MIDI_IO* w) {
             w->CB_IN->setListIndex(-1);
             w->ChKbd->click();
         },
         false, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // openOnInstrument does not clear the controller, so each case first clears what the case
        // before it left.
        MidiTransport::state().MIDI_KBD_NUMBER = -1;
        MidiTransport::state().MIDI_KBD_STRING.clear();
        MIDI_OSX_Module::MIDI_KBD_OSX_DEACTIVATE();
        MIDI_IO* w = openOnInstrument();
        c.act(w);
        EXPECT_EQ(w->ChKbd->mValue, c.switchOn);
        EXPECT_EQ(MidiTransport::state().MIDI_KBD_NUMBER, c.kbdNumber);
        EXPECT_EQ(controllerConnected(), c.connected);
        EXPECT_EQ(MidiTransport::state().MIDI_KBD_STRING.isEmpty(), !c.connected);
        // The layer is killed so that the next case's open starts from nothing.
        MIDI_OSX_Module::KillMIDI_OSX();
    }
}

TEST_F(SetupWindow, ResetReopensMidiEvenWhenTheWindowClosesAtOnce) {
    MIDI_IO* w = openOnInstrument();
    w->CB_OUT->setListIndex(1);
    w->butRST_Action();
    EXPECT_FALSE(w->butRST->isEnabled());
    EXPECT_TRUE(w->TimerRST.isActive());
    EXPECT_EQ(saved[1], "Synth:Synth In") << "the choice is written as the layer closes";
    EXPECT_FALSE(MIDI_OSX_Module::state().client);
    w->close();
    EXPECT_EQ(MidiTransport::state().Win_MIDI_IO, 0);
    ASSERT_TRUE(waitFor([] { return MIDI_OSX_Module::state().client != nullptr; }));
    EXPECT_EQ(MidiTransport::state().MIDI_OUT_STRING, "Synth:Synth In");
    // One is the index of "Synth:Synth In" in the output list, so the reopened layer restored the
    // choice that Reset wrote.
    EXPECT_EQ(MidiTransport::state().MIDI_OUT_NUMBER, 1);
    EXPECT_TRUE(MIDI_IO::exists()) << "the open starts the search of a new, hidden window";
    EXPECT_EQ(MidiTransport::state().Win_MIDI_IO, 1);
}

TEST_F(SetupWindow, TheConnectionLineBlinksUntilTheInstrumentAnswers) {
    MIDI_IO* w = MIDI_IO::instance();
    // The first tick stops the timer at once, so the later ticks here are called directly rather
    // than waited for.
    w->TimerConn_Action();
    EXPECT_FALSE(w->TimerConn.isActive()) << "the opening text settles at the first tick";
    w->SetOffLine();
    EXPECT_EQ(w->StatC->palette().color(QPalette::WindowText), QColor(0xFF, 0x59, 0x59));
    EXPECT_TRUE(w->StatC->font().bold());
    w->TimerConn_Action();
    // While off-line, each tick toggles the status line; this tick hides the red line that
    // SetOffLine showed.
    EXPECT_TRUE(w->StatC->isHidden());
    KLR_MIDI_Module::MIDIExclRec(sim.identityReply());
    // After the identity reply has arrived, the next tick stops the blinking and shows the line
    // again in white.
    w->TimerConn_Action();
    EXPECT_FALSE(w->TimerConn.isActive());
    EXPECT_FALSE(w->StatC->isHidden());
    EXPECT_EQ(w->StatC->palette().color(QPalette::WindowText), QColor(Qt::white));

    w->SetOffLine();
    KLR_MIDI_Module::MIDIExclRec(sim.globalDump());
    EXPECT_EQ(w->StatC->text(), "ORVIK TALMA INSTRUMENTS:  ZERU 5 ON-LINE");
    EXPECT_FALSE(w->TimerConn.isActive());
    // The dump carries channel 0, which the chooser shows as "All Channels".
    EXPECT_EQ(w->MChannel->Cap, "All Channels") << "the dump's channel is shown";
}

TEST_F(SetupWindow, ANewWindowShowsThePortsViewAndTheViewButtonsSwitch) {
    MidiTransport::state().MIDI_CH = 0;
    MidiTransport::state().ClockOn = true;
    MIDI_IO* w = MIDI_IO::instance();
    EXPECT_EQ(w->windowTitle(), "MIDI Setup");
    EXPECT_EQ(w->size(), QSize(614, 396));
    EXPECT_EQ(w->MChannel->Cap, "Channel 1");
    EXPECT_TRUE(w->MIDIClock1->mValue);
    const auto shown = [w](QWidget* c) { return c->isVisibleTo(w); };
    for (QWidget* c : std::initializer_list<QWidget*>{w->cbi_LB, w->cbo_LB, w->CB_IN, w->CB_OUT}) EXPECT_TRUE(shown(c));
    for (QWidget* c :
         std::initializer_list<QWidget*>{w->cbk_LB, w->CB_KB, w->ChKbd, w->ChKbd_LB, w->MIDIClock1, w->MIDIClock1_LB})
        EXPECT_FALSE(shown(c));
    // Releasing at (10, 8) lies inside the button, which switches to the controller view and hides
    // the ports view.
    w->MSButton2->release(10, 8);
    EXPECT_TRUE(shown(w->CB_KB));
    EXPECT_EQ(w->CB_KB->geometry(), QRect(20, 70, 270, 100));
    EXPECT_EQ(w->ChKbd->geometry(), QRect(350, 90, 20, 20));
    EXPECT_FALSE(shown(w->CB_IN));
    EXPECT_EQ(w->cbk_LB->text(), "MIDI IN (Midi Controller) ");
    // The lengths of the two help texts are pinned, so any edit to either text must change these
    // numbers.
    EXPECT_EQ(SetupTexts::kRealTime.size(), 155);
    EXPECT_EQ(SetupTexts::kDataCommunication.size(), 166);
    w->MIDIClock1->click();
    EXPECT_FALSE(MidiTransport::state().ClockOn);
}

TEST_F(SetupWindow, TheChannelChooserHandsTheChoiceToTheInstrument) {
    openOnInstrument();
    MIDI_IO* w = MIDI_IO::instance();
    std::vector<int> changed;
    QObject::connect(w->MChannel, &MChannelClass::Changed, [&](int ch) { changed.push_back(ch); });
    // The first answer picks tag 100 and the second, -1, dismisses the menu. Tags run 100 + n for
    // the n-th entry: 100 is "All Channels" and 116 is "Channel 16", 17 entries in all.
    menus->answers = {100, -1};
    w->MChannel->PopChan();
    ASSERT_EQ(menus->shown.back().size(), 17u);
    EXPECT_EQ(menus->shown.back()[16].text, "Channel 16");
    EXPECT_EQ(menus->shown.back()[16].tag, 116);
    ASSERT_EQ(changed, std::vector<int>{0});
    EXPECT_EQ(w->MChannel->Cap, "All Channels");
    ASSERT_TRUE(waitFor([&] { return !sim.nrpns().empty(); }));
    EXPECT_EQ(sim.nrpns().back().number, 4098);
    // The choice is sent to the instrument as parameter number 4098 with value 0, the chosen
    // channel.
    EXPECT_EQ(sim.nrpns().back().value, 0);
    w->MChannel->PopChan();  // dismissed
    EXPECT_EQ(changed.size(), 1u);
    // Setting the channel from code updates the caption without raising Changed.
    w->MChannel->SetChannel(16);
    EXPECT_EQ(w->MChannel->Cap, "Channel 16");
    EXPECT_EQ(changed.size(), 1u);
}

TEST_F(SetupWindow, SmallControlsKeepTheirSizeAndRaiseOnlyForTheUser) {
    MIDI_IO* w = MIDI_IO::instance();
    w->ChKbd->resize(40, 40);
    EXPECT_EQ(w->ChKbd->size(), QSize(20, 20));
    EXPECT_EQ(w->MChannel->size(), QSize(110, 18));
    msCheckClass box;
    int clicked = 0;
    QObject::connect(&box, &msCheckClass::Clicked, [&] { ++clicked; });
    // SetValue never raises Clicked; only click() does, and by the time it does, mValue already
    // holds the new state.
    box.SetValue(true);
    box.SetValue(false);
    EXPECT_EQ(clicked, 0);
    bool seen = false;
    QObject::connect(&box, &msCheckClass::Clicked, [&] { seen = box.mValue; });
    box.click();
    EXPECT_EQ(clicked, 1);
    EXPECT_TRUE(seen);

    MSButton bar(QStringLiteral("X"));
    bar.resize(198, 16);
    int changes = 0;
    QObject::connect(&bar, &MSButton::Changed, [&] { ++changes; });
    // x, y of the release -> raises Changed
    const std::tuple<int, int, bool> releases[] = {{0, 5, false},   {1, 0, true},   {198, 16, true},
                                                   {199, 5, false}, {5, 17, false}, {5, -1, false}};
    for (auto [x, y, raises] : releases) {
        const int before = changes;
        bar.press();
        EXPECT_TRUE(bar.Down);
        bar.release(x, y);
        EXPECT_FALSE(bar.Down);
        EXPECT_EQ(changes - before, raises ? 1 : 0) << x << "," << y;
    }
}
