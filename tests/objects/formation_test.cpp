// Formations: the reader's writing of a FormationBlock into records 2
// onward (flyers, pairs and their companions, the table walk, the stream
// position, the spawner's own record), the FormationFlyer's looping path,
// threat, animation and draw, and the reader's limits (a count of 0, a
// formation past record 59).
#include "tests/fakes/fakes_interp.h"
#include "tests/objects/object_bench.h"

namespace {

// SetUp lays the eight probe tables from here and stores this address in the loaded-file table's
// second long; the reader hands them out in order, one table per flyer and two per pair.
constexpr u32 TABLES = 0x2E5002;  // the stage's animation tables, end to end
constexpr u32 STREAM = 0x2E8000;
// Every long of records 2 onward starts as CANARY, so a field that still reads it was never
// written by the reader.
constexpr u32 CANARY = 0xCAFEF00D;

// Each test starts with eight tables, the script pointer at STREAM, an object counter of 7, and
// records 2 to the end of the table filled with CANARY.
class Formations : public ObjectBench {
protected:
    void SetUp() override {
        ObjectBench::SetUp();
        at = STREAM;
        tables.clear();
        // Tables of 3, 1, 4, 2, 5, ... entries: each table's first entry.
        u32 table = TABLES;
        for (u32 i = 0; i < 8; i++) {
            // Worked: i = 0 gives 2 % 5 + 1 = 3 entries, i = 1 gives 5 % 5 + 1 = 1, i = 2 gives 4,
            // i = 3 gives 2 and i = 4 gives 5.
            const u32 entries = (i * 3 + 2) % 5 + 1;
            probe_table(table, entries);
            tables.push_back(table);
            // The next table begins past this one's entries and two more bytes, so the tables'
            // first entries are not evenly spaced and a wrong walk lands on a wrong address.
            table += entries * SpriteBankEntry::SIZE + 2;
        }
        mem_write32(data(DATA_LOADED_FILE_TABLE + 4), TABLES);
        mem_write32(data(DATA_SCRIPT_POINTER), STREAM);
        // The counter is preset to 7, and the first test checks that it still reads 7 after a
        // formation is written.
        mem_write16(data(DATA_OBJECT_COUNTER), 7);
        for (u32 n = 2; n < OBJECT_COUNT; n++)
            for (u32 i = 0; i < ObjectRecord::SIZE; i += 4) mem_write32(record(n) + i, CANARY);
        // The draw hook keeps A5 as it is at draw time, so the animation test can compare it with
        // the table plus the current frame offset.
        g_fake_ipol.on_draw = [this](u32) { drawn_entry = A5; };
    }
    // The stream's entries, from STREAM on.
    u32 at = STREAM;
    // put16 and put32 write at `at` and advance it, so the entries follow one another with no
    // gaps.
    void put16(u16 v) { mem_write16(at, v), at += 2; }
    void put32(u32 v) { mem_write32(at, v), at += 4; }
    // A flyer entry is 18 bytes: handler 4, dx 2, dy 2, box and position 4, end and frame 4, and
    // the frame timer 2.
    void flyer_entry(s16 dx, s16 dy, u16 position = 0x0400) {
        put32(HANDLER_FORMATION_FLYER);
        put16(static_cast<u16>(dx));
        put16(static_cast<u16>(dy));
        // The position word is also copied into RESTART: an entry with 0x0402 gives a RESTART of
        // 0x0402.
        put32(0x0A0B0000u | position);  // box 10 x 11, the path position
        put32(0x04100018);               // end 0x0410, frame 24
        put16(0x0204);                   // countdown 2, period 4
    }
    // A pair entry is 28 bytes and fills two records, a leader and then its companion, and takes
    // two tables.
    void pair_entry(u32 handler, s16 dx, s16 dy) {
        put32(handler);
        put16(static_cast<u16>(dx));
        put16(static_cast<u16>(dy));
        put32(0x1C1E0500);   // box 28 x 30, position 0x0500
        put32(0x0520000E);   // end 0x0520, frame 14
        put16(0x0306);
        put32(0x08140305);   // parameters 8 and 20, action countdown 3, period 5
        put16(0x0078);       // action offset
        put16(0x0003);       // strength 3
        put16(500);          // points
    }
    // The spawner in record n at x, y with `count` entries.
    void spawner(u32 n, u16 x, u16 y, u16 count) {
        const u32 r = make_record(n, HANDLER_FORMATION_SPAWNER, x, y);
        mem_write16(r + FormationSpawner::COUNT, count);
    }
    // A FormationFlyer in record n on the path of `steps` from `position`.
    void flyer(u32 n, u16 x, u16 y, u8 hit, u16 position, u16 end, u16 restart) {
        const u32 r = make_record(n, HANDLER_FORMATION_FLYER, x, y, 0x0A0B);
        mem_write16(r + PathMover::POSITION, position);
        mem_write16(r + PathMover::END, end);
        mem_write16(r + FormationFlyer::RESTART, restart);
        mem_write16(r + ObjectRecord::FRAME_TIMER, 0x0104);
        mem_write32(r + FormationFlyer::TABLE, tables[0]);
        mem_write8(r + ObjectRecord::HIT, hit);
        mem_write8(r + ObjectRecord::SHOT_PROOF, 1);
    }
    std::vector<u32> tables;
    u32 drawn_entry = 0;
};

TEST_F(Formations, AFlyerAPairAndAFlyerFillRecords2To5WithTheNextTables) {
    // 0xFFF0 is dy = -16, so the flyer's Y is 50 - 16 = 34.
    flyer_entry(-20, static_cast<s16>(0xFFF0));
    pair_entry(HANDLER_FORMATION_LEADER, 5, 6);
    flyer_entry(30, 40, 0x0402);
    // The spawner sits in record 10, but the members are still written from record 2 upward.
    spawner(10, 100, 50, 3);
    call_handler(10);
    // A1 is left at the record after the spawner's.
    EXPECT_EQ(A1, record(11));
    EXPECT_EQ(A3, data(DATA_SHOT_LIST) + LIST_ENTRIES) << "A3-A5 restored";
    EXPECT_EQ(A4, data(DATA_THREAT_LIST) + LIST_ENTRIES);
    EXPECT_EQ(r32(10, ObjectRecord::HANDLER), 0u) << "the spawner is freed";
    // 18 + 28 + 18: two flyer entries and one pair entry are read.
    EXPECT_EQ(mem_read32(data(DATA_SCRIPT_POINTER)), STREAM + 18 + 28 + 18);
    EXPECT_EQ(mem_read16(data(DATA_OBJECT_COUNTER)), 7) << "the launcher's +1 stays";
    // Record 2: the first flyer, at (100 - 20, 50 - 16).
    EXPECT_EQ(r32(2, ObjectRecord::HANDLER), HANDLER_FORMATION_FLYER);
    EXPECT_EQ(r16(2, ObjectRecord::X), 80);
    EXPECT_EQ(r16(2, ObjectRecord::Y), 34);
    // The box bytes and the position word are copied as one long, unchanged.
    EXPECT_EQ(r32(2, ObjectRecord::BOX_W), 0x0A0B0400u);
    EXPECT_EQ(r32(2, PathMover::END), 0x04100018u);
    EXPECT_EQ(r16(2, ObjectRecord::FRAME_TIMER), 0x0204);
    EXPECT_EQ(r16(2, FormationFlyer::RESTART), 0x0400);
    EXPECT_EQ(r32(2, FormationFlyer::TABLE), tables[0]);
    EXPECT_EQ(r32(2, 24), CANARY) << "+24 to +29 not written";
    EXPECT_EQ(r16(2, 28), CANARY >> 16);
    EXPECT_EQ(r16(2, ObjectRecord::HIT), 0x0001) << "shot-proof";
    // Records 3 and 4: the pair.
    EXPECT_EQ(r32(3, ObjectRecord::HANDLER), HANDLER_FORMATION_LEADER);
    // 100 + 5 and 50 + 6, the pair's offsets added to the spawner's position.
    EXPECT_EQ(r16(3, ObjectRecord::X), 105);
    EXPECT_EQ(r16(3, ObjectRecord::Y), 56);
    EXPECT_EQ(r32(3, ObjectRecord::BOX_W), 0x1C1E0500u);
    EXPECT_EQ(r32(3, PathMover::END), 0x0520000Eu);
    EXPECT_EQ(r16(3, ObjectRecord::FRAME_TIMER), 0x0306);
    EXPECT_EQ(r16(3, FormationFlyer::RESTART), 0x0500);
    // The leader takes tables[1], the table after the first flyer's.
    EXPECT_EQ(r32(3, FormationFlyer::TABLE), tables[1]);
    EXPECT_EQ(r32(3, FormationLeader::ACTION_WORD), 0x08140305u);
    EXPECT_EQ(r16(3, FormationLeader::ACTION_OFFSET), 0x0078);
    EXPECT_EQ(r16(3, ObjectRecord::HIT), 0);
    // The companion gets an X long of 0, its strength at +10, the next table (tables[2]) as its
    // wreck table, and a HIT word of 0xFFFF.
    EXPECT_EQ(r32(4, ObjectRecord::HANDLER), HANDLER_COMPANION);
    EXPECT_EQ(r32(4, ObjectRecord::X), 0u);
    EXPECT_EQ(r16(4, 8), 0);
    EXPECT_EQ(r16(4, 10), 3) << "the strength";
    EXPECT_EQ(r32(4, CompanionRecord::WRECK_TABLE), tables[2]);
    EXPECT_EQ(r16(4, CompanionRecord::BLAST_TIMER), 0x0303);
    EXPECT_EQ(r16(4, CompanionRecord::POINTS), 500);
    EXPECT_EQ(r16(4, 20), 0);
    EXPECT_EQ(r16(4, 22), CANARY & 0xFFFF) << "+22 to +29 not written";
    EXPECT_EQ(r32(4, 24), CANARY);
    EXPECT_EQ(r16(4, ObjectRecord::HIT), 0xFFFF);
    // Record 5: the second flyer, the fourth table.
    EXPECT_EQ(r32(5, ObjectRecord::HANDLER), HANDLER_FORMATION_FLYER);
    EXPECT_EQ(r16(5, ObjectRecord::X), 130);
    EXPECT_EQ(r16(5, FormationFlyer::RESTART), 0x0402);
    // tables[3]: the pair used two tables, so the second flyer gets the fourth.
    EXPECT_EQ(r32(5, FormationFlyer::TABLE), tables[3]);
    // Only three entries are read, so record 6 keeps its canary.
    EXPECT_EQ(r32(6, ObjectRecord::HANDLER), CANARY);
    // The companion's handler passes over it.
    call_handler(4);
    EXPECT_EQ(A1, record(5));
    EXPECT_EQ(erase_end, mem_read32(data(DATA_ERASE_WRITE)));
}

// The spawner in record 3 lies inside its own formation. The second flyer is written there (X 100
// + 10), and the spawner is freed afterwards, which clears that member's handler.
TEST_F(Formations, ASpawnerInsideItsFormationFreesTheMemberWrittenThere) {
    flyer_entry(0, 0);
    flyer_entry(10, 0);
    spawner(3, 100, 50, 2);
    call_handler(3);
    EXPECT_EQ(r32(2, ObjectRecord::HANDLER), HANDLER_FORMATION_FLYER);
    EXPECT_EQ(r32(3, ObjectRecord::HANDLER), 0u);
    EXPECT_EQ(r16(3, ObjectRecord::X), 110) << "written, then freed";
    EXPECT_EQ(A1, record(4));
}

// A count of 0 leaves the script pointer and record 2 untouched and writes nothing past the table,
// but the spawner is still freed.
TEST_F(Formations, ACountOfZeroReadsNoEntry) {
    flyer_entry(0, 0);
    spawner(10, 100, 50, 0);
    guard_beyond_table();
    call_handler(10);
    EXPECT_EQ(mem_read32(data(DATA_SCRIPT_POINTER)), STREAM);
    EXPECT_EQ(r32(2, ObjectRecord::HANDLER), CANARY);
    EXPECT_EQ(r32(10, ObjectRecord::HANDLER), 0u);
    EXPECT_TRUE(beyond_table_intact());
}

// The spawner sits in record 1, so the members start at record 2 and go no further than record 59.
// A pair is written only when both of its records fit. With 57 flyers (records 2 to 58), neither
// the leader nor the companion is written.
TEST_F(Formations, EntriesPastRecord59AreReadButNotWritten) {
    struct Case {
        const char* what;
        u32 flyers;  // then a pair
        u32 last_written;
    } cases[] = {{"58 flyers fill records 2-59; the pair after them is read", 58, 59},
                 {"57 flyers, then a pair whose companion would be record 60", 57, 58},
                 {"56 flyers and a pair fill the table", 56, 59}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp runs again for each case, so the canaries and `at` are fresh.
        SetUp();
        for (u32 i = 0; i < c.flyers; i++) flyer_entry(static_cast<s16>(i), 0);
        pair_entry(HANDLER_FORMATION_LEADER, 0, 0);
        flyer_entry(0, 0);
        // The count covers the flyers, the pair and the trailing flyer, so every entry is read
        // even when none of it can be written.
        spawner(1, 100, 50, static_cast<u16>(c.flyers + 2));
        guard_beyond_table();
        call_handler(1);
        EXPECT_EQ(mem_read32(data(DATA_SCRIPT_POINTER)), at) << "the whole block read";
        EXPECT_TRUE(beyond_table_intact());
        for (u32 n = 2; n < OBJECT_COUNT; n++)
            EXPECT_EQ(r32(n, ObjectRecord::HANDLER) == CANARY, n > c.last_written) << n;
    }
}

TEST_F(Formations, AFlyerLapsItsPathInFourStepsAndDrawsEveryFrame) {
    const s8 dx[4] = {1, 2, 4, 8};
    for (u32 i = 0; i < 4; i++) {
        // A step is two bytes: dx at the even byte and dy = 1 at the odd byte.
        mem_write8(PATH_TABLE + 0x0100 + 2 * i, static_cast<u8>(dx[i]));
        mem_write8(PATH_TABLE + 0x0101 + 2 * i, 1);
    }
    mem_write16(PATH_TABLE + 0x0108, 0x7F7F);  // the step at the end: never taken
    // The path runs from 0x0100 to END 0x0108 and restarts at 0x0100.
    flyer(5, 100, 50, 0, 0x0100, 0x0108, 0x0100);
    std::vector<u16> xs, positions;
    for (int f = 0; f < 6; f++) {
        call_handler(5);
        EXPECT_EQ(A1, record(6));
        xs.push_back(r16(5, ObjectRecord::X));
        positions.push_back(r16(5, PathMover::POSITION));
    }
    // Worked: 100 + 1 + 2 + 4 + 8 = 115 at position 0x108. On the fifth frame the position is at
    // END, so it restarts at 0x0100 and takes dx 1 (116), then dx 2 (118).
    EXPECT_EQ(xs, (std::vector<u16>{101, 103, 107, 115, 116, 118}));
    EXPECT_EQ(positions, (std::vector<u16>{0x102, 0x104, 0x106, 0x108, 0x102, 0x104}));
    // Six frames of dy 1: 50 + 6.
    EXPECT_EQ(r16(5, ObjectRecord::Y), 56);
}

TEST_F(Formations, OnlyANegativeHitByteKeepsAFlyerOutOfTheThreatList) {
    // Of the three hit bytes, only 0xF6, whose sign bit is set, keeps the flyer out of the threat
    // list. All three are drawn.
    for (u8 hit : {0x00, 0x05, 0xF6}) {
        SCOPED_TRACE(hit);
        flyer(5, 100, 50, hit, 0x0400, 0x0402, 0x0400);
        call_handler(5);
        // The number of threat entries between the start of the list and threat_end.
        const u32 threats = (threat_end - (data(DATA_THREAT_LIST) + LIST_ENTRIES)) / ThreatEntry::SIZE;
        EXPECT_EQ(threats, hit == 0xF6 ? 0u : 1u);
        EXPECT_NE(erase_end, mem_read32(data(DATA_ERASE_WRITE))) << "drawn";
    }
}

TEST_F(Formations, AFlyerAnimatesEveryPeriodWithoutStillFrames) {
    flyer(5, 100, 50, 0, 0x0400, 0x0402, 0x0400);  // table 0: three entries, length 36
    std::vector<u16> frames;
    // Worked: the countdown of 1 runs out on the first frame, so the frame advances to 12 and the
    // countdown reloads to the period of 4. After 12, 24 and then 36, the frame wraps to 0 at the
    // table's length.
    for (int f = 0; f < 10; f++) {
        call_handler(5);
        frames.push_back(r16(5, ObjectRecord::FRAME));
        EXPECT_EQ(drawn_entry, tables[0] + frames.back());
    }
    EXPECT_EQ(frames, (std::vector<u16>{12, 12, 12, 12, 24, 24, 24, 24, 0, 0}));
    // A countdown byte of 0 wraps to 255 when it is decremented, so the frame does not advance.
    mem_write8(record(5) + ObjectRecord::FRAME_TIMER, 0);
    call_handler(5);
    EXPECT_EQ(r8(5, ObjectRecord::FRAME_TIMER), 255) << "a countdown of 0 runs 256 frames";
    EXPECT_EQ(r16(5, ObjectRecord::FRAME), 0);
}

}  // namespace
