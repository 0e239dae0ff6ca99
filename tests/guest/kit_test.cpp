// The translation kit: its instruction helpers against the public 68000
// corpus, MOVEM's memory order, and the call constructs (far-call slots,
// TRAP #0, TRAP #n) in small hand-written functions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/fakes/fakes.h"
#include "tests/guest/guest_fixture.h"
#include "tests/support/corpus_machine.h"
#include "tests/support/m68k_corpus.h"

namespace {

// ---------------------------------------------------------------------------
// Instruction helpers against the corpus: every register-to-register case
// of the files below, executed through the kit's helper for it.
// ---------------------------------------------------------------------------

using Sized = u32 (*)(u32, u32);
struct SizedOps {
    Sized b, w, l;
    Sized at(int size) const { return size == 0 ? b : size == 1 ? w : l; }
};

void write_sized(u32& reg, int size, u32 value) {
    if (size == 0) set_b(reg, value);
    else if (size == 1) set_w(reg, value);
    else reg = value;
}

bool cc_of(int cc) {
    switch (cc) {
    case 0: return true;
    case 1: return false;
    case 2: return cc_hi();
    case 3: return cc_ls();
    case 4: return cc_cc();
    case 5: return cc_cs();
    case 6: return cc_ne();
    case 7: return cc_eq();
    case 8: return cc_vc();
    case 9: return cc_vs();
    case 10: return cc_pl();
    case 11: return cc_mi();
    case 12: return cc_ge();
    case 13: return cc_lt();
    case 14: return cc_gt();
    default: return cc_le();
    }
}

// The register list of MOVEM -(An) names A7 in bit 0; the kit's lists name D0 there.
u16 reversed(u16 list) {
    u16 r = 0;
    for (int n = 0; n < 16; n++)
        if (list & (1u << n)) r = static_cast<u16>(r | (1u << (15 - n)));
    return r;
}

// Executes `op` through the kit; returns "" or why the case is not one of ours.
std::string execute(u32 op, u32 pc) {
    const int group = op >> 12, r = (op >> 9) & 7, opmode = (op >> 6) & 7, mode = (op >> 3) & 7, y = op & 7;
    const int size = opmode & 3;
    static const SizedOps add{add_b, add_w, add_l}, sub{sub_b, sub_w, sub_l};
    static const SizedOps addx{addx_b, addx_w, addx_l}, subx{subx_b, subx_w, subx_l};
    if ((group == 0xD || group == 0x9) && mode == 0 && opmode != 3 && opmode != 7) {
        const SizedOps& ops = opmode < 3 ? (group == 0xD ? add : sub) : (group == 0xD ? addx : subx);
        write_sized(g_cpu.d[r], size, ops.at(size)(g_cpu.d[r], g_cpu.d[y]));
        return "";
    }
    if (group == 0xB && mode == 0 && opmode < 3) {
        static void (*const cmp[3])(u32, u32) = {cmp_b, cmp_w, cmp_l};
        cmp[size](g_cpu.d[r], g_cpu.d[y]);
        return "";
    }
    if ((op & 0xFB00) == 0x4000 && (op & 0xC0) != 0xC0 && mode == 0) {  // NEGX, NEG
        static u32 (*const neg[2][3])(u32) = {{negx_b, negx_w, negx_l}, {neg_b, neg_w, neg_l}};
        write_sized(g_cpu.d[y], (op >> 6) & 3, neg[(op >> 10) & 1][(op >> 6) & 3](g_cpu.d[y]));
        return "";
    }
    if (group == 0xC && (opmode == 3 || opmode == 7) && mode == 0) {
        g_cpu.d[r] = opmode == 3 ? mulu_w(g_cpu.d[r], g_cpu.d[y]) : muls_w(g_cpu.d[r], g_cpu.d[y]);
        return "";
    }
    if ((op & 0xFFB8) == 0x4880) {
        (op & 0x40) ? ext_l(g_cpu.d[y]) : ext_w(g_cpu.d[y]);
        return "";
    }
    if ((op & 0xFFF8) == 0x4840) {
        swap(g_cpu.d[y]);
        return "";
    }
    if ((op & 0xF0F8) == 0x50C0) {  // Scc Dn
        set_b(g_cpu.d[y], cc_of((op >> 8) & 15) ? 0xFF : 0);
        return "";
    }
    if ((op & 0xFB80) == 0x4880 && (mode == 4 || mode == 3)) {  // MOVEM -(An) / (An)+
        u16 list = mem_read16(pc + 2);
        bool to_memory = !(op & 0x0400), is_long = op & 0x40;
        if (to_memory != (mode == 4)) return "not a kit form";
        if (to_memory) is_long ? movem_push_l(g_cpu.a[y], reversed(list)) : movem_push_w(g_cpu.a[y], reversed(list));
        else is_long ? movem_pop_l(g_cpu.a[y], list) : movem_pop_w(g_cpu.a[y], list);
        return "";
    }
    return "not a register form";
}

class KitCorpus : public ::testing::TestWithParam<const char*> {};

TEST_P(KitCorpus, EveryRegisterFormMatches) {
    std::string dir = corpus::corpus_dir();
    if (dir.empty()) GTEST_SKIP() << "68000 corpus not found (../shared/m68000-tests or SK_CORPUS_DIR)";
    ASSERT_TRUE(cpu_alloc_ram());
    std::vector<corpus::Case> cases;
    std::string error, file = std::string(GetParam()) + ".json.bin";
    ASSERT_TRUE(corpus::load_file(dir + "/" + file, &cases, &error)) << file << ": " << error;
    corpus::Tally tally;
    for (const corpus::Case& c : cases) {
        if (c.has_address_error()) {
            tally.skipped["address error"]++;
            continue;
        }
        u32 pc = corpus::load_initial_state(c);
        std::string reason = execute(c.opcode(), pc);
        if (!reason.empty()) {
            tally.skipped[reason]++;
        } else if (std::string diff = corpus::diff_machine(c.final, 0); diff.empty()) {
            tally.passed++;
        } else if (tally.failed++ < 5) {
            ADD_FAILURE() << file << " \"" << c.name << "\":" << diff;
        }
        corpus::clear_case_ram(c);
    }
    tally.print(GetParam());
    EXPECT_EQ(tally.failed, 0);
    EXPECT_GT(tally.passed, 0);
}

const char* const kKitFiles[] = {
    "ADD.b",  "ADD.w",  "ADD.l",  "SUB.b",  "SUB.w",  "SUB.l",    "CMP.b",    "CMP.w",   "CMP.l",
    "ADDX.b", "ADDX.w", "ADDX.l", "SUBX.b", "SUBX.w", "SUBX.l",   "NEG.b",    "NEG.w",   "NEG.l",
    "NEGX.b", "NEGX.w", "NEGX.l", "MULU",   "MULS",   "EXT.w",    "EXT.l",    "SWAP",    "Scc",
    "MOVEM.w", "MOVEM.l",
};

INSTANTIATE_TEST_SUITE_P(Files, KitCorpus, ::testing::ValuesIn(kKitFiles),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             for (char& ch : name)
                                 if (ch == '.') ch = '_';
                             return name;
                         });

