// The field alarm: the extension's cyclic system alarm, one run per video
// field outside every guest process, serving the PointerState of the record
// that was current when the alarm was made (image A0; A3 = the ExtContext;
// A6 the image's, so 0). It polls the pointer or plays a recording back,
// derives the button edges, lets the game filter the position, clamps it,
// moves the graphics cursor and the pointer, posts idle and wake messages,
// scans the zones when something changed and animates the cursor shape.
#include "guest/guest_function.h"
#include "guest/modules/display_services/ext_frame.h"

// The idle or wake message {0xFF010000, routine at +field, data +76} through
// the first queue writer with the game's A6, A0, A1 and A6 kept: the seven
// instructions up to the call.
static inline void pointer_post(u32 field) {
    movem_push_l(A7, reglist("a0-a1/a6"));
    D0 = test_l(MSG_POINTER);
    D1 = test_l(mem_read32(A1 + field));
    A6 = mem_read32(A3 + XC_GAME_A6);
    push32(test_l(mem_read32(A1 + PS_IDLE_DATA)));
    A0 = mem_read32(A3 + XC_TAIL_WRITER);
}

// One status call through a call-through: D1 = the code, D2 = the function.
static inline void status_fn(u32 code, u32 function) {
    D1 = test_l(code);
    D2 = test_l(function);
}

