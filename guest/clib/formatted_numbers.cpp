// The formatted output's numeric conversions: hexadecimal, octal, signed and
// unsigned decimal, and the three floating-point forms with the routines
// that build their sign, point, exponent and fixed layout. Each builds its
// text from the first byte of the digit buffer of PrintfWorkArea (a sign or
// prefix first) and returns the text's length measured from there.
//
// Integer digits come out least significant first into the digit scratch and
// are copied back in reverse. Floating-point digits come from the decimal
// converter (func_11f188) through its front end func_11d3c2, which packs the
// exponent limit H and the digit limit L into D2 (H high word, L low word)
// and returns the decimal exponent e (x ~ 0.d1d2... x 10^e).
//
// The 512-byte digit buffer bounds every text: the converter's digit limit
// is kept between 1 and the room left behind the sign, and the fixed layout
// cuts its zeros at the buffer's end (a precision in the hundreds asks for
// more than the buffer holds).
#include "guest/clib/library_frame.h"
#include "guest/main_data_area.h"

namespace {

constexpr u32 UPPER_HEX_DIGITS = 0x11D3EC;  // "0123456789ABCDEF" in the module's code
constexpr u32 LOWER_HEX_DIGITS = 0x11D3FD;  // "0123456789abcdef"
// The exponent limit of the exponent and shorter forms, which want their
// digits wherever the point falls. The converter adds it to E in a word, so
// 0x7FFF would overflow for every E above 0 and leave no digit at all;
// 0x4000 stays clear of every E a double has (-323 to 309).
constexpr u32 NO_EXPONENT_LIMIT = 0x4000;
// Room kept behind the digits of the exponent and shorter forms: the point,
// "e-308" and the NUL.
constexpr u32 EXPONENT_ROOM = 8;
// The fixed layout's last text byte: the point insertion moves the text up
// by one, so the text before it ends two bytes before the buffer's end.
constexpr u32 FIXED_TEXT_ROOM = 2;

u32 digits_start() { return A6 + PrintfWorkArea::DIGITS; }
u32 digits_end() { return digits_start() + PrintfWorkArea::DIGITS_SIZE; }
u32 work8(s32 field) { return mem_read8(A6 + field); }
u32 work32(s32 field) { return mem_read32(A6 + field); }

// MOVE.B #c,(A2)+
void put_char(u32 c) { mem_write8(postinc(A2, 1), c); }

// The converter's arguments, pushed last first: the digits at A2, the digit
// limit, the exponent limit and a 4-byte local at -4(A5); the double in
// D0:D1 from the work area's copy.
void push_converter_arguments(u32 digit_limit, u32 exponent_limit) {
    push32(A5 - 4);
    push32(exponent_limit);
    push32(digit_limit);
    push32(A2);
    D0 = mem_read32(A6 + PrintfWorkArea::VALUE);
    D1 = mem_read32(A6 + PrintfWorkArea::VALUE + 4);
}

// The digit limit from the precision, kept from 1 to the room behind A2 (a
// limit of 0 mod 65,536 would let the converter run on without end).
u32 bounded_digit_limit(u32 requested) {
    const s32 room = static_cast<s32>(digits_end() - EXPONENT_ROOM - A2);
    s32 limit = static_cast<s32>(requested);
    if (limit > room) limit = room;
    if (limit < 1) limit = 1;
    return static_cast<u32>(limit);
}

}  // namespace

// ---------------------------------------------------------------------------
// Integer conversions: D0 = the address of the 4-byte argument. A2 = the
// text, A3 = the scratch, D4 = the value.
// ---------------------------------------------------------------------------

#define FUNC_11CED6_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11CED6, 4, ESTIMATED)      /* frame, save D0/D4/A0/A2-A4, stack check (64) */ \
    ENTRY(0x11CEE4, 4, CHOSEN)         /* D4 = value, A2 = buffer; 0 -> 0x11CF0A */ \
    BLOCK(0x11CEF2, 2, ESTIMATED)      /* no '#' -> 0x11CF0A */ \
    BLOCK(0x11CEF8, 3, ESTIMATED)      /* '0'; lower case -> 0x11CF06 */ \
    BLOCK(0x11CF00, 2, ESTIMATED)      /* 'X'; -> 0x11CF0A */ \
    BLOCK(0x11CF06, 1, ESTIMATED)      /* 'x' */ \
    BLOCK(0x11CF0A, 3, ESTIMATED)      /* A4 = lower-case digits; lower case -> 0x11CF18 */ \
    BLOCK(0x11CF14, 1, ESTIMATED)      /* A4 = upper-case digits */ \
    BLOCK(0x11CF18, 1, ESTIMATED)      /* A3 = scratch */ \
    ENTRY(0x11CF1C, 5, CHOSEN)         /* digit of the low 4 bits, shift right 4; more -> 0x11CF1C */ \
    BLOCK(0x11CF2A, 1, ESTIMATED)      /* -> 0x11CF30 */ \
    ENTRY(0x11CF2E, 1, CHOSEN)         /* copy a digit back */ \
    BLOCK(0x11CF30, 2, ESTIMATED)      /* scratch not empty -> 0x11CF2E */ \
    BLOCK(0x11CF38, 6, ESTIMATED)      /* D0 = length, restore, unlink, return */
