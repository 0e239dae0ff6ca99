// Event objects: records that act once, in the first handler pass that
// reaches them, and free themselves; and the notice one of them starts,
// shown in record 59 for 63 frames.
#include "guest/game/object_records.h"

// func_104d3a: the RelayEvent (handler offset 0x14): hands its +8 word to
// record 1's +22 and +24 (a launcher's spawn timer and interval), whatever
// record 1 holds, and frees itself.
#define FUNC_104D3A_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x104D3A, 7, ESTIMATED)  /* record 1's +22, +24 := our +8; free; live_objects - 1; return */
GUEST_FUNCTION(func_104d3a, FUNC_104D3A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_104D3A_BLOCKS);
AT(0x104D3A)
    set_w(D0, mem_read16(rec(A1, RelayEvent::VALUE)));
    mem_write16(object_record(1) + SwayingLauncher::SPAWN_TIMER, D0);
    mem_write16(object_record(1) + SwayingLauncher::SPAWN_INTERVAL, D0);
    object_free_counted();
    RTS();
}

// func_1050a2: the NoticeEvent (handler offset 0x37C): the first launcher
// of records 1 to 6 spawns in 64 frames, the notice takes record 59
// (whatever lived there, or restarted), and the event frees itself without
// counting itself out.
#define FUNC_1050A2_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x1050A2, 2, ESTIMATED)  /* D0 = 64; the launcher's timer: call 0x105636 */ \
    ENTRY(0x1050A8, 5, ESTIMATED)  /* record 59 := the notice, 64 frames; free; return */
GUEST_FUNCTION(func_1050a2, FUNC_1050A2_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1050A2_BLOCKS);
AT(0x1050A2)
    D0 = NOTICE_FRAMES;
    CALL(func_105636, 0x1050A8);
AT(0x1050A8)
    mem_write32(object_record(NOTICE_RECORD) + ObjectRecord::HANDLER, HANDLER_NOTICE);
    mem_write16(object_record(NOTICE_RECORD) + Notice::FRAMES_LEFT, D0);
    mem_write32(rec(A1, ObjectRecord::HANDLER), 0);
    A1 += ObjectRecord::SIZE - OBJECT_A1_BIAS;
    RTS();
}

// func_1050be: the Notice (handler offset 0x398, record 59): the notice
// image at column 120, line 110 while its count runs down from 64, freed
// in the frame it reaches 0. The image's two offsets (draw, erase) count
// from the notice point of the sprite-bank buffer; the destination is
// always even.
#define FUNC_1050BE_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x1050BE, 2, ESTIMATED)  /* count - 1; 0 -> 0x1050EE */ \
    BLOCK(0x1050C4, 11, ESTIMATED) /* A0 = the even destination, A1 = next, the erase entry, A5 */ \
    BLOCK(0x1050EA, 2, ESTIMATED)  /* the draw's hook point: jump to the draw */ \
    BLOCK(0x1050EE, 4, CHOSEN)     /* free; live_objects - 1; return */
GUEST_FUNCTION(func_1050be, FUNC_1050BE_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1050BE_BLOCKS);
AT(0x1050BE)
    mem_write16(rec(A1, Notice::FRAMES_LEFT), sub_w(mem_read16(rec(A1, Notice::FRAMES_LEFT)), 1));
    if (cc_eq()) GOTO(0x1050EE);
AT(0x1050C4)
    D0 = (mem_read32(A6 + DATA_DRAW_PLANE) + NOTICE_DESTINATION) & ~1u;
    A0 = D0;
    A1 += ObjectRecord::SIZE - OBJECT_A1_BIAS;
    mem_write32(postinc(A2, 4), D0);
    A5 = mem_read32(A6 + DATA_SPRITE_BANK_BUFFER) + NOTICE_POINT;
    mem_write32(postinc(A2, 4), A5 + mem_read32(A5 + 4));
AT(0x1050EA)
    HOOK(0x1050EA);
    A5 += mem_read32(A5);
    return cpu_call_guest(A5);
AT(0x1050EE)
    object_free_counted();
    RTS();
}
