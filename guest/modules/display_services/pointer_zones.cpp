// Pointer zones and the recording engine, run inside the field alarm with
// A1 = the PointerState and A3 = the ExtContext: the hit test of a zone and
// the recursive item search, the leave and the dispatch of the event word to
// the current item's ZoneEventEntry table, the PointerEventRecords the game
// hands out, and one step of a PointerRecording (record or play back).
//
// Every call into the game (hit tests, the record source, the queue writers,
// the overflow routine) runs with the game's A6 from context +36; the game's
// routines follow the C convention, so A0 and A1 are kept across them.
#include "guest/guest_function.h"
#include "guest/modules/display_services/ext_frame.h"

// func_0f0986: hit test of the zone at A0 (D0 = its items, D4/D5 = the
// pointer relative to its origin). No hit, or a capture by an earlier zone:
// the cursor request byte := 0x0E, the current item is left and cleared. A
// hit H: its shape wins the cursor when its priority beats the run's best;
// an H other than the current item is entered (the old one left first);
// then the events go to H.
#define FUNC_0F0986_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F0986, 3, ESTIMATED)  /* save A2/A6; captured -> 0xF09A6 */ \
    BLOCK(0x0F0992, 5, CHOSEN)     /* A6 = the game's; search the items */ \
    ENTRY(0x0F09A0, 3, CHOSEN)     /* drop y; restore A1 -> 0xF09A8 */ \
    BLOCK(0x0F09A6, 1, CHOSEN)     /* D0 = 0: no hit */ \
    BLOCK(0x0F09A8, 4, CHOSEN)     /* D6 = 0x0E; A2 = H; none -> 0xF09D6 */ \
    BLOCK(0x0F09B0, 4, CHOSEN)     /* A6 = its shape; priority not above the best -> 0xF09D0 */ \
    BLOCK(0x0F09BE, 3, CHOSEN)     /* best = it; same shape -> 0xF09D0 */ \
    BLOCK(0x0F09C8, 2, CHOSEN)     /* shape = it; request 0x0E */ \
    BLOCK(0x0F09D0, 2, CHOSEN)     /* H is the current item -> 0xF09E8 */ \
    BLOCK(0x0F09D6, 2, CHOSEN)     /* request 0x0E; leave the current item */ \
    ENTRY(0x0F09DC, 2, CHOSEN)     /* current item = H; none -> 0xF09EC */ \
    BLOCK(0x0F09E2, 1, CHOSEN)     /* entered */ \
    BLOCK(0x0F09E8, 1, CHOSEN)     /* dispatch */ \
    ENTRY(0x0F09EC, 2, CHOSEN)     /* restore, return */
GUEST_FUNCTION(func_0f0986, FUNC_0F0986_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F0986_BLOCKS);
AT(0x0F0986)
    movem_push_l(A7, reglist("a2/a6"));
    btst(mem_read8(A1 + PS_FLAGS_B), PSB_CAPTURED);
    if (cc_ne()) GOTO(0x0F09A6);
AT(0x0F0992)
    A6 = mem_read32(A3 + XC_GAME_A6);
    push32(test_l(A1));
    push32(test_l(D5));
    D1 = test_l(D4);
    CALL(func_0f0f7c, 0x0F09A0);
AT(0x0F09A0)
    A7 += 4;
    A1 = pop32();
    GOTO(0x0F09A8);
AT(0x0F09A6)
    D0 = test_l(0);
AT(0x0F09A8)
    D6 = test_l(PS_REQUEST_SHAPE);
    A2 = D0;
    test_l(D0);
    if (cc_eq()) GOTO(0x0F09D6);
AT(0x0F09B0)
    A6 = mem_read32(A2 + ZI_SHAPE);
    set_b(D1, test_b(mem_read8(A6 + CS_PRIORITY)));
    cmp_b(D1, mem_read8(A1 + PS_BEST_PRIORITY));
    if (cc_ls()) GOTO(0x0F09D0);
AT(0x0F09BE)
    mem_write8(A1 + PS_BEST_PRIORITY, test_b(D1));
    cmp_l(A6, mem_read32(A1 + PS_SHAPE));
    if (cc_eq()) GOTO(0x0F09D0);
AT(0x0F09C8)
    mem_write32(A1 + PS_SHAPE, test_l(A6));
    mem_write8(A1 + PS_REQUEST + 1, test_b(D6));