// ---------------------------------------------------------------------------
// Helpers the corpus does not reach
// ---------------------------------------------------------------------------

TEST(Kit, ReglistReadsAssemblerSyntax) {
    static_assert(reglist("d0") == 0x0001);
    static_assert(reglist("d0-d2/a0/a5-a7") == 0xE107);
    static_assert(reglist("d1/d3-d7/a1-a2") == 0x06FA);
}

TEST(Kit, MovemControlModesUseAscendingAddressesFromD0) {
    ASSERT_TRUE(cpu_alloc_ram());
    g_cpu = GuestCpu{};
    D2 = 0x22222222;
    D7 = 0x77777777;
    A1 = 0x11111111;
    movem_store_l(0x1000, reglist("d2/d7/a1"));
    EXPECT_EQ(mem_read32(0x1000), 0x22222222u);
    EXPECT_EQ(mem_read32(0x1004), 0x77777777u);
    EXPECT_EQ(mem_read32(0x1008), 0x11111111u);
    mem_write16(0x2000, 0x8001);
    movem_load_w(0x2000, reglist("a3"));
    EXPECT_EQ(A3, 0xFFFF8001u);  // words are sign-extended into the whole register
}

TEST(Kit, ByteStepsThroughA7AndRegisterShiftCountsAreThe68000s) {
    g_cpu = GuestCpu{};
    A7 = A0 = 0x1000;
    EXPECT_EQ(predec(A7, 1), 0xFFEu);  // MOVE.B Dn,-(A7) keeps the stack even
    EXPECT_EQ(postinc(A7, 1), 0xFFEu);
    EXPECT_EQ(A7, 0x1000u);
    EXPECT_EQ(predec(A0, 1), 0xFFFu);  // any other register steps by one
    EXPECT_EQ(lsl_l(1, 65), 2u);       // LSL.L D1,D0 with D1 = 65 shifts by 1
}

