// The display library's back end (main module): its start on a display
// object's request block, which builds the LineTrigger and LineRequest
// tables, installs the back-end hooks and starts the display server process
// (TRAP #5 registration of the DisplayContext, then the launch); the TRAP #5
// function 0 binding; the context routine that gives a removed trigger's
// line-control cell back; and the cancel hook with its unlink.
#include "guest/display/display_records.h"
#include "guest/display/request_unlink.h"
#include "guest/main_data_area.h"
#include "host/log.h"
#include "runtime/os9/errors.h"

constexpr u32 BACKEND_BAD_ARGUMENT = 0x2A01;    // ToolkitErrorCode: a null or bad argument
constexpr u32 BACKEND_ALREADY_STARTED = 0x3705;  // the block already has node tables
constexpr u32 DISPLAY_SERVER_NAME = 0x116BBC;   // text in the code area: the TRAP #5 module's name
constexpr u32 SYSTEM_GLOBAL_8A8 = 0x8A8;

// The back-end hooks written into DisplayBackendHooks, slots 0 to 5.
constexpr u32 BACKEND_HOOKS[] = {0x116488, 0x1168D2, 0x1166F2, 0x11697A, 0x116766, 0x1169D8};

// The set-up goes on when the server start or the post of the block fails
// (the game's initialisation does not look); each is logged once per run.
static bool s_server_start_logged, s_post_logged;

static inline void backend_fail(u32 error) {
    guest_set_errno(error);
    D0 = 0xFFFFFFFF;
}

// func_116296: start the back end. D0 = request block, D1 = memory type,
// stack: T LineTriggers, R LineRequests. Allocates T x 30 + R x 24 bytes and
// returns the set-up's result. Both counts must be at least 1 (an R of 0
// made the set-up end its request list past the block).
#define FUNC_116296_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x116296, 6, ESTIMATED)  /* frame, save D2-D5; D4 = block, D5 = type; block 0 -> 0x1162AC */ \
    BLOCK(0x1162A4, 2, CHOSEN)     /* T below 1 -> 0x1162AC */ \
    BLOCK(0x1162A8, 2, CHOSEN)     /* R at least 1 -> 0x1162B4 */ \
    BLOCK(0x1162AC, 3, CHOSEN)     /* errno = 0x2A01, D0 = -1; -> 0x1162F4 */ \
    BLOCK(0x1162B4, 3, CHOSEN)     /* T x 30: call 0x11E5E4 */ \
    ENTRY(0x1162BE, 4, CHOSEN)     /* D2 = product; R x 24: call 0x11E5E4 */ \
    ENTRY(0x1162C8, 3, CHOSEN)     /* D0 += D2, D1 = type: call 0x11BA88 */ \
    ENTRY(0x1162D2, 2, CHOSEN)     /* allocated -> 0x1162DA */ \
    BLOCK(0x1162D6, 2, CHOSEN)     /* D0 = -1; -> 0x1162F4 */ \
    BLOCK(0x1162DA, 5, CHOSEN)     /* push the memory and R; D0 = block, D1 = T: call 0x116300 */ \
    ENTRY(0x1162EC, 1, CHOSEN)     /* drop the arguments */ \
    BLOCK(0x1162F4, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_116296, FUNC_116296_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_116296_BLOCKS);
AT(0x116296)
    link(A5, 0);
    movem_push_l(A7, reglist("d2-d5"));
    D4 = D0;
    D5 = D1;
    test_l(D0);
    if (cc_eq()) GOTO(0x1162AC);
AT(0x1162A4)
    cmp_l(mem_read32(A5 + 8), 1);
    if (cc_lt()) GOTO(0x1162AC);
AT(0x1162A8)
    cmp_l(mem_read32(A5 + 12), 1);
    if (cc_ge()) GOTO(0x1162B4);
AT(0x1162AC)
    backend_fail(BACKEND_BAD_ARGUMENT);
    GOTO(0x1162F4);
AT(0x1162B4)
    D0 = mem_read32(A5 + 8);
    D1 = 30;
    CALL(func_11e5e4, 0x1162BE);
AT(0x1162BE)
    D2 = D0;
    D0 = mem_read32(A5 + 12);
    D1 = 24;
    CALL(func_11e5e4, 0x1162C8);
AT(0x1162C8)
    D0 = add_l(D0, D2);
    D1 = D5;
    CALL(func_11ba88, 0x1162D2);
