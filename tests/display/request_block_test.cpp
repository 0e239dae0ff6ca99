// A display object's DisplayRequestBlock: size, set-up, fill, FCT ids,
// reset, and the PointerState's limits and record ring, on the real kernel
// (its csd file gives the limits).
#include <vector>

#include "tests/display/library_bench.h"

namespace {

constexpr u32 MEMORY = 0x213400;  // a block's memory, 700 bytes used
constexpr u32 MEMORY_SIZE = 700;
// The PointerState is laid out directly after the request block, so one allocation holds both.
constexpr u32 STATE = MEMORY + REQUEST_BLOCK_SIZE;
// The records start 228 bytes into the memory, after the block and its PointerState.
constexpr u32 RECORDS = MEMORY + 228;
constexpr u32 SET_UP = 0x11AA78, SIZE = 0x11AB1C, FILL = 0x11AB4C, RING = 0x11ABD0, NEXT_RECORD = 0x11AC0E;
constexpr u32 LIMITS = 0x11ACAA, RESET = 0x11A91E, FCT_IDS = 0x11A962;
// The all-ones result by which the routines report a failure in D0.
constexpr u32 FAILED = 0xFFFFFFFF;
constexpr u16 F_SETSYS = 0x27, F_SIGMASK = 0x57;

class RequestBlock : public DisplayLibraryBench {
protected:
    void SetUp() override {
        DisplayLibraryBench::SetUp();
        capacity(16);
        // The template bytes are all distinct (0x40, 0x41, …), so a copied byte shows where it
        // came from.
        for (u32 i = 0; i < POINTER_STATE_SIZE; i++) mem_write8(DATA_A6 + DATA_POINTER_TEMPLATE + i, 0x40 + i);
        // The 0xA5 fill marks every byte the routines under test leave alone.
        fill_memory(0xA5);
    }
    static void capacity(s16 n) { mem_write16(DATA_A6 + DATA_APP_QUEUE + QUEUE_CAPACITY, static_cast<u16>(n)); }
    static void fill_memory(u8 byte) {
        for (u32 i = 0; i < MEMORY_SIZE; i++) mem_write8(MEMORY + i, byte);
    }
    static std::vector<u8> bytes(u32 at, u32 n) { return std::vector<u8>(g_ram + at, g_ram + at + n); }
    static void put32(std::vector<u8>& v, u32 at, u32 value) {
        // Stores most significant byte first, the order mem_read32 reads back from guest memory.
        for (u32 i = 0; i < 4; i++) v[at + i] = static_cast<u8>(value >> (24 - 8 * i));
    }
    // F$SetSys answers `value` for system global 76.
    void global_is(u32 value) {
        answer(success([value] { D2 = value; }));
    }
};

TEST_F(RequestBlock, SizeFollowsTheFlagsAndTheQueueCapacity) {
    struct Case {
        u32 flags;
        s16 capacity;
        u32 size;
    };
    // Only bit 0x10 matters: without it the size is 94 whatever the capacity (0xEF has every other
    // bit). With it the size grows 26 bytes per unit of capacity: 254 at 0, 254 + 2 * 26 = 306 at
    // 2, 254 + 16 * 26 = 670 at 16.
    const Case cases[] = {{0x08, 16, 94}, {0xEF, 16, 94}, {0x00, 0, 94}, {0x10, 0, 254}, {0x10, 16, 670}, {0x18, 2, 306}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.flags << " " << c.capacity);
        capacity(c.capacity);
        call(SIZE, c.flags, 0);
        EXPECT_EQ(D0, c.size);
    }
}

