/*
 * Builds the synthetic guest machine the engine tests run on, and the doubles that stand in for
 * routines the engine calls. Each double is a translated function with two entries: its start,
 * where it logs a LogEntry into guest memory and may block once through BLOCK_ONCE, and start + 2,
 * where it finishes and returns by popping the caller's address. The log, the block mark and the
 * file doubles' open name all sit just below LOG_END, so a run's effects are visible in guest
 * memory alone. set_up_engine_machine zeroes the game's variables and calls set_up_engine_data,
 * which fills planes, pictures and tables and calls set_up_engine_module_data for the module's own
 * data. Stage records, file contents and sound ids are computed from indices and names by plain
 * functions, so a test can recompute what the machine holds.
 */
#include "tests/guest/engine_machine.h"

#include <utility>

#include "runtime/cpu/translation.h"


namespace engine_test {
namespace {

// Sits below BLOCK_ONCE (LOG_END - 16) and BLOCK_RESUME (LOG_END - 12); log_entry refuses any
// record that would reach it, so the log never overwrites these words.
constexpr u32 OPEN_NAME = LOG_END - 32;  // the file doubles' open file: its name
// The path every open answers in D0; the read double ignores it and reads by the name stored at
// OPEN_NAME.
constexpr u32 FILE_PATH = 7;

void write_stage_record(u32 k);

// Record n sits at LOG + 4 + 16 n, after the count long; record 3, for example, starts at LOG +
// 52.
void log_entry(u32 kind, u32 a, u32 b, u32 c) {
    const u32 n = mem_read32(LOG);
    const u32 at = LOG + 4 + 16 * n;
    // At most 509 records fit (n from 0 to 508); past that an entry is dropped and the count
    // stays.
    if (at + 16 > OPEN_NAME) return;
    mem_write32(at, kind);
    mem_write32(at + 4, a);
    mem_write32(at + 8, b);
    mem_write32(at + 12, c);
    mem_write32(LOG, n + 1);
}

// True (and the mark cleared, the resume address kept) when the double at
// `self` is to block now.
bool blocks_now(u32 self) {
    // The whole long is compared, so a SYSCALL_BLOCK mark never matches a double's address.
    if (mem_read32(BLOCK_ONCE) != self) return false;
    // Cleared here, so the run resumed at self + 2 does not block again.
    mem_write32(BLOCK_ONCE, 0);
    mem_write32(BLOCK_RESUME, self + 2);
    return true;
}

// What a scene handler or an object pass may do to the registers: all but
// A6 and A7.
void change_registers() {
    // Each register gets a distinct value (D3 becomes 0xBAD00003, A2 becomes 0xBAD000A2); A6 and
    // A7 are left alone.
    for (int n = 0; n < 8; n++) g_cpu.d[n] = 0xBAD00000u + static_cast<u32>(n);
    for (int n = 0; n < 6; n++) g_cpu.a[n] = 0xBAD000A0u + static_cast<u32>(n);
}

// A double entered at START (logging) or, after blocking, at START + 2.
template <u32 START, void (*ENTER)(), void (*FINISH)()>
u32 double_at(u32 entry) {
    if (entry == START) {
        // Two units on entry and two on finishing: a straight call costs 4, a blocked one 2 then
        // 2, the same total.
        g_cpu.time += 2;
        ENTER();
        // The caller's return address stays on the stack, so the resumed entry at START + 2 can
        // pop it.
        if (blocks_now(START)) return PC_BLOCKED;
    } else if (entry != START + 2) {
        // Any entry other than START and START + 2 is reported through cpu_bad_entry.
        cpu_bad_entry(entry, START);
    }
    g_cpu.time += 2;
    FINISH();
    return pop32();
}

template <u32 SELF>
void log_handler() {
    // b is the long at A7 on entry, the return address the double pops when it finishes.
    log_entry(LOG_HANDLER, D0, mem_read32(A7), SELF);
}
void log_pause() {
    log_entry(LOG_PAUSE, A0, D0, 0);
    mem_write8(A0, PAUSE_MARKER);
}
void nothing() {}

std::string guest_string(u32 at) {
    std::string t;
    while (mem_read8(at) != 0 && t.size() < 80) t += static_cast<char>(mem_read8(at++));
    return t;
}

template <u32 K>
void draw_streak() {
    log_entry(LOG_STREAK, STREAK_DRAWS + 16 * K, A0, D7);
    mem_write8(A0, STREAK_MARK + K);
    // Twelve 384-byte lines down and 12 bytes across from A0.
    mem_write8(A0 + 12 * 384 + 12, STREAK_MARK + K);
    A0 = 0xBAD000A0;
}
template <u32 K>
TranslatedFunction streak_row() {
    // For K = 3 the double sits at 0x10A130 with entries 0x10A130 and 0x10A132; the static array
    // is one per K, so the row's pointer to it stays valid.
    constexpr u32 at = STREAK_DRAWS + 16 * K;
    static const u32 entries[] = {at, at + 2};
    return TranslatedFunction{at, "streak_draw", double_at<at, draw_streak<K>, nothing>, entries, 2};
}
void log_sound_stop() { log_entry(LOG_SOUND_STOP, D0, 0, 0); }
void sound_stop_fails() { D0 = 0xFFFFFFFF; }

// The file doubles, entered by the slot's JMP: the caller's return address
// on top of the stack, its stack arguments above it.
void log_open() { log_entry(LOG_OPEN, D0, D1, 0); }
void file_open() {
    // Only the latest open is remembered; a second open replaces the name that later reads use.
    mem_write32(OPEN_NAME, D0);
    D0 = FILE_PATH;
}
void log_read() { log_entry(LOG_READ, D1, mem_read32(A7 + 4), 0); }
void file_read() {
    const std::vector<u8> bytes = file_bytes(guest_string(mem_read32(OPEN_NAME)));
    // The count is the first stack argument, above the return address the slot's JMP left at A7.
    const u32 count = mem_read32(A7 + 4);
    u32 n = 0;
    // Copies at most the file's size and always from its start, since no read position is kept.
    for (; n < count && n < bytes.size(); n++) mem_write8(D1 + n, bytes[n]);
    D0 = n;
    const u32 last = mem_read32(LOG) - 1;  // the read's own entry: the bytes read
    // The log's last entry is the one log_read wrote on entry; its c word receives the bytes
    // copied.
    mem_write32(LOG + 4 + 16 * last + 12, n);
}
void log_close() { log_entry(LOG_CLOSE, D0, 0, 0); }
void log_sound_load() { log_entry(LOG_SOUND_LOAD, D1, D0, 0); }
void sound_load() { D0 = sound_id(guest_string(D1)); }
void log_release() { log_entry(LOG_RELEASE, D1, D0, 0); }
void answer_zero() { D0 = 0; }

u32 handler_jumping(u32 entry) {
    // Listed with one entry, so this double never blocks.
    if (entry != HANDLER_JUMPING) cpu_bad_entry(entry, HANDLER_JUMPING);
    g_cpu.time += 2;
    log_handler<HANDLER_JUMPING>();
    change_registers();
    // Returns RTS_ROUTINE as the next pc without popping, so RTS_ROUTINE's pop returns to this
    // handler's caller; the whole call costs 3 units.
    return RTS_ROUTINE;  // JMP
}
u32 rts_routine(u32 entry) {
    if (entry != RTS_ROUTINE) cpu_bad_entry(entry, RTS_ROUTINE);
    g_cpu.time += 1;
    return pop32();
}

template <u32 START, GuestFunction FN, u32 COUNT>
TranslatedFunction double_row(const char* name) {
    // COUNT 1 lists only START, for doubles that have no resume entry.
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
    // GUARD bytes of GUARD_BYTE on either side make a write past the plane's ends show in a memory
    // comparison.
    fill(at - GUARD, GUARD, GUARD_BYTE);
    fill_pattern(at, bytes, id);
    fill(at + bytes, GUARD, GUARD_BYTE);
}

}  // namespace

std::vector<LogEntry> log_entries() {
    std::vector<LogEntry> entries;
    // The count is read from guest memory, so the entries a run logged are all returned.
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
        double_row<SOUND_STOP, double_at<SOUND_STOP, log_sound_stop, sound_stop_fails>, 2>("sound_stop"),
        double_row<FILE_OPEN, double_at<FILE_OPEN, log_open, file_open>, 2>("file_open"),
        double_row<FILE_READ, double_at<FILE_READ, log_read, file_read>, 2>("file_read"),
        double_row<FILE_CLOSE, double_at<FILE_CLOSE, log_close, answer_zero>, 2>("file_close"),
        double_row<SOUND_LOAD, double_at<SOUND_LOAD, log_sound_load, sound_load>, 2>("sound_load"),
        double_row<SOUND_RELEASE, double_at<SOUND_RELEASE, log_release, answer_zero>, 2>("sound_release"),
    };
}