AT(0x1162D2)
    test_l(D0);
    if (cc_ne()) GOTO(0x1162DA);
AT(0x1162D6)
    D0 = 0xFFFFFFFF;
    GOTO(0x1162F4);
AT(0x1162DA)
    push32(D0);
    push32(mem_read32(A5 + 12));
    D1 = mem_read32(A5 + 8);
    D0 = D4;
    CALL(func_116300, 0x1162EC);
AT(0x1162EC)
    A7 += 8;
AT(0x1162F4)
    movem_pop_l(A7, reglist("d2-d5"));
    unlk(A5);
    RTS();
}

// func_116300: the set-up. D0 = block, D1 = T, stack: R, the node-table
// block (T LineTriggers, the last the tail, then R LineRequests). Builds the
// lists, the hooks and the tail, clears the context's locks and pending
// writes, calls driver-extension function 0x420E, starts the server and
// posts the block with TRAP #5 function 8. 0, or -1 with errno.
// A2 = block, A3 = node table, A4 = the first LineRequest, D2 = T.
#define FUNC_116300_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x116300, 6, ESTIMATED)  /* frame, save D2-D3/A2-A4; A2 = block, D2 = T; block 0 -> 0x116316 */ \
    BLOCK(0x116310, 2, CHOSEN)     /* T at least 1 -> 0x116322 */ \
    BLOCK(0x116316, 3, CHOSEN)     /* errno = 0x2A01, D0 = -1; -> 0x116480 */ \
    BLOCK(0x116322, 2, CHOSEN)     /* no node tables yet -> 0x116330 */ \
    BLOCK(0x116326, 3, CHOSEN)     /* errno = 0x3705, D0 = -1; -> 0x116480 */ \
    BLOCK(0x116330, 11, CHOSEN)    /* free head, request head, table, tail with no links */ \
    BLOCK(0x11635A, 2, CHOSEN)     /* T not 1 -> 0x116364 */ \
    BLOCK(0x116360, 2, CHOSEN)     /* free head = 0; -> 0x116390 */ \
    BLOCK(0x116364, 2, CHOSEN)     /* A1 = node 0, D0 = T - 1 */ \
    ENTRY(0x116368, 8, CHOSEN)     /* next and previous of node A1; A1 += 30; more -> 0x116368 */ \
    BLOCK(0x116380, 3, CHOSEN)     /* node 0 previous = 0, node T-2 next = 0 */ \
    BLOCK(0x116390, 3, CHOSEN)     /* A1 = request 0, D0 = R - 1; none more -> 0x1163A4 */ \
    ENTRY(0x116398, 5, CHOSEN)     /* +0 = the next request; more -> 0x116398 */ \
    BLOCK(0x1163A4, 1, CHOSEN)     /* last request +0 = 0 */ \
    BLOCK(0x1163A8, 7, CHOSEN)     /* hooks 0 to 5 */ \
    BLOCK(0x1163E0, 11, CHOSEN)    /* the tail's fields; no owning object -> 0x116410 */ \
    BLOCK(0x116400, 3, CHOSEN)     /* object flag 0x20 clear -> 0x116410 */ \
    BLOCK(0x11640A, 1, CHOSEN)     /* tail key = 0xFF00 */ \
    BLOCK(0x116410, 5, CHOSEN)     /* context: pending writes = 0, locks cleared; 0x420E: call 0x11ADF0 */ \
    ENTRY(0x116426, 2, CHOSEN)     /* not -1 -> 0x11643A */ \
    BLOCK(0x11642C, 3, CHOSEN)     /* errno = -1, D0 = -1; -> 0x116480 */ \
    BLOCK(0x11643A, 2, CHOSEN)     /* D0 = context: call 0x116AFA */ \
    ENTRY(0x116444, 2, CHOSEN)     /* D0 = block: TRAP #5 function 8, call 0x11BAF0 */ \
    ENTRY(0x11644C, 1, CHOSEN)     /* D0 = 0 */ \
    BLOCK(0x116480, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_116300, FUNC_116300_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_116300_BLOCKS);
AT(0x116300)
    link(A5, 0);
    movem_push_l(A7, reglist("d2-d3/a2-a4"));
    A2 = D0;
    D2 = D1;
    test_l(D0);
    if (cc_eq()) GOTO(0x116316);
