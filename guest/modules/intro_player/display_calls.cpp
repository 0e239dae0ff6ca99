// The intro player's display-control and pointer bindings (0xE184C-0xE197F):
// I$SetStt on the video path (argument 1, in D0) with status SS_DC 0x56 and
// the function code in D2, the pointer read (I$GetStt SS_PT 0x59 function 0)
// and the player's own pointer-signal pair (SS_PT functions 1 and 2). No
// frame pointer. The SS_DC members are short heads (save the body's
// registers, the function code into D2, perhaps one more register) that
// branch back into one of two bodies, which load the rest from the C
// arguments, trap and return 0:
//   four-argument  0xE1852 / 0xE1856 (func_0e184c's code)
//   block          0xE18AC / 0xE18B0 / 0xE18B8 (func_0e18a6's code)
//
// The same code as the main module's bindings func_11c3bc-func_11c486,
// 0x3AB70 bytes lower, with the intro's errno (the same displacement from
// A6). Every body loads argument 2's low word into D3 (MOVE.W D1,D3) before
// the status code replaces D1's low word, so a failure leaves argument 2's
// high word in errno; their error tails set D0 := -1 before they store
// errno. The pointer-signal pair has no counterpart in the main module:
//   0xE1956  MOVEM.L D1-D3,-(SP); MOVE.L D1,D3; MOVEQ #1,D2; BRA.S 0xE1966
//   0xE1960  MOVEM.L D1-D3,-(SP); MOVEQ #2,D2
//   0xE1966  MOVE.W #$59,D1; TRAP #0 (0x008E)
//   0xE196E  BCS.S 0xE1978
//   0xE1970  MOVEQ #0,D0
//   0xE1972  MOVEM.L (SP)+,D1-D3; RTS
//   0xE1978  MOVE.L D1,-32756(A6); MOVEQ #-1,D0; BRA.S 0xE1972
#include "guest/bindings/binding_steps.h"
#include "guest/guest_tail.h"
#include "guest/modules/intro_player/intro_data_area.h"

namespace {

constexpr u16 FOUR_SAVED = reglist("d1-d6");
constexpr u16 BLOCK_SAVED = reglist("d1-d7/a0");
constexpr u16 SIGNAL_SAVED = reglist("d1-d3");
constexpr u32 SS_DC = 0x56;
constexpr u32 SS_PT = 0x59;

// MOVEQ #-1,D0; MOVE.L D1,-32756(A6): the display-control error tails set
// the result first, so the flags are those of D1.
void fail_result_first() {
    D0 = 0xFFFFFFFFu;
    intro_set_errno(test_l(D1));
}

}  // namespace

// Shared tails: blocks that functions of this file branch into, written once.

// 0x0E1852, func_0e184c: D5 := argument 4, whole
#define TAIL_0E1852 (0x0E1852, 1, ENTRY, GIVEN, \
    D5 = test_l(mem_read32(A7 + 32));)

// 0x0E1856, func_0e184c: D4.w := argument 3, D3.w := argument 2, I$SetStt SS_DC
#define TAIL_0E1856 (0x0E1856, 4, ENTRY, GIVEN, \
    set_w(D4, test_w(mem_read16(A7 + 30)));     \
    set_w(D3, test_w(D1));                      \
    set_w(D1, test_w(SS_DC));                   \
    TRAP0(0x8E, 0x0E1864);)

// 0x0E1864, func_0e184c: carry set -> 0x0E186E
#define TAIL_0E1864 (0x0E1864, 1, ENTRY, GIVEN, \
    if (cc_cs()) GOTO(0x0E186E);)

// 0x0E1866, func_0e184c: D0 := 0
#define TAIL_0E1866 (0x0E1866, 1, ENTRY, GIVEN, \
    D0 = test_l(0);)

// 0x0E1868, func_0e184c: restore, return
#define TAIL_0E1868 (0x0E1868, 2, ENTRY, GIVEN, \
    movem_pop_l(A7, FOUR_SAVED);                \
    RTS();)

// 0x0E186E, func_0e184c: -1, errno := D1 -> 0x0E1868 (backward)
#define TAIL_0E186E (0x0E186E, 3, ENTRY, GIVEN, \
    fail_result_first();                        \
    LOOP(0x0E1868);)

// 0x0E18AC, func_0e18a6: A0 := argument 7
#define TAIL_0E18AC (0x0E18AC, 1, ENTRY, GIVEN, \
    A0 = mem_read32(A7 + 52);)

