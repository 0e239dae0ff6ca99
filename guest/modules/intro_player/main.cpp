// The intro player's main program (0xE0294): it links the parameter data
// module named by its first argument, gives up its own program module's
// link, opens the video device (named in the parameter block, or found in
// the csd file), runs the playback sequence with the block's parameters,
// leaves the result in the block and ends the process with errno as its
// exit status. Every path ends in exit (func_0e2c8c), which does not return.
//
// Frame: LINK A5,#0; D0 (argc), D1 (argv) and A0 at A5-12, A5-8 and A5-4;
// the stack check with D0 = -132; 28 bytes of locals below them: A5-32 the
// device name from the csd lookup, A5-28 the parameter block, A5-24 the
// data module, A5-16 the video path.
//
// The block's layout and the status codes are in intro_data_area.h
// (BumperParams, BUMPER_*). Only the frame is known instruction by
// instruction; the other blocks are our reading of the routine.
#include "guest/modules/intro_player/intro_data_area.h"
#include "guest/clib/library_frame.h"

namespace {

constexpr u32 MODULE_EXEC_OFFSET = 0x30;  // module header: where the data module's block lies
constexpr u32 FRAME_ROOM = 132;           // the stack check's D0 = -132
constexpr u32 LOCALS = 28;
constexpr u32 DEVICE_MODE = 3;            // open for reading and writing
constexpr u32 CSD_VIDEO = 3, CSD_FIRST = 1;  // record type 3, its first occurrence

// The heap's release, which main calls by its address (run by the
// interpreter from the module until it is translated).
constexpr u32 FREE = 0xE2136;  // release a heap block

// The frame's cells, from A5.
constexpr s32 ARGC = -12, ARGV = -8;
constexpr s32 DEVICE_NAME = -32, BLOCK = -28, MODULE = -24, VIDEO_PATH = -16;

// MOVE.L d16(A0),-(A7) for p9 down to p1: p1 ends next to the return
// address.
void push_parameters() {
    for (u32 p = BumperParams::PARAMETER_COUNT - 1; p >= 1; p--) push32(mem_read32(A0 + 4 * p));
}
// A failure: the block's status long, and errno for exit.
void fail(u32 status) {
    A0 = frame_long(BLOCK);
    mem_write32(A0 + BumperParams::STATUS, status);
    D0 = test_l(intro_errno());
}

}  // namespace

#define FUNC_0E0294_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E0294, 4)             /* frame: LINK, save D0-D1/A0, D0 = -132, the stack check */ \
    ENTRY(0x0E02A6, 5, ESTIMATED)  /* locals, errno = 0; argc not above 1 -> 0xE02C0 */ \
    BLOCK(0x0E02B6, 2, CHOSEN)     /* the name static = argv[1] */ \
    BLOCK(0x0E02C0, 3, CHOSEN)     /* modlink(name, 0) */ \
    ENTRY(0x0E02CA, 4, CHOSEN)     /* the module kept; not -1 -> 0xE02DC */ \
    BLOCK(0x0E02D4, 2, CHOSEN)     /* exit(errno) */ \
    ENTRY(0x0E02DC, 8, CHOSEN)     /* the block, status 0; munload(argv[0], 0) */ \
    ENTRY(0x0E02F8, 3, CHOSEN)     /* not -1 -> 0xE0312 */ \
    BLOCK(0x0E02FE, 4, CHOSEN)     /* status 0x991, exit(errno) */ \
    ENTRY(0x0E0312, 3, CHOSEN)     /* the name at +40 absent -> 0xE0348 */ \
    BLOCK(0x0E031C, 4, CHOSEN)     /* open(block + 40, 3) */ \
    ENTRY(0x0E0328, 4, CHOSEN)     /* the path kept; not -1 -> 0xE039A */ \
    BLOCK(0x0E0332, 4, CHOSEN)     /* status 0x992, exit(errno) */ \
    ENTRY(0x0E0346, 1, CHOSEN)     /* -> 0xE039A */ \
    BLOCK(0x0E0348, 3, CHOSEN)     /* csd lookup(3, 1) */ \
    ENTRY(0x0E0350, 3, CHOSEN)     /* the name kept; a name -> 0xE036A */ \
    BLOCK(0x0E0356, 4, CHOSEN)     /* status 0x993, exit(errno) */ \
    ENTRY(0x0E036A, 3, CHOSEN)     /* open(name, 3) */ \
    ENTRY(0x0E0374, 4, CHOSEN)     /* the path kept; not -1 -> 0xE0392 */ \
    BLOCK(0x0E037E, 4, CHOSEN)     /* status 0x992, exit(errno) */ \
    ENTRY(0x0E0392, 2, CHOSEN)     /* free(name) */ \
    ENTRY(0x0E039A, 13, CHOSEN)    /* playback(path, p0; p9 .. p1 pushed) */ \
    ENTRY(0x0E03CC, 5, CHOSEN)     /* drop the nine, status = result; close(path) */ \
    ENTRY(0x0E03E0, 3, CHOSEN)     /* munload(name, 0) */ \
    ENTRY(0x0E03EA, 2, CHOSEN)     /* exit(errno) */
