// The driver extension's record list: the game's DisplayRequestBlocks as
// pointer records, headed by the current record whose display programs run
// and whose PointerState the field alarm serves. Showing (code 0x4208) pushes
// a record on top, hiding (0x420C) takes the calling path's record out; each
// change is posted to the game (0xFE010000 to the new current record,
// 0xFE020000 to the one covered), and the real driver and the field alarm
// are set up anew for the current record.
//
// A3 is the ExtContext and A5 the status caller's register image throughout;
// the record a routine works on is the image's A0 where it says so.
#include "guest/guest_function.h"
#include "guest/modules/display_services/ext_frame.h"

// func_0f016a: code 0x420C, hide. Finds the path's ExtContext (A2+82 when the
// path has none yet, without storing it) and detaches the path's record.
#define FUNC_0F016A_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F016A, 4, ESTIMATED)  /* save D0/A0/A3; A3 = path +34; set -> 0xF017A */ \
    BLOCK(0x0F0176, 1, ESTIMATED)  /* A3 = A2+82 */ \
    BLOCK(0x0F017A, 1, ESTIMATED)  /* call func_0f0492 */ \
    ENTRY(0x0F017E, 2, ESTIMATED)  /* restore, return */
GUEST_FUNCTION(func_0f016a, FUNC_0F016A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F016A_BLOCKS);
AT(0x0F016A)
    movem_push_l(A7, reglist("d0/a0/a3"));
    A3 = mem_read32(A1 + PATH_EXT_CONTEXT);
    D0 = test_l(A3);
    if (cc_ne()) GOTO(0x0F017A);
AT(0x0F0176)
    A3 = A2 + STATIC_EXT_CONTEXT;
AT(0x0F017A)
    CALL(func_0f0492, 0x0F017E);
AT(0x0F017E)
    movem_pop_l(A7, reglist("d0/a0/a3"));
    RTS();
}

// One status call of the real driver through a call-through; D1 = the code,
// D2 = the function.
static inline void status(u32 code, u32 function) {
    D1 = test_l(code);
    D2 = test_l(function);
}

// func_0f0222: configure the real driver for the record in the image's A0,
// when it is the current record: with option bit 3 the display modes
// (SS_DC 0x0F and 0x13 with bits 2 and 1), with a PointerState the line
// value to the pointer (SS_PT 4) and the cursor (SS_GC 6), then its two FCTs
// (DC_Exec) and the field alarm's restart. The first failure ends it.
#define FUNC_0F0222_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F0222, 4, ESTIMATED)  /* save D2-D4/A0/A1; A1 = record; not current -> 0xF0296 */ \
    BLOCK(0x0F0230, 3, CHOSEN)     /* D3 = 0; option bit 3 clear -> 0xF0264 */ \
    BLOCK(0x0F023A, 6, CHOSEN)     /* SS_DC 0x0F, D3 = option bit 2 */ \
    ENTRY(0x0F024A, 1, CHOSEN)     /* failed -> 0xF029A */ \
    BLOCK(0x0F024C, 6, CHOSEN)     /* SS_DC 0x13, D3 = option bit 1 */ \
    ENTRY(0x0F025C, 1, CHOSEN)     /* failed -> 0xF029A */ \
    BLOCK(0x0F025E, 2, CHOSEN)     /* D3 = D0 with the line value as its low word */ \
    BLOCK(0x0F0264, 2, CHOSEN)     /* no PointerState -> 0xF027E */ \
    BLOCK(0x0F026A, 3, CHOSEN)     /* SS_PT 4 */ \
    ENTRY(0x0F0272, 1, CHOSEN)     /* failed -> 0xF029A */ \
    BLOCK(0x0F0274, 3, CHOSEN)     /* SS_GC 6 */ \
    ENTRY(0x0F027C, 1, CHOSEN)     /* failed -> 0xF029A */ \
    BLOCK(0x0F027E, 5, CHOSEN)     /* DC_Exec with the FCTs at +2 and +4 */ \
    ENTRY(0x0F028E, 1, CHOSEN)     /* failed -> 0xF029A */ \
    BLOCK(0x0F0290, 1, CHOSEN)     /* restart the field alarm */ \
    ENTRY(0x0F0294, 1, CHOSEN)     /* failed -> 0xF029A */ \
    BLOCK(0x0F0296, 1, CHOSEN)     /* clear C */ \
    BLOCK(0x0F029A, 2, CHOSEN)     /* restore, return */
GUEST_FUNCTION(func_0f0222, FUNC_0F0222_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F0222_BLOCKS);
AT(0x0F0222)
    movem_push_l(A7, reglist("d2-d4/a0-a1"));
    A1 = mem_read32(A5 + IMAGE_A0);
    cmp_l(A1, mem_read32(A3 + XC_CURRENT));
    if (cc_ne()) GOTO(0x0F0296);
AT(0x0F0230)
    D3 = test_l(0);
    btst(mem_read8(A1 + PR_OPTIONS), 3);
    if (cc_eq()) GOTO(0x0F0264);
AT(0x0F023A)
    status(SS_DC_CODE, DC_MODE_A);
    D3 = test_l(4);
    set_b(D3, test_b(D3 & mem_read8(A1 + PR_OPTIONS)));
    set_w(D3, lsr_w(D3, 2));
    CALL(func_0f019c, 0x0F024A);
AT(0x0F024A)
    if (cc_cs()) GOTO(0x0F029A);