AT(0x0F09D0)
    cmp_l(A2, mem_read32(A1 + PS_ITEM));
    if (cc_eq()) GOTO(0x0F09E8);
AT(0x0F09D6)
    mem_write8(A1 + PS_REQUEST + 1, test_b(D6));
    CALL(func_0f09f8, 0x0F09DC);
AT(0x0F09DC)
    mem_write32(A1 + PS_ITEM, test_l(A2));
    if (cc_eq()) GOTO(0x0F09EC);
AT(0x0F09E2)
    mem_write8(A1 + PS_EVENTS, bset(mem_read8(A1 + PS_EVENTS), 0));  // bit 8: entered
AT(0x0F09E8)
    CALL(func_0f0b32, 0x0F09EC);
AT(0x0F09EC)
    movem_pop_l(A7, reglist("a2/a6"));
    RTS();
}

// func_0f09f8: leave the current item: it gets a dispatch with the leaving
// bit and only the moved bit of the run's low events; both are put back.
#define FUNC_0F09F8_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F09F8, 2, ESTIMATED)  /* no current item -> 0xF0A20 */ \
    BLOCK(0x0F09FE, 5, CHOSEN)     /* keep +97; +97 &= 1; leaving; dispatch */ \
    ENTRY(0x0F0A14, 3, CHOSEN)     /* leaving off; +97 back; restore D4 */ \
    BLOCK(0x0F0A20, 1, CHOSEN)     /* return */
GUEST_FUNCTION(func_0f09f8, FUNC_0F09F8_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F09F8_BLOCKS);
AT(0x0F09F8)
    test_l(mem_read32(A1 + PS_ITEM));
    if (cc_eq()) GOTO(0x0F0A20);
AT(0x0F09FE)
    push32(test_l(D4));
    set_b(D4, test_b(mem_read8(A1 + PS_EVENTS + 1)));
    mem_write8(A1 + PS_EVENTS + 1, test_b(mem_read8(A1 + PS_EVENTS + 1) & 1));
    mem_write8(A1 + PS_EVENTS, bset(mem_read8(A1 + PS_EVENTS), 1));  // bit 9: leaving
    CALL(func_0f0b32, 0x0F0A14);
AT(0x0F0A14)
    mem_write8(A1 + PS_EVENTS, bclr(mem_read8(A1 + PS_EVENTS), 1));
    mem_write8(A1 + PS_EVENTS + 1, test_b(D4));
    D4 = pop32();
AT(0x0F0A20)
    RTS();
}

// func_0f0b32: dispatch the run's event word to the current item's table of
// ZoneEventEntries (10 bytes each, the last one with bit 14). An entry that
// is enabled and matches gets a filled PointerEventRecord and is posted,
// 0xFF010000 through the first writer or with bit 15 0xFF020000 through the
// second, ORed with the matched bits (bit 10: the buttons byte) and D7. A
// full queue calls the current record's overflow routine instead; a posted
// entry may disable itself (bit 12) or close the zone (bit 11).
#define FUNC_0F0B32_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F0B32, 3, ESTIMATED)  /* save D0/D1/D3/A2/A4/A5; no item -> 0xF0C08 */ \
    BLOCK(0x0F0B3E, 3, CHOSEN)     /* no table -> 0xF0C08 */ \
    BLOCK(0x0F0B48, 1, CHOSEN)     /* A2 = the first entry */ \
    ENTRY(0x0F0B4A, 3, CHOSEN)     /* D3 = its word; disabled -> 0xF0BFA */ \
    BLOCK(0x0F0B54, 3, CHOSEN)     /* D0 = matched bits; none -> 0xF0BFA */ \
    BLOCK(0x0F0B5E, 3, CHOSEN)     /* user value; no bit 10 -> 0xF0B70 */ \
    BLOCK(0x0F0B6A, 2, CHOSEN)     /* D0 = the buttons byte */ \
    BLOCK(0x0F0B70, 1, CHOSEN)     /* get a record */ \
    ENTRY(0x0F0B74, 1, CHOSEN)     /* none -> 0xF0BFA */ \
    BLOCK(0x0F0B78, 2, CHOSEN)     /* D1 = routine; none -> 0xF0BFA */ \
    BLOCK(0x0F0B7E, 4, CHOSEN)     /* D0 = low word | D7; bit 15 -> 0xF0B98 */ \
    BLOCK(0x0F0B8C, 3, CHOSEN)     /* 0xFF01, first writer -> 0xF0BA2 */ \
    BLOCK(0x0F0B98, 2, CHOSEN)     /* 0xFF02, second writer */ \
    BLOCK(0x0F0BA2, 4, CHOSEN)     /* save A0/A1/A6; game A6; post the record */ \
    ENTRY(0x0F0BAE, 4, CHOSEN)     /* restore; queued -> 0xF0BE0 */ \
    BLOCK(0x0F0BB8, 5, CHOSEN)     /* the current record's overflow routine; none -> 0xF0BFA */ \
    BLOCK(0x0F0BCA, 4, CHOSEN)     /* call it with 0xFE040000 */ \
    ENTRY(0x0F0BDA, 2, CHOSEN)     /* restore -> 0xF0BFA */ \
    BLOCK(0x0F0BE0, 2, CHOSEN)     /* not one-shot -> 0xF0BEA */ \
    BLOCK(0x0F0BE6, 1, CHOSEN)     /* disable the entry */ \
    BLOCK(0x0F0BEA, 2, CHOSEN)     /* not close -> 0xF0BFA */ \
    BLOCK(0x0F0BF0, 2, CHOSEN)     /* close the zone; refresh with buttons next run */ \
    BLOCK(0x0F0BFA, 2, CHOSEN)     /* last entry -> 0xF0C08 */ \
    BLOCK(0x0F0C00, 2, CHOSEN)     /* next entry -> 0xF0B4A */ \
    BLOCK(0x0F0C08, 2, CHOSEN)     /* restore, return */
