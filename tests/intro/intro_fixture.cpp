/*
 * Loads the intro module file into guest memory and builds the player's data area the way the
 * kernel starts a process, then answers every kernel call through a fake kernel that records the
 * call in `books_`. SetUp finds the parameter module that follows the program module and resets
 * the books. It also routes the fake kernel's calls to `syscall()`, which dispatches on the
 * service code and answers from the books. A failing call sets the carry and puts its error number
 * in D1 through `set_w`. F$Exit returns SENTINEL instead of the return address, so the run ends
 * there. `start_process` lays out a parameter block and the start registers, and `run_process`
 * runs them through `run_twice`.
 */
#include "tests/intro/intro_fixture.h"

#include <fstream>
#include <iterator>

#include "tests/fakes/fakes.h"

namespace {

constexpr u16 F_LINK = 0x00, F_EXIT = 0x06, F_SLEEP = 0x0A, F_UNLOAD = 0x1D, F_TLINK = 0x21, F_SETSYS = 0x27,
              F_SRQMEM = 0x28, F_SRTMEM = 0x29, F_SRQCMEM = 0x5C;
constexpr u16 I_OPEN = 0x84, I_READLN = 0x8B, I_WRITLN = 0x8C, I_GETSTT = 0x8D, I_SETSTT = 0x8E, I_CLOSE = 0x8F;
constexpr u16 E_MNF = 221, E_NORAM = 207, E_EOF = 211, E_PNNF = 216;
constexpr u16 SS_POS = 0x05, SS_PT = 0x59;

// Module header fields.
constexpr u32 MODULE_SIZE = 0x04, MODULE_EXEC = 0x30, MODULE_IDATA = 0x40, MODULE_RELOC = 0x44;

// A name as the kernel copies it: up to a NUL, LF, CR or space.
std::string name_at(u32 address) {
    std::string s;
    // The loop stops at any byte at or below a space, not only the four named, and after 63
    // characters.
    for (u8 c; (c = mem_read8(address)) > ' ' && s.size() < 63; address++) s.push_back(static_cast<char>(c));
    return s;
}

// The kernel's process start: the module's initialised data copied into the
// data area and relocated (two lists of {high, count, lows}: the module's
// address, then the data area's, added to the long at each offset).
void start_data_area(u32 module, u32 base) {
    // The statics are zeroed first, so any byte the initialised data does not cover starts at 0.
    for (u32 i = 0; i < INTRO_STATICS_SIZE; i++) mem_write8(base + i, 0);
    // An offset of 0 means the module has no initialised data. Otherwise the block holds a target
    // offset, a count, then the bytes.
    if (const u32 idata = mem_read32(module + MODULE_IDATA)) {
        const u32 to = mem_read32(module + idata), count = mem_read32(module + idata + 4);
        for (u32 i = 0; i < count; i++) mem_write8(base + to + i, mem_read8(module + idata + 8 + i));
    }
    u32 at = module + mem_read32(module + MODULE_RELOC);
    // A relocation offset of 0 leaves `at` on the module itself, which means there are no lists.
    if (at == module) return;
    // The first pass adds the module's address and the second the data area's base. Each list ends
    // at an entry whose count is 0.
    for (u32 add : {module, base}) {
        for (;;) {
            const u32 high = mem_read16(at), count = mem_read16(at + 2);
            at += 4;
            if (count == 0) break;
            for (u32 i = 0; i < count; i++, at += 2) {
                // The cell is an offset from the data area. For example, high 1 and low 0x0010
                // patch the long at base + 0x10010.
                const u32 cell = base + (high << 16 | mem_read16(at));
                mem_write32(cell, mem_read32(cell) + add);
            }
        }
    }
}

}  // namespace

