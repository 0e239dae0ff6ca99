// The C library's string routines and its text-to-number parsers: substring
// search with a 1-based position, prefix test, strcmp (two bytes at a time
// when both strings have the same parity), strlen and strcpy (four bytes per
// pass), strcat, the copy of a module name whose last character carries bit
// 7, the counted copy, compare and concatenation, strchr, strrchr, atoi,
// strtol and the unsigned parser. Strings are NUL-terminated guest bytes;
// nothing bounds them.
#include "guest/clib/library_frame.h"
#include "guest/main_data_area.h"

namespace {

// BTST #bit,ctype+1(A6,D0.W): the table byte of the character in D0's low
// word, sign-extended.
void ctype_test(u32 bit) { btst(mem_read8(guest_ctype_address(sext_w(D0))), bit); }

// MOVE.B (A1)+,(A0)+ with its flags.
void copy_byte() {
    u32 from = postinc(A1, 1), to = postinc(A0, 1);
    mem_write8(to, test_b(mem_read8(from)));
}

// strlen's and strcpy's four-byte passes at once: as many whole passes as
// the next NUL allows (looked for up to 4 KB ahead). For strcpy, none when
// the destination lies just above the source, where the copy overwrites
// bytes it reads later.
constexpr u32 SCAN_AHEAD = 4096;
u32 passes_before_nul(u32 from) { return guest_bytes_before_nul(from, SCAN_AHEAD) / 4; }
u32 copy_passes_before_nul(u32 from, u32 to) {
    const u32 passes = passes_before_nul(from);
    const u32 s = from & GUEST_ADDR_MASK, d = to & GUEST_ADDR_MASK;
    if (d > s && d - s < 4 * passes) return 0;
    return guest_span_fits(d, 4 * passes) ? passes : 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// Substring search: D0 = start position (1-based), D1 = text, stack: pattern
// (and the last position for the limited form). D2 = position, A2 = the
// text byte at it.
// ---------------------------------------------------------------------------

#define FUNC_11D872_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11D872, 6)                 /* frame, save D2/A2, D2 = start, A2 = text + start - 1; -> 0x11D896 */ \
    ENTRY(0x11D884, 3, CHOSEN)         /* prefix test of the pattern at A2 */ \
    ENTRY(0x11D88C, 2, CHOSEN)         /* no match -> 0x11D892 */ \
    BLOCK(0x11D890, 2, ESTIMATED)      /* D0 = position; -> out */ \
    BLOCK(0x11D892, 2, ESTIMATED)      /* next byte, next position */ \
    BLOCK(0x11D896, 2, ESTIMATED)      /* not the NUL -> 0x11D884 */ \
    BLOCK(0x11D89A, 1, ESTIMATED)      /* D0 = 0 */ \
    BLOCK(0x11D89C, 3, ESTIMATED)      /* restore D2/A2, unlink, return */
GUEST_FUNCTION(func_11d872, FUNC_11D872_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11D872_BLOCKS);
AT(0x11D872)
    library_enter(reglist("d2/a2"));
    D2 = D0;
    A2 = D1 + D0 - 1;
    GOTO(0x11D896);
AT(0x11D884)
    D0 = A2;
    D1 = mem_read32(A5 + 8);
    CALL(func_11d8e8, 0x11D88C);
AT(0x11D88C)
    test_l(D0);
    if (cc_eq()) GOTO(0x11D892);
AT(0x11D890)
    D0 = D2;
    GOTO(0x11D89C);
AT(0x11D892)
    A2 += 1;
    D2 += 1;
AT(0x11D896)
    test_b(mem_read8(A2));
    if (cc_ne()) LOOP(0x11D884);
AT(0x11D89A)
    D0 = 0;
AT(0x11D89C)
    return library_leave(reglist("d2/a2"));
}

// The limited form runs while the position is at most the last one (signed)
// and does not stop at a NUL.
#define FUNC_11D8AC_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11D8AC, 6)                 /* frame, save D2/A2, D2 = start, A2 = text + start - 1; -> 0x11D8D6 */ \
    ENTRY(0x11D8C2, 3, CHOSEN)         /* prefix test of the pattern at A2 */ \
    ENTRY(0x11D8CA, 2, CHOSEN)         /* no match -> 0x11D8D2 */ \
    BLOCK(0x11D8CE, 2, ESTIMATED)      /* D0 = position; -> out */ \
    BLOCK(0x11D8D2, 2, ESTIMATED)      /* next byte, next position */ \
    BLOCK(0x11D8D6, 2, ESTIMATED)      /* position <= last -> 0x11D8C2 */ \
    BLOCK(0x11D8DC, 1, ESTIMATED)      /* D0 = 0 */ \
    BLOCK(0x11D8DE, 3, ESTIMATED)      /* restore D2/A2, unlink, return */
GUEST_FUNCTION(func_11d8ac, FUNC_11D8AC_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11D8AC_BLOCKS);
AT(0x11D8AC)
    library_enter(reglist("d2/a2"));
    D2 = D0;
    A2 = D1 + D0 - 1;
    GOTO(0x11D8D6);
AT(0x11D8C2)
    D0 = A2;
    D1 = mem_read32(A5 + 8);
    CALL(func_11d8e8, 0x11D8CA);
AT(0x11D8CA)
    test_l(D0);
    if (cc_eq()) GOTO(0x11D8D2);
AT(0x11D8CE)
    D0 = D2;
    GOTO(0x11D8DE);
AT(0x11D8D2)
    A2 += 1;
    D2 += 1;
AT(0x11D8D6)
    cmp_l(D2, mem_read32(A5 + 12));
    if (cc_le()) LOOP(0x11D8C2);
AT(0x11D8DC)
    D0 = 0;
AT(0x11D8DE)
    return library_leave(reglist("d2/a2"));
}

