// The C library heap's lists as a module's statics and guest memory hold
// them, and the check of its structure that the heap tests share.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "tests/guest/library_modules.h"

using HeapBlocks = std::vector<std::pair<u32, u32>>;  // address, units

// The free list from the anchor (the anchor itself left out).
inline HeapBlocks heap_free_list(const LibraryModule& lib, u32 a6) {
    const u32 anchor = a6 + static_cast<u32>(lib.base);
    HeapBlocks list;
    for (u32 p = mem_read32(anchor); p != anchor && list.size() < 10000; p = mem_read32(p))
        list.push_back({p, mem_read32(p + 4)});
    return list;
}
inline HeapBlocks heap_chunk_list(const LibraryModule& lib, u32 a6) {
    HeapBlocks list;
    for (u32 c = mem_read32(a6 + static_cast<u32>(lib.chunks)); c != 0 && list.size() < 10000; c = mem_read32(c))
        list.push_back({c, mem_read32(c + 4)});
    return list;
}

// The heap's structure: the free list circular and ascending through the
// anchor, no two free blocks touching, the rover on it; the chunk list
// descending (adjacent chunks joined where the module joins both
// neighbours); free and used blocks tile each chunk after its header, and
// no free block lies outside the chunks. *chunk_bytes: the chunks' bytes.
inline void check_heap_structure(const LibraryModule& lib, u32 a6, u32* chunk_bytes) {
    *chunk_bytes = 0;
    const u32 anchor = a6 + static_cast<u32>(lib.base), rover = mem_read32(a6 + static_cast<u32>(lib.rover));
    if (rover == 0) return;
    const HeapBlocks free = heap_free_list(lib, a6), chunks = heap_chunk_list(lib, a6);
    std::map<u32, u32> free_at(free.begin(), free.end());
    bool rover_on_list = rover == anchor;
    u32 previous = anchor;
    for (size_t i = 0; i < free.size(); i++) {
        const auto [p, units] = free[i];
        ASSERT_GT(p, previous) << "free list not ascending at " << std::hex << p;
        ASSERT_GT(units, 0u);
        if (i > 0) {
            EXPECT_NE(free[i - 1].first + 8 * free[i - 1].second, p) << "unmerged free neighbours";
        }
        rover_on_list |= rover == p;
        previous = p;
    }
    EXPECT_TRUE(rover_on_list) << "the rover is off the free list";
    for (size_t i = 0; i < chunks.size(); i++) {
        const auto [c, units] = chunks[i];
        if (i > 0) {
            ASSERT_LT(c, chunks[i - 1].first) << "chunk list not descending";
            if (lib.joins_both_neighbours) {
                EXPECT_NE(c + 8 * units, chunks[i - 1].first) << "adjacent chunks not joined";
            }
        }
        *chunk_bytes += 8 * units;
        u32 at = c + 8, end = c + 8 * units;
        while (at < end) {
            auto f = free_at.find(at);
            if (f != free_at.end()) {
                at += 8 * f->second;
                free_at.erase(f);
            } else {
                ASSERT_EQ(mem_read32(at), HEAP_BLOCK_MAGIC) << "neither free nor used at " << std::hex << at;
                ASSERT_GT(mem_read32(at + 4), 0u);
                at += 8 * mem_read32(at + 4);
            }
        }
        ASSERT_EQ(at, end) << "blocks overrun the chunk at " << std::hex << c;
    }
    EXPECT_TRUE(free_at.empty()) << "a free block outside every chunk";
}
