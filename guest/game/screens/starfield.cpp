// The menu screens' starfield and buffer flip. Every flip exchanges the draw
// and display buffers together with the two star erase lists (so a list
// always belongs to the same buffer), puts back to 0 the 200 pixels the list
// recorded when that buffer was last drawn, steps the motion under the
// module's script and draws 200 stars in perspective into the draw buffer.
//
// Star i of a flip is point q + i of the star points (q = z / 83: the depth
// window; the points are stored twice, so the window never wraps), scaled
// by star_scale[7 + i] and coloured i / 2 + 1:
//   sx = 192 + high word of (px + x offset) x S,  drawn when sx <= 383 and
//   sy = 119 + high word of (py + y offset) x S,  sy <= 239 (unsigned);
// the list records the pixel's address, or for a star not drawn the last
// address drawn in this flip (the draw buffer itself before the first).
// The scale table's set-up computes 203 entries; the four farthest stars
// read the four words after them as the data area holds them.
#include "guest/game/screens/screens.h"

namespace {

constexpr u32 STARS = 200;
constexpr u32 FIRST_STAR_SCALE = 7;
constexpr u32 DEPTH_STEP = 83;
constexpr u32 DEPTH_MASK = 0x3FFF;
constexpr u32 CENTRE_X = 192, CENTRE_Y = 119;
constexpr u32 LAST_X = 383, LAST_Y = 239;
constexpr u32 SCALE_DIVIDEND = 0x3FFF80;
constexpr u32 SCALE_BASE = 0x4100, SCALE_START = 0x40FF, SCALE_STEP = 82;

// A star's y test (the x test passed, D4.W = py, A1 past its scale):
// D4.W := sy; true when it is off the screen.
bool star_off_in_y() {
    set_w(D4, add_w(D4, D1));
    D4 = muls_w(D4, mem_read16(A1 - 2));
    swap(D4);
    D5 = test_l(CENTRE_Y);
    set_w(D4, add_w(D4, D5));
    cmp_w(D4, LAST_Y);
    return cc_hi();
}

// A star's plot: A4 := draw_plane + line_offsets[sy] + sx, the colour there.
void plot_star() {
    set_w(D4, add_w(D4, D4));
    set_w(D4, add_w(D4, D4));
    A4 = mem_read32(A5 + sext_w(D4));
    A4 += A2;
    A4 += sext_w(D3);
    mem_write8(A4, test_b(D2));
}

// The x test's end: D3.W := sx from the product's high word; true when it
// is off the screen.
bool star_off_in_x() {
    swap(D3);
    set_w(D3, add_w(D3, CENTRE_X));
    cmp_w(D3, D6);
    return cc_hi();
}

}  // namespace

// func_10307a: the starfield's set-up: the script from its start, one flip
// to go in a motion of (0, 0, 0) acceleration and (0, 0, 200) velocity (the
// position kept), the erase lists on their buffers, then the line offsets,
// the star points and the scale table.
#define FUNC_10307A_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x10307A, 12) /* the motion and the list pointers; call the line offsets */ \
    ENTRY(0x1030AE, 1)  /* call the star points */ \
    ENTRY(0x1030B2, 1)  /* -> 0x103204 */ \
    BLOCK(0x103204, 4)  /* the scale table: D1, D2, D0, A0 */ \
    ENTRY(0x103218, 8)  /* an entry: D1 / (2 (D2 - D0)) (D4 kept on overflow); D0 -= 82; back while not negative */ \
    BLOCK(0x10322A, 1)  /* return */
GUEST_FUNCTION(func_10307a, FUNC_10307A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_10307A_BLOCKS);
AT(0x10307A)
    A0 = STAR_SCRIPT;
    mem_write32(A6 + DATA_STAR_SCRIPT, test_l(A0));
    mem_write32(A6 + DATA_STAR_FRAMES, test_l(0x00010000));
    D0 = test_l(0);
    mem_write32(A6 + DATA_STAR_ACCEL + 2, test_l(D0));
    mem_write32(A6 + DATA_STAR_VELOCITY, test_l(D0));
    mem_write16(A6 + DATA_STAR_VELOCITY + 4, test_w(200));
    A0 = A6 + DATA_STAR_ERASE_BUFFERS;
    mem_write32(A6 + DATA_STAR_ERASE_LIST, test_l(A0));
    A0 = A6 + DATA_STAR_ERASE_BUFFERS + 4 * STARS;
    mem_write32(A6 + DATA_STAR_ERASE_SPARE, test_l(A0));
    CALL(func_103258, 0x1030AE);
AT(0x1030AE)
    CALL(func_10322c, 0x1030B2);
AT(0x1030B2)
    GOTO(0x103204);
AT(0x103204)
    D1 = test_l(SCALE_DIVIDEND);
    D2 = test_l(SCALE_BASE);
    set_w(D0, test_w(SCALE_START));
    A0 = A6 + DATA_STAR_SCALE;
