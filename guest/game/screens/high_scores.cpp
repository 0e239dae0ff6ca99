// The high-score file and the ranking: C code of the main module. The table
// (eight {score, name} places and the level-code seed, 108 bytes at
// DATA_HIGHSCORES) is the data block of a packed record file on the NVRAM
// device, loaded once at start-up and saved after a placed game.
//
// Locals live in the frame below the saved D0, D1 and A0, as the module's C
// compiler keeps them: A5 - 16 on.
#include "guest/game/top_level.h"
#include "host/log.h"

namespace {

// Module data: the record file's texts and the path format.
constexpr u32 TEXT_OPEN = 0x1035FC;    // identity text the open expects
constexpr u32 TEXT_SECOND = 0x103607;  // the file's second text
constexpr u32 TEXT_CREATE = 0x103616;  // identity text of a new file
constexpr u32 TEXT_REOPEN = 0x103621;  // identity text the reopen expects
constexpr u32 PATH_FORMAT = 0x10362C;  // formatted with the NVRAM device's CSD text

constexpr u32 TABLE_BYTES = 108;
constexpr u32 OLD_TABLE_BYTES = 96;  // a data block without slot 8
constexpr u32 SLOT_BYTES = 12;
constexpr u32 SLOTS = 9;             // the eight places and slot 8
constexpr u32 PLACES = 8;
constexpr u32 NAME_BYTES = 8;
constexpr u8 BLANK = 0x28;           // the empty letter
constexpr u32 CSD_NVRAM = 4;         // CSD record type of the NVRAM device
constexpr u32 RECORD_BAD_CHECKSUM = 0x3001;

// func_1033da's frame: i, p, j, the handle, the count read, and a copy of
// the data block as read (a damaged block never reaches the table).
constexpr s32 LOAD_I = -16, LOAD_P = -20, LOAD_J = -24, LOAD_HANDLE = -28, LOAD_COUNT = -32;
constexpr s32 LOAD_BLOCK = LOAD_COUNT - static_cast<s32>(TABLE_BYTES);
constexpr u32 LOAD_LOCALS = 20 + TABLE_BYTES;
constexpr u32 REFUSED = 0xFFFFFFFF;  // LOAD_COUNT of a block that was not taken

constexpr s32 HANDLE = -16;  // the handle local of the open, create and save
constexpr s32 RANK_I = -16;

// The data block read at start-up is taken only when the open found its
// checksum right and it holds the whole table (or the table without slot 8,
// which the load upgrades); otherwise the table stays as it was before the
// read and is saved at once, which writes a sound file. Returns the count
// the load goes on with: the bytes taken, or REFUSED.
//
// errno holds the checksum error only when the open put it there: the path
// is built right before the open with the CSD lookup, which finds the NVRAM
// device only by reading lines, and its atoi clears errno at each; without
// the device the path names no file and nothing opens.
u32 take_data_block(u32 count) {
    const bool bad_checksum = guest_errno() == RECORD_BAD_CHECKSUM;
    if (!bad_checksum && (count == TABLE_BYTES || count == OLD_TABLE_BYTES)) {
        for (u32 n = 0; n < count; n++) mem_write8(A6 + DATA_HIGHSCORES + n, mem_read8(A5 + LOAD_BLOCK + n));
        return count;
    }
    if (bad_checksum)
        log_print(LOG_NORMAL, "high-score file: wrong checksum; the table is kept as it was and saved anew");
    else
        log_print(LOG_NORMAL, "high-score file: a data block of %d bytes; the table is kept as it was and saved anew",
                  static_cast<s32>(count));
    return REFUSED;
}

}  // namespace

// func_1033da: start-up: blanks the nine slots' names, opens (or makes) the
// file and reads the table from it; a 96-byte block gets a new seed and is
// saved whole. score := code_seed.
#define FUNC_1033DA_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x1033DA, 5)  /* frame; i := 0 */ \
    ENTRY(0x1033EC, 3)  /* i x 12: call slot -9758 */ \
    ENTRY(0x1033F6, 6)  /* p := name of slot i; j := 0 */ \
    ENTRY(0x103406, 4)  /* blank the byte at p; p, j + 1 */ \
    BLOCK(0x103412, 3)  /* j < 8 -> 0x103406 */ \
    BLOCK(0x10341A, 1)  /* i + 1 */ \
    BLOCK(0x10341E, 3)  /* i < 9 -> 0x1033EC */ \
    BLOCK(0x103426, 1)  /* open: call 0x1034BC */ \
    ENTRY(0x10342A, 2)  /* keep the handle; 0 -> 0x10346C */ \
    BLOCK(0x103430, 5)  /* read 108 bytes: call slot -9698 */ \
    ENTRY(0x103442, 4)  /* keep the count; close: call slot -9716 */ \
    ENTRY(0x103450, 3)  /* not 96 -> 0x10345E (refused: save, 0x10345C) */ \
    BLOCK(0x103458, 1)  /* new seed: call 0x103FAC */ \
    ENTRY(0x10345C, 1)  /* save: call 0x10347A */ \
    ENTRY(0x10345E, 1)  /* score := code_seed */ \
    BLOCK(0x10346C, 4)  /* restore D1 and A0, return */