// func_0f065a: one run of the field alarm.
#define FUNC_0F065A_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F065A, 2, ESTIMATED)  /* save A4/A6; validate the record */ \
    ENTRY(0x0F0662, 1, CHOSEN)     /* valid -> 0xF066C */ \
    BLOCK(0x0F0664, 1, CHOSEN)     /* forget it */ \
    ENTRY(0x0F0668, 1, CHOSEN)     /* -> 0xF0AF0 */ \
    BLOCK(0x0F066C, 3, CHOSEN)     /* A1 = PointerState; none -> 0xF0AF0 */ \
    BLOCK(0x0F0678, 3, CHOSEN)     /* queue busy -> 0xF0AEA */ \
    BLOCK(0x0F0682, 2, CHOSEN)     /* suspended -> 0xF0AEA */ \
    BLOCK(0x0F0688, 2, CHOSEN)     /* no cursor request -> 0xF0692 */ \
    BLOCK(0x0F068E, 1, CHOSEN)     /* carry the requests out */ \
    ENTRY(0x0F0692, 3, CHOSEN)     /* events = 0; frozen -> 0xF06D0 */ \
    BLOCK(0x0F069C, 2, CHOSEN)     /* no recording -> 0xF06B4 */ \
    BLOCK(0x0F06A2, 2, CHOSEN)     /* no recording record -> 0xF06B4 */ \
    BLOCK(0x0F06A8, 2, CHOSEN)     /* a recording step */ \
    ENTRY(0x0F06B0, 1, CHOSEN)     /* no state -> 0xF06D0 */ \
    BLOCK(0x0F06B2, 1, CHOSEN)     /* -> 0xF06D8 */ \
    BLOCK(0x0F06B4, 3, CHOSEN)     /* poll the pointer */ \
    ENTRY(0x0F06BC, 5, CHOSEN)     /* D7 = 0; buttons; moved -> 0xF06D8 */ \
    BLOCK(0x0F06CC, 2, CHOSEN)     /* buttons changed -> 0xF06D8 */ \
    BLOCK(0x0F06D0, 2, CHOSEN)     /* not changed -> 0xF0824 */ \
    BLOCK(0x0F06D8, 8, CHOSEN)     /* changed; D6, x, y; no filter -> 0xF0726 */ \
    BLOCK(0x0F06EC, 2, CHOSEN)     /* a playback step -> 0xF0726 */ \
    BLOCK(0x0F06F0, 8, CHOSEN)     /* call the position filter */ \
    ENTRY(0x0F070E, 7, CHOSEN)     /* x, y, D6 and the buttons anew */ \
    BLOCK(0x0F0726, 20, CHOSEN)    /* offsets; button edges; moved -> 0xF0766 */ \
    BLOCK(0x0F075E, 2, CHOSEN)     /* no button event -> 0xF0824 */ \
    BLOCK(0x0F0766, 3, CHOSEN)     /* idle count again; not idle -> 0xF079E */ \
    BLOCK(0x0F0772, 2, CHOSEN)     /* no wake routine -> 0xF079E */ \
    BLOCK(0x0F0778, 7, CHOSEN)     /* post the wake message */ \
    ENTRY(0x0F0794, 3, CHOSEN)     /* awake */ \
    BLOCK(0x0F079E, 2, CHOSEN)     /* only buttons -> 0xF0824 */ \
    BLOCK(0x0F07A6, 2, CHOSEN)     /* x not below the minimum -> 0xF07B2 */ \
    BLOCK(0x0F07AC, 2, CHOSEN)     /* x = minimum -> 0xF07BC */ \
    BLOCK(0x0F07B2, 2, CHOSEN)     /* x not above the maximum -> 0xF07CC */ \
    BLOCK(0x0F07B8, 1, CHOSEN)     /* x = maximum */ \
    BLOCK(0x0F07BC, 6, CHOSEN)     /* clamped x into D6 and +98 */ \
    BLOCK(0x0F07CC, 2, CHOSEN)     /* y not below the minimum -> 0xF07D8 */ \
    BLOCK(0x0F07D2, 2, CHOSEN)     /* y = minimum -> 0xF07E2 */ \
    BLOCK(0x0F07D8, 2, CHOSEN)     /* y not above the maximum -> 0xF07FE */ \
    BLOCK(0x0F07DE, 1, CHOSEN)     /* y = maximum */ \
    BLOCK(0x0F07E2, 6, CHOSEN)     /* clamped y; not back at the last position -> 0xF07FE */ \
    BLOCK(0x0F07F4, 2, CHOSEN)     /* only button events stay; any -> 0xF0824 */ \
    BLOCK(0x0F07FE, 2, CHOSEN)     /* no cursor positioning -> 0xF0810 */ \
    BLOCK(0x0F0806, 4, CHOSEN)     /* SS_GC 0 */ \
    ENTRY(0x0F0810, 4, CHOSEN)     /* SS_PT 3 */ \
    ENTRY(0x0F081A, 2, CHOSEN)     /* last position; moved */ \
    BLOCK(0x0F0824, 2, CHOSEN)     /* no refresh -> 0xF083A */ \
    BLOCK(0x0F082C, 2, CHOSEN)     /* buttons let through once -> 0xF083A */ \
    BLOCK(0x0F0834, 1, CHOSEN)     /* button events dropped */ \
    BLOCK(0x0F083A, 2, CHOSEN)     /* counting while idle -> 0xF0846 */ \
    BLOCK(0x0F0840, 2, CHOSEN)     /* idle -> 0xF087C */ \
    BLOCK(0x0F0846, 2, CHOSEN)     /* count down; not 0 -> 0xF087C */ \
    BLOCK(0x0F084C, 2, CHOSEN)     /* no idle routine -> 0xF087C */ \
    BLOCK(0x0F0852, 9, CHOSEN)     /* idle; post the idle message */ \
    ENTRY(0x0F0876, 2, CHOSEN)     /* restore */ \
    BLOCK(0x0F087C, 2, CHOSEN)     /* no refresh asked -> 0xF088C */ \
    BLOCK(0x0F0884, 2, CHOSEN)     /* moved -> 0xF0894 */ \
    BLOCK(0x0F088C, 2, CHOSEN)     /* nothing changed -> 0xF0A26 */ \
    BLOCK(0x0F0894, 4, CHOSEN)     /* stamp; best priority 0; capture off; first zone */ \
    ENTRY(0x0F08A8, 2, CHOSEN)     /* no zone left -> 0xF0A26 */ \
    BLOCK(0x0F08B0, 2, CHOSEN)     /* closed -> 0xF0938 */ \
    BLOCK(0x0F08B8, 2, CHOSEN)     /* no zone refresh -> 0xF08C4 */ \
    BLOCK(0x0F08BE, 1, CHOSEN)     /* moved */ \
    BLOCK(0x0F08C4, 2, CHOSEN)     /* no items -> 0xF0938 */ \
    BLOCK(0x0F08CC, 11, CHOSEN)    /* relative position; current item; hit test -> 0xF08FC */ \
    BLOCK(0x0F08F6, 1, CHOSEN)     /* dispatch without hit test */ \
    ENTRY(0x0F08FA, 1, CHOSEN)     /* -> 0xF090A */ \
    BLOCK(0x0F08FC, 3, CHOSEN)     /* entered and leaving off; hit test of the zone */ \
    ENTRY(0x0F090A, 2, CHOSEN)     /* zone open -> 0xF0916 */ \
    BLOCK(0x0F0910, 2, CHOSEN)     /* closed: no current item -> 0xF091C */ \
    BLOCK(0x0F0916, 1, CHOSEN)     /* the zone's current item */ \
    BLOCK(0x0F091C, 2, CHOSEN)     /* no item -> 0xF0938 */ \
    BLOCK(0x0F0922, 3, CHOSEN)     /* exclusive -> 0xF0A26 */ \
    BLOCK(0x0F092C, 2, CHOSEN)     /* no capture -> 0xF0938 */ \
    BLOCK(0x0F0932, 1, CHOSEN)     /* captured */ \
    BLOCK(0x0F0938, 2, CHOSEN)     /* next zone -> 0xF08A8 */ \
    BLOCK(0x0F0A26, 2, CHOSEN)     /* no forced shape -> 0xF0A3C */ \
    BLOCK(0x0F0A2C, 2, CHOSEN)     /* forced shape already current -> 0xF0A3C */ \
    BLOCK(0x0F0A32, 2, CHOSEN)     /* current shape = forced; request 0x0E */ \
    BLOCK(0x0F0A3C, 2, CHOSEN)     /* no shape -> 0xF0AEA */ \
    BLOCK(0x0F0A44, 3, CHOSEN)     /* no frame -> 0xF0AEA */ \
    BLOCK(0x0F0A4E, 3, CHOSEN)     /* frame requested -> 0xF0AB8 */ \
    BLOCK(0x0F0A58, 2, CHOSEN)     /* not held -> 0xF0A64 */ \
    BLOCK(0x0F0A5E, 2, CHOSEN)     /* first frame -> 0xF0AA6 */ \
    BLOCK(0x0F0A64, 2, CHOSEN)     /* not animated -> 0xF0AEA */ \
    BLOCK(0x0F0A6C, 2, CHOSEN)     /* stepped -> 0xF0A7C */ \
    BLOCK(0x0F0A72, 2, CHOSEN)     /* count down; not due -> 0xF0AEA */ \
    BLOCK(0x0F0A7A, 1, CHOSEN)     /* -> 0xF0A84 */ \
    BLOCK(0x0F0A7C, 2, CHOSEN)     /* no step asked -> 0xF0AEA */ \
    BLOCK(0x0F0A84, 2, CHOSEN)     /* forwards -> 0xF0A9A */ \
    BLOCK(0x0F0A8A, 3, CHOSEN)     /* back one; not below the first -> 0xF0AA6 */ \
    BLOCK(0x0F0A94, 2, CHOSEN)     /* the last frame -> 0xF0AA6 */ \
    BLOCK(0x0F0A9A, 3, CHOSEN)     /* on one; a pattern -> 0xF0AA6 */ \
    BLOCK(0x0F0AA2, 1, CHOSEN)     /* the first frame */ \
    BLOCK(0x0F0AA6, 3, CHOSEN)     /* its duration; same frame -> 0xF0AEA */ \
    BLOCK(0x0F0AB4, 1, CHOSEN)     /* current frame */ \
    BLOCK(0x0F0AB8, 9, CHOSEN)     /* send the pattern (SS_GC 3) */ \
    ENTRY(0x0F0AD4, 3, CHOSEN)     /* same colour -> 0xF0AEA */ \
    BLOCK(0x0F0ADE, 4, CHOSEN)     /* send the colour (SS_GC 4) */ \
    ENTRY(0x0F0AEA, 1, CHOSEN)     /* flags B bit 5 off */ \
    BLOCK(0x0F0AF0, 2, CHOSEN)     /* restore, return */
