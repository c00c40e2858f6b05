#pragma once
// The port to the windows the main window's menus open. The bank browser and
// the bank manager open the same windows, so it sits below all of them.

#include "banks/BankClass.h"
#include "base/Port.h"

// The windows the main window's menus open that belong to other parts of the
// editor. Each default does nothing visible; the owner installs itself.
class MainWindowTools {
public:
    virtual ~MainWindowTools() = default;
    virtual void PatchMaker_ShowMe() {}
    virtual void SeqGP_ShowMe(int /*layer*/) {}
    virtual void Seq_Lib_Win_Show() {}
    virtual void Flt_Lib_Win_Show() {}
    virtual void BankPreview_Show() {}
    virtual void ProgSearch_Show() {}
    virtual void PstSaver_ShowMe() {}
    // The receive window, for code 0-15 (one user bank), 33, 44 or 55.
    virtual void M_REC_ShowREC(int /*code*/) {}
    // The transmit window with its own jobs; kind 0 one bank, 1 user, 2
    // factory, 3 all. Nothing is sent before the window's "Start".
    virtual void M_TRN_Show(const TransmitJobs& /*jobs*/, int /*kind*/) {}
    virtual void writesnd_Show() {}
    // The about box, over the main window.
    virtual void About_Show() {}
};
inline Port<MainWindowTools> mainWindowTools;