TEST(Kit, BitNumbersAreModulo32OnARegisterAndModulo8OnAMemoryByte) {
    ASSERT_TRUE(cpu_alloc_ram());
    g_cpu = GuestCpu{};
    D0 = 0x00000200;  // bit 9
    D1 = 41;          // bit 9 of a register, bit 1 of a byte
    btst(D0, D1);
    EXPECT_EQ(g_cpu.z, 0);
    mem_write8(0x1000, 0x02);  // bit 1
    btst(mem_read8(0x1000), D1);
    EXPECT_EQ(g_cpu.z, 0);
    btst(mem_read8(0x1000), 9);
    EXPECT_EQ(g_cpu.z, 0);

    struct Case {
        u32 (*reg)(const u32&, u32);
        u32 (*byte)(u8, u32);
        u32 reg_after, byte_after;  // D0 = 0x200 and the byte 0x02 changed at bit 41
    };
    const Case cases[] = {
        {bset, bset, 0x00000200, 0x02},
        {bclr, bclr, 0x00000000, 0x00},
        {bchg, bchg, 0x00000000, 0x00},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.reg(D0, D1), c.reg_after);
        EXPECT_EQ(g_cpu.z, 0);
        EXPECT_EQ(c.byte(mem_read8(0x1000), D1), c.byte_after);
        EXPECT_EQ(g_cpu.z, 0);
    }
    EXPECT_EQ(bset(mem_read8(0x1000), 15), 0x82u);
    EXPECT_EQ(g_cpu.z, 1);
}

TEST(Kit, WordDividesWriteTheNamedDataRegister) {
    g_cpu = GuestCpu{};
    D5 = 100;
    D1 = 7;
    divu_w(D5, D1, 0x100000);
    EXPECT_EQ(D5, (2u << 16) | 14u);  // remainder in the high word, quotient in the low
    D7 = static_cast<u32>(-100);
    divs_w(D7, D1, 0x100000);
    EXPECT_EQ(D7, (0xFFFEu << 16) | 0xFFF2u);
    EXPECT_EQ(g_cpu.n, 1);
}

TEST(Kit, DbraCountsTheLowWordOnly) {
    u32 d = 0x12340001;
    EXPECT_TRUE(dbra(d));
    EXPECT_EQ(d, 0x12340000u);
    EXPECT_FALSE(dbra(d));
    EXPECT_EQ(d, 0x1234FFFFu);  // the high word is left alone
    EXPECT_FALSE(dbcc(true, d));
    EXPECT_EQ(d, 0x1234FFFFu);  // a true condition does not count
}

// ---------------------------------------------------------------------------
// Calls through a far-call slot, TRAP #0 and TRAP #n
// ---------------------------------------------------------------------------

constexpr s32 SLOT = -100;  // a slot of our own in the data area

GUEST_TEST_FN(func_110100, 0x110100)
#define FUNC_110100_BLOCKS(ENTRY, BLOCK) ENTRY(0x110100, 2)
GUEST_FUNCTION(func_110100, FUNC_110100_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_110100_BLOCKS);
AT(0x110100)
    D0 = 1;
    RTS();
}

