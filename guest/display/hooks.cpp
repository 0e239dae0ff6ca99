// The display back end's hooks (DisplayBackendHooks slots 0, 2, 3, 4 and 5)
// and the band resolution they share: adding a LineRequest at a display
// line (with a new LineTrigger armed in the object's LCTs when the line has
// none), the one-shot end-of-field routine, the start of serving a request
// block, re-placing every trigger after the band programs were rebuilt, and
// giving back or taking again the line-control cells of a band's triggers.
//
// The display server (another process) reads these lists: every change of
// the context's flag word is one OR or AND of that word.
//
// The band's cell routine is chosen at run time, take 0x119C9A or give back
// 0x119B90, and called through a register.
#include "guest/display/display_records.h"
#include "guest/display/library_records.h"
#include "guest/main_data_area.h"

constexpr u32 BACKEND_NO_TRIGGER = 0x3700;   // no free LineTrigger
constexpr u32 BACKEND_NO_REQUEST = 0x3701;   // no free LineRequest
constexpr u32 BACKEND_BAD_LINE = 0x3702;     // line outside the object
constexpr u32 BACKEND_NOT_STARTED = 0x3703;  // the block has no node tables
constexpr u32 BACKEND_BUSY = 0x3704;         // the block is served and locked
constexpr u32 BACKEND_NO_OBJECT = 0x3706;    // no display object for the block
constexpr u32 FCT_INTERRUPT_INDEX = 0x95;    // plane-A FCT index of a trigger without a line
constexpr u32 CELL_TRIES = 4;                // rows r, r + 2, r + 4, r + 6
constexpr u32 CELL_TAKE = 0x119C9A, CELL_GIVE_BACK = 0x119B90;  // chosen at run time for one call
constexpr u8 CTX_GAME_BUSY = 0x98;  // CTX_SERVING | CTX_LIST_LOCK | CTX_INSERT_LOCK, as the byte has them

static inline void ctx_set(u32 ctx, u16 bits) { mem_write16(ctx + CTX_FLAGS, mem_read16(ctx + CTX_FLAGS) | bits); }
static inline void ctx_clear(u32 ctx, u16 bits) {
    mem_write16(ctx + CTX_FLAGS, mem_read16(ctx + CTX_FLAGS) & ~bits & 0xFFFF);
}
// The request block of CURRENT_DISPLAY_OBJECT, or 0.
static inline u32 current_block() {
    const u32 object = mem_read32(A6 + DATA_CURRENT_DISPLAY_OBJECT);
    return object ? mem_read32(object + OBJ_BLOCK) : 0;
}

// func_116488: hook 0, add a LineRequest. D0 = request block, D1 = display
// line, stack: plane, reload count, firings left, routine, value, mode. The
// line is made odd (or -256 for an object with flag 0x20); a line with a
// trigger gets the request added to it, a new line a new trigger whose cell
// band resolution takes (given back when no free trigger is left). A trigger
// of the current or served block is written by the server (context +18
// counts it), any other at once. The request, or 0 with errno. A2 = block,
// A3 = context, A4 = request, D2 = key, D3 = the trigger the walk stopped
// at, then the new one; the band-cell record at A5 - 14.
#define FUNC_116488_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x116488, 5, ESTIMATED)  /* frame, save D2-D3/A2-A4; block not 0 -> 0x1164A2 */ \
    BLOCK(0x116496, 3, CHOSEN)     /* errno = 0x2A01, D0 = 0; -> 0x1166EA */ \
    BLOCK(0x1164A2, 2, CHOSEN)     /* free triggers -> 0x1164B8 */ \
    BLOCK(0x1164A8, 2, CHOSEN)     /* active triggers -> 0x1164B8 */ \
    BLOCK(0x1164AE, 3, CHOSEN)     /* errno = 0x3703, D0 = 0; -> 0x1166EA */ \
    BLOCK(0x1164B8, 3, CHOSEN)     /* A3 = context; not the served block -> 0x1164D6 */ \
    BLOCK(0x1164C2, 2, CHOSEN)     /* no serving or lock -> 0x1164D6 */ \
    BLOCK(0x1164CA, 3, CHOSEN)     /* errno = 0x3704, D0 = 0; -> 0x1166EA */ \
    BLOCK(0x1164D6, 2, CHOSEN)     /* CTX_INSERT_LOCK; key odd */ \
    BLOCK(0x1164E4, 2, CHOSEN)     /* key at or past the end -> 0x1164F4 */ \
    BLOCK(0x1164EC, 2, CHOSEN)     /* key from the first line on -> 0x116502 */ \
    BLOCK(0x1164F4, 2, CHOSEN)     /* errno = 0x3702; -> 0x1166DE */ \
    BLOCK(0x116502, 2, CHOSEN)     /* A4 = free request; one -> 0x116516 */ \
    BLOCK(0x116508, 2, CHOSEN)     /* errno = 0x3701; -> 0x1166DE */ \
    BLOCK(0x116516, 9, CHOSEN)     /* fill the request; no owner -> 0x11654A */ \
    BLOCK(0x11653A, 2, CHOSEN)     /* owner flag 0x20 clear -> 0x11654A */ \
    BLOCK(0x116544, 1, CHOSEN)     /* key = -256 */ \
    BLOCK(0x11654A, 1, CHOSEN)     /* A0 = the first active trigger */ \
    ENTRY(0x11654E, 2, CHOSEN)     /* its key not smaller -> 0x116566 */ \
    BLOCK(0x116556, 2, CHOSEN)     /* the last -> 0x116566 */ \
    BLOCK(0x11655C, 2, CHOSEN)     /* the next; -> 0x11654E */ \
    BLOCK(0x116566, 3, CHOSEN)     /* D3 = it; other key -> 0x11658C */ \
    BLOCK(0x11656E, 7, CHOSEN)     /* the request joins it; -> 0x1166C0 */ \
    BLOCK(0x11658C, 5, CHOSEN)     /* band resolution: call 0x116BCC */ \
    ENTRY(0x1165A0, 3, CHOSEN)     /* drop; -1 -> 0x1166DE */ \
    BLOCK(0x1165A8, 2, CHOSEN)     /* A1 = free trigger; one -> 0x1165D6 */ \
    BLOCK(0x1165AE, 6, CHOSEN)     /* give the cell back: call 0x119BE0 */ \
    ENTRY(0x1165CA, 3, CHOSEN)     /* drop; errno = 0x3700; -> 0x1166DE */ \
    BLOCK(0x1165D6, 3, CHOSEN)     /* off the free list; no next -> 0x1165E6 */ \
    BLOCK(0x1165E0, 1, CHOSEN)     /* next +8 = 0 */ \
    BLOCK(0x1165E6, 12, CHOSEN)    /* the request off its list; the trigger's fields */ \
    BLOCK(0x116614, 3, CHOSEN)     /* before D3; no previous -> 0x116630 */ \
    BLOCK(0x116626, 2, CHOSEN)     /* previous +4 = it; -> 0x116634 */ \
    BLOCK(0x116630, 1, CHOSEN)     /* the list's head */ \
    BLOCK(0x116634, 4, CHOSEN)     /* D3 +8 = it, D3 = it; the current object's block -> 0x11665A */ \
    BLOCK(0x116650, 2, CHOSEN)     /* not the served block -> 0x116668 */ \
    BLOCK(0x11665A, 2, CHOSEN)     /* pending writes + 1; -> 0x1166C0 */ \
    BLOCK(0x116668, 6, CHOSEN)     /* DC_WrLI(LCT, row, 7, interrupt): call 0x11C3F2 */ \
    ENTRY(0x116686, 3, CHOSEN)     /* drop; written -> 0x1166B8 */ \
    BLOCK(0x11668E, 2, CHOSEN)     /* state 2; -> 0x1166DE */ \
    BLOCK(0x1166B8, 1, CHOSEN)     /* state 1 */ \
    BLOCK(0x1166C0, 3, CHOSEN)     /* clear CTX_INSERT_LOCK; not the current object's block -> 0x1166D8 */ \
    BLOCK(0x1166D0, 2, CHOSEN)     /* serve it: call 0x11697A */ \
    ENTRY(0x1166D8, 2, CHOSEN)     /* D0 = the request; -> 0x1166EA */ \
    BLOCK(0x1166DE, 2, CHOSEN)     /* clear CTX_INSERT_LOCK, D0 = 0 */ \
    BLOCK(0x1166EA, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_116488, FUNC_116488_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_116488_BLOCKS);
