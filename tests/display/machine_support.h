// The display services on the real kernel and scheduler: a synthetic
// CMDS/cdi_bp (the server program and the TRAP #5 module as modules at their
// fixed addresses, with the names, the function table and the event name
// they read; their code is the translation) and a fixture whose timer
// service sets line_event once per video field.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "guest/display/display_records.h"
#include "guest/main_data_area.h"
#include "runtime/os9/kernel.h"
#include "runtime/os9/ext.h"
#include "runtime/os9/modules.h"
#include "runtime/os9/os9.h"
#include "runtime/os9/process.h"
#include "tests/fakes/fakes.h"
#include "tests/fakes/fakes_timer.h"
#include "tests/guest/library_data.h"
#include "tests/os9/os9_fixture.h"
#include "tests/toolkit/toolkit_doubles.h"

namespace display_machine {

constexpr u32 SERVER_MODULE = 0xF1000;  // "cdi_bps", code from 0xF10D8
constexpr u32 TRAP_MODULE = 0xF1480;    // "bp_trap", entry 0xF1518
constexpr s64 FIELD = 66'666;

inline void put_text(u32 at, const char* s) {
    for (size_t i = 0; i <= std::strlen(s); i++) mem_write8(at + static_cast<u32>(i), static_cast<u8>(s[i]));
}
// A module header at `at` of `size` bytes, named `name` (stored at +0x48).
inline void module_at(u32 at, u32 size, const char* name, u32 entry, u32 data_size, u32 stack_size) {
    for (u32 i = 0; i < size; i++) mem_write8(at + i, 0);
    mem_write16(at + 0x00, MODULE_SYNC);
    mem_write16(at + 0x02, 1);
    mem_write32(at + 0x04, size);
    mem_write32(at + 0x0C, 0x48);
    mem_write16(at + 0x12, 0x0101);
    mem_write16(at + 0x14, 0x8001);
    mem_write32(at + 0x30, entry - at);
    mem_write32(at + 0x38, data_size);
    mem_write32(at + 0x3C, stack_size);
    put_text(at + 0x48, name);
}

class ServicesMachine : public KernelTest {
protected:
    static inline ServicesMachine* s_current = nullptr;
    static inline Os9ProgramExit s_real_exit = nullptr;
    int stop_ = 0;
    int exit_status_ = -1;
    s64 next_field_ = FIELD;
    u32 fields_ = 0;

    static void record_exit(int status) {
        s_current->exit_status_ = status;
        s_current->stop_ = 1;
    }

    // The translation with `extra`.
    void set_up(const std::vector<TranslatedFunction>& extra) {
        s_current = this;
        if (!s_real_exit) s_real_exit = g_os9_program_exit;
        g_os9_program_exit = record_exit;
        g_interpret_all = 0;
        const std::vector<TranslatedFunction> all = translation_with_doubles(extra);
        ASSERT_TRUE(cpu_install_translations(all.data(), all.size()));
        g_fake_interp = FakeInterp{};
        g_fake_interp.on_run = [this](u32 address) {
            ADD_FAILURE() << std::hex << "interpreted " << address;
            stop_ = 1;
            return PC_BLOCKED;
        };
        g_fake_timer = FakeTimer{};
        g_fake_timer.on_service = [this] {
            while (g_cpu.time >= next_field_) {  // a video field: line_event
                os9_line_event_set();
                next_field_ += FIELD;
                fields_++;
            }
            while (g_cpu.deadline <= g_cpu.time) g_cpu.deadline += 5'000;
            if (g_fake_timer.calls >= 200000) stop_ = 1;
        };
        g_guest_slice_hold = GuestSliceHold{};
        g_log_mute = 1;
    }
    // The driver extension's stubs in low memory (an A-line word and RTS
    // each) are the only guest code a run interprets, besides what `also`
    // serves (it answers 0 for an address it leaves alone); any other
    // interpreted address fails the test.
    void interpret_extension_stubs(std::function<u32(u32)> also = {}) {
        g_fake_interp.on_run = [this, also](u32 address) {
            if (also)
                if (const u32 next = also(address)) return next;
            if (address == 0x2000 || address == 0x2004 || address == 0x2008) {
                const u32 next = ext_aline_hook(static_cast<int>(address - 0x2000) / 4, address + 2);
                return next == address + 2 ? pop32() : next;
            }
            ADD_FAILURE() << std::hex << "interpreted " << address;
            stop_ = 1;
            return PC_BLOCKED;
        };
    }
    void TearDown() override {
        g_os9_program_exit = s_real_exit;
        g_fake_timer = FakeTimer{};
        g_fake_interp = FakeInterp{};
        cpu_build_entry_map();
        g_log_mute = 0;
        KernelTest::TearDown();
    }

    // CMDS/cdi_bp as the kernel would have loaded it: the two modules with
    // the data their routines read in place.
    static void load_display_services() {
        module_at(SERVER_MODULE, TRAP_MODULE - SERVER_MODULE, "cdi_bps", 0xF10D8, 0x400, 0x400);
        put_text(0xF138A, "bp_trap");
        module_at(TRAP_MODULE, 0xF1990 - TRAP_MODULE, "bp_trap", 0xF1518, 0, 0);
        const u32 routines[] = {0xF1544, 0xF1560, 0xF1576, 0xF15B4, 0xF154E, 0xF1554};
        for (u32 i = 0; i < 6; i++) mem_write16(DISPLAY_TRAP_TABLE + 2 * i, routines[i] - DISPLAY_TRAP_TABLE);
        put_text(DISPLAY_EVENT_NAME, "line_event");
        ASSERT_TRUE(os9_register_module(SERVER_MODULE));
        ASSERT_TRUE(os9_register_module(TRAP_MODULE));
    }
    // The main module: a header whose entry is the game program, with the
    // heap's words and the ctype table of its initialised data; its A6.
    static u32 start_game(u32 entry, u32 data_size = 0x6000, u32 stack_size = 0x1000) {
        module_at(GUEST_MAIN_MODULE_BASE, 0x60, "kelm", entry, data_size, stack_size);
        const std::vector<u8> m(g_ram + GUEST_MAIN_MODULE_BASE, g_ram + GUEST_MAIN_MODULE_BASE + 0x60);
        EXPECT_TRUE(os9_start_main_module(m.data(), static_cast<u32>(m.size())));
        write_library_heap_words(g_cpu.a[6]);
        write_library_ctype(g_cpu.a[6]);
        return g_cpu.a[6];
    }
};

}  // namespace display_machine