// 0x0E18B0, func_0e18a6: D7.w := argument 6, D6.w := argument 5
#define TAIL_0E18B0 (0x0E18B0, 2, ENTRY, GIVEN, \
    set_w(D7, test_w(mem_read16(A7 + 50)));     \
    set_w(D6, test_w(mem_read16(A7 + 46)));)

// 0x0E18B8, func_0e18a6: D5.w := argument 4, D4.w := argument 3, D3.w := argument 2, I$SetStt SS_DC
#define TAIL_0E18B8 (0x0E18B8, 5, ENTRY, GIVEN, \
    set_w(D5, test_w(mem_read16(A7 + 42)));     \
    set_w(D4, test_w(mem_read16(A7 + 38)));     \
    set_w(D3, test_w(D1));                      \
    set_w(D1, test_w(SS_DC));                   \
    TRAP0(0x8E, 0x0E18CA);)

// 0x0E18CA, func_0e18a6: carry set -> 0x0E18D4
#define TAIL_0E18CA (0x0E18CA, 1, ENTRY, GIVEN, \
    if (cc_cs()) GOTO(0x0E18D4);)

// 0x0E18CC, func_0e18a6: D0 := 0 (also after the reads)
#define TAIL_0E18CC (0x0E18CC, 1, ENTRY, GIVEN, \
    D0 = test_l(0);)

// 0x0E18CE, func_0e18a6: restore, return
#define TAIL_0E18CE (0x0E18CE, 2, ENTRY, GIVEN, \
    movem_pop_l(A7, BLOCK_SAVED);               \
    RTS();)

// 0x0E18D4, func_0e18a6: -1, errno := D1 -> 0x0E18CE (backward)
#define TAIL_0E18D4 (0x0E18D4, 3, ENTRY, GIVEN, \
    fail_result_first();                        \
    LOOP(0x0E18CE);)

// 0x0E1966, func_0e1956: D1.w := SS_PT, I$SetStt
#define TAIL_0E1966 (0x0E1966, 2, ENTRY, GIVEN, \
    set_w(D1, test_w(SS_PT));                   \
    TRAP0(0x8E, 0x0E196E);)

// 0x0E196E, func_0e1956: carry set -> 0x0E1978
#define TAIL_0E196E (0x0E196E, 1, ENTRY, GIVEN, \
    if (cc_cs()) GOTO(0x0E1978);)

// 0x0E1970, func_0e1956: D0 := 0
#define TAIL_0E1970 (0x0E1970, 1, ENTRY, GIVEN, \
    D0 = test_l(0);)

// 0x0E1972, func_0e1956: restore, return
#define TAIL_0E1972 (0x0E1972, 2, ENTRY, GIVEN, \
    movem_pop_l(A7, SIGNAL_SAVED);              \
    RTS();)

// 0x0E1978, func_0e1956: errno := D1, -1 -> 0x0E1972 (backward)
#define TAIL_0E1978 (0x0E1978, 3, ENTRY, GIVEN, \
    intro_binding_fail();                       \
    LOOP(0x0E1972);)

// The four-argument body: SS_DC function in D2, D5 = argument 4 whole (from
// 0xE1852), D4.w and D3.w from arguments 3 and 2; the result is 0.

// DC_FLnk (path, FCT, LCT, line).
#define FUNC_0E184C_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E184C, 2)  /* save, D2 := 12 */ \
    TAIL_ROWS(ENTRY, BLOCK, TAIL_0E1852, TAIL_0E1856, TAIL_0E1864, TAIL_0E1866, TAIL_0E1868, TAIL_0E186E)
GUEST_FUNCTION(func_0e184c, FUNC_0E184C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E184C_BLOCKS);
AT(0x0E184C)
    movem_push_l(A7, FOUR_SAVED);
    D2 = test_l(12);
TAIL_BLOCKS(TAIL_0E1852, TAIL_0E1856, TAIL_0E1864, TAIL_0E1866, TAIL_0E1868, TAIL_0E186E)
}

// DC_LLnk (path, LCT, line, target LCT, target line): the target line as a word.
#define FUNC_0E1876_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E1876, 4)  /* save, D2 := 13, D6.w := argument 5 -> 0x0E1852 (backward) */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_0E1852, TAIL_0E1856, TAIL_0E1864, TAIL_0E1866, TAIL_0E1868, TAIL_0E186E)
GUEST_FUNCTION(func_0e1876, FUNC_0E1876_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E1876_BLOCKS);
AT(0x0E1876)
    movem_push_l(A7, FOUR_SAVED);
    D2 = test_l(13);
    set_w(D6, test_w(mem_read16(A7 + 38)));
    LOOP(0x0E1852);
