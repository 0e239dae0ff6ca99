// The C library's heap as translated code over a fake kernel's memory
// arena, on the main module's copy and on the intro player's: the edge
// cases, the refused sizes, a resize without room, and a seeded random run,
// each step followed by a check of the heap's structure.
#include <algorithm>
#include <map>
#include <random>
#include <utility>
#include <vector>

#include "tests/guest/heap_structure.h"
#include "tests/guest/library_fixture.h"

namespace {

using Blocks = HeapBlocks;

class Heap : public LibraryFixture, public ::testing::WithParamInterface<const LibraryModule*> {
protected:
    const LibraryModule& lib = *GetParam();

    void SetUp() override {
        LibraryFixture::SetUp();
        lib.prepare(A6);
    }

    // The module's public routines; each call runs twice (straight and resumed).
    u32 malloc_(u32 n) { return result_of(lib.malloc, n, 0x1D1D1D1D); }
    void free_(u32 p) { call(lib.free, p, 0x1D1D1D1D); }
    u32 realloc_(u32 p, u32 n) { return result_of(lib.realloc, p, n); }
    u32 calloc_(u32 c, u32 z) { return result_of(lib.calloc, c, z); }

    u32 base() const { return A6 + lib.base; }

    Blocks free_list() const { return heap_free_list(lib, A6); }
    Blocks chunk_list() const { return heap_chunk_list(lib, A6); }

    // The heap's structure, and the chunks exactly what the system granted.
    void check_structure() {
        u32 chunk_bytes = 0, granted_bytes = 0;
        check_heap_structure(lib, A6, &chunk_bytes);
        if (HasFatalFailure() || word(lib.rover) == 0) return;
        for (const auto& [start, length] : g_services.granted) granted_bytes += length;
        EXPECT_EQ(chunk_bytes, granted_bytes) << "chunks and granted memory differ";
    }

    // A picture of everything the heap owns, to show that a call changed nothing.
    std::vector<u32> heap_picture() {
        std::vector<u32> picture;
        for (s32 w : {lib.min_request, lib.threshold, lib.base, lib.chunks,
                      lib.rover, lib.granule})
            picture.push_back(word(w));
        for (u32 a = ARENA; a < ARENA + 0x4000; a += 4) picture.push_back(mem_read32(a));
        picture.push_back(static_cast<u32>(g_services.requests));
        picture.push_back(static_cast<u32>(g_services.returns));
        return picture;
    }

    u32 units_of(u32 m) const { return mem_read32(m - 4); }