GUEST_TEST_FN(func_110200, 0x110200)
#define FUNC_110200_BLOCKS(ENTRY, BLOCK) ENTRY(0x110200, 2)
GUEST_FUNCTION(func_110200, FUNC_110200_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_110200_BLOCKS);
AT(0x110200)
    D0 = 2;
    RTS();
}

// jsr SLOT(a6) ; move.l d0,d2 ; trap #0 / $0A ; trap #5 / $10 ; moveq #1,d3 ; rts
GUEST_TEST_FN(func_110000, 0x110000)
#define FUNC_110000_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x110000, 1) ENTRY(0x110004, 2) ENTRY(0x11000A, 1) ENTRY(0x11000E, 2)
GUEST_FUNCTION(func_110000, FUNC_110000_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_110000_BLOCKS);
AT(0x110000)
    CALL_SLOT(func_110100, A6 + SLOT, 0x110004);
AT(0x110004)
    D2 = D0;
    TRAP0(0x0A, 0x11000A);
AT(0x11000A)
    TRAPN(5, 0x10, 0x11000E);
AT(0x11000E)
    D3 = 1;
    RTS();
}

// A service routine of the bindings' kind: trap #0 / I$Open; on an error
// errno = D1 (the whole register) and D0 = -1.
//   trap #0 / $84 ; bcc.s ok ; move.l d1,-32756(a6) ; moveq #-1,d0 ; ok: rts
GUEST_TEST_FN(func_110400, 0x110400)
#define FUNC_110400_BLOCKS(ENTRY, BLOCK) ENTRY(0x110400, 1) ENTRY(0x110404, 1) BLOCK(0x110406, 3) BLOCK(0x11040E, 1)
GUEST_FUNCTION(func_110400, FUNC_110400_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_110400_BLOCKS);
AT(0x110400)
    TRAP0(0x84, 0x110404);
AT(0x110404)
    if (cc_cc()) GOTO(0x11040E);
AT(0x110406)
    guest_set_errno(D1);
    D0 = 0xFFFFFFFF;
    RTS();
AT(0x11040E)
    RTS();
}

// A loop and a function that carries a copy of it, reached by a branch back:
//   110500: moveq #0,d1 ; 110502: addq.l #1,d1 ; dbra d0,110502 ; rts
//   110600: moveq #7,d2 ; bra 110502 (the copy of 110502-110507 follows)
GUEST_TEST_FN(func_110500, 0x110500)
#define FUNC_110500_BLOCKS(ENTRY, BLOCK) ENTRY(0x110500, 1) ENTRY(0x110502, 2) BLOCK(0x110506, 1)
GUEST_FUNCTION(func_110500, FUNC_110500_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_110500_BLOCKS);
AT(0x110500)
    D1 = 0;
AT(0x110502)
    D1 += 1;
    if (dbra(D0)) LOOP(0x110502);
AT(0x110506)
    RTS();
}

GUEST_TEST_FN(func_110600, 0x110600)
#define FUNC_110600_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x110600, 2) ENTRY(0x110502, 2, SHARED) BLOCK(0x110506, 1, SHARED)
GUEST_FUNCTION(func_110600, FUNC_110600_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_110600_BLOCKS);
AT(0x110600)
    D1 = 0;
    D2 = 7;
    LOOP(0x110502);
AT(0x110502)
    D1 += 1;
    if (dbra(D0)) LOOP(0x110502);
AT(0x110506)
    RTS();
}

TEST_F(GuestFixture, CopyOfAnotherFunctionsLoopResumesInTheOwner) {
    install({GUEST_TRANSLATED(func_110500), GUEST_TRANSLATED(func_110600)});
    EXPECT_EQ(cpu_native_at(0x110502), &func_110500);  // the copy's loop head is the owner's entry
    GuestCallResult r = call(0x110600, 3, 0, {}, reglist("d0-d2"));
    EXPECT_EQ(D1, 4u);
    EXPECT_EQ(D2, 7u);
    EXPECT_EQ(r.time, 2 + 4 * 2 + 1);
    EXPECT_EQ(r.slices, 4);  // the branch into the copy and three DBRAs, resumed in func_110500
}