AT(0x0F024C)
    status(SS_DC_CODE, DC_MODE_B);
    D3 = test_l(2);
    set_b(D3, test_b(D3 & mem_read8(A1 + PR_OPTIONS)));
    set_w(D3, lsr_w(D3, 1));
    CALL(func_0f019c, 0x0F025C);
AT(0x0F025C)
    if (cc_cs()) GOTO(0x0F029A);
AT(0x0F025E)
    D3 = test_l(D0);
    set_w(D3, test_w(mem_read16(A1 + PR_LINE_VALUE)));
AT(0x0F0264)
    test_l(mem_read32(A1 + PR_POINTER_STATE));
    if (cc_eq()) GOTO(0x0F027E);
AT(0x0F026A)
    status(SS_PT_CODE, PT_LINE);
    CALL(func_0f01c6, 0x0F0272);
AT(0x0F0272)
    if (cc_cs()) GOTO(0x0F029A);
AT(0x0F0274)
    status(SS_GC_CODE, GC_LINE);
    CALL(func_0f01f0, 0x0F027C);
AT(0x0F027C)
    if (cc_cs()) GOTO(0x0F029A);
AT(0x0F027E)
    status(SS_DC_CODE, DC_EXEC);
    set_w(D3, test_w(mem_read16(A1 + PR_FCT_A)));
    set_w(D4, test_w(mem_read16(A1 + PR_FCT_B)));
    CALL(func_0f019c, 0x0F028E);
AT(0x0F028E)
    if (cc_cs()) GOTO(0x0F029A);
AT(0x0F0290)
    CALL(func_0f05a6, 0x0F0294);
AT(0x0F0294)
    if (cc_cs()) GOTO(0x0F029A);
AT(0x0F0296)
    g_cpu.c = 0;
AT(0x0F029A)
    movem_pop_l(A7, reglist("d2-d4/a0-a1"));
    RTS();
}

// func_0f02c4: code 0x4208, show: the record R in the image's A0 becomes the
// current record, owned by the calling path (A1). A current record that no
// longer validates drops the whole list; a valid one is covered by R (R is
// first switched off wherever it stands). Then 0xFE020000 goes to the record
// below R, the driver is configured for R, and 0xFE010000 goes to R. The
// current, attached record shown again changes nothing.
#define FUNC_0F02C4_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F02C4, 5, ESTIMATED)  /* save D2/D3/A1-A3; D3 = path; A2 = R; not current -> 0xF02DC */ \
    BLOCK(0x0F02D4, 2, CHOSEN)     /* attached -> 0xF033C */ \
    BLOCK(0x0F02DC, 3, CHOSEN)     /* A0 = current record; none -> 0xF0304 */ \
    BLOCK(0x0F02E4, 1, CHOSEN)     /* validate it */ \
    ENTRY(0x0F02E8, 1, CHOSEN)     /* valid -> 0xF02F0 */ \
    BLOCK(0x0F02EA, 1, CHOSEN)     /* forget it (drops the list) */ \
    ENTRY(0x0F02EE, 1, CHOSEN)     /* -> 0xF0304 */ \
    BLOCK(0x0F02F0, 1, CHOSEN)     /* switch R off */ \
    ENTRY(0x0F02F4, 3, CHOSEN)     /* A0 = current record; none -> 0xF0304 */ \
    BLOCK(0x0F02FC, 2, CHOSEN)     /* R goes on top of it */ \
    BLOCK(0x0F0304, 9, CHOSEN)     /* R current: owner, stamp, attached, path; below none -> 0xF032E */ \
    BLOCK(0x0F0328, 1, CHOSEN)     /* post 0xFE020000 to the record below */ \
    ENTRY(0x0F032C, 1, CHOSEN)     /* failed -> 0xF0340 */ \
    BLOCK(0x0F032E, 1, CHOSEN)     /* configure the driver */ \
    ENTRY(0x0F0332, 1, CHOSEN)     /* failed -> 0xF0340 */ \
    BLOCK(0x0F0334, 2, CHOSEN)     /* post 0xFE010000 to R */ \
    ENTRY(0x0F033A, 1, CHOSEN)     /* failed -> 0xF0340 */ \
    BLOCK(0x0F033C, 1, CHOSEN)     /* clear C */ \
    BLOCK(0x0F0340, 2, CHOSEN)     /* restore, return */
GUEST_FUNCTION(func_0f02c4, FUNC_0F02C4_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F02C4_BLOCKS);
AT(0x0F02C4)
    movem_push_l(A7, reglist("d2-d3/a1-a3"));
    D3 = test_l(A1);
    A2 = mem_read32(A5 + IMAGE_A0);
    cmp_l(A2, mem_read32(A3 + XC_CURRENT));
    if (cc_ne()) GOTO(0x0F02DC);
AT(0x0F02D4)
    btst(mem_read8(A2 + PR_OPTIONS), 0);
    if (cc_ne()) GOTO(0x0F033C);
AT(0x0F02DC)
    A0 = mem_read32(A3 + XC_CURRENT);
    D2 = test_l(A0);
    if (cc_eq()) GOTO(0x0F0304);
AT(0x0F02E4)
    CALL(func_0f0500, 0x0F02E8);
AT(0x0F02E8)
    if (cc_cc()) GOTO(0x0F02F0);
AT(0x0F02EA)
    CALL(func_0f0552, 0x0F02EE);