GUEST_FUNCTION(func_11ced6, FUNC_11CED6_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11CED6_BLOCKS);
AT(0x11CED6)
    library_enter(reglist("d0/d4/a0/a2-a4"));
    D0 = static_cast<u32>(-64);
    CALL_FAR(func_10016e, -9578, 0x11CEE4);
AT(0x11CEE4)
    A0 = mem_read32(A5 - 24);
    D4 = test_l(mem_read32(A0));
    A2 = digits_start();
    if (cc_eq()) GOTO(0x11CF0A);
AT(0x11CEF2)
    test_b(work8(PrintfWorkArea::ALTERNATE));
    if (cc_eq()) GOTO(0x11CF0A);
AT(0x11CEF8)
    put_char('0');
    test_b(work8(PrintfWorkArea::UPPER));
    if (cc_eq()) GOTO(0x11CF06);
AT(0x11CF00)
    put_char('X');
    GOTO(0x11CF0A);
AT(0x11CF06)
    put_char('x');
AT(0x11CF0A)
    A4 = LOWER_HEX_DIGITS;
    test_b(work8(PrintfWorkArea::UPPER));
    if (cc_eq()) GOTO(0x11CF18);
AT(0x11CF14)
    A4 = UPPER_HEX_DIGITS;
AT(0x11CF18)
    A3 = A6 + PrintfWorkArea::SCRATCH;
AT(0x11CF1C)
    D0 = D4 & 15;
    mem_write8(postinc(A3, 1), mem_read8(A4 + D0));
    D4 = lsr_l(D4, 4);
    if (cc_ne()) LOOP(0x11CF1C);
AT(0x11CF2A)
    GOTO(0x11CF30);
AT(0x11CF2E)
    mem_write8(postinc(A2, 1), mem_read8(predec(A3, 1)));
AT(0x11CF30)
    cmp_l(A3, A6 + PrintfWorkArea::SCRATCH);
    if (cc_hi()) LOOP(0x11CF2E);
AT(0x11CF38)
    D0 = A2 - digits_start();
    return library_leave(reglist("d4/a0/a2-a4"));
}

#define FUNC_11CF4A_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11CF4A, 4, ESTIMATED)      /* frame, save D0/D4/A0/A2-A3, stack check (64) */ \
    ENTRY(0x11CF58, 4, CHOSEN)         /* D4 = value, A2 = buffer; 0 -> 0x11CF6C */ \
    BLOCK(0x11CF64, 2, ESTIMATED)      /* no '#' -> 0x11CF6C */ \
    BLOCK(0x11CF6A, 1, ESTIMATED)      /* '0' */ \
    BLOCK(0x11CF6C, 1, ESTIMATED)      /* A3 = scratch */ \
    ENTRY(0x11CF70, 5, CHOSEN)         /* digit of the low 3 bits, shift right 3; more -> 0x11CF70 */ \
    BLOCK(0x11CF7E, 1, ESTIMATED)      /* -> 0x11CF84 */ \
    ENTRY(0x11CF82, 1, CHOSEN)         /* copy a digit back */ \
    BLOCK(0x11CF84, 2, ESTIMATED)      /* scratch not empty -> 0x11CF82 */ \
    BLOCK(0x11CF8C, 6, ESTIMATED)      /* D0 = length, restore, unlink, return */
GUEST_FUNCTION(func_11cf4a, FUNC_11CF4A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11CF4A_BLOCKS);
AT(0x11CF4A)
    library_enter(reglist("d0/d4/a0/a2-a3"));
    D0 = static_cast<u32>(-64);
    CALL_FAR(func_10016e, -9578, 0x11CF58);
AT(0x11CF58)
    A0 = mem_read32(A5 - 20);
    D4 = test_l(mem_read32(A0));
    A2 = digits_start();
    if (cc_eq()) GOTO(0x11CF6C);
AT(0x11CF64)
    test_b(work8(PrintfWorkArea::ALTERNATE));
    if (cc_eq()) GOTO(0x11CF6C);
AT(0x11CF6A)
    put_char('0');
AT(0x11CF6C)
    A3 = A6 + PrintfWorkArea::SCRATCH;
AT(0x11CF70)
    mem_write8(postinc(A3, 1), '0' + (D4 & 7));
    D4 = lsr_l(D4, 3);
    if (cc_ne()) LOOP(0x11CF70);
AT(0x11CF7E)
    GOTO(0x11CF84);
AT(0x11CF82)
    mem_write8(postinc(A2, 1), mem_read8(predec(A3, 1)));
AT(0x11CF84)
    cmp_l(A3, A6 + PrintfWorkArea::SCRATCH);
    if (cc_hi()) LOOP(0x11CF82);
AT(0x11CF8C)
    D0 = A2 - digits_start();
    return library_leave(reglist("d4/a0/a2-a3"));
}

// Signed decimal: '-' and the magnitude (-2^31 stays as it is and reads as
// 2^31 unsigned), else '+' or ' ' by the flags; then the digits.
#define FUNC_11CFA0_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11CFA0, 4, ESTIMATED)      /* frame, save D0-D1/D4/A2-A3, stack check (68) */ \
    ENTRY(0x11CFAE, 4, CHOSEN)         /* D4 = value, A2 = buffer; not negative -> 0x11CFBE */ \
    BLOCK(0x11CFB8, 2, ESTIMATED)      /* '-', negate; -> 0x11CFD6 */ \
    BLOCK(0x11CFBE, 2, ESTIMATED)      /* no '+' -> 0x11CFCA */ \
    BLOCK(0x11CFC4, 2, ESTIMATED)      /* '+'; -> 0x11CFD6 */ \
    BLOCK(0x11CFCA, 2, ESTIMATED)      /* no ' ' -> 0x11CFD6 */ \
    BLOCK(0x11CFD0, 1, ESTIMATED)      /* ' ' */ \
    BLOCK(0x11CFD6, 3, ESTIMATED)      /* the digits of D4 at A2 */ \
    ENTRY(0x11CFDE, 4, CHOSEN)         /* restore, unlink, return */
