// The TRAP #5 display service module inside CMDS/cdi_bp: the dispatcher and
// its six function routines, which share the DisplayMailbox inside the
// module (one copy in guest memory for every process that runs the handler),
// the serve loop in which the display server spends its life, and the small
// routines the request processor (request_processor.cpp in this folder)
// calls: the A6 swap, the unlink of a LineRequest, the DisplayContext
// brackets and the display-control bindings.
//
// The dispatcher reads DisplayTrapTable (0xF1538) at every call and the
// event-name routine the name at 0xF15E2: both are module data from the disc.
#include "guest/display/display_records.h"
#include "guest/display/request_unlink.h"
#include "guest/guest_function.h"

// func_0f1518: TRAP #5 handler entry. The kernel's frame: SP+0 the caller's
// A6, SP+4 the function code, SP+6 the vector word, SP+8 the return PC; A6 is
// the module's static pointer. The routine of an even code below 12 is called
// at 0xF1538 + its table word with A3 = the mailbox; the tail restores D2,
// A2, A3 and the caller's A6 without touching the flags and returns behind
// the caller's trap, so D0, D1 and the carry are the routine's.
#define FUNC_0F1518_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F1518, 5, ESTIMATED)  /* push D2/A2/A3; A3 = mailbox; D2.w = code; 12 or above -> 0xF1532 */ \
    BLOCK(0x0F152A, 2, CHOSEN)     /* A2 = table word; call 0xF1538 + A2 */ \
    ENTRY(0x0F1532, 3, ESTIMATED)  /* pop D2/A2/A3 and A6, drop code and vector, return */
GUEST_FUNCTION(func_0f1518, FUNC_0F1518_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F1518_BLOCKS);
AT(0x0F1518)
    movem_push_l(A7, reglist("d2/a2-a3"));
    A3 = DISPLAY_MAILBOX;
    set_w(D2, mem_read16(A7 + 16));
    cmp_w(D2, DISPLAY_TRAP_CODES);
    if (cc_cc()) GOTO(0x0F1532);
AT(0x0F152A)
    A2 = sext_w(mem_read16(DISPLAY_TRAP_TABLE + (D2 & 0xFFFF)));
    CALL_PTR(DISPLAY_TRAP_TABLE + A2, 0x0F1532);
AT(0x0F1532)
    movem_pop_l(A7, reglist("d2/a2-a3/a6"));
    A7 += 4;
    RTS();
}

// func_0f1544: function 0, register the DisplayContext (D0); no block pending.
#define FUNC_0F1544_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F1544, 3, ESTIMATED)  /* mailbox +0 = D0, +8 = 0, return */
GUEST_FUNCTION(func_0f1544, FUNC_0F1544_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F1544_BLOCKS);
AT(0x0F1544)
    mem_write32(A3 + MAILBOX_CONTEXT, D0);
    mem_write32(A3 + MAILBOX_PENDING, test_l(0));
    RTS();
}

// func_0f154e: function 8, post the request block D0 as the pending block.
#define FUNC_0F154E_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F154E, 2, ESTIMATED)  /* mailbox +8 = D0, return */
GUEST_FUNCTION(func_0f154e, FUNC_0F154E_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F154E_BLOCKS);
AT(0x0F154E)
    mem_write32(A3 + MAILBOX_PENDING, test_l(D0));
    RTS();
}

// func_0f1554: function 10, cancel the pending block D0. The whole long is
// compared (comparing only D0.w with the pending long's high half never
// matched a real block, so a hidden object's block stayed pending and was
// served after its memory was freed): a match clears it with the carry
// clear, anything else leaves it with the carry of the compare.
#define FUNC_0F1554_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F1554, 2, ESTIMATED)  /* compare D0 with mailbox +8; different -> 0xF155E */ \
    BLOCK(0x0F155A, 1, CHOSEN)     /* mailbox +8 = 0 */ \
    BLOCK(0x0F155E, 1, CHOSEN)     /* return */
GUEST_FUNCTION(func_0f1554, FUNC_0F1554_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F1554_BLOCKS);
AT(0x0F1554)
    cmp_l(D0, mem_read32(A3 + MAILBOX_PENDING));
    if (cc_ne()) GOTO(0x0F155E);
AT(0x0F155A)
    mem_write32(A3 + MAILBOX_PENDING, test_l(0));
AT(0x0F155E)
    RTS();
}

