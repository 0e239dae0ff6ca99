// The display-control bindings (0x11C2C6-0x11C485): I$SetStt on the video
// path (argument 1, in D0) with status SS_DC 0x56 and the function code in
// D2, or status 0x51 function 0. No frame pointer. The SS_DC members are
// short heads (save the body's registers, the function code into D2,
// perhaps one more register) that branch back into one of four bodies,
// which load the rest from the C arguments, trap and return:
//   three-argument  0x11C330 (func_11c32a's code)  D0 of the service
//   two-argument    0x11C370 (func_11c36a's code)  0
//   four-argument   0x11C3C2 / 0x11C3C6 (func_11c3bc's code)  0
//   block           0x11C41C / 0x11C420 / 0x11C428 (func_11c416's code)  0
// Every body loads argument 2's low word into D3 (MOVE.W D1,D3) before the
// status code replaces D1's low word, so a failure leaves argument 2's high
// word in errno. Parameters taken with MOVE.W keep only the argument's low
// word; the error tails set D0 := -1 before they store errno.
#include "guest/bindings/binding_frame.h"

// Shared tails: blocks that functions of this file branch into, written once.

// 0x11C330, func_11c32a: D5.w := argument 4, D4.w := argument 3, D3.w := argument 2, I$SetStt SS_DC
#define TAIL_11C330 (0x11C330, 5, ENTRY, GIVEN, \
    set_w(D5, test_w(mem_read16(A7 + 30)));     \
    set_w(D4, test_w(mem_read16(A7 + 26)));     \
    set_w(D3, test_w(D1));                      \
    set_w(D1, test_w(SS_DC));                   \
    TRAP0(0x8E, 0x11C342);)

// 0x11C342, func_11c32a: carry set -> 0x11C34A
#define TAIL_11C342 (0x11C342, 1, ENTRY, GIVEN, \
    if (cc_cs()) GOTO(0x11C34A);)

// 0x11C344, func_11c32a: restore, return D0 as the service left it
#define TAIL_11C344 (0x11C344, 2, ENTRY, GIVEN, \
    movem_pop_l(A7, DC_THREE_SAVED);            \
    RTS();)

// 0x11C34A, func_11c32a: -1, errno := D1 -> 0x11C344 (backward)
#define TAIL_11C34A (0x11C34A, 3, ENTRY, GIVEN, \
    binding_fail_result_first();                \
    LOOP(0x11C344);)

// 0x11C370, func_11c36a: D3.w := argument 2, I$SetStt SS_DC
#define TAIL_11C370 (0x11C370, 3, ENTRY, GIVEN, \
    set_w(D3, test_w(D1));                      \
    set_w(D1, test_w(SS_DC));                   \
    TRAP0(0x8E, 0x11C37A);)

// 0x11C37A, func_11c36a: carry set -> 0x11C384
#define TAIL_11C37A (0x11C37A, 1, ENTRY, GIVEN, \
    if (cc_cs()) GOTO(0x11C384);)

// 0x11C37C, func_11c36a: D0 := 0
#define TAIL_11C37C (0x11C37C, 1, ENTRY, GIVEN, \
    D0 = test_l(0);)

// 0x11C37E, func_11c36a: restore, return
#define TAIL_11C37E (0x11C37E, 2, ENTRY, GIVEN, \
    movem_pop_l(A7, DC_TWO_SAVED);              \
    RTS();)

// 0x11C384, func_11c36a: -1, errno := D1 -> 0x11C37E (backward)
#define TAIL_11C384 (0x11C384, 3, ENTRY, GIVEN, \
    binding_fail_result_first();                \
    LOOP(0x11C37E);)

// 0x11C3C2, func_11c3bc: D5 := argument 4, whole
#define TAIL_11C3C2 (0x11C3C2, 1, ENTRY, GIVEN, \
    D5 = test_l(mem_read32(A7 + 32));)

// 0x11C3C6, func_11c3bc: D4.w := argument 3, D3.w := argument 2, I$SetStt SS_DC
#define TAIL_11C3C6 (0x11C3C6, 4, ENTRY, GIVEN, \
    set_w(D4, test_w(mem_read16(A7 + 30)));     \
    set_w(D3, test_w(D1));                      \
    set_w(D1, test_w(SS_DC));                   \
    TRAP0(0x8E, 0x11C3D4);)

