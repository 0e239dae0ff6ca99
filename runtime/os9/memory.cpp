// The guest memory pool: a first-fit allocator over the kernel block's sorted
// free list, and the memory calls.
#include <cstring>

#include "host/log.h"
#include "runtime/cpu/cpu_state.h"
#include "runtime/os9/kernel.h"
#include "runtime/os9/os9.h"
#include "runtime/os9/syscall.h"

// F$SRqMem's "as much as you can spare" request.
constexpr u32 SRQMEM_ANY = 0xFFFFFFFF;
constexpr u32 SRQMEM_ANY_SIZE = 0x40000;

// Sizes round up to 16 bytes. Computed in 64 bits: a request near 4 GB must
// not wrap to a small block.
static u64 round_size(u32 size) { return (u64(size) + 15) & ~u64(15); }

static void remove_entry(HeapFreeList& h, u32 i) {
    std::memmove(&h.entries[i], &h.entries[i + 1], (h.count - i - 1) * sizeof(HeapFreeEntry));
    h.count--;
}

u32 os9_mem_alloc(u32 size, u32* granted) {
    u64 s = round_size(size);
    if (s == 0) s = 16;
    HeapFreeList& h = g_kernel.heap;
    for (u32 i = 0; i < h.count; i++) {
        HeapFreeEntry& e = h.entries[i];
        if (e.size < s) continue;
        u32 address = e.start;
        u32 block = static_cast<u32>(s);  // fits: no free block exceeds the heap
        e.start += block;
        e.size -= block;
        if (e.size == 0) remove_entry(h, i);
        std::memset(mem_ptr(address), 0, block);
        if (granted) *granted = block;
        if (address + block > h.top) h.top = address + block;
        return address;
    }
    return 0;
}

void os9_mem_free(u32 address, u32 size) {
    u64 s = round_size(size);
    if (address == 0 || s == 0) return;
    HeapFreeList& h = g_kernel.heap;
    u32 i = 0;
    while (i < h.count && h.entries[i].start < address) i++;
    // Only a block that can have been handed out is taken back: 16-aligned,
    // inside the heap and clear of every free block. Anything else would
    // corrupt the list (or later hand out memory beyond the heap).
    bool inside = (address & 15) == 0 && address >= HEAP_START && u64(address) + s <= HEAP_END;
    bool clear_before = i == 0 || u64(h.entries[i - 1].start) + h.entries[i - 1].size <= address;
    bool clear_after = i == h.count || h.entries[i].start >= u64(address) + s;
    if (!inside || !clear_before || !clear_after) {
        log_print(LOG_NORMAL, "heap: release of %06x size %x ignored (not an allocated block)", address, size);
        return;
    }
    u32 block = static_cast<u32>(s);
    if (h.count == HEAP_FREE_MAX) {
        log_print(LOG_NORMAL, "heap fragmentation table full; leaking %x bytes", block);
        return;
    }
    std::memmove(&h.entries[i + 1], &h.entries[i], (h.count - i) * sizeof(HeapFreeEntry));
    h.entries[i] = {address, block};
    h.count++;
    if (i + 1 < h.count && h.entries[i + 1].start == address + block) {
        h.entries[i].size += h.entries[i + 1].size;
        remove_entry(h, i + 1);
    }
    if (i > 0 && h.entries[i - 1].start + h.entries[i - 1].size == address) {
        h.entries[i - 1].size += h.entries[i].size;
        remove_entry(h, i);
    }
}

u32 os9_ram_extent() { return g_kernel.heap.top <= HEAP_START ? HEAP_START : g_kernel.heap.top; }

bool os9_mem_handed_out(u32 address) {
    for (u32 i = 0; i < g_kernel.module_count && i < MODULE_MAX; i++) {
        const ModuleDirEntry& m = g_kernel.modules[i];
        if (address - m.address < m.size) return true;
    }
    if (address < HEAP_START || address >= HEAP_END) return false;
    const HeapFreeList& h = g_kernel.heap;
    for (u32 i = 0; i < h.count && i < HEAP_FREE_MAX; i++)
        if (address - h.entries[i].start < h.entries[i].size) return false;
    return true;
}

// ---------------------------------------------------------------------------
// Calls
// ---------------------------------------------------------------------------

// The size F$SRqMem and F$SRqCMem ask for: D0, where 0xFFFFFFFF stands for
// a default-sized block.
static u32 requested_size() { return g_cpu.d[0] == SRQMEM_ANY ? SRQMEM_ANY_SIZE : g_cpu.d[0]; }

// Answers a memory request: D0 = the granted size, A2 = the block, or 207.
static u32 answer_request(u32 address, u32 granted, u32 return_pc) {
    if (!address) {
        os9_fail(E_MEMFUL);
        return return_pc;
    }
    g_cpu.d[0] = granted;
    g_cpu.a[2] = address;
    os9_ok();
    return return_pc;
}

// F$SRqMem (D0 size) -> D0 granted size, A2 address.
u32 os9_f_srqmem(u16, u32 return_pc) {
    u32 size = requested_size(), granted = 0;
    u32 address = os9_mem_alloc(size, &granted);
    if (g_log_level >= LOG_TRACE) log_print(LOG_TRACE, "F$SRqMem %x -> %06x", size, address);
    return answer_request(address, granted, return_pc);
}

// F$SRqCMem (D0 size, D1 type): the type plays no part.
u32 os9_f_srqcmem(u16, u32 return_pc) {
    u32 size = requested_size(), granted = 0;
    u32 address = os9_mem_alloc(size, &granted);
    if (g_log_level >= LOG_TRACE)
        log_print(LOG_TRACE, "F$SRqCMem %x type %x -> %06x", size, g_cpu.d[1], address);
    return answer_request(address, granted, return_pc);
}

// F$SRtMem (A2 address, D0 size): succeeds whatever happens to the block.
u32 os9_f_srtmem(u16, u32 return_pc) {
    os9_mem_free(g_cpu.a[2], g_cpu.d[0]);
    os9_ok();
    return return_pc;
}