void IntroFixture::SetUp() {
    GuestFixture::SetUp();
    std::ifstream in(INTRO_MODULE_FILE, std::ios::binary);
    const std::vector<char> file{std::istreambuf_iterator<char>(in), {}};
    ASSERT_FALSE(file.empty()) << INTRO_MODULE_FILE;
    for (size_t i = 0; i < file.size(); i++) mem_write8(INTRO_MODULE + static_cast<u32>(i), static_cast<u8>(file[i]));
    // The parameter module follows the program module at a 4-byte boundary.
    params_module_ = (INTRO_MODULE + mem_read32(INTRO_MODULE + MODULE_SIZE) + 3) & ~3u;
    // The assertion catches a size field or a rounding that would put the parameter module
    // somewhere else.
    ASSERT_EQ(mem_read16(params_module_), 0x4AFCu);
    params_ = params_module_ + mem_read32(params_module_ + MODULE_EXEC);
    watch(INTRO_MODULE, INTRO_MODULE + static_cast<u32>(file.size()));

    make_data_area();
    A6 = INTRO_A6;

    // A fresh Books for each test, so no records carry over from another test.
    books_ = Books{};
    books_.modules["cdi_bparam"] = params_module_;
    g_fake_kernel.on_syscall = [this](u16 code, u32 return_address) { return syscall(code, return_address); };
}

void IntroFixture::make_data_area() { start_data_area(INTRO_MODULE, INTRO_BASE); }

