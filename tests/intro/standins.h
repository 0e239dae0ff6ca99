// Stand-ins for the intro player's routines that have no translation
// yet, at their own guest addresses: the csd lookup, the CD file status
// calls the player makes, open, close, seek and the sleeps. Each records its
// call in a log
// in guest memory (so the fixtures' runs compare it) and answers as the
// routine would:
//   0xE1594 csd lookup (type, occurrence): the long at CSD_ANSWER; errno :=
//           the long at CSD_ERRNO unless 0
//   0xE16F4 SS_Play (path, block): I$SetStt 0x2D; 0, or -1 with errno := D1
//   0xE1700 SS_Abort (path): I$SetStt 0x31; 0, or -1 with errno := D1
//   0xE17FC SS_Pos (path): I$GetStt 0x05; the position (D2), or -1
//   0xE2750 open (name, mode): I$Open; the path, or -1 with errno := D1
//   0xE2766 close (path): I$Close; 0, or -1 with errno := D1
//   0xE28B4 lseek (path, offset; origin 0): I$Seek; the offset, or -1
//   0xE2940 sleep (n): F$Sleep of n << 8 with bit 31 set; the service's D0
//   0xE2946 tsleep (ticks): F$Sleep; the service's D0
// They keep every register but D0, as the routines do.
// Those that make a call make it through the kernel (the fake one or the
// real one), so a test goes on working when their translations land.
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
constexpr u32 CSD_ANSWER = CELLS + 0x08;
constexpr u32 CSD_ERRNO = CELLS + 0x0C;
constexpr u32 LOG = CELLS + 0x20;  // u32 count, then records of RECORD_LONGS longs
constexpr u32 RECORD_LONGS = 14;  // the routine, the number of arguments, up to 12 arguments
constexpr u32 LOG_MAX = 64;
constexpr u32 END = LOG + 4 + 4 * RECORD_LONGS * LOG_MAX;

constexpr u32 CSD_LOOKUP = 0xE1594, SS_PLAY = 0xE16F4, SS_ABORT = 0xE1700, SS_POS = 0xE17FC, OPEN = 0xE2750,
              CLOSE = 0xE2766, LSEEK = 0xE28B4, SLEEP = 0xE2940, TSLEEP = 0xE2946;

// One call: the routine's address and what it was given (csd lookup: type,
// occurrence; SS_Play: path, block; SS_Abort, SS_Pos, close: path; open:
// name, mode; lseek: path, offset, origin). The sleeps are not logged.
struct Call {
    u32 routine;
    std::vector<u32> arguments;
    bool operator==(const Call&) const = default;
};

std::vector<TranslatedFunction> standins();
std::vector<Call> calls();
// An empty log and the answers: csd lookup 0, no errno.
void reset();

}  // namespace intro_standins
