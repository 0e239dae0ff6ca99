// Logic, bit operations, shifts and rotates, Scc, and the logic operations
// on the condition codes and the status register.
#include "runtime/cpu/alu.h"
#include "runtime/interp/interp_ops.h"

enum LogicOp { LOGIC_OR, LOGIC_AND, LOGIC_EOR };

static inline u32 logic(LogicOp kind, u32 a, u32 b) {
    switch (kind) {
    case LOGIC_OR: return a | b;
    case LOGIC_AND: return a & b;
    default: return a ^ b;
    }
}

// ---------------------------------------------------------------------------
// ORI, ANDI, EORI #imm,<ea> (immediate first, then the operand's words)
// ---------------------------------------------------------------------------

static void logic_immediate(u32 op, LogicOp kind) {
    const int size = interp_field_size(op);
    const u32 imm = size == SZ_LONG ? interp_fetch32() : (interp_fetch16() & SIZE_MASK[size]);
    InterpOperand o;
    interp_ea_field(op, size, &o);
    const u32 r = logic(kind, interp_read_operand(&o, size), imm);
    interp_write_operand(&o, size, r);
    interp_flags_logic(r, size);
}

void interp_op_ori(u32 op) { logic_immediate(op, LOGIC_OR); }
void interp_op_andi(u32 op) { logic_immediate(op, LOGIC_AND); }
void interp_op_eori(u32 op) { logic_immediate(op, LOGIC_EOR); }

// ---------------------------------------------------------------------------
// ORI, ANDI, EORI to CCR and to SR: the operand is the CCR byte, with the
// system byte above it for SR; X N Z V C take bits 4-0 of the result, and
// for SR the system byte its bits 15-8 (masked). No privilege check.
// ---------------------------------------------------------------------------

static void logic_status(LogicOp kind, bool whole_sr) {
    const u32 imm = interp_fetch16();
    const u32 operand = whole_sr ? cpu_get_sr() : cpu_get_ccr();
    const u32 r = logic(kind, operand, imm);
    if (whole_sr)
        cpu_set_sr(r);
    else
        cpu_set_ccr(r);
}

void interp_op_ori_ccr(u32) { logic_status(LOGIC_OR, false); }
void interp_op_andi_ccr(u32) { logic_status(LOGIC_AND, false); }
void interp_op_eori_ccr(u32) { logic_status(LOGIC_EOR, false); }
void interp_op_ori_sr(u32) { logic_status(LOGIC_OR, true); }
void interp_op_andi_sr(u32) { logic_status(LOGIC_AND, true); }
void interp_op_eori_sr(u32) { logic_status(LOGIC_EOR, true); }

// ---------------------------------------------------------------------------
// OR, AND with a data register; EOR Dn,<ea>; NOT; TST; TAS
// ---------------------------------------------------------------------------

static void logic_to_dn(u32 op, LogicOp kind) {
    const int size = interp_field_size(op), dn = interp_field_r(op);
    InterpOperand o;
    interp_ea_field(op, size, &o);
    const u32 r = logic(kind, g_cpu.d[dn], interp_read_operand(&o, size)) & SIZE_MASK[size];
    interp_set_dn(dn, size, r);
    interp_flags_logic(r, size);
}

static void logic_to_ea(u32 op, LogicOp kind) {
    const int size = interp_field_size(op);
    InterpOperand o;
    interp_ea_field(op, size, &o);
    const u32 r = logic(kind, interp_read_operand(&o, size), g_cpu.d[interp_field_r(op)]) & SIZE_MASK[size];
    interp_write_operand(&o, size, r);
    interp_flags_logic(r, size);
}

void interp_op_or_to_dn(u32 op) { logic_to_dn(op, LOGIC_OR); }
void interp_op_or_to_ea(u32 op) { logic_to_ea(op, LOGIC_OR); }
void interp_op_and_to_dn(u32 op) { logic_to_dn(op, LOGIC_AND); }
void interp_op_and_to_ea(u32 op) { logic_to_ea(op, LOGIC_AND); }
void interp_op_eor(u32 op) { logic_to_ea(op, LOGIC_EOR); }

void interp_op_not(u32 op) {
    const int size = interp_field_size(op);
    InterpOperand o;
    interp_ea_field(op, size, &o);
    const u32 r = ~interp_read_operand(&o, size) & SIZE_MASK[size];
    interp_write_operand(&o, size, r);
    interp_flags_logic(r, size);
}

void interp_op_tst(u32 op) {
    const int size = interp_field_size(op);
    InterpOperand o;
    interp_ea_field(op, size, &o);
    interp_flags_logic(interp_read_operand(&o, size), size);
}

// TAS: flags from the byte, then bit 7 set and the byte written back.
void interp_op_tas(u32 op) {
    InterpOperand o;
    interp_ea_field(op, SZ_BYTE, &o);
    const u32 value = interp_read_operand(&o, SZ_BYTE);
    interp_flags_logic(value, SZ_BYTE);
    interp_write_operand(&o, SZ_BYTE, value | 0x80);
}

