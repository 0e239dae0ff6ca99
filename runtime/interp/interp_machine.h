// The interpreter's shared machinery: operand sizes, instruction-stream
// fetches, effective addresses and operands (with the write watch), the add
// and subtract flag rules and the condition tests.
#pragma once

#include "runtime/cpu/cpu_state.h"
#include "runtime/interp/interp.h"

// ---------------------------------------------------------------------------
// Operand sizes
// ---------------------------------------------------------------------------

constexpr int SZ_BYTE = 0;
constexpr int SZ_WORD = 1;
constexpr int SZ_LONG = 2;
constexpr int SZ_NONE = 3;  // decoder rows of instructions without a size

constexpr u32 SIZE_MASK[3] = {0xFF, 0xFFFF, 0xFFFFFFFF};
constexpr u32 SIZE_SIGN[3] = {0x80, 0x8000, 0x80000000};
constexpr u32 SIZE_BYTES[3] = {1, 2, 4};

// ---------------------------------------------------------------------------
// Instruction stream
// ---------------------------------------------------------------------------

// The PC stays inside the 24-bit address space: code that runs off the end
// of memory goes on at address 0, as on the 68000's address bus.
inline u16 interp_fetch16() {
    u16 w = mem_read16(g_interp.pc);
    g_interp.pc = (g_interp.pc + 2) & GUEST_ADDR_MASK;
    return w;
}

inline u32 interp_fetch32() {
    u32 v = mem_read32(g_interp.pc);
    g_interp.pc = (g_interp.pc + 4) & GUEST_ADDR_MASK;
    return v;
}

// ---------------------------------------------------------------------------
// Effective addresses and operands
// ---------------------------------------------------------------------------

constexpr int OPERAND_DREG = 0;       // data register `reg`
constexpr int OPERAND_AREG = 1;       // address register `reg`
constexpr int OPERAND_MEMORY = 2;     // guest memory at `address`
constexpr int OPERAND_IMMEDIATE = 3;  // `value`; writes to it do nothing

struct InterpOperand {
    int kind = OPERAND_IMMEDIATE;  // OPERAND_*
    u32 address = 0;               // guest address (memory), unmasked
    int reg = 0;                   // register number 0-7 (registers)
    u32 value = 0;                 // the value (immediate)
};

// The operand machinery is inline and always inlined: handlers specialised
// per size and addressing mode (MOVE) then compile to the one path they take.
#define SK_INTERP_INLINE inline __attribute__((always_inline))

// The brief extension word of d8(An,Xn) and d8(PC,Xn):
//
//   15    14-12   11    10-8    7-0
//   D/A   Xn      W/L   (0)     d8
//
//   D/A 0: D0-D7, 1: A0-A7; W/L 0: the index's low word sign-extended,
//   1: the whole register; d8 sign-extended. Bits 10-8 are ignored (the
//   68000 knows only the brief form).
SK_INTERP_INLINE u32 interp_index_ea(u32 base) {
    const u16 ext = interp_fetch16();
    const int xn = (ext >> 12) & 7;
    u32 index = (ext & 0x8000) ? g_cpu.a[xn] : g_cpu.d[xn];
    if (!(ext & 0x0800)) index = static_cast<u32>(static_cast<s16>(index));
    return base + index + static_cast<u32>(static_cast<s8>(ext & 0xFF));
}

// Logs a watched write (out of line: it is rare).
void interp_watch_log(u32 address, int bytes, u32 value);

inline void interp_watch_store(u32 address, int bytes, u32 value) {
    // address <= watch < address + bytes, on the unmasked address and without
    // wrapping past 0xFFFFFFFF: a store at the top of the address space does
    // not cover the watch address 1.
    if (g_watch_address != 0 && address <= g_watch_address &&
        g_watch_address - address < static_cast<u32>(bytes)) [[unlikely]]
        interp_watch_log(address, bytes, value);
}

