// The application run loop: the run routine makes the message ring and its
// event, runs the game's init routine and enters the loop, which waits on
// the queue event, takes one message at a time and calls its routine, and
// never returns. The program ends in the shutdown routine (handlers, the
// event unlinked and deleted, exit) or, when the loop's wait fails, with
// status 170.
//
// Calls: the typed allocation 0x11BA88 and release 0x11BAB4, the post
// 0x11B7B8, the event creation 0x11B4AC; from the C library and the
// bindings: tsleep 0x11EAFE, setjmp 0x11E4FC, F$SigMask 0x11F0C0, Ev$Read
// 0x11ED14, Ev$Wait 0x11ED6A, Ev$SetR 0x11ED46, Ev$Info 0x11ECEC, Ev$UnLnk
// 0x11ECD2, Ev$Delet 0x11ECDE, exit 0x11F0F8 and the multiply 0x11E5E4.
#include "guest/main_data_area.h"

constexpr u32 CODE_LEVEL_REACHED = 0xFD010000;  // the level routine's code, D1 = count
constexpr u32 CODE_DEFERRED_CALL = 0xFD020000;  // the deferred routine, posted once
constexpr u32 STATUS_WAIT_FAILED = 170;

// The loop's frame: -12(A5) the message being dispatched, then D2-D3/A2.
static inline void loop_restore() {
    movem_load_l(A5 - 12 - 12, reglist("d2-d3/a2"));
    unlk(A5);
}

// func_11b2a6: the loop; A2 = the control block throughout.
#define FUNC_11B2A6_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11B2A6, 3, ESTIMATED)  /* frame, save D2-D3/A2, A2 = the queue */ \
    ENTRY(0x11B2B2, 2, CHOSEN)     /* pass: no deferred routine -> 0x11B2E2 */ \
    BLOCK(0x11B2B8, 2, CHOSEN)     /* Ev$Read: call 0x11ED14 */ \
    ENTRY(0x11B2C0, 2, CHOSEN)     /* messages waiting -> 0x11B2E2 */ \
    BLOCK(0x11B2C4, 4, CHOSEN)     /* post {0xFD020000, deferred routine, data}: call 0x11B7B8 */ \
    ENTRY(0x11B2D6, 2, CHOSEN)     /* drop the data, clear the deferred routine */ \
    ENTRY(0x11B2E2, 6, CHOSEN)     /* Ev$Wait(id, 1, capacity + 1): call 0x11ED6A */ \
    ENTRY(0x11B2F4, 3, CHOSEN)     /* drop the argument; not -1 -> 0x11B300 */ \
    BLOCK(0x11B2FC, 1, CHOSEN)     /* wait failure: call 0x11B454 */ \
    ENTRY(0x11B300, 2, CHOSEN)     /* result 0 -> 0x11B2E2 */ \
    BLOCK(0x11B304, 4, CHOSEN)     /* level at or below count -> 0x11B316 */ \
    BLOCK(0x11B310, 2, CHOSEN)     /* latch = 0; -> 0x11B33A */ \
    BLOCK(0x11B316, 2, CHOSEN)     /* latch set -> 0x11B33A */ \
    BLOCK(0x11B31C, 2, CHOSEN)     /* no level routine -> 0x11B33A */ \
    BLOCK(0x11B322, 5, CHOSEN)     /* latch = 1; call the level routine (0xFD010000, count) */ \
    ENTRY(0x11B33A, 2, CHOSEN)     /* nothing parked -> 0x11B368 */ \
    BLOCK(0x11B340, 4, CHOSEN)     /* post the parked message: call 0x11B7B8 */ \
    ENTRY(0x11B350, 3, CHOSEN)     /* drop the data; failed -> 0x11B368 */ \
    BLOCK(0x11B356, 6, CHOSEN)     /* empty the slot; Ev$SetR(id, -1, 0): call 0x11ED46 */ \
    ENTRY(0x11B364, 1, CHOSEN)     /* drop the argument */ \
    BLOCK(0x11B368, 2, CHOSEN)     /* count 0 -> 0x11B2B2 */ \
    BLOCK(0x11B36E, 2, CHOSEN)     /* F$SigMask(1): call 0x11F0C0 */ \
    ENTRY(0x11B374, 4, CHOSEN)     /* QUEUE_BUSY = 1; read index x 12: call 0x11E5E4 */ \
    ENTRY(0x11B384, 12, CHOSEN)    /* copy the entry, count - 1, read index + 1; below capacity -> 0x11B3A4 */ \
    BLOCK(0x11B3A0, 1, CHOSEN)     /* read index = 0 */ \
    BLOCK(0x11B3A4, 3, CHOSEN)     /* QUEUE_BUSY = 0; F$SigMask(-1): call 0x11F0C0 */ \
    ENTRY(0x11B3AC, 4, CHOSEN)     /* D0 = code, D1 = data, A0 = routine: call it */ \
    ENTRY(0x11B3B8, 1, CHOSEN)     /* -> 0x11B2B2 */
