/*
 * Runs translated 68000 routines differentially against the interpreter, with system calls caught
 * by a seam. The linker's --wrap sends every os9_syscall to bench_seam, which records each trap
 * and answers it from the test's list or from the real kernel. SetUp builds the machine: the
 * translations with a bench's own in place of listed ones, the listings, the sentinel trap, the
 * far-call slots and marked registers. differential calls save_state once, then each run calls
 * load_state, runs cpu_run_loop until the sentinel trap or an ELSEWHERE answer sets stop_, and
 * packs an Outcome. The straight translation run comes last, so its state is the one the test
 * sees.
 */
#include "tests/guest/binding_bench.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>

#include "host/log.h"
#include "host/platform.h"
#include "host/serial_stream.h"
#include "runtime/cpu/translation.h"
#include "runtime/devices/audio.h"
#include "runtime/devices/cdfm.h"
#include "runtime/devices/disc_fs.h"
#include "runtime/devices/video.h"
#include "runtime/interp/interp.h"
#include "runtime/os9/ext.h"
#include "runtime/os9/os9.h"
#include "runtime/os9/process.h"
#include "tests/fakes/fakes_timer.h"

// ---------------------------------------------------------------------------
// The seam: the test program is linked with --wrap for os9_syscall, so every
// TRAP #0 of translated and interpreted code comes here first.
// ---------------------------------------------------------------------------

extern "C" u32 __real__Z11os9_syscalltj(u16 code, u32 return_address);
// The running bench, null outside a test; with it null the seam passes every trap straight to the
// kernel.
static BindingBench* s_bench = nullptr;

// The function code behind the TRAP at SENTINEL; the seam treats it as the end of the run and does
// not record it.
constexpr u16 SENTINEL_CODE = 0xFF;

u32 bench_seam(u16 code, u32 return_address) {
    BindingBench* b = s_bench;
    if (!b) return __real__Z11os9_syscalltj(code, return_address);
    if (code == SENTINEL_CODE) {
        b->stop_ = 1;
        // return_address lies behind the 2-byte TRAP and the 2-byte code word, so minus 4 is
        // SENTINEL itself: the run stops with pc there, which differential and call test for.
        return return_address - 4;
    }
    // The registers as the trap saw them, before any answer changes them; `next` is filled in once
    // the answer is known.
    SeamTrap trap{code, return_address, g_cpu, 0};
    u32 next = return_address;
    SeamAnswer none;
    // Answers are used in order; next_answer_ is reset by every run, so all runs of one call see
    // the same list.
    const SeamAnswer* a = b->next_answer_ < b->answers_.size() ? &b->answers_[b->next_answer_++] : nullptr;
    if (!a) {
        // With no answer left: the real kernel after use_kernel(), otherwise success with an empty
        // `results`, which leaves every register but the carry as it was.
        none.kind = b->real_kernel_ ? SeamAnswer::KERNEL : SeamAnswer::SUCCESS;
        a = &none;
    }
    switch (a->kind) {
    case SeamAnswer::KERNEL:
        next = __real__Z11os9_syscalltj(code, return_address);
        // Noted so that differential skips the straight-versus-sliced time check, because idle
        // time passes by the deadlines.
        if (next == PC_BLOCKED) b->blocked_ = true;
        break;
    case SeamAnswer::SUCCESS:
        g_cpu.c = 0;
        if (a->results) a->results();
        break;
    case SeamAnswer::ERROR:
        g_cpu.c = 1;
        // Only D1's low word takes the number: D1 = 0x12345678 with error 0xD8 becomes 0x123400D8.
        g_cpu.d[1] = (g_cpu.d[1] & 0xFFFF0000u) | a->error;
        break;
    case SeamAnswer::ELSEWHERE:
        next = a->next;
        // The trap is still recorded with the address answered, and the run stops so the test can
        // resume it from there.
        b->stop_ = 1;
        break;
    }
    trap.next = next;
    b->traps_.push_back(trap);
    return next;
}

