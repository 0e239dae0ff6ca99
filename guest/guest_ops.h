// The 68000 as translated code sees it: short inline helpers over g_cpu and
// guest memory, one per instruction form that needs more than a line of C++.
//
//   D0-D7, A0-A7     the registers (references to g_cpu's)
//   set_b / set_w    write the low byte / word of a register, keep the rest
//   sext_b / sext_w  sign extension to 32 bits
//   postinc / predec (An)+ / -(An);  exg
//   push32 / pop32   -(A7) / (A7)+; link / unlk; movem_* with reglist("d2-d4/a2")
//   frame_long / set_frame_long   a long of a LINK A5 frame (A5 + displacement)
//   add_l, sub_w, cmp_b, neg_l, addx_l, subx_l, test_l, ...
//                    value and flags as the instruction computes them
//   cc_eq(), cc_hi(), ...   the condition tests of Bcc, Scc and DBcc
//   dbra(D2), dbcc(cond, D2)  DBcc: true when the branch is taken
//   lsr_l, asl_w, rol_b, ..., divu_w, divs_w   the ALU operations
//   btst, bset, bclr, bchg   bit tests (Z), bit changes, on a register or a memory byte
//   cpu_get_sr / cpu_set_sr, cpu_get_ccr / cpu_set_ccr (runtime/cpu/cpu_state.h)
//                    MOVE from/to SR and CCR, ANDI/ORI/EORI to SR and CCR
//                    (a written system byte keeps only the bits 0xA7)
//
// Memory is mem_read8/16/32 and mem_write8/16/32 (runtime/cpu/cpu_state.h):
// big-endian, every address cut to 24 bits, odd addresses allowed.
//
// Sized operations take and return u32 and use only the low 8, 16 or 32
// bits of their operands; a result written to a register goes through set_b
// or set_w unless the size is long. Flags that no guest instruction reads
// may be left out: write plain C++ for such an instruction. Instructions on
// an address register set no flags (ADDA, SUBA, MOVEA, LEA: plain C++); a
// word source is sign-extended first (CMPA.W: cmp_l(A0, sext_w(D1))).
#pragma once

#include "runtime/cpu/alu.h"
#include "runtime/cpu/cpu_state.h"

// ---------------------------------------------------------------------------
// Registers
// ---------------------------------------------------------------------------

// The register names are constant references into g_cpu, not macros: they
// are ordinary names of the global namespace, so a member, local or
// enumerator called A4 elsewhere keeps its meaning, and any of them taken
// as an address is a constant (divu_w below relies on that).
inline constexpr u32& D0 = g_cpu.d[0];
inline constexpr u32& D1 = g_cpu.d[1];
inline constexpr u32& D2 = g_cpu.d[2];
inline constexpr u32& D3 = g_cpu.d[3];
inline constexpr u32& D4 = g_cpu.d[4];
inline constexpr u32& D5 = g_cpu.d[5];
inline constexpr u32& D6 = g_cpu.d[6];
inline constexpr u32& D7 = g_cpu.d[7];
inline constexpr u32& A0 = g_cpu.a[0];
inline constexpr u32& A1 = g_cpu.a[1];
inline constexpr u32& A2 = g_cpu.a[2];
inline constexpr u32& A3 = g_cpu.a[3];
inline constexpr u32& A4 = g_cpu.a[4];
inline constexpr u32& A5 = g_cpu.a[5];
inline constexpr u32& A6 = g_cpu.a[6];
inline constexpr u32& A7 = g_cpu.a[7];

// A data register named where the instruction's encoding holds its number
// (DIVU.W, DIVS.W): built at compile time from D0-D7 only. An address
// register, a local or a register chosen at run time does not compile.
struct GuestDataRegister {
    int number;  // 0-7
    consteval GuestDataRegister(const u32& reg) : number(number_of(&reg)) {}
    static consteval int number_of(const u32* reg) {
        for (int n = 0; n < 8; n++)
            if (reg == &g_cpu.d[n]) return n;
        throw "the destination of DIVU.W and DIVS.W is a data register, D0-D7";
    }
};

