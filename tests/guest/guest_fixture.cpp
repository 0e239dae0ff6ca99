/*
 * Builds a fresh guest machine per test and runs a translated function to a sentinel return
 * address. SetUp resets the CPU and the fakes, then writes the data area's far-call slots, ctype
 * table and heap words. call() loads D0/D1, pushes the stack arguments and the sentinel, and hands
 * over to run_twice(). run_twice() snapshots the registers and the watched RAM range, runs
 * straight, restores both, and runs again with forced slice ends. It then compares the two
 * outcomes, after which call() checks the caller's frame.
 */
#include "tests/guest/guest_fixture.h"

#include <cstring>
#include <string>

#include "tests/fakes/fakes.h"
#include "tests/guest/library_data.h"

void GuestFixture::SetUp() {
    ASSERT_TRUE(cpu_alloc_ram());
    g_cpu = GuestCpu{};
    g_interpret_all = 0;
    g_fake_kernel = FakeKernel{};
    g_fake_interp = FakeInterp{};
    install({});
    // The watched range starts at the data area and ends 0x100 above the stack top; watch() only
    // widens it.
    watch_low_ = DATA_BASE;
    watch_high_ = STACK_TOP + 0x100;

    // Registers a caller might hold; the data-area pointer.
    for (int n = 0; n < 8; n++) {
        // Recognisable fill values, so a clobbered register shows up: D3 starts as 0xD0D0D003, A3
        // as 0x0A0A0A03.
        g_cpu.d[n] = 0xD0D0D000u + static_cast<u32>(n);
        g_cpu.a[n] = 0x0A0A0A00u + static_cast<u32>(n);
    }
    A6 = DATA_A6;
    A7 = STACK_TOP;

    for (const FarCallTarget& slot : MAIN_FAR_CALLS) {
        // Each slot is the JMP word followed by its 32-bit target, six bytes.
        mem_write16(A6 + slot.from_a6, 0x4EF9);
        mem_write32(A6 + slot.from_a6 + 2, slot.target);
    }
    write_library_ctype();
    write_library_heap_words();
}

void GuestFixture::install(std::initializer_list<TranslatedFunction> extra) {
    // The list is rebuilt from the full table each time, so extras from an earlier install() do
    // not accumulate.
    installed_.assign(TRANSLATED_FUNCTIONS, TRANSLATED_FUNCTIONS + TRANSLATED_FUNCTION_COUNT);
    installed_.insert(installed_.end(), extra.begin(), extra.end());
    ASSERT_TRUE(cpu_install_translations(installed_.data(), installed_.size()));
}

GuestCallResult GuestFixture::run(u32 entry, bool force_slices) {
    int stop = 0;
    g_fake_kernel.slice_calls = 0;
    // Reaching the interpreter means control left translated code; only the sentinel is expected,
    // and it sets stop to end cpu_run_loop.
    g_fake_interp.on_run = [&](u32 address) {
        if (address != SENTINEL) ADD_FAILURE() << std::hex << "interpreted " << address;
        stop = 1;
        return address;
    };
    s64 start = g_cpu.time;
    // INT64_MIN puts the deadline in the past, so each taken back-edge ends a slice.
    g_cpu.deadline = force_slices ? INT64_MIN : INT64_MAX;
    g_cpu.pc = entry;
    cpu_run_loop(&stop);
    EXPECT_EQ(g_cpu.pc, SENTINEL);
    return {g_cpu.time - start, g_fake_kernel.slice_calls};
}

GuestCallResult GuestFixture::call(u32 entry, u32 d0, u32 d1, const std::vector<u32>& stack_args,
                                   u16 may_change) {
    D0 = d0;
    D1 = d1;
    // Pushed last to first so the first argument ends on top.
    for (auto it = stack_args.end(); it != stack_args.begin();) push32(*--it);
    const u32 caller_a7 = A7;
    push32(SENTINEL);
    const GuestCpu before = g_cpu;
    const GuestCallResult result = run_twice(entry);

    EXPECT_EQ(A7, caller_a7) << "the stack is not where the caller left it";
    // n stops at 15, so A7 is left to the check above; RTS must have popped the sentinel.
    for (int n = 0; n < 15; n++) {
        if (may_change & (1u << n)) continue;
        EXPECT_EQ(guest_reg(n), n < 8 ? before.d[n] : before.a[n - 8])
            << (n < 8 ? "D" : "A") << n % 8 << " was not preserved";
    }
    // The caller removes its stack arguments.
    A7 += 4 * static_cast<u32>(stack_args.size());
    return result;
}

GuestCallResult GuestFixture::run_twice(u32 entry) {
    const GuestCpu before = g_cpu;
    const u32 low = watch_low_, size = watch_high_ - watch_low_;
    std::vector<u8>& ram_before = ram_before_;
    ram_before.assign(g_ram + low, g_ram + low + size);
    keep_fakes();
    GuestCallResult straight = run(entry, false);
    const GuestCpu after = g_cpu;
    std::vector<u8>& ram_after = ram_after_;
    ram_after.assign(g_ram + low, g_ram + low + size);

    // Both runs start from identical registers, watched memory and fake books.
    g_cpu = before;
    std::memcpy(g_ram + low, ram_before.data(), size);
    restore_fakes();
    GuestCallResult sliced = run(entry, true);

    EXPECT_EQ(straight.slices, 0);
    EXPECT_EQ(sliced.time, straight.time) << "a resumed entry counted differently";
    EXPECT_EQ(std::memcmp(g_ram + low, ram_after.data(), size), 0) << "memory differs after resuming";
    for (int n = 0; n < 16; n++)
        EXPECT_EQ(guest_reg(n), n < 8 ? after.d[n] : after.a[n - 8])
            << (n < 8 ? "D" : "A") << n % 8 << " differs after resuming";
    // The five bytes from x hold the flags.
    EXPECT_EQ(std::memcmp(&g_cpu.x, &after.x, 5), 0) << "flags differ after resuming";
    // The time is the straight run's, and the slice count is the sliced run's.
    return {straight.time, sliced.slices};
}
