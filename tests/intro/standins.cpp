#include "tests/intro/standins.h"

#include "guest/modules/intro_player/intro_data_area.h"

namespace intro_standins {

namespace {

constexpr u16 I_OPEN = 0x84, I_CLOSE = 0x8F;

void note(u32 routine, std::initializer_list<u32> arguments) {
    const u32 n = mem_read32(LOG);
    if (n >= LOG_MAX) return;
    const u32 at = LOG + 4 + 4 * RECORD_LONGS * n;
    mem_write32(at, routine);
    mem_write32(at + 4, static_cast<u32>(arguments.size()));
    u32 i = 0;
    for (u32 value : arguments) mem_write32(at + 8 + 4 * i++, value);
    mem_write32(LOG, n + 1);
}
u32 stack_argument(u32 n) { return mem_read32(A7 + 4 * n); }  // 1 = the first
void answer(u32 result, u32 error) {
    D0 = result;
    if (error) intro_set_errno(error);
}
// The end of a call made through the kernel, before the kept registers come
// back: errno := D1 on an error; the result, or -1.
u32 kernel_result(u32 result) {
    if (!g_cpu.c) return result;
    intro_set_errno(D1);
    return 0xFFFFFFFF;
}

// A stand-in entered at START. One that makes a system call has a second
// entry at START + 2, behind its trap, where a process resumes when the call
// switched away (the registers it keeps wait on the guest stack).
template <u32 START>
u32 simple(u32 entry) {
    if (entry != START) cpu_bad_entry(entry, START);
    g_cpu.time += 4;
    switch (START) {
    case PLAYBACK: {
        note(PLAYBACK, {D0, D1, stack_argument(1), stack_argument(2), stack_argument(3), stack_argument(4),
                        stack_argument(5), stack_argument(6), stack_argument(7), stack_argument(8),
                        stack_argument(9)});
        answer(mem_read32(PLAYBACK_ANSWER), mem_read32(PLAYBACK_ERRNO));
        break;
    }
    case CSD_LOOKUP:
        note(CSD_LOOKUP, {D0, D1});
        answer(mem_read32(CSD_ANSWER), mem_read32(CSD_ERRNO));
        break;
    default:
        note(FREE, {D0});
        break;
    }
    return pop32();
}

template <u32 START, u16 CODE>
u32 through_kernel(u32 entry) {
    if (entry == START) {
        g_cpu.time += 4;
        movem_push_l(A7, reglist("d0-d1/a0"));
        if (CODE == I_OPEN) {
            note(OPEN, {D0, D1});
            A0 = D0;
            D0 = D1;
        } else {
            note(CLOSE, {D0});
        }
        const u32 next = os9_syscall(CODE, START + 2);
        if (next != START + 2) return next;
    } else if (entry != START + 2) {
        cpu_bad_entry(entry, START);
    }
    g_cpu.time += 2;
    const u32 result = kernel_result(CODE == I_OPEN ? D0 : 0);
    movem_pop_l(A7, reglist("d0-d1/a0"));
    D0 = result;
    return pop32();
}

template <u32 START, u32 (*FN)(u32), u32 ENTRIES>
TranslatedFunction row(const char* name) {
    static const u32 entries[] = {START, START + 2};
    return {START, name, FN, entries, ENTRIES};
}

}  // namespace

std::vector<TranslatedFunction> standins() {
    const TranslatedFunction all[] = {
        row<PLAYBACK, simple<PLAYBACK>, 1>("func_0e064e"),
        row<CSD_LOOKUP, simple<CSD_LOOKUP>, 1>("func_0e1594"),
        row<FREE, simple<FREE>, 1>("func_0e2136"),
        row<OPEN, through_kernel<OPEN, I_OPEN>, 2>("func_0e2750"),
        row<CLOSE, through_kernel<CLOSE, I_CLOSE>, 2>("func_0e2766"),
    };
    std::vector<TranslatedFunction> out;
    for (const TranslatedFunction& standin : all) {
        bool translated = false;
        for (size_t i = 0; i < TRANSLATED_FUNCTION_COUNT; i++)
            translated |= TRANSLATED_FUNCTIONS[i].start == standin.start;
        if (!translated) out.push_back(standin);
    }
    return out;
}

std::vector<Call> calls() {
    std::vector<Call> out;
    const u32 n = mem_read32(LOG);
    for (u32 i = 0; i < n && i < LOG_MAX; i++) {
        const u32 at = LOG + 4 + 4 * RECORD_LONGS * i;
        Call c{mem_read32(at), {}};
        for (u32 k = 0; k < mem_read32(at + 4) && k < RECORD_LONGS - 2; k++) c.arguments.push_back(mem_read32(at + 8 + 4 * k));
        out.push_back(c);
    }
    return out;
}

void reset() {
    for (u32 a = CELLS; a < END; a += 4) mem_write32(a, 0);
}

}  // namespace intro_standins
