// The game's message queue: a ring of AppMessage records {code, routine,
// data} whose control block AppMessageQueue lies in the data area, the two
// ring writers, the posts for code of the game process, the one-message
// parking slot, delivery, purging by code, and the counting event through
// which posters wake the loop (guest/toolkit/run_loop.cpp).
//
// Code of the game process edits the ring only with the signal mask raised
// and QUEUE_BUSY set. The display services module calls the two writers
// directly (by address, with the game's A6) after finding QUEUE_BUSY clear;
// it never sets it. So that its write cannot be split by a process switch,
// each writer holds the slice from its full test to its index update: a
// slice end inside the modulo would otherwise let another poster take the
// same entry (one message lost, the count above the entries stored).
//
// The routines call the C library and the bindings directly: the F$SigMask
// binding 0x11F0C0, Ev$Signl 0x11ECFA, Ev$Set 0x11ED3C, Ev$Creat 0x11EC86,
// Ev$Link 0x11ECB0, getpid 0x11EFDC, strlen 0x11D982 and strcpy 0x11D9A0.
#include "guest/main_data_area.h"

constexpr u32 QUEUE_FULL = 0x3500;      // ToolkitErrorCode: the ring is full / the slot is taken
constexpr u32 QUEUE_NO_ROUTINE = 0x3501;  // a message without a routine
constexpr u32 QUEUE_IS_BUSY = 0x3503;   // a post found QUEUE_BUSY set
constexpr u32 CODE_QUEUED_CALL = 0xFD020000;  // a routine queued by the purge or the loop

// count >= capacity (capacity sign-extended): CMP.L 12(A2),D0 after MOVE.W (A2),D0; EXT.L D0.
static inline bool ring_has_room() {
    const u32 q = A6 + DATA_APP_QUEUE;
    D0 = sext_w(mem_read16(q + QUEUE_CAPACITY));
    cmp_l(D0, mem_read32(q + QUEUE_COUNT));
    return cc_gt();
}

// Stores {D3 code, D4 routine, data at 8(A5)} at the entry whose byte offset
// is in D0 (routine, then data, then code) and counts it.
static inline void store_message() {
    const u32 q = A6 + DATA_APP_QUEUE;
    A0 = mem_read32(q + QUEUE_RING) + D0;
    mem_write32(A0 + MESSAGE_ROUTINE, D4);
    mem_write32(A0 + MESSAGE_DATA, mem_read32(A5 + 8));
    mem_write32(A0 + MESSAGE_CODE, D3);
    mem_write32(q + QUEUE_COUNT, mem_read32(q + QUEUE_COUNT) + 1);
}

// The writers' frame: LINK A5; MOVEM.L D2-D4/A2; D3 = code, D4 = routine;
// A2 = the control block.
static inline void writer_enter() {
    link(A5, 0);
    movem_push_l(A7, reglist("d2-d4/a2"));
    D3 = D0;
    D4 = D1;
    A2 = A6 + DATA_APP_QUEUE;
}
static inline u32 writer_leave() {
    movem_pop_l(A7, reglist("d2-d4/a2"));
    unlk(A5);
    return pop32();
}

// Ev$Signl(QUEUE_EVENT_ID, one waiter): D0 = id, D1 = 0.
static inline void signal_args() {
    D0 = mem_read32(A6 + DATA_QUEUE_EVENT_ID);
    D1 = 0;
}

// func_11b826: tail writer. D0 = code, D1 = routine, data above the return
// address; D0 = 0 when stored, 0x3500 when the ring is full.
#define FUNC_11B826_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11B826, 9, ESTIMATED)  /* frame; hold the slice; ring full? -> 0x11B848 when not */ \
    BLOCK(0x11B842, 2, CHOSEN)     /* D0 = 0x3500; -> 0x11B88A */ \
    BLOCK(0x11B848, 3, CHOSEN)     /* D0 = write index x 12: call 0x11E5E4 */ \
    ENTRY(0x11B850, 11, CHOSEN)    /* store the message, count + 1; (write index + 1) mod capacity: call 0x11E646 */ \
    ENTRY(0x11B86C, 4, CHOSEN)     /* write index = D0, release the slice; Ev$Signl: call 0x11ECFA */ \
    ENTRY(0x11B878, 1, CHOSEN)     /* D0 = 0 */ \
    BLOCK(0x11B88A, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_11b826, FUNC_11B826_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11B826_BLOCKS);
