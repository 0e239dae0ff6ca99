// ALU operations whose flag rules are intricate: BCD arithmetic, every shift
// and rotate, and the 16-bit divisions. Translated code and the interpreter
// call the same functions, so both get identical results and flags.
//
// Each function returns its result zero-extended to 32 bits (the caller merges
// it into the destination) and writes the flag bytes of g_cpu itself.
// Shift and rotate counts are what the instruction supplies: 1-8 for an
// immediate count, the count register & 63 for a register count.
#pragma once

#include "runtime/cpu/types.h"

// BCD: destination + source + X, destination - source - X. Z is only ever
// cleared (multi-byte BCD chains), never set. NBCD is cpu_sbcd(0, operand).
u32 cpu_abcd(u32 dst, u32 src);
u32 cpu_sbcd(u32 dst, u32 src);

u32 cpu_asl_core(u32 operand, u32 count, u32 width);

u32 cpu_asl_b(u32 operand, u32 count);
u32 cpu_asl_w(u32 operand, u32 count);
u32 cpu_asl_l(u32 operand, u32 count);
u32 cpu_asr_b(u32 operand, u32 count);
u32 cpu_asr_w(u32 operand, u32 count);
u32 cpu_asr_l(u32 operand, u32 count);
u32 cpu_lsl_b(u32 operand, u32 count);
u32 cpu_lsl_w(u32 operand, u32 count);
u32 cpu_lsl_l(u32 operand, u32 count);
u32 cpu_lsr_b(u32 operand, u32 count);
u32 cpu_lsr_w(u32 operand, u32 count);
u32 cpu_lsr_l(u32 operand, u32 count);
u32 cpu_rol_b(u32 operand, u32 count);
u32 cpu_rol_w(u32 operand, u32 count);
u32 cpu_rol_l(u32 operand, u32 count);
u32 cpu_ror_b(u32 operand, u32 count);
u32 cpu_ror_w(u32 operand, u32 count);
u32 cpu_ror_l(u32 operand, u32 count);
u32 cpu_roxl_b(u32 operand, u32 count);
u32 cpu_roxl_w(u32 operand, u32 count);
u32 cpu_roxl_l(u32 operand, u32 count);
u32 cpu_roxr_b(u32 operand, u32 count);
u32 cpu_roxr_w(u32 operand, u32 count);
u32 cpu_roxr_l(u32 operand, u32 count);

// DIVS.W / DIVU.W on data register `reg`; a zero divisor is CPU exception 5
// (fatal) at `address`. On overflow the register is left unchanged.
void cpu_divs_w(int reg, s16 divisor, u32 address);
void cpu_divu_w(int reg, u16 divisor, u32 address);
