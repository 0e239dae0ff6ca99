// The DisplayRequestBlock of a display object: its size, set-up and fill,
// the object's two FCT ids, the reset before the object's memory goes, and
// with OBJF_MESSAGES the PointerState behind it: the pointer limits (from
// the csd file, or given) and the ring of PointerEventRecords the
// extension's field alarm takes its records from.
//
//   block + 0     94 bytes   the request block (RB_*)
//   block + 94   134 bytes   PointerState, a copy of the data area's template
//   block + 228  26 x (last index + 1)   PointerEventRecords; the last index
//                            is the message queue's capacity
//
// The field alarm reads the limits once a video field, in whatever process
// is running, so they are rewritten with signals masked and PSA_SUSPENDED
// set; a rewrite made while the bit was already set leaves it set.
#include "guest/display/display_records.h"
#include "guest/clib/library_frame.h"
#include "guest/main_data_area.h"

namespace {

constexpr u32 DISPLAY_BAD_ARGUMENT = 0x2A01;
constexpr u32 BLOCK_HELD = 0x3300;        // the extension still holds the block
constexpr u32 FCT_ID_UNSET = 0x3301;      // an FCT id of -1
constexpr u32 NO_POINTER_STATE = 0x3408;  // limits for a block without a PointerState
constexpr u32 RECORDS_AT = REQUEST_BLOCK_SIZE + POINTER_STATE_SIZE;  // 228
constexpr u32 POINTER_STATE_LONGS = 32;   // the copy's count: 33 longs, then a word
constexpr u32 TAIL_WRITER = 0x11B826;     // func_11b826
constexpr u32 HEAD_WRITER = 0x11B892;     // func_11b892
constexpr u32 OWNER_GLOBAL = 76;          // F$SetSys offset whose long goes to RB_OWNER
constexpr u32 WITH_POINTER_BIT = 4;       // OBJF_MESSAGES

}  // namespace

// func_11a91e: reset. D0 = block. Word +0, +18 and +14 to 0, unless the
// extension still holds the block (0x3300). 0, or -1 with errno. A2 = block.
#define FUNC_11A91E_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11A91E, 5, ESTIMATED)  /* frame, save D0-D1/A2; A2 = block; not 0 -> 0x11A936 */ \
    ENTRY(0x11A92C, 2, ESTIMATED)  /* errno = 0x2A01; -> 0x11A946 */ \
    ENTRY(0x11A936, 2, ESTIMATED)  /* not held -> 0x11A94A */ \
    ENTRY(0x11A93E, 1, ESTIMATED)  /* errno = 0x3300 */ \
    ENTRY(0x11A946, 2, ESTIMATED)  /* D0 = -1; -> 0x11A958 */ \
    ENTRY(0x11A94A, 4, ESTIMATED)  /* +0, +18, +14 = 0; D0 = 0 */ \
    ENTRY(0x11A958, 3, ESTIMATED)  /* restore A2, unlink, return */
GUEST_FUNCTION(func_11a91e, FUNC_11A91E_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11A91E_BLOCKS);
AT(0x11A91E)
    library_enter(reglist("d0-d1/a2"));
    A2 = D0;
    test_l(A2);
    if (cc_ne()) GOTO(0x11A936);
AT(0x11A92C)
    guest_set_errno(DISPLAY_BAD_ARGUMENT);
    GOTO(0x11A946);
AT(0x11A936)
    btst(mem_read8(A2 + RB_STATE + 1), 0);
    if (cc_eq()) GOTO(0x11A94A);
AT(0x11A93E)
    guest_set_errno(BLOCK_HELD);
AT(0x11A946)
    D0 = test_l(0xFFFFFFFF);
    GOTO(0x11A958);
AT(0x11A94A)
    mem_write16(A2 + RB_STATE, 0);
    mem_write32(A2 + RB_PREVIOUS, 0);
    mem_write32(A2 + RB_NEXT, 0);
    D0 = test_l(0);
AT(0x11A958)
    return library_leave(reglist("a2"));
}