GUEST_FUNCTION(func_0f065a, FUNC_0F065A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F065A_BLOCKS);
AT(0x0F065A)
    movem_push_l(A7, reglist("a4/a6"));
    CALL(func_0f0500, 0x0F0662);
AT(0x0F0662)
    if (cc_cc()) GOTO(0x0F066C);
AT(0x0F0664)
    CALL(func_0f0552, 0x0F0668);
AT(0x0F0668)
    GOTO(0x0F0AF0);
AT(0x0F066C)
    A1 = mem_read32(A0 + PR_POINTER_STATE);
    cmp_l(A1, 0);
    if (cc_eq()) GOTO(0x0F0AF0);
AT(0x0F0678)
    A4 = mem_read32(A0 + PR_QUEUE_BUSY);
    test_w(mem_read16(A4));
    if (cc_ne()) GOTO(0x0F0AEA);
AT(0x0F0682)
    test_b(mem_read8(A1 + PS_FLAGS_A));
    if (cc_mi()) GOTO(0x0F0AEA);
AT(0x0F0688)
    set_w(D6, test_w(mem_read16(A1 + PS_REQUEST)));
    if (cc_eq()) GOTO(0x0F0692);
AT(0x0F068E)
    CALL(func_0f0c4a, 0x0F0692);
AT(0x0F0692)
    mem_write16(A1 + PS_EVENTS, test_w(0));
    btst(mem_read8(A1 + PS_FLAGS_A), 6);
    if (cc_ne()) GOTO(0x0F06D0);
AT(0x0F069C)
    btst(mem_read8(A1 + PS_FLAGS_A), 2);
    if (cc_eq()) GOTO(0x0F06B4);
AT(0x0F06A2)
    test_l(mem_read32(A1 + PS_RECORDING));
    if (cc_eq()) GOTO(0x0F06B4);
AT(0x0F06A8)
    A2 = mem_read32(A1 + PS_RECORDING);
    CALL(func_0f0de8, 0x0F06B0);
AT(0x0F06B0)
    if (cc_cs()) GOTO(0x0F06D0);
AT(0x0F06B2)
    GOTO(0x0F06D8);
AT(0x0F06B4)
    status_fn(SS_PT_CODE, 0);
    CALL(func_0f01de, 0x0F06BC);