// Prefix test: D0 = text, D1 = pattern; 1 when the text begins with the
// pattern, else 0.
#define FUNC_11D8E8_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11D8E8, 3)                 /* save A0-A1, A0 = text, A1 = pattern */ \
    ENTRY(0x11D8F0, 2, CHOSEN)         /* pattern byte; NUL -> 0x11D8FC */ \
    BLOCK(0x11D8F4, 2, ESTIMATED)      /* equal to the text byte -> 0x11D8F0 */ \
    BLOCK(0x11D8F8, 2, ESTIMATED)      /* D0 = 0; -> 0x11D8FE */ \
    BLOCK(0x11D8FC, 1, ESTIMATED)      /* D0 = 1 */ \
    BLOCK(0x11D8FE, 2, ESTIMATED)      /* restore A0-A1, return */
GUEST_FUNCTION(func_11d8e8, FUNC_11D8E8_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11D8E8_BLOCKS);
AT(0x11D8E8)
    movem_push_l(A7, reglist("a0-a1"));
    A0 = D0;
    A1 = D1;
AT(0x11D8F0)
    set_b(D1, test_b(mem_read8(postinc(A1, 1))));
    if (cc_eq()) GOTO(0x11D8FC);
AT(0x11D8F4)
    cmp_b(D1, mem_read8(postinc(A0, 1)));
    if (cc_eq()) LOOP(0x11D8F0);
AT(0x11D8F8)
    D0 = 0;
    GOTO(0x11D8FE);
AT(0x11D8FC)
    D0 = 1;
AT(0x11D8FE)
    movem_pop_l(A7, reglist("a0-a1"));
    RTS();
}

// ---------------------------------------------------------------------------
// strcmp: D0 = s1, D1 = s2; unsigned byte order. Same parity: one byte first
// when both are odd, then words; different parity: bytes, where s1 above
// s2 returns the s1 byte + 1.
// ---------------------------------------------------------------------------

#define FUNC_11D90E_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11D90E, 6)                 /* save A0-A1, A0 = s1, A1 = s2; parities differ -> 0x11D964 */ \
    BLOCK(0x11D91C, 2, ESTIMATED)      /* both even -> 0x11D92E */ \
    BLOCK(0x11D920, 3, ESTIMATED)      /* first bytes: below -> 0x11D956 */ \
    BLOCK(0x11D926, 1, ESTIMATED)      /* above -> 0x11D95A */ \
    BLOCK(0x11D928, 2, ESTIMATED)      /* NUL -> 0x11D95E */ \
    ENTRY(0x11D92E, 4, CHOSEN)         /* next words; below -> 0x11D944 */ \
    BLOCK(0x11D936, 1, ESTIMATED)      /* above -> 0x11D950 */ \
    BLOCK(0x11D938, 2, ESTIMATED)      /* equal: low byte NUL -> 0x11D95E */ \
    BLOCK(0x11D93C, 3, ESTIMATED)      /* first byte not NUL -> 0x11D92E; -> 0x11D95E */ \
    BLOCK(0x11D944, 2, ESTIMATED)      /* below: s1's first byte not NUL -> 0x11D956 */ \
    BLOCK(0x11D94A, 3, ESTIMATED)      /* s2's first byte NUL -> 0x11D95E; -> 0x11D956 */ \
    BLOCK(0x11D950, 3, ESTIMATED)      /* above: s1's first byte NUL -> 0x11D95E; -> 0x11D95A */ \
    BLOCK(0x11D956, 2, ESTIMATED)      /* D0 = -1; -> out */ \
    BLOCK(0x11D95A, 2, ESTIMATED)      /* D0 = 1; -> out */ \
    BLOCK(0x11D95E, 2, ESTIMATED)      /* D0 = 0; -> out */ \
    ENTRY(0x11D964, 4, CHOSEN)         /* next bytes; differ -> 0x11D972 */ \
    BLOCK(0x11D96C, 2, ESTIMATED)      /* not NUL -> 0x11D964 */ \
    BLOCK(0x11D970, 2, ESTIMATED)      /* D0 = 0; -> out */ \
    BLOCK(0x11D972, 2, ESTIMATED)      /* above -> 0x11D978 */ \
    BLOCK(0x11D974, 2, ESTIMATED)      /* D0 = -1; -> out */ \
    BLOCK(0x11D978, 2, ESTIMATED)      /* D0 = s1 byte + 1 */ \
    BLOCK(0x11D97C, 2, ESTIMATED)      /* restore A0-A1, return */
GUEST_FUNCTION(func_11d90e, FUNC_11D90E_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11D90E_BLOCKS);
AT(0x11D90E)
    movem_push_l(A7, reglist("a0-a1"));
    A0 = D0;
    A1 = D1;
    D1 = test_l(D1 ^ D0);
    btst(D1, 0);
    if (cc_ne()) GOTO(0x11D964);
AT(0x11D91C)
    btst(D0, 0);
    if (cc_eq()) GOTO(0x11D92E);
AT(0x11D920)
    set_b(D0, mem_read8(postinc(A0, 1)));
    cmp_b(D0, mem_read8(postinc(A1, 1)));
    if (cc_cs()) GOTO(0x11D956);
AT(0x11D926)
    if (cc_hi()) GOTO(0x11D95A);
AT(0x11D928)
    test_b(D0);
    if (cc_eq()) GOTO(0x11D95E);
