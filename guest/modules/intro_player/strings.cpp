// The intro player's string and number routines: strcmp (two bytes at a
// time when both strings have the same parity), strlen and strcpy (four
// bytes per pass), strcat (which ends in strcpy's loop), the copy of a module
// name whose last character carries bit 7, atoi, strtol, the unsigned
// parser, and the case conversion of one character. Strings are
// NUL-terminated guest bytes; nothing bounds them. The character classes
// come from the module's ctype table at +0x542 (the class of c at +0x543 +
// c, c sign-extended).
//
// The same code as the main module's string routines: func_11d90e,
// func_11d982, func_11d9a0, func_11d9bc and func_11d9da 0x3BF0E bytes lower
// (the intro has no counted forms, strchr or strrchr behind them),
// func_11dada-func_11dba2 and the case conversion func_11e4a2 and
// func_11e4d0 0x3BFF8 bytes lower, with the intro's errno and ctype table.
// Where this copy differs: strcmp leaves D1 just past the last s2 byte it
// read; strcpy's loop head and exit are entries at 0xE1A98 and 0xE1AA8,
// where strcat goes on (the main module's strcat has a loop of its own);
// atoi keeps D1; and strtol takes every magnitude above 0x7FFFFFFF for an
// overflow, whatever the sign, so that -2147483648 saturates with errno
// 0x100 here.
#include "guest/clib/library_frame.h"
#include "guest/modules/intro_player/intro_data_area.h"

namespace {

// BTST #bit,ctype+1(A6,D0.W): the table byte of the character in D0's low
// word, sign-extended.
void ctype_test(u32 bit) { btst(mem_read8(intro_ctype_address(sext_w(D0))), bit); }

// MOVE.B (A1)+,(A0)+ with its flags.
void copy_byte() {
    u32 from = postinc(A1, 1), to = postinc(A0, 1);
    mem_write8(to, test_b(mem_read8(from)));
}

// The case conversions' first block: frame, save D0, D1 and A0, the table
// byte of c (a signed 32-bit index) sign-extended into D1's low word, BTST
// of `bit`.
void case_prologue(u32 bit) {
    library_enter(reglist("d0-d1/a0"));
    A0 = intro_ctype_address(0);
    set_w(D1, sext_b(mem_read8(A0 + D0)));
    btst(D1, bit);
}

}  // namespace

// ---------------------------------------------------------------------------
// strcmp: D0 = s1, D1 = s2; unsigned byte order. Same parity: one byte first
// when both are odd, then words; different parity: bytes, where s1 above
// s2 returns the s1 byte + 1. D1 ends just past the last s2 byte read; N and
// Z come from D0.
// ---------------------------------------------------------------------------

#define FUNC_0E1A00_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E1A00, 6)                 /* save A0-A1, A0 = s1, A1 = s2; parities differ -> 0x0E1A56 */ \
    BLOCK(0x0E1A0E, 2, ESTIMATED)      /* both even -> 0x0E1A20 */ \
    BLOCK(0x0E1A12, 3, ESTIMATED)      /* first bytes: below -> 0x0E1A48 */ \
    BLOCK(0x0E1A18, 1, ESTIMATED)      /* above -> 0x0E1A4C */ \
    BLOCK(0x0E1A1A, 2, ESTIMATED)      /* NUL -> 0x0E1A50 */ \
    ENTRY(0x0E1A20, 4, CHOSEN)         /* next words; below -> 0x0E1A36 */ \
    BLOCK(0x0E1A28, 1, ESTIMATED)      /* above -> 0x0E1A42 */ \
    BLOCK(0x0E1A2A, 2, ESTIMATED)      /* equal: low byte NUL -> 0x0E1A50 */ \
    BLOCK(0x0E1A2E, 3, ESTIMATED)      /* first byte not NUL -> 0x0E1A20; -> 0x0E1A50 */ \
    BLOCK(0x0E1A36, 2, ESTIMATED)      /* below: s1's first byte not NUL -> 0x0E1A48 */ \
    BLOCK(0x0E1A3C, 3, ESTIMATED)      /* s2's first byte NUL -> 0x0E1A50; -> 0x0E1A48 */ \
    BLOCK(0x0E1A42, 3, ESTIMATED)      /* above: s1's first byte NUL -> 0x0E1A50; -> 0x0E1A4C */ \
    BLOCK(0x0E1A48, 2, ESTIMATED)      /* D0 = -1; -> out */ \
    BLOCK(0x0E1A4C, 2, ESTIMATED)      /* D0 = 1; -> out */ \
    BLOCK(0x0E1A50, 2, ESTIMATED)      /* D0 = 0; -> out */ \
    ENTRY(0x0E1A56, 4, CHOSEN)         /* next bytes; differ -> 0x0E1A64 */ \
    BLOCK(0x0E1A5E, 2, ESTIMATED)      /* not NUL -> 0x0E1A56 */ \
    BLOCK(0x0E1A62, 2, ESTIMATED)      /* D0 = 0; -> out */ \
    BLOCK(0x0E1A64, 2, ESTIMATED)      /* above -> 0x0E1A6A */ \
    BLOCK(0x0E1A66, 2, ESTIMATED)      /* D0 = -1; -> out */ \
    BLOCK(0x0E1A6A, 2, ESTIMATED)      /* D0 = s1 byte + 1 */ \
    BLOCK(0x0E1A6E, 3, ESTIMATED)      /* D1 = A1 (EXG), restore A0-A1, return */
