// The interpreter against the public single-instruction 68000 corpus.
//
// Every case of every instruction file runs through interp_step, and then
// all registers (A7 is the stack pointer the case's supervisor bit selects),
// the PC, the five flags, the system byte and every RAM word the case lists
// are compared. Skipped, and counted by reason, is only what lies outside
// the interpreter: address errors (the interpreter has none: words and
// longs may lie at odd addresses), cases in which the chip takes an
// exception (TRAP, CHK out of range, ILLEGAL, A-line, F-line, privilege
// violations, zero divide: all fatal or native hooks here), cases that
// change the supervisor bit (there is one A7), and the forms the interpreter
// stops on (MOVE USP, RESET, STOP, RTE).
//
// Findings, where the interpreter keeps its own rule against the chip's:
// - ABCD, SBCD, NBCD: V is always cleared (the chip leaves an undefined
//   value), and operands that are not valid BCD may give a different byte;
//   the same finding as for the ALU operations. V is not compared for these
//   instructions, and a non-BCD case that differs is counted, not failed.
// - CHK within bounds: the interpreter changes no flag; the chip leaves N, Z,
//   V and C undefined and in fact changes them. N Z V C are not compared for
//   CHK; everything else is.
// - LINK A7 and UNLK A7: the interpreter runs its own order of steps (LINK:
//   A7 -= 4, then A7 stored; UNLK: A7 := the long at A7, then A7 += 4). The
//   chip stores A7's value from before the instruction and ends UNLK A7 with
//   A7 = the long it read. Guest code never links through A7; these cases are
//   compared with the chip's final state moved to the interpreter's rule.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include "runtime/interp/interp_machine.h"
#include "tests/support/corpus_machine.h"
#include "tests/support/m68k_corpus.h"

