// The C library's buffered output streams: the GuestFile table, its set-up
// at start and on first use, putc, fwrite, the put-word routine, flushing,
// setting a buffer, fclose, ftell and the close-all that exit runs.
//
// A record reaches its path through the read and write routines whose
// addresses the set-up stores in it (line or block kind, from the path's
// device class). The path-option, close and seek bindings are called
// directly: 0x11E75E, 0x11E91E and 0x11EA6C.
#include "guest/clib/library_frame.h"
#include "guest/main_data_area.h"

namespace {

constexpr u32 READ_LINE = 0x11EA22, WRITE_LINE = 0x11EA54;   // line device routines
constexpr u32 READ_BLOCK = 0x11EA02, WRITE_BLOCK = 0x11EA3C;  // block device routines

// The record's flags word, at 12(A2).
u32 flags() { return mem_read16(A2 + GuestFile::FLAGS); }
void set_flags(u32 value) { mem_write16(A2 + GuestFile::FLAGS, value); }
// BTST of a flag bit in the word (through its byte, as the guest does).
void test_flag(u16 flag) {
    const u32 bit = __builtin_ctz(flag);
    btst(mem_read8(A2 + GuestFile::FLAGS + (bit < 8 ? 1 : 0)), bit & 7);
}
// The path number as a long: MOVEQ #0,D0; MOVE.W 14(A2),D0.
u32 path() { return mem_read16(A2 + GuestFile::PATH); }

}  // namespace

// ---------------------------------------------------------------------------
// Start-up: records 0-2 get their flags and paths; carry clear.
// ---------------------------------------------------------------------------

#define FUNC_11DD2E_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11DD2E, 7, ESTIMATED)      /* flags and paths of the three standard records, return */
GUEST_FUNCTION(func_11dd2e, FUNC_11DD2E_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11DD2E_BLOCKS);
AT(0x11DD2E)
    mem_write16(A6 + DATA_FILES + GuestFile::FLAGS, GUEST_FILE_READ | GUEST_FILE_LINE);
    mem_write16(A6 + DATA_FILES + GuestFile::PATH, 0);
    mem_write16(A6 + DATA_FILES + GUEST_FILE_SIZE + GuestFile::FLAGS, GUEST_FILE_WRITE);
    mem_write16(A6 + DATA_FILES + GUEST_FILE_SIZE + GuestFile::PATH, 1);
    mem_write16(A6 + DATA_FILES + 2 * GUEST_FILE_SIZE + GuestFile::FLAGS, GUEST_FILE_WRITE);
    mem_write16(A6 + DATA_FILES + 2 * GUEST_FILE_SIZE + GuestFile::PATH, test_w(2));
    RTS();
}

// ---------------------------------------------------------------------------
// fwrite: D0 = data, D1 = item size, stack: item count, stream. Every byte
// through putc; stops after the byte that set the stream's error flag.
// Returns the whole items written. D2 = items, D3 = size, D4 = bytes of the
// item, A2 = data, A3 = stream.
// ---------------------------------------------------------------------------

#define FUNC_11D40E_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11D40E, 7)                 /* frame, save D2-D4/A2-A3, A2, D3, A3, D2 = 0; -> 0x11D442 */ \
    ENTRY(0x11D420, 2, CHOSEN)         /* D4 = 0; -> 0x11D43C */ \
    ENTRY(0x11D424, 5, CHOSEN)         /* putc (the next byte, sign-extended) */ \
    ENTRY(0x11D430, 2, CHOSEN)         /* no error -> 0x11D43A */ \
    BLOCK(0x11D436, 2, ESTIMATED)      /* D0 = items; -> out */ \
    BLOCK(0x11D43A, 1, ESTIMATED)      /* one byte more */ \
    BLOCK(0x11D43C, 2, ESTIMATED)      /* bytes left -> 0x11D424 */ \
    BLOCK(0x11D440, 1, ESTIMATED)      /* one item more */ \
    BLOCK(0x11D442, 2, ESTIMATED)      /* items left -> 0x11D420 */ \
    BLOCK(0x11D446, 1, ESTIMATED)      /* D0 = items */ \
    BLOCK(0x11D448, 3, ESTIMATED)      /* restore D2-D4/A2-A3, unlink, return */
GUEST_FUNCTION(func_11d40e, FUNC_11D40E_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11D40E_BLOCKS);
AT(0x11D40E)
    library_enter(reglist("d2-d4/a2-a3"));
    A2 = D0;
    D3 = D1;
    A3 = mem_read32(A5 + 12);
    D2 = 0;
    GOTO(0x11D442);