GUEST_FUNCTION(func_11cfa0, FUNC_11CFA0_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11CFA0_BLOCKS);
AT(0x11CFA0)
    library_enter(reglist("d0-d1/d4/a2-a3"));
    D0 = static_cast<u32>(-68);
    CALL_FAR(func_10016e, -9578, 0x11CFAE);
AT(0x11CFAE)
    A2 = mem_read32(A5 - 20);
    D4 = test_l(mem_read32(A2));
    A2 = digits_start();
    if (cc_pl()) GOTO(0x11CFBE);
AT(0x11CFB8)
    put_char('-');
    D4 = neg_l(D4);
    GOTO(0x11CFD6);
AT(0x11CFBE)
    test_b(work8(PrintfWorkArea::PLUS));
    if (cc_eq()) GOTO(0x11CFCA);
AT(0x11CFC4)
    put_char('+');
    GOTO(0x11CFD6);
AT(0x11CFCA)
    test_b(work8(PrintfWorkArea::SPACE));
    if (cc_eq()) GOTO(0x11CFD6);
AT(0x11CFD0)
    put_char(' ');
AT(0x11CFD6)
    D0 = A2;
    D1 = D4;
    CALL(func_11d02e, 0x11CFDE);
AT(0x11CFDE)
    return library_leave(reglist("d1/d4/a2-a3"));
}

#define FUNC_11CFEE_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11CFEE, 4, ESTIMATED)      /* frame, save D0-D1/D4/A2-A3, stack check (68) */ \
    ENTRY(0x11CFFC, 5, CHOSEN)         /* D4 = value, A2 = buffer; no '+' -> 0x11D00C */ \
    BLOCK(0x11D006, 2, ESTIMATED)      /* '+'; -> 0x11D016 */ \
    BLOCK(0x11D00C, 2, ESTIMATED)      /* no ' ' -> 0x11D016 */ \
    BLOCK(0x11D012, 1, ESTIMATED)      /* ' ' */ \
    BLOCK(0x11D016, 3, ESTIMATED)      /* the digits of D4 at A2 */ \
    ENTRY(0x11D01E, 4, CHOSEN)         /* restore, unlink, return */
GUEST_FUNCTION(func_11cfee, FUNC_11CFEE_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11CFEE_BLOCKS);
AT(0x11CFEE)
    library_enter(reglist("d0-d1/d4/a2-a3"));
    D0 = static_cast<u32>(-68);
    CALL_FAR(func_10016e, -9578, 0x11CFFC);
AT(0x11CFFC)
    A2 = mem_read32(A5 - 20);
    D4 = mem_read32(A2);
    A2 = digits_start();
    test_b(work8(PrintfWorkArea::PLUS));
    if (cc_eq()) GOTO(0x11D00C);
AT(0x11D006)
    put_char('+');
    GOTO(0x11D016);
AT(0x11D00C)
    test_b(work8(PrintfWorkArea::SPACE));
    if (cc_eq()) GOTO(0x11D016);
AT(0x11D012)
    put_char(' ');
AT(0x11D016)
    D0 = A2;
    D1 = D4;
    CALL(func_11d02e, 0x11D01E);
AT(0x11D01E)
    return library_leave(reglist("d1/d4/a2-a3"));
}

// Decimal digits: D0 = destination, D1 = the unsigned value. Returns the
// destination's end minus the digit buffer's start. Each digit through the
// unsigned divide by ten (quotient D0, remainder D1).
#define FUNC_11D02E_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11D02E, 4, ESTIMATED)      /* frame, save D0-D1/D4/A0/A2-A3, stack check (64) */ \
    ENTRY(0x11D03C, 4, CHOSEN)         /* A2 = destination, D4 = value, A3 = scratch */ \
    ENTRY(0x11D046, 3, CHOSEN)         /* D4 / 10 */ \
    ENTRY(0x11D050, 4, CHOSEN)         /* store '0' + remainder, D4 = quotient; more -> 0x11D046 */ \
    BLOCK(0x11D05C, 1, ESTIMATED)      /* -> 0x11D062 */ \
    ENTRY(0x11D060, 1, CHOSEN)         /* copy a digit back */ \
    BLOCK(0x11D062, 2, ESTIMATED)      /* scratch not empty -> 0x11D060 */ \
    BLOCK(0x11D06A, 6, ESTIMATED)      /* D0 = end - buffer, restore, unlink, return */
GUEST_FUNCTION(func_11d02e, FUNC_11D02E_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11D02E_BLOCKS);
AT(0x11D02E)
    library_enter(reglist("d0-d1/d4/a0/a2-a3"));
    D0 = static_cast<u32>(-64);
    CALL_FAR(func_10016e, -9578, 0x11D03C);
AT(0x11D03C)
    A2 = mem_read32(A5 - 24);
    D4 = mem_read32(A5 - 20);
    A3 = A6 + PrintfWorkArea::SCRATCH;