TAIL_BLOCKS(TAIL_0E1852, TAIL_0E1856, TAIL_0E1864, TAIL_0E1866, TAIL_0E1868, TAIL_0E186E)
}

// DC_WrLI (path, LCT, line, column, instruction): the instruction whole.
#define FUNC_0E1882_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E1882, 4)  /* save, D2 := 10, D6 := argument 5 -> 0x0E1852 (backward) */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_0E1852, TAIL_0E1856, TAIL_0E1864, TAIL_0E1866, TAIL_0E1868, TAIL_0E186E)
GUEST_FUNCTION(func_0e1882, FUNC_0E1882_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E1882_BLOCKS);
AT(0x0E1882)
    movem_push_l(A7, FOUR_SAVED);
    D2 = test_l(10);
    D6 = test_l(mem_read32(A7 + 36));
    LOOP(0x0E1852);
TAIL_BLOCKS(TAIL_0E1852, TAIL_0E1856, TAIL_0E1864, TAIL_0E1866, TAIL_0E1868, TAIL_0E186E)
}

// DC_WrFI (path, FCT, index, instruction).
#define FUNC_0E188E_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E188E, 3)  /* save, D2 := 4 -> 0x0E1852 (backward) */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_0E1852, TAIL_0E1856, TAIL_0E1864, TAIL_0E1866, TAIL_0E1868, TAIL_0E186E)
GUEST_FUNCTION(func_0e188e, FUNC_0E188E_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E188E_BLOCKS);
AT(0x0E188E)
    movem_push_l(A7, FOUR_SAVED);
    D2 = test_l(4);
    LOOP(0x0E1852);
TAIL_BLOCKS(TAIL_0E1852, TAIL_0E1856, TAIL_0E1864, TAIL_0E1866, TAIL_0E1868, TAIL_0E186E)
}

// Set the line signal (path, signal, count): D5 not loaded.
#define FUNC_0E1896_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E1896, 3)  /* save, D2 := 17 -> 0x0E1856 (backward) */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_0E1856, TAIL_0E1864, TAIL_0E1866, TAIL_0E1868, TAIL_0E186E)
GUEST_FUNCTION(func_0e1896, FUNC_0E1896_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E1896_BLOCKS);
AT(0x0E1896)
    movem_push_l(A7, FOUR_SAVED);
    D2 = test_l(17);
    LOOP(0x0E1856);
TAIL_BLOCKS(TAIL_0E1856, TAIL_0E1864, TAIL_0E1866, TAIL_0E1868, TAIL_0E186E)
}

// DC_Exec (path, FCT of plane A, FCT of plane B): D5 not loaded.
#define FUNC_0E189E_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E189E, 3)  /* save, D2 := 14 -> 0x0E1856 (backward) */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_0E1856, TAIL_0E1864, TAIL_0E1866, TAIL_0E1868, TAIL_0E186E)
GUEST_FUNCTION(func_0e189e, FUNC_0E189E_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E189E_BLOCKS);
AT(0x0E189E)
    movem_push_l(A7, FOUR_SAVED);
    D2 = test_l(14);
    LOOP(0x0E1856);
TAIL_BLOCKS(TAIL_0E1856, TAIL_0E1864, TAIL_0E1866, TAIL_0E1868, TAIL_0E186E)
}

// The block body: SS_DC function in D2, A0 := argument 7 (from 0xE18AC),
// D7.w and D6.w from arguments 6 and 5 (from 0xE18B0), D5.w, D4.w, D3.w
// from arguments 4, 3, 2; the result is 0, also for the reads.

// Read an LCT rectangle (path, LCT, line, column, lines, columns, buffer).
#define FUNC_0E18A6_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E18A6, 2)  /* save, D2 := 7 */ \
    TAIL_ROWS(ENTRY, BLOCK, TAIL_0E18AC, TAIL_0E18B0, TAIL_0E18B8, TAIL_0E18CA, TAIL_0E18CC, TAIL_0E18CE, TAIL_0E18D4)
GUEST_FUNCTION(func_0e18a6, FUNC_0E18A6_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E18A6_BLOCKS);
AT(0x0E18A6)
    movem_push_l(A7, BLOCK_SAVED);
    D2 = test_l(7);