GUEST_FUNCTION(func_11b2a6, FUNC_11B2A6_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11B2A6_BLOCKS);
AT(0x11B2A6)
    link(A5, -12);
    movem_push_l(A7, reglist("d2-d3/a2"));
    A2 = A6 + DATA_APP_QUEUE;
AT(0x11B2B2)
    test_l(mem_read32(A2 + QUEUE_DEFERRED_ROUTINE));
    if (cc_eq()) GOTO(0x11B2E2);
AT(0x11B2B8)
    D0 = mem_read32(A6 + DATA_QUEUE_EVENT_ID);
    CALL(func_11ed14, 0x11B2C0);  // Ev$Read
AT(0x11B2C0)
    test_l(D0);
    if (cc_ne()) GOTO(0x11B2E2);
AT(0x11B2C4)
    push32(mem_read32(A2 + QUEUE_DEFERRED_DATA));
    D1 = mem_read32(A2 + QUEUE_DEFERRED_ROUTINE);
    D0 = CODE_DEFERRED_CALL;
    CALL(func_11b7b8, 0x11B2D6);
AT(0x11B2D6)
    A7 += 4;
    mem_write32(A2 + QUEUE_DEFERRED_ROUTINE, 0);
AT(0x11B2E2)
    D0 = sext_w(mem_read16(A2 + QUEUE_CAPACITY)) + 1;
    push32(D0);
    D1 = 1;
    D0 = mem_read32(A6 + DATA_QUEUE_EVENT_ID);
    CALL(func_11ed6a, 0x11B2F4);  // Ev$Wait
AT(0x11B2F4)
    A7 += 4;
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_ne()) GOTO(0x11B300);
AT(0x11B2FC)
    CALL(func_11b454, 0x11B300);
AT(0x11B300)
    test_l(D0);
    if (cc_eq()) LOOP(0x11B2E2);
AT(0x11B304)
    D0 = sext_w(mem_read16(A2 + QUEUE_LEVEL));
    cmp_l(D0, mem_read32(A2 + QUEUE_COUNT));
    if (cc_le()) GOTO(0x11B316);
AT(0x11B310)
    mem_write16(A6 + DATA_QUEUE_LEVEL_LATCH, 0);
    GOTO(0x11B33A);
AT(0x11B316)
    test_w(mem_read16(A6 + DATA_QUEUE_LEVEL_LATCH));
    if (cc_ne()) GOTO(0x11B33A);
AT(0x11B31C)
    test_l(mem_read32(A2 + QUEUE_LEVEL_ROUTINE));
    if (cc_eq()) GOTO(0x11B33A);