AT(0x0F02EE)
    GOTO(0x0F0304);
AT(0x0F02F0)
    CALL(func_0f03e6, 0x0F02F4);
AT(0x0F02F4)
    A0 = mem_read32(A3 + XC_CURRENT);
    D2 = test_l(A0);
    if (cc_eq()) GOTO(0x0F0304);
AT(0x0F02FC)
    mem_write32(A0 + PR_PREVIOUS, test_l(A2));
    mem_write32(A2 + PR_NEXT, test_l(A0));
AT(0x0F0304)
    mem_write32(A3 + XC_CURRENT, test_l(A2));
    A0 = mem_read32(A2 + PR_OWNER);
    mem_write32(A3 + XC_OWNER, test_l(A0));
    mem_write32(A3 + XC_OWNER_STAMP, test_l(mem_read32(A0 + PD_STAMP)));
    mem_write8(A2 + PR_OPTIONS, bset(mem_read8(A2 + PR_OPTIONS), 0));
    mem_write32(A2 + PR_OWNER_PATH, test_l(D3));
    A0 = mem_read32(A2 + PR_NEXT);
    D2 = test_l(A0);
    if (cc_eq()) GOTO(0x0F032E);
AT(0x0F0328)
    CALL(func_0f0364, 0x0F032C);
AT(0x0F032C)
    if (cc_cs()) GOTO(0x0F0340);
AT(0x0F032E)
    CALL(func_0f0222, 0x0F0332);
AT(0x0F0332)
    if (cc_cs()) GOTO(0x0F0340);
AT(0x0F0334)
    A0 = A2;
    CALL(func_0f034e, 0x0F033A);
AT(0x0F033A)
    if (cc_cs()) GOTO(0x0F0340);
AT(0x0F033C)
    g_cpu.c = 0;
AT(0x0F0340)
    movem_pop_l(A7, reglist("d2-d3/a1-a3"));
    RTS();
}

// func_0f034e and func_0f0364: post 0xFE010000 (routine +22, data +26) or
// 0xFE020000 (+30, +34) for the record at A0 through its queue's tail writer
// with the caller's A6 (image +56). A routine of 0 posts nothing. A busy
// queue gets the fallback call instead and fails with 0x3302; a writer's
// non-zero answer (queue full) fails with that value. Both end in one tail.
#define FUNC_0F034E_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F034E, 3, ESTIMATED)  /* save A1/A6; D1 = routine; none -> 0xF03A4 */ \
    BLOCK(0x0F0358, 3, CHOSEN)     /* D0 = 0xFE010000; push the data -> 0xF0378 */
GUEST_FUNCTION(func_0f034e, FUNC_0F034E_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F034E_BLOCKS);
AT(0x0F034E)
    movem_push_l(A7, reglist("a1/a6"));
    D1 = test_l(mem_read32(A0 + PR_SHOWN));
    if (cc_eq()) JUMP_AT(func_0f0364, 0x0F03A4);
AT(0x0F0358)
    D0 = test_l(MSG_SHOWN);
    push32(test_l(mem_read32(A0 + PR_SHOWN + 4)));
    JUMP_AT(func_0f0364, 0x0F0378);
}

#define FUNC_0F0364_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F0364, 3, ESTIMATED)  /* save A1/A6; D1 = routine; none -> 0xF03A4 */ \
    BLOCK(0x0F036E, 2, CHOSEN)     /* D0 = 0xFE020000; push the data */ \
    ENTRY(0x0F0378, 3, ESTIMATED)  /* A1 = busy word; free -> 0xF038E */ \
    BLOCK(0x0F0380, 1, CHOSEN)     /* call the fallback */ \
    ENTRY(0x0F0382, 3, CHOSEN)     /* D1 = 0x3302, set C -> 0xF03A2 */ \
    BLOCK(0x0F038E, 3, CHOSEN)     /* A6 = the caller's; call the tail writer */ \
    ENTRY(0x0F0398, 2, CHOSEN)     /* queued -> 0xF03A2 */ \
    BLOCK(0x0F039C, 2, CHOSEN)     /* D1 = its answer, set C */ \
    BLOCK(0x0F03A2, 1, CHOSEN)     /* drop the data */ \
    ENTRY(0x0F03A4, 2, CHOSEN)     /* restore, return */
GUEST_FUNCTION(func_0f0364, FUNC_0F0364_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F0364_BLOCKS);
AT(0x0F0364)
    movem_push_l(A7, reglist("a1/a6"));
    D1 = test_l(mem_read32(A0 + PR_COVERED));
    if (cc_eq()) GOTO(0x0F03A4);
AT(0x0F036E)
    D0 = test_l(MSG_COVERED);
    push32(test_l(mem_read32(A0 + PR_COVERED + 4)));
AT(0x0F0378)
    A1 = mem_read32(A0 + PR_QUEUE_BUSY);
    test_w(mem_read16(A1));
    if (cc_eq()) GOTO(0x0F038E);
AT(0x0F0380)
    CALL(func_0f03ac, 0x0F0382);
AT(0x0F0382)
    D1 = test_l(ERR_QUEUE_BUSY);
    g_cpu.c = 1;
    GOTO(0x0F03A2);
AT(0x0F038E)
    A6 = mem_read32(A5 + IMAGE_A6);
    A1 = mem_read32(A0 + PR_TAIL_WRITER);
    CALL_PTR(A1, 0x0F0398);