namespace {

using corpus::Case;

// The vector number when the chip entered exception processing: it reads
// the vector (two words at vector x 4, supervisor data) and then fetches
// its first words at the vector's target (supervisor program). -1 otherwise.
int exception_vector(const Case& c) {
    std::vector<const corpus::Transaction*> bus;
    for (const corpus::Transaction& t : c.transactions)
        if (t.kind != 0) bus.push_back(&t);
    for (size_t i = 0; i + 2 < bus.size(); i++) {
        const corpus::Transaction &hi = *bus[i], &lo = *bus[i + 1], &next = *bus[i + 2];
        if (hi.kind != 2 || lo.kind != 2 || hi.fc != 5 || lo.fc != 5) continue;
        if (hi.address >= 0x400 || (hi.address & 3) || lo.address != hi.address + 2) continue;
        const uint32_t target = ((hi.data & 0xFFFF) << 16 | (lo.data & 0xFFFF)) & 0xFFFFFE;
        if (next.fc == 6 && (next.address & 0xFFFFFE) == target) return static_cast<int>(hi.address / 4);
    }
    return -1;
}

std::string vector_reason(int vector) {
    switch (vector) {
    case 4: return "exception: ILLEGAL";
    case 5: return "exception: zero divide";
    case 6: return "exception: CHK out of range";
    case 7: return "exception: TRAPV";
    case 8: return "exception: privilege violation";
    case 10: return "exception: A-line (a native hook here)";
    case 11: return "exception: F-line";
    default:
        if (vector >= 32 && vector < 48) return "exception: TRAP";
        return "exception: vector " + std::to_string(vector);
    }
}

// The forms the interpreter stops on with the unsupported-opcode message.
bool fatal_form(uint16_t op) {
    return (op & 0xF000) == 0xF000 || (op & 0xFFF0) == 0x4E60 || op == 0x4E70 || op == 0x4E72 ||
           op == 0x4E73;
}

// The reason a case lies outside the interpreter, or "".
std::string outside_reason(const Case& c) {
    if (c.has_address_error()) return "address error";
    if (fatal_form(c.opcode())) return "unsupported form (fatal)";
    if (int vector = exception_vector(c); vector >= 0) return vector_reason(vector);
    if ((c.initial.sr ^ c.final.sr) & 0x2000) return "supervisor bit changes";
    return "";
}

bool is_bcd(uint16_t op) {
    return (op & 0xF1F0) == 0xC100 || (op & 0xF1F0) == 0x8100 || (op & 0xFFC0) == 0x4800;
}
bool is_chk(uint16_t op) { return (op & 0xF1C0) == 0x4180; }

bool valid_bcd(u32 byte) { return (byte & 0x0F) <= 9 && (byte & 0xF0) <= 0x90; }

void load_state(const Case& c) {
    g_interp = InterpState{};
    g_interp.pc = corpus::load_initial_state(c);
}

// Whether the BCD instruction of the case (loaded) has valid BCD operands.
// The state is changed by the look (operand decoding); reload it after.
bool bcd_operands_valid(uint16_t op) {
    const int rx = (op >> 9) & 7, ry = op & 7;
    if ((op & 0xFFC0) == 0x4800) {  // NBCD <ea>: 0 - operand
        g_interp.pc += 2;
        InterpOperand o;
        interp_operand((op >> 3) & 7, ry, SZ_BYTE, &o);
        return valid_bcd(interp_read_operand(&o, SZ_BYTE));
    }
    if (!(op & 8)) return valid_bcd(g_cpu.d[rx] & 0xFF) && valid_bcd(g_cpu.d[ry] & 0xFF);
    g_cpu.a[ry] -= ry == 7 ? 2 : 1;
    const u32 src = mem_read8(g_cpu.a[ry]);
    g_cpu.a[rx] -= rx == 7 ? 2 : 1;
    return valid_bcd(src) && valid_bcd(mem_read8(g_cpu.a[rx]));
}

// The chip's final state moved to the interpreter's rule for LINK A7 and
// UNLK A7 (see the findings above); true when the case is one of them.
bool apply_stack_self_rule(const Case& c, corpus::CpuState* f) {
    const uint16_t op = c.opcode();
    if (op == 0x4E57) {  // LINK A7: the stored long is A7 after the decrement
        const u32 slot = (c.initial.a7() - 4) & 0xFFFFFF;
        u32 stored = 0;
        for (const corpus::RamWord& w : f->ram) {
            if (w.address == slot) stored |= u32(w.value) << 16;
            if (w.address == slot + 2) stored |= w.value;
        }
        stored -= 4;
        for (corpus::RamWord& w : f->ram) {
            if (w.address == slot) w.value = static_cast<uint16_t>(stored >> 16);
            if (w.address == slot + 2) w.value = static_cast<uint16_t>(stored);
        }
        return true;
    }
    if (op == 0x4E5F) {  // UNLK A7: the long read, then 4 more
        if (f->sr & 0x2000)
            f->ssp += 4;
        else
            f->usp += 4;
        return true;
    }
    return false;
}

struct CorpusFile {
    const char* name;
    bool all_outside;  // every case lies outside the interpreter
};

class InterpCorpus : public ::testing::TestWithParam<CorpusFile> {
protected:
    void SetUp() override { g_interpret_all = 1; }  // never hand over to translated code
    void TearDown() override { g_interpret_all = 0; }
};

TEST_P(InterpCorpus, EveryApplicableCasePasses) {
    const std::string dir = corpus::corpus_dir();
    if (dir.empty()) GTEST_SKIP() << "68000 corpus not found (../shared/m68000-tests or SK_CORPUS_DIR)";
    ASSERT_TRUE(cpu_alloc_ram());
    std::vector<Case> cases;
    std::string error;
    const std::string file = std::string(GetParam().name) + ".json.bin";
    ASSERT_TRUE(corpus::load_file(dir + "/" + file, &cases, &error)) << file << ": " << error;

    const InterpHandler unsupported = interp_handler_of(0xFFFF);
    corpus::Tally tally;
    for (const Case& c : cases) {
        const std::string reason = outside_reason(c);
        if (!reason.empty()) {
            tally.skipped[reason]++;
            continue;
        }
        const uint16_t op = c.opcode();
        if (interp_handler_of(op) == unsupported) {  // would stop the test program
            if (tally.failed++ < 5) ADD_FAILURE() << file << " \"" << c.name << "\": decoded as unsupported";
            continue;
        }
        bool bcd_valid = true;
        if (is_bcd(op)) {
            load_state(c);
            bcd_valid = bcd_operands_valid(op);
        }
        load_state(c);
        interp_step();
        u16 ccr_ignore = 0;
        if (is_bcd(op)) ccr_ignore = 0x02;  // V
        if (is_chk(op)) ccr_ignore = 0x0F;  // N Z V C
        corpus::CpuState want = c.final;
        const bool own_rule = apply_stack_self_rule(c, &want);
        const std::string diff = corpus::diff_machine(want, ccr_ignore, &g_interp.pc);
        if (diff.empty()) {
            tally.passed++;
            if (own_rule) tally.notes["LINK A7 / UNLK A7 by the interpreter's rule"]++;
        } else if (!bcd_valid) {
            tally.skipped["non-BCD operand, result differs from the chip"]++;
        } else {
            if (tally.failed++ < 5) ADD_FAILURE() << file << " \"" << c.name << "\":" << diff;
        }
        corpus::clear_case_ram(c);
    }
    tally.print(GetParam().name);
    EXPECT_EQ(tally.failed, 0);
    EXPECT_EQ(tally.passed + tally.failed + tally.skipped_total(), static_cast<int>(cases.size()));
    if (GetParam().all_outside)
        EXPECT_EQ(tally.passed, 0);
    else
        EXPECT_GT(tally.passed, 0);
}

const CorpusFile kFiles[] = {
    {"ABCD", false},        {"ADD.b", false},       {"ADD.l", false},      {"ADD.w", false},
    {"ADDA.l", false},      {"ADDA.w", false},      {"ADDX.b", false},     {"ADDX.l", false},
    {"ADDX.w", false},      {"AND.b", false},       {"AND.l", false},      {"AND.w", false},
    {"ANDItoCCR", false},   {"ANDItoSR", false},    {"ASL.b", false},      {"ASL.l", false},
    {"ASL.w", false},       {"ASR.b", false},       {"ASR.l", false},      {"ASR.w", false},
    {"BCHG", false},        {"BCLR", false},        {"BSET", false},       {"BSR", false},
    {"BTST", false},        {"Bcc", false},         {"CHK", false},        {"CLR.b", false},
    {"CLR.l", false},       {"CLR.w", false},       {"CMP.b", false},      {"CMP.l", false},
    {"CMP.w", false},       {"CMPA.l", false},      {"CMPA.w", false},     {"DBcc", false},
    {"DIVS", false},        {"DIVU", false},        {"EOR.b", false},      {"EOR.l", false},
    {"EOR.w", false},       {"EORItoCCR", false},   {"EORItoSR", false},   {"EXG", false},
    {"EXT.l", false},       {"EXT.w", false},       {"ILLEGAL_LINEA", true}, {"ILLEGAL_LINEF", true},
    {"JMP", false},         {"JSR", false},         {"LEA", false},        {"LINK", false},
    {"LSL.b", false},       {"LSL.l", false},       {"LSL.w", false},      {"LSR.b", false},
    {"LSR.l", false},       {"LSR.w", false},       {"MOVE.b", false},     {"MOVE.l", false},
    {"MOVE.q", false},      {"MOVE.w", false},      {"MOVEA.l", false},    {"MOVEA.w", false},
    {"MOVEM.l", false},     {"MOVEM.w", false},     {"MOVEP.l", false},    {"MOVEP.w", false},
    {"MOVEfromSR", false},  {"MOVEfromUSP", true},  {"MOVEtoCCR", false},  {"MOVEtoSR", false},
    {"MOVEtoUSP", true},    {"MULS", false},        {"MULU", false},       {"NBCD", false},
    {"NEG.b", false},       {"NEG.l", false},       {"NEG.w", false},      {"NEGX.b", false},
    {"NEGX.l", false},      {"NEGX.w", false},      {"NOP", false},        {"NOT.b", false},
    {"NOT.l", false},       {"NOT.w", false},       {"OR.b", false},       {"OR.l", false},
    {"OR.w", false},        {"ORItoCCR", false},    {"ORItoSR", false},    {"PEA", false},
    {"RESET", true},        {"ROL.b", false},       {"ROL.l", false},      {"ROL.w", false},
    {"ROR.b", false},       {"ROR.l", false},       {"ROR.w", false},      {"ROXL.b", false},
    {"ROXL.l", false},      {"ROXL.w", false},      {"ROXR.b", false},     {"ROXR.l", false},
    {"ROXR.w", false},      {"RTE", true},          {"RTR", false},        {"RTS", false},
    {"SBCD", false},        {"STOP", true},         {"SUB.b", false},      {"SUB.l", false},
    {"SUB.w", false},       {"SUBA.l", false},      {"SUBA.w", false},     {"SUBX.b", false},
    {"SUBX.l", false},      {"SUBX.w", false},      {"SWAP", false},       {"Scc", false},
    {"TAS", false},         {"TRAP", true},         {"TRAPV", false},       {"TST.b", false},
    {"TST.l", false},       {"TST.w", false},       {"UNLINK", false},
};

INSTANTIATE_TEST_SUITE_P(Files, InterpCorpus, ::testing::ValuesIn(kFiles),
                         [](const ::testing::TestParamInfo<CorpusFile>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (ch == '.') ch = '_';
                             return name;
                         });

}  // namespace
