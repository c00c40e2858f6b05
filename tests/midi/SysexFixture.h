#pragma once
// Recorders for the SysEx tests: an output port that keeps what was sent, and
// hooks that remember every call the protocol made to other subsystems.

#include "app/Declaration_Module.h"
#include "midi/Declarations.h"
#include "midi/MidiOutQueue.h"
#include "midi/MidiPort.h"
#include "midi/SysexHooks.h"
#include "model/QRN_program.h"
#include "sim/ZeruSim.h"
#include "sim/ZeruSimPort.h"
#include "support/SeamRecorders.h"

#include <gtest/gtest.h>
#include <QStringList>
#include <memory>
#include <vector>

// The transport cuts a long SysEx into chunks; like a real port, the
// recorder joins them, so `sent` holds whole messages.
class RecordingOutput final : public MidiOutput {
public:
    std::vector<QByteArray> sent;
    QString portName() const override { return QStringLiteral("recorder"); }
    bool send(const QByteArray& bytes) override {
        for (const QByteArray& whole : joiner.feed(bytes)) sent.push_back(whole);
        return true;
    }
    SysexJoiner joiner;
};

// Every call as one line of text, in order, so a test can check the order.
class RecordingSysexHooks : public SysexHooks {
public:
    QStringList calls;
    std::vector<QByteArray> playListData;
    QByteArray libraryBlock;
    QByteArray savedDump;
    QByteArray clipboard;
    bool gonotSeenInHandler = false;
    std::function<void(int, int, int)> onFireRequest;

    void onLineTest() override { calls << "onLineTest"; }
    void setOnLine() override { calls << "setOnLine"; }
    void setupWindowOnLine() override { calls << "setupWindowOnLine"; }
    void setupWindowStatus(const QString& t) override { calls << "status:" + t; }
    void resetModel(int model) override {
        calls << QStringLiteral("resetModel:%1").arg(model);
        ModelSelect::MODEL_ID = model;
    }
    void globalDump(const QByteArray& m) override {
        gonotSeenInHandler = Declarations::GONOT;
        calls << QStringLiteral("globalDump:%1").arg(m.size());
    }
    void playListDump(int list, const QByteArray& data) override {
        calls << QStringLiteral("playList:%1").arg(list);
        playListData.push_back(data);
    }
    void showPlayLists() override { calls << "showPlayLists"; }
    void receiveStatus(const QString& t) override { calls << "recStatus:" + t; }
    void receiveProgress(int v) override { calls << QStringLiteral("recProgress:%1").arg(v); }
    void receiveFireRequest(int type, int bank, int prog) override {
        calls << QStringLiteral("fireReq:%1,%2,%3").arg(type).arg(bank).arg(prog);
        if (onFireRequest) onFireRequest(type, bank, prog);
    }
    void closeReceiveWindow() override { calls << "closeReceive"; }
    void addToLibrary(const QByteArray& block, int category) override {
        calls << QStringLiteral("library:%1").arg(category);
        libraryBlock = block;
    }
    bool addToPhantom(const QString& name, int category, bool ask) override {
        calls << QStringLiteral("phantom:%1:%2:%3").arg(name).arg(category).arg(ask ? "ask" : "quiet");
        return true;
    }
    void showWriteWindow() override { calls << "writeWindow"; }
    void copyToClipboard(const QRN_program& p) override {
        calls << "clipboard";
        clipboard = p.Data;
    }
    bool saveSingleProgramAs(const QByteArray& dump, const QString& name) override {
        calls << "save:" + name;
        savedDump = dump;
        return true;
    }
    void armDumpWatchdog() override { calls << "watchdog"; }

    static std::shared_ptr<RecordingSysexHooks> install() {
        auto h = std::make_shared<RecordingSysexHooks>();
        Sysex::install(h);
        return h;
    }
};

// A fresh mirror and edit buffer of distinct programs, so that any change shows.
inline void fillMirror() {
    for (int b = 0; b < Declaration_Module::MirrorBanks; ++b)
        for (int p = 0; p < Declaration_Module::MirrorPrograms; ++p) {
            auto prog = std::make_shared<QRN_program>();
            prog->SetData(QByteArray(QRN_program::BlockSize, char(b * 7 + p)));
            Declaration_Module::TX5_PROG[size_t(b)][size_t(p)] = prog;
        }
    Declaration_Module::EVL_EDIT = std::make_shared<QRN_program>();
    Declaration_Module::EVL_EDIT->SetData(QByteArray(QRN_program::BlockSize, char(0x55)));
}

// A copy of every block of the mirror and the edit buffer, to compare after.
inline std::vector<QByteArray> snapshotState() {
    std::vector<QByteArray> s;
    for (const auto& bank : Declaration_Module::TX5_PROG)
        for (const auto& p : bank) s.push_back(p ? p->Data : QByteArray());
    s.push_back(Declaration_Module::EVL_EDIT ? Declaration_Module::EVL_EDIT->Data : QByteArray());
    return s;
}