AT(0x11B322)
    mem_write16(A6 + DATA_QUEUE_LEVEL_LATCH, 1);
    D1 = mem_read32(A2 + QUEUE_COUNT);
    D0 = CODE_LEVEL_REACHED;
    A0 = mem_read32(A2 + QUEUE_LEVEL_ROUTINE);
    CALL_PTR(A0, 0x11B33A);
AT(0x11B33A)
    test_l(mem_read32(A6 + DATA_QUEUE_PENDING + MESSAGE_ROUTINE));
    if (cc_eq()) GOTO(0x11B368);
AT(0x11B340)
    push32(mem_read32(A6 + DATA_QUEUE_PENDING + MESSAGE_DATA));
    D1 = mem_read32(A6 + DATA_QUEUE_PENDING + MESSAGE_ROUTINE);
    D0 = mem_read32(A6 + DATA_QUEUE_PENDING + MESSAGE_CODE);
    CALL(func_11b7b8, 0x11B350);
AT(0x11B350)
    A7 += 4;
    test_l(D0);
    if (cc_ne()) GOTO(0x11B368);
AT(0x11B356)
    mem_write32(A6 + DATA_QUEUE_PENDING + MESSAGE_ROUTINE, 0);
    push32(0);
    D1 = 0xFFFFFFFF;
    D0 = mem_read32(A6 + DATA_QUEUE_EVENT_ID);
    CALL(func_11ed46, 0x11B364);  // Ev$SetR
AT(0x11B364)
    A7 += 4;
AT(0x11B368)
    test_l(mem_read32(A2 + QUEUE_COUNT));
    if (cc_eq()) LOOP(0x11B2B2);
AT(0x11B36E)
    D0 = 1;
    CALL(func_11f0c0, 0x11B374);  // F$SigMask
AT(0x11B374)
    mem_write16(A6 + DATA_QUEUE_BUSY, 1);
    D0 = mem_read32(A2 + QUEUE_READ);
    D1 = MESSAGE_SIZE;
    CALL(func_11e5e4, 0x11B384);
AT(0x11B384)
    A0 = mem_read32(A2 + QUEUE_RING) + D0;
    A1 = A5 - 12;
    mem_write32(postinc(A1, 4), mem_read32(postinc(A0, 4)));
    mem_write32(postinc(A1, 4), mem_read32(postinc(A0, 4)));
    mem_write32(postinc(A1, 4), mem_read32(postinc(A0, 4)));
    mem_write32(A2 + QUEUE_COUNT, mem_read32(A2 + QUEUE_COUNT) - 1);
    mem_write32(A2 + QUEUE_READ, mem_read32(A2 + QUEUE_READ) + 1);
    D0 = sext_w(mem_read16(A2 + QUEUE_CAPACITY));
    cmp_l(D0, mem_read32(A2 + QUEUE_READ));
    if (cc_gt()) GOTO(0x11B3A4);
AT(0x11B3A0)
    mem_write32(A2 + QUEUE_READ, 0);
AT(0x11B3A4)
    mem_write16(A6 + DATA_QUEUE_BUSY, 0);
    D0 = 0xFFFFFFFF;
    CALL(func_11f0c0, 0x11B3AC);  // F$SigMask
AT(0x11B3AC)
    D0 = mem_read32(A5 - 12 + MESSAGE_CODE);
    D1 = mem_read32(A5 - 12 + MESSAGE_DATA);
    A0 = mem_read32(A5 - 12 + MESSAGE_ROUTINE);
    CALL_PTR(A0, 0x11B3B8);
AT(0x11B3B8)
    LOOP(0x11B2B2);
}

// func_11b3cc: the loop's closing sequence, which nothing reaches.
#define FUNC_11B3CC_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11B3CC, 3, ESTIMATED)  /* restore D2-D3/A2, unlink, return */
GUEST_FUNCTION(func_11b3cc, FUNC_11B3CC_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11B3CC_BLOCKS);
AT(0x11B3CC)
    loop_restore();
    RTS();
}