GUEST_FUNCTION(func_0e1a00, FUNC_0E1A00_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E1A00_BLOCKS);
AT(0x0E1A00)
    movem_push_l(A7, reglist("a0-a1"));
    A0 = D0;
    A1 = D1;
    D1 = test_l(D1 ^ D0);
    btst(D1, 0);
    if (cc_ne()) GOTO(0x0E1A56);
AT(0x0E1A0E)
    btst(D0, 0);
    if (cc_eq()) GOTO(0x0E1A20);
AT(0x0E1A12)
    set_b(D0, mem_read8(postinc(A0, 1)));
    cmp_b(D0, mem_read8(postinc(A1, 1)));
    if (cc_cs()) GOTO(0x0E1A48);
AT(0x0E1A18)
    if (cc_hi()) GOTO(0x0E1A4C);
AT(0x0E1A1A)
    test_b(D0);
    if (cc_eq()) GOTO(0x0E1A50);
AT(0x0E1A20)
    set_w(D0, mem_read16(postinc(A0, 2)));
    set_w(D1, mem_read16(postinc(A1, 2)));
    cmp_w(D0, D1);
    if (cc_cs()) GOTO(0x0E1A36);
AT(0x0E1A28)
    if (cc_hi()) GOTO(0x0E1A42);
AT(0x0E1A2A)
    test_b(D0);
    if (cc_eq()) GOTO(0x0E1A50);
AT(0x0E1A2E)
    cmp_w(D0, 0xFF);
    if (cc_hi()) LOOP(0x0E1A20);
    GOTO(0x0E1A50);
AT(0x0E1A36)
    cmp_w(D0, 0xFF);
    if (cc_hi()) GOTO(0x0E1A48);
AT(0x0E1A3C)
    cmp_w(D1, 0xFF);
    if (cc_ls()) GOTO(0x0E1A50);
    GOTO(0x0E1A48);
AT(0x0E1A42)
    cmp_w(D0, 0xFF);
    if (cc_ls()) GOTO(0x0E1A50);
    GOTO(0x0E1A4C);
AT(0x0E1A48)
    D0 = test_l(0xFFFFFFFF);
    GOTO(0x0E1A6E);
AT(0x0E1A4C)
    D0 = test_l(1);
    GOTO(0x0E1A6E);
AT(0x0E1A50)
    D0 = test_l(0);
    GOTO(0x0E1A6E);
AT(0x0E1A56)
    set_b(D0, mem_read8(postinc(A0, 1)));
    set_b(D1, mem_read8(postinc(A1, 1)));
    cmp_b(D0, D1);
    if (cc_ne()) GOTO(0x0E1A64);
AT(0x0E1A5E)
    test_b(D0);
    if (cc_ne()) LOOP(0x0E1A56);
AT(0x0E1A62)
    D0 = test_l(0);
    GOTO(0x0E1A6E);
AT(0x0E1A64)
    if (cc_hi()) GOTO(0x0E1A6A);
AT(0x0E1A66)
    D0 = test_l(0xFFFFFFFF);
    GOTO(0x0E1A6E);
AT(0x0E1A6A)
    D0 = test_l((D0 & 0xFF) + 1);
