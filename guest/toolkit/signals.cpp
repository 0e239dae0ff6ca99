// The signal service: one intercept routine receives every OS-9 signal of
// the game process and hands it to the routine registered for its code,
// either at once in signal context (immediate) or as an AppMessage that the
// message loop runs later (queued).
//
// A code's bits 8-15 are its group number, bits 0-7 its index. Groups are
// made one after another (numbers 1-255, never reused) as SignalGroup
// records from typed memory, chained in 16 buckets by the number's low four
// bits. Each group holds a default SignalEntry (for indexes of count and
// more, and the pattern that setting the default replaces) and one entry per
// code. A new group's entries all call the do-nothing routine 0x11B290 at
// once, with the group record as user value.
//
// Calls: the multiply 0x11E5E4 and F$SigMask 0x11F0C0 by their far-call
// slots; the typed allocation 0x11BA88 and release 0x11BAB4, the posts
// 0x11B7B8 and the shutdown 0x11B900 of the toolkit; the bindings F$Icpt
// 0x11F014, getpid 0x11EFDC and F$Send 0x11EF1E.
#include "guest/main_data_area.h"

constexpr u32 SIGNAL_NO_NUMBER_LEFT = 0x2F00;  // ToolkitErrorCode: 255 groups made
constexpr u32 SIGNAL_NO_GROUP = 0x2F01;        // no group has the code's number
constexpr u32 SIGNAL_BAD_INDEX = 0x2F02;       // index not below the group's count
constexpr u32 SIGNAL_BAD_COUNT = 0x2F03;       // count outside 1-256
constexpr u32 SIGNAL_NO_ROUTINE = 0x2F05;      // routine 0
constexpr u32 SIGNAL_INTERCEPT = 0x11AFCC;

// The head of the bucket chain of group number `number` (its low four bits).
static inline u32 signal_bucket(u32 number) { return A6 + DATA_SIGNAL_BUCKETS + 4 * (number & 15); }

// func_11ae18: installs the intercept routine (through the C signal word
// and the glue) and sets the installed flag; D0 = the binding's result.
#define FUNC_11AE18_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11AE18, 3, ESTIMATED)  /* frame; D0 = 0x11AFCC; install: call 0x11F014 */ \
    ENTRY(0x11AE2A, 3, ESTIMATED)  /* installed flag = 1; unlink, return */
GUEST_FUNCTION(func_11ae18, FUNC_11AE18_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11AE18_BLOCKS);
AT(0x11AE18)
    link(A5, 0);
    D0 = SIGNAL_INTERCEPT;
    CALL(func_11f014, 0x11AE2A);
AT(0x11AE2A)
    mem_write8(A6 + DATA_SIGNALS_INSTALLED, 1);
    unlk(A5);
    RTS();
}

// func_11ae3a: a group of D0 codes from memory type 0; the base code or -1.
#define FUNC_11AE3A_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11AE3A, 2, ESTIMATED)  /* D1 = 0; call 0x11AE56 */ \
    ENTRY(0x11AE50, 1, CHOSEN)     /* return */
GUEST_FUNCTION(func_11ae3a, FUNC_11AE3A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11AE3A_BLOCKS);
AT(0x11AE3A)
    D1 = 0;
    CALL(func_11ae56, 0x11AE50);
AT(0x11AE50)
    RTS();
}

// func_11ae56: D0 = count, D1 = memory type: sizes, allocates and sets up a
// group; the base code or -1. A record the numbering refuses (no number
// left) goes back to the allocator, errno kept. D2 = count, D3 = type, then
// errno, D4 = size, A2 = record.
#define FUNC_11AE56_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11AE56, 5, ESTIMATED)  /* frame, keep count and type; size: call 0x11AE94 */ \
    ENTRY(0x11AE66, 2, CHOSEN)     /* -1 -> 0x11AE8A */ \
    BLOCK(0x11AE6C, 3, CHOSEN)     /* D4 = size; allocate: call 0x11BA88 */ \
    ENTRY(0x11AE72, 2, CHOSEN)     /* none -> 0x11AE8A */ \
    BLOCK(0x11AE76, 3, CHOSEN)     /* A2 = record; number and link it: call 0x11AECE */ \
    ENTRY(0x11AE7E, 2, CHOSEN)     /* not -1 -> 0x11AE8C */ \
    BLOCK(0x11AE80, 4, CHOSEN)     /* keep errno; release the record: call 0x11BAB4 */ \
    ENTRY(0x11AE86, 1, CHOSEN)     /* errno back */ \
    BLOCK(0x11AE8A, 1, CHOSEN)     /* D0 = -1 */ \
    BLOCK(0x11AE8C, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_11ae56, FUNC_11AE56_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11AE56_BLOCKS);
