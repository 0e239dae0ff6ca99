// The display server's request processor (in the TRAP #5 module of
// CMDS/cdi_bp): one wake-up of the serve loop over the served request
// block's LineTrigger list. It advances the context's cursor by one trigger,
// writes the display-interrupt instruction of the waiting triggers before
// it, runs the chosen trigger's LineRequests (called here or posted through
// the block's queue writer, with the message code 0xF7020000 OR the key),
// removes the trigger once it is finished, and at the tail of the list
// switches to the block posted last and runs the one-shot end-of-field
// routine. It runs in the server process with the game's A6, taken from the
// request block, for every routine it calls.
//
// Registers: A2 the request block, A3 the context, A4 the chosen trigger,
// D5 the message code, D4 the request being run, D6 the next request or
// the DC_WrLI result, A0 the trigger walked back. Locals: -4(A5) the
// end-of-field routine, -8(A5) the server's own A6.
#include "guest/display/display_records.h"
#include "guest/guest_function.h"

// One-word flag changes on the context: OR or AND of the word at +0.
static inline void ctx_set(u16 bits) { mem_write16(A3 + CTX_FLAGS, mem_read16(A3 + CTX_FLAGS) | bits); }
static inline void ctx_clear(u16 bits) { mem_write16(A3 + CTX_FLAGS, mem_read16(A3 + CTX_FLAGS) & ~bits & 0xFFFF); }

// DC_WrLI(path, LCT id of `trigger`, its line, its column, instruction): the
// arguments pushed last to first, D1 = the LCT id (D0 = the path from the
// enter bracket).
static inline void write_instruction_args(u32 trigger, u32 instruction) {
    push32(instruction);
    push32(sext_w(mem_read16(trigger + LT_COLUMN)));
    push32(sext_w(mem_read16(trigger + LT_LINE)));
    D1 = mem_read32(trigger + LT_LCT);
}

