// The intro hand-over: the game loads the intro player's module file, links
// its parameter module, builds a two-plane display of its own for it (two
// FCTs, two LCTs, linked, started dark), sets the video device from its csd
// record, fills the parameter block, forks the player, waits for it, sleeps
// 200 ticks and unloads the parameter module. It reads neither the child's
// exit status nor the status the player leaves at +52. Later the game
// deletes the intro's tables; the intro's video path stays open.
//
// Two things differ from the game as it was written: a failed step that
// leaves errno at 0 ends the game with -1 (status 0xFFFF, as main's failed
// load does) and says which step, instead of reporting success; and a csd
// device name longer than the parameter block's 12-byte field is cut to 11
// characters and a NUL instead of running past the field.
//
// Calls through far-call slots: the C library, the toolkit's csd lookups and
// the system-call bindings.
#include "guest/game/top_level.h"
#include "host/log.h"

namespace {

constexpr s32 SLOT_EXIT = -10016;
constexpr u32 INTRO_LINES = 480;
constexpr u32 INTRO_FCT_LENGTH = 350;
constexpr u32 INTRO_CHILD_PATHS = 4;
constexpr u32 FCT_INDEX_INTRO_CONTRIBUTION = 4;  // where the intro's FCTs start dark
constexpr u32 INTRO_SLEEP_TICKS = 200;
constexpr u32 MODULE_EXECUTION_OFFSET = 48;  // u32 of a module header
constexpr u32 LOAD_MEMORY_TYPE = 0x80;
constexpr u32 CSD_VIDEO = 3, CSD_FIRST_RECORD = 1;
constexpr u32 OPEN_READ_WRITE = 3;
constexpr u32 FAILED = 0xFFFFFFFF;
// The intro hand-over's locals, below the saved D0, D1 and A0.
constexpr s32 INTRO_MODULE = -48;  // the parameter module's header (A7 + 0)
constexpr s32 INTRO_STATUS = -44;  // the wait's status (A7 + 4)
constexpr u32 INTRO_LOCALS = 36;
// The display build's local: the device-name text.
constexpr s32 BUILD_NAME = -16;

// The keywords of the display-mode set-up (texts of the module, behind
// "cdi_bumper"): each stored twice, one copy for strlen, one for strncmp.
constexpr u32 KEYWORD_1_LENGTH = 0x101C02, KEYWORD_1 = 0x101C05;
constexpr u32 KEYWORD_2_LENGTH = 0x101C08, KEYWORD_2 = 0x101C0C;
// The display-mode set-up's locals, below the saved D0, D1, A0 and A2.
constexpr s32 MODE_NAME = -20, MODE_RECORD = -24, MODE_FLAG = -28, MODE_RESULT = -32;
constexpr u32 MODE_LOCALS = 24;
constexpr u32 SET_DISPLAY_MODE = 0x13, POINTER_SET = 4;

inline u32 intro_params() { return mem_read32(A6 + DATA_INTRO_PARAMS); }
inline u32 intro_path() { return mem_read32(A6 + DATA_INTRO_VIDEO_PATH); }

// The display build's table creations: D0 = the path (through the first
// argument), D1 = the plane, stack: the size, 0. Then: drop them, the id
// into the block's `field`, compared with -1.
inline void create_arguments(u32 plane, u32 size) {
    push_args({size, 0});
    D1 = plane;
    D0 = mem_read32(mem_read32(A5 - 12));
}
inline void keep_id(u32 field) {
    A7 += 8;
    A0 = mem_read32(A5 - 8);
    mem_write32(A0 + field, D0);
    cmp_l(D0, FAILED);
}
// The teardown's deletes: D0 = the intro's path, D1 = the id in `field`.
inline void delete_arguments(u32 field) {
    A0 = intro_params();
    D1 = mem_read32(A0 + field);
    D0 = intro_path();
}

// D0 := errno for the exit call after a failed step; with errno 0 the exit
// would report success, so the step is logged and the status is -1.
inline void intro_exit_status(const char* step) {
    D0 = guest_errno();
    if (D0 == 0) {
        log_print(LOG_ERROR, "intro: %s failed without an error code; the game ends", step);
        D0 = FAILED;
    }
}

}  // namespace