// func_11a962: the object's FCT ids into the block. D0 = block, D1 = plane
// A's id, stack: plane B's (longs). Neither may be -1 (0x3301); the low
// words are stored. 0, or -1 with errno. A2 = block, D4, D5 = the ids.
#define FUNC_11A962_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11A962, 7, ESTIMATED)  /* frame, save D0-D1/D4-D5/A2; A2, D4, D5; block not 0 -> 0x11A980 */ \
    ENTRY(0x11A976, 2, ESTIMATED)  /* errno = 0x2A01; -> 0x11A994 */ \
    ENTRY(0x11A980, 3, ESTIMATED)  /* first -1 -> 0x11A98C */ \
    ENTRY(0x11A986, 3, ESTIMATED)  /* second not -1 -> 0x11A998 */ \
    ENTRY(0x11A98C, 1, ESTIMATED)  /* errno = 0x3301 */ \
    ENTRY(0x11A994, 2, ESTIMATED)  /* D0 = -1; -> 0x11A9A2 */ \
    ENTRY(0x11A998, 3, ESTIMATED)  /* +2, +4 = the ids; D0 = 0 */ \
    ENTRY(0x11A9A2, 3, ESTIMATED)  /* restore D4-D5/A2, unlink, return */
GUEST_FUNCTION(func_11a962, FUNC_11A962_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11A962_BLOCKS);
AT(0x11A962)
    library_enter(reglist("d0-d1/d4-d5/a2"));
    A2 = D0;
    D4 = test_l(D1);
    D5 = test_l(mem_read32(A5 + 8));
    D0 = test_l(A2);
    if (cc_ne()) GOTO(0x11A980);
AT(0x11A976)
    guest_set_errno(DISPLAY_BAD_ARGUMENT);
    GOTO(0x11A994);
AT(0x11A980)
    D0 = test_l(0xFFFFFFFF);
    cmp_l(D0, D4);
    if (cc_eq()) GOTO(0x11A98C);
AT(0x11A986)
    D0 = test_l(0xFFFFFFFF);
    cmp_l(D0, D5);
    if (cc_ne()) GOTO(0x11A998);
AT(0x11A98C)
    guest_set_errno(FCT_ID_UNSET);
AT(0x11A994)
    D0 = test_l(0xFFFFFFFF);
    GOTO(0x11A9A2);
AT(0x11A998)
    mem_write16(A2 + RB_FCT_A, D4);
    mem_write16(A2 + RB_FCT_B, D5);
    D0 = test_l(0);
AT(0x11A9A2)
    return library_leave(reglist("d4-d5/a2"));
}

// func_11aa78: set up a request block. D0 = path, D1 = flags, stack: a long
// that is loaded and never used, the block's memory. Clears 94 bytes, marks
// both FCT ids unset and fills the block; with OBJF_MESSAGES also copies the
// PointerState template behind it, sets the limits from the csd file and
// starts the record ring (failures of those two leave the template's
// values). The block, or 0 with errno. D4 = path, D5 = flags, D6 = the
// unused long, A3 = block; the copy runs with A1, A2 and D7.
#define FUNC_11AA78_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11AA78, 7, ESTIMATED)  /* frame, save D0-D1/D4-D7/A0-A3; D4, D5, D6, A3; not 0 -> 0x11AA9C */ \
    ENTRY(0x11AA92, 2, ESTIMATED)  /* errno = 0x2A01; -> 0x11AB0E */ \
    ENTRY(0x11AA9C, 4, ESTIMATED)  /* clear 94 bytes: call 0x11BDF8 */ \
    ENTRY(0x11AAA8, 6, ESTIMATED)  /* drop; +2, +4 = 0xFFFF; fill: call 0x11AB4C */ \
    ENTRY(0x11AABE, 3, ESTIMATED)  /* not -1 -> 0x11AAC8 */ \
    ENTRY(0x11AAC4, 2, ESTIMATED)  /* D0 = 0; -> 0x11AB10 */ \
    ENTRY(0x11AAC8, 2, ESTIMATED)  /* no PointerState -> 0x11AB0E */ \
    ENTRY(0x11AACE, 5, ESTIMATED)  /* +46 = block + 94; A2 there, A1 = the template, D7 = 32 */ \
    ENTRY(0x11AAEA, 2, ESTIMATED)  /* copy a long; count -> 0x11AAEA */ \
    ENTRY(0x11AAF0, 3, ESTIMATED)  /* copy the last word; limits: call 0x11AC4E */ \
    ENTRY(0x11AAF8, 6, ESTIMATED)  /* the ring at block + 228, queue capacity: call 0x11ABD0 */ \
    ENTRY(0x11AB0A, 1, ESTIMATED)  /* drop */ \
    ENTRY(0x11AB0E, 1, ESTIMATED)  /* D0 = block */ \
    ENTRY(0x11AB10, 3, ESTIMATED)  /* restore D4-D7/A0-A3, unlink, return */