// func_0f15ee: D0 = the request block (0 = none), D1 = the context; the
// mailbox pushed by the serve loop is not read.
#define FUNC_0F15EE_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F15EE, 6, ESTIMATED)  /* frame; A2 = block, A3 = context; context 0 -> 0xF1890 */ \
    BLOCK(0x0F15FA, 3, CHOSEN)     /* wake count + 1; block 0 -> 0xF1890 */ \
    BLOCK(0x0F1602, 2, CHOSEN)     /* cursor 0 -> 0xF1890 */ \
    BLOCK(0x0F1608, 2, CHOSEN)     /* CTX_INSERT_LOCK -> 0xF1890 */ \
    BLOCK(0x0F160E, 3, CHOSEN)     /* set CTX_SERVING; D0 = the game's A6: call 0xF18A2 */ \
    ENTRY(0x0F161A, 3, CHOSEN)     /* keep the server's A6; path word; A4 = cursor */ \
    ENTRY(0x0F1626, 2, CHOSEN)     /* state not 0 -> 0xF1636 */ \
    BLOCK(0x0F162C, 2, CHOSEN)     /* no next -> 0xF1636 */ \
    BLOCK(0x0F1632, 2, CHOSEN)     /* A4 = next; -> 0xF1626 */ \
    BLOCK(0x0F1636, 3, CHOSEN)     /* cursor = A4's next; no pending writes -> 0xF1694 */ \
    BLOCK(0x0F163E, 1, CHOSEN)     /* A0 = A4's previous */ \
    ENTRY(0x0F1642, 2, CHOSEN)     /* A0 = 0 -> 0xF1694 */ \
    BLOCK(0x0F1646, 2, CHOSEN)     /* state not 0 -> 0xF168E */ \
    BLOCK(0x0F164C, 2, CHOSEN)     /* enter bracket: call 0xF18F4 */ \
    ENTRY(0x0F1652, 9, CHOSEN)     /* DC_WrLI 0x60000000: call 0xF1964 */ \
    ENTRY(0x0F166C, 4, CHOSEN)     /* drop the arguments, D6 = result; leave bracket: call 0xF1914 */ \
    ENTRY(0x0F1676, 2, CHOSEN)     /* failed -> 0xF1684 */ \
    BLOCK(0x0F167C, 2, CHOSEN)     /* state = 1; -> 0xF1688 */ \
    BLOCK(0x0F1684, 1, CHOSEN)     /* state = 2 */ \
    BLOCK(0x0F1688, 1, CHOSEN)     /* pending writes - 1 */ \
    BLOCK(0x0F168E, 2, CHOSEN)     /* A0 = previous; -> 0xF1642 */ \
    BLOCK(0x0F1694, 5, CHOSEN)     /* D5 = message code; set CTX_DISPATCHING; D4 = first request */ \
    ENTRY(0x0F16A4, 2, CHOSEN)     /* D4 = 0 -> 0xF1744 */ \
    BLOCK(0x0F16A8, 5, CHOSEN)     /* countdown taken and lowered; was not 0 -> 0xF173A */ \
    BLOCK(0x0F16B6, 2, CHOSEN)     /* no routine -> 0xF170C */ \
    BLOCK(0x0F16BC, 2, CHOSEN)     /* cancelled -> 0xF170C */ \
    BLOCK(0x0F16C2, 2, CHOSEN)     /* mode not 1 -> 0xF16DA */ \
    BLOCK(0x0F16CA, 4, CHOSEN)     /* call the routine with D5 and the value */ \
    ENTRY(0x0F16D6, 1, CHOSEN)     /* -> 0xF170C */ \
    BLOCK(0x0F16DA, 3, CHOSEN)     /* queue busy -> 0xF1702 */ \
    BLOCK(0x0F16E2, 5, CHOSEN)     /* push the value; call the queue writer */ \
    ENTRY(0x0F16F2, 3, CHOSEN)     /* drop the value; queued -> 0xF170C */ \
    BLOCK(0x0F1702, 3, CHOSEN)     /* countdown = 0; -> 0xF173A */ \
    BLOCK(0x0F170C, 3, CHOSEN)     /* countdown = reload; no limit -> 0xF173A */ \
    BLOCK(0x0F1716, 2, CHOSEN)     /* firings - 1; still above 0 -> 0xF173A */ \
    BLOCK(0x0F171C, 2, CHOSEN)     /* CTX_LIST_LOCK clear -> 0xF172A */ \
    BLOCK(0x0F1722, 2, CHOSEN)     /* firings = 0xFFFF; -> 0xF173A */ \
    BLOCK(0x0F172A, 4, CHOSEN)     /* D6 = next; unlink from the served block: call 0xF18A8 */ \
    ENTRY(0x0F1736, 2, CHOSEN)     /* D4 = D6; -> 0xF16A4 */ \
    BLOCK(0x0F173A, 3, CHOSEN)     /* D4 = next; -> 0xF16A4 */ \
    BLOCK(0x0F1744, 3, CHOSEN)     /* clear CTX_DISPATCHING; state not 2 -> 0xF17BA */ \
    BLOCK(0x0F174E, 2, CHOSEN)     /* enter bracket: call 0xF18F4 */ \
    ENTRY(0x0F1754, 9, CHOSEN)     /* DC_WrLI 0x10000000: call 0xF1964 */ \
    ENTRY(0x0F176E, 3, CHOSEN)     /* drop the arguments; leave bracket: call 0xF1914 */ \
    ENTRY(0x0F1776, 4, CHOSEN)     /* context routine with A4 + 12 */ \
    ENTRY(0x0F1780, 4, CHOSEN)     /* A1 = served block; has a previous -> 0xF1794 */ \
    BLOCK(0x0F178C, 2, CHOSEN)     /* active head = next; -> 0xF1798 */ \
    BLOCK(0x0F1794, 1, CHOSEN)     /* previous's next = next */ \
    BLOCK(0x0F1798, 6, CHOSEN)     /* next's previous = previous; onto the free list; old head 0 -> 0xF17B6 */ \
    BLOCK(0x0F17AE, 2, CHOSEN)     /* old head's previous = A4 */ \
    BLOCK(0x0F17B6, 1, CHOSEN)     /* free head = A4 */ \
    BLOCK(0x0F17BA, 2, CHOSEN)     /* A4 has a next -> 0xF1884 */ \
    BLOCK(0x0F17C0, 4, CHOSEN)     /* served block = A2; D0 = active head; none -> 0xF17D6 */ \
    BLOCK(0x0F17CA, 2, CHOSEN)     /* head has a next -> 0xF17D6 */ \
    BLOCK(0x0F17D0, 2, CHOSEN)     /* head has requests -> 0xF17D6 */ \
    BLOCK(0x0F17D4, 1, CHOSEN)     /* D0 = 0 */ \
    BLOCK(0x0F17D6, 1, CHOSEN)     /* cursor = D0 */ \
    BLOCK(0x0F17DA, 2, CHOSEN)     /* take the end-of-field routine; none -> 0xF1884 */ \
    BLOCK(0x0F17E2, 3, CHOSEN)     /* clear it; not CTX_FIELD_END_DIRECT -> 0xF1800 */ \
    BLOCK(0x0F17EC, 4, CHOSEN)     /* call it with D5 and the value */ \
    ENTRY(0x0F17FA, 1, CHOSEN)     /* -> 0xF1884 */ \
    BLOCK(0x0F1800, 3, CHOSEN)     /* queue busy -> 0xF1826 */ \
    BLOCK(0x0F1808, 5, CHOSEN)     /* push the value; call the queue writer */ \
    ENTRY(0x0F181C, 3, CHOSEN)     /* drop the value; queued -> 0xF1884 */ \
    BLOCK(0x0F1826, 1, CHOSEN)     /* put the routine back */ \
    BLOCK(0x0F1884, 2, CHOSEN)     /* D0 = the server's A6: call 0xF18A2 */ \
    ENTRY(0x0F188C, 1, CHOSEN)     /* clear CTX_SERVING */ \
    BLOCK(0x0F1890, 3, CHOSEN)     /* restore D4-D6/A0-A4, unlink, return */
