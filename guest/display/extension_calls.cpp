// The display library's side of the display driver extension (CMDS/cdi_bp):
// the install with its identity check and path registrations, the four
// wrappers that hand a DisplayRequestBlock to an extension function, and the
// link, show and hide steps built on them.
//
// An extension function is I$SetStt on the block's path with D1.w = 0x51
// and the function code in D2.w; the kernel gives every code 0x4200-0x4213
// to the installed extension with the caller's registers, and the answer is
// the carry and D1.w like any service. The wrappers write only the low words
// of D0, D1 and D2, so the caller's upper halves reach the extension and, on
// failure, errno (all 32 bits of D1).
//
//   0x11AD66  movem.l d1-d2/a0-a2,-(sp)    0x11ADA0  movem.l d1-d2/a0-a1,-(sp)
//             movea.l d0,a0                          movea.l d0,a0
//             movea.l DISPLAY_CONTEXT_PTR(a6),a1     move.w 8(a0),d0
//             btst #7,(a1) / beq.s 0x11AD7E          move.w #0x51,d1
//   0x11AD76  movea.l 10(a0),a2                      move.w #0x4208,d2
//             move.w (a2),d0 / bra.s 0x11AD82  0x11ADB2  trap #0 / dc.w 0x8E
//   0x11AD7E  move.w 8(a0),d0                  0x11ADB6  bcs.s 0x11ADC0
//   0x11AD82  move.w #0x51,d1                  0x11ADB8  moveq #0,d0
//             move.w #0x4206,d2                0x11ADBA  movem.l (sp)+,d1-d2/a0-a1
//             trap #0 / dc.w 0x8E                        rts
//   0x11AD8E  bcs.s 0x11AD98                   0x11ADC0  move.l d1,errno(a6)
//   0x11AD90  moveq #0,d0                                moveq #-1,d0
//   0x11AD92  movem.l (sp)+,d1-d2/a0-a2                  bra.s 0x11ADBA
//             rts
//   0x11AD98  move.l d1,errno(a6)              0x11ADC8 (0x420C) and 0x11ADF0
//             moveq #-1,d0                     (0x420E): as 0x11ADA0, the trap
//             bra.s 0x11AD92                   in the first block.
#include "guest/display/display_records.h"
#include "guest/clib/library_frame.h"
#include "guest/main_data_area.h"

namespace {

constexpr u16 F_SETSTT = 0x8E;
constexpr u32 EXT_STATUS = 0x51;        // D1 of the block functions and the identity query
constexpr u32 SS_GC = 0x52;             // D1 of the graphics-cursor registration
constexpr u32 SS_PT = 0x59;             // D1 of the pointer registration
constexpr u32 EXT_REGISTER_CURSOR = 0x4200;
constexpr u32 EXT_REGISTER_POINTER = 0x4202;
constexpr u32 EXT_LINK = 0x4206;
constexpr u32 EXT_SHOW = 0x4208;
constexpr u32 EXT_HIDE = 0x420C;
constexpr u32 EXT_BACK_END = 0x420E;
constexpr u32 EXT_IDENTIFY = 0x4212;
constexpr u32 CONTEXT_ACTIVE_BIT = 7;   // of the DisplayContext's flag byte
constexpr u32 DISPLAY_BAD_ARGUMENT = 0x2A01;
constexpr u32 EXTENSION_NOT_OURS = 0x2A03;
constexpr u32 DISPLAY_EXTENSION_NAME = 0x11BA7E;  // the module's name, right behind the install
constexpr u16 WRAPPER_SAVED = reglist("d1-d2/a0-a1");

// The status and function words of a block function: low words only.
void block_function(u32 code) {
    set_w(D1, test_w(EXT_STATUS));
    set_w(D2, test_w(code));
}
// A refused call: errno := D1 (the upper half as the caller left it), -1.
void call_failed() {
    guest_set_errno(test_l(D1));
    D0 = test_l(0xFFFFFFFF);
}

}  // namespace