AT(0x11B826)
    guest_hold_slice();
    writer_enter();
    if (ring_has_room()) GOTO(0x11B848);
AT(0x11B842)
    guest_release_slice();
    D0 = QUEUE_FULL;
    GOTO(0x11B88A);
AT(0x11B848)
    D0 = mem_read32(A2 + QUEUE_WRITE);
    D1 = MESSAGE_SIZE;
    CALL(func_11e5e4, 0x11B850);
AT(0x11B850)
    store_message();
    D0 = mem_read32(A2 + QUEUE_WRITE) + 1;
    D1 = sext_w(mem_read16(A2 + QUEUE_CAPACITY));
    CALL(func_11e646, 0x11B86C);
AT(0x11B86C)
    SPLIT_HELD(0x11B86C);  // the message is stored, the write index not yet moved
    mem_write32(A2 + QUEUE_WRITE, D0);
    guest_release_slice();
    signal_args();
    CALL(func_11ecfa, 0x11B878);  // Ev$Signl
AT(0x11B878)
    D0 = 0;
AT(0x11B88A)
    return writer_leave();
}

// func_11b892: head writer: the same contract; the message goes in front of
// the read index and is taken next.
#define FUNC_11B892_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11B892, 9, ESTIMATED)  /* frame; hold the slice; ring full? -> 0x11B8B4 when not */ \
    BLOCK(0x11B8AE, 2, CHOSEN)     /* D0 = 0x3500; -> 0x11B8F4 */ \
    BLOCK(0x11B8B4, 2, CHOSEN)     /* D0 = read index; not 0 -> 0x11B8C0 */ \
    BLOCK(0x11B8BA, 2, CHOSEN)     /* D0 = capacity */ \
    BLOCK(0x11B8C0, 4, CHOSEN)     /* read index = D0 - 1; x 12: call 0x11E5E4 */ \
    ENTRY(0x11B8CA, 9, CHOSEN)     /* store the message, count + 1, release; Ev$Signl: call 0x11ECFA */ \
    ENTRY(0x11B8E8, 1, CHOSEN)     /* D0 = 0 */ \
    BLOCK(0x11B8F4, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_11b892, FUNC_11B892_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11B892_BLOCKS);
AT(0x11B892)
    guest_hold_slice();
    writer_enter();
    if (ring_has_room()) GOTO(0x11B8B4);
AT(0x11B8AE)
    guest_release_slice();
    D0 = QUEUE_FULL;
    GOTO(0x11B8F4);
AT(0x11B8B4)
    D0 = test_l(mem_read32(A2 + QUEUE_READ));
    if (cc_ne()) GOTO(0x11B8C0);
AT(0x11B8BA)
    D0 = sext_w(mem_read16(A2 + QUEUE_CAPACITY));
AT(0x11B8C0)
    D0 -= 1;
    mem_write32(A2 + QUEUE_READ, D0);
    D1 = MESSAGE_SIZE;
    CALL(func_11e5e4, 0x11B8CA);
AT(0x11B8CA)
    store_message();
    guest_release_slice();
    signal_args();
    CALL(func_11ecfa, 0x11B8E8);  // Ev$Signl
AT(0x11B8E8)
    D0 = 0;
AT(0x11B8F4)
    return writer_leave();
}

// ---------------------------------------------------------------------------
// Posts from the game process: D0 = code, D1 = routine, data on the stack;
// 0, or -1 with errno 0x3501, 0x3503 or the writer's 0x3500.
// ---------------------------------------------------------------------------

static inline void post_enter() {
    link(A5, 0);
    movem_push_l(A7, reglist("d2-d4"));
    D3 = D0;
    D4 = test_l(D1);
}
static inline u32 post_leave() {
    movem_pop_l(A7, reglist("d2-d4"));
    unlk(A5);
    return pop32();
}
// Refused before the mask is taken, or after it was given back.
static inline void post_refuse(u32 error) {
    guest_set_errno(error);
    D0 = 0xFFFFFFFF;
}
// QUEUE_BUSY := 1 and the writer's arguments: the data pushed, D0 = code, D1 = routine.
static inline void post_write_args() {
    mem_write16(A6 + DATA_QUEUE_BUSY, 1);
    push32(mem_read32(A5 + 8));
    D0 = D3;
    D1 = D4;
}
// The writer's result to D2; QUEUE_BUSY := 0; D0 = -1 to lower the mask.
static inline void post_written() {
    A7 += 4;
    D2 = D0;
    mem_write16(A6 + DATA_QUEUE_BUSY, 0);
    D0 = 0xFFFFFFFF;
}