GUEST_FUNCTION(func_1033da, FUNC_1033DA_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1033DA_BLOCKS);
AT(0x1033DA)
    game_enter();
    A7 -= LOAD_LOCALS;
    set_frame_long(LOAD_I, 0);
    GOTO(0x10341E);
AT(0x1033EC)
    D0 = frame_long(LOAD_I);
    D1 = SLOT_BYTES;
    CALL_FAR(func_11e5e4, -9758, 0x1033F6);
AT(0x1033F6)
    A0 = A6 + DATA_HIGHSCORES + 4;
    A0 += D0;
    set_frame_long(LOAD_P, A0);
    set_frame_long(LOAD_J, 0);
    GOTO(0x103412);
AT(0x103406)
    A0 = frame_long(LOAD_P);
    mem_write8(A0, BLANK);
    set_frame_long(LOAD_P, frame_long(LOAD_P) + 1);
    set_frame_long(LOAD_J, frame_long(LOAD_J) + 1);
AT(0x103412)
    if (static_cast<s32>(frame_long(LOAD_J)) < static_cast<s32>(NAME_BYTES)) LOOP(0x103406);
AT(0x10341A)
    set_frame_long(LOAD_I, frame_long(LOAD_I) + 1);
AT(0x10341E)
    if (static_cast<s32>(frame_long(LOAD_I)) < static_cast<s32>(SLOTS)) LOOP(0x1033EC);
AT(0x103426)
    CALL(func_1034bc, 0x10342A);
AT(0x10342A)
    set_frame_long(LOAD_HANDLE, test_l(D0));
    if (cc_eq()) GOTO(0x10346C);
AT(0x103430)
    push32(TABLE_BYTES);
    D1 = A5 + LOAD_BLOCK;
    D0 = frame_long(LOAD_HANDLE);
    CALL_FAR(func_114c9e, -9698, 0x103442);
AT(0x103442)
    A7 += 4;
    set_frame_long(LOAD_COUNT, take_data_block(D0));
    D0 = frame_long(LOAD_HANDLE);
    CALL_FAR(func_114870, -9716, 0x103450);
AT(0x103450)
    if (frame_long(LOAD_COUNT) == REFUSED) GOTO(0x10345C);
    if (frame_long(LOAD_COUNT) != OLD_TABLE_BYTES) GOTO(0x10345E);
AT(0x103458)
    CALL(func_103fac, 0x10345C);
AT(0x10345C)
    CALL(func_10347a, 0x10345E);
AT(0x10345E)
    mem_write32(A6 + DATA_SCORE, mem_read32(A6 + DATA_CODE_SEED));
AT(0x10346C)
    game_leave_d1_a0();
    RTS();
}

// func_10347a: save: while the file may be used, opens (or makes) it and
// writes the table over its data block.
#define FUNC_10347A_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x10347A, 5)  /* frame; the file may not be used -> 0x1034B0 */ \
    BLOCK(0x10348A, 1)  /* open: call 0x1034BC */ \
    ENTRY(0x10348C, 2)  /* keep the handle; 0 -> 0x1034B0 */ \
    BLOCK(0x103490, 5)  /* write 108 bytes: call slot -9692 */ \
    ENTRY(0x1034A2, 3)  /* close: call slot -9716 */ \
    ENTRY(0x1034AA, 0, EMPTY)  /* on to the epilogue */ \
    BLOCK(0x1034B0, 4)  /* restore D1 and A0, return */
GUEST_FUNCTION(func_10347a, FUNC_10347A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_10347A_BLOCKS);
AT(0x10347A)
    game_enter();
    A7 -= 4;
    test_l(mem_read32(A6 + DATA_SCORE_FILE_OK));
    if (cc_eq()) GOTO(0x1034B0);
AT(0x10348A)
    CALL(func_1034bc, 0x10348C);
AT(0x10348C)
    set_frame_long(HANDLE, test_l(D0));
    if (cc_eq()) GOTO(0x1034B0);
AT(0x103490)
    push32(TABLE_BYTES);
    D1 = A6 + DATA_HIGHSCORES;
    D0 = frame_long(HANDLE);
    CALL_FAR(func_114cf8, -9692, 0x1034A2);
