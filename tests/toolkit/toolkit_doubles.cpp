#include "tests/toolkit/toolkit_doubles.h"

#include <cstring>

#include "runtime/os9/modules.h"
#include "runtime/os9/os9.h"

namespace {

constexpr u16 F_EXIT = 0x06, F_SLEEP = 0x0A, F_ID = 0x0C, F_SRTMEM = 0x29, F_EVENT = 0x53, F_SIGMASK = 0x57,
              F_SRQCMEM = 0x5C, I_OPEN = 0x84, I_READLN = 0x8B, I_CLOSE = 0x8F;

// The bindings' end: errno = D1 and -1 after an error, else `value`.
u32 binding_return(u32 value) {
    if (g_cpu.c) {
        guest_set_errno(D1);
        D0 = 0xFFFFFFFF;
    } else {
        D0 = value;
    }
    return pop32();
}

// A binding: SETUP loads the registers (saving on the guest stack what the
// caller keeps), TRAP #0 with CODE, RESULT restores and answers. Entered at
// START, or at START + 2 when the call blocked and the process resumes.
template <u32 START, u16 CODE, void (*SETUP)(), u32 (*RESULT)()>
u32 binding(u32 entry) {
    if (entry == START) {
        g_cpu.time += 3;
        g_double_calls[START]++;
        SETUP();
        const u32 next = os9_syscall(CODE, START + 2);
        if (next != START + 2) return next;
    } else if (entry != START + 2) {
        cpu_bad_entry(entry, START);
    }
    g_cpu.time += 3;
    return RESULT();
}

// A C library routine done in one step.
template <u32 START, void (*BODY)()>
u32 routine(u32 entry) {
    if (entry != START) cpu_bad_entry(entry, START);
    g_cpu.time += 10;
    BODY();
    return pop32();
}

// The stack argument n (1 = first) of a routine whose SETUP pushed `saved` longs.
u32 stack_arg(int n, int saved = 0) { return mem_read32(A7 + 4 * static_cast<u32>(saved + n)); }

void nothing() {}
u32 result_d0() { return binding_return(D0); }
u32 result_d1() { return binding_return(D1); }
u32 result_zero() { return binding_return(0); }
u32 result_d1_pop_d2() {
    D2 = pop32();
    return binding_return(D1);
}

// F$SRqCMem(size, type) -> A2, A2 kept.
void srqcmem_setup() { push32(A2); }
u32 srqcmem_result() {
    const u32 block = A2;
    A2 = pop32();
    return binding_return(block);
}
// F$SRtMem(size, block).
void srtmem_setup() {
    push32(A2);
    A2 = D1;
}
u32 srtmem_result() {
    A2 = pop32();
    return binding_return(0);
}
void sleep_setup() {}
void sigmask_setup() {
    D1 = D0;
    D0 = 0;
}
// Ev$Signl(id, all).
void signl_setup() { D1 = 8 | (D1 ? 0x8000u : 0u); }
// Ev$Set / Ev$SetR(id, value, stack: all).
template <u32 FUNCTION>
void set_setup() {
    push32(D2);
    D2 = D1;
    D1 = FUNCTION | (stack_arg(1, 1) ? 0x8000u : 0u);
}
// Ev$Wait(id, minimum, stack: maximum) -> D1.
void wait_setup() {
    movem_push_l(A7, reglist("d2-d3"));
    D2 = D1;
    D3 = stack_arg(1, 2);
    D1 = 4;
}
u32 wait_result() {
    movem_pop_l(A7, reglist("d2-d3"));
    return binding_return(D1);
}
void read_setup() { D1 = 6; }
// Ev$Creat(value, wait increment, stack: signal increment, name) -> id.
void creat_setup() {
    movem_push_l(A7, reglist("d2-d3"));
    D2 = D1;
    D3 = stack_arg(1, 2);
    A0 = stack_arg(2, 2);
    D1 = 2;
}
u32 creat_result() {
    movem_pop_l(A7, reglist("d2-d3"));
    return binding_return(D0);
}
void link_setup() {
    A0 = D0;
    D1 = 0;
}
void unlnk_setup() { D1 = 1; }
void delet_setup() {
    A0 = D0;
    D1 = 3;
}
// Ev$Info(index, buffer) -> the index found.
void info_setup() {
    A0 = D1;
    D1 = 7;
}
// getpid: D1 kept.
void id_setup() { push32(D1); }
u32 id_result() {
    D1 = pop32();
    return binding_return(D0);
}
void exit_setup() { D1 = D0; }
// open(name, mode) -> path.
void open_setup() {
    A0 = D0;
    D0 = D1;
}
u32 open_result() { return binding_return(D0 & 0xFFFF); }
// The line read(path, buffer, stack: maximum) -> count.
void readln_setup() {
    A0 = D1;
    D1 = stack_arg(1);
}

void strlen_body() {
    u32 n = 0;
    while (mem_read8(D0 + n)) n++;
    D0 = n;
}
void strcpy_body() {
    u32 i = 0;
    do mem_write8(D0 + i, mem_read8(D1 + i));
    while (mem_read8(D1 + i++));
}
void atoi_body() {
    u32 p = D0;
    bool negative = mem_read8(p) == '-';
    if (negative) p++;
    s32 value = 0;
    while (mem_read8(p) >= '0' && mem_read8(p) <= '9') value = value * 10 + (mem_read8(p++) - '0');
    D0 = static_cast<u32>(negative ? -value : value);
}
void malloc_body() {
    const u32 next = mem_read32(g_double_heap);
    const u32 size = (D0 + 1) & ~1u;
    if (next == 0 || size > DOUBLE_HEAP_SIZE || next + size > g_double_heap + DOUBLE_HEAP_SIZE) {
        D0 = 0;
        return;
    }
    mem_write32(g_double_heap, next + size);
    D0 = next;
}

#define DOUBLE_ROW(start, name, fn)                                                               \
    [] {                                                                                          \
        static const u32 entries[] = {start, start + 2};                                          \
        return TranslatedFunction{start, name, fn, entries, 2};                                   \
    }()
#define BINDING(start, name, code, setup, result) DOUBLE_ROW(start, name, (binding<start, code, setup, result>))
#define ROUTINE(start, name, body) DOUBLE_ROW(start, name, (routine<start, body>))

}  // namespace

