// The object table's passes on the bench: the handler pass with probe
// handlers (interpreted loaded code, as most of the game's handlers are
// until translated), the erase pass, the free-record search and the kill.
#include "tests/fakes/fakes.h"
#include "tests/objects/object_bench.h"

namespace {

class Passes : public ObjectBench {
protected:
    // Each list starts with its count word, which these helpers read.
    u16 shot_count() { return static_cast<u16>(mem_read16(data(DATA_SHOT_LIST))); }
    u16 threat_count() { return static_cast<u16>(mem_read16(data(DATA_THREAT_LIST))); }
    u16 erase_count(u32 list) { return static_cast<u16>(mem_read16(list)); }
    // The probe handler's call count and order stamp, read from offsets 16 and 18 of its record.
    u16 calls(u32 n) { return r16(n, 16); }
    u16 sequence(u32 n) { return r16(n, 18); }
};

TEST_F(Passes, AFrameWithoutLiveRecordsCountsNothing) {
    // With no live record the pass appends nothing. Running three frames lets both erase lists,
    // the one written and the spare, be seen empty.
    for (int f = 0; f < 3; f++) frame();
    EXPECT_EQ(shot_count(), 0);
    EXPECT_EQ(threat_count(), 0);
    EXPECT_EQ(erase_count(mem_read32(data(DATA_ERASE_LIST))), 0);
    EXPECT_EQ(erase_count(mem_read32(data(DATA_ERASE_LIST_SPARE))), 0);
    EXPECT_TRUE(painted(PLANE_A).empty() && painted(PLANE_B).empty());
}

TEST_F(Passes, HandlersRunInTableOrderAndFillTheLists) {
    // Threat flags on 0, 7 and 59 and shot flags on 3 and 7 give 3 threats and 2 shots, appended
    // in table order. The stamps show that record 59, the last, runs after the others.
    make_probe(0, PROBE_THREAT, 10, 20, 3, 4);
    make_probe(3, PROBE_SHOT, 30, 40);
    make_probe(7, PROBE_THREAT | PROBE_SHOT, 50, 60, 5, 6);
    make_probe(59, PROBE_THREAT, 70, 80, 7, 8);
    frame();
    EXPECT_LT(sequence(0), sequence(3));
    EXPECT_LT(sequence(3), sequence(7));
    EXPECT_LT(sequence(7), sequence(59));
    ASSERT_EQ(threat_count(), 3);
    ASSERT_EQ(shot_count(), 2);
    const u32 threats = data(DATA_THREAT_LIST) + LIST_ENTRIES, shots = data(DATA_SHOT_LIST) + LIST_ENTRIES;
    const u32 owners[] = {0, 7, 59};
    for (u32 i = 0; i < 3; i++) {
        const u32 e = threats + i * ThreatEntry::SIZE, n = owners[i];
        // The entry's first long equals the record's x and y read together as one long.
        EXPECT_EQ(mem_read32(e + ThreatEntry::X), r32(n, ObjectRecord::X));
        EXPECT_EQ(mem_read16(e + ThreatEntry::W), r16(n, ObjectRecord::BOX_W));
        EXPECT_EQ(mem_read32(e + ThreatEntry::OWNER), record(n) + OBJECT_A1_BIAS);
    }
    EXPECT_EQ(mem_read32(shots + ShotEntry::X), r32(3, ObjectRecord::X));
    EXPECT_EQ(mem_read32(shots + ShotEntry::SIZE + ShotEntry::OWNER), record(7) + OBJECT_A1_BIAS);
}

TEST_F(Passes, AHandlerThatFreesItsRecordHandsOnToTheNextRecord) {
    // Record 4 appends its threat and then frees itself, yet the pass still reaches record 5 in
    // this frame, so both threats count.
    make_probe(4, PROBE_FREE | PROBE_THREAT, 1, 1);
    make_probe(5, PROBE_THREAT, 2, 2);
    frame();
    EXPECT_EQ(r32(4, ObjectRecord::HANDLER), 0u);
    EXPECT_EQ(calls(5), 1);
    EXPECT_EQ(threat_count(), 2);
    frame();
    EXPECT_EQ(calls(4), 1) << "a freed record does not run";
    EXPECT_EQ(calls(5), 2);
}

TEST_F(Passes, ARecordCreatedInALaterSlotRunsThisFrameInAnEarlierOneTheNext) {
    struct Case {
        u32 spawner, spawned;
        u16 calls_first_frame;
    } cases[] = {{2, 3, 1}, {6, 2, 0}};
    // From record 2, spawning into record 3 runs the new handler later in this same pass. From
    // record 6, spawning into record 2 lands behind the pass, so the new record waits a frame.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spawner);
        // Clearing every handler lets each case start from an empty table.
        for (u32 n = 0; n < OBJECT_COUNT; n++) mem_write32(record(n), 0);
        make_probe(c.spawner, PROBE_SPAWN, 0, 0, 0, 0, handler_offset(PROBE_HANDLER));
        frame();
        ASSERT_EQ(r32(c.spawned, ObjectRecord::HANDLER), handler_offset(PROBE_HANDLER));
        EXPECT_EQ(calls(c.spawned), c.calls_first_frame);
        mem_write16(record(c.spawner) + 10, 0);  // no more spawning
        frame();
        EXPECT_EQ(calls(c.spawned), c.calls_first_frame + 1);
    }
}