// func_101924: run the intro. D0, D1 = the two plane buffers lent to it.
// The F$UnLoad's result; a failed step ends the process.
#define FUNC_101924_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x101924, 9, ESTIMATED)  /* frame, locals; errno = 0; load the intro's file: call slot -9818 */ \
    ENTRY(0x101942, 3, ESTIMATED)  /* drop; loaded -> 0x101952 */ \
    ENTRY(0x10194A, 2, ESTIMATED)  /* exit(errno): call slot -10016 */ \
    ENTRY(0x101952, 3, ESTIMATED)  /* link the parameter module: call slot -9812 */ \
    ENTRY(0x10195C, 3, ESTIMATED)  /* keep it; linked -> 0x10196C */ \
    ENTRY(0x101964, 2, ESTIMATED)  /* exit(errno): call slot -10016 */ \
    ENTRY(0x10196C, 11, ESTIMATED) /* the block; build the display: call 0x101C10 */ \
    ENTRY(0x101992, 3, ESTIMATED)  /* drop; built -> 0x1019A2 */ \
    ENTRY(0x10199A, 2, ESTIMATED)  /* exit(errno): call slot -10016 */ \
    ENTRY(0x1019A2, 7, ESTIMATED)  /* p4 = 480; the csd's display mode: call 0x101A92 */ \
    ENTRY(0x1019BE, 2, ESTIMATED)  /* set -> 0x1019CC */ \
    ENTRY(0x1019C4, 2, ESTIMATED)  /* exit(errno): call slot -10016 */ \
    ENTRY(0x1019CC, 12, ESTIMATED) /* p8, p9, p6; plane A dark at index 4: call slot -10052 */ \
    ENTRY(0x101A00, 7, ESTIMATED)  /* drop; plane B dark at index 4: call slot -10052 */ \
    ENTRY(0x101A1C, 6, ESTIMATED)  /* drop; execute the pair: call slot -9824 */ \
    ENTRY(0x101A34, 10, ESTIMATED) /* drop; fork the intro: call slot -9800 */ \
    ENTRY(0x101A54, 3, ESTIMATED)  /* drop; forked -> 0x101A66 */ \
    ENTRY(0x101A5E, 2, ESTIMATED)  /* exit(errno): call slot -10016 */ \
    ENTRY(0x101A66, 3, ESTIMATED)  /* wait for it: call slot -9764 */ \
    ENTRY(0x101A70, 2, ESTIMATED)  /* sleep 200 ticks: call slot -9770 */ \
    ENTRY(0x101A7A, 3, ESTIMATED)  /* unload the parameter module: call slot -9806 */ \
    ENTRY(0x101A84, 4, ESTIMATED)  /* drop the locals, restore A0, unlink, return */
GUEST_FUNCTION(func_101924, FUNC_101924_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_101924_BLOCKS);
AT(0x101924)
    game_enter();
    A7 -= INTRO_LOCALS;
    guest_set_errno(0);
    push32(LOAD_MEMORY_TYPE);
    D1 = 0;
    D0 = mem_read32(A6 + DATA_INTRO_ARGV);
    CALL_FAR(func_11f060, -9818, 0x101942);
AT(0x101942)
    A7 += 4;
    cmp_l(D0, FAILED);
    if (cc_ne()) GOTO(0x101952);
AT(0x10194A)
    intro_exit_status("loading the intro player");
    CALL_FAR(func_11f0f8, SLOT_EXIT, 0x101952);
AT(0x101952)
    D1 = 0;
    D0 = mem_read32(A6 + DATA_INTRO_PARAM_NAME);
    CALL_FAR(func_11ed9e, -9812, 0x10195C);
AT(0x10195C)
    mem_write32(A5 + INTRO_MODULE, D0);
    cmp_l(D0, FAILED);
    if (cc_ne()) GOTO(0x10196C);
AT(0x101964)
    intro_exit_status("linking the intro's parameter module");
    CALL_FAR(func_11f0f8, SLOT_EXIT, 0x10196C);
AT(0x10196C)
    A0 = mem_read32(A5 + INTRO_MODULE);
    mem_write32(A6 + DATA_INTRO_PARAMS, A0 + mem_read32(A0 + MODULE_EXECUTION_OFFSET));
    push_args({INTRO_LINES, intro_params() + BumperParams::DEVICE});
    D1 = intro_params();
    D0 = A6 + DATA_INTRO_VIDEO_PATH;
    CALL(func_101c10, 0x101992);