TEST(Kit, LoopEndsTheSliceWhenTheCounterReachesTheDeadlineExactly) {
    ASSERT_TRUE(cpu_alloc_ram());
    // func_110500 counts 1 + 2 up to its first back-edge and 2 more to each next.
    struct Case {
        s64 deadline;
        s64 time_at_end;  // where the slice ends, at the loop head
    };
    for (const Case& c : {Case{3, 3}, Case{4, 5}, Case{5, 5}}) {
        SCOPED_TRACE(c.deadline);
        g_cpu = GuestCpu{};
        D0 = 10;
        g_cpu.deadline = c.deadline;
        EXPECT_EQ(func_110500(0x110500), 0x110502u);
        EXPECT_EQ(g_cpu.slice, 1);
        EXPECT_EQ(g_cpu.time, c.time_at_end);
    }
}

// ---------------------------------------------------------------------------
// Counted loops in bulk
// ---------------------------------------------------------------------------

// Two DBRA copy loops, each written pass by pass and in bulk:
//   110800: move.l (a2)+,(a0)+ ; 110802: dbra d2,110800 ; 110806: rts
//   110A00: move.l -(a2),-(a0) ; 110A02: dbra d2,110A00 ; 110A06: rts
// (110900 and 110B00 the same in bulk).
GUEST_TEST_FN(func_110800, 0x110800)
#define FUNC_110800_BLOCKS(ENTRY, BLOCK) ENTRY(0x110800, 1) BLOCK(0x110802, 1) BLOCK(0x110806, 1)
GUEST_FUNCTION(func_110800, FUNC_110800_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_110800_BLOCKS);
AT(0x110800)
    {
        const u32 from = postinc(A2, 4), to = postinc(A0, 4);
        mem_write32(to, mem_read32(from));
    }
AT(0x110802)
    if (dbra(D2)) LOOP(0x110800);
AT(0x110806)
    RTS();
}

GUEST_TEST_FN(func_110900, 0x110900)
#define FUNC_110900_BLOCKS(ENTRY, BLOCK) ENTRY(0x110900, 1) BLOCK(0x110902, 1) BLOCK(0x110906, 1)
GUEST_FUNCTION(func_110900, FUNC_110900_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_110900_BLOCKS);
AT(0x110900)
    {
        const u32 from = postinc(A2, 4), to = postinc(A0, 4);
        mem_write32(to, mem_read32(from));
    }
AT(0x110902)
    if (dbra(D2)) LOOP_BULK(0x110900, 0x110902, D2, [](u32 n) { copy_up_passes(A2, A0, 4, n); });
AT(0x110906)
    RTS();
}

GUEST_TEST_FN(func_110a00, 0x110A00)
#define FUNC_110A00_BLOCKS(ENTRY, BLOCK) ENTRY(0x110A00, 1) BLOCK(0x110A02, 1) BLOCK(0x110A06, 1)
GUEST_FUNCTION(func_110a00, FUNC_110A00_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_110A00_BLOCKS);
AT(0x110A00)
    {
        const u32 from = predec(A2, 4), to = predec(A0, 4);
        mem_write32(to, mem_read32(from));
    }
AT(0x110A02)
    if (dbra(D2)) LOOP(0x110A00);
AT(0x110A06)
    RTS();
}

GUEST_TEST_FN(func_110b00, 0x110B00)
#define FUNC_110B00_BLOCKS(ENTRY, BLOCK) ENTRY(0x110B00, 1) BLOCK(0x110B02, 1) BLOCK(0x110B06, 1)
GUEST_FUNCTION(func_110b00, FUNC_110B00_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_110B00_BLOCKS);
AT(0x110B00)
    {
        const u32 from = predec(A2, 4), to = predec(A0, 4);
        mem_write32(to, mem_read32(from));
    }
AT(0x110B02)
    if (dbra(D2)) LOOP_BULK(0x110B00, 0x110B02, D2, [](u32 n) { copy_down_passes(A2, A0, 4, n); });
AT(0x110B06)
    RTS();
}

