/*
 * Fakes an OS-9 kernel and video device for the display library tests, with all of their state in
 * guest memory. install_fake_kernel hooks every system call. Memory requests are served from bump
 * pointers, the csd file is read line by line from CSD_TEXT, and SS_DC display-control calls work
 * on FCT tables kept at FCT_TABLES. Most handled calls append an eight-word entry to the log at
 * LOG, which calls() and calls_of() read back. A test makes a chosen call fail by setting the
 * S_FAIL_* words. LibraryFixture::SetUp installs the translations, zeroes the area, seeds the data
 * and watches the area, so the fake must be installed after GuestFixture::SetUp.
 */
#include "tests/display/library_doubles.h"

#include <ostream>

#include "tests/fakes/fakes.h"
#include "tests/toolkit/toolkit_doubles.h"

// Stands in for the guest routine at 0x0EF100; its body is defined below with GUEST_FUNCTION.
GUEST_TEST_FN(func_0ef100, 0x0EF100)

namespace display_lib {

namespace {

// Each entry is 32 bytes: the kind, then seven values, with missing ones written as 0. The count
// word at LOG comes first.
void log(u32 kind, u32 a = 0, u32 b = 0, u32 c = 0, u32 d = 0, u32 e = 0, u32 f = 0, u32 g = 0) {
    const u32 n = mem_read32(LOG);
    // Once LOG_MAX entries are stored, later calls are dropped without notice, and the count stops
    // growing.
    if (n >= LOG_MAX) return;
    const u32 values[] = {kind, a, b, c, d, e, f, g};
    for (u32 i = 0; i < 8; i++) mem_write32(LOG + 4 + 32 * n + 4 * i, values[i]);
    mem_write32(LOG, n + 1);
}

// The fake video device's SS_DC functions on FCTs kept in guest memory.
u32 fct_at(u32 id, u32 index) { return FCT_TABLES + 1024 * id + 4 * index; }
// Only calls of the function in S_FAIL_DC_FN are counted. The call whose 1-based count equals
// S_FAIL_DC_AT fails, and every other call goes through. SetUp sets S_FAIL_DC_FN to 0xFF, and the
// area clear starts S_DC_COUNT at 0.
bool dc_fails(u32 function) {
    if (mem_read32(S_FAIL_DC_FN) != function) return false;
    const u32 n = mem_read32(S_DC_COUNT) + 1;
    mem_write32(S_DC_COUNT, n);
    return n == mem_read32(S_FAIL_DC_AT);
}
// Sets carry and puts the error in D1's low word, where the library reads a refused call.
void fail(u16 error) {
    g_cpu.c = 1;
    set_w(D1, error);
}
void display_control() {
    const u32 fn = D2 & 0xFFFF, id = D3 & 0xFFFF;
    // The registers each function reads: D3-D5 (D5 a word for 0, 1, 2 and
    // 12), D6 as well for 10 and 13; only D3 for 5.
    const bool word_d5 = fn == 0 || fn == 1 || fn == 2 || fn == 12, four = fn == 10 || fn == 13;
    // Function 5 reads only D3, so the other logged values stay 0 and a test can compare whole
    // entries.
    if (fn == 5) log(0x5600 + fn, id);
    else log(0x5600 + fn, id, D4 & 0xFFFF, word_d5 ? D5 & 0xFFFF : D5, fn == 10 ? D6 : four ? D6 & 0xFFFF : 0);
    // The creates (0 and 6) are refused with 189, and all other functions with 188.
    if (dc_fails(fn)) return fail(fn == 0 || fn == 6 ? 189 : 188);
    switch (fn) {
    // Slot 0 is never handed out; ids run from 1 to 31. A new FCT is filled with D4 NOP words, and
    // when no slot is free the call fails with 189.
    case 0:  // DC_CrFCT
        for (u32 n = 1; n < 32; n++) {
            if (mem_read8(FCT_IN_USE + n)) continue;
            mem_write8(FCT_IN_USE + n, 1);
            for (u32 i = 0; i < (D4 & 0xFFFF); i++) mem_write32(fct_at(n, i), NOP);
            D0 = n;
            return;
        }
        return fail(189);
    // Function 1 copies D5 words, starting at index D4, from the FCT to the buffer at A0. Function
    // 2 copies them the other way. An id out of range or not in use is refused first.
    case 1:
    case 2:
        if (id >= 32 || !mem_read8(FCT_IN_USE + id)) return fail(188);
        for (u32 i = 0; i < (D5 & 0xFFFF); i++) {
            if (fn == 1) mem_write32(A0 + 4 * i, mem_read32(fct_at(id, (D4 & 0xFFFF) + i)));
            else mem_write32(fct_at(id, (D4 & 0xFFFF) + i), mem_read32(A0 + 4 * i));
        }
        return;
    case 6: {  // DC_CrLCT
        // LCT ids count up from S_NEXT_LCT, which SetUp sets to 1. No table is kept for them, so
        // the LCT functions below only log.
        const u32 lct = mem_read32(S_NEXT_LCT);
        mem_write32(S_NEXT_LCT, lct + 1);
        D0 = lct;
        return;
    }
    case 4:
        if (id >= 32 || !mem_read8(FCT_IN_USE + id)) return fail(188);
        // Writes one word, D5, at index D4 of the FCT.
        mem_write32(fct_at(id, D4 & 0xFFFF), D5);
        return;
    case 5:
        if (id >= 32 || !mem_read8(FCT_IN_USE + id)) return fail(188);
        // Frees the slot but leaves the table words, so a later create overwrites only its first
        // D4 words.
        mem_write8(FCT_IN_USE + id, 0);
        return;
    default:
        return;  // LCT writes and links: logged only
    }
}

}  // namespace

#define FUNC_0EF100_BLOCKS(ENTRY, BLOCK) ENTRY(0x0EF100, 4)
GUEST_FUNCTION(func_0ef100, FUNC_0EF100_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0EF100_BLOCKS);
AT(0x0EF100)
    log(K_HOOK, D0);
    D0 = 0x55;
    A0 = 0x0BAD0BAD;
    A1 = 0x0BAD0BAD;
    RTS();
}