// func_11b3da: run. D0 = init routine (0: none), D1 and the first stack
// long its arguments. -1 when the ring or the event cannot be made;
// otherwise the loop takes over for good. An init routine that returns a
// negative value ends the program with errno as the status.
#define FUNC_11B3DA_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11B3DA, 6, ESTIMATED)  /* frame, save D2-D3/A2, keep the arguments; ring made -> 0x11B408 */ \
    BLOCK(0x11B3EC, 4, CHOSEN)     /* capacity x 12: call 0x11E5E4 */ \
    ENTRY(0x11B3F6, 3, CHOSEN)     /* memory type; allocate: call 0x11BA88 */ \
    ENTRY(0x11B400, 2, CHOSEN)     /* store the ring; 0 -> 0x11B446 */ \
    BLOCK(0x11B408, 1, CHOSEN)     /* create the event: call 0x11B4AC */ \
    ENTRY(0x11B40C, 2, CHOSEN)     /* -1 -> 0x11B446 */ \
    BLOCK(0x11B412, 2, CHOSEN)     /* tsleep(2): call 0x11EAFE */ \
    ENTRY(0x11B418, 3, CHOSEN)     /* QUEUE_BUSY = 0; no init routine -> 0x11B436 */ \
    BLOCK(0x11B420, 4, CHOSEN)     /* call the init routine (D1, stack argument) */ \
    ENTRY(0x11B42A, 2, CHOSEN)     /* not negative -> 0x11B436 */ \
    BLOCK(0x11B42E, 2, CHOSEN)     /* shutdown with errno: call 0x11B900 */ \
    ENTRY(0x11B436, 3, CHOSEN)     /* setjmp(APP_JMPBUF): call 0x11E4FC */ \
    ENTRY(0x11B43E, 2, CHOSEN)     /* flags bit 1; the loop: call 0x11B2A6 */ \
    ENTRY(0x11B446, 1, CHOSEN)     /* D0 = -1 */ \
    BLOCK(0x11B448, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_11b3da, FUNC_11B3DA_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11B3DA_BLOCKS);
AT(0x11B3DA)
    link(A5, 0);
    movem_push_l(A7, reglist("d2-d3/a2"));
    D2 = D0;
    D3 = D1;
    A2 = A6 + DATA_APP_QUEUE;
    test_l(mem_read32(A2 + QUEUE_RING));
    if (cc_ne()) GOTO(0x11B408);
AT(0x11B3EC)
    D0 = sext_w(mem_read16(A2 + QUEUE_CAPACITY));
    D1 = MESSAGE_SIZE;
    CALL(func_11e5e4, 0x11B3F6);
AT(0x11B3F6)
    D1 = mem_read16(A2 + QUEUE_MEMORY_TYPE);
    CALL(func_11ba88, 0x11B400);
AT(0x11B400)
    mem_write32(A2 + QUEUE_RING, test_l(D0));
    if (cc_eq()) GOTO(0x11B446);
AT(0x11B408)
    CALL(func_11b4ac, 0x11B40C);
AT(0x11B40C)
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_eq()) GOTO(0x11B446);
AT(0x11B412)
    D0 = 2;
    CALL(func_11eafe, 0x11B418);  // tsleep
AT(0x11B418)
    mem_write16(A6 + DATA_QUEUE_BUSY, 0);
    test_l(D2);
    if (cc_eq()) GOTO(0x11B436);
AT(0x11B420)
    D0 = D3;
    D1 = mem_read32(A5 + 8);
    A0 = D2;
    CALL_PTR(A0, 0x11B42A);
AT(0x11B42A)
    test_l(D0);
    if (cc_pl()) GOTO(0x11B436);
AT(0x11B42E)
    D0 = guest_errno();
    CALL(func_11b900, 0x11B436);
AT(0x11B436)
    A0 = A6 + DATA_APP_JMPBUF;
    D0 = A0;
    CALL(func_11e4fc, 0x11B43E);
