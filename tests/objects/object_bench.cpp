/*
 * Builds the guest machine for the object tests and runs guest code in it. SetUp resets the CPU,
 * interpreter and fakes, loads the three images, gives every register a marker value and writes
 * the data area: planes with guard bytes, erase lists, free slot and sprite banks. call() runs one
 * entry twice from a single snapshot, once straight and once sliced, and checks that both runs
 * agree. call_handler() and frame() set the registers and memory that the handler pass and the
 * frame tail provide, then go through call(). The other helpers write records, tables and guard
 * bytes and read them back.
 */
#include "tests/objects/object_bench.h"

#include <cstring>

#include "runtime/interp/interp.h"
#include "tests/fakes/fakes.h"
#include "tests/fakes/fakes_interp.h"
#include "tests/objects/object_code.h"

// Writes byte by byte through mem_write8, in the file's byte order.
void ObjectBench::load(const char* file, u32 address) {
    const std::vector<u8> bytes = object_image(file);
    for (size_t i = 0; i < bytes.size(); i++) mem_write8(address + static_cast<u32>(i), bytes[i]);
}

void ObjectBench::SetUp() {
    ASSERT_TRUE(cpu_alloc_ram());
    ASSERT_TRUE(cpu_install_translations(TRANSLATED_FUNCTIONS, TRANSLATED_FUNCTION_COUNT));
    cpu_guest_code_changed();  // what the runner decoded belongs to the last test's memory
    g_cpu = GuestCpu{};
    g_interp = InterpState{};
    g_interpret_all = 0;
    g_fake_kernel = FakeKernel{};
    g_fake_kernel.main_static = DATA_A6;
    g_fake_ext = FakeExt{};
    // Ends a run at the sentinel's A-line word by setting stopped_ and sending the PC to
    // PC_EXT_DONE.
    g_fake_ext.on_aline = [this](int, u32) {
        stopped_ = true;
        return PC_EXT_DONE;
    };
    g_fake_ipol = FakeIpol{};
    load("object_module.bin", 0x100000);
    load("sprite_cases.bin", 0x130000);
    load("object_heap.bin", 0x300000);
    // The A-line word that each call() pushes as its return address.
    mem_write16(SENTINEL, 0xA000);

    // Each register gets a distinct value, D n = 0xD0D0D000 + n and A n = 0x0A0A0A00 + n.
    for (int n = 0; n < 8; n++) {
        g_cpu.d[n] = 0xD0D0D000u + static_cast<u32>(n);
        g_cpu.a[n] = 0x0A0A0A00u + static_cast<u32>(n);
    }
    A6 = DATA_A6;
    A7 = STACK_TOP;

    // 64 guard bytes before and after each plane; guards_intact() checks them all.
    for (u32 plane : {PLANE_A, PLANE_B})
        for (u32 i = 0; i < GUARD_BYTES; i++) {
            mem_write8(plane - GUARD_BYTES + i, GUARD);
            mem_write8(plane + PLANE_BYTES + i, GUARD);
        }
    mem_write32(data(DATA_DRAW_PLANE), PLANE_A);
    mem_write32(data(DATA_DISPLAY_PLANE), PLANE_B);
    mem_write32(data(DATA_BACKGROUND_PLANE), BACKGROUND);
    mem_write32(data(DATA_ERASE_LIST), data(DATA_ERASE_BUFFERS));
    mem_write32(data(DATA_ERASE_LIST_SPARE), data(DATA_ERASE_BUFFERS) + ERASE_BUFFER_BYTES);
    // The write pointer starts 2 bytes into the first erase buffer, the same place frame() sets it
    // after each swap.
    mem_write32(data(DATA_ERASE_WRITE), data(DATA_ERASE_BUFFERS) + 2);
    // The free-record search starts at record 2; frame() resets it there every frame.
    mem_write32(data(DATA_FREE_SLOT), record(2));
    mem_write16(data(DATA_EVENT_STATE), 100);
    mem_write16(data(DATA_EVENT_TIMER), 0xFFFF);
    mem_write16(data(DATA_PLAYER_CARRY_22), 8);
    mem_write32(data(DATA_PLAYER_CARRY_12), 2);
    mem_write32(data(DATA_RANDOM_STATE), 0x12345678);
    mem_write32(data(DATA_EXPLOSION_BANK), EXPLOSION_BANK);
    mem_write32(data(DATA_DEBRIS_BANK), DEBRIS_BANK);
    mem_write32(data(DATA_CHAIN_HEAD_BANK), HEAD_BANK);
    mem_write32(data(DATA_CHAIN_BODY_BANK), SEGMENT_BANK);

    // The player's bank: six entries, offsets from each entry.
    for (u32 e = 0; e < 6; e++) {
        // Each routine from SHIP_ROUTINES is stored as an offset from its own entry.
        const u32 entry = data(DATA_PLAYER_BANK) + e * SpriteBankEntry::SIZE;
        mem_write32(entry + SpriteBankEntry::EVEN, SHIP_ROUTINES[e][0] - entry);
        mem_write32(entry + SpriteBankEntry::ODD, SHIP_ROUTINES[e][1] - entry);
        mem_write32(entry + SpriteBankEntry::ERASE, SHIP_ROUTINES[e][2] - entry);
    }
    // The sprite-bank buffer: the loss notice's routine 16 bytes after the
    // notice point.
    mem_write32(data(DATA_SPRITE_BANK_BUFFER), BANK_BUFFER);
    // The stored offset is measured from the notice point, not from where it is stored.
    mem_write32(BANK_BUFFER + NOTICE_POINT + 16, LOSS_NOTICE_DRAW - (BANK_BUFFER + NOTICE_POINT));
}