AT(0x11AE56)
    link(A5, 0);
    movem_push_l(A7, reglist("d2-d4/a2"));
    D2 = D0;
    D3 = D1;
    CALL(func_11ae94, 0x11AE66);
AT(0x11AE66)
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_eq()) GOTO(0x11AE8A);
AT(0x11AE6C)
    D4 = D0;
    D1 = D3;
    CALL(func_11ba88, 0x11AE72);
AT(0x11AE72)
    test_l(D0);
    if (cc_eq()) GOTO(0x11AE8A);
AT(0x11AE76)
    A2 = D0;
    D1 = D0;
    D0 = D2;
    CALL(func_11aece, 0x11AE7E);
AT(0x11AE7E)
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_ne()) GOTO(0x11AE8C);
AT(0x11AE80)
    D3 = guest_errno();
    D0 = D4;
    D1 = A2;
    CALL(func_11bab4, 0x11AE86);
AT(0x11AE86)
    guest_set_errno(D3);
AT(0x11AE8A)
    D0 = test_l(0xFFFFFFFF);
AT(0x11AE8C)
    movem_pop_l(A7, reglist("d2-d4/a2"));
    unlk(A5);
    RTS();
}

// func_11ae94: the record size (count - 1) x 10 + 28 for a count of 1-256
// (signed); else errno 0x2F03 and -1.
#define FUNC_11AE94_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11AE94, 2, ESTIMATED)  /* below 1 -> 0x11AEA0 */ \
    BLOCK(0x11AE9A, 2, CHOSEN)     /* at most 256 -> 0x11AEA8 */ \
    BLOCK(0x11AEA0, 3, CHOSEN)     /* errno = 0x2F03, D0 = -1, return */ \
    BLOCK(0x11AEA8, 3, CHOSEN)     /* (count - 1) x 10: call 0x11E5E4 */ \
    ENTRY(0x11AEB4, 2, CHOSEN)     /* + 28, return */
GUEST_FUNCTION(func_11ae94, FUNC_11AE94_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11AE94_BLOCKS);
AT(0x11AE94)
    cmp_l(D0, 1);
    if (cc_lt()) GOTO(0x11AEA0);
AT(0x11AE9A)
    cmp_l(D0, 256);
    if (cc_le()) GOTO(0x11AEA8);
AT(0x11AEA0)
    guest_set_errno(SIGNAL_BAD_COUNT);
    D0 = test_l(0xFFFFFFFF);
    RTS();
AT(0x11AEA8)
    D0 -= 1;
    D1 = 10;
    CALL_FAR(func_11e5e4, -9758, 0x11AEB4);
AT(0x11AEB4)
    D0 = add_l(D0, 28);
    RTS();
}

// func_11aece: D0 = count, D1 = record: checks the count, takes the next
// group number, initialises the record and links it at the end of its
// bucket's chain; the base code, or -1 with errno 0x2F03 or 0x2F00. D2 =
// count, D3 = the new number, A2 = record.
#define FUNC_11AECE_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11AECE, 6, ESTIMATED)  /* frame, keep count and record; below 1 -> 0x11AF3A */ \
    BLOCK(0x11AEDE, 2, CHOSEN)     /* above 256 -> 0x11AF3A */ \
    BLOCK(0x11AEE6, 3, CHOSEN)     /* counter above 0xFE -> 0x11AF46 */ \
    BLOCK(0x11AEF0, 6, CHOSEN)     /* initialise: call 0x11AF6A (number, count, record) */ \
    ENTRY(0x11AF02, 6, CHOSEN)     /* counter + 1; bucket not empty -> 0x11AF1C */ \
    BLOCK(0x11AF16, 2, CHOSEN)     /* bucket = record; -> 0x11AF30 */ \
    BLOCK(0x11AF1C, 1, CHOSEN)     /* D0 = first of the chain */ \
    ENTRY(0x11AF20, 2, CHOSEN)     /* link 0 -> 0x11AF2A */ \
    BLOCK(0x11AF26, 2, CHOSEN)     /* D0 = link; -> 0x11AF20 */ \
    BLOCK(0x11AF2A, 1, CHOSEN)     /* link = record */ \
    BLOCK(0x11AF30, 3, CHOSEN)     /* D0 = number << 8; -> 0x11AF52 */ \
    BLOCK(0x11AF3A, 2, CHOSEN)     /* errno = 0x2F03; -> 0x11AF4E */ \
    BLOCK(0x11AF46, 1, CHOSEN)     /* errno = 0x2F00 */ \
    BLOCK(0x11AF4E, 1, CHOSEN)     /* D0 = -1 */ \
    BLOCK(0x11AF52, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_11aece, FUNC_11AECE_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11AECE_BLOCKS);