GUEST_FUNCTION(func_11aa78, FUNC_11AA78_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11AA78_BLOCKS);
AT(0x11AA78)
    library_enter(reglist("d0-d1/d4-d7/a0-a3"));
    D4 = test_l(D0);
    D5 = test_l(D1);
    D6 = test_l(mem_read32(A5 + 8));
    A3 = mem_read32(A5 + 12);
    cmp_l(A3, 0);
    if (cc_ne()) GOTO(0x11AA9C);
AT(0x11AA92)
    guest_set_errno(DISPLAY_BAD_ARGUMENT);
    GOTO(0x11AB0E);
AT(0x11AA9C)
    push32(REQUEST_BLOCK_SIZE);
    D1 = test_l(0);
    D0 = test_l(A3);
    CALL(func_11bdf8, 0x11AAA8);
AT(0x11AAA8)
    A7 += 4;
    mem_write16(A3 + RB_FCT_A, 0xFFFF);
    mem_write16(A3 + RB_FCT_B, 0xFFFF);
    D1 = test_l(D4);
    D0 = test_l(A3);
    CALL(func_11ab4c, 0x11AABE);
AT(0x11AABE)
    D1 = 0xFFFFFFFF;
    cmp_l(D1, D0);
    if (cc_ne()) GOTO(0x11AAC8);
AT(0x11AAC4)
    D0 = test_l(0);
    GOTO(0x11AB10);
AT(0x11AAC8)
    btst(D5, WITH_POINTER_BIT);
    if (cc_eq()) GOTO(0x11AB0E);
AT(0x11AACE)
    A2 = A3 + REQUEST_BLOCK_SIZE;
    mem_write32(A3 + RB_POINTER_STATE, A2);
    A1 = A6 + DATA_POINTER_TEMPLATE;
    D7 = POINTER_STATE_LONGS;
AT(0x11AAEA)
    mem_write32(A2, mem_read32(A1));
    A1 += 4;
    A2 += 4;
    if (dbra(D7)) LOOP(0x11AAEA);
AT(0x11AAF0)
    mem_write16(A2, mem_read16(A1));
    D0 = test_l(A3);
    CALL(func_11ac4e, 0x11AAF8);
AT(0x11AAF8)
    push32(A3 + RECORDS_AT);
    D1 = test_l(sext_w(mem_read16(A6 + DATA_APP_QUEUE + QUEUE_CAPACITY)));
    D0 = test_l(A3 + REQUEST_BLOCK_SIZE);
    CALL(func_11abd0, 0x11AB0A);
AT(0x11AB0A)
    A7 += 4;
AT(0x11AB0E)
    D0 = test_l(A3);
AT(0x11AB10)
    return library_leave(reglist("d4-d7/a0-a3"));
}

// func_11ab1c: a request block's size for the flags in D0: 94, or with
// OBJF_MESSAGES 94 + 134 + the record ring's. D4 = flags, D5 = the sum.
#define FUNC_11AB1C_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11AB1C, 6, ESTIMATED)  /* frame, save D0-D1/D4-D5/A0; D5 = 94; no PointerState -> 0x11AB40 */ \
    ENTRY(0x11AB2E, 3, ESTIMATED)  /* the ring for the queue capacity: call 0x11ABB2 */ \
    ENTRY(0x11AB38, 2, ESTIMATED)  /* D5 += 134 + the ring */ \
    ENTRY(0x11AB40, 4, ESTIMATED)  /* D0 = D5; restore D4-D5/A0, unlink, return */
GUEST_FUNCTION(func_11ab1c, FUNC_11AB1C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11AB1C_BLOCKS);
AT(0x11AB1C)
    library_enter(reglist("d0-d1/d4-d5/a0"));
    D4 = test_l(D0);
    D5 = test_l(REQUEST_BLOCK_SIZE);
    btst(D4, WITH_POINTER_BIT);
    if (cc_eq()) GOTO(0x11AB40);
