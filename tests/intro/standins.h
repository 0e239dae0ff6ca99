// Stand-ins for the intro player's routines that have no translation
// yet, at their own guest addresses: the playback sequence, the csd lookup,
// open, close and free. Each records its call in a log in guest memory (so
// the fixtures' runs compare it) and answers as the routine would:
//   0xE064E playback (path, p0; p1-p9 on the stack): the long at
//           PLAYBACK_ANSWER; errno := the long at PLAYBACK_ERRNO unless 0
//   0xE1594 csd lookup (type, occurrence): the long at CSD_ANSWER; errno :=
//           the long at CSD_ERRNO unless 0
//   0xE2750 open (name, mode): I$Open; the path, or -1 with errno := D1
//   0xE2766 close (path): I$Close; 0, or -1 with errno := D1
//   0xE2136 free (address): nothing more
// They keep every register but D0, as the routines do. open and close make
// their call through the kernel (the fake one or the real one), so a test
// goes on working when their translations land.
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
constexpr u32 CSD_ANSWER = CELLS + 0x08;
constexpr u32 CSD_ERRNO = CELLS + 0x0C;
constexpr u32 LOG = CELLS + 0x20;  // u32 count, then records of RECORD_LONGS longs
constexpr u32 RECORD_LONGS = 14;  // the routine, the number of arguments, up to 12 arguments
constexpr u32 LOG_MAX = 16;
constexpr u32 END = LOG + 4 + 4 * RECORD_LONGS * LOG_MAX;

constexpr u32 PLAYBACK = 0xE064E, CSD_LOOKUP = 0xE1594, FREE = 0xE2136, OPEN = 0xE2750, CLOSE = 0xE2766;

// One call: the routine's address and what it was given (playback: path,
// p0, p1-p9; csd lookup: type, occurrence; open: name, mode; close: path;
// free: address).
struct Call {
    u32 routine;
    std::vector<u32> arguments;
    bool operator==(const Call&) const = default;
};

std::vector<TranslatedFunction> standins();
std::vector<Call> calls();
// An empty log and the answers: playback 0, csd lookup 0, no errno.
void reset();

}  // namespace intro_standins