AT(0x116310)
    cmp_l(D2, 1);
    if (cc_ge()) GOTO(0x116322);
AT(0x116316)
    backend_fail(BACKEND_BAD_ARGUMENT);
    GOTO(0x116480);
AT(0x116322)
    test_l(mem_read32(A2 + RB_FREE_TRIGGERS));
    if (cc_eq()) GOTO(0x116330);
AT(0x116326)
    backend_fail(BACKEND_ALREADY_STARTED);
    GOTO(0x116480);
AT(0x116330)
    A3 = mem_read32(A5 + 12);
    mem_write32(A2 + RB_FREE_TRIGGERS, A3);
    D3 = D2 * LINE_TRIGGER_SIZE;
    A4 = A3 + D3;
    mem_write32(A2 + RB_FREE_REQUESTS, A4);
    mem_write32(A2 + RB_NODE_TABLES, A3);
    A0 = A4 - LINE_TRIGGER_SIZE;
    mem_write32(A2 + RB_TRIGGERS, A0);
    mem_write32(A0 + LT_NEXT, 0);
    mem_write32(A0 + LT_PREVIOUS, 0);
AT(0x11635A)
    cmp_l(D2, 1);
    if (cc_ne()) GOTO(0x116364);
AT(0x116360)
    mem_write32(A2 + RB_FREE_TRIGGERS, 0);
    GOTO(0x116390);
AT(0x116364)
    A1 = A3;
    D0 = D2 - 1;
AT(0x116368)
    A0 = A1 + LINE_TRIGGER_SIZE;
    mem_write32(A1 + LT_NEXT, A0);
    A0 = A1 - LINE_TRIGGER_SIZE;
    mem_write32(A1 + LT_PREVIOUS, A0);
    A1 += LINE_TRIGGER_SIZE;
    D0 = sub_l(D0, 1);
    if (cc_ne()) LOOP(0x116368);
AT(0x116380)
    mem_write32(A3 + LT_PREVIOUS, 0);
    A0 = A4 - 2 * LINE_TRIGGER_SIZE;
    mem_write32(A0 + LT_NEXT, 0);
AT(0x116390)
    A1 = A4;
    D0 = sub_l(mem_read32(A5 + 8), 1);
    if (cc_le()) GOTO(0x1163A4);
AT(0x116398)
    A0 = A1 + LINE_REQUEST_SIZE;
    mem_write32(A1 + LR_NEXT, A0);
    A1 = A0;
    D0 = sub_l(D0, 1);
    if (cc_gt()) LOOP(0x116398);
AT(0x1163A4)
    mem_write32(A1 + LR_NEXT, 0);
AT(0x1163A8)
    A0 = A6 + DATA_BACKEND_HOOKS;
    for (u32 i = 0; i < std::size(BACKEND_HOOKS); i++) mem_write32(A0 + 4 * i, BACKEND_HOOKS[i]);
AT(0x1163E0)
    A0 = mem_read32(A2 + RB_TRIGGERS);
    D0 = mem_read16(A6 + DATA_TAIL_LINE_KEY);
    mem_write16(A0 + LT_LINE, D0);
    mem_write16(A0 + LT_KEY, D0);
    mem_write16(A0 + LT_PLANE, 0);
    mem_write32(A0 + LT_LCT, 0);
    mem_write16(A0 + LT_COLUMN, 0);
    mem_write32(A0 + LT_REQUESTS, 0);
    mem_write8(A0 + LT_STATE, 1);
    mem_write8(A0 + LT_HOLDERS, 1);
    test_l(mem_read32(A2 + RB_OBJECT));
    if (cc_eq()) GOTO(0x116410);
AT(0x116400)
    A1 = mem_read32(A2 + RB_OBJECT);
    btst(mem_read8(A1 + OBJECT_FLAGS), 5);
    if (cc_eq()) GOTO(0x116410);
AT(0x11640A)
    mem_write16(A0 + LT_KEY, LT_KEY_NO_LINE);
AT(0x116410)
    A1 = mem_read32(A6 + DATA_DISPLAY_CONTEXT_PTR);
    mem_write16(A1 + CTX_PENDING_WRITES, 0);
    mem_write16(A1 + CTX_FLAGS, mem_read16(A1 + CTX_FLAGS) & ~(CTX_INSERT_LOCK | CTX_LIST_LOCK) & 0xFFFF);
    D0 = A2;
    CALL(func_11adf0, 0x116426);  // driver-extension function 0x420E on the block
