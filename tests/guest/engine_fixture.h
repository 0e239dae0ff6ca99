// The guest fixture on the scene engine's machine (tests/guest/engine_machine.h):
// the translation with the engine's doubles, the synthetic module data and
// planes, and the kernel's blocked hook resuming a double that blocked once.
// Later engine tests derive from it.
#pragma once

#include "tests/fakes/fakes.h"
#include "tests/guest/engine_machine.h"
#include "tests/guest/guest_fixture.h"
#include "tests/toolkit/toolkit_doubles.h"

class EngineFixture : public GuestFixture {
protected:
    void SetUp() override {
        GuestFixture::SetUp();
        functions_ = translation_with_doubles(engine_test::engine_doubles());
        ASSERT_TRUE(cpu_install_translations(functions_.data(), functions_.size()));
        engine_test::set_up_engine_machine(A6);
        watch(engine_test::MACHINE_LOW, engine_test::MACHINE_HIGH);
        g_fake_kernel.on_blocked = engine_test::resume_blocked;
        g_fake_kernel.on_syscall = engine_test::engine_syscall;
    }

    u32 data16(s32 at) { return mem_read16(A6 + at); }
    u32 data32(s32 at) { return mem_read32(A6 + at); }
    void set16(s32 at, u32 v) { mem_write16(A6 + at, v); }
    void set32(s32 at, u32 v) { mem_write32(A6 + at, v); }

    // The object passes at the end of the in-game frame: the handler pass
    // writes the ShotList and ThreatList counts (here left nonzero, with
    // the player marked hit so that the collision pass reads no threat).
    void lists_to_count() {
        set16(DATA_SHOT_LIST, 7);
        set16(DATA_THREAT_LIST, 9);
        mem_write8(A6 + DATA_OBJECTS + 30, 1);
    }
    bool lists_counted() { return data16(DATA_SHOT_LIST) == 0 && data16(DATA_THREAT_LIST) == 0; }

    // The `bytes` bytes at `at` equal those of `source` + stride r for row r
    // (`rows` rows, a plane line apart).
    static ::testing::AssertionResult rows_equal(u32 at, u32 source, u32 rows, u32 bytes, u32 stride) {
        for (u32 r = 0; r < rows; r++)
            for (u32 i = 0; i < bytes; i++)
                if (mem_read8(at + r * PLANE_LINE + i) != mem_read8(source + r * stride + i))
                    return ::testing::AssertionFailure() << std::hex << "row " << r << " byte " << i << " at "
                                                         << at + r * PLANE_LINE + i;
        return ::testing::AssertionSuccess();
    }

private:
    std::vector<TranslatedFunction> functions_;
};