// func_11a9ac: show step. D0 = block; extension function 0x4208, then, when
// the block has back-end lists (+70, +74 or +78 not 0), TRAP #5 function 8
// makes it the display server's pending block (its result is ignored). 0,
// or -1 with errno. A2 = block.
#define FUNC_11A9AC_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11A9AC, 5, ESTIMATED)  /* frame, save D0-D1/A2; A2 = block; not 0 -> 0x11A9C4 */ \
    ENTRY(0x11A9BA, 2, ESTIMATED)  /* errno = 0x2A01; -> 0x11A9D0 */ \
    ENTRY(0x11A9C4, 2, ESTIMATED)  /* 0x4208: call 0x11ADA0 */ \
    ENTRY(0x11A9CA, 3, ESTIMATED)  /* not -1 -> 0x11A9D4 */ \
    ENTRY(0x11A9D0, 2, ESTIMATED)  /* D0 = -1; -> 0x11A9EE */ \
    ENTRY(0x11A9D4, 2, ESTIMATED)  /* +70 not 0 -> 0x11A9E6 */ \
    ENTRY(0x11A9DA, 2, ESTIMATED)  /* +74 not 0 -> 0x11A9E6 */ \
    ENTRY(0x11A9E0, 2, ESTIMATED)  /* +78 is 0 -> 0x11A9EC */ \
    ENTRY(0x11A9E6, 2, ESTIMATED)  /* post: call 0x11BAF0 */ \
    ENTRY(0x11A9EC, 1, ESTIMATED)  /* D0 = 0 */ \
    ENTRY(0x11A9EE, 3, ESTIMATED)  /* restore D1/A2, unlink, return */
GUEST_FUNCTION(func_11a9ac, FUNC_11A9AC_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11A9AC_BLOCKS);
AT(0x11A9AC)
    library_enter(reglist("d0-d1/a2"));
    A2 = D0;
    test_l(D0);
    if (cc_ne()) GOTO(0x11A9C4);
AT(0x11A9BA)
    guest_set_errno(DISPLAY_BAD_ARGUMENT);
    GOTO(0x11A9D0);
AT(0x11A9C4)
    D0 = test_l(A2);
    CALL(func_11ada0, 0x11A9CA);
AT(0x11A9CA)
    D1 = 0xFFFFFFFF;
    cmp_l(D1, D0);
    if (cc_ne()) GOTO(0x11A9D4);
AT(0x11A9D0)
    D0 = test_l(0xFFFFFFFF);
    GOTO(0x11A9EE);
AT(0x11A9D4)
    test_l(mem_read32(A2 + RB_FREE_TRIGGERS));
    if (cc_ne()) GOTO(0x11A9E6);
AT(0x11A9DA)
    test_l(mem_read32(A2 + RB_TRIGGERS));
    if (cc_ne()) GOTO(0x11A9E6);
AT(0x11A9E0)
    test_l(mem_read32(A2 + RB_FREE_REQUESTS));
    if (cc_eq()) GOTO(0x11A9EC);
AT(0x11A9E6)
    D0 = test_l(A2);
    CALL(func_11baf0, 0x11A9EC);
AT(0x11A9EC)
    D0 = test_l(0);
AT(0x11A9EE)
    return library_leave(reglist("d1/a2"));
}

// func_11a9f8: hide step. As the show step with extension function 0x420C
// and TRAP #5 function 10, which withdraws the block from the server.
#define FUNC_11A9F8_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11A9F8, 5, ESTIMATED)  /* frame, save D0-D1/A2; A2 = block; not 0 -> 0x11AA10 */ \
    ENTRY(0x11AA06, 2, ESTIMATED)  /* errno = 0x2A01; -> 0x11AA1C */ \
    ENTRY(0x11AA10, 2, ESTIMATED)  /* 0x420C: call 0x11ADC8 */ \
    ENTRY(0x11AA16, 3, ESTIMATED)  /* not -1 -> 0x11AA20 */ \
    ENTRY(0x11AA1C, 2, ESTIMATED)  /* D0 = -1; -> 0x11AA3A */ \
    ENTRY(0x11AA20, 2, ESTIMATED)  /* +70 not 0 -> 0x11AA32 */ \
    ENTRY(0x11AA26, 2, ESTIMATED)  /* +74 not 0 -> 0x11AA32 */ \
    ENTRY(0x11AA2C, 2, ESTIMATED)  /* +78 is 0 -> 0x11AA38 */ \
    ENTRY(0x11AA32, 2, ESTIMATED)  /* withdraw: call 0x11BADA */ \
    ENTRY(0x11AA38, 1, ESTIMATED)  /* D0 = 0 */ \
    ENTRY(0x11AA3A, 3, ESTIMATED)  /* restore D1/A2, unlink, return */