AT(0x116426)
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_ne()) GOTO(0x11643A);
AT(0x11642C)
    backend_fail(0xFFFFFFFF);
    GOTO(0x116480);
AT(0x11643A)
    D0 = mem_read32(A6 + DATA_DISPLAY_CONTEXT_PTR);
    CALL(func_116afa, 0x116444);
AT(0x116444)
    if (D0 == 0xFFFFFFFF && !s_server_start_logged) {
        s_server_start_logged = true;
        log_print(LOG_NORMAL, "display back end: the display server did not start (errno %x)", guest_errno());
    }
    D0 = A2;
    CALL(func_11baf0, 0x11644C);  // TRAP #5 function 8: the block becomes the pending one
AT(0x11644C)
    if (D0 == 0xFFFFFFFF && !s_post_logged) {
        s_post_logged = true;
        log_print(LOG_NORMAL, "display back end: posting the request block failed (errno %x)", guest_errno());
    }
    D0 = test_l(0);
AT(0x116480)
    movem_pop_l(A7, reglist("d2-d3/a2-a4"));
    unlk(A5);
    RTS();
}

// func_1168d2: hook 1, cancel a LineRequest. D0 = block, D1 = request. While
// the server dispatches or a game-side change is under way (flags & 0x38)
// the request is only marked cancelled (+20 = 0xFFFF) and the server unlinks
// it later; otherwise it is unlinked under both locks. 0, or -1 with errno
// 0x2A01 for a null argument.
#define FUNC_1168D2_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x1168D2, 4, ESTIMATED)  /* frame, save D2/A2; block 0 -> 0x1168F8 */ \
    BLOCK(0x1168DC, 2, CHOSEN)     /* request 0 -> 0x1168F8 */ \
    BLOCK(0x1168E0, 4, CHOSEN)     /* A2 = context; no busy flag -> 0x116904 */ \
    BLOCK(0x1168EC, 3, CHOSEN)     /* request +20 = 0xFFFF, D0 = 0; -> 0x116926 */ \
    BLOCK(0x1168F8, 3, CHOSEN)     /* errno = 0x2A01, D0 = -1; -> 0x116926 */ \
    BLOCK(0x116904, 2, CHOSEN)     /* set both locks; unlink: call 0x11692E */ \
    ENTRY(0x11691C, 2, CHOSEN)     /* clear both locks; D0 = 0 */ \
    BLOCK(0x116926, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_1168d2, FUNC_1168D2_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1168D2_BLOCKS);
AT(0x1168D2)
    link(A5, 0);
    movem_push_l(A7, reglist("d2/a2"));
    test_l(D0);
    if (cc_eq()) GOTO(0x1168F8);
AT(0x1168DC)
    test_l(D1);
    if (cc_eq()) GOTO(0x1168F8);
AT(0x1168E0)
    A2 = mem_read32(A6 + DATA_DISPLAY_CONTEXT_PTR);
    set_b(D2, mem_read8(A2 + CTX_FLAGS));
    set_b(D2, test_b(D2 & 0x38));
    if (cc_eq()) GOTO(0x116904);
AT(0x1168EC)
    A0 = D1;
    mem_write16(A0 + LR_FIRINGS, 0xFFFF);
    D0 = 0;
    GOTO(0x116926);
AT(0x1168F8)
    backend_fail(BACKEND_BAD_ARGUMENT);
    GOTO(0x116926);
AT(0x116904)
    mem_write16(A2 + CTX_FLAGS, mem_read16(A2 + CTX_FLAGS) | CTX_INSERT_LOCK | CTX_LIST_LOCK);
    CALL(func_11692e, 0x11691C);
AT(0x11691C)
    mem_write16(A2 + CTX_FLAGS, mem_read16(A2 + CTX_FLAGS) & ~(CTX_INSERT_LOCK | CTX_LIST_LOCK) & 0xFFFF);
    D0 = 0;
AT(0x116926)
    movem_pop_l(A7, reglist("d2/a2"));
    unlk(A5);
    RTS();
}

