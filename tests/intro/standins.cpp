#include "tests/intro/standins.h"

#include "guest/modules/intro_player/intro_data_area.h"

namespace intro_standins {

namespace {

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

// malloc: blocks of HEAP one after another, never given back.
u32 allocate(u32 size) {
    const u32 used = mem_read32(MALLOC_USED);
    const u32 rounded = (size + 3) & ~3u;
    if (mem_read32(MALLOC_REFUSE) || size > HEAP_SIZE || rounded > HEAP_SIZE - used) return 0;
    mem_write32(MALLOC_USED, used + rounded);
    return HEAP + used;
}
// atoi: blanks, then one sign, then decimal digits.
u32 decimal(u32 s) {
    auto blank = [](u8 c) { return c == ' ' || (c >= 0x09 && c <= 0x0D); };
    while (blank(mem_read8(s))) s++;
    const bool negative = mem_read8(s) == '-';
    if (negative || mem_read8(s) == '+') s++;
    u32 value = 0;
    for (u8 c = mem_read8(s); c >= '0' && c <= '9'; c = mem_read8(++s)) value = value * 10 + (c - '0');
    return negative ? 0 - value : value;
}

// A stand-in entered at START.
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
    case MALLOC:
        note(MALLOC, {D0});
        D0 = allocate(D0);
        break;
    case STRLEN: {
        u32 n = 0;
        while (mem_read8(D0 + n)) n++;
        D0 = n;
        break;
    }
    case STRCPY:
        for (u32 i = 0;; i++) {
            const u8 c = mem_read8(D1 + i);
            mem_write8(D0 + i, c);
            if (!c) break;
        }
        break;
    case ATOI:
        D0 = decimal(D0);
        break;
    case TOUPPER:
        if (D0 >= 'a' && D0 <= 'z') D0 &= 0xDF;
        break;
    default:
        note(FREE, {D0});
        break;
    }
    return pop32();
}

template <u32 START>
TranslatedFunction row(const char* name) {
    static const u32 entries[] = {START};
    return {START, name, simple<START>, entries, 1};
}

}  // namespace

std::vector<TranslatedFunction> standins() {
    const TranslatedFunction all[] = {
        row<PLAYBACK>("func_0e064e"), row<STRLEN>("func_0e1a74"), row<STRCPY>("func_0e1a92"),
        row<ATOI>("func_0e1ae2"),     row<MALLOC>("func_0e1ef4"), row<FREE>("func_0e2136"),
        row<TOUPPER>("func_0e24aa"),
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