AT(0x0E1A6E)
    D1 = A1;  // EXG: the flags stay D0's
    movem_pop_l(A7, reglist("a0-a1"));
    RTS();
}

// ---------------------------------------------------------------------------
// strlen, strcpy, strcat and the high-bit copy
// ---------------------------------------------------------------------------

// strlen: D0 = s; four bytes per pass; keeps A0.
#define FUNC_0E1A74_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E1A74, 2)                 /* save A0, A0 = s */ \
    ENTRY(0x0E1A78, 2, CHOSEN)         /* byte 1: NUL -> 0x0E1A88 */ \
    BLOCK(0x0E1A7C, 2, ESTIMATED)      /* byte 2: NUL -> 0x0E1A88 */ \
    BLOCK(0x0E1A80, 2, ESTIMATED)      /* byte 3: NUL -> 0x0E1A88 */ \
    BLOCK(0x0E1A84, 2, ESTIMATED)      /* byte 4: not NUL -> 0x0E1A78 */ \
    BLOCK(0x0E1A88, 5, ESTIMATED)      /* D0 = A0 - s - 1, restore A0, return */
GUEST_FUNCTION(func_0e1a74, FUNC_0E1A74_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E1A74_BLOCKS);
AT(0x0E1A74)
    push32(A0);
    A0 = D0;
AT(0x0E1A78)
    test_b(mem_read8(postinc(A0, 1)));
    if (cc_eq()) GOTO(0x0E1A88);
AT(0x0E1A7C)
    test_b(mem_read8(postinc(A0, 1)));
    if (cc_eq()) GOTO(0x0E1A88);
AT(0x0E1A80)
    test_b(mem_read8(postinc(A0, 1)));
    if (cc_eq()) GOTO(0x0E1A88);
AT(0x0E1A84)
    test_b(mem_read8(postinc(A0, 1)));
    if (cc_ne()) LOOP(0x0E1A78);
AT(0x0E1A88)
    A0 -= D0;
    D0 = sub_l(A0, 1);
    A0 = pop32();
    RTS();
}

// strcpy: D0 = destination, D1 = source; four bytes per pass. Returns the
// destination, D1 = the source just past its NUL; keeps A0, A1. strcat goes
// on in its loop (0xE1A98) or at its exit (0xE1AA8) with the same frame.
#define FUNC_0E1A92_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E1A92, 3)                 /* save A0-A1, A0 = destination, A1 = source */ \
    ENTRY(0x0E1A98, 2, ESTIMATED)      /* byte 1: NUL -> 0x0E1AA8 */ \
    BLOCK(0x0E1A9C, 2, ESTIMATED)      /* byte 2: NUL -> 0x0E1AA8 */ \
    BLOCK(0x0E1AA0, 2, ESTIMATED)      /* byte 3: NUL -> 0x0E1AA8 */ \
    BLOCK(0x0E1AA4, 2, ESTIMATED)      /* byte 4: not NUL -> 0x0E1A98 */ \
    ENTRY(0x0E1AA8, 3, ESTIMATED)      /* D1 = A1, restore A0-A1, return */
GUEST_FUNCTION(func_0e1a92, FUNC_0E1A92_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E1A92_BLOCKS);
AT(0x0E1A92)
    movem_push_l(A7, reglist("a0-a1"));
    A0 = D0;
    A1 = D1;
AT(0x0E1A98)
    copy_byte();
    if (cc_eq()) GOTO(0x0E1AA8);
AT(0x0E1A9C)
    copy_byte();
    if (cc_eq()) GOTO(0x0E1AA8);
AT(0x0E1AA0)
    copy_byte();
    if (cc_eq()) GOTO(0x0E1AA8);
AT(0x0E1AA4)
    copy_byte();
    if (cc_ne()) LOOP(0x0E1A98);
AT(0x0E1AA8)
    D1 = A1;
    movem_pop_l(A7, reglist("a0-a1"));
    RTS();
}