inline void set_b(u32& reg, u32 value) { reg = (reg & 0xFFFFFF00u) | (value & 0xFFu); }
inline void set_w(u32& reg, u32 value) { reg = (reg & 0xFFFF0000u) | (value & 0xFFFFu); }

// (An)+ and -(An) for an access of `bytes` bytes: the address to use. A
// byte access through A7 moves it by 2, as on the 68000 (the stack stays even).
inline u32 guest_step(const u32& an, u32 bytes) { return bytes == 1 && &an == &A7 ? 2 : bytes; }
inline u32 postinc(u32& an, u32 bytes) {
    u32 address = an;
    an += guest_step(an, bytes);
    return address;
}
inline u32 predec(u32& an, u32 bytes) { return an -= guest_step(an, bytes); }

// EXG.
inline void exg(u32& a, u32& b) {
    u32 t = a;
    a = b;
    b = t;
}

inline u32 sext_b(u32 value) { return static_cast<u32>(static_cast<s32>(static_cast<s8>(value))); }
inline u32 sext_w(u32 value) { return static_cast<u32>(static_cast<s32>(static_cast<s16>(value))); }

// ---------------------------------------------------------------------------
// Stack, frames
// ---------------------------------------------------------------------------

inline void push32(u32 value) {
    A7 -= 4;
    mem_write32(A7, value);
}
inline u32 pop32() {
    u32 value = mem_read32(A7);
    A7 += 4;
    return value;
}
inline void push16(u32 value) {
    A7 -= 2;
    mem_write16(A7, value);
}
inline u32 pop16() {
    u32 value = mem_read16(A7);
    A7 += 2;
    return value;
}

// A long of a LINK A5 frame at A5 + displacement: a local below A5, an
// argument above it. The store sets no flags: a MOVE's are the caller's
// (set_frame_long(HANDLE, test_l(D0))).
inline u32 frame_long(s32 at) { return mem_read32(A5 + static_cast<u32>(at)); }
inline void set_frame_long(s32 at, u32 value) { mem_write32(A5 + static_cast<u32>(at), value); }

// LINK An,#displacement / UNLK An.
inline void link(u32& an, s32 displacement) {
    push32(an);
    an = A7;
    A7 += static_cast<u32>(displacement);
}
inline void unlk(u32& an) {
    A7 = an;
    an = pop32();
}

// ---------------------------------------------------------------------------
// MOVEM
// ---------------------------------------------------------------------------

// A register list as the assembler writes it ("d0-d2/a0/a5-a6"), as a mask
// with bit n for Dn and bit 8 + n for An. A malformed list does not compile.
consteval u16 reglist(const char* text) {
    u16 mask = 0;
    for (const char* p = text; *p;) {
        auto reg = [&p]() -> int {
            char kind = *p++;
            int n = *p++ - '0';
            if ((kind != 'd' && kind != 'a') || n < 0 || n > 7) throw "reglist: bad register";
            return (kind == 'a' ? 8 : 0) + n;
        };
        int first = reg(), last = first;
        if (*p == '-') {
            p++;
            last = reg();
            if (last < first) throw "reglist: bad range";
        }
        for (int r = first; r <= last; r++) mask = static_cast<u16>(mask | (1u << r));
        if (*p == '/') p++;
        else if (*p) throw "reglist: bad separator";
    }
    return mask;
}

inline u32& guest_reg(int n) { return n < 8 ? g_cpu.d[n] : g_cpu.a[n - 8]; }

// The listed registers go to (come from) ascending addresses from `address`,
// D0 first, A7 last, each BYTES (2 or 4) wide; loaded words are
// sign-extended to the whole register. Returns the address after the last.
template <u32 BYTES>
inline u32 guest_movem_store(u32 address, u16 list) {
    static_assert(BYTES == 2 || BYTES == 4);
    for (int n = 0; n < 16; n++) {
        if (!(list & (1u << n))) continue;
        if constexpr (BYTES == 4) mem_write32(address, guest_reg(n));
        else mem_write16(address, guest_reg(n));
        address += BYTES;
    }
    return address;
}
template <u32 BYTES>
inline u32 guest_movem_load(u32 address, u16 list) {
    static_assert(BYTES == 2 || BYTES == 4);
    for (int n = 0; n < 16; n++) {
        if (!(list & (1u << n))) continue;
        guest_reg(n) = BYTES == 4 ? mem_read32(address) : sext_w(mem_read16(address));
        address += BYTES;
    }
    return address;
}