AT(0x0F06BC)
    D7 = test_l(0);
    set_b(D3, test_b(mem_read8(A1 + PS_BUTTONS)));
    mem_write8(A1 + PS_BUTTONS, test_b(D0));
    cmp_l(D1, mem_read32(A1 + PS_LAST_POSITION));
    if (cc_ne()) GOTO(0x0F06D8);
AT(0x0F06CC)
    cmp_b(D0, D3);
    if (cc_ne()) GOTO(0x0F06D8);
AT(0x0F06D0)
    mem_write8(A1 + PS_FLAGS_A, bclr(mem_read8(A1 + PS_FLAGS_A), 1));
    GOTO(0x0F0824);
AT(0x0F06D8)
    mem_write8(A1 + PS_FLAGS_A, bset(mem_read8(A1 + PS_FLAGS_A), 1));
    D6 = test_l(D1);
    D2 = test_l(0);
    set_w(D2, test_w(D1));
    set_w(D1, test_w(0));
    swap(D1);
    test_l(mem_read32(A1 + PS_FILTER));
    if (cc_eq()) GOTO(0x0F0726);
AT(0x0F06EC)
    test_l(D7);
    if (cc_ne()) GOTO(0x0F0726);
AT(0x0F06F0)
    mem_write16(A1 + PS_X, test_w(D1));
    mem_write16(A1 + PS_X + 2, test_w(D2));
    movem_push_l(A7, reglist("a0-a1/a6"));
    A6 = mem_read32(A3 + XC_GAME_A6);
    D0 = test_l(A1);
    D0 = add_l(D0, PS_X);
    A0 = mem_read32(A1 + PS_FILTER);
    CALL_PTR(A0, 0x0F070E);
AT(0x0F070E)
    movem_pop_l(A7, reglist("a0-a1/a6"));
    D1 = test_l(0);
    set_w(D1, test_w(mem_read16(A1 + PS_X)));
    D2 = test_l(0);
    set_w(D2, test_w(mem_read16(A1 + PS_X + 2)));
    D6 = test_l(mem_read32(A1 + PS_X));
    set_b(D0, test_b(mem_read8(A1 + PS_BUTTONS)));
AT(0x0F0726)
    D4 = test_l(D1);
    D5 = test_l(D2);
    D1 = add_l(D1, mem_read32(A1 + PS_X_OFFSET));
    mem_write16(A1 + PS_X, test_w(D1));
    D2 = add_l(D2, mem_read32(A1 + PS_Y_OFFSET));
    mem_write16(A1 + PS_X + 2, test_w(D2));
    // Presses (up before, down now) to bits 2-3, releases to bits 4-5.
    set_b(D1, test_b(D3));
    set_b(D1, test_b(~D1));
    set_b(D1, test_b(D1 & D0));
    set_b(D1, test_b(D1 & 3));
    set_b(D1, lsl_b(D1, 2));
    set_b(D2, test_b(D0));
    set_b(D2, test_b(~D2));
    set_b(D2, test_b(D2 & D3));
    set_b(D2, test_b(D2 & 3));
    set_b(D2, lsl_b(D2, 4));
    set_b(D1, test_b(D1 | D2));
    mem_write8(A1 + PS_EVENTS + 1, test_b(mem_read8(A1 + PS_EVENTS + 1) | D1));
    cmp_l(D6, mem_read32(A1 + PS_LAST_POSITION));
    if (cc_ne()) GOTO(0x0F0766);
AT(0x0F075E)
    test_b(mem_read8(A1 + PS_EVENTS + 1));
    if (cc_eq()) GOTO(0x0F0824);
AT(0x0F0766)
    mem_write32(A3 + XC_IDLE_COUNT, test_l(mem_read32(A1 + PS_IDLE_TIMEOUT)));
    btst(mem_read8(A1 + PS_FLAGS_A), 0);
    if (cc_eq()) GOTO(0x0F079E);
AT(0x0F0772)
    test_l(mem_read32(A1 + PS_WAKE_ROUTINE));
    if (cc_eq()) GOTO(0x0F079E);
AT(0x0F0778)
    pointer_post(PS_WAKE_ROUTINE);
    CALL_PTR(A0, 0x0F0794);
AT(0x0F0794)
    A7 += 4;
    movem_pop_l(A7, reglist("a0-a1/a6"));
    mem_write8(A1 + PS_FLAGS_A, test_b(mem_read8(A1 + PS_FLAGS_A) & 0xEE));
AT(0x0F079E)
    cmp_l(D6, mem_read32(A1 + PS_LAST_POSITION));
    if (cc_eq()) GOTO(0x0F0824);
AT(0x0F07A6)
    cmp_l(D4, mem_read32(A1 + PS_MIN_X));
    if (cc_ge()) GOTO(0x0F07B2);
AT(0x0F07AC)
    D4 = test_l(mem_read32(A1 + PS_MIN_X));
    GOTO(0x0F07BC);