void ObjectBench::TearDown() { g_interpret_all = 0; }

s64 ObjectBench::call(u32 entry) {
    // With the sentinel pushed, the entry's final return lands on the A-line word.
    push32(SENTINEL);
    // A7 after the push, plus 4: where the stack must be once the return has popped the sentinel.
    const u32 caller_a7 = A7 + 4;
    const GuestCpu before = g_cpu;
    std::vector<u8>& ram_before = ram_before_;
    // Only guest memory from WATCH_LOW to WATCH_HIGH is snapshotted, restored and compared.
    ram_before.assign(g_ram + WATCH_LOW, g_ram + WATCH_HIGH);
    const std::vector<FakeIpolDraw> draws_before = g_fake_ipol.draws;

    auto run = [&](bool sliced) {
        stopped_ = false;
        const s64 start = g_cpu.time;
        // INT64_MIN makes every back-edge end a slice; INT64_MAX lets the code run straight
        // through.
        g_cpu.deadline = sliced ? INT64_MIN : INT64_MAX;
        g_cpu.pc = entry;
        int stop = 0;
        // Replaces SetUp's on_aline, so the sentinel now sets this run's stop flag, which ends
        // cpu_run_loop.
        g_fake_ext.on_aline = [&](int, u32) {
            stop = 1;
            return PC_EXT_DONE;
        };
        cpu_run_loop(&stop);
        EXPECT_EQ(g_cpu.pc, PC_EXT_DONE) << "the call did not come back to its caller";
        g_cpu.time -= 1;  // the sentinel's A-line word
        g_cpu.slice = 0;
        return g_cpu.time - start;
    };
    const s64 straight = run(false);
    const GuestCpu after = g_cpu;
    std::vector<u8>& ram_after = ram_after_;
    ram_after.assign(g_ram + WATCH_LOW, g_ram + WATCH_HIGH);
    const std::vector<FakeIpolDraw> draws_after = g_fake_ipol.draws;

    // Puts back the CPU, the watched memory and the recorded draws, so the sliced run starts
    // exactly where the straight run started.
    g_cpu = before;
    std::memcpy(g_ram + WATCH_LOW, ram_before.data(), ram_before.size());
    g_fake_ipol.draws = draws_before;
    const s64 sliced = run(true);

    // Time, watched memory, all sixteen registers, the 5 bytes from x, the draw count and A7 must
    // all match the straight run.
    EXPECT_EQ(sliced, straight) << "a resumed entry counted differently";
    EXPECT_EQ(std::memcmp(g_ram + WATCH_LOW, ram_after.data(), ram_after.size()), 0)
        << "memory differs after resuming";
    for (int n = 0; n < 8; n++) {
        EXPECT_EQ(g_cpu.d[n], after.d[n]) << "D" << n << " differs after resuming";
        EXPECT_EQ(g_cpu.a[n], after.a[n]) << "A" << n << " differs after resuming";
    }
    EXPECT_EQ(std::memcmp(&g_cpu.x, &after.x, 5), 0) << "flags differ after resuming";
    EXPECT_EQ(g_fake_ipol.draws.size(), draws_after.size());
    EXPECT_EQ(A7, caller_a7) << "the stack is not where the caller left it";
    // Returns the straight run's time; registers and memory stay as the sliced run left them,
    // already checked equal.
    return straight;
}

