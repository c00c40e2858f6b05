// What the JACK client reads of its input and of its process callback, apart
// from JACK's library (midi/ui/rtmidi/JackInput.h): the gathering of an
// input's events into the messages its port hears, and whether a cycle is
// recent. The same code runs in the client on a real server
// (JackTransport_test.cpp carries an unfinished SysEx through one).

#include "midi/ui/rtmidi/JackInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// One event as the callback took it, with the events lost just before it
// and those the server lost somewhere in the event's cycle.
struct Event {
    // The raw bytes of one event, handed to take as they are.
    Bytes bytes;
    // Passed to take as the first of the pair: how many events were lost right before this one.
    std::uint32_t lostBefore = 0;
    std::uint32_t lostInCycle = 0;
};

struct Heard {
    std::vector<Bytes> messages;
    // The signature take hands each finished message to. `self` is the Heard passed along with it,
    // so messages keep the order in which take handed them on.
    static void arrived(const unsigned char* bytes, std::size_t size, void* self) {
        static_cast<Heard*>(self)->messages.emplace_back(bytes, bytes + size);
    }
};

// Feeds every event, in order, through the same Gathering, so what it keeps between calls (an
// unfinished SysEx, a loss) carries from one event to the next. Returns only what was handed on
// during these calls.
std::vector<Bytes> hear(JackInput::Gathering& gathering, const std::vector<Event>& events) {
    Heard heard;
    for (const Event& e : events)
        gathering.take(e.bytes.data(), e.bytes.size(), {e.lostBefore, e.lostInCycle}, &Heard::arrived, &heard);
    return heard.messages;
}

// One table row: `what` names both the case and its test, `events` are fed in, and `heard` is the
// exact list of messages expected out.
struct GatheringCase {
    std::string what;
    std::vector<Event> events;
    std::vector<Bytes> heard;
};

class JackInputGathering : public ::testing::TestWithParam<GatheringCase> {};

