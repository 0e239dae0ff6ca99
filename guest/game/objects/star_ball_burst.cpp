// Two simple enemies the spawn stream puts on the field, and the debris
// burst:
// - the FallingStar (handler offset 0x14AE, func_1061d4) falls straight
//   down at its own speed, is worth 50 points when shot and leaves at the
//   bottom; it draws image C (no bank, no hook point);
// - the DriftingBall (0x16D6, func_1063fc) sinks two lines a frame with a
//   horizontal speed drawn at random on its first frame, bounces off the
//   sides and cannot be destroyed; it draws its entry of the ball bank at
//   0x10E2A6 (offsets from the bank's first byte);
// - the burst (func_1063be) throws four Debris pieces from BurstTable.
//
// The ball sinks for ever and the draw takes its y modulo 512. Past line
// 256 its 16 lines of image would run over the plane's end (272 lines and a
// little), so there it is neither drawn nor listed for the erase pass; it
// moves and threatens on (lines from 240 on are not shown anyway).
//
// The burst's free-record search may find no record (see func_104d26):
// that piece is left out and the next pieces are placed as if it were there.
#include "guest/game/object_records.h"
#include "guest/sprites/sprite_runner.h"

constexpr u32 STAR_POINTS = 50;
constexpr u32 STAR_DYING_SHIFT = 0x000E000F;  // x - 14, y - 15 as one long
constexpr u16 STAR_LAST_LINE = 240;           // a star below this is freed
constexpr u32 STAR_ERASE = 0x10976C;          // func_10976c, image C's erase

struct FallingStar {
    static constexpr u32 SPEED = 10;  // s16: lines per frame
};
struct DriftingBall {
    static constexpr u32 ENTRY = 10;  // s16: byte offset of its entry in BALL_BANK
    static constexpr u32 SPEED = 24;  // s16: pixels per frame; BALL_NO_SPEED until chosen
};
constexpr u32 BALL_BANK = 0x10E2A6;
constexpr u16 BALL_NO_SPEED = 171;
constexpr u16 BALL_LAST_COLUMN = 368;  // beyond (or below 0): it bounces
constexpr u16 BALL_SINK = 2;
constexpr u32 BALL_LAST_DRAWN_LINE = 256;  // the image's last line is the plane's last whole one

struct BurstEntry {  // BurstTable: 4 entries of 10 bytes
    static constexpr u32 FRAME = 0;  // u16: the piece's debris frame offset
    static constexpr u32 STEP = 2;   // u32: its vx, vy
    static constexpr u32 DX = 6;     // s16: to the next piece
    static constexpr u32 DY = 8;     // s16
    static constexpr u32 SIZE = 10;
};
constexpr u32 BURST_TABLE = 0x10624E;
constexpr u32 BURST_PIECES = 4;
constexpr u16 BURST_HOLD = 240;  // frames on the piece's first image

// The ThreatEntry of the record at A1: its position, its box, A1.
static inline void append_threat() {
    mem_write32(postinc(A4, 4), mem_read32(rec(A1, ObjectRecord::X)));
    mem_write16(postinc(A4, 2), mem_read16(rec(A1, ObjectRecord::BOX_W)));
    mem_write32(postinc(A4, 4), A1);
}

// func_1061d4: the FallingStar. The even draw 0x109690 and the odd one
// 0x109702 are entries here, run by the sprite runner.
#define FUNC_1061D4_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x1061D4, 2, ESTIMATED)  /* not hit -> 0x1061F6 */ \
    BLOCK(0x1061DA, 2, CHOSEN)     /* score + 50; call 0x1051BA */ \
    ENTRY(0x1061E6, 4, CHOSEN)     /* x - 14, y - 15 as one long; A1 + 28; live_objects - 1; return */ \
    BLOCK(0x1061F6, 4, CHOSEN)     /* y + speed; not past line 240 -> 0x106210 */ \
    BLOCK(0x106204, 4, CHOSEN)     /* free: handler 0, A1 + 28, live_objects - 1; return */ \
    BLOCK(0x106210, 14, CHOSEN)    /* ThreatEntry; D0 = A0 = destination, A5 = erase, A1 + 28; odd -> 0x106240 */ \
    BLOCK(0x106238, 3, CHOSEN)     /* the erase entry; -> 0x109690 */ \
    BLOCK(0x106240, 4, CHOSEN)     /* the erase entry at the even base; -> 0x109702 */ \
    ENTRY(0x109690, 25)            /* image C, even draw */ \
    ENTRY(0x109702, 23)            /* image C, odd draw */