AT(0x0F07B2)
    cmp_l(D4, mem_read32(A1 + PS_MIN_X + 8));
    if (cc_le()) GOTO(0x0F07CC);
AT(0x0F07B8)
    D4 = test_l(mem_read32(A1 + PS_MIN_X + 8));
AT(0x0F07BC)
    swap(D6);
    set_w(D6, test_w(D4));
    swap(D6);
    D1 = test_l(D4);
    D1 = add_l(D1, mem_read32(A1 + PS_X_OFFSET));
    mem_write16(A1 + PS_X, test_w(D1));
AT(0x0F07CC)
    cmp_l(D5, mem_read32(A1 + PS_MIN_X + 4));
    if (cc_ge()) GOTO(0x0F07D8);
AT(0x0F07D2)
    D5 = test_l(mem_read32(A1 + PS_MIN_X + 4));
    GOTO(0x0F07E2);
AT(0x0F07D8)
    cmp_l(D5, mem_read32(A1 + PS_MIN_X + 12));
    if (cc_le()) GOTO(0x0F07FE);
AT(0x0F07DE)
    D5 = test_l(mem_read32(A1 + PS_MIN_X + 12));
AT(0x0F07E2)
    set_w(D6, test_w(D5));
    D1 = test_l(D5);
    D1 = add_l(D1, mem_read32(A1 + PS_Y_OFFSET));
    mem_write16(A1 + PS_X + 2, test_w(D1));
    cmp_l(D6, mem_read32(A1 + PS_LAST_POSITION));
    if (cc_ne()) GOTO(0x0F07FE);
AT(0x0F07F4)
    mem_write8(A1 + PS_EVENTS + 1, test_b(mem_read8(A1 + PS_EVENTS + 1) & 0x3C));
    if (cc_ne()) GOTO(0x0F0824);
AT(0x0F07FE)
    btst(mem_read8(A1 + PS_FLAGS_B), 4);
    if (cc_ne()) GOTO(0x0F0810);
AT(0x0F0806)
    D3 = test_l(D6);
    status_fn(SS_GC_CODE, 0);
    CALL(func_0f01f0, 0x0F0810);
AT(0x0F0810)
    D3 = test_l(D6);
    status_fn(SS_PT_CODE, 3);
    CALL(func_0f01c6, 0x0F081A);
AT(0x0F081A)
    mem_write32(A1 + PS_LAST_POSITION, test_l(D6));
    mem_write8(A1 + PS_EVENTS + 1, bset(mem_read8(A1 + PS_EVENTS + 1), 0));
AT(0x0F0824)
    btst(mem_read8(A1 + PS_FLAGS_B), 6);
    if (cc_eq()) GOTO(0x0F083A);
AT(0x0F082C)
    mem_write8(A1 + PS_FLAGS_B, bclr(mem_read8(A1 + PS_FLAGS_B), 2));
    if (cc_ne()) GOTO(0x0F083A);
AT(0x0F0834)
    mem_write8(A1 + PS_EVENTS + 1, test_b(mem_read8(A1 + PS_EVENTS + 1) & 0xC3));
AT(0x0F083A)
    btst(mem_read8(A1 + PS_FLAGS_A), 4);
    if (cc_ne()) GOTO(0x0F0846);
AT(0x0F0840)
    btst(mem_read8(A1 + PS_FLAGS_A), 0);
    if (cc_ne()) GOTO(0x0F087C);
AT(0x0F0846)
    mem_write32(A3 + XC_IDLE_COUNT, sub_l(mem_read32(A3 + XC_IDLE_COUNT), 1));
    if (cc_ne()) GOTO(0x0F087C);
AT(0x0F084C)
    test_l(mem_read32(A1 + PS_IDLE_ROUTINE));
    if (cc_eq()) GOTO(0x0F087C);
AT(0x0F0852)
    mem_write8(A1 + PS_FLAGS_A, bclr(mem_read8(A1 + PS_FLAGS_A), 4));
    mem_write8(A1 + PS_FLAGS_A, bset(mem_read8(A1 + PS_FLAGS_A), 0));
    pointer_post(PS_IDLE_ROUTINE);
    CALL_PTR(A0, 0x0F0876);
AT(0x0F0876)
    A7 += 4;
    movem_pop_l(A7, reglist("a0-a1/a6"));
AT(0x0F087C)
    mem_write8(A1 + PS_FLAGS_B, bclr(mem_read8(A1 + PS_FLAGS_B), 6));
    if (cc_eq()) GOTO(0x0F088C);
AT(0x0F0884)
    mem_write8(A1 + PS_EVENTS + 1, bset(mem_read8(A1 + PS_EVENTS + 1), 0));
    GOTO(0x0F0894);
AT(0x0F088C)
    btst(mem_read8(A1 + PS_FLAGS_A), 1);
    if (cc_eq()) GOTO(0x0F0A26);
