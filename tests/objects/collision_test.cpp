// The collision pass: shots against records 1-58, threats against the
// player, as one table.
#include <initializer_list>
#include <vector>

#include "tests/objects/object_bench.h"

namespace {

// One record to set up, in aggregate order n, handler, x, y, w, h, shot_proof, hit, damage. A row
// can stop after any field and the rest start at zero. n is the record index that record() takes.
struct Box {
    u32 n;  // record
    u32 handler;
    u16 x, y;
    u8 w, h;
    u8 shot_proof = 0;
    u8 hit = 0;
    u16 damage = 0;
};
// The owner is a record index here; it is turned into the biased record address the list holds
// when the case is written.
struct Point {  // a ShotEntry
    u16 x, y;
    u32 owner;  // record
};
// A ThreatEntry: a w by h box at x, y and the record index of its owner, which the cases expect to
// be marked when the threat reaches the player.
struct Threat {
    u16 x, y;
    u8 w, h;
    u32 owner;
};
// The hit byte that record n should hold once the pass has run.
struct Hit {
    u32 n;
    u8 hit;
};

// One table row: the records to write, the ShotList and ThreatList in the order the pass reads
// them, and the hit bytes to check. An empty list is written as a count of zero.
struct Case {
    const char* what;
    std::vector<Box> records;
    std::vector<Point> shots;
    std::vector<Threat> threats;
    std::vector<Hit> expected;  // hit bytes after the pass (the others stay as they were)
};

// The probe handler as an offset from OBJECT_HANDLER_BASE, the form the handler word holds, so a
// record holding it counts as taken.
constexpr u32 ENEMY = PROBE_HANDLER - OBJECT_HANDLER_BASE;  // a record merely taken
constexpr u32 SHOT = HANDLER_BOLT, LAUNCHER = HANDLER_SWAYING_LAUNCHER;
constexpr u32 HARMLESS = HANDLER_HARMLESS;
// The player at (100, 100); shot records 40-42 dealing 3, 10 and 1.
const std::vector<Box> SHOTS = {{40, SHOT, 0, 0, 0, 0, 1, 0, 3}, {41, SHOT, 0, 0, 0, 0, 1, 0, 10},
                                {42, SHOT, 0, 0, 0, 0, 1, 0, 1}};

// Every case's records begin with the three shot records, so owners 40, 41 and 42 always exist
// with their damage words. The case's own records follow and are written after them.
std::vector<Box> with(std::initializer_list<Box> more) {
    std::vector<Box> v = SHOTS;
    v.insert(v.end(), more);
    return v;
}

// Each row reads as its text says. In the first row, record 5's box runs from x 100 to 110 and
// from y 100 to 105, edges included. A point at 110, 105 owned by record 40 leaves record 5's hit
// at 3 and marks record 40 with 1. In the 8-bit case, a damage word of 250 and a shot of 10 leave
// a hit byte of 4, which is 260 taken mod 256. In the threat rows, the player is at 100, 100 and
// the edges are reckoned against x + 6, x + 7, x + 22 and x + 23.
const Case CASES[] = {
    {"a shot on the right and bottom edges hits", with({{5, ENEMY, 100, 100, 10, 5}}), {{110, 105, 40}}, {},
     {{5, 3}, {40, 1}}},
    {"one column further misses", with({{5, ENEMY, 100, 100, 10, 5}}), {{111, 105, 40}}, {}, {{5, 0}, {40, 0}}},
    {"one line further misses", with({{5, ENEMY, 100, 100, 10, 5}}), {{110, 106, 40}}, {}, {{5, 0}, {40, 0}}},
    {"one column left misses", with({{5, ENEMY, 100, 100, 10, 5}}), {{99, 100, 40}}, {}, {{5, 0}, {40, 0}}},
    {"a launcher in record 1: 34 by 37, shot-proof or not", with({{1, LAUNCHER, 50, 50, 0, 0, 1}}),
     {{84, 87, 41}}, {}, {{1, 10}, {41, 1}}},
    {"a launcher elsewhere: its own box and flag", with({{2, LAUNCHER, 50, 50, 40, 40, 1}}), {{60, 60, 41}}, {},
     {{2, 0}, {41, 0}}},
    {"shot-proof records and free records are passed", with({{6, ENEMY, 50, 50, 9, 9, 1}, {7, 0, 50, 50, 9, 9}}),
     {{55, 55, 40}}, {}, {{6, 0}, {7, 0}, {40, 0}}},
    {"records 0 and 59 are never hit by shots",
     with({{0, HANDLER_PLAYER_SHIP, 50, 50, 9, 9}, {59, ENEMY, 50, 50, 9, 9}}), {{55, 55, 40}}, {},
     {{0, 0}, {59, 0}, {40, 0}}},
    {"two enemies under one point both take damage",
     with({{8, ENEMY, 50, 50, 9, 9}, {9, ENEMY, 52, 52, 9, 9}}), {{55, 55, 41}}, {},
     {{8, 10}, {9, 10}, {41, 1}}},
    {"the first entry that hits decides", with({{8, ENEMY, 50, 50, 9, 9}}), {{51, 51, 42}, {52, 52, 41}}, {},
     {{8, 1}, {42, 1}, {41, 0}}},
    {"damage adds up in 8 bits", with({{8, ENEMY, 50, 50, 9, 9, 0, 250}}), {{51, 51, 41}}, {}, {{8, 4}}},
    {"an empty ShotList hits nothing", with({{8, ENEMY, 50, 50, 9, 9}}), {}, {}, {{8, 0}}},
    {"a threat on the player hurts it and is marked", with({{0, HANDLER_PLAYER_SHIP, 100, 100, 0, 0},
                                                           {10, ENEMY, 120, 120, 5, 5}}),
     {}, {{120, 120, 5, 5, 10}}, {{0, 1}, {10, 1}}},
    {"a threat beyond 29 lines misses", with({{0, HANDLER_PLAYER_SHIP, 100, 100, 0, 0}}), {},
     {{110, 130, 5, 5, 10}}, {{0, 0}, {10, 0}}},
    {"the player already hit: phase 2 does nothing", with({{0, HANDLER_PLAYER_SHIP, 100, 100, 0, 0, 0, 1}}),
     {}, {{110, 110, 5, 5, 10}}, {{0, 1}, {10, 0}}},
    {"top lines: a right edge at x + 6 does not hurt", with({{0, HANDLER_PLAYER_SHIP, 100, 100, 0, 0}}), {},
     {{95, 95, 11, 10, 10}}, {{0, 0}, {10, 0}}},
    {"top lines: a right edge at x + 7 hurts", with({{0, HANDLER_PLAYER_SHIP, 100, 100, 0, 0}}), {},
     {{95, 95, 12, 10, 10}}, {{0, 1}, {10, 1}}},
    {"top lines: a left edge at x + 23 does not hurt", with({{0, HANDLER_PLAYER_SHIP, 100, 100, 0, 0}}), {},
     {{123, 95, 3, 10, 10}}, {{0, 0}, {10, 0}}},
    {"top lines: a left edge at x + 22 hurts", with({{0, HANDLER_PLAYER_SHIP, 100, 100, 0, 0}}), {},
     {{122, 95, 3, 10, 10}}, {{0, 1}, {10, 1}}},
    {"lower down x + 23 hurts", with({{0, HANDLER_PLAYER_SHIP, 100, 100, 0, 0}}), {}, {{123, 100, 3, 20, 10}},
     {{0, 1}, {10, 1}}},
    {"a harmless object before the enemy is marked",
     with({{0, HANDLER_PLAYER_SHIP, 100, 100, 0, 0}, {11, HARMLESS, 0, 0, 0, 0}, {12, ENEMY, 0, 0, 0, 0}}), {},
     {{105, 105, 4, 4, 11}, {110, 110, 4, 4, 12}}, {{0, 1}, {11, 1}, {12, 1}}},
    {"a harmless object after the enemy is not",
     with({{0, HANDLER_PLAYER_SHIP, 100, 100, 0, 0}, {11, HARMLESS, 0, 0, 0, 0}, {12, ENEMY, 0, 0, 0, 0}}), {},
     {{110, 110, 4, 4, 12}, {105, 105, 4, 4, 11}}, {{0, 1}, {11, 0}, {12, 1}}},
};

class Collision : public ObjectBench {};

// Before each call the loop rewrites all records and both lists, so no case depends on the one
// before it.
TEST_F(Collision, ThePassMarksHitsAsItsRulesSay) {
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.what);
        // Zeroes every record a long word at a time, which frees them all. Only the case's own
        // records are then taken, and every hit byte starts at 0.
        for (u32 i = 0; i < OBJECT_COUNT * ObjectRecord::SIZE; i += 4) mem_write32(record(0) + i, 0);
        for (const Box& b : c.records) {
            mem_write32(record(b.n), b.handler);
            mem_write16(record(b.n) + ObjectRecord::X, b.x);
            mem_write16(record(b.n) + ObjectRecord::Y, b.y);
            mem_write8(record(b.n) + ObjectRecord::BOX_W, b.w);
            mem_write8(record(b.n) + ObjectRecord::BOX_H, b.h);
            mem_write8(record(b.n) + ObjectRecord::SHOT_PROOF, b.shot_proof);
            mem_write8(record(b.n) + ObjectRecord::HIT, b.hit);
            mem_write16(record(b.n) + ObjectRecord::DAMAGE, b.damage);
        }
        // The ShotList begins with its entry count as a word. The entries follow at LIST_ENTRIES,
        // ShotEntry::SIZE apart, in the case's order.
        mem_write16(data(DATA_SHOT_LIST), static_cast<u16>(c.shots.size()));
        u32 e = data(DATA_SHOT_LIST) + LIST_ENTRIES;
        for (const Point& p : c.shots) {
            mem_write16(e + ShotEntry::X, p.x);
            mem_write16(e + ShotEntry::Y, p.y);
            // Owners are stored as the record's address plus OBJECT_A1_BIAS, the same form the
            // bench uses for a record in A1.
            mem_write32(e + ShotEntry::OWNER, record(p.owner) + OBJECT_A1_BIAS);
            e += ShotEntry::SIZE;
        }
        // The ThreatList has the same layout: a count word, then entries of ThreatEntry::SIZE.
        mem_write16(data(DATA_THREAT_LIST), static_cast<u16>(c.threats.size()));
        e = data(DATA_THREAT_LIST) + LIST_ENTRIES;
        for (const Threat& t : c.threats) {
            mem_write16(e + ThreatEntry::X, t.x);
            mem_write16(e + ThreatEntry::Y, t.y);
            mem_write8(e + ThreatEntry::W, t.w);
            mem_write8(e + ThreatEntry::H, t.h);
            mem_write32(e + ThreatEntry::OWNER, record(t.owner) + OBJECT_A1_BIAS);
            e += ThreatEntry::SIZE;
        }
        // Runs the collision pass once over both lists.
        call(0x104B6A);
        // Only the listed records are checked; SCOPED_TRACE names the case and the message names
        // the record.
        for (const Hit& h : c.expected) EXPECT_EQ(r8(h.n, ObjectRecord::HIT), h.hit) << "record " << h.n;
    }
}

}  // namespace
