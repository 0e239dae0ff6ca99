// Showing display objects and their field control tables: the show (FCTs
// linked to the current LCT pair, the request block handed to the display
// service, the object made current), the creation of an object's FCTs with
// the start-up program of every new pair, the band lookup by line and the
// read-back of the four plane words of both FCTs.
//
// FCT layout (174 instructions): 0 coding methods (plane A), 1 and 66 the
// CLUT bank selects, colours c at c + c / 64 + 2, the FctTemplate from 131
// (plane A 18 words, plane B 14), 149 the place of the field-table display
// interrupt, the rest no-ops.
#include "guest/display/display_records.h"
#include "guest/display/library_records.h"
#include "guest/main_data_area.h"

constexpr u32 FCT_LENGTH = 174;
constexpr u32 FCT_BANK_LOW = 1;    // index of the first bank select
constexpr u32 FCT_BANK_HIGH = 66;  // index of the second
constexpr u32 FCT_TEMPLATE = 131;  // first template index of both FCTs
constexpr u32 FCT_PLANE_WORDS_A = 134;  // transparent, mask, DYUV start, mosaic of plane A
constexpr u32 FCT_PLANE_WORDS_B = 131;
constexpr u32 TEMPLATE_WORDS = 18;
constexpr u32 TEMPLATE_WORDS_B = 14;  // template words 3-16
constexpr u32 DC_CODING_START = 0xC0001313;
constexpr u32 DC_CLUT_BANK = 0xC3000000;
constexpr s32 DATA_HOOK_SERVE = DATA_BACKEND_HOOKS + 12;  // slot 3

// The FctTemplate as plane A has it, and the top-byte changes that make
// words 3-7 the plane-B words.
constexpr u32 FCT_TEMPLATE_A[TEMPLATE_WORDS] = {
    0xC0001010, 0xC1800808, 0xC2000000, 0xC4000000, 0xC7000000, 0xCA108080, 0xD9800001, 0xDB000000, 0x10000000,
    0x78000400, 0xD0000000, 0xD1000000, 0xD2000000, 0xD3000000, 0xD4000000, 0xD5000000, 0xD6000000, 0xD7000000};
constexpr u32 FCT_TEMPLATE_B_CHANGE[] = {0x02, 0x0E, 0x01, 0x03, 0x07};

// func_1180ea: show an object. D0 = DisplayObject. Links both FCTs of the
// request block to line 0 of the current LCT pair (pair 1 when slot 2 exists
// and its select bit is set), runs the show step, makes the object current
// and calls back-end hook 3 with the block. 0, or -1. A2 = object, A3 =
// block, D2 and D3 = the plane-A and plane-B UnitBitmap records.
#define FUNC_1180EA_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x1180EA, 4, ESTIMATED)  /* frame, save D2-D3/A2-A3; object not 0 -> 0x1180FE */ \
    BLOCK(0x1180F2, 3, CHOSEN)     /* errno = 0x2A01, D0 = -1; -> 0x118184 */ \
    BLOCK(0x1180FE, 4, CHOSEN)     /* A3 = block, pair 0; no slot 2 -> 0x11811A */ \
    BLOCK(0x118110, 2, CHOSEN)     /* pair 1 not selected -> 0x11811A */ \
    BLOCK(0x118116, 2, CHOSEN)     /* pair 1 */ \
    BLOCK(0x11811A, 6, CHOSEN)     /* DC_FLnk(FCT A, LCT A, 0): call 0x11C3BC */ \
    ENTRY(0x118130, 2, CHOSEN)     /* drop; -1 -> 0x118184 */ \
    BLOCK(0x11813A, 6, CHOSEN)     /* DC_FLnk(FCT B, LCT B, 0): call 0x11C3BC */ \
    ENTRY(0x11814E, 2, CHOSEN)     /* drop; -1 -> 0x118184 */ \
    BLOCK(0x118154, 2, CHOSEN)     /* show step: call 0x11A9AC */ \
    ENTRY(0x11815C, 2, CHOSEN)     /* -1 -> 0x118184 */ \
    BLOCK(0x118162, 3, CHOSEN)     /* current object; no hook 3 -> 0x118180 */ \
    BLOCK(0x11816E, 3, CHOSEN)     /* hook 3 with the block: call by address */ \
    ENTRY(0x118178, 1, CHOSEN)     /* (its result is not used) */ \
    BLOCK(0x118180, 1, CHOSEN)     /* D0 = 0 */ \
    BLOCK(0x118184, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_1180ea, FUNC_1180EA_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1180EA_BLOCKS);
