// The play display set-up, run once at start: which LCTs and which first
// line the frame routines write to (DATA_PLAY_LCTS), the used LCT columns
// cleared, the background plane's display start and the contribution
// factors behind the picture, plane B's colour-table half, the plane order
// and the pointer position; then the scene engine's start routine and the
// clearing of the planes.
#include "guest/game/top_level.h"

namespace {

constexpr u32 LOCAL_LINES = 16;  // A5 - 16: 0x1E0, the lines of every fill
constexpr u32 PICTURE_LINES = 0x1E0;
constexpr u32 DC_CODING_A = 0xC0001010;
constexpr u32 DC_CODING_B = 0xC0001313;

// The first LCT line of the game's band (in plane A's LCT), read afresh.
u32 band_line() {
    const u32 band = mem_read32(mem_read32(A6 + DATA_DISPLAY_OBJECT) + OBJ_BANDS);
    return sext_w(mem_read16(band + BAND_LCT_LINE_A));
}
u32 first_line() { return mem_read32(A6 + DATA_PLAY_LCTS + 4); }
u32 lct_a() { return mem_read32(A6 + DATA_PLAY_LCTS + 8); }
u32 lct_b() { return mem_read32(A6 + DATA_PLAY_LCTS + 12); }
u32 video_path() { return mem_read32(A6 + DATA_PATHS_VIDEO); }

// A no-op fill of one column of an LCT from the band's line, 480 lines.
void fill_arguments(u32 lct, u32 column) {
    push_args({band_line(), column, mem_read32(A5 - LOCAL_LINES), 1});
    D1 = lct;
    D0 = video_path();
}

}  // namespace

// func_1012f4: no arguments; D1 and A0 are kept.
#define FUNC_1012F4_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x1012F4, 4, ESTIMATED)  /* frame, local; the engine's start: call 0x106AA6 */ \
    ENTRY(0x101302, 13, ESTIMATED) /* LCT ids, 480, first line; not 625 lines -> 0x10134E */ \
    ENTRY(0x10133A, 6, ESTIMATED)  /* first line + 16 */ \
    ENTRY(0x10134E, 12, ESTIMATED) /* fill line; fill A column 0: call slot -10064 */ \
    ENTRY(0x10137A, 8, ESTIMATED)  /* fill A column 2 */ \
    ENTRY(0x1013A2, 8, ESTIMATED)  /* fill A column 4 */ \
    ENTRY(0x1013CA, 8, ESTIMATED)  /* plane A's factor 0: call slot -10052 */ \
    ENTRY(0x1013F0, 3, ESTIMATED)  /* drop; not 625 lines -> 0x101434 */ \
    ENTRY(0x1013FA, 6, ESTIMATED)  /* coding methods at line 0: call slot -10040 */ \
    ENTRY(0x101412, 6, ESTIMATED)  /* coding methods at line 20 */ \
    ENTRY(0x101430, 1, ESTIMATED)  /* drop */ \
    ENTRY(0x101434, 8, ESTIMATED)  /* fill B column 0 */ \
    ENTRY(0x101456, 8, ESTIMATED)  /* fill B column 2 */ \
    ENTRY(0x10147E, 9, ESTIMATED)  /* display start of the background plane */ \
    ENTRY(0x1014A4, 8, ESTIMATED)  /* plane B's factor 0 */ \
    ENTRY(0x1014CA, 8, ESTIMATED)  /* plane A's factor 0 behind the picture */ \
    ENTRY(0x1014EC, 8, ESTIMATED)  /* plane B's factor 0 behind the picture */ \
    ENTRY(0x101512, 6, ESTIMATED)  /* pointer position: call slot -9950 */ \
    ENTRY(0x101528, 8, ESTIMATED)  /* plane B's colours from 0x617A: call by slot -10088 */ \
    ENTRY(0x101544, 8, ESTIMATED)  /* plane order 1 */ \
    ENTRY(0x10156A, 2, ESTIMATED)  /* drop; clear the planes: call 0x104B30 */ \
    ENTRY(0x101570, 4, ESTIMATED)  /* drop the local, restore D1 and A0, return */
GUEST_FUNCTION(func_1012f4, FUNC_1012F4_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1012F4_BLOCKS);
AT(0x1012F4)
    game_enter();
    A7 -= 4;
    CALL(func_106aa6, 0x101302);