AT(0x11D92E)
    set_w(D0, mem_read16(postinc(A0, 2)));
    set_w(D1, mem_read16(postinc(A1, 2)));
    cmp_w(D0, D1);
    if (cc_cs()) GOTO(0x11D944);
AT(0x11D936)
    if (cc_hi()) GOTO(0x11D950);
AT(0x11D938)
    test_b(D0);
    if (cc_eq()) GOTO(0x11D95E);
AT(0x11D93C)
    cmp_w(D0, 0xFF);
    if (cc_hi()) LOOP(0x11D92E);
    GOTO(0x11D95E);
AT(0x11D944)
    cmp_w(D0, 0xFF);
    if (cc_hi()) GOTO(0x11D956);
AT(0x11D94A)
    cmp_w(D1, 0xFF);
    if (cc_ls()) GOTO(0x11D95E);
    GOTO(0x11D956);
AT(0x11D950)
    cmp_w(D0, 0xFF);
    if (cc_ls()) GOTO(0x11D95E);
    GOTO(0x11D95A);
AT(0x11D956)
    D0 = test_l(0xFFFFFFFF);
    GOTO(0x11D97C);
AT(0x11D95A)
    D0 = test_l(1);
    GOTO(0x11D97C);
AT(0x11D95E)
    D0 = test_l(0);
    GOTO(0x11D97C);
AT(0x11D964)
    set_b(D0, mem_read8(postinc(A0, 1)));
    set_b(D1, mem_read8(postinc(A1, 1)));
    cmp_b(D0, D1);
    if (cc_ne()) GOTO(0x11D972);
AT(0x11D96C)
    test_b(D0);
    if (cc_ne()) LOOP(0x11D964);
AT(0x11D970)
    D0 = test_l(0);
    GOTO(0x11D97C);
AT(0x11D972)
    if (cc_hi()) GOTO(0x11D978);
AT(0x11D974)
    D0 = test_l(0xFFFFFFFF);
    GOTO(0x11D97C);
AT(0x11D978)
    D0 = test_l((D0 & 0xFF) + 1);
AT(0x11D97C)
    movem_pop_l(A7, reglist("a0-a1"));
    RTS();
}

// ---------------------------------------------------------------------------
// strlen, strcpy, strcat and the high-bit copy
// ---------------------------------------------------------------------------

// strlen: D0 = s; four bytes per pass; keeps A0.
#define FUNC_11D982_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11D982, 2)                 /* save A0, A0 = s */ \
    ENTRY(0x11D986, 2, CHOSEN)         /* byte 1: NUL -> 0x11D996 */ \
    BLOCK(0x11D98A, 2, ESTIMATED)      /* byte 2: NUL -> 0x11D996 */ \
    BLOCK(0x11D98E, 2, ESTIMATED)      /* byte 3: NUL -> 0x11D996 */ \
    BLOCK(0x11D992, 2, ESTIMATED)      /* byte 4: not NUL -> 0x11D986 */ \
    BLOCK(0x11D996, 5, ESTIMATED)      /* D0 = A0 - s - 1, restore A0, return */
GUEST_FUNCTION(func_11d982, FUNC_11D982_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11D982_BLOCKS);
AT(0x11D982)
    push32(A0);
    A0 = D0;
AT(0x11D986)
    test_b(mem_read8(postinc(A0, 1)));
    if (cc_eq()) GOTO(0x11D996);
AT(0x11D98A)
    test_b(mem_read8(postinc(A0, 1)));
    if (cc_eq()) GOTO(0x11D996);
AT(0x11D98E)
    test_b(mem_read8(postinc(A0, 1)));
    if (cc_eq()) GOTO(0x11D996);
AT(0x11D992)
    test_b(mem_read8(postinc(A0, 1)));
    if (cc_ne()) LOOP_PASSES(0x11D986, 0x11D992, passes_before_nul(A0), [](u32 n) {
        A0 += 4 * n;
        test_b(mem_read8(A0 - 1));
    });
AT(0x11D996)
    A0 -= D0;
    D0 = sub_l(A0, 1);
    A0 = pop32();
    RTS();
}

// strcpy: D0 = destination, D1 = source; four bytes per pass. Returns the
// destination, D1 = the source just past its NUL; keeps A0, A1.
#define FUNC_11D9A0_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11D9A0, 3)                 /* save A0-A1, A0 = destination, A1 = source */ \
    ENTRY(0x11D9A8, 2, CHOSEN)         /* byte 1: NUL -> 0x11D9B8 */ \
    BLOCK(0x11D9AC, 2, ESTIMATED)      /* byte 2: NUL -> 0x11D9B8 */ \
    BLOCK(0x11D9B0, 2, ESTIMATED)      /* byte 3: NUL -> 0x11D9B8 */ \
    BLOCK(0x11D9B4, 2, ESTIMATED)      /* byte 4: not NUL -> 0x11D9A8 */ \
    BLOCK(0x11D9B8, 3, ESTIMATED)      /* D1 = A1, restore A0-A1, return */
GUEST_FUNCTION(func_11d9a0, FUNC_11D9A0_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11D9A0_BLOCKS);
AT(0x11D9A0)
    movem_push_l(A7, reglist("a0-a1"));
    A0 = D0;
    A1 = D1;
AT(0x11D9A8)
    copy_byte();
    if (cc_eq()) GOTO(0x11D9B8);
AT(0x11D9AC)
    copy_byte();
    if (cc_eq()) GOTO(0x11D9B8);
AT(0x11D9B0)
    copy_byte();
    if (cc_eq()) GOTO(0x11D9B8);