// 0x11C3D4, func_11c3bc: carry set -> 0x11C3DE
#define TAIL_11C3D4 (0x11C3D4, 1, ENTRY, GIVEN, \
    if (cc_cs()) GOTO(0x11C3DE);)

// 0x11C3D6, func_11c3bc: D0 := 0
#define TAIL_11C3D6 (0x11C3D6, 1, ENTRY, GIVEN, \
    D0 = test_l(0);)

// 0x11C3D8, func_11c3bc: restore, return
#define TAIL_11C3D8 (0x11C3D8, 2, ENTRY, GIVEN, \
    movem_pop_l(A7, DC_FOUR_SAVED);             \
    RTS();)

// 0x11C3DE, func_11c3bc: -1, errno := D1 -> 0x11C3D8 (backward)
#define TAIL_11C3DE (0x11C3DE, 3, ENTRY, GIVEN, \
    binding_fail_result_first();                \
    LOOP(0x11C3D8);)

// 0x11C41C, func_11c416: A0 := argument 7
#define TAIL_11C41C (0x11C41C, 1, ENTRY, GIVEN, \
    A0 = mem_read32(A7 + 52);)

// 0x11C420, func_11c416: D7.w := argument 6, D6.w := argument 5
#define TAIL_11C420 (0x11C420, 2, ENTRY, GIVEN, \
    set_w(D7, test_w(mem_read16(A7 + 50)));     \
    set_w(D6, test_w(mem_read16(A7 + 46)));)

// 0x11C428, func_11c416: D5.w := argument 4, D4.w := argument 3, D3.w := argument 2, I$SetStt SS_DC
#define TAIL_11C428 (0x11C428, 5, ENTRY, GIVEN, \
    set_w(D5, test_w(mem_read16(A7 + 42)));     \
    set_w(D4, test_w(mem_read16(A7 + 38)));     \
    set_w(D3, test_w(D1));                      \
    set_w(D1, test_w(SS_DC));                   \
    TRAP0(0x8E, 0x11C43A);)

// 0x11C43A, func_11c416: carry set -> 0x11C444
#define TAIL_11C43A (0x11C43A, 1, ENTRY, GIVEN, \
    if (cc_cs()) GOTO(0x11C444);)

// 0x11C43C, func_11c416: D0 := 0 (also after the reads)
#define TAIL_11C43C (0x11C43C, 1, ENTRY, GIVEN, \
    D0 = test_l(0);)

// 0x11C43E, func_11c416: restore, return
#define TAIL_11C43E (0x11C43E, 2, ENTRY, GIVEN, \
    movem_pop_l(A7, DC_BLOCK_SAVED);            \
    RTS();)

// 0x11C444, func_11c416: -1, errno := D1 -> 0x11C43E (backward)
#define TAIL_11C444 (0x11C444, 3, ENTRY, GIVEN, \
    binding_fail_result_first();                \
    LOOP(0x11C43E);)

constexpr u16 DC_THREE_SAVED = reglist("d1-d5");
constexpr u16 DC_TWO_SAVED = reglist("d1-d3");
constexpr u16 DC_FOUR_SAVED = reglist("d1-d6");
constexpr u16 DC_BLOCK_SAVED = reglist("d1-d7/a0");
constexpr u16 UCM_D0_SAVED = reglist("d1-d6/a0-a1");
constexpr u16 UCM_A0_SAVED = reglist("d1-d6/a0");
constexpr u32 SS_DC = 0x56;
constexpr u32 SS_UCM = 0x51;

// Status 0x51 function 0 (path, D3.w, D4.w, D5 high word, D5 low word, D6):
// D0 of the service, -1 on failure. This system's video device refuses the
// status with 208.
#define FUNC_11C2C6_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11C2C6, 10)  /* save, D3.w, D4.w, D5 = argument 4.w : argument 5.w, D6, D2 := 0, I$SetStt 0x51 */ \
    ENTRY(0x11C2E8, 1)  /* carry clear -> 0x11C2F0 */ \
    ENTRY(0x11C2EA, 2)  /* -1, errno := D1 */ \
    ENTRY(0x11C2F0, 2)  /* restore, return */