std::vector<TranslatedFunction> streak_doubles() {
    return {streak_row<0>(), streak_row<1>(), streak_row<2>(), streak_row<3>(), streak_row<4>(),
            streak_row<5>(), streak_row<6>(), streak_row<7>(), streak_row<8>(), streak_row<9>()};
}

void route_loader_to_doubles(u32 a6) {
    const std::pair<s32, u32> slots[] = {
        {-9998, FILE_OPEN}, {-9944, FILE_READ}, {-10082, FILE_CLOSE}, {-10118, SOUND_LOAD}, {-9926, SOUND_RELEASE},
    };
    for (const auto& [slot, target] : slots) {
        // 0x4EF9 is the 68000's JMP to an absolute long address; each slot is this word and the
        // 32-bit target.
        mem_write16(a6 + slot, 0x4EF9);
        mem_write32(a6 + slot + 2, target);
    }
}

u32 engine_syscall(u16 code, u32 return_address) {
    if (code == 0x15) {  // F$Time
        D0 = F_TIME_D0;
        D1 = F_TIME_D1;
    }
    // The carry is cleared for every code, the kernel's sign of success.
    g_cpu.c = 0;
    // The answer is already in D0 and D1, so the resumed caller sees it as if the call had not
    // blocked.
    if (mem_read32(BLOCK_ONCE) == (SYSCALL_BLOCK | code)) {
        mem_write32(BLOCK_ONCE, 0);
        mem_write32(BLOCK_RESUME, return_address);
        return PC_BLOCKED;
    }
    return return_address;
}

