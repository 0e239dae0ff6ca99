// Arithmetic: ADD, SUB and CMP in all their forms, NEG and NEGX, the 16-bit
// multiplications and divisions, the BCD operations and CHK.
#include "runtime/cpu/alu.h"
#include "runtime/cpu/translation.h"
#include "runtime/interp/interp_ops.h"

// ADDA, SUBA, CMPA: bit 8 selects long, otherwise word.
static inline int address_size(u32 op) { return (op & 0x100) ? SZ_LONG : SZ_WORD; }

// Widens a byte or word by its sign bit, so a word 0xFFFE becomes 0xFFFFFFFE while a byte 0x7F
// stays 0x7F; a long passes through unchanged.
static inline u32 sign_extend(u32 value, int size) {
    if (size == SZ_BYTE) return static_cast<u32>(static_cast<s8>(value));
    if (size == SZ_WORD) return static_cast<u32>(static_cast<s16>(value));
    return value;
}

// ADDX, SUBX and NEGX only ever clear Z, so a multi-precision chain ends
// with Z set only when every part was zero.
static inline void chain_z(u32 result, u8 z_before) { g_cpu.z = result ? 0 : z_before; }

// ---------------------------------------------------------------------------
// Immediate forms: ADDI, SUBI, CMPI #imm,<ea> (immediate first, then the
// operand's extension words)
// ---------------------------------------------------------------------------

static inline u32 fetch_immediate(int size) {
    // A byte immediate occupies a whole word and only its low byte is kept, so the word 0x12AB
    // read as a byte gives 0xAB.
    return size == SZ_LONG ? interp_fetch32() : (interp_fetch16() & SIZE_MASK[size]);
}

// The immediate is fetched before the operand is decoded because the operand's extension words
// follow it in the stream; reversing the two calls would read the wrong words as address and data.
void interp_op_addi(u32 op) {
    const int size = interp_field_size(op);
    const u32 imm = fetch_immediate(size);
    InterpOperand o;
    interp_ea_field(op, size, &o);
    // The operand is decoded once and then read and written, so an (An)+ or -(An) register is
    // stepped only once and the write goes to the address that was read.
    interp_write_operand(&o, size, interp_flags_add(interp_read_operand(&o, size), imm, size, 0, 1));
}

void interp_op_subi(u32 op) {
    const int size = interp_field_size(op);
    const u32 imm = fetch_immediate(size);
    InterpOperand o;
    interp_ea_field(op, size, &o);
    interp_write_operand(&o, size, interp_flags_sub(interp_read_operand(&o, size), imm, size, 0, 1));
}

void interp_op_cmpi(u32 op) {
    const int size = interp_field_size(op);
    const u32 imm = fetch_immediate(size);
    InterpOperand o;
    interp_ea_field(op, size, &o);
    // Same as SUBI, but the result is dropped, nothing is written and X is left as it was.
    interp_flags_sub(interp_read_operand(&o, size), imm, size, 0, 0);
}

// ---------------------------------------------------------------------------
// ADD, SUB, CMP with a data register
// ---------------------------------------------------------------------------

void interp_op_add_to_dn(u32 op) {
    const int size = interp_field_size(op), dn = interp_field_r(op);
    InterpOperand o;
    interp_ea_field(op, size, &o);
    // The flag helper masks Dn to the size and interp_set_dn keeps the upper bits; for example, D0
    // = 0x123400FF with ADD.B #1 gives 0x12340000 with C, X and Z set and V clear.
    interp_set_dn(dn, size, interp_flags_add(g_cpu.d[dn], interp_read_operand(&o, size), size, 0, 1));
}

void interp_op_add_to_ea(u32 op) {
    const int size = interp_field_size(op);
    InterpOperand o;
    interp_ea_field(op, size, &o);
    // Here the data register is the second addend and the sum goes back to the operand, which may
    // be memory and so passes the write watch.
    const u32 r = interp_flags_add(interp_read_operand(&o, size), g_cpu.d[interp_field_r(op)], size, 0, 1);
    interp_write_operand(&o, size, r);
}