// func_11b748: post at the head (func_11b892).
#define FUNC_11B748_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11B748, 6, ESTIMATED)  /* frame, keep code and routine; routine set -> 0x11B760 */ \
    BLOCK(0x11B756, 3, CHOSEN)     /* errno = 0x3501, D0 = -1; -> 0x11B7AA */ \
    BLOCK(0x11B760, 2, CHOSEN)     /* F$SigMask(1): call 0x11F0C0 */ \
    ENTRY(0x11B766, 2, CHOSEN)     /* QUEUE_BUSY clear -> 0x11B77C */ \
    BLOCK(0x11B76C, 4, CHOSEN)     /* errno = 0x3503; F$SigMask(-1): call 0x11F0C0 */ \
    ENTRY(0x11B778, 2, CHOSEN)     /* D0 = -1; -> 0x11B7AA */ \
    BLOCK(0x11B77C, 5, CHOSEN)     /* QUEUE_BUSY = 1; call the head writer 0x11B892 */ \
    ENTRY(0x11B78C, 5, CHOSEN)     /* drop the data, D2 = result, QUEUE_BUSY = 0; F$SigMask(-1) */ \
    ENTRY(0x11B798, 2, CHOSEN)     /* stored -> 0x11B7A8 */ \
    BLOCK(0x11B79E, 3, CHOSEN)     /* errno = result, D0 = -1; -> 0x11B7AA */ \
    BLOCK(0x11B7A8, 1, CHOSEN)     /* D0 = 0 */ \
    BLOCK(0x11B7AA, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_11b748, FUNC_11B748_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11B748_BLOCKS);
AT(0x11B748)
    post_enter();
    if (cc_ne()) GOTO(0x11B760);
AT(0x11B756)
    post_refuse(QUEUE_NO_ROUTINE);
    GOTO(0x11B7AA);
AT(0x11B760)
    D0 = 1;
    CALL(func_11f0c0, 0x11B766);  // F$SigMask
AT(0x11B766)
    test_w(mem_read16(A6 + DATA_QUEUE_BUSY));
    if (cc_eq()) GOTO(0x11B77C);
AT(0x11B76C)
    post_refuse(QUEUE_IS_BUSY);
    CALL(func_11f0c0, 0x11B778);  // F$SigMask
AT(0x11B778)
    D0 = 0xFFFFFFFF;
    GOTO(0x11B7AA);
AT(0x11B77C)
    post_write_args();
    CALL(func_11b892, 0x11B78C);
AT(0x11B78C)
    post_written();
    CALL(func_11f0c0, 0x11B798);  // F$SigMask
AT(0x11B798)
    test_l(D2);
    if (cc_eq()) GOTO(0x11B7A8);
AT(0x11B79E)
    post_refuse(D2);
    GOTO(0x11B7AA);
AT(0x11B7A8)
    D0 = 0;
AT(0x11B7AA)
    return post_leave();
}

// func_11b7b8: post at the tail (func_11b826).
#define FUNC_11B7B8_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11B7B8, 6, ESTIMATED)  /* frame, keep code and routine; routine set -> 0x11B7D0 */ \
    BLOCK(0x11B7C6, 3, CHOSEN)     /* errno = 0x3501, D0 = -1; -> 0x11B81A */ \
    BLOCK(0x11B7D0, 2, CHOSEN)     /* F$SigMask(1): call 0x11F0C0 */ \
    ENTRY(0x11B7D6, 2, CHOSEN)     /* QUEUE_BUSY clear -> 0x11B7EC */ \
    BLOCK(0x11B7DC, 4, CHOSEN)     /* errno = 0x3503; F$SigMask(-1): call 0x11F0C0 */ \
    ENTRY(0x11B7E8, 2, CHOSEN)     /* D0 = -1; -> 0x11B81A */ \
    BLOCK(0x11B7EC, 5, CHOSEN)     /* QUEUE_BUSY = 1; call the tail writer 0x11B826 */ \
    ENTRY(0x11B7FC, 5, CHOSEN)     /* drop the data, D2 = result, QUEUE_BUSY = 0; F$SigMask(-1) */ \
    ENTRY(0x11B808, 2, CHOSEN)     /* stored -> 0x11B818 */ \
    BLOCK(0x11B80E, 3, CHOSEN)     /* errno = result, D0 = -1; -> 0x11B81A */ \
    BLOCK(0x11B818, 1, CHOSEN)     /* D0 = 0 */ \
    BLOCK(0x11B81A, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_11b7b8, FUNC_11B7B8_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11B7B8_BLOCKS);
