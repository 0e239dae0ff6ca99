// The instruction bodies of the interpreter, one handler per instruction
// form, bound to their opcodes by the decoder table (interp_decode.cpp).
// Each handler is entered with g_interp.pc just past the opcode word and
// reads its extension words itself.
//
// Opcode fields used throughout:
//   15-12 group   11-9 R (register or opcode field)   8 bit 8
//   7-6 S (size: 0 byte, 1 word, 2 long)   5-3 M (mode)   2-0 r (register)
#pragma once

#include <utility>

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
// Handlers specialised per size and addressing mode
// ---------------------------------------------------------------------------
//
// Most handlers read the size (bits 7-6) and the mode (bits 5-3) from the
// opcode at run time. interp_fixed_fields runs such a handler with those five
// bits replaced by constants and everything it calls inlined, so the
// compiler folds the size and operand switches to the one path the opcode
// takes; the behaviour is the handler's own. It must be instantiated in the
// handler's own source file, where its body is visible.

template <InterpHandler BODY, u32 FIELDS>
[[gnu::flatten]] void interp_fixed_fields(u32 op) {
    BODY((op & ~0xF8u) | FIELDS);
}

// The 24 specialisations of BODY, indexed by bits 7-3 (size 0-2, mode 0-7).
template <InterpHandler BODY, u32... I>
constexpr void interp_fixed_set(InterpHandler* out, std::integer_sequence<u32, I...>) {
    ((out[I] = interp_fixed_fields<BODY, (I << 3)>), ...);
}

// Rebinds every opcode of `table` bound to BODY, size 0-2, to its
// specialisation.
template <InterpHandler BODY>
void interp_rebind_fixed(InterpHandler* table) {
    InterpHandler fixed[24];
    interp_fixed_set<BODY>(fixed, std::make_integer_sequence<u32, 24>{});
    for (u32 op = 0; op < 65536; op++)
        if (table[op] == BODY && ((op >> 6) & 3) != 3) table[op] = fixed[(op >> 3) & 31];
}

// Each source file's rebinding of its sized handlers.
void interp_specialise_arith(InterpHandler* table);
void interp_specialise_logic(InterpHandler* table);
void interp_specialise_move(InterpHandler* table);

// ---------------------------------------------------------------------------
// Data movement (interp_ops_move.cpp)
// ---------------------------------------------------------------------------

void interp_op_move(u32 op);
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
void interp_op_trapv(u32 op);
void interp_op_illegal(u32 op);
void interp_op_aline(u32 op);
void interp_op_unsupported(u32 op);
