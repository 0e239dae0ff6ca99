// The stage load, once per stage set-up. The stage data's object image goes
// into object record 1 and its counter limit into object_counter_limit.
// With the stage's files loaded already (script_resume set: a set-up after
// a lost life) the display planes are cleared and the level script
// rewound. Otherwise the full load: the last stage's sound maps released,
// scene 8 and display mode 3 asked for, the background plane cleared and
// the display table emptied, the background file loaded into
// graphics_buffer and the scrolling background built from it, then the
// shared file (over the background file) and the stage's data files after
// it with their sound files into sound_ids slots 3 on; loaded_file_table
// gets each file's start + 30, and script_pointer and script_resume the
// level script's start, right after the last name.
//
// Every file is loaded by the top level's loader func_10157c, a C routine
// reached through the register bridge, so A2 (the stage data), A3 (the
// table) and D7 (the pairs left) survive it; so they do the scroll build,
// called with every register kept. The load checks no result: a file that
// cannot be read is the loader's business (it shows the notice), a sound
// file that cannot be loaded leaves -1 in its slot, and while music plays
// the loader reads nothing.
#include "guest/game/engine/engine.h"

namespace {

constexpr u32 STAGE_LOAD_SCENE = 8;
constexpr u32 STAGE_LOAD_MODE = 3;

// The next file goes to the start of graphics_buffer.
void load_from_buffer_start() {
    mem_write32(A6 + DATA_LOAD_POINTER, test_l(mem_read32(A6 + DATA_GRAPHICS_BUFFER)));
    mem_write32(A6 + DATA_READ_POINTER, test_l(mem_read32(A6 + DATA_GRAPHICS_BUFFER)));
}

// The file just loaded: its data (start + 30) into the next table entry at
// A3; the next file starts where it ended.
void enter_loaded_file() {
    D0 = test_l(mem_read32(A6 + DATA_READ_POINTER));
    D0 = add_l(D0, LOADED_FILE_SKIP);
    mem_write32(postinc(A3, 4), test_l(D0));
    mem_write32(A6 + DATA_READ_POINTER, test_l(mem_read32(A6 + DATA_LOAD_POINTER)));
}

}  // namespace

// func_106aec: no register inputs; registers are not kept.
#define FUNC_106AEC_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x106AEC, 7)  /* object record 1, the counter limit; files not loaded -> 0x106B24 */ \
    BLOCK(0x106B06, 1)  /* short path: clear the display planes */ \
    ENTRY(0x106B0A, 2)  /* rewind the level script; return */ \
    BLOCK(0x106B24, 3)  /* full path: bridge call of the sound maps' release */ \
    ENTRY(0x106B32, 4)  /* scene 8, mode request 3; clear the background plane */ \
    ENTRY(0x106B48, 1)  /* empty the display table */ \
    ENTRY(0x106B4A, 8)  /* A3 := loaded_file_table; the background file: bridge call of the loader */ \
    ENTRY(0x106B70, 2)  /* step over its name */ \
    ENTRY(0x106B78, 2)  /* build the scrolling background, every register kept */ \
    ENTRY(0x106B80, 9)  /* the shared file: bridge call of the loader */ \
    ENTRY(0x106BAA, 8)  /* its table entry; sound slot 3; D7.W := N - 1 */ \
    ENTRY(0x106BCC, 2)  /* a pair: the data file's name */ \
    ENTRY(0x106BD2, 2)  /* the sound file's name */ \
    ENTRY(0x106BD8, 3)  /* bridge call of the loader */ \
    ENTRY(0x106BE6, 9)  /* the level script's start; table entry; next slot; DBRA D7 */ \
    BLOCK(0x106C0C, 1)  /* return */
GUEST_FUNCTION(func_106aec, FUNC_106AEC_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_106AEC_BLOCKS);
AT(0x106AEC)
    A2 = mem_read32(A6 + DATA_STAGE_DATA);
    movem_pop_l(A2, reglist("d0-d7"));
    A0 = A6 + DATA_OBJECTS + OBJECT_RECORD;
    movem_store_l(A0, reglist("d0-d7"));
    mem_write16(A6 + DATA_OBJECT_COUNTER_LIMIT, test_w(mem_read16(postinc(A2, 2))));
    test_l(mem_read32(A6 + DATA_SCRIPT_RESUME));
    if (cc_eq()) GOTO(0x106B24);