// MOVEM list,-(An): the block lies below An, lowest register lowest; An in
// the list is stored with its value before the instruction.
template <u32 BYTES>
inline void guest_movem_push(u32& an, u16 list) {
    u32 base = an - static_cast<u32>(__builtin_popcount(list)) * BYTES;
    guest_movem_store<BYTES>(base, list);
    an = base;
}
// MOVEM (An)+,list: An in the list ends up as the advanced address.
template <u32 BYTES>
inline void guest_movem_pop(u32& an, u16 list) {
    u32 end = guest_movem_load<BYTES>(an, list);
    an = end;
}

// The four forms by size: push (to -(An)), pop (from (An)+), and store and
// load for the control modes (d16(An), absolute, ...).
inline void movem_push_l(u32& an, u16 list) { guest_movem_push<4>(an, list); }
inline void movem_pop_l(u32& an, u16 list) { guest_movem_pop<4>(an, list); }
inline void movem_store_l(u32 address, u16 list) { guest_movem_store<4>(address, list); }
inline void movem_load_l(u32 address, u16 list) { guest_movem_load<4>(address, list); }
inline void movem_push_w(u32& an, u16 list) { guest_movem_push<2>(an, list); }
inline void movem_pop_w(u32& an, u16 list) { guest_movem_pop<2>(an, list); }
inline void movem_store_w(u32 address, u16 list) { guest_movem_store<2>(address, list); }
inline void movem_load_w(u32 address, u16 list) { guest_movem_load<2>(address, list); }

// ---------------------------------------------------------------------------
// Flags
// ---------------------------------------------------------------------------

// MOVE, TST, AND, OR, EOR, NOT, CLR, MOVEQ, EXT, SWAP: N and Z from the value,
// V and C cleared, X kept. Returns the value cut to the size.
template <u32 MASK>
inline u32 guest_test(u32 value) {
    constexpr u32 sign = MASK ^ (MASK >> 1);
    value &= MASK;
    g_cpu.n = (value & sign) != 0;
    g_cpu.z = value == 0;
    g_cpu.v = 0;
    g_cpu.c = 0;
    return value;
}

// The host integers of an operand size, by its mask.
template <u32 MASK>
struct GuestSized;
template <>
struct GuestSized<0xFFu> {
    using U = u8;
    using S = s8;
};
template <>
struct GuestSized<0xFFFFu> {
    using U = u16;
    using S = s16;
};
template <>
struct GuestSized<0xFFFFFFFFu> {
    using U = u32;
    using S = s32;
};

// dst + src + carry. ADD and ADDX set X with C; ADDX only clears Z. Carry
// and overflow are the host's own (the compiler's overflow builtins at the
// operand size), so an ADD is one host add and its flags. ADDX and SUBX
// take X in a second step: the two steps never both carry, and they both
// overflow only when the second undoes the first (0x7FFFFFFF - -1 - 1), so
// the instruction's C and V are those of either step, not both.
template <u32 MASK, bool EXTEND>
inline u32 guest_add(u32 dst, u32 src) {
    using U = typename GuestSized<MASK>::U;
    using S = typename GuestSized<MASK>::S;
    U r;
    S sr;
    bool c = __builtin_add_overflow(static_cast<U>(dst), static_cast<U>(src), &r);
    bool v = __builtin_add_overflow(static_cast<S>(dst), static_cast<S>(src), &sr);
    if constexpr (EXTEND) {
        const U sum = r;
        c ^= __builtin_add_overflow(sum, static_cast<U>(g_cpu.x), &r);
        v ^= __builtin_add_overflow(static_cast<S>(sum), static_cast<S>(g_cpu.x), &sr);
    }
    g_cpu.c = c;
    g_cpu.x = c;
    g_cpu.v = v;
    g_cpu.n = static_cast<S>(r) < 0;
    if (!EXTEND || r != 0) g_cpu.z = r == 0;
    return r;
}

