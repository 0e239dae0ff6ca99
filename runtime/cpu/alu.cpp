// ALU operations: BCD arithmetic, shifts and rotates, 16-bit divisions.
#include "runtime/cpu/alu.h"

#include <cstdint>

#include "runtime/cpu/cpu_state.h"
#include "runtime/cpu/translation.h"

// Size traits for a width of 8, 16 or 32 bits.
static inline u32 size_mask(u32 width) { return width == 32 ? 0xFFFFFFFFu : (1u << width) - 1; }
static inline u32 size_msb(u32 width) { return 1u << (width - 1); }
static inline u32 bit_of(u32 value, u32 bit) { return (value >> bit) & 1; }

// N is bit width - 1 of the result, but Z tests the whole value, so callers must pass a result
// already masked to width.
static inline void set_nz(u32 result, u32 width) {
    g_cpu.n = static_cast<u8>(bit_of(result, width - 1));
    g_cpu.z = result == 0;
}

// Count 0: flags from the operand, V and C cleared, X kept.
static inline u32 shift_by_zero(u32 v, u32 width) {
    set_nz(v, width);
    g_cpu.v = 0;
    g_cpu.c = 0;
    return v;
}

// ---------------------------------------------------------------------------
// Shifts
// ---------------------------------------------------------------------------

u32 cpu_asl_core(u32 operand, u32 count, u32 width) {
    u32 mask = size_mask(width);
    u32 v = operand & mask;
    if (count == 0) return shift_by_zero(v, width);

    u32 result;
    if (count < width) {
        result = (v << count) & mask;
        // C is the last bit shifted out, the one at width - count; e.g. width 8, count 3, v = 0x20
        // (bit 5) gives C = 1 and result 0x00.
        g_cpu.c = static_cast<u8>(bit_of(v, width - count));
        // V: the top count + 1 bits were not all equal, i.e. the sign changed
        // at some point during the shift.
        u32 top_bits = count + 1;  // 2..width
        // Worked case: width 8, count 2 gives top_bits 3, mask >> 3 = 0x1F, so top = 0xE0; v =
        // 0x40 gives bits 0x40, neither 0 nor 0xE0, so V = 1. When top_bits equals width, mask is
        // used directly, because mask >> 32 would be undefined at width 32.
        u32 top = top_bits == width ? mask : mask & ~(mask >> top_bits);
        u32 bits = v & top;
        g_cpu.v = bits != 0 && bits != top;
    } else {
        result = 0;
        // At count == width the last bit out is bit 0; beyond width only zeros leave, so C is 0.
        // Every bit has passed through the sign position, so V is set whenever any bit was
        // nonzero.
        g_cpu.c = count == width ? static_cast<u8>(v & 1) : 0;
        g_cpu.v = v != 0;
    }
    // X copies C only on a nonzero count; the count-0 path returned earlier and left X alone.
    g_cpu.x = g_cpu.c;
    set_nz(result, width);
    return result;
}

// The common tail of ASR, LSL and LSR: X follows C, V is always clear.
static inline u32 finish_shift(u32 result, u32 width) {
    g_cpu.x = g_cpu.c;
    g_cpu.v = 0;
    set_nz(result, width);
    return result;
}

static u32 asr(u32 operand, u32 count, u32 width) {
    u32 mask = size_mask(width);
    u32 v = operand & mask;
    if (count == 0) return shift_by_zero(v, width);
    bool negative = v & size_msb(width);
    if (count >= width) {
        // From count == width on, every bit becomes a copy of the sign, and the last bit shifted
        // out is the sign as well.
        g_cpu.c = negative;
        return finish_shift(negative ? mask : 0, width);
    }
    g_cpu.c = static_cast<u8>(bit_of(v, count - 1));
    // fill supplies the sign bits that the unsigned shift drops; e.g. width 8, count 3, v = 0x90:
    // mask >> 3 = 0x1F, fill = 0xE0, v >> 3 = 0x12, result 0xF2.
    u32 fill = negative ? mask & ~(mask >> count) : 0;
    return finish_shift((v >> count) | fill, width);
}

static u32 lsl(u32 operand, u32 count, u32 width) {
    u32 v = operand & size_mask(width);
    if (count == 0) return shift_by_zero(v, width);
    if (count >= width) {
        g_cpu.c = count == width ? static_cast<u8>(v & 1) : 0;
        return finish_shift(0, width);
    }
    g_cpu.c = static_cast<u8>(bit_of(v, width - count));
    return finish_shift((v << count) & size_mask(width), width);
}

static u32 lsr(u32 operand, u32 count, u32 width) {
    u32 v = operand & size_mask(width);
    if (count == 0) return shift_by_zero(v, width);
    if (count >= width) {
        // At count == width the last bit shifted out is the top bit; beyond width only zeros
        // leave, so C is 0.
        g_cpu.c = count == width ? static_cast<u8>(bit_of(v, width - 1)) : 0;
        return finish_shift(0, width);
    }
    // C is the last bit out, bit count - 1; e.g. 0x05 shifted right by 1 gives C = 1 and result
    // 0x02.
    g_cpu.c = static_cast<u8>(bit_of(v, count - 1));
    return finish_shift(v >> count, width);
}