void set_up_engine_machine(u32 a6) {
    // From DATA_DISPLAY_OBJECT through the end of the 450-long display table.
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
    // The spare erase list points 482 bytes into the same erase buffers.
    mem_write32(a6 + DATA_ERASE_LIST_SPARE, a6 + DATA_ERASE_BUFFERS + 482);
    mem_write32(a6 + DATA_GRAPHICS_BUFFER, GRAPHICS);
    mem_write32(a6 + DATA_SPRITE_BANK_BUFFER, SPRITE_BANK);
    // The bank's pause entry at SPRITE_BANK + 40 holds PAUSE_ROUTINE's offset from SPRITE_BANK +
    // 28.
    mem_write32(SPRITE_BANK + 28 + 12, PAUSE_ROUTINE - (SPRITE_BANK + 28));

    for (u32 n = 0; n < SCENE_COUNT; n++) {
        u32 handler = n == 1 ? HANDLER_BELOW : n == 2 ? HANDLER_BLOCKING : n == 3 ? HANDLER_JUMPING
                    : n == 9 ? 0x1048FE : HANDLER;
        // Entries are offsets from SceneTable; HANDLER_BELOW lies below it, so scene 1's offset
        // wraps to a negative long.
        mem_write32(SCENE_TABLE + 4 * n, handler - SCENE_TABLE);
    }
    // Also clears OPEN_NAME, BLOCK_ONCE and BLOCK_RESUME, which lie inside this range, so a block
    // mark must be set after set-up.
    fill(LOG, LOG_END - LOG, 0);
    set_up_engine_module_data(a6);

    // The far-call slots.
    for (const FarCallTarget& slot : MAIN_FAR_CALLS) {
        mem_write16(a6 + slot.from_a6, 0x4EF9);
        mem_write32(a6 + slot.from_a6 + 2, slot.target);
    }
}

