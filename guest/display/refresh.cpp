// The refresh of a DisplayObject and the link of its programs: the refresh
// rebuilds the bands when it must, builds every band's line-control program
// into the LCT pair to be shown and links the programs, now or (for the
// object on show) when the display passes the object's top; two LineRequests
// of back-end hook 0 tie the commit to the displayed field. Their completion
// routines run in the display server's process and may come in between any
// two instructions of the refresh: every change of the state long is one
// bit or mask operation on it, and the refresh waits (at most 8 sleeps of 2
// ticks) while a link or a commit is pending.
//
// State bits, as the bytes of the state long hold them: +72 bit 1 bands
// built, 2 link pending, 3 commit pending, 4 top request fired; +73 bit 0
// LCT pair 1, 2 linked, 3 changed, 5 band rebuild running, 6 plane list
// update running, 7 commit running.
//
// Called by address: the program builder 0x117E06.
#include "guest/display/display_records.h"
#include "guest/display/library_records.h"
#include "guest/main_data_area.h"

constexpr u32 DISPLAY_REFRESHED = 0xF7040000;    // message code of a finished refresh
constexpr u32 REQUEST_MODE_CALL = 1;             // the server calls the completion itself
constexpr u32 REFRESH_SLEEPS = 8;                // the busy wait's limit
constexpr u32 REFRESH_SLEEP_TICKS = 2;
constexpr u32 OBJS_COMMIT_DONE = ~(OBJS_COMMIT_PENDING | OBJS_COMMITTING);  // one AND clears both
constexpr u8 OBJS_BUSY_BYTE = 0x0C;  // link or commit pending, in byte +72
constexpr s32 DATA_HOOK_ADD = DATA_BACKEND_HOOKS;           // slot 0: add a LineRequest
constexpr s32 DATA_HOOK_CANCEL = DATA_BACKEND_HOOKS + 4;    // slot 1: cancel a LineRequest
constexpr s32 DATA_HOOK_REPLACE = DATA_BACKEND_HOOKS + 16;  // slot 4: re-place the triggers
constexpr s32 DATA_HOOK_REFRESH = DATA_BACKEND_HOOKS + 28;  // slot 7: optional refresh hook
constexpr u32 PROGRAM_BUILDER = 0x117E06;
constexpr s32 PLANE_WORDS_A = -32;  // 4 x u32 in the refresh's frame: plane words read back from FCT A
constexpr s32 PLANE_WORDS_B = -16;  // the same from FCT B

// Bit numbers within the state long's two high bytes.
constexpr u32 OBJ_STATE_HIGH = OBJ_STATE, OBJ_STATE_LOW = OBJ_STATE + 1;
constexpr u32 SB_BANDS_BUILT = 1, SB_LINK_PENDING = 2, SB_COMMIT_PENDING = 3, SB_TOP_FIRED = 4;  // byte +72
constexpr u32 SB_PAIR_1 = 0, SB_LINKED = 2, SB_CHANGED = 3, SB_REBUILDING = 5, SB_COMMITTING = 7;  // byte +73

static inline void state_bset(u32 object, u32 byte, u32 bit) {
    mem_write8(object + byte, bset(mem_read8(object + byte), bit));
}
static inline void state_bclr(u32 object, u32 byte, u32 bit) {
    mem_write8(object + byte, bclr(mem_read8(object + byte), bit));
}
// DC_LLnk's arguments after the path: D1 = the LCT of `first`'s `units`
// slot, stack: the row two lines into `first` (`lct_line` its first LCT line),
// the LCT of `second`'s slot and `second`'s first row.
static inline void line_link_args(u32 first, u32 second, u32 units, u32 lct_line) {
    push32(sext_w(mem_read16(second + lct_line)));
    push32(mem_read32(mem_read32(second + units) + UNITS_LCT));
    push32(sext_w(mem_read16(first + lct_line)) + 2);
    D1 = mem_read32(mem_read32(first + units) + UNITS_LCT);
}
// DC_FLnk's arguments after the path and the FCT: the band's LCT and its first row.
static inline void field_link_args(u32 band, u32 units, u32 lct_line) {
    push32(sext_w(mem_read16(band + lct_line)));
    push32(mem_read32(mem_read32(band + units) + UNITS_LCT));
}
// Pushes the arguments of a hook-0 request after the block and line: plane
// 0, reload 0, firings 0 (fires at every pass until cancelled), the
// completion routine, value = the object, the server calls it.
static inline void push_request(u32 routine, u32 object) {
    push32(REQUEST_MODE_CALL);
    push32(object);
    push32(routine);
    push32(0);
    push32(0);
    push32(0);
}

