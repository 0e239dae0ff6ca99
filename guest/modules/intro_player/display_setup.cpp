// The intro player's display set-up (0xE109A) and its plane memory blocks
// (0xE103C, 0xE1440, 0xE1490).
//
// The display set-up programs the two planes' FCTs and LCTs that the parent
// created (their ids in the PlaneTableIds record): plane A a run-length
// CLUT7 picture with CLUT banks 0 and 1 (their colours come from the play
// set-up), plane B a DYUV picture, both at contribution factor 0; the
// coding switched on at the first picture line and off on the last display
// row, and with the link flag on a display under 560 lines line height-2 of
// both LCTs links to itself. It fails (-1, errno from the wrapper) only
// when one of its first four calls does.
//
// The blocks are memory of a given type outside the C heap with their size
// in a 4-byte header: allocate (size, type) -> the memory behind the header
// or 0; give back (address) -> 0 or -1; the release gives back the blocks
// of the playback sequence that the parent did not supply.
//
// Only the frames are known instruction by instruction; the other blocks
// are our reading of the routines.
#include "guest/modules/intro_player/player_steps.h"

namespace {

// The display set-up's frame: D0 (the path), D1 (the record), A0 saved;
// the work array of twelve instruction words below them.
constexpr s32 PATH = -12, IDS = -8, WORK = -60;
constexpr u32 WORK_SIZE = 48, WORDS = 12;
constexpr s32 HEIGHT = 8, LINK_FLAG = 12, FIRST_LINE = 16;
constexpr u32 IDS_FCT_A = 0, IDS_FCT_B = 4, IDS_LCT_A = 8, IDS_LCT_B = 12;

constexpr u32 PLANE_A_WORDS[WORDS] = {0xC1000808, 0xC2000000, 0xC0001010, 0x78000402, 0xDB000000, 0x10000000,
                                      0x10000000, 0x10000000, 0x10000000, 0xD9000001, 0xD0000000, 0xD4000000};
constexpr u32 PLANE_B_WORDS[WORDS] = {0x10000000, 0x10000000, 0x10000000, 0x78000400, 0xDC000000, 0x10000000,
                                      0x10000000, 0xCB808080, 0x10000000, 0xDA000001, 0x10000000, 0x10000000};
constexpr u32 BANK_0_INDEX = 20, BANK_0 = 0xC3000000, BANK_1_INDEX = 85, BANK_1 = 0xC3000001;
constexpr u32 LINK_LIMIT = 560, LAST_LINE = 478, CODING_COLUMN = 1, LINK_COLUMN = 7;
constexpr u32 CODING_OFF = 0xC0001010, CODING_ON = 0xC0001513;

u32 ids(u32 field) { return mem_read32(frame_long(IDS) + field); }
// MOVE.L #word,d(A5) twelve times.
void fill_work(const u32 (&words)[WORDS]) {
    for (u32 i = 0; i < WORDS; i++) set_frame_long(WORK + static_cast<s32>(4 * i), test_l(words[i]));
}
// A display call's registers: the path and a table id.
void display_call(u32 id_field) {
    D1 = test_l(ids(id_field));
    D0 = test_l(frame_long(PATH));
}

// The plane blocks' frames.
constexpr s32 SAVED_D0 = -12, ADDRESS = -16;
constexpr u32 HEADER = 4, ROUND = 19, ROUNDED = 0xFFFFFFF0;

}  // namespace

// The release (p6 unread, p8; p9, plane A block, plane B block): the plane
// B block given back unless p9 supplied it, then the plane A block unless
// p8 did. Frame: LINK A5,#0; D0 and D1 at A5-8 and A5-4 (MOVEM); the stack
// check with D0 = -68. No register comes back.
#define FUNC_0E103C_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E103C, 4)             /* frame, D0 = -68, the stack check */ \
    ENTRY(0x0E104A, 2, ESTIMATED)  /* p9 given -> plane A */ \
    BLOCK(0x0E1050, 2, CHOSEN)     /* give back the plane B block */ \
    ENTRY(0x0E1056, 2, CHOSEN)     /* p8 given -> return */ \
    BLOCK(0x0E105C, 2, CHOSEN)     /* give back the plane A block */ \
    ENTRY(0x0E1062, 2, CHOSEN)     /* unlink, return */
GUEST_FUNCTION(func_0e103c, FUNC_0E103C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E103C_BLOCKS);
AT(0x0E103C)
    player_enter(reglist("d0-d1"), 68);
    CALL(func_0e0170, 0x0E104A);
AT(0x0E104A)
    test_l(frame_long(8));
    if (cc_ne()) GOTO(0x0E1056);
AT(0x0E1050)
    D0 = test_l(frame_long(16));
    CALL(func_0e1490, 0x0E1056);
AT(0x0E1056)
    test_l(frame_long(-4));
    if (cc_ne()) GOTO(0x0E1062);