GUEST_FUNCTION(func_0f0b32, FUNC_0F0B32_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F0B32_BLOCKS);
AT(0x0F0B32)
    movem_push_l(A7, reglist("d0-d1/d3/a2/a4-a5"));
    D0 = test_l(mem_read32(A1 + PS_ITEM));
    if (cc_eq()) GOTO(0x0F0C08);
AT(0x0F0B3E)
    A2 = D0;
    D0 = test_l(mem_read32(A2 + ZI_EVENTS));
    if (cc_eq()) GOTO(0x0F0C08);
AT(0x0F0B48)
    A2 = D0;
AT(0x0F0B4A)
    set_w(D3, test_w(mem_read16(A2 + ZE_CONTROL)));
    btst(D3, ZE_DISABLED);
    if (cc_ne()) GOTO(0x0F0BFA);
AT(0x0F0B54)
    set_w(D0, test_w(D3));
    set_w(D0, test_w(D0 & mem_read16(A1 + PS_EVENTS)));
    if (cc_eq()) GOTO(0x0F0BFA);
AT(0x0F0B5E)
    mem_write32(A1 + PS_USER_VALUE, test_l(mem_read32(A2 + ZE_USER)));
    btst(D3, ZE_BUTTONS);
    if (cc_eq()) GOTO(0x0F0B70);
AT(0x0F0B6A)
    D0 = test_l(0);
    set_b(D0, test_b(mem_read8(A1 + PS_BUTTONS)));
AT(0x0F0B70)
    CALL(func_0f0d98, 0x0F0B74);
AT(0x0F0B74)
    if (cc_cs()) GOTO(0x0F0BFA);
AT(0x0F0B78)
    D1 = test_l(mem_read32(A2 + ZE_ROUTINE));
    if (cc_eq()) GOTO(0x0F0BFA);
AT(0x0F0B7E)
    D0 = test_l(D0 & 0xFFFF);
    D0 = test_l(D0 | D7);
    btst(D3, ZE_SECOND_WRITER);
    if (cc_ne()) GOTO(0x0F0B98);
AT(0x0F0B8C)
    D0 = test_l(D0 | MSG_ZONE_FIRST);
    A5 = mem_read32(A3 + XC_TAIL_WRITER);
    GOTO(0x0F0BA2);
AT(0x0F0B98)
    D0 = test_l(D0 | MSG_ZONE_SECOND);
    A5 = mem_read32(A3 + XC_HEAD_WRITER);
AT(0x0F0BA2)
    movem_push_l(A7, reglist("a0-a1/a6"));
    A6 = mem_read32(A3 + XC_GAME_A6);
    push32(test_l(A4));
    CALL_PTR(A5, 0x0F0BAE);