// func_11692e: unlink a LineRequest (D1) of the block D0, as the server's
// func_0f18a8 does, with CANCEL_MISS_COUNT for a request missing from its
// trigger's list. D0 = the predecessor found, or 0.
#define FUNC_11692E_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11692E, 6, ESTIMATED)  /* frame; A2 = block, A3 = request, D4 = A4 = its trigger */ \
    ENTRY(0x116940, 2, CHOSEN)     /* A4 = 0 -> 0x11694C */ \
    BLOCK(0x116944, 2, CHOSEN)     /* (A4) = request -> 0x116952 */ \
    BLOCK(0x116948, 2, CHOSEN)     /* A4 = (A4); -> 0x116940 */ \
    BLOCK(0x11694C, 2, CHOSEN)     /* CANCEL_MISS_COUNT + 1; -> 0x11696A */ \
    BLOCK(0x116952, 4, CHOSEN)     /* (A4) = request +0; holders - 1; not 0 -> 0x116962 */ \
    BLOCK(0x11695C, 1, CHOSEN)     /* state = 2 */ \
    BLOCK(0x116962, 2, CHOSEN)     /* request onto the free list */ \
    BLOCK(0x11696A, 4, CHOSEN)     /* D0 = A4; restore, unlink, return */
GUEST_FUNCTION(func_11692e, FUNC_11692E_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11692E_BLOCKS);
AT(0x11692E)
    unlink_enter();
AT(0x116940)
    D0 = test_l(A4);
    if (cc_eq()) GOTO(0x11694C);
AT(0x116944)
    cmp_l(A3, mem_read32(A4));
    if (cc_eq()) GOTO(0x116952);
AT(0x116948)
    A4 = mem_read32(A4);
    LOOP(0x116940);
AT(0x11694C)
    mem_write32(A6 + DATA_CANCEL_MISS_COUNT, add_l(mem_read32(A6 + DATA_CANCEL_MISS_COUNT), 1));
    GOTO(0x11696A);
AT(0x116952)
    unlink_take_out();
    if (cc_ne()) GOTO(0x116962);
AT(0x11695C)
    mem_write8(A0 + LT_STATE, LT_STATE_FINISHED);
AT(0x116962)
    unlink_free();
AT(0x11696A)
    unlink_leave();
    RTS();
}

// func_116afa: start the display server. D0 = the DisplayContext. Links
// trap 5 to the display service module (an F$TLink answer of 227 starts
// nothing and returns 0 with errno 0), registers the context (TRAP #5
// function 0) with CTX_QUIT cleared and the context routine at +32, launches
// the server program through the process-creation routine of the far-call
// slot at 0x59BE, sleeps one tick and writes 0xFF into system global 0x8A8.
// The server's pid (also at context +36), or -1 with errno.
#define FUNC_116AFA_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x116AFA, 5, ESTIMATED)  /* frame, save D2/A2; A2 = context; F$TLink(5, name): call 0x11BE54 */ \
    ENTRY(0x116B0C, 2, CHOSEN)     /* linked -> 0x116B28 */ \
    BLOCK(0x116B12, 2, CHOSEN)     /* errno not 227 -> 0x116B92 */ \
    BLOCK(0x116B1A, 3, CHOSEN)     /* errno = 0, D0 = 0; -> 0x116B92 */ \
    BLOCK(0x116B28, 4, CHOSEN)     /* clear CTX_QUIT, +32 = context routine; TRAP #5 function 0: call 0x116B9C */ \
    ENTRY(0x116B3C, 8, CHOSEN)     /* launch arguments; call 0x11C582 */ \
    ENTRY(0x116B5A, 4, CHOSEN)     /* drop them, D2 = pid; tsleep(1): call 0x11EAFE */ \
    ENTRY(0x116B66, 4, CHOSEN)     /* F$SetSys(0x8A8, 2, 0xFF): call 0x11EC34 */ \
    ENTRY(0x116B76, 3, CHOSEN)     /* drop the value; launched -> 0x116B86 */ \
    BLOCK(0x116B82, 2, CHOSEN)     /* D0 = -1; -> 0x116B92 */ \
    BLOCK(0x116B86, 2, CHOSEN)     /* context +36 = pid, D0 = pid */ \
    BLOCK(0x116B92, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_116afa, FUNC_116AFA_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_116AFA_BLOCKS);
AT(0x116AFA)
    link(A5, 0);
    movem_push_l(A7, reglist("d2/a2"));
    A2 = D0;
    D0 = 5;
    D1 = DISPLAY_SERVER_NAME;
    CALL(func_11be54, 0x116B0C);
