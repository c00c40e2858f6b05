#pragma once
// The SysEx protocol's receive hooks, joined to the bank receive in progress.
// The editor's SysEx receiver derives from this class; with no run going
// the hooks do nothing.

#include "banks/BankReceive.h"
#include "midi/TransportSysexHooks.h"

class BankReceiveHooks : public TransportSysexHooks {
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
};