AT(0x1034A2)
    A7 += 4;
    D0 = frame_long(HANDLE);
    CALL_FAR(func_114870, -9716, 0x1034AA);
AT(0x1034AA)
AT(0x1034B0)
    game_leave_d1_a0();
    RTS();
}

// func_1034bc: opens the file with the open text, else makes it; when both
// fail the file is no longer used (highscore_file_ok := 0). D0 = the handle
// or 0.
#define FUNC_1034BC_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x1034BC, 7)  /* frame; memory type 0; open text; the path: call 0x1035C8 */ \
    ENTRY(0x1034D2, 1)  /* open: call slot -9704 */ \
    ENTRY(0x1034D6, 3)  /* drop, keep the handle; not 0 -> 0x1034EA */ \
    BLOCK(0x1034DC, 1)  /* make it: call 0x1034F8 */ \
    ENTRY(0x1034DE, 2)  /* keep the handle; not 0 -> 0x1034EA */ \
    BLOCK(0x1034E2, 3)  /* the file is not used; D0 := 0 -> 0x1034EC */ \
    BLOCK(0x1034EA, 1)  /* D0 := the handle */ \
    BLOCK(0x1034EC, 4)  /* restore D1 and A0, return */
GUEST_FUNCTION(func_1034bc, FUNC_1034BC_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1034BC_BLOCKS);
AT(0x1034BC)
    game_enter();
    A7 -= 4;
    push32(0);
    D1 = TEXT_OPEN;
    CALL(func_1035c8, 0x1034D2);
AT(0x1034D2)
    CALL_FAR(func_114b28, -9704, 0x1034D6);
AT(0x1034D6)
    A7 += 4;
    set_frame_long(HANDLE, test_l(D0));
    if (cc_ne()) GOTO(0x1034EA);
AT(0x1034DC)
    CALL(func_1034f8, 0x1034DE);
AT(0x1034DE)
    set_frame_long(HANDLE, test_l(D0));
    if (cc_ne()) GOTO(0x1034EA);
AT(0x1034E2)
    mem_write32(A6 + DATA_SCORE_FILE_OK, 0);
    D0 = 0;
    GOTO(0x1034EC);
AT(0x1034EA)
    D0 = frame_long(HANDLE);
AT(0x1034EC)
    game_leave_d1_a0();
    RTS();
}

// func_1034f8: makes the file with the current table and a new seed
// (score := code_seed), then opens it again. The make's handle is not
// tested: with none, the write and close fail in the toolkit. D0 = the
// reopened handle or 0.
#define FUNC_1034F8_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x1034F8, 9)  /* frame; memory type 0, size 108, second text; create text; the path: call 0x1035C8 */ \
    ENTRY(0x103516, 1)  /* make it: call slot -9710 */ \
    ENTRY(0x10351A, 3)  /* drop, keep the handle; new seed: call 0x103FAC */ \
    ENTRY(0x103524, 6)  /* score := code_seed; write 108 bytes: call slot -9692 */ \
    ENTRY(0x10353C, 3)  /* close: call slot -9716 */ \
    ENTRY(0x103544, 0, EMPTY)  /* on to the reopen */ \
    BLOCK(0x10354A, 4)  /* memory type 0; reopen text; the path: call 0x1035C8 */ \
    ENTRY(0x103556, 1)  /* open: call slot -9704 */ \
    ENTRY(0x10355A, 5)  /* drop; D0 = the handle; restore D1 and A0, return */
GUEST_FUNCTION(func_1034f8, FUNC_1034F8_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1034F8_BLOCKS);
AT(0x1034F8)
    game_enter();
    A7 -= 4;
    push_args({TEXT_SECOND, TABLE_BYTES, 0});
    D1 = TEXT_CREATE;
    CALL(func_1035c8, 0x103516);
AT(0x103516)
    CALL_FAR(func_114922, -9710, 0x10351A);
AT(0x10351A)
    A7 += 12;
    set_frame_long(HANDLE, D0);
    CALL(func_103fac, 0x103524);
AT(0x103524)
    mem_write32(A6 + DATA_SCORE, mem_read32(A6 + DATA_CODE_SEED));
    push32(TABLE_BYTES);
    D1 = A6 + DATA_HIGHSCORES;
    D0 = frame_long(HANDLE);
    CALL_FAR(func_114cf8, -9692, 0x10353C);
AT(0x10353C)
    A7 += 4;
    D0 = frame_long(HANDLE);
    CALL_FAR(func_114870, -9716, 0x103544);