GUEST_FUNCTION(func_11a9f8, FUNC_11A9F8_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11A9F8_BLOCKS);
AT(0x11A9F8)
    library_enter(reglist("d0-d1/a2"));
    A2 = D0;
    test_l(D0);
    if (cc_ne()) GOTO(0x11AA10);
AT(0x11AA06)
    guest_set_errno(DISPLAY_BAD_ARGUMENT);
    GOTO(0x11AA1C);
AT(0x11AA10)
    D0 = test_l(A2);
    CALL(func_11adc8, 0x11AA16);
AT(0x11AA16)
    D1 = 0xFFFFFFFF;
    cmp_l(D1, D0);
    if (cc_ne()) GOTO(0x11AA20);
AT(0x11AA1C)
    D0 = test_l(0xFFFFFFFF);
    GOTO(0x11AA3A);
AT(0x11AA20)
    test_l(mem_read32(A2 + RB_FREE_TRIGGERS));
    if (cc_ne()) GOTO(0x11AA32);
AT(0x11AA26)
    test_l(mem_read32(A2 + RB_TRIGGERS));
    if (cc_ne()) GOTO(0x11AA32);
AT(0x11AA2C)
    test_l(mem_read32(A2 + RB_FREE_REQUESTS));
    if (cc_eq()) GOTO(0x11AA38);
AT(0x11AA32)
    D0 = test_l(A2);
    CALL(func_11bada, 0x11AA38);
AT(0x11AA38)
    D0 = test_l(0);
AT(0x11AA3A)
    return library_leave(reglist("d1/a2"));
}

// func_11aa44: link step. D0 = block; extension function 0x4206. 0, or -1
// with errno. A2 = block.
#define FUNC_11AA44_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11AA44, 5, ESTIMATED)  /* frame, save D0-D1/A2; A2 = block; not 0 -> 0x11AA5C */ \
    ENTRY(0x11AA52, 2, ESTIMATED)  /* errno = 0x2A01; -> 0x11AA68 */ \
    ENTRY(0x11AA5C, 2, ESTIMATED)  /* 0x4206: call 0x11AD66 */ \
    ENTRY(0x11AA62, 3, ESTIMATED)  /* not -1 -> 0x11AA6C */ \
    ENTRY(0x11AA68, 2, ESTIMATED)  /* D0 = -1; -> 0x11AA6E */ \
    ENTRY(0x11AA6C, 1, ESTIMATED)  /* D0 = 0 */ \
    ENTRY(0x11AA6E, 3, ESTIMATED)  /* restore D1/A2, unlink, return */
GUEST_FUNCTION(func_11aa44, FUNC_11AA44_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11AA44_BLOCKS);
AT(0x11AA44)
    library_enter(reglist("d0-d1/a2"));
    A2 = D0;
    test_l(D0);
    if (cc_ne()) GOTO(0x11AA5C);
AT(0x11AA52)
    guest_set_errno(DISPLAY_BAD_ARGUMENT);
    GOTO(0x11AA68);
AT(0x11AA5C)
    D0 = test_l(A2);
    CALL(func_11ad66, 0x11AA62);
AT(0x11AA62)
    D1 = 0xFFFFFFFF;
    cmp_l(D1, D0);
    if (cc_ne()) GOTO(0x11AA6C);
AT(0x11AA68)
    D0 = test_l(0xFFFFFFFF);
    GOTO(0x11AA6E);
AT(0x11AA6C)
    D0 = test_l(0);
AT(0x11AA6E)
    return library_leave(reglist("d1/a2"));
}

// func_11ad32, func_11ad4c: pieces of the library's identification text
// (0x11AD32-0x11AD65), not code: entering them is a bad entry.
#define FUNC_11AD32_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11AD32, 1, ESTIMATED)  /* text, not code */
GUEST_FUNCTION(func_11ad32, FUNC_11AD32_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11AD32_BLOCKS);
AT(0x11AD32)
    cpu_bad_entry(entry, 0x11AD32);
}