// strcat: D0 = destination, D1 = source. Finds the destination's NUL four
// bytes per pass, stores the source's first byte there and goes on in
// strcpy's loop, or at its exit when that byte was the NUL. Returns the
// destination, D1 as strcpy; keeps A0, A1.
#define FUNC_0E1AAE_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E1AAE, 3)                 /* save A0-A1, A0 = destination, A1 = source */ \
    ENTRY(0x0E1AB6, 2, CHOSEN)         /* byte 1: NUL -> 0x0E1AC6 */ \
    BLOCK(0x0E1ABA, 2, ESTIMATED)      /* byte 2: NUL -> 0x0E1AC6 */ \
    BLOCK(0x0E1ABE, 2, ESTIMATED)      /* byte 3: NUL -> 0x0E1AC6 */ \
    BLOCK(0x0E1AC2, 2, ESTIMATED)      /* byte 4: not NUL -> 0x0E1AB6 */ \
    BLOCK(0x0E1AC6, 3, ESTIMATED)      /* back to the NUL, copy a byte; not NUL -> 0x0E1A98 */ \
    BLOCK(0x0E1ACA, 1, ESTIMATED)      /* -> 0x0E1AA8 */
GUEST_FUNCTION(func_0e1aae, FUNC_0E1AAE_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E1AAE_BLOCKS);
AT(0x0E1AAE)
    movem_push_l(A7, reglist("a0-a1"));
    A0 = D0;
    A1 = D1;
AT(0x0E1AB6)
    test_b(mem_read8(postinc(A0, 1)));
    if (cc_eq()) GOTO(0x0E1AC6);
AT(0x0E1ABA)
    test_b(mem_read8(postinc(A0, 1)));
    if (cc_eq()) GOTO(0x0E1AC6);
AT(0x0E1ABE)
    test_b(mem_read8(postinc(A0, 1)));
    if (cc_eq()) GOTO(0x0E1AC6);
AT(0x0E1AC2)
    test_b(mem_read8(postinc(A0, 1)));
    if (cc_ne()) LOOP(0x0E1AB6);
AT(0x0E1AC6)
    A0 -= 1;
    copy_byte();
    if (cc_ne()) LOOP_OUT(0x0E1A98);
AT(0x0E1ACA)
    LOOP_OUT(0x0E1AA8);
}

// High-bit copy: D0 = destination, D1 = source: bytes up to and including
// the first with bit 7 set (a NUL does not stop it), that bit cleared, a NUL
// after it. Returns the destination, D1 as strcpy.
#define FUNC_0E1ACC_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E1ACC, 3)                 /* save A0-A1, A0 = destination, A1 = source */ \
    ENTRY(0x0E1AD4, 2, CHOSEN)         /* copy a byte; bit 7 clear -> 0x0E1AD4 */ \
    BLOCK(0x0E1AD8, 5, ESTIMATED)      /* NUL after it, clear bit 7, D1 = A1, restore, return */
GUEST_FUNCTION(func_0e1acc, FUNC_0E1ACC_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E1ACC_BLOCKS);
AT(0x0E1ACC)
    movem_push_l(A7, reglist("a0-a1"));
    A0 = D0;
    A1 = D1;
AT(0x0E1AD4)
    copy_byte();
    if (cc_pl()) LOOP(0x0E1AD4);
AT(0x0E1AD8)
    mem_write8(A0, 0);
    mem_write8(A0 - 1, mem_read8(A0 - 1) & 0x7F);
    D1 = A1;
    movem_pop_l(A7, reglist("a0-a1"));
    RTS();
}

// ---------------------------------------------------------------------------
// Number parsing
// ---------------------------------------------------------------------------

// atoi: D0 = s; strtol (s, 0, 10), D1 kept.
#define FUNC_0E1AE2_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E1AE2, 5, ESTIMATED)      /* save D1, push base 10, D1 = 0, call strtol */ \
    ENTRY(0x0E1AEA, 3, ESTIMATED)      /* drop the base, restore D1, return */
GUEST_FUNCTION(func_0e1ae2, FUNC_0E1AE2_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E1AE2_BLOCKS);
AT(0x0E1AE2)
    push32(D1);
    push32(10);
    D1 = 0;
    CALL(func_0e1b04, 0x0E1AEA);
AT(0x0E1AEA)
    A7 += 4;
    D1 = pop32();
    RTS();
}