void interp_op_sub_to_dn(u32 op) {
    const int size = interp_field_size(op), dn = interp_field_r(op);
    InterpOperand o;
    interp_ea_field(op, size, &o);
    interp_set_dn(dn, size, interp_flags_sub(g_cpu.d[dn], interp_read_operand(&o, size), size, 0, 1));
}

void interp_op_sub_to_ea(u32 op) {
    const int size = interp_field_size(op);
    InterpOperand o;
    interp_ea_field(op, size, &o);
    const u32 r = interp_flags_sub(interp_read_operand(&o, size), g_cpu.d[interp_field_r(op)], size, 0, 1);
    interp_write_operand(&o, size, r);
}

void interp_op_cmp(u32 op) {
    const int size = interp_field_size(op);
    InterpOperand o;
    interp_ea_field(op, size, &o);
    // Computes Dn minus the operand for the flags only; with D1.w = 5 and an operand of 7 the
    // difference is 0xFFFE, so C and N are set, V is clear, and LT and CS test true.
    interp_flags_sub(g_cpu.d[interp_field_r(op)], interp_read_operand(&o, size), size, 0, 0);
}

// ---------------------------------------------------------------------------
// Address register forms: the whole register, a word source sign-extended
// ---------------------------------------------------------------------------

static inline u32 address_source(u32 op) {
    const int size = address_size(op);
    InterpOperand o;
    interp_ea_field(op, size, &o);
    // A word source is sign-extended, so ADDA.W #$8000 adds 0xFFFF8000 to the whole register.
    return sign_extend(interp_read_operand(&o, size), size);
}

// ADDA and SUBA change no flags and wrap at 32 bits.
void interp_op_adda(u32 op) { g_cpu.a[interp_field_r(op)] += address_source(op); }
void interp_op_suba(u32 op) { g_cpu.a[interp_field_r(op)] -= address_source(op); }

void interp_op_cmpa(u32 op) {
    const u32 src = address_source(op);
    // The comparison always covers all 32 bits, whatever the source size, so CMPA.W #-1 against an
    // An of 0xFFFFFFFF sets Z.
    interp_flags_sub(g_cpu.a[interp_field_r(op)], src, SZ_LONG, 0, 0);
}

// ---------------------------------------------------------------------------
// ADDQ, SUBQ #1-8 (0 means 8); on An the whole register and no flags
// ---------------------------------------------------------------------------

static inline u32 quick_data(u32 op) {
    const u32 q = interp_field_r(op);
    // A field of 1-7 is used as it stands and 0 stands for 8.
    return q ? q : 8;
}

void interp_op_addq(u32 op) {
    const int size = interp_field_size(op);
    // On An the size field is ignored: even a .W adds to all 32 bits, no flags change, and no
    // operand is decoded, because mode 1 has no extension words.
    if (interp_field_mode(op) == 1) {
        g_cpu.a[interp_field_reg(op)] += quick_data(op);
        return;
    }
    InterpOperand o;
    interp_ea_field(op, size, &o);
    interp_write_operand(&o, size,
                         interp_flags_add(interp_read_operand(&o, size), quick_data(op), size, 0, 1));
}

void interp_op_subq(u32 op) {
    const int size = interp_field_size(op);
    if (interp_field_mode(op) == 1) {
        g_cpu.a[interp_field_reg(op)] -= quick_data(op);
        return;
    }
    InterpOperand o;
    interp_ea_field(op, size, &o);
    interp_write_operand(&o, size,
                         interp_flags_sub(interp_read_operand(&o, size), quick_data(op), size, 0, 1));
}

// ---------------------------------------------------------------------------
// ADDX, SUBX: Dy,Dx (bit 3 clear) or -(Ay),-(Ax) (bit 3 set, Ay first)
// ---------------------------------------------------------------------------