AT(0x11D420)
    D4 = 0;
    GOTO(0x11D43C);
AT(0x11D424)
    D0 = sext_b(mem_read8(postinc(A2, 1)));
    D1 = A3;
    CALL(func_11d456, 0x11D430);
AT(0x11D430)
    btst(mem_read8(A3 + GuestFile::FLAGS + 1), 5);  // GUEST_FILE_ERROR
    if (cc_eq()) GOTO(0x11D43A);
AT(0x11D436)
    D0 = D2;
    GOTO(0x11D448);
AT(0x11D43A)
    D4 += 1;
AT(0x11D43C)
    cmp_l(D4, D3);
    if (cc_lt()) LOOP(0x11D424);
AT(0x11D440)
    D2 += 1;
AT(0x11D442)
    cmp_l(D2, mem_read32(A5 + 8));
    if (cc_lt()) LOOP(0x11D420);
AT(0x11D446)
    D0 = D2;
AT(0x11D448)
    return library_leave(reglist("d2-d4/a2-a3"));
}

// ---------------------------------------------------------------------------
// putc: D0 = character (a long), D1 = stream. Returns the character, or -1.
// Sets the stream up on the first write; an unbuffered stream writes the
// byte at once; a buffered one flushes when full, and a line device at CR.
// The character stays at -12(A5) (the saved D0); keeps A0 and A2.
// ---------------------------------------------------------------------------

#define FUNC_11D456_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11D456, 7)                 /* frame, save D0/A0/A2, A2 = stream; set up for writing -> 0x11D47C */ \
    BLOCK(0x11D46A, 4, ESTIMATED)      /* not writing or in error -> 0x11D4E6 */ \
    BLOCK(0x11D476, 2, ESTIMATED)      /* set-up */ \
    ENTRY(0x11D47C, 2, CHOSEN)         /* buffered -> 0x11D4A6 */ \
    BLOCK(0x11D482, 7, ESTIMATED)      /* output routine (path, the character's byte, 1) */ \
    ENTRY(0x11D498, 4, CHOSEN)         /* not -1 -> 0x11D4E0 */ \
    BLOCK(0x11D4A0, 2, ESTIMATED)      /* error flag; -> 0x11D4E6 */ \
    ENTRY(0x11D4A6, 2, CHOSEN)         /* in write state -> 0x11D4B4 */ \
    BLOCK(0x11D4AE, 2, ESTIMATED)      /* internal flush */ \
    ENTRY(0x11D4B4, 5, CHOSEN)         /* store the byte at next; buffer full -> 0x11D4D6 */ \
    BLOCK(0x11D4C6, 2, ESTIMATED)      /* block device -> 0x11D4E0 */ \
    BLOCK(0x11D4CE, 3, ESTIMATED)      /* not CR -> 0x11D4E0 */ \
    BLOCK(0x11D4D6, 2, ESTIMATED)      /* internal flush */ \
    ENTRY(0x11D4DC, 2, CHOSEN)         /* failed -> 0x11D4E6 */ \
    BLOCK(0x11D4E0, 2, ESTIMATED)      /* D0 = the character; -> out */ \
    BLOCK(0x11D4E6, 1, ESTIMATED)      /* D0 = -1 */ \
    BLOCK(0x11D4E8, 3, ESTIMATED)      /* restore A0/A2, unlink, return */
GUEST_FUNCTION(func_11d456, FUNC_11D456_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11D456_BLOCKS);
AT(0x11D456)
    library_enter(reglist("d0/a0/a2"));
    A2 = D1;
    D1 = flags() & 0x8022;
    cmp_w(D1, 0x8002);
    if (cc_eq()) GOTO(0x11D47C);
AT(0x11D46A)
    D1 = flags() & 0x22;
    cmp_w(D1, 0x02);
    if (cc_ne()) GOTO(0x11D4E6);
AT(0x11D476)
    D0 = A2;
    CALL(func_11d6b4, 0x11D47C);
AT(0x11D47C)
    test_flag(GUEST_FILE_UNBUFFERED);
    if (cc_eq()) GOTO(0x11D4A6);
AT(0x11D482)
    push32(1);
    A0 = A5 - 9;  // the low byte of the saved character
    D1 = A0;
    D0 = path();
    A0 = mem_read32(A2 + GuestFile::OUTPUT);
    CALL_PTR(A0, 0x11D498);
AT(0x11D498)
    A7 += 4;
    D1 = 0xFFFFFFFF;
    cmp_l(D1, D0);
    if (cc_ne()) GOTO(0x11D4E0);