GUEST_FUNCTION(func_0e0294, FUNC_0E0294_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E0294_BLOCKS);
AT(0x0E0294)
    library_enter(reglist("d0-d1/a0"));
    D0 = test_l(static_cast<u32>(-static_cast<s32>(FRAME_ROOM)));
    CALL(func_0e0170, 0x0E02A6);
AT(0x0E02A6)
    A7 -= LOCALS;
    intro_set_errno(test_l(0));
    D0 = 1;
    cmp_l(frame_long(ARGC), D0);
    if (cc_le()) GOTO(0x0E02C0);
AT(0x0E02B6)
    A0 = frame_long(ARGV);
    mem_write32(A6 + INTRO_PARAM_NAME, test_l(mem_read32(A0 + 4)));
AT(0x0E02C0)
    D0 = test_l(mem_read32(A6 + INTRO_PARAM_NAME));
    D1 = 0;
    CALL(func_0e2ace, 0x0E02CA);
AT(0x0E02CA)
    set_frame_long(MODULE, test_l(D0));
    D1 = 0xFFFFFFFF;
    cmp_l(D1, D0);
    if (cc_ne()) GOTO(0x0E02DC);
AT(0x0E02D4)
    D0 = test_l(intro_errno());
    CALL(func_0e2c8c, 0x0E02DC);
AT(0x0E02DC)
    A0 = frame_long(MODULE);
    A0 += mem_read32(A0 + MODULE_EXEC_OFFSET);
    set_frame_long(BLOCK, test_l(A0));
    mem_write32(A0 + BumperParams::STATUS, test_l(BUMPER_OK));
    A0 = frame_long(ARGV);
    D0 = test_l(mem_read32(A0));
    D1 = 0;
    CALL(func_0e2b1a, 0x0E02F8);
AT(0x0E02F8)
    D1 = 0xFFFFFFFF;
    cmp_l(D1, D0);
    if (cc_ne()) GOTO(0x0E0312);
AT(0x0E02FE)
    fail(BUMPER_UNLOAD_FAILED);
    CALL(func_0e2c8c, 0x0E0312);
AT(0x0E0312)
    A0 = frame_long(BLOCK);
    test_l(mem_read32(A0 + BumperParams::DEVICE));
    if (cc_eq()) GOTO(0x0E0348);
AT(0x0E031C)
    A0 += BumperParams::DEVICE;
    D0 = A0;
    D1 = DEVICE_MODE;
    CALL(func_0e2750, 0x0E0328);
AT(0x0E0328)
    set_frame_long(VIDEO_PATH, test_l(D0));
    D1 = 0xFFFFFFFF;
    cmp_l(D1, D0);
    if (cc_ne()) GOTO(0x0E039A);
AT(0x0E0332)
    fail(BUMPER_NO_DEVICE);
    CALL(func_0e2c8c, 0x0E0346);
AT(0x0E0346)
    GOTO(0x0E039A);
AT(0x0E0348)
    D0 = CSD_VIDEO;
    D1 = CSD_FIRST;
    CALL(func_0e1594, 0x0E0350);
AT(0x0E0350)
    // Mended: the lookup answers 0 for no name, but a lookup that could not
    // make its copy answers -1, which is no name either (not an address to
    // open): both give 0x993 and exit with errno.
    set_frame_long(DEVICE_NAME, test_l(D0));
    if (D0 != 0 && D0 != 0xFFFFFFFF) GOTO(0x0E036A);
AT(0x0E0356)
    fail(BUMPER_NO_CSD_DEVICE);
    CALL(func_0e2c8c, 0x0E036A);
AT(0x0E036A)
    D0 = test_l(frame_long(DEVICE_NAME));
    D1 = DEVICE_MODE;
    CALL(func_0e2750, 0x0E0374);
AT(0x0E0374)
    set_frame_long(VIDEO_PATH, test_l(D0));
    D1 = 0xFFFFFFFF;
    cmp_l(D1, D0);
    if (cc_ne()) GOTO(0x0E0392);
AT(0x0E037E)
    fail(BUMPER_NO_DEVICE);
    CALL(func_0e2c8c, 0x0E0392);
AT(0x0E0392)
    D0 = test_l(frame_long(DEVICE_NAME));
    CALL_PTR(FREE, 0x0E039A);
AT(0x0E039A)
    A0 = frame_long(BLOCK);
    push_parameters();
    D1 = test_l(mem_read32(A0 + BumperParams::FCT_A));
    D0 = test_l(frame_long(VIDEO_PATH));
    CALL(func_0e064e, 0x0E03CC);
AT(0x0E03CC)
    A7 += 4 * (BumperParams::PARAMETER_COUNT - 1);
    A0 = frame_long(BLOCK);
    mem_write32(A0 + BumperParams::STATUS, test_l(D0));
    D0 = test_l(frame_long(VIDEO_PATH));
    CALL(func_0e2766, 0x0E03E0);
AT(0x0E03E0)
    D0 = test_l(mem_read32(A6 + INTRO_PARAM_NAME));
    D1 = 0;
    CALL(func_0e2b1a, 0x0E03EA);
AT(0x0E03EA)
    D0 = test_l(intro_errno());
    CALL_LAST(func_0e2c8c, 0x0E03F2);
}