AT(0x0E105C)
    D0 = test_l(frame_long(12));
    CALL(func_0e1490, 0x0E1062);
AT(0x0E1062)
    unlk(A5);
    RTS();
}

// The display set-up (path, PlaneTableIds record; height, link flag, first
// picture line): 0, or -1. Frame: LINK A5,#0; D0, D1, A0 at A5-12 to A5-4;
// the stack check with D0 = -128; the 48-byte work array below. A0 comes
// back, D1 does not.
#define FUNC_0E109A_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E109A, 4)              /* frame, D0 = -128, the stack check */ \
    ENTRY(0x0E10A8, 19, ESTIMATED)  /* the work array, plane A's words; FCT block write (FCT A; 0, 12, array) */ \
    ENTRY(0x0E10F4, 4, CHOSEN)      /* drop 3; -1 -> fail */ \
    BLOCK(0x0E1104, 6, CHOSEN)      /* DC_WrFI FCT A, 20, 0xC3000000 */ \
    ENTRY(0x0E111C, 4, CHOSEN)      /* drop 2; -1 -> fail */ \
    BLOCK(0x0E112C, 6, CHOSEN)      /* DC_WrFI FCT A, 85, 0xC3000001 */ \
    ENTRY(0x0E1144, 4, CHOSEN)      /* drop 2; -1 -> fail */ \
    BLOCK(0x0E1154, 18, ESTIMATED)  /* plane B's words; FCT block write (FCT B; 0, 12, array) */ \
    ENTRY(0x0E119C, 4, CHOSEN)      /* drop 3; -1 -> fail */ \
    BLOCK(0x0E11AC, 4, CHOSEN)      /* no link flag, or a height of 560 or more -> coding */ \
    BLOCK(0x0E11BC, 9, ESTIMATED)   /* DC_LLnk LCT A, height-2 -> LCT A, height-2 */ \
    ENTRY(0x0E11E0, 9, ESTIMATED)   /* drop 3; DC_LLnk LCT B, height-2 -> LCT B, height-2 */ \
    ENTRY(0x0E1204, 1, CHOSEN)      /* drop 3 */ \
    BLOCK(0x0E1208, 6, CHOSEN)      /* DC_WrLI LCT A, 478, 1, 0xC0001010 */ \
    ENTRY(0x0E1220, 7, CHOSEN)      /* drop 3; DC_WrLI LCT A, first line, 1, 0xC0001513 */ \
    ENTRY(0x0E123C, 2, CHOSEN)      /* drop 3; 0 */ \
    ENTRY(0x0E1244, 3, CHOSEN)      /* A0 back, unlink, return */ \
    BLOCK(0x0E1250, 2, CHOSEN)      /* -1 -> return (backward) */
GUEST_FUNCTION(func_0e109a, FUNC_0E109A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E109A_BLOCKS);
AT(0x0E109A)
    player_enter(reglist("d0-d1/a0"), 128);
    CALL(func_0e0170, 0x0E10A8);
AT(0x0E10A8)
    A7 -= WORK_SIZE;
    fill_work(PLANE_A_WORDS);
    push_arguments({0, WORDS, A5 + static_cast<u32>(WORK)});
    display_call(IDS_FCT_A);
    CALL(func_0e1900, 0x0E10F4);
AT(0x0E10F4)
    A7 += 12;
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_eq()) GOTO(0x0E1250);
AT(0x0E1104)
    push_arguments({BANK_0_INDEX, BANK_0});
    display_call(IDS_FCT_A);
    CALL(func_0e188e, 0x0E111C);
AT(0x0E111C)
    A7 += 8;
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_eq()) GOTO(0x0E1250);
AT(0x0E112C)
    push_arguments({BANK_1_INDEX, BANK_1});
    display_call(IDS_FCT_A);
    CALL(func_0e188e, 0x0E1144);
AT(0x0E1144)
    A7 += 8;
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_eq()) GOTO(0x0E1250);
AT(0x0E1154)
    fill_work(PLANE_B_WORDS);
    push_arguments({0, WORDS, A5 + static_cast<u32>(WORK)});
    display_call(IDS_FCT_B);
    CALL(func_0e1900, 0x0E119C);
AT(0x0E119C)
    A7 += 12;
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_eq()) GOTO(0x0E1250);
AT(0x0E11AC)
    test_l(frame_long(LINK_FLAG));
    if (cc_eq()) GOTO(0x0E1208);
    cmp_l(frame_long(HEIGHT), LINK_LIMIT);
    if (cc_ge()) GOTO(0x0E1208);
AT(0x0E11BC)
    push_arguments({frame_long(HEIGHT) - 2, ids(IDS_LCT_A), frame_long(HEIGHT) - 2});
    display_call(IDS_LCT_A);
    CALL(func_0e1876, 0x0E11E0);
