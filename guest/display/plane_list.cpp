// The plane buffers of a display object and its work buffer.
//
// An object keeps the PlaneBuffers attached to it in a doubly linked list,
// the one attached last at +12 and the first at +16; each buffer names its
// owner at +56 and its neighbours at +60 (towards the front, attached after
// it) and +64 (towards the end). Attach and detach refuse to touch a list
// while the object is busy (a list change or a band merge under way) and
// clear the object's bands-built bit, so that its next refresh merges the
// bands again. Attaching a buffer the object already holds moves it to the
// front. The work buffer is a cleared 256-byte area followed by 16-byte work
// entries.
//
// Calls (direct): the typed allocator 0x11BA88 and the fill 0x11BDF8.
#include "guest/clib/library_frame.h"
#include "guest/display/library_helpers.h"
#include "guest/display/library_records.h"
#include "guest/main_data_area.h"

namespace {
constexpr u32 OBJS_BUSY = OBJS_REBUILDING | OBJS_PLANES_BUSY;
constexpr u32 BAND_BIT = 1;  // OBJS_BANDS_BUILT in byte +72
constexpr u32 BUSY_BIT = 6;  // OBJS_PLANES_BUSY in byte +73
constexpr u32 WORK_AREA_SIZE = 256;
constexpr u32 WORK_ENTRY_SIZE = 16;
constexpr u32 WORK_SLOT_0 = 0, WORK_SLOT_1 = 4, WORK_FLAG_0 = 12, WORK_FLAG_1 = 15;

inline void clear_bands_built(u32 object) {
    mem_write8(object + OBJ_STATE, bclr(mem_read8(object + OBJ_STATE), BAND_BIT));
}
inline void set_busy(u32 object) {
    mem_write8(object + OBJ_STATE + 1, bset(mem_read8(object + OBJ_STATE + 1), BUSY_BIT));
}
inline void clear_busy(u32 object) {
    mem_write8(object + OBJ_STATE + 1, bclr(mem_read8(object + OBJ_STATE + 1), BUSY_BIT));
}
// MOVE.L +72(object),D0; ANDI.L #0x00600000,D0: Z when neither busy bit is set.
inline void test_busy(u32 object) { D0 = test_l(mem_read32(object + OBJ_STATE) & OBJS_BUSY); }
}  // namespace

// func_11953c: attach. D0 = object, D1 = buffer; 0, or -1 with errno. A2 =
// object, A3 = buffer. The detach step leaves D1 = -1 (the comparand of its
// result), and the bands-built bit is cleared before it, also when the
// attach then fails.
#define FUNC_11953C_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11953C, 5, ESTIMATED)  /* frame, save D0-D1/A0/A2-A3; A2, A3; object 0 -> 0x119550 */ \
    ENTRY(0x11954C, 2, ESTIMATED)  /* buffer not 0 -> 0x11955A */ \
    ENTRY(0x119550, 3, ESTIMATED)  /* errno = 0x2A01, D0 = -1; -> 0x1195D2 */ \
    ENTRY(0x11955A, 2, ESTIMATED)  /* no owner -> 0x119570 */ \
    ENTRY(0x119560, 2, ESTIMATED)  /* owner is the object -> 0x119570 */ \
    ENTRY(0x119566, 3, ESTIMATED)  /* errno = 0x2B1E, D0 = -1; -> 0x1195D2 */ \
    ENTRY(0x119570, 3, ESTIMATED)  /* clear the bands-built bit; detach: call 0x1195DC */ \
    ENTRY(0x11957E, 3, ESTIMATED)  /* D1 = -1; not -1 -> 0x119590 */ \
    ENTRY(0x119584, 2, ESTIMATED)  /* D0 = -1; -> 0x1195D2 */ \
    ENTRY(0x119590, 3, ESTIMATED)  /* not busy -> 0x11959C */ \
    ENTRY(0x119598, 3, ESTIMATED)  /* errno = 0x2B28, D0 = -1; -> 0x1195D2 */ \
    ENTRY(0x11959C, 4, ESTIMATED)  /* busy; owner = object; list not empty -> 0x1195B6 */ \
    ENTRY(0x1195AC, 3, ESTIMATED)  /* first = last = buffer; -> 0x1195C8 */ \
    ENTRY(0x1195B6, 4, ESTIMATED)  /* old front +60 = buffer, buffer +64 = old front, front = buffer */ \
    ENTRY(0x1195C8, 2, ESTIMATED)  /* not busy; D0 = 0 */ \
    ENTRY(0x1195D2, 3, ESTIMATED)  /* restore A0/A2-A3, unlink, return */