AT(0x116488)
    link(A5, -16);
    movem_push_l(A7, reglist("d2-d3/a2-a4"));
    A2 = D0;
    D2 = D1;
    test_l(D0);
    if (cc_ne()) GOTO(0x1164A2);
AT(0x116496)
    guest_set_errno(DISPLAY_BAD_ARGUMENT);
    D0 = 0;
    GOTO(0x1166EA);
AT(0x1164A2)
    test_l(mem_read32(A2 + RB_FREE_TRIGGERS));
    if (cc_ne()) GOTO(0x1164B8);
AT(0x1164A8)
    test_l(mem_read32(A2 + RB_TRIGGERS));
    if (cc_ne()) GOTO(0x1164B8);
AT(0x1164AE)
    guest_set_errno(BACKEND_NOT_STARTED);
    D0 = 0;
    GOTO(0x1166EA);
AT(0x1164B8)
    A3 = mem_read32(A6 + DATA_DISPLAY_CONTEXT_PTR);
    cmp_l(A2, mem_read32(A3 + CTX_SERVED));
    if (cc_ne()) GOTO(0x1164D6);
AT(0x1164C2)
    test_b(mem_read8(A3 + CTX_FLAGS) & CTX_GAME_BUSY);
    if (cc_eq()) GOTO(0x1164D6);
AT(0x1164CA)
    guest_set_errno(BACKEND_BUSY);
    D0 = 0;
    GOTO(0x1166EA);
AT(0x1164D6)
    ctx_set(A3, CTX_INSERT_LOCK);
    D2 = bset(D2, 0);
AT(0x1164E4)
    cmp_w(D2, mem_read16(A2 + RB_END_LINE));
    if (cc_ge()) GOTO(0x1164F4);
AT(0x1164EC)
    cmp_w(D2, mem_read16(A2 + RB_FIRST_LINE));
    if (cc_ge()) GOTO(0x116502);
AT(0x1164F4)
    guest_set_errno(BACKEND_BAD_LINE);
    GOTO(0x1166DE);
AT(0x116502)
    A4 = mem_read32(A2 + RB_FREE_REQUESTS);
    test_l(A4);
    if (cc_ne()) GOTO(0x116516);
AT(0x116508)
    guest_set_errno(BACKEND_NO_REQUEST);
    GOTO(0x1166DE);
AT(0x116516)
    mem_write16(A4 + LR_RELOAD, mem_read32(A5 + 12));
    mem_write16(A4 + LR_COUNTDOWN, mem_read32(A5 + 12));
    mem_write16(A4 + LR_FIRINGS, mem_read32(A5 + 16));
    mem_write32(A4 + LR_ROUTINE, mem_read32(A5 + 20));
    mem_write32(A4 + LR_VALUE, mem_read32(A5 + 24));
    mem_write16(A4 + LR_MODE, mem_read32(A5 + 28));
    A0 = mem_read32(A2 + RB_OBJECT);
    test_l(A0);
    if (cc_eq()) GOTO(0x11654A);