static void extended(u32 op, bool add) {
    const int size = interp_field_size(op), rx = interp_field_r(op), ry = interp_field_reg(op);
    // Z must be saved before the flag helper overwrites it, so that chain_z can only clear it.
    const u8 z_before = g_cpu.z;
    if (op & 0x08) {
        InterpOperand src, dst;
        // Both operands go through mode 4, so A7 steps by 2 for bytes. The source's -(Ay) is
        // applied before the destination is decoded, so with Ax equal to Ay the register is
        // decremented twice and the destination is the element below the source.
        interp_operand(4, ry, size, &src);
        const u32 s = interp_read_operand(&src, size);
        interp_operand(4, rx, size, &dst);
        const u32 d = interp_read_operand(&dst, size);
        const u32 r =
            add ? interp_flags_add(d, s, size, g_cpu.x, 1) : interp_flags_sub(d, s, size, g_cpu.x, 1);
        chain_z(r, z_before);
        // Unlike ABCD and SBCD, this memory store goes through interp_write_operand and therefore
        // through the write watch.
        interp_write_operand(&dst, size, r);
        return;
    }
    const u32 d = g_cpu.d[rx], s = g_cpu.d[ry];
    const u32 r = add ? interp_flags_add(d, s, size, g_cpu.x, 1) : interp_flags_sub(d, s, size, g_cpu.x, 1);
    chain_z(r, z_before);
    // In the register form only the low part of Dx is replaced and Dy is left untouched.
    interp_set_dn(rx, size, r);
}

void interp_op_addx(u32 op) { extended(op, true); }
void interp_op_subx(u32 op) { extended(op, false); }

// CMPM (Ay)+,(Ax)+: the source at Ay is read first.
void interp_op_cmpm(u32 op) {
    const int size = interp_field_size(op);
    InterpOperand src, dst;
    // Ay is incremented before Ax is decoded, so with Ax equal to Ay the instruction compares two
    // consecutive elements.
    interp_operand(3, interp_field_reg(op), size, &src);
    const u32 s = interp_read_operand(&src, size);
    interp_operand(3, interp_field_r(op), size, &dst);
    interp_flags_sub(interp_read_operand(&dst, size), s, size, 0, 0);
}

// ---------------------------------------------------------------------------
// NEG, NEGX
// ---------------------------------------------------------------------------

void interp_op_neg(u32 op) {
    const int size = interp_field_size(op);
    InterpOperand o;
    interp_ea_field(op, size, &o);
    // Computes 0 minus the operand, with X set from C. For a byte, 0x01 gives 0xFF with C set, 0
    // gives 0 with C clear, and 0x80 gives 0x80 with C and V set.
    interp_write_operand(&o, size, interp_flags_sub(0, interp_read_operand(&o, size), size, 0, 1));
}

void interp_op_negx(u32 op) {
    const int size = interp_field_size(op);
    const u8 z_before = g_cpu.z;
    InterpOperand o;
    interp_ea_field(op, size, &o);
    // X is subtracted as a borrow from an earlier NEGX in a chain.
    const u32 r = interp_flags_sub(0, interp_read_operand(&o, size), size, g_cpu.x, 1);
    chain_z(r, z_before);
    interp_write_operand(&o, size, r);
}

// ---------------------------------------------------------------------------
// MULU.W, MULS.W: 16 x 16 -> 32 bits
// ---------------------------------------------------------------------------

static inline u32 word_source(u32 op) {
    InterpOperand o;
    interp_ea_field(op, SZ_WORD, &o);
    // Reads the word operand zero-extended, because interp_read_operand masks it to 16 bits.
    return interp_read_operand(&o, SZ_WORD);
}

static inline void multiply_flags(u32 r) {
    // N is taken from bit 31 of the full 32-bit product.
    g_cpu.n = r >> 31;
    g_cpu.z = r == 0;
    g_cpu.v = 0;
    g_cpu.c = 0;
}

void interp_op_mulu(u32 op) {
    u32& dn = g_cpu.d[interp_field_r(op)];
    // Only the low word of Dn is used. 0xFFFF times 0xFFFF gives 0xFFFE0001, which fits in 32 bits
    // and sets N.
    dn = (dn & 0xFFFF) * word_source(op);
    multiply_flags(dn);
}

void interp_op_muls(u32 op) {
    const u32 src = word_source(op);
    u32& dn = g_cpu.d[interp_field_r(op)];
    // The product of two signed words always fits in s32; the largest, -32768 times -32768, is
    // 0x40000000.
    dn = static_cast<u32>(static_cast<s32>(static_cast<s16>(dn)) * static_cast<s32>(static_cast<s16>(src)));
    multiply_flags(dn);
}