TEST(Kit, ABulkLoopStopsAndResumesWhereThePassByPassLoopDoes) {
    constexpr u32 RETURN_ADDRESS = 0x00DEAD00;
    ASSERT_TRUE(cpu_alloc_ram());
    // The memory a run may touch: low memory (where a copy that wraps at
    // the top of memory goes on), the areas below, the top with the spill.
    const u32 windows[][2] = {{0, 0x40}, {0x20000, 0x20200}, {0xFFFFC0, GUEST_RAM_SIZE + GUEST_RAM_SPILL}};
    struct Run {
        u32 next;  // a loop head as the distance from the function's start
        GuestCpu cpu;
        std::vector<u8> memory;
    };
    auto run = [&](GuestFunction fn, u32 entry, const GuestCpu& from, s64 deadline) {
        for (const auto& w : windows)
            for (u32 a = w[0]; a < w[1]; a++) g_guest_ram[a] = static_cast<u8>((a * 13 + 5) ^ (a >> 20));
        g_cpu = from;
        g_cpu.deadline = deadline;
        Run r{fn(entry), {}, {}};
        r.cpu = g_cpu;
        if (r.next != RETURN_ADDRESS) {  // the rest, resumed at the loop head
            g_cpu.slice = 0;
            g_cpu.deadline = INT64_MAX;
            EXPECT_EQ(fn(r.next), RETURN_ADDRESS);
            r.next -= entry;
        }
        for (const auto& w : windows) r.memory.insert(r.memory.end(), g_guest_ram + w[0], g_guest_ram + w[1]);
        return r;
    };
    struct Case {
        u32 from, to, passes;  // (for the downward copy, the ends of the areas)
    };
    const Case cases[] = {
        {0x20000, 0x20100, 20},  // apart
        {0x20010, 0x20000, 20},  // overlapping, the destination first: one copy
        {0x20000, 0x20002, 20},  // overlapping the other way: the pattern spreads
        {0xFFFFF0, 0x20100, 8},  // up past the top of memory, into the spill and round to 0
    };
    const u32 pairs[][2] = {{0x110800, 0x110900}, {0x110A00, 0x110B00}};
    for (const auto& pair : pairs) {
        for (const Case& c : cases) {
            const bool up = pair[0] == 0x110800;
            GuestCpu from{};
            A2 = up ? c.from : c.from + 4 * c.passes;
            A0 = up ? c.to : c.to + 4 * c.passes;
            D2 = 0x5A5A0000 | (c.passes - 1);
            A7 = 0x30000;
            push32(RETURN_ADDRESS);
            from = g_cpu;
            // Every deadline from before the first pass to past the last.
            for (s64 deadline = 0; deadline <= 2 * c.passes + 2; deadline++) {
                SCOPED_TRACE(::testing::Message() << std::hex << pair[1] << " from " << c.from << " to " << c.to
                                                  << std::dec << " deadline " << deadline);
                const Run want = run(up ? func_110800 : func_110a00, pair[0], from, deadline);
                const Run got = run(up ? func_110900 : func_110b00, pair[1], from, deadline);
                EXPECT_EQ(got.next, want.next);
                EXPECT_EQ(got.cpu.slice, want.cpu.slice);
                EXPECT_EQ(got.cpu.time, want.cpu.time);
                EXPECT_EQ(got.cpu.d[2], want.cpu.d[2]);
                EXPECT_EQ(got.cpu.a[0], want.cpu.a[0]);
                EXPECT_EQ(got.cpu.a[2], want.cpu.a[2]);
                EXPECT_TRUE(got.memory == want.memory);
            }
        }
    }
}

// movea.l d1,a0 ; jsr (a0) ; move.l d0,d2 ; rts
GUEST_TEST_FN(func_110700, 0x110700)
#define FUNC_110700_BLOCKS(ENTRY, BLOCK) ENTRY(0x110700, 2) ENTRY(0x110704, 2)
GUEST_FUNCTION(func_110700, FUNC_110700_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_110700_BLOCKS);
AT(0x110700)
    A0 = D1;
    CALL_PTR(A0, 0x110704);
AT(0x110704)
    D2 = D0;
    RTS();
}

class KitCalls : public GuestFixture {
protected:
    std::vector<int> traps;

