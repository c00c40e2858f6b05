#pragma once
// The controls joined to the editor as at start-up: the catalogue, an edit
// buffer, the parameter router and the front-panel road on a recording MIDI
// output, value menus answered from a script. What a gesture sends is read
// as the exact bytes the output was handed.

#include "base/Declarations.h"
#include "base/Preferences_Module.h"
#include "base/ViewHooks.h"
#include "midi/FrontPanelRoad.h"
#include "midi/MIDI_Module.h"
#include "midi/MidiPort.h"
#include "midi/ModuleNew.h"
#include "midi/Program_Module.h"
#include "midi/TransportFixture.h"
#include "midi/TransportPorts.h"
#include "model/Declaration_Module.h"
#include "model/QRN_program.h"
#include "model/QrNVirCont.h"
#include "model/Zud_2_Module.h"
#include "support/PortRecorders.h"
#include "support/SeamRecorders.h"

#include <gtest/gtest.h>
#include <QStringList>

// The four control changes of an NRPN on channel 1.
inline QByteArray nrpnBytes(int number, int value) {
    QByteArray b;
    for (int cc : {99, 98, 6, 38}) {
        const int data = cc == 99 ? number / 128 : cc == 98 ? number % 128 : cc == 6 ? value / 128 : value % 128;
        b.append(char(0xB0)).append(char(cc)).append(char(data));
    }
    return b;
}

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetTransport();
        ModelSelect::MODEL_ID = 54;
        Preferences_Module::Pref_Control[0] = 1;
        Preferences_Module::Pref_Control[1] = 1;
        Zud_2_Module::Load_D12_Parameters();
        Declaration_Module::EVL_EDIT = std::make_shared<QRN_program>();
        Declaration_Module::EVL_EDIT->SetData(QByteArray(QRN_program::BlockSize, '\0'));
        view = RecordingView::install();
        menus = ScriptedMenus::install();
        out = std::make_shared<TransportRecordingOutput>();
        MidiPorts::setOutput(out);
        router = ModuleNew::installRouter();
        frontPanel = FrontPanelRoad::install();
        panelsShown = MIDI_Module::panelsPort.install(panels);
        selection = std::make_unique<SelectionRecorder>([this](int b, int p, bool send) {
            selections << QStringLiteral("%1 %2 %3").arg(b).arg(p).arg(send ? "send" : "quiet");
        });
    }
    void TearDown() override {
        selection.reset();
        panelsShown.release();
        frontPanel.release();
        router.release();
        MidiPorts::setOutput(nullptr);
        menus.reset();
        view.reset();
        Declaration_Module::EVL_EDIT.reset();
    }

    // A value shown as the edit buffer would show it, nothing sent.
    static QrNVirCont& shown(int index, int value) {
        Declaration_Module::EVL_EDIT->SetParVoiceChange(index, value);
        return Zud_2_Module::ParV[size_t(index)];
    }
    QByteArray sent() const { return out->joined(); }

    std::shared_ptr<RecordingView> view;
    std::shared_ptr<ScriptedMenus> menus;
    std::shared_ptr<TransportRecordingOutput> out;
    Registration router, frontPanel, panelsShown;
    QStringList selections;
    std::unique_ptr<SelectionRecorder> selection;
    // The panels' part of the road back: a shown value lands on its control.
    struct Panels : MidiPanelsPort {
        void showVolume(int v) override { Zud_2_Module::VolCntr->setValue(v, false); }
        void showSeqPlay(int v) override { Zud_2_Module::SeqPlayCntr->setValue(v, false); }
        void showSeqRecord(int v) override { Zud_2_Module::SeqRecCntr->setValue(v, false); }
    } panels;
};