AT(0x1180EA)
    link(A5, 0);
    movem_push_l(A7, reglist("d2-d3/a2-a3"));
    A2 = D0;
    test_l(D0);
    if (cc_ne()) GOTO(0x1180FE);
AT(0x1180F2)
    guest_set_errno(DISPLAY_BAD_ARGUMENT);
    D0 = 0xFFFFFFFF;
    GOTO(0x118184);
AT(0x1180FE)
    A3 = mem_read32(A2 + OBJ_BLOCK);
    D2 = mem_read32(A2 + OBJ_LCTS + 0);
    D3 = mem_read32(A2 + OBJ_LCTS + 4);
    test_l(mem_read32(A2 + OBJ_LCTS + 8));
    if (cc_eq()) GOTO(0x11811A);
AT(0x118110)
    btst(mem_read8(A2 + OBJ_STATE + 1), 0);
    if (cc_eq()) GOTO(0x11811A);
AT(0x118116)
    D2 = mem_read32(A2 + OBJ_LCTS + 8);
    D3 = mem_read32(A2 + OBJ_LCTS + 12);
AT(0x11811A)
    push32(0);
    push32(mem_read32(D2 + UNITS_LCT));
    D1 = mem_read16(A3 + 2);
    D0 = mem_read32(A6 + DATA_VIDEO_PATH);
    CALL(func_11c3bc, 0x118130);
AT(0x118130)
    A7 += 8;
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_eq()) GOTO(0x118184);
AT(0x11813A)
    push32(0);
    push32(mem_read32(D3 + UNITS_LCT));
    D1 = mem_read16(A3 + 4);
    D0 = mem_read32(A6 + DATA_VIDEO_PATH);
    CALL(func_11c3bc, 0x11814E);
AT(0x11814E)
    A7 += 8;
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_eq()) GOTO(0x118184);
AT(0x118154)
    D0 = A3;
    CALL(func_11a9ac, 0x11815C);  // show step
AT(0x11815C)
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_eq()) GOTO(0x118184);
AT(0x118162)
    mem_write32(A6 + DATA_CURRENT_DISPLAY_OBJECT, A2);
    test_l(mem_read32(A6 + DATA_HOOK_SERVE));
    if (cc_eq()) GOTO(0x118180);
AT(0x11816E)
    D0 = A3;
    CALL_PTR(mem_read32(A6 + DATA_HOOK_SERVE), 0x118178);
AT(0x118178)
AT(0x118180)
    D0 = 0;
AT(0x118184)
    movem_pop_l(A7, reglist("d2-d3/a2-a3"));
    unlk(A5);
    RTS();
}

// func_11818c: create the FCTs. D0 = DisplayObject, D1 = creation flags.
// Slots 0-3 (+76 + 2i, plane i & 1); slots 2 and 3 only with flag 0x0002,
// else 0. Each of 174 instructions with attribute flags & 1; a failed
// creation leaves 0xFFFF in its slot and ends with -1. After slot 1 and 3
// the pair is filled. 0, or -1. A2 = object, D2 = slot, D3 = flags.
#define FUNC_11818C_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11818C, 4, ESTIMATED)  /* frame, save D2-D3/A2; object not 0 -> 0x1181A0 */ \
    BLOCK(0x118194, 3, CHOSEN)     /* errno = 0x2A01, D0 = -1; -> 0x118226 */ \
    BLOCK(0x1181A0, 1, CHOSEN)     /* D2 = 0 */ \
    ENTRY(0x1181A2, 2, CHOSEN)     /* slot 0 or 1 -> 0x1181B4 */ \
    BLOCK(0x1181A8, 2, CHOSEN)     /* flag 0x0002 -> 0x1181B4 */ \
    BLOCK(0x1181AE, 2, CHOSEN)     /* slot = 0; -> 0x118212 */ \
    BLOCK(0x1181B4, 6, CHOSEN)     /* DC_CrFCT(i & 1, 174, flags & 1): call 0x11C32A */ \
    ENTRY(0x1181CC, 3, CHOSEN)     /* drop; slot = id; not 0xFFFF -> 0x1181DE */ \
    BLOCK(0x1181D8, 2, CHOSEN)     /* D0 = -1; -> 0x118226 */ \
    BLOCK(0x1181DE, 2, CHOSEN)     /* even slot -> 0x118212 */ \
    BLOCK(0x1181E4, 2, CHOSEN)     /* id 0 -> 0x118212 */ \
    BLOCK(0x1181EA, 3, CHOSEN)     /* fill the pair: call 0x11822C */ \
    ENTRY(0x118200, 2, CHOSEN)     /* -1 -> 0x118226 */ \
    BLOCK(0x118212, 3, CHOSEN)     /* next slot; more -> 0x1181A2 */ \
    BLOCK(0x11821E, 1, CHOSEN)     /* D0 = 0 */ \
    BLOCK(0x118226, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_11818c, FUNC_11818C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11818C_BLOCKS);
