// The slot selected last survives a restart: the instrument still holds its
// sound, and the edit buffer it sends back names no slot.
#include "banks/ui/BankLista_cont.h"
#include "banks/ui/PRBK_cont.h"
#include "base/StateReset.h"
#include "editor/ui/EditACon.h"
#include "editor/ui/OLEDClass.h"
#include "editor/ui/VoicesCont.h"
#include "midi/KLR_MIDI_Module.h"
#include "midi/MidiPort.h"
#include "midi/TransportFixture.h"
#include "sim/ZeruSim.h"
#include "sim/ZeruSimPort.h"
#include "support/StartedEditor.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace {
QByteArray readPref(const TempFolders& f, const QString& name) {
    QFile file(f.prefs() + QLatin1Char('/') + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Starts the editor on the settings a former run wrote (none for a first
// start), lets the instrument answer its edit-buffer request and gives the
// slot label the display mirror shows then.
QString labelAfterStart(const QByteArray& editorSettings) {
    StartedEditor ed([&](const TempFolders& f) {
        if (!editorSettings.isEmpty()) f.writePref(QStringLiteral("zeru5rf.ini"), editorSettings);
    });
    ZeruSim sim;
    QByteArray held = ZeruSim::defaultProgram(2, 6);
    held.replace(195, 20, QByteArray("Held By The Synth   "));
    sim.setEditBuffer(held);
    sim.setReplySink([](const QByteArray& m, int) { QTimer::singleShot(0, [m] { KLR_MIDI_Module::MIDIExclRec(m); }); });
    MidiPorts::setOutput(std::make_shared<ZeruSimPort>(sim));
    ed.window->Timer1_Action();  // the request the closing splash makes
    const bool answered =
        waitFor([] { return Declaration_Module::EVL_EDIT->trimName() == QStringLiteral("Held By The Synth"); });
    MidiPorts::setOutput(nullptr);
    return answered ? ed.window->VOC()->EdP()->OLED()->CurSndN : QStringLiteral("no answer");
}
}  // namespace

TEST(KeptSlot, TheSoundHeldAtTheNextStartIsLabelledWithTheSlotSelectedLast) {
    QByteArray settings;
    {
        StartedEditor ed;
        ZeruSim sim;
        MidiPorts::setOutput(std::make_shared<ZeruSimPort>(sim));
        ed.window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(ed.window.get(), kHangGuardMs));
        StartedEditor::choose(*ed.window, QStringLiteral("FileProgramBanks"));
        BankLista_PgGrid& bank3 = ed.window->VOC()->PRX()->BankHolder()->PgGrid(2);
        const QPoint row7 = bank3.visualRect(bank3.model()->index(6, 0)).center();
        QTest::mouseClick(bank3.viewport(), Qt::LeftButton, Qt::NoModifier, row7);
        ASSERT_EQ(sim.currentBank(), 2);
        ASSERT_EQ(sim.currentProgram(), 6);
        MidiPorts::setOutput(nullptr);
        App::QuitWithoutQuestion();
        settings = readPref(ed.folders, QStringLiteral("zeru5rf.ini"));
    }
    ASSERT_FALSE(settings.isEmpty());
    StateReset::resetAll();  // a new run
    EXPECT_EQ(labelAfterStart(settings), QStringLiteral("U-3 07"));

    StateReset::resetAll();
    EXPECT_EQ(labelAfterStart({}), QStringLiteral("U-1 01")) << "a first start has no slot kept";
}
