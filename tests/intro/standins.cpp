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
    case STRCMP: {
        u32 a = D0, b = D1;
        for (;; a++, b++) {
            const u32 ca = mem_read8(a), cb = mem_read8(b);
            if (ca != cb || ca == 0) {
                D0 = test_l(ca - cb);
                break;
            }
        }
        break;
    }
    case ATOI:
        D0 = decimal(D0);
        break;
    case MALLOC:
        note(MALLOC, {D0});
        D0 = allocate(D0);
        break;
    case TOUPPER:
        if (D0 >= 'a' && D0 <= 'z') D0 &= 0xDF;
        break;
    case MEMSET: {
        const u32 count = stack_argument(1);
        note(MEMSET, {D0, D1, count});
        for (u32 i = 0; i < count; i++) mem_write8(D0 + i, D1 & 0xFF);
        break;
    }
    case MULTIPLY: {
        const u64 product = static_cast<u64>(D0) * D1;
        D0 = static_cast<u32>(product);
        D1 = static_cast<u32>(product >> 32);
        break;
    }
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
        row<STRCMP>("func_0e1a00"),  row<STRLEN>("func_0e1a74"), row<STRCPY>("func_0e1a92"),
        row<ATOI>("func_0e1ae2"),    row<MALLOC>("func_0e1ef4"), row<FREE>("func_0e2136"),
        row<TOUPPER>("func_0e24aa"), row<MEMSET>("func_0e2504"), row<MULTIPLY>("func_0e25ba"),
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