std::ostream& operator<<(std::ostream& os, const Call& c) {
    return os << std::hex << "{" << c.kind << ": " << c.a << ", " << c.b << ", " << c.c << ", " << c.d << ", "
              << c.e << ", " << c.f << ", " << c.g << "}";
}

// Adds the stub for 0x0EF100 to the translations that translation_with_doubles supplies.
std::vector<TranslatedFunction> library_doubles() {
    return translation_with_doubles({GUEST_TRANSLATED(func_0ef100)});
}

std::vector<Call> calls() {
    std::vector<Call> out;
    const u32 n = mem_read32(LOG);
    // The i < LOG_MAX test stops a count in guest memory past the log's size from reading beyond
    // it.
    for (u32 i = 0; i < n && i < LOG_MAX; i++) {
        const u32 at = LOG + 4 + 32 * i;
        out.push_back({mem_read32(at), mem_read32(at + 4), mem_read32(at + 8), mem_read32(at + 12),
                       mem_read32(at + 16), mem_read32(at + 20), mem_read32(at + 24), mem_read32(at + 28)});
    }
    return out;
}

std::vector<Call> calls_of(u32 kind) {
    std::vector<Call> out;
    for (const Call& c : calls())
        if (c.kind == kind) out.push_back(c);
    return out;
}

void log_call(u32 kind, u32 a, u32 b, u32 c, u32 d, u32 e, u32 f, u32 g) { log(kind, a, b, c, d, e, f, g); }

void set_csd(const char* text) {
    u32 i = 0;
    for (; text[i]; i++) mem_write8(CSD_TEXT + i, static_cast<u8>(text[i]));
    mem_write8(CSD_TEXT + i, 0);
}

// With refused set, SYSTEM_MEMORY_NEXT is 0, so every F$SRqMem then fails with 207.
void c_library_heap(bool refused) {
    write_library_heap_words();
    mem_write32(SYSTEM_MEMORY_NEXT, refused ? 0 : SYSTEM_MEMORY);
}