AT(0x11818C)
    link(A5, 0);
    movem_push_l(A7, reglist("d2-d3/a2"));
    A2 = D0;
    D3 = D1;
    test_l(D0);
    if (cc_ne()) GOTO(0x1181A0);
AT(0x118194)
    guest_set_errno(DISPLAY_BAD_ARGUMENT);
    D0 = 0xFFFFFFFF;
    GOTO(0x118226);
AT(0x1181A0)
    D2 = 0;
AT(0x1181A2)
    cmp_l(D2, 2);
    if (cc_lt()) GOTO(0x1181B4);
AT(0x1181A8)
    btst(D3, 1);
    if (cc_ne()) GOTO(0x1181B4);
AT(0x1181AE)
    mem_write16(A2 + OBJ_FCTS + 2 * D2, 0);
    GOTO(0x118212);
AT(0x1181B4)
    push32(D3 & 1);
    push32(FCT_LENGTH);
    D1 = D2 & 1;
    D0 = mem_read32(A6 + DATA_VIDEO_PATH);
    CALL(func_11c32a, 0x1181CC);
AT(0x1181CC)
    A7 += 8;
    mem_write16(A2 + OBJ_FCTS + 2 * D2, D0);
    cmp_w(D0, 0xFFFF);
    if (cc_ne()) GOTO(0x1181DE);
AT(0x1181D8)
    D0 = 0xFFFFFFFF;
    GOTO(0x118226);
AT(0x1181DE)
    btst(D2, 0);
    if (cc_eq()) GOTO(0x118212);
AT(0x1181E4)
    test_w(mem_read16(A2 + OBJ_FCTS + 2 * D2));
    if (cc_eq()) GOTO(0x118212);
AT(0x1181EA)
    D0 = mem_read16(A2 + OBJ_FCTS + 2 * D2 - 2);
    D1 = mem_read16(A2 + OBJ_FCTS + 2 * D2);
    CALL(func_11822c, 0x118200);
AT(0x118200)
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_eq()) GOTO(0x118226);
AT(0x118212)
    D2 += 1;
    cmp_l(D2, 4);
    if (cc_lt()) LOOP(0x1181A2);
AT(0x11821E)
    D0 = 0;
AT(0x118226)
    movem_pop_l(A7, reglist("d2-d3/a2"));
    unlk(A5);
    RTS();
}