AT(0x103218)
    D3 = D2;
    set_w(D3, sub_w(D3, D0));
    set_w(D3, add_w(D3, D3));
    D4 = test_l(D1);
    divu_w(D4, D3, 0x10321E);
    mem_write16(postinc(A0, 2), test_w(D4));
    set_w(D0, sub_w(D0, SCALE_STEP));
    if (cc_pl()) LOOP(0x103218);
AT(0x10322A)
    RTS();
}

// func_1030b6: writes the byte D0 at each of the 200 addresses of the list
// at A1, unless its first long is 0. Leaves A1 past the list, A0 the last
// address, D7.W = 0xFFFF.
#define FUNC_1030B6_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x1030B6, 2)  /* first long 0 -> 0x1030EA */ \
    BLOCK(0x1030BA, 1)  /* D7 := 19 */ \
    ENTRY(0x1030BE, 21) /* ten entries; DBRA D7 */ \
    BLOCK(0x1030EA, 1)  /* return */
GUEST_FUNCTION(func_1030b6, FUNC_1030B6_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1030B6_BLOCKS);
AT(0x1030B6)
    test_l(mem_read32(A1));
    if (cc_eq()) GOTO(0x1030EA);
AT(0x1030BA)
    set_w(D7, 19);
AT(0x1030BE)
    for (u32 i = 0; i < 10; i++) {
        A0 = mem_read32(postinc(A1, 4));
        mem_write8(A0, test_b(D0));
    }
    if (dbra(D7)) LOOP(0x1030BE);
AT(0x1030EA)
    RTS();
}

// func_1030ec: the menu flip.
#define FUNC_1030EC_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x1030EC, 9)  /* exchange the planes and the lists; erase the list now in force */ \
    ENTRY(0x103112, 2)  /* star_frames -= 1; not 0 -> 0x103132 */ \
    BLOCK(0x103118, 3)  /* A0 := star_script; its frames not 0 -> 0x103124 */ \
    BLOCK(0x103120, 1)  /* the end record: A0 := StarScript */ \
    BLOCK(0x103124, 3)  /* the record into star_frames and star_accel; star_script := A0 + 8 */ \
    BLOCK(0x103132, 24) /* the motion step; the window q = z / 83; the loop's registers */ \
    ENTRY(0x10318C, 8)  /* a pair: the first star's x test */ \
    BLOCK(0x10319E, 7)  /* its y test */ \
    BLOCK(0x1031B0, 6)  /* its plot */ \
    BLOCK(0x1031C0, 10) /* its address recorded; the second star's x test */ \
    BLOCK(0x1031D6, 7)  /* its y test */ \
    BLOCK(0x1031E8, 6)  /* its plot */ \
    BLOCK(0x1031F8, 4)  /* its address recorded; the next colour; DBRA D7 */ \
    BLOCK(0x103202, 1)  /* return */
GUEST_FUNCTION(func_1030ec, FUNC_1030EC_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1030EC_BLOCKS);
AT(0x1030EC)
    D0 = test_l(mem_read32(A6 + DATA_DRAW_PLANE));
    mem_write32(A6 + DATA_DRAW_PLANE, test_l(mem_read32(A6 + DATA_DISPLAY_PLANE)));
    mem_write32(A6 + DATA_DISPLAY_PLANE, test_l(D0));
    D0 = test_l(mem_read32(A6 + DATA_STAR_ERASE_LIST));
    mem_write32(A6 + DATA_STAR_ERASE_LIST, test_l(mem_read32(A6 + DATA_STAR_ERASE_SPARE)));
    mem_write32(A6 + DATA_STAR_ERASE_SPARE, test_l(D0));
    A1 = mem_read32(A6 + DATA_STAR_ERASE_LIST);
    D0 = test_l(0);
    CALL(func_1030b6, 0x103112);
AT(0x103112)
    mem_write16(A6 + DATA_STAR_FRAMES, sub_w(mem_read16(A6 + DATA_STAR_FRAMES), 1));
    if (cc_ne()) GOTO(0x103132);
AT(0x103118)
    A0 = mem_read32(A6 + DATA_STAR_SCRIPT);
    test_w(mem_read16(A0));
    if (cc_ne()) GOTO(0x103124);
AT(0x103120)
    A0 = STAR_SCRIPT;
AT(0x103124)
    movem_load_l(A0, reglist("d3-d4"));
    A0 += 8;
    movem_store_l(A6 + DATA_STAR_FRAMES, reglist("d3-d4"));
    mem_write32(A6 + DATA_STAR_SCRIPT, test_l(A0));
