// The instruction bodies of the interpreter, one handler per instruction
// form, bound to their opcodes by the decoder table (interp_decode.cpp).
// Each handler is entered with g_interp.pc just past the opcode word and
// reads its extension words itself.
//
// Opcode fields used throughout:
//   15-12 group   11-9 R (register or opcode field)   8 bit 8
//   7-6 S (size: 0 byte, 1 word, 2 long)   5-3 M (mode)   2-0 r (register)
#pragma once

#include "runtime/interp/interp_machine.h"

inline int interp_field_r(u32 op) { return (op >> 9) & 7; }
inline int interp_field_mode(u32 op) { return (op >> 3) & 7; }
inline int interp_field_reg(u32 op) { return op & 7; }
inline int interp_field_size(u32 op) { return (op >> 6) & 3; }

// Decodes the operand in bits 5-0.
inline void interp_ea_field(u32 op, int size, InterpOperand* o) {
    interp_operand(interp_field_mode(op), interp_field_reg(op), size, o);
}

// The low `size` part of Dn replaced by value.
inline void interp_set_dn(int reg, int size, u32 value) {
    u32& dn = g_cpu.d[reg];
    dn = (dn & ~SIZE_MASK[size]) | (value & SIZE_MASK[size]);
}

// ---------------------------------------------------------------------------
// Data movement (interp_ops_move.cpp)
// ---------------------------------------------------------------------------

void interp_op_move(u32 op);
// Rebinds every MOVE opcode in `table` to its handler specialised for the
// size and the two addressing modes.
void interp_specialise_move(InterpHandler* table);
void interp_op_movea(u32 op);
void interp_op_moveq(u32 op);
void interp_op_movem_to_mem(u32 op);
void interp_op_movem_to_reg(u32 op);
void interp_op_movep_to_reg(u32 op);
void interp_op_movep_to_mem(u32 op);
void interp_op_move_from_sr(u32 op);
void interp_op_move_to_ccr(u32 op);
void interp_op_move_to_sr(u32 op);
void interp_op_lea(u32 op);
void interp_op_pea(u32 op);
void interp_op_exg(u32 op);
void interp_op_swap(u32 op);
void interp_op_ext(u32 op);
void interp_op_clr(u32 op);
void interp_op_link(u32 op);
void interp_op_unlk(u32 op);

// ---------------------------------------------------------------------------
// Arithmetic (interp_ops_arith.cpp)
// ---------------------------------------------------------------------------

void interp_op_addi(u32 op);
void interp_op_subi(u32 op);
void interp_op_cmpi(u32 op);
void interp_op_add_to_dn(u32 op);
void interp_op_add_to_ea(u32 op);
void interp_op_sub_to_dn(u32 op);
void interp_op_sub_to_ea(u32 op);
void interp_op_cmp(u32 op);
void interp_op_adda(u32 op);
void interp_op_suba(u32 op);
void interp_op_cmpa(u32 op);
void interp_op_addq(u32 op);
void interp_op_subq(u32 op);
void interp_op_addx(u32 op);
void interp_op_subx(u32 op);
void interp_op_cmpm(u32 op);
void interp_op_neg(u32 op);
void interp_op_negx(u32 op);
void interp_op_mulu(u32 op);
void interp_op_muls(u32 op);
void interp_op_divu(u32 op);
void interp_op_divs(u32 op);
void interp_op_abcd(u32 op);
void interp_op_sbcd(u32 op);
void interp_op_nbcd(u32 op);
void interp_op_chk(u32 op);

// ---------------------------------------------------------------------------
// Logic, bits, shifts and the status register (interp_ops_logic.cpp)
// ---------------------------------------------------------------------------

void interp_op_ori(u32 op);
void interp_op_andi(u32 op);
void interp_op_eori(u32 op);
void interp_op_ori_ccr(u32 op);
void interp_op_andi_ccr(u32 op);
void interp_op_eori_ccr(u32 op);
void interp_op_ori_sr(u32 op);
void interp_op_andi_sr(u32 op);
void interp_op_eori_sr(u32 op);
void interp_op_or_to_dn(u32 op);
void interp_op_or_to_ea(u32 op);
void interp_op_and_to_dn(u32 op);
void interp_op_and_to_ea(u32 op);
void interp_op_eor(u32 op);
void interp_op_not(u32 op);
void interp_op_tst(u32 op);
void interp_op_tas(u32 op);
void interp_op_bit_dynamic(u32 op);
void interp_op_bit_static(u32 op);
void interp_op_shift_reg(u32 op);
void interp_op_shift_mem(u32 op);
void interp_op_scc(u32 op);

// ---------------------------------------------------------------------------
// Program control and system entries (interp_ops_control.cpp)
// ---------------------------------------------------------------------------

void interp_op_bcc(u32 op);
void interp_op_bsr(u32 op);
void interp_op_dbcc(u32 op);
void interp_op_jmp(u32 op);
void interp_op_jsr(u32 op);
void interp_op_rts(u32 op);
void interp_op_rtr(u32 op);
void interp_op_nop(u32 op);
void interp_op_trap(u32 op);
void interp_op_illegal(u32 op);
void interp_op_aline(u32 op);
void interp_op_unsupported(u32 op);