AT(0x11D4A0)
    set_flags(flags() | GUEST_FILE_ERROR);
    GOTO(0x11D4E6);
AT(0x11D4A6)
    test_flag(GUEST_FILE_WRITING);
    if (cc_ne()) GOTO(0x11D4B4);
AT(0x11D4AE)
    D0 = A2;
    CALL(func_11d60e, 0x11D4B4);
AT(0x11D4B4)
    A0 = mem_read32(A2 + GuestFile::NEXT);
    mem_write8(postinc(A0, 1), mem_read8(A5 - 9));
    mem_write32(A2 + GuestFile::NEXT, A0);
    cmp_l(A0, mem_read32(A2 + GuestFile::END));
    if (cc_cc()) GOTO(0x11D4D6);
AT(0x11D4C6)
    test_flag(GUEST_FILE_BLOCK);
    if (cc_ne()) GOTO(0x11D4E0);
AT(0x11D4CE)
    D0 = 13;
    cmp_l(D0, mem_read32(A5 - 12));
    if (cc_ne()) GOTO(0x11D4E0);
AT(0x11D4D6)
    D0 = A2;
    CALL(func_11d60e, 0x11D4DC);
AT(0x11D4DC)
    test_l(D0);
    if (cc_ne()) GOTO(0x11D4E6);
AT(0x11D4E0)
    D0 = mem_read32(A5 - 12);
    GOTO(0x11D4E8);
AT(0x11D4E6)
    D0 = 0xFFFFFFFF;
AT(0x11D4E8)
    return library_leave(reglist("a0/a2"));
}

// ---------------------------------------------------------------------------
// Put word: D0 = value, D1 = stream; the low 16 bits, high byte first.
// Returns the second putc's result. The arguments stay at -8(A5), -4(A5).
// ---------------------------------------------------------------------------

#define FUNC_11D500_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11D500, 5)                 /* frame, save D0-D1, putc (high byte) */ \
    ENTRY(0x11D510, 4, CHOSEN)         /* putc (low byte) */ \
    ENTRY(0x11D51E, 2, CHOSEN)         /* unlink, return */
GUEST_FUNCTION(func_11d500, FUNC_11D500_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11D500_BLOCKS);
AT(0x11D500)
    library_enter(reglist("d0-d1"));
    D0 = (D0 >> 8) & 0xFF;
    CALL(func_11d456, 0x11D510);
AT(0x11D510)
    D0 = mem_read32(A5 - 8) & 0xFF;
    D1 = mem_read32(A5 - 4);
    CALL(func_11d456, 0x11D51E);
AT(0x11D51E)
    unlk(A5);
    RTS();
}

// ---------------------------------------------------------------------------
// Close all: fclose on each of the 32 records in table order. D1 comes back
// as it was: exit keeps the status there across this call.
// ---------------------------------------------------------------------------

#define FUNC_11D528_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11D528, 5)                 /* frame, save D1-D2/A2, A2 = the table, D2 = 31 */ \
    ENTRY(0x11D536, 2, CHOSEN)         /* fclose (A2) */ \
    ENTRY(0x11D53A, 2, CHOSEN)         /* next record; count down -> 0x11D536 */ \
    BLOCK(0x11D542, 3, ESTIMATED)      /* restore D1-D2/A2, unlink, return */
GUEST_FUNCTION(func_11d528, FUNC_11D528_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11D528_BLOCKS);
AT(0x11D528)
    library_enter(reglist("d1-d2/a2"));
    A2 = A6 + DATA_FILES;
    D2 = GUEST_FILE_COUNT - 1;
AT(0x11D536)
    D0 = A2;
    CALL(func_11d552, 0x11D53A);
AT(0x11D53A)
    A2 += GUEST_FILE_SIZE;
    if (dbra(D2)) LOOP(0x11D536);
AT(0x11D542)
    return library_leave(reglist("d1-d2/a2"));
}

// ---------------------------------------------------------------------------
// fclose: D0 = stream. Flushes a set-up writing stream, closes the path
// (when set up, or when the flags are not 0), frees a library buffer and
// clears the record but for its path and one-byte buffer. Returns 0, or -1
// for a null stream or a failed flush (the record is closed all the same).
// D2 = result, A2 = stream.
// ---------------------------------------------------------------------------

