// The record files' bit-packing codec: a short byte string as a bit stream,
// most significant bit first. A byte held by the table of frequent bytes
// (PackCodeTable, entry i for code i + 2) takes N bits; any other byte an
// 8-bit literal, announced by the escape code 1 (a byte of 0x80 and above)
// or 0 (below 0x80, opening a run). Inside a run the next literal follows
// without a code, announced by the top bit of the literal before it. The
// packed length counts the byte that holds the next free bit, so a stream
// that ends on a byte boundary carries one more byte, 0.
//
// Both routines keep every loop's state in registers (encoder: A0 source,
// A1 output byte, A2 table, D0 byte in hand with bit 31 = run open, D1 count
// in its low 8 bits, D2 output start, D3 the value written, D4 free bits,
// D5 index and work, D6 N, D7 2^N - 2; decoder: A0 packed byte, A1 output,
// D0 code or literal with bit 31 = run mode and bit 30 = the code was 1,
// D1 packed bytes left, D3 the bits read, D4 unread bits, D5 work, D6 N,
// D7 2^N - 1). A state entering a loop may hold any values there: the
// routines then do what the 68000 code does with them (our reading of it:
// tests/guest/programs/codec_reading.s).
#include "guest/main_data_area.h"

namespace {

constexpr u16 CODEC_SAVED = reglist("d2-d7/a0-a2");
constexpr u32 CODEC_ARGS = 4 + 9 * 4;  // the return address and the nine saved registers
constexpr u32 RUN_OPEN = 0x80000000u;
constexpr u32 CODE_WAS_ONE = 0x40000000u;

// Appends the low `width` bits of D3 at A1 with D4 free bits left in that
// byte; each byte is cleared before its first bit. D5 is work, D3 is left
// changed. Shifts by a register take its count modulo 64 (the ALU
// operations), so any D4 and width give the 68000's bytes.
void pack_put(u32 width) {
    if (D4 >= width) {
        D4 -= width;
        D5 = lsl_l(D3, D4);
        mem_write8(A1, mem_read8(A1) | static_cast<u8>(D5));
        if (D4 != 0) return;
        A1 += 1;
        mem_write8(A1, 0);
        D4 = 8;
        return;
    }
    // The bits span two bytes: D3 << 8 >> (width - D4) holds this byte's
    // share in bits 8-15 and the next byte's in bits 0-7.
    D5 = width - D4;
    D3 = lsr_l(D3 << 8, D5);
    A1 += 1;
    mem_write8(A1, D3);
    D3 >>= 8;
    mem_write8(A1 - 1, mem_read8(A1 - 1) | static_cast<u8>(D3));
    D4 = 8 - D5;
}

// Takes the next D5 bits from A0 into the low bits of D3 (the byte's bits
// read before them above them), moving to the next counted byte when they
// run past the current one; false (nothing consumed) when that byte would
// be beyond the last. `spare` asks for at least one bit of the current byte
// to be left over, else the read moves on (run literals). D5 is left
// changed; counts modulo 64 as in pack_put.
bool unpack_take(bool spare) {
    D3 = mem_read8(A0);
    if (D4 > D5 || (D4 == D5 && !spare)) {
        D4 -= D5;
        D3 = lsr_l(D3, D4);
        return true;
    }
    if ((D1 & 0xFF) == 1) return false;
    D5 -= D4;
    D3 = lsl_l(D3, D5);
    A0 += 1;
    set_b(D1, D1 - 1);
    D4 = 8 - D5;
    D5 = lsr_l(mem_read8(A0), D4);
    D3 |= D5;
    return true;
}

}  // namespace

// func_114e6e: encode. D0 = source, D1 = output; stack: count, table, N.
// The packed length; 1 with nothing written for a count of 0 or below or
// N above 7; nothing written for a NULL pointer.
#define FUNC_114E6E_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x114E6E, 3, ESTIMATED)  /* save; NULL source -> 0x114F86 */ \
    BLOCK(0x114E76, 2, CHOSEN)     /* NULL output -> 0x114F86 */ \
    BLOCK(0x114E7A, 5, CHOSEN)     /* A0, A1, D2; count not above 0 -> 0x114F86 */ \
    BLOCK(0x114E86, 3, CHOSEN)     /* N above 7 -> 0x114F86 */ \
    BLOCK(0x114E90, 7, CHOSEN)     /* table, limit 2^N - 2, clear the first byte, 8 free, no run */ \
    ENTRY(0x114EA2, 2, CHOSEN)     /* next source byte, index 0 */ \
    ENTRY(0x114EA6, 2, CHOSEN)     /* table entry equal -> 0x114F58 */ \
    BLOCK(0x114EAC, 5, CHOSEN)     /* next index; index + 2 below the limit -> 0x114EA6 */ \
    BLOCK(0x114EB6, 2, CHOSEN)     /* below 0x80 -> 0x114ED0 */ \
    BLOCK(0x114EBA, 4, ESTIMATED)  /* escape 1: close the run, the code and the literal; -> 0x114F70 */ \
    BLOCK(0x114ED0, 2, CHOSEN)     /* no run open -> 0x114EF0 */ \
    BLOCK(0x114ED6, 6, ESTIMATED)  /* run literal: top bit of the previous one, the literal; -> 0x114F70 */ \
    BLOCK(0x114EF0, 6, ESTIMATED)  /* escape 0: open the run, the code and the literal; -> 0x114F70 */ \
    BLOCK(0x114F58, 6, ESTIMATED)  /* table code: close the run, write index + 2 */ \
    ENTRY(0x114F70, 2, CHOSEN)     /* count down; more -> 0x114EA2 */ \
    BLOCK(0x114F86, 5, CHOSEN)     /* D0 = output position - start + 1, restore, return */