void set_up_engine_module_data(u32 a6) {
    const u32 powers[] = {100000, 10000, 1000, 100, 10, 1};
    // Both tables receive the same six powers, 100000 down to 1.
    for (u32 table : {POWERS_OF_TEN, DECIMAL_POWERS})
        for (u32 i = 0; i < 6; i++) mem_write32(table + 4 * i, powers[i]);

    // The printer's texts, GlyphOffsetTable and TextFont.
    write_bytes(STAGE_SELECT_CAPTION, printer_text(CAPTION_LINES));
    write_bytes(MESSAGE_TEXT, printer_text(MESSAGE_LINES));
    write_bytes(ALTERNATIVE_STAGE_TEXT, printer_text(ALTERNATIVE_LINES));
    write_bytes(CODE_LINE, printer_text(CODE_LINE_LINES));
    // One word per character 0x20 to 0x7F; 'A' (0x41) sits at offset 0x42 and holds GLYPH_BYTES
    // times 1.
    for (u32 c = 0x20; c < 0x80; c++) mem_write16(GLYPH_OFFSET_TABLE + 2 * (c - 0x20), GLYPH_BYTES * glyph_of(c));
    fill_pattern(a6 + DATA_TEXT_FONT, FONT_GLYPHS * GLYPH_BYTES, P_FONT);

    // StageTable and its records; the files they name.
    for (u32 k = 0; STAGE_TABLE + 4 * k < STAGE_TABLE_END; k++) {
        // Offsets from StageTable to records 0x200 bytes apart.
        mem_write32(STAGE_TABLE + 4 * k, STAGES + STAGE_RECORD * k - STAGE_TABLE);
        write_stage_record(k);
    }
    fill(SHARED_FILE_NAME, 0x106B24 - SHARED_FILE_NAME, 0);
    // The name goes in without its NUL; the fill's zeros end it.
    write_bytes(SHARED_FILE_NAME, std::vector<u8>(SHARED_NAME, SHARED_NAME + std::string(SHARED_NAME).size()));

    // The stage-select check: CMPI.W #value,d16(A6).
    const u32 checks[][3] = {{0x104B18, ACCESS_PAUSES, static_cast<u16>(DATA_PAUSE_COUNT)},
                             {0x104B20, ACCESS_EVENTS, static_cast<u16>(DATA_PLAYER_EVENT_COUNT)}};
    for (const auto& c : checks) {
        mem_write16(c[0], 0x0C6E);
        // The immediate word, which tests overwrite at c[0] + 2; the displacement follows at c[0]
        // + 4.
        mem_write16(c[0] + 2, c[1]);
        mem_write16(c[0] + 4, c[2]);
    }
}

u32 write_stage_file(const std::vector<u32>& strips, u32 file) {
    // Layout: 28 bytes of 0x11, 48 colours at +28, strips from +76, a terminator, then 288 x 320
    // picture bytes; with 8 strips the picture starts at file + 112.
    fill(file, 28, 0x11);
    for (u32 i = 0; i < 48; i++) mem_write8(file + 28 + i, stage_colour(i));
    u32 at = file + 76;
    for (u32 v : strips) {
        mem_write32(at, v);
        at += 4;
    }
    mem_write32(at, 0xFFFFFFFF);
    at += 4;
    for (u32 i = 0; i < 288 * 320; i++) mem_write8(at + i, picture_byte(i));
    return at;
}

