/*
 * Holds the step editor's three run-long states as function-local statics, each made on first use;
 * a single reset entry puts all three back to their defaults together.
 */
#include "sequencer/SeqEditorState.h"

#include "base/StateReset.h"

namespace Sequen_Module {
State& state() {
    static State s;
    return s;
}
}  // namespace Sequen_Module

namespace SeqNote_Module {
State& state() {
    static State s;
    return s;
}
}  // namespace SeqNote_Module

namespace Seqen_Module {
State& state() {
    static State s;
    return s;
}
}  // namespace Seqen_Module

namespace {
StateReset::Entry resetEditor{"Sequen_Module", [] {
                                  Sequen_Module::state().reset();
                                  SeqNote_Module::state().reset();
                                  Seqen_Module::state().reset();
                              }};
}  // namespace