AT(0x0F0894)
    mem_write32(A1 + PS_STAMP, test_l(mem_read32(A6 + 84)));
    mem_write8(A1 + PS_BEST_PRIORITY, test_b(0));
    mem_write8(A1 + PS_FLAGS_B, bclr(mem_read8(A1 + PS_FLAGS_B), PSB_CAPTURED));
    A0 = mem_read32(A1 + PS_ZONES);
AT(0x0F08A8)
    cmp_l(A0, 0);
    if (cc_eq()) GOTO(0x0F0A26);
AT(0x0F08B0)
    btst(mem_read8(A0 + PZ_FLAGS), PZ_CLOSED);
    if (cc_ne()) GOTO(0x0F0938);
AT(0x0F08B8)
    mem_write8(A0 + PZ_FLAGS, bclr(mem_read8(A0 + PZ_FLAGS), 6));
    if (cc_eq()) GOTO(0x0F08C4);
AT(0x0F08BE)
    mem_write8(A1 + PS_EVENTS + 1, bset(mem_read8(A1 + PS_EVENTS + 1), 0));
AT(0x0F08C4)
    test_l(mem_read32(A0 + PZ_ITEMS));
    if (cc_eq()) GOTO(0x0F0938);
AT(0x0F08CC)
    D4 = test_l(0);
    set_w(D4, test_w(mem_read16(A1 + PS_X)));
    D4 = sub_l(D4, mem_read32(A0 + PZ_ORIGIN_X));
    mem_write32(A1 + PS_REL_X, test_l(D4));
    D5 = test_l(0);
    set_w(D5, test_w(mem_read16(A1 + PS_X + 2)));
    D5 = sub_l(D5, mem_read32(A0 + PZ_ORIGIN_X + 4));
    mem_write32(A1 + PS_REL_X + 4, test_l(D5));
    mem_write32(A1 + PS_ITEM, test_l(mem_read32(A0 + PZ_CURRENT)));
    btst(mem_read8(A1 + PS_FLAGS_B), 7);
    if (cc_eq()) GOTO(0x0F08FC);
AT(0x0F08F6)
    CALL(func_0f0b32, 0x0F08FA);
AT(0x0F08FA)
    GOTO(0x0F090A);
AT(0x0F08FC)
    mem_write8(A1 + PS_EVENTS, test_b(mem_read8(A1 + PS_EVENTS) & 0xFC));
    D0 = test_l(mem_read32(A0 + PZ_ITEMS));
    CALL(func_0f0986, 0x0F090A);
AT(0x0F090A)
    btst(mem_read8(A0 + PZ_FLAGS), PZ_CLOSED);
    if (cc_eq()) GOTO(0x0F0916);
AT(0x0F0910)
    mem_write32(A0 + PZ_CURRENT, test_l(0));
    GOTO(0x0F091C);
AT(0x0F0916)
    mem_write32(A0 + PZ_CURRENT, test_l(mem_read32(A1 + PS_ITEM)));
AT(0x0F091C)
    D0 = test_l(mem_read32(A1 + PS_ITEM));
    if (cc_eq()) GOTO(0x0F0938);
AT(0x0F0922)
    A2 = D0;
    btst(mem_read8(A2 + ZI_FLAGS), 6);
    if (cc_ne()) GOTO(0x0F0A26);
AT(0x0F092C)
    btst(mem_read8(A2 + ZI_FLAGS), 5);
    if (cc_eq()) GOTO(0x0F0938);
AT(0x0F0932)
    mem_write8(A1 + PS_FLAGS_B, bset(mem_read8(A1 + PS_FLAGS_B), PSB_CAPTURED));
AT(0x0F0938)
    A0 = mem_read32(A0 + PZ_NEXT);
    LOOP(0x0F08A8);
AT(0x0F0A26)
    D0 = test_l(mem_read32(A1 + PS_FORCED_SHAPE));
    if (cc_eq()) GOTO(0x0F0A3C);
AT(0x0F0A2C)
    cmp_l(D0, mem_read32(A1 + PS_SHAPE));
    if (cc_eq()) GOTO(0x0F0A3C);
AT(0x0F0A32)
    mem_write32(A1 + PS_SHAPE, test_l(D0));
    mem_write8(A1 + PS_REQUEST + 1, test_b(PS_REQUEST_SHAPE));
AT(0x0F0A3C)
    D0 = test_l(mem_read32(A1 + PS_SHAPE));
    if (cc_eq()) GOTO(0x0F0AEA);
AT(0x0F0A44)
    A2 = D0;
    D0 = test_l(mem_read32(A2 + CS_FRAME));
    if (cc_eq()) GOTO(0x0F0AEA);
AT(0x0F0A4E)
    A4 = D0;
    btst(mem_read8(A1 + PS_REQUEST + 1), 2);
    if (cc_ne()) GOTO(0x0F0AB8);