AT(0x0F0BAE)
    A7 += 4;
    movem_pop_l(A7, reglist("a0-a1/a6"));
    test_l(D0);
    if (cc_eq()) GOTO(0x0F0BE0);
AT(0x0F0BB8)
    A5 = mem_read32(A3 + XC_CURRENT);
    D1 = test_l(mem_read32(A5 + PR_FALLBACK_DATA));
    A5 = mem_read32(A5 + PR_FALLBACK);
    cmp_l(A5, 0);
    if (cc_eq()) GOTO(0x0F0BFA);
AT(0x0F0BCA)
    D0 = test_l(MSG_QUEUE_BUSY);
    movem_push_l(A7, reglist("a0-a1/a6"));
    A6 = mem_read32(A3 + XC_GAME_A6);
    CALL_PTR(A5, 0x0F0BDA);
AT(0x0F0BDA)
    movem_pop_l(A7, reglist("a0-a1/a6"));
    GOTO(0x0F0BFA);
AT(0x0F0BE0)
    btst(D3, ZE_ONE_SHOT);
    if (cc_eq()) GOTO(0x0F0BEA);
AT(0x0F0BE6)
    mem_write8(A2 + ZE_CONTROL, bset(mem_read8(A2 + ZE_CONTROL), ZE_DISABLED - 8));
AT(0x0F0BEA)
    btst(D3, ZE_CLOSE);
    if (cc_eq()) GOTO(0x0F0BFA);
AT(0x0F0BF0)
    mem_write8(A0 + PZ_FLAGS, bset(mem_read8(A0 + PZ_FLAGS), PZ_CLOSED));
    mem_write8(A1 + PS_FLAGS_B, test_b(mem_read8(A1 + PS_FLAGS_B) | PSB_REFRESH_WITH_BUTTONS));
AT(0x0F0BFA)
    btst(D3, ZE_LAST);
    if (cc_ne()) GOTO(0x0F0C08);
AT(0x0F0C00)
    A2 += ZONE_EVENT_ENTRY_SIZE;
    LOOP(0x0F0B4A);
AT(0x0F0C08)
    movem_pop_l(A7, reglist("d0-d1/d3/a2/a4-a5"));
    RTS();
}

// func_0f0d98: a PointerEventRecord from the game's record source (+52,
// called with D0 = the PointerState); the zero flag at its return, not D0,
// says there is none (C set). Otherwise the record gets the user value and
// the 22 bytes from +96 and comes back in A4 with C clear.
#define FUNC_0F0D98_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F0D98, 6, ESTIMATED)  /* save D0/A0/A6, A1; game A6; call the record source */ \
    ENTRY(0x0F0DAA, 3, CHOSEN)     /* restore A1; A4 = the record; Z -> 0xF0DCA */ \
    BLOCK(0x0F0DB0, 3, CHOSEN)     /* user value; A0 = +96; D0 = 10 */ \
    ENTRY(0x0F0DBA, 2, CHOSEN)     /* copy a word; loop */ \
    BLOCK(0x0F0DC0, 3, CHOSEN)     /* A4 back to the record; restore, return */ \
    BLOCK(0x0F0DCA, 3, CHOSEN)     /* set C; restore, return */
GUEST_FUNCTION(func_0f0d98, FUNC_0F0D98_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F0D98_BLOCKS);
AT(0x0F0D98)
    movem_push_l(A7, reglist("d0/a0/a6"));
    push32(test_l(A1));
    A6 = mem_read32(A3 + XC_GAME_A6);
    A0 = mem_read32(A1 + PS_RECORD_SOURCE);
    D0 = test_l(A1);
    CALL_PTR(A0, 0x0F0DAA);
AT(0x0F0DAA)
    A1 = pop32();
    A4 = D0;
    if (cc_eq()) GOTO(0x0F0DCA);
AT(0x0F0DB0)
    mem_write32(postinc(A4, 4), test_l(mem_read32(A1 + PS_USER_VALUE)));
    A0 = A1 + PS_EVENTS;
    D0 = test_l(10);
AT(0x0F0DBA)
    {
        const u32 word = test_w(mem_read16(postinc(A0, 2)));
        mem_write16(postinc(A4, 2), word);
    }
    if (dbra(D0)) LOOP(0x0F0DBA);