AT(0x11AECE)
    link(A5, 0);
    movem_push_l(A7, reglist("d2-d3/a2"));
    D2 = D0;
    A2 = D1;
    cmp_l(D2, 1);
    if (cc_lt()) GOTO(0x11AF3A);
AT(0x11AEDE)
    cmp_l(D2, 256);
    if (cc_gt()) GOTO(0x11AF3A);
AT(0x11AEE6)
    cmp_b(mem_read8(A6 + DATA_SIGNAL_GROUPS_MADE), 0xFE);
    if (cc_hi()) GOTO(0x11AF46);
AT(0x11AEF0)
    push32(A2);
    D1 = D2 & 0xFFFF;
    D0 = (mem_read8(A6 + DATA_SIGNAL_GROUPS_MADE) + 1u) & 0xFF;
    CALL(func_11af6a, 0x11AF02);
AT(0x11AF02)
    A7 += 4;
    mem_write8(A6 + DATA_SIGNAL_GROUPS_MADE, mem_read8(A6 + DATA_SIGNAL_GROUPS_MADE) + 1);
    D3 = mem_read8(A6 + DATA_SIGNAL_GROUPS_MADE);
    test_l(mem_read32(signal_bucket(D3)));
    if (cc_ne()) GOTO(0x11AF1C);
AT(0x11AF16)
    mem_write32(signal_bucket(D3), A2);
    GOTO(0x11AF30);
AT(0x11AF1C)
    D0 = mem_read32(signal_bucket(D3));
AT(0x11AF20)
    test_l(mem_read32(D0 + SIGNAL_GROUP_NEXT));
    if (cc_eq()) GOTO(0x11AF2A);
AT(0x11AF26)
    D0 = mem_read32(D0 + SIGNAL_GROUP_NEXT);
    LOOP(0x11AF20);
AT(0x11AF2A)
    mem_write32(D0 + SIGNAL_GROUP_NEXT, A2);
AT(0x11AF30)
    D0 = test_l(D3 << 8);
    GOTO(0x11AF52);
AT(0x11AF3A)
    guest_set_errno(SIGNAL_BAD_COUNT);
    GOTO(0x11AF4E);
AT(0x11AF46)
    guest_set_errno(SIGNAL_NO_NUMBER_LEFT);
AT(0x11AF4E)
    D0 = test_l(0xFFFFFFFF);
AT(0x11AF52)
    movem_pop_l(A7, reglist("d2-d3/a2"));
    unlk(A5);
    RTS();
}

// func_11af6a: D0 = group number, D1 = count, stack: record. Clears the
// link, writes count and number, the default {0x11B290, the record, mode
// 1} and a copy of it into every entry; D0 = record. D2 = count, D3 = i, A2
// = record.
#define FUNC_11AF6A_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11AF6A, 12, ESTIMATED)  /* frame; link 0, count, number, the default; i = 0; -> 0x11AFB2 */ \
    ENTRY(0x11AF9A, 3, CHOSEN)      /* i x 10: call 0x11E5E4 */ \
    ENTRY(0x11AFA4, 6, CHOSEN)      /* copy the default to entry i; i + 1 */ \
    BLOCK(0x11AFB2, 2, CHOSEN)      /* i below count -> 0x11AF9A */ \
    BLOCK(0x11AFB8, 4, CHOSEN)      /* D0 = record, restore, unlink, return */