// strtol: D0 = s, D1 = end pointer or 0, stack: base. White space and one
// sign here, then the unsigned parser; a magnitude above 0x7FFFFFFF, of
// either sign (or an overflow there), saturates with errno 0x100. D2 =
// negative, D3 = the end pointer, A2 = the text.
#define FUNC_0E1B04_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E1B04, 6)                 /* frame, save D2-D3/A2, A2 = s, D3 = end pointer, D2 = 0 */ \
    ENTRY(0x0E1B14, 4, CHOSEN)         /* not white space -> 0x0E1B26 */ \
    BLOCK(0x0E1B22, 2, ESTIMATED)      /* skip it; -> 0x0E1B14 */ \
    BLOCK(0x0E1B26, 2, ESTIMATED)      /* not '+' -> 0x0E1B30 */ \
    BLOCK(0x0E1B2C, 2, ESTIMATED)      /* skip it; -> 0x0E1B3C */ \
    BLOCK(0x0E1B30, 2, ESTIMATED)      /* not '-' -> 0x0E1B3C */ \
    BLOCK(0x0E1B36, 2, ESTIMATED)      /* skip it, D2 = 1 */ \
    BLOCK(0x0E1B3C, 6, ESTIMATED)      /* errno = 0, the unsigned parser */ \
    ENTRY(0x0E1B4E, 3, CHOSEN)         /* drop the base; errno 0x100 -> 0x0E1B7C */ \
    BLOCK(0x0E1B5C, 2, ESTIMATED)      /* above 0x7FFFFFFF -> 0x0E1B7C */ \
    BLOCK(0x0E1B60, 2, ESTIMATED)      /* positive -> out */ \
    BLOCK(0x0E1B64, 2, ESTIMATED)      /* negate; -> out */ \
    BLOCK(0x0E1B7C, 3, ESTIMATED)      /* errno = 0x100; positive -> 0x0E1B90 */ \
    BLOCK(0x0E1B88, 2, ESTIMATED)      /* D0 = 0x80000000; -> out */ \
    BLOCK(0x0E1B90, 1, ESTIMATED)      /* D0 = 0x7FFFFFFF */ \
    BLOCK(0x0E1B9E, 3, ESTIMATED)      /* restore D2-D3/A2, unlink, return */
GUEST_FUNCTION(func_0e1b04, FUNC_0E1B04_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E1B04_BLOCKS);
AT(0x0E1B04)
    library_enter(reglist("d2-d3/a2"));
    A2 = D0;
    D3 = D1;
    D2 = 0;
AT(0x0E1B14)
    set_b(D0, mem_read8(A2));
    ext_w(D0);
    ctype_test(4);  // white space
    if (cc_eq()) GOTO(0x0E1B26);
AT(0x0E1B22)
    A2 += 1;
    LOOP(0x0E1B14);
AT(0x0E1B26)
    cmp_b(D0, '+');
    if (cc_ne()) GOTO(0x0E1B30);
AT(0x0E1B2C)
    A2 += 1;
    GOTO(0x0E1B3C);
AT(0x0E1B30)
    cmp_b(D0, '-');
    if (cc_ne()) GOTO(0x0E1B3C);
AT(0x0E1B36)
    A2 += 1;
    D2 = 1;
AT(0x0E1B3C)
    intro_set_errno(0);
    push32(mem_read32(A5 + 8));
    D1 = D3;
    D0 = A2;
    CALL(func_0e1baa, 0x0E1B4E);
AT(0x0E1B4E)
    A7 += 4;
    cmp_l(intro_errno(), 0x100);
    if (cc_eq()) GOTO(0x0E1B7C);
AT(0x0E1B5C)
    cmp_l(D0, 0x7FFFFFFF);
    if (cc_hi()) GOTO(0x0E1B7C);
AT(0x0E1B60)
    test_l(D2);
    if (cc_eq()) GOTO(0x0E1B9E);
AT(0x0E1B64)
    D0 = neg_l(D0);
    GOTO(0x0E1B9E);
AT(0x0E1B7C)
    intro_set_errno(0x100);
    test_l(D2);
    if (cc_eq()) GOTO(0x0E1B90);
AT(0x0E1B88)
    D0 = 0x80000000;
    GOTO(0x0E1B9E);
AT(0x0E1B90)
    D0 = 0x7FFFFFFF;
AT(0x0E1B9E)
    return library_leave(reglist("d2-d3/a2"));
}

