// Stand-ins for the intro player's routines that have no translation
// yet, at their own guest addresses: the playback sequence, free, and the C
// library routines the csd lookup calls (strlen, strcpy, atoi, malloc,
// toupper). Each answers as the routine would:
//   0xE064E playback (path, p0; p1-p9 on the stack): the long at
//           PLAYBACK_ANSWER; errno := the long at PLAYBACK_ERRNO unless 0
//   0xE2136 free (address): nothing more
//   0xE1EF4 malloc (size): the next block of HEAP (size rounded up to 4),
//           or 0 when MALLOC_REFUSE is not 0 or HEAP is used up
//   0xE1A74 strlen (s), 0xE1A92 strcpy (destination, source), 0xE1AE2 atoi
//           (s: blanks, one sign, decimal digits), 0xE24AA toupper (c: a-z
//           to A-Z, the whole long otherwise as it was)
// The playback, free and malloc record their calls in a log in guest memory
// (so the fixtures' runs compare it). All keep every register but D0, as
// the routines do.
//
// standins() lists those whose address no listed translation serves: once
// a routine is translated its stand-in gives way, and the tests run the
// translation.
#pragma once

#include <vector>

#include "runtime/cpu/translation.h"
#include "runtime/cpu/types.h"

namespace intro_standins {

// In the intro's fixed region, behind its module file.
constexpr u32 CELLS = 0x0EE000;
constexpr u32 PLAYBACK_ANSWER = CELLS + 0x00;
constexpr u32 PLAYBACK_ERRNO = CELLS + 0x04;
constexpr u32 MALLOC_REFUSE = CELLS + 0x08;  // not 0: malloc answers 0
constexpr u32 MALLOC_USED = CELLS + 0x0C;    // bytes of HEAP handed out
constexpr u32 LOG = CELLS + 0x20;  // u32 count, then records of RECORD_LONGS longs
constexpr u32 RECORD_LONGS = 14;  // the routine, the number of arguments, up to 12 arguments
constexpr u32 LOG_MAX = 16;
constexpr u32 HEAP = CELLS + 0x400;  // malloc's blocks
constexpr u32 HEAP_SIZE = 0x400;
constexpr u32 END = HEAP + HEAP_SIZE;
static_assert(LOG + 4 + 4 * RECORD_LONGS * LOG_MAX <= HEAP);

constexpr u32 PLAYBACK = 0xE064E, FREE = 0xE2136, MALLOC = 0xE1EF4;
constexpr u32 STRLEN = 0xE1A74, STRCPY = 0xE1A92, ATOI = 0xE1AE2, TOUPPER = 0xE24AA;

// One call: the routine's address and what it was given (playback: path,
// p0, p1-p9; free: address; malloc: size).
struct Call {
    u32 routine;
    std::vector<u32> arguments;
    bool operator==(const Call&) const = default;
};

std::vector<TranslatedFunction> standins();
std::vector<Call> calls();
// An empty log, an empty heap and the answers: playback 0, no errno.
void reset();

}  // namespace intro_standins