TEST_F(Passes, TheListsHoldSixtyThreatsAndEighteenShots) {
    // Every record is a threat. Those with n a multiple of 3 below 54 (0, 3, ..., 51) are also
    // shots, 18 of them, so both lists fill exactly.
    for (u32 n = 0; n < OBJECT_COUNT; n++)
        make_probe(n, n % 3 == 0 && n < 54 ? PROBE_THREAT | PROBE_SHOT : PROBE_THREAT, static_cast<u16>(n), 1);
    const u32 after_threats = data(DATA_THREAT_LIST) + LIST_ENTRIES + THREAT_ENTRIES * ThreatEntry::SIZE;
    // A guard word just past the sixtieth ThreatEntry, which must survive a full list.
    mem_write16(after_threats, 0xC5C5);
    frame();
    EXPECT_EQ(threat_count(), 60);
    EXPECT_EQ(shot_count(), 18);
    EXPECT_EQ(mem_read32(data(DATA_THREAT_LIST) + LIST_ENTRIES + 59 * ThreatEntry::SIZE + ThreatEntry::OWNER),
              record(59) + OBJECT_A1_BIAS);
    EXPECT_EQ(mem_read16(after_threats), 0xC5C5);
}

TEST_F(Passes, DrawsAreErasedWhenTheirPlaneIsDrawnAgainWithZeroFillRegisters) {
    make_probe(9, PROBE_DRAW, 101, 50);  // an odd destination
    frame();
    const u32 first = draw_plane();
    EXPECT_EQ(pixel(first, 101, 50), 90);
    EXPECT_EQ(pixel(first, 102, 51), 90);
    EXPECT_EQ(pixel(first, 100, 50), 0);
    const u32 list = mem_read32(data(DATA_ERASE_LIST));
    ASSERT_EQ(erase_count(list), 1);
    // After the count word, each erase entry is an address long and a routine long, 8 bytes in
    // all. The address of the draw at the odd x 101 is rounded down to the even column 100.
    EXPECT_EQ(mem_read32(list + 2), first + 50 * PLANE_LINE_BYTES + 100) << "the even base";
    EXPECT_EQ(mem_read32(list + 6), PROBE_ERASE);

    mem_write16(record(9) + ObjectRecord::X, 40);
    frame();  // the other plane
    EXPECT_EQ(pixel(first, 101, 50), 90) << "not erased yet";
    // Spy erases in the list this frame replays: each must see D0-D6 and
    // A3-A5 zero, whatever they held.
    const u32 replayed = mem_read32(data(DATA_ERASE_LIST_SPARE));
    ASSERT_EQ(erase_count(replayed), 1);
    const u32 spies[] = {first + 200 * PLANE_LINE_BYTES, first + 210 * PLANE_LINE_BYTES};
    for (u32 i = 0; i < 2; i++) {
        // The spies follow the real entry at 8 bytes each, which is why the count is set to 3.
        mem_write32(replayed + 2 + 8 * (1 + i), spies[i]);
        mem_write32(replayed + 6 + 8 * (1 + i), SPY_ERASE);
        for (u32 b = 0; b < 40; b++) mem_write8(spies[i] + b, 0xEE);
    }
    mem_write16(replayed, 3);
    // Registers are filled with 0x5A5A5A5A so that any register not zeroed before the replay would
    // write that pattern.
    for (int n = 0; n < 7; n++) g_cpu.d[n] = 0x5A5A5A5A;
    A3 = A4 = A5 = 0x5A5A5A5A;
    frame();
    // The third frame draws into the first plane again and replays its list: the old draw at 101
    // is cleared and the new one at 40 is painted.
    EXPECT_EQ(draw_plane(), first);
    EXPECT_EQ(pixel(first, 101, 50), 0);
    EXPECT_EQ(pixel(first, 102, 51), 0);
    EXPECT_EQ(pixel(first, 40, 50), 90);
    for (u32 spy : spies)
        for (u32 b = 0; b < 40; b++) ASSERT_EQ(mem_read8(spy + b), 0) << "fill register byte " << b;
    EXPECT_EQ(erase_count(replayed), 1) << "refilled by this frame's draw";
    EXPECT_TRUE(guards_intact());
}

