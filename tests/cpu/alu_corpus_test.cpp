// The ALU operations against the public single-instruction 68000 corpus.
//
// Every case of the BCD, shift/rotate and 16-bit division files is decoded
// here just far enough to call the ALU function the way translated code and
// the interpreter do (operand fetch, count, merge into the destination), then
// registers, all five flags, the system byte and every listed RAM byte are
// compared. Cases that end in an exception (address error, zero divide) are
// outside the ALU operations and are counted as skipped with their reason.
//
// Two findings on the BCD files, where our operations follow their own rules
// rather than the chip's undefined behaviour: V is always cleared (the chip
// leaves an internal value), and operands that are not valid BCD may give a
// different byte. Those are counted, not failed; every case with valid BCD
// operands must match in result and in X, N, Z and C.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include "runtime/cpu/alu.h"
#include "runtime/cpu/cpu_state.h"
#include "tests/support/corpus_machine.h"
#include "tests/support/m68k_corpus.h"

namespace {

using corpus::Case;

// Just enough effective-address handling for the forms in these files.
struct Operand {
    bool is_reg = false;
    int reg = 0;      // data register number when is_reg
    u32 address = 0;  // memory operand
    u32 immediate = 0;
    bool is_imm = false;
};

u32 g_pc;  // next extension word

// The BCD operation of the current case: its operands were not both valid
// BCD (a nibble above 9), where the chip's result is undefined.
bool g_bcd_case = false;
bool g_bcd_invalid = false;

bool valid_bcd(u32 byte) { return (byte & 0x0F) <= 9 && (byte & 0xF0) <= 0x90; }

u32 bcd_op(bool add, u32 dst, u32 src) {
    g_bcd_case = true;
    g_bcd_invalid = !valid_bcd(dst) || !valid_bcd(src);
    return add ? cpu_abcd(dst, src) : cpu_sbcd(dst, src);
}

u16 fetch16() {
    u16 w = mem_read16(g_pc);
    g_pc += 2;
    return w;
}

u32 index_ea(u32 base) {
    u16 ext = fetch16();
    u32 index = (ext & 0x8000) ? g_cpu.a[(ext >> 12) & 7] : g_cpu.d[(ext >> 12) & 7];
    if (!(ext & 0x0800)) index = static_cast<u32>(static_cast<s16>(index));
    return base + index + static_cast<u32>(static_cast<s8>(ext & 0xFF));
}

// size in bytes: 1, 2 or 4
bool decode_ea(int mode, int reg, int size, Operand* op) {
    int step = (size == 1 && reg == 7) ? 2 : size;
    switch (mode) {
    case 0: op->is_reg = true; op->reg = reg; return true;
    case 2: op->address = g_cpu.a[reg]; return true;
    case 3: op->address = g_cpu.a[reg]; g_cpu.a[reg] += step; return true;
    case 4: g_cpu.a[reg] -= step; op->address = g_cpu.a[reg]; return true;
    case 5: op->address = g_cpu.a[reg] + static_cast<u32>(static_cast<s16>(fetch16())); return true;
    case 6: op->address = index_ea(g_cpu.a[reg]); return true;
    case 7:
        switch (reg) {
        case 0: op->address = static_cast<u32>(static_cast<s16>(fetch16())); return true;
        case 1: op->address = u32(fetch16()) << 16; op->address |= fetch16(); return true;
        case 2: { u32 base = g_pc; op->address = base + static_cast<u32>(static_cast<s16>(fetch16())); return true; }
        case 3: op->address = index_ea(g_pc); return true;
        case 4:
            op->is_imm = true;
            op->immediate = size == 4 ? (u32(fetch16()) << 16) : 0;
            op->immediate |= fetch16();
            if (size == 1) op->immediate &= 0xFF;
            return true;
        }
    }
    return false;
}

u32 read_operand(const Operand& op, int size) {
    if (op.is_imm) return op.immediate;
    if (op.is_reg) return g_cpu.d[op.reg] & (size == 1 ? 0xFF : size == 2 ? 0xFFFF : 0xFFFFFFFF);
    return size == 1 ? mem_read8(op.address) : size == 2 ? mem_read16(op.address) : mem_read32(op.address);
}

void merge_dreg(int reg, u32 value, int size) {
    u32 mask = size == 1 ? 0xFF : size == 2 ? 0xFFFF : 0xFFFFFFFF;
    g_cpu.d[reg] = (g_cpu.d[reg] & ~mask) | (value & mask);
}

void write_operand(const Operand& op, u32 value, int size) {
    if (op.is_reg) {
        merge_dreg(op.reg, value, size);
    } else if (size == 1) {
        mem_write8(op.address, value);
    } else if (size == 2) {
        mem_write16(op.address, value);
    } else {
        mem_write32(op.address, value);
    }
}

using ShiftFn = u32 (*)(u32, u32);
// [type AS LS ROX RO][direction right left][size b w l]
const ShiftFn kShifts[4][2][3] = {
    {{cpu_asr_b, cpu_asr_w, cpu_asr_l}, {cpu_asl_b, cpu_asl_w, cpu_asl_l}},
    {{cpu_lsr_b, cpu_lsr_w, cpu_lsr_l}, {cpu_lsl_b, cpu_lsl_w, cpu_lsl_l}},
    {{cpu_roxr_b, cpu_roxr_w, cpu_roxr_l}, {cpu_roxl_b, cpu_roxl_w, cpu_roxl_l}},
    {{cpu_ror_b, cpu_ror_w, cpu_ror_l}, {cpu_rol_b, cpu_rol_w, cpu_rol_l}},
};

// Executes the instruction at g_pc through the ALU operations. Returns "" or
// the reason the case lies outside them.
std::string execute(u16 op) {
    g_pc += 2;
    u32 instr = g_pc - 2;
    if ((op & 0xF1F0) == 0xC100 || (op & 0xF1F0) == 0x8100) {  // ABCD / SBCD
        bool add = (op & 0xF000) == 0xC000;
        int rx = (op >> 9) & 7, ry = op & 7;
        if (op & 8) {  // -(Ay),-(Ax)
            g_cpu.a[ry] -= ry == 7 ? 2 : 1;
            u32 src = mem_read8(g_cpu.a[ry]);
            g_cpu.a[rx] -= rx == 7 ? 2 : 1;
            u32 dst = mem_read8(g_cpu.a[rx]);
            mem_write8(g_cpu.a[rx], bcd_op(add, dst, src));
        } else {
            merge_dreg(rx, bcd_op(add, g_cpu.d[rx] & 0xFF, g_cpu.d[ry] & 0xFF), 1);
        }
        return "";
    }
    if ((op & 0xFFC0) == 0x4800) {  // NBCD <ea>
        Operand o;
        if (!decode_ea((op >> 3) & 7, op & 7, 1, &o)) return "bad ea";
        write_operand(o, bcd_op(false, 0, read_operand(o, 1)), 1);
        return "";
    }
    if ((op & 0xF000) == 0xE000) {
        int left = (op >> 8) & 1;
        if (((op >> 6) & 3) == 3) {  // memory form, word, count 1
            int type = (op >> 9) & 3;
            Operand o;
            if (!decode_ea((op >> 3) & 7, op & 7, 2, &o)) return "bad ea";
            write_operand(o, kShifts[type][left][1](read_operand(o, 2), 1), 2);
            return "";
        }
        int size = (op >> 6) & 3, type = (op >> 3) & 3, reg = op & 7, cr = (op >> 9) & 7;
        u32 count = (op & 0x20) ? (g_cpu.d[cr] & 63) : (cr ? cr : 8);
        int bytes = 1 << size;
        merge_dreg(reg, kShifts[type][left][size](g_cpu.d[reg], count), bytes);
        return "";
    }
    if ((op & 0xF0C0) == 0x80C0) {  // DIVU.W / DIVS.W <ea>,Dn
        Operand o;
        if (!decode_ea((op >> 3) & 7, op & 7, 2, &o)) return "bad ea";
        u32 divisor = read_operand(o, 2);
        if (divisor == 0) return "zero divide (exception)";
        int dn = (op >> 9) & 7;
        if (op & 0x0100)
            cpu_divs_w(dn, static_cast<s16>(divisor), instr);
        else
            cpu_divu_w(dn, static_cast<u16>(divisor), instr);
        return "";
    }
    return "not an ALU form";
}

class AluCorpus : public ::testing::TestWithParam<const char*> {};

TEST_P(AluCorpus, EveryApplicableCasePasses) {
    std::string dir = corpus::corpus_dir();
    if (dir.empty()) GTEST_SKIP() << "68000 corpus not found (../shared/m68000-tests or SK_CORPUS_DIR)";
    ASSERT_TRUE(cpu_alloc_ram());
    std::vector<Case> cases;
    std::string error;
    std::string file = std::string(GetParam()) + ".json.bin";
    ASSERT_TRUE(corpus::load_file(dir + "/" + file, &cases, &error)) << file << ": " << error;

    corpus::Tally tally;
    for (const Case& c : cases) {
        if (c.has_address_error()) {
            tally.skipped["address error"]++;
            continue;
        }
        g_pc = corpus::load_initial_state(c);
        g_bcd_case = g_bcd_invalid = false;
        std::string reason = execute(c.opcode());
        if (!reason.empty()) {
            tally.skipped[reason]++;
            corpus::clear_case_ram(c);
            continue;
        }
        // V after ABCD/SBCD/NBCD is undefined on the 68000; our operations
        // clear it, as translated code expects. The corpus holds the value
        // the chip happens to leave, so V is not compared for these.
        std::string diff = corpus::diff_machine(c.final, g_bcd_case ? 0x02 : 0);
        if (diff.empty()) {
            tally.passed++;
        } else if (g_bcd_invalid) {
            // Operands that are not BCD: our correction rules, not the
            // chip's, decide the result. Reported, not failed.
            tally.skipped["non-BCD operand, result differs from the chip"]++;
        } else {
            if (tally.failed++ < 5) ADD_FAILURE() << file << " \"" << c.name << "\":" << diff;
        }
        corpus::clear_case_ram(c);
    }
    tally.print(GetParam());
    EXPECT_EQ(tally.failed, 0);
    EXPECT_GT(tally.passed, 0);
}

const char* const kAluFiles[] = {
    "ABCD",   "SBCD",   "NBCD",   "ASL.b",  "ASL.w",  "ASL.l",  "ASR.b",  "ASR.w",
    "ASR.l",  "LSL.b",  "LSL.w",  "LSL.l",  "LSR.b",  "LSR.w",  "LSR.l",  "ROL.b",
    "ROL.w",  "ROL.l",  "ROR.b",  "ROR.w",  "ROR.l",  "ROXL.b", "ROXL.w", "ROXL.l",
    "ROXR.b", "ROXR.w", "ROXR.l", "DIVS",   "DIVU",
};

INSTANTIATE_TEST_SUITE_P(Files, AluCorpus, ::testing::ValuesIn(kAluFiles),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             for (char& ch : name)
                                 if (ch == '.') ch = '_';
                             return name;
                         });

}  // namespace
