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

// Whether `address` is that of a record of the table. The guest's own
// free-record scans have no end test; ours stop where this fails.
inline bool object_in_table(u32 address) { return address - object_record(0) < OBJECT_COUNT * ObjectRecord::SIZE; }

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

// The chain: a ChainHead leading ChainBody segments, each in its own record
// and linked to the next by its record + 4 (a handler's A1). Positions are
// also handled as one long, x in the upper half, y in the lower.
struct Chain {
    static constexpr u32 POSITION = 4;   // u32: x, y
    static constexpr u32 BOX = 8;        // u16: hit box width, height
    static constexpr u32 COUNT = 10;     // u16: ChainBuilder: segments - 1
    static constexpr u32 HISTORY_1 = 10; // u32: the position before the latest move
    static constexpr u32 HISTORY_2 = 14; // u32: the position before the one before
    static constexpr u32 VX = 22;        // s16: ChainHead: +6 or -6
    static constexpr u32 VY = 24;        // s16: ChainHead: +10 or -10, taken at a turn
    static constexpr u32 FRAME = 22;     // u16: ChainBody: 0 or 12, its entry in the body bank
    static constexpr u32 FRAME_TIMER = 24;  // u16: ChainBody: frames left on the image
    static constexpr u32 LINK = 26;      // u32: the next segment's record + 4, or 0
    static constexpr u16 HEAD_BOX = 0x110A;  // 17 x 10
    static constexpr u16 BODY_BOX = 0x0C14;  // 12 x 20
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

// Event objects and the notice one of them starts (record 59).
struct RelayEvent {
    static constexpr u32 VALUE = 8;  // u16: handed to record 1's +22 and +24
};
struct Notice {
    static constexpr u32 FRAMES_LEFT = 10;  // u16: counted down; freed at 0
};
constexpr u32 NOTICE_RECORD = 59;
constexpr u16 NOTICE_FRAMES = 64;
constexpr u32 NOTICE_DESTINATION = 110 * 384 + 120;  // column 120 of line 110

// The Patroller flies to its line and to column 192, then patrols the
// columns of the module's patrol table (a negative word sends it back to
// the first), firing PatrollerShots; 10 hits destroy it.
struct Patroller {
    static constexpr u32 PATROL = 10;          // u32: next word of the patrol table; 0 while approaching
    static constexpr u32 FIRE_COUNTDOWN = 14;  // u16: frames to the next shot
    static constexpr u32 FIRE_PERIOD = 16;     // u16: its reload
    static constexpr u32 LINE = 20;            // u16: the y it approaches
};
constexpr u32 PATROL_TABLE = 0x104E98;
constexpr u16 PATROL_COLUMN = 192;
constexpr u8 PATROLLER_HITS = 10;
struct PatrollerShot {
    static constexpr u32 IMAGE = 10;  // u32: its SpriteBankEntry (the patroller's + 12, 24 or 36)
    static constexpr u32 VX = 14;     // s16: -4, 0 or +4
};
constexpr u32 SHOT_FREE_TAIL = 0x106190;  // the enemy shot's free, which the patroller shot shares
// The Descender sinks to its line at its own speed and drifts to its column.
struct Descender {
    static constexpr u32 SPEED = 10;   // s16: lines a frame while above its line
    static constexpr u32 LIMIT = 21;   // s8: the hits that destroy it
    static constexpr u32 COLUMN = 22;  // u16: the x it drifts to
    static constexpr u32 LINE = 24;    // s16: it sinks while y is less
};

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

// How a handler leaves the table, as the guest's copies of these steps do:
// its own record freed and counted out of live_objects, A1 at the next
// record.
inline void object_free_counted() {
    mem_write32(A1 - OBJECT_A1_BIAS, 0);
    A1 += ObjectRecord::SIZE - OBJECT_A1_BIAS;
    mem_write16(A6 + DATA_OBJECT_COUNTER, mem_read16(A6 + DATA_OBJECT_COUNTER) - 1);
}
// The end of a destruction, after the kill: the explosion's cell from
// x - 2, y - 3 in one long subtraction (a borrow out of y takes one more
// from x), A1 at the next record, one live object less, one kill more.
inline void object_destroyed() {
    mem_write32(A1, mem_read32(A1) - DESTROY_SHIFT);
    A1 += ObjectRecord::SIZE - OBJECT_A1_BIAS;
    mem_write16(A6 + DATA_OBJECT_COUNTER, mem_read16(A6 + DATA_OBJECT_COUNTER) - 1);
    mem_write16(A6 + DATA_STAGE_COUNTER, mem_read16(A6 + DATA_STAGE_COUNTER) + 1);
}
// The ThreatEntry of the record at A1 through A4: the long at +4 (x, y),
// the word at +8 (the hit box), A1.
inline void object_append_threat() {
    mem_write32(postinc(A4, 4), mem_read32(A1));
    mem_write16(postinc(A4, 2), mem_read16(rec(A1, ObjectRecord::BOX_W)));
    mem_write32(postinc(A4, 4), A1);
}
// The score + a record's points (+18, zero-extended).
inline void object_pay_points() {
    D0 = mem_read16(rec(A1, ObjectRecord::DAMAGE));
    mem_write32(A6 + DATA_SCORE, mem_read32(A6 + DATA_SCORE) + D0);
}

// The DivingFlyer's side, chosen on its first frame (the same two bytes as
// the action timer and period of an animated enemy), and the paths it
// turns on; the SplittingFlyer's two halves.
struct DivingFlyer {
    static constexpr u32 SIDE = 22;  // u16: 0 not chosen, 1 player not to its right, 0x00FF to its right
};
constexpr u16 DIVING_SIDE_LEFT = 1, DIVING_SIDE_RIGHT = 0x00FF;
constexpr u16 DIVING_LINE_BELOW_PLAYER = 16;  // it turns once its y reaches the player's y + this
constexpr u32 DIVING_PATH_LEFT = 0x0ADC0B5E;  // position, end: the path of side 1
constexpr u32 DIVING_PATH_RIGHT = 0x0B5E0BE0;  // of any other side
struct SplittingFlyer {
    static constexpr u32 FIRST_PATH = 0x095C0A1C, SECOND_PATH = 0x0A1C0ADC;  // position, end of each half
    static constexpr u16 HALF_BOX = 0x1A09;   // 26 x 9
    static constexpr u16 HALF_POINTS = 50;
};

// The FallingFlyer: a DroppingFlyer after its first hit.
struct FallingFlyer {
    static constexpr u32 DAMAGE = 16;         // s16: damage since it began to fall
    static constexpr u32 SPEED = 20;          // s16: lines per frame, positive down
    static constexpr u32 GRAVITY_TIMER = 22;  // u16: frames until the speed grows again
};
constexpr u16 FALLING_DAMAGE = 4;       // destroys it
constexpr u32 FALLING_BONUS = 300;      // paid on top of its points then
constexpr u16 FALLING_LIFT = 4;         // lines a frame each hit takes off its speed
constexpr u16 FALLING_LAST_LINE = 235;  // below it (or above line 0) it is freed

// The OrientedFlyer: three-byte path steps {dx, dy, facing}; the facing
// byte picks the entry within the frame (eight entries, 96 bytes a frame).
constexpr u8 ORIENTED_FLYER_HITS = 2;
constexpr u16 ORIENTED_STEP = 3;
constexpr u16 ORIENTED_X_LAST = 352;

// The BombCarrier, the TumblingCarrier it becomes at five hits and the
// CarrierBomb it drops. All three draw from the carrier's table: entries
// 0-48 opening, 60-96 tumbling, 108 the bomb.
struct BombCarrier {
    static constexpr u32 FRAME_TIMER = 16;  // u16: frames left on the opening image
    static constexpr u32 DELAY = 20;        // u16: frames to the next opening
    static constexpr u32 DELAY_RELOAD = 22; // u16
    static constexpr u32 MODE = 24;         // u16: 0 waiting, else opening
    static constexpr u8 HITS = 5;
    static constexpr u16 LAST_FRAME = 48;   // the open image, held while y >= DROP_LINE
    static constexpr s16 DROP_LINE = 130;
    static constexpr u16 FRAME_HOLD = 4;
    static constexpr u16 X_LAST = 352, Y_LAST = 222;
    static constexpr u16 BOMB_DX = 16, BOMB_DY = 45;
};
struct TumblingCarrier {
    static constexpr u32 SPEED = 10;         // u16: lines per frame, 1-8
    static constexpr u32 ACCEL_TIMER = 12;   // u8: frames to the next speed step
    static constexpr u32 ACCEL_RELOAD = 13;  // u8: counts down at every step
    static constexpr u16 BOX = 0x1B32;       // 27 x 50
    static constexpr u16 TOP_SPEED = 8;
    static constexpr u16 FIRST_FRAME = 60, FRAME_END = 108;
    static constexpr u16 Y_LAST = 220;
};
struct CarrierBomb {
    static constexpr u32 TABLE = 10;         // u32: the carrier's table
    static constexpr u16 BOX = 0x040B;       // 4 x 11
    static constexpr u16 FRAME = 108;        // its entry in the carrier's table
    static constexpr u16 SPEED = 8;
    static constexpr u16 Y_LAST = 240;
};

// The EnemyShot, fired by the action routines: a straight flight, freed at
// any hit or when its next position leaves the field.
struct EnemyShot {
    static constexpr u32 STEP = 10;  // u32: vx (high word), vy (low word)
    static constexpr u32 VX = 10;    // s16
    static constexpr u32 VY = 12;    // s16
    static constexpr u16 BOX = 0x0707;
    static constexpr u16 X_LAST = 377, Y_LAST = 240;
};
// Action routines: offsets from ENEMY_ACTION_BASE.
constexpr u16 ACTION_SPLIT = 0x00, ACTION_SHOT_4 = 0x68, ACTION_SHOT_6 = 0x70, ACTION_AIMED_SHOT = 0x78;
constexpr u16 SPLIT_BOX = 0x1A09;                // 26 x 9
constexpr u32 SPLIT_PATH_ODD = 0x095C0A1C;       // position, end: bit 0 of the random number set
constexpr u32 SPLIT_PATH_EVEN = 0x0A1C0ADC;      // bit 0 clear
constexpr u16 SPLIT_POINTS = 25;
constexpr u16 AIMED_SHOT_DIVISOR = 20;           // columns of distance per column a frame
constexpr u16 AIMED_SHOT_STEP_LAST = 6;          // a quotient beyond: no shot
constexpr u32 AIMED_SHOT_VY = 4;
constexpr u32 IMAGE_B_ERASE = 0x109660;          // func_109660

// Formations: a FormationSpawner (+8: the count of its FormationBlock's
// entries) writes FormationFlyers and pairs (an object and its
// CompanionRecord) into records 2 onward.
struct FormationSpawner {
    static constexpr u32 COUNT = 8;  // u16
};
struct FlyerEntry {  // 18 bytes of the stream
    static constexpr u32 HANDLER = 0, DX = 4, DY = 6, FIELDS_8 = 8, FIELDS_12 = 12, FIELDS_16 = 16;
    static constexpr u32 SIZE = 18;
};
struct PairEntry {  // 28 bytes of the stream
    static constexpr u32 HANDLER = 0, DX = 4, DY = 6, FIELDS_8 = 8, FIELDS_12 = 12, FIELDS_16 = 16;
    static constexpr u32 FIELDS_24 = 18;    // u32 -> the object's +24
    static constexpr u32 FIELDS_28 = 22;    // u16 -> the object's +28
    static constexpr u32 COMPANION_10 = 24; // u16 -> the companion's +10
    static constexpr u32 COMPANION_18 = 26; // u16 -> the companion's +18
    static constexpr u32 SIZE = 28;
};
struct FormationFlyer {  // also the path and animation fields of the leader
    static constexpr u32 RESTART = 18;  // u16: the path position taken at the end
    static constexpr u32 TABLE = 20;    // u32: animation table
};
constexpr u32 FORMATION_FIRST_RECORD = 2;
constexpr u32 FORMATION_LAST_RECORD = OBJECT_COUNT - 1;

// The FormationLeader (a pair: record R and its CompanionRecord C = R + 32)
// and the LeaderWreck it becomes.
struct FormationLeader {
    static constexpr u32 ACTION_WORD = 24;    // u16: 0 none, else the two parameters
    static constexpr u32 ACTION_TIMER = 26;   // u8
    static constexpr u32 ACTION_PERIOD = 27;  // u8
    static constexpr u32 ACTION_OFFSET = 28;  // s16 from ENEMY_ACTION_BASE
    static constexpr u32 DAMAGE = 30;         // s8: damage taken
    static constexpr u32 ENTRY_SIZE = 14;     // its table's entries: a SpriteBankEntry, a byte, the shot-proof byte
    static constexpr u32 ENTRY_SHOT_PROOF = 13;
    static constexpr u16 LEAVE_PATH = 0x0672, LEAVE_END = 0x0686;  // followers and wreck
    static constexpr u8 FOLLOWER_HIT = 0xF6;
};
struct CompanionRecord {
    static constexpr u32 STRENGTH = 11;        // s8: destroyed when the damage exceeds it
    static constexpr u32 WRECK_TABLE = 12;     // u32
    static constexpr u32 BLAST_TIMER = 16;     // u8: frames to the wreck's next explosion
    static constexpr u32 BLAST_PERIOD = 17;    // u8
    static constexpr u32 POINTS = 18;          // u16
    static constexpr u32 LAST_DAMAGE = 21;     // u8: the damage at the last hit explosion
};
constexpr u32 EXPLOSION_LIST_END = 0xFFFFFFFF;  // the wreck's list: {s16 dx, s16 dy} pairs to this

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
constexpr u32 HANDLER_RELAY_EVENT = 0x14;        // func_104d3a
constexpr u32 HANDLER_PATROLLER = 0x30;          // func_104d56
constexpr u32 HANDLER_PATROLLER_SHOT = 0x138;    // func_104e5e
constexpr u32 HANDLER_NOTICE_EVENT = 0x37C;      // func_1050a2
constexpr u32 HANDLER_NOTICE = 0x398;            // func_1050be
constexpr u32 HANDLER_DESCENDER = 0x3D4;         // func_1050fa
constexpr u32 HANDLER_WRECK_MARKER = 0x270;      // guest 0x104F96, created at the wreck's list end
constexpr u32 HANDLER_PLAYER_SHIP = 0x4C8;       // func_1051ee
constexpr u32 HANDLER_LOSS_NOTICE = 0x542;       // func_105268
constexpr u32 HANDLER_BOLT = 0x848;              // func_10556e
constexpr u32 HANDLER_MISSILE = 0x89E;           // func_1055c4
constexpr u32 HANDLER_SWAYING_LAUNCHER = 0x92E;  // func_105654
constexpr u32 HANDLER_DYING = 0xABA;             // func_1057e0
constexpr u32 HANDLER_DEBRIS = 0xB16;            // func_10583c
constexpr u32 HANDLER_CHAIN_BUILDER = 0xBAC;     // func_1058d2
constexpr u32 HANDLER_CHAIN_BODY = 0xC1E;        // func_105944
constexpr u32 HANDLER_CHAIN_HEAD = 0xD1C;        // func_105a42
constexpr u32 HANDLER_LOOPING_FLYER = 0xE58;     // func_105b7e
constexpr u32 HANDLER_DIVING_FLYER = 0xE7A;      // func_105ba0
constexpr u32 HANDLER_SPLITTING_FLYER = 0xEEC;   // func_105c12
constexpr u32 HANDLER_DROPPING_FLYER = 0xF6A;    // func_105c90
constexpr u32 HANDLER_PATH_FLYER = 0xF9A;        // 0x105CC0 in func_105c90
constexpr u32 HANDLER_FALLING_FLYER = 0x105C;    // func_105d82
constexpr u32 HANDLER_ORIENTED_FLYER = 0x10E2;   // func_105e08
constexpr u32 HANDLER_BOMB_CARRIER = 0x11BE;     // func_105ee4
constexpr u32 HANDLER_TUMBLING_CARRIER = 0x12DA; // 0x106000 in func_105ee4
constexpr u32 HANDLER_CARRIER_BOMB = 0x133C;     // func_106062
constexpr u32 HANDLER_ENEMY_SHOT = 0x1446;       // func_10616c
constexpr u32 HANDLER_FALLING_STAR = 0x14AE;     // func_1061d4
constexpr u32 HANDLER_HARMLESS = 0x1572;         // guest 0x106298: its threats never hurt the player
constexpr u32 HANDLER_DRIFTING_BALL = 0x16D6;    // func_1063fc
constexpr u32 HANDLER_COMPANION = 0x17CC;        // func_1064f2
constexpr u32 HANDLER_MISSILE_POD = 0x17D2;      // func_1064f8
constexpr u32 HANDLER_FORMATION_SPAWNER = 0x1822; // func_106548
constexpr u32 HANDLER_FORMATION_FLYER = 0x1914;  // func_10663a
constexpr u32 HANDLER_FORMATION_LEADER = 0x1A14; // func_10673a
constexpr u32 HANDLER_LEADER_WRECK = 0x1B34;     // 0x10685A in func_1066d8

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
// Appends the ThreatEntry of the record of A1 at (A4)+: its x and y, its
// hit box and A1.
inline void object_add_threat() {
    mem_write32(postinc(A4, 4), mem_read32(rec(A1, ObjectRecord::X)));
    mem_write16(postinc(A4, 2), mem_read16(rec(A1, ObjectRecord::BOX_W)));
    mem_write32(postinc(A4, 4), A1);
}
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