AT(0x0E11E0)
    A7 += 12;
    push_arguments({frame_long(HEIGHT) - 2, ids(IDS_LCT_B), frame_long(HEIGHT) - 2});
    display_call(IDS_LCT_B);
    CALL(func_0e1876, 0x0E1204);
AT(0x0E1204)
    A7 += 12;
AT(0x0E1208)
    push_arguments({LAST_LINE, CODING_COLUMN, CODING_OFF});
    display_call(IDS_LCT_A);
    CALL(func_0e1882, 0x0E1220);
AT(0x0E1220)
    A7 += 12;
    push_arguments({frame_long(FIRST_LINE), CODING_COLUMN, CODING_ON});
    display_call(IDS_LCT_A);
    CALL(func_0e1882, 0x0E123C);
AT(0x0E123C)
    A7 += 12;
    D0 = test_l(0);
AT(0x0E1244)
    return library_leave(reglist("a0"));
AT(0x0E1250)
    D0 = test_l(0xFFFFFFFF);
    LOOP(0x0E1244);
}

// Allocate (size, memory type): the size with the header rounded up to 16
// requested with F$SRqCMem; the size in the header, the memory behind it
// the result; 0 when the request fails (errno from the binding). Frame:
// LINK A5,#0; D0, D1, A0 at A5-12 to A5-4; the stack check with D0 = -72;
// the block at A5-16. A0 comes back.
#define FUNC_0E1440_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E1440, 4)             /* frame, D0 = -72, the stack check */ \
    ENTRY(0x0E144E, 7, ESTIMATED)  /* a local; size := (size + 19) & ~15; F$SRqCMem (size, type) */ \
    ENTRY(0x0E1464, 4, CHOSEN)     /* kept; not -1 -> header */ \
    BLOCK(0x0E1470, 2, CHOSEN)     /* 0 -> return */ \
    BLOCK(0x0E1476, 4, CHOSEN)     /* the size in the header; the block + 4 */ \
    BLOCK(0x0E1482, 3, CHOSEN)     /* A0 back, unlink, return */
GUEST_FUNCTION(func_0e1440, FUNC_0E1440_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E1440_BLOCKS);
AT(0x0E1440)
    player_enter(reglist("d0-d1/a0"), 72);
    CALL(func_0e0170, 0x0E144E);
AT(0x0E144E)
    A7 -= 4;
    D0 = add_l(frame_long(SAVED_D0), ROUND);
    D0 = test_l(D0 & ROUNDED);
    set_frame_long(SAVED_D0, test_l(D0));
    D1 = test_l(frame_long(-8));
    CALL(func_0e1980, 0x0E1464);
AT(0x0E1464)
    set_frame_long(ADDRESS, test_l(D0));
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_ne()) GOTO(0x0E1476);
AT(0x0E1470)
    D0 = test_l(0);
    GOTO(0x0E1482);
AT(0x0E1476)
    A0 = frame_long(ADDRESS);
    mem_write32(A0, test_l(frame_long(SAVED_D0)));
    D0 = add_l(A0, HEADER);
AT(0x0E1482)
    return library_leave(reglist("a0"));
}

// Give back (address from func_0e1440): F$SRtMem of the block before it
// with the size in its header; -1 when the binding reports -1, else 0.
// Frame as the allocation's. D1 and A0 come back.
#define FUNC_0E1490_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E1490, 4)             /* frame, D0 = -72, the stack check */ \
    ENTRY(0x0E149E, 6, ESTIMATED)  /* a local; the block := address - 4; F$SRtMem (its size, the block) */ \
    ENTRY(0x0E14B0, 3, CHOSEN)     /* not -1 -> 0 */ \
    BLOCK(0x0E14B8, 2, CHOSEN)     /* -1 -> return */ \
    BLOCK(0x0E14BE, 1, CHOSEN)     /* 0 */ \
    BLOCK(0x0E14C0, 3, CHOSEN)     /* D1, A0 back, unlink, return */
GUEST_FUNCTION(func_0e1490, FUNC_0E1490_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E1490_BLOCKS);
AT(0x0E1490)
    player_enter(reglist("d0-d1/a0"), 72);
    CALL(func_0e0170, 0x0E149E);
AT(0x0E149E)
    A7 -= 4;
    set_frame_long(ADDRESS, test_l(frame_long(SAVED_D0) - HEADER));
    A0 = frame_long(ADDRESS);
    D1 = test_l(A0);
    D0 = test_l(mem_read32(A0));
    CALL(func_0e2c16, 0x0E14B0);
AT(0x0E14B0)
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_ne()) GOTO(0x0E14BE);
AT(0x0E14B8)
    D0 = test_l(0xFFFFFFFF);
    GOTO(0x0E14C0);
AT(0x0E14BE)
    D0 = test_l(0);
AT(0x0E14C0)
    return library_leave(reglist("d1/a0"));
}