#define FUNC_11D552_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11D552, 6)                 /* frame, save D2/A2, A2 = stream, D2 = 0; not null -> 0x11D566 */ \
    BLOCK(0x11D560, 2, ESTIMATED)      /* D0 = -1; -> out */ \
    BLOCK(0x11D566, 2, ESTIMATED)      /* set up -> 0x11D572 */ \
    BLOCK(0x11D56A, 3, ESTIMATED)      /* flags 0 -> 0x11D58A; -> 0x11D580 */ \
    BLOCK(0x11D572, 2, ESTIMATED)      /* not writing -> 0x11D580 */ \
    BLOCK(0x11D578, 2, ESTIMATED)      /* fflush */ \
    ENTRY(0x11D57E, 1, CHOSEN)         /* D2 = its result */ \
    BLOCK(0x11D580, 3, ESTIMATED)      /* close the path */ \
    ENTRY(0x11D58A, 2, CHOSEN)         /* buffer not the library's -> 0x11D59A */ \
    BLOCK(0x11D592, 2, ESTIMATED)      /* free the buffer */ \
    ENTRY(0x11D59A, 8, CHOSEN)         /* clear the record, D0 = result */ \
    BLOCK(0x11D5BA, 3, ESTIMATED)      /* restore D2/A2, unlink, return */
GUEST_FUNCTION(func_11d552, FUNC_11D552_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11D552_BLOCKS);
AT(0x11D552)
    library_enter(reglist("d2/a2"));
    A2 = D0;
    D2 = 0;
    test_l(D0);
    if (cc_ne()) GOTO(0x11D566);
AT(0x11D560)
    D0 = 0xFFFFFFFF;
    GOTO(0x11D5BA);
AT(0x11D566)
    test_w(flags());
    if (cc_mi()) GOTO(0x11D572);
AT(0x11D56A)
    if (cc_eq()) GOTO(0x11D58A);
    GOTO(0x11D580);
AT(0x11D572)
    test_flag(GUEST_FILE_WRITE);
    if (cc_eq()) GOTO(0x11D580);
AT(0x11D578)
    D0 = A2;
    CALL(func_11d5d0, 0x11D57E);
AT(0x11D57E)
    D2 = D0;
AT(0x11D580)
    D0 = path();
    CALL(func_11e91e, 0x11D58A);  // I$Close
AT(0x11D58A)
    test_flag(GUEST_FILE_OWNED);
    if (cc_eq()) GOTO(0x11D59A);
AT(0x11D592)
    D0 = mem_read32(A2 + GuestFile::BASE);
    CALL(func_11e12e, 0x11D59A);
AT(0x11D59A)
    mem_write32(A2 + GuestFile::NEXT, 0);
    mem_write32(A2 + GuestFile::BASE, 0);
    mem_write32(A2 + GuestFile::END, 0);
    set_flags(0);
    mem_write16(A2 + GuestFile::SIZE, 0);
    mem_write32(A2 + GuestFile::INPUT, 0);
    mem_write32(A2 + GuestFile::OUTPUT, 0);
    D0 = D2;
AT(0x11D5BA)
    return library_leave(reglist("d2/a2"));
}

// ---------------------------------------------------------------------------
// fflush: D0 = stream. -1 for a null stream or one not open for writing (or
// in error); sets the stream up when needed; the internal flush's result.
// ---------------------------------------------------------------------------

#define FUNC_11D5D0_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11D5D0, 5)                 /* frame, save A2, A2 = stream; null -> 0x11D5FC */ \
    BLOCK(0x11D5DE, 4, ESTIMATED)      /* not writing or in error -> 0x11D5FC */ \
    BLOCK(0x11D5E8, 2, ESTIMATED)      /* set up -> 0x11D5F4 */ \
    BLOCK(0x11D5EE, 2, ESTIMATED)      /* set-up */ \
    ENTRY(0x11D5F4, 2, CHOSEN)         /* internal flush */ \
    ENTRY(0x11D5FA, 1, CHOSEN)         /* -> out */ \
    BLOCK(0x11D5FC, 1, ESTIMATED)      /* D0 = -1 */ \
    BLOCK(0x11D5FE, 3, ESTIMATED)      /* restore A2, unlink, return */
GUEST_FUNCTION(func_11d5d0, FUNC_11D5D0_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11D5D0_BLOCKS);
AT(0x11D5D0)
    library_enter(reglist("a2"));
    A2 = D0;
    test_l(D0);
    if (cc_eq()) GOTO(0x11D5FC);
AT(0x11D5DE)
    D1 = flags() & 0x22;
    cmp_w(D1, 0x02);
    if (cc_ne()) GOTO(0x11D5FC);