GUEST_FUNCTION(func_114e6e, FUNC_114E6E_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_114E6E_BLOCKS);
AT(0x114E6E)
    movem_push_l(A7, CODEC_SAVED);
    test_l(D0);
    if (cc_eq()) GOTO(0x114F86);
AT(0x114E76)
    test_l(D1);
    if (cc_eq()) GOTO(0x114F86);
AT(0x114E7A)
    A0 = D0;
    A1 = D1;
    D2 = D1;
    D1 = test_l(mem_read32(A7 + CODEC_ARGS));
    if (cc_le()) GOTO(0x114F86);
AT(0x114E86)
    D6 = mem_read32(A7 + CODEC_ARGS + 8);
    cmp_b(D6, 7);
    if (cc_gt()) GOTO(0x114F86);
AT(0x114E90)
    A2 = mem_read32(A7 + CODEC_ARGS + 4);
    D6 &= 7;  // widths below 1 have no defined output; kept to 0-7
    D7 = (1u << D6) - 2;
    mem_write8(A1, 0);
    D4 = 8;
    D0 = 0;
AT(0x114EA2)
    set_b(D0, mem_read8(postinc(A0, 1)));
    D5 = 0;
AT(0x114EA6)
    cmp_b(D0, mem_read8(A2 + D5));
    if (cc_eq()) GOTO(0x114F58);
AT(0x114EAC)
    D5 += 1;
    D3 = D5 + 2;
    cmp_l(D3, D7);
    if (cc_lt()) LOOP(0x114EA6);
AT(0x114EB6)
    test_b(D0);
    if (cc_pl()) GOTO(0x114ED0);
AT(0x114EBA)
    D0 &= ~RUN_OPEN;
    D3 = 1;
    pack_put(D6);
    D3 = D0 & 0xFF;
    pack_put(8);
    GOTO(0x114F70);
AT(0x114ED0)
    btst(D0, 31);
    if (cc_eq()) GOTO(0x114EF0);
AT(0x114ED6)
    D5 = D4 - 1;  // the previous literal's top bit: in the byte before A1
    mem_write8(A1 - 1, bset(mem_read8(A1 - 1), D5));
    D3 = D0 & 0xFF;
    pack_put(8);
    GOTO(0x114F70);
AT(0x114EF0)
    D0 |= RUN_OPEN;
    D3 = 0;
    pack_put(D6);
    D3 = D0 & 0xFF;
    pack_put(8);
    GOTO(0x114F70);
AT(0x114F58)
    D0 &= ~RUN_OPEN;
    D3 = D5 + 2;
    pack_put(D6);
AT(0x114F70)
    set_b(D1, sub_b(D1, 1));
    if (cc_ne()) LOOP(0x114EA2);
AT(0x114F86)
    D0 = A1 - D2 + 1;
    movem_pop_l(A7, CODEC_SAVED);
    RTS();
}