AT(0x11653A)
    btst(mem_read8(A0 + OBJECT_FLAGS), 5);
    if (cc_eq()) GOTO(0x11654A);
AT(0x116544)
    set_w(D2, LT_KEY_NO_LINE);
AT(0x11654A)
    A0 = mem_read32(A2 + RB_TRIGGERS);
AT(0x11654E)
    cmp_w(mem_read16(A0 + LT_KEY), D2);
    if (cc_ge()) GOTO(0x116566);
AT(0x116556)
    test_l(mem_read32(A0 + LT_NEXT));
    if (cc_eq()) GOTO(0x116566);
AT(0x11655C)
    A0 = mem_read32(A0 + LT_NEXT);
    LOOP(0x11654E);
AT(0x116566)
    D3 = A0;
    cmp_w(mem_read16(A0 + LT_KEY), D2);
    if (cc_ne()) GOTO(0x11658C);
AT(0x11656E)
    mem_write32(A2 + RB_FREE_REQUESTS, mem_read32(A4 + LR_NEXT));
    mem_write32(A4 + LR_NEXT, mem_read32(A0 + LT_REQUESTS));
    mem_write32(A4 + LR_TRIGGER, A0);
    mem_write32(A0 + LT_REQUESTS, A4);
    mem_write8(A0 + LT_HOLDERS, mem_read8(A0 + LT_HOLDERS) + 1);
    GOTO(0x1166C0);
AT(0x11658C)
    push32(sext_w(D2));
    push32(mem_read32(A5 + 8));
    D1 = A5 - BAND_CELL_SIZE;
    D0 = A2;
    CALL(func_116bcc, 0x1165A0);
AT(0x1165A0)
    A7 += 8;
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_eq()) GOTO(0x1166DE);
AT(0x1165A8)
    A1 = mem_read32(A2 + RB_FREE_TRIGGERS);
    test_l(A1);
    if (cc_ne()) GOTO(0x1165D6);
AT(0x1165AE)
    // Give the cell just taken back, so that a later request can have it.
    A0 = A5 - BAND_CELL_SIZE;
    push32(1);
    push32(1);
    push32(sext_w(mem_read16(A0 + CELL_COLUMN)));
    D1 = sext_w(mem_read16(A0 + CELL_ROW));
    D0 = mem_read32(A0 + CELL_UNITS);
    CALL(func_119be0, 0x1165CA);
AT(0x1165CA)
    A7 += 12;
    guest_set_errno(BACKEND_NO_TRIGGER);
    GOTO(0x1166DE);
AT(0x1165D6)
    A0 = mem_read32(A1 + LT_NEXT);
    mem_write32(A2 + RB_FREE_TRIGGERS, A0);
    test_l(A0);
    if (cc_eq()) GOTO(0x1165E6);
AT(0x1165E0)
    mem_write32(A0 + LT_PREVIOUS, 0);
AT(0x1165E6)
    mem_write32(A2 + RB_FREE_REQUESTS, mem_read32(A4 + LR_NEXT));
    mem_write8(A1 + LT_STATE, LT_STATE_WAITING);
    mem_write16(A1 + LT_KEY, D2);
    for (u32 i = 0; i < BAND_CELL_SIZE; i += 2) mem_write16(A1 + LT_CELL + i, mem_read16(A5 - BAND_CELL_SIZE + i));
    mem_write16(A1 + LT_PLANE, mem_read32(A5 + 8));
    mem_write8(A1 + LT_HOLDERS, 1);
    mem_write32(A1 + LT_REQUESTS, A4);
    mem_write32(A4 + LR_NEXT, 0);
    mem_write32(A4 + LR_TRIGGER, A1);
AT(0x116614)
    A0 = D3;
    mem_write32(A1 + LT_PREVIOUS, mem_read32(A0 + LT_PREVIOUS));
    mem_write32(A1 + LT_NEXT, A0);
    test_l(mem_read32(A0 + LT_PREVIOUS));
    if (cc_eq()) GOTO(0x116630);
AT(0x116626)
    mem_write32(mem_read32(A0 + LT_PREVIOUS) + LT_NEXT, A1);
    GOTO(0x116634);
AT(0x116630)
    mem_write32(A2 + RB_TRIGGERS, A1);
AT(0x116634)
    mem_write32(A0 + LT_PREVIOUS, A1);
    D3 = A1;
    cmp_l(A2, current_block());
    if (cc_eq() && current_block() != 0) GOTO(0x11665A);
AT(0x116650)
    cmp_l(A2, mem_read32(A3 + CTX_SERVED));
    if (cc_ne()) GOTO(0x116668);
AT(0x11665A)
    mem_write16(A3 + CTX_PENDING_WRITES, mem_read16(A3 + CTX_PENDING_WRITES) + 1);
    GOTO(0x1166C0);
AT(0x116668)
    A0 = A5 - BAND_CELL_SIZE;
    push32(DC_DISPLAY_INTERRUPT);
    push32(sext_w(mem_read16(A0 + CELL_COLUMN)));
    push32(sext_w(mem_read16(A0 + CELL_ROW)));
    D1 = mem_read32(A0 + CELL_LCT);
    D0 = mem_read32(A6 + DATA_VIDEO_PATH);
    CALL(func_11c3f2, 0x116686);
AT(0x116686)
    A7 += 12;
    A1 = D3;
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_ne()) GOTO(0x1166B8);
AT(0x11668E)
    mem_write8(A1 + LT_STATE, LT_STATE_FINISHED);
    GOTO(0x1166DE);