GUEST_FUNCTION(func_0f15ee, FUNC_0F15EE_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F15EE_BLOCKS);
AT(0x0F15EE)
    link(A5, -8);
    movem_push_l(A7, reglist("d0-d1/d4-d6/a0-a4"));
    A2 = D0;
    A3 = D1;
    test_l(D1);
    if (cc_eq()) GOTO(0x0F1890);
AT(0x0F15FA)
    mem_write32(A3 + CTX_WAKES, mem_read32(A3 + CTX_WAKES) + 1);
    test_l(D0);
    if (cc_eq()) GOTO(0x0F1890);
AT(0x0F1602)
    test_l(mem_read32(A3 + CTX_CURSOR));
    if (cc_eq()) GOTO(0x0F1890);
AT(0x0F1608)
    btst(mem_read8(A3 + CTX_FLAGS), 3);
    if (cc_ne()) GOTO(0x0F1890);
AT(0x0F160E)
    ctx_set(CTX_SERVING);
    D0 = mem_read32(A2 + RB_GAME_A6);
    CALL(func_0f18a2, 0x0F161A);
AT(0x0F161A)
    mem_write32(A5 - 8, D0);
    mem_write32(A3 + CTX_PATH_WORD, mem_read32(A2 + RB_PATH_WORD));
    A4 = mem_read32(A3 + CTX_CURSOR);
AT(0x0F1626)
    test_b(mem_read8(A4 + LT_STATE));
    if (cc_ne()) GOTO(0x0F1636);
AT(0x0F162C)
    test_l(mem_read32(A4 + LT_NEXT));
    if (cc_eq()) GOTO(0x0F1636);
AT(0x0F1632)
    A4 = mem_read32(A4 + LT_NEXT);
    LOOP(0x0F1626);
AT(0x0F1636)
    mem_write32(A3 + CTX_CURSOR, mem_read32(A4 + LT_NEXT));
    test_w(mem_read16(A3 + CTX_PENDING_WRITES));
    if (cc_eq()) GOTO(0x0F1694);
AT(0x0F163E)
    A0 = mem_read32(A4 + LT_PREVIOUS);
AT(0x0F1642)
    D0 = test_l(A0);
    if (cc_eq()) GOTO(0x0F1694);
AT(0x0F1646)
    test_b(mem_read8(A0 + LT_STATE));
    if (cc_ne()) GOTO(0x0F168E);
AT(0x0F164C)
    D0 = A3;
    CALL(func_0f18f4, 0x0F1652);
AT(0x0F1652)
    write_instruction_args(A0, DC_DISPLAY_INTERRUPT);
    CALL(func_0f1964, 0x0F166C);
AT(0x0F166C)
    A7 += 12;
    D6 = D0;
    D0 = A3;
    CALL(func_0f1914, 0x0F1676);
AT(0x0F1676)
    test_l(D6);
    if (cc_ne()) GOTO(0x0F1684);
