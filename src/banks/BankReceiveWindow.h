#pragma once
// The SysEx protocol's receive window, joined to the bank receive in
// progress. With no run going the calls do nothing.

#include "banks/BankReceive.h"
#include "midi/SysexPorts.h"

class BankReceiveWindow : public ReceiveWindowPort {
public:
    void receiveStatus(const QString& text) override {
        if (auto* run = ReceiveRun::current()) run->showStatus(text);
    }
    void receiveProgress(int value) override {
        if (auto* run = ReceiveRun::current()) run->showProgress(value);
    }
    void receiveFireRequest(int type, int bank, int program) override {
        if (auto* run = ReceiveRun::current()) run->Fire_Req(type, bank, program);
    }
    void closeReceiveWindow() override {
        if (auto* run = ReceiveRun::current()) run->lastReplyStored();
    }

    // Joins the bank receive to the protocol while the registration lives.
    [[nodiscard]] static Registration install() {
        return Program_Module::receiveWindowPort.install(std::make_shared<BankReceiveWindow>());
    }
};