// func_11822c: fill a new FCT pair. D0 = plane-A FCT, D1 = plane-B FCT.
// Coding methods at index 0 of A; for each FCT its bank selects (A: banks 0
// and 1, B: 2 and 3) at 1 and 66 and the FctTemplate from 131 (A: 18
// words; B: words 3-16 in their plane-B form). The first failing write ends
// it with -1; else 0. The template is built in the frame (A5 - 72). D2 =
// FCT A, D3 = FCT B, D4 = k (0 plane A, 1 plane B).
#define FUNC_11822C_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11822C, 7, ESTIMATED)  /* frame, save D2-D4; DC_WrFI(A, 0, coding methods): call 0x11C3FE */ \
    ENTRY(0x118246, 2, CHOSEN)     /* drop; -1 -> 0x118370 */ \
    BLOCK(0x11824E, 20, ESTIMATED) /* the 18 template words; D4 = 0 */ \
    ENTRY(0x1182A0, 6, CHOSEN)     /* DC_WrFI(FCT k, 1, bank 2k): call 0x11C3FE */ \
    ENTRY(0x1182BA, 2, CHOSEN)     /* drop; -1 -> 0x118370 */ \
    BLOCK(0x1182C0, 5, CHOSEN)     /* DC_WrFI(FCT k, 66, bank 2k + 1): call 0x11C3FE */ \
    ENTRY(0x1182D6, 2, CHOSEN)     /* drop; -1 -> 0x118370 */ \
    BLOCK(0x1182DC, 1, CHOSEN)     /* plane B -> 0x1182EA */ \
    BLOCK(0x1182E0, 4, CHOSEN)     /* all 18 words of A; -> 0x118322 */ \
    BLOCK(0x1182EA, 12, ESTIMATED) /* words 3-7 in their plane-B form; 14 words from word 3 */ \
    BLOCK(0x118322, 5, CHOSEN)     /* write from index 131: call 0x11C470 */ \
    ENTRY(0x118334, 2, CHOSEN)     /* drop; -1 -> 0x118370 */ \
    BLOCK(0x11833C, 3, CHOSEN)     /* next FCT; more -> 0x1182A0 */ \
    BLOCK(0x118348, 1, CHOSEN)     /* D0 = 0 */ \
    BLOCK(0x118370, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_11822c, FUNC_11822C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11822C_BLOCKS);
AT(0x11822C)
    link(A5, -4 * static_cast<s32>(TEMPLATE_WORDS));
    movem_push_l(A7, reglist("d2-d4"));
    D2 = D0;
    D3 = D1;
    push32(DC_CODING_START);
    push32(0);
    D1 = D2;
    D0 = mem_read32(A6 + DATA_VIDEO_PATH);
    CALL(func_11c3fe, 0x118246);
AT(0x118246)
    A7 += 8;
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_eq()) GOTO(0x118370);
AT(0x11824E)
    for (u32 i = 0; i < TEMPLATE_WORDS; i++) mem_write32(A5 - 4 * TEMPLATE_WORDS + 4 * i, FCT_TEMPLATE_A[i]);
    D4 = 0;
AT(0x1182A0)
    push32(DC_CLUT_BANK | ((2 * D4) & 3));
    push32(FCT_BANK_LOW);
    D1 = D4 ? D3 : D2;
    D0 = mem_read32(A6 + DATA_VIDEO_PATH);
    CALL(func_11c3fe, 0x1182BA);
AT(0x1182BA)
    A7 += 8;
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_eq()) GOTO(0x118370);
AT(0x1182C0)
    push32(DC_CLUT_BANK | ((2 * D4 + 1) & 3));
    push32(FCT_BANK_HIGH);
    D1 = D4 ? D3 : D2;
    D0 = mem_read32(A6 + DATA_VIDEO_PATH);
    CALL(func_11c3fe, 0x1182D6);
AT(0x1182D6)
    A7 += 8;
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_eq()) GOTO(0x118370);
AT(0x1182DC)
    test_l(D4);
    if (cc_ne()) GOTO(0x1182EA);
AT(0x1182E0)
    A0 = A5 - 4 * TEMPLATE_WORDS;
    D0 = TEMPLATE_WORDS;
    D1 = D2;
    GOTO(0x118322);
AT(0x1182EA)
    for (u32 i = 0; i < std::size(FCT_TEMPLATE_B_CHANGE); i++) {
        const u32 at = A5 - 4 * TEMPLATE_WORDS + 4 * (3 + i);
        mem_write32(at, mem_read32(at) ^ (FCT_TEMPLATE_B_CHANGE[i] << 24));
    }
    A0 = A5 - 4 * TEMPLATE_WORDS + 12;
    D0 = TEMPLATE_WORDS_B;
    D1 = D3;
AT(0x118322)
    push32(A0);
    push32(D0);
    push32(FCT_TEMPLATE);
    D0 = mem_read32(A6 + DATA_VIDEO_PATH);
    CALL(func_11c470, 0x118334);