TAIL_BLOCKS(TAIL_0E18AC, TAIL_0E18B0, TAIL_0E18B8, TAIL_0E18CA, TAIL_0E18CC, TAIL_0E18CE, TAIL_0E18D4)
}

// Read an LCT rectangle, lines not halved.
#define FUNC_0E18DC_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E18DC, 3)  /* save, D2 := 27 -> 0x0E18AC (backward) */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_0E18AC, TAIL_0E18B0, TAIL_0E18B8, TAIL_0E18CA, TAIL_0E18CC, TAIL_0E18CE, TAIL_0E18D4)
GUEST_FUNCTION(func_0e18dc, FUNC_0E18DC_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E18DC_BLOCKS);
AT(0x0E18DC)
    movem_push_l(A7, BLOCK_SAVED);
    D2 = test_l(27);
    LOOP(0x0E18AC);
TAIL_BLOCKS(TAIL_0E18AC, TAIL_0E18B0, TAIL_0E18B8, TAIL_0E18CA, TAIL_0E18CC, TAIL_0E18CE, TAIL_0E18D4)
}

// Write an LCT rectangle.
#define FUNC_0E18E4_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E18E4, 3)  /* save, D2 := 8 -> 0x0E18AC (backward) */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_0E18AC, TAIL_0E18B0, TAIL_0E18B8, TAIL_0E18CA, TAIL_0E18CC, TAIL_0E18CE, TAIL_0E18D4)
GUEST_FUNCTION(func_0e18e4, FUNC_0E18E4_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E18E4_BLOCKS);
AT(0x0E18E4)
    movem_push_l(A7, BLOCK_SAVED);
    D2 = test_l(8);
    LOOP(0x0E18AC);
TAIL_BLOCKS(TAIL_0E18AC, TAIL_0E18B0, TAIL_0E18B8, TAIL_0E18CA, TAIL_0E18CC, TAIL_0E18CE, TAIL_0E18D4)
}

// Write an LCT rectangle, lines not halved.
#define FUNC_0E18EC_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E18EC, 3)  /* save, D2 := 28 -> 0x0E18AC (backward) */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_0E18AC, TAIL_0E18B0, TAIL_0E18B8, TAIL_0E18CA, TAIL_0E18CC, TAIL_0E18CE, TAIL_0E18D4)
GUEST_FUNCTION(func_0e18ec, FUNC_0E18EC_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E18EC_BLOCKS);
AT(0x0E18EC)
    movem_push_l(A7, BLOCK_SAVED);
    D2 = test_l(28);
    LOOP(0x0E18AC);
TAIL_BLOCKS(TAIL_0E18AC, TAIL_0E18B0, TAIL_0E18B8, TAIL_0E18CA, TAIL_0E18CC, TAIL_0E18CE, TAIL_0E18D4)
}

// Read an FCT block (path, FCT, index, count, buffer): D6 and D7 not loaded.
#define FUNC_0E18F4_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E18F4, 4)  /* save, D2 := 1, A0 := argument 5 -> 0x0E18B8 (backward) */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_0E18B8, TAIL_0E18CA, TAIL_0E18CC, TAIL_0E18CE, TAIL_0E18D4)
GUEST_FUNCTION(func_0e18f4, FUNC_0E18F4_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E18F4_BLOCKS);
AT(0x0E18F4)
    movem_push_l(A7, BLOCK_SAVED);
    D2 = test_l(1);
    A0 = mem_read32(A7 + 44);
    LOOP(0x0E18B8);
TAIL_BLOCKS(TAIL_0E18B8, TAIL_0E18CA, TAIL_0E18CC, TAIL_0E18CE, TAIL_0E18D4)
}

// Write an FCT block (path, FCT, index, count, buffer).
#define FUNC_0E1900_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E1900, 4)  /* save, D2 := 2, A0 := argument 5 -> 0x0E18B8 (backward) */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_0E18B8, TAIL_0E18CA, TAIL_0E18CC, TAIL_0E18CE, TAIL_0E18D4)
GUEST_FUNCTION(func_0e1900, FUNC_0E1900_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E1900_BLOCKS);
AT(0x0E1900)
    movem_push_l(A7, BLOCK_SAVED);
    D2 = test_l(2);
    A0 = mem_read32(A7 + 44);
    LOOP(0x0E18B8);
TAIL_BLOCKS(TAIL_0E18B8, TAIL_0E18CA, TAIL_0E18CC, TAIL_0E18CE, TAIL_0E18D4)
}