AT(0x1166B8)
    mem_write8(A1 + LT_STATE, LT_STATE_ARMED);
AT(0x1166C0)
    ctx_clear(A3, CTX_INSERT_LOCK);
    if (current_block() == 0 || A2 != current_block()) GOTO(0x1166D8);
AT(0x1166D0)
    D0 = A2;
    CALL(func_11697a, 0x1166D8);
AT(0x1166D8)
    D0 = test_l(A4);
    GOTO(0x1166EA);
AT(0x1166DE)
    ctx_clear(A3, CTX_INSERT_LOCK);
    D0 = 0;
AT(0x1166EA)
    movem_pop_l(A7, reglist("d2-d3/a2-a4"));
    unlk(A5);
    RTS();
}

// func_1166f2: hook 2, arm the end-of-field routine. D0 = request block, D1
// = routine (0 = none), stack: value, flags (bit 0: the server calls it).
// Starts serving the block's list when nothing is served. 0, or -1 with
// errno 0x3704 when a routine is armed already. A1 = context.
#define FUNC_1166F2_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x1166F2, 3, ESTIMATED)  /* A1 = context; no routine -> 0x11670E */ \
    BLOCK(0x1166FA, 2, CHOSEN)     /* none armed -> 0x11670E */ \
    BLOCK(0x116700, 3, CHOSEN)     /* errno = 0x3704, D0 = -1, return */ \
    BLOCK(0x11670E, 3, CHOSEN)     /* routine = 0; not direct -> 0x11671E */ \
    BLOCK(0x116718, 1, CHOSEN)     /* CTX_FIELD_END_DIRECT */ \
    BLOCK(0x11671E, 3, CHOSEN)     /* value, routine; no routine -> 0x116760 */ \
    BLOCK(0x11672C, 2, CHOSEN)     /* cursor set -> 0x116760 */ \
    BLOCK(0x116732, 2, CHOSEN)     /* cursor = the block's first trigger */ \
    BLOCK(0x116760, 2, CHOSEN)     /* D0 = 0, return */
GUEST_FUNCTION(func_1166f2, FUNC_1166F2_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1166F2_BLOCKS);
AT(0x1166F2)
    A1 = mem_read32(A6 + DATA_DISPLAY_CONTEXT_PTR);
    test_l(D1);
    if (cc_eq()) GOTO(0x11670E);
AT(0x1166FA)
    test_l(mem_read32(A1 + CTX_FIELD_END));
    if (cc_eq()) GOTO(0x11670E);
AT(0x116700)
    guest_set_errno(BACKEND_BUSY);
    D0 = 0xFFFFFFFF;
    RTS();
AT(0x11670E)
    mem_write32(A1 + CTX_FIELD_END, 0);
    btst(mem_read8(A7 + 11), 0);
    if (cc_eq()) GOTO(0x11671E);
AT(0x116718)
    mem_write8(A1 + CTX_FLAGS_2, bset(mem_read8(A1 + CTX_FLAGS_2), 0));
AT(0x11671E)
    mem_write32(A1 + CTX_FIELD_END_VALUE, mem_read32(A7 + 4));
    mem_write32(A1 + CTX_FIELD_END, D1);
    test_l(D1);
    if (cc_eq()) GOTO(0x116760);
AT(0x11672C)
    test_l(mem_read32(A1 + CTX_CURSOR));
    if (cc_ne()) GOTO(0x116760);
AT(0x116732)
    A0 = D0;
    mem_write32(A1 + CTX_CURSOR, mem_read32(A0 + RB_TRIGGERS));
AT(0x116760)
    D0 = 0;
    RTS();
}