AT(0x118334)
    A7 += 12;
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_eq()) GOTO(0x118370);
AT(0x11833C)
    D4 += 1;
    cmp_l(D4, 2);
    if (cc_lt()) LOOP(0x1182A0);
AT(0x118348)
    D0 = 0;
AT(0x118370)
    movem_pop_l(A7, reglist("d2-d4"));
    unlk(A5);
    RTS();
}

// func_118378: find the band of a line. D0 = address of the first band's
// address (an object's +0), D1 = line. The first band in list order with
// first line <= line < first line + count (signed), or 0 with errno 0x2B01
// (0x2A01 for a null D0). A0 = the band.
#define FUNC_118378_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x118378, 2, ESTIMATED)  /* list not 0 -> 0x11838A */ \
    BLOCK(0x11837C, 3, CHOSEN)     /* errno = 0x2A01, D0 = 0, return */ \
    BLOCK(0x11838A, 1, CHOSEN)     /* A0 = the first band */ \
    ENTRY(0x11838E, 2, CHOSEN)     /* none left -> 0x1183C0 */ \
    BLOCK(0x118392, 3, CHOSEN)     /* line below the first -> 0x1183B8 */ \
    BLOCK(0x11839A, 3, CHOSEN)     /* line below first + count -> 0x1183BC */ \
    BLOCK(0x1183B8, 2, CHOSEN)     /* the next band; -> 0x11838E */ \
    BLOCK(0x1183BC, 2, CHOSEN)     /* D0 = the band, return */ \
    BLOCK(0x1183C0, 3, CHOSEN)     /* errno = 0x2B01, D0 = 0, return */
GUEST_FUNCTION(func_118378, FUNC_118378_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_118378_BLOCKS);
AT(0x118378)
    test_l(D0);
    if (cc_ne()) GOTO(0x11838A);
AT(0x11837C)
    guest_set_errno(DISPLAY_BAD_ARGUMENT);
    D0 = 0;
    RTS();
AT(0x11838A)
    A0 = mem_read32(D0);
AT(0x11838E)
    test_l(A0);
    if (cc_eq()) GOTO(0x1183C0);
AT(0x118392)
    D0 = sext_w(mem_read16(A0 + BAND_FIRST_LINE));
    cmp_l(D1, D0);
    if (cc_lt()) GOTO(0x1183B8);
AT(0x11839A)
    D0 += sext_w(mem_read16(A0 + BAND_LINES));
    cmp_l(D1, D0);
    if (cc_lt()) GOTO(0x1183BC);
AT(0x1183B8)
    A0 = mem_read32(A0 + BAND_NEXT);
    LOOP(0x11838E);
AT(0x1183BC)
    D0 = A0;
    RTS();
AT(0x1183C0)
    guest_set_errno(DISPLAY_NO_BAND);
    D0 = 0;
    RTS();
}

// func_1183d2: read the plane words. D0 = DisplayObject, D1 = four longs for
// plane A or 0, stack: four longs for plane B or 0: transparent colour, mask
// colour, DYUV start and mosaic from FCT A at 134 and FCT B at 131. Both
// reads are made; -1 when either failed, else 0. A2 = block, D2 = result.
#define FUNC_1183D2_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x1183D2, 4, ESTIMATED)  /* frame, save D2-D3/A2; object 0 -> 0x1183E6 */ \
    BLOCK(0x1183DE, 3, CHOSEN)     /* A2 = block; not 0 -> 0x1183F2 */ \
    BLOCK(0x1183E6, 3, CHOSEN)     /* errno = 0x2A01, D0 = -1; -> 0x118442 */ \
    BLOCK(0x1183F2, 2, CHOSEN)     /* D2 = 0; no plane-A buffer -> 0x118412 */ \
    BLOCK(0x1183F6, 4, CHOSEN)     /* read FCT A from 134: call 0x11844A */ \
    ENTRY(0x118408, 2, CHOSEN)     /* drop, D2 = result */ \
    BLOCK(0x118412, 2, CHOSEN)     /* no plane-B buffer -> 0x118436 */ \
    BLOCK(0x118418, 4, CHOSEN)     /* read FCT B from 131: call 0x11844A */ \
    ENTRY(0x11842A, 2, CHOSEN)     /* drop; not -1 -> 0x118436 */ \
    BLOCK(0x118432, 1, CHOSEN)     /* D2 = -1 */ \
    BLOCK(0x118436, 1, CHOSEN)     /* D0 = D2 */ \
    BLOCK(0x118442, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_1183d2, FUNC_1183D2_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1183D2_BLOCKS);