#define FUNC_11AD4C_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11AD4C, 1, ESTIMATED)  /* text, not code */
GUEST_FUNCTION(func_11ad4c, FUNC_11AD4C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11AD4C_BLOCKS);
AT(0x11AD4C)
    cpu_bad_entry(entry, 0x11AD4C);
}

// func_11ad66: extension function 0x4206 (link) for the block in D0, with
// A0 = block and A1 = the DisplayContext. While the context's bracket is
// active the call goes on the owner path the extension recorded (the word
// at [block + 10], that address in A2), else on the block's own path.
#define FUNC_11AD66_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11AD66, 5, ESTIMATED)  /* save D1-D2/A0-A2; A0 = block, A1 = context; bit 7 clear -> 0x11AD7E */ \
    ENTRY(0x11AD76, 3, ESTIMATED)  /* A2 = owner path record, D0.w = its path; -> 0x11AD82 */ \
    ENTRY(0x11AD7E, 1, ESTIMATED)  /* D0.w = the block's path */ \
    ENTRY(0x11AD82, 3, ESTIMATED)  /* D1.w = 0x51, D2.w = 0x4206; I$SetStt */ \
    ENTRY(0x11AD8E, 1, ESTIMATED)  /* carry set -> 0x11AD98 */ \
    ENTRY(0x11AD90, 1, ESTIMATED)  /* D0 = 0 */ \
    ENTRY(0x11AD92, 2, ESTIMATED)  /* restore, return */ \
    ENTRY(0x11AD98, 3, ESTIMATED)  /* errno = D1, D0 = -1; -> 0x11AD92 */
GUEST_FUNCTION(func_11ad66, FUNC_11AD66_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11AD66_BLOCKS);
AT(0x11AD66)
    movem_push_l(A7, reglist("d1-d2/a0-a2"));
    A0 = D0;
    A1 = mem_read32(A6 + DATA_DISPLAY_CONTEXT_PTR);
    btst(mem_read8(A1 + CTX_FLAGS), CONTEXT_ACTIVE_BIT);
    if (cc_eq()) GOTO(0x11AD7E);
AT(0x11AD76)
    A2 = mem_read32(A0 + RB_PATH_WORD);
    set_w(D0, test_w(mem_read16(A2)));
    GOTO(0x11AD82);
AT(0x11AD7E)
    set_w(D0, test_w(mem_read16(A0 + RB_PATH)));
AT(0x11AD82)
    block_function(EXT_LINK);
    TRAP0(F_SETSTT, 0x11AD8E);
AT(0x11AD8E)
    if (cc_cs()) GOTO(0x11AD98);
AT(0x11AD90)
    D0 = test_l(0);
AT(0x11AD92)
    movem_pop_l(A7, reglist("d1-d2/a0-a2"));
    RTS();
AT(0x11AD98)
    call_failed();
    LOOP(0x11AD92);
}

// func_11ada0: extension function 0x4208 (show) for the block in D0, on
// the block's path, A0 = block.
#define FUNC_11ADA0_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11ADA0, 5, ESTIMATED)  /* save D1-D2/A0-A1; A0 = block, D0.w = path, D1.w = 0x51, D2.w = 0x4208 */ \
    ENTRY(0x11ADB2, 1, ESTIMATED)  /* I$SetStt */ \
    ENTRY(0x11ADB6, 1, ESTIMATED)  /* carry set -> 0x11ADC0 */ \
    ENTRY(0x11ADB8, 1, ESTIMATED)  /* D0 = 0 */ \
    ENTRY(0x11ADBA, 2, ESTIMATED)  /* restore, return */ \
    ENTRY(0x11ADC0, 3, ESTIMATED)  /* errno = D1, D0 = -1; -> 0x11ADBA */
GUEST_FUNCTION(func_11ada0, FUNC_11ADA0_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11ADA0_BLOCKS);
AT(0x11ADA0)
    movem_push_l(A7, WRAPPER_SAVED);
    A0 = D0;
    set_w(D0, test_w(mem_read16(A0 + RB_PATH)));
    block_function(EXT_SHOW);