// func_116fa4: refresh a DisplayObject. D0 = object, D1 = option flag,
// stack: display mode, routine or 0, user value. 0, or -1 with errno (the
// commit-running bit cleared again when a step from the geometry on fails).
// A2 = object, A3 = request block, A4 = band, D2 = the state long on entry
// (F), D3 = option flag, D4 = sleeps, then the block's flags word before
// the geometry, D5 and D6 = the plane-A and plane-B UnitBitmap records.
#define FUNC_116FA4_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x116FA4, 5, ESTIMATED)  /* frame, save D2-D6/A2-A4; object not 0 -> 0x116FC0 */ \
    BLOCK(0x116FB4, 3, CHOSEN)     /* errno = 0x2A01, D0 = -1; -> 0x1172DE */ \
    BLOCK(0x116FC0, 3, CHOSEN)     /* A3 = block, F, no sleeps yet */ \
    ENTRY(0x116FC8, 3, CHOSEN)     /* link and commit not pending -> 0x116FE6 */ \
    BLOCK(0x116FD2, 2, CHOSEN)     /* 8 sleeps made -> 0x116FE6 */ \
    BLOCK(0x116FD8, 2, CHOSEN)     /* sleep 2 ticks: call 0x11EAFE */ \
    ENTRY(0x116FDE, 2, CHOSEN)     /* one more sleep; -> 0x116FC8 */ \
    BLOCK(0x116FE6, 2, CHOSEN)     /* first request there -> 0x117030 */ \
    BLOCK(0x116FEC, 2, CHOSEN)     /* no hook 0 -> 0x117030 */ \
    BLOCK(0x116FF2, 2, CHOSEN)     /* four-line object -> 0x117030 */ \
    BLOCK(0x116FF8, 2, CHOSEN)     /* not linked -> 0x117030 */ \
    BLOCK(0x116FFE, 10, ESTIMATED) /* hook 0 at the end line - 2 with 0x117438 */ \
    ENTRY(0x117024, 2, CHOSEN)     /* drop; +68 = the request */ \
    BLOCK(0x117030, 2, CHOSEN)     /* second request there -> 0x1170A0 */ \
    BLOCK(0x117036, 2, CHOSEN)     /* no hook 0 -> 0x1170A0 */ \
    BLOCK(0x11703C, 2, CHOSEN)     /* not linked -> 0x1170A0 */ \
    BLOCK(0x117042, 2, CHOSEN)     /* no top band -> 0x117058 */ \
    BLOCK(0x117048, 4, CHOSEN)     /* line: the second band's first + 2; -> 0x11705E */ \
    BLOCK(0x117058, 2, CHOSEN)     /* line: the first line + 2 */ \
    BLOCK(0x11705E, 9, ESTIMATED)  /* hook 0 at that line with 0x117402 */ \
    ENTRY(0x117080, 2, CHOSEN)     /* drop; +64 = the request */ \
    BLOCK(0x1170A0, 3, CHOSEN)     /* countdown; no plane list update -> 0x1170B8 */ \
    BLOCK(0x1170AC, 3, CHOSEN)     /* errno = 0x2B28, D0 = -1; -> 0x1172DE */ \
    BLOCK(0x1170B8, 5, CHOSEN)     /* commit running, D4 = flags word; geometry: call 0x117AE4 */ \
    ENTRY(0x1170CA, 2, CHOSEN)     /* -1 -> 0x1172D8 */ \
    BLOCK(0x1170D2, 2, CHOSEN)     /* option set -> 0x1170E0 */ \
    BLOCK(0x1170D6, 2, CHOSEN)     /* clear bit 2 of the flags word; -> 0x1170E6 */ \
    BLOCK(0x1170E0, 1, CHOSEN)     /* set bit 2 of the flags word */ \
    BLOCK(0x1170E6, 2, CHOSEN)     /* flags word changed -> 0x1170FA */ \
    BLOCK(0x1170EC, 4, CHOSEN)     /* same display mode -> 0x117100 */ \
    BLOCK(0x1170FA, 1, CHOSEN)     /* changed */ \
    BLOCK(0x117100, 1, CHOSEN)     /* +90 = the mode */ \
    BLOCK(0x117106, 2, CHOSEN)     /* rebuild every time -> 0x117116 */ \
    BLOCK(0x11710E, 2, CHOSEN)     /* bands built -> 0x117136 */ \
    BLOCK(0x117116, 3, CHOSEN)     /* rebuild running; bands: call 0x1174E2 */ \
    ENTRY(0x117120, 4, CHOSEN)     /* bands built, rebuild over; -1 -> 0x1172D8 */ \
    BLOCK(0x117136, 4, CHOSEN)     /* plane words of both FCTs: call 0x1183D2 */ \
    ENTRY(0x117148, 3, CHOSEN)     /* drop; -1 -> 0x1172D8 */ \
    BLOCK(0x117152, 2, CHOSEN)     /* two LCTs only -> 0x117160 */ \
    BLOCK(0x11715A, 1, CHOSEN)     /* toggle the pair */ \
    BLOCK(0x117160, 4, CHOSEN)     /* pair 0; pair 0 selected -> 0x117184 */ \
    BLOCK(0x117170, 4, CHOSEN)     /* slot 2 or 3 empty -> 0x117184 */ \
    BLOCK(0x11717C, 2, CHOSEN)     /* pair 1 */ \
    BLOCK(0x117184, 2, CHOSEN)     /* no rebuild every time -> 0x1171A8 */ \
    BLOCK(0x11718A, 2, CHOSEN)     /* NOP fill A: call 0x119938 */ \
    ENTRY(0x117190, 2, CHOSEN)     /* -1 -> 0x1172D8 */ \
    BLOCK(0x117196, 2, CHOSEN)     /* NOP fill B: call 0x119938 */ \
    ENTRY(0x11719C, 2, CHOSEN)     /* -1 -> 0x1172D8 */ \
    BLOCK(0x1171A8, 2, CHOSEN)     /* not a four-line object -> 0x1171C4 */ \
    BLOCK(0x1171AE, 4, CHOSEN)     /* the last rows: call 0x117BE0 */ \
    ENTRY(0x1171BA, 3, CHOSEN)     /* drop; -1 -> 0x1172D8 */ \
    BLOCK(0x1171C4, 2, CHOSEN)     /* no refresh hook -> 0x1171F0 */ \
    BLOCK(0x1171CA, 2, CHOSEN)     /* hooks off -> 0x1171F0 */ \
    BLOCK(0x1171D0, 6, CHOSEN)     /* refresh hook (object, first line, end line): call by address */ \
    ENTRY(0x1171E8, 1, CHOSEN)     /* drop */ \
    BLOCK(0x1171F0, 3, CHOSEN)     /* A4 = the first band; no top band -> 0x117210 */ \
    BLOCK(0x1171F8, 5, CHOSEN)     /* the top band: slots 0 and 1 at LCT line 0; A4 = its next */ \
    ENTRY(0x117210, 2, CHOSEN)     /* no band left -> 0x117240 */ \
    BLOCK(0x117214, 6, CHOSEN)     /* the pair's records; the program: call 0x117E06 */ \
    ENTRY(0x11722C, 3, CHOSEN)     /* drop; -1 -> 0x1172D8 */ \
    BLOCK(0x117236, 2, CHOSEN)     /* the next band; -> 0x117210 */ \
    BLOCK(0x117240, 2, CHOSEN)     /* no hook 4 -> 0x117276 */ \
    BLOCK(0x117246, 2, CHOSEN)     /* free triggers -> 0x117252 */ \
    BLOCK(0x11724C, 2, CHOSEN)     /* no active triggers -> 0x117276 */ \
    BLOCK(0x117252, 2, CHOSEN)     /* rebuild every time -> 0x117266 */ \
    BLOCK(0x117258, 2, CHOSEN)     /* four LCTs -> 0x117266 */ \
    BLOCK(0x11725E, 2, CHOSEN)     /* linked -> 0x117276 */ \
    BLOCK(0x117266, 2, CHOSEN)     /* hook 4 with the block: call by address */ \
    ENTRY(0x11726C, 2, CHOSEN)     /* -1 -> 0x1172D8 */ \
    BLOCK(0x117276, 2, CHOSEN)     /* no routine -> 0x1172A0 */ \
    BLOCK(0x11727C, 9, CHOSEN)     /* DisplayMessageBlock; the routine: call by address */ \
    ENTRY(0x1172A0, 2, CHOSEN)     /* not the current object -> 0x1172C4 */ \
    BLOCK(0x1172A8, 2, CHOSEN)     /* no second request -> 0x1172C4 */ \
    BLOCK(0x1172AE, 2, CHOSEN)     /* no first request -> 0x1172C4 */ \
    BLOCK(0x1172B4, 2, CHOSEN)     /* the top has fired -> 0x1172C4 */ \
    BLOCK(0x1172BC, 2, CHOSEN)     /* link pending; -> 0x1172D0 */ \
    BLOCK(0x1172C4, 3, CHOSEN)     /* link now: call 0x1172E6 */ \
    ENTRY(0x1172D0, 3, CHOSEN)     /* countdown, D0 = 0; -> 0x1172DE */ \
    BLOCK(0x1172D8, 2, CHOSEN)     /* failed: commit running cleared, D0 = -1 */ \
    BLOCK(0x1172DE, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_116fa4, FUNC_116FA4_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_116FA4_BLOCKS);
