// The OrientedFlyer (handler offset 0x10E2): a path follower whose path
// steps are three bytes, dx, dy and the way it faces. The facing byte picks
// one of eight entries within the current animation frame (frames of 96
// bytes), so its table holds eight SpriteBankEntries per frame.
#include "guest/game/object_records.h"

// func_105e08: two hits destroy it (they add up over frames); the step's
// bounds free it silently; else its ThreatEntry, the action and animation
// steps with the facing byte held on the guest stack as a word, and the
// draw tail with A5 = table + frame offset x 8 + facing. The shared path
// code and the draw tail lie before this function: those branches go back.
#define FUNC_105E08_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x105E08, 2, ESTIMATED)  /* 2 hits or more -> 0x105D14 */ \
    BLOCK(0x105E10, 4, ESTIMATED)  /* A5 = PathTable, D0 = position; at the end -> 0x105D08 */ \
    BLOCK(0x105E1E, 7, ESTIMATED)  /* A5 + D0, position + 3; x + dx beyond 352 -> 0x105D08 */ \
    BLOCK(0x105E32, 4, ESTIMATED)  /* y + dy negative -> 0x105D08 */ \
    BLOCK(0x105E3C, 6, ESTIMATED)  /* y + height beyond 271 -> 0x105D08 */ \
    BLOCK(0x105E4C, 7, ESTIMATED)  /* push the facing; the ThreatEntry; the action step: call 0x105E78 */ \
    ENTRY(0x105E5E, 1, ESTIMATED)  /* the animation step: call 0x105EB8 */ \
    ENTRY(0x105E62, 4, ESTIMATED)  /* D0 = frame x 8 + the facing popped; A5 + D0; -> 0x105D48 */
GUEST_FUNCTION(func_105e08, FUNC_105E08_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_105E08_BLOCKS);
AT(0x105E08)
    cmp_b(mem_read8(rec(A1, ObjectRecord::HIT)), ORIENTED_FLYER_HITS);
    if (cc_ge()) LOOP_OUT(0x105D14);
AT(0x105E10)
    A5 = PATH_TABLE;
    set_w(D0, mem_read16(rec(A1, PathMover::POSITION)));
    cmp_w(D0, mem_read16(rec(A1, PathMover::END)));
    if (cc_eq()) LOOP_OUT(0x105D08);
AT(0x105E1E)
    A5 += static_cast<u32>(static_cast<s16>(D0));
    mem_write16(rec(A1, PathMover::POSITION), mem_read16(rec(A1, PathMover::POSITION)) + ORIENTED_STEP);
    set_w(D0, static_cast<u16>(static_cast<s8>(mem_read8(postinc(A5, 1)))));
    mem_write16(rec(A1, ObjectRecord::X), mem_read16(rec(A1, ObjectRecord::X)) + D0);
    cmp_w(mem_read16(rec(A1, ObjectRecord::X)), ORIENTED_X_LAST);
    if (cc_hi()) LOOP_OUT(0x105D08);
AT(0x105E32)
    set_w(D0, static_cast<u16>(static_cast<s8>(mem_read8(postinc(A5, 1)))));
    mem_write16(rec(A1, ObjectRecord::Y), add_w(mem_read16(rec(A1, ObjectRecord::Y)), D0));
    if (cc_mi()) LOOP_OUT(0x105D08);
AT(0x105E3C)
    D1 = mem_read8(rec(A1, ObjectRecord::BOX_H));
    set_w(D0, mem_read16(rec(A1, ObjectRecord::Y)));
    set_w(D0, D0 + D1);
    cmp_w(D0, PATH_BOTTOM);
    if (cc_hi()) LOOP_OUT(0x105D08);
AT(0x105E4C)
    D0 = mem_read8(A5);
    push16(D0);
    object_add_threat();
    CALL(func_105e78, 0x105E5E);
AT(0x105E5E)
    CALL(func_105eb8, 0x105E62);
AT(0x105E62)
    set_w(D0, D0 << 3);
    set_w(D0, D0 + pop16());
    A5 += static_cast<u32>(static_cast<s16>(D0));
    LOOP_OUT(0x105D48);
}