// ---- the printer's module data ---------------------------------------------

const std::vector<std::string> CAPTION_LINES = {"STAGE"};
const std::vector<std::string> MESSAGE_LINES = {"THE DISC CANNOT BE READ", "", "PRESS A BUTTON"};
const std::vector<std::string> ALTERNATIVE_LINES = {"ALL STAGES DONE", "WELL PLAYED"};
const std::vector<std::string> CODE_LINE_LINES = {"CODE FOR IT ????"};

std::vector<u8> printer_text(const std::vector<std::string>& lines) {
    std::vector<u8> t;
    for (size_t i = 0; i < lines.size(); i++) {
        if (i) t.push_back(0x00);
        t.insert(t.end(), lines[i].begin(), lines[i].end());
    }
    t.push_back(0xFF);
    return t;
}

void write_bytes(u32 at, const std::vector<u8>& bytes) {
    for (u32 i = 0; i < bytes.size(); i++) mem_write8(at + i, bytes[i]);
}

u32 glyph_of(u32 c) {
    if (c == ' ') return 0;
    if (c >= 'A' && c <= 'Z') return 1 + c - 'A';
    if (c >= '0' && c <= '9') return DIGIT_GLYPHS + c - '0';
    // Any other character maps to 37 through 47, so every glyph lies within the 48 of FONT_GLYPHS.
    return 37 + c % 11;
}

::testing::AssertionResult glyph_drawn(u32 a6, u32 at, u32 c) {
    const u32 glyph = a6 + DATA_TEXT_FONT + GLYPH_BYTES * glyph_of(c);
    for (u32 r = 0; r < 16; r++)
        for (u32 i = 0; i < 16; i++)
            if (mem_read8(at + r * PLANE_LINE + i) != mem_read8(glyph + 16 * r + i))
                return ::testing::AssertionFailure() << std::hex << "'" << char(c) << "' at " << at << " row " << r
                                                     << " byte " << i;
    return ::testing::AssertionSuccess();
}

// ---- the level codes -------------------------------------------------------

std::vector<u8> code_letters(u32 seed) {
    u16 s0 = static_cast<u16>(seed >> 16), s1 = static_cast<u16>(seed);
    std::vector<u8> letters;
    for (int code = 0; code < 5; code++) {
        // Seed 0 gives s0 = s1 = 0, so x = 7, and the first code's letters are 7, 0, 0, 0.
        const u16 x = static_cast<u16>(static_cast<u16>((s0 >> 1) | (s0 << 15)) + 7) ^ s1;
        // The fourth letter takes bit 15 of x and bits 16-19, all ones when the old s0 was
        // negative.
        u32 d5 = (s0 & 0x8000 ? 0xFFFF0000u : 0) | x;
        s0 = s1;
        s1 = x;
        for (int k = 0; k < 4; k++, d5 >>= 5) letters.push_back(static_cast<u8>(d5 % 32 % 26));
    }
    return letters;
}

// ---- the stage records ---------------------------------------------------------

const char* const BACKDROP_NAME = "BACKDROP";
const char* const SHARED_NAME = "COMMON.DAT";

std::vector<u8> name_field(const std::string& name) {
    std::vector<u8> f(name.begin(), name.end());
    f.push_back(0);  // even: the NUL and one zero close it; odd: the NUL shares the last word
    // "BACKDROP" (8 characters) and "DATA001" (7) both give 10 bytes; "SD001" gives 8.
    f.insert(f.end(), f.size() % 2 ? 1 : 2, 0);
    return f;
}

namespace {

// Only for n below 100.
std::string two_digits(u32 n) { return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10); }

u32 name_hash(const std::string& name) {
    u32 h = 0;
    // Wraps modulo 2^32.
    for (char c : name) h = h * 31 + static_cast<u8>(c);
    return h;
}

}  // namespace