// Both records get a zeroed header, per-line unit bytes, and unit bytes in separate halves of the
// zeroed 1024-byte TAKEN area: UNITS_A at offset 0, UNITS_B at 512.
void unit_records() {
    for (u32 i = 0; i < 1024; i++) mem_write8(TAKEN + i, 0);
    for (u32 record : {UNITS_A, UNITS_B}) {
        for (u32 i = 0; i < UNIT_BITMAP_HEADER; i += 4) mem_write32(record + i, 0);
        mem_write8(record + UNITS_PER_LINE, 1);
        mem_write32(record + UNITS_BYTES, TAKEN + (record == UNITS_A ? 0 : 512));
    }
}

u32 fct_word(u32 id, u32 index) { return mem_read32(fct_at(id, index)); }

void install_fake_kernel() {
    g_fake_kernel.on_syscall = [](u16 code, u32 ret) {
        // Clears carry before each call, so only a call that reaches fail() returns an error.
        g_cpu.c = 0;
        switch (code) {
        case 0x5C: {  // F$SRqCMem
            const u32 next = mem_read32(HEAP_NEXT);
            log(0x5C, D0, D1, next);
            if (next == 0) {
                fail(207);
                break;
            }
            A2 = next;
            // Rounds the request up to a multiple of 16: a D0 of 20 moves HEAP_NEXT by 32. A
            // HEAP_NEXT of 0 refuses the call with 207.
            mem_write32(HEAP_NEXT, next + ((D0 + 15) & ~15u));
            break;
        }
        case 0x28: {  // F$SRqMem, for the C library's heap: whole 16-byte units
            // Also returns the rounded size in D0, and refuses any block that would end past
            // AREA_END.
            const u32 next = mem_read32(SYSTEM_MEMORY_NEXT), size = (D0 + 15) & ~15u;
            if (next == 0 || next + size > AREA_END) {
                fail(207);
                break;
            }
            A2 = next;
            D0 = size;
            mem_write32(SYSTEM_MEMORY_NEXT, next + size);
            break;
        }
        case 0x29:  // F$SRtMem
            log(0x29, D0, A2);
            break;
        case 0x84:  // I$Open
            // A name pointer equal to the data's csd name pointer opens the csd file without
            // logging and restarts reading at its first byte. Any other name gets VIDEO, or the
            // error in S_OPEN_ERROR when that is nonzero.
            if (A0 == mem_read32(A6 + DATA_CSD_FILE_NAME_PTR)) {
                mem_write32(S_CSD_POSITION, 0);
                D0 = CSD_PATH;
                break;
            }
            log(0x84, A0, D0 & 0xFFFF);
            if (mem_read32(S_OPEN_ERROR)) fail(mem_read32(S_OPEN_ERROR));
            else D0 = VIDEO;
            break;
        case 0x8B: {  // I$ReadLn, of the csd file only
            EXPECT_EQ(D0 & 0xFFFF, CSD_PATH);
            // Copies at most D1 bytes and stops after a CR, so with the default text the first
            // read returns "2:aud:x\r" and D1 is 8. Reading at the NUL end fails with 211.
            u32 pos = mem_read32(S_CSD_POSITION), n = 0;
            if (!mem_read8(CSD_TEXT + pos)) {
                fail(211);
                break;
            }
            while (n < D1 && mem_read8(CSD_TEXT + pos)) {
                const u8 c = mem_read8(CSD_TEXT + pos++);
                mem_write8(A0 + n++, c);
                if (c == 0x0D) break;
            }
            mem_write32(S_CSD_POSITION, pos);
            D1 = n;
            break;
        }
        case 0x8F:  // I$Close
            if ((D0 & 0xFFFF) == CSD_PATH) break;
            log(0x8F, D0 & 0xFFFF);
            break;
        // A D0 of 0x7C returns 0 and is not logged. Any other D0 is expected to be 76 and gets
        // S_SYSTEM_GLOBAL_76.
        case 0x27:  // F$SetSys: the heap's read of 0x7C (0 leaves its granule), or system global 76
            if (D0 == 0x7C) {
                D2 = 0;
                break;
            }
            log(0x27, D0, D1);
            EXPECT_EQ(D0, 76u);
            D2 = mem_read32(S_SYSTEM_GLOBAL_76);
            break;
        case 0x8E:  // I$SetStt
            if ((D1 & 0xFFFF) == 0x56) {
                display_control();
            } else if ((D1 & 0xFFFF) == 0x5A) {  // the extension's install
                log(0x5A, A0, D0 & 0xFFFF);
            } else if ((D1 & 0xFFFF) == 0x52 || (D1 & 0xFFFF) == 0x59) {  // its registrations
                log(D1 & 0xFFFF, D2 & 0xFFFF, D0 & 0xFFFF);
            } else if ((D1 & 0xFFFF) == 0x51 && (D2 & 0xFFFF) >= 0x4200 && (D2 & 0xFFFF) <= 0x4212) {
                const u32 function = D2 & 0xFFFF;
                log(function, A0, D0 & 0xFFFF);
                if (mem_read32(S_FAIL_EXTENSION) == function) fail(static_cast<u16>(0x1000 + (function & 0xFF)));
                else if (function == 0x4212) D0 = mem_read32(S_IDENTITY) << 16 | (D0 & 0xFFFF);
            } else if ((D1 & 0xFFFF) == 0x51) {
                log(0x51, D0 & 0xFFFF, D2, D3 & 0xFFFF, D4 & 0xFFFF, D5, D6);
                // With S_DRIVER_DESCRIPTOR at 0, the call fails with 208.
                if (mem_read32(S_DRIVER_DESCRIPTOR)) A0 = mem_read32(S_DRIVER_DESCRIPTOR);
                else fail(208);
            } else {
                ADD_FAILURE() << std::hex << "I$SetStt " << D1;
            }
            break;
        default:
            ADD_FAILURE() << std::hex << "system call " << code << " before " << ret << " A0 " << A0;
        }
        return ret;
    };
}