AT(0x11D9B4)
    copy_byte();
    if (cc_ne()) LOOP_PASSES(0x11D9A8, 0x11D9B4, copy_passes_before_nul(A1, A0), [](u32 n) {
        copy_up_passes(A1, A0, 1, 4 * n);
        test_b(mem_read8(A0 - 1));
    });
AT(0x11D9B8)
    D1 = A1;
    movem_pop_l(A7, reglist("a0-a1"));
    RTS();
}

// strcat: D0 = destination, D1 = source; the source from the destination's
// NUL on. Returns the destination, D1 as strcpy; keeps A0, A1.
#define FUNC_11D9BC_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11D9BC, 3)                 /* save A0-A1, A0 = destination, A1 = source */ \
    ENTRY(0x11D9C4, 2, CHOSEN)         /* not the NUL -> 0x11D9C4 */ \
    BLOCK(0x11D9C8, 1, ESTIMATED)      /* back to the NUL */ \
    ENTRY(0x11D9CA, 2, CHOSEN)         /* copy a byte; not NUL -> 0x11D9CA */ \
    BLOCK(0x11D9CE, 3, ESTIMATED)      /* D1 = A1, restore A0-A1, return */
GUEST_FUNCTION(func_11d9bc, FUNC_11D9BC_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11D9BC_BLOCKS);
AT(0x11D9BC)
    movem_push_l(A7, reglist("a0-a1"));
    A0 = D0;
    A1 = D1;
AT(0x11D9C4)
    test_b(mem_read8(postinc(A0, 1)));
    if (cc_ne()) LOOP(0x11D9C4);
AT(0x11D9C8)
    A0 -= 1;
AT(0x11D9CA)
    copy_byte();
    if (cc_ne()) LOOP(0x11D9CA);
AT(0x11D9CE)
    D1 = A1;
    movem_pop_l(A7, reglist("a0-a1"));
    RTS();
}

// High-bit copy: D0 = destination, D1 = source: bytes up to and including
// the first with bit 7 set (a NUL does not stop it), that bit cleared, a NUL
// after it. Returns the destination, D1 as strcpy.
#define FUNC_11D9DA_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11D9DA, 3)                 /* save A0-A1, A0 = destination, A1 = source */ \
    ENTRY(0x11D9E2, 2, CHOSEN)         /* copy a byte; bit 7 clear -> 0x11D9E2 */ \
    BLOCK(0x11D9E6, 5, ESTIMATED)      /* NUL after it, clear bit 7, D1 = A1, restore, return */
GUEST_FUNCTION(func_11d9da, FUNC_11D9DA_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11D9DA_BLOCKS);
AT(0x11D9DA)
    movem_push_l(A7, reglist("a0-a1"));
    A0 = D0;
    A1 = D1;
AT(0x11D9E2)
    copy_byte();
    if (cc_pl()) LOOP(0x11D9E2);
AT(0x11D9E6)
    mem_write8(A0, 0);
    mem_write8(A0 - 1, mem_read8(A0 - 1) & 0x7F);
    D1 = A1;
    movem_pop_l(A7, reglist("a0-a1"));
    RTS();
}

// ---------------------------------------------------------------------------
// The counted forms: D0 = destination or s1, D1 = source or s2, stack: n
// (signed; n <= 0 does nothing). D2 counts.
// ---------------------------------------------------------------------------

// strncpy: at most n bytes, stopping after a copied NUL, then NULs up to n.
#define FUNC_11D9F0_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11D9F0, 6)                 /* frame, save D2/A0-A1, A0, A1, D2 = n; -> 0x11DA08 */ \
    ENTRY(0x11DA02, 3, CHOSEN)         /* count, copy a byte; NUL -> 0x11DA12 */ \
    BLOCK(0x11DA08, 3, ESTIMATED)      /* count left -> 0x11DA02; -> 0x11DA12 */ \
    ENTRY(0x11DA0E, 2, CHOSEN)         /* store a NUL, count */ \
    BLOCK(0x11DA12, 2, ESTIMATED)      /* count left -> 0x11DA0E */ \
    BLOCK(0x11DA16, 3, ESTIMATED)      /* restore D2/A0-A1, unlink, return */
GUEST_FUNCTION(func_11d9f0, FUNC_11D9F0_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11D9F0_BLOCKS);
AT(0x11D9F0)
    library_enter(reglist("d2/a0-a1"));
    A0 = D0;
    A1 = D1;
    D2 = mem_read32(A5 + 8);
    GOTO(0x11DA08);
AT(0x11DA02)
    D2 = sub_l(D2, 1);
    copy_byte();
    if (cc_eq()) GOTO(0x11DA12);
AT(0x11DA08)
    test_l(D2);
    if (cc_gt()) LOOP(0x11DA02);
    GOTO(0x11DA12);
AT(0x11DA0E)
    mem_write8(postinc(A0, 1), 0);
    D2 = sub_l(D2, 1);
AT(0x11DA12)
    test_l(D2);
    if (cc_gt()) LOOP(0x11DA0E);
AT(0x11DA16)
    return library_leave(reglist("d2/a0-a1"));
}