// _Z11os9_syscalltj is the mangled os9_syscall(unsigned short, unsigned int), the name --wrap
// redirects.
extern "C" u32 __wrap__Z11os9_syscalltj(u16 code, u32 return_address) { return bench_seam(code, return_address); }

SeamAnswer BindingBench::success(std::function<void()> results) {
    SeamAnswer a;
    a.kind = SeamAnswer::SUCCESS;
    a.results = std::move(results);
    return a;
}
SeamAnswer BindingBench::error(u16 number) {
    SeamAnswer a;
    a.kind = SeamAnswer::ERROR;
    a.error = number;
    return a;
}
SeamAnswer BindingBench::elsewhere(u32 next) {
    SeamAnswer a;
    a.kind = SeamAnswer::ELSEWHERE;
    a.next = next;
    return a;
}
// The default kind is KERNEL, so a listed kernel() answer reaches the real kernel even in seam
// mode.
SeamAnswer BindingBench::kernel() { return SeamAnswer{}; }

// ---------------------------------------------------------------------------
// The machine
// ---------------------------------------------------------------------------

void bench_exit(int status);

static bool s_mounted = false;
static Os9ProgramExit s_program_exit = nullptr;  // the kernel's own, while a bench test runs
// Reused by every kernel_bytes call and freed once, when the suite ends.
static SerialStream s_stream;

// Mounted once for the whole suite; SetUp fails each test when this failed.
void BindingBench::SetUpTestSuite() { s_mounted = disc_mount(BENCH_DISC) == 0; }
void BindingBench::TearDownTestSuite() {
    disc_unmount();
    state_stream_free(&s_stream);
}

bool BindingBench::load_listing(const char* path, u32 base) {
    std::ifstream in(path, std::ios::binary);
    // A missing file opens as an empty stream, so it yields no bytes and the false return below.
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    if (bytes.empty()) return false;
    for (size_t i = 0; i < bytes.size(); i++) mem_write8(base + static_cast<u32>(i), static_cast<u8>(bytes[i]));
    return true;
}

void BindingBench::SetUp() {
    ASSERT_TRUE(s_mounted) << BENCH_DISC;
    KernelTest::SetUp();
    // Every test starts in translation mode with a fresh interpreter state; run() sets the mode
    // per run.
    g_interpret_all = 0;
    g_interp = InterpState{};
    cpu_build_entry_map();
    {
        // A bench's own function in place of a listed one with its start.
        const std::vector<TranslatedFunction> extra = extra_functions();
        std::vector<TranslatedFunction> functions;
        for (size_t i = 0; i < TRANSLATED_FUNCTION_COUNT; i++) {
            bool replaced = false;
            // A bench function replaces a listed one by start address alone; the extras are
            // appended after the kept ones.
            for (const TranslatedFunction& fn : extra) replaced |= fn.start == TRANSLATED_FUNCTIONS[i].start;
            if (!replaced) functions.push_back(TRANSLATED_FUNCTIONS[i]);
        }
        for (const TranslatedFunction& fn : extra) functions.push_back(fn);
        ASSERT_TRUE(cpu_install_translations(functions.data(), functions.size()));
    }
    cpu_reset_missed_entries();
    cdfm_init();
    g_fake_timer = FakeTimer{};
    s_bench = this;
    s_program_exit = g_os9_program_exit;
    // The kernel's own exit hook is kept here and put back in TearDown.
    g_os9_program_exit = bench_exit;

    // A missing or empty listing fails the test, since the routines would run over unloaded
    // memory.
    ASSERT_TRUE(load_listing(LISTING_CD_STATUS, 0x11C080));
    ASSERT_TRUE(load_listing(LISTING_DEVICE_BINDINGS, 0x11C1F4));
    ASSERT_TRUE(load_listing(LISTING_OS9_BINDINGS, 0x11E700));
    ASSERT_TRUE(load_listing(LISTING_HELPERS, HELPERS));
    // 0x4E40 is the 68000 TRAP #0 opcode; with code word 0xFF after it, a routine returning to
    // SENTINEL ends the run through the seam.
    mem_write16(SENTINEL, 0x4E40);
    mem_write16(SENTINEL + 2, SENTINEL_CODE);

    // The data area and the stack belong to the process: take them from the
    // guest heap, so the kernel's allocations come after them.
    ASSERT_EQ(os9_mem_alloc(STACK_TOP + 0x100 - 0x140000, nullptr), 0x140000u);
    for (const FarCallTarget& slot : MAIN_FAR_CALLS) {
        // 0x4EF9 is JMP to an absolute long address, so a call into a slot jumps on to its target.
        mem_write16(DATA_A6 + slot.from_a6, 0x4EF9);
        mem_write32(DATA_A6 + slot.from_a6 + 2, slot.target);
    }
    for (int n = 0; n < 8; n++) {
        // Marker values, e.g. D3 = 0xD0D0D003 and A2 = 0x0A0A0A02, so a register the routine
        // should preserve shows when it changes.
        g_cpu.d[n] = 0xD0D0D000u + static_cast<u32>(n);
        g_cpu.a[n] = 0x0A0A0A00u + static_cast<u32>(n);
    }
    // A6 and A7 are set after the loop, which overwrote them.
    A6 = DATA_A6;
    A7 = STACK_TOP;
}