// The unsigned parser: D0 = s, D1 = end pointer or 0, stack: base (0: by
// the prefix, 0x or 0X 16, 0 8, else 10; 1 or above 35: 0). One sign is
// taken and negates the result. D2 = value, D3 = base, D4 = negative,
// D5 = digit, D6 = the end pointer, A2 = the text.
#define FUNC_0E1BAA_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E1BAA, 7)                 /* frame, save D2-D6/A0/A2, A2 = s, D6 = end pointer, D3 = base, D2 = D4 = 0 */ \
    ENTRY(0x0E1BC0, 4, CHOSEN)         /* not white space -> 0x0E1BD2 */ \
    BLOCK(0x0E1BCE, 2, ESTIMATED)      /* skip it; -> 0x0E1BC0 */ \
    BLOCK(0x0E1BD2, 2, ESTIMATED)      /* no end pointer -> 0x0E1BDA */ \
    BLOCK(0x0E1BD6, 2, ESTIMATED)      /* store the position */ \
    BLOCK(0x0E1BDA, 3, ESTIMATED)      /* base 1 -> 0x0E1CD2 */ \
    BLOCK(0x0E1BE0, 3, ESTIMATED)      /* base above 35 -> 0x0E1CD2 */ \
    BLOCK(0x0E1BE6, 2, ESTIMATED)      /* bit 7 set -> 0x0E1C42 */ \
    BLOCK(0x0E1BEA, 2, ESTIMATED)      /* not '+' -> 0x0E1BF4 */ \
    BLOCK(0x0E1BF0, 2, ESTIMATED)      /* skip it; -> 0x0E1C08 */ \
    BLOCK(0x0E1BF4, 2, ESTIMATED)      /* not '-' -> 0x0E1C00 */ \
    BLOCK(0x0E1BFA, 3, ESTIMATED)      /* skip it, negative; -> 0x0E1C08 */ \
    BLOCK(0x0E1C00, 2, ESTIMATED)      /* not '0' -> 0x0E1C42 */ \
    BLOCK(0x0E1C08, 3, ESTIMATED)      /* the next byte is 'x' -> 0x0E1C1A */ \
    BLOCK(0x0E1C12, 2, ESTIMATED)      /* not 'X' -> 0x0E1C34 */ \
    BLOCK(0x0E1C1A, 2, ESTIMATED)      /* base not 0 -> 0x0E1C24 */ \
    BLOCK(0x0E1C1E, 2, ESTIMATED)      /* base 16; -> 0x0E1C2E */ \
    BLOCK(0x0E1C24, 3, ESTIMATED)      /* base not 16 -> 0x0E1CD2 */ \
    BLOCK(0x0E1C2E, 2, ESTIMATED)      /* skip two; -> 0x0E1C42 */ \
    BLOCK(0x0E1C34, 2, ESTIMATED)      /* base not 0 -> 0x0E1C42 */ \
    BLOCK(0x0E1C38, 2, ESTIMATED)      /* base 8, skip one */ \
    BLOCK(0x0E1C42, 2, ESTIMATED)      /* base not 0 -> 0x0E1C4C */ \
    BLOCK(0x0E1C48, 1, ESTIMATED)      /* base 10 */ \
    ENTRY(0x0E1C4C, 6, CHOSEN)         /* D5 = the byte; no digit -> 0x0E1C6A */ \
    BLOCK(0x0E1C5E, 2, ESTIMATED)      /* d = byte - '0'; -> 0x0E1C88 */ \
    BLOCK(0x0E1C6A, 3, ESTIMATED)      /* base up to 10 -> 0x0E1CBA */ \
    BLOCK(0x0E1C72, 3, ESTIMATED)      /* no letter -> 0x0E1CBA */ \
    BLOCK(0x0E1C7C, 2, ESTIMATED)      /* d = (byte AND 0xDF) - 55 */ \
    BLOCK(0x0E1C88, 2, ESTIMATED)      /* d not below the base -> 0x0E1CBA */ \
    BLOCK(0x0E1C8C, 4, ESTIMATED)      /* (0xFFFFFFFF - d) / base */ \
    ENTRY(0x0E1C94, 2, CHOSEN)         /* not below the value -> 0x0E1CAA */ \
    BLOCK(0x0E1C98, 3, ESTIMATED)      /* errno = 0x100, value = 0xFFFFFFFF; -> 0x0E1CB6 */ \
    BLOCK(0x0E1CAA, 3, ESTIMATED)      /* value * base */ \
    ENTRY(0x0E1CB2, 2, CHOSEN)         /* value = the product + d */ \
    BLOCK(0x0E1CB6, 2, ESTIMATED)      /* next byte; -> 0x0E1C4C */ \
    BLOCK(0x0E1CBA, 2, ESTIMATED)      /* no end pointer -> 0x0E1CC4 */ \
    BLOCK(0x0E1CBE, 2, ESTIMATED)      /* store the position */ \
    BLOCK(0x0E1CC4, 3, ESTIMATED)      /* D0 = value; positive -> 0x0E1CD4 */ \
    BLOCK(0x0E1CCC, 2, ESTIMATED)      /* negate; -> 0x0E1CD4 */ \
    BLOCK(0x0E1CD2, 1, ESTIMATED)      /* D0 = 0 */ \
    BLOCK(0x0E1CD4, 3, ESTIMATED)      /* restore D2-D6/A0/A2, unlink, return */
