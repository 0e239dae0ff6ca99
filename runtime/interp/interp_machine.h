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
    int kind;     // OPERAND_*
    u32 address;  // guest address (memory), unmasked
    int reg;      // register number 0-7 (registers)
    u32 value;    // the value (immediate)
};

// Decodes mode/register into `op`, reading extension words at g_interp.pc and
// applying the (An)+ increment or -(An) decrement once. Returns 1, or 0 for
// mode 7 with register 5-7, which is no addressing mode (the operand is then
// an immediate 0 so it is never undefined).
int interp_ea_address(int mode, int reg, int size, InterpOperand* op);

// As interp_ea_address, but an undecodable mode stops the program with the
// unsupported-opcode message.
inline void interp_operand(int mode, int reg, int size, InterpOperand* op) {
    if (!interp_ea_address(mode, reg, size, op)) interp_unsupported();
}

// The brief-extension-word form d8(base,Xn): reads the word at g_interp.pc.
u32 interp_index_ea(u32 base);

u32 interp_read_operand(const InterpOperand* op, int size);
// Registers: a byte or word changes only the low part of Dn; a word written
// to An is sign-extended. Memory: the watch test, then the store.
void interp_write_operand(const InterpOperand* op, int size, u32 value);

// The --watch test for a store of `bytes` bytes at `address`: logs the write
// when the watch address lies inside it.
void interp_watch_store(u32 address, int bytes, u32 value);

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
