// Guest test doubles for the display services' tests: routines that a
// LineRequest, the end-of-field slot, the context slot or the request
// block's queue-writer slot can name. Each appends a record to a log in
// guest memory (so the fixture's two runs compare it) and returns.
// They lie in the intro player's part of the translated range, which has no
// translations of its own.
#pragma once

#include <vector>

#include "guest/display/display_records.h"
#include "guest/guest_function.h"

// The log: u32 count at DOUBLE_LOG, then records of eight longs.
constexpr u32 DOUBLE_LOG = 0x216000;
constexpr u32 DOUBLE_LOG_MAX = 120;  // up to 0x216F04
// What the queue-writer double answers in D0 (0 = queued).
constexpr u32 WRITER_RESULT = 0x215FF0;

constexpr u32 ROUTINE_RECORDER = 0x0EF000;  // kind 1: {1, D0, D1, A6}
constexpr u32 QUEUE_WRITER = 0x0EF040;      // kind 2: {2, D0 code, D1 routine, the value on the stack}; A6 checked by the test
constexpr u32 CONTEXT_ROUTINE = 0x0EF080;   // kind 3: {3, D0, A6, 0}

struct DoubleCall {
    u32 kind, a, b = 0, c = 0, d = 0, e = 0, f = 0, g = 0;
    bool operator==(const DoubleCall&) const = default;
};

std::vector<TranslatedFunction> display_doubles();
std::vector<DoubleCall> double_calls();
void double_log_clear();
// Appends a record, for doubles a test defines itself.
void double_log(u32 kind, u32 a, u32 b = 0, u32 c = 0, u32 d = 0, u32 e = 0, u32 f = 0, u32 g = 0);