AT(0x11B7B8)
    post_enter();
    if (cc_ne()) GOTO(0x11B7D0);
AT(0x11B7C6)
    post_refuse(QUEUE_NO_ROUTINE);
    GOTO(0x11B81A);
AT(0x11B7D0)
    D0 = 1;
    CALL(func_11f0c0, 0x11B7D6);  // F$SigMask
AT(0x11B7D6)
    test_w(mem_read16(A6 + DATA_QUEUE_BUSY));
    if (cc_eq()) GOTO(0x11B7EC);
AT(0x11B7DC)
    post_refuse(QUEUE_IS_BUSY);
    CALL(func_11f0c0, 0x11B7E8);  // F$SigMask
AT(0x11B7E8)
    D0 = 0xFFFFFFFF;
    GOTO(0x11B81A);
AT(0x11B7EC)
    post_write_args();
    CALL(func_11b826, 0x11B7FC);
AT(0x11B7FC)
    post_written();
    CALL(func_11f0c0, 0x11B808);  // F$SigMask
AT(0x11B808)
    test_l(D2);
    if (cc_eq()) GOTO(0x11B818);
AT(0x11B80E)
    post_refuse(D2);
    GOTO(0x11B81A);
AT(0x11B818)
    D0 = 0;
AT(0x11B81A)
    return post_leave();
}

// ---------------------------------------------------------------------------
// Parking and delivery
// ---------------------------------------------------------------------------

// func_11b6f6: park one message in QUEUE_PENDING. D0 = code, D1 = routine,
// data on the stack; 0, or -1 with errno 0x3501 (no routine) or 0x3500
// (the slot is taken). No mask, no busy word.
#define FUNC_11B6F6_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11B6F6, 3, ESTIMATED)  /* frame; routine set -> 0x11B70A */ \
    BLOCK(0x11B6FE, 3, CHOSEN)     /* errno = 0x3501, D0 = -1; -> 0x11B73C */ \
    BLOCK(0x11B70A, 2, CHOSEN)     /* slot empty -> 0x11B71C */ \
    BLOCK(0x11B710, 3, CHOSEN)     /* errno = 0x3500, D0 = -1; -> 0x11B73C */ \
    BLOCK(0x11B71C, 6, CHOSEN)     /* store routine, data, code; Ev$Signl: call 0x11ECFA */ \
    ENTRY(0x11B73A, 1, CHOSEN)     /* D0 = 0 */ \
    BLOCK(0x11B73C, 2, CHOSEN)     /* unlink, return */
GUEST_FUNCTION(func_11b6f6, FUNC_11B6F6_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11B6F6_BLOCKS);
AT(0x11B6F6)
    link(A5, 0);
    test_l(D1);
    if (cc_ne()) GOTO(0x11B70A);
AT(0x11B6FE)
    post_refuse(QUEUE_NO_ROUTINE);
    GOTO(0x11B73C);
AT(0x11B70A)
    test_l(mem_read32(A6 + DATA_QUEUE_PENDING + MESSAGE_ROUTINE));
    if (cc_eq()) GOTO(0x11B71C);
AT(0x11B710)
    post_refuse(QUEUE_FULL);
    GOTO(0x11B73C);
AT(0x11B71C)
    mem_write32(A6 + DATA_QUEUE_PENDING + MESSAGE_ROUTINE, D1);
    mem_write32(A6 + DATA_QUEUE_PENDING + MESSAGE_DATA, mem_read32(A5 + 8));
    mem_write32(A6 + DATA_QUEUE_PENDING + MESSAGE_CODE, D0);
    signal_args();
    CALL(func_11ecfa, 0x11B73A);  // Ev$Signl