// ---------------------------------------------------------------------------
// Rotates
// ---------------------------------------------------------------------------

// Rotates left by n (0 <= n < width); a right rotation by n is a left one by
// width - n.
static inline u32 rotate_left(u32 v, u32 n, u32 width) {
    // n == 0 is taken apart because v >> width would be undefined at width 32.
    return n ? ((v << n) | (v >> (width - n))) & size_mask(width) : v;
}

// ROL and ROR leave X alone; C is the bit that last went round.
static u32 rol(u32 operand, u32 count, u32 width) {
    u32 v = operand & size_mask(width);
    if (count == 0) return shift_by_zero(v, width);
    // The count is reduced modulo width, so width 8 with count 10 rotates by 2. A nonzero multiple
    // of width leaves the value unchanged, but C is still taken from bit 0.
    u32 result = rotate_left(v, count % width, width);
    // After a left rotation, bit 0 holds the bit that last came round from the top.
    g_cpu.c = static_cast<u8>(result & 1);
    g_cpu.v = 0;
    set_nz(result, width);
    return result;
}

static u32 ror(u32 operand, u32 count, u32 width) {
    u32 v = operand & size_mask(width);
    if (count == 0) return shift_by_zero(v, width);
    u32 n = count % width;
    // A right rotation by n is done as a left one by width - n; e.g. width 16, count 3 rotates
    // left by 13. C is then the top bit, the last one to come round from the bottom.
    u32 result = rotate_left(v, n ? width - n : 0, width);
    g_cpu.c = static_cast<u8>(bit_of(result, width - 1));
    g_cpu.v = 0;
    set_nz(result, width);
    return result;
}

// ROXL and ROXR rotate the (width + 1)-bit value X:operand, X above the top
// bit; n is the left rotation, 0 <= n <= width. Afterwards C = X, also when
// nothing moved.
static u32 rotate_through_x(u32 operand, u32 n, u32 width) {
    u32 v = operand & size_mask(width);
    if (n) {
        // The X:operand value has width + 1 bits, 33 at width 32, so it is built in 64 bits.
        u64 wide_mask = (u64(1) << (width + 1)) - 1;
        u64 wide = (u64(g_cpu.x) << width) | v;
        // Worked case: width 8, X = 1, v = 0x80, n = 1: wide = 0x180, (0x300 | 0x1) & 0x1FF =
        // 0x101, so the new X = 1 and v = 0x01.
        wide = ((wide << n) | (wide >> (width + 1 - n))) & wide_mask;
        g_cpu.x = static_cast<u8>(wide >> width);
        v = static_cast<u32>(wide) & size_mask(width);
    }
    g_cpu.c = g_cpu.x;
    g_cpu.v = 0;
    set_nz(v, width);
    return v;
}

static u32 roxl(u32 operand, u32 count, u32 width) {
    // The ring has width + 1 bits, so a byte ROXL by 9 brings the value back to its start, yet C
    // is still set from X.
    return rotate_through_x(operand, count % (width + 1), width);
}

static u32 roxr(u32 operand, u32 count, u32 width) {
    u32 n = count % (width + 1);
    // ROXR by m equals ROXL by width + 1 - m; e.g. a byte ROXR by 1 is ROXL by 8.
    return rotate_through_x(operand, n ? width + 1 - n : 0, width);
}

// Fixed-width entry points, three per operation, each passing 8, 16 or 32 as the width.
u32 cpu_asl_b(u32 v, u32 count) { return cpu_asl_core(v, count, 8); }
u32 cpu_asl_w(u32 v, u32 count) { return cpu_asl_core(v, count, 16); }
u32 cpu_asl_l(u32 v, u32 count) { return cpu_asl_core(v, count, 32); }
u32 cpu_asr_b(u32 v, u32 count) { return asr(v, count, 8); }
u32 cpu_asr_w(u32 v, u32 count) { return asr(v, count, 16); }
u32 cpu_asr_l(u32 v, u32 count) { return asr(v, count, 32); }
u32 cpu_lsl_b(u32 v, u32 count) { return lsl(v, count, 8); }
u32 cpu_lsl_w(u32 v, u32 count) { return lsl(v, count, 16); }
u32 cpu_lsl_l(u32 v, u32 count) { return lsl(v, count, 32); }
u32 cpu_lsr_b(u32 v, u32 count) { return lsr(v, count, 8); }
u32 cpu_lsr_w(u32 v, u32 count) { return lsr(v, count, 16); }
u32 cpu_lsr_l(u32 v, u32 count) { return lsr(v, count, 32); }
u32 cpu_rol_b(u32 v, u32 count) { return rol(v, count, 8); }
u32 cpu_rol_w(u32 v, u32 count) { return rol(v, count, 16); }
u32 cpu_rol_l(u32 v, u32 count) { return rol(v, count, 32); }
u32 cpu_ror_b(u32 v, u32 count) { return ror(v, count, 8); }
u32 cpu_ror_w(u32 v, u32 count) { return ror(v, count, 16); }
u32 cpu_ror_l(u32 v, u32 count) { return ror(v, count, 32); }
u32 cpu_roxl_b(u32 v, u32 count) { return roxl(v, count, 8); }
u32 cpu_roxl_w(u32 v, u32 count) { return roxl(v, count, 16); }
u32 cpu_roxl_l(u32 v, u32 count) { return roxl(v, count, 32); }
u32 cpu_roxr_b(u32 v, u32 count) { return roxr(v, count, 8); }
u32 cpu_roxr_w(u32 v, u32 count) { return roxr(v, count, 16); }
u32 cpu_roxr_l(u32 v, u32 count) { return roxr(v, count, 32); }