AT(0x0F0DC0)
    A4 -= POINTER_EVENT_RECORD_SIZE;
    movem_pop_l(A7, reglist("d0/a0/a6"));
    RTS();
AT(0x0F0DCA)
    g_cpu.c = 1;
    movem_pop_l(A7, reglist("d0/a0/a6"));
    RTS();
}

// Posts {code | steps done, routine, data} of the recording at A2 through a
// queue writer with the game's A6, keeping D0.w and D1 (in D5 and D6) and A0,
// A1, A6 across it: the nine instructions up to the call.
static inline void recording_post(u32 code, u32 routine, u32 data, u32 writer) {
    set_w(D5, test_w(D0));
    D6 = test_l(D1);
    D0 = test_l(code);
    set_w(D0, test_w(mem_read16(A2 + RC_DONE)));
    D1 = test_l(mem_read32(A2 + routine));
    movem_push_l(A7, reglist("a0-a1/a6"));
    A6 = mem_read32(A3 + XC_GAME_A6);
    push32(test_l(mem_read32(A2 + data)));
    A5 = mem_read32(A3 + writer);
}
// After it: the data dropped, the registers back.
static inline void recording_posted() {
    A7 += 4;
    movem_pop_l(A7, reglist("a0-a1/a6"));
    D1 = test_l(D6);
    set_w(D0, test_w(D5));
}

// func_0f0de8: one step of the PointerRecording at A2. Finished or stopped:
// no pointer state (C set). Playback: with an abort routine the device is
// polled and a new press aborts (0xF9040000, recording stopped, PointerState
// suspended); the step's countdown runs; a due step is taken, the last one
// finishing the playback (0xF9010000), any other moving on (D7 = 0x00100000)
// unless the next step holds. Recording: the polled state is written as a
// step when it changed (or on the start flag); a full recording finishes and
// suspends (0xF9020000). Answers D0 buttons, D1 position, D3 last buttons.
#define FUNC_0F0DE8_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F0DE8, 4, ESTIMATED)  /* save D2/D4-D6/A4/A5; finished or stopped -> 0xF0F66 */ \
    BLOCK(0x0F0DF6, 3, CHOSEN)     /* A4 = the step; recording -> 0xF0ED0 */ \
    BLOCK(0x0F0E02, 2, CHOSEN)     /* no abort routine -> 0xF0E56 */ \
    BLOCK(0x0F0E08, 3, CHOSEN)     /* poll the pointer */ \
    ENTRY(0x0F0E10, 7, CHOSEN)     /* D3 = last buttons; +1 = new; no new press -> 0xF0E56 */ \
    BLOCK(0x0F0E24, 8, CHOSEN)     /* post 0xF9040000 through the first writer */ \
    ENTRY(0x0F0E44, 5, CHOSEN)     /* restore; stopped; suspended -> 0xF0F66 */ \
    BLOCK(0x0F0E56, 2, CHOSEN)     /* count down; not due -> 0xF0F66 */ \
    BLOCK(0x0F0E5E, 6, CHOSEN)     /* take the step; not the last -> 0xF0EAA */ \
    BLOCK(0x0F0E74, 11, CHOSEN)    /* finished; post 0xF9010000 through the second writer */ \
    ENTRY(0x0F0E9C, 5, CHOSEN)     /* restore -> 0xF0F5C */ \
    BLOCK(0x0F0EAA, 6, CHOSEN)     /* next step, its countdown, D7; a hold -> 0xF0F66 */ \
    BLOCK(0x0F0EC4, 3, CHOSEN)     /* D3 = last buttons; +26 = new -> 0xF0F5C */ \
    BLOCK(0x0F0ED0, 3, CHOSEN)     /* poll the pointer */ \
    ENTRY(0x0F0ED8, 8, CHOSEN)     /* count the run; D7 = 0; buttons; start flag -> 0xF0EFC */ \
    BLOCK(0x0F0EF2, 2, CHOSEN)     /* moved -> 0xF0EFC */ \
    BLOCK(0x0F0EF8, 2, CHOSEN)     /* same buttons -> 0xF0F5C */ \
    BLOCK(0x0F0EFC, 9, CHOSEN)     /* write the step; not full -> 0xF0F54 */ \
    BLOCK(0x0F0F1C, 12, CHOSEN)    /* finished, suspended; post 0xF9020000 through the second writer */ \
    ENTRY(0x0F0F48, 5, CHOSEN)     /* restore -> 0xF0F5C */ \
    BLOCK(0x0F0F54, 1, CHOSEN)     /* the next step */ \
    BLOCK(0x0F0F5C, 3, CHOSEN)     /* clear C; restore, return */ \
    BLOCK(0x0F0F66, 3, CHOSEN)     /* set C; restore, return */