s64 ObjectBench::call_handler(u32 n) {
    // A1 points OBJECT_A1_BIAS bytes into the record, as the handler pass passes it.
    A1 = record(n) + OBJECT_A1_BIAS;
    // The record's first long is its handler offset; added to OBJECT_HANDLER_BASE it gives the
    // entry.
    D0 = mem_read32(record(n));
    D6 = 59;
    A2 = mem_read32(data(DATA_ERASE_WRITE));
    // A3 and A4 start at the first entries of the shot and threat lists, so any advance afterwards
    // counts the entries the handler added.
    A3 = data(DATA_SHOT_LIST) + LIST_ENTRIES;
    A4 = data(DATA_THREAT_LIST) + LIST_ENTRIES;
    const s64 time = call(OBJECT_HANDLER_BASE + D0);
    // Keeps the write pointers the handler leaves, for tests to compare with the list starts.
    erase_end = A2;
    shot_end = A3;
    threat_end = A4;
    return time;
}

void ObjectBench::frame() {
    // Swaps the draw and display planes, then the two erase lists, as the frame tail does.
    const u32 draw = mem_read32(data(DATA_DRAW_PLANE));
    mem_write32(data(DATA_DRAW_PLANE), mem_read32(data(DATA_DISPLAY_PLANE)));
    mem_write32(data(DATA_DISPLAY_PLANE), draw);
    const u32 list = mem_read32(data(DATA_ERASE_LIST));
    mem_write32(data(DATA_ERASE_LIST), mem_read32(data(DATA_ERASE_LIST_SPARE)));
    mem_write32(data(DATA_ERASE_LIST_SPARE), list);
    // The new write pointer is 2 bytes into the list now in use.
    mem_write32(data(DATA_ERASE_WRITE), mem_read32(data(DATA_ERASE_LIST)) + 2);
    mem_write32(data(DATA_FREE_SLOT), record(2));
    // The collision, erase and handler passes in that order, each run twice through call().
    call(0x104B6A);
    call(0x104C9A);
    call(0x104CC6);
}

void ObjectBench::make_ship(u16 x, u16 y) {
    const u32 r = record(0);
    mem_write32(r + ObjectRecord::HANDLER, HANDLER_PLAYER_SHIP);
    mem_write16(r + ObjectRecord::X, x);
    mem_write16(r + ObjectRecord::Y, y);
    mem_write16(r + PlayerShip::AUTOFIRE_COUNTDOWN, 0);
    // The carried values come from the DATA_PLAYER_CARRY fields, so a test can set them before
    // making the ship.
    mem_write16(r + PlayerShip::FRAME_BASE, mem_read16(data(DATA_PLAYER_CARRY_10)));
    mem_write32(r + PlayerShip::WEAPON, mem_read32(data(DATA_PLAYER_CARRY_12)));
    mem_write32(r + PlayerShip::PREVIOUS_X, 12);
    mem_write16(r + PlayerShip::FIRE_LATCH, mem_read16(data(DATA_PLAYER_CARRY_20)));
    mem_write16(r + PlayerShip::SHOT_SPEED, mem_read16(data(DATA_PLAYER_CARRY_22)));
    mem_write16(r + PlayerShip::SHIELD, 120);
    mem_write16(r + PlayerShip::GAUGE, 40);
    mem_write8(r + PlayerShip::GAUGE_DELAY, 0);
    mem_write8(r + PlayerShip::GAUGE_PERIOD, 2);
    mem_write8(data(DATA_PLAYER_FLAG_BYTE), 0);
    mem_write16(r + ObjectRecord::HIT, 0);
    // The pointer at 2x, 2y because there are two pointer units per pixel; the button is up.
    pointer(2u * x, 2u * y, false);
}