AT(0x106B06)
    CALL(func_104b3e, 0x106B0A);
AT(0x106B0A)
    mem_write32(A6 + DATA_SCRIPT_POINTER, test_l(mem_read32(A6 + DATA_SCRIPT_RESUME)));
    RTS();
AT(0x106B24)
    engine_bridge_enter();
    CALL(func_101612, 0x106B32);
AT(0x106B32)
    engine_bridge_leave();
    mem_write16(A6 + DATA_SCENE, test_w(STAGE_LOAD_SCENE));
    mem_write32(A6 + DATA_MODE_REQUEST, test_l(STAGE_LOAD_MODE));
    CALL(func_104b4c, 0x106B48);
AT(0x106B48)
    CALL(func_106ad6, 0x106B4A);
AT(0x106B4A)
    A3 = A6 + DATA_LOADED_FILE_TABLE;
    load_from_buffer_start();
    mem_write32(A6 + DATA_LOAD_REQUEST, test_l(A2));
    mem_write32(A6 + DATA_LOAD_REQUEST + 8, test_l(0));  // no sound file
    engine_bridge_enter();
    CALL(func_10157c, 0x106B70);
AT(0x106B70)
    engine_bridge_leave();
    CALL(func_106c0e, 0x106B78);
AT(0x106B78)
    movem_push_l(A7, reglist("d0-d7/a0-a6"));
    CALL(func_106da0, 0x106B80);
AT(0x106B80)
    movem_pop_l(A7, reglist("d0-d7/a0-a6"));
    load_from_buffer_start();
    A0 = SHARED_FILE_NAME;
    mem_write32(A6 + DATA_LOAD_REQUEST, test_l(A0));
    mem_write32(A6 + DATA_LOAD_REQUEST + 8, test_l(0));
    engine_bridge_enter();
    CALL(func_10157c, 0x106BAA);
AT(0x106BAA)
    engine_bridge_leave();
    enter_loaded_file();
    mem_write32(A6 + DATA_LOAD_REQUEST + 8, test_l(FIRST_STAGE_SOUND_SLOT));
    set_w(D7, test_w(mem_read16(postinc(A2, 2))));
    set_w(D7, sub_w(D7, 1));
AT(0x106BCC)
    mem_write32(A6 + DATA_LOAD_REQUEST, test_l(A2));
    CALL(func_106c0e, 0x106BD2);
AT(0x106BD2)
    mem_write32(A6 + DATA_LOAD_REQUEST + 4, test_l(A2));
    CALL(func_106c0e, 0x106BD8);
AT(0x106BD8)
    engine_bridge_enter();
    CALL(func_10157c, 0x106BE6);
AT(0x106BE6)
    engine_bridge_leave();
    mem_write32(A6 + DATA_SCRIPT_POINTER, test_l(A2));
    mem_write32(A6 + DATA_SCRIPT_RESUME, test_l(A2));
    enter_loaded_file();
    mem_write32(A6 + DATA_LOAD_REQUEST + 8, add_l(mem_read32(A6 + DATA_LOAD_REQUEST + 8), 1));
    if (dbra(D7)) LOOP(0x106BCC);
AT(0x106C0C)
    RTS();
}

// func_106c0e: steps A2 over a name field, past its first zero word; D0.W
// ends 0.
#define FUNC_106C0E_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x106C0E, 2)  /* MOVE.W (A2)+,D0; not 0 -> back */ \
    BLOCK(0x106C12, 1)  /* return */
GUEST_FUNCTION(func_106c0e, FUNC_106C0E_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_106C0E_BLOCKS);
AT(0x106C0E)
    set_w(D0, test_w(mem_read16(postinc(A2, 2))));
    if (cc_ne()) LOOP(0x106C0E);
AT(0x106C12)
    RTS();
}