    void SetUp() override {
        GuestFixture::SetUp();
        install({GUEST_TRANSLATED(func_110000), GUEST_TRANSLATED(func_110100), GUEST_TRANSLATED(func_110200),
                 GUEST_TRANSLATED(func_110400), GUEST_TRANSLATED(func_110700)});
        mem_write16(A6 + SLOT, 0x4EF9);
        mem_write32(A6 + SLOT + 2, 0x110100);
        g_fake_kernel.on_trap = [this](int trap, u16 code, u32 ret) {
            traps.push_back(trap << 16 | code);
            return ret;
        };
    }
};

TEST_F(KitCalls, IntactSlotCallsTheExpectedTranslationAndCountsItsJmp) {
    GuestCallResult r = call(0x110000, 0, 0, {}, reglist("d0-d3"));
    EXPECT_EQ(D2, 1u);
    EXPECT_EQ(D3, 1u);
    EXPECT_EQ(r.time, 1 + 1 + 2 + 2 + 1 + 2);
    EXPECT_EQ(g_fake_kernel.syscalls, (std::vector<u16>{0x0A, 0x0A}));  // once per run
    EXPECT_EQ(traps, (std::vector<int>{5 << 16 | 0x10, 5 << 16 | 0x10}));
}

TEST_F(KitCalls, ComputedCallEntersTheTranslationAtTheAddress) {
    GuestCallResult r = call(0x110700, 0, 0x110200, {}, reglist("d0-d2/a0"));
    EXPECT_EQ(D2, 2u);
    EXPECT_EQ(r.time, 2 + 2 + 2);
}

TEST_F(KitCalls, OverwrittenSlotGoesToWhereItNowLeads) {
    mem_write32(A6 + SLOT + 2, 0x110200);
    GuestCallResult r = call(0x110000, 0, 0, {}, reglist("d0-d3"));
    EXPECT_EQ(D2, 2u);  // the call-by-address entry followed the slot's JMP
    EXPECT_EQ(r.time, 1 + 1 + 2 + 2 + 1 + 2);
}

TEST_F(KitCalls, SlotWithoutJmpIsInterpretedAndItsAnswerGoesUp) {
    mem_write16(A6 + SLOT, 0x4E75);
    g_fake_interp.on_run = [](u32) { return 0x150000u; };
    push32(SENTINEL);
    EXPECT_EQ(func_110000(0x110000), 0x150000u);
    EXPECT_EQ(g_fake_interp.runs, (std::vector<u32>{A6 + SLOT}));
    EXPECT_EQ(mem_read32(A7), 0x110004u);  // the stack as the callee left it
}

TEST_F(KitCalls, BlockedSystemCallAbandonsTheRestOfTheFunction) {
    g_fake_kernel.on_syscall = [](u16, u32) { return PC_BLOCKED; };
    push32(SENTINEL);
    EXPECT_EQ(func_110000(0x110000), PC_BLOCKED);
    EXPECT_TRUE(traps.empty());
    EXPECT_NE(D3, 1u);
    // Resumed later at the return point, the function goes on from there.
    g_fake_kernel.on_syscall = nullptr;
    EXPECT_EQ(func_110000(0x11000A), SENTINEL);
    EXPECT_EQ(D3, 1u);
}

TEST_F(KitCalls, FailedServiceStoresAllOfD1InErrnoAndKeepsItAcrossSuccesses) {
    bool fail = true;
    g_fake_kernel.on_syscall = [&](u16, u32 ret) {
        g_cpu.c = fail;
        if (fail) set_w(D1, 216);  // the kernel writes the low word only
        return ret;
    };
    call(0x110400, 0, 0x00120000);
    EXPECT_EQ(D0, 0xFFFFFFFFu);
    EXPECT_EQ(guest_errno(), 0x001200D8u);  // not 216: the upper half is what D1 held
    fail = false;
    call(0x110400, 7, 0);
    EXPECT_EQ(D0, 7u);
    EXPECT_EQ(guest_errno(), 0x001200D8u);
    EXPECT_EQ(guest_ctype_address(sext_b(0xFF)), A6 + DATA_CTYPE);  // 0xFF as a char: end of file
}

}  // namespace