AT(0x11ADB2)
    TRAP0(F_SETSTT, 0x11ADB6);
AT(0x11ADB6)
    if (cc_cs()) GOTO(0x11ADC0);
AT(0x11ADB8)
    D0 = test_l(0);
AT(0x11ADBA)
    movem_pop_l(A7, WRAPPER_SAVED);
    RTS();
AT(0x11ADC0)
    call_failed();
    LOOP(0x11ADBA);
}

// func_11adc8: extension function 0x420C (hide) for the block in D0.
#define FUNC_11ADC8_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11ADC8, 6, ESTIMATED)  /* save D1-D2/A0-A1; A0 = block, D0.w = path, D1.w = 0x51, D2.w = 0x420C; I$SetStt */ \
    ENTRY(0x11ADDE, 1, ESTIMATED)  /* carry set -> 0x11ADE8 */ \
    ENTRY(0x11ADE0, 1, ESTIMATED)  /* D0 = 0 */ \
    ENTRY(0x11ADE2, 2, ESTIMATED)  /* restore, return */ \
    ENTRY(0x11ADE8, 3, ESTIMATED)  /* errno = D1, D0 = -1; -> 0x11ADE2 */
GUEST_FUNCTION(func_11adc8, FUNC_11ADC8_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11ADC8_BLOCKS);
AT(0x11ADC8)
    movem_push_l(A7, WRAPPER_SAVED);
    A0 = D0;
    set_w(D0, test_w(mem_read16(A0 + RB_PATH)));
    block_function(EXT_HIDE);
    TRAP0(F_SETSTT, 0x11ADDE);
AT(0x11ADDE)
    if (cc_cs()) GOTO(0x11ADE8);
AT(0x11ADE0)
    D0 = test_l(0);
AT(0x11ADE2)
    movem_pop_l(A7, WRAPPER_SAVED);
    RTS();
AT(0x11ADE8)
    call_failed();
    LOOP(0x11ADE2);
}

// func_11adf0: extension function 0x420E (the display back end's start)
// for the block in D0.
#define FUNC_11ADF0_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11ADF0, 6, ESTIMATED)  /* save D1-D2/A0-A1; A0 = block, D0.w = path, D1.w = 0x51, D2.w = 0x420E; I$SetStt */ \
    ENTRY(0x11AE06, 1, ESTIMATED)  /* carry set -> 0x11AE10 */ \
    ENTRY(0x11AE08, 1, ESTIMATED)  /* D0 = 0 */ \
    ENTRY(0x11AE0A, 2, ESTIMATED)  /* restore, return */ \
    ENTRY(0x11AE10, 3, ESTIMATED)  /* errno = D1, D0 = -1; -> 0x11AE0A */
GUEST_FUNCTION(func_11adf0, FUNC_11ADF0_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11ADF0_BLOCKS);
AT(0x11ADF0)
    movem_push_l(A7, WRAPPER_SAVED);
    A0 = D0;
    set_w(D0, test_w(mem_read16(A0 + RB_PATH)));
    block_function(EXT_BACK_END);
    TRAP0(F_SETSTT, 0x11AE06);
AT(0x11AE06)
    if (cc_cs()) GOTO(0x11AE10);
AT(0x11AE08)
    D0 = test_l(0);
AT(0x11AE0A)
    movem_pop_l(A7, WRAPPER_SAVED);
    RTS();
AT(0x11AE10)
    call_failed();
    LOOP(0x11AE0A);
}