GUEST_FUNCTION(func_0f0de8, FUNC_0F0DE8_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F0DE8_BLOCKS);
AT(0x0F0DE8)
    movem_push_l(A7, reglist("d2/d4-d6/a4-a5"));
    set_b(D2, test_b(mem_read8(A2 + RC_FLAGS)));
    set_b(D2, test_b(D2 & (RC_FINISHED | RC_STOPPED)));
    if (cc_ne()) GOTO(0x0F0F66);
AT(0x0F0DF6)
    A4 = mem_read32(A2 + RC_STEP);
    btst(mem_read8(A1 + PS_FLAGS_A), PSA_RECORDING);
    if (cc_ne()) GOTO(0x0F0ED0);
AT(0x0F0E02)
    test_l(mem_read32(A2 + RC_ABORT));
    if (cc_eq()) GOTO(0x0F0E56);
AT(0x0F0E08)
    D1 = test_l(SS_PT_CODE);
    D2 = test_l(0);
    CALL(func_0f01de, 0x0F0E10);
AT(0x0F0E10)
    set_b(D3, test_b(mem_read8(A2 + RC_BUTTONS)));
    mem_write8(A2 + RC_BUTTONS, test_b(D0));
    set_b(D4, test_b(D3));
    set_b(D4, test_b(~D4));
    set_b(D4, test_b(D4 & D0));
    set_b(D4, test_b(D4 & 3));
    if (cc_eq()) GOTO(0x0F0E56);
AT(0x0F0E24)
    D0 = test_l(MSG_PLAYBACK_ABORTED);
    set_w(D0, test_w(mem_read16(A2 + RC_DONE)));
    D1 = test_l(mem_read32(A2 + RC_ABORT));
    movem_push_l(A7, reglist("a0-a1/a6"));
    A6 = mem_read32(A3 + XC_GAME_A6);
    push32(test_l(mem_read32(A2 + RC_ABORT_DATA)));
    A5 = mem_read32(A3 + XC_TAIL_WRITER);
    CALL_PTR(A5, 0x0F0E44);
AT(0x0F0E44)
    A7 += 4;
    movem_pop_l(A7, reglist("a0-a1/a6"));
    mem_write8(A2 + RC_FLAGS, bset(mem_read8(A2 + RC_FLAGS), 7));
    mem_write8(A1 + PS_FLAGS_A, bset(mem_read8(A1 + PS_FLAGS_A), PSA_SUSPENDED));
    GOTO(0x0F0F66);
AT(0x0F0E56)
    mem_write16(A2 + RC_COUNTDOWN, sub_w(mem_read16(A2 + RC_COUNTDOWN), 1));
    if (cc_gt()) GOTO(0x0F0F66);
AT(0x0F0E5E)
    D1 = test_l(mem_read32(A4 + RS_POSITION));
    set_w(D0, test_w(mem_read16(A4 + RS_BUTTONS)));
    mem_write16(A2 + RC_DONE, add_w(mem_read16(A2 + RC_DONE), 1));
    set_w(D2, test_w(mem_read16(A2 + RC_DONE)));
    cmp_w(D2, mem_read16(A2 + RC_COUNT));
    if (cc_ne()) GOTO(0x0F0EAA);
AT(0x0F0E74)
    mem_write8(A2 + RC_FLAGS, bset(mem_read8(A2 + RC_FLAGS), 6));
    recording_post(MSG_PLAYBACK_DONE, RC_ROUTINE, RC_DATA, XC_HEAD_WRITER);
    CALL_PTR(A5, 0x0F0E9C);
AT(0x0F0E9C)
    recording_posted();
    GOTO(0x0F0F5C);