AT(0x11B73A)
    D0 = 0;
AT(0x11B73C)
    unlk(A5);
    RTS();
}

// func_11b6a4: deliver. D0 = code, D1 = routine, stack: data, mode. Mode 1
// calls the routine now; otherwise a tail post, else parking, else the call
// now. 0 when the routine is 0 or the message was queued or parked, else
// the routine's D0.
#define FUNC_11B6A4_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11B6A4, 5, ESTIMATED)  /* frame, save D2-D3, keep code and routine; routine 0 -> 0x11B6EC */ \
    BLOCK(0x11B6B0, 3, CHOSEN)     /* mode 1 -> 0x11B6E0 */ \
    BLOCK(0x11B6B8, 4, CHOSEN)     /* post at the tail: call 0x11B7B8 */ \
    ENTRY(0x11B6C4, 3, CHOSEN)     /* drop the data; posted -> 0x11B6EC */ \
    BLOCK(0x11B6CA, 4, CHOSEN)     /* park: call 0x11B6F6 */ \
    ENTRY(0x11B6D6, 3, CHOSEN)     /* drop the data; parked -> 0x11B6EC */ \
    BLOCK(0x11B6E0, 4, CHOSEN)     /* D0 = code, D1 = data, A0 = routine: call it */ \
    ENTRY(0x11B6E8, 1, CHOSEN)     /* -> 0x11B6EE with its D0 */ \
    BLOCK(0x11B6EC, 1, CHOSEN)     /* D0 = 0 */ \
    BLOCK(0x11B6EE, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_11b6a4, FUNC_11B6A4_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11B6A4_BLOCKS);
AT(0x11B6A4)
    link(A5, 0);
    movem_push_l(A7, reglist("d2-d3"));
    D2 = D0;
    D3 = test_l(D1);
    if (cc_eq()) GOTO(0x11B6EC);
AT(0x11B6B0)
    D0 = 1;
    cmp_l(mem_read32(A5 + 12), D0);
    if (cc_eq()) GOTO(0x11B6E0);
AT(0x11B6B8)
    push32(mem_read32(A5 + 8));
    D0 = D2;
    D1 = D3;
    CALL(func_11b7b8, 0x11B6C4);
AT(0x11B6C4)
    A7 += 4;
    test_l(D0);
    if (cc_eq()) GOTO(0x11B6EC);
AT(0x11B6CA)
    push32(mem_read32(A5 + 8));
    D0 = D2;
    D1 = D3;
    CALL(func_11b6f6, 0x11B6D6);
AT(0x11B6D6)
    A7 += 4;
    test_l(D0);
    if (cc_eq()) GOTO(0x11B6EC);
AT(0x11B6E0)
    D0 = D2;
    D1 = mem_read32(A5 + 8);
    A0 = D3;
    CALL_PTR(A0, 0x11B6E8);
AT(0x11B6E8)
    GOTO(0x11B6EE);
AT(0x11B6EC)
    D0 = 0;
AT(0x11B6EE)
    movem_load_l(A5 - 8, reglist("d2-d3"));
    unlk(A5);
    RTS();
}

// ---------------------------------------------------------------------------
// Purge
// ---------------------------------------------------------------------------