AT(0x11D046)
    D0 = D4;
    D1 = 10;
    CALL(func_11e656, 0x11D050);
AT(0x11D050)
    mem_write8(postinc(A3, 1), '0' + D1);
    D4 = test_l(D0);
    if (cc_ne()) LOOP(0x11D046);
AT(0x11D05C)
    GOTO(0x11D062);
AT(0x11D060)
    mem_write8(postinc(A2, 1), mem_read8(predec(A3, 1)));
AT(0x11D062)
    cmp_l(A3, A6 + PrintfWorkArea::SCRATCH);
    if (cc_hi()) LOOP(0x11D060);
AT(0x11D06A)
    D0 = A2 - digits_start();
    return library_leave(reglist("d4/a0/a2-a3"));
}

// ---------------------------------------------------------------------------
// Floating point: the sign, the point, the zeros and the exponent
// ---------------------------------------------------------------------------

// The sign: D0 = the address of the double. Its magnitude to the work area's
// copy, '-' or the flags' '+' or ' ', the precision 6 when none was given.
// Returns the address behind the sign. A2 = the text, A3 = the argument.
#define FUNC_11D080_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11D080, 4, ESTIMATED)      /* frame, save D0-D1/A2-A3, stack check (64) */ \
    ENTRY(0x11D08E, 6, CHOSEN)         /* copy the double, A2 = buffer; sign clear -> 0x11D0B4 */ \
    BLOCK(0x11D0A2, 4, ESTIMATED)      /* '-', change the sign of the copy */ \
    ENTRY(0x11D0AC, 3, CHOSEN)         /* store the copy; -> 0x11D0C8 */ \
    BLOCK(0x11D0B4, 2, ESTIMATED)      /* no '+' -> 0x11D0BE */ \
    BLOCK(0x11D0BA, 2, ESTIMATED)      /* '+'; -> 0x11D0C8 */ \
    BLOCK(0x11D0BE, 2, ESTIMATED)      /* no ' ' -> 0x11D0C8 */ \
    BLOCK(0x11D0C4, 1, ESTIMATED)      /* ' ' */ \
    BLOCK(0x11D0C8, 2, ESTIMATED)      /* precision given -> 0x11D0D4 */ \
    BLOCK(0x11D0CE, 1, ESTIMATED)      /* precision 6 */ \
    BLOCK(0x11D0D4, 5, ESTIMATED)      /* D0 = A2, restore, unlink, return */
GUEST_FUNCTION(func_11d080, FUNC_11D080_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11D080_BLOCKS);
AT(0x11D080)
    library_enter(reglist("d0-d1/a2-a3"));
    D0 = static_cast<u32>(-64);
    CALL_FAR(func_10016e, -9578, 0x11D08E);
AT(0x11D08E)
    A3 = mem_read32(A5 - 16);
    mem_write32(A6 + PrintfWorkArea::VALUE, mem_read32(A3));
    mem_write32(A6 + PrintfWorkArea::VALUE + 4, mem_read32(A3 + 4));
    A2 = digits_start();
    btst(mem_read8(A6 + PrintfWorkArea::VALUE), 7);
    if (cc_eq()) GOTO(0x11D0B4);
AT(0x11D0A2)
    put_char('-');
    D0 = mem_read32(A6 + PrintfWorkArea::VALUE);
    D1 = mem_read32(A6 + PrintfWorkArea::VALUE + 4);
    CALL(func_11fed8, 0x11D0AC);
AT(0x11D0AC)
    mem_write32(A6 + PrintfWorkArea::VALUE, D0);
    mem_write32(A6 + PrintfWorkArea::VALUE + 4, D1);
    GOTO(0x11D0C8);
AT(0x11D0B4)
    test_b(work8(PrintfWorkArea::PLUS));
    if (cc_eq()) GOTO(0x11D0BE);
AT(0x11D0BA)
    put_char('+');
    GOTO(0x11D0C8);
AT(0x11D0BE)
    test_b(work8(PrintfWorkArea::SPACE));
    if (cc_eq()) GOTO(0x11D0C8);
AT(0x11D0C4)
    put_char(' ');
AT(0x11D0C8)
    test_b(work8(PrintfWorkArea::HAS_PRECISION));
    if (cc_ne()) GOTO(0x11D0D4);
AT(0x11D0CE)
    mem_write32(A6 + PrintfWorkArea::PRECISION, 6);
AT(0x11D0D4)
    D0 = A2;
    return library_leave(reglist("d1/a2-a3"));
}

// Point insertion: D0 = q. The text from q to its NUL moves up one byte (the
// NUL stays where it is) and '.' goes to q. Returns the new end. A2 walks,
// D4 = q, D5 = the old end.
#define FUNC_11D0EA_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11D0EA, 4, ESTIMATED)      /* frame, save D0/D4-D5/A2, stack check (64) */ \
    ENTRY(0x11D0F8, 2, CHOSEN)         /* A2 = D4 = q */ \
    ENTRY(0x11D0FC, 2, CHOSEN)         /* not at the NUL: step -> 0x11D0FC */ \
    BLOCK(0x11D100, 2, ESTIMATED)      /* D5 = end; -> 0x11D106 */ \
    ENTRY(0x11D104, 1, CHOSEN)         /* move a byte up */ \
    BLOCK(0x11D106, 2, ESTIMATED)      /* above q -> 0x11D104 */ \
    BLOCK(0x11D10A, 5, ESTIMATED)      /* '.' at q, D0 = end + 1, restore, unlink, return */