AT(0x101992)
    A7 += 8;
    cmp_l(D0, FAILED);
    if (cc_ne()) GOTO(0x1019A2);
AT(0x10199A)
    intro_exit_status("building the intro's display");
    CALL_FAR(func_11f0f8, SLOT_EXIT, 0x1019A2);
AT(0x1019A2)
    A0 = intro_params();
    mem_write32(A0 + BumperParams::HEIGHT, INTRO_LINES);
    D1 = A0 + BumperParams::OFFSET_FLAG;
    D0 = intro_path();
    CALL(func_101a92, 0x1019BE);
AT(0x1019BE)
    cmp_l(D0, FAILED);
    if (cc_ne()) GOTO(0x1019CC);
AT(0x1019C4)
    intro_exit_status("setting the intro's display mode");
    CALL_FAR(func_11f0f8, SLOT_EXIT, 0x1019CC);
AT(0x1019CC)
    A0 = intro_params();
    mem_write32(A0 + BumperParams::BLOCK_A, mem_read32(A5 - 12));
    mem_write32(A0 + BumperParams::BLOCK_B, mem_read32(A5 - 8));
    mem_write32(A0 + BumperParams::PLAY_BLOCK, 0);
    push_args({FCT_INDEX_INTRO_CONTRIBUTION, DC_CONTRIBUTION_A});
    D1 = mem_read32(A0 + BumperParams::FCT_A);
    D0 = intro_path();
    CALL_FAR(func_11c3fe, -10052, 0x101A00);
AT(0x101A00)
    A7 += 8;
    push_args({FCT_INDEX_INTRO_CONTRIBUTION, DC_CONTRIBUTION_B});
    D1 = mem_read32(intro_params() + BumperParams::FCT_B);
    D0 = intro_path();
    CALL_FAR(func_11c3fe, -10052, 0x101A1C);
AT(0x101A1C)
    A7 += 8;
    push32(mem_read32(intro_params() + BumperParams::FCT_B));
    D1 = mem_read32(intro_params() + BumperParams::FCT_A);
    D0 = intro_path();
    CALL_FAR(func_11c40e, -9824, 0x101A34);
AT(0x101A34)
    A7 += 4;
    push_args({A6 + DATA_INTRO_ARGV, mem_read32(A6 + DATA_ENVIRON), 0, 0, INTRO_CHILD_PATHS});
    D1 = mem_read32(A6 + DATA_INTRO_ARGV);
    D0 = mem_read32(A6 + DATA_PROCESS_CREATE);
    CALL_FAR(func_11c582, -9800, 0x101A54);
AT(0x101A54)
    A7 += 20;
    cmp_l(D0, FAILED);
    if (cc_ne()) GOTO(0x101A66);
AT(0x101A5E)
    intro_exit_status("starting the intro player");
    CALL_FAR(func_11f0f8, SLOT_EXIT, 0x101A66);
AT(0x101A66)
    D0 = A5 + INTRO_STATUS;
    CALL_FAR(func_11ef2e, -9764, 0x101A70);
AT(0x101A70)
    D0 = INTRO_SLEEP_TICKS;
    CALL_FAR(func_11eafe, -9770, 0x101A7A);
AT(0x101A7A)
    D1 = 0;
    D0 = mem_read32(A6 + DATA_INTRO_PARAM_NAME);
    CALL_FAR(func_11edea, -9806, 0x101A84);
AT(0x101A84)
    A7 += INTRO_LOCALS;
    game_leave_a0();
    RTS();
}