TEST_F(Passes, TheLifeLostStepRunsEveryFrameWhileTheCountdownLasts) {
    // The step stops the sound output through its far-call slot when the
    // countdown runs out: here the slot leads to ADDQ.W #1,(STOPS).L; RTS.
    constexpr u32 STUB = STACK_TOP + 0x100, STOPS = STUB + 0x10;
    // 0x4EF9 is the 68000's JMP to an absolute long address, so the far-call slot at data(-9668)
    // jumps to STUB, whose ADDQ counts each stop in STOPS.
    mem_write16(data(-9668), 0x4EF9);
    mem_write32(data(-9668) + 2, STUB);
    mem_write16(STUB, 0x5279);
    mem_write32(STUB + 2, STOPS);
    mem_write16(STUB + 6, 0x4E75);
    mem_write16(STOPS, 0);
    mem_write16(data(DATA_LIVES), 2);
    // Called after writing the stub's instructions, as load_object_code does after loading code.
    cpu_guest_code_changed();
    make_probe(0, 0);
    // Countdown 2: the first frame takes it to 1, and the second takes it to 0, stopping the sound
    // and taking a life (2 to 1). The third leaves it at 0 and repeats neither, while record 0
    // runs in all three frames.
    mem_write16(data(DATA_COUNTDOWN), 2);
    const u16 expected[] = {1, 0, 0};
    for (u16 want : expected) {
        frame();
        EXPECT_EQ(mem_read16(data(DATA_COUNTDOWN)), want);
    }
    EXPECT_EQ(calls(0), 3);
    EXPECT_EQ(mem_read16(STOPS), 1) << "the sound stopped once, as the countdown reached 0";
    EXPECT_EQ(mem_read16(data(DATA_LIVES)), 1);
}