TEST_F(RequestBlock, SetUpWithAPointerStateCopiesTheTemplateAndReadsTheLimits) {
    global_is(0x00012345);
    // D0 carries the path in its low word, D1 the flags; the stack holds the unused third argument
    // and the memory.
    call(SET_UP, 0x00AB0007, 0x10, {0xDEADBEEF, MEMORY});
    ASSERT_EQ(D0, MEMORY);

    std::vector<u8> block(REQUEST_BLOCK_SIZE, 0);
    block[2] = block[3] = block[4] = block[5] = 0xFF;
    // Only the low word of D0, 7, lands in the block; the 0xAB above it is dropped.
    block[9] = 7;
    put32(block, RB_POINTER_STATE, STATE);
    put32(block, RB_GAME_A6, DATA_A6);
    put32(block, RB_QUEUE_BUSY, DATA_A6 + DATA_QUEUE_BUSY);
    put32(block, RB_QUEUE_WRITER, 0x11B826);
    put32(block, RB_HEAD_WRITER, 0x11B892);
    // The owner is what F$SetSys answered for global 76 via global_is.
    put32(block, RB_OWNER, 0x00012345);
    EXPECT_EQ(bytes(MEMORY, REQUEST_BLOCK_SIZE), block);

    // The template but for the limits (0, 0)-(768, 480) from the csd file
    // and the ring: record 0, index 0, last index = the queue's capacity.
    std::vector<u8> state = bytes(DATA_A6 + DATA_POINTER_TEMPLATE, POINTER_STATE_SIZE);
    const u32 limits[] = {0, 0, 768, 480};
    for (u32 i = 0; i < 4; i++) put32(state, PS_MIN_X + 4 * i, limits[i]);
    put32(state, PS_RECORDS, RECORDS);
    // One 32-bit write sets the index word to 0 and the last index word after it to 16, the queue
    // capacity.
    put32(state, PS_RECORD_INDEX, 16);
    EXPECT_EQ(bytes(STATE, POINTER_STATE_SIZE), state);
    // Setting up the ring only stores its address; the 700 - 228 record bytes keep the fill.
    EXPECT_EQ(bytes(RECORDS, MEMORY_SIZE - 228), std::vector<u8>(MEMORY_SIZE - 228, 0xA5)) << "records untouched";

    // The third argument changes nothing.
    const std::vector<u8> first = bytes(MEMORY, MEMORY_SIZE);
    // Refilling restores the starting memory, so the second set-up can be compared byte for byte
    // with the first.
    fill_memory(0xA5);
    call(SET_UP, 0x00AB0007, 0x10, {0, MEMORY});
    EXPECT_EQ(bytes(MEMORY, MEMORY_SIZE), first);
}

TEST_F(RequestBlock, SetUpWithoutAPointerStateWritesNinetyFourBytes) {
    call(SET_UP, 7, 0x08, {0, MEMORY});
    ASSERT_EQ(D0, MEMORY);
    EXPECT_EQ(mem_read32(MEMORY + RB_POINTER_STATE), 0u);
    EXPECT_EQ(bytes(MEMORY + REQUEST_BLOCK_SIZE, MEMORY_SIZE - REQUEST_BLOCK_SIZE),
              std::vector<u8>(MEMORY_SIZE - REQUEST_BLOCK_SIZE, 0xA5));
    // Setting limits needs the PointerState that flags 0x08 did not ask for, so it fails with
    // 0x3408.
    call(LIMITS, MEMORY, 0, {0, 768, 480});
    EXPECT_EQ(D0, FAILED);
    EXPECT_EQ(guest_errno_value(), 0x3408u);

    // With no memory the set-up answers 0 rather than -1, setting errno 0x2A01.
    call(SET_UP, 7, 0x10, {0, 0});
    EXPECT_EQ(D0, 0u);
    EXPECT_EQ(guest_errno_value(), 0x2A01u);
}

TEST_F(RequestBlock, FillKeepsTheGlobalOrZeroForAFailedRead) {
    for (u32 global : {0x00002300u, FAILED}) {
        SCOPED_TRACE(global);
        // Clears answers left over from the previous pass, so global_is supplies the only one.
        answers_clear();
        global_is(global);
        call(FILL, MEMORY, 0x00AB0007);
        EXPECT_EQ(D0, 0u);
        EXPECT_EQ(mem_read16(MEMORY + RB_PATH), 7u);
        // A failed read (-1) stores 0 as the owner; any other value is kept as is.
        EXPECT_EQ(mem_read32(MEMORY + RB_OWNER), global == FAILED ? 0 : global);
        ASSERT_EQ(traps().size(), 1u);
        EXPECT_EQ(traps()[0].code, F_SETSYS);
        EXPECT_EQ(traps()[0].regs.d[0], 76u);
    }
    answers_clear();
    call(FILL, 0, 7);
    EXPECT_EQ(D0, FAILED);
    EXPECT_EQ(guest_errno_value(), 0x2A01u);
}