AT(0x0F0398)
    test_l(D0);
    if (cc_eq()) GOTO(0x0F03A2);
AT(0x0F039C)
    D1 = test_l(D0);
    g_cpu.c = 1;
AT(0x0F03A2)
    A7 += 4;
AT(0x0F03A4)
    movem_pop_l(A7, reglist("a1/a6"));
    RTS();
}

// func_0f03ac: the busy fallback: the record's +38 is called directly with
// D0 = 0xFE040000 and D1 = its +42, or the message code when that is 0.
#define FUNC_0F03AC_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F03AC, 4, ESTIMATED)  /* save D0/D1/A1/A6; A1 = fallback; none -> 0xF03CC */ \
    BLOCK(0x0F03B8, 2, CHOSEN)     /* D1 = its data; set -> 0xF03C0 */ \
    BLOCK(0x0F03BE, 1, CHOSEN)     /* D1 = the code */ \
    BLOCK(0x0F03C0, 3, CHOSEN)     /* D0 = 0xFE040000; A6 = the caller's; call */ \
    ENTRY(0x0F03CC, 2, CHOSEN)     /* restore, return */
GUEST_FUNCTION(func_0f03ac, FUNC_0F03AC_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F03AC_BLOCKS);
AT(0x0F03AC)
    movem_push_l(A7, reglist("d0-d1/a1/a6"));
    A1 = mem_read32(A0 + PR_FALLBACK);
    D1 = test_l(A1);
    if (cc_eq()) GOTO(0x0F03CC);
AT(0x0F03B8)
    D1 = test_l(mem_read32(A0 + PR_FALLBACK_DATA));
    if (cc_ne()) GOTO(0x0F03C0);
AT(0x0F03BE)
    D1 = test_l(D0);
AT(0x0F03C0)
    D0 = test_l(MSG_QUEUE_BUSY);
    A6 = mem_read32(A5 + IMAGE_A6);
    CALL_PTR(A1, 0x0F03CC);
AT(0x0F03CC)
    movem_pop_l(A7, reglist("d0-d1/a1/a6"));
    RTS();
}

// func_0f03e6: switch off the record R in the image's A0. Not current: it
// only leaves the list. Current: it gets 0xFE020000 first (a failed post
// leaves the list alone), leaves, and the record below gets the driver and
// 0xFE010000; with none left the alarm restarts without a record and no FCT
// runs on either plane. Then R is detached (bit 0 of +1 and +10 cleared).
#define FUNC_0F03E6_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F03E6, 3, ESTIMATED)  /* save D2-D4/A1-A3; empty list -> 0xF044C */ \
    BLOCK(0x0F03F2, 3, CHOSEN)     /* A2 = R; current -> 0xF0400 */ \
    BLOCK(0x0F03FC, 1, CHOSEN)     /* unlink R */ \
    ENTRY(0x0F03FE, 1, CHOSEN)     /* -> 0xF0444 */ \
    BLOCK(0x0F0400, 2, CHOSEN)     /* post 0xFE020000 to R */ \
    ENTRY(0x0F0406, 1, CHOSEN)     /* failed -> 0xF044C */ \
    BLOCK(0x0F0408, 1, CHOSEN)     /* unlink R */ \
    ENTRY(0x0F040A, 2, CHOSEN)     /* image A0 = the new current record; none -> 0xF0426 */ \
    BLOCK(0x0F0412, 1, CHOSEN)     /* configure the driver for it */ \
    ENTRY(0x0F0416, 1, CHOSEN)     /* failed -> 0xF044C */ \
    BLOCK(0x0F0418, 3, CHOSEN)     /* image A0 = R; post 0xFE010000 to the new one */ \
    ENTRY(0x0F0424, 1, CHOSEN)     /* failed -> 0xF044C */ \
    BLOCK(0x0F0426, 2, CHOSEN)     /* list not empty -> 0xF0444 */ \
    BLOCK(0x0F042C, 2, CHOSEN)     /* image A0 = R; restart the alarm */ \
    ENTRY(0x0F0434, 1, CHOSEN)     /* failed -> 0xF044C */ \
    BLOCK(0x0F0436, 5, CHOSEN)     /* DC_Exec with FCT 0 on both planes */ \
    ENTRY(0x0F0442, 1, CHOSEN)     /* failed -> 0xF044C */ \
    BLOCK(0x0F0444, 2, CHOSEN)     /* R: bit 0 of +1 and +10 cleared */ \
    BLOCK(0x0F044C, 2, CHOSEN)     /* restore, return */
GUEST_FUNCTION(func_0f03e6, FUNC_0F03E6_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F03E6_BLOCKS);
AT(0x0F03E6)
    movem_push_l(A7, reglist("d2-d4/a1-a3"));
    test_l(mem_read32(A3 + XC_CURRENT));
    if (cc_eq()) GOTO(0x0F044C);
AT(0x0F03F2)
    A2 = mem_read32(A5 + IMAGE_A0);
    cmp_l(A2, mem_read32(A3 + XC_CURRENT));
    if (cc_eq()) GOTO(0x0F0400);
AT(0x0F03FC)
    CALL(func_0f045a, 0x0F03FE);
AT(0x0F03FE)
    GOTO(0x0F0444);
AT(0x0F0400)
    A0 = A2;
    CALL(func_0f0364, 0x0F0406);
AT(0x0F0406)
    if (cc_cs()) GOTO(0x0F044C);
AT(0x0F0408)
    CALL(func_0f045a, 0x0F040A);