AT(0x11D5E8)
    test_w(flags());
    if (cc_mi()) GOTO(0x11D5F4);
AT(0x11D5EE)
    D0 = A2;
    CALL(func_11d6b4, 0x11D5F4);
AT(0x11D5F4)
    D0 = A2;
    CALL(func_11d60e, 0x11D5FA);
AT(0x11D5FA)
    GOTO(0x11D5FE);
AT(0x11D5FC)
    D0 = 0xFFFFFFFF;
AT(0x11D5FE)
    return library_leave(reglist("a2"));
}

// ---------------------------------------------------------------------------
// Internal flush: D0 = stream. Unread input moves the path back to the
// stream's position; buffered output is written (again and again until all
// is taken; a failure sets the error flag and drops it); then the buffer is
// empty in write state. Returns 0 or -1. D2 = bytes left, A2 = stream.
// ---------------------------------------------------------------------------

#define FUNC_11D60E_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11D60E, 5)                 /* frame, save D2/A0/A2, A2 = stream; write state -> 0x11D63C */ \
    BLOCK(0x11D620, 3, ESTIMATED)      /* no unread input -> 0x11D63C */ \
    BLOCK(0x11D628, 2, ESTIMATED)      /* ftell */ \
    ENTRY(0x11D62E, 5, CHOSEN)         /* lseek (path, it, 0) */ \
    ENTRY(0x11D63A, 1, CHOSEN)         /* drop the argument */ \
    BLOCK(0x11D63C, 3, ESTIMATED)      /* D2 = next - base; 0 -> 0x11D694 */ \
    BLOCK(0x11D642, 2, ESTIMATED)      /* not in write state -> 0x11D694 */ \
    BLOCK(0x11D648, 2, ESTIMATED)      /* next = base; -> 0x11D68C */ \
    ENTRY(0x11D64C, 6, CHOSEN)         /* output routine (path, next, D2) */ \
    ENTRY(0x11D660, 4, CHOSEN)         /* drop the count; not -1 -> 0x11D686 */ \
    BLOCK(0x11D668, 4, ESTIMATED)      /* error flag, next = base, D0 = -1; -> out */ \
    BLOCK(0x11D686, 2, ESTIMATED)      /* D2 -= written, next += written */ \
    BLOCK(0x11D68C, 2, ESTIMATED)      /* bytes left -> 0x11D64C */ \
    BLOCK(0x11D694, 8, ESTIMATED)      /* write state, next = base, end = base + size, D0 = 0 */ \
    BLOCK(0x11D6AE, 3, ESTIMATED)      /* restore D2/A0/A2, unlink, return */
GUEST_FUNCTION(func_11d60e, FUNC_11D60E_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11D60E_BLOCKS);
AT(0x11D60E)
    library_enter(reglist("d2/a0/a2"));
    A2 = D0;
    test_flag(GUEST_FILE_WRITING);
    if (cc_ne()) GOTO(0x11D63C);
AT(0x11D620)
    D0 = mem_read32(A2 + GuestFile::NEXT);
    cmp_l(D0, mem_read32(A2 + GuestFile::END));
    if (cc_eq()) GOTO(0x11D63C);
AT(0x11D628)
    D0 = A2;
    CALL(func_11d80a, 0x11D62E);
AT(0x11D62E)
    push32(0);
    D1 = D0;
    D0 = path();
    CALL(func_11ea6c, 0x11D63A);  // lseek
AT(0x11D63A)
    A7 += 4;
AT(0x11D63C)
    D2 = sub_l(mem_read32(A2 + GuestFile::NEXT), mem_read32(A2 + GuestFile::BASE));
    if (cc_eq()) GOTO(0x11D694);
AT(0x11D642)
    test_flag(GUEST_FILE_WRITING);
    if (cc_eq()) GOTO(0x11D694);
AT(0x11D648)
    mem_write32(A2 + GuestFile::NEXT, mem_read32(A2 + GuestFile::BASE));
    GOTO(0x11D68C);
AT(0x11D64C)
    push32(D2);
    D1 = mem_read32(A2 + GuestFile::NEXT);
    D0 = path();
    A0 = mem_read32(A2 + GuestFile::OUTPUT);
    CALL_PTR(A0, 0x11D660);
AT(0x11D660)
    A7 += 4;
    D1 = 0xFFFFFFFF;
    cmp_l(D1, D0);
    if (cc_ne()) GOTO(0x11D686);
AT(0x11D668)
    set_flags(flags() | GUEST_FILE_ERROR);
    mem_write32(A2 + GuestFile::NEXT, mem_read32(A2 + GuestFile::BASE));
    D0 = 0xFFFFFFFF;
    GOTO(0x11D6AE);