AT(0x116FA4)
    link(A5, PLANE_WORDS_A);
    movem_push_l(A7, reglist("d2-d6/a2-a4"));
    A2 = D0;
    D3 = D1;
    test_l(D0);
    if (cc_ne()) GOTO(0x116FC0);
AT(0x116FB4)
    guest_set_errno(DISPLAY_BAD_ARGUMENT);
    D0 = 0xFFFFFFFF;
    GOTO(0x1172DE);
AT(0x116FC0)
    A3 = mem_read32(A2 + OBJ_BLOCK);
    D2 = mem_read32(A2 + OBJ_STATE);
    D4 = 0;
AT(0x116FC8)
    D0 = mem_read8(A2 + OBJ_STATE_HIGH);
    test_b(D0 & OBJS_BUSY_BYTE);
    if (cc_eq()) GOTO(0x116FE6);
AT(0x116FD2)
    cmp_l(D4, REFRESH_SLEEPS);
    if (cc_ge()) GOTO(0x116FE6);
AT(0x116FD8)
    D0 = REFRESH_SLEEP_TICKS;
    CALL(func_11eafe, 0x116FDE);
AT(0x116FDE)
    D4 += 1;
    LOOP(0x116FC8);
AT(0x116FE6)
    test_l(mem_read32(A2 + OBJ_BOTTOM_REQUEST));
    if (cc_ne()) GOTO(0x117030);
