// ALU operations whose flag rules are intricate: BCD arithmetic, every shift
// and rotate, and the 16-bit divisions. Translated code and the interpreter
// call the same functions, so both get identical results and flags.
//
// Each function returns its result zero-extended to 32 bits (the caller merges
// it into the destination) and writes the flag bytes of g_cpu itself.
// Shift and rotate counts are what the instruction supplies: 1-8 for an
// immediate count, the count register & 63 for a register count.
//
// They are defined here, inline: translated code calls them from its
// innermost loops, mostly with a constant width and count, and inlined they
// fold to the few host instructions of the one case taken, and flag writes
// that a later instruction overwrites before any reader disappear. (The
// interpreter's decoder takes their addresses, which gives each one an
// out-of-line copy as well.)
#pragma once

#include <cstdint>

#include "runtime/cpu/cpu_state.h"
#include "runtime/cpu/translation.h"

// Build switch SK_BUILD_FOR_SPEED, 1 unless the build defines it 0.
// At 1 translated code is built for speed: the operations here are forced
// inline, and every translated function with more than one entry is
// compiled twice (guest/guest_function.h). At 0 they are inlined as the
// compiler likes and each function is compiled once, behind its entry
// switch: the same behaviour at about half the speed, and the guest code
// compiles in some two thirds of the time. The sanitizer build sets 0: it
// is there to find faults. Every build that is played or measured keeps 1.
#ifndef SK_BUILD_FOR_SPEED
#define SK_BUILD_FOR_SPEED 1
#endif

#if SK_BUILD_FOR_SPEED
#define SK_ALU_INLINE inline __attribute__((always_inline))
#else
#define SK_ALU_INLINE inline
#endif

// ---------------------------------------------------------------------------
// Size traits for a width of 8, 16 or 32 bits
// ---------------------------------------------------------------------------

SK_ALU_INLINE u32 cpu_alu_mask(u32 width) { return width == 32 ? 0xFFFFFFFFu : (1u << width) - 1; }
SK_ALU_INLINE u32 cpu_alu_msb(u32 width) { return 1u << (width - 1); }
SK_ALU_INLINE u8 cpu_alu_bit(u32 value, u32 bit) { return static_cast<u8>((value >> bit) & 1); }

SK_ALU_INLINE void cpu_alu_set_nz(u32 result, u32 width) {
    g_cpu.n = cpu_alu_bit(result, width - 1);
    g_cpu.z = result == 0;
}

// Count 0: flags from the operand, V and C cleared, X kept.
SK_ALU_INLINE u32 cpu_alu_shift_by_zero(u32 v, u32 width) {
    cpu_alu_set_nz(v, width);
    g_cpu.v = 0;
    g_cpu.c = 0;
    return v;
}

// The common tail of ASR, LSL and LSR: X follows C, V is always clear.
SK_ALU_INLINE u32 cpu_alu_finish_shift(u32 result, u32 width) {
    g_cpu.x = g_cpu.c;
    g_cpu.v = 0;
    cpu_alu_set_nz(result, width);
    return result;
}

// ---------------------------------------------------------------------------
// Shifts
// ---------------------------------------------------------------------------

SK_ALU_INLINE u32 cpu_asl_core(u32 operand, u32 count, u32 width) {
    const u32 mask = cpu_alu_mask(width);
    const u32 v = operand & mask;
    if (count == 0) return cpu_alu_shift_by_zero(v, width);

    u32 result;
    if (count < width) {
        result = (v << count) & mask;
        g_cpu.c = cpu_alu_bit(v, width - count);
        // V: the top count + 1 bits were not all equal, i.e. the sign changed
        // at some point during the shift.
        const u32 top_bits = count + 1;  // 2..width
        const u32 top = top_bits == width ? mask : mask & ~(mask >> top_bits);
        const u32 bits = v & top;
        g_cpu.v = bits != 0 && bits != top;
    } else {
        result = 0;
        g_cpu.c = count == width ? static_cast<u8>(v & 1) : 0;
        g_cpu.v = v != 0;
    }
    g_cpu.x = g_cpu.c;
    cpu_alu_set_nz(result, width);
    return result;
}

SK_ALU_INLINE u32 cpu_alu_asr(u32 operand, u32 count, u32 width) {
    const u32 mask = cpu_alu_mask(width);
    const u32 v = operand & mask;
    if (count == 0) return cpu_alu_shift_by_zero(v, width);
    const bool negative = v & cpu_alu_msb(width);
    if (count >= width) {
        g_cpu.c = negative;
        return cpu_alu_finish_shift(negative ? mask : 0, width);
    }
    g_cpu.c = cpu_alu_bit(v, count - 1);
    // The operand sign-extended to 32 bits, shifted arithmetically.
    const s32 extended = static_cast<s32>(v << (32 - width)) >> (32 - width);
    return cpu_alu_finish_shift(static_cast<u32>(extended >> count) & mask, width);
}