// func_0f1560: function 2, link the service event by the name at 0xF15E2;
// mailbox +4 = D0 as Ev$Link left it, failed or not (the store clears C).
#define FUNC_0F1560_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F1560, 4, ESTIMATED)  /* save A0; D1.w = 0, A0 = the name; F$Event */ \
    ENTRY(0x0F156E, 3, ESTIMATED)  /* mailbox +4 = D0; restore A0; return */
GUEST_FUNCTION(func_0f1560, FUNC_0F1560_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F1560_BLOCKS);
AT(0x0F1560)
    push32(A0);
    set_w(D1, test_w(0));  // Ev$Link
    A0 = DISPLAY_EVENT_NAME;
    TRAP0(0x53, 0x0F156E);
AT(0x0F156E)
    mem_write32(A3 + MAILBOX_EVENT, test_l(D0));
    A0 = pop32();
    RTS();
}

// func_0f1576: function 4, the serve loop (A3 = the mailbox). It sleeps on
// the service event (Ev$Wait for the value 1) and after each wake runs the
// request processor with the pending block and the registered context, until
// the context's CTX_QUIT is found set; then it unlinks the event (function
// 6) and returns with C clear (the final pop of D3 is a move).
// A failing Ev$Wait (the event deleted) used to count as a wake, so the loop
// ran without sleeping and flooded the queue with frame posts: now it sleeps
// one tick, tests CTX_QUIT as after a wake and skips the processor.
#define FUNC_0F1576_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F1576, 1, ESTIMATED)  /* push D3 */ \
    ENTRY(0x0F1578, 5, ESTIMATED)  /* D0 = event, D1 = 4, D2 = D3 = 1: Ev$Wait */ \
    ENTRY(0x0F1586, 1, CHOSEN)     /* (the server sleeps here) failed -> 0xF15A6 */ \
    BLOCK(0x0F1588, 2, CHOSEN)     /* D1 = 0 -> 0xF1578 */ \
    ENTRY(0x0F158C, 5, CHOSEN)     /* D0 = pending, D1 = A4 = context; CTX_QUIT -> 0xF15AE */ \
    BLOCK(0x0F159A, 3, CHOSEN)     /* mailbox +16 = D1; push A3; call 0xF15EE */ \
    ENTRY(0x0F15A2, 2, CHOSEN)     /* drop A3; -> 0xF1578 */ \
    BLOCK(0x0F15A6, 2, CHOSEN)     /* F$Sleep one tick */ \
    ENTRY(0x0F15AA, 3, CHOSEN)     /* A4 = context; CTX_QUIT clear -> 0xF1578 */ \
    BLOCK(0x0F15AE, 1, CHOSEN)     /* call 0xF15B4 (unlink the event) */ \
    ENTRY(0x0F15B0, 2, CHOSEN)     /* pop D3, return */
GUEST_FUNCTION(func_0f1576, FUNC_0F1576_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F1576_BLOCKS);
AT(0x0F1576)
    push32(D3);
AT(0x0F1578)
    D0 = mem_read32(A3 + MAILBOX_EVENT);
    D1 = 4;  // Ev$Wait
    D2 = 1;
    D3 = test_l(1);
    TRAP0(0x53, 0x0F1586);
AT(0x0F1586)
    if (cc_cs()) GOTO(0x0F15A6);
AT(0x0F1588)
    test_l(D1);
    if (cc_eq()) LOOP(0x0F1578);
AT(0x0F158C)
    D0 = mem_read32(A3 + MAILBOX_PENDING);
    D1 = mem_read32(A3 + MAILBOX_CONTEXT);
    A4 = D1;
    btst(mem_read8(A4 + CTX_FLAGS), 6);
    if (cc_ne()) GOTO(0x0F15AE);
AT(0x0F159A)
    mem_write32(A3 + MAILBOX_SERVING, D1);
    push32(A3);
    CALL(func_0f15ee, 0x0F15A2);
AT(0x0F15A2)
    A7 += 4;
    LOOP(0x0F1578);
AT(0x0F15A6)
    D0 = 1;
    TRAP0(0x0A, 0x0F15AA);  // F$Sleep
AT(0x0F15AA)
    A4 = mem_read32(A3 + MAILBOX_CONTEXT);
    btst(mem_read8(A4 + CTX_FLAGS), 6);
    if (cc_eq()) LOOP(0x0F1578);