AT(0x0F0EAA)
    A4 += RECORDING_STEP_SIZE;
    mem_write32(A2 + RC_STEP, test_l(A4));
    mem_write16(A2 + RC_COUNTDOWN, test_w(mem_read16(A4 + RS_RUNS)));
    D7 = test_l(EVENT_PLAYBACK_STEP);
    test_b(mem_read8(A4 + RS_HOLD));
    if (cc_ne()) GOTO(0x0F0F66);
AT(0x0F0EC4)
    set_b(D3, test_b(mem_read8(A1 + PS_BUTTONS)));
    mem_write8(A1 + PS_BUTTONS, test_b(D0));
    GOTO(0x0F0F5C);
AT(0x0F0ED0)
    D1 = test_l(SS_PT_CODE);
    D2 = test_l(0);
    CALL(func_0f01de, 0x0F0ED8);
AT(0x0F0ED8)
    set_w(D6, test_w(mem_read16(A2 + RC_COUNTDOWN)));
    set_w(D6, add_w(D6, 1));
    mem_write16(A2 + RC_COUNTDOWN, test_w(D6));
    D7 = test_l(0);
    set_b(D3, test_b(mem_read8(A1 + PS_BUTTONS)));
    mem_write8(A1 + PS_BUTTONS, test_b(D0));
    mem_write8(A2 + RC_FLAGS, bclr(mem_read8(A2 + RC_FLAGS), 1));
    if (cc_ne()) GOTO(0x0F0EFC);
AT(0x0F0EF2)
    cmp_l(D1, mem_read32(A1 + PS_LAST_POSITION));
    if (cc_ne()) GOTO(0x0F0EFC);
AT(0x0F0EF8)
    cmp_b(D0, D3);
    if (cc_eq()) GOTO(0x0F0F5C);
AT(0x0F0EFC)
    mem_write8(A4 + RS_HOLD, test_b(0));
    mem_write32(A4 + RS_POSITION, test_l(D1));
    mem_write16(A4 + RS_BUTTONS, test_w(D0));
    mem_write16(A4 + RS_RUNS, test_w(D6));
    mem_write16(A2 + RC_COUNTDOWN, test_w(0));
    mem_write16(A2 + RC_DONE, add_w(mem_read16(A2 + RC_DONE), 1));
    set_w(D2, test_w(mem_read16(A2 + RC_DONE)));
    cmp_w(D2, mem_read16(A2 + RC_COUNT));
    if (cc_ne()) GOTO(0x0F0F54);
AT(0x0F0F1C)
    mem_write8(A2 + RC_FLAGS, bset(mem_read8(A2 + RC_FLAGS), 6));
    mem_write8(A1 + PS_FLAGS_A, bset(mem_read8(A1 + PS_FLAGS_A), PSA_SUSPENDED));
    recording_post(MSG_RECORDING_FULL, RC_ROUTINE, RC_DATA, XC_HEAD_WRITER);
    CALL_PTR(A5, 0x0F0F48);
AT(0x0F0F48)
    recording_posted();
    GOTO(0x0F0F5C);
AT(0x0F0F54)
    mem_write32(A2 + RC_STEP, add_l(mem_read32(A2 + RC_STEP), RECORDING_STEP_SIZE));
AT(0x0F0F5C)
    g_cpu.c = 0;
    movem_pop_l(A7, reglist("d2/d4-d6/a4-a5"));
    RTS();
AT(0x0F0F66)
    g_cpu.c = 1;
    movem_pop_l(A7, reglist("d2/d4-d6/a4-a5"));
    RTS();
}

