// The C library's heap over the real kernel's memory pool, on the main
// module's copy and on the intro player's: one script through the heap's
// paths (the first chunk, exact fit and split, merges both ways, the give-back
// threshold, regions the kernel grants back to back, bogus releases, a
// refusal and the recovery), each step followed by a check of the heap's
// structure against the pool.
#include <utility>
#include <vector>

#include "runtime/os9/kernel.h"
#include "tests/guest/binding_bench.h"
#include "tests/guest/heap_structure.h"

namespace {

using Blocks = HeapBlocks;

// The kernel's test folder is named after the test, so each module has a
// test of its own rather than a parameter.
class KernelHeap : public BindingBench {
protected:
    const LibraryModule& lib;
    explicit KernelHeap(const LibraryModule& module) : lib(module) {}

    void SetUp() override {
        BindingBench::SetUp();
        use_kernel();
        translation_only();
        lib.prepare(DATA_A6);
        pool_at_start_ = pool_free();
    }

    void script();

    static u32 pool_free() {
        u32 bytes = 0;
        for (u32 i = 0; i < g_kernel.heap.count; i++) bytes += g_kernel.heap.entries[i].size;
        return bytes;
    }
    u32 word(s32 from_a6) const { return mem_read32(DATA_A6 + from_a6); }
    u32 anchor() const { return DATA_A6 + lib.base; }

    u32 malloc_(u32 n) {
        call(lib.malloc, n, 0x1D1D1D1D);
        return D0;
    }
    void free_(u32 p) { call(lib.free, p, 0x1D1D1D1D); }

    Blocks free_list() const { return heap_free_list(lib, DATA_A6); }
    Blocks chunk_list() const { return heap_chunk_list(lib, DATA_A6); }

    // The heap's structure; every chunk in memory the pool handed out, and
    // the pool short by exactly the chunks' bytes.
    void check() {
        u32 chunk_bytes = 0;
        check_heap_structure(lib, DATA_A6, &chunk_bytes);
        if (HasFatalFailure()) return;
        for (const auto& [c, units] : chunk_list()) {
            for (u32 k = 0; k < g_kernel.heap.count; k++) {
                const HeapFreeEntry& e = g_kernel.heap.entries[k];
                EXPECT_TRUE(e.start + e.size <= c || e.start >= c + 8 * units)
                    << std::hex << "chunk " << c << " in free pool";
            }
        }
        EXPECT_EQ(pool_at_start_ - pool_free(), chunk_bytes) << "the pool and the chunks disagree";
    }

    // Everything a release that must change nothing could change.
    std::vector<u32> picture() const {
        std::vector<u32> out;
        for (s32 w : {lib.min_request, lib.threshold, lib.base, lib.base + 4, lib.chunks, lib.rover, lib.granule})
            out.push_back(word(w));
        for (const auto& [c, units] : chunk_list())
            for (u32 a = c; a < c + 8 * units; a += 4) out.push_back(mem_read32(a));
        out.push_back(pool_free());
        return out;
    }

    u32 pool_at_start_ = 0;
};

class MainHeapOnThePool : public KernelHeap {
protected:
    MainHeapOnThePool() : KernelHeap(MAIN_LIBRARY) {}
};
class IntroHeapOnThePool : public KernelHeap {
protected:
    IntroHeapOnThePool() : KernelHeap(INTRO_LIBRARY) {}
};
TEST_F(MainHeapOnThePool, Script) { script(); }
TEST_F(IntroHeapOnThePool, Script) { script(); }

void KernelHeap::script() {
    // The first allocation: a chunk of the minimum request, the block from
    // its top; the next one just below.
    const u32 a = malloc_(8);
    const u32 grain = word(lib.granule);
    ASSERT_EQ(grain, LIBRARY_HEAP_GRANULE) << "the tick count at the first allocation raised the grain";
    ASSERT_EQ(chunk_list().size(), 1u);
    const auto [chunk, chunk_units] = chunk_list()[0];
    EXPECT_EQ(chunk_units, grain);
    EXPECT_EQ(a, chunk + 8 * grain - 16 + 8);
    const u32 b = malloc_(8);
    EXPECT_EQ(b, a - 16);
    check();
    // A wholly free chunk goes back once its free body reaches the threshold
    // less one unit: with the threshold one above the grain, this chunk
    // (a body of grain - 1 units) stays.
    mem_write32(DATA_A6 + lib.threshold, grain + 1);

    // Exact fit, then a split that leaves one unit.
    const u32 x = malloc_(16), y = malloc_(8);  // 3 and 2 units
    EXPECT_EQ(x, b - 24);
    free_(x);
    EXPECT_EQ(malloc_(16), x) << "the hole fits exactly";
    EXPECT_EQ(free_list().size(), 1u) << "and left the free list";
    free_(x);
    const u32 w = malloc_(8);
    EXPECT_EQ(w, x + 8) << "the top two units of the three";
    EXPECT_EQ(free_list()[1], std::make_pair(x - 8, 1u));
    check();

    // Merges: with the free unit below (twice), then with a free block
    // above and one below at once: one free block up to a.
    free_(w);
    EXPECT_EQ(free_list()[1], std::make_pair(x - 8, 3u));
    free_(b);
    EXPECT_EQ(free_list()[1], std::make_pair(x - 8, 5u));
    free_(y);
    EXPECT_EQ(free_list(), (Blocks{{chunk + 8, (a - 8 - chunk - 8) / 8}}));
    check();

    // Wholly free, but one unit short: it stays.
    free_(a);
    EXPECT_EQ(chunk_list(), (Blocks{{chunk, grain}}));
    EXPECT_EQ(free_list(), (Blocks{{chunk + 8, grain - 1}}));
    check();

    // Bogus releases change nothing: 0, odd, no check value before it, and a
    // forged header in memory of no chunk.
    const u32 keep = malloc_(40);
    const u32 forged = HELPERS + 0x800;
    mem_write32(forged, HEAP_BLOCK_MAGIC);
    mem_write32(forged + 4, 4);
    const std::vector<u32> before = picture();
    for (u32 p : {0u, keep + 1, keep + 8, forged + 8}) {
        SCOPED_TRACE(p);
        free_(p);
        EXPECT_EQ(picture(), before);
    }

    // The pool refuses: 0 with the kernel's error, nothing changed; the next
    // request is served again.
    EXPECT_EQ(malloc_(0x00F00000), 0u);
    EXPECT_EQ(guest_errno_value() & 0xFFFF, 207u);
    EXPECT_EQ(picture(), before);
    free_(keep);
    check();

    // 120 bytes do not fit the 15 free units: the pool grants 17 units
    // rounded to 16 bytes right above the first chunk, and the two regions
    // become one chunk.
    const u32 big = malloc_(120);
    ASSERT_NE(big, 0u);
    EXPECT_EQ(chunk_list(), (Blocks{{chunk, grain + 18}}));
    check();

    // Wholly free and above the threshold: given back in one piece.
    free_(big);
    EXPECT_TRUE(chunk_list().empty());
    EXPECT_EQ(word(lib.rover), anchor());
    EXPECT_EQ(pool_free(), pool_at_start_);
    check();

    // The heap starts over; at the threshold of the grain a chunk of the
    // grain goes back once free.
    mem_write32(DATA_A6 + lib.threshold, grain);
    const u32 again = malloc_(24);
    EXPECT_EQ(chunk_list(), (Blocks{{chunk, grain}}));
    free_(again);
    EXPECT_TRUE(chunk_list().empty());
    EXPECT_EQ(pool_free(), pool_at_start_);
    check();
}

}  // namespace