GUEST_FUNCTION(func_0e1baa, FUNC_0E1BAA_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E1BAA_BLOCKS);
AT(0x0E1BAA)
    library_enter(reglist("d2-d6/a0/a2"));
    A2 = D0;
    D6 = D1;
    D3 = mem_read32(A5 + 8);
    D2 = 0;
    D4 = 0;
AT(0x0E1BC0)
    set_b(D0, mem_read8(A2));
    ext_w(D0);
    ctype_test(4);  // white space
    if (cc_eq()) GOTO(0x0E1BD2);
AT(0x0E1BCE)
    A2 += 1;
    LOOP(0x0E1BC0);
AT(0x0E1BD2)
    test_l(D6);
    if (cc_eq()) GOTO(0x0E1BDA);
AT(0x0E1BD6)
    A0 = D6;
    mem_write32(A0, A2);
AT(0x0E1BDA)
    D0 = 1;
    cmp_l(D0, D3);
    if (cc_eq()) GOTO(0x0E1CD2);
AT(0x0E1BE0)
    D0 = 35;
    cmp_l(D0, D3);
    if (cc_cs()) GOTO(0x0E1CD2);
AT(0x0E1BE6)
    set_b(D0, test_b(mem_read8(A2)));
    if (cc_mi()) GOTO(0x0E1C42);
AT(0x0E1BEA)
    cmp_b(D0, '+');
    if (cc_ne()) GOTO(0x0E1BF4);
AT(0x0E1BF0)
    A2 += 1;
    GOTO(0x0E1C08);
AT(0x0E1BF4)
    cmp_b(D0, '-');
    if (cc_ne()) GOTO(0x0E1C00);
AT(0x0E1BFA)
    A2 += 1;
    D4 = 1;
    GOTO(0x0E1C08);
AT(0x0E1C00)
    cmp_b(D0, '0');
    if (cc_ne()) GOTO(0x0E1C42);
AT(0x0E1C08)
    set_b(D0, mem_read8(A2 + 1));
    cmp_b(D0, 'x');
    if (cc_eq()) GOTO(0x0E1C1A);
AT(0x0E1C12)
    cmp_b(D0, 'X');
    if (cc_ne()) GOTO(0x0E1C34);
AT(0x0E1C1A)
    test_l(D3);
    if (cc_ne()) GOTO(0x0E1C24);
AT(0x0E1C1E)
    D3 = 16;
    GOTO(0x0E1C2E);
AT(0x0E1C24)
    D0 = 16;
    cmp_l(D0, D3);
    if (cc_ne()) GOTO(0x0E1CD2);
AT(0x0E1C2E)
    A2 += 2;
    GOTO(0x0E1C42);
AT(0x0E1C34)
    test_l(D3);
    if (cc_ne()) GOTO(0x0E1C42);
AT(0x0E1C38)
    D3 = 8;
    A2 += 1;
AT(0x0E1C42)
    test_l(D3);
    if (cc_ne()) GOTO(0x0E1C4C);
AT(0x0E1C48)
    D3 = 10;
AT(0x0E1C4C)
    D5 = mem_read8(A2);
    D0 = D5;
    ext_w(D0);
    ctype_test(3);  // decimal digit
    if (cc_eq()) GOTO(0x0E1C6A);
AT(0x0E1C5E)
    D5 = sub_l(D5, '0');
    GOTO(0x0E1C88);
