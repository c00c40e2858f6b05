#pragma once
// What the JACK client (JackClient.cpp) reads of its input and of its process
// callback, apart from JACK's library, so that each reading can be tried
// alone: the delivery thread's gathering of an input's events into whole
// messages, and whether the callback's last cycle is recent.

#include "midi/MidiBytes.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace JackInput {

// A client whose process callback ran no cycle for this long sees its server stalled.
inline constexpr std::uint64_t kStalledUsecs = 1000 * 1000;

// Whether a cycle that began at cycleAt is recent at now (both in
// microseconds of the monotonic clock). The asker reads its clock after it
// loaded cycleAt, but the callback may begin a cycle in between: a cycle
// time ahead of the asker's clock is now, never a stall.
constexpr bool cycledRecently(std::uint64_t cycleAt, std::uint64_t now) {
    return cycleAt >= now || now - cycleAt < kStalledUsecs;
}

// An input's events, in the order the callback took them, made into the
// messages its port hears. A SysEx may come in several events (the first
// begins with F0, the last ends with F7): it goes on whole, or not at all.
// A real-time byte inside it goes on at once, by itself; any other status
// byte ends it, and the unfinished SysEx is dropped, as MIDI has it; its
// later parts go nowhere. What is gathered is kept within Midi::kMaxGatheredSysexBytes: a
// SysEx that passes it is dropped, with its memory, and so is one that may
// have lost a part (see Losses). Touched on the delivery thread only, under
// the place's lock.
class Gathering {
public:
    using Arrived = void (*)(const unsigned char* bytes, std::size_t size, void* self);

    // What the callback knew of lost events as it took an event.
    struct Losses {
        // Lost just before the event: no room in the input's ring, or lost
        // by the server in a cycle that gave us no event. A SysEx under way
        // loses a part; one that starts with this event is whole.
        std::uint32_t before = 0;
        // Lost by the server in the event's own cycle. JACK counts them for
        // the whole cycle and says not where they were, so any of the
        // cycle's events may have had one just before or after it: a SysEx
        // under way in that cycle, or starting in it, is dropped. Only a
        // SysEx whole in one event goes on; no part of it can be missing.
        std::uint32_t inCycle = 0;
    };

    // One event, with the losses around it.
    void take(const unsigned char* bytes, std::size_t size, Losses lost, Arrived arrived, void* self) {
        if (size == 0) return;
        // A lost event may have been a part of the SysEx under way.
        if (lost.before > 0 || lost.inCycle > 0) drop();
        const int first = bytes[0];
        if (size == 1 && first >= Midi::kFirstRealTime) {
            arrived(bytes, size, self);
            return;
        }
        if (Midi::isStatus(first) && first != Midi::kSysexEnd) {
            drop();
            if (first != Midi::kSysexStart) {
                arrived(bytes, size, self);
                return;
            }
            // A SysEx that starts in a cycle that lost events and goes on
            // past this event may lack a part: it is not gathered, and its
            // later parts go nowhere.
            if (lost.inCycle > 0 && bytes[size - 1] != Midi::kSysexEnd) return;
            gathering_ = true;
            add(bytes, size, arrived, self);
            return;
        }
        // A part after a SysEx's first. A JACK event is a whole message or a
        // part of a SysEx, never running status: with no SysEx under way (its
        // start was lost, it was dropped) the part goes nowhere.
        if (gathering_) add(bytes, size, arrived, self);
    }

    // Forgets a SysEx under way: the place listens anew.
    void clear() { drop(); }

    // The bytes held for a SysEx under way, room kept included.
    std::size_t held() const { return message_.capacity(); }

private:
    static constexpr std::size_t kBound = std::size_t(Midi::kMaxGatheredSysexBytes);

    void add(const unsigned char* bytes, std::size_t size, Arrived arrived, void* self) {
        const std::size_t needed = message_.size() + size;
        if (needed > kBound) {
            drop();
            return;
        }
        // Grown within the bound: the room kept never passes it either.
        if (needed > message_.capacity()) message_.reserve(std::min(std::max(needed, 2 * message_.capacity()), kBound));
        message_.insert(message_.end(), bytes, bytes + size);
        if (message_.back() != Midi::kSysexEnd) return;
        arrived(message_.data(), message_.size(), self);
        message_.clear();
        gathering_ = false;
    }

    void drop() {
        if (!gathering_) return;
        gathering_ = false;
        std::vector<unsigned char>().swap(message_);
    }

    std::vector<unsigned char> message_;
    bool gathering_ = false;  // a SysEx is under way
};

}  // namespace JackInput