AT(0x11D686)
    D2 -= D0;
    mem_write32(A2 + GuestFile::NEXT, mem_read32(A2 + GuestFile::NEXT) + D0);
AT(0x11D68C)
    test_l(D2);
    if (cc_gt()) LOOP(0x11D64C);
AT(0x11D694)
    set_flags(flags() | GUEST_FILE_WRITING);
    D1 = mem_read32(A2 + GuestFile::BASE);
    mem_write32(A2 + GuestFile::NEXT, D1);
    D0 = mem_read16(A2 + GuestFile::SIZE) + D1;
    mem_write32(A2 + GuestFile::END, D0);
    D0 = 0;
AT(0x11D6AE)
    return library_leave(reglist("d2/a0/a2"));
}

// ---------------------------------------------------------------------------
// Set-up on first use: D0 = stream. The device kind from the path's class
// (0 or 2 line, else block) unless already known; the routines of that
// kind; a buffer size (256 line, 512 block) when none; and, when there is
// no buffer yet, one from malloc (or the one-byte buffer of an unbuffered
// stream, or when malloc fails), which the library then owns. The options
// are read into 128 bytes at -128(A5).
// ---------------------------------------------------------------------------

#define FUNC_11D6B4_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11D6B4, 5)                 /* frame, save A2, A2 = stream; kind known -> 0x11D6EE */ \
    BLOCK(0x11D6C8, 4, ESTIMATED)      /* path options into the frame */ \
    ENTRY(0x11D6D6, 2, CHOSEN)         /* class 0 -> 0x11D6E2 */ \
    BLOCK(0x11D6DC, 2, ESTIMATED)      /* class not 2 -> 0x11D6E8 */ \
    BLOCK(0x11D6E2, 2, ESTIMATED)      /* line device; -> 0x11D6EE */ \
    BLOCK(0x11D6E8, 1, ESTIMATED)      /* block device */ \
    BLOCK(0x11D6EE, 3, ESTIMATED)      /* set up; block device -> 0x11D704 */ \
    BLOCK(0x11D6FA, 3, ESTIMATED)      /* line routines; -> 0x11D714 */ \
    BLOCK(0x11D704, 2, ESTIMATED)      /* block routines */ \
    BLOCK(0x11D714, 2, ESTIMATED)      /* size set -> 0x11D730 */ \
    BLOCK(0x11D71A, 2, ESTIMATED)      /* line device -> 0x11D728 */ \
    BLOCK(0x11D720, 2, ESTIMATED)      /* size 512; -> 0x11D730 */ \
    BLOCK(0x11D728, 1, ESTIMATED)      /* size 256 */ \
    BLOCK(0x11D730, 2, ESTIMATED)      /* buffer set -> out */ \
    BLOCK(0x11D736, 2, ESTIMATED)      /* buffered -> 0x11D740 */ \
    BLOCK(0x11D73C, 2, ESTIMATED)      /* D0 = 0; -> 0x11D74C */ \
    BLOCK(0x11D740, 3, ESTIMATED)      /* malloc (size) */ \
    ENTRY(0x11D74C, 3, CHOSEN)         /* set buffer (stream, D0) */ \
    ENTRY(0x11D754, 2, CHOSEN)         /* no buffer assigned -> out */ \
    BLOCK(0x11D75A, 1, ESTIMATED)      /* the library owns it */ \
    BLOCK(0x11D760, 3, ESTIMATED)      /* restore A2, unlink, return */
GUEST_FUNCTION(func_11d6b4, FUNC_11D6B4_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11D6B4_BLOCKS);
AT(0x11D6B4)
    library_enter(reglist("a2"), 128);
    A2 = D0;
    set_b(D0, test_b(flags() & (GUEST_FILE_LINE | GUEST_FILE_BLOCK)));
    if (cc_ne()) GOTO(0x11D6EE);
AT(0x11D6C8)
    D1 = A5 - 128;
    D0 = path();
    CALL(func_11e75e, 0x11D6D6);  // I$GetStt SS_Opt
AT(0x11D6D6)
    set_b(D0, test_b(mem_read8(A5 - 128)));
    if (cc_eq()) GOTO(0x11D6E2);
AT(0x11D6DC)
    cmp_b(D0, 2);
    if (cc_ne()) GOTO(0x11D6E8);
AT(0x11D6E2)
    set_flags(flags() | GUEST_FILE_LINE);
    GOTO(0x11D6EE);