// ---------------------------------------------------------------------------
// BCD
// ---------------------------------------------------------------------------

u32 cpu_abcd(u32 dst, u32 src) {
    dst &= 0xFF;
    src &= 0xFF;
    // The low-nibble sum decides the +6 adjustment. Case 0x19 + 0x28 with X = 0: low = 17 > 9, so
    // sum = 0x41 + 6 = 0x47. Case 0x99 + 0x01: sum becomes 0xA0, then 0x100, giving result 0x00
    // with carry.
    u32 low = (dst & 0x0F) + (src & 0x0F) + g_cpu.x;
    u32 sum = dst + src + g_cpu.x;
    if (low > 9) sum += 6;
    bool carry = sum > 0x99;
    if (carry) sum += 0x60;
    u32 result = sum & 0xFF;
    g_cpu.x = g_cpu.c = carry;
    // Since Z is only cleared, a chain of byte operations started with Z = 1 ends with Z = 1 only
    // if every byte was zero.
    if (result) g_cpu.z = 0;
    g_cpu.n = static_cast<u8>(result >> 7);
    g_cpu.v = 0;
    return result;
}

u32 cpu_sbcd(u32 dst, u32 src) {
    dst &= 0xFF;
    src &= 0xFF;
    // Case 0x42 - 0x15: low = -3, so diff = 0x2D - 6 = 0x27. Case 0x00 - 0x01: diff = -7 - 0x60 =
    // -103, whose low byte is 0x99, with borrow.
    s32 low = s32(dst & 0x0F) - s32(src & 0x0F) - g_cpu.x;
    s32 diff = s32(dst) - s32(src) - g_cpu.x;
    if (low < 0) diff -= 6;
    bool borrow = diff < 0;
    if (borrow) diff -= 0x60;
    u32 result = u32(diff) & 0xFF;
    g_cpu.x = g_cpu.c = borrow;
    if (result) g_cpu.z = 0;
    g_cpu.n = static_cast<u8>(result >> 7);
    g_cpu.v = 0;
    return result;
}

// ---------------------------------------------------------------------------
// Division
// ---------------------------------------------------------------------------

static inline void divide_overflow() {
    // On overflow the flags are N = 1, Z = 0, V = 1, C = 0, and the callers return before writing
    // the register.
    g_cpu.v = 1;
    g_cpu.n = 1;
    g_cpu.z = 0;
    g_cpu.c = 0;
}

void cpu_divs_w(int reg, s16 divisor, u32 address) {
    if (divisor == 0) cpu_exception(5, address);
    s32 dividend = static_cast<s32>(g_cpu.d[reg]);
    g_cpu.c = 0;
    // INT32_MIN / -1 overflows s32 division, which is undefined in C++, so it is caught before
    // dividing.
    if (dividend == INT32_MIN && divisor == -1) {
        divide_overflow();
        return;
    }
    s32 quotient = dividend / divisor;  // truncates toward zero
    s32 remainder = dividend % divisor;  // sign of the dividend
    // Case 0x00100000 / 2 = 0x80000, which does not fit 16 signed bits, so the division overflows.
    if (quotient < -32768 || quotient > 32767) {
        divide_overflow();
        return;
    }
    // The remainder goes in the upper word and the quotient in the lower; e.g. -7 / 2 gives
    // quotient -3 and remainder -1, stored as 0xFFFFFFFD.
    g_cpu.d[reg] = (u32(remainder) & 0xFFFF) << 16 | (u32(quotient) & 0xFFFF);
    g_cpu.n = (quotient >> 15) & 1;
    g_cpu.z = (quotient & 0xFFFF) == 0;
    g_cpu.v = 0;
}

void cpu_divu_w(int reg, u16 divisor, u32 address) {
    if (divisor == 0) cpu_exception(5, address);
    u32 dividend = g_cpu.d[reg];
    g_cpu.c = 0;
    // The divisor is a u16, so the remainder is below 0x10000 and fits the upper half. Case 100000
    // / 3 gives 33333 (0x8235) remainder 1, stored as 0x00018235, with N = 1.
    u32 quotient = dividend / divisor;
    u32 remainder = dividend % divisor;
    // Case 0x20000 / 1 = 0x20000 > 0xFFFF, so this overflows and the register is left unchanged.
    if (quotient > 0xFFFF) {
        divide_overflow();
        return;
    }
    g_cpu.d[reg] = remainder << 16 | quotient;
    g_cpu.n = (quotient >> 15) & 1;
    g_cpu.z = quotient == 0;
    g_cpu.v = 0;
}
