/*
 * Three translated guest routines that log their arguments and return fixed results, plus host
 * helpers that read, clear and extend that log. log_call keeps a u32 count at DOUBLE_LOG followed
 * by 32-byte records of eight longs. double_calls reads the records back in order, and
 * double_log_clear resets only the count. Once DOUBLE_LOG_MAX records are stored, further records
 * are dropped silently, so the count never passes the maximum.
 */
#include "tests/display/display_doubles.h"

#include "guest/main_data_area.h"

GUEST_TEST_FN(func_0ef000, 0x0EF000)
GUEST_TEST_FN(func_0ef040, 0x0EF040)
GUEST_TEST_FN(func_0ef080, 0x0EF080)

static void log_call(u32 kind, u32 a, u32 b, u32 c, u32 d = 0, u32 e = 0, u32 f = 0, u32 g = 0) {
    const u32 n = mem_read32(DOUBLE_LOG);
    // A full log keeps its count and drops the new record rather than writing past the area.
    if (n >= DOUBLE_LOG_MAX) return;
    // Record n starts 4 + 32 x n bytes past the count: eight longs of 4 bytes each. For example, n
    // = 2 starts at DOUBLE_LOG + 68.
    const u32 at = DOUBLE_LOG + 4 + 32 * n;
    const u32 values[] = {kind, a, b, c, d, e, f, g};
    for (u32 i = 0; i < 8; i++) mem_write32(at + 4 * i, values[i]);
    // The count is raised only after all eight longs are written.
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
    // The answer is read from guest memory on every call so a test can change it from case to
    // case.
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
    // Bounded by both the stored count and the maximum, so a larger count written into guest
    // memory never reads past the log.
    for (u32 i = 0; i < n && i < DOUBLE_LOG_MAX; i++) {
        const u32 at = DOUBLE_LOG + 4 + 32 * i;
        calls.push_back({mem_read32(at), mem_read32(at + 4), mem_read32(at + 8), mem_read32(at + 12),
                         mem_read32(at + 16), mem_read32(at + 20), mem_read32(at + 24), mem_read32(at + 28)});
    }
    return calls;
}

// Only the count is reset; the old records stay in memory until new calls overwrite them.
void double_log_clear() { mem_write32(DOUBLE_LOG, 0); }

void double_log(u32 kind, u32 a, u32 b, u32 c, u32 d, u32 e, u32 f, u32 g) { log_call(kind, a, b, c, d, e, f, g); }