AT(0x11D6E8)
    set_flags(flags() | GUEST_FILE_BLOCK);
AT(0x11D6EE)
    set_flags(flags() | GUEST_FILE_SET_UP);
    test_flag(GUEST_FILE_BLOCK);
    if (cc_ne()) GOTO(0x11D704);
AT(0x11D6FA)
    mem_write32(A2 + GuestFile::INPUT, READ_LINE);
    mem_write32(A2 + GuestFile::OUTPUT, WRITE_LINE);
    GOTO(0x11D714);
AT(0x11D704)
    mem_write32(A2 + GuestFile::INPUT, READ_BLOCK);
    mem_write32(A2 + GuestFile::OUTPUT, WRITE_BLOCK);
AT(0x11D714)
    test_w(mem_read16(A2 + GuestFile::SIZE));
    if (cc_ne()) GOTO(0x11D730);
AT(0x11D71A)
    test_flag(GUEST_FILE_BLOCK);
    if (cc_eq()) GOTO(0x11D728);
AT(0x11D720)
    mem_write16(A2 + GuestFile::SIZE, 512);
    GOTO(0x11D730);
AT(0x11D728)
    mem_write16(A2 + GuestFile::SIZE, 256);
AT(0x11D730)
    test_l(mem_read32(A2 + GuestFile::BASE));
    if (cc_ne()) GOTO(0x11D760);
AT(0x11D736)
    test_flag(GUEST_FILE_UNBUFFERED);
    if (cc_eq()) GOTO(0x11D740);
AT(0x11D73C)
    D0 = 0;
    GOTO(0x11D74C);
AT(0x11D740)
    D0 = mem_read16(A2 + GuestFile::SIZE);
    CALL(func_11deec, 0x11D74C);
AT(0x11D74C)
    D1 = D0;
    D0 = A2;
    CALL(func_11d782, 0x11D754);
AT(0x11D754)
    test_flag(GUEST_FILE_ASSIGNED);
    if (cc_eq()) GOTO(0x11D760);
AT(0x11D75A)
    set_flags(flags() | GUEST_FILE_OWNED);
AT(0x11D760)
    return library_leave(reglist("a2"), 128);
}

// ---------------------------------------------------------------------------
// Set buffer: D0 = stream, D1 = buffer or 0 (the record's one-byte buffer,
// unbuffered). Flushes output, frees a library buffer, and leaves the new
// buffer empty (next = end). Returns the end. D2 = buffer, A2 = stream.
// ---------------------------------------------------------------------------

#define FUNC_11D782_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11D782, 6)                 /* frame, save D2/A2, A2, D2; not in write state -> 0x11D79A */ \
    BLOCK(0x11D794, 2, ESTIMATED)      /* fflush */ \
    ENTRY(0x11D79A, 2, CHOSEN)         /* buffer not the library's -> 0x11D7AE */ \
    BLOCK(0x11D7A0, 2, ESTIMATED)      /* free it */ \
    ENTRY(0x11D7A8, 1, CHOSEN)         /* no longer the library's */ \
    BLOCK(0x11D7AE, 3, ESTIMATED)      /* clear write state, assigned, unbuffered; base = D2; not 0 -> 0x11D7CE */ \
    BLOCK(0x11D7B8, 6, ESTIMATED)      /* the one-byte buffer, unbuffered, size 1; -> 0x11D7EA */ \
    BLOCK(0x11D7CE, 3, ESTIMATED)      /* assigned; size set -> 0x11D7EA */ \
    BLOCK(0x11D7E0, 1, ESTIMATED)      /* size 512 */ \
    BLOCK(0x11D7EA, 5, ESTIMATED)      /* end = next = base + size, D0 = end */ \
    BLOCK(0x11D7FA, 3, ESTIMATED)      /* restore D2/A2, unlink, return */
GUEST_FUNCTION(func_11d782, FUNC_11D782_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11D782_BLOCKS);
AT(0x11D782)
    library_enter(reglist("d2/a2"));
    A2 = D0;
    D2 = D1;
    test_flag(GUEST_FILE_WRITING);
    if (cc_eq()) GOTO(0x11D79A);
AT(0x11D794)
    D0 = A2;
    CALL(func_11d5d0, 0x11D79A);
AT(0x11D79A)
    test_flag(GUEST_FILE_OWNED);
    if (cc_eq()) GOTO(0x11D7AE);
AT(0x11D7A0)
    D0 = mem_read32(A2 + GuestFile::BASE);
    CALL(func_11e12e, 0x11D7A8);