GUEST_FUNCTION(func_11af6a, FUNC_11AF6A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11AF6A_BLOCKS);
AT(0x11AF6A)
    link(A5, 0);
    movem_push_l(A7, reglist("d2-d3/a2"));
    A2 = mem_read32(A5 + 8);
    D2 = D1;
    mem_write32(A2 + SIGNAL_GROUP_NEXT, 0);
    mem_write16(A2 + SIGNAL_GROUP_COUNT, D2);
    mem_write8(A2 + SIGNAL_GROUP_NUMBER, D0);
    mem_write32(A2 + SIGNAL_GROUP_DEFAULT + SIGNAL_ENTRY_ROUTINE, SIGNAL_DO_NOTHING);
    mem_write32(A2 + SIGNAL_GROUP_DEFAULT + SIGNAL_ENTRY_USER, A2);
    mem_write8(A2 + SIGNAL_GROUP_DEFAULT + SIGNAL_ENTRY_MODE, 1);
    D3 = 0;
    GOTO(0x11AFB2);
AT(0x11AF9A)
    D0 = D3;
    D1 = 10;
    CALL_FAR(func_11e5e4, -9758, 0x11AFA4);
AT(0x11AFA4)
    mem_write32(A2 + SIGNAL_GROUP_ENTRIES + D0, mem_read32(A2 + SIGNAL_GROUP_DEFAULT));
    mem_write32(A2 + SIGNAL_GROUP_ENTRIES + D0 + 4, mem_read32(A2 + SIGNAL_GROUP_DEFAULT + 4));
    mem_write16(A2 + SIGNAL_GROUP_ENTRIES + D0 + 8, mem_read16(A2 + SIGNAL_GROUP_DEFAULT + 8));
    D3 += 1;
AT(0x11AFB2)
    cmp_w(D3, D2);
    if (cc_cs()) LOOP(0x11AF9A);
AT(0x11AFB8)
    D0 = A2;
    movem_pop_l(A7, reglist("d2-d3/a2"));
    unlk(A5);
    RTS();
}

// func_11afcc: the intercept routine, D0 = signal code. A code served by no
// group is dropped. Queued: posts {0xF5010000 | code, routine, user}; a
// failed post loses the signal and leaves errno as it was. Immediate: calls
// the routine with D0 = 0xF5020000 | code, D1 = user, the in-handler flag 1
// around it and errno restored after it. D2 = code, D3 = errno, A2 = entry;
// A0 and A1 are saved as well, since the posts and C routines change them.
#define FUNC_11AFCC_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11AFCC, 4, ESTIMATED)  /* frame, D2 = code; the entry: call 0x11B028 */ \
    ENTRY(0x11AFDA, 2, CHOSEN)     /* none -> 0x11B01E */ \
    BLOCK(0x11AFE0, 2, CHOSEN)     /* mode not 0 -> 0x11AFFC */ \
    BLOCK(0x11AFE6, 5, CHOSEN)     /* keep errno; post: call 0x11B7B8 */ \
    ENTRY(0x11AFF4, 3, CHOSEN)     /* drop the data, errno back; -> 0x11B01E */ \
    BLOCK(0x11AFFC, 6, CHOSEN)     /* keep errno, in handler; call the routine */ \
    ENTRY(0x11B010, 2, CHOSEN)     /* not in handler, errno back */ \
    BLOCK(0x11B01E, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_11afcc, FUNC_11AFCC_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11AFCC_BLOCKS);
AT(0x11AFCC)
    link(A5, 0);
    movem_push_l(A7, reglist("d2-d3/a0-a2"));
    D2 = D0;
    CALL(func_11b028, 0x11AFDA);
AT(0x11AFDA)
    A2 = D0;
    test_l(D0);
    if (cc_eq()) GOTO(0x11B01E);
AT(0x11AFE0)
    test_b(mem_read8(A2 + SIGNAL_ENTRY_MODE));
    if (cc_ne()) GOTO(0x11AFFC);
AT(0x11AFE6)
    D3 = guest_errno();
    push32(mem_read32(A2 + SIGNAL_ENTRY_USER));
    D1 = mem_read32(A2 + SIGNAL_ENTRY_ROUTINE);
    D0 = D2 | SIGNAL_POSTED;
    CALL(func_11b7b8, 0x11AFF4);