GUEST_FUNCTION(func_11d0ea, FUNC_11D0EA_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11D0EA_BLOCKS);
AT(0x11D0EA)
    library_enter(reglist("d0/d4-d5/a2"));
    D0 = static_cast<u32>(-64);
    CALL_FAR(func_10016e, -9578, 0x11D0F8);
AT(0x11D0F8)
    A2 = mem_read32(A5 - 16);
    D4 = A2;
AT(0x11D0FC)
    test_b(mem_read8(postinc(A2, 1)));
    if (cc_ne()) LOOP(0x11D0FC);
AT(0x11D100)
    A2 -= 1;
    D5 = A2;
    GOTO(0x11D106);
AT(0x11D104)
    A2 -= 1;
    mem_write8(A2 + 1, mem_read8(A2));
AT(0x11D106)
    cmp_l(A2, D4);
    if (cc_hi()) LOOP(0x11D104);
AT(0x11D10A)
    mem_write8(D4, '.');
    D0 = D5 + 1;
    return library_leave(reglist("d4-d5/a2"));
}

// Zero stripping: D0 = the text's end. Back over '0's, and over a '.' then
// reached. Returns the end of what is kept.
#define FUNC_11D114_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11D114, 4, ESTIMATED)      /* frame, save D0/D4/A2, stack check (64) */ \
    ENTRY(0x11D122, 1, CHOSEN)         /* A2 = end */ \
    ENTRY(0x11D126, 2, CHOSEN)         /* the byte before is '0': step back -> 0x11D126 */ \
    BLOCK(0x11D12C, 2, ESTIMATED)      /* it is '.' -> 0x11D136 */ \
    BLOCK(0x11D132, 1, ESTIMATED)      /* keep it */ \
    BLOCK(0x11D136, 5, ESTIMATED)      /* D0 = A2, restore, unlink, return */
GUEST_FUNCTION(func_11d114, FUNC_11D114_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11D114_BLOCKS);
AT(0x11D114)
    library_enter(reglist("d0/d4/a2"));
    D0 = static_cast<u32>(-64);
    CALL_FAR(func_10016e, -9578, 0x11D122);
AT(0x11D122)
    A2 = mem_read32(A5 - 12);
AT(0x11D126)
    cmp_b(mem_read8(predec(A2, 1)), '0');
    if (cc_eq()) LOOP(0x11D126);
AT(0x11D12C)
    cmp_b(mem_read8(A2), '.');
    if (cc_eq()) GOTO(0x11D136);
AT(0x11D132)
    A2 += 1;
AT(0x11D136)
    D0 = A2;
    return library_leave(reglist("d4/a2"));
}

// Exponent part: D0 = where, D1 = X. 'e' or 'E', the sign, and two digits
// (three from 100 on), through the signed divide. A2 = the text, D4 = |X|.
#define FUNC_11D144_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11D144, 4, ESTIMATED)      /* frame, save D0-D1/D4/A2, stack check (64) */ \
    ENTRY(0x11D152, 4, CHOSEN)         /* A2, D4; lower case -> 0x11D162 */ \
    BLOCK(0x11D15C, 2, ESTIMATED)      /* 'E'; -> 0x11D166 */ \
    BLOCK(0x11D162, 1, ESTIMATED)      /* 'e' */ \
    BLOCK(0x11D166, 2, ESTIMATED)      /* not negative -> 0x11D172 */ \
    BLOCK(0x11D16A, 3, ESTIMATED)      /* '-', negate; -> 0x11D176 */ \
    BLOCK(0x11D172, 1, ESTIMATED)      /* '+' */ \
    BLOCK(0x11D176, 2, ESTIMATED)      /* below 100 -> 0x11D196 */ \
    BLOCK(0x11D17E, 3, ESTIMATED)      /* D4 / 100 */ \
    ENTRY(0x11D188, 3, CHOSEN)         /* '0' + quotient, D4 = remainder */ \
    BLOCK(0x11D196, 3, ESTIMATED)      /* D4 / 10 */ \
    ENTRY(0x11D1A0, 8, CHOSEN)         /* the two digits, D0 = A2, restore, unlink, return */
GUEST_FUNCTION(func_11d144, FUNC_11D144_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11D144_BLOCKS);
AT(0x11D144)
    library_enter(reglist("d0-d1/d4/a2"));
    D0 = static_cast<u32>(-64);
    CALL_FAR(func_10016e, -9578, 0x11D152);
AT(0x11D152)
    A2 = mem_read32(A5 - 16);
    D4 = mem_read32(A5 - 12);
    test_b(work8(PrintfWorkArea::UPPER));
    if (cc_eq()) GOTO(0x11D162);
AT(0x11D15C)
    put_char('E');
    GOTO(0x11D166);
AT(0x11D162)
    put_char('e');
AT(0x11D166)
    test_l(D4);
    if (cc_pl()) GOTO(0x11D172);
AT(0x11D16A)
    put_char('-');
    D4 = neg_l(D4);
    GOTO(0x11D176);
AT(0x11D172)
    put_char('+');
AT(0x11D176)
    cmp_l(D4, 99);
    if (cc_le()) GOTO(0x11D196);