AT(0x101302)
    {
        const u32 band = mem_read32(mem_read32(A6 + DATA_DISPLAY_OBJECT) + OBJ_BANDS);
        mem_write32(A6 + DATA_PLAY_LCTS + 8, mem_read32(mem_read32(band + BAND_UNITS_A) + UNITS_LCT));
        mem_write32(A6 + DATA_PLAY_LCTS + 12, mem_read32(mem_read32(band + BAND_UNITS_B) + UNITS_LCT));
    }
    mem_write32(A5 - LOCAL_LINES, PICTURE_LINES);
    mem_write32(A6 + DATA_PLAY_LCTS + 4, band_line());
    cmp_w(mem_read16(A6 + DATA_DISPLAY_STANDARD), DISPLAY_625);
    if (cc_ne()) GOTO(0x10134E);
AT(0x10133A)
    D1 = 16;
    mem_write32(A6 + DATA_PLAY_LCTS + 4, band_line() + D1);
AT(0x10134E)
    mem_write32(A6 + DATA_PLAY_LCTS, first_line() + 0x36);
    fill_arguments(lct_a(), 0);
    CALL_FAR(func_11c47c, -10064, 0x10137A);
AT(0x10137A)
    A7 += 16;
    fill_arguments(lct_a(), 2);
    CALL_FAR(func_11c47c, -10064, 0x1013A2);
AT(0x1013A2)
    A7 += 16;
    fill_arguments(lct_a(), 4);
    CALL_FAR(func_11c47c, -10064, 0x1013CA);
AT(0x1013CA)
    A7 += 16;
    fct_write_arguments(game_fct_a(), FCT_INDEX_CONTRIBUTION_A, DC_CONTRIBUTION_A);
    CALL_FAR(func_11c3fe, -10052, 0x1013F0);
AT(0x1013F0)
    A7 += 8;
    cmp_w(mem_read16(A6 + DATA_DISPLAY_STANDARD), DISPLAY_625);
    if (cc_ne()) GOTO(0x101434);
AT(0x1013FA)
    lct_write_arguments(lct_a(), 0, 7, DC_CODING_A);
    CALL_FAR(func_11c3f2, -10040, 0x101412);
AT(0x101412)
    A7 += 12;
    lct_write_arguments(lct_a(), 20, 7, DC_CODING_B);
    CALL_FAR(func_11c3f2, -10040, 0x101430);
AT(0x101430)
    A7 += 12;
AT(0x101434)
    fill_arguments(lct_b(), 0);
    CALL_FAR(func_11c47c, -10064, 0x101456);
AT(0x101456)
    A7 += 16;
    fill_arguments(lct_b(), 2);
    CALL_FAR(func_11c47c, -10064, 0x10147E);
AT(0x10147E)
    A7 += 16;
    lct_write_arguments(lct_b(), first_line(), 0,
                        DC_DISPLAY_START | (mem_read32(A6 + DATA_BACKGROUND_PLANE) & 0xFFFFFF));
    CALL_FAR(func_11c3f2, -10040, 0x1014A4);
AT(0x1014A4)
    A7 += 12;
    fct_write_arguments(game_fct_b(), FCT_INDEX_CONTRIBUTION_B, DC_CONTRIBUTION_B);
    CALL_FAR(func_11c3fe, -10052, 0x1014CA);
AT(0x1014CA)
    A7 += 8;
    lct_write_arguments(lct_a(), first_line() + PICTURE_LINES, 0, DC_CONTRIBUTION_A);
    CALL_FAR(func_11c3f2, -10040, 0x1014EC);
AT(0x1014EC)
    A7 += 12;
    lct_write_arguments(lct_b(), first_line() + PICTURE_LINES, 6, DC_CONTRIBUTION_B);
    CALL_FAR(func_11c3f2, -10040, 0x101512);
AT(0x101512)
    A7 += 12;
    push32(0x140);
    D1 = 0x160;
    D0 = video_path();
    CALL_FAR(func_11c4c6, -9950, 0x101528);
AT(0x101528)
    A7 += 4;
    push_args({0x80, A6 + COLOURS_617A, 1, colour_writer()});
    D1 = 0;
    D0 = mem_read32(A6 + DATA_DISPLAY_OBJECT);
    CALL_FAR(func_119682, SLOT_COLOUR_UPDATE, 0x101544);
AT(0x101544)
    A7 += 16;
    fct_write_arguments(game_fct_a(), FCT_INDEX_PLANE_ORDER, DC_PLANE_ORDER | 1);
    CALL_FAR(func_11c3fe, -10052, 0x10156A);
AT(0x10156A)
    A7 += 8;
    CALL(func_104b30, 0x101570);
AT(0x101570)
    A7 += 4;
    game_leave_d1_a0();
    RTS();
}