AT(0x11AFF4)
    A7 += 4;
    guest_set_errno(D3);
    GOTO(0x11B01E);
AT(0x11AFFC)
    D3 = guest_errno();
    mem_write32(A6 + DATA_SIGNAL_IN_HANDLER, 1);
    D1 = mem_read32(A2 + SIGNAL_ENTRY_USER);
    D0 = D2 | SIGNAL_CALLED;
    CALL_PTR(mem_read32(A2 + SIGNAL_ENTRY_ROUTINE), 0x11B010);
AT(0x11B010)
    mem_write32(A6 + DATA_SIGNAL_IN_HANDLER, 0);
    guest_set_errno(D3);
AT(0x11B01E)
    movem_pop_l(A7, reglist("d2-d3/a0-a2"));
    unlk(A5);
    RTS();
}

// func_11b028: D0 = code; the SignalEntry that serves it (the group
// default for an index of count or more), or 0. D1 = group number while
// walking, D2 = code; the record is kept on the stack across the multiply.
#define FUNC_11B028_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11B028, 6, ESTIMATED)  /* save D2; number; D0 = the bucket's first record */ \
    ENTRY(0x11B03E, 2, CHOSEN)     /* none -> 0x11B084 */ \
    BLOCK(0x11B042, 2, CHOSEN)     /* number matches -> 0x11B050 */ \
    BLOCK(0x11B04A, 2, CHOSEN)     /* next; -> 0x11B03E */ \
    BLOCK(0x11B050, 3, CHOSEN)     /* index not below count -> 0x11B07E */ \
    BLOCK(0x11B05C, 4, CHOSEN)     /* keep the record; index x 10: call 0x11E5E4 */ \
    ENTRY(0x11B068, 3, CHOSEN)     /* + record + 18; -> 0x11B084 */ \
    BLOCK(0x11B07E, 1, CHOSEN)     /* the default: record + 8 */ \
    BLOCK(0x11B084, 2, CHOSEN)     /* restore D2, return */
GUEST_FUNCTION(func_11b028, FUNC_11B028_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11B028_BLOCKS);
AT(0x11B028)
    push32(D2);
    D2 = D0;
    D1 = (D2 >> 8) & 0xFF;
    D0 = test_l(mem_read32(signal_bucket(D1)));
AT(0x11B03E)
    test_l(D0);
    if (cc_eq()) GOTO(0x11B084);
AT(0x11B042)
    cmp_b(mem_read8(D0 + SIGNAL_GROUP_NUMBER), D1);
    if (cc_eq()) GOTO(0x11B050);
AT(0x11B04A)
    D0 = mem_read32(D0 + SIGNAL_GROUP_NEXT);
    LOOP(0x11B03E);
AT(0x11B050)
    D1 = D2 & 0xFF;
    cmp_w(D1, mem_read16(D0 + SIGNAL_GROUP_COUNT));
    if (cc_cc()) GOTO(0x11B07E);
AT(0x11B05C)
    push32(D0);
    D0 = D1;
    D1 = 10;
    CALL_FAR(func_11e5e4, -9758, 0x11B068);
AT(0x11B068)
    D0 = D0 + pop32() + SIGNAL_GROUP_ENTRIES;
    GOTO(0x11B084);
AT(0x11B07E)
    D0 += SIGNAL_GROUP_DEFAULT;
AT(0x11B084)
    D2 = pop32();
    RTS();
}

// Copies the pattern at A5 - 10 (10 bytes) to `to`.
static inline void signal_put_pattern(u32 to) {
    mem_write32(to, mem_read32(A5 - 10));
    mem_write32(to + 4, mem_read32(A5 - 6));
    mem_write16(to + 8, mem_read16(A5 - 2));
}