GUEST_FUNCTION(func_11c2c6, FUNC_11C2C6_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11C2C6_BLOCKS);
AT(0x11C2C6)
    movem_push_l(A7, UCM_D0_SAVED);
    set_w(D3, test_w(D1));
    set_w(D4, test_w(mem_read16(A7 + 38)));
    set_w(D5, test_w(mem_read16(A7 + 42)));
    swap(D5);
    set_w(D5, test_w(mem_read16(A7 + 46)));
    D6 = test_l(mem_read32(A7 + 48));
    D2 = test_l(0);
    set_w(D1, test_w(SS_UCM));
    TRAP0(0x8E, 0x11C2E8);
AT(0x11C2E8)
    if (cc_cc()) GOTO(0x11C2F0);
AT(0x11C2EA)
    binding_fail_result_first();
AT(0x11C2F0)
    movem_pop_l(A7, UCM_D0_SAVED);
    RTS();
}

// The same request with A0 of the service as the result, 0 on failure; the
// caller's A0 comes back.
#define FUNC_11C2F6_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11C2F6, 10)  /* save, D3.w, D4.w, D5 = argument 4.w : argument 5.w, D6, D2 := 0, I$SetStt 0x51 */ \
    ENTRY(0x11C318, 1)  /* carry set -> 0x11C322 */ \
    ENTRY(0x11C31A, 1)  /* D0 := A0 */ \
    ENTRY(0x11C31C, 2)  /* restore, return */ \
    ENTRY(0x11C322, 3)  /* 0, errno := D1 -> 0x11C31C (backward) */
GUEST_FUNCTION(func_11c2f6, FUNC_11C2F6_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11C2F6_BLOCKS);
AT(0x11C2F6)
    movem_push_l(A7, UCM_A0_SAVED);
    set_w(D3, test_w(D1));
    set_w(D4, test_w(mem_read16(A7 + 34)));
    set_w(D5, test_w(mem_read16(A7 + 38)));
    swap(D5);
    set_w(D5, test_w(mem_read16(A7 + 42)));
    D6 = test_l(mem_read32(A7 + 44));
    D2 = test_l(0);
    set_w(D1, test_w(SS_UCM));
    TRAP0(0x8E, 0x11C318);
AT(0x11C318)
    if (cc_cs()) GOTO(0x11C322);
AT(0x11C31A)
    D0 = test_l(A0);
AT(0x11C31C)
    movem_pop_l(A7, UCM_A0_SAVED);
    RTS();
AT(0x11C322)
    D0 = test_l(0);
    guest_set_errno(test_l(D1));
    LOOP(0x11C31C);
}

// The three-argument body: SS_DC function in D2, D3.w, D4.w, D5.w from
// arguments 2-4; the result is D0 as the service left it.

// DC_CrFCT (path, plane, length, attribute): the new FCT id.
#define FUNC_11C32A_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11C32A, 2)  /* save, D2 := 0 */ \
    TAIL_ROWS(ENTRY, BLOCK, TAIL_11C330, TAIL_11C342, TAIL_11C344, TAIL_11C34A)
GUEST_FUNCTION(func_11c32a, FUNC_11C32A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11C32A_BLOCKS);
AT(0x11C32A)
    movem_push_l(A7, DC_THREE_SAVED);
    D2 = test_l(0);
TAIL_BLOCKS(TAIL_11C330, TAIL_11C342, TAIL_11C344, TAIL_11C34A)
}

// DC_CrLCT (path, plane, lines, full resolution): the new LCT id.
#define FUNC_11C352_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11C352, 3)  /* save, D2 := 6 -> 0x11C330 (backward) */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11C330, TAIL_11C342, TAIL_11C344, TAIL_11C34A)
GUEST_FUNCTION(func_11c352, FUNC_11C352_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11C352_BLOCKS);
AT(0x11C352)
    movem_push_l(A7, DC_THREE_SAVED);
    D2 = test_l(6);
    LOOP(0x11C330);