// func_116766: hook 4, re-place every trigger of a block after its band
// programs were rebuilt: each key is brought into the object's lines (the
// tail's to the last line), its cell resolved again and the display
// interrupt written there (into the plane-A FCT at 0x95 for a trigger
// without a line). CTX_LIST_LOCK is held for the served block and restored
// on every return. 0, or -1 with errno. A2 = block, A3 = context, A4 =
// trigger, D2 = key, D3 = CTX_LIST_LOCK as it was, D4 = 1 for the served
// block; the band-cell record at A5 - 14.
#define FUNC_116766_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x116766, 5, ESTIMATED)  /* frame, save D2-D4/A2-A4; block not 0 -> 0x11677E */ \
    BLOCK(0x116772, 3, CHOSEN)     /* errno = 0x2A01, D0 = -1; -> 0x1168C2 */ \
    BLOCK(0x11677E, 4, CHOSEN)     /* A3 = context, D3 = D4 = 0; not the served block -> 0x1167A2 */ \
    BLOCK(0x11678C, 3, CHOSEN)     /* D4 = 1, D3 = CTX_LIST_LOCK; set it */ \
    BLOCK(0x1167A2, 1, CHOSEN)     /* A4 = the first trigger */ \
    ENTRY(0x1167A6, 2, CHOSEN)     /* none left -> 0x11688C */ \
    BLOCK(0x1167AA, 3, CHOSEN)     /* D2 = key; below the first line -> 0x1167C6 */ \
    BLOCK(0x1167B2, 2, CHOSEN)     /* below the end -> 0x1167D6 */ \
    BLOCK(0x1167BA, 2, CHOSEN)     /* key = end - 1; -> 0x1167D6 */ \
    BLOCK(0x1167C6, 2, CHOSEN)     /* -256 -> 0x1167D6 */ \
    BLOCK(0x1167D0, 1, CHOSEN)     /* key = the first line */ \
    BLOCK(0x1167D6, 2, CHOSEN)     /* not the tail -> 0x1167EA */ \
    BLOCK(0x1167DC, 2, CHOSEN)     /* -256 -> 0x1167EA */ \
    BLOCK(0x1167E2, 2, CHOSEN)     /* key = end - 1 */ \
    BLOCK(0x1167EA, 3, CHOSEN)     /* the trigger's key; a line -> 0x116812 */ \
    BLOCK(0x1167F4, 5, CHOSEN)     /* DC_WrFI(FCT A, 0x95, interrupt): call 0x11C3FE */ \
    ENTRY(0x11680A, 3, CHOSEN)     /* drop; -1 -> 0x1168A0; -> 0x116884 */ \
    BLOCK(0x116812, 5, CHOSEN)     /* band resolution: call 0x116BCC */ \
    ENTRY(0x116828, 3, CHOSEN)     /* drop; resolved -> 0x11683C */ \
    BLOCK(0x11682E, 2, CHOSEN)     /* errno = 0x3706; -> 0x1168A0 */ \
    BLOCK(0x11683C, 12, CHOSEN)    /* the cell into the trigger; DC_WrLI: call 0x11C3F2 */ \
    ENTRY(0x116870, 3, CHOSEN)     /* drop; -1 -> 0x1168A0 */ \
    BLOCK(0x116884, 2, CHOSEN)     /* the next trigger; -> 0x1167A6 */ \
    BLOCK(0x11688C, 2, CHOSEN)     /* cursor set -> 0x11689C */ \
    BLOCK(0x116894, 1, CHOSEN)     /* cursor = the first trigger */ \
    BLOCK(0x11689C, 2, CHOSEN)     /* D2 = 0; -> 0x1168A2 */ \
    BLOCK(0x1168A0, 1, CHOSEN)     /* D2 = -1 */ \
    BLOCK(0x1168A2, 2, CHOSEN)     /* not the served block -> 0x1168C2 */ \
    BLOCK(0x1168A6, 2, CHOSEN)     /* the lock was set -> 0x1168C2 */ \
    BLOCK(0x1168AA, 1, CHOSEN)     /* clear CTX_LIST_LOCK */ \
    BLOCK(0x1168C2, 4, CHOSEN)     /* D0 = D2; restore, unlink, return */
GUEST_FUNCTION(func_116766, FUNC_116766_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_116766_BLOCKS);
AT(0x116766)
    link(A5, -16);
    movem_push_l(A7, reglist("d2-d4/a2-a4"));
    A2 = D0;
    test_l(D0);
    if (cc_ne()) GOTO(0x11677E);
AT(0x116772)
    guest_set_errno(DISPLAY_BAD_ARGUMENT);
    D2 = 0xFFFFFFFF;
    GOTO(0x1168C2);
AT(0x11677E)
    A3 = mem_read32(A6 + DATA_DISPLAY_CONTEXT_PTR);
    D3 = 0;
    D4 = 0;
    cmp_l(A2, mem_read32(A3 + CTX_SERVED));
    if (cc_ne()) GOTO(0x1167A2);
AT(0x11678C)
    D4 = 1;
    D3 = mem_read16(A3 + CTX_FLAGS) & CTX_LIST_LOCK;
    ctx_set(A3, CTX_LIST_LOCK);
AT(0x1167A2)
    A4 = mem_read32(A2 + RB_TRIGGERS);
AT(0x1167A6)
    test_l(A4);
    if (cc_eq()) GOTO(0x11688C);
AT(0x1167AA)
    D2 = sext_w(mem_read16(A4 + LT_KEY));
    cmp_l(D2, sext_w(mem_read16(A2 + RB_FIRST_LINE)));
    if (cc_lt()) GOTO(0x1167C6);
AT(0x1167B2)
    cmp_l(D2, sext_w(mem_read16(A2 + RB_END_LINE)));
    if (cc_lt()) GOTO(0x1167D6);
AT(0x1167BA)
    D2 = sext_w(mem_read16(A2 + RB_END_LINE)) - 1;
    GOTO(0x1167D6);
AT(0x1167C6)
    cmp_w(D2, LT_KEY_NO_LINE);
    if (cc_eq()) GOTO(0x1167D6);
AT(0x1167D0)
    D2 = sext_w(mem_read16(A2 + RB_FIRST_LINE));
AT(0x1167D6)
    test_l(mem_read32(A4 + LT_NEXT));
    if (cc_ne()) GOTO(0x1167EA);
AT(0x1167DC)
    cmp_w(D2, LT_KEY_NO_LINE);
    if (cc_eq()) GOTO(0x1167EA);
AT(0x1167E2)
    D2 = sext_w(mem_read16(A2 + RB_END_LINE)) - 1;
AT(0x1167EA)
    mem_write16(A4 + LT_KEY, D2);
    cmp_w(D2, LT_KEY_NO_LINE);
    if (cc_ne()) GOTO(0x116812);
AT(0x1167F4)
    push32(DC_DISPLAY_INTERRUPT);
    push32(FCT_INTERRUPT_INDEX);
    D1 = mem_read16(A2 + 2);
    D0 = mem_read32(A6 + DATA_VIDEO_PATH);
    CALL(func_11c3fe, 0x11680A);
AT(0x11680A)
    A7 += 8;
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_eq()) GOTO(0x1168A0);
    GOTO(0x116884);
AT(0x116812)
    push32(sext_w(D2));
    push32(sext_w(mem_read16(A4 + LT_PLANE)));
    D1 = A5 - BAND_CELL_SIZE;
    D0 = A2;
    CALL(func_116bcc, 0x116828);
