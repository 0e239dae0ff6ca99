#include "tests/guest/engine_machine.h"
#include "runtime/cpu/translation.h"


namespace engine_test {
namespace {

void log_entry(u32 kind, u32 a, u32 b, u32 c) {
    const u32 n = mem_read32(LOG);
    const u32 at = LOG + 4 + 16 * n;
    if (at + 16 > BLOCK_ONCE) return;
    mem_write32(at, kind);
    mem_write32(at + 4, a);
    mem_write32(at + 8, b);
    mem_write32(at + 12, c);
    mem_write32(LOG, n + 1);
}

// True (and the mark cleared, the resume address kept) when the double at
// `self` is to block now.
bool blocks_now(u32 self) {
    if (mem_read32(BLOCK_ONCE) != self) return false;
    mem_write32(BLOCK_ONCE, 0);
    mem_write32(BLOCK_RESUME, self + 2);
    return true;
}

// What a scene handler or an object pass may do to the registers: all but
// A6 and A7.
void change_registers() {
    for (int n = 0; n < 8; n++) g_cpu.d[n] = 0xBAD00000u + static_cast<u32>(n);
    for (int n = 0; n < 6; n++) g_cpu.a[n] = 0xBAD000A0u + static_cast<u32>(n);
}

// A double entered at START (logging) or, after blocking, at START + 2.
template <u32 START, void (*ENTER)(), void (*FINISH)()>
u32 double_at(u32 entry) {
    if (entry == START) {
        g_cpu.time += 2;
        ENTER();
        if (blocks_now(START)) return PC_BLOCKED;
    } else if (entry != START + 2) {
        cpu_bad_entry(entry, START);
    }
    g_cpu.time += 2;
    FINISH();
    return pop32();
}

template <u32 SELF>
void log_handler() {
    log_entry(LOG_HANDLER, D0, mem_read32(A7), SELF);
}
void life_lost_step() {
    const u32 countdown = mem_read16(A6 + DATA_COUNTDOWN);
    log_entry(LOG_LIFE_LOST, countdown, 0, 0);
    mem_write16(A6 + DATA_COUNTDOWN, countdown - 1);
}
void log_pause() {
    log_entry(LOG_PAUSE, A0, D0, 0);
    mem_write8(A0, PAUSE_MARKER);
}
void nothing() {}

u32 handler_jumping(u32 entry) {
    if (entry != HANDLER_JUMPING) cpu_bad_entry(entry, HANDLER_JUMPING);
    g_cpu.time += 2;
    log_handler<HANDLER_JUMPING>();
    change_registers();
    return RTS_ROUTINE;  // JMP
}
u32 rts_routine(u32 entry) {
    if (entry != RTS_ROUTINE) cpu_bad_entry(entry, RTS_ROUTINE);
    g_cpu.time += 1;
    return pop32();
}

template <u32 START, GuestFunction FN, u32 COUNT>
TranslatedFunction double_row(const char* name) {
    static const u32 entries[] = {START, START + 2};
    return TranslatedFunction{START, name, FN, entries, COUNT};
}

void fill(u32 at, u32 bytes, u8 value) {
    for (u32 i = 0; i < bytes; i++) mem_write8(at + i, value);
}
void fill_pattern(u32 at, u32 bytes, u32 id) {
    for (u32 i = 0; i < bytes; i++) mem_write8(at + i, pattern_byte(id, i));
}
void plane(u32 at, u32 bytes, u32 id) {
    fill(at - GUARD, GUARD, GUARD_BYTE);
    fill_pattern(at, bytes, id);
    fill(at + bytes, GUARD, GUARD_BYTE);
}

}  // namespace

std::vector<LogEntry> log_entries() {
    std::vector<LogEntry> entries;
    for (u32 i = 0; i < mem_read32(LOG); i++) {
        const u32 at = LOG + 4 + 16 * i;
        entries.push_back({mem_read32(at), mem_read32(at + 4), mem_read32(at + 8), mem_read32(at + 12)});
    }
    return entries;
}

void resume_blocked() { g_cpu.pc = mem_read32(BLOCK_RESUME); }

std::vector<TranslatedFunction> engine_doubles() {
    return {
        double_row<HANDLER, double_at<HANDLER, log_handler<HANDLER>, change_registers>, 2>("handler"),
        double_row<HANDLER_BLOCKING,
                   double_at<HANDLER_BLOCKING, log_handler<HANDLER_BLOCKING>, change_registers>, 2>(
            "handler_blocking"),
        double_row<HANDLER_BELOW, double_at<HANDLER_BELOW, log_handler<HANDLER_BELOW>, change_registers>, 2>(
            "handler_below"),
        double_row<HANDLER_JUMPING, handler_jumping, 1>("handler_jumping"),
        double_row<RTS_ROUTINE, rts_routine, 1>("rts_routine"),
        double_row<PAUSE_ROUTINE, double_at<PAUSE_ROUTINE, log_pause, nothing>, 2>("pause_routine"),
        double_row<LIFE_LOST_STEP, double_at<LIFE_LOST_STEP, life_lost_step, change_registers>, 2>(
            "life_lost_step"),
    };
}

void set_up_engine_machine(u32 a6) {
    fill(a6 + DATA_DISPLAY_OBJECT, DATA_DISPLAY_TABLE + 450 * 4 - DATA_DISPLAY_OBJECT, 0);  // the game's variables
    set_up_engine_data(a6);
}

void set_up_engine_data(u32 a6) {
    plane(DRAW, DISPLAY_PLANE_BYTES, P_DRAW);
    plane(DISPLAY, DISPLAY_PLANE_BYTES, P_DISPLAY);
    plane(BACKGROUND, BACKGROUND_PLANE_BYTES, P_BACKGROUND);
    mem_write32(a6 + DATA_DRAW_PLANE, DRAW);
    mem_write32(a6 + DATA_DISPLAY_PLANE, DISPLAY);
    mem_write32(a6 + DATA_BACKGROUND_PLANE, BACKGROUND);
    mem_write32(a6 + DATA_HUD_ADDRESS, BACKGROUND + 10414);
    mem_write32(a6 + DATA_DISPLAY_TABLE_POINTER, a6 + DATA_DISPLAY_TABLE);

    fill_pattern(a6 + DATA_BAND_PICTURE, 12 * 320, P_BAND);
    fill_pattern(a6 + DATA_SMALL_TILES, 10 * 48 + 40, P_TILES);
    fill_pattern(a6 + DATA_LIFE_ICON, 160, P_LIFE);
    fill_pattern(a6 + DATA_GAUGE_SET_PICTURE, 320, P_GAUGE_SET);
    fill_pattern(a6 + DATA_GAUGE_CLEAR_PICTURE, 320, P_GAUGE_CLEAR);

    mem_write32(a6 + DATA_ERASE_LIST, a6 + DATA_ERASE_BUFFERS);
    mem_write32(a6 + DATA_ERASE_LIST_SPARE, a6 + DATA_ERASE_BUFFERS + 482);
    mem_write32(a6 + DATA_GRAPHICS_BUFFER, GRAPHICS);
    mem_write32(a6 + DATA_SPRITE_BANK_BUFFER, SPRITE_BANK);
    mem_write32(SPRITE_BANK + 28 + 12, PAUSE_ROUTINE - (SPRITE_BANK + 28));

    const u32 powers[] = {100000, 10000, 1000, 100, 10, 1};
    for (u32 i = 0; i < 6; i++) mem_write32(POWERS_OF_TEN + 4 * i, powers[i]);
    for (u32 k = 0; STAGE_TABLE + 4 * k < STAGE_TABLE_END; k++) mem_write32(STAGE_TABLE + 4 * k, 0x00A00000 + 0x100 * k);
    for (u32 n = 0; n < SCENE_COUNT; n++) {
        u32 handler = n == 1 ? HANDLER_BELOW : n == 2 ? HANDLER_BLOCKING : n == 3 ? HANDLER_JUMPING
                    : n == 9 ? 0x1048FE : HANDLER;
        mem_write32(SCENE_TABLE + 4 * n, handler - SCENE_TABLE);
    }
    fill(LOG, LOG_END - LOG, 0);
}

u32 write_stage_file(const std::vector<u32>& strips) {
    fill(GRAPHICS, 28, 0x11);
    for (u32 i = 0; i < 48; i++) mem_write8(GRAPHICS + 28 + i, stage_colour(i));
    u32 at = GRAPHICS + 76;
    for (u32 v : strips) {
        mem_write32(at, v);
        at += 4;
    }
    mem_write32(at, 0xFFFFFFFF);
    at += 4;
    for (u32 i = 0; i < 288 * 320; i++) mem_write8(at + i, picture_byte(i));
    return at;
}

}  // namespace engine_test