// func_11b9d6: register the path in D0 with the extension, for its
// graphics-cursor calls (0x4200, D1 = SS_GC) and then its pointer calls
// (0x4202, D1 = SS_PT); a refusal skips what follows. 0, or -1 with errno.
//
//   0x11B9D6  movem.l d2-d3,-(sp) / move.l d0,d3 / moveq #0,d1
//             move.w #0x52,d1 / move.l #0x4200,d2 / trap #0 / dc.w 0x8E
//   0x11B9EC  bcs.s 0x11BA0A
//   0x11B9EE  moveq #0,d1 / move.w #0x59,d1 / move.l d3,d0
//             move.l #0x4202,d2 / trap #0 / dc.w 0x8E
//   0x11BA00  bcs.s 0x11BA0A
//   0x11BA02  moveq #0,d0
//   0x11BA04  movem.l (sp)+,d2-d3 / rts
//   0x11BA0A  move.l d1,errno(a6) / moveq #-1,d0 / bra.s 0x11BA04
#define FUNC_11B9D6_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11B9D6, 6, ESTIMATED)  /* save D2-D3; D3 = path; 0x4200 with SS_GC: I$SetStt */ \
    ENTRY(0x11B9EC, 1, ESTIMATED)  /* carry set -> 0x11BA0A */ \
    ENTRY(0x11B9EE, 5, ESTIMATED)  /* 0x4202 with SS_PT on the path: I$SetStt */ \
    ENTRY(0x11BA00, 1, ESTIMATED)  /* carry set -> 0x11BA0A */ \
    ENTRY(0x11BA02, 1, ESTIMATED)  /* D0 = 0 */ \
    ENTRY(0x11BA04, 2, ESTIMATED)  /* restore D2-D3, return */ \
    ENTRY(0x11BA0A, 3, ESTIMATED)  /* errno = D1, D0 = -1; -> 0x11BA04 */
GUEST_FUNCTION(func_11b9d6, FUNC_11B9D6_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11B9D6_BLOCKS);
AT(0x11B9D6)
    movem_push_l(A7, reglist("d2-d3"));
    D3 = test_l(D0);
    D1 = test_l(0);
    set_w(D1, test_w(SS_GC));
    D2 = test_l(EXT_REGISTER_CURSOR);
    TRAP0(F_SETSTT, 0x11B9EC);
AT(0x11B9EC)
    if (cc_cs()) GOTO(0x11BA0A);
AT(0x11B9EE)
    D1 = test_l(0);
    set_w(D1, test_w(SS_PT));
    D0 = test_l(D3);
    D2 = test_l(EXT_REGISTER_POINTER);
    TRAP0(F_SETSTT, 0x11BA00);
AT(0x11BA00)
    if (cc_cs()) GOTO(0x11BA0A);
AT(0x11BA02)
    D0 = test_l(0);
AT(0x11BA04)
    movem_pop_l(A7, reglist("d2-d3"));
    RTS();
AT(0x11BA0A)
    call_failed();
    LOOP(0x11BA04);
}

// func_11ba12: the identity the extension installed on the path in D0
// reports (0x4212): the upper half of D0 as the call leaves it, zero-extended.
// The carry is not tested: a refused call leaves the path's own upper half
// (0 for a path number), which no identity equals.
//
//   0x11BA12  movem.l d2,-(sp) / moveq #0,d1 / move.w #0x51,d1
//             move.w #0x4212,d2 / trap #0 / dc.w 0x8E
//   0x11BA24  clr.w d0 / swap d0 / movem.l (sp)+,d2 / rts
#define FUNC_11BA12_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11BA12, 5, ESTIMATED)  /* save D2; D1 = 0x51, D2.w = 0x4212; I$SetStt */ \
    ENTRY(0x11BA24, 4, ESTIMATED)  /* D0 = its upper half; restore D2, return */
GUEST_FUNCTION(func_11ba12, FUNC_11BA12_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11BA12_BLOCKS);
AT(0x11BA12)
    movem_push_l(A7, reglist("d2"));
    D1 = test_l(0);
    set_w(D1, test_w(EXT_STATUS));
    set_w(D2, test_w(EXT_IDENTIFY));
    TRAP0(F_SETSTT, 0x11BA24);
AT(0x11BA24)
    set_w(D0, test_w(0));
    swap(D0);
    movem_pop_l(A7, reglist("d2"));
    RTS();
}