AT(0x116828)
    A7 += 8;
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_ne()) GOTO(0x11683C);
AT(0x11682E)
    guest_set_errno(BACKEND_NO_OBJECT);
    GOTO(0x1168A0);
AT(0x11683C)
    A0 = A5 - BAND_CELL_SIZE;
    for (u32 i = 0; i < BAND_CELL_SIZE; i += 2) mem_write16(A4 + LT_CELL + i, mem_read16(A0 + i));
    push32(DC_DISPLAY_INTERRUPT);
    push32(sext_w(mem_read16(A0 + CELL_COLUMN)));
    push32(sext_w(mem_read16(A0 + CELL_ROW)));
    D1 = mem_read32(A0 + CELL_LCT);
    D0 = mem_read32(A6 + DATA_VIDEO_PATH);
    CALL(func_11c3f2, 0x116870);
AT(0x116870)
    A7 += 12;
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_eq()) GOTO(0x1168A0);
AT(0x116884)
    A4 = mem_read32(A4 + LT_NEXT);
    LOOP(0x1167A6);
AT(0x11688C)
    test_l(mem_read32(A3 + CTX_CURSOR));
    if (cc_ne()) GOTO(0x11689C);
AT(0x116894)
    mem_write32(A3 + CTX_CURSOR, mem_read32(A2 + RB_TRIGGERS));
AT(0x11689C)
    D2 = 0;
    GOTO(0x1168A2);
AT(0x1168A0)
    D2 = 0xFFFFFFFF;
AT(0x1168A2)
    test_l(D4);
    if (cc_eq()) GOTO(0x1168C2);
AT(0x1168A6)
    test_l(D3);
    if (cc_ne()) GOTO(0x1168C2);
AT(0x1168AA)
    ctx_clear(A3, CTX_LIST_LOCK);
AT(0x1168C2)
    D0 = test_l(D2);
    movem_pop_l(A7, reglist("d2-d4/a2-a4"));
    unlk(A5);
    RTS();
}

// func_11697a: hook 3, serve a block. D0 = request block. Nothing while a
// block is served (cursor set) or when the block has no node tables; else
// it becomes the served block from its first trigger and both game-side
// locks are cleared. 0, or -1 with errno 0x2A01. A0 = block, A1 = context.
#define FUNC_11697A_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11697A, 2, ESTIMATED)  /* block not 0 -> 0x11698C */ \
    BLOCK(0x11697E, 3, CHOSEN)     /* errno = 0x2A01, D0 = -1, return */ \
    BLOCK(0x11698C, 3, CHOSEN)     /* A1 = context; cursor set -> 0x1169D4 */ \
    BLOCK(0x116996, 3, CHOSEN)     /* free triggers -> 0x1169A6 */ \
    BLOCK(0x11699E, 2, CHOSEN)     /* no active triggers -> 0x1169D4 */ \
    BLOCK(0x1169A6, 4, CHOSEN)     /* served block, cursor; clear both locks */ \
    BLOCK(0x1169D4, 2, CHOSEN)     /* D0 = 0, return */
GUEST_FUNCTION(func_11697a, FUNC_11697A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11697A_BLOCKS);
AT(0x11697A)
    test_l(D0);
    if (cc_ne()) GOTO(0x11698C);
AT(0x11697E)
    guest_set_errno(DISPLAY_BAD_ARGUMENT);
    D0 = 0xFFFFFFFF;
    RTS();
AT(0x11698C)
    A1 = mem_read32(A6 + DATA_DISPLAY_CONTEXT_PTR);
    test_l(mem_read32(A1 + CTX_CURSOR));
    if (cc_ne()) GOTO(0x1169D4);
AT(0x116996)
    A0 = D0;
    test_l(mem_read32(A0 + RB_FREE_TRIGGERS));
    if (cc_ne()) GOTO(0x1169A6);
AT(0x11699E)
    test_l(mem_read32(A0 + RB_TRIGGERS));
    if (cc_eq()) GOTO(0x1169D4);
AT(0x1169A6)
    mem_write32(A1 + CTX_SERVED, A0);
    mem_write32(A1 + CTX_CURSOR, mem_read32(A0 + RB_TRIGGERS));
    ctx_clear(A1, CTX_INSERT_LOCK | CTX_LIST_LOCK);
AT(0x1169D4)
    D0 = 0;
    RTS();
}