u32 ObjectBench::make_record(u32 n, u32 handler, u16 x, u16 y, u16 box) {
    return write_object_record(record(n), handler, x, y, box);
}

void ObjectBench::make_probe(u32 n, u16 flags, u16 x, u16 y, u8 w, u8 h, u32 spawn) {
    // The box is packed as w << 8 | h; the flags go at offset 10 and the spawn long at 12.
    const u32 r = make_record(n, handler_offset(PROBE_HANDLER), x, y, static_cast<u16>(w << 8 | h));
    mem_write16(r + 10, flags);
    mem_write32(r + 12, spawn);
}

void ObjectBench::probe_table(u32 table, u32 entries) {
    // The length word, entries times SIZE bytes, sits two bytes before the table.
    mem_write16(table - 2, entries * SpriteBankEntry::SIZE);
    for (u32 e = 0; e < entries; e++) {
        const u32 entry = table + e * SpriteBankEntry::SIZE;
        mem_write32(entry + SpriteBankEntry::EVEN, PROBE_DRAW_EVEN - entry);
        mem_write32(entry + SpriteBankEntry::ODD, PROBE_DRAW_ODD - entry);
        mem_write32(entry + SpriteBankEntry::ERASE, PROBE_ERASE - entry);
    }
}

void ObjectBench::pointer(u32 x, u32 y, bool button) {
    mem_write32(data(DATA_POINTER_X), x);
    mem_write32(data(DATA_POINTER_Y), y);
    mem_write32(data(DATA_POINTER_STATUS), button ? 1 : 0);
}

// Scans the whole plane; offsets are from the plane's start.
std::vector<std::pair<u32, u8>> ObjectBench::painted(u32 plane) {
    std::vector<std::pair<u32, u8>> out;
    for (u32 i = 0; i < PLANE_BYTES; i++)
        if (u8 v = mem_read8(plane + i)) out.push_back({i, v});
    return out;
}

bool ObjectBench::guards_intact() {
    for (u32 plane : {PLANE_A, PLANE_B})
        for (u32 i = 0; i < GUARD_BYTES; i++)
            if (mem_read8(plane - GUARD_BYTES + i) != GUARD || mem_read8(plane + PLANE_BYTES + i) != GUARD)
                return false;
    return true;
}

void ObjectBench::guard_beyond_table() {
    // Covers the shot list through the last threat entry, plus guest bytes 0 to 63.
    for (u32 a = data(DATA_SHOT_LIST); a < data(DATA_THREAT_LIST) + LIST_ENTRIES + THREAT_ENTRIES * ThreatEntry::SIZE; a++)
        mem_write8(a, GUARD);
    for (u32 a = 0; a < 64; a++) mem_write8(a, GUARD);
}

bool ObjectBench::beyond_table_intact() {
    // Checks the same ranges as guard_beyond_table(); any byte other than GUARD means something
    // wrote there.
    for (u32 a = data(DATA_SHOT_LIST); a < data(DATA_THREAT_LIST) + LIST_ENTRIES + THREAT_ENTRIES * ThreatEntry::SIZE; a++)
        if (mem_read8(a) != GUARD) return false;
    for (u32 a = 0; a < 64; a++)
        if (mem_read8(a) != GUARD) return false;
    return true;
}