AT(0x103544)
AT(0x10354A)
    push32(0);
    D1 = TEXT_REOPEN;
    CALL(func_1035c8, 0x103556);
AT(0x103556)
    CALL_FAR(func_114b28, -9704, 0x10355A);
AT(0x10355A)
    A7 += 4;
    test_l(D0);
    game_leave_d1_a0();
    RTS();
}

// func_103568: the place the score earns: the first place whose score is
// below it, or just below the first place with the same score (none below
// the eighth). Signed compares. D0 = 0-7, or -1.
#define FUNC_103568_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x103568, 5)  /* frame; i := 0 -> 0x1035B4 */ \
    ENTRY(0x103576, 3)  /* i x 12: call slot -9758 */ \
    ENTRY(0x10357E, 4)  /* score not above place i -> 0x103590 */ \
    BLOCK(0x10358C, 2)  /* D0 := i -> 0x1035BC */ \
    BLOCK(0x103590, 3)  /* i x 12: call slot -9758 */ \
    ENTRY(0x103598, 4)  /* score not equal to place i -> 0x1035B2 */ \
    BLOCK(0x1035A6, 3)  /* i not below 7 -> 0x1035B2 */ \
    BLOCK(0x1035AC, 3)  /* D0 := i + 1 -> 0x1035BC */ \
    BLOCK(0x1035B2, 1)  /* i + 1 */ \
    BLOCK(0x1035B4, 3)  /* i < 8 -> 0x103576 */ \
    BLOCK(0x1035BA, 1)  /* D0 := -1 */ \
    BLOCK(0x1035BC, 4)  /* restore D1 and A0, return */
GUEST_FUNCTION(func_103568, FUNC_103568_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_103568_BLOCKS);
AT(0x103568)
    game_enter();
    A7 -= 4;
    set_frame_long(RANK_I, 0);
    GOTO(0x1035B4);
AT(0x103576)
    D0 = frame_long(RANK_I);
    D1 = SLOT_BYTES;
    CALL_FAR(func_11e5e4, -9758, 0x10357E);
AT(0x10357E)
    A0 = A6 + DATA_HIGHSCORES;
    D1 = mem_read32(A6 + DATA_SCORE);
    cmp_l(D1, mem_read32(A0 + D0));
    if (cc_le()) GOTO(0x103590);
AT(0x10358C)
    D0 = frame_long(RANK_I);
    GOTO(0x1035BC);
AT(0x103590)
    D0 = frame_long(RANK_I);
    D1 = SLOT_BYTES;
    CALL_FAR(func_11e5e4, -9758, 0x103598);
AT(0x103598)
    A0 = A6 + DATA_HIGHSCORES;
    D1 = mem_read32(A6 + DATA_SCORE);
    cmp_l(D1, mem_read32(A0 + D0));
    if (cc_ne()) GOTO(0x1035B2);
AT(0x1035A6)
    if (static_cast<s32>(frame_long(RANK_I)) >= static_cast<s32>(PLACES - 1)) GOTO(0x1035B2);
AT(0x1035AC)
    D0 = frame_long(RANK_I) + 1;
    GOTO(0x1035BC);
AT(0x1035B2)
    set_frame_long(RANK_I, frame_long(RANK_I) + 1);
AT(0x1035B4)
    if (static_cast<s32>(frame_long(RANK_I)) < static_cast<s32>(PLACES)) LOOP(0x103576);
AT(0x1035BA)
    D0 = 0xFFFFFFFF;
AT(0x1035BC)
    game_leave_d1_a0();
    RTS();
}

// func_1035c8: highscore_path := the path format applied to the NVRAM
// device's CSD text (the lookup's copy is never freed). D0 = its address.
#define FUNC_1035C8_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x1035C8, 5)  /* frame; CSD record 4, the first: call slot -10076 */ \
    ENTRY(0x1035D8, 6)  /* format it into the path: call slot -9686 */ \
    ENTRY(0x1035EA, 6)  /* drop; D0 := the path; restore D1 and A0, return */
GUEST_FUNCTION(func_1035c8, FUNC_1035C8_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1035C8_BLOCKS);
AT(0x1035C8)
    game_enter();
    D0 = CSD_NVRAM;
    D1 = 1;
    CALL_FAR(func_11bf3c, -10076, 0x1035D8);
AT(0x1035D8)
    push32(D0);
    D1 = PATH_FORMAT;
    D0 = A6 + DATA_HIGHSCORE_PATH;
    CALL_FAR(func_11ca1e, -9686, 0x1035EA);
AT(0x1035EA)
    A7 += 4;
    D0 = A6 + DATA_HIGHSCORE_PATH;
    game_leave_d1_a0();
    RTS();
}
