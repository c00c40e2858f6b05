#pragma once
// How long a case waits on a condition before it gives up on it. It bounds a
// hang only: a passing run meets its condition far sooner even on a slow,
// loaded machine (two cores, the sanitizers, busy loops beside it), so no
// verdict rests on the machine's speed. A case that means something to take
// a while (a give-up, a timer) waits on that, never on a shorter bound.
inline constexpr int kHangGuardMs = 30000;
// How long one try waits before a case tries again, where a try may be lost
// for good (a new JACK connection misses its first cycles): no verdict rests
// on it, as the tries go on until the guard.
inline constexpr int kRetryMs = 1000;
// A patience that never runs out within a case: a send queue's give-up
// counted in wall time, which a busy machine can spend before a message it
// handed on is seen to arrive. A case that means a give-up makes its own
// stall and shortens the patience there.
inline constexpr int kBeyondGuardMs = 10 * kHangGuardMs;