// F$Exit of process 1: the status is kept and the run ends.
void bench_exit(int status) {
    // An exit outside a bench run, or during kernel_call, is not recorded.
    if (!s_bench) return;
    s_bench->exit_status_ = status;
    s_bench->stop_ = 1;
}

void BindingBench::TearDown() {
    // The check fails the test when the runs left a missed_entries.txt in the saves folder.
    EXPECT_FALSE(fs::exists(saves_ / "missed_entries.txt")) << "a missed entry was noted";
    s_bench = nullptr;
    // The kernel's exit hook is restored before KernelTest::TearDown.
    g_os9_program_exit = s_program_exit;
    g_interpret_all = 0;
    g_fake_timer = FakeTimer{};
    KernelTest::TearDown();
}

int BindingBench::kernel_call(u16 code) {
    BindingBench* b = s_bench;
    // With s_bench null, an exit the kernel reports during this call is not taken as a run's.
    s_bench = nullptr;
    __real__Z11os9_syscalltj(code, SENTINEL + 4);
    s_bench = b;
    // The carry: 1 when the kernel failed the call.
    return g_cpu.c;
}

int BindingBench::open_path(const std::string& name, u8 mode, u16 code) {
    // The registers are put back afterwards, so only the name at NAMES and the kernel's state
    // change.
    const GuestCpu keep = g_cpu;
    put_string(NAMES, name);
    A0 = NAMES;
    D0 = mode;
    const int failed = kernel_call(code);
    // On success the kernel left the path number in D0.
    const int path = failed ? -1 : static_cast<int>(D0);
    g_cpu = keep;
    return path;
}

void BindingBench::close_and_delete(int path, const std::string& name) {
    const GuestCpu keep = g_cpu;
    if (path >= 0) {
        D0 = static_cast<u32>(path);
        // Closing first, then deleting; the delete runs even when no path was open, and its carry
        // is ignored.
        kernel_call(0x8F);
    }
    put_string(NAMES, name);
    A0 = NAMES;
    D0 = 1;
    kernel_call(0x87);
    g_cpu = keep;
}

void BindingBench::put_string(u32 address, const std::string& text) {
    for (size_t i = 0; i < text.size(); i++) mem_write8(address + static_cast<u32>(i), static_cast<u8>(text[i]));
    // Zero-terminated: "ab" writes three bytes, 'a', 'b' and 0.
    mem_write8(address + static_cast<u32>(text.size()), 0);
}

// ---------------------------------------------------------------------------
// The runs
// ---------------------------------------------------------------------------

struct BindingBench::Outcome {
    GuestCpu cpu;
    // Guest memory from SENTINEL to the run's end of compared memory.
    std::vector<u8> ram;
    // The serialized kernel and CD file manager, compared only between runs with the same
    // deadlines.
    std::vector<u8> kernel;
    std::vector<SeamTrap> traps;
    s64 time;
    // The fake timer's service calls: slice ends in a sliced run.
    int slices;
    bool blocked;
    int exit_status;
};