// strncmp: at the first difference within n positions, the s1 byte minus
// the s2 byte, both sign-extended, in D0 and D1; else 0.
#define FUNC_11DA1E_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11DA1E, 6)                 /* frame, save D2/A0-A1, A0, A1, D2 = n; -> 0x11DA3E */ \
    ENTRY(0x11DA30, 4, CHOSEN)         /* next bytes; differ -> 0x11DA46 */ \
    BLOCK(0x11DA38, 2, ESTIMATED)      /* NUL -> 0x11DA42 */ \
    BLOCK(0x11DA3C, 1, ESTIMATED)      /* count */ \
    BLOCK(0x11DA3E, 2, ESTIMATED)      /* count left -> 0x11DA30 */ \
    BLOCK(0x11DA42, 2, ESTIMATED)      /* D0 = 0; -> out */ \
    BLOCK(0x11DA46, 6, ESTIMATED)      /* D0 = D1 = s1 byte - s2 byte, sign-extended */ \
    BLOCK(0x11DA54, 3, ESTIMATED)      /* restore D2/A0-A1, unlink, return */
GUEST_FUNCTION(func_11da1e, FUNC_11DA1E_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11DA1E_BLOCKS);
AT(0x11DA1E)
    library_enter(reglist("d2/a0-a1"));
    A0 = D0;
    A1 = D1;
    D2 = mem_read32(A5 + 8);
    GOTO(0x11DA3E);
AT(0x11DA30)
    set_b(D0, mem_read8(postinc(A0, 1)));
    set_b(D1, mem_read8(postinc(A1, 1)));
    cmp_b(D0, D1);
    if (cc_ne()) GOTO(0x11DA46);
AT(0x11DA38)
    test_b(D0);
    if (cc_eq()) GOTO(0x11DA42);
AT(0x11DA3C)
    D2 = sub_l(D2, 1);
AT(0x11DA3E)
    test_l(D2);
    if (cc_gt()) LOOP(0x11DA30);
AT(0x11DA42)
    D0 = test_l(0);
    GOTO(0x11DA54);
AT(0x11DA46)
    ext_w(D0);
    ext_l(D0);
    ext_w(D1);
    ext_l(D1);
    D0 = sub_l(D0, D1);
    D1 = test_l(D0);
AT(0x11DA54)
    return library_leave(reglist("d2/a0-a1"));
}

// strncat: from the destination's NUL, at most n source bytes, stopping
// after a copied NUL; a NUL at the end when the count ran out first.
#define FUNC_11DA60_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11DA60, 6)                 /* frame, save D2/A0-A1, A0, A1, D2 = n */ \
    ENTRY(0x11DA70, 2, CHOSEN)         /* not the NUL -> 0x11DA70 */ \
    BLOCK(0x11DA74, 2, ESTIMATED)      /* back to the NUL; -> 0x11DA7E */ \
    ENTRY(0x11DA78, 2, CHOSEN)         /* copy a byte; NUL -> 0x11DA84 */ \
    BLOCK(0x11DA7C, 1, ESTIMATED)      /* count */ \
    BLOCK(0x11DA7E, 2, ESTIMATED)      /* count left -> 0x11DA78 */ \
    BLOCK(0x11DA82, 1, ESTIMATED)      /* store the NUL */ \
    BLOCK(0x11DA84, 3, ESTIMATED)      /* restore D2/A0-A1, unlink, return */
GUEST_FUNCTION(func_11da60, FUNC_11DA60_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11DA60_BLOCKS);
AT(0x11DA60)
    library_enter(reglist("d2/a0-a1"));
    A0 = D0;
    A1 = D1;
    D2 = mem_read32(A5 + 8);
AT(0x11DA70)
    test_b(mem_read8(postinc(A0, 1)));
    if (cc_ne()) LOOP(0x11DA70);
AT(0x11DA74)
    A0 -= 1;
    GOTO(0x11DA7E);
AT(0x11DA78)
    copy_byte();
    if (cc_eq()) GOTO(0x11DA84);
AT(0x11DA7C)
    D2 = sub_l(D2, 1);
AT(0x11DA7E)
    test_l(D2);
    if (cc_gt()) LOOP(0x11DA78);
AT(0x11DA82)
    mem_write8(A0, 0);
AT(0x11DA84)
    return library_leave(reglist("d2/a0-a1"));
}

// ---------------------------------------------------------------------------
// strchr and strrchr: D0 = s, D1 = character (low byte). Each byte is
// compared before the end test, so 0 finds the NUL. Keep A0.
// ---------------------------------------------------------------------------

#define FUNC_11DA92_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11DA92, 2)                 /* save A0, A0 = s */ \
    ENTRY(0x11DA96, 2, CHOSEN)         /* the character -> 0x11DAA2 */ \
    BLOCK(0x11DA9A, 2, ESTIMATED)      /* not the NUL -> 0x11DA96 */ \
    BLOCK(0x11DA9E, 2, ESTIMATED)      /* D0 = 0; -> 0x11DAA4 */ \
    BLOCK(0x11DAA2, 1, ESTIMATED)      /* D0 = A0 */ \
    BLOCK(0x11DAA4, 2, ESTIMATED)      /* restore A0, return */
GUEST_FUNCTION(func_11da92, FUNC_11DA92_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11DA92_BLOCKS);
AT(0x11DA92)
    push32(A0);
    A0 = D0;
AT(0x11DA96)
    cmp_b(D1, mem_read8(A0));
    if (cc_eq()) GOTO(0x11DAA2);
AT(0x11DA9A)
    test_b(mem_read8(postinc(A0, 1)));
    if (cc_ne()) LOOP(0x11DA96);
AT(0x11DA9E)
    D0 = 0;
    GOTO(0x11DAA4);
AT(0x11DAA2)
    D0 = A0;
AT(0x11DAA4)
    A0 = pop32();
    RTS();
}