AT(0x11D17E)
    D0 = D4;
    D1 = 100;
    CALL(func_11e61c, 0x11D188);
AT(0x11D188)
    put_char('0' + D0);
    D4 = D1;
AT(0x11D196)
    D0 = D4;
    D1 = 10;
    CALL(func_11e61c, 0x11D1A0);
AT(0x11D1A0)
    put_char('0' + D0);
    put_char('0' + D1);
    D0 = A2;
    return library_leave(reglist("d4/a2"));
}

// ---------------------------------------------------------------------------
// The three forms: D0 = the address of the double. Frames with a 4-byte
// local (the converter's last argument); D0-D1/D4/A0/A2-A3 saved, all but D0
// restored. A2 = the first digit, D4 = e, later X.
// ---------------------------------------------------------------------------

// Exponent form: precision + 1 significant digits, the point behind the
// first (also for precision 0), the exponent X = e - 1.
#define FUNC_11D1C2_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11D1C2, 4, ESTIMATED)      /* frame, save, stack check (88) */ \
    ENTRY(0x11D1D0, 2, CHOSEN)         /* the sign */ \
    ENTRY(0x11D1D6, 9, CHOSEN)         /* the converter (precision + 1, no exponent limit) */ \
    ENTRY(0x11D1F4, 4, CHOSEN)         /* D4 = e; the point behind the first digit */ \
    ENTRY(0x11D200, 3, CHOSEN)         /* the exponent part (X = e - 1) */ \
    ENTRY(0x11D20A, 6, CHOSEN)         /* D0 = length, restore, unlink, return */
GUEST_FUNCTION(func_11d1c2, FUNC_11D1C2_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11D1C2_BLOCKS);
AT(0x11D1C2)
    library_enter(reglist("d0-d1/d4/a0/a2-a3"), 4);
    D0 = static_cast<u32>(-88);
    CALL_FAR(func_10016e, -9578, 0x11D1D0);
AT(0x11D1D0)
    D0 = mem_read32(A5 - 28);
    CALL(func_11d080, 0x11D1D6);
AT(0x11D1D6)
    A2 = D0;
    push_converter_arguments(bounded_digit_limit(work32(PrintfWorkArea::PRECISION) + 1), NO_EXPONENT_LIMIT);
    CALL(func_11d3c2, 0x11D1F4);
AT(0x11D1F4)
    A7 += 16;
    D4 = D0;
    D0 = A2 + 1;
    CALL(func_11d0ea, 0x11D200);
AT(0x11D200)
    D1 = D4 - 1;
    CALL(func_11d144, 0x11D20A);
AT(0x11D20A)
    D0 -= digits_start();
    return library_leave(reglist("d1/d4/a0/a2-a3"), 4);
}

// Fixed form: all digits down to the precision's last place, at most 15.
#define FUNC_11D222_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11D222, 4, ESTIMATED)      /* frame, save, stack check (88) */ \
    ENTRY(0x11D230, 2, CHOSEN)         /* the sign */ \
    ENTRY(0x11D236, 9, CHOSEN)         /* the converter (15, precision) */ \
    ENTRY(0x11D254, 4, CHOSEN)         /* the fixed layout (X = e - 1) */ \
    ENTRY(0x11D260, 6, CHOSEN)         /* D0 = length, restore, unlink, return */
GUEST_FUNCTION(func_11d222, FUNC_11D222_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11D222_BLOCKS);
AT(0x11D222)
    library_enter(reglist("d0-d1/d4/a0/a2-a3"), 4);
    D0 = static_cast<u32>(-88);
    CALL_FAR(func_10016e, -9578, 0x11D230);
AT(0x11D230)
    D0 = mem_read32(A5 - 28);
    CALL(func_11d080, 0x11D236);
AT(0x11D236)
    A2 = D0;
    push_converter_arguments(15, work32(PrintfWorkArea::PRECISION));
    CALL(func_11d3c2, 0x11D254);
AT(0x11D254)
    A7 += 16;
    D1 = D0 - 1;
    D0 = A2;
    CALL(func_11d324, 0x11D260);
AT(0x11D260)
    D0 -= digits_start();
    return library_leave(reglist("d1/d4/a0/a2-a3"), 4);
}

// Shorter form: precision (1 in place of 0) significant digits; the exponent
// style when X < -4 or X >= precision, else the fixed layout with the
// precision behind the point; trailing zeros and a bare point go unless '#'.
#define FUNC_11D278_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11D278, 4, ESTIMATED)      /* frame, save, stack check (88) */ \
    ENTRY(0x11D286, 2, CHOSEN)         /* the sign */ \
    ENTRY(0x11D28C, 3, CHOSEN)         /* A2 = D0; precision not 0 -> 0x11D298 */ \
    BLOCK(0x11D294, 1, ESTIMATED)      /* precision 1 */ \
    BLOCK(0x11D298, 8, ESTIMATED)      /* the converter (precision, no exponent limit) */ \
    ENTRY(0x11D2B4, 4, CHOSEN)         /* X = e - 1; below -4 -> 0x11D2C4 */ \
    BLOCK(0x11D2BE, 2, ESTIMATED)      /* below the precision -> 0x11D2F6 */ \
    BLOCK(0x11D2C4, 2, ESTIMATED)      /* the point behind the first digit */ \
    ENTRY(0x11D2CA, 3, CHOSEN)         /* precision 0 -> 0x11D2E6 */ \
    BLOCK(0x11D2D2, 2, ESTIMATED)      /* '#' -> 0x11D2E6 */ \
    BLOCK(0x11D2DA, 1, ESTIMATED)      /* strip the zeros */ \
    ENTRY(0x11D2E6, 2, CHOSEN)         /* the exponent part (X) */ \
    ENTRY(0x11D2EE, 2, CHOSEN)         /* -> 0x11D310 */ \
    BLOCK(0x11D2F6, 3, ESTIMATED)      /* the fixed layout (X) */ \
    ENTRY(0x11D2FE, 2, CHOSEN)         /* precision 0 -> 0x11D310 */ \
    BLOCK(0x11D304, 2, ESTIMATED)      /* '#' -> 0x11D310 */ \
    BLOCK(0x11D30C, 1, ESTIMATED)      /* strip the zeros */ \
    ENTRY(0x11D310, 6, CHOSEN)         /* D0 = length, restore, unlink, return */