AT(0x116FEC)
    test_l(mem_read32(A6 + DATA_HOOK_ADD));
    if (cc_eq()) GOTO(0x117030);
AT(0x116FF2)
    btst(D2, 5);
    if (cc_ne()) GOTO(0x117030);
AT(0x116FF8)
    btst(D2, 18);
    if (cc_eq()) GOTO(0x117030);
AT(0x116FFE)
    push_request(0x117438, A2);
    D1 = sext_w(mem_read16(A3 + RB_END_LINE)) - 2;
    D0 = A3;
    CALL_PTR(mem_read32(A6 + DATA_HOOK_ADD), 0x117024);
AT(0x117024)
    A7 += 24;
    mem_write32(A2 + OBJ_BOTTOM_REQUEST, D0);
AT(0x117030)
    test_l(mem_read32(A2 + OBJ_TOP_REQUEST));
    if (cc_ne()) GOTO(0x1170A0);
AT(0x117036)
    test_l(mem_read32(A6 + DATA_HOOK_ADD));
    if (cc_eq()) GOTO(0x1170A0);
AT(0x11703C)
    btst(D2, 18);
    if (cc_eq()) GOTO(0x1170A0);
AT(0x117042)
    btst(D2, 6);
    if (cc_eq()) GOTO(0x117058);
AT(0x117048)
    A0 = mem_read32(mem_read32(A2 + OBJ_BANDS) + BAND_NEXT);
    D1 = sext_w(mem_read16(A0 + BAND_FIRST_LINE)) + 2;
    GOTO(0x11705E);
AT(0x117058)
    D1 = sext_w(mem_read16(A3 + RB_FIRST_LINE)) + 2;
AT(0x11705E)
    push_request(0x117402, A2);
    D0 = A3;
    CALL_PTR(mem_read32(A6 + DATA_HOOK_ADD), 0x117080);
AT(0x117080)
    A7 += 24;
    mem_write32(A2 + OBJ_TOP_REQUEST, D0);
AT(0x1170A0)
    mem_write8(A2 + OBJ_COUNTDOWN, mem_read8(A6 + DATA_COMPLETION_COUNT));
    btst(D2, 22);
    if (cc_eq()) GOTO(0x1170B8);
AT(0x1170AC)
    guest_set_errno(DISPLAY_PLANES_BUSY);
    D0 = 0xFFFFFFFF;
    GOTO(0x1172DE);
AT(0x1170B8)
    state_bset(A2, OBJ_STATE_LOW, SB_COMMITTING);
    D4 = mem_read16(A3 + 0);
    D1 = mem_read32(A5 + 8);
    D0 = A2;
    CALL(func_117ae4, 0x1170CA);
AT(0x1170CA)
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_eq()) GOTO(0x1172D8);
AT(0x1170D2)
    test_l(D3);
    if (cc_ne()) GOTO(0x1170E0);
AT(0x1170D6)
    mem_write8(A3 + 1, bclr(mem_read8(A3 + 1), 2));
    GOTO(0x1170E6);
AT(0x1170E0)
    mem_write8(A3 + 1, bset(mem_read8(A3 + 1), 2));
AT(0x1170E6)
    cmp_w(mem_read16(A3 + 0), D4);
    if (cc_ne()) GOTO(0x1170FA);
AT(0x1170EC)
    D0 = sext_w(mem_read16(A2 + OBJ_MODE));
    cmp_l(D0, mem_read32(A5 + 8));
    if (cc_eq()) GOTO(0x117100);
AT(0x1170FA)
    state_bset(A2, OBJ_STATE_LOW, SB_CHANGED);
AT(0x117100)
    mem_write16(A2 + OBJ_MODE, mem_read16(A5 + 10));
AT(0x117106)
    btst(D2, 7);
    if (cc_ne()) GOTO(0x117116);
AT(0x11710E)
    btst(D2, 25);
    if (cc_ne()) GOTO(0x117136);
AT(0x117116)
    state_bset(A2, OBJ_STATE_LOW, SB_REBUILDING);
    D0 = A2;
    CALL(func_1174e2, 0x117120);
AT(0x117120)
    state_bset(A2, OBJ_STATE_HIGH, SB_BANDS_BUILT);
    state_bclr(A2, OBJ_STATE_LOW, SB_REBUILDING);
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_eq()) GOTO(0x1172D8);
AT(0x117136)
    push32(A5 + PLANE_WORDS_B);
    D1 = A5 + PLANE_WORDS_A;
    D0 = A2;
    CALL(func_1183d2, 0x117148);
AT(0x117148)
    A7 += 4;
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_eq()) GOTO(0x1172D8);
AT(0x117152)
    btst(D2, 2);
    if (cc_eq()) GOTO(0x117160);
AT(0x11715A)
    mem_write8(A2 + OBJ_STATE_LOW, bchg(mem_read8(A2 + OBJ_STATE_LOW), SB_PAIR_1));