// A7 always moves by an even amount, so a byte pushed or popped through it
// takes two bytes.
inline u32 interp_step_of(int reg, int size) { return (size == SZ_BYTE && reg == 7) ? 2 : SIZE_BYTES[size]; }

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
//
// Decodes mode/register into `op`, reading extension words at g_interp.pc and
// applying the (An)+ increment or -(An) decrement once. Returns 1, or 0 for
// mode 7 with register 5-7, which is no addressing mode (the operand is then
// an immediate 0 so it is never undefined).
SK_INTERP_INLINE int interp_ea_address(int mode, int reg, int size, InterpOperand* op) {
    u32* an = &g_cpu.a[reg];
    op->kind = OPERAND_MEMORY;
    switch (mode) {
    case 0: op->kind = OPERAND_DREG; op->reg = reg; return 1;
    case 1: op->kind = OPERAND_AREG; op->reg = reg; return 1;
    case 2: op->address = *an; return 1;
    case 3:
        op->address = *an;
        *an += interp_step_of(reg, size);
        return 1;
    case 4:
        *an -= interp_step_of(reg, size);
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

SK_INTERP_INLINE u32 interp_read_operand(const InterpOperand* op, int size) {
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

// Registers: a byte or word changes only the low part of Dn; a word written
// to An is sign-extended. Memory: the watch test, then the store.
SK_INTERP_INLINE void interp_write_operand(const InterpOperand* op, int size, u32 value) {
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

// As interp_ea_address, but an undecodable mode stops the program with the
// unsupported-opcode message.
SK_INTERP_INLINE void interp_operand(int mode, int reg, int size, InterpOperand* op) {
    if (!interp_ea_address(mode, reg, size, op)) interp_unsupported();
}

// ---------------------------------------------------------------------------
// Flags and conditions
// ---------------------------------------------------------------------------

// a + b + carry at the size; sets C V N Z, and X when set_x.
inline u32 interp_flags_add(u32 a, u32 b, int size, u32 carry, int set_x) {
    const u32 mask = SIZE_MASK[size], sign = SIZE_SIGN[size];
    a &= mask;
    b &= mask;
    u32 r = (a + b + carry) & mask;
    g_cpu.c = (((a | b) & ~r) | (a & b)) & sign ? 1 : 0;
    g_cpu.v = ((r ^ a) & (r ^ b)) & sign ? 1 : 0;
    if (set_x) g_cpu.x = g_cpu.c;
    g_cpu.n = r & sign ? 1 : 0;
    g_cpu.z = r == 0;
    return r;
}

// a - b - borrow at the size; sets C V N Z, and X when set_x.
inline u32 interp_flags_sub(u32 a, u32 b, int size, u32 borrow, int set_x) {
    const u32 mask = SIZE_MASK[size], sign = SIZE_SIGN[size];
    a &= mask;
    b &= mask;
    u32 r = (a - b - borrow) & mask;
    g_cpu.c = (((r | b) & ~a) | (r & b)) & sign ? 1 : 0;
    g_cpu.v = ((r ^ a) & (a ^ b)) & sign ? 1 : 0;
    if (set_x) g_cpu.x = g_cpu.c;
    g_cpu.n = r & sign ? 1 : 0;
    g_cpu.z = r == 0;
    return r;
}

// N and Z from the result, V and C cleared, X kept (AND, OR, MOVE, ...).
inline void interp_flags_logic(u32 r, int size) {
    g_cpu.n = r & SIZE_SIGN[size] ? 1 : 0;
    g_cpu.z = (r & SIZE_MASK[size]) == 0;
    g_cpu.v = 0;
    g_cpu.c = 0;
}

// Condition 0-15: T F HI LS CC CS NE EQ VC VS PL MI GE LT GT LE.
inline bool interp_test_cc(int cc) {
    const GuestCpu& c = g_cpu;
    switch (cc) {
    case 0: return true;
    case 1: return false;
    case 2: return !c.c && !c.z;
    case 3: return c.c || c.z;
    case 4: return !c.c;
    case 5: return c.c;
    case 6: return !c.z;
    case 7: return c.z;
    case 8: return !c.v;
    case 9: return c.v;
    case 10: return !c.n;
    case 11: return c.n;
    case 12: return c.n == c.v;
    case 13: return c.n != c.v;
    case 14: return !c.z && c.n == c.v;
    default: return c.z || c.n != c.v;
    }
}
