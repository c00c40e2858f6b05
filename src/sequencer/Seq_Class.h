#pragma once
// The step sequencer's model over the edit buffer: 5 tracks of up to 64
// steps. Created once at start-up with note playback off.
class Seq_Class {
public:
    Seq_Class() = default;
    bool notePlayback = false;
};

#include <memory>
namespace SeqNote_Module {
inline std::shared_ptr<Seq_Class> Seq64;
}  // namespace SeqNote_Module