AT(0x11D7A8)
    set_flags(flags() & ~GUEST_FILE_OWNED);
AT(0x11D7AE)
    set_flags(flags() & ~(GUEST_FILE_WRITING | GUEST_FILE_ASSIGNED | GUEST_FILE_UNBUFFERED));
    mem_write32(A2 + GuestFile::BASE, test_l(D2));
    if (cc_ne()) GOTO(0x11D7CE);
AT(0x11D7B8)
    D0 = A2 + GuestFile::BYTE;
    mem_write32(A2 + GuestFile::BASE, D0);
    set_flags(flags() | GUEST_FILE_UNBUFFERED);
    mem_write16(A2 + GuestFile::SIZE, 1);
    GOTO(0x11D7EA);
AT(0x11D7CE)
    set_flags(flags() | GUEST_FILE_ASSIGNED);
    test_w(mem_read16(A2 + GuestFile::SIZE));
    if (cc_ne()) GOTO(0x11D7EA);
AT(0x11D7E0)
    mem_write16(A2 + GuestFile::SIZE, 512);
AT(0x11D7EA)
    D0 = mem_read16(A2 + GuestFile::SIZE) + mem_read32(A2 + GuestFile::BASE);
    mem_write32(A2 + GuestFile::END, D0);
    mem_write32(A2 + GuestFile::NEXT, D0);
AT(0x11D7FA)
    return library_leave(reglist("d2/a2"));
}

// ---------------------------------------------------------------------------
// ftell: D0 = stream. The path's position (lseek to the current position)
// plus the output waiting in the buffer, or less the input not yet taken.
// -1 for a null stream, one open neither way, or a path without a position.
// ---------------------------------------------------------------------------

#define FUNC_11D80A_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11D80A, 5)                 /* frame, save A2, A2 = stream; null -> 0x11D860 */ \
    BLOCK(0x11D816, 3, ESTIMATED)      /* open neither way -> 0x11D860 */ \
    BLOCK(0x11D820, 2, ESTIMATED)      /* set up -> 0x11D82C */ \
    BLOCK(0x11D826, 2, ESTIMATED)      /* set-up */ \
    ENTRY(0x11D82C, 5, CHOSEN)         /* lseek (path, 0, 1) */ \
    ENTRY(0x11D83C, 4, CHOSEN)         /* drop the argument; no position -> 0x11D860 */ \
    BLOCK(0x11D844, 2, ESTIMATED)      /* not in write state -> 0x11D856 */ \
    BLOCK(0x11D84A, 3, ESTIMATED)      /* + (next - base); -> out */ \
    BLOCK(0x11D856, 3, ESTIMATED)      /* - (end - next); -> out */ \
    BLOCK(0x11D860, 1, ESTIMATED)      /* D0 = -1 */ \
    BLOCK(0x11D862, 3, ESTIMATED)      /* restore A2, unlink, return */
GUEST_FUNCTION(func_11d80a, FUNC_11D80A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11D80A_BLOCKS);
AT(0x11D80A)
    library_enter(reglist("a2"));
    A2 = D0;
    test_l(D0);
    if (cc_eq()) GOTO(0x11D860);
AT(0x11D816)
    D0 = test_w(flags() & (GUEST_FILE_READ | GUEST_FILE_WRITE));
    if (cc_eq()) GOTO(0x11D860);
AT(0x11D820)
    test_w(flags());
    if (cc_mi()) GOTO(0x11D82C);
AT(0x11D826)
    D0 = A2;
    CALL(func_11d6b4, 0x11D82C);
AT(0x11D82C)
    push32(1);
    D1 = 0;
    D0 = path();
    CALL(func_11ea6c, 0x11D83C);  // lseek
AT(0x11D83C)
    A7 += 4;
    D1 = 0xFFFFFFFF;
    cmp_l(D1, D0);
    if (cc_eq()) GOTO(0x11D860);
AT(0x11D844)
    test_flag(GUEST_FILE_WRITING);
    if (cc_eq()) GOTO(0x11D856);
AT(0x11D84A)
    D0 = D0 + mem_read32(A2 + GuestFile::NEXT) - mem_read32(A2 + GuestFile::BASE);
    GOTO(0x11D862);
AT(0x11D856)
    D0 = D0 - mem_read32(A2 + GuestFile::END) + mem_read32(A2 + GuestFile::NEXT);
    GOTO(0x11D862);
AT(0x11D860)
    D0 = 0xFFFFFFFF;
AT(0x11D862)
    return library_leave(reglist("a2"));
}