// func_1169d8: hook 5, give back (D1 = 0) or take again (D1 non-zero) the
// cells of the triggers inside a band: D0 = LineBand. Triggers whose row
// lies from the band's first LCT row to first row + line count count as
// inside; the walk stops at the first beyond. For the served block the
// give-back sets CTX_LIST_LOCK (noting in BAND_LOCK_SAVE whether it was set)
// and the take clears it again unless it was. 0, or -1 with errno 0x2A01.
// A2 = band, A3 = context, A4 = trigger, D2 = D1, D3 = the cell routine,
// D4 = 1 for the served block, D5 = the first row.
#define FUNC_1169D8_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x1169D8, 5, ESTIMATED)  /* frame, save D2-D5/A2-A4; band not 0 -> 0x1169F0 */ \
    BLOCK(0x1169E4, 3, CHOSEN)     /* errno = 0x2A01, D0 = -1; -> 0x116AEC */ \
    BLOCK(0x1169F0, 2, CHOSEN)     /* D3 = give back; D1 = 0 -> 0x1169FE */ \
    BLOCK(0x1169F8, 1, CHOSEN)     /* D3 = take */ \
    BLOCK(0x1169FE, 5, CHOSEN)     /* A3 = context, A0 = block, D4 = 0; not the served block -> 0x116A2E */ \
    BLOCK(0x116A12, 2, CHOSEN)     /* D4 = 1; taking -> 0x116A2E */ \
    BLOCK(0x116A18, 4, CHOSEN)     /* BAND_LOCK_SAVE; set CTX_LIST_LOCK */ \
    BLOCK(0x116A2E, 1, CHOSEN)     /* A4 = the first trigger */ \
    ENTRY(0x116A32, 2, CHOSEN)     /* none left -> 0x116AC4 */ \
    BLOCK(0x116A36, 3, CHOSEN)     /* D5 = first row of its plane; plane A -> 0x116A46 */ \
    BLOCK(0x116A40, 1, CHOSEN)     /* plane B's */ \
    BLOCK(0x116A46, 3, CHOSEN)     /* row before the band -> 0x116ABC */ \
    BLOCK(0x116A52, 4, CHOSEN)     /* row past the band -> 0x116AC4 */ \
    BLOCK(0x116A62, 8, CHOSEN)     /* the cell routine: call by address */ \
    ENTRY(0x116AB6, 1, CHOSEN)     /* drop */ \
    BLOCK(0x116ABC, 2, CHOSEN)     /* the next trigger; -> 0x116A32 */ \
    BLOCK(0x116AC4, 2, CHOSEN)     /* not the served block -> 0x116AE8 */ \
    BLOCK(0x116ACA, 2, CHOSEN)     /* the lock was set -> 0x116AE8 */ \
    BLOCK(0x116AD2, 2, CHOSEN)     /* giving back -> 0x116AE8 */ \
    BLOCK(0x116AD6, 1, CHOSEN)     /* clear CTX_LIST_LOCK */ \
    BLOCK(0x116AE8, 1, CHOSEN)     /* D0 = 0 */ \
    BLOCK(0x116AEC, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_1169d8, FUNC_1169D8_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1169D8_BLOCKS);
AT(0x1169D8)
    link(A5, 0);
    movem_push_l(A7, reglist("d2-d5/a2-a4"));
    A2 = D0;
    D2 = D1;
    test_l(D0);
    if (cc_ne()) GOTO(0x1169F0);
AT(0x1169E4)
    guest_set_errno(DISPLAY_BAD_ARGUMENT);
    D0 = 0xFFFFFFFF;
    GOTO(0x116AEC);
AT(0x1169F0)
    D3 = CELL_GIVE_BACK;
    test_l(D2);
    if (cc_eq()) GOTO(0x1169FE);
AT(0x1169F8)
    D3 = CELL_TAKE;
AT(0x1169FE)
    A3 = mem_read32(A6 + DATA_DISPLAY_CONTEXT_PTR);
    A0 = mem_read32(mem_read32(A2 + BAND_OWNER) + OBJ_BLOCK);
    D4 = 0;
    cmp_l(A0, mem_read32(A3 + CTX_SERVED));
    if (cc_ne()) GOTO(0x116A2E);
AT(0x116A12)
    D4 = 1;
    test_l(D2);
    if (cc_ne()) GOTO(0x116A2E);
AT(0x116A18)
    mem_write32(A6 + DATA_BAND_LOCK_SAVE, mem_read16(A3 + CTX_FLAGS) & CTX_LIST_LOCK);
    ctx_set(A3, CTX_LIST_LOCK);
AT(0x116A2E)
    A4 = mem_read32(A0 + RB_TRIGGERS);
AT(0x116A32)
    test_l(A4);
    if (cc_eq()) GOTO(0x116AC4);
AT(0x116A36)
    D5 = sext_w(mem_read16(A2 + BAND_LCT_LINE_A));
    test_w(mem_read16(A4 + LT_PLANE));
    if (cc_eq()) GOTO(0x116A46);
AT(0x116A40)
    D5 = sext_w(mem_read16(A2 + BAND_LCT_LINE_B));
AT(0x116A46)
    cmp_l(sext_w(mem_read16(A4 + LT_LINE)), D5);
    if (cc_lt()) GOTO(0x116ABC);
AT(0x116A52)
    cmp_l(sext_w(mem_read16(A4 + LT_LINE)), D5 + sext_w(mem_read16(A2 + BAND_LINES)));
    if (cc_gt()) GOTO(0x116AC4);
AT(0x116A62)
    push32(1);
    push32(1);
    push32(sext_w(mem_read16(A4 + LT_COLUMN)));
    D1 = sext_w(mem_read16(A4 + LT_LINE));
    D0 = mem_read32(A2 + (mem_read16(A4 + LT_PLANE) ? BAND_UNITS_B : BAND_UNITS_A));
    CALL_PTR(D3, 0x116AB6);
AT(0x116AB6)
    A7 += 12;
AT(0x116ABC)
    A4 = mem_read32(A4 + LT_NEXT);
    LOOP(0x116A32);
AT(0x116AC4)
    test_l(D4);
    if (cc_eq()) GOTO(0x116AE8);
AT(0x116ACA)
    test_l(mem_read32(A6 + DATA_BAND_LOCK_SAVE));
    if (cc_ne()) GOTO(0x116AE8);
AT(0x116AD2)
    test_l(D2);
    if (cc_eq()) GOTO(0x116AE8);
AT(0x116AD6)
    ctx_clear(A3, CTX_LIST_LOCK);
AT(0x116AE8)
    D0 = 0;
AT(0x116AEC)
    movem_pop_l(A7, reglist("d2-d5/a2-a4"));
    unlk(A5);
    RTS();
}