AT(0x11AB2E)
    set_w(D0, test_w(mem_read16(A6 + DATA_APP_QUEUE + QUEUE_CAPACITY)));
    ext_l(D0);
    CALL(func_11abb2, 0x11AB38);
AT(0x11AB38)
    D0 = add_l(D0, POINTER_STATE_SIZE);
    D5 = add_l(D5, D0);
AT(0x11AB40)
    D0 = test_l(D5);
    return library_leave(reglist("d4-d5/a0"));
}

// func_11ab4c: fill a block. D0 = block, D1 = path. The path word, the
// game's A6, the queue's busy word and its two writers, and the long the
// kernel keeps at system global 76 (0 when the read fails). 0, or -1 with
// errno. A2 = block, D4 = path, D5 = the global.
#define FUNC_11AB4C_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11AB4C, 6, ESTIMATED)  /* frame, save D0-D1/D4-D5/A0/A2; A2, D4; not 0 -> 0x11AB68 */ \
    ENTRY(0x11AB5C, 3, ESTIMATED)  /* errno = 0x2A01, D0 = -1; -> 0x11ABA8 */ \
    ENTRY(0x11AB68, 2, ESTIMATED)  /* +8 = path; A6: call 0x11BE50 */ \
    ENTRY(0x11AB70, 8, ESTIMATED)  /* +50, +54, +58, +62; global 76: call 0x11EC26 */ \
    ENTRY(0x11AB94, 4, ESTIMATED)  /* D5 = it; not -1 -> 0x11ABA2 */ \
    ENTRY(0x11AB9C, 2, ESTIMATED)  /* +86 = 0; -> 0x11ABA6 */ \
    ENTRY(0x11ABA2, 1, ESTIMATED)  /* +86 = D5 */ \
    ENTRY(0x11ABA6, 1, ESTIMATED)  /* D0 = 0 */ \
    ENTRY(0x11ABA8, 3, ESTIMATED)  /* restore D4-D5/A0/A2, unlink, return */
GUEST_FUNCTION(func_11ab4c, FUNC_11AB4C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11AB4C_BLOCKS);
AT(0x11AB4C)
    library_enter(reglist("d0-d1/d4-d5/a0/a2"));
    A2 = D0;
    D4 = test_l(D1);
    test_l(D0);
    if (cc_ne()) GOTO(0x11AB68);
AT(0x11AB5C)
    guest_set_errno(DISPLAY_BAD_ARGUMENT);
    D0 = test_l(0xFFFFFFFF);
    GOTO(0x11ABA8);
AT(0x11AB68)
    mem_write16(A2 + RB_PATH, D4);
    CALL(func_11be50, 0x11AB70);
AT(0x11AB70)
    mem_write32(A2 + RB_GAME_A6, D0);
    A0 = A6 + DATA_QUEUE_BUSY;
    mem_write32(A2 + RB_QUEUE_BUSY, A0);
    mem_write32(A2 + RB_QUEUE_WRITER, TAIL_WRITER);
    mem_write32(A2 + RB_HEAD_WRITER, HEAD_WRITER);
    D1 = test_l(4);
    D0 = test_l(OWNER_GLOBAL);
    CALL(func_11ec26, 0x11AB94);
AT(0x11AB94)
    D5 = test_l(D0);
    D0 = test_l(0xFFFFFFFF);
    cmp_l(D0, D5);
    if (cc_ne()) GOTO(0x11ABA2);
AT(0x11AB9C)
    mem_write32(A2 + RB_OWNER, 0);
    GOTO(0x11ABA6);
AT(0x11ABA2)
    mem_write32(A2 + RB_OWNER, D5);
AT(0x11ABA6)
    D0 = test_l(0);
AT(0x11ABA8)
    return library_leave(reglist("d4-d5/a0/a2"));
}

// func_11abb2: the record ring's size for the last index in D0: (n + 1) x 26.
#define FUNC_11ABB2_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11ABB2, 7, ESTIMATED)  /* frame, save D0-D1/D4; n + 1, 26: call 0x11E5E4 */ \
    ENTRY(0x11ABC6, 3, ESTIMATED)  /* restore D1/D4, unlink, return */
GUEST_FUNCTION(func_11abb2, FUNC_11ABB2_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11ABB2_BLOCKS);
AT(0x11ABB2)
    library_enter(reglist("d0-d1/d4"));
    D4 = test_l(D0);
    D0 = test_l(D4);
    D0 = add_l(D0, 1);
    D1 = test_l(POINTER_EVENT_RECORD_SIZE);
    CALL(func_11e5e4, 0x11ABC6);