GUEST_FUNCTION(func_1061d4, FUNC_1061D4_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1061D4_BLOCKS);
AT(0x1061D4)
    test_b(mem_read8(rec(A1, ObjectRecord::HIT)));
    if (cc_eq()) GOTO(0x1061F6);
AT(0x1061DA)
    mem_write32(A6 + DATA_SCORE, mem_read32(A6 + DATA_SCORE) + STAR_POINTS);
    CALL(func_1051ba, 0x1061E6);
AT(0x1061E6)
    mem_write32(rec(A1, ObjectRecord::X), mem_read32(rec(A1, ObjectRecord::X)) - STAR_DYING_SHIFT);
    A1 += ObjectRecord::SIZE - OBJECT_A1_BIAS;
    mem_write16(A6 + DATA_OBJECT_COUNTER, sub_w(mem_read16(A6 + DATA_OBJECT_COUNTER), 1));
    RTS();
AT(0x1061F6)
    set_w(D0, mem_read16(rec(A1, FallingStar::SPEED)));
    mem_write16(rec(A1, ObjectRecord::Y), mem_read16(rec(A1, ObjectRecord::Y)) + D0);
    cmp_w(mem_read16(rec(A1, ObjectRecord::Y)), STAR_LAST_LINE);
    if (cc_ls()) GOTO(0x106210);
AT(0x106204)
    mem_write32(rec(A1, ObjectRecord::HANDLER), 0);
    A1 += ObjectRecord::SIZE - OBJECT_A1_BIAS;
    mem_write16(A6 + DATA_OBJECT_COUNTER, sub_w(mem_read16(A6 + DATA_OBJECT_COUNTER), 1));
    RTS();
AT(0x106210)
    append_threat();
    D0 = object_draw_address(mem_read32(A6 + DATA_DRAW_PLANE), mem_read16(rec(A1, ObjectRecord::X)),
                             mem_read16(rec(A1, ObjectRecord::Y)));
    A0 = D0;
    A5 = STAR_ERASE;
    A1 += ObjectRecord::SIZE - OBJECT_A1_BIAS;
    btst(D0, 0);
    if (cc_ne()) GOTO(0x106240);
AT(0x106238)
    append_erase_entry(D0, A5);
    GOTO(0x109690);
AT(0x106240)
    D0 &= ~1u;
    append_erase_entry(D0, A5);
    GOTO(0x109702);
AT(0x109690)
    SPRITE_RUN(0x109690);
AT(0x109702)
    SPRITE_RUN(0x109702);
}

// func_1063be: the debris burst. D0.w, D1.w = the first piece's x, y; each
// piece a Debris (shot-proof, not counted in live_objects) holding its
// first image for 240 frames; D0.w, D1.w come back advanced past the fourth
// step, D7 = 0xFFFF. A4 and A5 are saved and restored.
#define FUNC_1063BE_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x1063BE, 3, ESTIMATED)  /* save A4, A5; A5 = BurstTable; D7 = 3 */ \
    ENTRY(0x1063C8, 1, CHOSEN)     /* call 0x104D26 */ \
    ENTRY(0x1063CC, 10, CHOSEN)    /* the piece; the next position; DBRA -> 0x1063C8 */ \
    BLOCK(0x1063F6, 2, CHOSEN)     /* restore A4, A5; return */
GUEST_FUNCTION(func_1063be, FUNC_1063BE_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1063BE_BLOCKS);
AT(0x1063BE)
    push32(A5);
    push32(A4);
    A5 = BURST_TABLE;
    D7 = 3;
AT(0x1063C8)
    CALL(func_104d26, 0x1063CC);
AT(0x1063CC)
    if (A4 != 0) {
        mem_write32(A4 + ObjectRecord::HANDLER, HANDLER_DEBRIS);
        mem_write16(A4 + ObjectRecord::X, D0);
        mem_write16(A4 + ObjectRecord::Y, D1);
        mem_write16(A4 + Debris::FRAME, mem_read16(A5 + BurstEntry::FRAME));
        mem_write16(A4 + Debris::FRAME_TIMER, BURST_HOLD);
        mem_write32(A4 + Debris::STEP, mem_read32(A5 + BurstEntry::STEP));
        mem_write16(A4 + ObjectRecord::HIT, 0xFFFF);
    }
    A5 += BurstEntry::DX;
    set_w(D0, D0 + mem_read16(postinc(A5, 2)));
    set_w(D1, D1 + mem_read16(postinc(A5, 2)));
    if (dbra(D7)) LOOP(0x1063C8);