AT(0x11B43E)
    mem_write16(A2 + QUEUE_FLAGS, mem_read16(A2 + QUEUE_FLAGS) | 2);
    CALL(func_11b2a6, 0x11B446);
AT(0x11B446)
    D0 = 0xFFFFFFFF;
AT(0x11B448)
    movem_load_l(A5 - 12, reglist("d2-d3/a2"));
    unlk(A5);
    RTS();
}

// func_11b454: the loop's event wait failed: counted, errno kept in
// LOOP_FAIL_ERRNO, errno = 170, shutdown with status 170.
#define FUNC_11B454_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11B454, 5, ESTIMATED)  /* count, keep errno, errno = 170; shutdown(170): call 0x11B900 */ \
    ENTRY(0x11B470, 1, CHOSEN)     /* return */
GUEST_FUNCTION(func_11b454, FUNC_11B454_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11B454_BLOCKS);
AT(0x11B454)
    mem_write16(A6 + DATA_LOOP_FAIL_COUNT, mem_read16(A6 + DATA_LOOP_FAIL_COUNT) + 1);
    mem_write32(A6 + DATA_LOOP_FAIL_ERRNO, guest_errno());
    guest_set_errno(STATUS_WAIT_FAILED);
    D0 = STATUS_WAIT_FAILED;
    CALL(func_11b900, 0x11B470);
AT(0x11B470)
    RTS();
}

// func_11b900: shutdown. D0 = exit status. Runs and releases every
// ShutdownHandler {next, routine, data} of SHUTDOWN_LIST (taken whole with
// the mask raised; handlers that add nodes are served on the next round),
// unlinks QUEUE_EVENT as often as Ev$Info reports it linked, deletes it and
// exits with the status, 0 included. -32(A5): the Ev$Info record, whose
// link count is the u16 at +16.
#define FUNC_11B900_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11B900, 3, ESTIMATED)  /* frame, save D2-D3/A2-A3, D2 = status */ \
    ENTRY(0x11B90C, 2, CHOSEN)     /* list empty -> 0x11B94E */ \
    BLOCK(0x11B912, 2, CHOSEN)     /* F$SigMask(1): call 0x11F0C0 */ \
    ENTRY(0x11B918, 4, CHOSEN)     /* A2 = the list, list = 0; F$SigMask(-1): call 0x11F0C0 */ \
    ENTRY(0x11B926, 1, CHOSEN)     /* -> 0x11B948 */ \
    ENTRY(0x11B928, 2, CHOSEN)     /* no routine -> 0x11B93A */ \
    BLOCK(0x11B92E, 4, CHOSEN)     /* call the routine (status, data) */ \
    ENTRY(0x11B93A, 4, CHOSEN)     /* A3 = next; release the node: call 0x11BAB4 */ \
    ENTRY(0x11B946, 1, CHOSEN)     /* A2 = next */ \
    BLOCK(0x11B948, 2, CHOSEN)     /* a node -> 0x11B928 */ \
    BLOCK(0x11B94C, 1, CHOSEN)     /* -> 0x11B90C */ \
    BLOCK(0x11B94E, 5, CHOSEN)     /* Ev$Info(low word of the id, -32(A5)): call 0x11ECEC */ \
    ENTRY(0x11B95E, 2, CHOSEN)     /* -1 -> 0x11B988 */ \
    BLOCK(0x11B966, 2, CHOSEN)     /* D3 = 0; -> 0x11B974 */ \
    ENTRY(0x11B96A, 2, CHOSEN)     /* Ev$UnLnk(id): call 0x11ECD2 */ \
    ENTRY(0x11B972, 1, CHOSEN)     /* D3 + 1 */ \
    BLOCK(0x11B974, 4, CHOSEN)     /* D3 below the link count -> 0x11B96A */ \
    BLOCK(0x11B97E, 3, CHOSEN)     /* Ev$Delet(name): call 0x11ECDE */ \
    ENTRY(0x11B988, 2, CHOSEN)     /* exit(status): call 0x11F0F8 */ \
    ENTRY(0x11B98E, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_11b900, FUNC_11B900_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11B900_BLOCKS);