// func_11b544: purge. D0 = filter code, D1 = replacement routine (0: none),
// stack: replacement data. Filter 0xFFFFFFFF empties the ring; any other
// drops the messages of its class (top byte) whose code has all its id bits
// set, keeping the others in order behind the read index. The event is set
// to the new count; the replacement goes in as {0xFD020000, routine, data}.
// Result: the number removed, 0 for an empty ring (nothing posted), or -1
// when Ev$Set failed.
//   A2 control block, D2 filter, D3 replacement, D4 removed (then the
//   result), D5 index walked, D6 index kept, D7 messages left to walk;
//   -4(A5) the filter's class, -8(A5) its id bits.
#define FUNC_11B544_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11B544, 7, ESTIMATED)  /* frame, save D2-D7/A2-A4, A2 = the queue; count set -> 0x11B562 */ \
    BLOCK(0x11B55C, 2, CHOSEN)     /* D0 = 0; -> 0x11B656 */ \
    BLOCK(0x11B562, 2, CHOSEN)     /* F$SigMask(1): call 0x11F0C0 */ \
    ENTRY(0x11B568, 4, CHOSEN)     /* QUEUE_BUSY = 1, removed = 0; filter not -1 -> 0x11B584 */ \
    BLOCK(0x11B578, 5, CHOSEN)     /* removed = count; count, read and write index = 0; -> 0x11B616 */ \
    BLOCK(0x11B584, 9, CHOSEN)     /* class and bits; walked = kept = read index, left = count */ \
    ENTRY(0x11B590, 3, CHOSEN)     /* walked x 12: call 0x11E5E4 */ \
    ENTRY(0x11B598, 8, CHOSEN)     /* A3 = the entry; class differs or bits missing -> 0x11B5C0 */ \
    BLOCK(0x11B5B8, 2, CHOSEN)     /* removed + 1; -> 0x11B5D8 */ \
    BLOCK(0x11B5C0, 3, CHOSEN)     /* kept x 12: call 0x11E5E4 */ \
    ENTRY(0x11B5C8, 9, CHOSEN)     /* copy the entry to the kept place, kept + 1; below capacity -> 0x11B5D8 */ \
    BLOCK(0x11B5D6, 1, CHOSEN)     /* kept = 0 */ \
    BLOCK(0x11B5D8, 5, CHOSEN)     /* walked + 1; below capacity -> 0x11B5E8 */ \
    BLOCK(0x11B5E6, 1, CHOSEN)     /* walked = 0 */ \
    BLOCK(0x11B5E8, 4, CHOSEN)     /* left - 1; none left -> 0x11B5F8; removed != count -> 0x11B590 */ \
    BLOCK(0x11B5F8, 9, CHOSEN)     /* count -= removed; (write - removed + capacity) mod capacity: call 0x11E646 */ \
    ENTRY(0x11B612, 1, CHOSEN)     /* write index = D0 */ \
    BLOCK(0x11B616, 5, CHOSEN)     /* Ev$Set(id, count, 0): call 0x11ED3C */ \
    ENTRY(0x11B626, 4, CHOSEN)     /* drop the argument; not -1 -> 0x11B634 */ \
    BLOCK(0x11B630, 1, CHOSEN)     /* result = -1 */ \
    BLOCK(0x11B634, 3, CHOSEN)     /* QUEUE_BUSY = 0; F$SigMask(-1): call 0x11F0C0 */ \
    ENTRY(0x11B63C, 2, CHOSEN)     /* no replacement -> 0x11B654 */ \
    BLOCK(0x11B642, 5, CHOSEN)     /* post {0xFD020000, routine, data}: call 0x11B7B8 */ \
    ENTRY(0x11B652, 1, CHOSEN)     /* drop the data */ \
    BLOCK(0x11B654, 1, CHOSEN)     /* D0 = result */ \
    BLOCK(0x11B656, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_11b544, FUNC_11B544_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11B544_BLOCKS);
AT(0x11B544)
    link(A5, -8);
    movem_push_l(A7, reglist("d2-d7/a2-a4"));
    D2 = D0;
    D3 = D1;
    A2 = A6 + DATA_APP_QUEUE;
    test_l(mem_read32(A2 + QUEUE_COUNT));
    if (cc_ne()) GOTO(0x11B562);
AT(0x11B55C)
    D0 = 0;
    GOTO(0x11B656);
AT(0x11B562)
    D0 = 1;
    CALL(func_11f0c0, 0x11B568);  // F$SigMask
AT(0x11B568)
    mem_write16(A6 + DATA_QUEUE_BUSY, 1);
    D4 = 0;
    cmp_l(D2, 0xFFFFFFFF);
    if (cc_ne()) GOTO(0x11B584);
AT(0x11B578)
    D4 = mem_read32(A2 + QUEUE_COUNT);
    mem_write32(A2 + QUEUE_COUNT, 0);
    mem_write32(A2 + QUEUE_READ, 0);
    mem_write32(A2 + QUEUE_WRITE, 0);
    GOTO(0x11B616);
AT(0x11B584)
    mem_write32(A5 - 4, D2 & 0xFF000000);
    mem_write32(A5 - 8, D2 & 0x00FFFFFF);
    D5 = mem_read32(A2 + QUEUE_READ);
    D6 = D5;
    D7 = mem_read32(A2 + QUEUE_COUNT);