// func_114f9e: decode. D0 = packed bytes, D1 = output; stack: packed
// length, table, N. The number of bytes written (no NUL); 0 for a length of
// 0 or below or N above 7. An item the counted bytes cannot complete is
// dropped.
#define FUNC_114F9E_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x114F9E, 3, ESTIMATED)  /* save; NULL packed bytes -> 0x1150E6 */ \
    BLOCK(0x114FA6, 2, CHOSEN)     /* NULL output -> 0x1150E6 */ \
    BLOCK(0x114FAA, 5, CHOSEN)     /* A0, A1, D2; length not above 0 -> 0x1150E6 */ \
    BLOCK(0x114FB6, 3, CHOSEN)     /* N above 7 -> 0x1150E6 */ \
    BLOCK(0x114FC0, 6, CHOSEN)     /* table, mask 2^N - 1, 8 unread bits, run mode off */ \
    ENTRY(0x114FD0, 2, CHOSEN)     /* bits left in this byte -> 0x114FE8 */ \
    BLOCK(0x114FD6, 2, CHOSEN)     /* the last counted byte -> 0x1150E6 */ \
    BLOCK(0x114FDC, 3, CHOSEN)     /* next byte, 8 unread bits */ \
    BLOCK(0x114FE8, 9, ESTIMATED)  /* N bits; past the last byte -> 0x1150E6; run mode off -> 0x115038 */ \
    BLOCK(0x115010, 9, ESTIMATED)  /* the literal's other 8 - N bits; none -> 0x1150E6; -> 0x1150A8 */ \
    BLOCK(0x115038, 2, CHOSEN)     /* code below 2 -> 0x115054 */ \
    BLOCK(0x11503E, 5, CHOSEN)     /* table entry code - 2, run mode off; -> 0x114FD0 */ \
    BLOCK(0x115054, 9, ESTIMATED)  /* 8-bit literal; none -> 0x1150E6; code 0 -> 0x1150A8 */ \
    BLOCK(0x11507A, 4, CHOSEN)     /* code 1: the literal as it is, run mode off; -> 0x114FD0 */ \
    BLOCK(0x1150A8, 2, CHOSEN)     /* below 0x80 -> 0x1150C8 */ \
    BLOCK(0x1150AE, 4, CHOSEN)     /* literal - 0x80, run mode on; -> 0x114FD0 */ \
    BLOCK(0x1150C8, 4, CHOSEN)     /* the literal, run mode off; -> 0x114FD0 */ \
    BLOCK(0x1150E6, 4, CHOSEN)     /* D0 = output position - start, restore, return */
GUEST_FUNCTION(func_114f9e, FUNC_114F9E_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_114F9E_BLOCKS);
AT(0x114F9E)
    movem_push_l(A7, CODEC_SAVED);
    test_l(D0);
    if (cc_eq()) GOTO(0x1150E6);
AT(0x114FA6)
    test_l(D1);
    if (cc_eq()) GOTO(0x1150E6);
AT(0x114FAA)
    A0 = D0;
    A1 = D1;
    D2 = D1;
    D1 = test_l(mem_read32(A7 + CODEC_ARGS));
    if (cc_le()) GOTO(0x1150E6);
AT(0x114FB6)
    D6 = mem_read32(A7 + CODEC_ARGS + 8);
    cmp_b(D6, 7);
    if (cc_gt()) GOTO(0x1150E6);
AT(0x114FC0)
    A2 = mem_read32(A7 + CODEC_ARGS + 4);
    D6 &= 7;
    D7 = (1u << D6) - 1;
    D4 = 8;
    D0 = 0;
AT(0x114FD0)
    test_l(D4);
    if (cc_ne()) GOTO(0x114FE8);
AT(0x114FD6)
    cmp_b(D1, 1);
    if (cc_eq()) GOTO(0x1150E6);
AT(0x114FDC)
    A0 += 1;
    set_b(D1, D1 - 1);
    D4 = 8;
AT(0x114FE8)
    D5 = D6;
    if (!unpack_take(false)) GOTO(0x1150E6);
    D3 &= D7;
    D0 = (D0 & RUN_OPEN) | D3;
    btst(D0, 31);
    if (cc_eq()) GOTO(0x115038);
AT(0x115010)
    // The literal's other 8 - N bits below the code's N: the top N bits
    // of the byte taken are shifted out and back.
    D5 = 8 - D6;
    set_b(D0, lsl_b(D0, D5));
    if (!unpack_take(true)) GOTO(0x1150E6);
    set_b(D3, lsl_b(D3, D6));
    set_b(D3, lsr_b(D3, D6));
    set_b(D0, D0 | D3);
    GOTO(0x1150A8);
AT(0x115038)
    cmp_b(D0, 2);
    if (cc_cs()) GOTO(0x115054);
AT(0x11503E)
    D3 = D0 & 0xFF;
    mem_write8(postinc(A1, 1), mem_read8(A2 + D3 - 2));
    D0 &= ~RUN_OPEN;
    LOOP(0x114FD0);
AT(0x115054)
    if ((D0 & 0xFF) == 1) D0 |= CODE_WAS_ONE;
    D5 = 8;
    if (!unpack_take(false)) GOTO(0x1150E6);
    set_b(D0, D3);
    btst(D0, 30);
    if (cc_eq()) GOTO(0x1150A8);
AT(0x11507A)
    mem_write8(postinc(A1, 1), D0);
    D0 &= ~(RUN_OPEN | CODE_WAS_ONE);
    LOOP(0x114FD0);
AT(0x1150A8)
    test_b(D0);
    if (cc_pl()) GOTO(0x1150C8);
AT(0x1150AE)
    mem_write8(postinc(A1, 1), D0 - 0x80);
    D0 |= RUN_OPEN;
    LOOP(0x114FD0);
AT(0x1150C8)
    mem_write8(postinc(A1, 1), D0);
    D0 &= ~RUN_OPEN;
    LOOP(0x114FD0);
AT(0x1150E6)
    D0 = A1 - D2;
    movem_pop_l(A7, CODEC_SAVED);
    RTS();
}