#define FUNC_11DAB6_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11DAB6, 3)                 /* save A0, A0 = s, D0 = 0 */ \
    ENTRY(0x11DABC, 2, CHOSEN)         /* not the character -> 0x11DAC2 */ \
    BLOCK(0x11DAC0, 1, ESTIMATED)      /* D0 = A0 */ \
    BLOCK(0x11DAC2, 2, ESTIMATED)      /* not the NUL -> 0x11DABC */ \
    BLOCK(0x11DAC6, 2, ESTIMATED)      /* restore A0, return */
GUEST_FUNCTION(func_11dab6, FUNC_11DAB6_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11DAB6_BLOCKS);
AT(0x11DAB6)
    push32(A0);
    A0 = D0;
    D0 = 0;
AT(0x11DABC)
    cmp_b(D1, mem_read8(A0));
    if (cc_ne()) GOTO(0x11DAC2);
AT(0x11DAC0)
    D0 = A0;
AT(0x11DAC2)
    test_b(mem_read8(postinc(A0, 1)));
    if (cc_ne()) LOOP(0x11DABC);
AT(0x11DAC6)
    A0 = pop32();
    RTS();
}

// ---------------------------------------------------------------------------
// Number parsing
// ---------------------------------------------------------------------------

// atoi: D0 = s; strtol (s, 0, 10).
#define FUNC_11DADA_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11DADA, 4)                 /* push base 10, D1 = 0, call strtol */ \
    ENTRY(0x11DAE2, 2, CHOSEN)         /* drop the base, return */
GUEST_FUNCTION(func_11dada, FUNC_11DADA_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11DADA_BLOCKS);
AT(0x11DADA)
    D1 = 10;
    push32(D1);
    D1 = 0;
    CALL(func_11dafc, 0x11DAE2);
AT(0x11DAE2)
    A7 += 4;
    RTS();
}

// strtol: D0 = s, D1 = end pointer or 0, stack: base. White space and one
// sign here, then the unsigned parser; a value beyond the signed range (or
// an overflow there) saturates with errno 0x100. D2 = negative, D3 = the end
// pointer, A2 = the text.
#define FUNC_11DAFC_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11DAFC, 6)                 /* frame, save D2-D3/A2, A2 = s, D3 = end pointer, D2 = 0 */ \
    ENTRY(0x11DB0C, 4, CHOSEN)         /* not white space -> 0x11DB1E */ \
    BLOCK(0x11DB1A, 2, ESTIMATED)      /* skip it; -> 0x11DB0C */ \
    BLOCK(0x11DB1E, 2, ESTIMATED)      /* not '+' -> 0x11DB28 */ \
    BLOCK(0x11DB24, 2, ESTIMATED)      /* skip it; -> 0x11DB34 */ \
    BLOCK(0x11DB28, 2, ESTIMATED)      /* not '-' -> 0x11DB34 */ \
    BLOCK(0x11DB2E, 2, ESTIMATED)      /* skip it, D2 = 1 */ \
    BLOCK(0x11DB34, 6, ESTIMATED)      /* errno = 0, the unsigned parser */ \
    ENTRY(0x11DB46, 3, CHOSEN)         /* drop the base; errno 0x100 -> 0x11DB74 */ \
    BLOCK(0x11DB54, 2, ESTIMATED)      /* positive -> 0x11DB66 */ \
    BLOCK(0x11DB58, 2, ESTIMATED)      /* above 0x80000000 -> 0x11DB74 */ \
    BLOCK(0x11DB60, 2, ESTIMATED)      /* negate; -> out */ \
    BLOCK(0x11DB66, 2, ESTIMATED)      /* above 0x7FFFFFFF -> 0x11DB74 */ \
    BLOCK(0x11DB6A, 1, ESTIMATED)      /* -> out */ \
    BLOCK(0x11DB74, 3, ESTIMATED)      /* errno = 0x100; positive -> 0x11DB88 */ \
    BLOCK(0x11DB80, 2, ESTIMATED)      /* D0 = 0x80000000; -> out */ \
    BLOCK(0x11DB88, 1, ESTIMATED)      /* D0 = 0x7FFFFFFF */ \
    BLOCK(0x11DB96, 3, ESTIMATED)      /* restore D2-D3/A2, unlink, return */
GUEST_FUNCTION(func_11dafc, FUNC_11DAFC_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11DAFC_BLOCKS);
AT(0x11DAFC)
    library_enter(reglist("d2-d3/a2"));
    A2 = D0;
    D3 = D1;
    D2 = 0;
AT(0x11DB0C)
    set_b(D0, mem_read8(A2));
    ext_w(D0);
    ctype_test(4);  // CTYPE_SPACE
    if (cc_eq()) GOTO(0x11DB1E);
AT(0x11DB1A)
    A2 += 1;
    LOOP(0x11DB0C);
AT(0x11DB1E)
    cmp_b(D0, '+');
    if (cc_ne()) GOTO(0x11DB28);
AT(0x11DB24)
    A2 += 1;
    GOTO(0x11DB34);
AT(0x11DB28)
    cmp_b(D0, '-');
    if (cc_ne()) GOTO(0x11DB34);
AT(0x11DB2E)
    A2 += 1;
    D2 = 1;
AT(0x11DB34)
    guest_set_errno(0);
    push32(mem_read32(A5 + 8));
    D1 = D3;
    D0 = A2;
    CALL(func_11dba2, 0x11DB46);
AT(0x11DB46)
    A7 += 4;
    cmp_l(guest_errno(), 0x100);
    if (cc_eq()) GOTO(0x11DB74);
AT(0x11DB54)
    test_l(D2);
    if (cc_eq()) GOTO(0x11DB66);
AT(0x11DB58)
    cmp_l(D0, 0x80000000);
    if (cc_hi()) GOTO(0x11DB74);