AT(0x11ABC6)
    return library_leave(reglist("d1/d4"));
}

// func_11abd0: start a PointerState's record ring. D0 = state, D1 = last
// index, stack: record 0. Record 0 is stored before it is tested. Record 0,
// or 0 with errno. A2 = state, A3 = record 0, D4 = last index.
#define FUNC_11ABD0_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11ABD0, 7, ESTIMATED)  /* frame, save D0-D1/D4/A2-A4; A2, D4, A3; state not 0 -> 0x11ABEE */ \
    ENTRY(0x11ABE4, 2, ESTIMATED)  /* errno = 0x2A01 (D0 = 0); -> 0x11AC04 */ \
    ENTRY(0x11ABEE, 3, ESTIMATED)  /* +56 = record 0; not 0 -> 0x11ABFA */ \
    BLOCK(0x11ABF6, 2, CHOSEN)     /* errno = 0x2A01 (D0 = 0); -> 0x11AC04 */ \
    ENTRY(0x11ABFA, 3, ESTIMATED)  /* +62 = last index, +60 = 0; D0 = record 0 */ \
    ENTRY(0x11AC04, 3, ESTIMATED)  /* restore D4/A2-A4, unlink, return */
GUEST_FUNCTION(func_11abd0, FUNC_11ABD0_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11ABD0_BLOCKS);
AT(0x11ABD0)
    library_enter(reglist("d0-d1/d4/a2-a4"));
    A2 = D0;
    D4 = test_l(D1);
    A3 = mem_read32(A5 + 8);
    D0 = test_l(A2);
    if (cc_ne()) GOTO(0x11ABEE);
AT(0x11ABE4)
    guest_set_errno(DISPLAY_BAD_ARGUMENT);
    GOTO(0x11AC04);
AT(0x11ABEE)
    mem_write32(A2 + PS_RECORDS, A3);
    D0 = test_l(A3);
    if (cc_ne()) GOTO(0x11ABFA);
AT(0x11ABF6)
    guest_set_errno(DISPLAY_BAD_ARGUMENT);
    GOTO(0x11AC04);
AT(0x11ABFA)
    mem_write16(A2 + PS_RECORD_LAST, D4);
    mem_write16(A2 + PS_RECORD_INDEX, 0);
    D0 = test_l(A3);
AT(0x11AC04)
    return library_leave(reglist("d4/a2-a4"));
}

// func_11ac0e: the next record of a PointerState's ring (the template's
// record source; nothing in the game calls it). D0 = state. The index moves
// on and wraps after the last index (signed: a last index of -1 keeps
// record 0). The record, or 0 for no state or no ring; Z is set exactly
// when D0 is 0, which is what the extension tests. A2 = state, D4 = the
// old index.
#define FUNC_11AC0E_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11AC0E, 5, ESTIMATED)  /* frame, save D0-D1/D4/A2-A3; A2 = state; 0 -> 0x11AC26 */ \
    ENTRY(0x11AC1C, 2, ESTIMATED)  /* a ring -> 0x11AC2A */ \
    ENTRY(0x11AC26, 2, ESTIMATED)  /* D0 = 0; -> 0x11AC44 */ \
    ENTRY(0x11AC2A, 6, ESTIMATED)  /* D4 = index; index + 1; below the last -> 0x11AC3C */ \
    ENTRY(0x11AC38, 1, ESTIMATED)  /* index = 0 */ \
    ENTRY(0x11AC3C, 3, ESTIMATED)  /* D0 = record 0 + 26 x index */ \
    ENTRY(0x11AC44, 3, ESTIMATED)  /* restore D4/A2-A3, unlink, return */
GUEST_FUNCTION(func_11ac0e, FUNC_11AC0E_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11AC0E_BLOCKS);
AT(0x11AC0E)
    library_enter(reglist("d0-d1/d4/a2-a3"));
    A2 = D0;
    D0 = test_l(A2);
    if (cc_eq()) GOTO(0x11AC26);
AT(0x11AC1C)
    test_l(mem_read32(A2 + PS_RECORDS));
    if (cc_ne()) GOTO(0x11AC2A);
AT(0x11AC26)
    D0 = test_l(0);
    GOTO(0x11AC44);