AT(0x0F167C)
    mem_write8(A0 + LT_STATE, LT_STATE_ARMED);
    GOTO(0x0F1688);
AT(0x0F1684)
    mem_write8(A0 + LT_STATE, LT_STATE_FINISHED);
AT(0x0F1688)
    mem_write16(A3 + CTX_PENDING_WRITES, sub_w(mem_read16(A3 + CTX_PENDING_WRITES), 1));
AT(0x0F168E)
    A0 = mem_read32(A0 + LT_PREVIOUS);
    LOOP(0x0F1642);
AT(0x0F1694)
    D5 = SERVER_MESSAGE | sext_w(mem_read16(A4 + LT_KEY));
    ctx_set(CTX_DISPATCHING);
    D4 = mem_read32(A4 + LT_REQUESTS);
AT(0x0F16A4)
    test_l(D4);
    if (cc_eq()) GOTO(0x0F1744);
AT(0x0F16A8)
    A0 = D4;
    set_w(D0, mem_read16(A0 + LR_COUNTDOWN));
    mem_write16(A0 + LR_COUNTDOWN, D0 - 1);
    test_w(D0);
    if (cc_ne()) GOTO(0x0F173A);
AT(0x0F16B6)
    test_l(mem_read32(A0 + LR_ROUTINE));
    if (cc_eq()) GOTO(0x0F170C);
AT(0x0F16BC)
    test_b(mem_read8(A0 + LR_FIRINGS));
    if (cc_mi()) GOTO(0x0F170C);
AT(0x0F16C2)
    cmp_w(mem_read16(A0 + LR_MODE), LR_MODE_CALL);
    if (cc_ne()) GOTO(0x0F16DA);
AT(0x0F16CA)
    D0 = D5;
    D1 = mem_read32(A0 + LR_VALUE);
    A1 = mem_read32(A0 + LR_ROUTINE);
    CALL_PTR(A1, 0x0F16D6);
AT(0x0F16D6)
    GOTO(0x0F170C);
AT(0x0F16DA)
    A1 = mem_read32(A2 + RB_QUEUE_BUSY);
    test_w(mem_read16(A1));
    if (cc_ne()) GOTO(0x0F1702);
AT(0x0F16E2)
    push32(mem_read32(A0 + LR_VALUE));
    D0 = D5;
    D1 = mem_read32(A0 + LR_ROUTINE);
    A1 = mem_read32(A2 + RB_QUEUE_WRITER);
    CALL_PTR(A1, 0x0F16F2);
AT(0x0F16F2)
    A7 += 4;
    test_l(D0);
    if (cc_eq()) GOTO(0x0F170C);
AT(0x0F1702)
    A0 = D4;
    mem_write16(A0 + LR_COUNTDOWN, 0);
    GOTO(0x0F173A);
AT(0x0F170C)
    A0 = D4;
    mem_write16(A0 + LR_COUNTDOWN, mem_read16(A0 + LR_RELOAD));
    test_w(mem_read16(A0 + LR_FIRINGS));
    if (cc_eq()) GOTO(0x0F173A);
AT(0x0F1716)
    mem_write16(A0 + LR_FIRINGS, sub_w(mem_read16(A0 + LR_FIRINGS), 1));
    if (cc_gt()) GOTO(0x0F173A);
AT(0x0F171C)
    btst(mem_read8(A3 + CTX_FLAGS), 4);
    if (cc_eq()) GOTO(0x0F172A);
AT(0x0F1722)
    mem_write16(A0 + LR_FIRINGS, 0xFFFF);
    GOTO(0x0F173A);
AT(0x0F172A)
    D6 = mem_read32(A0 + LR_NEXT);
    D0 = mem_read32(A3 + CTX_SERVED);
    D1 = D4;
    CALL(func_0f18a8, 0x0F1736);
AT(0x0F1736)
    D4 = D6;
    LOOP(0x0F16A4);
AT(0x0F173A)
    A0 = D4;
    D4 = mem_read32(A0 + LR_NEXT);
    LOOP(0x0F16A4);
AT(0x0F1744)
    ctx_clear(CTX_DISPATCHING);
    cmp_b(mem_read8(A4 + LT_STATE), LT_STATE_FINISHED);
    if (cc_ne()) GOTO(0x0F17BA);
AT(0x0F174E)
    D0 = A3;
    CALL(func_0f18f4, 0x0F1754);