// func_101a92: the display mode and pointer from the video device's csd
// record. D0 = the intro's video path, D1 = where the second keyword's flag
// goes (p5). 0, or -1 when a lookup or the display-mode call fails. A2
// walks the record text. Function 19 gets 1 only when neither keyword is
// in the record.
#define FUNC_101A92_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x101A92, 6, ESTIMATED)  /* frame, locals; the video device's name: call slot -10076 */ \
    ENTRY(0x101AA6, 2, ESTIMATED)  /* keep it; none -> 0x101B6A */ \
    ENTRY(0x101AAE, 2, ESTIMATED)  /* its record: call slot -9842 */ \
    ENTRY(0x101AB6, 2, ESTIMATED)  /* keep it; found -> 0x101AC8 */ \
    ENTRY(0x101ABC, 2, ESTIMATED)  /* free the name: call slot -10010 */ \
    ENTRY(0x101AC4, 2, ESTIMATED)  /* D0 = -1; -> 0x101B8C */ \
    ENTRY(0x101AC8, 3, ESTIMATED)  /* flag = 1, A2 = the record; -> 0x101AFA */ \
    ENTRY(0x101AD4, 2, ESTIMATED)  /* first keyword's length: call slot -9782 */ \
    ENTRY(0x101ADE, 4, ESTIMATED)  /* compare it here: call slot -9776 */ \
    ENTRY(0x101AEE, 3, ESTIMATED)  /* drop; next place; no match -> 0x101AFA */ \
    ENTRY(0x101AF4, 2, ESTIMATED)  /* flag = 0; -> 0x101AFE */ \
    ENTRY(0x101AFA, 2, ESTIMATED)  /* not the text's end -> 0x101AD4 */ \
    ENTRY(0x101AFE, 4, ESTIMATED)  /* p5 = 0, A2 = the record; -> 0x101B42 */ \
    ENTRY(0x101B0A, 2, ESTIMATED)  /* second keyword's length: call slot -9782 */ \
    ENTRY(0x101B14, 4, ESTIMATED)  /* compare it here: call slot -9776 */ \
    ENTRY(0x101B24, 3, ESTIMATED)  /* drop; next place; no match -> 0x101B42 */ \
    ENTRY(0x101B2A, 5, ESTIMATED)  /* p5 = 1; flag not 1 -> 0x101B46 */ \
    ENTRY(0x101B3C, 2, ESTIMATED)  /* flag = 0; -> 0x101B46 */ \
    ENTRY(0x101B42, 2, ESTIMATED)  /* not the text's end -> 0x101B0A */ \
    ENTRY(0x101B46, 2, ESTIMATED)  /* free the name: call slot -10010 */ \
    ENTRY(0x101B4E, 2, ESTIMATED)  /* free the record: call slot -10010 */ \
    ENTRY(0x101B56, 3, ESTIMATED)  /* display mode 19 with the flag: call slot -10058 */ \
    ENTRY(0x101B62, 3, ESTIMATED)  /* keep the result; not -1 -> 0x101B6E */ \
    ENTRY(0x101B6A, 2, ESTIMATED)  /* D0 = -1; -> 0x101B8C */ \
    ENTRY(0x101B6E, 8, ESTIMATED)  /* pointer function 4: call slot -9788 */ \
    ENTRY(0x101B88, 2, ESTIMATED)  /* drop; D0 = 0 */ \
    ENTRY(0x101B8C, 4, ESTIMATED)  /* drop the locals, restore A0/A2, unlink, return */
GUEST_FUNCTION(func_101a92, FUNC_101A92_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_101A92_BLOCKS);
AT(0x101A92)
    link(A5, 0);
    movem_push_l(A7, reglist("d0-d1/a0/a2"));
    A7 -= MODE_LOCALS;
    D1 = CSD_FIRST_RECORD;
    D0 = CSD_VIDEO;
    CALL_FAR(func_11bf3c, -10076, 0x101AA6);
AT(0x101AA6)
    mem_write32(A5 + MODE_NAME, test_l(D0));
    if (cc_eq()) GOTO(0x101B6A);
AT(0x101AAE)
    D0 = mem_read32(A5 + MODE_NAME);
    CALL_FAR(func_11bfb2, -9842, 0x101AB6);
AT(0x101AB6)
    mem_write32(A5 + MODE_RECORD, test_l(D0));
    if (cc_ne()) GOTO(0x101AC8);
AT(0x101ABC)
    D0 = mem_read32(A5 + MODE_NAME);
    CALL_FAR(func_11e12e, -10010, 0x101AC4);
AT(0x101AC4)
    D0 = FAILED;
    GOTO(0x101B8C);
AT(0x101AC8)
    mem_write32(A5 + MODE_FLAG, 1);
    A2 = mem_read32(A5 + MODE_RECORD);
    GOTO(0x101AFA);
AT(0x101AD4)
    D0 = KEYWORD_1_LENGTH;
    CALL_FAR(func_11d982, -9782, 0x101ADE);