AT(0x11B590)
    D0 = D5;
    D1 = MESSAGE_SIZE;
    CALL(func_11e5e4, 0x11B598);
AT(0x11B598)
    A3 = mem_read32(A2 + QUEUE_RING) + D0;
    D0 = mem_read32(A3 + MESSAGE_CODE);
    cmp_l(D0 & 0xFF000000, mem_read32(A5 - 4));
    if (cc_ne()) GOTO(0x11B5C0);
    D0 &= mem_read32(A5 - 8);
    cmp_l(D0, mem_read32(A5 - 8));
    if (cc_ne()) GOTO(0x11B5C0);
AT(0x11B5B8)
    D4 += 1;
    GOTO(0x11B5D8);
AT(0x11B5C0)
    D0 = D6;
    D1 = MESSAGE_SIZE;
    CALL(func_11e5e4, 0x11B5C8);
AT(0x11B5C8)
    A4 = mem_read32(A2 + QUEUE_RING) + D0;
    mem_write32(A4 + MESSAGE_CODE, mem_read32(A3 + MESSAGE_CODE));
    mem_write32(A4 + MESSAGE_ROUTINE, mem_read32(A3 + MESSAGE_ROUTINE));
    mem_write32(A4 + MESSAGE_DATA, mem_read32(A3 + MESSAGE_DATA));
    D6 += 1;
    cmp_l(D6, sext_w(mem_read16(A2 + QUEUE_CAPACITY)));
    if (cc_lt()) GOTO(0x11B5D8);
AT(0x11B5D6)
    D6 = 0;
AT(0x11B5D8)
    D5 += 1;
    cmp_l(D5, sext_w(mem_read16(A2 + QUEUE_CAPACITY)));
    if (cc_lt()) GOTO(0x11B5E8);
AT(0x11B5E6)
    D5 = 0;
AT(0x11B5E8)
    D7 = sub_l(D7, 1);
    if (cc_eq()) GOTO(0x11B5F8);
    cmp_l(mem_read32(A2 + QUEUE_COUNT), D4);
    if (cc_ne()) LOOP(0x11B590);
AT(0x11B5F8)
    mem_write32(A2 + QUEUE_COUNT, mem_read32(A2 + QUEUE_COUNT) - D4);
    D1 = sext_w(mem_read16(A2 + QUEUE_CAPACITY));
    D0 = mem_read32(A2 + QUEUE_WRITE) - D4 + D1;
    CALL(func_11e646, 0x11B612);
AT(0x11B612)
    mem_write32(A2 + QUEUE_WRITE, D0);
AT(0x11B616)
    push32(0);
    D1 = mem_read32(A2 + QUEUE_COUNT);
    D0 = mem_read32(A6 + DATA_QUEUE_EVENT_ID);
    CALL(func_11ed3c, 0x11B626);  // Ev$Set
AT(0x11B626)
    A7 += 4;
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_ne()) GOTO(0x11B634);
AT(0x11B630)
    D4 = 0xFFFFFFFF;
AT(0x11B634)
    mem_write16(A6 + DATA_QUEUE_BUSY, 0);
    D0 = 0xFFFFFFFF;
    CALL(func_11f0c0, 0x11B63C);  // F$SigMask
AT(0x11B63C)
    test_l(D3);
    if (cc_eq()) GOTO(0x11B654);
AT(0x11B642)
    push32(mem_read32(A5 + 8));
    D0 = CODE_QUEUED_CALL;
    D1 = D3;
    CALL(func_11b7b8, 0x11B652);
AT(0x11B652)
    A7 += 4;
AT(0x11B654)
    D0 = D4;
AT(0x11B656)
    movem_load_l(A5 - 8 - 36, reglist("d2-d7/a2-a4"));
    unlk(A5);
    RTS();
}

// ---------------------------------------------------------------------------
// The queue event
// ---------------------------------------------------------------------------