AT(0x11DB60)
    D0 = neg_l(D0);
    GOTO(0x11DB96);
AT(0x11DB66)
    cmp_l(D0, 0x7FFFFFFF);
    if (cc_hi()) GOTO(0x11DB74);
AT(0x11DB6A)
    GOTO(0x11DB96);
AT(0x11DB74)
    guest_set_errno(0x100);
    test_l(D2);
    if (cc_eq()) GOTO(0x11DB88);
AT(0x11DB80)
    D0 = 0x80000000;
    GOTO(0x11DB96);
AT(0x11DB88)
    D0 = 0x7FFFFFFF;
AT(0x11DB96)
    return library_leave(reglist("d2-d3/a2"));
}

// The unsigned parser: D0 = s, D1 = end pointer or 0, stack: base (0: by
// the prefix, 0x or 0X 16, 0 8, else 10; 1 or above 35: 0). One sign is
// taken and negates the result. D2 = value, D3 = base, D4 = negative,
// D5 = digit, D6 = the end pointer, A2 = the text.
#define FUNC_11DBA2_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11DBA2, 7)                 /* frame, save D2-D6/A0/A2, A2 = s, D6 = end pointer, D3 = base, D2 = D4 = 0 */ \
    ENTRY(0x11DBB8, 4, CHOSEN)         /* not white space -> 0x11DBCA */ \
    BLOCK(0x11DBC6, 2, ESTIMATED)      /* skip it; -> 0x11DBB8 */ \
    BLOCK(0x11DBCA, 2, ESTIMATED)      /* no end pointer -> 0x11DBD2 */ \
    BLOCK(0x11DBCE, 2, ESTIMATED)      /* store the position */ \
    BLOCK(0x11DBD2, 3, ESTIMATED)      /* base 1 -> 0x11DCCA */ \
    BLOCK(0x11DBD8, 3, ESTIMATED)      /* base above 35 -> 0x11DCCA */ \
    BLOCK(0x11DBDE, 2, ESTIMATED)      /* bit 7 set -> 0x11DC3A */ \
    BLOCK(0x11DBE2, 2, ESTIMATED)      /* not '+' -> 0x11DBEC */ \
    BLOCK(0x11DBE8, 2, ESTIMATED)      /* skip it; -> 0x11DC00 */ \
    BLOCK(0x11DBEC, 2, ESTIMATED)      /* not '-' -> 0x11DBF8 */ \
    BLOCK(0x11DBF2, 3, ESTIMATED)      /* skip it, negative; -> 0x11DC00 */ \
    BLOCK(0x11DBF8, 2, ESTIMATED)      /* not '0' -> 0x11DC3A */ \
    BLOCK(0x11DC00, 3, ESTIMATED)      /* the next byte is 'x' -> 0x11DC12 */ \
    BLOCK(0x11DC0A, 2, ESTIMATED)      /* not 'X' -> 0x11DC2C */ \
    BLOCK(0x11DC12, 2, ESTIMATED)      /* base not 0 -> 0x11DC1C */ \
    BLOCK(0x11DC16, 2, ESTIMATED)      /* base 16; -> 0x11DC26 */ \
    BLOCK(0x11DC1C, 3, ESTIMATED)      /* base not 16 -> 0x11DCCA */ \
    BLOCK(0x11DC26, 2, ESTIMATED)      /* skip two; -> 0x11DC3A */ \
    BLOCK(0x11DC2C, 2, ESTIMATED)      /* base not 0 -> 0x11DC3A */ \
    BLOCK(0x11DC30, 2, ESTIMATED)      /* base 8, skip one */ \
    BLOCK(0x11DC3A, 2, ESTIMATED)      /* base not 0 -> 0x11DC44 */ \
    BLOCK(0x11DC40, 1, ESTIMATED)      /* base 10 */ \
    ENTRY(0x11DC44, 6, CHOSEN)         /* D5 = the byte; no digit -> 0x11DC62 */ \
    BLOCK(0x11DC56, 2, ESTIMATED)      /* d = byte - '0'; -> 0x11DC80 */ \
    BLOCK(0x11DC62, 3, ESTIMATED)      /* base up to 10 -> 0x11DCB2 */ \
    BLOCK(0x11DC6A, 3, ESTIMATED)      /* no letter -> 0x11DCB2 */ \
    BLOCK(0x11DC74, 2, ESTIMATED)      /* d = (byte AND 0xDF) - 55 */ \
    BLOCK(0x11DC80, 2, ESTIMATED)      /* d not below the base -> 0x11DCB2 */ \
    BLOCK(0x11DC84, 4, ESTIMATED)      /* (0xFFFFFFFF - d) / base */ \
    ENTRY(0x11DC8C, 2, CHOSEN)         /* not below the value -> 0x11DCA2 */ \
    BLOCK(0x11DC90, 3, ESTIMATED)      /* errno = 0x100, value = 0xFFFFFFFF; -> 0x11DCAE */ \
    BLOCK(0x11DCA2, 3, ESTIMATED)      /* value * base */ \
    ENTRY(0x11DCAA, 2, CHOSEN)         /* value = the product + d */ \
    BLOCK(0x11DCAE, 2, ESTIMATED)      /* next byte; -> 0x11DC44 */ \
    BLOCK(0x11DCB2, 2, ESTIMATED)      /* no end pointer -> 0x11DCBC */ \
    BLOCK(0x11DCB6, 2, ESTIMATED)      /* store the position */ \
    BLOCK(0x11DCBC, 3, ESTIMATED)      /* D0 = value; positive -> 0x11DCCC */ \
    BLOCK(0x11DCC4, 2, ESTIMATED)      /* negate; -> 0x11DCCC */ \
    BLOCK(0x11DCCA, 1, ESTIMATED)      /* D0 = 0 */ \
    BLOCK(0x11DCCC, 3, ESTIMATED)      /* restore D2-D6/A0/A2, unlink, return */
