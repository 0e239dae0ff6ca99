// The intro player's start-up helpers: the splitter that cuts the parameter
// text into argc and argv on the stack (0xE26B0), and the set-up of the
// three standard stream records (0xE1D36). The same code as the main
// module's func_11e6da and func_11dd2e, 0x3C02A and 0x3BFF8 bytes lower.
#include "guest/modules/intro_player/intro_data_area.h"

namespace {

// The separators of the text's words.
bool is_separator(u32 c) { return c == 0 || c == ' ' || c == '\t' || c == ','; }

}  // namespace

// ---------------------------------------------------------------------------
// The splitter: A0 = the parameter text, D5 = its length, D2 = the pointers
// the caller has pushed (the start-up: 1, the module's name, above a 0).
// Each word's address is pushed (a quoted word's after its quote; its
// closing quote, or the blank, comma, TAB or CR behind a plain word, becomes
// NUL); a CR between words ends the text. At the end argv (the address of
// the pushed words) and argc are pushed, the words are put in text order
// behind the caller's, and the routine goes back by JMP (A5). D0 holds the
// byte read or the quote, D1 the argv address and then the distance between
// the two pointers being swapped.
// ---------------------------------------------------------------------------

#define FUNC_0E26B0_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E26B0, 1, ESTIMATED)      /* A5 = the return address */ \
    ENTRY(0x0E26B2, 2, CHOSEN)         /* length used up -> 0xE2704 */ \
    BLOCK(0x0E26B6, 2, ESTIMATED)      /* c; a separator -> 0xE26B2 */ \
    BLOCK(0x0E26C0, 2, ESTIMATED)      /* CR -> 0xE2704 */ \
    BLOCK(0x0E26C6, 2, ESTIMATED)      /* a word: argc + 1; not a quote -> 0xE26E0 */ \
    BLOCK(0x0E26D2, 1, ESTIMATED)      /* push A0 */ \
    ENTRY(0x0E26D4, 2, CHOSEN)         /* length used up -> 0xE2704 */ \
    BLOCK(0x0E26D8, 2, ESTIMATED)      /* not the quote -> 0xE26D4 */ \
    BLOCK(0x0E26DC, 2, ESTIMATED)      /* closing quote to NUL; -> 0xE26B2 */ \
    BLOCK(0x0E26E0, 1, ESTIMATED)      /* push A0 - 1 */ \
    ENTRY(0x0E26E4, 2, CHOSEN)         /* length used up -> 0xE2704 */ \
    BLOCK(0x0E26E8, 2, ESTIMATED)      /* NUL -> 0xE26B2 */ \
    BLOCK(0x0E26EE, 2, ESTIMATED)      /* not CR or a separator -> 0xE26E4 */ \
    BLOCK(0x0E26FA, 2, ESTIMATED)      /* cleared to NUL; -> 0xE26B2 */ \
    BLOCK(0x0E2704, 4, ESTIMATED)      /* push argv, push argc; one word -> 0xE2720 */ \
    ENTRY(0x0E2710, 2, CHOSEN)         /* A0 = the first word's place, D1 = the distance to the last */ \
    ENTRY(0x0E2716, 3, CHOSEN)         /* exchange, step in; not met -> 0xE2716 */ \
    BLOCK(0x0E2720, 1, ESTIMATED)      /* JMP (A5) */
GUEST_FUNCTION(func_0e26b0, FUNC_0E26B0_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E26B0_BLOCKS);
AT(0x0E26B0)
    A5 = pop32();
AT(0x0E26B2)
    D5 = sub_l(D5, 1);
    if (cc_mi()) GOTO(0x0E2704);
AT(0x0E26B6)
    D0 = mem_read8(postinc(A0, 1));
    if (is_separator(D0)) LOOP(0x0E26B2);
AT(0x0E26C0)
    cmp_b(D0, 13);
    if (cc_eq()) GOTO(0x0E2704);
AT(0x0E26C6)
    D2 += 1;
    if (D0 != '"' && D0 != '\'') GOTO(0x0E26E0);
AT(0x0E26D2)
    push32(A0);
AT(0x0E26D4)
    D5 = sub_l(D5, 1);
    if (cc_mi()) GOTO(0x0E2704);
AT(0x0E26D8)
    cmp_b(mem_read8(postinc(A0, 1)), D0);
    if (cc_ne()) LOOP(0x0E26D4);
AT(0x0E26DC)
    mem_write8(A0 - 1, 0);
    LOOP(0x0E26B2);
AT(0x0E26E0)
    push32(A0 - 1);
AT(0x0E26E4)
    D5 = sub_l(D5, 1);
    if (cc_mi()) GOTO(0x0E2704);
AT(0x0E26E8)
    D0 = test_b(mem_read8(postinc(A0, 1)));
    if (cc_eq()) LOOP(0x0E26B2);
AT(0x0E26EE)
    if (D0 != 13 && !is_separator(D0)) LOOP(0x0E26E4);
AT(0x0E26FA)
    mem_write8(A0 - 1, 0);
    LOOP(0x0E26B2);
AT(0x0E2704)
    D1 = A7;
    push32(D1);
    push32(D2);
    cmp_l(D2, 1);
    if (cc_le()) GOTO(0x0E2720);
AT(0x0E2710)
    A0 = D1;
    D1 = 4 * (D2 - 1);
AT(0x0E2716)
    D0 = mem_read32(A0);
    mem_write32(A0, mem_read32(A0 + D1));
    mem_write32(postinc(A0, 4) + D1, D0);
    D1 = sub_l(D1, 8);
    if (cc_gt()) LOOP(0x0E2716);
AT(0x0E2720)
    return A5;
}

// ---------------------------------------------------------------------------
// The standard streams: records 0-2 get their flags and paths (input: read
// and line device on path 0; output and error: write on paths 1 and 2).
// Changes no register; the carry comes back clear.
// ---------------------------------------------------------------------------

#define FUNC_0E1D36_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E1D36, 7, ESTIMATED)      /* flags and paths of the three standard records, return */
GUEST_FUNCTION(func_0e1d36, FUNC_0E1D36_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E1D36_BLOCKS);
AT(0x0E1D36)
    mem_write16(A6 + INTRO_STREAMS + GuestFile::FLAGS, GUEST_FILE_READ | GUEST_FILE_LINE);
    mem_write16(A6 + INTRO_STREAMS + GuestFile::PATH, 0);
    mem_write16(A6 + INTRO_STREAMS + INTRO_STREAM_SIZE + GuestFile::FLAGS, GUEST_FILE_WRITE);
    mem_write16(A6 + INTRO_STREAMS + INTRO_STREAM_SIZE + GuestFile::PATH, 1);
    mem_write16(A6 + INTRO_STREAMS + 2 * INTRO_STREAM_SIZE + GuestFile::FLAGS, GUEST_FILE_WRITE);
    mem_write16(A6 + INTRO_STREAMS + 2 * INTRO_STREAM_SIZE + GuestFile::PATH, test_w(2));
    RTS();
}
