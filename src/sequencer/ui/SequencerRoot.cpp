/*
 * Installs the functions window behind SeqFunctions::window for the run.
 */
#include "sequencer/ui/SequencerRoot.h"

#include "sequencer/ui/SeqPFun.h"

namespace Sequencer {

Registration install() { return SeqPFun::install(); }

}  // namespace Sequencer
