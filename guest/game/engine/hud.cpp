// The HUD band of the play screen (background plane lines 23-34): the band
// picture, the lives display and the gauge, all copied opaque from pictures
// in the module's initialised data. The band's row loop is shared: the build
// of the scrolling background branches into it to draw the stage picture, so
// that build too ends with the lives and the gauge.
#include "guest/game/engine/engine.h"

namespace {

constexpr u32 BAND_AT = 23 * PLANE_LINE + 32;         // line 23, byte 32
constexpr u32 LIVES_RESTORE_AT = 24 * PLANE_LINE + 272;  // line 24, byte 272: icons 1-4
constexpr u32 LIVES_AT = 24 * PLANE_LINE + 256;          // line 24, byte 256: icon 0
constexpr u32 BAND_ROW_1_BYTE_240 = 320 + 240;        // the band under icons 1-4
constexpr u32 GAUGE_AT = 26 * PLANE_LINE + 188;       // line 26, byte 188
constexpr u32 GAUGE_COLUMNS = 40;
constexpr s32 PLAYER_GAUGE = DATA_OBJECTS + 26;       // u16 of object record 0, the player

// One gauge column: the picture's bytes at A0 + 40r to A5 + 384r, r = 0-7.
void gauge_column() {
    for (u32 r = 0; r < 8; r++) mem_write8(A5 + r * PLANE_LINE, test_b(mem_read8(A0 + r * GAUGE_COLUMNS)));
}

// `rows` rows of `longs` longs from consecutive bytes at A0 to A5 + 384r
// (MOVE.L (A0)+,d16(A5)).
void copy_rows(u32 rows, u32 longs) {
    for (u32 r = 0; r < rows; r++)
        for (u32 i = 0; i < longs; i++) mem_write32(A5 + r * PLANE_LINE + 4 * i, test_l(mem_read32(postinc(A0, 4))));
}

}  // namespace

// func_106c14: the band picture, then the lives and the gauge. Entered at
// 0x106C2A by func_106da0 with D7.W = 287 rows, A0 at the stage picture and
// A1 at background line 35, byte 32.
#define FUNC_106C14_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x106C14, 5)  /* A0 := BandPicture, A1 := line 23, byte 32, D7.W := 11 */ \
    ENTRY(0x106C2A, 1)  /* row: D6.W := 79 */ \
    ENTRY(0x106C2E, 2)  /* one long; DBRA D6 */ \
    BLOCK(0x106C34, 2)  /* A1 += 64; DBRA D7 */ \
    BLOCK(0x106C3C, 1)  /* the lives */ \
    ENTRY(0x106C3E, 1)  /* on in func_106fe0 */
GUEST_FUNCTION(func_106c14, FUNC_106C14_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_106C14_BLOCKS);
AT(0x106C14)
    A0 = A6 + DATA_BAND_PICTURE;
    A1 = mem_read32(A6 + DATA_BACKGROUND_PLANE) + BAND_AT;
    set_w(D7, test_w(11));
AT(0x106C2A)
    set_w(D6, test_w(79));
AT(0x106C2E)
    mem_write32(postinc(A1, 4), test_l(mem_read32(postinc(A0, 4))));
    if (dbra(D6)) LOOP(0x106C2E);
AT(0x106C34)
    A1 += 64;
    if (dbra(D7)) LOOP(0x106C2A);
AT(0x106C3C)
    CALL(func_106c42, 0x106C3E);
AT(0x106C3E)
    JUMP(func_106fe0);
}

// func_106c42: the lives: the band restored under icons 1-4, then one icon
// per life up to five, or beyond five an icon, the sign and the count in
// decimal (tens only when not 0). Changes D0, D1, A0 and A5.
#define FUNC_106C42_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x106C42, 5)  /* D0 := 9, A5 := line 24, byte 272, A0 := band row 1, byte 240 */ \
    ENTRY(0x106C56, 1)  /* row: D1 := 15 */ \
    ENTRY(0x106C58, 2)  /* one long; DBRA D1 */ \
    BLOCK(0x106C5E, 3)  /* A0 += 256, A5 += 320; DBRA D0 */ \
    BLOCK(0x106C6A, 4)  /* A5 := line 24, byte 256; D0.W := lives; not 0 -> 0x106C7C */ \
    BLOCK(0x106C7A, 1)  /* no lives: return */ \
    BLOCK(0x106C7C, 2)  /* more than 5 -> 0x106C8C */ \
    BLOCK(0x106C82, 1)  /* D0.W - 1 */ \
    ENTRY(0x106C84, 1)  /* an icon */ \
    ENTRY(0x106C86, 1)  /* DBRA D0 */ \
    BLOCK(0x106C8A, 1)  /* return */ \
    BLOCK(0x106C8C, 1)  /* one icon */ \
    ENTRY(0x106C8E, 3)  /* A5 += 1154 (line 27, byte 274); the sign */ \
    ENTRY(0x106C96, 3)  /* A5 += 2; D1.W := lives; D0 := 0 */ \
    ENTRY(0x106C9E, 2)  /* below 10 -> 0x106CAC */ \
    BLOCK(0x106CA4, 3)  /* D1.W - 10, D0.W + 1; back */ \
    BLOCK(0x106CAC, 2)  /* no tens -> 0x106CB2 */ \
    BLOCK(0x106CB0, 1)  /* the tens */ \
    ENTRY(0x106CB2, 1)  /* D0.W := units; on in func_106cb4 */
GUEST_FUNCTION(func_106c42, FUNC_106C42_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_106C42_BLOCKS);
AT(0x106C42)
    D0 = test_l(9);
    A5 = mem_read32(A6 + DATA_BACKGROUND_PLANE) + LIVES_RESTORE_AT;
    A0 = A6 + DATA_BAND_PICTURE + BAND_ROW_1_BYTE_240;
