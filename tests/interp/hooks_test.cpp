// Native hooks: the invincibility switch, the sprite-draw hand-off, and the
// interpreter calling the hook before it counts and runs a hooked
// instruction (tests/interp/programs/hooks.s).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "runtime/cpu/hooks.h"
#include "runtime/cpu/translation.h"
#include "runtime/interp/interp.h"
#include "tests/fakes/fakes.h"
#include "tests/fakes/fakes_interp.h"

namespace {

constexpr u32 MAIN_STATIC = 0x158000;                            // the main data area's A6
constexpr u32 PLAYER_RECORD = MAIN_STATIC - PLAYER_RECORD_FROM_A6;  // A1 at the hit test

class NativeHooks : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(cpu_alloc_ram());
        ASSERT_TRUE(cpu_install_translations(nullptr, 0));
        g_cpu = GuestCpu{};
        g_cpu.deadline = 1'000'000;
        g_interpret_all = 0;
        g_fake_kernel = FakeKernel{};
        g_fake_kernel.main_static = MAIN_STATIC;
        g_fake_ipol = FakeIpol{};
        if (cpu_invincibility_enabled()) cpu_invincibility_toggle();
    }
    void TearDown() override {
        if (cpu_invincibility_enabled()) cpu_invincibility_toggle();
    }
};

TEST_F(NativeHooks, ToggleFlipsTheSwitch) {
    EXPECT_EQ(cpu_invincibility_enabled(), 0);
    EXPECT_EQ(cpu_invincibility_toggle(), 1);
    EXPECT_EQ(cpu_invincibility_enabled(), 1);
    EXPECT_EQ(cpu_invincibility_toggle(), 0);
}

// At the hit test the player's hit byte is cleared only with the switch on
// and only for the player's own record.
TEST_F(NativeHooks, InvincibilityClearsOnlyThePlayersHitByte) {
    struct Case {
        const char* what;
        bool on;
        u32 a1;
        u32 main_static;
        bool cleared;
    };
    const Case cases[] = {
        {"switch off", false, PLAYER_RECORD, MAIN_STATIC, false},
        {"switch on, the player", true, PLAYER_RECORD, MAIN_STATIC, true},
        {"switch on, another object", true, PLAYER_RECORD + 0x40, MAIN_STATIC, false},
        {"main module not started", true, PLAYER_RECORD, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (cpu_invincibility_enabled() != c.on) cpu_invincibility_toggle();
        g_fake_kernel.main_static = c.main_static;
        g_cpu.a[1] = c.a1;
        mem_write8(c.a1 + PLAYER_HIT_BYTE, 1);
        cpu_native_hook(HOOK_INVINCIBILITY_PC);
        EXPECT_EQ(mem_read8(c.a1 + PLAYER_HIT_BYTE), c.cleared ? 0 : 1);
    }
    EXPECT_TRUE(g_fake_ipol.draws.empty());  // the hit test is no draw site
}

TEST_F(NativeHooks, DrawSitesGoToSpriteInterpolation) {
    g_cpu.a[0] = 0x123456;
    cpu_native_hook(0x105396);
    cpu_native_hook(0x106960);
    ASSERT_EQ(g_fake_ipol.draws.size(), 2u);
    EXPECT_EQ(g_fake_ipol.draws[0].address, 0x105396u);
    EXPECT_EQ(g_fake_ipol.draws[0].a0, 0x123456u);
    EXPECT_EQ(g_fake_ipol.draws[1].address, 0x106960u);
}

TEST_F(NativeHooks, HookedAddressesLieInTheWindow) {
    int inside = 0;
    for (u32 address : HOOKED_PCS.address) {
        EXPECT_GE(address, HOOK_WINDOW_LOW);
        EXPECT_LE(address, HOOK_WINDOW_HIGH);
        EXPECT_TRUE(cpu_is_hooked_pc(address));
        inside++;
    }
    EXPECT_EQ(inside, 19);
    EXPECT_FALSE(cpu_is_hooked_pc(0x1050EC));
    EXPECT_FALSE(cpu_is_hooked_pc(0x1051F8));
}

// hooks.s at 0x1050E8: moveq #1,d0 / (0x1050EA, draw site) addq.l #1,d0 /
// bra.w hit / ... (0x1051F6, hit test) tst.b 26(a1) / sne d5 / jmp (a5).
// The hook sees the machine before the hooked instruction is counted or
// run; the hit test then finds the byte the hook cleared.
TEST_F(NativeHooks, InterpreterCallsTheHookBeforeTheInstruction) {
    std::ifstream in(std::string(SK_M68K_DIR) + "/interp_hooks.bin", std::ios::binary);
    ASSERT_TRUE(in);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (size_t i = 0; i < bytes.size(); i++)
        mem_write8(0x1050E8 + static_cast<u32>(i), static_cast<u8>(bytes[i]));

    for (bool on : {false, true}) {
        SCOPED_TRACE(on ? "invincible" : "vulnerable");
        if (cpu_invincibility_enabled() != on) cpu_invincibility_toggle();
        g_fake_ipol = FakeIpol{};
        u32 d0_at_draw = 0;
        g_fake_ipol.on_draw = [&](u32) { d0_at_draw = g_cpu.d[0]; };
        g_cpu.time = 100;
        g_cpu.a[1] = PLAYER_RECORD;
        g_cpu.a[5] = 0x2000;
        mem_write16(0x2000, 0xA000);  // ends the run
        g_fake_ext.on_aline = [](int, u32) { return PC_EXT_DONE; };
        mem_write8(PLAYER_RECORD + PLAYER_HIT_BYTE, 1);
        EXPECT_EQ(interp_run(0x1050E8), PC_EXT_DONE);
        ASSERT_EQ(g_fake_ipol.draws.size(), 1u);
        EXPECT_EQ(g_fake_ipol.draws[0].address, 0x1050EAu);
        EXPECT_EQ(g_fake_ipol.draws[0].time, 101);  // only the moveq counted so far
        EXPECT_EQ(d0_at_draw, 1u);                  // the addq has not run
        EXPECT_EQ(g_cpu.d[0], 2u);
        EXPECT_EQ(g_cpu.d[5] & 0xFF, on ? 0x00u : 0xFFu);
    }
}

}  // namespace