AT(0x117160)
    D5 = mem_read32(A2 + OBJ_LCTS + 0);
    D6 = mem_read32(A2 + OBJ_LCTS + 4);
    btst(mem_read8(A2 + OBJ_STATE_LOW), SB_PAIR_1);
    if (cc_eq()) GOTO(0x117184);
AT(0x117170)
    if (mem_read32(A2 + OBJ_LCTS + 8) == 0 || mem_read32(A2 + OBJ_LCTS + 12) == 0) GOTO(0x117184);
AT(0x11717C)
    D5 = mem_read32(A2 + OBJ_LCTS + 8);
    D6 = mem_read32(A2 + OBJ_LCTS + 12);
AT(0x117184)
    btst(D2, 7);
    if (cc_eq()) GOTO(0x1171A8);
AT(0x11718A)
    D0 = D5;
    CALL(func_119938, 0x117190);
AT(0x117190)
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_eq()) GOTO(0x1172D8);
AT(0x117196)
    D0 = D6;
    CALL(func_119938, 0x11719C);
AT(0x11719C)
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_eq()) GOTO(0x1172D8);
AT(0x1171A8)
    btst(D2, 5);
    if (cc_eq()) GOTO(0x1171C4);
AT(0x1171AE)
    push32(D2);
    D1 = D6;
    D0 = D5;
    CALL(func_117be0, 0x1171BA);
AT(0x1171BA)
    A7 += 4;
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_eq()) GOTO(0x1172D8);
AT(0x1171C4)
    test_l(mem_read32(A6 + DATA_HOOK_REFRESH));
    if (cc_eq()) GOTO(0x1171F0);
AT(0x1171CA)
    test_l(mem_read32(A2 + OBJ_HOOKS_ON));
    if (cc_eq()) GOTO(0x1171F0);
AT(0x1171D0)
    push32(sext_w(mem_read16(A3 + RB_END_LINE)));
    D1 = sext_w(mem_read16(A3 + RB_FIRST_LINE));
    D0 = A2;
    CALL_PTR(mem_read32(A6 + DATA_HOOK_REFRESH), 0x1171E8);
AT(0x1171E8)
    A7 += 4;
AT(0x1171F0)
    A4 = mem_read32(A2 + OBJ_BANDS);
    btst(D2, 6);
    if (cc_eq()) GOTO(0x117210);
AT(0x1171F8)
    mem_write32(A4 + BAND_UNITS_A, mem_read32(A2 + OBJ_LCTS + 0));
    mem_write32(A4 + BAND_UNITS_B, mem_read32(A2 + OBJ_LCTS + 4));
    mem_write16(A4 + BAND_LCT_LINE_A, 0);
    mem_write16(A4 + BAND_LCT_LINE_B, 0);
    A4 = mem_read32(A4 + BAND_NEXT);
AT(0x117210)
    test_l(A4);
    if (cc_eq()) GOTO(0x117240);
AT(0x117214)
    mem_write32(A4 + BAND_UNITS_A, D5);
    mem_write32(A4 + BAND_UNITS_B, D6);
    push32(A5 + PLANE_WORDS_B);
    D1 = A5 + PLANE_WORDS_A;
    D0 = A4;
    CALL_PTR(PROGRAM_BUILDER, 0x11722C);
AT(0x11722C)
    A7 += 4;
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_eq()) GOTO(0x1172D8);
AT(0x117236)
    A4 = mem_read32(A4 + BAND_NEXT);
    LOOP(0x117210);
AT(0x117240)
    test_l(mem_read32(A6 + DATA_HOOK_REPLACE));
    if (cc_eq()) GOTO(0x117276);
AT(0x117246)
    test_l(mem_read32(A3 + RB_FREE_TRIGGERS));
    if (cc_ne()) GOTO(0x117252);
AT(0x11724C)
    test_l(mem_read32(A3 + RB_TRIGGERS));
    if (cc_eq()) GOTO(0x117276);
AT(0x117252)
    btst(D2, 7);
    if (cc_ne()) GOTO(0x117266);
AT(0x117258)
    btst(D2, 2);
    if (cc_ne()) GOTO(0x117266);
AT(0x11725E)
    btst(D2, 18);
    if (cc_ne()) GOTO(0x117276);
AT(0x117266)
    D0 = A3;
    CALL_PTR(mem_read32(A6 + DATA_HOOK_REPLACE), 0x11726C);
AT(0x11726C)
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_eq()) GOTO(0x1172D8);
AT(0x117276)
    test_l(mem_read32(A5 + 12));
    if (cc_eq()) GOTO(0x1172A0);
AT(0x11727C)
    mem_write32(A6 + DATA_DISPLAY_MESSAGE + 0, A2);
    mem_write32(A6 + DATA_DISPLAY_MESSAGE + 4, 0);
    mem_write32(A6 + DATA_DISPLAY_MESSAGE + 8, 0);
    mem_write32(A6 + DATA_DISPLAY_MESSAGE + 12, 0);
    mem_write32(A6 + DATA_DISPLAY_MESSAGE + 16, mem_read32(A5 + 16));
    D1 = A6 + DATA_DISPLAY_MESSAGE;
    D0 = DISPLAY_REFRESHED;
    A0 = mem_read32(A5 + 12);
    CALL_PTR(A0, 0x1172A0);