AT(0x0F1754)
    write_instruction_args(A4, DC_NO_OPERATION);
    CALL(func_0f1964, 0x0F176E);
AT(0x0F176E)
    A7 += 12;
    D0 = A3;
    CALL(func_0f1914, 0x0F1776);
AT(0x0F1776)
    A0 = A4 + LT_CELL;
    D0 = A0;
    A1 = mem_read32(A3 + CTX_RELEASE);
    CALL_PTR(A1, 0x0F1780);
AT(0x0F1780)
    A1 = mem_read32(A3 + CTX_SERVED);
    A0 = mem_read32(A4 + LT_PREVIOUS);
    D0 = test_l(A0);
    if (cc_ne()) GOTO(0x0F1794);
AT(0x0F178C)
    mem_write32(A1 + RB_TRIGGERS, mem_read32(A4 + LT_NEXT));
    GOTO(0x0F1798);
AT(0x0F1794)
    mem_write32(A0 + LT_NEXT, mem_read32(A4 + LT_NEXT));
AT(0x0F1798)
    A0 = mem_read32(A4 + LT_NEXT);
    mem_write32(A0 + LT_PREVIOUS, mem_read32(A4 + LT_PREVIOUS));
    mem_write32(A4 + LT_PREVIOUS, 0);
    D0 = mem_read32(A1 + RB_FREE_TRIGGERS);
    mem_write32(A4 + LT_NEXT, test_l(D0));
    if (cc_eq()) GOTO(0x0F17B6);
AT(0x0F17AE)
    A0 = D0;
    mem_write32(A0 + LT_PREVIOUS, A4);
AT(0x0F17B6)
    mem_write32(A1 + RB_FREE_TRIGGERS, A4);
AT(0x0F17BA)
    test_l(mem_read32(A4 + LT_NEXT));
    if (cc_ne()) GOTO(0x0F1884);
AT(0x0F17C0)
    mem_write32(A3 + CTX_SERVED, A2);
    D0 = test_l(mem_read32(A2 + RB_TRIGGERS));
    A0 = D0;
    if (cc_eq()) GOTO(0x0F17D6);
AT(0x0F17CA)
    test_l(mem_read32(A0 + LT_NEXT));
    if (cc_ne()) GOTO(0x0F17D6);
AT(0x0F17D0)
    test_l(mem_read32(A0 + LT_REQUESTS));
    if (cc_ne()) GOTO(0x0F17D6);
AT(0x0F17D4)
    D0 = 0;
AT(0x0F17D6)
    mem_write32(A3 + CTX_CURSOR, D0);
AT(0x0F17DA)
    mem_write32(A5 - 4, test_l(mem_read32(A3 + CTX_FIELD_END)));
    if (cc_eq()) GOTO(0x0F1884);
AT(0x0F17E2)
    mem_write32(A3 + CTX_FIELD_END, 0);
    btst(mem_read8(A3 + CTX_FLAGS_2), 0);
    if (cc_eq()) GOTO(0x0F1800);
AT(0x0F17EC)
    D0 = D5;
    D1 = mem_read32(A3 + CTX_FIELD_END_VALUE);
    A1 = mem_read32(A5 - 4);
    CALL_PTR(A1, 0x0F17FA);
AT(0x0F17FA)
    GOTO(0x0F1884);
AT(0x0F1800)
    A1 = mem_read32(A2 + RB_QUEUE_BUSY);
    test_w(mem_read16(A1));
    if (cc_ne()) GOTO(0x0F1826);
AT(0x0F1808)
    push32(mem_read32(A3 + CTX_FIELD_END_VALUE));
    D0 = D5;
    D1 = mem_read32(A5 - 4);
    A1 = mem_read32(A2 + RB_QUEUE_WRITER);
    CALL_PTR(A1, 0x0F181C);
AT(0x0F181C)
    A7 += 4;
    test_l(D0);
    if (cc_eq()) GOTO(0x0F1884);
AT(0x0F1826)
    mem_write32(A3 + CTX_FIELD_END, mem_read32(A5 - 4));
AT(0x0F1884)
    D0 = mem_read32(A5 - 8);
    CALL(func_0f18a2, 0x0F188C);
AT(0x0F188C)
    ctx_clear(CTX_SERVING);
AT(0x0F1890)
    movem_load_l(A5 - 40, reglist("d4-d6/a0-a4"));
    unlk(A5);
    RTS();
}
