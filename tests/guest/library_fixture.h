// The guest fixture with the C library's services: the fake kernel's memory
// arena and paths.
#pragma once

#include <vector>

#include "tests/fakes/fakes.h"
#include "tests/guest/fake_services.h"
#include "tests/guest/guest_fixture.h"
#include "tests/guest/library_data.h"

class LibraryFixture : public GuestFixture {
protected:
    static constexpr u32 ARENA = 0x300000, ARENA_SIZE = 0x40000;
    static constexpr u32 GRANULE = LIBRARY_HEAP_GRANULE;  // units

    // g_services is reset before the arena is set and attached, so each test starts from a fresh
    // fake whose arena spans 0x300000 to 0x340000.
    void SetUp() override {
        GuestFixture::SetUp();
        g_services = FakeServices{};
        g_services.arena = ARENA;
        g_services.arena_size = ARENA_SIZE;
        g_services.attach();
        watch(ARENA, ARENA + ARENA_SIZE);
    }

    // keep_fakes copies the fake services into kept_ and restore_fakes copies them back, returning
    // their state, arena included, to the saved point.
    void keep_fakes() override { kept_ = g_services; }
    void restore_fakes() override { g_services = kept_; }

    // Offsets are signed and relative to A6, so word(-32756) reads the long 32756 bytes below A6.
    u32 word(s32 from_a6) const { return mem_read32(A6 + from_a6); }
    void set_word(s32 from_a6, u32 value) { mem_write32(A6 + from_a6, value); }

    // The public routines; each call runs twice (straight and resumed).
    u32 malloc_(u32 n) { return result_of(0x11DEEC, n, 0x1D1D1D1D); }
    void free_(u32 m) { call(0x11E12E, m, 0x1D1D1D1D); }
    u32 realloc_(u32 m, u32 n) { return result_of(0x11E092, m, n); }
    u32 calloc_(u32 c, u32 z) { return result_of(0x11E2FE, c, z); }
    // The routine's answer is read from D0 after the call returns.
    u32 result_of(u32 entry, u32 d0, u32 d1, std::initializer_list<u32> stack_args = {}) {
        call(entry, d0, d1, stack_args);
        return D0;
    }

private:
    FakeServices kept_;
};