TEST_P(JackInputGathering, HandsOnWholeMessagesOnly) {
    // A new Gathering for each case, so nothing left unfinished by one case reaches the next.
    JackInput::Gathering gathering;
    EXPECT_EQ(hear(gathering, GetParam().events), GetParam().heard);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JackInputGathering,
    ::testing::Values(GatheringCase{"a SysEx in three events goes on whole",
                                    {{{0xF0, 0x01}}, {{0x02, 0x03}}, {{0xF7}}},
                                    {{0xF0, 0x01, 0x02, 0x03, 0xF7}}},
                      GatheringCase{"a status byte ends an unfinished SysEx, and every message after it goes on",
                                    {{{0xF0, 0x30, 0x31}}, {{0xB0, 0x07, 0x05}}, {{0x90, 0x3C, 0x64}}, {{0xC0, 0x06}}},
                                    {{0xB0, 0x07, 0x05}, {0x90, 0x3C, 0x64}, {0xC0, 0x06}}},
                      GatheringCase{"a new SysEx ends an unfinished one",
                                    {{{0xF0, 0x01}}, {{0xF0, 0x02}}, {{0xF7}}},
                                    {{0xF0, 0x02, 0xF7}}},
                      GatheringCase{"the parts of a SysEx ended early go nowhere",
                                    {{{0xF0, 0x01}}, {{0xB0, 0x07, 0x05}}, {{0x02, 0xF7}}, {{0xC0, 0x06}}},
                                    {{0xB0, 0x07, 0x05}, {0xC0, 0x06}}},
                      GatheringCase{"a real-time byte inside a SysEx goes on at once",
                                    {{{0xF0, 0x01}}, {{0xF8}}, {{0x02, 0xF7}}},
                                    {{0xF8}, {0xF0, 0x01, 0x02, 0xF7}}},
                      GatheringCase{"a SysEx that lost a middle part is dropped",
                                    {{{0xF0, 0x01}}, {{0x03}, 1}, {{0xF7}}, {{0xB0, 0x07, 0x05}}},
                                    {{0xB0, 0x07, 0x05}}},
                      GatheringCase{"a SysEx that lost its first part is dropped, not handed on in pieces",
                                    {{{0x02, 0x03}, 1}, {{0x04}}, {{0xF7}}, {{0xC0, 0x06}}},
                                    {{0xC0, 0x06}}},
                      GatheringCase{"a SysEx that lost its last part is dropped at the next message",
                                    {{{0xF0, 0x01}}, {{0x02}}, {{0xB0, 0x07, 0x05}, 2}},
                                    {{0xB0, 0x07, 0x05}}},
                      GatheringCase{"a loss before a SysEx's start leaves that SysEx whole",
                                    {{{0xF0, 0x01}, 3}, {{0xF7}}},
                                    {{0xF0, 0x01, 0xF7}}},
                      // The server's losses are told for the whole cycle (the
                      // third number), not where in it they were.
                      GatheringCase{"a loss in the first part's cycle drops the SysEx ending in it",
                                    {{{0xF0, 0x01, 0x02}, 0, 1}, {{0x03, 0xF7}, 0, 1}, {{0xB0, 0x07, 0x05}}},
                                    {{0xB0, 0x07, 0x05}}},
                      GatheringCase{"a loss in the first part's cycle drops the SysEx ending later",
                                    {{{0xF0, 0x01, 0x02}, 0, 1}, {{0x03, 0xF7}}, {{0xC0, 0x06}}},
                                    {{0xC0, 0x06}}},
                      GatheringCase{"a loss in a middle part's cycle drops the SysEx, not the next",
                                    {{{0xF0, 0x01}}, {{0x02}, 0, 2}, {{0x03, 0xF7}}, {{0xF0, 0x05, 0xF7}}},
                                    {{0xF0, 0x05, 0xF7}}},
                      GatheringCase{"a loss in the last part's cycle drops the SysEx",
                                    {{{0xF0, 0x01}}, {{0x02, 0xF7}, 0, 1}, {{0xC0, 0x06}}},
                                    {{0xC0, 0x06}}},
                      GatheringCase{"a lossy cycle with only a real-time byte drops the SysEx under way",
                                    {{{0xF0, 0x01}}, {{0xF8}, 0, 1}, {{0x02, 0xF7}}},
                                    {{0xF8}}},
                      GatheringCase{"a lossy cycle hands on short messages and a SysEx in one event",
                                    {{{0xB0, 0x07, 0x05}, 0, 1}, {{0xF0, 0x05, 0xF7}, 0, 1}, {{0xF8}, 0, 1}},
                                    {{0xB0, 0x07, 0x05}, {0xF0, 0x05, 0xF7}, {0xF8}}},
                      GatheringCase{"a SysEx that starts after a cycle that lost events goes on whole",
                                    {{{0xB0, 0x07, 0x05}, 0, 1}, {{0xF0, 0x01}}, {{0x02, 0xF7}}},
                                    {{0xB0, 0x07, 0x05}, {0xF0, 0x01, 0x02, 0xF7}}}),
    [](const auto& info) {
        // Each character that is not a letter or digit becomes '_', because gtest case names take
        // only those. For example, "a new SysEx ends an unfinished one" becomes
        // "a_new_SysEx_ends_an_unfinished_one".
        std::string name;
        for (const char c : info.param.what) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

// Parts of a SysEx of bytes in all, count bytes each, the first with F0 and
// the last ending with F7.
std::vector<Event> sysexInParts(std::size_t bytes, std::size_t count) {
    // With bytes 2500 and count 1000 this gives parts of 1000, 1000 and 500 bytes, each filled
    // with 0x11. When bytes is 0 it gives no parts.
    std::vector<Event> parts;
    for (std::size_t at = 0; at < bytes; at += count) {
        // min keeps the last part from running past `bytes`: at 2000 it takes min(1000, 500) =
        // 500.
        Bytes part(std::min(count, bytes - at), 0x11);
        if (at == 0) part.front() = 0xF0;
        // Checked after the front is set. A part that is both first and last therefore starts with
        // F0 and ends with F7, and if it is a single byte, F7 overwrites F0.
        if (at + part.size() == bytes) part.back() = 0xF7;
        parts.push_back({part});
    }
    return parts;
}

TEST(JackInputGatheringBound, AnOpenSysexPastTheBoundHoldsNoMoreThanTheBoundAndGivesItBack) {
    constexpr std::size_t kBound = Midi::kMaxGatheredSysexBytes;
    JackInput::Gathering gathering;
    Heard heard;
    // 8 MB, in parts of 1000 bytes, never ended.
    std::vector<Event> parts = sysexInParts(8u << 20, 1000);
    // Changing the final F7 to 0x11 means this SysEx is never ended by any part.
    parts.back().bytes.back() = 0x11;
    std::size_t most = 0;
    for (const Event& e : parts) {
        gathering.take(e.bytes.data(), e.bytes.size(), {}, &Heard::arrived, &heard);
        // Read after every take, so `most` is the largest amount ever held, not only what is held
        // at the end.
        most = std::max(most, gathering.held());
    }
    EXPECT_LE(most, kBound);
    // Once the bound is passed, held() drops to 0 even though the SysEx is still open.
    EXPECT_EQ(gathering.held(), 0u) << "what passed the bound is given back";
    // The rest of it, up to its end, goes nowhere; the next message goes on.
    const Bytes end{0x11, 0xF7}, control{0xB0, 0x07, 0x05};
    // This F7 ends the SysEx that went over the bound. Nothing from it is heard, and the control
    // message after it is the only one handed on.
    gathering.take(end.data(), end.size(), {}, &Heard::arrived, &heard);
    gathering.take(control.data(), control.size(), {}, &Heard::arrived, &heard);
    EXPECT_EQ(heard.messages, std::vector<Bytes>{control});
}

TEST(JackInputGatheringBound, ASysexOfTheBoundGoesOnWholeAndOneByteMoreDoesNot) {
    constexpr std::size_t kBound = Midi::kMaxGatheredSysexBytes;
    // Sizes at the bound and one byte past it, both sent in 1000-byte parts. The first must arrive
    // as exactly one message of kBound bytes, the second as nothing at all.
    for (const std::size_t size : {kBound, kBound + 1}) {
        // Tags any failure with the size being tried, since both sizes run in the same test.
        SCOPED_TRACE(size);
        JackInput::Gathering gathering;
        const std::vector<Bytes> heard = hear(gathering, sysexInParts(size, 1000));
        if (size == kBound) {
            ASSERT_EQ(heard.size(), 1u);
            EXPECT_EQ(heard[0].size(), kBound);
        } else {
            EXPECT_TRUE(heard.empty());
        }
        // Holds for both sizes: the whole SysEx at the bound is never more than the bound.
        EXPECT_LE(gathering.held(), kBound);
    }
}

TEST(JackInputCycle, ACycleAheadOfTheAskersClockIsRecent) {
    // The time the asker read from its clock. The cycle times below are placed relative to it.
    constexpr std::uint64_t now = 5'000'000'000;
    constexpr std::uint64_t stall = JackInput::kStalledUsecs;
    // A cycle stamped after `now` counts as recent, however far ahead it is; now + stall * 10
    // shows that the difference is not taken as a wrapped unsigned age.
    EXPECT_TRUE(JackInput::cycledRecently(now + 1, now)) << "a cycle begun after the clock was read";
    EXPECT_TRUE(JackInput::cycledRecently(now + stall * 10, now));
    EXPECT_TRUE(JackInput::cycledRecently(now, now));
    // The edge of the window: a cycle at now - stall + 1 is recent, and one at exactly now -
    // stall, tested next, is not.
    EXPECT_TRUE(JackInput::cycledRecently(now - stall + 1, now));
    EXPECT_FALSE(JackInput::cycledRecently(now - stall, now)) << "a second without a cycle is a stall";
    // A cycle time of 0 lies far behind `now`, so it is not recent.
    EXPECT_FALSE(JackInput::cycledRecently(0, now));
}

}  // namespace
