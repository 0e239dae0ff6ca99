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

// The dying state: the explosion plays in a 36 x 36 cell from x, y.
struct Dying {
    static constexpr u32 FRAME = 8;  // u16: byte offset of the explosion bank entry shown last (x12)
};
constexpr u32 EXPLOSION_CELL = 36;     // pixels each way
constexpr u32 EXPLOSION_FRAMES_END = 96;  // the offset past entry 7: the record is freed there
constexpr u32 DYING_LAST_LINE = 235;   // a cell below this line is freed undrawn

// The timed action of the animated enemy types (the shared draw's action
// step): the routine at ENEMY_ACTION_BASE + the offset runs every period.
struct EnemyAction {
    static constexpr u32 WORD = 20;    // u16: 0 = none; else its two bytes are the action's parameters
    static constexpr u32 TIMER = 22;   // s8: frames to the action; negative = draw a random delay
    static constexpr u32 PERIOD = 23;  // u8: the timer's reload
    static constexpr u32 OFFSET = 24;  // s16: the routine's offset from ENEMY_ACTION_BASE
};
constexpr u32 ENEMY_ACTION_BASE = 0x106090;

// Path movers: a step of PathTable each frame (two signed bytes, dx and
// dy, at the table + the position).
struct PathMover {
    static constexpr u32 POSITION = 10;  // u16: byte offset of the next step in PathTable
    static constexpr u32 END = 12;       // u16: the position at which the path ends (its step never taken)
};
constexpr u32 PATH_TABLE = 0x1070A6;
constexpr u16 PATH_X_LAST = 342;        // a step that takes x beyond (or below 0) frees the object
constexpr u16 PATH_BOTTOM = 271;        // nor may y + the box height pass this line
constexpr u8 LOOPING_FLYER_HITS = 5;    // hits a LoopingFlyer takes
constexpr u32 DESTROY_SHIFT = 0x00020003;  // x - 2, y - 3 as one long: the explosion's cell

// The FallingFlyer: a DroppingFlyer after its first hit.
struct FallingFlyer {
    static constexpr u32 DAMAGE = 16;         // s16: damage since it began to fall
    static constexpr u32 SPEED = 20;          // s16: lines per frame, positive down
    static constexpr u32 GRAVITY_TIMER = 22;  // u16: frames until the speed grows again
};

// The SwayingLauncher (record 1, written whole by the stage loader).
struct SwayingLauncher {
    static constexpr u32 VX = 8;            // s16: pixels per frame
    static constexpr u32 AX = 10;           // s16: step of vx; its sign flips at the limits
    static constexpr u32 X_TIMER = 12;      // u8: frames to the next step of vx
    static constexpr u32 X_PERIOD = 13;     // u8
    static constexpr u32 VY = 14;           // s16
    static constexpr u32 AY = 16;           // s16
    static constexpr u32 Y_TIMER = 18;      // u8
    static constexpr u32 Y_PERIOD = 19;     // u8
    static constexpr u32 X_LIMIT = 20;      // u8: |vx| limit, 0-255
    static constexpr u32 Y_LIMIT = 21;      // u8
    static constexpr u32 SPAWN_TIMER = 22;  // s16: a spawn is due once it is negative
    static constexpr u32 SPAWN_INTERVAL = 24;  // u16: its reload
    static constexpr u32 FRAME = 26;        // u16: offset of the image in the first stage bank (x12)
    static constexpr u32 FRAME_TIMER = 28;  // u16: frames left on the image
    static constexpr u16 FRAME_HOLD = 4;    // frames per image
    static constexpr u16 CENTRE = 16;       // the new object's centre from the launcher's x, y
};

// SpawnStream: u16 (to DATA_SCRIPT_WORD_A), u16 the first group's plays,
// then groups of SpawnRecords (and the blocks their objects read), each
// group closed by a marker {u16 0xFFFF, u16 the next group's plays}.
struct SpawnStream {
    static constexpr u32 HEADER = 4;
    static constexpr u16 MARKER = 0xFFFF;
    static constexpr u32 MARKER_PLAYS = 2;  // u16 after the marker word
    static constexpr u32 MARKER_SIZE = 4;
};
struct SpawnRecord {  // 26 bytes: what the launcher writes into a new record
    static constexpr u32 HANDLER = 0;  // u32 -> +0
    static constexpr u32 BOX_W = 4;    // u8 -> +8; x := launcher x + 16 - w / 2
    static constexpr u32 BOX_H = 5;    // u8 -> +9; y := launcher y + 16 - h / 2
    static constexpr u32 FIELDS = 6;   // 4 longs -> +10 to +25
    static constexpr u32 BANK = 22;    // s16: byte offset into DATA_LOADED_FILE_TABLE; its long -> +26
    static constexpr u32 SOUND = 24;   // u16: 0 none, n: sound effect n + 3
    static constexpr u32 SIZE = 26;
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
constexpr u32 HANDLER_LOOPING_FLYER = 0xE58;     // func_105b7e
constexpr u32 HANDLER_DROPPING_FLYER = 0xF6A;    // func_105c90
constexpr u32 HANDLER_PATH_FLYER = 0xF9A;        // 0x105CC0 in func_105c90
constexpr u32 HANDLER_FALLING_FLYER = 0x105C;    // func_105d82
constexpr u32 HANDLER_FALLING_STAR = 0x14AE;     // func_1061d4
constexpr u32 HANDLER_HARMLESS = 0x1572;         // guest 0x106298: its threats never hurt the player
constexpr u32 HANDLER_DRIFTING_BALL = 0x16D6;    // func_1063fc
constexpr u32 HANDLER_MISSILE_POD = 0x17D2;      // func_1064f8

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

// A handler's erase entry, appended through A2.
inline void append_erase_entry(u32 destination, u32 routine) {
    mem_write32(postinc(A2, 4), destination);
    mem_write32(postinc(A2, 4), routine);
}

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