GUEST_FUNCTION(func_11d278, FUNC_11D278_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11D278_BLOCKS);
AT(0x11D278)
    library_enter(reglist("d0-d1/d4/a0/a2-a3"), 4);
    D0 = static_cast<u32>(-88);
    CALL_FAR(func_10016e, -9578, 0x11D286);
AT(0x11D286)
    D0 = mem_read32(A5 - 28);
    CALL(func_11d080, 0x11D28C);
AT(0x11D28C)
    A2 = D0;
    test_l(work32(PrintfWorkArea::PRECISION));
    if (cc_ne()) GOTO(0x11D298);
AT(0x11D294)
    mem_write32(A6 + PrintfWorkArea::PRECISION, 1);
AT(0x11D298)
    push_converter_arguments(bounded_digit_limit(work32(PrintfWorkArea::PRECISION)), NO_EXPONENT_LIMIT);
    CALL(func_11d3c2, 0x11D2B4);
AT(0x11D2B4)
    A7 += 16;
    D4 = D0 - 1;
    cmp_l(D4, static_cast<u32>(-4));
    if (cc_lt()) GOTO(0x11D2C4);
AT(0x11D2BE)
    cmp_l(D4, work32(PrintfWorkArea::PRECISION));
    if (cc_lt()) GOTO(0x11D2F6);
AT(0x11D2C4)
    D0 = A2 + 1;
    CALL(func_11d0ea, 0x11D2CA);
AT(0x11D2CA)
    test_l(work32(PrintfWorkArea::PRECISION));
    if (cc_eq()) GOTO(0x11D2E6);
AT(0x11D2D2)
    test_b(work8(PrintfWorkArea::ALTERNATE));
    if (cc_ne()) GOTO(0x11D2E6);
AT(0x11D2DA)
    CALL(func_11d114, 0x11D2E6);
AT(0x11D2E6)
    D1 = D4;
    CALL(func_11d144, 0x11D2EE);
AT(0x11D2EE)
    GOTO(0x11D310);
AT(0x11D2F6)
    D1 = D4;
    D0 = A2;
    CALL(func_11d324, 0x11D2FE);
AT(0x11D2FE)
    test_l(work32(PrintfWorkArea::PRECISION));
    if (cc_eq()) GOTO(0x11D310);
AT(0x11D304)
    test_b(work8(PrintfWorkArea::ALTERNATE));
    if (cc_ne()) GOTO(0x11D310);
AT(0x11D30C)
    CALL(func_11d114, 0x11D310);
AT(0x11D310)
    D0 -= digits_start();
    return library_leave(reglist("d1/d4/a0/a2-a3"), 4);
}

// Fixed layout: D0 = s (the first digit, NUL-terminated), D1 = X, the
// precision P. Leading zeros for x < 1, trailing zeros up to X + 1 + P
// digits, the point behind digit X + 1 unless P is 0 and '#' is clear.
// Returns the end. A2 = s, A3 = the end, D4 = X, D5 = a count, D6 = P.
// Zeros that would pass the digit buffer's last text byte are cut.
#define FUNC_11D324_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11D324, 4, ESTIMATED)      /* frame, save D0-D1/D4-D6/A2-A4, stack check (72) */ \
    ENTRY(0x11D332, 4, CHOSEN)         /* A2 = s, D4 = X, D6 = P, A3 = s */ \
    ENTRY(0x11D33C, 2, CHOSEN)         /* not at the NUL: step -> 0x11D33C */ \
    BLOCK(0x11D340, 2, ESTIMATED)      /* A3 = the NUL; X not negative -> 0x11D384 */ \
    BLOCK(0x11D344, 4, ESTIMATED)      /* D5 = -X; above P + 1 -> 0x11D36C */ \
    BLOCK(0x11D350, 5, ESTIMATED)      /* move the digits up by -X */ \
    ENTRY(0x11D35C, 3, CHOSEN)         /* A3 += -X, A0 = s; -> 0x11D366 */ \
    ENTRY(0x11D362, 1, CHOSEN)         /* a '0' */ \
    BLOCK(0x11D366, 2, ESTIMATED)      /* count down; more -> 0x11D362; -> 0x11D382 */ \
    BLOCK(0x11D36C, 4, ESTIMATED)      /* P + 1 zeros (cut at the end), A3 behind them; -> 0x11D37C */ \
    ENTRY(0x11D378, 1, CHOSEN)         /* a '0' */ \
    BLOCK(0x11D37C, 2, ESTIMATED)      /* count down; more -> 0x11D378 */ \
    BLOCK(0x11D382, 1, ESTIMATED)      /* X = 0 */ \
    BLOCK(0x11D384, 6, ESTIMATED)      /* D5 = P - (end - s) + 1 + X, cut at the end; -> 0x11D396 */ \
    ENTRY(0x11D392, 1, CHOSEN)         /* a '0' */ \
    BLOCK(0x11D396, 2, ESTIMATED)      /* count down; more -> 0x11D392 */ \
    BLOCK(0x11D39A, 2, ESTIMATED)      /* P not 0 -> 0x11D3A6 */ \
    BLOCK(0x11D39E, 2, ESTIMATED)      /* '#' -> 0x11D3A6 */ \
    BLOCK(0x11D3A2, 2, ESTIMATED)      /* D0 = end; -> 0x11D3B2 */ \
    BLOCK(0x11D3A6, 3, ESTIMATED)      /* NUL at the end; the point behind digit X + 1 */ \
    ENTRY(0x11D3B2, 4, CHOSEN)         /* restore, unlink, return */