AT(0x1172A0)
    cmp_l(A2, mem_read32(A6 + DATA_CURRENT_DISPLAY_OBJECT));
    if (cc_ne()) GOTO(0x1172C4);
AT(0x1172A8)
    test_l(mem_read32(A2 + OBJ_TOP_REQUEST));
    if (cc_eq()) GOTO(0x1172C4);
AT(0x1172AE)
    test_l(mem_read32(A2 + OBJ_BOTTOM_REQUEST));
    if (cc_eq()) GOTO(0x1172C4);
AT(0x1172B4)
    btst(D2, 28);
    if (cc_ne()) GOTO(0x1172C4);
AT(0x1172BC)
    state_bset(A2, OBJ_STATE_HIGH, SB_LINK_PENDING);
    GOTO(0x1172D0);
AT(0x1172C4)
    D1 = A2;
    D0 = DISPLAY_REFRESHED;
    CALL(func_1172e6, 0x1172D0);
AT(0x1172D0)
    mem_write8(A2 + OBJ_COUNTDOWN, mem_read8(A6 + DATA_COMPLETION_COUNT));
    D0 = 0;
    GOTO(0x1172DE);
AT(0x1172D8)
    state_bclr(A2, OBJ_STATE_LOW, SB_COMMITTING);
    D0 = 0xFFFFFFFF;
AT(0x1172DE)
    movem_pop_l(A7, reglist("d2-d6/a2-a4"));
    unlk(A5);
    RTS();
}

// func_1172e6: link an object's programs. D0 = message code, D1 = object.
// With a reserved top band each LCT's row under the top band links on to
// the second band's first row (DC_LLnk), with four LCTs the FCTs link to
// line 0 of the pair just built (DC_FLnk); each call between the
// DisplayContext brackets, whose enter supplies the path (the server's own
// when the link runs in its pass). Then linked, the extension's link step
// when the object changed, commit pending, and the commit ends at once
// unless the object is on show with a first request. No result. D2 = code,
// A2 = object, A3 = request block, A4 = first band, D3 = second band.
#define FUNC_1172E6_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x1172E6, 9, ESTIMATED)  /* frame, save D2-D3/A2-A4; bands; no top band -> 0x117362 */ \
    BLOCK(0x117306, 2, CHOSEN)     /* enter: call 0x11BB0C */ \
    ENTRY(0x11730C, 8, CHOSEN)     /* DC_LLnk plane A: call 0x11C3E6 */ \
    ENTRY(0x11732A, 2, CHOSEN)     /* drop; leave: call 0x11BB2C */ \
    ENTRY(0x117330, 2, CHOSEN)     /* enter: call 0x11BB0C */ \
    ENTRY(0x117336, 8, CHOSEN)     /* DC_LLnk plane B: call 0x11C3E6 */ \
    ENTRY(0x117354, 2, CHOSEN)     /* drop; leave: call 0x11BB2C */ \
    ENTRY(0x11735A, 1, CHOSEN)     /* -> 0x1173B4 */ \
    BLOCK(0x117362, 2, CHOSEN)     /* two LCTs only -> 0x1173B4 */ \
    BLOCK(0x11736A, 2, CHOSEN)     /* enter: call 0x11BB0C */ \
    ENTRY(0x117370, 6, CHOSEN)     /* DC_FLnk plane A: call 0x11C3BC */ \
    ENTRY(0x117386, 2, CHOSEN)     /* drop; leave: call 0x11BB2C */ \
    ENTRY(0x11738C, 2, CHOSEN)     /* enter: call 0x11BB0C */ \
    ENTRY(0x117392, 6, CHOSEN)     /* DC_FLnk plane B: call 0x11C3BC */ \
    ENTRY(0x1173A8, 2, CHOSEN)     /* drop; leave: call 0x11BB2C */ \
    ENTRY(0x1173B4, 3, CHOSEN)     /* linked; not changed -> 0x1173CA */ \
    BLOCK(0x1173BE, 2, CHOSEN)     /* the extension's link step: call 0x11AA44 */ \
    ENTRY(0x1173C4, 1, CHOSEN)     /* changed cleared */ \
    BLOCK(0x1173CA, 3, CHOSEN)     /* commit pending; not the current object -> 0x1173E0 */ \
    BLOCK(0x1173D4, 2, CHOSEN)     /* a first request -> 0x1173E8 */ \
    BLOCK(0x1173E0, 3, CHOSEN)     /* the commit ends now: call 0x117438 */ \
    ENTRY(0x1173E8, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_1172e6, FUNC_1172E6_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1172E6_BLOCKS);
AT(0x1172E6)
    link(A5, 0);
    movem_push_l(A7, reglist("d2-d3/a2-a4"));
    D2 = D0;
    A2 = D1;
    A3 = mem_read32(A2 + OBJ_BLOCK);
    A4 = mem_read32(A2 + OBJ_BANDS);
    D3 = mem_read32(A4 + BAND_NEXT);
    btst(mem_read8(A2 + OBJECT_FLAGS), 6);
    if (cc_eq()) GOTO(0x117362);