AT(0x1183D2)
    link(A5, 0);
    movem_push_l(A7, reglist("d2-d3/a2"));
    D3 = D1;
    test_l(D0);
    if (cc_eq()) GOTO(0x1183E6);
AT(0x1183DE)
    A2 = mem_read32(D0 + OBJ_BLOCK);
    test_l(A2);
    if (cc_ne()) GOTO(0x1183F2);
AT(0x1183E6)
    guest_set_errno(DISPLAY_BAD_ARGUMENT);
    D0 = 0xFFFFFFFF;
    GOTO(0x118442);
AT(0x1183F2)
    D2 = 0;
    test_l(D3);
    if (cc_eq()) GOTO(0x118412);
AT(0x1183F6)
    push32(FCT_PLANE_WORDS_A);
    D1 = D3;
    D0 = mem_read16(A2 + 2);
    CALL(func_11844a, 0x118408);
AT(0x118408)
    A7 += 4;
    D2 = D0;
AT(0x118412)
    test_l(mem_read32(A5 + 8));
    if (cc_eq()) GOTO(0x118436);
AT(0x118418)
    push32(FCT_PLANE_WORDS_B);
    D1 = mem_read32(A5 + 8);
    D0 = mem_read16(A2 + 4);
    CALL(func_11844a, 0x11842A);
AT(0x11842A)
    A7 += 4;
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_ne()) GOTO(0x118436);
AT(0x118432)
    D2 = 0xFFFFFFFF;
AT(0x118436)
    D0 = test_l(D2);
AT(0x118442)
    movem_pop_l(A7, reglist("d2-d3/a2"));
    unlk(A5);
    RTS();
}

// func_11844a: read four FCT instructions. D0 = FCT id, D1 = buffer, stack:
// first index (a signed word). SS_DC function 1 on VIDEO_PATH inside the
// DisplayContext brackets; its result, or -1 with errno 0x2A01 for a null
// buffer. D2 = FCT, then the result; D3 = buffer.
#define FUNC_11844A_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11844A, 5, ESTIMATED)  /* frame, save D2-D3; buffer not 0 -> 0x11845E */ \
    BLOCK(0x118452, 3, CHOSEN)     /* errno = 0x2A01, D0 = -1; -> 0x118490 */ \
    BLOCK(0x11845E, 2, CHOSEN)     /* D0 = VIDEO_PATH; enter: call 0x11BB0C */ \
    ENTRY(0x118466, 5, CHOSEN)     /* read: call 0x11C464 */ \
    ENTRY(0x118478, 3, CHOSEN)     /* drop, D2 = result; leave: call 0x11BB2C */ \
    ENTRY(0x118482, 1, CHOSEN)     /* D0 = D2 */ \
    BLOCK(0x118490, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_11844a, FUNC_11844A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11844A_BLOCKS);
AT(0x11844A)
    link(A5, 0);
    movem_push_l(A7, reglist("d2-d3"));
    D2 = D0;
    D3 = D1;
    test_l(D1);
    if (cc_ne()) GOTO(0x11845E);
AT(0x118452)
    guest_set_errno(DISPLAY_BAD_ARGUMENT);
    D0 = 0xFFFFFFFF;
    GOTO(0x118490);
AT(0x11845E)
    D0 = mem_read32(A6 + DATA_VIDEO_PATH);
    CALL(func_11bb0c, 0x118466);  // enter bracket: the path the context supplies
AT(0x118466)
    push32(D3);
    push32(4);
    push32(sext_w(mem_read16(A5 + 10)));
    D1 = D2;
    CALL(func_11c464, 0x118478);
AT(0x118478)
    A7 += 12;
    D2 = D0;
    CALL(func_11bb2c, 0x118482);  // leave bracket
AT(0x118482)
    D0 = test_l(D2);
AT(0x118490)
    movem_pop_l(A7, reglist("d2-d3"));
    unlk(A5);
    RTS();
}