TAIL_BLOCKS(TAIL_11C330, TAIL_11C342, TAIL_11C344, TAIL_11C34A)
}

// Read one FCT instruction (path, FCT, index, unread): the instruction, or 0.
#define FUNC_11C35A_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11C35A, 3)  /* save, D2 := 3 -> 0x11C330 (backward) */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11C330, TAIL_11C342, TAIL_11C344, TAIL_11C34A)
GUEST_FUNCTION(func_11c35a, FUNC_11C35A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11C35A_BLOCKS);
AT(0x11C35A)
    movem_push_l(A7, DC_THREE_SAVED);
    D2 = test_l(3);
    LOOP(0x11C330);
TAIL_BLOCKS(TAIL_11C330, TAIL_11C342, TAIL_11C344, TAIL_11C34A)
}

// Read one LCT instruction (path, LCT, line, column): the instruction, or 0.
#define FUNC_11C362_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11C362, 3)  /* save, D2 := 9 -> 0x11C330 (backward) */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11C330, TAIL_11C342, TAIL_11C344, TAIL_11C34A)
GUEST_FUNCTION(func_11c362, FUNC_11C362_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11C362_BLOCKS);
AT(0x11C362)
    movem_push_l(A7, DC_THREE_SAVED);
    D2 = test_l(9);
    LOOP(0x11C330);
TAIL_BLOCKS(TAIL_11C330, TAIL_11C342, TAIL_11C344, TAIL_11C34A)
}

// The two-argument body: SS_DC function in D2, D3.w from argument 2; the
// result is 0.

// Delete an LCT (path, LCT).
#define FUNC_11C36A_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11C36A, 2)  /* save, D2 := 11 */ \
    TAIL_ROWS(ENTRY, BLOCK, TAIL_11C370, TAIL_11C37A, TAIL_11C37C, TAIL_11C37E, TAIL_11C384)
GUEST_FUNCTION(func_11c36a, FUNC_11C36A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11C36A_BLOCKS);
AT(0x11C36A)
    movem_push_l(A7, DC_TWO_SAVED);
    D2 = test_l(11);
TAIL_BLOCKS(TAIL_11C370, TAIL_11C37A, TAIL_11C37C, TAIL_11C37E, TAIL_11C384)
}

// Delete an FCT (path, FCT).
#define FUNC_11C38C_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11C38C, 3)  /* save, D2 := 5 -> 0x11C370 (backward) */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11C370, TAIL_11C37A, TAIL_11C37C, TAIL_11C37E, TAIL_11C384)
GUEST_FUNCTION(func_11c38c, FUNC_11C38C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11C38C_BLOCKS);
AT(0x11C38C)
    movem_push_l(A7, DC_TWO_SAVED);
    D2 = test_l(5);
    LOOP(0x11C370);
TAIL_BLOCKS(TAIL_11C370, TAIL_11C37A, TAIL_11C37C, TAIL_11C37E, TAIL_11C384)
}

// Release the line signal (path, unread).
#define FUNC_11C394_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11C394, 3)  /* save, D2 := 18 -> 0x11C370 (backward) */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11C370, TAIL_11C37A, TAIL_11C37C, TAIL_11C37E, TAIL_11C384)
GUEST_FUNCTION(func_11c394, FUNC_11C394_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11C394_BLOCKS);
AT(0x11C394)
    movem_push_l(A7, DC_TWO_SAVED);
    D2 = test_l(18);
    LOOP(0x11C370);
TAIL_BLOCKS(TAIL_11C370, TAIL_11C37A, TAIL_11C37C, TAIL_11C37E, TAIL_11C384)
}

// Function 15 (path, D3.w), which the device logs and ignores.
#define FUNC_11C39C_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11C39C, 3)  /* save, D2 := 15 -> 0x11C370 (backward) */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11C370, TAIL_11C37A, TAIL_11C37C, TAIL_11C37E, TAIL_11C384)
GUEST_FUNCTION(func_11c39c, FUNC_11C39C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11C39C_BLOCKS);
AT(0x11C39C)
    movem_push_l(A7, DC_TWO_SAVED);
    D2 = test_l(15);
    LOOP(0x11C370);