SK_ALU_INLINE u32 cpu_alu_lsl(u32 operand, u32 count, u32 width) {
    const u32 v = operand & cpu_alu_mask(width);
    if (count == 0) return cpu_alu_shift_by_zero(v, width);
    if (count >= width) {
        g_cpu.c = count == width ? static_cast<u8>(v & 1) : 0;
        return cpu_alu_finish_shift(0, width);
    }
    g_cpu.c = cpu_alu_bit(v, width - count);
    return cpu_alu_finish_shift((v << count) & cpu_alu_mask(width), width);
}

SK_ALU_INLINE u32 cpu_alu_lsr(u32 operand, u32 count, u32 width) {
    const u32 v = operand & cpu_alu_mask(width);
    if (count == 0) return cpu_alu_shift_by_zero(v, width);
    if (count >= width) {
        g_cpu.c = count == width ? cpu_alu_bit(v, width - 1) : 0;
        return cpu_alu_finish_shift(0, width);
    }
    g_cpu.c = cpu_alu_bit(v, count - 1);
    return cpu_alu_finish_shift(v >> count, width);
}

// ---------------------------------------------------------------------------
// Rotates
// ---------------------------------------------------------------------------

// Rotates left by n (0 <= n < width); a right rotation by n is a left one by
// width - n.
SK_ALU_INLINE u32 cpu_alu_rotate_left(u32 v, u32 n, u32 width) {
    return n ? ((v << n) | (v >> (width - n))) & cpu_alu_mask(width) : v;
}

// ROL and ROR leave X alone; C is the bit that last went round.
SK_ALU_INLINE u32 cpu_alu_rol(u32 operand, u32 count, u32 width) {
    const u32 v = operand & cpu_alu_mask(width);
    if (count == 0) return cpu_alu_shift_by_zero(v, width);
    const u32 result = cpu_alu_rotate_left(v, count % width, width);
    g_cpu.c = static_cast<u8>(result & 1);
    g_cpu.v = 0;
    cpu_alu_set_nz(result, width);
    return result;
}

SK_ALU_INLINE u32 cpu_alu_ror(u32 operand, u32 count, u32 width) {
    const u32 v = operand & cpu_alu_mask(width);
    if (count == 0) return cpu_alu_shift_by_zero(v, width);
    const u32 n = count % width;
    const u32 result = cpu_alu_rotate_left(v, n ? width - n : 0, width);
    g_cpu.c = cpu_alu_bit(result, width - 1);
    g_cpu.v = 0;
    cpu_alu_set_nz(result, width);
    return result;
}

// Shifts by 0-63 that give 0 from 32 on (a 32-bit shift by 32 or more is
// undefined in C++).
SK_ALU_INLINE u32 cpu_alu_shl(u32 v, u32 n) { return n >= 32 ? 0 : v << n; }
SK_ALU_INLINE u32 cpu_alu_shr(u32 v, u32 n) { return n >= 32 ? 0 : v >> n; }

// ROXL and ROXR rotate the (width + 1)-bit value X:operand, X above the top
// bit; n is the left rotation, 0 <= n <= width (ROXR by m is ROXL by
// width + 1 - m). The bit that leaves the operand's top last becomes X; the
// old X lands at bit n - 1. Afterwards C = X, also when nothing moved.
SK_ALU_INLINE u32 cpu_alu_rotate_through_x(u32 operand, u32 n, u32 width) {
    const u32 mask = cpu_alu_mask(width);
    u32 v = operand & mask;
    if (n) {
        const u32 x = g_cpu.x;
        g_cpu.x = cpu_alu_bit(v, width - n);
        v = (cpu_alu_shl(v, n) | (x << (n - 1)) | cpu_alu_shr(v, width + 1 - n)) & mask;
    }
    g_cpu.c = g_cpu.x;
    g_cpu.v = 0;
    cpu_alu_set_nz(v, width);
    return v;
}

SK_ALU_INLINE u32 cpu_alu_roxl(u32 operand, u32 count, u32 width) {
    return cpu_alu_rotate_through_x(operand, count % (width + 1), width);
}

SK_ALU_INLINE u32 cpu_alu_roxr(u32 operand, u32 count, u32 width) {
    const u32 n = count % (width + 1);
    return cpu_alu_rotate_through_x(operand, n ? width + 1 - n : 0, width);
}