AT(0x0F15AE)
    CALL(func_0f15b4, 0x0F15B0);
AT(0x0F15B0)
    D3 = test_l(pop32());
    RTS();
}

// func_0f15b4: function 6, unlink the service event (mailbox +4, then
// cleared); C and D1 as Ev$UnLnk left them.
#define FUNC_0F15B4_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F15B4, 4, ESTIMATED)  /* D0 = event, mailbox +4 = 0, D1.w = 1: F$Event */ \
    ENTRY(0x0F15C4, 1, ESTIMATED)  /* return */
GUEST_FUNCTION(func_0f15b4, FUNC_0F15B4_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F15B4_BLOCKS);
AT(0x0F15B4)
    D0 = mem_read32(A3 + MAILBOX_EVENT);
    mem_write32(A3 + MAILBOX_EVENT, 0);
    set_w(D1, test_w(1));  // Ev$UnLnk
    TRAP0(0x53, 0x0F15C4);
AT(0x0F15C4)
    RTS();
}

// func_0f15c6: an exit stub no routine or table reaches: F$Exit with 0x8000.
#define FUNC_0F15C6_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F15C6, 2, ESTIMATED)  /* D1.w = 0x8000; F$Exit */
GUEST_FUNCTION(func_0f15c6, FUNC_0F15C6_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F15C6_BLOCKS);
AT(0x0F15C6)
    set_w(D1, test_w(0x8000));
    TRAP0_LAST(0x06, 0x0F15CE);
}

// func_0f18a2: exchange D0 and A6 (the processor's switch to the game's data
// pointer and back).
#define FUNC_0F18A2_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F18A2, 2, ESTIMATED)  /* EXG D0,A6; return */
GUEST_FUNCTION(func_0f18a2, FUNC_0F18A2_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F18A2_BLOCKS);
AT(0x0F18A2)
    exg(D0, A6);
    RTS();
}

// func_0f18a6: returns at once; nothing calls it.
#define FUNC_0F18A6_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F18A6, 1, ESTIMATED)  /* return */
GUEST_FUNCTION(func_0f18a6, FUNC_0F18A6_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F18A6_BLOCKS);
AT(0x0F18A6)
    RTS();
}

// func_0f18a8: unlink a LineRequest (D1) of the request block D0 from its
// trigger's list and put it on the block's free list; the trigger's holder
// count drops and at 0 the trigger is finished. D0 = the predecessor found;
// a request missing from its list only counts in the long at A6 - 0x8000
// (the game's CANCEL_MISS counter when A6 is the game's) and D0 = 0.
// Frame: D0, D1, D4, A0, A2-A4 saved; D4, A0, A2-A4 restored.
#define FUNC_0F18A8_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F18A8, 6, ESTIMATED)  /* frame; A2 = block, A3 = request, D4 = A4 = its trigger */ \
    ENTRY(0x0F18BA, 2, CHOSEN)     /* A4 = 0 -> 0xF18C6 */ \
    BLOCK(0x0F18BE, 2, CHOSEN)     /* (A4) = request -> 0xF18CC */ \
    BLOCK(0x0F18C2, 2, CHOSEN)     /* A4 = (A4); -> 0xF18BA */ \
    BLOCK(0x0F18C6, 2, CHOSEN)     /* miss count + 1; -> 0xF18E4 */ \
    BLOCK(0x0F18CC, 4, CHOSEN)     /* (A4) = request +0; holders - 1; not 0 -> 0xF18DC */ \
    BLOCK(0x0F18D6, 1, CHOSEN)     /* state = 2 */ \
    BLOCK(0x0F18DC, 2, CHOSEN)     /* request +0 = free head, free head = request */ \
    BLOCK(0x0F18E4, 4, CHOSEN)     /* D0 = A4; restore D4/A0/A2-A4, unlink, return */
GUEST_FUNCTION(func_0f18a8, FUNC_0F18A8_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F18A8_BLOCKS);
AT(0x0F18A8)
    unlink_enter();
AT(0x0F18BA)
    D0 = test_l(A4);
    if (cc_eq()) GOTO(0x0F18C6);
AT(0x0F18BE)
    cmp_l(A3, mem_read32(A4));
    if (cc_eq()) GOTO(0x0F18CC);
AT(0x0F18C2)
    A4 = mem_read32(A4);
    LOOP(0x0F18BA);