AT(0x106C56)
    D1 = test_l(15);
AT(0x106C58)
    mem_write32(postinc(A5, 4), test_l(mem_read32(postinc(A0, 4))));
    if (dbra(D1)) LOOP(0x106C58);
AT(0x106C5E)
    A0 += 256;
    A5 += 320;
    if (dbra(D0)) LOOP(0x106C56);
AT(0x106C6A)
    A5 = mem_read32(A6 + DATA_BACKGROUND_PLANE) + LIVES_AT;
    set_w(D0, test_w(mem_read16(A6 + DATA_LIVES)));
    if (cc_ne()) GOTO(0x106C7C);
AT(0x106C7A)
    RTS();
AT(0x106C7C)
    cmp_w(D0, 5);
    if (cc_gt()) GOTO(0x106C8C);
AT(0x106C82)
    set_w(D0, sub_w(D0, 1));
AT(0x106C84)
    CALL(func_106cf2, 0x106C86);
AT(0x106C86)
    if (dbra(D0)) LOOP(0x106C84);
AT(0x106C8A)
    RTS();
AT(0x106C8C)
    CALL(func_106cf2, 0x106C8E);
AT(0x106C8E)
    A5 += 1154;
    D0 = test_l(10);
    CALL(func_106cb4, 0x106C96);
AT(0x106C96)
    A5 += 2;
    set_w(D1, test_w(mem_read16(A6 + DATA_LIVES)));
    D0 = test_l(0);
AT(0x106C9E)
    cmp_w(D1, 10);
    if (cc_lt()) GOTO(0x106CAC);
AT(0x106CA4)
    set_w(D1, sub_w(D1, 10));
    set_w(D0, add_w(D0, 1));
    LOOP(0x106C9E);
AT(0x106CAC)
    test_w(D0);
    if (cc_eq()) GOTO(0x106CB2);
AT(0x106CB0)
    CALL(func_106cb4, 0x106CB2);
AT(0x106CB2)
    set_w(D0, test_w(D1));
    JUMP(func_106cb4);
}

// func_106cb4: SmallTiles record D0.W at A5 (the address built as 16n +
// 32n, D0.W left at 32n); A5 += 8, A0 = the record + 40.
#define FUNC_106CB4_BLOCKS(ENTRY, BLOCK) ENTRY(0x106CB4, 18) /* A0 := record D0.W; ten long moves; A5 += 8; RTS */
GUEST_FUNCTION(func_106cb4, FUNC_106CB4_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_106CB4_BLOCKS);
AT(0x106CB4)
    A0 = A6 + DATA_SMALL_TILES;
    set_w(D0, lsl_w(D0, 4));
    A0 += sext_w(D0);
    set_w(D0, add_w(D0, D0));
    A0 += sext_w(D0);
    copy_rows(5, 2);
    A5 += 8;
    RTS();
}

// func_106cf2: LifeIcon (10 rows of 16 bytes) at A5; A5 += 16, A0 = the
// picture's end.
#define FUNC_106CF2_BLOCKS(ENTRY, BLOCK) ENTRY(0x106CF2, 44) /* A0 := LifeIcon; forty long moves; A5 += 16; RTS */
GUEST_FUNCTION(func_106cf2, FUNC_106CF2_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_106CF2_BLOCKS);
AT(0x106CF2)
    A0 = A6 + DATA_LIFE_ICON;
    copy_rows(10, 4);
    A5 += 16;
    RTS();
}

// func_106fe0: the gauge of value N (the player's word +26): columns 0 to
// N - 1 from GaugeSetPicture, column N from GaugeClearPicture unless N = 40;
// the columns beyond are left as they are. A0 is kept; D0.W and A5 change.
#define FUNC_106FE0_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x106FE0, 5)   /* keep A0; A5 := line 26, byte 188; D0.W := N; 0 -> 0x10703C */ \
    BLOCK(0x106FF0, 3)   /* D0.W - 1; A0 := GaugeSetPicture */ \
    ENTRY(0x106FFA, 11)  /* one column; A0 + 1, A5 + 1; DBRA D0 */ \
    BLOCK(0x107032, 3)   /* D0.W := N; 40 -> 0x107076 */ \
    BLOCK(0x10703C, 11)  /* A0 := GaugeClearPicture + N; one column */ \
    BLOCK(0x107076, 2)   /* A0 back; return */
GUEST_FUNCTION(func_106fe0, FUNC_106FE0_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_106FE0_BLOCKS);
AT(0x106FE0)
    push32(A0);
    A5 = mem_read32(A6 + DATA_BACKGROUND_PLANE) + GAUGE_AT;
    set_w(D0, test_w(mem_read16(A6 + PLAYER_GAUGE)));
    if (cc_eq()) GOTO(0x10703C);
AT(0x106FF0)
    set_w(D0, sub_w(D0, 1));
    A0 = A6 + DATA_GAUGE_SET_PICTURE;
AT(0x106FFA)
    gauge_column();
    A0 += 1;
    A5 += 1;
    if (dbra(D0)) LOOP(0x106FFA);
AT(0x107032)
    set_w(D0, test_w(mem_read16(A6 + PLAYER_GAUGE)));
    cmp_w(D0, GAUGE_COLUMNS);
    if (cc_eq()) GOTO(0x107076);
AT(0x10703C)
    A0 = A6 + DATA_GAUGE_CLEAR_PICTURE + sext_w(D0);
    gauge_column();
AT(0x107076)
    A0 = pop32();
    RTS();
}
