// The scene engine's routines on the engine machine: the engine step, the
// plane clears, the random step, the HUD band, the scrolling background, the
// score and the in-game frame. Each call runs straight and with a slice end
// at every back-edge (the guest fixture compares the two).
#include <gtest/gtest.h>

#include "tests/guest/engine_fixture.h"

using namespace engine_test;

namespace {

constexpr u16 ALL_BUT_A6 = reglist("d0-d7/a0-a5");

// ---- the engine step -------------------------------------------------------

using EngineStep = EngineFixture;

TEST_F(EngineStep, TheAttenuationFollowsTheFadeLevelAndTheCRegistersComeBack) {
    struct Handler {
        u16 scene;
        u32 address;
        s64 time;  // the handler's own count
    };
    const Handler handlers[] = {
        {0, HANDLER, 4},
        {1, HANDLER_BELOW, 4},     // a negative SceneTable entry
        {2, HANDLER_BLOCKING, 4},  // blocks once: the step ends when the run loop reaches 0x10487E
        {3, HANDLER_JUMPING, 3},   // jumps into a routine whose RTS returns to the step
    };
    const u32 levels[][2] = {{63, 0}, {62, 0}, {61, 1}, {1, 31}, {0, 31}};
    for (const Handler& h : handlers) {
        for (const auto& level : levels) {
            SCOPED_TRACE(::testing::Message() << "scene " << h.scene << " fade level " << level[0]);
            set16(DATA_SCENE, h.scene);
            set32(DATA_FADE_LEVEL, level[0]);
            mem_write32(LOG, 0);
            mem_write32(BLOCK_ONCE, HANDLER_BLOCKING);
            GuestCallResult r = call(0x104868, 0x11111111, 0x22222222, {}, 0);  // no register may change
            EXPECT_EQ(r.time, 6 + 11 + h.time);
            for (u32 i = 0; i < 4; i++) EXPECT_EQ(mem_read8(A6 + DATA_FADE_ATTENUATION + i), level[1]);
            const std::vector<LogEntry> log = log_entries();
            ASSERT_EQ(log.size(), 1u);
            EXPECT_EQ(log[0].a, h.address - SCENE_TABLE);  // D0: its own SceneTable entry
            EXPECT_EQ(log[0].b, SCENE_RETURN);             // the return address on top of the stack
            EXPECT_EQ(log[0].c, h.address);
            for (u32 n = 0; n < 15; n++)
                EXPECT_EQ(mem_read32(A6 + DATA_SAVED_C_REGS + 4 * n), n == 0 ? 0x11111111u
                                                                        : n == 1 ? 0x22222222u
                                                                                 : guest_reg(static_cast<int>(n)));
        }
    }
}

// The in-game frame as a scene: its chain of object passes comes back to the
// step by way of the run loop.
TEST_F(EngineStep, ThePlayHandlerEndsTheStepThroughItsChain) {
    set16(DATA_SCENE, 9);
    set32(DATA_FADE_LEVEL, 40);
    call(0x104868, 0, 0, {}, 0);
    EXPECT_EQ(mem_read8(A6 + DATA_FADE_ATTENUATION + 3), 11u);
    ASSERT_EQ(log_entries().size(), 3u);
    EXPECT_EQ(log_entries()[2].kind, LOG_OBJECTS);
}

// ---- plane clears ----------------------------------------------------------

using PlaneClears = EngineFixture;

// The bytes [from, to) of the plane at `at` are zero (or keep their pattern
// `id`), and its guards are whole.
::testing::AssertionResult plane_is(u32 at, u32 bytes, u32 id, u32 zero_bytes) {
    for (u32 i = 0; i < GUARD; i++)
        if (mem_read8(at - 1 - i) != GUARD_BYTE || mem_read8(at + bytes + i) != GUARD_BYTE)
            return ::testing::AssertionFailure() << std::hex << "a guard byte of plane " << at << " changed";
    for (u32 i = 0; i < bytes; i++) {
        const u8 want = i < zero_bytes ? 0 : pattern_byte(id, i);
        if (mem_read8(at + i) != want)
            return ::testing::AssertionFailure() << std::hex << "plane " << at << " byte " << i << " is "
                                                 << int(mem_read8(at + i)) << ", not " << int(want);
    }
    return ::testing::AssertionSuccess();
}

TEST_F(PlaneClears, EachRoutineClearsItsPlanesToTheirExtents) {
    constexpr u32 D = DISPLAY_PLANE_BYTES;
    constexpr s64 DISPLAYS = 2 * (2 + 2 + 2 * 26145 + 1) + 1;  // both display planes and the RTS
    struct Case {
        u32 entry;
        u32 background_bytes;  // cleared from its start
        bool displays;
        s64 time;
    };
    const Case cases[] = {
        {0x104B30, 124032, true, 4 + 2 * 31008 + 1 + DISPLAYS},
        {0x104B3E, 0, true, DISPLAYS},
        {0x104B4C, 124032, false, 4 + 2 * 31008 + 1},
        {0x1033A0, 120960, true, 4 + 2 * 30240 + 1 + DISPLAYS},
        {0x1033BC, 120960, false, 4 + 2 * 30240 + 1},
        {0x103C94, 120960, true, 4 + 2 * 30240 + 1 + DISPLAYS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << "entry " << c.entry);
        set_up_engine_machine(A6);
        GuestCallResult r = call(c.entry, 0, 0, {}, reglist("d0/d2/a1"));
        EXPECT_EQ(r.time, c.time);
        EXPECT_EQ(D0 & 0xFFFF, 0xFFFFu);
        EXPECT_EQ(D2, 0u);
        EXPECT_TRUE(plane_is(BACKGROUND, BACKGROUND_PLANE_BYTES, P_BACKGROUND, c.background_bytes));
        EXPECT_TRUE(plane_is(DRAW, D, P_DRAW, c.displays ? D : 0));
        EXPECT_TRUE(plane_is(DISPLAY, D, P_DISPLAY, c.displays ? D : 0));
    }
    // The count entries clear the whole display plane at A1 and no further.
    for (u32 entry : {0x104B5Au, 0x1033CAu, 0x103CB0u}) {
        set_up_engine_machine(A6);
        A1 = DISPLAY;
        call(entry, 0, 0, {}, reglist("d0/d2/a1"));
        EXPECT_EQ(A1, DISPLAY + D);
        EXPECT_TRUE(plane_is(DISPLAY, D, P_DISPLAY, D));
        EXPECT_TRUE(plane_is(DRAW, D, P_DRAW, 0));
    }
}

TEST_F(PlaneClears, TheFillLoopWithACountOfZeroStoresOneLong) {
    for (u32 entry : {0x104B62u, 0x1033D2u, 0x103CB8u}) {
        set_up_engine_machine(A6);
        A1 = DRAW;
        D2 = 0x12345678;
        GuestCallResult r = call(entry, 0xABCD0000, 0, {}, reglist("d0/a1"));
        EXPECT_EQ(r.time, 3);
        EXPECT_EQ(D0, 0xABCDFFFFu);
        EXPECT_EQ(A1, DRAW + 4);
        EXPECT_EQ(mem_read32(DRAW), 0x12345678u);
        EXPECT_EQ(mem_read8(DRAW + 4), pattern_byte(P_DRAW, 4));
    }
}

// ---- the random step -------------------------------------------------------

TEST_F(EngineFixture, TheRandomStepMatchesItsVectors) {
    struct Vector {
        u16 s0, s1;
        u32 d4, d5;
        u8 xnzvc;
    };
    const Vector vectors[] = {
        {0x0000, 0x0000, 0x00000000, 0x00000007, 0b00000},
        {0x0001, 0x0000, 0x00000000, 0x00008007, 0b01000},
        {0x8000, 0x1234, 0x00001234, 0xFFFF5233, 0b00000},
        {0xFFF2, 0x0000, 0x00000000, 0xFFFF8000, 0b01000},
        {0xFFF3, 0x0000, 0x00000000, 0xFFFF0000, 0b10100},
    };
    for (const Vector& v : vectors) {
        SCOPED_TRACE(::testing::Message() << std::hex << "s0 " << v.s0 << " s1 " << v.s1);
        set16(DATA_RANDOM_STATE, v.s0);
        set16(DATA_RANDOM_STATE + 2, v.s1);
        D4 = 0x44444444;
        D5 = 0x55555555;
        g_cpu.v = g_cpu.c = 1;
        GuestCallResult r = call(0x106E92, 0, 0, {}, reglist("d4-d5"));
        EXPECT_EQ(r.time, 7);
        EXPECT_EQ(D4, v.d4);
        EXPECT_EQ(D5, v.d5);
        EXPECT_EQ(data16(DATA_RANDOM_STATE), static_cast<u32>(v.s1));
        EXPECT_EQ(data16(DATA_RANDOM_STATE + 2), v.d5 & 0xFFFF);
        EXPECT_EQ((g_cpu.x << 4) | (g_cpu.n << 3) | (g_cpu.z << 2) | (g_cpu.v << 1) | g_cpu.c, v.xnzvc);
    }
}

}  // namespace