AT(0x0F18C6)
    mem_write32(A6 - 0x8000, add_l(mem_read32(A6 - 0x8000), 1));
    GOTO(0x0F18E4);
AT(0x0F18CC)
    unlink_take_out();
    if (cc_ne()) GOTO(0x0F18DC);
AT(0x0F18D6)
    mem_write8(A0 + LT_STATE, LT_STATE_FINISHED);
AT(0x0F18DC)
    unlink_free();
AT(0x0F18E4)
    unlink_leave();
    RTS();
}

// The DisplayContext brackets around a display-control call of the server.
// While CTX_SERVING is set the enter bracket keeps A1 at context +2, points
// A1 at the path word (+6) and puts that path number in D0.w; the leave
// bracket takes A1 back. With the bit clear they change only the flags. A0
// is preserved. The context comes in D0 (func_0f18f4, func_0f1914, which go
// on into the test of the next routine) or from the long at A6 + 16
// (func_0f18fa, func_0f191a, no callers).
static inline void bracket_keep_a1() {
    mem_write32(A0 + CTX_SAVED_A1, test_l(A1));
    A1 = mem_read32(A0 + CTX_PATH_WORD);
    set_w(D0, test_w(mem_read16(A1)));
}

#define FUNC_0F18F4_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F18F4, 3, ESTIMATED)  /* save A0; A0 = D0; -> 0xF1900 */
GUEST_FUNCTION(func_0f18f4, FUNC_0F18F4_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F18F4_BLOCKS);
AT(0x0F18F4)
    push32(A0);
    A0 = D0;
    JUMP_AT(func_0f18fa, 0x0F1900);
}

#define FUNC_0F18FA_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F18FA, 2, ESTIMATED)  /* save A0; A0 = the long at A6 + 16 */ \
    ENTRY(0x0F1900, 2, ESTIMATED)  /* CTX_SERVING clear -> 0xF190E */ \
    BLOCK(0x0F1904, 3, ESTIMATED)  /* keep A1, A1 = path word, D0.w = path */ \
    BLOCK(0x0F190E, 2, ESTIMATED)  /* restore A0, return */
GUEST_FUNCTION(func_0f18fa, FUNC_0F18FA_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F18FA_BLOCKS);
AT(0x0F18FA)
    push32(A0);
    A0 = mem_read32(A6 + 16);
AT(0x0F1900)
    test_b(mem_read8(A0 + CTX_FLAGS));
    if (cc_pl()) GOTO(0x0F190E);
AT(0x0F1904)
    bracket_keep_a1();
AT(0x0F190E)
    A0 = pop32();
    RTS();
}

#define FUNC_0F1914_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F1914, 3, ESTIMATED)  /* save A0; A0 = D0; -> 0xF1920 */
GUEST_FUNCTION(func_0f1914, FUNC_0F1914_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F1914_BLOCKS);
AT(0x0F1914)
    push32(A0);
    A0 = D0;
    JUMP_AT(func_0f191a, 0x0F1920);
}

#define FUNC_0F191A_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F191A, 2, ESTIMATED)  /* save A0; A0 = the long at A6 + 16 */ \
    ENTRY(0x0F1920, 2, ESTIMATED)  /* CTX_SERVING clear -> 0xF1928 */ \
    BLOCK(0x0F1924, 1, ESTIMATED)  /* A1 = the kept A1 */ \
    BLOCK(0x0F1928, 2, ESTIMATED)  /* restore A0, return */
GUEST_FUNCTION(func_0f191a, FUNC_0F191A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F191A_BLOCKS);
AT(0x0F191A)
    push32(A0);
    A0 = mem_read32(A6 + 16);
AT(0x0F1920)
    test_b(mem_read8(A0 + CTX_FLAGS));
    if (cc_pl()) GOTO(0x0F1928);
AT(0x0F1924)
    A1 = mem_read32(A0 + CTX_SAVED_A1);
AT(0x0F1928)
    A0 = pop32();
    RTS();
}