AT(0x101ADE)
    push32(D0);
    D1 = KEYWORD_1;
    D0 = A2;
    CALL_FAR(func_11da1e, -9776, 0x101AEE);
AT(0x101AEE)
    A7 += 4;
    A2 += 1;
    test_l(D0);
    if (cc_ne()) GOTO(0x101AFA);
AT(0x101AF4)
    mem_write32(A5 + MODE_FLAG, 0);
    GOTO(0x101AFE);
AT(0x101AFA)
    test_b(mem_read8(A2));
    if (cc_ne()) LOOP(0x101AD4);
AT(0x101AFE)
    mem_write32(mem_read32(A5 - 12), 0);
    A2 = mem_read32(A5 + MODE_RECORD);
    GOTO(0x101B42);
AT(0x101B0A)
    D0 = KEYWORD_2_LENGTH;
    CALL_FAR(func_11d982, -9782, 0x101B14);
AT(0x101B14)
    push32(D0);
    D1 = KEYWORD_2;
    D0 = A2;
    CALL_FAR(func_11da1e, -9776, 0x101B24);
AT(0x101B24)
    A7 += 4;
    A2 += 1;
    test_l(D0);
    if (cc_ne()) GOTO(0x101B42);
AT(0x101B2A)
    mem_write32(mem_read32(A5 - 12), 1);
    cmp_l(mem_read32(A5 + MODE_FLAG), 1);
    if (cc_ne()) GOTO(0x101B46);
AT(0x101B3C)
    mem_write32(A5 + MODE_FLAG, 0);
    GOTO(0x101B46);
AT(0x101B42)
    test_b(mem_read8(A2));
    if (cc_ne()) LOOP(0x101B0A);
AT(0x101B46)
    D0 = mem_read32(A5 + MODE_NAME);
    CALL_FAR(func_11e12e, -10010, 0x101B4E);
AT(0x101B4E)
    D0 = mem_read32(A5 + MODE_RECORD);
    CALL_FAR(func_11e12e, -10010, 0x101B56);
AT(0x101B56)
    D1 = mem_read32(A5 + MODE_FLAG);
    D0 = mem_read32(A5 - 16);
    CALL_FAR(func_11c3a4, -10058, 0x101B62);
AT(0x101B62)
    mem_write32(A5 + MODE_RESULT, D0);
    cmp_l(D0, FAILED);
    if (cc_ne()) GOTO(0x101B6E);
AT(0x101B6A)
    D0 = FAILED;
    GOTO(0x101B8C);
AT(0x101B6E)
    push32(mem_read32(A5 + MODE_RESULT) & 0xFF);
    D1 = static_cast<u32>(static_cast<s32>(mem_read32(A5 + MODE_RESULT)) >> 16);
    D0 = mem_read32(A5 - 16);
    CALL_FAR(func_11c4ee, -9788, 0x101B88);
AT(0x101B88)
    A7 += 4;
    D0 = 0;
AT(0x101B8C)
    A7 += MODE_LOCALS;
    movem_load_l(A5 - 8, reglist("a0/a2"));
    unlk(A5);
    RTS();
}

// func_101b9a: delete the intro's display: FCTs p0, p1, then LCTs p2, p3 on
// the intro's path. The last delete's result; the path stays open.
#define FUNC_101B9A_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x101B9A, 6, ESTIMATED)  /* frame; delete FCT p0: call slot -9836 */ \
    ENTRY(0x101BB0, 4, ESTIMATED)  /* delete FCT p1: call slot -9836 */ \
    ENTRY(0x101BC0, 4, ESTIMATED)  /* delete LCT p2: call slot -9830 */ \
    ENTRY(0x101BD0, 4, ESTIMATED)  /* delete LCT p3: call slot -9830 */ \
    ENTRY(0x101BE0, 3, ESTIMATED)  /* restore D1/A0, unlink, return */
GUEST_FUNCTION(func_101b9a, FUNC_101B9A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_101B9A_BLOCKS);
AT(0x101B9A)
    game_enter();
    delete_arguments(BumperParams::FCT_A);
    CALL_FAR(func_11c38c, -9836, 0x101BB0);
AT(0x101BB0)
    delete_arguments(BumperParams::FCT_B);
    CALL_FAR(func_11c38c, -9836, 0x101BC0);