// func_11b4ac: create QUEUE_EVENT: its name is the four prefix bytes of
// QUEUE_EVENT_NAME and the process id in decimal, zero-filled to five
// digits; value 0, wait increment -1, signal increment +1. When it exists
// already it is linked and set to 0. Result the id (also in
// QUEUE_EVENT_ID), or -1. -12(A5): the id's digits.
#define FUNC_11B4AC_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11B4AC, 3, ESTIMATED)  /* frame, save D2/A2; getpid: call 0x11EFDC */ \
    ENTRY(0x11B4B8, 3, CHOSEN)     /* the digits into -12(A5): call 0x11BD56 */ \
    ENTRY(0x11B4C0, 3, CHOSEN)     /* their length: call 0x11D982 */ \
    ENTRY(0x11B4C8, 4, CHOSEN)     /* A2 = the name + 4, D2 = 5 - length; -> 0x11B4D6 */ \
    ENTRY(0x11B4D2, 2, CHOSEN)     /* a '0', D2 - 1 */ \
    BLOCK(0x11B4D6, 2, CHOSEN)     /* D2 above 0 -> 0x11B4D2 */ \
    BLOCK(0x11B4DA, 4, CHOSEN)     /* copy the digits and the NUL: call 0x11D9A0 */ \
    ENTRY(0x11B4E4, 6, CHOSEN)     /* Ev$Creat(0, -1, +1, name): call 0x11EC86 */ \
    ENTRY(0x11B4F4, 4, CHOSEN)     /* drop the arguments, store the id; not -1 -> 0x11B530 */ \
    BLOCK(0x11B502, 3, CHOSEN)     /* Ev$Link(name): call 0x11ECB0 */ \
    ENTRY(0x11B50C, 3, CHOSEN)     /* store the id; -1 -> 0x11B530 */ \
    BLOCK(0x11B516, 4, CHOSEN)     /* Ev$Set(id, 0, 0): call 0x11ED3C */ \
    ENTRY(0x11B522, 3, CHOSEN)     /* drop the argument; -1 -> 0x11B530 */ \
    BLOCK(0x11B52C, 1, CHOSEN)     /* D0 = the id */ \
    BLOCK(0x11B530, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_11b4ac, FUNC_11B4AC_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11B4AC_BLOCKS);
AT(0x11B4AC)
    link(A5, -12);
    movem_push_l(A7, reglist("d2/a2"));
    CALL(func_11efdc, 0x11B4B8);  // getpid
AT(0x11B4B8)
    A0 = A5 - 12;
    D1 = A0;
    CALL(func_11bd56, 0x11B4C0);
AT(0x11B4C0)
    A0 = A5 - 12;
    D0 = A0;
    CALL(func_11d982, 0x11B4C8);  // strlen
AT(0x11B4C8)
    A2 = A6 + DATA_QUEUE_EVENT_NAME + 4;
    D2 = 5 - D0;
    GOTO(0x11B4D6);
AT(0x11B4D2)
    mem_write8(postinc(A2, 1), '0');
    D2 -= 1;
AT(0x11B4D6)
    test_l(D2);
    if (cc_gt()) LOOP(0x11B4D2);
AT(0x11B4DA)
    A0 = A5 - 12;
    D1 = A0;
    D0 = A2;
    CALL(func_11d9a0, 0x11B4E4);  // strcpy
AT(0x11B4E4)
    push32(A6 + DATA_QUEUE_EVENT_NAME);
    push32(1);
    D1 = 0xFFFFFFFF;
    D0 = 0;
    CALL(func_11ec86, 0x11B4F4);  // Ev$Creat
AT(0x11B4F4)
    A7 += 8;
    mem_write32(A6 + DATA_QUEUE_EVENT_ID, D0);
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_ne()) GOTO(0x11B530);
AT(0x11B502)
    A0 = A6 + DATA_QUEUE_EVENT_NAME;
    D0 = A0;
    CALL(func_11ecb0, 0x11B50C);  // Ev$Link
AT(0x11B50C)
    mem_write32(A6 + DATA_QUEUE_EVENT_ID, D0);
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_eq()) GOTO(0x11B530);
AT(0x11B516)
    push32(0);
    D1 = 0;
    CALL(func_11ed3c, 0x11B522);  // Ev$Set
AT(0x11B522)
    A7 += 4;
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_eq()) GOTO(0x11B530);
AT(0x11B52C)
    D0 = mem_read32(A6 + DATA_QUEUE_EVENT_ID);
AT(0x11B530)
    movem_load_l(A5 - 12 - 8, reglist("d2/a2"));
    unlk(A5);
    RTS();
}