// func_11b08e: D0 = code, D1 = routine or 0, stack: user, mode. Sets the
// default of the code's group: every entry still equal to the old default
// and the default itself get the new pattern (routine 0: the pattern of a
// new group), under a raised signal mask; 0, or -1 with errno 0x2F01. The
// pattern lies at A5 - 10; D2 = routine, D3 = i, A2 = group.
#define FUNC_11B08E_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11B08E, 5, ESTIMATED)  /* frame, D2 = routine; the group: call 0x11B202 */ \
    ENTRY(0x11B0A0, 2, CHOSEN)     /* found -> 0x11B0B4 */ \
    BLOCK(0x11B0A6, 3, CHOSEN)     /* errno = 0x2F01, D0 = -1; -> 0x11B15A */ \
    BLOCK(0x11B0B4, 1, CHOSEN)     /* routine 0 -> 0x11B0CC */ \
    BLOCK(0x11B0B8, 4, CHOSEN)     /* pattern {routine, user, mode}; -> 0x11B0E0 */ \
    BLOCK(0x11B0CC, 3, CHOSEN)     /* pattern {0x11B290, group, 1} */ \
    BLOCK(0x11B0E0, 2, CHOSEN)     /* F$SigMask(1): call 0x11F0C0 */ \
    ENTRY(0x11B0EA, 2, CHOSEN)     /* i = 0; -> 0x11B13A */ \
    ENTRY(0x11B0F0, 3, CHOSEN)     /* i x 10: call 0x11E5E4 */ \
    ENTRY(0x11B0FA, 3, CHOSEN)     /* routine differs from the default -> 0x11B136 */ \
    BLOCK(0x11B104, 2, CHOSEN)     /* user differs -> 0x11B136 */ \
    BLOCK(0x11B10E, 2, CHOSEN)     /* mode differs -> 0x11B136 */ \
    BLOCK(0x11B118, 4, CHOSEN)     /* entry i = pattern */ \
    BLOCK(0x11B136, 1, CHOSEN)     /* i + 1 */ \
    BLOCK(0x11B13A, 2, CHOSEN)     /* i below count -> 0x11B0F0 */ \
    BLOCK(0x11B142, 6, CHOSEN)     /* default = pattern; F$SigMask(-1): call 0x11F0C0 */ \
    ENTRY(0x11B156, 1, CHOSEN)     /* D0 = 0 */ \
    BLOCK(0x11B15A, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_11b08e, FUNC_11B08E_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11B08E_BLOCKS);
AT(0x11B08E)
    link(A5, -10);
    movem_push_l(A7, reglist("d2-d3/a2"));
    D2 = D1;
    D0 &= 0xFFFF;
    CALL(func_11b202, 0x11B0A0);
AT(0x11B0A0)
    A2 = D0;
    test_l(D0);
    if (cc_ne()) GOTO(0x11B0B4);
AT(0x11B0A6)
    guest_set_errno(SIGNAL_NO_GROUP);
    D0 = test_l(0xFFFFFFFF);
    GOTO(0x11B15A);
AT(0x11B0B4)
    test_l(D2);
    if (cc_eq()) GOTO(0x11B0CC);
AT(0x11B0B8)
    mem_write32(A5 - 10, D2);
    mem_write32(A5 - 6, mem_read32(A5 + 8));
    mem_write8(A5 - 2, mem_read8(A5 + 15));
    GOTO(0x11B0E0);
AT(0x11B0CC)
    mem_write32(A5 - 10, SIGNAL_DO_NOTHING);
    mem_write32(A5 - 6, A2);
    mem_write8(A5 - 2, 1);
AT(0x11B0E0)
    D0 = 1;
    CALL_FAR(func_11f0c0, -9596, 0x11B0EA);
AT(0x11B0EA)
    D3 = 0;
    GOTO(0x11B13A);
AT(0x11B0F0)
    D0 = D3;
    D1 = 10;
    CALL_FAR(func_11e5e4, -9758, 0x11B0FA);
AT(0x11B0FA)
    cmp_l(mem_read32(A2 + SIGNAL_GROUP_ENTRIES + D0), mem_read32(A2 + SIGNAL_GROUP_DEFAULT));
    if (cc_ne()) GOTO(0x11B136);
AT(0x11B104)
    cmp_l(mem_read32(A2 + SIGNAL_GROUP_ENTRIES + D0 + 4), mem_read32(A2 + SIGNAL_GROUP_DEFAULT + 4));
    if (cc_ne()) GOTO(0x11B136);
AT(0x11B10E)
    cmp_b(mem_read8(A2 + SIGNAL_GROUP_ENTRIES + D0 + 8), mem_read8(A2 + SIGNAL_GROUP_DEFAULT + 8));
    if (cc_ne()) GOTO(0x11B136);