AT(0x101BC0)
    delete_arguments(BumperParams::LCT_A);
    CALL_FAR(func_11c36a, -9830, 0x101BD0);
AT(0x101BD0)
    delete_arguments(BumperParams::LCT_B);
    CALL_FAR(func_11c36a, -9830, 0x101BE0);
AT(0x101BE0)
    game_leave_d1_a0();
    RTS();
}

// func_101bea: texts ("cdi_bumper", a second module name and the keywords
// of func_101a92), which the module's name table lists as a routine; it is
// never executed, so entering it is a bad entry.
#define FUNC_101BEA_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x101BEA, 1, ESTIMATED)  /* text, not code */
GUEST_FUNCTION(func_101bea, FUNC_101BEA_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_101BEA_BLOCKS);
AT(0x101BEA)
    cpu_bad_entry(entry, 0x101BEA);
}

// func_101c10: open the video device the csd names and build the intro's
// display on it. D0 = where the path goes, D1 = the parameter block; stack:
// lines of each LCT, the buffer for the device's name (0 = none). 0, or -1
// at the first failing call (what it made stays; the name text is not freed
// when the open fails).
#define FUNC_101C10_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x101C10, 5, ESTIMATED)  /* frame, local; the video device's name: call slot -10076 */ \
    ENTRY(0x101C22, 2, ESTIMATED)  /* keep it; none -> 0x101D24 */ \
    ENTRY(0x101C28, 2, ESTIMATED)  /* no name buffer -> 0x101C38 */ \
    ENTRY(0x101C2E, 3, ESTIMATED)  /* copy the name: call slot -9722 */ \
    ENTRY(0x101C38, 3, ESTIMATED)  /* open it: call slot -9998 */ \
    ENTRY(0x101C40, 4, ESTIMATED)  /* store the path; opened -> 0x101C50 */ \
    ENTRY(0x101C4E, 1, ESTIMATED)  /* -> 0x101D24 */ \
    ENTRY(0x101C50, 2, ESTIMATED)  /* free the name: call slot -10010 */ \
    ENTRY(0x101C54, 5, ESTIMATED)  /* plane A's LCT: lines, 0 */ \
    ENTRY(0x101C62, 1, ESTIMATED)  /* call slot -9746 */ \
    ENTRY(0x101C66, 5, ESTIMATED)  /* drop; p2; -1 -> 0x101D24 */ \
    ENTRY(0x101C78, 6, ESTIMATED)  /* plane B's LCT: call slot -9746 */ \
    ENTRY(0x101C8A, 5, ESTIMATED)  /* drop; p3; -1 -> 0x101D24 */ \
    ENTRY(0x101C9C, 6, ESTIMATED)  /* plane A's FCT, 350: call slot -9752 */ \
    ENTRY(0x101CAE, 5, ESTIMATED)  /* drop; p0; -1 -> 0x101D24 */ \
    ENTRY(0x101CBC, 6, ESTIMATED)  /* plane B's FCT, 350: call slot -9752 */ \
    ENTRY(0x101CCE, 5, ESTIMATED)  /* drop; p1; -1 -> 0x101D24 */ \
    ENTRY(0x101CDE, 8, ESTIMATED)  /* link p0 to p2 at line 0: call slot -9740 */ \
    ENTRY(0x101CF8, 3, ESTIMATED)  /* drop; -1 -> 0x101D24 */ \
    ENTRY(0x101D00, 8, ESTIMATED)  /* link p1 to p3 at line 0: call slot -9740 */ \
    ENTRY(0x101D1C, 3, ESTIMATED)  /* drop; not -1 -> 0x101D28 */ \
    ENTRY(0x101D24, 2, ESTIMATED)  /* D0 = -1; -> 0x101D2A */ \
    ENTRY(0x101D28, 1, ESTIMATED)  /* D0 = 0 */ \
    ENTRY(0x101D2A, 4, ESTIMATED)  /* drop the local, restore A0, unlink, return */
GUEST_FUNCTION(func_101c10, FUNC_101C10_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_101C10_BLOCKS);
AT(0x101C10)
    game_enter();
    A7 -= 4;
    D1 = CSD_FIRST_RECORD;
    D0 = CSD_VIDEO;
    CALL_FAR(func_11bf3c, -10076, 0x101C22);