TEST_F(RequestBlock, LimitsAreSignedAndWrittenWithSignalsMasked) {
    struct Case {
        const char* what;
        u32 block;
        s32 x0, y0, x1, y1;
        u8 flags;  // the state's flag byte before (and after, but bit 7)
        bool accepted;
    };
    const Case cases[] = {
        {"x0 = x1", MEMORY, 5, 0, 5, 10, 0x00, false},
        {"y0 = y1", MEMORY, 0, 7, 10, 7, 0x00, false},
        {"x0 > x1", MEMORY, 11, 0, 10, 20, 0x00, false},
        {"no block", 0, 0, 0, 10, 10, 0x00, false},
        {"signed: -5 below 0", MEMORY, -5, -5, 0, 0, 0x41, true},
        {"bit 7 already set stays set", MEMORY, 0, 0, 768, 480, 0x81, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem_write32(MEMORY + RB_POINTER_STATE, STATE);
        mem_write8(STATE + PS_FLAGS_A, c.flags);
        // Distinct sentinel limits (0x1111, 0x2222, …) show that a refused call wrote nothing.
        for (u32 i = 0; i < 4; i++) mem_write32(STATE + PS_MIN_X + 4 * i, 0x1111 * (i + 1));
        call(LIMITS, c.block, static_cast<u32>(c.x0), {static_cast<u32>(c.y0), static_cast<u32>(c.x1),
                                                       static_cast<u32>(c.y1)});
        EXPECT_EQ(D0, c.accepted ? 0 : FAILED);
        // The flag byte must read the same afterwards in every case, including 0x81 with bit 7
        // already set.
        EXPECT_EQ(mem_read8(STATE + PS_FLAGS_A), c.flags);
        const s32 expected[] = {c.x0, c.y0, c.x1, c.y1};
        for (u32 i = 0; i < 4; i++)
            EXPECT_EQ(mem_read32(STATE + PS_MIN_X + 4 * i), c.accepted ? static_cast<u32>(expected[i]) : 0x1111 * (i + 1));
        if (!c.accepted) {
            EXPECT_EQ(guest_errno_value(), 0x2A01u);
            // A refused call returns before the signal mask is touched.
            EXPECT_TRUE(traps().empty());
            continue;
        }
        // An accepted call brackets the four writes between raising the signal mask (D1 = 1) and
        // lowering it again.
        ASSERT_EQ(traps().size(), 2u);
        EXPECT_EQ(traps()[0].code, F_SIGMASK);
        EXPECT_EQ(traps()[0].regs.d[1], 1u) << "raised";
        EXPECT_EQ(traps()[1].code, F_SIGMASK);
        EXPECT_EQ(traps()[1].regs.d[1] & 0xFFFF, 0xFFFFu) << "lowered";
    }
}

TEST_F(RequestBlock, RecordRingWrapsAfterItsLastIndex) {
    // The ring is record 0 at RECORDS, index 0 and last index 2.
    call(RING, STATE, 2, {RECORDS});
    EXPECT_EQ(D0, RECORDS);
    EXPECT_EQ(mem_read32(STATE + PS_RECORDS), RECORDS);
    EXPECT_EQ(mem_read16(STATE + PS_RECORD_INDEX), 0u);
    EXPECT_EQ(mem_read16(STATE + PS_RECORD_LAST), 2u);
    // Each call advances the index before returning its record, so the indices go 1, 2, then wrap
    // past the last index 2 to 0, then 1.
    for (u32 index : {1u, 2u, 0u, 1u}) {
        call(NEXT_RECORD, STATE, 0);
        EXPECT_EQ(D0, RECORDS + POINTER_EVENT_RECORD_SIZE * index);
        EXPECT_FALSE(g_cpu.z) << "the extension tests Z";
    }
    // A last index of -1 makes every step wrap back to record 0.
    call(RING, STATE, FAILED, {RECORDS});  // a last index of -1
    for (int i = 0; i < 3; i++) {
        call(NEXT_RECORD, STATE, 0);
        EXPECT_EQ(D0, RECORDS);
    }

    // No state, no ring: 0 with Z set.
    mem_write32(STATE + PS_RECORDS, 0);
    for (u32 state : {0u, STATE}) {
        call(NEXT_RECORD, state, 0);
        EXPECT_EQ(D0, 0u);
        EXPECT_TRUE(g_cpu.z);
    }
    // A ring set up without a state or without record 0 (which is stored
    // before it is tested).
    call(RING, 0, 2, {RECORDS});
    EXPECT_EQ(D0, 0u);
    EXPECT_EQ(guest_errno_value(), 0x2A01u);
    mem_write32(STATE + PS_RECORDS, RECORDS);
    // Clearing errno makes the next check belong to this call alone.
    mem_write32(DATA_A6 + DATA_ERRNO, 0);
    // A null record 0 still overwrites the RECORDS written just before, then is refused.
    call(RING, STATE, 2, {0});
    EXPECT_EQ(D0, 0u);
    EXPECT_EQ(guest_errno_value(), 0x2A01u);
    EXPECT_EQ(mem_read32(STATE + PS_RECORDS), 0u);
}

TEST_F(RequestBlock, ResetClearsTheExtensionsWordsUnlessItHoldsTheBlock) {
    for (bool held : {false, true}) {
        SCOPED_TRACE(held ? "held" : "let go");
        // Bytes 1, 2, 3, … are all non-zero and distinct, so any cleared byte shows.
        for (u32 i = 0; i < REQUEST_BLOCK_SIZE; i++) mem_write8(MEMORY + i, static_cast<u8>(i + 1));
        // Bit 0 of the second state byte decides: 0x03 has it set (held), 0xFE has it clear.
        mem_write8(MEMORY + RB_STATE + 1, held ? 0x03 : 0xFE);
        std::vector<u8> expected = bytes(MEMORY, REQUEST_BLOCK_SIZE);
        if (!held) {
            // Releasing clears the state word and the next and previous links, and no other bytes.
            for (u32 at : {RB_STATE, RB_STATE + 1}) expected[at] = 0;
            put32(expected, RB_NEXT, 0);
            put32(expected, RB_PREVIOUS, 0);
        }
        call(RESET, MEMORY, 0);
        EXPECT_EQ(D0, held ? FAILED : 0);
        if (held) {
            EXPECT_EQ(guest_errno_value(), 0x3300u);
        }
        EXPECT_EQ(bytes(MEMORY, REQUEST_BLOCK_SIZE), expected);
    }
    call(RESET, 0, 0);
    EXPECT_EQ(D0, FAILED);
    EXPECT_EQ(guest_errno_value(), 0x2A01u);
}

TEST_F(RequestBlock, FctIdsOfMinusOneAreRefused) {
    struct Case {
        u32 block, a, b;
        bool stored;
        // The trailing underscore keeps the field clear of the errno macro.
        u32 errno_;
    };
    const Case cases[] = {
        {MEMORY, FAILED, 3, false, 0x3301},     {MEMORY, 3, FAILED, false, 0x3301},
        {MEMORY, 0xFFFF, 3, true, 0},           {MEMORY, 0x12345678, 0x9ABCDEF0, true, 0},
        {0, 3, 4, false, 0x2A01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.block << " " << c.a << " " << c.b);
        // One write sets FCT A to 0x1111 and the word after it, FCT B, to 0x2222, so a refused
        // call visibly keeps both.
        mem_write32(MEMORY + RB_FCT_A, 0x11112222);
        mem_write32(DATA_A6 + DATA_ERRNO, 0);
        call(FCT_IDS, c.block, c.a, {c.b});
        EXPECT_EQ(D0, c.stored ? 0 : FAILED);
        EXPECT_EQ(guest_errno_value(), c.errno_);
        EXPECT_EQ(mem_read16(MEMORY + RB_FCT_A), c.stored ? c.a & 0xFFFF : 0x1111);
        EXPECT_EQ(mem_read16(MEMORY + RB_FCT_B), c.stored ? c.b & 0xFFFF : 0x2222);
    }
}

}  // namespace