// func_11ba2e: install the driver extension on the path in D0 (the
// display open passes VIDEO_PATH), check the identity it reports against
// the data area's and register the path with it. A wrong identity fails the
// install with 0x2A03, yet the extension stays installed and the
// registrations are made; a failed registration's error then replaces it.
// 0, or -1 with errno. D4 = path, D5 = the result so far.
//
//   0x11BA2E  link a5,#0 / movem.l d0-d1/d4-d6/a0,-(sp) / move.l d0,d4
//             lea DisplayExtensionName(pc),a0 / move.l a0,d1 / move.l d4,d0
//             bsr.w 0x11C4F6
//   0x11BA44  moveq #-1,d1 / cmp.l d1,d0 / beq.s 0x11BA74
//   0x11BA4A  move.l d4,d0 / bsr.s 0x11BA12
//   0x11BA4E  move.l d0,d6 / cmp.l EXTENSION_IDENTITY(a6),d6 / beq.s 0x11BA62
//   0x11BA56  move.l #0x2A03,errno(a6) / moveq #-1,d5 / bra.s 0x11BA64
//   0x11BA62  moveq #0,d5
//   0x11BA64  move.l d4,d0 / bsr.w 0x11B9D6
//   0x11BA6A  tst.l d0 / beq.s 0x11BA72
//   0x11BA6E  moveq #-1,d0 / bra.s 0x11BA74
//   0x11BA72  move.l d5,d0
//   0x11BA74  movem.l -20(a5),d1/d4-d6/a0 / unlk a5 / rts
#define FUNC_11BA2E_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11BA2E, 7, ESTIMATED)  /* frame, save D0-D1/D4-D6/A0; D4 = path; install: call 0x11C4F6 */ \
    ENTRY(0x11BA44, 3, ESTIMATED)  /* -1 -> 0x11BA74 */ \
    ENTRY(0x11BA4A, 2, ESTIMATED)  /* identity: call 0x11BA12 */ \
    ENTRY(0x11BA4E, 3, ESTIMATED)  /* D6 = identity; the expected one -> 0x11BA62 */ \
    ENTRY(0x11BA56, 3, ESTIMATED)  /* errno = 0x2A03, D5 = -1; -> 0x11BA64 */ \
    ENTRY(0x11BA62, 1, ESTIMATED)  /* D5 = 0 */ \
    ENTRY(0x11BA64, 2, ESTIMATED)  /* register: call 0x11B9D6 */ \
    ENTRY(0x11BA6A, 2, ESTIMATED)  /* 0 -> 0x11BA72 */ \
    ENTRY(0x11BA6E, 2, ESTIMATED)  /* D0 = -1; -> 0x11BA74 */ \
    ENTRY(0x11BA72, 1, ESTIMATED)  /* D0 = D5 */ \
    ENTRY(0x11BA74, 3, ESTIMATED)  /* restore D1/D4-D6/A0, unlink, return */
GUEST_FUNCTION(func_11ba2e, FUNC_11BA2E_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11BA2E_BLOCKS);
AT(0x11BA2E)
    library_enter(reglist("d0-d1/d4-d6/a0"));
    D4 = test_l(D0);
    A0 = DISPLAY_EXTENSION_NAME;
    D1 = test_l(A0);
    D0 = test_l(D4);
    CALL(func_11c4f6, 0x11BA44);
AT(0x11BA44)
    D1 = test_l(0xFFFFFFFF);
    cmp_l(D0, D1);
    if (cc_eq()) GOTO(0x11BA74);
AT(0x11BA4A)
    D0 = test_l(D4);
    CALL(func_11ba12, 0x11BA4E);
AT(0x11BA4E)
    D6 = test_l(D0);
    cmp_l(D6, mem_read32(A6 + DATA_EXTENSION_IDENTITY));
    if (cc_eq()) GOTO(0x11BA62);
AT(0x11BA56)
    guest_set_errno(test_l(EXTENSION_NOT_OURS));
    D5 = test_l(0xFFFFFFFF);
    GOTO(0x11BA64);
AT(0x11BA62)
    D5 = test_l(0);
AT(0x11BA64)
    D0 = test_l(D4);
    CALL(func_11b9d6, 0x11BA6A);
AT(0x11BA6A)
    test_l(D0);
    if (cc_eq()) GOTO(0x11BA72);
AT(0x11BA6E)
    D0 = test_l(0xFFFFFFFF);
    GOTO(0x11BA74);
AT(0x11BA72)
    D0 = test_l(D5);
AT(0x11BA74)
    return library_leave(reglist("d1/d4-d6/a0"));
}