// Whole copies of the structures, written back by load_state instead of a snapshot load.
static KernelBlock s_kernel_before;
static CdFileManager s_cdfm_before;
// The devices the display-control, sound-map and pointer calls change.
static VideoDriver s_video_before;
static AudioState s_audio_before;
static PointerState s_pointer_before;
static ExtState s_ext_before;  // the driver extension the install binding puts in
// The extension's low-memory frame (its context, the path areas) and entry
// stacks, which the runtime keeps below the compared memory.
constexpr u32 EXT_LOW_MEMORY = 0x2000, EXT_LOW_MEMORY_END = 0xA000;
static std::vector<u8> s_ext_low_memory_before;

// os9 then cdfm into the reused stream; the bytes are copied out because the next call overwrites
// the stream.
static std::vector<u8> kernel_bytes() {
    state_stream_begin_save(&s_stream);
    os9_serialize(&s_stream);
    cdfm_serialize(&s_stream);
    return std::vector<u8>(s_stream.data, s_stream.data + s_stream.size);
}

void BindingBench::save_state() {
    cpu_before_ = g_cpu;
    // The compared memory reaches at least STACK_TOP + 0x100 (0x218100), so the stack is compared
    // even when the kernel's extent is lower.
    ram_end_ = std::max(os9_ram_extent(), STACK_TOP + 0x100);
    dirty_end_ = ram_end_;
    // Memory below SENTINEL is not compared; only the extension's frame below it is saved,
    // separately.
    ram_before_.assign(g_ram + SENTINEL, g_ram + ram_end_);
    kernel_before_ = kernel_bytes();
    s_kernel_before = g_kernel;
    s_cdfm_before = g_cdfm;
    s_video_before = g_video_driver;
    s_audio_before = g_audio;
    s_pointer_before = g_pointer;
    s_ext_before = g_ext;
    s_ext_low_memory_before.assign(g_ram + EXT_LOW_MEMORY, g_ram + EXT_LOW_MEMORY_END);
    nvr_before_.clear();
    // Each NVRAM file is kept by name with its contents, to be written back before every run.
    for (const fs::directory_entry& e : fs::directory_iterator(saves_))
        if (e.path().filename().string().starts_with("nvr_"))
            nvr_before_.push_back({e.path().filename().string(), read_host_file(e.path())});
}

void BindingBench::load_state() {
    g_cpu = cpu_before_;
    // A run may have grown memory past ram_end_, which ram_before_ does not cover: with ram_end_
    // 0x218100 and dirty_end_ 0x220000, the 0x7F00 bytes between are zeroed.
    if (dirty_end_ > ram_end_) std::memset(g_ram + ram_end_, 0, dirty_end_ - ram_end_);
    std::memcpy(g_ram + SENTINEL, ram_before_.data(), ram_before_.size());
    // The kernel, the CD file manager and the devices as they were, copied back whole
    // (a snapshot load would refuse the bench's hand-set deadlines).
    g_kernel = s_kernel_before;
    g_cdfm = s_cdfm_before;
    g_video_driver = s_video_before;
    g_audio = s_audio_before;
    g_pointer = s_pointer_before;
    g_ext = s_ext_before;
    std::memcpy(g_ram + EXT_LOW_MEMORY, s_ext_low_memory_before.data(), s_ext_low_memory_before.size());
    // The paths are collected first and removed afterwards, so the directory is not changed while
    // being iterated; a file a run created is removed too.
    std::vector<fs::path> gone;
    for (const fs::directory_entry& e : fs::directory_iterator(saves_))
        if (e.path().filename().string().starts_with("nvr_")) gone.push_back(e.path());
    for (const fs::path& p : gone) fs::remove(p);
    for (const auto& [name, bytes] : nvr_before_) write_host_file(saves_ / name, bytes);
}

// The runs' copies of guest memory, kept for the next runs: megabytes taken
// afresh from the system for every run cost more than the runs themselves.
static std::vector<std::vector<u8>> s_ram_copies;