AT(0x11B900)
    link(A5, -32);
    movem_push_l(A7, reglist("d2-d3/a2-a3"));
    D2 = D0;
AT(0x11B90C)
    test_l(mem_read32(A6 + DATA_SHUTDOWN_LIST));
    if (cc_eq()) GOTO(0x11B94E);
AT(0x11B912)
    D0 = 1;
    CALL(func_11f0c0, 0x11B918);  // F$SigMask
AT(0x11B918)
    A2 = mem_read32(A6 + DATA_SHUTDOWN_LIST);
    mem_write32(A6 + DATA_SHUTDOWN_LIST, 0);
    D0 = 0xFFFFFFFF;
    CALL(func_11f0c0, 0x11B926);  // F$SigMask
AT(0x11B926)
    GOTO(0x11B948);
AT(0x11B928)
    test_l(mem_read32(A2 + 4));
    if (cc_eq()) GOTO(0x11B93A);
AT(0x11B92E)
    D0 = D2;
    D1 = mem_read32(A2 + 8);
    A0 = mem_read32(A2 + 4);
    CALL_PTR(A0, 0x11B93A);
AT(0x11B93A)
    A3 = mem_read32(A2);
    D1 = A2;
    D0 = 12;
    CALL(func_11bab4, 0x11B946);
AT(0x11B946)
    A2 = A3;
AT(0x11B948)
    test_l(A2);
    if (cc_ne()) LOOP(0x11B928);
AT(0x11B94C)
    LOOP(0x11B90C);
AT(0x11B94E)
    A0 = A5 - 32;
    D1 = A0;
    D0 = mem_read16(A6 + DATA_QUEUE_EVENT_ID + 2);
    CALL(func_11ecec, 0x11B95E);  // Ev$Info
AT(0x11B95E)
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_eq()) GOTO(0x11B988);
AT(0x11B966)
    D3 = 0;
    GOTO(0x11B974);
AT(0x11B96A)
    D0 = mem_read32(A6 + DATA_QUEUE_EVENT_ID);
    CALL(func_11ecd2, 0x11B972);  // Ev$UnLnk
AT(0x11B972)
    D3 += 1;
AT(0x11B974)
    D0 = mem_read16(A5 - 32 + 16);  // the link count
    cmp_l(D3, D0);
    if (cc_lt()) LOOP(0x11B96A);
AT(0x11B97E)
    A0 = A6 + DATA_QUEUE_EVENT_NAME;
    D0 = A0;
    CALL(func_11ecde, 0x11B988);  // Ev$Delet
AT(0x11B988)
    D0 = D2;
    CALL(func_11f0f8, 0x11B98E);  // exit
AT(0x11B98E)
    movem_load_l(A5 - 32 - 16, reglist("d2-d3/a2-a3"));
    unlk(A5);
    RTS();
}

// func_11b9ae: a routine nothing calls: a frame built and removed.
#define FUNC_11B9AE_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11B9AE, 3, ESTIMATED)  /* link, unlink, return */
GUEST_FUNCTION(func_11b9ae, FUNC_11B9AE_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11B9AE_BLOCKS);
AT(0x11B9AE)
    link(A5, 0);
    unlk(A5);
    RTS();
}

// func_11b9ba: the module's identification text, which the decoder read as
// instructions; it is never executed, so entering it is a bad entry.
#define FUNC_11B9BA_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11B9BA, 1, ESTIMATED)  /* text, not code */
GUEST_FUNCTION(func_11b9ba, FUNC_11B9BA_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11B9BA_BLOCKS);
AT(0x11B9BA)
    cpu_bad_entry(entry, 0x11B9BA);
}