AT(0x0F0A58)
    btst(mem_read8(A2 + CS_FLAGS), 5);
    if (cc_eq()) GOTO(0x0F0A64);
AT(0x0F0A5E)
    A4 = mem_read32(A2 + CS_FIRST);
    GOTO(0x0F0AA6);
AT(0x0F0A64)
    btst(mem_read8(A2 + CS_FLAGS), 2);
    if (cc_eq()) GOTO(0x0F0AEA);
AT(0x0F0A6C)
    btst(mem_read8(A2 + CS_FLAGS), 4);
    if (cc_eq()) GOTO(0x0F0A7C);
AT(0x0F0A72)
    mem_write16(A2 + CS_COUNTDOWN, sub_w(mem_read16(A2 + CS_COUNTDOWN), 1));
    if (cc_gt()) GOTO(0x0F0AEA);
AT(0x0F0A7A)
    GOTO(0x0F0A84);
AT(0x0F0A7C)
    mem_write8(A2 + CS_FLAGS, bclr(mem_read8(A2 + CS_FLAGS), 6));
    if (cc_eq()) GOTO(0x0F0AEA);
AT(0x0F0A84)
    btst(mem_read8(A2 + CS_FLAGS), 3);
    if (cc_eq()) GOTO(0x0F0A9A);
AT(0x0F0A8A)
    A4 -= CURSOR_FRAME_SIZE;
    cmp_l(A4, mem_read32(A2 + CS_FIRST));
    if (cc_cc()) GOTO(0x0F0AA6);
AT(0x0F0A94)
    A4 = mem_read32(A2 + CS_LAST);
    GOTO(0x0F0AA6);
AT(0x0F0A9A)
    A4 += CURSOR_FRAME_SIZE;
    test_l(mem_read32(A4 + CF_PATTERN));
    if (cc_ne()) GOTO(0x0F0AA6);
AT(0x0F0AA2)
    A4 = mem_read32(A2 + CS_FIRST);
AT(0x0F0AA6)
    mem_write16(A2 + CS_COUNTDOWN, test_w(mem_read16(A4 + CF_DURATION)));
    cmp_l(A4, mem_read32(A2 + CS_FRAME));
    if (cc_eq()) GOTO(0x0F0AEA);
AT(0x0F0AB4)
    mem_write32(A2 + CS_FRAME, test_l(A4));
AT(0x0F0AB8)
    A0 = mem_read32(A4 + CF_PATTERN);
    mem_write8(A1 + PS_REQUEST + 1, bclr(mem_read8(A1 + PS_REQUEST + 1), 2));
    D3 = test_l(mem_read32(A2 + CS_PATTERN_D3));
    D4 = test_l(mem_read32(A2 + CS_PATTERN_SIZE));
    D5 = test_l(3);
    set_b(D5, test_b(D5 & mem_read8(A2 + CS_FLAGS)));
    status_fn(SS_GC_CODE, GC_PATTERN);
    CALL(func_0f01f0, 0x0F0AD4);
AT(0x0F0AD4)
    D3 = test_l(mem_read32(A4 + CF_COLOUR));
    cmp_l(D3, mem_read32(A1 + PS_COLOUR));
    if (cc_eq()) GOTO(0x0F0AEA);
AT(0x0F0ADE)
    mem_write32(A1 + PS_COLOUR, test_l(D3));
    status_fn(SS_GC_CODE, GC_COLOUR);
    CALL(func_0f01f0, 0x0F0AEA);
AT(0x0F0AEA)
    mem_write8(A1 + PS_FLAGS_B, bclr(mem_read8(A1 + PS_FLAGS_B), 5));
AT(0x0F0AF0)
    movem_pop_l(A7, reglist("a4/a6"));
    RTS();
}

