// Effective addresses, operand reads and writes, and the write watch.
#include "host/log.h"
#include "runtime/interp/interp_machine.h"

// The brief extension word of d8(An,Xn) and d8(PC,Xn):
//
//   15    14-12   11    10-8    7-0
//   D/A   Xn      W/L   (0)     d8
//
//   D/A 0: D0-D7, 1: A0-A7; W/L 0: the index's low word sign-extended,
//   1: the whole register; d8 sign-extended. Bits 10-8 are ignored (the
//   68000 knows only the brief form).
u32 interp_index_ea(u32 base) {
    const u16 ext = interp_fetch16();
    const int xn = (ext >> 12) & 7;
    u32 index = (ext & 0x8000) ? g_cpu.a[xn] : g_cpu.d[xn];
    if (!(ext & 0x0800)) index = static_cast<u32>(static_cast<s16>(index));
    return base + index + static_cast<u32>(static_cast<s8>(ext & 0xFF));
}

// A7 always moves by an even amount, so a byte pushed or popped through it
// takes two bytes.
static inline u32 step_of(int reg, int size) { return (size == SZ_BYTE && reg == 7) ? 2 : SIZE_BYTES[size]; }

// Mode and register of the 6-bit field:
//
//   mode reg   form          mode reg   form
//   0    n     Dn            7    0     abs.W
//   1    n     An            7    1     abs.L
//   2    n     (An)          7    2     d16(PC)
//   3    n     (An)+         7    3     d8(PC,Xn)
//   4    n     -(An)         7    4     #imm
//   5    n     d16(An)       7    5-7   not an addressing mode
//   6    n     d8(An,Xn)
int interp_ea_address(int mode, int reg, int size, InterpOperand* op) {
    u32* an = &g_cpu.a[reg];
    op->kind = OPERAND_MEMORY;
    switch (mode) {
    case 0: op->kind = OPERAND_DREG; op->reg = reg; return 1;
    case 1: op->kind = OPERAND_AREG; op->reg = reg; return 1;
    case 2: op->address = *an; return 1;
    case 3:
        op->address = *an;
        *an += step_of(reg, size);
        return 1;
    case 4:
        *an -= step_of(reg, size);
        op->address = *an;
        return 1;
    case 5: op->address = *an + static_cast<u32>(static_cast<s16>(interp_fetch16())); return 1;
    case 6: op->address = interp_index_ea(*an); return 1;
    default: break;
    }
    switch (reg) {
    case 0: op->address = static_cast<u32>(static_cast<s16>(interp_fetch16())); return 1;
    case 1: op->address = interp_fetch32(); return 1;
    case 2: {
        const u32 base = g_interp.pc;  // the extension word's own address
        op->address = base + static_cast<u32>(static_cast<s16>(interp_fetch16()));
        return 1;
    }
    case 3: op->address = interp_index_ea(g_interp.pc); return 1;
    case 4:
        op->kind = OPERAND_IMMEDIATE;
        // A byte immediate takes a whole word and uses its low byte.
        op->value = size == SZ_LONG ? interp_fetch32() : (interp_fetch16() & SIZE_MASK[size]);
        return 1;
    default:
        op->kind = OPERAND_IMMEDIATE;
        op->value = 0;
        return 0;
    }
}

u32 interp_read_operand(const InterpOperand* op, int size) {
    switch (op->kind) {
    case OPERAND_DREG: return g_cpu.d[op->reg] & SIZE_MASK[size];
    case OPERAND_AREG: return g_cpu.a[op->reg] & SIZE_MASK[size];
    case OPERAND_MEMORY:
        if (size == SZ_BYTE) return mem_read8(op->address);
        if (size == SZ_WORD) return mem_read16(op->address);
        return mem_read32(op->address);
    default: return op->value;
    }
}

void interp_watch_store(u32 address, int bytes, u32 value) {
    // address <= watch < address + bytes, on the unmasked address and without
    // wrapping past 0xFFFFFFFF: a store at the top of the address space does
    // not cover the watch address 1.
    if (g_watch_address != 0 && address <= g_watch_address &&
        g_watch_address - address < static_cast<u32>(bytes))
        log_print(LOG_NORMAL, "watch: write %08x (size %d) to %06x at pc %06x", value, bytes, address,
                  g_interp.pc);
}

void interp_write_operand(const InterpOperand* op, int size, u32 value) {
    switch (op->kind) {
    case OPERAND_DREG: {
        u32& dn = g_cpu.d[op->reg];
        dn = (dn & ~SIZE_MASK[size]) | (value & SIZE_MASK[size]);
        return;
    }
    case OPERAND_AREG:
        g_cpu.a[op->reg] = size == SZ_WORD ? static_cast<u32>(static_cast<s16>(value)) : value;
        return;
    case OPERAND_MEMORY:
        value &= SIZE_MASK[size];
        interp_watch_store(op->address, static_cast<int>(SIZE_BYTES[size]), value);
        if (size == SZ_BYTE)
            mem_write8(op->address, value);
        else if (size == SZ_WORD)
            mem_write16(op->address, value);
        else
            mem_write32(op->address, value);
        return;
    default: return;  // an immediate is not written
    }
}
