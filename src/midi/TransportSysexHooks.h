#pragma once
// The on-line check as the SysEx protocol asks for it: a request starts a
// check (flag cleared, check timer armed), an answer sets the flag. Whoever
// installs the editor's SysexHooks derives from this class, so the check
// keeps working beside the other hooks.

#include "midi/N_o_t_e_s.h"
#include "midi/SysexHooks.h"

class TransportSysexHooks : public SysexHooks {
public:
    void onLineTest() override { N_o_t_e_s::OnLine_test(); }
    void setOnLine() override { N_o_t_e_s::ON_LINE = true; }
};