AT(0x11AC2A)
    set_w(D4, test_w(mem_read16(A2 + PS_RECORD_INDEX)));
    set_w(D0, test_w(D4));
    set_w(D0, add_w(D0, 1));
    mem_write16(A2 + PS_RECORD_INDEX, D0);
    cmp_w(D4, mem_read16(A2 + PS_RECORD_LAST));
    if (cc_lt()) GOTO(0x11AC3C);
AT(0x11AC38)
    mem_write16(A2 + PS_RECORD_INDEX, 0);
AT(0x11AC3C)
    set_w(D0, test_w(mem_read16(A2 + PS_RECORD_INDEX)));
    D0 = muls_w(D0, POINTER_EVENT_RECORD_SIZE);
    D0 = add_l(D0, mem_read32(A2 + PS_RECORDS));
AT(0x11AC44)
    return library_leave(reglist("d4/a2-a3"));
}

// func_11ac4e: the pointer limits of the block in D0 from the csd file:
// (0, 0) to (width, lines) of the display standard, read anew (revision
// included). 0, or -1. Four words below the saved registers: lines at
// A5 - 24, width, field rate, standard at A5 - 18. A2 = block.
#define FUNC_11AC4E_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11AC4E, 10, ESTIMATED) /* frame, save D0-D1/A0/A2, 8 bytes; the standard: call 0x11BB58 */ \
    ENTRY(0x11AC70, 4, ESTIMATED)  /* drop; -1 -> 0x11AC98 */ \
    ENTRY(0x11AC7A, 9, ESTIMATED)  /* (0, 0) to (width, lines): call 0x11ACAA */ \
    ENTRY(0x11AC8E, 4, ESTIMATED)  /* drop; not -1 -> 0x11AC9C */ \
    ENTRY(0x11AC98, 2, ESTIMATED)  /* D0 = -1; -> 0x11AC9E */ \
    ENTRY(0x11AC9C, 1, ESTIMATED)  /* D0 = 0 */ \
    ENTRY(0x11AC9E, 3, ESTIMATED)  /* restore D1/A0/A2, unlink, return */
GUEST_FUNCTION(func_11ac4e, FUNC_11AC4E_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11AC4E_BLOCKS);
AT(0x11AC4E)
    library_enter(reglist("d0-d1/a0/a2"));
    A7 -= 8;
    A2 = D0;
    push32(A5 - 24);  // lines
    push32(A5 - 22);  // width
    push32(A5 - 20);  // field rate
    A0 = A5 - 18;     // standard
    D1 = test_l(A0);
    D0 = test_l(0xFFFFFFFF);
    CALL(func_11bb58, 0x11AC70);
AT(0x11AC70)
    A7 += 12;
    D1 = test_l(0xFFFFFFFF);
    cmp_l(D0, D1);
    if (cc_eq()) GOTO(0x11AC98);
AT(0x11AC7A)
    D0 = test_l(sext_w(mem_read16(A5 - 24)));
    push32(D0);
    D0 = test_l(sext_w(mem_read16(A5 - 22)));
    push32(D0);
    push32(0);
    D1 = test_l(0);
    D0 = test_l(A2);
    CALL(func_11acaa, 0x11AC8E);
AT(0x11AC8E)
    A7 += 12;
    D1 = test_l(0xFFFFFFFF);
    cmp_l(D0, D1);
    if (cc_ne()) GOTO(0x11AC9C);
AT(0x11AC98)
    D0 = test_l(0xFFFFFFFF);
    GOTO(0x11AC9E);
AT(0x11AC9C)
    D0 = test_l(0);
AT(0x11AC9E)
    return library_leave(reglist("d1/a0/a2"));
}