    void fill(u32 m, u32 bytes, u8 pattern) {
        for (u32 i = 0; i < bytes; i++) mem_write8(m + i, static_cast<u8>(pattern + i));
    }
    bool filled(u32 m, u32 bytes, u8 pattern) const {
        for (u32 i = 0; i < bytes; i++)
            if (mem_read8(m + i) != static_cast<u8>(pattern + i)) return false;
        return true;
    }
};

INSTANTIATE_TEST_SUITE_P(BothModules, Heap, ::testing::ValuesIn(LIBRARY_MODULES), LibraryModuleName());

TEST_P(Heap, UnitsAndSystemRequests) {
    EXPECT_EQ(malloc_(0), 0u);
    EXPECT_EQ(g_services.requests, 0);

    // 1 to 8 bytes take 2 units, 9 take 3; the first request is
    // max(units + 1, minimum) units, later fitting blocks request nothing.
    g_services.system_global = 0;  // the granule stays
    struct Case {
        u32 bytes, units;
    };
    const Case cases[] = {{1, 2}, {8, 2}, {9, 3}, {40, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        u32 m = malloc_(c.bytes);
        ASSERT_NE(m, 0u);
        EXPECT_EQ(mem_read32(m - 8), HEAP_BLOCK_MAGIC);
        EXPECT_EQ(units_of(m), c.units);
        check_structure();
    }
    EXPECT_EQ(g_services.requests, 1);
    EXPECT_EQ(g_services.granted.begin()->second, GRANULE * 8);
    EXPECT_EQ(word(lib.min_request), GRANULE);
    EXPECT_EQ(word(lib.threshold), GRANULE);

    // Larger than the minimum: units + 1 (the kernel rounds to 16 bytes).
    // The new chunk lies right above the first one: the two are joined.
    malloc_(1000);  // 126 units
    EXPECT_EQ(g_services.requests, 2);
    EXPECT_EQ(g_services.last_request, 127u * 8);
    EXPECT_EQ(chunk_list(), (Blocks{{ARENA, GRANULE + 128}}));
    check_structure();
}

TEST_P(Heap, ReleasingTheLastBlockEmptiesTheChunkList) {
    u32 a = malloc_(8), b = malloc_(20);
    free_(a);
    EXPECT_EQ(g_services.returns, 0) << "a chunk that still holds a block stays";
    EXPECT_EQ(chunk_list().size(), 1u);
    check_structure();
    free_(b);
    EXPECT_EQ(g_services.returns, 1);
    EXPECT_TRUE(chunk_list().empty());
    EXPECT_TRUE(free_list().empty());
    EXPECT_EQ(word(lib.rover), base());
    EXPECT_TRUE(g_services.granted.empty());
}

TEST_P(Heap, ForeignOddRepeatedAndNullReleasesChangeNothing) {
    u32 a = malloc_(40);
    malloc_(40);
    free_(a);
    const u32 outside = 0x240000;  // a check value, but in no chunk
    mem_write32(outside, HEAP_BLOCK_MAGIC);
    mem_write32(outside + 4, 4);
    watch(outside, outside + 0x40);
    const std::vector<u32> before = heap_picture();
    for (u32 m : {0u, a, a + 1, a + 8, outside + 8}) {
        SCOPED_TRACE(m);
        free_(m);
        EXPECT_EQ(heap_picture(), before);
    }
    EXPECT_EQ(realloc_(a + 1, 10), 0u);
    EXPECT_EQ(realloc_(a, 10), 0u);  // released: no check value any more
    EXPECT_EQ(heap_picture(), before);
}

TEST_P(Heap, ReleaseBeforeAnyAllocationDoesNothing) {
    mem_write32(ARENA, HEAP_BLOCK_MAGIC);
    mem_write32(ARENA + 4, 2);
    free_(ARENA + 8);
    EXPECT_EQ(word(lib.rover), 0u);
}

TEST_P(Heap, ResizeOfNullShrinkGrowInPlaceAndMove) {
    u32 m = realloc_(0, 50);  // allocates: 8 units
    ASSERT_NE(m, 0u);
    EXPECT_EQ(units_of(m), 8u);
    fill(m, 50, 0x10);

    // Shrink: the tail is released.
    EXPECT_EQ(realloc_(m, 20), m);
    EXPECT_EQ(units_of(m), 4u);
    EXPECT_TRUE(filled(m, 20, 0x10));
    EXPECT_EQ(free_list().back(), std::make_pair(m + 24, 4u));
    check_structure();

    // Grow into the free block right behind (the freed tail).
    EXPECT_EQ(realloc_(m, 50), m);
    EXPECT_EQ(units_of(m), 8u);
    EXPECT_TRUE(filled(m, 20, 0x10));
    check_structure();

    // Nothing free behind m: it moves, header copied and size set anew.
    u32 moved = realloc_(m, 60);
    ASSERT_NE(moved, 0u);
    EXPECT_NE(moved, m);
    EXPECT_EQ(mem_read32(moved - 8), HEAP_BLOCK_MAGIC);
    EXPECT_EQ(units_of(moved), 9u);
    EXPECT_TRUE(filled(moved, 20, 0x10));
    check_structure();

    // Resize to 0 keeps a block of one header unit.
    EXPECT_EQ(realloc_(moved, 0), moved);
    EXPECT_EQ(units_of(moved), 1u);
    check_structure();
}

TEST_P(Heap, ArrayAllocationIsClearedAndTakesAHeaderForNoElements) {
    malloc_(8);  // keeps the chunk
    u32 a = malloc_(64);
    fill(a, 64, 0x33);
    free_(a);
    ASSERT_EQ(g_services.returns, 0);
    u32 c = calloc_(8, 8);
    ASSERT_NE(c, 0u);
    EXPECT_EQ(units_of(c), 9u);
    EXPECT_TRUE(std::all_of(g_ram + c, g_ram + c + 64, [](u8 b) { return b == 0; }));
    u32 none = calloc_(0, 12);
    ASSERT_NE(none, 0u);
    EXPECT_EQ(units_of(none), 1u);
    check_structure();
    free_(none);
    check_structure();
}

TEST_P(Heap, SettingsRoundUpToTheGranule) {
    struct Case {
        u32 entry, bytes;
        s32 word;
        u32 expected;
    };
    const Case cases[] = {
        {lib.set_threshold, 1000, lib.threshold, 128},  // 125 units -> 128
        {lib.set_threshold, 100, lib.threshold, GRANULE},  // below the granule: unchanged
        {lib.set_threshold, 0xFFFFFFFF, lib.threshold, 0x80000000},  // negative: never give back
        {lib.set_minimum, 4096, lib.min_request, 512},
        {lib.set_minimum, 136, lib.min_request, 32},  // 17 units -> 32
        {lib.set_minimum, 100, lib.min_request, GRANULE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        set_word(lib.rover, 0);  // each starts from the initialisation
        call(c.entry, c.bytes, 0);
        EXPECT_EQ(word(c.word), c.expected);
    }
}

// The cases of the resize, cleared allocation and tuning routines that the
// tests above leave out.
TEST_P(Heap, ExactNeighbourClearedElementsAndTuningEdges) {
    // Growing into a free neighbour of exactly the missing size takes it
    // off the free list.
    u32 a = malloc_(8), b = malloc_(8), c = malloc_(8);
    malloc_(8);
    free_(b);  // 2 units free right above c
    const size_t free_blocks = free_list().size();
    EXPECT_EQ(realloc_(c, 24), c);  // 2 -> 4 units
    EXPECT_EQ(units_of(c), 4u);
    EXPECT_EQ(free_list().size(), free_blocks - 1);
    check_structure();
    free_(a);

    // 3 elements of 5 bytes: 15 bytes cleared, (15 + 8 + 7) >> 3 units.
    u32 d = malloc_(32);
    fill(d, 32, 0x55);
    free_(d);
    u32 e = calloc_(3, 5);
    ASSERT_NE(e, 0u);
    EXPECT_EQ(units_of(e), 3u);
    EXPECT_TRUE(std::all_of(g_ram + e, g_ram + e + 15, [](u8 x) { return x == 0; }));
    check_structure();

    // With a granule of 32, 300 bytes (37 units) raise the threshold to 64;
    // -8 bytes set the minimum request to 0, after which a growth asks for
    // the units wanted plus one.
    set_word(lib.granule, 32);
    call(lib.set_threshold, 300, 0);
    EXPECT_EQ(word(lib.threshold), 64u);
    call(lib.set_minimum, static_cast<u32>(-8), 0);
    EXPECT_EQ(word(lib.min_request), 0u);
    malloc_(2000);  // 251 units
    EXPECT_EQ(g_services.last_request, 252u * 8);
    check_structure();
}

TEST_P(Heap, InitialisationRaisesTheGranuleFromTheSystemGlobal) {
    g_services.system_global = 1000;  // 125 units
    malloc_(8);
    EXPECT_EQ(word(lib.granule), 125u);
    EXPECT_EQ(word(lib.min_request), 125u);
    EXPECT_EQ(g_services.granted.begin()->second, 1008u);  // 125 units, rounded to 16 by the kernel
    check_structure();
}

TEST_P(Heap, NegativeThresholdNeverGivesBack) {
    call(lib.set_threshold, 0xFFFFFFFF, 0);
    u32 a = malloc_(8);
    free_(a);
    EXPECT_EQ(g_services.returns, 0);
    EXPECT_EQ(chunk_list().size(), 1u);
    check_structure();
}

TEST_P(Heap, SizesThatWrapAreRefusedChangingNothing) {
    u32 a = malloc_(16);
    const std::vector<u32> before = heap_picture();
    EXPECT_EQ(malloc_(0xFFFFFFF1), 0u);  // n + 15 wraps
    EXPECT_EQ(malloc_(0xFFFFFFFF), 0u);
    EXPECT_EQ(malloc_(0xFFFFFFE9), 0u);  // (n + 1) * 8 bytes from the system would wrap
    EXPECT_EQ(realloc_(a, 0xFFFFFFF5), 0u);
    EXPECT_EQ(calloc_(0x10000, 0x10001), 0u);  // the product passes 32 bits
    EXPECT_EQ(calloc_(1, 0xFFFFFFF8), 0u);     // t + 15 wraps
    EXPECT_EQ(heap_picture(), before);
    EXPECT_EQ(g_services.requests, 1);
}

TEST_P(Heap, AMoveWithoutRoomKeepsTheOldBlock) {
    // Blocks are cut from the top of the free space down: x above b above y.
    u32 x = malloc_(24), b = malloc_(24), y = malloc_(24);
    malloc_(24);
    ASSERT_TRUE(x > b && b > y);
    fill(b, 24, 0x40);
    struct Case {
        const char* what;
        u32 freed;  // a neighbour released first
    };
    for (const Case& c : {Case{"no free neighbour", 0}, Case{"free below", y}, Case{"free on both sides", x}}) {
        SCOPED_TRACE(c.what);
        if (c.freed) free_(c.freed);
        const Blocks free = free_list(), chunks = chunk_list();
        const int returns = g_services.returns;
        g_services.refuse_memory = true;
        EXPECT_EQ(realloc_(b, 0x1000), 0u);
        g_services.refuse_memory = false;
        EXPECT_EQ(free_list(), free);
        EXPECT_EQ(chunk_list(), chunks);
        EXPECT_EQ(g_services.returns, returns);
        EXPECT_EQ(mem_read32(b - 8), HEAP_BLOCK_MAGIC);
        EXPECT_EQ(units_of(b), 4u);
        EXPECT_TRUE(filled(b, 24, 0x40));
        check_structure();
    }
}

TEST_P(Heap, TheOnlyBlockOfAChunkMovesWithoutRoomAndStays) {
    // With the threshold at the granule the release inside the move would
    // make the chunk wholly free: it must not be given back.
    u32 m = malloc_(8);
    fill(m, 8, 0x70);
    g_services.refuse_memory = true;
    EXPECT_EQ(realloc_(m, 0x2000), 0u);
    EXPECT_EQ(g_services.returns, 0);
    EXPECT_EQ(units_of(m), 2u);
    EXPECT_TRUE(filled(m, 8, 0x70));
    check_structure();
}

TEST_P(Heap, RandomAllocateReleaseResizeKeepsContentsAndStructure) {
    std::mt19937 rng(25);
    struct Live {
        u32 bytes;
        u8 pattern;
    };
    std::map<u32, Live> live;
    u8 next_pattern = 1;
    int moves = 0;
    auto any_live = [&] {
        auto it = live.begin();
        std::advance(it, static_cast<long>(rng() % live.size()));
        return it;
    };
    for (int step = 0; step < 300; step++) {
        SCOPED_TRACE(step);
        const u32 op = rng() % 10, bytes = 1 + rng() % (rng() % 4 == 0 ? 3000 : 200);
        if (op < 5 || live.empty()) {
            u32 m = malloc_(bytes);
            ASSERT_NE(m, 0u);
            ASSERT_EQ(live.count(m), 0u);
            fill(m, bytes, next_pattern);
            live[m] = {bytes, next_pattern++};
        } else if (op < 8) {
            auto it = any_live();
            ASSERT_TRUE(filled(it->first, it->second.bytes, it->second.pattern));
            free_(it->first);
            live.erase(it);
        } else {
            auto it = any_live();
            Live block = it->second;
            u32 m = realloc_(it->first, bytes);
            ASSERT_NE(m, 0u);
            moves += m != it->first;
            live.erase(it);
            ASSERT_TRUE(filled(m, std::min(bytes, block.bytes), block.pattern));
            fill(m, bytes, block.pattern);
            live[m] = {bytes, block.pattern};
        }
        check_structure();
        if (HasFatalFailure()) return;
        for (const auto& [m, block] : live) ASSERT_TRUE(filled(m, block.bytes, block.pattern)) << std::hex << m;
    }
    // The run took every path: moves, and chunks given back along the way.
    EXPECT_GT(moves, 5);
    EXPECT_GT(g_services.returns, 0);
    for (const auto& [m, block] : live) free_(m);
    EXPECT_TRUE(chunk_list().empty());
    EXPECT_TRUE(g_services.granted.empty());
    check_structure();
}

}  // namespace