// func_0f0c4a: the cursor requests of the word in D6 for the current shape
// (none: the requests are dropped): move the cursor and the pointer to the
// last position, send the hot spot (0 means 16), send the current frame's
// pattern and colour, show or hide the cursor, restart the idle count.
#define FUNC_0F0C4A_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F0C4A, 3, ESTIMATED)  /* A2 = the shape; none -> 0xF0CEC */ \
    BLOCK(0x0F0C56, 2, CHOSEN)     /* no move -> 0xF0C7C */ \
    BLOCK(0x0F0C5C, 4, CHOSEN)     /* D3 = D4 = last position; no cursor positioning -> 0xF0C72 */ \
    BLOCK(0x0F0C6A, 3, CHOSEN)     /* SS_GC 0 */ \
    ENTRY(0x0F0C72, 4, CHOSEN)     /* SS_PT 3 */ \
    ENTRY(0x0F0C7C, 2, CHOSEN)     /* no hot spot -> 0xF0C94 */ \
    BLOCK(0x0F0C82, 2, CHOSEN)     /* D3.w = the hot spot; set -> 0xF0C8C */ \
    BLOCK(0x0F0C88, 1, CHOSEN)     /* 16 */ \
    BLOCK(0x0F0C8C, 3, CHOSEN)     /* SS_GC 5 */ \
    ENTRY(0x0F0C94, 2, CHOSEN)     /* no frame -> 0xF0CCA */ \
    BLOCK(0x0F0C9A, 10, CHOSEN)    /* countdown; SS_GC 3 with the pattern */ \
    ENTRY(0x0F0CBA, 5, CHOSEN)     /* colour; SS_GC 4 */ \
    ENTRY(0x0F0CCA, 2, CHOSEN)     /* no visibility -> 0xF0CE0 */ \
    BLOCK(0x0F0CD0, 4, CHOSEN)     /* SS_GC 1; shown -> 0xF0CDC */ \
    BLOCK(0x0F0CDA, 1, CHOSEN)     /* SS_GC 2 */ \
    BLOCK(0x0F0CDC, 1, CHOSEN)     /* call */ \
    ENTRY(0x0F0CE0, 2, CHOSEN)     /* no idle restart -> 0xF0CEC */ \
    BLOCK(0x0F0CE6, 1, CHOSEN)     /* idle count = +80 */ \
    BLOCK(0x0F0CEC, 2, CHOSEN)     /* request word 0; return */
GUEST_FUNCTION(func_0f0c4a, FUNC_0F0C4A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F0C4A_BLOCKS);
AT(0x0F0C4A)
    A2 = mem_read32(A1 + PS_SHAPE);
    cmp_l(A2, 0);
    if (cc_eq()) GOTO(0x0F0CEC);
AT(0x0F0C56)
    btst(D6, 0);
    if (cc_eq()) GOTO(0x0F0C7C);
AT(0x0F0C5C)
    D3 = test_l(mem_read32(A1 + PS_LAST_POSITION));
    D4 = test_l(D3);
    btst(mem_read8(A1 + PS_FLAGS_B), 4);
    if (cc_ne()) GOTO(0x0F0C72);
AT(0x0F0C6A)
    status_fn(SS_GC_CODE, 0);
    CALL(func_0f01f0, 0x0F0C72);
AT(0x0F0C72)
    D3 = test_l(D4);
    status_fn(SS_PT_CODE, 3);
    CALL(func_0f01c6, 0x0F0C7C);
AT(0x0F0C7C)
    btst(D6, 1);
    if (cc_eq()) GOTO(0x0F0C94);
AT(0x0F0C82)
    set_w(D3, test_w(mem_read16(A2 + CS_HOT_SPOT)));
    if (cc_ne()) GOTO(0x0F0C8C);
AT(0x0F0C88)
    set_w(D3, test_w(16));
AT(0x0F0C8C)
    status_fn(SS_GC_CODE, GC_HOT_SPOT);
    CALL(func_0f01f0, 0x0F0C94);
AT(0x0F0C94)
    btst(D6, 2);
    if (cc_eq()) GOTO(0x0F0CCA);
AT(0x0F0C9A)
    A4 = mem_read32(A2 + CS_FRAME);
    mem_write16(A2 + CS_COUNTDOWN, test_w(mem_read16(A4 + CF_DURATION)));
    A0 = mem_read32(A4 + CF_PATTERN);
    D3 = test_l(mem_read32(A2 + CS_PATTERN_D3));
    D4 = test_l(mem_read32(A2 + CS_PATTERN_SIZE));
    D5 = test_l(3);
    set_b(D5, test_b(D5 & mem_read8(A2 + CS_FLAGS)));
    status_fn(SS_GC_CODE, GC_PATTERN);
    CALL(func_0f01f0, 0x0F0CBA);
AT(0x0F0CBA)
    D3 = test_l(mem_read32(A4 + CF_COLOUR));
    mem_write32(A1 + PS_COLOUR, test_l(D3));
    status_fn(SS_GC_CODE, GC_COLOUR);
    CALL(func_0f01f0, 0x0F0CCA);
AT(0x0F0CCA)
    btst(D6, 3);
    if (cc_eq()) GOTO(0x0F0CE0);
AT(0x0F0CD0)
    status_fn(SS_GC_CODE, GC_SHOW);
    btst(mem_read8(A1 + PS_FLAGS_A), 5);
    if (cc_eq()) GOTO(0x0F0CDC);
AT(0x0F0CDA)
    D2 = test_l(GC_HIDE);
AT(0x0F0CDC)
    CALL(func_0f01f0, 0x0F0CE0);
AT(0x0F0CE0)
    btst(D6, 4);
    if (cc_eq()) GOTO(0x0F0CEC);
AT(0x0F0CE6)
    mem_write32(A3 + XC_IDLE_COUNT, test_l(mem_read32(A1 + PS_IDLE_TIMEOUT)));
AT(0x0F0CEC)
    mem_write16(A1 + PS_REQUEST, test_w(0));
    RTS();
}
