#pragma once
// The edit buffer wired as in the running editor, with a recording screen and
// the simulated instrument on the MIDI output: the catalogue built, a full
// edit buffer, a fresh undo history.

#include "base/Declarations.h"
#include "base/ViewHooks.h"
#include "midi/MidiPort.h"
#include "midi/ModuleNew.h"
#include "model/Declaration_Module.h"
#include "model/EditRoad.h"
#include "model/ParameterEvents.h"
#include "model/QRN_program.h"
#include "model/QrNVirCont.h"
#include "model/UndoClass.h"
#include "model/Zud_2_Module.h"
#include "sim/ZeruSim.h"
#include "sim/ZeruSimPort.h"
#include "support/SeamRecorders.h"

#include <gtest/gtest.h>
#include <QStringList>

// Every call the model makes on the screen, in order, as short texts.
class EditView : public ViewHooks {
public:
    QStringList log;
    std::vector<bool> echoWhileShown;  // Declarations::GONOT at each showProgram
    // What the main window's page would redraw of each change it hears.
    Registration heard = ParameterEvents::subscribe([this](int index, int) {
        if (EditRoad::onVoicePanel(index)) log << QStringLiteral("param %1").arg(index);
    });
    void showProgram() override {
        log << QStringLiteral("program");
        echoWhileShown.push_back(Declarations::GONOT);
    }
    void showEnvelopeStage(int envelope, int stage, int value) override {
        log << QStringLiteral("env %1 %2 %3").arg(envelope).arg(stage).arg(value);
    }
    void showDisplay(const QString& name, const QString& category, const QString& number) override {
        log << QStringLiteral("display %1|%2|%3").arg(name, category, number);
    }
    void showUndoCaption(const QString& text) override { log << QStringLiteral("undo:") + text; }
    void showRedoCaption(const QString& text) override { log << QStringLiteral("redo:") + text; }
    int count(const QString& entry) const { return int(log.count(entry)); }
};

class EditBufferTest : public ::testing::Test {
protected:
    void SetUp() override {
        Zud_2_Module::Load_D12_Parameters();
        edit() = std::make_shared<QRN_program>();
        edit()->SetData(ZeruSim::defaultProgram(0, 0));
        newUpdateModule::UNDO_PARAM = std::make_shared<UndoClass>();
        view = std::make_shared<EditView>();
        viewJoined = View::port.install(view);
        MidiPorts::setOutput(std::make_shared<ZeruSimPort>(sim));
        installRouter();
    }
    void TearDown() override {
        router.release();
        MidiPorts::setOutput(nullptr);
        viewJoined.release();
    }

    static ProgramPtr& edit() { return Declaration_Module::EVL_EDIT; }
    QRN_program& ed() { return *edit(); }

    // The edit-buffer dumps the instrument received.
    std::vector<QByteArray> editDumps() const {
        std::vector<QByteArray> out;
        for (const QByteArray& m : sim.receivedSysex())
            if (m.size() == 4693 && static_cast<uint8_t>(m.at(3)) == 0x03) out.push_back(m);
        return out;
    }
    static int nrpnOf(int index) { return Zud_2_Module::ParV[size_t(index)].NRPN(); }

    ZeruSim sim;
    std::shared_ptr<EditView> view;
    Registration viewJoined;

private:
    void installRouter();
    Registration router;
};

// The road as start-up joins it: the transport's router on the entries, the
// edit buffer's operations on its links.
inline void EditBufferTest::installRouter() { router = ModuleNew::installRouter(); }
