// The object system's records: the object table, the two per-frame lists
// the handlers fill for the collision pass, the erase lists, sprite-bank
// entries, the handler offsets and the plane geometry the draws assume.
// Every record lives in guest memory and is read and written there; these
// are offsets, sizes and a few helpers, no copies. The data-area words that
// lead to them are in guest/main_data_area.h.
//
// Handlers are entered with A1 = record + 4, so the field at record offset n
// is at A1 + n - 4: rec(A1, ObjectRecord::HIT).
#pragma once

#include "guest/main_data_area.h"

// ---------------------------------------------------------------------------
// ObjectRecord: 32 bytes, 60 of them at DATA_OBJECTS (record 0 the player,
// record 1 the stage's launcher, records 2-59 given out by the free-record
// search, record 59 also written directly by the notices)
// ---------------------------------------------------------------------------

struct ObjectRecord {
    static constexpr u32 HANDLER = 0;      // u32: handler offset from OBJECT_HANDLER_BASE; 0 = free
    static constexpr u32 X = 4;            // u16: column, 0-383
    static constexpr u32 Y = 6;            // u16: line
    static constexpr u32 BOX_W = 8;        // u8: hit box, inclusive extent right of x
    static constexpr u32 BOX_H = 9;        // u8: hit box, inclusive extent below y
    static constexpr u32 FRAME = 14;       // u16: animated types: offset of the frame in the table (x12)
    static constexpr u32 FRAME_TIMER = 16; // s8: animated types: frame timer, negative = still
    static constexpr u32 FRAME_PERIOD = 17;  // u8
    static constexpr u32 DAMAGE = 18;      // u16: shots: damage dealt (low byte); enemies: points
    static constexpr u32 BANK = 26;        // u32: drawn types: their SpriteBankEntry or animation table
    static constexpr u32 HIT = 30;         // u8: damage received, set by the collision pass
    static constexpr u32 SHOT_PROOF = 31;  // u8: nonzero: not tested against the ShotList
    static constexpr u32 SIZE = 32;
};
constexpr u32 OBJECT_COUNT = 60;
constexpr u32 OBJECT_A1_BIAS = 4;  // a handler's A1 = record + 4

// The guest address of `field` of the record whose handler holds `a1`.
inline u32 rec(u32 a1, u32 field) { return a1 + field - OBJECT_A1_BIAS; }

// The data-area address of record n.
inline u32 object_record(u32 n) { return A6 + DATA_OBJECTS + n * ObjectRecord::SIZE; }

// The PlayerShip's own fields (record 0).
struct PlayerShip {
    static constexpr u32 AUTOFIRE_COUNTDOWN = 8;  // u16: frames to the next autofire shot
    static constexpr u32 FRAME_BASE = 10;         // u16: 0 or 36, the group of three entries in DATA_PLAYER_BANK
    static constexpr u32 WEAPON = 12;             // u32: weapon routine = PLAYER_WEAPON_BASE + this
    static constexpr u32 PREVIOUS_X = 16;         // u16
    static constexpr u32 LEAN = 18;               // u16: 0 left, 12 level, 24 right
    static constexpr u32 FIRE_LATCH = 20;         // u16: 1 after a shot while button 1 stays held
    static constexpr u32 SHOT_SPEED = 22;         // u16: handed to every shot
    static constexpr u32 SHIELD = 24;             // u16: frames of shield left
    static constexpr u32 GAUGE = 26;              // u16: full columns of the shield gauge, 0-40
    static constexpr u32 GAUGE_DELAY = 28;        // u8: frames to the gauge's next step
    static constexpr u32 GAUGE_PERIOD = 29;       // u8
    static constexpr s32 DRAW_X = -20;            // the image's left column from x
};
constexpr u32 PLAYER_WEAPON_BASE = 0x1053B2;  // the RTS there is weapon offset 0

// The player's shots: Bolt and Missile.
struct Shot {
    static constexpr u32 SPEED = 10;        // u16: lines per frame (a missile's current speed)
    static constexpr u32 TOP_SPEED = 12;    // u16: missile only
    static constexpr u32 STEP_DELAY = 14;   // u16: missile: frames left at the current speed
    static constexpr u32 STEP_LENGTH = 16;  // u16: missile: the next step delay
};
constexpr u32 SHOT_LIMIT = 18;  // live shots; the ShotList's room

// Debris, as the ship's death and the burst throw it.
struct Debris {
    static constexpr u32 FRAME = 8;         // u16: byte offset of its entry in the debris table (x12)
    static constexpr u32 FRAME_TIMER = 10;  // u16: frames left on the image; reloaded with 4
    static constexpr u32 STEP = 12;         // u32: x step (high word), y step (low word)
    static constexpr u32 VX = 12;           // s16: pixels per frame
    static constexpr u32 VY = 14;           // s16: lines per frame
};