AT(0x101C22)
    mem_write32(A5 + BUILD_NAME, test_l(D0));
    if (cc_eq()) GOTO(0x101D24);
AT(0x101C28)
    test_l(mem_read32(A5 + 12));
    if (cc_eq()) GOTO(0x101C38);
AT(0x101C2E)
    {
        // The block's field holds 11 characters and the NUL: a longer name
        // is cut there instead of copied past it.
        const u32 name = mem_read32(A5 + BUILD_NAME), field = mem_read32(A5 + 12);
        u32 length = 0;
        while (length < BumperParams::DEVICE_SIZE && mem_read8(name + length) != 0) length++;
        if (length >= BumperParams::DEVICE_SIZE) {
            for (u32 i = 0; i + 1 < BumperParams::DEVICE_SIZE; i++) mem_write8(field + i, mem_read8(name + i));
            mem_write8(field + BumperParams::DEVICE_SIZE - 1, 0);
            GOTO(0x101C38);
        }
    }
    D1 = mem_read32(A5 + BUILD_NAME);
    D0 = mem_read32(A5 + 12);
    CALL_FAR(func_11d9a0, -9722, 0x101C38);
AT(0x101C38)
    D1 = OPEN_READ_WRITE;
    D0 = mem_read32(A5 + BUILD_NAME);
    CALL_FAR(func_11e908, -9998, 0x101C40);
AT(0x101C40)
    A0 = mem_read32(A5 - 12);
    mem_write32(A0, D0);
    cmp_l(D0, FAILED);
    if (cc_ne()) GOTO(0x101C50);
AT(0x101C4E)
    GOTO(0x101D24);
AT(0x101C50)
    D0 = mem_read32(A5 + BUILD_NAME);
    CALL_FAR(func_11e12e, -10010, 0x101C54);
AT(0x101C54)
    create_arguments(0, mem_read32(A5 + 8));
AT(0x101C62)
    CALL_FAR(func_11c352, -9746, 0x101C66);
AT(0x101C66)
    keep_id(BumperParams::LCT_A);
    if (cc_eq()) GOTO(0x101D24);
AT(0x101C78)
    create_arguments(1, mem_read32(A5 + 8));
    CALL_FAR(func_11c352, -9746, 0x101C8A);
AT(0x101C8A)
    keep_id(BumperParams::LCT_B);
    if (cc_eq()) GOTO(0x101D24);
AT(0x101C9C)
    create_arguments(0, INTRO_FCT_LENGTH);
    CALL_FAR(func_11c32a, -9752, 0x101CAE);
AT(0x101CAE)
    keep_id(BumperParams::FCT_A);
    if (cc_eq()) GOTO(0x101D24);
AT(0x101CBC)
    create_arguments(1, INTRO_FCT_LENGTH);
    CALL_FAR(func_11c32a, -9752, 0x101CCE);
AT(0x101CCE)
    keep_id(BumperParams::FCT_B);
    if (cc_eq()) GOTO(0x101D24);
AT(0x101CDE)
    A0 = mem_read32(A5 - 8);
    push_args({mem_read32(A0 + BumperParams::LCT_A), 0});
    D1 = mem_read32(A0 + BumperParams::FCT_A);
    D0 = mem_read32(mem_read32(A5 - 12));
    CALL_FAR(func_11c3bc, -9740, 0x101CF8);
AT(0x101CF8)
    A7 += 8;
    cmp_l(D0, FAILED);
    if (cc_eq()) GOTO(0x101D24);
AT(0x101D00)
    A0 = mem_read32(A5 - 8);
    push_args({mem_read32(A0 + BumperParams::LCT_B), 0});
    D1 = mem_read32(A0 + BumperParams::FCT_B);
    D0 = mem_read32(mem_read32(A5 - 12));
    CALL_FAR(func_11c3bc, -9740, 0x101D1C);
AT(0x101D1C)
    A7 += 8;
    cmp_l(D0, FAILED);
    if (cc_ne()) GOTO(0x101D28);
AT(0x101D24)
    D0 = FAILED;
    GOTO(0x101D2A);
AT(0x101D28)
    D0 = 0;
AT(0x101D2A)
    A7 += 4;
    game_leave_a0();
    RTS();
}