TAIL_BLOCKS(TAIL_11C370, TAIL_11C37A, TAIL_11C37C, TAIL_11C37E, TAIL_11C384)
}

// Function 19 (path, D3.w): the two-argument layout with its own set-up and
// success path, so that the service's D0 comes back; only the error tail is
// the body's.
#define FUNC_11C3A4_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11C3A4, 5)  /* save, D2 := 19, D3.w := argument 2, I$SetStt SS_DC */ \
    ENTRY(0x11C3B4, 1)  /* carry set -> 0x11C384 (backward) */ \
    ENTRY(0x11C3B6, 2)  /* restore, return D0 as the service left it */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11C37E, TAIL_11C384)
GUEST_FUNCTION(func_11c3a4, FUNC_11C3A4_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11C3A4_BLOCKS);
AT(0x11C3A4)
    movem_push_l(A7, DC_TWO_SAVED);
    D2 = test_l(19);
    set_w(D3, test_w(D1));
    set_w(D1, test_w(SS_DC));
    TRAP0(0x8E, 0x11C3B4);
AT(0x11C3B4)
    if (cc_cs()) LOOP(0x11C384);
AT(0x11C3B6)
    movem_pop_l(A7, DC_TWO_SAVED);
    RTS();
TAIL_BLOCKS(TAIL_11C37E, TAIL_11C384)
}

// The four-argument body: SS_DC function in D2, D5 = argument 4 whole (from
// 0x11C3C2), D4.w and D3.w from arguments 3 and 2; the result is 0.

// DC_FLnk (path, FCT, LCT, line).
#define FUNC_11C3BC_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11C3BC, 2)  /* save, D2 := 12 */ \
    TAIL_ROWS(ENTRY, BLOCK, TAIL_11C3C2, TAIL_11C3C6, TAIL_11C3D4, TAIL_11C3D6, TAIL_11C3D8, TAIL_11C3DE)
GUEST_FUNCTION(func_11c3bc, FUNC_11C3BC_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11C3BC_BLOCKS);
AT(0x11C3BC)
    movem_push_l(A7, DC_FOUR_SAVED);
    D2 = test_l(12);
TAIL_BLOCKS(TAIL_11C3C2, TAIL_11C3C6, TAIL_11C3D4, TAIL_11C3D6, TAIL_11C3D8, TAIL_11C3DE)
}

// DC_LLnk (path, LCT, line, target LCT, target line): the target line as a word.
#define FUNC_11C3E6_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11C3E6, 4)  /* save, D2 := 13, D6.w := argument 5 -> 0x11C3C2 (backward) */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11C3C2, TAIL_11C3C6, TAIL_11C3D4, TAIL_11C3D6, TAIL_11C3D8, TAIL_11C3DE)
GUEST_FUNCTION(func_11c3e6, FUNC_11C3E6_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11C3E6_BLOCKS);
AT(0x11C3E6)
    movem_push_l(A7, DC_FOUR_SAVED);
    D2 = test_l(13);
    set_w(D6, test_w(mem_read16(A7 + 38)));
    LOOP(0x11C3C2);
TAIL_BLOCKS(TAIL_11C3C2, TAIL_11C3C6, TAIL_11C3D4, TAIL_11C3D6, TAIL_11C3D8, TAIL_11C3DE)
}

// DC_WrLI (path, LCT, line, column, instruction): the instruction whole.
#define FUNC_11C3F2_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11C3F2, 4)  /* save, D2 := 10, D6 := argument 5 -> 0x11C3C2 (backward) */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11C3C2, TAIL_11C3C6, TAIL_11C3D4, TAIL_11C3D6, TAIL_11C3D8, TAIL_11C3DE)
GUEST_FUNCTION(func_11c3f2, FUNC_11C3F2_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11C3F2_BLOCKS);
AT(0x11C3F2)
    movem_push_l(A7, DC_FOUR_SAVED);
    D2 = test_l(10);
    D6 = test_l(mem_read32(A7 + 36));
    LOOP(0x11C3C2);
TAIL_BLOCKS(TAIL_11C3C2, TAIL_11C3C6, TAIL_11C3D4, TAIL_11C3D6, TAIL_11C3D8, TAIL_11C3DE)
}

