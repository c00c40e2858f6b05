#pragma once
// The editor started as main starts it, its MIDI joined by the port search
// through the in-memory server to the simulated instrument, and the loss of
// that link on cue: once a given number of program dumps has reached the
// instrument, its port goes away or the whole server does; or, once a given
// number has been taken, the server freezes: it takes nothing more while the
// output still says it reaches the instrument, and the editor's send queue
// gives up after a short while. The server may also freeze with the next
// dump taken and on its way (it arrives only once the server runs again),
// or the port may fail the next dump it is offered. Until the freeze the
// send queue never gives up within a case (kBeyondGuardMs): the editor's
// own patience is counted in wall time, and a busy machine can take longer
// than that between handing a message on and seeing it arrive, so that a
// case that meant no give-up would meet one. Only the freeze makes it short,
// as the give-up is then certain.

#include "../midi/TransportFixture.h"
#include "app/ShutdownSaves.h"
#include "base/Preferences_Module.h"
#include "files/KLR_FileL_Module.h"
#include "midi/ui/MIDI_IO.h"
#include "model/Declaration_Module.h"
#include "sim/ZeruSim.h"
#include "support/StartedEditor.h"

#include <QFile>
#include <string>

// The quit's saves, then the user half of the mirror read back from the
// file they wrote, as the next start reads it.
inline void saveAndReadBackMirror(const TempFolders& folders) {
    EXPECT_EQ(ShutdownSaves::runAll(), QStringList{});
    QFile saved(folders.prefs() + QLatin1Char('/') + Declaration_Module::Data_User_File_Name);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(KLR_FileL_Module::PreLoad_User(saved.readAll()), KLR_FileL_Module::MirrorSource::File256);
}

// A block as a failure message shows it: its name and a digest of its bytes.
inline std::string seen(const QByteArray& block) {
    if (block.size() != QRN_program::BlockSize) return "no program (" + std::to_string(block.size()) + " bytes)";
    QRN_program p;
    p.SetData(block);
    return p.trimName().toStdString() + " #" + std::to_string(qHash(block));
}
inline std::string seen(const ProgramPtr& p) { return p ? seen(p->Data) : "no program"; }

// The program Initialize writes, among the resources the editor opens with.
inline QByteArray basicProgramBlock() {
    QRN_program p;
    p.SetData(ZeruSim::defaultProgram(31, 15));
    p.SetNameA(QStringLiteral("Basic Program"));
    return p.Data;
}
inline void provideBasicProgram(const TempFolders& folders) {
    folders.writeResource(QStringLiteral("Basic Program.zeru5_prog"), basicProgramBlock());
}

// MIDI opened (or opened again by MIDI Setup's Reset), its port search has
// run, and the output reaches the instrument. The output opens on the name
// the settings keep as MIDI opens, and the search, a second later, opens it
// again, which ends what is on its way there (it may have left): a case
// sends nothing before the search is over, or its verdict would rest on the
// machine's speed.
inline bool portSearchOver() {
    const QPointer<QTimer>& reopen = MidiTransport::state().reopenTimer;
    return App::state().midiOpened && !(reopen && reopen->isActive()) && MIDI_IO::exists() &&
           !MIDI_IO::instance()->SearchForIF.isActive() && MidiTransport::outputReaches();
}

// Made before the editor, so that its ports are there when MIDI opens.
struct WiredInstrument {
    ZeruSim sim;
    int simIn = 0;
    int simOut = 0;
    int dumpsArrived = 0;
};

struct WiredEditor : WiredInstrument, StartedEditor {
    enum class Loss { PortRemoved, ServerStopped, ServerFrozen, ServerFrozenWithOneOnItsWay, PortFailing };
    // How long the send queue offers a message the frozen server refuses,
    // or waits to hear that one it took has left, once freeze() made it so.
    static constexpr int kFrozenGiveUpMs = 100;

    // giveUpMs: how long the send queue offers a message the instrument's
    // port refuses, or waits to hear that one it took has left, before it
    // gives up on it, until freeze().
    explicit WiredEditor(int giveUpMs = kBeyondGuardMs)
        : StartedEditor([this, giveUpMs](const TempFolders& folders) {
              midi.budget.giveUpMs = giveUpMs;
              provideBasicProgram(folders);
              const QString instrument = QStringLiteral("ZERU 5:ZERU 5 MIDI 1");
              simIn = midi.addDestination(instrument, [this](const QByteArray& m) { arrived(m); });
              simOut = midi.addSource(instrument);
              sim.setReplySink([this](const QByteArray& m, int) { midi.sendFromSource(simOut, m); });
          }) {
        // The editor's own port search finds the instrument.
        EXPECT_TRUE(waitFor(portSearchOver));
        WinPrgSend_supportModule::TimerSpoolPeriod = 1;
    }

    void loseOutputAfter(int dumps, Loss how) {
        cutAfter_ = dumps;
        how_ = how;
        const auto isDump = [](const QByteArray& m) { return m.size() == 4695 && m.at(3) == 0x02; };
        if (how == Loss::ServerFrozen)
            midi.onOffered(simIn, [this, isDump, offered = 0](const QByteArray& m) mutable {
                if (isDump(m) && ++offered > cutAfter_) freeze();
            });
        if (how == Loss::PortFailing)
            midi.onOffered(simIn, [this, isDump, offered = 0](const QByteArray& m) mutable {
                if (isDump(m) && ++offered > cutAfter_) midi.setFailing(simIn);
            });
        if (how == Loss::ServerFrozenWithOneOnItsWay)
            midi.onTaken(simIn, [this, isDump, taken = 0](const QByteArray& m) mutable {
                if (isDump(m) && ++taken > cutAfter_) freeze();
            });
    }

    // The server freezes: the instrument's port takes nothing more, and the
    // send queue gives up on it after kFrozenGiveUpMs.
    void freeze() {
        midi.setGiveUpMs(simIn, kFrozenGiveUpMs);
        midi.setTaking(simIn, false);
    }

    // What the transfer tells when the output went away after `reached`,
    // with `mayHave` handed to the server but not passed on.
    static QString toldLost(const QString& reached, const QString& mayHave = {}) {
        QString text = QStringLiteral(
                           "The MIDI output lost its connection or its MIDI server: the transfer stopped.\n"
                           "Programs that reached the port: ") +
                       reached + QLatin1Char('.');
        if (!mayHave.isEmpty())
            text += QLatin1Char('\n') + mayHave +
                    QStringLiteral(" may have reached the instrument; the bank mirror keeps what it held for it.");
        return text + QStringLiteral("\nThe others were not sent; the bank mirror keeps what it held for them.");
    }

    void saveAndReadBackMirror() { ::saveAndReadBackMirror(folders); }

private:
    void arrived(const QByteArray& m) {
        sim.receive(m);
        if (m.size() != 4695 || m.at(3) != 0x02 || ++dumpsArrived != cutAfter_) return;
        if (how_ != Loss::PortRemoved && how_ != Loss::ServerStopped) return;
        if (how_ == Loss::PortRemoved)
            midi.remove(simIn);
        else
            midi.stop();
    }

    int cutAfter_ = -1;
    Loss how_ = Loss::PortRemoved;
};
