// The guest memory pool and its calls.
#include "tests/os9/os9_fixture.h"

#include <utility>
#include <vector>

namespace {

using MemoryPool = KernelTest;

constexpr u16 F_SRQMEM = 0x28;
constexpr u16 F_SRTMEM = 0x29;
constexpr u16 F_SRQCMEM = 0x5C;

using Blocks = std::vector<std::pair<u32, u32>>;  // {start, size}

Blocks free_list() {
    Blocks list;
    for (u32 i = 0; i < g_kernel.heap.count; i++)
        list.emplace_back(g_kernel.heap.entries[i].start, g_kernel.heap.entries[i].size);
    return list;
}

// F$SRqMem; returns the address (0 on failure) and leaves D0 as the call did.
u32 request(u32 size, u16 code = F_SRQMEM) {
    g_cpu.d[0] = size;
    g_cpu.a[2] = 0xDEAD;
    os9_syscall(code, 0x100104);
    return g_cpu.c ? 0 : g_cpu.a[2];
}

void release(u32 address, u32 size) {
    g_cpu.a[2] = address;
    g_cpu.d[0] = size;
    g_cpu.c = 1;
    EXPECT_EQ(os9_syscall(F_SRTMEM, 0x100104), 0x100104u);
    EXPECT_EQ(g_cpu.c, 0) << "F$SRtMem always succeeds";
}

TEST_F(MemoryPool, RequestsRoundUpTo16AndAreZeroFilled) {
    struct Case {
        u32 asked;
        u32 granted;
    };
    const Case cases[] = {{0, 16}, {1, 16}, {16, 16}, {17, 32}, {0xFFFFFFFF, 0x40000}};
    std::memset(mem_ptr(GUEST_HEAP_BASE), 0xAA, 0x80000);
    u32 expected_address = GUEST_HEAP_BASE;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        u32 address = request(c.asked);
        EXPECT_EQ(address, expected_address);
        EXPECT_EQ(g_cpu.d[0], c.granted);
        for (u32 i = 0; i < c.granted; i++) ASSERT_EQ(mem_read8(address + i), 0) << i;
        EXPECT_EQ(mem_read8(address + c.granted), 0xAA) << "nothing beyond the block";
        expected_address += c.granted;
    }
    EXPECT_EQ(os9_ram_extent(), expected_address);

    // F$SRqCMem serves the same way; the type only shows in the trace.
    g_cpu.d[1] = 0x77;
    g_log_level = LOG_TRACE;
    ::testing::internal::CaptureStderr();
    u32 address = request(20, F_SRQCMEM);
    std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(address, expected_address);
    EXPECT_EQ(g_cpu.d[0], 32u);
    char line[64];
    std::snprintf(line, sizeof line, "F$SRqCMem 14 type 77 -> %06x\n", address);
    EXPECT_NE(log.find(line), std::string::npos) << log;
}

TEST_F(MemoryPool, RequestsThatCannotBeMetFailWith207) {
    // Near 4 GB the rounding must not wrap to a 16-byte block.
    for (u32 size : {0xFFFFFFF0u, 0xFFFFFFF1u, 0xFFFFFFFEu, GUEST_HEAP_SIZE + 1, 0x80000000u}) {
        SCOPED_TRACE(size);
        g_cpu.d[1] = 0xABCD0000;
        auto before = free_list();
        EXPECT_EQ(request(size), 0u);
        EXPECT_EQ(g_cpu.c, 1);
        EXPECT_EQ(g_cpu.d[1], 0xABCD00CFu);
        EXPECT_EQ(g_cpu.a[2], 0xDEADu) << "A2 untouched";
        EXPECT_EQ(g_cpu.d[0], size) << "D0 untouched";
        EXPECT_EQ(free_list(), before);
    }
    // The whole heap in one block, then nothing more.
    EXPECT_EQ(request(GUEST_HEAP_SIZE), GUEST_HEAP_BASE);
    EXPECT_EQ(g_kernel.heap.count, 0u);
    EXPECT_EQ(request(1), 0u);
    EXPECT_EQ(os9_ram_extent(), HEAP_END);
}