void LibraryFixture::SetUp() {
    GuestFixture::SetUp();
    const std::vector<TranslatedFunction> all = library_doubles();
    ASSERT_TRUE(cpu_install_translations(all.data(), all.size()));
    install_fake_kernel();
    // Zeroing the area clears the log count, FCT slots, counters and S_* words, so each test
    // starts from none.
    for (u32 a = AREA; a < AREA_END; a += 4) mem_write32(a, 0);
    mem_write32(HEAP_NEXT, HEAP);
    c_library_heap();
    mem_write32(A6 + DATA_CSD_FILE_NAME_PTR, CSD_NAME);
    for (u32 i = 0; i < 5; i++) mem_write8(CSD_NAME + i, "/csd"[i]);
    set_csd("2:aud:x\r3:vid:y\r");
    // Texts of the module that the settings and the install read.
    const std::pair<u32, const char*> texts[] = {
        {EXT_NAME, "cdi_bp"}, {0x11BC90, "525"}, {0x11BC94, "TV"}, {0x11BC97, "625"}, {0x11BD52, "RV="}};
    for (const auto& [at, text] : texts)
        for (u32 i = 0; i == 0 || text[i - 1]; i++) mem_write8(at + i, static_cast<u8>(text[i]));
    mem_write32(S_FAIL_DC_FN, 0xFF);
    mem_write32(S_NEXT_LCT, 1);
    mem_write32(S_IDENTITY, IDENTITY);
    // The same identity is stored in the fake's word and in the library data, so the 0x4212 answer
    // matches what the data already holds.
    mem_write32(A6 + DATA_EXTENSION_IDENTITY, IDENTITY);
    mem_write32(S_SYSTEM_GLOBAL_76, SYSTEM_GLOBAL_76);
    mem_write32(A6 + DATA_VIDEO_PATH, VIDEO);
    mem_write16(A6 + DATA_DISPLAY_WIDTH, 768);
    mem_write16(A6 + DATA_DISPLAY_LINES, 480);
    mem_write32(A6 + DATA_PLANE_MEMORY_TYPE, 0x81);
    mem_write32(A6 + DATA_PLANE_MEMORY_TYPE + 4, 0x82);
    // Watches the whole fake area for the run's memory checks.
    watch(AREA, AREA_END);
}

}  // namespace display_lib
