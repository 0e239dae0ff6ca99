// Path movement: the objects that take each frame the next step of a fixed
// path from PathTable (guest 0x1070A6, bytes of the module: signed dx, dy
// pairs addressed by a 16-bit position). The shared path code lies in
// func_105c90, behind the DroppingFlyer that falls into it: the PathFlyer
// (0x105CC0), the path step with its screen bounds (0x105CC6, 0x105CD4),
// the silent free (0x105D08) and the destroy with score (0x105D14). A step
// that keeps the object on screen ends in the shared draw (func_105d36).
#include "guest/game/object_records.h"

// func_105b7e: the LoopingFlyer (handler offset 0xE58): at the path's end
// it goes on from the restart position held there; destroyed at 5 hits,
// which add up over frames.
#define FUNC_105B7E_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x105B7E, 2, ESTIMATED)  /* 5 hits or more -> 0x105D14 */ \
    BLOCK(0x105B88, 4, ESTIMATED)  /* A5 = PathTable, D0 = position; not the end -> 0x105B9A */ \
    BLOCK(0x105B96, 1, ESTIMATED)  /* D0 = the restart position */ \
    BLOCK(0x105B9A, 1, ESTIMATED)  /* -> 0x105CD4 */
GUEST_FUNCTION(func_105b7e, FUNC_105B7E_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_105B7E_BLOCKS);
AT(0x105B7E)
    cmp_b(mem_read8(rec(A1, ObjectRecord::HIT)), LOOPING_FLYER_HITS);
    if (cc_ge()) JUMP_AT(func_105c90, 0x105D14);
AT(0x105B88)
    A5 = PATH_TABLE;
    set_w(D0, mem_read16(rec(A1, PathMover::POSITION)));
    cmp_w(D0, mem_read16(rec(A1, PathMover::END)));
    if (cc_ne()) GOTO(0x105B9A);
AT(0x105B96)
    set_w(D0, mem_read16(A5 + static_cast<u32>(static_cast<s16>(D0))));
AT(0x105B9A)
    JUMP_AT(func_105c90, 0x105CD4);
}

// func_105c90: the DroppingFlyer (handler offset 0xF6A): a path flyer until
// its first hit, which pays its points and makes it a FallingFlyer
// (func_105d82) from this frame on. Then the shared path code:
//   0x105CC0  PathFlyer (offset 0xF9A): destroyed by its first hit
//   0x105CC6  path step: at the end position the object is freed
//   0x105CD4  the step at position D0.w: x + dx (freed beyond 342, a
//             negative x counting as large), y + dy (freed when negative),
//             y + height (freed beyond 271); else the shared draw
//   0x105D08  silent free: record free, live_objects - 1
//   0x105D14  destroy: score + points, kill, x - 2 and y - 3 as one long
//             (a borrow out of y takes one more from x), live_objects - 1,
//             kills + 1
#define FUNC_105C90_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x105C90, 2, ESTIMATED)  /* not hit -> 0x105CC6 */ \
    BLOCK(0x105C96, 9, ESTIMATED)  /* a FallingFlyer, speed 0, timer 2; score + points; -> 0x105D82 */ \
    ENTRY(0x105CC0, 2, ESTIMATED)  /* PathFlyer: hit -> 0x105D14 */ \
    ENTRY(0x105CC6, 4, ESTIMATED)  /* A5 = PathTable, D0 = position; at the end -> 0x105D08 */ \
    ENTRY(0x105CD4, 9, ESTIMATED)  /* A5 + D0, position := D0 + 2; x + dx beyond 342 -> 0x105D08 */ \
    BLOCK(0x105CEA, 4, ESTIMATED)  /* y + dy negative -> 0x105D08 */ \
    BLOCK(0x105CF4, 6, ESTIMATED)  /* y + height within 271 -> 0x105D36 */ \
    ENTRY(0x105D08, 4, ESTIMATED)  /* silent free; return */ \
    ENTRY(0x105D14, 4, ESTIMATED)  /* score + points; kill: call 0x1051BA */ \
    ENTRY(0x105D22, 5, ESTIMATED)  /* x - 2, y - 3 as one long; A1 = next; counts; return */
GUEST_FUNCTION(func_105c90, FUNC_105C90_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_105C90_BLOCKS);
AT(0x105C90)
    test_b(mem_read8(rec(A1, ObjectRecord::HIT)));
    if (cc_eq()) GOTO(0x105CC6);
AT(0x105C96)
    mem_write32(rec(A1, ObjectRecord::HANDLER), HANDLER_FALLING_FLYER);
    mem_write8(rec(A1, ObjectRecord::HIT), 0);
    mem_write16(rec(A1, FallingFlyer::DAMAGE), 0);
    mem_write16(rec(A1, FallingFlyer::SPEED), 0);
    mem_write16(rec(A1, FallingFlyer::GRAVITY_TIMER), 2);
    object_pay_points();
    JUMP(func_105d82);
AT(0x105CC0)
    test_b(mem_read8(rec(A1, ObjectRecord::HIT)));
    if (cc_ne()) GOTO(0x105D14);
AT(0x105CC6)
    A5 = PATH_TABLE;
    set_w(D0, mem_read16(rec(A1, PathMover::POSITION)));
    cmp_w(D0, mem_read16(rec(A1, PathMover::END)));
    if (cc_eq()) GOTO(0x105D08);
AT(0x105CD4)
    A5 += static_cast<u32>(static_cast<s16>(D0));
    set_w(D0, D0 + 2);
    mem_write16(rec(A1, PathMover::POSITION), D0);
    D0 = static_cast<u16>(static_cast<s8>(mem_read8(postinc(A5, 1))));
    mem_write16(rec(A1, ObjectRecord::X), mem_read16(rec(A1, ObjectRecord::X)) + D0);
    cmp_w(mem_read16(rec(A1, ObjectRecord::X)), PATH_X_LAST);
    if (cc_hi()) GOTO(0x105D08);
AT(0x105CEA)
    set_w(D0, static_cast<u16>(static_cast<s8>(mem_read8(postinc(A5, 1)))));
    mem_write16(rec(A1, ObjectRecord::Y), add_w(mem_read16(rec(A1, ObjectRecord::Y)), D0));
    if (cc_mi()) GOTO(0x105D08);
AT(0x105CF4)
    D1 = mem_read8(rec(A1, ObjectRecord::BOX_H));
    set_w(D0, mem_read16(rec(A1, ObjectRecord::Y)));
    set_w(D0, D0 + D1);
    cmp_w(D0, PATH_BOTTOM);
    if (cc_ls()) JUMP(func_105d36);
AT(0x105D08)
    object_free_counted();
    RTS();
AT(0x105D14)
    object_pay_points();
    CALL(func_1051ba, 0x105D22);
AT(0x105D22)
    object_destroyed();
    RTS();
}