AT(0x116B0C)
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_ne()) GOTO(0x116B28);
AT(0x116B12)
    cmp_l(guest_errno(), E_ITRAP);
    if (cc_ne()) GOTO(0x116B92);
AT(0x116B1A)
    guest_set_errno(0);
    D0 = 0;
    GOTO(0x116B92);
AT(0x116B28)
    mem_write16(A2 + CTX_FLAGS, mem_read16(A2 + CTX_FLAGS) & ~CTX_QUIT & 0xFFFF);
    mem_write32(A2 + CTX_RELEASE, 0x116CB8);
    D0 = A2;
    CALL(func_116b9c, 0x116B3C);
AT(0x116B3C)
    push32(0);      // path count
    push32(0x100);  // priority
    push32(0);      // stack size
    push32(mem_read32(A6 + DATA_ENVIRON));
    push32(A6 + DATA_SERVER_ARGV);
    D1 = mem_read32(A6 + DATA_SERVER_ARGV);
    D0 = mem_read32(A6 + DATA_PROCESS_CREATE);
    CALL(func_11c582, 0x116B5A);  // launch
AT(0x116B5A)
    A7 += 20;
    D2 = D0;
    D0 = 1;
    CALL(func_11eafe, 0x116B66);  // tsleep
AT(0x116B66)
    push32(0xFF);
    D1 = 2;
    D0 = SYSTEM_GLOBAL_8A8;
    CALL(func_11ec34, 0x116B76);  // F$SetSys
AT(0x116B76)
    A7 += 4;
    cmp_l(D2, 0xFFFFFFFF);
    if (cc_ne()) GOTO(0x116B86);
AT(0x116B82)
    D0 = 0xFFFFFFFF;
    GOTO(0x116B92);
AT(0x116B86)
    mem_write16(A2 + CTX_SERVER_PID, D2);
    D0 = D2;
AT(0x116B92)
    movem_pop_l(A7, reglist("d2/a2"));
    unlk(A5);
    RTS();
}

// func_116b9c: TRAP #5 function 0 with D0 (register the context). 0, or -1
// with errno = D1.
#define FUNC_116B9C_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x116B9C, 1, ESTIMATED)  /* TRAP #5 function 0 */ \
    ENTRY(0x116BA0, 1, ESTIMATED)  /* carry clear -> 0x116BAA */ \
    BLOCK(0x116BA2, 3, CHOSEN)     /* errno = D1, D0 = -1, return */ \
    BLOCK(0x116BAA, 2, CHOSEN)     /* D0 = 0, return */
GUEST_FUNCTION(func_116b9c, FUNC_116B9C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_116B9C_BLOCKS);
AT(0x116B9C)
    TRAPN(5, 0, 0x116BA0);
AT(0x116BA0)
    if (cc_cc()) GOTO(0x116BAA);
AT(0x116BA2)
    guest_set_errno(D1);
    D0 = 0xFFFFFFFF;
    RTS();
AT(0x116BAA)
    D0 = 0;
    RTS();
}

// func_116bb2: texts in the code area (the display server module's name
// among them), which the decoder read as instructions; never executed, so
// entering it is a bad entry.
#define FUNC_116BB2_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x116BB2, 1, ESTIMATED)  /* text, not code */
GUEST_FUNCTION(func_116bb2, FUNC_116BB2_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_116BB2_BLOCKS);
AT(0x116BB2)
    cpu_bad_entry(entry, 0x116BB2);
}

// func_116cb8: the context routine. D0 = the band-cell record of a removed
// trigger (trigger + 12): its cell goes back through 0x119BE0 with D0 = the
// UnitBitmap (+10), D1 = the LCT line (+4), stack: the column (+6), 1 row,
// 1 column. The release routine's D0.
#define FUNC_116CB8_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x116CB8, 10, ESTIMATED)  /* arguments; call 0x119BE0 */ \
    ENTRY(0x116CD4, 2, CHOSEN)      /* drop them, return */
GUEST_FUNCTION(func_116cb8, FUNC_116CB8_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_116CB8_BLOCKS);
AT(0x116CB8)
    A0 = D0;
    push32(1);
    push32(1);
    push32(sext_w(mem_read16(A0 + 6)));
    D1 = sext_w(mem_read16(A0 + 4));
    D0 = mem_read32(A0 + 10);
    CALL(func_119be0, 0x116CD4);  // give the cell back
AT(0x116CD4)
    A7 += 12;
    RTS();
}