// Fill an LCT rectangle with 0x10000000 (path, LCT, line, column, lines,
// columns): function 16 into D2's low word only; A0 not loaded.
#define FUNC_0E190C_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E190C, 3)  /* save, D2.w := 16 -> 0x0E18B0 (backward) */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_0E18B0, TAIL_0E18B8, TAIL_0E18CA, TAIL_0E18CC, TAIL_0E18CE, TAIL_0E18D4)
GUEST_FUNCTION(func_0e190c, FUNC_0E190C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E190C_BLOCKS);
AT(0x0E190C)
    movem_push_l(A7, BLOCK_SAVED);
    set_w(D2, test_w(16));
    LOOP(0x0E18B0);
TAIL_BLOCKS(TAIL_0E18B0, TAIL_0E18B8, TAIL_0E18CA, TAIL_0E18CC, TAIL_0E18CE, TAIL_0E18D4)
}

// The pointer (path, &buttons, &x, &y): stores the buttons (the service's
// D0 low word), y (D1 low word) and x (D1 high word), each sign- or
// zero-extended into a cleared long, in that order; 0. Nothing is stored on
// failure. D1 gets the status by MOVEQ, so errno's high word is 0.
#define FUNC_0E1916_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E1916, 4)              /* save, D1 := SS_PT, D2.w := 0, I$GetStt */ \
    ENTRY(0x0E1924, 1)              /* carry set -> 0x0E194E */ \
    ENTRY(0x0E1926, 14, ESTIMATED)  /* buttons, y, x through the three pointers; D0 := 0 */ \
    ENTRY(0x0E1948, 2)              /* restore, return */ \
    ENTRY(0x0E194E, 3)              /* errno := D1, -1 -> 0x0E1948 (backward) */
GUEST_FUNCTION(func_0e1916, FUNC_0E1916_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E1916_BLOCKS);
AT(0x0E1916)
    movem_push_l(A7, BINDING_SAVED);
    D1 = test_l(SS_PT);
    set_w(D2, test_w(0));
    TRAP0(0x8D, 0x0E1924);
AT(0x0E1924)
    if (cc_cs()) GOTO(0x0E194E);
AT(0x0E1926)
    A0 = mem_read32(A7);
    mem_write32(A0, test_l(0));
    mem_write16(A0 + 2, test_w(D0));
    set_w(D0, test_w(D1));
    ext_l(D0);
    A0 = mem_read32(A7 + 20);
    mem_write32(A0, test_l(0));
    mem_write32(A0, test_l(D0));
    swap(D1);
    ext_l(D1);
    A0 = mem_read32(A7 + 16);
    mem_write32(A0, test_l(0));
    mem_write32(A0, test_l(D1));
    D0 = test_l(0);
AT(0x0E1948)
    movem_pop_l(A7, BINDING_SAVED);
    RTS();
AT(0x0E194E)
    intro_binding_fail();
    LOOP(0x0E1948);
}

// Set the pointer signal (path, signal): D3 := the signal, whole; SS_PT
// function 1. Its code holds the trap and the tail that func_0e1960 runs
// on into.
#define FUNC_0E1956_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E1956, 4)  /* save, D3 := signal, D2 := 1 -> 0x0E1966 */ \
    TAIL_ROWS(ENTRY, BLOCK, TAIL_0E1966, TAIL_0E196E, TAIL_0E1970, TAIL_0E1972, TAIL_0E1978)
GUEST_FUNCTION(func_0e1956, FUNC_0E1956_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E1956_BLOCKS);
AT(0x0E1956)
    movem_push_l(A7, SIGNAL_SAVED);
    D3 = test_l(D1);
    D2 = test_l(1);
    GOTO(0x0E1966);
TAIL_BLOCKS(TAIL_0E1966, TAIL_0E196E, TAIL_0E1970, TAIL_0E1972, TAIL_0E1978)
}

// Release the pointer signal (path): SS_PT function 2, D3 as the caller had
// it; runs on into func_0e1956's trap.
#define FUNC_0E1960_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E1960, 2)  /* save, D2 := 2 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_0E1966, TAIL_0E196E, TAIL_0E1970, TAIL_0E1972, TAIL_0E1978)
GUEST_FUNCTION(func_0e1960, FUNC_0E1960_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E1960_BLOCKS);
AT(0x0E1960)
    movem_push_l(A7, SIGNAL_SAVED);
    D2 = test_l(2);
TAIL_BLOCKS(TAIL_0E1966, TAIL_0E196E, TAIL_0E1970, TAIL_0E1972, TAIL_0E1978)
}