// ---------------------------------------------------------------------------
// BTST, BCHG, BCLR, BSET; bits 7-6 select test, change, clear, set. On a data
// register the long is used (bit number mod 32), on memory one byte (mod 8).
// Z := the tested bit inverted.
// ---------------------------------------------------------------------------

static void bit_operation(u32 op, u32 bit_number) {
    const int which = interp_field_size(op);  // 0 test, 1 change, 2 clear, 3 set
    if (interp_field_mode(op) == 0) {
        u32& dn = g_cpu.d[interp_field_reg(op)];
        const u32 bit = 1u << (bit_number & 31);
        g_cpu.z = (dn & bit) == 0;
        if (which == 1) dn ^= bit;
        if (which == 2) dn &= ~bit;
        if (which == 3) dn |= bit;
        return;
    }
    InterpOperand o;
    interp_ea_field(op, SZ_BYTE, &o);
    const u32 value = interp_read_operand(&o, SZ_BYTE);
    const u32 bit = 1u << (bit_number & 7);
    g_cpu.z = (value & bit) == 0;
    if (which == 1) interp_write_operand(&o, SZ_BYTE, value ^ bit);
    if (which == 2) interp_write_operand(&o, SZ_BYTE, value & ~bit);
    if (which == 3) interp_write_operand(&o, SZ_BYTE, value | bit);
}

// Bit number in Dn (bits 11-9).
void interp_op_bit_dynamic(u32 op) { bit_operation(op, g_cpu.d[interp_field_r(op)]); }

// Bit number in an immediate word, read before the operand's words.
void interp_op_bit_static(u32 op) { bit_operation(op, interp_fetch16()); }

// ---------------------------------------------------------------------------
// Shifts and rotates: the ALU operations, indexed by
// (type x 2 + direction) x 3 + size: ASR ASL LSR LSL ROXR ROXL ROR ROL.
// ---------------------------------------------------------------------------

using ShiftFunction = u32 (*)(u32 operand, u32 count);

static const ShiftFunction SHIFT_FUNCTIONS[24] = {
    cpu_asr_b,  cpu_asr_w,  cpu_asr_l,  cpu_asl_b,  cpu_asl_w,  cpu_asl_l,
    cpu_lsr_b,  cpu_lsr_w,  cpu_lsr_l,  cpu_lsl_b,  cpu_lsl_w,  cpu_lsl_l,
    cpu_roxr_b, cpu_roxr_w, cpu_roxr_l, cpu_roxl_b, cpu_roxl_w, cpu_roxl_l,
    cpu_ror_b,  cpu_ror_w,  cpu_ror_l,  cpu_rol_b,  cpu_rol_w,  cpu_rol_l,
};

// Register form:
//
//   15-12  11-9   8     7-6   5     4-3   2-0
//   1110   count  dir   size  i/r   type  Dy
//
//   dir 0 right, 1 left; i/r 0: count 1-8 (0 means 8), 1: Dx & 63;
//   type 0 AS, 1 LS, 2 ROX, 3 RO.
void interp_op_shift_reg(u32 op) {
    const int size = interp_field_size(op), type = (op >> 3) & 3, left = (op >> 8) & 1,
              field = interp_field_r(op);
    const u32 count = (op & 0x20) ? (g_cpu.d[field] & 63) : (field ? field : 8);
    const int dy = interp_field_reg(op);
    interp_set_dn(dy, size,
                  SHIFT_FUNCTIONS[(type * 2 + left) * 3 + size](g_cpu.d[dy] & SIZE_MASK[size], count));
}

// Memory form, one word by one bit: 1110 0 type(10-9) dir(8) 11 <ea>.
void interp_op_shift_mem(u32 op) {
    const int type = (op >> 9) & 3, left = (op >> 8) & 1;
    InterpOperand o;
    interp_ea_field(op, SZ_WORD, &o);
    const u32 r = SHIFT_FUNCTIONS[(type * 2 + left) * 3 + SZ_WORD](interp_read_operand(&o, SZ_WORD), 1);
    interp_write_operand(&o, SZ_WORD, r);
}

// ---------------------------------------------------------------------------
// Scc <ea>: 0xFF when the condition (bits 11-8) holds, else 0x00; no flags
// ---------------------------------------------------------------------------

void interp_op_scc(u32 op) {
    InterpOperand o;
    interp_ea_field(op, SZ_BYTE, &o);
    interp_write_operand(&o, SZ_BYTE, interp_test_cc((op >> 8) & 15) ? 0xFF : 0x00);
}

void interp_specialise_logic(InterpHandler* table) {
    interp_rebind_fixed<interp_op_ori>(table);
    interp_rebind_fixed<interp_op_andi>(table);
    interp_rebind_fixed<interp_op_eori>(table);
    interp_rebind_fixed<interp_op_or_to_dn>(table);
    interp_rebind_fixed<interp_op_or_to_ea>(table);
    interp_rebind_fixed<interp_op_and_to_dn>(table);
    interp_rebind_fixed<interp_op_and_to_ea>(table);
    interp_rebind_fixed<interp_op_eor>(table);
    interp_rebind_fixed<interp_op_not>(table);
    interp_rebind_fixed<interp_op_tst>(table);
}