// func_116bcc: band resolution. D0 = request block, D1 = the 14-byte
// band-cell record to fill, stack: plane, display line. The band of the line
// in the block's object (or the current object), its LCT row for the line
// on that plane, and column 7 of the first free row of r, r + 2, r + 4, r +
// 6, taken. 0, or -1 with errno. A2 = block, A3 = record, D2 = row, D3 =
// tries left, D4 = the UnitBitmap record.
#define FUNC_116BCC_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x116BCC, 5, ESTIMATED)  /* frame, save D2-D4/A2-A3; block 0 -> 0x116BE2 */ \
    BLOCK(0x116BDC, 2, CHOSEN)     /* record not 0 -> 0x116BEE */ \
    BLOCK(0x116BE2, 3, CHOSEN)     /* errno = 0x2A01, D0 = -1; -> 0x116CAE */ \
    BLOCK(0x116BEE, 2, CHOSEN)     /* the owner; one -> 0x116C0C */ \
    BLOCK(0x116BF6, 2, CHOSEN)     /* the current object; one -> 0x116C0C */ \
    BLOCK(0x116BFE, 3, CHOSEN)     /* errno = 0x3706, D0 = -1; -> 0x116CAE */ \
    BLOCK(0x116C0C, 2, CHOSEN)     /* find the band: call 0x118378 */ \
    ENTRY(0x116C16, 2, CHOSEN)     /* found -> 0x116C22 */ \
    BLOCK(0x116C1C, 2, CHOSEN)     /* D0 = -1; -> 0x116CAE */ \
    BLOCK(0x116C22, 3, CHOSEN)     /* row = line - first line; plane B -> 0x116C36 */ \
    BLOCK(0x116C28, 3, CHOSEN)     /* + plane-A LCT line, plane-A record; -> 0x116C40 */ \
    BLOCK(0x116C36, 2, CHOSEN)     /* + plane-B LCT line, plane-B record */ \
    BLOCK(0x116C40, 1, CHOSEN)     /* D3 = 4 */ \
    ENTRY(0x116C42, 5, CHOSEN)     /* take the cell: call 0x119C9A */ \
    ENTRY(0x116C58, 3, CHOSEN)     /* drop; taken -> 0x116C74 */ \
    BLOCK(0x116C60, 3, CHOSEN)     /* row + 2; tries left -> 0x116C42 */ \
    BLOCK(0x116C68, 2, CHOSEN)     /* D0 = -1; -> 0x116CAE */ \
    BLOCK(0x116C74, 6, CHOSEN)     /* fill the record, D0 = 0 */ \
    BLOCK(0x116CAE, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_116bcc, FUNC_116BCC_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_116BCC_BLOCKS);
AT(0x116BCC)
    link(A5, 0);
    movem_push_l(A7, reglist("d2-d4/a2-a3"));
    A2 = D0;
    A3 = D1;
    test_l(D0);
    if (cc_eq()) GOTO(0x116BE2);
AT(0x116BDC)
    test_l(D1);
    if (cc_ne()) GOTO(0x116BEE);
AT(0x116BE2)
    guest_set_errno(DISPLAY_BAD_ARGUMENT);
    D0 = 0xFFFFFFFF;
    GOTO(0x116CAE);
AT(0x116BEE)
    A0 = mem_read32(A2 + RB_OBJECT);
    test_l(A0);
    if (cc_ne()) GOTO(0x116C0C);
AT(0x116BF6)
    A0 = mem_read32(A6 + DATA_CURRENT_DISPLAY_OBJECT);
    test_l(A0);
    if (cc_ne()) GOTO(0x116C0C);
AT(0x116BFE)
    guest_set_errno(BACKEND_NO_OBJECT);
    D0 = 0xFFFFFFFF;
    GOTO(0x116CAE);
AT(0x116C0C)
    D0 = A0;
    D1 = mem_read32(A5 + 12);
    CALL(func_118378, 0x116C16);
AT(0x116C16)
    test_l(D0);
    if (cc_ne()) GOTO(0x116C22);
AT(0x116C1C)
    D0 = 0xFFFFFFFF;
    GOTO(0x116CAE);
AT(0x116C22)
    A0 = D0;
    D2 = mem_read32(A5 + 12) - sext_w(mem_read16(A0 + BAND_FIRST_LINE));
    test_l(mem_read32(A5 + 8));
    if (cc_ne()) GOTO(0x116C36);
AT(0x116C28)
    D2 += sext_w(mem_read16(A0 + BAND_LCT_LINE_A));
    D4 = mem_read32(A0 + BAND_UNITS_A);
    GOTO(0x116C40);
AT(0x116C36)
    D2 += sext_w(mem_read16(A0 + BAND_LCT_LINE_B));
    D4 = mem_read32(A0 + BAND_UNITS_B);
AT(0x116C40)
    D3 = CELL_TRIES;
AT(0x116C42)
    push32(1);
    push32(1);
    push32(7);
    D1 = D2;
    D0 = D4;
    CALL(func_119c9a, 0x116C58);
AT(0x116C58)
    A7 += 12;
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_ne()) GOTO(0x116C74);
AT(0x116C60)
    D2 += 2;
    D3 = sub_l(D3, 1);
    if (cc_gt()) LOOP(0x116C42);
AT(0x116C68)
    D0 = 0xFFFFFFFF;
    GOTO(0x116CAE);
AT(0x116C74)
    mem_write16(A3 + CELL_COLUMN, 7);
    mem_write32(A3 + CELL_LCT, mem_read32(D4 + UNITS_LCT));
    mem_write16(A3 + CELL_ROW, D2);
    mem_write16(A3 + CELL_PLANE, mem_read32(A5 + 8));
    mem_write32(A3 + CELL_UNITS, D4);
    D0 = 0;
AT(0x116CAE)
    movem_pop_l(A7, reglist("d2-d4/a2-a3"));
    unlk(A5);
    RTS();
}