AT(0x0F040A)
    mem_write32(A5 + IMAGE_A0, test_l(mem_read32(A3 + XC_CURRENT)));
    if (cc_eq()) GOTO(0x0F0426);
AT(0x0F0412)
    CALL(func_0f0222, 0x0F0416);
AT(0x0F0416)
    if (cc_cs()) GOTO(0x0F044C);
AT(0x0F0418)
    mem_write32(A5 + IMAGE_A0, test_l(A2));
    A0 = mem_read32(A3 + XC_CURRENT);
    CALL(func_0f034e, 0x0F0424);
AT(0x0F0424)
    if (cc_cs()) GOTO(0x0F044C);
AT(0x0F0426)
    test_l(mem_read32(A3 + XC_CURRENT));
    if (cc_ne()) GOTO(0x0F0444);
AT(0x0F042C)
    mem_write32(A5 + IMAGE_A0, test_l(A2));
    CALL(func_0f05a6, 0x0F0434);
AT(0x0F0434)
    if (cc_cs()) GOTO(0x0F044C);
AT(0x0F0436)
    status(SS_DC_CODE, DC_EXEC);
    D3 = test_l(0);
    D4 = test_l(0);
    CALL(func_0f019c, 0x0F0442);
AT(0x0F0442)
    if (cc_cs()) GOTO(0x0F044C);
AT(0x0F0444)
    mem_write16(A2 + PR_FLAGS, test_w(mem_read16(A2 + PR_FLAGS) & 0xFFFE));
    mem_write32(A2 + PR_OWNER_PATH, test_l(0));
AT(0x0F044C)
    movem_pop_l(A7, reglist("d2-d4/a1-a3"));
    RTS();
}

// func_0f045a: unlink the record at A2: its neighbours are joined (a record
// on top with no previous link hands the head to the one below), and both
// its links are cleared. Returns Z set and C clear; A0 is used.
#define FUNC_0F045A_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F045A, 2, ESTIMATED)  /* a previous record -> 0xF046E */ \
    BLOCK(0x0F0460, 2, CHOSEN)     /* not the head -> 0xF0478 */ \
    BLOCK(0x0F0466, 2, CHOSEN)     /* head = next -> 0xF0478 */ \
    BLOCK(0x0F046E, 2, CHOSEN)     /* previous's next = next */ \
    BLOCK(0x0F0478, 2, CHOSEN)     /* no next -> 0xF0488 */ \
    BLOCK(0x0F047E, 2, CHOSEN)     /* next's previous = previous */ \
    BLOCK(0x0F0488, 3, CHOSEN)     /* clear both links, return */
GUEST_FUNCTION(func_0f045a, FUNC_0F045A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F045A_BLOCKS);
AT(0x0F045A)
    test_l(mem_read32(A2 + PR_PREVIOUS));
    if (cc_ne()) GOTO(0x0F046E);
AT(0x0F0460)
    cmp_l(A2, mem_read32(A3 + XC_CURRENT));
    if (cc_ne()) GOTO(0x0F0478);
AT(0x0F0466)
    mem_write32(A3 + XC_CURRENT, test_l(mem_read32(A2 + PR_NEXT)));
    GOTO(0x0F0478);
AT(0x0F046E)
    A0 = mem_read32(A2 + PR_PREVIOUS);
    mem_write32(A0 + PR_NEXT, test_l(mem_read32(A2 + PR_NEXT)));
AT(0x0F0478)
    test_l(mem_read32(A2 + PR_NEXT));
    if (cc_eq()) GOTO(0x0F0488);
AT(0x0F047E)
    A0 = mem_read32(A2 + PR_NEXT);
    mem_write32(A0 + PR_PREVIOUS, test_l(mem_read32(A2 + PR_PREVIOUS)));
AT(0x0F0488)
    mem_write32(A2 + PR_NEXT, test_l(0));
    mem_write32(A2 + PR_PREVIOUS, test_l(0));
    RTS();
}

// func_0f0492: detach the first record, from the head, that the calling path
// (A1) owns. An emptied list clears the owner fields and restarts the alarm
// without a record; a new current record gets 0xFE010000 and the driver. The
// detached record keeps its attachment and gets no 0xFE020000.
#define FUNC_0F0492_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F0492, 4, ESTIMATED)  /* save D2/D3/A1/A2; D2 = path; D3 = A2 = current */ \
    ENTRY(0x0F049E, 2, CHOSEN)     /* end of the list -> 0xF04B2 */ \
    BLOCK(0x0F04A4, 2, CHOSEN)     /* another owner -> 0xF04AC */ \
    BLOCK(0x0F04AA, 1, CHOSEN)     /* unlink it */ \
    ENTRY(0x0F04AC, 2, CHOSEN)     /* A2 = next -> 0xF049E */ \
    BLOCK(0x0F04B2, 2, CHOSEN)     /* list not empty -> 0xF04C6 */ \
    BLOCK(0x0F04B8, 3, CHOSEN)     /* owner fields 0; restart the alarm */ \
    ENTRY(0x0F04C4, 1, CHOSEN)     /* -> 0xF04EA */ \
    BLOCK(0x0F04C6, 2, CHOSEN)     /* same current record -> 0xF04EA */ \
    BLOCK(0x0F04CC, 2, CHOSEN)     /* post 0xFE010000 to the new one */ \
    ENTRY(0x0F04D4, 1, CHOSEN)     /* failed -> 0xF04EE */ \
    BLOCK(0x0F04D6, 3, CHOSEN)     /* keep image A0; image A0 = new; configure */ \
    ENTRY(0x0F04E4, 1, CHOSEN)     /* failed -> 0xF04EE */ \
    BLOCK(0x0F04E6, 1, CHOSEN)     /* image A0 back */ \
    BLOCK(0x0F04EA, 1, CHOSEN)     /* clear C */ \
    BLOCK(0x0F04EE, 2, CHOSEN)     /* restore, return */