GUEST_FUNCTION(func_11dba2, FUNC_11DBA2_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11DBA2_BLOCKS);
AT(0x11DBA2)
    library_enter(reglist("d2-d6/a0/a2"));
    A2 = D0;
    D6 = D1;
    D3 = mem_read32(A5 + 8);
    D2 = 0;
    D4 = 0;
AT(0x11DBB8)
    set_b(D0, mem_read8(A2));
    ext_w(D0);
    ctype_test(4);  // CTYPE_SPACE
    if (cc_eq()) GOTO(0x11DBCA);
AT(0x11DBC6)
    A2 += 1;
    LOOP(0x11DBB8);
AT(0x11DBCA)
    test_l(D6);
    if (cc_eq()) GOTO(0x11DBD2);
AT(0x11DBCE)
    A0 = D6;
    mem_write32(A0, A2);
AT(0x11DBD2)
    D0 = 1;
    cmp_l(D0, D3);
    if (cc_eq()) GOTO(0x11DCCA);
AT(0x11DBD8)
    D0 = 35;
    cmp_l(D0, D3);
    if (cc_cs()) GOTO(0x11DCCA);
AT(0x11DBDE)
    set_b(D0, test_b(mem_read8(A2)));
    if (cc_mi()) GOTO(0x11DC3A);
AT(0x11DBE2)
    cmp_b(D0, '+');
    if (cc_ne()) GOTO(0x11DBEC);
AT(0x11DBE8)
    A2 += 1;
    GOTO(0x11DC00);
AT(0x11DBEC)
    cmp_b(D0, '-');
    if (cc_ne()) GOTO(0x11DBF8);
AT(0x11DBF2)
    A2 += 1;
    D4 = 1;
    GOTO(0x11DC00);
AT(0x11DBF8)
    cmp_b(D0, '0');
    if (cc_ne()) GOTO(0x11DC3A);
AT(0x11DC00)
    set_b(D0, mem_read8(A2 + 1));
    cmp_b(D0, 'x');
    if (cc_eq()) GOTO(0x11DC12);
AT(0x11DC0A)
    cmp_b(D0, 'X');
    if (cc_ne()) GOTO(0x11DC2C);
AT(0x11DC12)
    test_l(D3);
    if (cc_ne()) GOTO(0x11DC1C);
AT(0x11DC16)
    D3 = 16;
    GOTO(0x11DC26);
AT(0x11DC1C)
    D0 = 16;
    cmp_l(D0, D3);
    if (cc_ne()) GOTO(0x11DCCA);
AT(0x11DC26)
    A2 += 2;
    GOTO(0x11DC3A);
AT(0x11DC2C)
    test_l(D3);
    if (cc_ne()) GOTO(0x11DC3A);
AT(0x11DC30)
    D3 = 8;
    A2 += 1;
AT(0x11DC3A)
    test_l(D3);
    if (cc_ne()) GOTO(0x11DC44);
AT(0x11DC40)
    D3 = 10;
AT(0x11DC44)
    D5 = mem_read8(A2);
    D0 = D5;
    ext_w(D0);
    ctype_test(3);  // CTYPE_DIGIT
    if (cc_eq()) GOTO(0x11DC62);
AT(0x11DC56)
    D5 = sub_l(D5, '0');
    GOTO(0x11DC80);
AT(0x11DC62)
    D1 = 10;
    cmp_l(D1, D3);
    if (cc_cc()) GOTO(0x11DCB2);
AT(0x11DC6A)
    set_b(D1, test_b(mem_read8(guest_ctype_address(sext_w(D0))) & (CTYPE_UPPER | CTYPE_LOWER)));
    if (cc_eq()) GOTO(0x11DCB2);
AT(0x11DC74)
    D5 &= 0xDF;
    D5 = sub_l(D5, 55);
AT(0x11DC80)
    cmp_l(D5, D3);
    if (cc_cc()) GOTO(0x11DCB2);
AT(0x11DC84)
    D0 = 0xFFFFFFFF - D5;
    D1 = D3;
    CALL(func_11e656, 0x11DC8C);
AT(0x11DC8C)
    cmp_l(D0, D2);
    if (cc_cc()) GOTO(0x11DCA2);
AT(0x11DC90)
    guest_set_errno(0x100);
    D2 = 0xFFFFFFFF;
    GOTO(0x11DCAE);
AT(0x11DCA2)
    D0 = D2;
    D1 = D3;
    CALL(func_11e5e4, 0x11DCAA);
AT(0x11DCAA)
    D2 = D0 + D5;
AT(0x11DCAE)
    A2 += 1;
    LOOP(0x11DC44);
AT(0x11DCB2)
    test_l(D6);
    if (cc_eq()) GOTO(0x11DCBC);
AT(0x11DCB6)
    A0 = D6;
    mem_write32(A0, A2);
AT(0x11DCBC)
    D0 = test_l(D2);
    test_l(D4);
    if (cc_eq()) GOTO(0x11DCCC);
AT(0x11DCC4)
    D0 = neg_l(D0);
    GOTO(0x11DCCC);
AT(0x11DCCA)
    D0 = 0;
AT(0x11DCCC)
    return library_leave(reglist("d2-d6/a0/a2"));
}