// func_0f0f7c: search the item list D0 for the point x (D1), y (on the
// stack): the first item in list order that is enabled, has the point inside
// its signed, inclusive edges and passes its custom hit test (the pair at
// +14: routine(data, x, y) non-zero) is hit; the answer is the deepest item
// hit along the nested lists, or 0.
#define FUNC_0F0F7C_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F0F7C, 4, ESTIMATED)  /* save D4/D5/A0/A2-A4; D4 = x, D5 = y; A2 = the list */ \
    ENTRY(0x0F0F88, 2, CHOSEN)     /* end of the list -> 0xF0FEA */ \
    BLOCK(0x0F0F8E, 2, CHOSEN)     /* disabled -> 0xF0FE4 */ \
    BLOCK(0x0F0F94, 3, CHOSEN)     /* x < left -> 0xF0FE4 */ \
    BLOCK(0x0F0F9C, 3, CHOSEN)     /* x > right -> 0xF0FE4 */ \
    BLOCK(0x0F0FA4, 3, CHOSEN)     /* y < top -> 0xF0FE4 */ \
    BLOCK(0x0F0FAC, 3, CHOSEN)     /* y > bottom -> 0xF0FE4 */ \
    BLOCK(0x0F0FB4, 2, CHOSEN)     /* no custom test -> 0xF0FCE */ \
    BLOCK(0x0F0FBA, 6, CHOSEN)     /* call it with its data, x, y */ \
    ENTRY(0x0F0FC8, 3, CHOSEN)     /* missed -> 0xF0FE4 */ \
    BLOCK(0x0F0FCE, 2, CHOSEN)     /* no nested list -> 0xF0FE0 */ \
    BLOCK(0x0F0FD4, 3, CHOSEN)     /* search it */ \
    ENTRY(0x0F0FDA, 3, CHOSEN)     /* found there -> 0xF0FEC */ \
    BLOCK(0x0F0FE0, 2, CHOSEN)     /* D0 = the item -> 0xF0FEC */ \
    BLOCK(0x0F0FE4, 2, CHOSEN)     /* next item -> 0xF0F88 */ \
    BLOCK(0x0F0FEA, 1, CHOSEN)     /* D0 = 0 */ \
    BLOCK(0x0F0FEC, 2, CHOSEN)     /* restore, return */
GUEST_FUNCTION(func_0f0f7c, FUNC_0F0F7C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F0F7C_BLOCKS);
AT(0x0F0F7C)
    movem_push_l(A7, reglist("d4-d5/a0/a2-a4"));
    D4 = test_l(D1);
    D5 = test_l(mem_read32(A7 + 28));
    A2 = D0;
AT(0x0F0F88)
    cmp_l(A2, 0);
    if (cc_eq()) GOTO(0x0F0FEA);
AT(0x0F0F8E)
    btst(mem_read8(A2 + ZI_FLAGS), ZI_DISABLED);
    if (cc_ne()) GOTO(0x0F0FE4);
AT(0x0F0F94)
    A0 = sext_w(mem_read16(A2 + ZI_LEFT));
    cmp_l(D4, A0);
    if (cc_lt()) GOTO(0x0F0FE4);
AT(0x0F0F9C)
    A0 = sext_w(mem_read16(A2 + ZI_RIGHT));
    cmp_l(D4, A0);
    if (cc_gt()) GOTO(0x0F0FE4);
AT(0x0F0FA4)
    A0 = sext_w(mem_read16(A2 + ZI_TOP));
    cmp_l(D5, A0);
    if (cc_lt()) GOTO(0x0F0FE4);
AT(0x0F0FAC)
    A0 = sext_w(mem_read16(A2 + ZI_BOTTOM));
    cmp_l(D5, A0);
    if (cc_gt()) GOTO(0x0F0FE4);
AT(0x0F0FB4)
    D0 = test_l(mem_read32(A2 + ZI_HIT_TEST));
    if (cc_eq()) GOTO(0x0F0FCE);
AT(0x0F0FBA)
    A4 = D0;
    push32(test_l(D5));
    D0 = test_l(mem_read32(A4));
    D1 = test_l(D4);
    A0 = mem_read32(A4 + 4);
    CALL_PTR(A0, 0x0F0FC8);
AT(0x0F0FC8)
    A7 += 4;
    test_l(D0);
    if (cc_eq()) GOTO(0x0F0FE4);
AT(0x0F0FCE)
    D0 = test_l(mem_read32(A2 + ZI_NESTED));
    if (cc_eq()) GOTO(0x0F0FE0);
AT(0x0F0FD4)
    push32(test_l(D5));
    D1 = test_l(D4);
    CALL(func_0f0f7c, 0x0F0FDA);
AT(0x0F0FDA)
    A7 += 4;
    test_l(D0);
    if (cc_ne()) GOTO(0x0F0FEC);
AT(0x0F0FE0)
    D0 = test_l(A2);
    GOTO(0x0F0FEC);
AT(0x0F0FE4)
    A2 = mem_read32(A2 + ZI_NEXT);
    LOOP(0x0F0F88);
AT(0x0F0FEA)
    D0 = test_l(0);
AT(0x0F0FEC)
    movem_pop_l(A7, reglist("d4-d5/a0/a2-a4"));
    RTS();
}