AT(0x103132)
    movem_load_w(A6 + DATA_STAR_ACCEL, reglist("d3-d5"));
    A0 = A6 + DATA_STAR_VELOCITY;
    for (u32* accel : {&D3, &D4, &D5}) {
        const u32 at = postinc(A0, 2);
        mem_write16(at, add_w(mem_read16(at), *accel));
    }
    movem_load_w(A6 + DATA_STAR_VELOCITY, reglist("d3-d5"));
    for (u32* velocity : {&D3, &D4}) {
        const u32 at = postinc(A0, 2);
        mem_write16(at, add_w(mem_read16(at), *velocity));
    }
    set_w(D5, add_w(D5, mem_read16(A0)));
    D5 = test_l(D5 & DEPTH_MASK);
    mem_write16(A0, test_w(D5));
    divu_w(D5, DEPTH_STEP, 0x103156);
    A0 = A6 + DATA_STAR_POINTS;
    D5 = mulu_w(D5, 4);
    A0 += sext_w(D5);
    movem_load_w(A6 + DATA_STAR_POSITION, reglist("d0-d1"));
    D2 = test_l(1);
    set_w(D6, test_w(LAST_X));
    set_w(D7, test_w(STARS / 2 - 1));
    A1 = A6 + DATA_STAR_SCALE + 2 * FIRST_STAR_SCALE;
    A2 = mem_read32(A6 + DATA_DRAW_PLANE);
    A3 = mem_read32(A6 + DATA_STAR_ERASE_LIST);
    A4 = mem_read32(A6 + DATA_DRAW_PLANE);
    A5 = A6 + DATA_LINE_OFFSETS;
AT(0x10318C)
    set_w(D3, test_w(mem_read16(postinc(A0, 2))));
    set_w(D4, test_w(mem_read16(postinc(A0, 2))));
    set_w(D3, add_w(D3, D0));
    D3 = muls_w(D3, mem_read16(postinc(A1, 2)));
    if (star_off_in_x()) GOTO(0x1031C0);
AT(0x10319E)
    if (star_off_in_y()) GOTO(0x1031C0);
AT(0x1031B0)
    plot_star();
AT(0x1031C0)
    mem_write32(postinc(A3, 4), test_l(A4));
    D4 = test_l(mem_read32(postinc(A0, 4)));
    D3 = test_l(D4);
    swap(D3);
    set_w(D3, add_w(D3, D0));
    D3 = muls_w(D3, mem_read16(postinc(A1, 2)));
    if (star_off_in_x()) GOTO(0x1031F8);
AT(0x1031D6)
    if (star_off_in_y()) GOTO(0x1031F8);
AT(0x1031E8)
    plot_star();
AT(0x1031F8)
    mem_write32(postinc(A3, 4), test_l(A4));
    set_w(D2, add_w(D2, 1));
    ext_l(D2);
    if (dbra(D7)) LOOP(0x10318C);
AT(0x103202)
    RTS();
}

// func_103258: line_offsets[y] := 384 y for y = 0-239. Leaves A0 past the
// table, D0.W = 0xFFFF, D1 = 92160, D2 = 384.
#define FUNC_103258_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x103258, 5)  /* D2 := 384, D1 := 0, D0 := 239, A0 := line_offsets */ \
    ENTRY(0x10326A, 3)  /* an entry; D1 += 384; DBRA D0 */ \
    BLOCK(0x103272, 1)  /* return */
GUEST_FUNCTION(func_103258, FUNC_103258_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_103258_BLOCKS);
AT(0x103258)
    D2 = test_l(PLANE_LINE);
    D1 = test_l(0);
    D0 = test_l(0);
    set_w(D0, test_w(239));
    A0 = A6 + DATA_LINE_OFFSETS;
AT(0x10326A)
    mem_write32(postinc(A0, 4), test_l(D1));
    D1 = add_l(D1, D2);
    if (dbra(D0)) LOOP(0x10326A);
AT(0x103272)
    RTS();
}

// func_10322c: 200 star points {x, y} from RandomStep's D4 in call order,
// then the 800 bytes again behind them. Leaves A0 = the copy, A1 past it,
// D7.W = 0xFFFF, D4/D5 as the last RandomStep left them.
#define FUNC_10322C_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x10322C, 2)  /* D7 := 199, A0 := star_points */ \
    ENTRY(0x103234, 1)  /* a point: RandomStep */ \
    ENTRY(0x103238, 2)  /* x := D4.W; RandomStep */ \
    ENTRY(0x10323E, 2)  /* y := D4.W; DBRA D7 */ \
    BLOCK(0x103244, 3)  /* the copy: D7 := 199, A0, A1 */ \
    ENTRY(0x103250, 2)  /* a long; DBRA D7 */ \
    BLOCK(0x103256, 1)  /* return */
GUEST_FUNCTION(func_10322c, FUNC_10322C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_10322C_BLOCKS);
AT(0x10322C)
    set_w(D7, test_w(STARS - 1));
    A0 = A6 + DATA_STAR_POINTS;
AT(0x103234)
    CALL(func_106e92, 0x103238);
AT(0x103238)
    mem_write16(postinc(A0, 2), test_w(D4));
    CALL(func_106e92, 0x10323E);
AT(0x10323E)
    mem_write16(postinc(A0, 2), test_w(D4));
    if (dbra(D7)) LOOP(0x103234);
AT(0x103244)
    set_w(D7, test_w(STARS - 1));
    A0 = A6 + DATA_STAR_POINTS;
    A1 = A6 + DATA_STAR_POINTS + 4 * STARS;
AT(0x103250)
    mem_write32(postinc(A1, 4), test_l(mem_read32(postinc(A0, 4))));
    if (dbra(D7)) LOOP(0x103250);
AT(0x103256)
    RTS();
}