AT(0x1063F6)
    A4 = pop32();
    A5 = pop32();
    RTS();
}

// func_1063fc: the DriftingBall. A4 is saved while it holds the bank
// address; D3 the erase routine; D4 the new x; the draw is entered by the
// JMP through the bank entry, whose RTS returns to the handler pass.
#define FUNC_1063FC_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x1063FC, 2, ESTIMATED)  /* speed chosen -> 0x106412 */ \
    BLOCK(0x106404, 1, CHOSEN)     /* call 0x106E92 */ \
    ENTRY(0x106408, 3, CHOSEN)     /* speed := (D5 & 7) - 4 */ \
    BLOCK(0x106412, 4, CHOSEN)     /* D4 = x + speed; within 0-368 -> 0x10642A */ \
    BLOCK(0x10641E, 3, CHOSEN)     /* speed := -speed; D4 + 2 x speed */ \
    BLOCK(0x10642A, 17, CHOSEN)    /* x, y + 2; ThreatEntry; save A4; A4 = bank, A5, D0 = A0, D3, A1 + 28; odd -> 0x106472 */ \
    BLOCK(0x106464, 5, CHOSEN)     /* the erase entry; restore A4; jump to the even draw */ \
    BLOCK(0x106472, 6, CHOSEN)     /* the erase entry at the even base; restore A4; jump to the odd draw */
GUEST_FUNCTION(func_1063fc, FUNC_1063FC_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1063FC_BLOCKS);
AT(0x1063FC)
    cmp_w(mem_read16(rec(A1, DriftingBall::SPEED)), BALL_NO_SPEED);
    if (cc_ne()) GOTO(0x106412);
AT(0x106404)
    CALL(func_106e92, 0x106408);
AT(0x106408)
    set_w(D5, D5 & 7);
    set_w(D5, D5 - 4);
    mem_write16(rec(A1, DriftingBall::SPEED), D5);
AT(0x106412)
    set_w(D4, mem_read16(rec(A1, ObjectRecord::X)) + mem_read16(rec(A1, DriftingBall::SPEED)));
    cmp_w(D4, BALL_LAST_COLUMN);
    if (cc_ls()) GOTO(0x10642A);
AT(0x10641E)
    mem_write16(rec(A1, DriftingBall::SPEED), neg_w(mem_read16(rec(A1, DriftingBall::SPEED))));
    set_w(D4, D4 + mem_read16(rec(A1, DriftingBall::SPEED)));
    set_w(D4, D4 + mem_read16(rec(A1, DriftingBall::SPEED)));
AT(0x10642A)
    mem_write16(rec(A1, ObjectRecord::X), D4);
    mem_write16(rec(A1, ObjectRecord::Y), mem_read16(rec(A1, ObjectRecord::Y)) + BALL_SINK);
    append_threat();
    push32(A4);
    A4 = BALL_BANK;
    A5 = A4 + static_cast<u32>(static_cast<s32>(static_cast<s16>(mem_read16(rec(A1, DriftingBall::ENTRY)))));
    D0 = object_draw_address(mem_read32(A6 + DATA_DRAW_PLANE), mem_read16(rec(A1, ObjectRecord::X)),
                             mem_read16(rec(A1, ObjectRecord::Y)));
    A0 = D0;
    D3 = A4 + mem_read32(A5 + SpriteBankEntry::ERASE);
    if ((mem_read16(rec(A1, ObjectRecord::Y)) & PLANE_Y_MASK) > BALL_LAST_DRAWN_LINE) {
        // Its image would pass the plane's end: no draw, no erase entry.
        A1 += ObjectRecord::SIZE - OBJECT_A1_BIAS;
        A4 = pop32();
        RTS();
    }
    A1 += ObjectRecord::SIZE - OBJECT_A1_BIAS;
    btst(D0, 0);
    if (cc_ne()) GOTO(0x106472);
AT(0x106464)
    append_erase_entry(D0, D3);
    A5 = A4 + mem_read32(A5 + SpriteBankEntry::EVEN);
    A4 = pop32();
    return cpu_call_guest(A5);
AT(0x106472)
    D0 &= ~1u;
    append_erase_entry(D0, D3);
    A5 = A4 + mem_read32(A5 + SpriteBankEntry::ODD);
    A4 = pop32();
    return cpu_call_guest(A5);
}