// cpu_asl_b ... cpu_roxr_l: each operation in the three sizes.
#define SK_ALU_SIZES_(name, body)                                                                 \
    SK_ALU_INLINE u32 cpu_##name##_b(u32 operand, u32 count) { return body(operand, count, 8); }  \
    SK_ALU_INLINE u32 cpu_##name##_w(u32 operand, u32 count) { return body(operand, count, 16); } \
    SK_ALU_INLINE u32 cpu_##name##_l(u32 operand, u32 count) { return body(operand, count, 32); }
SK_ALU_SIZES_(asl, cpu_asl_core)
SK_ALU_SIZES_(asr, cpu_alu_asr)
SK_ALU_SIZES_(lsl, cpu_alu_lsl)
SK_ALU_SIZES_(lsr, cpu_alu_lsr)
SK_ALU_SIZES_(rol, cpu_alu_rol)
SK_ALU_SIZES_(ror, cpu_alu_ror)
SK_ALU_SIZES_(roxl, cpu_alu_roxl)
SK_ALU_SIZES_(roxr, cpu_alu_roxr)
#undef SK_ALU_SIZES_

// ---------------------------------------------------------------------------
// BCD: destination + source + X, destination - source - X. Z is only ever
// cleared (multi-byte BCD chains), never set. NBCD is cpu_sbcd(0, operand).
// ---------------------------------------------------------------------------

SK_ALU_INLINE u32 cpu_abcd(u32 dst, u32 src) {
    dst &= 0xFF;
    src &= 0xFF;
    const u32 low = (dst & 0x0F) + (src & 0x0F) + g_cpu.x;
    u32 sum = dst + src + g_cpu.x;
    if (low > 9) sum += 6;
    const bool carry = sum > 0x99;
    if (carry) sum += 0x60;
    const u32 result = sum & 0xFF;
    g_cpu.x = g_cpu.c = carry;
    if (result) g_cpu.z = 0;
    g_cpu.n = static_cast<u8>(result >> 7);
    g_cpu.v = 0;
    return result;
}

SK_ALU_INLINE u32 cpu_sbcd(u32 dst, u32 src) {
    dst &= 0xFF;
    src &= 0xFF;
    const s32 low = s32(dst & 0x0F) - s32(src & 0x0F) - g_cpu.x;
    s32 diff = s32(dst) - s32(src) - g_cpu.x;
    if (low < 0) diff -= 6;
    const bool borrow = diff < 0;
    if (borrow) diff -= 0x60;
    const u32 result = u32(diff) & 0xFF;
    g_cpu.x = g_cpu.c = borrow;
    if (result) g_cpu.z = 0;
    g_cpu.n = static_cast<u8>(result >> 7);
    g_cpu.v = 0;
    return result;
}

// ---------------------------------------------------------------------------
// DIVS.W / DIVU.W on data register `reg`; a zero divisor is CPU exception 5
// (fatal) at `address`. On overflow the register is left unchanged.
// ---------------------------------------------------------------------------

SK_ALU_INLINE void cpu_alu_divide_overflow() {
    g_cpu.v = 1;
    g_cpu.n = 1;
    g_cpu.z = 0;
    g_cpu.c = 0;
}

SK_ALU_INLINE void cpu_divs_w(int reg, s16 divisor, u32 address) {
    if (divisor == 0) cpu_exception(5, address);
    const s32 dividend = static_cast<s32>(g_cpu.d[reg]);
    g_cpu.c = 0;
    if (dividend == INT32_MIN && divisor == -1) {
        cpu_alu_divide_overflow();
        return;
    }
    const s32 quotient = dividend / divisor;   // truncates toward zero
    const s32 remainder = dividend % divisor;  // sign of the dividend
    if (quotient < -32768 || quotient > 32767) {
        cpu_alu_divide_overflow();
        return;
    }
    g_cpu.d[reg] = (u32(remainder) & 0xFFFF) << 16 | (u32(quotient) & 0xFFFF);
    g_cpu.n = (quotient >> 15) & 1;
    g_cpu.z = (quotient & 0xFFFF) == 0;
    g_cpu.v = 0;
}

SK_ALU_INLINE void cpu_divu_w(int reg, u16 divisor, u32 address) {
    if (divisor == 0) cpu_exception(5, address);
    const u32 dividend = g_cpu.d[reg];
    g_cpu.c = 0;
    const u32 quotient = dividend / divisor;
    const u32 remainder = dividend % divisor;
    if (quotient > 0xFFFF) {
        cpu_alu_divide_overflow();
        return;
    }
    g_cpu.d[reg] = remainder << 16 | quotient;
    g_cpu.n = (quotient >> 15) & 1;
    g_cpu.z = quotient == 0;
    g_cpu.v = 0;
}