AT(0x117306)
    D0 = mem_read32(A6 + DATA_VIDEO_PATH);
    CALL(func_11bb0c, 0x11730C);
AT(0x11730C)
    line_link_args(A4, D3, BAND_UNITS_A, BAND_LCT_LINE_A);
    CALL(func_11c3e6, 0x11732A);
AT(0x11732A)
    A7 += 12;
    CALL(func_11bb2c, 0x117330);
AT(0x117330)
    D0 = mem_read32(A6 + DATA_VIDEO_PATH);
    CALL(func_11bb0c, 0x117336);
AT(0x117336)
    line_link_args(A4, D3, BAND_UNITS_B, BAND_LCT_LINE_B);
    CALL(func_11c3e6, 0x117354);
AT(0x117354)
    A7 += 12;
    CALL(func_11bb2c, 0x11735A);
AT(0x11735A)
    GOTO(0x1173B4);
AT(0x117362)
    btst(mem_read8(A2 + OBJECT_FLAGS), 2);
    if (cc_eq()) GOTO(0x1173B4);
AT(0x11736A)
    D0 = mem_read32(A6 + DATA_VIDEO_PATH);
    CALL(func_11bb0c, 0x117370);
AT(0x117370)
    field_link_args(A4, BAND_UNITS_A, BAND_LCT_LINE_A);
    D1 = mem_read16(A3 + 2);
    CALL(func_11c3bc, 0x117386);
AT(0x117386)
    A7 += 8;
    CALL(func_11bb2c, 0x11738C);
AT(0x11738C)
    D0 = mem_read32(A6 + DATA_VIDEO_PATH);
    CALL(func_11bb0c, 0x117392);
AT(0x117392)
    field_link_args(A4, BAND_UNITS_B, BAND_LCT_LINE_B);
    D1 = mem_read16(A3 + 4);
    CALL(func_11c3bc, 0x1173A8);
AT(0x1173A8)
    A7 += 8;
    CALL(func_11bb2c, 0x1173B4);
AT(0x1173B4)
    state_bset(A2, OBJ_STATE_LOW, SB_LINKED);
    btst(mem_read8(A2 + OBJ_STATE_LOW), SB_CHANGED);
    if (cc_eq()) GOTO(0x1173CA);
AT(0x1173BE)
    D0 = A3;
    CALL(func_11aa44, 0x1173C4);
AT(0x1173C4)
    state_bclr(A2, OBJ_STATE_LOW, SB_CHANGED);
AT(0x1173CA)
    state_bset(A2, OBJ_STATE_HIGH, SB_COMMIT_PENDING);
    cmp_l(A2, mem_read32(A6 + DATA_CURRENT_DISPLAY_OBJECT));
    if (cc_ne()) GOTO(0x1173E0);
AT(0x1173D4)
    test_l(mem_read32(A2 + OBJ_BOTTOM_REQUEST));
    if (cc_ne()) GOTO(0x1173E8);
AT(0x1173E0)
    D1 = A2;
    D0 = D2;
    CALL(func_117438, 0x1173E8);
AT(0x1173E8)
    movem_pop_l(A7, reglist("d2-d3/a2-a4"));
    unlk(A5);
    RTS();
}

// func_117402: completion of the second (top) request. D0 = message code,
// D1 = object. A pending link is made now; the top has fired; the release
// step. D2 = code, A2 = object.
#define FUNC_117402_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x117402, 6, ESTIMATED)  /* frame, save D2/A2; no link pending -> 0x11741E */ \
    BLOCK(0x117412, 3, CHOSEN)     /* link: call 0x1172E6 */ \
    ENTRY(0x117418, 1, CHOSEN)     /* link pending cleared */ \
    BLOCK(0x11741E, 3, CHOSEN)     /* the top has fired; release step: call 0x11748C */ \
    ENTRY(0x11742A, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_117402, FUNC_117402_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_117402_BLOCKS);
AT(0x117402)
    link(A5, 0);
    movem_push_l(A7, reglist("d2/a2"));
    D2 = D0;
    A2 = D1;
    btst(mem_read8(A2 + OBJ_STATE_HIGH), SB_LINK_PENDING);
    if (cc_eq()) GOTO(0x11741E);
AT(0x117412)
    D1 = A2;
    D0 = D2;
    CALL(func_1172e6, 0x117418);
AT(0x117418)
    state_bclr(A2, OBJ_STATE_HIGH, SB_LINK_PENDING);
AT(0x11741E)
    state_bset(A2, OBJ_STATE_HIGH, SB_TOP_FIRED);
    D0 = A2;
    CALL(func_11748c, 0x11742A);
AT(0x11742A)
    movem_pop_l(A7, reglist("d2/a2"));
    unlk(A5);
    RTS();
}