AT(0x11B118)
    signal_put_pattern(A2 + SIGNAL_GROUP_ENTRIES + D0);
AT(0x11B136)
    D3 += 1;
AT(0x11B13A)
    cmp_w(D3, mem_read16(A2 + SIGNAL_GROUP_COUNT));
    if (cc_cs()) LOOP(0x11B0F0);
AT(0x11B142)
    signal_put_pattern(A2 + SIGNAL_GROUP_DEFAULT);
    D0 = 0xFFFFFFFF;
    CALL_FAR(func_11f0c0, -9596, 0x11B156);
AT(0x11B156)
    D0 = test_l(0);
AT(0x11B15A)
    movem_pop_l(A7, reglist("d2-d3/a2"));
    unlk(A5);
    RTS();
}

// func_11b166: D0 = code, D1 = routine, stack: user, mode. Sets the entry
// of one code under a raised signal mask (its spare byte untouched); 0, or
// -1 with errno 0x2F01, 0x2F02 or 0x2F05. D2 = routine, D3 = code, A2 =
// group.
#define FUNC_11B166_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11B166, 6, ESTIMATED)  /* frame, keep routine and code; the group: call 0x11B202 */ \
    ENTRY(0x11B178, 2, CHOSEN)     /* none -> 0x11B1D4 */ \
    BLOCK(0x11B18A, 3, CHOSEN)     /* index not below count -> 0x11B1DE */ \
    BLOCK(0x11B196, 1, CHOSEN)     /* routine 0 -> 0x11B1E8 */ \
    BLOCK(0x11B19A, 2, CHOSEN)     /* F$SigMask(1): call 0x11F0C0 */ \
    ENTRY(0x11B1A4, 3, CHOSEN)     /* index x 10: call 0x11E5E4 */ \
    ENTRY(0x11B1B0, 5, CHOSEN)     /* entry = {routine, user, mode}; F$SigMask(-1): call 0x11F0C0 */ \
    ENTRY(0x11B1CE, 2, CHOSEN)     /* D0 = 0; -> 0x11B1F8 */ \
    BLOCK(0x11B1D4, 2, CHOSEN)     /* errno = 0x2F01; -> 0x11B1F2 */ \
    BLOCK(0x11B1DE, 2, CHOSEN)     /* errno = 0x2F02; -> 0x11B1F2 */ \
    BLOCK(0x11B1E8, 1, CHOSEN)     /* errno = 0x2F05 */ \
    BLOCK(0x11B1F2, 1, CHOSEN)     /* D0 = -1 */ \
    BLOCK(0x11B1F8, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_11b166, FUNC_11B166_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11B166_BLOCKS);
AT(0x11B166)
    link(A5, 0);
    movem_push_l(A7, reglist("d2-d3/a2"));
    D2 = D1;
    D3 = D0;
    D0 &= 0xFFFF;
    CALL(func_11b202, 0x11B178);
AT(0x11B178)
    A2 = D0;
    test_l(D0);
    if (cc_eq()) GOTO(0x11B1D4);
AT(0x11B18A)
    D0 = D3 & 0xFF;
    cmp_w(D0, mem_read16(A2 + SIGNAL_GROUP_COUNT));
    if (cc_cc()) GOTO(0x11B1DE);
AT(0x11B196)
    test_l(D2);
    if (cc_eq()) GOTO(0x11B1E8);
AT(0x11B19A)
    D0 = 1;
    CALL_FAR(func_11f0c0, -9596, 0x11B1A4);
AT(0x11B1A4)
    D0 = D3 & 0xFF;
    D1 = 10;
    CALL_FAR(func_11e5e4, -9758, 0x11B1B0);
AT(0x11B1B0)
    mem_write32(A2 + SIGNAL_GROUP_ENTRIES + D0 + SIGNAL_ENTRY_ROUTINE, D2);
    mem_write32(A2 + SIGNAL_GROUP_ENTRIES + D0 + SIGNAL_ENTRY_USER, mem_read32(A5 + 8));
    mem_write8(A2 + SIGNAL_GROUP_ENTRIES + D0 + SIGNAL_ENTRY_MODE, mem_read8(A5 + 15));
    D0 = 0xFFFFFFFF;
    CALL_FAR(func_11f0c0, -9596, 0x11B1CE);