// The display-control bindings: I$SetStt SS_DC (0x56) on the path D0 with
// D2 = the SS_DC function and D3.w = the second argument's low word; the
// others from the stack arguments (above D1-D6 saved and the return address:
// third at SP+28, fourth at SP+32, fifth at SP+36). D0 = 0, or -1 with the
// error long at 12(A6); D1-D6 restored, C clear. func_0f192e holds the body;
// the other five load their own registers and branch back into it.
#define FUNC_0F192E_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F192E, 2, ESTIMATED)  /* save D1-D6; D2 = 12 (DC_FLnk) */ \
    ENTRY(0x0F1934, 1, ESTIMATED)  /* D5 = fourth argument */ \
    ENTRY(0x0F1938, 4, ESTIMATED)  /* D4.w = third argument; D3.w = D1.w; D1.w = 0x56; I$SetStt */ \
    ENTRY(0x0F1946, 1, ESTIMATED)  /* failed -> 0xF1950 */ \
    BLOCK(0x0F1948, 1, ESTIMATED)  /* D0 = 0 */ \
    ENTRY(0x0F194A, 2, ESTIMATED)  /* restore D1-D6, return */ \
    BLOCK(0x0F1950, 3, ESTIMATED)  /* D0 = -1, 12(A6) = D1; -> 0xF194A */
GUEST_FUNCTION(func_0f192e, FUNC_0F192E_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F192E_BLOCKS);
AT(0x0F192E)
    movem_push_l(A7, reglist("d1-d6"));
    D2 = test_l(12);
AT(0x0F1934)
    D5 = test_l(mem_read32(A7 + 32));
AT(0x0F1938)
    set_w(D4, test_w(mem_read16(A7 + 30)));
    set_w(D3, test_w(D1));
    set_w(D1, test_w(0x56));
    TRAP0(0x8E, 0x0F1946);  // I$SetStt
AT(0x0F1946)
    if (cc_cs()) GOTO(0x0F1950);
AT(0x0F1948)
    D0 = test_l(0);
AT(0x0F194A)
    movem_pop_l(A7, reglist("d1-d6"));
    RTS();
AT(0x0F1950)
    D0 = 0xFFFFFFFF;
    mem_write32(A6 + 12, test_l(D1));
    LOOP(0x0F194A);
}

// func_0f1958: DC_LLnk, D6.w = the fifth argument's low word.
#define FUNC_0F1958_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F1958, 4, ESTIMATED)  /* save D1-D6; D2 = 13; D6.w = fifth; -> 0xF1934 */
GUEST_FUNCTION(func_0f1958, FUNC_0F1958_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F1958_BLOCKS);
AT(0x0F1958)
    movem_push_l(A7, reglist("d1-d6"));
    D2 = test_l(13);
    set_w(D6, test_w(mem_read16(A7 + 38)));
    LOOP_OUT(0x0F1934);
}

// func_0f1964: DC_WrLI (path, LCT id, line, column, instruction).
#define FUNC_0F1964_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F1964, 4, ESTIMATED)  /* save D1-D6; D2 = 10; D6 = fifth; -> 0xF1934 */
GUEST_FUNCTION(func_0f1964, FUNC_0F1964_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F1964_BLOCKS);
AT(0x0F1964)
    movem_push_l(A7, reglist("d1-d6"));
    D2 = test_l(10);
    D6 = test_l(mem_read32(A7 + 36));
    LOOP_OUT(0x0F1934);
}

// func_0f1970: DC_WrFI.
#define FUNC_0F1970_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F1970, 3, ESTIMATED)  /* save D1-D6; D2 = 4; -> 0xF1934 */
GUEST_FUNCTION(func_0f1970, FUNC_0F1970_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F1970_BLOCKS);
AT(0x0F1970)
    movem_push_l(A7, reglist("d1-d6"));
    D2 = test_l(4);
    LOOP_OUT(0x0F1934);
}

// func_0f1978: the line signal (third argument the line; no D5).
#define FUNC_0F1978_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F1978, 3, ESTIMATED)  /* save D1-D6; D2 = 17; -> 0xF1938 */
GUEST_FUNCTION(func_0f1978, FUNC_0F1978_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F1978_BLOCKS);
AT(0x0F1978)
    movem_push_l(A7, reglist("d1-d6"));
    D2 = test_l(17);
    LOOP_OUT(0x0F1938);
}

// func_0f1980: DC_Exec (no D5).
#define FUNC_0F1980_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F1980, 3, ESTIMATED)  /* save D1-D6; D2 = 14; -> 0xF1938 */
GUEST_FUNCTION(func_0f1980, FUNC_0F1980_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F1980_BLOCKS);
AT(0x0F1980)
    movem_push_l(A7, reglist("d1-d6"));
    D2 = test_l(14);
    LOOP_OUT(0x0F1938);
}