// func_117438: completion of the first (bottom) request. D0 = message code,
// D1 = object. A pending commit ends: the notify routine gets 0xF7040000
// (called or posted by its mode) and is cleared, and commit pending and
// commit running go in one AND; the top-fired bit is cleared; the release
// step. D2 = code, A2 = object.
#define FUNC_117438_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x117438, 6, ESTIMATED)  /* frame, save D2/A2; no commit pending -> 0x117476 */ \
    BLOCK(0x117448, 2, CHOSEN)     /* no notify routine -> 0x11746A */ \
    BLOCK(0x11744E, 6, CHOSEN)     /* deliver 0xF7040000: call 0x11B6A4 */ \
    ENTRY(0x117462, 1, CHOSEN)     /* drop */ \
    BLOCK(0x11746A, 2, CHOSEN)     /* notify routine cleared; commit pending and running cleared */ \
    BLOCK(0x117476, 3, CHOSEN)     /* top-fired cleared; release step: call 0x11748C */ \
    ENTRY(0x117480, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_117438, FUNC_117438_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_117438_BLOCKS);
AT(0x117438)
    link(A5, 0);
    movem_push_l(A7, reglist("d2/a2"));
    D2 = D0;
    A2 = D1;
    btst(mem_read8(A2 + OBJ_STATE_HIGH), SB_COMMIT_PENDING);
    if (cc_eq()) GOTO(0x117476);
AT(0x117448)
    test_l(mem_read32(A2 + OBJ_NOTIFY));
    if (cc_eq()) GOTO(0x11746A);
AT(0x11744E)
    push32(sext_w(mem_read16(A2 + OBJ_NOTIFY_MODE)));
    push32(mem_read32(A2 + OBJ_NOTIFY_DATA));
    D1 = mem_read32(A2 + OBJ_NOTIFY);
    D0 = DISPLAY_REFRESHED;
    CALL(func_11b6a4, 0x117462);
AT(0x117462)
    A7 += 8;
AT(0x11746A)
    mem_write32(A2 + OBJ_NOTIFY, 0);
    mem_write32(A2 + OBJ_STATE, mem_read32(A2 + OBJ_STATE) & OBJS_COMMIT_DONE);
AT(0x117476)
    state_bclr(A2, OBJ_STATE_HIGH, SB_TOP_FIRED);
    D0 = A2;
    CALL(func_11748c, 0x117480);
AT(0x117480)
    movem_pop_l(A7, reglist("d2/a2"));
    unlk(A5);
    RTS();
}

// func_11748c: the release step. D0 = object. The completion countdown
// ticks (8 bits, wrapping); when it was already 0 and hook 1 is set, the
// second and then the first request are cancelled and their slots cleared,
// so that the next refresh adds fresh ones. A2 = object, A3 = block.
#define FUNC_11748C_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11748C, 6, ESTIMATED)  /* frame, save A2-A3; tick; it was not 0 -> 0x1174D6 */ \
    BLOCK(0x1174A0, 2, CHOSEN)     /* no hook 1 -> 0x1174D6 */ \
    BLOCK(0x1174A6, 2, CHOSEN)     /* no second request -> 0x1174BE */ \
    BLOCK(0x1174AC, 3, CHOSEN)     /* hook 1 with the second: call by address */ \
    ENTRY(0x1174B6, 1, CHOSEN)     /* +64 = 0 */ \
    BLOCK(0x1174BE, 2, CHOSEN)     /* no first request -> 0x1174D6 */ \
    BLOCK(0x1174C4, 3, CHOSEN)     /* hook 1 with the first: call by address */ \
    ENTRY(0x1174CE, 1, CHOSEN)     /* +68 = 0 */ \
    BLOCK(0x1174D6, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_11748c, FUNC_11748C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11748C_BLOCKS);
AT(0x11748C)
    link(A5, 0);
    movem_push_l(A7, reglist("a2-a3"));
    A2 = D0;
    A3 = mem_read32(A2 + OBJ_BLOCK);
    D0 = mem_read8(A2 + OBJ_COUNTDOWN);
    mem_write8(A2 + OBJ_COUNTDOWN, D0 - 1);
    test_b(D0);
    if (cc_ne()) GOTO(0x1174D6);
AT(0x1174A0)
    test_l(mem_read32(A6 + DATA_HOOK_CANCEL));
    if (cc_eq()) GOTO(0x1174D6);
AT(0x1174A6)
    test_l(mem_read32(A2 + OBJ_TOP_REQUEST));
    if (cc_eq()) GOTO(0x1174BE);
AT(0x1174AC)
    D1 = mem_read32(A2 + OBJ_TOP_REQUEST);
    D0 = A3;
    CALL_PTR(mem_read32(A6 + DATA_HOOK_CANCEL), 0x1174B6);
AT(0x1174B6)
    mem_write32(A2 + OBJ_TOP_REQUEST, 0);
AT(0x1174BE)
    test_l(mem_read32(A2 + OBJ_BOTTOM_REQUEST));
    if (cc_eq()) GOTO(0x1174D6);
AT(0x1174C4)
    D1 = mem_read32(A2 + OBJ_BOTTOM_REQUEST);
    D0 = A3;
    CALL_PTR(mem_read32(A6 + DATA_HOOK_CANCEL), 0x1174CE);
AT(0x1174CE)
    mem_write32(A2 + OBJ_BOTTOM_REQUEST, 0);
AT(0x1174D6)
    movem_pop_l(A7, reglist("a2-a3"));
    unlk(A5);
    RTS();
}