// ---------------------------------------------------------------------------
// DIVU.W, DIVS.W: the ALU operations (a zero divisor stops the program,
// reported at the address behind the operand)
// ---------------------------------------------------------------------------

void interp_op_divu(u32 op) {
    const u32 src = word_source(op);
    // The source is read first, so g_interp.pc already points past the operand's extension words
    // when it is passed as the report address.
    cpu_divu_w(interp_field_r(op), static_cast<u16>(src), g_interp.pc);
}

void interp_op_divs(u32 op) {
    const u32 src = word_source(op);
    cpu_divs_w(interp_field_r(op), static_cast<s16>(src), g_interp.pc);
}

// ---------------------------------------------------------------------------
// ABCD, SBCD: Dy,Dx (bit 3 clear) or -(Ay),-(Ax) (Ay decremented first, A7 by
// 2; the memory store is not watched). NBCD <ea> is 0 - operand - X.
// ---------------------------------------------------------------------------

static void bcd(u32 op, u32 (*operation)(u32, u32)) {
    const int rx = interp_field_r(op), ry = interp_field_reg(op);
    if (op & 0x08) {
        // Ry is decremented and read before Rx is decremented, so with Rx equal to Ry both bytes
        // come from consecutive addresses. The store goes straight to memory and bypasses the
        // watch.
        g_cpu.a[ry] -= ry == 7 ? 2 : 1;
        const u32 s = mem_read8(g_cpu.a[ry]);
        g_cpu.a[rx] -= rx == 7 ? 2 : 1;
        const u32 d = mem_read8(g_cpu.a[rx]);
        // The destination byte is passed first and the source second.
        mem_write8(g_cpu.a[rx], operation(d, s));
        return;
    }
    // In the register form only the low bytes are used, and the upper 24 bits of Dx are kept.
    interp_set_dn(rx, SZ_BYTE, operation(g_cpu.d[rx] & 0xFF, g_cpu.d[ry] & 0xFF));
}

void interp_op_abcd(u32 op) { bcd(op, cpu_abcd); }
void interp_op_sbcd(u32 op) { bcd(op, cpu_sbcd); }

void interp_op_nbcd(u32 op) {
    InterpOperand o;
    interp_ea_field(op, SZ_BYTE, &o);
    // Passing 0 as the destination turns the BCD subtraction into a negation of the operand.
    interp_write_operand(&o, SZ_BYTE, cpu_sbcd(0, interp_read_operand(&o, SZ_BYTE)));
}

// ---------------------------------------------------------------------------
// CHK.W <ea>,Dn: Dn.w outside 0..bound is CPU exception 6; flags unchanged
// ---------------------------------------------------------------------------

void interp_op_chk(u32 op) {
    const s16 bound = static_cast<s16>(word_source(op));
    const s16 value = static_cast<s16>(g_cpu.d[interp_field_r(op)]);
    // The bound and Dn are compared as signed words. With a bound of 10, values 0-10 pass while -1
    // (0xFFFF) and 11 trap; with a negative bound every value traps. The exception is reported at
    // the address behind the operand.
    if (value < 0 || value > bound) cpu_exception(6, g_interp.pc);
}

// Rebinds each opcode of these handlers with a size of 0-2 to a copy whose size and mode are
// constants. This must run in this file, because interp_fixed_fields has to see the handlers'
// bodies.
void interp_specialise_arith(InterpHandler* table) {
    interp_rebind_fixed<interp_op_addi>(table);
    interp_rebind_fixed<interp_op_subi>(table);
    interp_rebind_fixed<interp_op_cmpi>(table);
    interp_rebind_fixed<interp_op_add_to_dn>(table);
    interp_rebind_fixed<interp_op_add_to_ea>(table);
    interp_rebind_fixed<interp_op_sub_to_dn>(table);
    interp_rebind_fixed<interp_op_sub_to_ea>(table);
    interp_rebind_fixed<interp_op_cmp>(table);
    interp_rebind_fixed<interp_op_addq>(table);
    interp_rebind_fixed<interp_op_subq>(table);
    interp_rebind_fixed<interp_op_neg>(table);
}