GUEST_FUNCTION(func_11953c, FUNC_11953C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11953C_BLOCKS);
AT(0x11953C)
    library_enter(reglist("d0-d1/a0/a2-a3"));
    A2 = D0;
    A3 = D1;
    test_l(D0);
    if (cc_eq()) GOTO(0x119550);
AT(0x11954C)
    test_l(A3);
    if (cc_ne()) GOTO(0x11955A);
AT(0x119550)
    bad_argument();
    GOTO(0x1195D2);
AT(0x11955A)
    test_l(mem_read32(A3 + PB_OWNER));
    if (cc_eq()) GOTO(0x119570);
AT(0x119560)
    cmp_l(mem_read32(A3 + PB_OWNER), A2);
    if (cc_eq()) GOTO(0x119570);
AT(0x119566)
    guest_set_errno(DISPLAY_FOREIGN_BUFFER);
    D0 = 0xFFFFFFFF;
    GOTO(0x1195D2);
AT(0x119570)
    clear_bands_built(A2);
    D0 = A3;
    CALL(func_1195dc, 0x11957E);
AT(0x11957E)
    D1 = 0xFFFFFFFF;
    cmp_l(D1, D0);
    if (cc_ne()) GOTO(0x119590);
AT(0x119584)
    D0 = 0xFFFFFFFF;
    GOTO(0x1195D2);
AT(0x119590)
    test_busy(A2);
    if (cc_eq()) GOTO(0x11959C);
AT(0x119598)
    guest_set_errno(DISPLAY_PLANES_BUSY);
    D0 = 0xFFFFFFFF;
    GOTO(0x1195D2);
AT(0x11959C)
    set_busy(A2);
    mem_write32(A3 + PB_OWNER, A2);
    test_l(mem_read32(A2 + OBJ_LAST_BUFFER));
    if (cc_ne()) GOTO(0x1195B6);
AT(0x1195AC)
    mem_write32(A2 + OBJ_LAST_BUFFER, A3);
    mem_write32(A2 + OBJ_FIRST_BUFFER, A3);
    GOTO(0x1195C8);
AT(0x1195B6)
    A0 = mem_read32(A2 + OBJ_LAST_BUFFER);
    mem_write32(A0 + PB_NEXT, A3);
    mem_write32(A3 + PB_PREVIOUS, A0);
    mem_write32(A2 + OBJ_LAST_BUFFER, A3);
AT(0x1195C8)
    clear_busy(A2);
    D0 = 0;
AT(0x1195D2)
    return library_leave(reglist("a0/a2-a3"));
}

// func_1195dc: detach. D0 = buffer; 0 (also for a buffer without owner), or
// -1 with errno. A2 = buffer, A3 = owner, A0 = a neighbour.
#define FUNC_1195DC_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x1195DC, 5, ESTIMATED)  /* frame, save D0/A0/A2-A3; A2; buffer not 0 -> 0x1195F4 */ \
    ENTRY(0x1195EA, 3, ESTIMATED)  /* errno = 0x2A01, D0 = -1; -> 0x119678 */ \
    ENTRY(0x1195F4, 2, ESTIMATED)  /* A3 = owner; none -> 0x119676 */ \
    ENTRY(0x1195FE, 3, ESTIMATED)  /* owner not busy -> 0x119612 */ \
    ENTRY(0x11960A, 3, ESTIMATED)  /* errno = 0x2B28, D0 = -1; -> 0x119678 */ \
    ENTRY(0x119612, 2, ESTIMATED)  /* owner busy, bands-built bit cleared */ \
    ENTRY(0x119616, 2, ESTIMATED)  /* A0 = +60; none -> 0x119630 */ \
    ENTRY(0x11962A, 2, ESTIMATED)  /* +60's +64 = buffer +64; -> 0x119642 */ \
    ENTRY(0x119630, 2, ESTIMATED)  /* owner's front not the buffer -> 0x119642 */ \
    ENTRY(0x119638, 1, ESTIMATED)  /* owner's front = buffer +64 */ \
    ENTRY(0x119642, 2, ESTIMATED)  /* A0 = +64; none -> 0x11964E */ \
    ENTRY(0x119648, 2, ESTIMATED)  /* +64's +60 = buffer +60; -> 0x119660 */ \
    ENTRY(0x11964E, 2, ESTIMATED)  /* owner's end not the buffer -> 0x119660 */ \
    ENTRY(0x119656, 1, ESTIMATED)  /* owner's end = buffer +60 */ \
    ENTRY(0x119660, 4, ESTIMATED)  /* buffer +64, +60, +56 = 0; owner not busy */ \
    ENTRY(0x119676, 1, ESTIMATED)  /* D0 = 0 */ \
    ENTRY(0x119678, 3, ESTIMATED)  /* restore A0/A2-A3, unlink, return */
