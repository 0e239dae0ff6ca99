#include "tests/display/display_doubles.h"

#include "guest/main_data_area.h"
#include "tests/toolkit/toolkit_doubles.h"

GUEST_TEST_FN(func_0ef000, 0x0EF000)
GUEST_TEST_FN(func_0ef040, 0x0EF040)
GUEST_TEST_FN(func_0ef080, 0x0EF080)

static void log_call(u32 kind, u32 a, u32 b, u32 c, u32 d = 0, u32 e = 0, u32 f = 0, u32 g = 0) {
    const u32 n = mem_read32(DOUBLE_LOG);
    if (n >= DOUBLE_LOG_MAX) return;
    const u32 at = DOUBLE_LOG + 4 + 32 * n;
    const u32 values[] = {kind, a, b, c, d, e, f, g};
    for (u32 i = 0; i < 8; i++) mem_write32(at + 4 * i, values[i]);
    mem_write32(DOUBLE_LOG, n + 1);
}

#define FUNC_0EF000_BLOCKS(ENTRY, BLOCK) ENTRY(0x0EF000, 4)
GUEST_FUNCTION(func_0ef000, FUNC_0EF000_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0EF000_BLOCKS);
AT(0x0EF000)
    log_call(1, D0, D1, A6);
    D0 = 0x77;
    A0 = 0x0BAD0BAD;  // a routine may change D0, D1, A0 and A1
    A1 = 0x0BAD0BAD;
    RTS();
}

#define FUNC_0EF040_BLOCKS(ENTRY, BLOCK) ENTRY(0x0EF040, 4)
GUEST_FUNCTION(func_0ef040, FUNC_0EF040_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0EF040_BLOCKS);
AT(0x0EF040)
    log_call(2, D0, D1, mem_read32(A7 + 4));
    D0 = mem_read32(WRITER_RESULT);
    A0 = 0x0BAD0BAD;
    A1 = 0x0BAD0BAD;
    RTS();
}

#define FUNC_0EF080_BLOCKS(ENTRY, BLOCK) ENTRY(0x0EF080, 4)
GUEST_FUNCTION(func_0ef080, FUNC_0EF080_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0EF080_BLOCKS);
AT(0x0EF080)
    log_call(3, D0, A6, 0);
    D0 = 0;
    A0 = 0x0BAD0BAD;
    A1 = 0x0BAD0BAD;
    RTS();
}

std::vector<TranslatedFunction> display_doubles() {
    return {GUEST_TRANSLATED(func_0ef000), GUEST_TRANSLATED(func_0ef040), GUEST_TRANSLATED(func_0ef080)};
}

std::vector<DoubleCall> double_calls() {
    std::vector<DoubleCall> calls;
    const u32 n = mem_read32(DOUBLE_LOG);
    for (u32 i = 0; i < n && i < DOUBLE_LOG_MAX; i++) {
        const u32 at = DOUBLE_LOG + 4 + 32 * i;
        calls.push_back({mem_read32(at), mem_read32(at + 4), mem_read32(at + 8), mem_read32(at + 12),
                         mem_read32(at + 16), mem_read32(at + 20), mem_read32(at + 24), mem_read32(at + 28)});
    }
    return calls;
}

void double_log_clear() { mem_write32(DOUBLE_LOG, 0); }

void double_log(u32 kind, u32 a, u32 b, u32 c, u32 d, u32 e, u32 f, u32 g) { log_call(kind, a, b, c, d, e, f, g); }

namespace {

u32 arg(int n) { return mem_read32(A7 + 4 * static_cast<u32>(n)); }  // stack argument n (1 = first)

template <u32 START, void (*BODY)()>
u32 main_double(u32 entry) {
    if (entry != START) cpu_bad_entry(entry, START);
    g_cpu.time += 8;
    BODY();
    return pop32();
}
void ext_call() {
    log_call(4, D0, 0, 0);
    D0 = mem_read32(EXT_RESULT);
}
void post_block() {
    log_call(5, D0, 0, 0);
    D0 = 0;
}
void launch() {
    log_call(6, D0, D1, arg(1), arg(2), arg(3), arg(4), arg(5));
    D0 = mem_read32(LAUNCH_RESULT);
    if (D0 == 0xFFFFFFFF) guest_set_errno(LAUNCH_ERRNO);
}
void set_sys() {
    log_call(8, D0, D1, arg(1));
    D0 = 0;
}

#define MAIN_DOUBLE(start, name, body)                                                       \
    [] {                                                                                     \
        static const u32 entries[] = {start};                                                \
        return TranslatedFunction{start, name, main_double<start, body>, entries, 1};        \
    }()

}  // namespace

std::vector<TranslatedFunction> back_end_doubles() {
    std::vector<TranslatedFunction> extra = display_doubles();
    extra.push_back(MAIN_DOUBLE(0x11ADF0, "ext_call", ext_call));
    extra.push_back(MAIN_DOUBLE(0x11BAF0, "post_block", post_block));
    extra.push_back(MAIN_DOUBLE(0x11C582, "launch", launch));
    extra.push_back(MAIN_DOUBLE(0x11EC34, "set_sys", set_sys));
    return translation_with_doubles(extra);
}