// func_11acaa: set the pointer limits. D0 = block, D1 = x0, stack: y0, x1,
// y1 (signed longs; x0 < x1 and y0 < y1). Written with signals masked and
// PSA_SUSPENDED set, which is cleared again only if it was clear. 0, or -1
// with errno (0x3408: no PointerState). A2 = block, A3 = state, D4 = the
// flag as it was (0x80 or 0).
#define FUNC_11ACAA_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11ACAA, 5, ESTIMATED)  /* frame, save D0-D1/D4/A2-A3; A2 = block; not 0 -> 0x11ACC2 */ \
    ENTRY(0x11ACB8, 3, ESTIMATED)  /* errno = 0x2A01, D0 = -1; -> 0x11AD28 */ \
    ENTRY(0x11ACC2, 2, ESTIMATED)  /* x0 >= x1 -> 0x11ACD6 */ \
    ENTRY(0x11ACCC, 3, ESTIMATED)  /* y0 < y1 -> 0x11ACDE */ \
    ENTRY(0x11ACD6, 3, ESTIMATED)  /* errno = 0x2A01, D0 = -1; -> 0x11AD28 */ \
    ENTRY(0x11ACDE, 3, ESTIMATED)  /* A3 = the PointerState; there -> 0x11ACEA */ \
    ENTRY(0x11ACE6, 3, ESTIMATED)  /* errno = 0x3408, D0 = -1; -> 0x11AD28 */ \
    ENTRY(0x11ACEA, 2, ESTIMATED)  /* signal mask + 1: call 0x11F0C0 */ \
    ENTRY(0x11ACF0, 10, ESTIMATED) /* D4 = bit 7, set it; the four limits; was set -> 0x11AD20 */ \
    ENTRY(0x11AD1C, 1, ESTIMATED)  /* clear bit 7 */ \
    ENTRY(0x11AD20, 2, ESTIMATED)  /* signal mask - 1: call 0x11F0C0 */ \
    ENTRY(0x11AD26, 1, ESTIMATED)  /* D0 = 0 */ \
    ENTRY(0x11AD28, 3, ESTIMATED)  /* restore D4/A2-A3, unlink, return */
GUEST_FUNCTION(func_11acaa, FUNC_11ACAA_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11ACAA_BLOCKS);
AT(0x11ACAA)
    library_enter(reglist("d0-d1/d4/a2-a3"));
    A2 = D0;
    D0 = test_l(A2);
    if (cc_ne()) GOTO(0x11ACC2);
AT(0x11ACB8)
    guest_set_errno(DISPLAY_BAD_ARGUMENT);
    D0 = test_l(0xFFFFFFFF);
    GOTO(0x11AD28);
AT(0x11ACC2)
    cmp_l(D1, mem_read32(A5 + 12));
    if (cc_ge()) GOTO(0x11ACD6);
AT(0x11ACCC)
    D0 = test_l(mem_read32(A5 + 8));
    cmp_l(D0, mem_read32(A5 + 16));
    if (cc_lt()) GOTO(0x11ACDE);
AT(0x11ACD6)
    guest_set_errno(DISPLAY_BAD_ARGUMENT);
    D0 = test_l(0xFFFFFFFF);
    GOTO(0x11AD28);
AT(0x11ACDE)
    A3 = mem_read32(A2 + RB_POINTER_STATE);
    D0 = test_l(A3);
    if (cc_ne()) GOTO(0x11ACEA);
AT(0x11ACE6)
    guest_set_errno(NO_POINTER_STATE);
    D0 = test_l(0xFFFFFFFF);
    GOTO(0x11AD28);
AT(0x11ACEA)
    D0 = test_l(1);
    CALL(func_11f0c0, 0x11ACF0);
AT(0x11ACF0)
    D4 = test_l(0);
    set_b(D4, test_b(mem_read8(A3 + PS_FLAGS_A)));
    set_b(D4, test_b(D4 & 0x80));
    mem_write8(A3 + PS_FLAGS_A, bset(mem_read8(A3 + PS_FLAGS_A), PSA_SUSPENDED));
    mem_write32(A3 + PS_MIN_X, D1);
    mem_write32(A3 + PS_MIN_Y, mem_read32(A5 + 8));
    mem_write32(A3 + PS_MAX_X, mem_read32(A5 + 12));
    mem_write32(A3 + PS_MAX_Y, mem_read32(A5 + 16));
    test_b(D4);
    if (cc_ne()) GOTO(0x11AD20);
AT(0x11AD1C)
    mem_write8(A3 + PS_FLAGS_A, bclr(mem_read8(A3 + PS_FLAGS_A), PSA_SUSPENDED));
AT(0x11AD20)
    D0 = test_l(0xFFFFFFFF);
    CALL(func_11f0c0, 0x11AD26);
AT(0x11AD26)
    D0 = test_l(0);
AT(0x11AD28)
    return library_leave(reglist("d4/a2-a3"));
}