GUEST_FUNCTION(func_1195dc, FUNC_1195DC_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1195DC_BLOCKS);
AT(0x1195DC)
    library_enter(reglist("d0/a0/a2-a3"));
    A2 = D0;
    test_l(D0);
    if (cc_ne()) GOTO(0x1195F4);
AT(0x1195EA)
    bad_argument();
    GOTO(0x119678);
AT(0x1195F4)
    A3 = test_l(mem_read32(A2 + PB_OWNER));
    if (cc_eq()) GOTO(0x119676);
AT(0x1195FE)
    test_busy(A3);
    if (cc_eq()) GOTO(0x119612);
AT(0x11960A)
    guest_set_errno(DISPLAY_PLANES_BUSY);
    D0 = 0xFFFFFFFF;
    GOTO(0x119678);
AT(0x119612)
    set_busy(A3);
    clear_bands_built(A3);
AT(0x119616)
    A0 = test_l(mem_read32(A2 + PB_NEXT));
    if (cc_eq()) GOTO(0x119630);
AT(0x11962A)
    mem_write32(A0 + PB_PREVIOUS, mem_read32(A2 + PB_PREVIOUS));
    GOTO(0x119642);
AT(0x119630)
    cmp_l(mem_read32(A3 + OBJ_LAST_BUFFER), A2);
    if (cc_ne()) GOTO(0x119642);
AT(0x119638)
    mem_write32(A3 + OBJ_LAST_BUFFER, mem_read32(A2 + PB_PREVIOUS));
AT(0x119642)
    A0 = test_l(mem_read32(A2 + PB_PREVIOUS));
    if (cc_eq()) GOTO(0x11964E);
AT(0x119648)
    mem_write32(A0 + PB_NEXT, mem_read32(A2 + PB_NEXT));
    GOTO(0x119660);
AT(0x11964E)
    cmp_l(mem_read32(A3 + OBJ_FIRST_BUFFER), A2);
    if (cc_ne()) GOTO(0x119660);
AT(0x119656)
    mem_write32(A3 + OBJ_FIRST_BUFFER, mem_read32(A2 + PB_NEXT));
AT(0x119660)
    mem_write32(A2 + PB_PREVIOUS, 0);
    mem_write32(A2 + PB_NEXT, 0);
    mem_write32(A2 + PB_OWNER, 0);
    clear_busy(A3);
AT(0x119676)
    D0 = 0;
AT(0x119678)
    return library_leave(reglist("a0/a2-a3"));
}

// func_11986c: create the work buffer. D0 = object, D1 = memory type, stack:
// number of entries. The layout's result, or -1. A2 = object, D4 = type, D5
// = count, A3 = block.
#define FUNC_11986C_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11986C, 6, ESTIMATED)  /* frame, save D0-D1/D4-D5/A2-A3; A2, D4, D5; object not 0 -> 0x11988A */ \
    ENTRY(0x119880, 3, ESTIMATED)  /* errno = 0x2A01, D0 = -1; -> 0x1198B0 */ \
    ENTRY(0x11988A, 5, ESTIMATED)  /* (count << 4) + 256 of the type: call 0x11BA88 */ \
    ENTRY(0x11989A, 2, ESTIMATED)  /* A3 = block; not 0 -> 0x1198A4 */ \
    ENTRY(0x1198A0, 2, ESTIMATED)  /* D0 = -1; -> 0x1198B0 */ \
    ENTRY(0x1198A4, 4, ESTIMATED)  /* push the block; lay it out: call 0x1198BA */ \
    ENTRY(0x1198AE, 1, ESTIMATED)  /* drop the argument */ \
    ENTRY(0x1198B0, 3, ESTIMATED)  /* restore D4-D5/A2-A3, unlink, return */