// dst - src - borrow. SUB and SUBX set X with C, CMP leaves X; SUBX only clears Z.
template <u32 MASK, bool EXTEND, bool SET_X>
inline u32 guest_sub(u32 dst, u32 src) {
    using U = typename GuestSized<MASK>::U;
    using S = typename GuestSized<MASK>::S;
    U r;
    S sr;
    bool c = __builtin_sub_overflow(static_cast<U>(dst), static_cast<U>(src), &r);
    bool v = __builtin_sub_overflow(static_cast<S>(dst), static_cast<S>(src), &sr);
    if constexpr (EXTEND) {
        const U difference = r;
        c ^= __builtin_sub_overflow(difference, static_cast<U>(g_cpu.x), &r);
        v ^= __builtin_sub_overflow(static_cast<S>(difference), static_cast<S>(g_cpu.x), &sr);
    }
    g_cpu.c = c;
    if (SET_X) g_cpu.x = c;
    g_cpu.v = v;
    g_cpu.n = static_cast<S>(r) < 0;
    if (!EXTEND || r != 0) g_cpu.z = r == 0;
    return r;
}

#define GUEST_SIZED_OPS_(suffix, MASK)                                                  \
    inline u32 test_##suffix(u32 v) { return guest_test<MASK>(v); }                   \
    inline u32 add_##suffix(u32 d, u32 s) { return guest_add<MASK, false>(d, s); }    \
    inline u32 addx_##suffix(u32 d, u32 s) { return guest_add<MASK, true>(d, s); }    \
    inline u32 sub_##suffix(u32 d, u32 s) { return guest_sub<MASK, false, true>(d, s); } \
    inline u32 subx_##suffix(u32 d, u32 s) { return guest_sub<MASK, true, true>(d, s); } \
    inline void cmp_##suffix(u32 d, u32 s) { guest_sub<MASK, false, false>(d, s); }   \
    inline u32 neg_##suffix(u32 s) { return guest_sub<MASK, false, true>(0, s); }      \
    inline u32 negx_##suffix(u32 s) { return guest_sub<MASK, true, true>(0, s); }
GUEST_SIZED_OPS_(b, 0xFFu)
GUEST_SIZED_OPS_(w, 0xFFFFu)
GUEST_SIZED_OPS_(l, 0xFFFFFFFFu)
#undef GUEST_SIZED_OPS_

// EXT.W, EXT.L, SWAP on a data register, with their flags.
inline void ext_w(u32& dn) { set_w(dn, test_w(sext_b(dn))); }
inline void ext_l(u32& dn) { dn = test_l(sext_w(dn)); }
inline void swap(u32& dn) { dn = test_l((dn << 16) | (dn >> 16)); }

// MULU.W / MULS.W: the 32-bit product of the low words, N and Z from it.
inline u32 mulu_w(u32 dst, u32 src) { return test_l((dst & 0xFFFF) * (src & 0xFFFF)); }
inline u32 muls_w(u32 dst, u32 src) {
    return test_l(static_cast<u32>(static_cast<s32>(static_cast<s16>(dst)) * static_cast<s16>(src)));
}

// BTST, BSET, BCLR, BCHG in the 68000's two forms, told apart by the operand:
// on a data register (pass the register: D0 ... D7) the bit number is taken
// modulo 32; on a byte in memory (pass mem_read8's u8) modulo 8. Z is set
// when the bit was clear; the changes return the changed value (write it
// back to the register or the byte). Any other operand, such as a computed
// u32, does not compile: which form is meant would be a guess.
inline void btst(const u32& dn, u32 bit) { g_cpu.z = ((dn >> (bit & 31)) & 1) == 0; }
inline void btst(u8 byte, u32 bit) { g_cpu.z = ((byte >> (bit & 7)) & 1) == 0; }
void btst(u32&& value, u32 bit) = delete;
inline u32 bset(const u32& dn, u32 bit) {
    btst(dn, bit);
    return dn | (1u << (bit & 31));
}
inline u32 bset(u8 byte, u32 bit) {
    btst(byte, bit);
    return byte | (1u << (bit & 7));
}
u32 bset(u32&& value, u32 bit) = delete;
inline u32 bclr(const u32& dn, u32 bit) {
    btst(dn, bit);
    return dn & ~(1u << (bit & 31));
}
inline u32 bclr(u8 byte, u32 bit) {
    btst(byte, bit);
    return byte & ~(1u << (bit & 7));
}
u32 bclr(u32&& value, u32 bit) = delete;
inline u32 bchg(const u32& dn, u32 bit) {
    btst(dn, bit);
    return dn ^ (1u << (bit & 31));
}
inline u32 bchg(u8 byte, u32 bit) {
    btst(byte, bit);
    return byte ^ (1u << (bit & 7));
}
u32 bchg(u32&& value, u32 bit) = delete;