GUEST_FUNCTION(func_11d324, FUNC_11D324_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11D324_BLOCKS);
AT(0x11D324)
    library_enter(reglist("d0-d1/d4-d6/a2-a4"));
    D0 = static_cast<u32>(-72);
    CALL_FAR(func_10016e, -9578, 0x11D332);
AT(0x11D332)
    A2 = mem_read32(A5 - 32);
    D4 = mem_read32(A5 - 28);
    D6 = work32(PrintfWorkArea::PRECISION);
    A3 = A2;
AT(0x11D33C)
    test_b(mem_read8(postinc(A3, 1)));
    if (cc_ne()) LOOP(0x11D33C);
AT(0x11D340)
    A3 -= 1;
    test_l(D4);
    if (cc_pl()) GOTO(0x11D384);
AT(0x11D344)
    D5 = neg_l(D4);
    cmp_l(D5, D6 + 1);
    if (cc_gt()) GOTO(0x11D36C);
AT(0x11D350)
    push32(A3 - A2);
    D1 = A2;
    D0 = A2 + D5;
    CALL(func_11e3ea, 0x11D35C);
AT(0x11D35C)
    A7 += 4;
    A3 += D5;
    A0 = A2;
    GOTO(0x11D366);
AT(0x11D362)
    mem_write8(postinc(A0, 1), '0');
AT(0x11D366)
    D5 = sub_l(D5, 1);
    if (cc_ge()) LOOP(0x11D362);
    GOTO(0x11D382);
AT(0x11D36C)
    D5 = D6 + 1;
    if (static_cast<s32>(D5) > static_cast<s32>(digits_end() - FIXED_TEXT_ROOM - A2))
        D5 = digits_end() - FIXED_TEXT_ROOM - A2;
    A3 = A2 + D5;
    A0 = A2;
    GOTO(0x11D37C);
AT(0x11D378)
    mem_write8(postinc(A0, 1), '0');
AT(0x11D37C)
    D5 = sub_l(D5, 1);
    if (cc_ge()) LOOP(0x11D378);
AT(0x11D382)
    D4 = 0;
AT(0x11D384)
    D5 = D6 - (A3 - A2) + 1 + D4;
    if (static_cast<s32>(D5) > static_cast<s32>(digits_end() - FIXED_TEXT_ROOM - A3))
        D5 = digits_end() - FIXED_TEXT_ROOM - A3;
    GOTO(0x11D396);
AT(0x11D392)
    mem_write8(postinc(A3, 1), '0');
AT(0x11D396)
    D5 = sub_l(D5, 1);
    if (cc_ge()) LOOP(0x11D392);
AT(0x11D39A)
    test_l(D6);
    if (cc_ne()) GOTO(0x11D3A6);
AT(0x11D39E)
    test_b(work8(PrintfWorkArea::ALTERNATE));
    if (cc_ne()) GOTO(0x11D3A6);
AT(0x11D3A2)
    D0 = A3;
    GOTO(0x11D3B2);
AT(0x11D3A6)
    mem_write8(A3, 0);
    D0 = A2 + D4 + 1;
    if (D0 > A3) D0 = A3;  // a cut text keeps its point inside the text
    CALL(func_11d0ea, 0x11D3B2);
AT(0x11D3B2)
    return library_leave(reglist("d4-d6/a2-a4"));
}

// Converter front end: D0:D1 = the double (not negative), 12(A7) = the digit
// address, 16(A7) = L, 20(A7) = H once D2 and A0 are saved. Returns e.
#define FUNC_11D3C2_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11D3C2, 6, ESTIMATED)      /* save D2/A0, A0 = digits, D2 = H:L, the converter */ \
    ENTRY(0x11D3E6, 2, CHOSEN)         /* restore D2/A0, return */
GUEST_FUNCTION(func_11d3c2, FUNC_11D3C2_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11D3C2_BLOCKS);
AT(0x11D3C2)
    movem_push_l(A7, reglist("d2/a0"));
    A0 = mem_read32(A7 + 12);
    set_w(D2, mem_read16(A7 + 22));
    swap(D2);
    set_w(D2, mem_read16(A7 + 18));
    CALL(func_11f188, 0x11D3E6);
AT(0x11D3E6)
    movem_pop_l(A7, reglist("d2/a0"));
    RTS();
}
