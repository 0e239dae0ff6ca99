// Stand-ins for the intro player's routines that have no translation
// yet, at their own guest addresses: the C library routines the player
// calls (strlen, strcpy, atoi, malloc, toupper, strcmp, free, memset and
// the multiply). Each answers as the routine would:
//   0xE1A74 strlen (s), 0xE1A92 strcpy (destination, source), 0xE1AE2 atoi
//           (s: blanks, one sign, decimal digits), 0xE24AA toupper (c: a-z
//           to A-Z, the whole long otherwise as it was)
//   0xE1A00 strcmp (s1, s2): the first difference of unsigned bytes, or 0
//   0xE1EF4 malloc (size): the next block of HEAP (size rounded up to 4),
//           or 0 when MALLOC_REFUSE is not 0 or HEAP is used up
//   0xE2136 free (address): nothing more
//   0xE2504 memset (address, value; count): the address
//   0xE25BA multiply (a, b): the low long of the product in D0, the high in D1
// malloc, free and memset record their calls in a log in guest memory (so
// the fixtures' runs compare it). All keep every register but D0 (multiply:
// D0 and D1), as the routines do.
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
constexpr u32 MALLOC_REFUSE = CELLS + 0x08;  // not 0: malloc answers 0
constexpr u32 MALLOC_USED = CELLS + 0x0C;    // bytes of HEAP handed out
constexpr u32 LOG = CELLS + 0x20;  // u32 count, then records of RECORD_LONGS longs
constexpr u32 RECORD_LONGS = 14;  // the routine, the number of arguments, up to 12 arguments
constexpr u32 LOG_MAX = 64;
constexpr u32 HEAP = CELLS + 0x1000;  // malloc's blocks
constexpr u32 HEAP_SIZE = 0x400;
constexpr u32 END = HEAP + HEAP_SIZE;
static_assert(LOG + 4 + 4 * RECORD_LONGS * LOG_MAX <= HEAP);

constexpr u32 STRCMP = 0xE1A00, STRLEN = 0xE1A74, STRCPY = 0xE1A92, ATOI = 0xE1AE2, MALLOC = 0xE1EF4,
              FREE = 0xE2136, TOUPPER = 0xE24AA, MEMSET = 0xE2504, MULTIPLY = 0xE25BA;

// One call: the routine's address and what it was given (malloc: size;
// free: address; memset: address, value, count).
struct Call {
    u32 routine;
    std::vector<u32> arguments;
    bool operator==(const Call&) const = default;
};

std::vector<TranslatedFunction> standins();
std::vector<Call> calls();
// An empty log, an empty heap, malloc willing.
void reset();

}  // namespace intro_standins