// ---------------------------------------------------------------------------
// Conditions
// ---------------------------------------------------------------------------

inline bool cc_hi() { return !g_cpu.c && !g_cpu.z; }
inline bool cc_ls() { return g_cpu.c || g_cpu.z; }
inline bool cc_cc() { return !g_cpu.c; }
inline bool cc_cs() { return g_cpu.c; }
inline bool cc_ne() { return !g_cpu.z; }
inline bool cc_eq() { return g_cpu.z; }
inline bool cc_vc() { return !g_cpu.v; }
inline bool cc_vs() { return g_cpu.v; }
inline bool cc_pl() { return !g_cpu.n; }
inline bool cc_mi() { return g_cpu.n; }
inline bool cc_ge() { return g_cpu.n == g_cpu.v; }
inline bool cc_lt() { return g_cpu.n != g_cpu.v; }
inline bool cc_gt() { return !g_cpu.z && g_cpu.n == g_cpu.v; }
inline bool cc_le() { return g_cpu.z || g_cpu.n != g_cpu.v; }

// DBRA (DBF) Dn: counts the low word down; true while it has not passed 0,
// that is when the branch is taken.
inline bool dbra(u32& dn) {
    set_w(dn, dn - 1);
    return (dn & 0xFFFF) != 0xFFFF;
}
// DBcc Dn: a true condition ends the loop without counting.
inline bool dbcc(bool condition, u32& dn) { return !condition && dbra(dn); }

// ---------------------------------------------------------------------------
// Counted loops in bulk (LOOP_BULK): n passes of a loop body at once
// ---------------------------------------------------------------------------

// `bytes` bytes from `address` lie in one piece below the top of memory:
// no access among them wraps to 0 or reaches the spill bytes.
inline bool guest_span_fits(u32 address, u32 bytes) {
    return (address & GUEST_ADDR_MASK) + static_cast<u64>(bytes) <= GUEST_RAM_SIZE;
}

// n passes of MOVE.x (from)+,(to)+ or MOVE.x -(from),-(to) with units of 1,
// 2 or 4 bytes (no flags). Where the two areas lie apart, or overlap so that
// no unit is read after a unit was written over it, one host copy; otherwise
// (a copy that spreads a pattern, A7, a wrap at the top of memory) unit by
// unit as the guest does.
inline void guest_copy_unit(u32 from, u32 to, u32 unit) {
    if (unit == 1) mem_write8(to, mem_read8(from));
    else if (unit == 2) mem_write16(to, mem_read16(from));
    else mem_write32(to, mem_read32(from));
}
inline bool guest_copy_in_one(const u32& from, const u32& to, u32 unit) {
    return &from != &to && (unit > 1 || (&from != &A7 && &to != &A7));
}
inline void copy_up_passes(u32& from, u32& to, u32 unit, u32 n) {
    const u32 bytes = unit * n, s = from & GUEST_ADDR_MASK, d = to & GUEST_ADDR_MASK;
    if (guest_copy_in_one(from, to, unit) && guest_span_fits(s, bytes) && guest_span_fits(d, bytes) &&
        (d <= s || d - s >= bytes)) {
        std::memmove(g_guest_ram + d, g_guest_ram + s, bytes);
        from += bytes;
        to += bytes;
        return;
    }
    for (u32 i = 0; i < n; i++) {
        const u32 at = postinc(from, unit);
        guest_copy_unit(at, postinc(to, unit), unit);
    }
}
inline void copy_down_passes(u32& from, u32& to, u32 unit, u32 n) {
    const u32 bytes = unit * n, s = (from - bytes) & GUEST_ADDR_MASK, d = (to - bytes) & GUEST_ADDR_MASK;
    if (guest_copy_in_one(from, to, unit) && guest_span_fits(s, bytes) && guest_span_fits(d, bytes) &&
        (d >= s || s - d >= bytes)) {
        std::memmove(g_guest_ram + d, g_guest_ram + s, bytes);
        from -= bytes;
        to -= bytes;
        return;
    }
    for (u32 i = 0; i < n; i++) {
        const u32 at = predec(from, unit);
        guest_copy_unit(at, predec(to, unit), unit);
    }
}