std::vector<TranslatedFunction> toolkit_doubles() {
    return {
        ROUTINE(0x11D982, "strlen", strlen_body),
        ROUTINE(0x11D9A0, "strcpy", strcpy_body),
        ROUTINE(0x11DADA, "atoi", atoi_body),
        ROUTINE(0x11DEEC, "malloc", malloc_body),
        ROUTINE(0x11E12E, "free", nothing),
        BINDING(0x11E908, "open", I_OPEN, open_setup, open_result),
        BINDING(0x11E91E, "close", I_CLOSE, nothing, result_zero),
        BINDING(0x11EA22, "readln", I_READLN, readln_setup, result_d1),
        BINDING(0x11EAFE, "tsleep", F_SLEEP, sleep_setup, result_d0),
        BINDING(0x11EC86, "ev_creat", F_EVENT, creat_setup, creat_result),
        BINDING(0x11ECB0, "ev_link", F_EVENT, link_setup, result_d0),
        BINDING(0x11ECD2, "ev_unlnk", F_EVENT, unlnk_setup, result_zero),
        BINDING(0x11ECDE, "ev_delet", F_EVENT, delet_setup, result_zero),
        BINDING(0x11ECEC, "ev_info", F_EVENT, info_setup, result_d0),
        BINDING(0x11ECFA, "ev_signl", F_EVENT, signl_setup, result_d1),
        BINDING(0x11ED14, "ev_read", F_EVENT, read_setup, result_d1),
        BINDING(0x11ED3C, "ev_set", F_EVENT, set_setup<10>, result_d1_pop_d2),
        BINDING(0x11ED46, "ev_setr", F_EVENT, set_setup<11>, result_d1_pop_d2),
        BINDING(0x11ED6A, "ev_wait", F_EVENT, wait_setup, wait_result),
        BINDING(0x11EF08, "srtmem", F_SRTMEM, srtmem_setup, srtmem_result),
        BINDING(0x11EFDC, "getpid", F_ID, id_setup, id_result),
        BINDING(0x11F03C, "srqcmem", F_SRQCMEM, srqcmem_setup, srqcmem_result),
        BINDING(0x11F0C0, "sigmask", F_SIGMASK, sigmask_setup, result_zero),
        BINDING(0x11F0F8, "exit", F_EXIT, exit_setup, result_zero),
    };
}

std::vector<TranslatedFunction> translation_with_doubles(const std::vector<TranslatedFunction>& extra,
                                                         bool doubles) {
    std::vector<TranslatedFunction> added = doubles ? toolkit_doubles() : std::vector<TranslatedFunction>{};
    added.insert(added.end(), extra.begin(), extra.end());
    std::vector<TranslatedFunction> all;
    // A listed function gives way to a double or test program that starts
    // where it does or claims one of its entries (test programs sit in the
    // main module's range, on code these tests never run).
    auto claims = [](const TranslatedFunction& d, const TranslatedFunction& f) {
        if (d.start == f.start) return true;
        for (u32 i = 0; i < d.entry_count; i++)
            for (u32 j = 0; j < f.entry_count; j++)
                if (d.entries[i] == f.entries[j]) return true;
        return false;
    };
    for (size_t i = 0; i < TRANSLATED_FUNCTION_COUNT; i++) {
        const TranslatedFunction& f = TRANSLATED_FUNCTIONS[i];
        bool replaced = false;
        for (const TranslatedFunction& d : added) replaced |= claims(d, f);
        if (!replaced) all.push_back(f);
    }
    all.insert(all.end(), added.begin(), added.end());
    return all;
}

std::vector<u8> test_module_bytes(const char* name, u32 load_address, u32 entry, u32 data_size, u32 stack_size) {
    std::vector<u8> m(0x60, 0);
    auto put16 = [&m](u32 at, u32 v) {
        m[at] = static_cast<u8>(v >> 8);
        m[at + 1] = static_cast<u8>(v);
    };
    auto put32 = [&](u32 at, u32 v) {
        put16(at, v >> 16);
        put16(at + 2, v);
    };
    put16(0x00, MODULE_SYNC);
    put16(0x02, 1);
    put32(0x04, static_cast<u32>(m.size()));
    put32(0x0C, 0x48);
    put16(0x12, 0x0101);
    put16(0x14, 0x8001);
    put32(0x30, entry - load_address);
    put32(0x38, data_size);
    put32(0x3C, stack_size);
    std::memcpy(&m[0x48], name, std::strlen(name));
    return m;
}