// DC_WrFI (path, FCT, index, instruction).
#define FUNC_11C3FE_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11C3FE, 3)  /* save, D2 := 4 -> 0x11C3C2 (backward) */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11C3C2, TAIL_11C3C6, TAIL_11C3D4, TAIL_11C3D6, TAIL_11C3D8, TAIL_11C3DE)
GUEST_FUNCTION(func_11c3fe, FUNC_11C3FE_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11C3FE_BLOCKS);
AT(0x11C3FE)
    movem_push_l(A7, DC_FOUR_SAVED);
    D2 = test_l(4);
    LOOP(0x11C3C2);
TAIL_BLOCKS(TAIL_11C3C2, TAIL_11C3C6, TAIL_11C3D4, TAIL_11C3D6, TAIL_11C3D8, TAIL_11C3DE)
}

// Set the line signal (path, signal, count): D5 not loaded.
#define FUNC_11C406_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11C406, 3)  /* save, D2 := 17 -> 0x11C3C6 (backward) */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11C3C6, TAIL_11C3D4, TAIL_11C3D6, TAIL_11C3D8, TAIL_11C3DE)
GUEST_FUNCTION(func_11c406, FUNC_11C406_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11C406_BLOCKS);
AT(0x11C406)
    movem_push_l(A7, DC_FOUR_SAVED);
    D2 = test_l(17);
    LOOP(0x11C3C6);
TAIL_BLOCKS(TAIL_11C3C6, TAIL_11C3D4, TAIL_11C3D6, TAIL_11C3D8, TAIL_11C3DE)
}

// DC_Exec (path, FCT of plane A, FCT of plane B): D5 not loaded.
#define FUNC_11C40E_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11C40E, 3)  /* save, D2 := 14 -> 0x11C3C6 (backward) */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11C3C6, TAIL_11C3D4, TAIL_11C3D6, TAIL_11C3D8, TAIL_11C3DE)
GUEST_FUNCTION(func_11c40e, FUNC_11C40E_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11C40E_BLOCKS);
AT(0x11C40E)
    movem_push_l(A7, DC_FOUR_SAVED);
    D2 = test_l(14);
    LOOP(0x11C3C6);
TAIL_BLOCKS(TAIL_11C3C6, TAIL_11C3D4, TAIL_11C3D6, TAIL_11C3D8, TAIL_11C3DE)
}

// The block body: SS_DC function in D2, A0 := argument 7 (from 0x11C41C),
// D7.w and D6.w from arguments 6 and 5 (from 0x11C420), D5.w, D4.w, D3.w
// from arguments 4, 3, 2; the result is 0, also for the reads.

// Read an LCT rectangle (path, LCT, line, column, lines, columns, buffer).
#define FUNC_11C416_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11C416, 2)  /* save, D2 := 7 */ \
    TAIL_ROWS(ENTRY, BLOCK, TAIL_11C41C, TAIL_11C420, TAIL_11C428, TAIL_11C43A, TAIL_11C43C, TAIL_11C43E, TAIL_11C444)
GUEST_FUNCTION(func_11c416, FUNC_11C416_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11C416_BLOCKS);
AT(0x11C416)
    movem_push_l(A7, DC_BLOCK_SAVED);
    D2 = test_l(7);
TAIL_BLOCKS(TAIL_11C41C, TAIL_11C420, TAIL_11C428, TAIL_11C43A, TAIL_11C43C, TAIL_11C43E, TAIL_11C444)
}

// Read an LCT rectangle, lines not halved.
#define FUNC_11C44C_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11C44C, 3)  /* save, D2 := 27 -> 0x11C41C (backward) */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11C41C, TAIL_11C420, TAIL_11C428, TAIL_11C43A, TAIL_11C43C, TAIL_11C43E, TAIL_11C444)
GUEST_FUNCTION(func_11c44c, FUNC_11C44C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11C44C_BLOCKS);
AT(0x11C44C)
    movem_push_l(A7, DC_BLOCK_SAVED);
    D2 = test_l(27);
    LOOP(0x11C41C);
