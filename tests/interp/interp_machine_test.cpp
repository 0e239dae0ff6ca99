// The interpreter's machinery that the corpus does not reach: the decoder
// table itself, effective addresses and operand writes in isolation, the
// write watch, and the forms that stop the program.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "host/log.h"
#include "host/platform.h"
#include "runtime/interp/interp_machine.h"

namespace {

constexpr u32 CODE = 0x150000;

class InterpMachine : public ::testing::Test {
protected:
    std::filesystem::path saves_;

    void SetUp() override {
        ASSERT_TRUE(cpu_alloc_ram());
        g_cpu = GuestCpu{};
        g_interp = InterpState{};
        g_interpret_all = 0;
        g_watch_address = 0;
        // A fatal stop writes ramdump.bin into the saves folder.
        saves_ =
            std::filesystem::path(::testing::TempDir()) /
            ("sk_interp_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(saves_);
        host_set_saves_dir(saves_.string());
    }
    void TearDown() override {
        g_watch_address = 0;
        std::filesystem::remove_all(saves_);
    }

    // Writes the words at CODE and points the interpreter there.
    void load(const std::vector<u16>& words) {
        for (size_t i = 0; i < words.size(); i++) mem_write16(CODE + 2 * static_cast<u32>(i), words[i]);
        g_interp.pc = CODE;
    }
};

// ---------------------------------------------------------------------------
// Decoder
// ---------------------------------------------------------------------------

TEST_F(InterpMachine, DecoderBindsNoSlotTwice) { EXPECT_EQ(interp_build_decoder(), 0); }

// Every opcode rebound to a handler specialised per size and mode runs
// exactly as the row's own handler: same registers, flags, PC and memory,
// from several machine states. Extension words are all 0x0002 and registers
// keep bits 23-16 and the index's sign clear, so every operand lies in the
// low 32 KB or at 0x020002 (abs.L), the two places restored and compared.
TEST_F(InterpMachine, SpecialisedHandlersMatchTheRowHandlers) {
    constexpr u32 WINDOW = 0x8000, ABS_LONG = 0x20002, AT = 0x7000;
    ASSERT_EQ(interp_build_decoder(false), 0);
    std::vector<InterpHandler> rows(65536);
    for (u32 op = 0; op < 65536; op++) rows[op] = interp_handler_of(static_cast<u16>(op));
    ASSERT_EQ(interp_build_decoder(), 0);

    u32 seed = 12345;
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    for (u32 i = 0; i < WINDOW; i += 4) mem_write32(i, next());
    mem_write32(ABS_LONG, next());
    for (u32 i = 1; i < 6; i++) mem_write16(AT + 2 * i, 0x0002);
    std::vector<u8> before(WINDOW + 4), generic(WINDOW + 4), after(WINDOW + 4);
    auto save = [](std::vector<u8>& to) {
        std::memcpy(to.data(), g_ram, WINDOW);
        std::memcpy(to.data() + WINDOW, g_ram + ABS_LONG, 4);
    };
    auto restore = [&before] {
        std::memcpy(g_ram, before.data(), WINDOW);
        std::memcpy(g_ram + ABS_LONG, before.data() + WINDOW, 4);
    };

    int compared = 0;
    for (u32 op = 0; op < 65536; op++) {
        const InterpHandler fixed = interp_handler_of(static_cast<u16>(op));
        if (fixed == rows[op]) continue;
        compared++;
        mem_write16(AT, op);
        save(before);
        for (int round = 0; round < 3; round++) {
            GuestCpu start{};
            for (u32& d : start.d) d = (next() & 0xFF000000u) | (next() & 0x0FFF);
            for (u32& a : start.a) a = (next() & 0xFF000000u) | 0x2000 | (next() & 0x1FFE);
            start.sr_sys = 0x27;
            start.x = next() & 1, start.n = next() & 1, start.z = next() & 1, start.v = next() & 1;
            start.c = next() & 1;

            auto run = [&](InterpHandler handler) {
                restore();
                g_cpu = start;
                g_interp = InterpState{};
                g_interp.pc = AT + 2;
                g_interp.instr = AT;
                g_interp.opcode = op;
                handler(op);
            };
            run(rows[op]);
            const GuestCpu cpu_generic = g_cpu;
            const u32 pc_generic = g_interp.pc;
            save(generic);
            run(fixed);
            ASSERT_EQ(std::memcmp(&cpu_generic, &g_cpu, sizeof g_cpu), 0) << std::hex << "opcode " << op;
            ASSERT_EQ(pc_generic, g_interp.pc) << std::hex << "opcode " << op;
            save(after);
            ASSERT_TRUE(after == generic) << std::hex << "memory, opcode " << op;
        }
        restore();
    }
    EXPECT_GT(compared, 10000);  // MOVE alone has over 12,000 opcodes
}

// Opcodes the table leaves to the unsupported-opcode stop: not 68000 forms
// (or forms the interpreter does not run), including effective addresses
// outside an instruction's modes and size fields the instruction lacks.
TEST_F(InterpMachine, FormsOutsideTheTableAreUnsupported) {
    const InterpHandler unsupported = interp_handler_of(0xFFFF);
    const u16 outside[] = {
        0xF000, 0xFFFF,  // F-line
        0x0E10,          // immediate form with R = 7 (MOVES)
        0x00D0, 0x0CC0,  // immediate operations with size field 3
        0x4110, 0x4150,  // CHK with the long size field, and size field 1
        0x4C10, 0x4C50,  // MOVEM memory to registers with size field 0 and 1
        0x4E60, 0x4E70, 0x4E72, 0x4E73, 0x4E74, 0x4E7A,  // MOVE USP ... MOVEC (TRAPV runs)
        0xE8D0, 0xEFD0,  // memory shifts with bit 11 set
        0xD03D, 0x203E, 0x4A3F, 0x1BC0,  // EA mode 7 with register 5-7, source or destination
        0x42C0,          // CLR with size field 3
        0x4A48, 0xD008,  // An where the instruction takes none: TST.W A0, ADD.B A0,D0
        0x4E80, 0x41C0,  // JSR D0, LEA D0
        0x4898,          // MOVEM registers to (A0)+
    };
    for (u16 op : outside) EXPECT_EQ(interp_handler_of(op), unsupported) << std::hex << op;
    const u16 inside[] = {0x4E75, 0x2080, 0x40C8 /* MOVE SR,A0 */, 0x7101 /* MOVEQ, bit 8 set */, 0xA000,
                          0x4AFC, 0x4180, 0x48E7, 0x4CDF, 0xE1D0};
    for (u16 op : inside) EXPECT_NE(interp_handler_of(op), unsupported) << std::hex << op;
}

// ---------------------------------------------------------------------------
// Effective addresses
// ---------------------------------------------------------------------------

struct EaCase {
    const char* form;
    int mode, reg, size;
    std::vector<u16> ext;  // extension words at the interpreter PC
    int kind;
    u32 address_or_value;  // the memory address, or the immediate's value
    u32 pc_advance;
    int changed_an;  // register that moved, -1 none
    u32 an_after;
};

TEST_F(InterpMachine, EffectiveAddresses) {
    const EaCase cases[] = {
        {"Dn", 0, 3, SZ_WORD, {}, OPERAND_DREG, 0, 0, -1, 0},
        {"An", 1, 2, SZ_WORD, {}, OPERAND_AREG, 0, 0, -1, 0},
        {"(A0)", 2, 0, SZ_LONG, {}, OPERAND_MEMORY, 0x1000, 0, -1, 0},
        {"(A0)+ long", 3, 0, SZ_LONG, {}, OPERAND_MEMORY, 0x1000, 0, 0, 0x1004},
        {"(A7)+ byte moves by 2", 3, 7, SZ_BYTE, {}, OPERAND_MEMORY, 0x8000, 0, 7, 0x8002},
        {"-(A7) byte moves by 2", 4, 7, SZ_BYTE, {}, OPERAND_MEMORY, 0x7FFE, 0, 7, 0x7FFE},
        {"-(A0) word", 4, 0, SZ_WORD, {}, OPERAND_MEMORY, 0x0FFE, 0, 0, 0x0FFE},
        {"d16(A0)", 5, 0, SZ_WORD, {0xFFFE}, OPERAND_MEMORY, 0x0FFE, 2, -1, 0},
        {"d8(A0,D1.W), D1 = 0x0001FFFF", 6, 0, SZ_WORD, {0x10FF}, OPERAND_MEMORY, 0x0FFE, 2, -1, 0},
        {"d8(A0,D1.L)", 6, 0, SZ_WORD, {0x1800}, OPERAND_MEMORY, 0x20FFF, 2, -1, 0},
        {"d8(A0,A1.W), bits 10-8 ignored", 6, 0, SZ_WORD, {0x9704}, OPERAND_MEMORY, 0x1014, 2, -1, 0},
        {"abs.W sign-extended", 7, 0, SZ_WORD, {0x8000}, OPERAND_MEMORY, 0xFFFF8000, 2, -1, 0},
        {"abs.L", 7, 1, SZ_WORD, {0x0012, 0x3456}, OPERAND_MEMORY, 0x123456, 4, -1, 0},
        {"d16(PC) from the extension word", 7, 2, SZ_WORD, {0x0010}, OPERAND_MEMORY, 0x3010, 2, -1, 0},
        {"d8(PC,D1.W)", 7, 3, SZ_WORD, {0x10FE}, OPERAND_MEMORY, 0x2FFD, 2, -1, 0},
        {"#imm byte: the word's low byte", 7, 4, SZ_BYTE, {0x12AB}, OPERAND_IMMEDIATE, 0xAB, 2, -1, 0},
        {"#imm word", 7, 4, SZ_WORD, {0x12AB}, OPERAND_IMMEDIATE, 0x12AB, 2, -1, 0},
        {"#imm long", 7, 4, SZ_LONG, {0x1234, 0x5678}, OPERAND_IMMEDIATE, 0x12345678, 4, -1, 0},
    };
    for (const EaCase& c : cases) {
        SCOPED_TRACE(c.form);
        g_cpu = GuestCpu{};
        g_cpu.a[0] = 0x1000;
        g_cpu.a[1] = 0x10;
        g_cpu.a[7] = 0x8000;
        g_cpu.d[1] = 0x0001FFFF;
        for (size_t i = 0; i < c.ext.size(); i++) mem_write16(0x3000 + 2 * static_cast<u32>(i), c.ext[i]);
        g_interp.pc = 0x3000;
        InterpOperand op{};
        ASSERT_EQ(interp_ea_address(c.mode, c.reg, c.size, &op), 1);
        EXPECT_EQ(op.kind, c.kind);
        if (c.kind == OPERAND_MEMORY) {
            EXPECT_EQ(op.address, c.address_or_value);
        } else if (c.kind == OPERAND_IMMEDIATE) {
            EXPECT_EQ(op.value, c.address_or_value);
        } else {
            EXPECT_EQ(op.reg, c.reg);
        }
        EXPECT_EQ(g_interp.pc, 0x3000 + c.pc_advance);
        if (c.changed_an >= 0) {
            EXPECT_EQ(g_cpu.a[c.changed_an], c.an_after);
        }
    }
}

// Mode 7 with register 5-7 is no addressing mode: reported, never left
// undefined, and no extension word is consumed.
TEST_F(InterpMachine, UndecodableModeLeavesADefinedOperand) {
    for (int reg = 5; reg <= 7; reg++) {
        InterpOperand op;
        op.kind = 99;
        op.value = 0xDEADBEEF;
        g_interp.pc = 0x3000;
        EXPECT_EQ(interp_ea_address(7, reg, SZ_LONG, &op), 0);
        EXPECT_EQ(op.kind, OPERAND_IMMEDIATE);
        EXPECT_EQ(interp_read_operand(&op, SZ_LONG), 0u);
        EXPECT_EQ(g_interp.pc, 0x3000u);
    }
}

TEST_F(InterpMachine, RegisterWritesKeepTheirRules) {
    g_cpu.d[2] = 0x11223344;
    g_cpu.a[0] = 0x11223344;
    InterpOperand dn{OPERAND_DREG, 0, 2, 0}, an{OPERAND_AREG, 0, 0, 0};
    interp_write_operand(&dn, SZ_BYTE, 0xFFFFFFAA);
    EXPECT_EQ(g_cpu.d[2], 0x112233AAu);
    interp_write_operand(&dn, SZ_WORD, 0xBBBB);
    EXPECT_EQ(g_cpu.d[2], 0x1122BBBBu);
    interp_write_operand(&an, SZ_WORD, 0x8000);  // MOVEA.W #0x8000,A0
    EXPECT_EQ(g_cpu.a[0], 0xFFFF8000u);
    interp_write_operand(&an, SZ_LONG, 0x8000);
    EXPECT_EQ(g_cpu.a[0], 0x8000u);
}

// ---------------------------------------------------------------------------
// --watch
// ---------------------------------------------------------------------------

struct WatchCase {
    const char* instruction;
    std::vector<u16> words;
    u32 watch;
    const char* logged;  // the expected line, "" when nothing is logged
};

TEST_F(InterpMachine, WatchLogsOperandWritesOnly) {
    const WatchCase cases[] = {
        {"MOVE.L D0,(A0)", {0x2080}, 0x2001, "watch: write 12345678 (size 4) to 002000 at pc 150002\n"},
        {"MOVE.L D0,(A0), watch past the end", {0x2080}, 0x2004, ""},
        {"MOVE.L D0,$FFFE.W (0xFFFFFFFE) does not wrap to 1", {0x21C0, 0xFFFE}, 0x0001, ""},
        {"MOVE.B D0,2(A0)", {0x1140, 0x0002}, 0x2001, ""},
        {"MOVE.B D0,2(A0)",
         {0x1140, 0x0002},
         0x2002,
         "watch: write 00000078 (size 1) to 002002 at pc 150004\n"},
        {"MOVE SR,(A0)", {0x40D0}, 0x2000, "watch: write 00002704 (size 2) to 002000 at pc 150002\n"},
        {"ST (A0)", {0x50D0}, 0x2000, "watch: write 000000ff (size 1) to 002000 at pc 150002\n"},
        {"TAS (A0)", {0x4AD0}, 0x2000, "watch: write 00000080 (size 1) to 002000 at pc 150002\n"},
        {"NBCD (A0)", {0x4810}, 0x2000, "watch: write 00000000 (size 1) to 002000 at pc 150002\n"},
        {"ASL (A0)", {0xE1D0}, 0x2001, "watch: write 00000000 (size 2) to 002000 at pc 150002\n"},
        {"CLR.W (A0)", {0x4250}, 0x2001, "watch: write 00000000 (size 2) to 002000 at pc 150002\n"},
        {"ADDX.B -(A1),-(A0)", {0xD109}, 0x2000, "watch: write 00000000 (size 1) to 002000 at pc 150002\n"},
        {"MOVEM.L D0,(A0)", {0x48D0, 0x0001}, 0x2000, ""},
        {"MOVEP.W D0,0(A0)", {0x0188, 0x0000}, 0x2000, ""},
        {"ABCD -(A1),-(A0)", {0xC109}, 0x2000, ""},
        {"PEA (A0) onto A7 = 0x2004", {0x4850}, 0x2000, ""},
        {"LINK A6,#0 onto A7 = 0x2004", {0x4E56, 0x0000}, 0x2000, ""},
        {"JSR (A2) onto A7 = 0x2004", {0x4E92}, 0x2000, ""},
    };
    for (const WatchCase& c : cases) {
        SCOPED_TRACE(c.instruction);
        g_cpu = GuestCpu{};
        g_cpu.d[0] = 0x12345678;
        g_cpu.a[0] = 0x2000;
        g_cpu.a[1] = 0x2011;
        g_cpu.a[2] = 0x150100;
        g_cpu.a[7] = 0x2004;
        g_cpu.sr_sys = 0x27;
        g_cpu.z = 1;
        if (c.words[0] == 0xD109 || c.words[0] == 0xC109) g_cpu.a[0] = 0x2001;  // -(A0) lands on 0x2000
        for (u32 a = 0x1FF0; a < 0x2020; a++) mem_write8(a, 0);
        load(c.words);
        g_watch_address = c.watch;
        log_end_repeat();
        ::testing::internal::CaptureStderr();
        interp_step();
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.logged);
    }
}

// ---------------------------------------------------------------------------
// Fatal forms
// ---------------------------------------------------------------------------

struct FatalCase {
    const char* instruction;
    std::vector<u16> words;
    const char* message;
};

TEST_F(InterpMachine, UnrunnableFormsStopTheProgram) {
    const FatalCase cases[] = {
        {"F-line", {0xF000}, "FATAL: interpreter: unsupported opcode f000 at 150000"},
        {"RTE", {0x4E73}, "FATAL: interpreter: unsupported opcode 4e73 at 150000"},
        {"MOVE USP", {0x4E60}, "FATAL: interpreter: unsupported opcode 4e60 at 150000"},
        {"immediate form R = 7, at the instruction",
         {0x0E79, 0x1234, 0x0000, 0x2000},
         "FATAL: interpreter: unsupported opcode 0e79 at 150000"},
        {"ANDI with size field 3", {0x02C0}, "FATAL: interpreter: unsupported opcode 02c0 at 150000"},
        {"CHK.L", {0x4110}, "FATAL: interpreter: unsupported opcode 4110 at 150000"},
        {"MOVEM memory to registers, size field 0",
         {0x4C10, 0x0001},
         "FATAL: interpreter: unsupported opcode 4c10 at 150000"},
        {"memory shift with bit 11", {0xE8D0}, "FATAL: interpreter: unsupported opcode e8d0 at 150000"},
        {"EA mode 7 register 5 as a source",
         {0xD03D},
         "FATAL: interpreter: unsupported opcode d03d at 150000"},
        {"EA mode 7 register 7 as MOVE's destination",
         {0x1FC0},
         "FATAL: interpreter: unsupported opcode 1fc0 at 150000"},
        {"ILLEGAL", {0x4AFC}, "FATAL: CPU exception 4 at 150000 \\("},
        {"CHK.W D1,D0 out of bounds", {0x4181}, "FATAL: CPU exception 6 at 150002 \\("},
        {"DIVU.W D1,D0 by zero", {0x80C1}, "FATAL: CPU exception 5 at 150002 \\("},
        {"TRAPV with V set, at the instruction", {0x4E76}, "FATAL: CPU exception 7 at 150000 \\("},
    };
    for (const FatalCase& c : cases) {
        SCOPED_TRACE(c.instruction);
        load(c.words);
        g_cpu.d[0] = 5;
        g_cpu.d[1] = 0;  // CHK bound 0 (5 is above it), DIVU divisor 0
        g_cpu.v = 1;     // TRAPV traps
        EXPECT_EXIT(interp_step(), ::testing::ExitedWithCode(1), c.message);
    }
}

}  // namespace