GUEST_FUNCTION(func_0f0492, FUNC_0F0492_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F0492_BLOCKS);
AT(0x0F0492)
    movem_push_l(A7, reglist("d2-d3/a1-a2"));
    D2 = test_l(A1);
    D3 = test_l(mem_read32(A3 + XC_CURRENT));
    A2 = D3;
AT(0x0F049E)
    cmp_l(A2, 0);
    if (cc_eq()) GOTO(0x0F04B2);
AT(0x0F04A4)
    cmp_l(D2, mem_read32(A2 + PR_OWNER_PATH));
    if (cc_ne()) GOTO(0x0F04AC);
AT(0x0F04AA)
    CALL(func_0f045a, 0x0F04AC);
AT(0x0F04AC)
    A2 = mem_read32(A2 + PR_NEXT);
    LOOP(0x0F049E);
AT(0x0F04B2)
    test_l(mem_read32(A3 + XC_CURRENT));
    if (cc_ne()) GOTO(0x0F04C6);
AT(0x0F04B8)
    mem_write32(A3 + XC_OWNER, test_l(0));
    mem_write32(A3 + XC_OWNER_STAMP, test_l(0));
    CALL(func_0f05a6, 0x0F04C4);
AT(0x0F04C4)
    GOTO(0x0F04EA);
AT(0x0F04C6)
    cmp_l(D3, mem_read32(A3 + XC_CURRENT));
    if (cc_eq()) GOTO(0x0F04EA);
AT(0x0F04CC)
    A0 = mem_read32(A3 + XC_CURRENT);
    CALL(func_0f034e, 0x0F04D4);
AT(0x0F04D4)
    if (cc_cs()) GOTO(0x0F04EE);
AT(0x0F04D6)
    D3 = test_l(mem_read32(A5 + IMAGE_A0));
    mem_write32(A5 + IMAGE_A0, test_l(mem_read32(A3 + XC_CURRENT)));
    CALL(func_0f0222, 0x0F04E4);
AT(0x0F04E4)
    if (cc_cs()) GOTO(0x0F04EE);
AT(0x0F04E6)
    mem_write32(A5 + IMAGE_A0, test_l(D3));
AT(0x0F04EA)
    g_cpu.c = 0;
AT(0x0F04EE)
    movem_pop_l(A7, reglist("d2-d3/a1-a2"));
    RTS();
}

// func_0f0500: validate the record at A0: error 0x3303 (in D1) for no record,
// for the current record whose owner's +704 has changed since it became
// current, for no owner, or for an owner whose state byte has bit 0 or 1 set.
#define FUNC_0F0500_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F0500, 3, ESTIMATED)  /* save A1; no record -> 0xF0532 */ \
    BLOCK(0x0F0508, 2, CHOSEN)     /* not current -> 0xF051C */ \
    BLOCK(0x0F050E, 4, CHOSEN)     /* owner's stamp changed -> 0xF0532 */ \
    BLOCK(0x0F051C, 3, CHOSEN)     /* A1 = owner; none -> 0xF0532 */ \
    BLOCK(0x0F0526, 3, CHOSEN)     /* owner gone -> 0xF0532 */ \
    BLOCK(0x0F052E, 2, CHOSEN)     /* restore A1, return (C clear) */ \
    BLOCK(0x0F0532, 4, CHOSEN)     /* D1 = 0x3303; restore A1; set C; return */
GUEST_FUNCTION(func_0f0500, FUNC_0F0500_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F0500_BLOCKS);
AT(0x0F0500)
    push32(A1);
    cmp_l(A0, 0);
    if (cc_eq()) GOTO(0x0F0532);
AT(0x0F0508)
    cmp_l(A0, mem_read32(A3 + XC_CURRENT));
    if (cc_ne()) GOTO(0x0F051C);
AT(0x0F050E)
    A1 = mem_read32(A3 + XC_OWNER);
    D1 = test_l(mem_read32(A1 + PD_STAMP));
    cmp_l(D1, mem_read32(A3 + XC_OWNER_STAMP));
    if (cc_ne()) GOTO(0x0F0532);
AT(0x0F051C)
    A1 = mem_read32(A0 + PR_OWNER);
    cmp_l(A1, 0);
    if (cc_eq()) GOTO(0x0F0532);
AT(0x0F0526)
    D1 = test_l(3);
    set_b(D1, test_b(D1 & mem_read8(A1 + PD_STATE)));
    if (cc_ne()) GOTO(0x0F0532);
AT(0x0F052E)
    A1 = pop32();
    RTS();
AT(0x0F0532)
    D1 = test_l(ERR_RECORD);
    A1 = pop32();
    g_cpu.c = 1;
    RTS();
}