TAIL_BLOCKS(TAIL_11C41C, TAIL_11C420, TAIL_11C428, TAIL_11C43A, TAIL_11C43C, TAIL_11C43E, TAIL_11C444)
}

// Write an LCT rectangle.
#define FUNC_11C454_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11C454, 3)  /* save, D2 := 8 -> 0x11C41C (backward) */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11C41C, TAIL_11C420, TAIL_11C428, TAIL_11C43A, TAIL_11C43C, TAIL_11C43E, TAIL_11C444)
GUEST_FUNCTION(func_11c454, FUNC_11C454_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11C454_BLOCKS);
AT(0x11C454)
    movem_push_l(A7, DC_BLOCK_SAVED);
    D2 = test_l(8);
    LOOP(0x11C41C);
TAIL_BLOCKS(TAIL_11C41C, TAIL_11C420, TAIL_11C428, TAIL_11C43A, TAIL_11C43C, TAIL_11C43E, TAIL_11C444)
}

// Write an LCT rectangle, lines not halved.
#define FUNC_11C45C_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11C45C, 3)  /* save, D2 := 28 -> 0x11C41C (backward) */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11C41C, TAIL_11C420, TAIL_11C428, TAIL_11C43A, TAIL_11C43C, TAIL_11C43E, TAIL_11C444)
GUEST_FUNCTION(func_11c45c, FUNC_11C45C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11C45C_BLOCKS);
AT(0x11C45C)
    movem_push_l(A7, DC_BLOCK_SAVED);
    D2 = test_l(28);
    LOOP(0x11C41C);
TAIL_BLOCKS(TAIL_11C41C, TAIL_11C420, TAIL_11C428, TAIL_11C43A, TAIL_11C43C, TAIL_11C43E, TAIL_11C444)
}

// Read an FCT block (path, FCT, index, count, buffer): D6 and D7 not loaded.
#define FUNC_11C464_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11C464, 4)  /* save, D2 := 1, A0 := argument 5 -> 0x11C428 (backward) */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11C428, TAIL_11C43A, TAIL_11C43C, TAIL_11C43E, TAIL_11C444)
GUEST_FUNCTION(func_11c464, FUNC_11C464_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11C464_BLOCKS);
AT(0x11C464)
    movem_push_l(A7, DC_BLOCK_SAVED);
    D2 = test_l(1);
    A0 = mem_read32(A7 + 44);
    LOOP(0x11C428);
TAIL_BLOCKS(TAIL_11C428, TAIL_11C43A, TAIL_11C43C, TAIL_11C43E, TAIL_11C444)
}

// Write an FCT block (path, FCT, index, count, buffer).
#define FUNC_11C470_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11C470, 4)  /* save, D2 := 2, A0 := argument 5 -> 0x11C428 (backward) */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11C428, TAIL_11C43A, TAIL_11C43C, TAIL_11C43E, TAIL_11C444)
GUEST_FUNCTION(func_11c470, FUNC_11C470_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11C470_BLOCKS);
AT(0x11C470)
    movem_push_l(A7, DC_BLOCK_SAVED);
    D2 = test_l(2);
    A0 = mem_read32(A7 + 44);
    LOOP(0x11C428);
TAIL_BLOCKS(TAIL_11C428, TAIL_11C43A, TAIL_11C43C, TAIL_11C43E, TAIL_11C444)
}

// Fill an LCT rectangle with 0x10000000 (path, LCT, line, column, lines,
// columns): function 16 into D2's low word only; A0 not loaded.
#define FUNC_11C47C_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11C47C, 3)  /* save, D2.w := 16 -> 0x11C420 (backward) */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11C420, TAIL_11C428, TAIL_11C43A, TAIL_11C43C, TAIL_11C43E, TAIL_11C444)
GUEST_FUNCTION(func_11c47c, FUNC_11C47C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11C47C_BLOCKS);
AT(0x11C47C)
    movem_push_l(A7, DC_BLOCK_SAVED);
    set_w(D2, test_w(16));
    LOOP(0x11C420);
TAIL_BLOCKS(TAIL_11C420, TAIL_11C428, TAIL_11C43A, TAIL_11C43C, TAIL_11C43E, TAIL_11C444)
}