// The ShotList behind record 59 starts with a zero long when it is empty:
// a search that looked at it would take it for a free record 60.
TEST_F(Passes, TheFreeRecordSearchStopsAtTheTablesEnd) {
    struct Case {
        const char* what;
        u32 occupied_to;  // records 2 to this one live
        u32 found;        // record found, 60 = none
        bool empty_shot_list;
    } cases[] = {{"record 2 free", 1, 2, false},
                 {"records 2-4 live", 4, 5, false},
                 {"only 59 free", 58, 59, false},
                 {"full", 59, 60, false},
                 {"full, an empty ShotList behind it", 59, 60, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Records 0 and 1 are left free, yet the full cases still report none, so the search does
        // not wrap from the table's end back to them.
        for (u32 n = 0; n < OBJECT_COUNT; n++) mem_write32(record(n), n >= 2 && n <= c.occupied_to ? TAKEN : 0);
        guard_beyond_table();
        if (c.empty_shot_list) mem_write32(data(DATA_SHOT_LIST), 0);  // count 0 and the first entry's x
        // The search starts from the record DATA_FREE_SLOT holds and writes the record it finds
        // back there.
        mem_write32(data(DATA_FREE_SLOT), record(2));
        for (int search = 0; search < 2; search++) {  // two searches without filling: the same record
            // On success the search leaves the record in A4 with Z clear. With none free it leaves
            // A4 0 and Z set, and DATA_FREE_SLOT untouched. Two runs without filling the record
            // find the same one.
            call(0x104D26);
            if (c.found < OBJECT_COUNT) {
                EXPECT_EQ(A4, record(c.found));
                EXPECT_EQ(mem_read32(data(DATA_FREE_SLOT)), record(c.found));
                EXPECT_FALSE(g_cpu.z);
            } else {
                EXPECT_EQ(A4, 0u);
                EXPECT_TRUE(g_cpu.z);
                EXPECT_EQ(mem_read32(data(DATA_FREE_SLOT)), record(2)) << "free_slot kept";
            }
        }
        if (c.empty_shot_list) {
            EXPECT_EQ(mem_read32(data(DATA_SHOT_LIST)), 0u);
            // Puts the guard bytes back over the count so that beyond_table_intact checks the
            // whole region.
            mem_write32(data(DATA_SHOT_LIST), GUARD * 0x01010101u);
        }
        EXPECT_TRUE(beyond_table_intact());
    }
}

TEST_F(Passes, KillMakesTheDyingStateAndAsksForTheExplosionUnlessALouderSoundHolds) {
    struct Case {
        s16 priority;
        bool sound;
    } cases[] = {{3, false}, {4, true}, {100, true}, {-1, false}};
    // Priorities 4 and 100 get the request: sound 2, event state 4 and timer 25. Priorities 3 and
    // -1 leave all three as they were.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.priority);
        make_probe(5, 0, 7, 9, 4, 4);
        mem_write16(data(DATA_EVENT_STATE), static_cast<u16>(c.priority));
        mem_write16(data(DATA_EVENT_TIMER), 1);
        mem_write32(data(DATA_SOUND_REQUEST), 0);
        // The routine takes the record in A1 with OBJECT_A1_BIAS added, as the handlers pass it,
        // and returns A1 unchanged.
        A1 = record(5) + OBJECT_A1_BIAS;
        call(0x1051BA);
        EXPECT_EQ(A1, record(5) + OBJECT_A1_BIAS);
        EXPECT_EQ(r32(5, ObjectRecord::HANDLER), HANDLER_DYING);
        // The kill sets the box long to 2 and HIT to 0xFFFF. It keeps x 7 and y 9, read together
        // as 0x00070009.
        EXPECT_EQ(r32(5, ObjectRecord::BOX_W), 2u);
        EXPECT_EQ(r16(5, ObjectRecord::HIT), 0xFFFF);
        EXPECT_EQ(r32(5, ObjectRecord::X), 0x00070009u);
        EXPECT_EQ(mem_read32(data(DATA_SOUND_REQUEST)), c.sound ? 2u : 0u);
        EXPECT_EQ(static_cast<s16>(mem_read16(data(DATA_EVENT_STATE))), c.sound ? 4 : c.priority);
        EXPECT_EQ(mem_read16(data(DATA_EVENT_TIMER)), c.sound ? 25 : 1);
    }
}

}  // namespace