// ---------------------------------------------------------------------------
// Handler offsets: a record's handler is the guest routine at
// OBJECT_HANDLER_BASE + its offset (the base is the free-record search's own
// address)
// ---------------------------------------------------------------------------

constexpr u32 OBJECT_HANDLER_BASE = 0x104D26;
constexpr u32 HANDLER_PLAYER_SHIP = 0x4C8;       // func_1051ee
constexpr u32 HANDLER_LOSS_NOTICE = 0x542;       // func_105268
constexpr u32 HANDLER_BOLT = 0x848;              // func_10556e
constexpr u32 HANDLER_MISSILE = 0x89E;           // func_1055c4
constexpr u32 HANDLER_SWAYING_LAUNCHER = 0x92E;  // func_105654
constexpr u32 HANDLER_DYING = 0xABA;             // func_1057e0
constexpr u32 HANDLER_DEBRIS = 0xB16;            // func_10583c
constexpr u32 HANDLER_HARMLESS = 0x1572;         // guest 0x106298: its threats never hurt the player

// ---------------------------------------------------------------------------
// The per-frame lists: filled by the handlers, counted at the end of the
// handler pass, read by the next collision pass
// ---------------------------------------------------------------------------

struct ShotEntry {  // ShotList, at DATA_SHOT_LIST: u16 count, then the entries
    static constexpr u32 X = 0;      // u16
    static constexpr u32 Y = 2;      // u16
    static constexpr u32 OWNER = 4;  // u32: the owner's record + 4
    static constexpr u32 SIZE = 8;
};
struct ThreatEntry {  // ThreatList, at DATA_THREAT_LIST: u16 count, then the entries
    static constexpr u32 X = 0;      // u16
    static constexpr u32 Y = 2;      // u16
    static constexpr u32 W = 4;      // u8
    static constexpr u32 H = 5;      // u8
    static constexpr u32 OWNER = 6;  // u32: the owner's record + 4
    static constexpr u32 SIZE = 10;
};
constexpr u32 LIST_COUNT = 0;    // u16 at the start of both lists
constexpr u32 LIST_ENTRIES = 2;  // the first entry
constexpr u32 SHOT_ENTRIES = SHOT_LIMIT;
constexpr u32 THREAT_ENTRIES = OBJECT_COUNT;

// ---------------------------------------------------------------------------
// Erase lists and sprite banks
// ---------------------------------------------------------------------------

// EraseList: u16 count, then count entries {destination with bit 0 clear,
// erase routine}. Two of them (DATA_ERASE_LIST, DATA_ERASE_LIST_SPARE) in the
// buffers at DATA_ERASE_BUFFERS.
struct EraseEntry {
    static constexpr u32 DESTINATION = 0;  // u32
    static constexpr u32 ROUTINE = 4;      // u32
    static constexpr u32 SIZE = 8;
};

// SpriteBankEntry: three signed offsets to the routines, counted from the
// entry itself (from the bank's first byte in the banks at 0x10E1FE and
// 0x10E2A6). The notices read a two-offset form: draw, erase.
struct SpriteBankEntry {
    static constexpr u32 EVEN = 0;   // draw for an even destination
    static constexpr u32 ODD = 4;    // draw for an odd destination
    static constexpr u32 ERASE = 8;
    static constexpr u32 SIZE = 12;
};
constexpr u32 NOTICE_POINT = 28;  // the notice's two offsets: sprite-bank buffer + this

// ---------------------------------------------------------------------------
// Planes (FrameBufferGeometry): one CLUT index per byte, 384-byte lines; the
// draws take y modulo 512
// ---------------------------------------------------------------------------

constexpr u32 PLANE_LINE_BYTES = 384;
constexpr u32 PLANE_Y_MASK = 0x1FF;
constexpr u32 PLANE_BYTES = 0x19884;  // a display plane, as the engine clears it

// Most draws add the column to the plane address's low word only, as the
// guest does: the carry out of bit 15 is lost. That is harmless while the
// plane's low word leaves room for a whole line (0xFE80 at most). A plane
// placed so that it does not is logged once.
constexpr u32 PLANE_LOW_WORD_LIMIT = 0x10000 - PLANE_LINE_BYTES;
void object_note_plane_low_word(u32 plane);
inline void object_check_draw_plane(u32 plane) {
    if ((plane & 0xFFFF) > PLANE_LOW_WORD_LIMIT) object_note_plane_low_word(plane);
}

// The draw's destination as the guest forms it: the column added to the
// plane's low 16 bits, then (y mod 512) x 384 as 32 bits.
inline u32 object_draw_address(u32 plane, u32 x, u32 y) {
    object_check_draw_plane(plane);
    const u32 column = (plane & 0xFFFF0000u) | ((plane + x) & 0xFFFFu);
    return column + (y & PLANE_Y_MASK) * PLANE_LINE_BYTES;
}