// The moved-in vector keeps its buffer, so assign reuses it when its capacity suffices instead of
// allocating anew.
static std::vector<u8> ram_copy(u32 from, u32 end) {
    std::vector<u8> copy;
    if (!s_ram_copies.empty()) {
        copy = std::move(s_ram_copies.back());
        s_ram_copies.pop_back();
    }
    copy.assign(g_ram + from, g_ram + end);
    return copy;
}

BindingBench::Outcome BindingBench::run(u32 pc, bool interpret, bool sliced) {
    // Each run starts from the saved state, with the answers from the first and the stop flag, the
    // blocked flag and the exit status cleared.
    load_state();
    traps_.clear();
    next_answer_ = 0;
    stop_ = 0;
    blocked_ = false;
    exit_status_ = -1;
    g_interpret_all = interpret ? 1 : 0;
    g_interp = InterpState{};
    g_fake_timer = FakeTimer{};
    // Counts timer services; past 200 000 the run is stopped and the check after the loop fails.
    int guard = 0;
    g_fake_timer.on_service = [&] {
        if (sliced) {
            // Already due: every back-edge ends the slice (and the
            // interpreter's safety net, a field past the deadline, never
            // comes into play in these short routines).
            if (g_cpu.pc == PC_BLOCKED) g_cpu.time += PERIOD;  // idle time passes
            // Setting the deadline to the current time makes the next check end the slice.
            g_cpu.deadline = g_cpu.time;
        } else {
            while (g_cpu.deadline <= g_cpu.time) g_cpu.deadline += PERIOD;
        }
        if (++guard > 200'000) stop_ = 1;
    };
    // A sliced run is due at once; a straight one gets a whole period first.
    g_cpu.deadline = sliced ? g_cpu.time : g_cpu.time + PERIOD;
    g_cpu.pc = pc;
    const s64 start = g_cpu.time;
    cpu_run_loop(&stop_);
    EXPECT_LE(guard, 200'000) << "the run did not end";
    const u32 end = std::max(os9_ram_extent(), ram_end_);
    // dirty_end_ remembers the highest end reached, so the next load_state zeroes whatever this
    // run wrote above ram_end_.
    dirty_end_ = std::max(dirty_end_, end);
    Outcome o{g_cpu, ram_copy(SENTINEL, end), kernel_bytes(), traps_,
              g_cpu.time - start, g_fake_timer.calls, blocked_, exit_status_};
    // Later test code runs translated again.
    g_interpret_all = 0;
    return o;
}

// The registers and flags, and the next address (not for the registers at a
// trap: g_cpu.pc is only the run loop's last dispatch there).
static void expect_same(const char* what, const GuestCpu& a, const GuestCpu& b, bool next = true) {
    for (int n = 0; n < 8; n++) {
        EXPECT_EQ(a.d[n], b.d[n]) << what << ": D" << n;
        EXPECT_EQ(a.a[n], b.a[n]) << what << ": A" << n;
    }
    if (next) {
        EXPECT_EQ(a.pc, b.pc) << what << ": the next address";
    }
    EXPECT_EQ(std::memcmp(&a.x, &b.x, 5), 0) << what << ": flags";
}

BenchResult BindingBench::differential(u32 pc, u16 may_change, u32 caller_a7) {
    // Taken after call() set D0, D1 and the stack, so every run starts from the caller's state.
    save_state();
    std::optional<Outcome> interp, interp_sliced;
    if (!translation_only_) {
        interp = run(pc, true, false);
        interp_sliced = run(pc, true, true);
    }
    Outcome sliced = run(pc, false, true);
    // Run last, so its state stays live for the test's own checks.
    Outcome straight = run(pc, false, false);

    // Runs with different deadlines may leave different deadlines in the
    // kernel's process records: their kernel states are not compared.
    struct Pair {
        const char* what;
        const Outcome& a;
        const Outcome& b;
        bool timing;
        bool same_deadlines;
    };
    // A block in either the straight translation or the interpreter turns off the
    // straight-versus-sliced time check.
    const bool blocked = straight.blocked || (interp && interp->blocked);
    std::vector<Pair> pairs;
    if (interp) {
        pairs.push_back({"interpreter vs translation", *interp, straight, true, true});
        pairs.push_back({"sliced interpreter vs sliced translation", *interp_sliced, sliced, true, true});
    }
    pairs.push_back({"translation straight vs sliced", straight, sliced, !blocked, false});
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.what);
        expect_same(p.what, p.a.cpu, p.b.cpu);
        EXPECT_TRUE(p.a.ram == p.b.ram) << p.what << ": guest memory differs";
        EXPECT_EQ(p.a.exit_status, p.b.exit_status) << p.what;
        EXPECT_EQ(p.a.traps.size(), p.b.traps.size()) << p.what << ": trap count";
        for (size_t i = 0; i < std::min(p.a.traps.size(), p.b.traps.size()); i++) {
            const SeamTrap &x = p.a.traps[i], &y = p.b.traps[i];
            EXPECT_EQ(x.code, y.code) << p.what << ": trap " << i;
            EXPECT_EQ(x.return_address, y.return_address) << p.what << ": trap " << i;
            EXPECT_EQ(x.next, y.next) << p.what << ": trap " << i;
            // Trap registers are compared without pc, which at a trap is only the run loop's last
            // dispatch.
            expect_same(p.what, x.regs, y.regs, false);
        }
        if (p.timing) {
            EXPECT_EQ(p.a.time, p.b.time) << p.what << ": time";
        }
        if (p.same_deadlines) {
            EXPECT_TRUE(p.a.kernel == p.b.kernel) << p.what << ": kernel state differs";
        }
    }
    // Preservation is checked only when the straight run returned to the sentinel without an exit
    // and call() knew the caller's A7.
    if (caller_a7 != 0 && straight.cpu.pc == SENTINEL && exit_status_ < 0) {
        EXPECT_EQ(A7, caller_a7) << "the stack is not where the caller left it";
        // Bits 0-7 of may_change stand for D0-D7 and 8-14 for A0-A6 (bit 10 is A2); A7 is checked
        // against caller_a7 above.
        for (int n = 0; n < 15; n++) {
            if (may_change & (1u << n)) continue;
            EXPECT_EQ(guest_reg(n), n < 8 ? cpu_before_.d[n] : cpu_before_.a[n - 8])
                << (n < 8 ? "D" : "A") << n % 8 << " was not preserved";
        }
    }
    // The memory copies go back to the pool for the next runs.
    for (Outcome* o : {&sliced, &straight, interp ? &*interp : nullptr, interp_sliced ? &*interp_sliced : nullptr})
        if (o) s_ram_copies.push_back(std::move(o->ram));
    // The sentinel's TRAP is not the routine's.
    const s64 time = straight.cpu.pc == SENTINEL ? straight.time - 1 : straight.time;
    // The slices come from the sliced translation; the end is where the straight run stopped.
    return {time, sliced.slices, straight.cpu.pc};
}

BenchResult BindingBench::call(u32 entry, u32 d0, u32 d1, const std::vector<u32>& stack_args,
                               u16 may_change) {
    D0 = d0;
    D1 = d1;
    // Pushed from the last argument, so the first ends on top: {1, 2} pushes 2, then 1.
    for (auto it = stack_args.end(); it != stack_args.begin();) push32(*--it);
    // Taken before the return address is pushed, since the routine's return pops it and leaves A7
    // here.
    const u32 caller_a7 = A7;
    push32(SENTINEL);
    BenchResult r = differential(entry, may_change, caller_a7);
    // Like a C caller, the stack arguments are popped only after a return to the sentinel; after
    // an ELSEWHERE stop they stay for resume.
    if (r.end == SENTINEL) A7 += 4 * static_cast<u32>(stack_args.size());
    return r;
}

BenchResult BindingBench::resume(u32 address, u16 may_change) {
    // The caller's A7 is unknown here: the test checks the stack itself.
    return differential(address, may_change, 0);
}