u32 IntroFixture::syscall(u16 code, u32 return_address) {
    // A clear carry means success; each failing branch sets it to 1.
    g_cpu.c = 0;
    // D1 is recorded before any branch overwrites it.
    books_.codes.push_back({code, D1});
    switch (code) {
    case F_LINK: {
        const std::string name = name_at(A0);
        books_.links.push_back(name);
        const auto found = books_.modules.find(name);
        if (found == books_.modules.end()) {
            g_cpu.c = 1;
            set_w(D1, E_MNF);
            break;
        }
        // The reply holds the module in A2 and its entry in A1, with D0 and D1 taken from the
        // header words at 0x12 and 0x14.
        A2 = found->second;
        A1 = A2 + mem_read32(A2 + MODULE_EXEC);
        D0 = mem_read16(A2 + 0x12);
        D1 = mem_read16(A2 + 0x14);
        break;
    }
    case F_UNLOAD:
        books_.unloads.push_back(name_at(A0));
        break;
    case I_OPEN: {
        const std::string name = name_at(A0);
        books_.opens.push_back(name);
        books_.open_modes.push_back(D0 & 0xFF);
        const auto found = books_.devices.find(name);
        if (found == books_.devices.end()) {
            g_cpu.c = 1;
            set_w(D1, E_PNNF);
            break;
        }
        D0 = found->second;
        break;
    }
    case I_CLOSE:
        books_.closes.push_back(D0 & 0xFFFF);
        break;
    case I_READLN: {
        // `operator[]` creates an empty entry for a path with no lines, so reading it fails with
        // E_EOF.
        std::string& left = books_.lines[D0 & 0xFFFF];
        if (left.empty()) {
            g_cpu.c = 1;
            set_w(D1, E_EOF);
            break;
        }
        u32 n = 0;
        // The copy takes at most D1 bytes and ends after a CR, which it includes. For example,
        // "ab\rcd" with D1 = 100 writes "ab\r", sets D1 to 3 and leaves "cd".
        while (n < D1 && n < left.size()) {
            mem_write8(A0 + n, static_cast<u8>(left[n]));
            if (left[n++] == '\r') break;
        }
        left.erase(0, n);
        D1 = n;
        break;
    }
    case I_WRITLN: {
        std::string& out = books_.written[D0 & 0xFFFF];
        u32 n = 0;
        while (n < D1) {
            const u8 c = mem_read8(A0 + n++);
            out.push_back(static_cast<char>(c));
            if (c == '\r') break;
        }
        D1 = n;
        break;
    }
    case F_TLINK:
        books_.tlinks.push_back({D0 & 0xFFFF, A0});
        if (books_.tlink_error) {
            g_cpu.c = 1;
            set_w(D1, books_.tlink_error);
        }
        break;
    case F_EXIT:
        books_.exit_status = static_cast<int>(D1 & 0xFFFF);
        // Returning SENTINEL instead of the caller's address ends the run.
        return SENTINEL;
    case I_GETSTT:
    case I_SETSTT: {
        const u16 status = D1 & 0xFFFF;
        books_.status_calls.push_back({code, static_cast<u16>(D0), status, D2, D3, D4, D5, D6, D7, A0});
        // The injected failure needs a nonzero `fail_error` and a match on the code, the status
        // and D2's low word. It takes precedence over the SS_Pos and pointer answers.
        if (books_.fail_error && code == books_.fail_code && status == books_.fail_status &&
            (D2 & 0xFFFF) == books_.fail_function) {
            g_cpu.c = 1;
            set_w(D1, books_.fail_error);
        } else if (code == I_GETSTT && status == SS_POS) {
            D2 = books_.position;
        } else if (code == I_GETSTT && status == SS_PT) {
            D0 = books_.buttons;
            D1 = books_.pointer;
        }
        break;
    }
    case F_SLEEP:
        books_.sleeps.push_back(D0);
        // `on_sleep` gets the zero-based index of this sleep.
        if (books_.on_sleep) books_.on_sleep(books_.sleeps.size() - 1, D0);
        D0 = 0;
        break;
    case F_SRQCMEM:
    case F_SRQMEM: {
        if (code == F_SRQCMEM)
            books_.requested.push_back({D0, D1});
        else
            books_.heap_requests.push_back(D0);
        // Sizes round up to 16 bytes: 1 becomes 16 and 17 becomes 32.
        const u32 size = (D0 + 15) & ~15u;
        // Above 0xFFFFFFF0 the rounding wraps, so 0xFFFFFFF5 would round to 0. Such sizes are
        // refused outright.
        if (D0 > 0xFFFFFFF0u || size > books_.memory_left) {
            g_cpu.c = 1;
            set_w(D1, E_NORAM);
            break;
        }
        A2 = books_.memory_next;
        for (u32 i = 0; i < size; i++) mem_write8(A2 + i, 0);
        // Blocks come from a bump pointer; F$SRtMem only records and never gives memory back.
        books_.memory_next += size;
        books_.memory_left -= size;
        D0 = size;
        break;
    }
    case F_SRTMEM:
        books_.returned.push_back({D0, A2});
        break;
    case F_SETSYS:
        // With D1's bit 31 set, the call answers 0 in D2.
        if (D1 & 0x80000000u) D2 = 0;
        break;
    default:
        break;
    }
    return return_address;
}

GuestCallResult IntroFixture::run_process(u32 entry) {
    // A run that never reaches F$Exit leaves the status at -1.
    books_.exit_status = -1;
    return run_twice(entry);
}

GuestCallResult IntroFixture::start_process(const std::vector<u8>& block, u32 a5_high) {
    for (u32 i = 0; i < block.size(); i++) mem_write8(PARAMETERS + i, block[i]);
    A3 = INTRO_MODULE;
    A7 = PARAMETERS;
    // The block's address goes into A5, with `a5_high` in its top byte.
    A5 = a5_high << 24 | PARAMETERS;
    D5 = static_cast<u32>(block.size());
    // D6 holds the span from the data area's base to the stack top.
    D6 = STACK_TOP - INTRO_BASE;
    D3 = 3;
    return run_process(INTRO_ENTRY);
}

void IntroFixture::put(u32 address, const std::string& text) {
    for (char c : text) mem_write8(address++, static_cast<u8>(c));
    // The text is followed by a NUL.
    mem_write8(address, 0);
}

std::string IntroFixture::text_at(u32 address) {
    std::string s;
    while (mem_read8(address) != 0 && s.size() < 2000) s.push_back(static_cast<char>(mem_read8(address++)));
    return s;
}
