// Translated code against the interpreter on the same guest routines: each
// routine runs through its translation and as its 68000 reading under the
// interpreter (interpret-all), from the same states, and must end in the
// same registers, flags, guest time and memory. Printed per routine: the
// thread CPU time per call each way and their ratio; then the median and
// the lowest ratio.
//
// The readings are the tests' (tests/guest/programs: soft_float_reading.s,
// the floating point, conversions and digits; library_reading.s, strings,
// block copy, integer multiply and divides), each laid on its translation's
// block addresses and counts.
//
// Timing: per routine a set of cases (registers, and inputs laid out in
// guest memory once, each case with its own input and output areas, so a
// call can be repeated without resetting memory); a batch runs every case
// R times, each call from the case's state with the return address pushed.
// Each round runs every case once each way and compares the end states
// (registers, flags, guest time, memory written), then times a batch each
// way; each side's median batch counts. The thread is pinned to the CPU it
// starts on.
//
//   bench_translation [name filter] [--rounds N] [--reps N] [--only translation|interpreter]
//
// --reps fixes the repetitions per batch (else about 2 ms of translated
// calls); --only times one side only, for profiling.
//
// The exit status is 1 when any run disagrees.
#include <sched.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "guest/guest_function.h"
#include "runtime/interp/interp.h"
#include "runtime/os9/ext.h"
#include "tests/guest/float_bits.h"

// The interpreter's A-line words: the one at STOP ends a run.
u32 ext_aline_hook(int, u32) { return PC_EXT_DONE; }