// func_0f0552: forget the record at A0. The current record drops the whole
// list (its members keep their links) and restarts the alarm; any other
// record is only cut from the current record's links.
#define FUNC_0F0552_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F0552, 3, ESTIMATED)  /* save A1; no record -> 0xF0588 */ \
    BLOCK(0x0F055A, 2, CHOSEN)     /* not current -> 0xF0570 */ \
    BLOCK(0x0F0560, 4, CHOSEN)     /* current, owner, stamp := 0; restart the alarm */ \
    ENTRY(0x0F056E, 1, CHOSEN)     /* -> 0xF0588 */ \
    BLOCK(0x0F0570, 3, CHOSEN)     /* A1 = current; not its previous -> 0xF057E */ \
    BLOCK(0x0F057A, 1, CHOSEN)     /* clear its previous */ \
    BLOCK(0x0F057E, 2, CHOSEN)     /* not its next -> 0xF0588 */ \
    BLOCK(0x0F0584, 1, CHOSEN)     /* clear its next */ \
    BLOCK(0x0F0588, 2, CHOSEN)     /* restore A1, return */
GUEST_FUNCTION(func_0f0552, FUNC_0F0552_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F0552_BLOCKS);
AT(0x0F0552)
    push32(A1);
    cmp_l(A0, 0);
    if (cc_eq()) GOTO(0x0F0588);
AT(0x0F055A)
    cmp_l(A0, mem_read32(A3 + XC_CURRENT));
    if (cc_ne()) GOTO(0x0F0570);
AT(0x0F0560)
    mem_write32(A3 + XC_CURRENT, test_l(0));
    mem_write32(A3 + XC_OWNER, test_l(0));
    mem_write32(A3 + XC_OWNER_STAMP, test_l(0));
    CALL(func_0f05a6, 0x0F056E);
AT(0x0F056E)
    GOTO(0x0F0588);
AT(0x0F0570)
    A1 = mem_read32(A3 + XC_CURRENT);
    cmp_l(A0, mem_read32(A1 + PR_PREVIOUS));
    if (cc_ne()) GOTO(0x0F057E);
AT(0x0F057A)
    mem_write32(A1 + PR_PREVIOUS, test_l(0));
AT(0x0F057E)
    cmp_l(A0, mem_read32(A1 + PR_NEXT));
    if (cc_ne()) GOTO(0x0F0588);
AT(0x0F0584)
    mem_write32(A1 + PR_NEXT, test_l(0));
AT(0x0F0588)
    A1 = pop32();
    RTS();
}

// func_0f05a6: restart the field alarm for the current record: a running
// alarm is deleted (error 225 counts as done); with no current record, or
// one without a PointerState, the cursor is hidden and no alarm runs;
// otherwise the record's queue writers and A6 are copied, the alarm is
// created for func_0f065a and the idle countdown starts from its +80.
#define FUNC_0F05A6_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F05A6, 3, ESTIMATED)  /* save D2-D4/A0; no alarm -> 0xF05C4 */ \
    BLOCK(0x0F05B2, 1, CHOSEN)     /* delete it */ \
    ENTRY(0x0F05B6, 1, CHOSEN)     /* deleted -> 0xF05BE */ \
    BLOCK(0x0F05B8, 2, CHOSEN)     /* not 225 -> 0xF0616 */ \
    BLOCK(0x0F05BE, 1, CHOSEN)     /* the alarm no longer runs */ \
    BLOCK(0x0F05C4, 3, CHOSEN)     /* A0 = current; none -> 0xF0608 */ \
    BLOCK(0x0F05CE, 5, CHOSEN)     /* copy writers and A6; no PointerState -> 0xF0608 */ \
    BLOCK(0x0F05E6, 4, CHOSEN)     /* D3 = its +64; create the alarm for 0xF065A */ \
    ENTRY(0x0F05F8, 1, CHOSEN)     /* failed -> 0xF061A */ \
    BLOCK(0x0F05FA, 3, CHOSEN)     /* the alarm runs; idle count = +80 -> 0xF061A */ \
    BLOCK(0x0F0608, 3, CHOSEN)     /* hide the cursor */ \
    ENTRY(0x0F0610, 2, CHOSEN)     /* clear C -> 0xF061A */ \
    BLOCK(0x0F0616, 1, CHOSEN)     /* set C */ \
    BLOCK(0x0F061A, 2, CHOSEN)     /* restore, return */
GUEST_FUNCTION(func_0f05a6, FUNC_0F05A6_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F05A6_BLOCKS);
AT(0x0F05A6)
    movem_push_l(A7, reglist("d2-d4/a0"));
    btst(mem_read8(A3 + XC_STATE), XC_ALARM_RUNS);
    if (cc_eq()) GOTO(0x0F05C4);
AT(0x0F05B2)
    CALL(func_0f0d64, 0x0F05B6);
AT(0x0F05B6)
    if (cc_cc()) GOTO(0x0F05BE);
AT(0x0F05B8)
    cmp_w(D1, ERR_NO_ALARM);
    if (cc_ne()) GOTO(0x0F0616);
AT(0x0F05BE)
    mem_write8(A3 + XC_STATE, bclr(mem_read8(A3 + XC_STATE), XC_ALARM_RUNS));
AT(0x0F05C4)
    A0 = mem_read32(A3 + XC_CURRENT);
    cmp_l(A0, 0);
    if (cc_eq()) GOTO(0x0F0608);