// The bytes from `address` before its first NUL, at most `limit` and none
// past the top of memory: how far a loop that stops at a NUL may run at once.
inline u32 guest_bytes_before_nul(u32 address, u32 limit) {
    const u32 a = address & GUEST_ADDR_MASK;
    const u32 room = limit < GUEST_RAM_SIZE - a ? limit : GUEST_RAM_SIZE - a;
    const void* nul = std::memchr(g_guest_ram + a, 0, room);
    return nul ? static_cast<u32>(static_cast<const u8*>(nul) - (g_guest_ram + a)) : room;
}

// n passes of MOVE.x value,(to)+ (no flags).
inline void fill_up_passes(u32& to, u32 value, u32 unit, u32 n) {
    const u32 bytes = unit * n, d = to & GUEST_ADDR_MASK;
    if (guest_span_fits(d, bytes) && (unit > 1 || &to != &A7)) {
        u8* p = g_guest_ram + d;
        if (unit == 1) std::memset(p, static_cast<u8>(value), bytes);
        else if (unit == 2)
            for (u32 i = 0; i < n; i++) mem_write16(d + 2 * i, value);
        else
            for (u32 i = 0; i < n; i++) mem_write32(d + 4 * i, value);
        to += bytes;
        return;
    }
    for (u32 i = 0; i < n; i++) {
        const u32 at = postinc(to, unit);
        if (unit == 1) mem_write8(at, value);
        else if (unit == 2) mem_write16(at, value);
        else mem_write32(at, value);
    }
}

// ---------------------------------------------------------------------------
// ALU operations (runtime/cpu/alu.h): shifts and rotates, BCD, word divides
// ---------------------------------------------------------------------------

// The count is an immediate 1-8 or a count register, of which the 68000
// takes the value & 63 (done here).
#define GUEST_ALU_SIZES_(op)                                                       \
    inline u32 op##_b(u32 v, u32 count) { return cpu_##op##_b(v, count & 63); }  \
    inline u32 op##_w(u32 v, u32 count) { return cpu_##op##_w(v, count & 63); }  \
    inline u32 op##_l(u32 v, u32 count) { return cpu_##op##_l(v, count & 63); }
GUEST_ALU_SIZES_(asl)
GUEST_ALU_SIZES_(asr)
GUEST_ALU_SIZES_(lsl)
GUEST_ALU_SIZES_(lsr)
GUEST_ALU_SIZES_(rol)
GUEST_ALU_SIZES_(ror)
GUEST_ALU_SIZES_(roxl)
GUEST_ALU_SIZES_(roxr)
#undef GUEST_ALU_SIZES_

inline u32 abcd(u32 dst, u32 src) { return cpu_abcd(dst, src); }
inline u32 sbcd(u32 dst, u32 src) { return cpu_sbcd(dst, src); }

// DIVU.W / DIVS.W src,Dn at guest address `pc` (a zero divisor is fatal
// there). Dn is one of D0-D7, by name: divu_w(D3, D1, 0x11E65E).
inline void divu_w(GuestDataRegister dn, u32 src, u32 pc) { cpu_divu_w(dn.number, static_cast<u16>(src), pc); }
inline void divs_w(GuestDataRegister dn, u32 src, u32 pc) { cpu_divs_w(dn.number, static_cast<s16>(src), pc); }