StageRecord stage_record(u32 k) {
    StageRecord r;
    r.text = STAGES + STAGE_RECORD * k;
    std::vector<std::string> lines = {"STAGE " + two_digits(k + 1)};
    if (k % 2) lines.push_back("GO");
    const u32 text_bytes = static_cast<u32>(printer_text(lines).size());
    // Rounds up to even: k = 0 has a 9-byte text, so the description starts at text + 10; k = 1
    // has 12 bytes and starts at text + 12.
    r.description = (r.text + text_bytes + 1) & ~1u;
    // Between 1 and 7 pairs.
    r.pairs = 1 + k % 7;
    for (u32 i = 0; i < r.pairs; i++) {
        r.data_files.push_back("DATA" + two_digits(k) + static_cast<char>('0' + i));
        r.sound_files.push_back((i % 2 ? "SD" : "SND") + two_digits(k) + static_cast<char>('0' + i));
    }
    // Skips 32 image bytes, the counter word, the backdrop name and the pair-count word, then each
    // pair's two names; for k = 0 the script starts at description + 64.
    u32 at = r.description + 32 + 2 + static_cast<u32>(name_field(BACKDROP_NAME).size()) + 2;
    for (u32 i = 0; i < r.pairs; i++)
        at += static_cast<u32>(name_field(r.data_files[i]).size() + name_field(r.sound_files[i]).size());
    r.script = at;
    return r;
}

namespace {

void write_stage_record(u32 k) {
    // Writes the layout stage_record computes; the two must change together, or the record's
    // addresses stop matching its bytes.
    const StageRecord r = stage_record(k);
    // These lines must match stage_record's, since the description's address comes from their
    // length.
    std::vector<std::string> lines = {"STAGE " + two_digits(k + 1)};
    if (k % 2) lines.push_back("GO");
    write_bytes(r.text, printer_text(lines));
    std::vector<u8> d;
    for (u32 i = 0; i < 32; i++) d.push_back(stage_image_byte(k, i));
    auto word = [&d](u32 w) {
        d.push_back(static_cast<u8>(w >> 8));
        d.push_back(static_cast<u8>(w));
    };
    auto name = [&d](const std::string& n) {
        const std::vector<u8> f = name_field(n);
        d.insert(d.end(), f.begin(), f.end());
    };
    // The counter limit, 10 + k, as a big-endian word.
    word(10 + k);
    name(BACKDROP_NAME);
    word(r.pairs);
    for (u32 i = 0; i < r.pairs; i++) {
        name(r.data_files[i]);
        name(r.sound_files[i]);
    }
    // The level script's four words.
    for (u32 w : {0x0100 + k, 0x0200 + k, 0x0300u, 0x0400u}) word(w);
    write_bytes(r.description, d);
}

}  // namespace

std::vector<u8> backdrop_file() {
    std::vector<u8> f(28, 0x11);
    for (u32 i = 0; i < 48; i++) f.push_back(stage_colour(i));
    for (u32 strip : BACKDROP_STRIPS)
        for (int b = 24; b >= 0; b -= 8) f.push_back(static_cast<u8>(strip >> b));
    // The four 0xFF bytes are the strip list's terminator.
    for (int b = 0; b < 4; b++) f.push_back(0xFF);
    for (u32 i = 0; i < 288 * 320; i++) f.push_back(picture_byte(i));
    return f;
}

std::vector<u8> file_bytes(const std::string& name) {
    if (name == BACKDROP_NAME) return backdrop_file();
    const u32 h = name_hash(name);
    // Between 64 and 160 bytes, set by the name's hash.
    std::vector<u8> bytes(64 + h % 97);
    for (u32 i = 0; i < bytes.size(); i++) bytes[i] = static_cast<u8>(h + 5 * i);
    return bytes;
}

// Stage sound names start with "SND" or "SD", so they never fail; other ids fall in 0x40 to 0x5F.
u32 sound_id(const std::string& name) { return name.rfind("SX", 0) == 0 ? 0xFFFFFFFF : 0x40 + name_hash(name) % 32; }

}  // namespace engine_test