TEST_F(MemoryPool, ReleasesMergeWithTheirNeighbours) {
    u32 a = request(32);
    u32 b = request(32);
    u32 c = request(64);
    ASSERT_EQ(b, a + 32);
    ASSERT_EQ(c, b + 32);
    EXPECT_EQ(free_list(), (Blocks{{c + 64, HEAP_END - c - 64}}));

    release(a, 32);  // alone: a new first entry
    EXPECT_EQ(free_list(), (Blocks{{a, 32}, {c + 64, HEAP_END - c - 64}}));
    release(c, 64);  // joins the tail
    EXPECT_EQ(free_list(), (Blocks{{a, 32}, {c, HEAP_END - c}}));
    release(b, 20);  // joins both sides; the size rounds to 32
    EXPECT_EQ(free_list(), (Blocks{{GUEST_HEAP_BASE, GUEST_HEAP_SIZE}}));
    EXPECT_EQ(os9_ram_extent(), c + 64) << "the heap top only rises";

    // First fit: a block of exactly the first entry's size removes it.
    a = request(32);
    b = request(32);
    release(a, 32);
    ASSERT_EQ(g_kernel.heap.count, 2u);
    EXPECT_EQ(request(32), a);
    EXPECT_EQ(g_kernel.heap.count, 1u);
    EXPECT_EQ(request(48), b + 32);
}

TEST_F(MemoryPool, BadReleasesAreLoggedAndIgnored) {
    u32 a = request(64);
    u32 b = request(64);
    release(a, 64);  // a is free now; b is held
    const KernelBlock before = g_kernel;
    struct Case {
        const char* what;
        u32 address;
        u32 size;
    };
    const Case cases[] = {
        {"misaligned", b + 8, 16},
        {"below the heap", 0x100000, 0x100},
        {"straddles the heap start", GUEST_HEAP_BASE - 16, 32},
        {"beyond the heap", HEAP_END, 0x100},
        {"runs past the heap end", HEAP_END - 16, 32},
        {"past 16 MB", 0xFFFFF0, 0x1000},
        {"double release", a, 64},
        {"overlaps a free block", b + 32, 64},
        {"inside the free tail", b + 0x1000, 16},
        {"size near 4 GB", b, 0xFFFFFFF8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ::testing::internal::CaptureStderr();
        release(c.address, c.size);
        std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("heap: release of"), std::string::npos) << log;
        EXPECT_EQ(std::memcmp(&g_kernel.heap, &before.heap, sizeof before.heap), 0);
    }
    // Nothing to do for address 0 or size 0, and nothing logged.
    ::testing::internal::CaptureStderr();
    release(0, 64);
    release(b, 0);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(std::memcmp(&g_kernel.heap, &before.heap, sizeof before.heap), 0);

    // The pool still works and never reaches past the heap.
    release(b, 64);
    EXPECT_EQ(free_list(), (Blocks{{GUEST_HEAP_BASE, GUEST_HEAP_SIZE}}));
}

TEST_F(MemoryPool, AFullFreeListLosesTheReleasedBlock) {
    // 1,024 blocks of 16 bytes; releasing every even one leaves 511 holes
    // plus the free tail: 512 entries.
    std::vector<u32> blocks;
    for (int i = 0; i < 1024; i++) blocks.push_back(request(16));
    for (int i = 0; i < 1022; i += 2) release(blocks[i], 16);
    ASSERT_EQ(g_kernel.heap.count, HEAP_FREE_MAX);
    auto before = free_list();

    // Block 1 would merge with both neighbours, but the full list comes first.
    ::testing::internal::CaptureStderr();
    release(blocks[1], 16);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "heap fragmentation table full; leaking 10 bytes\n");
    EXPECT_EQ(free_list(), before);

    // Allocation still serves from the entries left.
    EXPECT_EQ(request(16), blocks[0]);
    EXPECT_EQ(g_kernel.heap.count, HEAP_FREE_MAX - 1);
}

}  // namespace