GUEST_FUNCTION(func_11986c, FUNC_11986C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11986C_BLOCKS);
AT(0x11986C)
    library_enter(reglist("d0-d1/d4-d5/a2-a3"));
    A2 = D0;
    D4 = D1;
    D5 = argument(0);
    test_l(A2);
    if (cc_ne()) GOTO(0x11988A);
AT(0x119880)
    bad_argument();
    GOTO(0x1198B0);
AT(0x11988A)
    D0 = (D5 << 4) + WORK_AREA_SIZE;
    D1 = D4;
    CALL(func_11ba88, 0x11989A);
AT(0x11989A)
    A3 = test_l(D0);
    if (cc_ne()) GOTO(0x1198A4);
AT(0x1198A0)
    D0 = 0xFFFFFFFF;
    GOTO(0x1198B0);
AT(0x1198A4)
    push32(A3);
    D0 = A2;
    D1 = D5;
    CALL(func_1198ba, 0x1198AE);
AT(0x1198AE)
    A7 += 4;
AT(0x1198B0)
    return library_leave(reglist("d4-d5/a2-a3"));
}

// func_1198ba: lay out the work buffer. D0 = object, D1 = number of entries,
// stack: the block. 0, or -1 with errno 0x2A01. Clears only the first 256
// bytes; of each entry it writes +0, +4, +12 and +15. A2 = object, D4 =
// count, A3 = block, D5 = entry index, A4 = entry.
#define FUNC_1198BA_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x1198BA, 6, ESTIMATED)  /* frame, save D0-D1/D4-D5/A2-A4; A2, D4, A3; object 0 -> 0x1198D2 */ \
    ENTRY(0x1198CE, 2, ESTIMATED)  /* block not 0 -> 0x1198DE */ \
    ENTRY(0x1198D2, 3, ESTIMATED)  /* errno = 0x2A01, D0 = -1; -> 0x11992E */ \
    ENTRY(0x1198DE, 5, ESTIMATED)  /* +44 = block; clear 256 bytes of it: call 0x11BDF8 */ \
    ENTRY(0x1198F0, 5, ESTIMATED)  /* drop the argument; +40, +92; i = 0; -> 0x119928 */ \
    ENTRY(0x11990A, 7, ESTIMATED)  /* entry i: +12, +0, +4, +15; i + 1 */ \
    ENTRY(0x119928, 2, ESTIMATED)  /* i < count -> 0x11990A */ \
    ENTRY(0x11992C, 1, ESTIMATED)  /* D0 = 0 */ \
    ENTRY(0x11992E, 3, ESTIMATED)  /* restore D4-D5/A2-A4, unlink, return */
GUEST_FUNCTION(func_1198ba, FUNC_1198BA_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1198BA_BLOCKS);
AT(0x1198BA)
    library_enter(reglist("d0-d1/d4-d5/a2-a4"));
    A2 = D0;
    D4 = D1;
    A3 = argument(0);
    test_l(A2);
    if (cc_eq()) GOTO(0x1198D2);
AT(0x1198CE)
    test_l(A3);
    if (cc_ne()) GOTO(0x1198DE);
AT(0x1198D2)
    bad_argument();
    GOTO(0x11992E);
AT(0x1198DE)
    mem_write32(A2 + OBJ_WORK_BUFFER, A3);
    push32(WORK_AREA_SIZE);
    D0 = mem_read32(A2 + OBJ_WORK_BUFFER);
    D1 = 0;
    CALL(func_11bdf8, 0x1198F0);
AT(0x1198F0)
    A7 += 4;
    mem_write32(A2 + OBJ_WORK_ENTRIES, A3 + WORK_AREA_SIZE);
    mem_write8(A2 + OBJ_WORK_COUNT, D4 & 0xFF);
    D5 = 0;
    GOTO(0x119928);
AT(0x11990A)
    A4 = A3 + WORK_AREA_SIZE + WORK_ENTRY_SIZE * D5;
    mem_write8(A4 + WORK_FLAG_0, 0);
    mem_write32(A4 + WORK_SLOT_0, 0xFFFFFFFF);
    mem_write32(A4 + WORK_SLOT_1, 0xFFFFFFFF);
    mem_write8(A4 + WORK_FLAG_1, 0);
    D5 += 1;
AT(0x119928)
    cmp_l(D5, D4);
    if (cc_lt()) LOOP(0x11990A);
AT(0x11992C)
    D0 = 0;
AT(0x11992E)
    return library_leave(reglist("d4-d5/a2-a4"));
}