AT(0x0E1C6A)
    D1 = 10;
    cmp_l(D1, D3);
    if (cc_cc()) GOTO(0x0E1CBA);
AT(0x0E1C72)
    set_b(D1, test_b(mem_read8(intro_ctype_address(sext_w(D0))) & 0x06));
    if (cc_eq()) GOTO(0x0E1CBA);
AT(0x0E1C7C)
    D5 &= 0xDF;
    D5 = sub_l(D5, 55);
AT(0x0E1C88)
    cmp_l(D5, D3);
    if (cc_cc()) GOTO(0x0E1CBA);
AT(0x0E1C8C)
    D0 = 0xFFFFFFFF - D5;
    D1 = D3;
    CALL(func_0e262c, 0x0E1C94);
AT(0x0E1C94)
    cmp_l(D0, D2);
    if (cc_cc()) GOTO(0x0E1CAA);
AT(0x0E1C98)
    intro_set_errno(0x100);
    D2 = 0xFFFFFFFF;
    GOTO(0x0E1CB6);
AT(0x0E1CAA)
    D0 = D2;
    D1 = D3;
    CALL(func_0e25ba, 0x0E1CB2);
AT(0x0E1CB2)
    D2 = D0 + D5;
AT(0x0E1CB6)
    A2 += 1;
    LOOP(0x0E1C4C);
AT(0x0E1CBA)
    test_l(D6);
    if (cc_eq()) GOTO(0x0E1CC4);
AT(0x0E1CBE)
    A0 = D6;
    mem_write32(A0, A2);
AT(0x0E1CC4)
    D0 = test_l(D2);
    test_l(D4);
    if (cc_eq()) GOTO(0x0E1CD4);
AT(0x0E1CCC)
    D0 = neg_l(D0);
    GOTO(0x0E1CD4);
AT(0x0E1CD2)
    D0 = 0;
AT(0x0E1CD4)
    return library_leave(reglist("d2-d6/a0/a2"));
}

// ---------------------------------------------------------------------------
// Character case: D0 = c (a signed 32-bit index into the ctype table).
// Frame, D0, D1 and A0 saved; D1 and A0 restored.
// ---------------------------------------------------------------------------

// func_0e24aa: upper case: a lower-case letter becomes c AND 0xDF (bits 8-31
// cleared too), anything else comes back unchanged.
#define FUNC_0E24AA_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E24AA, 8)  /* frame, save D0, D1, A0, read the table byte; bit clear -> 0x0E24CC */ \
    BLOCK(0x0E24C4, 2)  /* D0 = c AND 0xDF; -> 0x0E24CE */ \
    BLOCK(0x0E24CC, 1)  /* D0 = c */ \
    BLOCK(0x0E24CE, 3)  /* restore D1 and A0, unlink, return */
GUEST_FUNCTION(func_0e24aa, FUNC_0E24AA_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E24AA_BLOCKS);
AT(0x0E24AA)
    case_prologue(2);  // lower case
    if (cc_eq()) GOTO(0x0E24CC);
AT(0x0E24C4)
    D0 = test_l(D0 & 0xDF);
    GOTO(0x0E24CE);
AT(0x0E24CC)
    D0 = mem_read32(A7);  // the saved copy
AT(0x0E24CE)
    return library_leave(reglist("d1/a0"));
}

// func_0e24d8: lower case: an upper-case letter gets bit 5 set, the other
// bits kept; anything else comes back unchanged.
#define FUNC_0E24D8_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E24D8, 8)  /* frame, save D0, D1, A0, read the table byte; bit clear -> 0x0E24F8 */ \
    BLOCK(0x0E24F2, 2)  /* D0 = c OR 0x20; -> 0x0E24FA */ \
    BLOCK(0x0E24F8, 1)  /* D0 = c */ \
    BLOCK(0x0E24FA, 3)  /* restore D1 and A0, unlink, return */
GUEST_FUNCTION(func_0e24d8, FUNC_0E24D8_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E24D8_BLOCKS);
AT(0x0E24D8)
    case_prologue(1);  // upper case
    if (cc_eq()) GOTO(0x0E24F8);
AT(0x0E24F2)
    D0 = bset(D0, 5);
    GOTO(0x0E24FA);
AT(0x0E24F8)
    D0 = mem_read32(A7);
AT(0x0E24FA)
    return library_leave(reglist("d1/a0"));
}
