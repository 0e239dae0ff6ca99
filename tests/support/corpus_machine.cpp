/*
 * Each case runs in three steps: load_initial_state rebuilds g_cpu from scratch and writes the
 * case's RAM words, the instruction runs, and diff_machine reads registers, PC, SR and every final
 * RAM word back through the same guest accessors, appending one item per mismatch through note.
 * clear_case_ram then zeroes both RAM lists so the next case starts from empty words, and Tally
 * sums one file's results.
 */
#include "tests/support/corpus_machine.h"

#include <cstdio>

#include "runtime/cpu/cpu_state.h"

namespace corpus {

u32 load_initial_state(const Case& c) {
    const CpuState& s = c.initial;
    // Reset first so anything the case does not set starts from the default, not from the previous
    // case.
    g_cpu = GuestCpu{};
    for (int i = 0; i < 8; i++) g_cpu.d[i] = s.d[i];
    for (int i = 0; i < 7; i++) g_cpu.a[i] = s.a[i];
    g_cpu.a[7] = s.a7();
    cpu_set_sr(s.sr);
    for (const RamWord& w : s.ram) mem_write16(w.address, w.value);
    return s.pc - 4;
}

static void note(std::string* out, const char* name, u32 got, u32 want, int digits) {
    char buf[96];
    // %0*x pads to `digits` hex digits: 8 for registers, 4 for SR and RAM words.
    std::snprintf(buf, sizeof buf, " %s: %0*x != %0*x;", name, digits, got, digits, want);
    *out += buf;
}

std::string diff_machine(const CpuState& f, u16 ccr_ignore, const u32* pc) {
    static const char* const kD[] = {"D0", "D1", "D2", "D3", "D4", "D5", "D6", "D7"};
    static const char* const kA[] = {"A0", "A1", "A2", "A3", "A4", "A5", "A6", "A7"};
    std::string out;
    for (int i = 0; i < 8; i++)
        if (g_cpu.d[i] != f.d[i]) note(&out, kD[i], g_cpu.d[i], f.d[i], 8);
    for (int i = 0; i < 8; i++) {
        u32 want = i == 7 ? f.a7() : f.a[i];
        if (g_cpu.a[i] != want) note(&out, kA[i], g_cpu.a[i], want, 8);
    }
    // The interpreter keeps its PC on the 24-bit address bus; the corpus
    // records all 32 bits of the register.
    if (pc && *pc != ((f.pc - 4) & GUEST_ADDR_MASK)) note(&out, "PC", *pc, (f.pc - 4) & GUEST_ADDR_MASK, 8);
    u16 sr = cpu_get_sr() & ~ccr_ignore;
    // Only the SR bits inside 0xA71F are compared, and `ccr_ignore` is cleared on both sides, so a
    // caller can leave chosen flags out of the check.
    u16 want_sr = f.sr & 0xA71F & ~ccr_ignore;
    if (sr != want_sr) note(&out, "SR", sr, want_sr, 4);
    for (const RamWord& w : f.ram) {
        u16 got = mem_read16(w.address);
        if (got != w.value) {
            char name[16];
            std::snprintf(name, sizeof name, "RAM %06x", w.address);
            note(&out, name, got, w.value, 4);
        }
    }
    return out;
}

void clear_case_ram(const Case& c) {
    for (const RamWord& w : c.initial.ram) mem_write16(w.address, 0);
    // The final list can name words the initial one lacks, so both are cleared.
    for (const RamWord& w : c.final.ram) mem_write16(w.address, 0);
}

int Tally::skipped_total() const {
    int total = 0;
    for (const auto& [why, n] : skipped) total += n;
    return total;
}

void Tally::print(const char* file) const {
    std::string reasons;
    for (const auto& [why, n] : skipped) reasons.append(" ").append(std::to_string(n)).append(" ").append(why).append(";");
    for (const auto& [what, n] : notes)
        reasons.append(" (").append(std::to_string(n)).append(" passed ").append(what).append(")");
    std::printf("%-14s %d passed, %d failed, %d skipped%s\n", file, passed, failed, skipped_total(), reasons.c_str());
}

}  // namespace corpus