namespace {

constexpr u32 STOP = 0x2000;    // the return address: an A-line word
constexpr u32 STACK = 0x8000;
constexpr u32 DIGITS = 0x9000;  // digit buffers, 64 bytes a case
constexpr u32 TEXT = 0x300000;  // strings, 256 bytes a case
constexpr u32 TEXT_COPY = 0x340000;
constexpr u32 BLOCK = 0x380000;  // block copy sources, 512 bytes a case
constexpr u32 BLOCK_COPY = 0x3C0000;
constexpr s64 START_TIME = 1000;
constexpr int CASES = 64;

std::vector<u8> read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<u8>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool load(const char* path, u32 base) {
    const std::vector<u8> bytes = read_file(path);
    if (bytes.empty()) {
        std::fprintf(stderr, "bench_translation: cannot read %s\n", path);
        return false;
    }
    for (size_t i = 0; i < bytes.size(); i++) mem_write8(base + static_cast<u32>(i), bytes[i]);
    return true;
}

void write_double(u32 address, double x) {
    mem_write32(address, static_cast<u32>(bits_of(x) >> 32));
    mem_write32(address + 4, static_cast<u32>(bits_of(x)));
}

// The digits' power tables (module data the routines read).
void write_power_tables() {
    auto power = [](int k) { return std::strtod(("1e" + std::to_string(k)).c_str(), nullptr); };
    for (int j = -20; j <= 20; j++) write_double(0x11F3E4 + static_cast<u32>(8 * j), power(16 * j));
    for (int j = -17; j <= 17; j++) write_double(0x11F514 + static_cast<u32>(8 * j), power(j));
}

// A random double: sign, an exponent field in [lo, hi], fraction bits.
u64 random_double(std::mt19937& rng, u32 lo, u32 hi) {
    u64 field = lo + rng() % (hi - lo + 1);
    u64 fraction = (u64(rng()) << 32 | rng()) & 0xFFFFFFFFFFFFFull;
    return u64(rng() & 1) << 63 | field << 52 | fraction;
}

GuestCpu random_state(std::mt19937& rng) {
    GuestCpu s{};
    for (int n = 0; n < 8; n++) s.d[n] = rng();
    for (int n = 0; n < 6; n++) s.a[n] = rng() & 0xFFFFFF;
    s.x = rng() & 1;
    return s;
}

void set_double(GuestCpu& s, int high, u64 v) {
    s.d[high] = u32(v >> 32);
    s.d[high + 1] = u32(v);
}

struct Area {
    u32 address, size;
};

struct Routine {
    const char* name;
    u32 entry;
    bool flags;  // the flags are part of its result
    // Case i's registers (and its inputs in guest memory), and the memory
    // it writes.
    std::function<GuestCpu(std::mt19937&, int)> make;
    std::vector<Area> writes;
    u32 stack_argument = 0;  // pushed before the return address (0: none)
};

// A string of 0-63 characters at TEXT + 256 i.
GuestCpu text_case(std::mt19937& rng, int i) {
    GuestCpu s = random_state(rng);
    const u32 at = TEXT + 256 * static_cast<u32>(i);
    const u32 length = i < 4 ? static_cast<u32>(i) : rng() % 64;
    for (u32 k = 0; k < length; k++) mem_write8(at + k, 1 + rng() % 255);
    mem_write8(at + length, 0);
    s.d[0] = TEXT_COPY + 256 * static_cast<u32>(i);
    s.d[1] = at;
    return s;
}

// 256 bytes from BLOCK + 512 i + source_offset to BLOCK_COPY + 512 i +
// destination_offset.
std::function<GuestCpu(std::mt19937&, int)> block_case(u32 source_offset, u32 destination_offset) {
    return [=](std::mt19937& rng, int i) {
        GuestCpu s = random_state(rng);
        const u32 from = BLOCK + 512 * static_cast<u32>(i) + source_offset;
        for (u32 k = 0; k < 256; k++) mem_write8(from + k, rng());
        s.d[0] = BLOCK_COPY + 512 * static_cast<u32>(i) + destination_offset;
        s.d[1] = from;
        return s;
    };
}

std::vector<Routine> routines() {
    std::vector<Routine> r;
    r.push_back({"double add", 0x11F700, true, [](std::mt19937& rng, int) {
                     GuestCpu s = random_state(rng);
                     u64 a = random_double(rng, 900, 1100);
                     set_double(s, 0, a);
                     set_double(s, 2, random_double(rng, (a >> 52 & 0x7FF) - 30, (a >> 52 & 0x7FF) + 30));
                     return s;
                 }, {}});
    r.push_back({"double multiply", 0x11FB16, true, [](std::mt19937& rng, int) {
                     GuestCpu s = random_state(rng);
                     set_double(s, 0, random_double(rng, 900, 1100));
                     set_double(s, 2, random_double(rng, 900, 1100));
                     return s;
                 }, {}});
    r.push_back({"long to double", 0x11FEE4, true, [](std::mt19937& rng, int i) {
                     GuestCpu s = random_state(rng);
                     s.d[0] = rng() >> (rng() % 32);
                     if (i % 2) s.d[0] = 0u - s.d[0];
                     return s;
                 }, {}});
    r.push_back({"double to long", 0x11FF20, true, [](std::mt19937& rng, int) {
                     GuestCpu s = random_state(rng);
                     set_double(s, 0, random_double(rng, 1000, 1023 + 30));
                     return s;
                 }, {}});
    r.push_back({"double to single", 0x11F6B6, true, [](std::mt19937& rng, int) {
                     GuestCpu s = random_state(rng);
                     set_double(s, 0, random_double(rng, 1023 - 125, 1023 + 126));
                     return s;
                 }, {}});
    r.push_back({"integer multiply", 0x11E5E4, true, [](std::mt19937& rng, int) { return random_state(rng); }, {}});
    r.push_back({"unsigned divide", 0x11E656, true, [](std::mt19937& rng, int) {
                     GuestCpu s = random_state(rng);
                     s.d[1] = (rng() >> (rng() % 32)) | 1;
                     return s;
                 }, {}});
    r.push_back({"signed divide", 0x11E61C, true, [](std::mt19937& rng, int) {
                     GuestCpu s = random_state(rng);
                     s.d[1] = (rng() >> (rng() % 32)) | 1;
                     if (rng() & 1) s.d[1] = 0u - s.d[1];
                     return s;
                 }, {}});
    r.push_back({"strlen", 0x11D982, true, [](std::mt19937& rng, int i) {
                     GuestCpu s = text_case(rng, i);
                     s.d[0] = s.d[1];
                     return s;
                 }, {}});
    // strcpy ends in D1 = A1 without MOVE's flags, which nobody reads.
    r.push_back({"strcpy", 0x11D9A0, false, text_case, {{TEXT_COPY, 256 * CASES}}});
    // The block copy's flags on return are no result of it either.
    r.push_back({"block copy 256, even", 0x11E3EA, false, block_case(0, 0), {{BLOCK_COPY, 512 * CASES}}, 256});
    r.push_back({"block copy 256, odd", 0x11E3EA, false, block_case(1, 1), {{BLOCK_COPY, 512 * CASES}}, 256});
    r.push_back({"block copy 256, mixed", 0x11E3EA, false, block_case(0, 1), {{BLOCK_COPY, 512 * CASES}}, 256});
    r.push_back({"integer to ten digits", 0x11F120, true, [](std::mt19937& rng, int i) {
                     GuestCpu s = random_state(rng);
                     s.d[0] = rng() >> (rng() % 32);
                     if (i % 2) s.d[0] = 0u - s.d[0];
                     s.a[0] = DIGITS + 64 * static_cast<u32>(i);
                     return s;
                 }, {{DIGITS, 64 * CASES}}});
    r.push_back({"double to digits", 0x11F188, true, [](std::mt19937& rng, int i) {
                     GuestCpu s = random_state(rng);
                     set_double(s, 0, random_double(rng, 1023 - 60, 1023 + 60));
                     s.d[2] = (u32(rng() % 12) << 16) | (1 + rng() % 17);
                     s.a[0] = DIGITS + 64 * static_cast<u32>(i);
                     return s;
                 }, {{DIGITS, 64 * CASES}}});
    return r;
}

double thread_seconds() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The state a call starts from: the case's registers, the stack argument
// and the return address pushed.
void enter(const GuestCpu& c, u32 stack_argument) {
    g_cpu = c;
    g_cpu.deadline = INT64_MAX;
    g_cpu.time = START_TIME;
    g_cpu.a[7] = STACK;
    if (stack_argument) push32(stack_argument);
    push32(STOP);
}

// One call each way. (Out of line, so that a profiler can count them apart:
// valgrind --tool=callgrind --toggle-collect='*run_translation*'.)
[[gnu::noinline]] void run_translation(GuestFunction fn, u32 entry) {
    u32 next = fn(entry);
    while (next != STOP) next = cpu_call_guest(next);  // a branch back to an earlier routine
}
[[gnu::noinline]] void run_interpreter(u32 entry) {
    interp_run(entry);
    g_cpu.time -= 1;  // the A-line word at STOP
}

struct Batch {
    std::vector<GuestCpu> ends;
    std::vector<std::vector<u8>> memory;
    double seconds = 0;
};

void fill_writes(const Routine& r) {
    for (const Area& a : r.writes)
        for (u32 k = 0; k < a.size; k++) mem_write8(a.address + k, 0xEE);
}

// Runs every case `reps` times one way. Timed batches keep nothing; a
// checking batch (keep) records each case's end state and the memory
// written.
Batch run_batch(const Routine& r, const std::vector<GuestCpu>& cases, int reps, bool interpreted, bool keep) {
    Batch b;
    fill_writes(r);
    g_interpret_all = interpreted;
    GuestFunction fn = cpu_native_at(r.entry);
    if (keep) {
        for (const GuestCpu& c : cases) {
            enter(c, r.stack_argument);
            if (interpreted) run_interpreter(r.entry);
            else run_translation(fn, r.entry);
            b.ends.push_back(g_cpu);
        }
    } else {
        const double start = thread_seconds();
        for (int rep = 0; rep < reps; rep++) {
            for (const GuestCpu& c : cases) {
                enter(c, r.stack_argument);
                if (interpreted) run_interpreter(r.entry);
                else run_translation(fn, r.entry);
            }
        }
        b.seconds = thread_seconds() - start;
    }
    g_interpret_all = 0;
    for (const Area& a : r.writes) b.memory.emplace_back(g_ram + a.address, g_ram + a.address + a.size);
    return b;
}

bool same(const Routine& r, const Batch& t, const Batch& i) {
    for (size_t c = 0; c < t.ends.size(); c++) {
        const GuestCpu &x = t.ends[c], &y = i.ends[c];
        const char* what = nullptr;
        if (std::memcmp(x.d, y.d, sizeof x.d) || std::memcmp(x.a, y.a, sizeof x.a)) what = "registers";
        else if (x.time != y.time) what = "guest time";
        else if (r.flags && (x.x != y.x || x.n != y.n || x.z != y.z || x.v != y.v || x.c != y.c)) what = "flags";
        if (what) {
            std::fprintf(stderr, "%s, case %zu: the %s differ\n", r.name, c, what);
            for (int n = 0; n < 8; n++)
                std::fprintf(stderr, "  D%d %08x %08x   A%d %08x %08x\n", n, x.d[n], y.d[n], n, x.a[n], y.a[n]);
            std::fprintf(stderr, "  XNZVC %d%d%d%d%d %d%d%d%d%d  time %lld %lld\n", x.x, x.n, x.z, x.v, x.c, y.x, y.n,
                         y.z, y.v, y.c, static_cast<long long>(x.time), static_cast<long long>(y.time));
            return false;
        }
    }
    if (t.memory != i.memory) {
        std::fprintf(stderr, "%s: the memory written differs\n", r.name);
        return false;
    }
    return true;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    const char* filter = nullptr;
    int rounds = 7;
    int only = -1;  // 0 translation, 1 interpreter (profiling)
    int fixed_reps = 0;
    for (int i = 1; i < argc; i++) {
        if (!std::strcmp(argv[i], "--rounds") && i + 1 < argc) rounds = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--reps") && i + 1 < argc) fixed_reps = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--only") && i + 1 < argc) only = !std::strcmp(argv[++i], "interpreter");
        else filter = argv[i];
    }
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    sched_setaffinity(0, sizeof one, &one);

    interp_build_decoder();
    cpu_alloc_ram();
    cpu_install_translations(TRANSLATED_FUNCTIONS, TRANSLATED_FUNCTION_COUNT);
    if (!load(SK_SOFT_FLOAT_READING, 0x11F120) || !load(SK_LIBRARY_READING, 0x11D980)) return 1;
    write_power_tables();
    mem_write16(STOP, 0xA000);

    std::printf("%-24s %10s %14s %14s %8s\n", "routine", "guest/call", "translated ns", "interpreted ns", "ratio");
    std::vector<double> ratios;
    double lowest = 1e30;
    const char* lowest_name = "";
    bool ok = true;
    for (const Routine& r : routines()) {
        if (filter && !std::strstr(r.name, filter)) continue;
        std::mt19937 rng(static_cast<u32>(r.entry));
        std::vector<GuestCpu> cases;
        for (int i = 0; i < CASES; i++) cases.push_back(r.make(rng, i));

        // Every round checks that both ways end alike, then times a batch
        // each way; the first check also sizes the batches: about 2 ms of
        // translated calls.
        int reps = fixed_reps;
        std::vector<double> ts, is;
        Batch t;
        bool agree = true;
        for (int round = 0; round < rounds && agree; round++) {
            t = run_batch(r, cases, 1, false, true);
            agree = same(r, t, run_batch(r, cases, 1, true, true));
            if (!agree) break;
            if (!reps) {
                const double one = run_batch(r, cases, 1, false, false).seconds;
                reps = std::clamp(static_cast<int>(0.002 / std::max(one, 1e-7)), 1, 100000);
            }
            if (only != 1) ts.push_back(run_batch(r, cases, reps, false, false).seconds);
            if (only != 0) is.push_back(run_batch(r, cases, reps, true, false).seconds);
        }
        ok = ok && agree;
        if (!agree || only != -1) continue;
        s64 counted = 0;
        for (const GuestCpu& end : t.ends) counted += end.time - START_TIME;
        const double calls = static_cast<double>(reps) * CASES;
        const double tn = median(ts) / calls * 1e9, in_ns = median(is) / calls * 1e9;
        const double ratio = in_ns / tn;
        ratios.push_back(ratio);
        if (ratio < lowest) {
            lowest = ratio;
            lowest_name = r.name;
        }
        std::printf("%-24s %10.1f %14.1f %14.1f %7.1fx\n", r.name, static_cast<double>(counted) / CASES, tn, in_ns,
                    ratio);
        std::fflush(stdout);
    }
    if (!ratios.empty())
        std::printf("median ratio %.1fx, lowest %.1fx (%s)\n", median(ratios), lowest, lowest_name);
    return ok ? 0 : 1;
}