AT(0x11B1CE)
    D0 = test_l(0);
    GOTO(0x11B1F8);
AT(0x11B1D4)
    guest_set_errno(SIGNAL_NO_GROUP);
    GOTO(0x11B1F2);
AT(0x11B1DE)
    guest_set_errno(SIGNAL_BAD_INDEX);
    GOTO(0x11B1F2);
AT(0x11B1E8)
    guest_set_errno(SIGNAL_NO_ROUTINE);
AT(0x11B1F2)
    D0 = test_l(0xFFFFFFFF);
AT(0x11B1F8)
    movem_pop_l(A7, reglist("d2-d3/a2"));
    unlk(A5);
    RTS();
}

// func_11b202: D0 = code; the group whose number is bits 8-15, or 0. D1 =
// the number, D0 walks the bucket's chain.
#define FUNC_11B202_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11B202, 5, ESTIMATED)  /* number; D0 = the bucket's first record */ \
    ENTRY(0x11B21A, 2, CHOSEN)     /* none -> 0x11B240 */ \
    BLOCK(0x11B21E, 2, CHOSEN)     /* number matches -> 0x11B240 */ \
    BLOCK(0x11B226, 2, CHOSEN)     /* next; -> 0x11B21A */ \
    BLOCK(0x11B240, 1, CHOSEN)     /* return */
GUEST_FUNCTION(func_11b202, FUNC_11B202_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11B202_BLOCKS);
AT(0x11B202)
    D1 = (D0 >> 8) & 0xFF;
    D0 = mem_read32(signal_bucket(D1));
AT(0x11B21A)
    test_l(D0);
    if (cc_eq()) GOTO(0x11B240);
AT(0x11B21E)
    cmp_b(mem_read8(D0 + SIGNAL_GROUP_NUMBER), D1);
    if (cc_eq()) GOTO(0x11B240);
AT(0x11B226)
    D0 = mem_read32(D0 + SIGNAL_GROUP_NEXT);
    LOOP(0x11B21A);
AT(0x11B240)
    RTS();
}

// func_11b246: D0 = code: sends it to the own process (F$ID, F$Send); the
// send binding's result.
#define FUNC_11B246_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11B246, 3, ESTIMATED)  /* frame, keep the code; getpid: call 0x11EFDC */ \
    ENTRY(0x11B250, 2, CHOSEN)     /* D1 = code; F$Send: call 0x11EF1E */ \
    ENTRY(0x11B25A, 2, CHOSEN)     /* unlink, return */
GUEST_FUNCTION(func_11b246, FUNC_11B246_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11B246_BLOCKS);
AT(0x11B246)
    link(A5, -4);
    mem_write32(A5 - 4, D0);
    CALL(func_11efdc, 0x11B250);
AT(0x11B250)
    D1 = mem_read32(A5 - 4);
    CALL(func_11ef1e, 0x11B25A);
AT(0x11B25A)
    unlk(A5);
    RTS();
}

// func_11b264: D0 = the in-handler flag.
#define FUNC_11B264_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11B264, 2, ESTIMATED)  /* D0 = in handler, return */
GUEST_FUNCTION(func_11b264, FUNC_11B264_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11B264_BLOCKS);
AT(0x11B264)
    D0 = test_l(mem_read32(A6 + DATA_SIGNAL_IN_HANDLER));
    RTS();
}

// func_11b274: shuts the message system down with status 0 (which ends the
// program); D0 = its result should it come back.
#define FUNC_11B274_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11B274, 2, ESTIMATED)  /* D0 = 0; call 0x11B900 */ \
    ENTRY(0x11B27C, 1, CHOSEN)     /* return */
GUEST_FUNCTION(func_11b274, FUNC_11B274_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11B274_BLOCKS);
AT(0x11B274)
    D0 = test_l(0);
    CALL(func_11b900, 0x11B27C);
AT(0x11B27C)
    RTS();
}

// func_11b290: the default routine; does nothing.
#define FUNC_11B290_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11B290, 1, ESTIMATED)  /* return */
GUEST_FUNCTION(func_11b290, FUNC_11B290_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11B290_BLOCKS);
AT(0x11B290)
    RTS();
}