AT(0x0F05CE)
    mem_write32(A3 + XC_TAIL_WRITER, test_l(mem_read32(A0 + PR_TAIL_WRITER)));
    mem_write32(A3 + XC_HEAD_WRITER, test_l(mem_read32(A0 + PR_HEAD_WRITER)));
    mem_write32(A3 + XC_GAME_A6, test_l(mem_read32(A0 + PR_GAME_A6)));
    test_l(mem_read32(A0 + PR_POINTER_STATE));
    if (cc_eq()) GOTO(0x0F0608);
AT(0x0F05E6)
    A1 = mem_read32(A0 + PR_POINTER_STATE);
    D3 = test_l(mem_read32(A1 + PS_ALARM_D3));
    A1 = EXT_FIELD_ALARM_ROUTINE;
    CALL(func_0f0d1e, 0x0F05F8);
AT(0x0F05F8)
    if (cc_cs()) GOTO(0x0F061A);
AT(0x0F05FA)
    mem_write8(A3 + XC_STATE, bset(mem_read8(A3 + XC_STATE), XC_ALARM_RUNS));
    mem_write32(A3 + XC_IDLE_COUNT, test_l(mem_read32(A0 + PR_IDLE_START)));
    GOTO(0x0F061A);
AT(0x0F0608)
    status(SS_GC_CODE, GC_HIDE);
    CALL(func_0f01f0, 0x0F0610);
AT(0x0F0610)
    g_cpu.c = 0;
    GOTO(0x0F061A);
AT(0x0F0616)
    g_cpu.c = 1;
AT(0x0F061A)
    movem_pop_l(A7, reglist("d2-d4/a0"));
    RTS();
}

// func_0f0d1e: create the cyclic field alarm (routine A1, one video field,
// its image at context +8 with A0 = the current record and A3 = the
// context) as the system process's, so it outlives the calling process;
// the caller's process is current again before the result is looked at.
#define FUNC_0F0D1E_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F0D1E, 12, ESTIMATED)  /* save D2/A0/A2; system process current; fill the image; F$Alarm */ \
    ENTRY(0x0F0D4E, 4, ESTIMATED)   /* caller's process back, flags kept; failed -> 0xF0D5C */ \
    BLOCK(0x0F0D58, 1, CHOSEN)      /* context +4 = the id */ \
    BLOCK(0x0F0D5C, 2, CHOSEN)      /* restore, return */
GUEST_FUNCTION(func_0f0d1e, FUNC_0F0D1E_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F0D1E_BLOCKS);
AT(0x0F0D1E)
    movem_push_l(A7, reglist("d2/a0/a2"));
    A2 = mem_read32(A6 + GLOBALS_PROCESS);
    mem_write32(A6 + GLOBALS_PROCESS, test_l(mem_read32(A6 + GLOBALS_SYSTEM_PROCESS)));
    A0 = mem_read32(A3 + XC_ALARM_IMAGE);
    mem_write32(A0 + IMG_ROUTINE, test_l(A1));
    mem_write16(A0 + IMG_SR, test_w(IMG_SUPERVISOR));
    mem_write32(A0 + IMG_A0, test_l(mem_read32(A3 + XC_CURRENT)));
    mem_write32(A0 + IMG_A3, test_l(A3));
    D0 = test_l(0);
    D2 = test_l(0);
    D1 = test_l(ALARM_CYCLIC);
    TRAP0(F_ALARM, 0x0F0D4E);
AT(0x0F0D4E)
    push16(cpu_get_sr());
    mem_write32(A6 + GLOBALS_PROCESS, test_l(A2));
    cpu_set_ccr(pop16());
    if (cc_cs()) GOTO(0x0F0D5C);
AT(0x0F0D58)
    mem_write32(A3 + XC_ALARM_ID, test_l(D0));
AT(0x0F0D5C)
    movem_pop_l(A7, reglist("d2/a0/a2"));
    RTS();
}

// func_0f0d64: delete the field alarm whose id is at context +4 (an id of 0
// deletes every system alarm), under the system process like the create.
#define FUNC_0F0D64_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F0D64, 7, ESTIMATED)  /* save D2/A2; system process current; F$Alarm delete */ \
    ENTRY(0x0F0D7E, 4, ESTIMATED)  /* caller's process back, flags kept; failed -> 0xF0D8C */ \
    BLOCK(0x0F0D88, 1, CHOSEN)     /* context +4 = 0 */ \
    BLOCK(0x0F0D8C, 2, CHOSEN)     /* restore, return */
GUEST_FUNCTION(func_0f0d64, FUNC_0F0D64_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F0D64_BLOCKS);
AT(0x0F0D64)
    movem_push_l(A7, reglist("d2/a2"));
    A2 = mem_read32(A6 + GLOBALS_PROCESS);
    mem_write32(A6 + GLOBALS_PROCESS, test_l(mem_read32(A6 + GLOBALS_SYSTEM_PROCESS)));
    D1 = test_l(0);
    D2 = test_l(0);
    D0 = test_l(mem_read32(A3 + XC_ALARM_ID));
    TRAP0(F_ALARM, 0x0F0D7E);
AT(0x0F0D7E)
    push16(cpu_get_sr());
    mem_write32(A6 + GLOBALS_PROCESS, test_l(A2));
    cpu_set_ccr(pop16());
    if (cc_cs()) GOTO(0x0F0D8C);
AT(0x0F0D88)
    mem_write32(A3 + XC_ALARM_ID, test_l(0));
AT(0x0F0D8C)
    movem_pop_l(A7, reglist("d2/a2"));
    RTS();
}
