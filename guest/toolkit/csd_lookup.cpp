// Lookups in the csd file, CD-RTOS's list of the player's devices: one
// record a line, "type:name:attributes" and a carriage return. One lookup
// finds the k-th record of a type and returns a copy of its name, the other
// finds a record by name and returns a copy of its attributes. Both read
// line by line into CSD_LINE_BUFFER and return heap copies the caller frees.
//
// The lines come from a file, so nothing guarantees the colons and the
// carriage return the line routines search for. The lookups end each line
// read with a NUL (reading at most 255 bytes so that it fits), and every
// search stops there: a line that lacks a colon it needs does not match,
// and one that lacks its carriage return ends at its last byte.
//
// Calls: open 0x11E908, close 0x11E91E, the line read 0x11EA22, atoi
// 0x11DADA, strlen 0x11D982, strcpy 0x11D9A0, malloc 0x11DEEC and toupper.
#include "guest/main_data_area.h"

constexpr u32 CSD_READ_MAX = CSD_LINE_BUFFER_SIZE - 1;  // room for the NUL behind the bytes read
constexpr u32 CSD_OPEN_READ = 1;

// func_11be76: the address just after the first colon of the text in D0;
// 0 when the text ends first.
#define FUNC_11BE76_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11BE76, 2, ESTIMATED)  /* A0 = text; -> 0x11BE7C */ \
    ENTRY(0x11BE7A, 1, CHOSEN)     /* A0 + 1 */ \
    BLOCK(0x11BE7C, 4, CHOSEN)     /* NUL -> 0x11BE8C; no colon -> 0x11BE7A */ \
    BLOCK(0x11BE86, 3, CHOSEN)     /* D0 = A0 + 1, return */ \
    BLOCK(0x11BE8C, 2, CHOSEN)     /* D0 = 0, return */
GUEST_FUNCTION(func_11be76, FUNC_11BE76_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11BE76_BLOCKS);
AT(0x11BE76)
    A0 = D0;
    GOTO(0x11BE7C);
AT(0x11BE7A)
    A0 += 1;
AT(0x11BE7C)
    D0 = test_b(mem_read8(A0));
    if (cc_eq()) GOTO(0x11BE8C);
    cmp_b(D0, ':');
    if (cc_ne()) LOOP(0x11BE7A);
AT(0x11BE86)
    A0 += 1;
    D0 = A0;
    RTS();
AT(0x11BE8C)
    D0 = 0;
    RTS();
}

// func_11be92: the address just after the first carriage return of the
// text in D0; 0 when the text ends first. Nothing calls it.
#define FUNC_11BE92_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11BE92, 2, ESTIMATED)  /* A0 = text; -> 0x11BE98 */ \
    ENTRY(0x11BE96, 1, CHOSEN)     /* A0 + 1 */ \
    BLOCK(0x11BE98, 4, CHOSEN)     /* NUL -> 0x11BEA8; no CR -> 0x11BE96 */ \
    BLOCK(0x11BEA2, 3, CHOSEN)     /* D0 = A0 + 1, return */ \
    BLOCK(0x11BEA8, 2, CHOSEN)     /* D0 = 0, return */
GUEST_FUNCTION(func_11be92, FUNC_11BE92_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11BE92_BLOCKS);
AT(0x11BE92)
    A0 = D0;
    GOTO(0x11BE98);
AT(0x11BE96)
    A0 += 1;
AT(0x11BE98)
    D0 = test_b(mem_read8(A0));
    if (cc_eq()) GOTO(0x11BEA8);
    cmp_b(D0, 0x0D);
    if (cc_ne()) LOOP(0x11BE96);
AT(0x11BEA2)
    A0 += 1;
    D0 = A0;
    RTS();
AT(0x11BEA8)
    D0 = 0;
    RTS();
}

// func_11beae: compare two fields, each ending at its first NUL or colon,
// without regard to case (toupper). D0 = 1 when equal, else 0. A2 = a, A3
// = b, D2 = a's character in upper case.
#define FUNC_11BEAE_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11BEAE, 4, ESTIMATED)  /* frame, save D2/A2-A3, A2 = a, A3 = b */ \
    ENTRY(0x11BEBA, 4, CHOSEN)     /* a ends (NUL or colon) -> 0x11BEEE */ \
    BLOCK(0x11BEC6, 3, CHOSEN)     /* toupper(a's character): call 0x11E4A2 */ \
    ENTRY(0x11BECE, 4, CHOSEN)     /* D2 = it; toupper(b's character): call 0x11E4A2 */ \
    ENTRY(0x11BED8, 2, CHOSEN)     /* they differ -> 0x11BF00 */ \
    BLOCK(0x11BEDC, 3, CHOSEN)     /* A2 + 1, A3 + 1; -> 0x11BEBA */ \
    BLOCK(0x11BEEE, 4, CHOSEN)     /* b ends too -> 0x11BEFC, else -> 0x11BF00 */ \
    BLOCK(0x11BEFC, 2, CHOSEN)     /* D0 = 1; -> 0x11BF02 */ \
    BLOCK(0x11BF00, 1, CHOSEN)     /* D0 = 0 */ \
    BLOCK(0x11BF02, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_11beae, FUNC_11BEAE_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11BEAE_BLOCKS);
AT(0x11BEAE)
    link(A5, 0);
    movem_push_l(A7, reglist("d2/a2-a3"));
    A2 = D0;
    A3 = D1;
AT(0x11BEBA)
    set_b(D0, test_b(mem_read8(A2)));
    if (cc_eq()) GOTO(0x11BEEE);
    cmp_b(D0, ':');
    if (cc_eq()) GOTO(0x11BEEE);
AT(0x11BEC6)
    D0 = mem_read8(A2);
    CALL(func_11e4a2, 0x11BECE);
AT(0x11BECE)
    D2 = D0;
    D0 = mem_read8(A3);
    CALL(func_11e4a2, 0x11BED8);
AT(0x11BED8)
    cmp_l(D2, D0);
    if (cc_ne()) GOTO(0x11BF00);
AT(0x11BEDC)
    A2 += 1;
    A3 += 1;
    LOOP(0x11BEBA);
AT(0x11BEEE)
    set_b(D0, test_b(mem_read8(A3)));
    if (cc_eq()) GOTO(0x11BEFC);
    cmp_b(D0, ':');
    if (cc_ne()) GOTO(0x11BF00);
AT(0x11BEFC)
    D0 = 1;
    GOTO(0x11BF02);
AT(0x11BF00)
    D0 = 0;
AT(0x11BF02)
    movem_load_l(A5 - 12, reglist("d2/a2-a3"));
    unlk(A5);
    RTS();
}

// func_11bf08: a heap copy of the text in D0 (malloc of strlen + 1); -1
// when malloc gives nothing.
#define FUNC_11BF08_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11BF08, 4, ESTIMATED)  /* frame, save A2, A2 = text; strlen: call 0x11D982 */ \
    ENTRY(0x11BF12, 2, CHOSEN)     /* malloc(length + 1): call 0x11DEEC */ \
    ENTRY(0x11BF18, 2, CHOSEN)     /* a block -> 0x11BF24 */ \
    BLOCK(0x11BF1E, 2, CHOSEN)     /* D0 = -1; -> 0x11BF2A */ \
    BLOCK(0x11BF24, 2, CHOSEN)     /* strcpy(block, text): call 0x11D9A0 */ \
    ENTRY(0x11BF2A, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_11bf08, FUNC_11BF08_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11BF08_BLOCKS);
AT(0x11BF08)
    link(A5, 0);
    push32(A2);
    A2 = D0;
    CALL(func_11d982, 0x11BF12);  // strlen
AT(0x11BF12)
    D0 += 1;
    CALL(func_11deec, 0x11BF18);  // malloc
AT(0x11BF18)
    test_l(D0);
    if (cc_ne()) GOTO(0x11BF24);
AT(0x11BF1E)
    D0 = 0xFFFFFFFF;
    GOTO(0x11BF2A);
AT(0x11BF24)
    D1 = A2;
    CALL(func_11d9a0, 0x11BF2A);  // strcpy
AT(0x11BF2A)
    A2 = mem_read32(A5 - 4);
    unlk(A5);
    RTS();
}

// I$ReadLn of one line into CSD_LINE_BUFFER from the path in D5: the
// maximum pushed, D1 = the buffer, D0 = the path.
static inline void csd_read_args() {
    push32(CSD_READ_MAX);
    A0 = A6 + DATA_CSD_LINE_BUFFER;
    D1 = A0;
    D0 = D5;
}
// After the read: the maximum dropped, N and Z from the count.
static inline void csd_read_done() {
    A7 += 4;
    test_l(D0);
}
// The NUL behind the bytes read; D0 = the line.
static inline void csd_end_line() {
    A0 = A6 + DATA_CSD_LINE_BUFFER;
    mem_write8(A0 + D0, 0);
    D0 = A0;
}
// open(the csd file, read): D0 = its name, D1 = the mode.
static inline void csd_open_args() {
    D1 = CSD_OPEN_READ;
    D0 = mem_read32(A6 + DATA_CSD_FILE_NAME_PTR);
}

// func_11bf3c: lookup by type. D0 = record type, D1 = occurrence (1 =
// first); a copy of the name field of that record, 0 when the file does not
// open or no line matches, -1 when the copy cannot be made. D2 = type, D3 =
// occurrence, D4 = occurrences seen + 1, D5 = the path.
#define FUNC_11BF3C_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11BF3C, 7, ESTIMATED)  /* frame, save D2-D5, keep the arguments; open: call 0x11E908 */ \
    ENTRY(0x11BF52, 3, CHOSEN)     /* D5 = path; -1 -> 0x11BFA6 */ \
    BLOCK(0x11BF5C, 1, CHOSEN)     /* D4 = 1 */ \
    ENTRY(0x11BF5E, 5, CHOSEN)     /* read a line: call 0x11EA22 */ \
    ENTRY(0x11BF6A, 3, CHOSEN)     /* nothing read -> 0x11BFA0 */ \
    BLOCK(0x11BF70, 4, CHOSEN)     /* end the line; atoi: call 0x11DADA */ \
    ENTRY(0x11BF7A, 2, CHOSEN)     /* another type -> 0x11BF5E */ \
    BLOCK(0x11BF7E, 3, CHOSEN)     /* the name field: call 0x11C024 */ \
    ENTRY(0x11BF86, 2, CHOSEN)     /* none -> 0x11BF5E */ \
    BLOCK(0x11BF8A, 2, CHOSEN)     /* the occurrence asked for -> 0x11BF94 */ \
    BLOCK(0x11BF8E, 2, CHOSEN)     /* D4 + 1; -> 0x11BF5E */ \
    BLOCK(0x11BF94, 3, CHOSEN)     /* D2 = the field; close: call 0x11E91E */ \
    ENTRY(0x11BF9A, 2, CHOSEN)     /* copy the field: call 0x11BF08 */ \
    ENTRY(0x11BF9E, 1, CHOSEN)     /* -> 0x11BFA8 */ \
    BLOCK(0x11BFA0, 2, CHOSEN)     /* close: call 0x11E91E */ \
    ENTRY(0x11BFA6, 1, CHOSEN)     /* D0 = 0 */ \
    BLOCK(0x11BFA8, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_11bf3c, FUNC_11BF3C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11BF3C_BLOCKS);
AT(0x11BF3C)
    link(A5, 0);
    movem_push_l(A7, reglist("d2-d5"));
    D2 = D0;
    D3 = D1;
    csd_open_args();
    CALL(func_11e908, 0x11BF52);  // open
AT(0x11BF52)
    D5 = D0;
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_eq()) GOTO(0x11BFA6);
AT(0x11BF5C)
    D4 = 1;
AT(0x11BF5E)
    csd_read_args();
    CALL(func_11ea22, 0x11BF6A);  // read a line
AT(0x11BF6A)
    csd_read_done();
    if (cc_le()) GOTO(0x11BFA0);
AT(0x11BF70)
    csd_end_line();
    CALL(func_11dada, 0x11BF7A);  // atoi
AT(0x11BF7A)
    cmp_l(D0, D2);
    if (cc_ne()) LOOP(0x11BF5E);
AT(0x11BF7E)
    A0 = A6 + DATA_CSD_LINE_BUFFER;
    D0 = A0;
    CALL(func_11c024, 0x11BF86);
AT(0x11BF86)
    test_l(D0);
    if (cc_eq()) LOOP(0x11BF5E);
AT(0x11BF8A)
    cmp_l(D4, D3);
    if (cc_eq()) GOTO(0x11BF94);
AT(0x11BF8E)
    D4 += 1;
    LOOP(0x11BF5E);
AT(0x11BF94)
    D2 = D0;
    D0 = D5;
    CALL(func_11e91e, 0x11BF9A);  // close
AT(0x11BF9A)
    D0 = D2;
    CALL(func_11bf08, 0x11BF9E);
AT(0x11BF9E)
    GOTO(0x11BFA8);
AT(0x11BFA0)
    D0 = D5;
    CALL(func_11e91e, 0x11BFA6);  // close
AT(0x11BFA6)
    D0 = 0;
AT(0x11BFA8)
    movem_load_l(A5 - 16, reglist("d2-d5"));
    unlk(A5);
    RTS();
}

// func_11bfb2: lookup by name. D0 = device name (ending at NUL or colon); a
// copy of the attributes behind the name field of the first record with
// that name, without the carriage return; 0 for a name of 0, a file that
// does not open or no match; -1 when the copy cannot be made. D2 = name,
// D3 = the name field, then the attributes, D5 = the path.
#define FUNC_11BFB2_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11BFB2, 5, ESTIMATED)  /* frame, save D2-D3/D5, D2 = name; 0 -> 0x11C016 */ \
    BLOCK(0x11BFBE, 3, CHOSEN)     /* open: call 0x11E908 */ \
    ENTRY(0x11BFC6, 3, CHOSEN)     /* D5 = path; -1 -> 0x11C016 */ \
    ENTRY(0x11BFCE, 5, CHOSEN)     /* read a line: call 0x11EA22 */ \
    ENTRY(0x11BFDA, 3, CHOSEN)     /* nothing read -> 0x11C010 */ \
    BLOCK(0x11BFE0, 4, CHOSEN)     /* end the line; the name field: call 0x11BE76 */ \
    ENTRY(0x11BFE8, 2, CHOSEN)     /* D3 = it; none -> 0x11BFCE */ \
    BLOCK(0x11BFEE, 3, CHOSEN)     /* compare with the name: call 0x11BEAE */ \
    ENTRY(0x11BFF4, 2, CHOSEN)     /* differs -> 0x11BFCE */ \
    BLOCK(0x11BFF8, 2, CHOSEN)     /* the attributes: call 0x11C04C */ \
    ENTRY(0x11BFFE, 2, CHOSEN)     /* D3 = them; none -> 0x11BFCE */ \
    BLOCK(0x11C002, 2, CHOSEN)     /* close: call 0x11E91E */ \
    ENTRY(0x11C008, 2, CHOSEN)     /* copy the attributes: call 0x11BF08 */ \
    ENTRY(0x11C00E, 1, CHOSEN)     /* -> 0x11C018 */ \
    BLOCK(0x11C010, 2, CHOSEN)     /* close: call 0x11E91E */ \
    ENTRY(0x11C016, 1, CHOSEN)     /* D0 = 0 */ \
    BLOCK(0x11C018, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_11bfb2, FUNC_11BFB2_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11BFB2_BLOCKS);
AT(0x11BFB2)
    link(A5, 0);
    movem_push_l(A7, reglist("d2-d3/d5"));
    D2 = test_l(D0);
    if (cc_eq()) GOTO(0x11C016);
AT(0x11BFBE)
    csd_open_args();
    CALL(func_11e908, 0x11BFC6);  // open
AT(0x11BFC6)
    D5 = D0;
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_eq()) GOTO(0x11C016);
AT(0x11BFCE)
    csd_read_args();
    CALL(func_11ea22, 0x11BFDA);  // read a line
AT(0x11BFDA)
    csd_read_done();
    if (cc_le()) GOTO(0x11C010);
AT(0x11BFE0)
    csd_end_line();
    CALL(func_11be76, 0x11BFE8);
AT(0x11BFE8)
    D3 = test_l(D0);
    if (cc_eq()) LOOP(0x11BFCE);
AT(0x11BFEE)
    D1 = D3;
    D0 = D2;
    CALL(func_11beae, 0x11BFF4);
AT(0x11BFF4)
    test_l(D0);
    if (cc_eq()) LOOP(0x11BFCE);
AT(0x11BFF8)
    D0 = D3;
    CALL(func_11c04c, 0x11BFFE);
AT(0x11BFFE)
    D3 = test_l(D0);
    if (cc_eq()) LOOP(0x11BFCE);
AT(0x11C002)
    D0 = D5;
    CALL(func_11e91e, 0x11C008);  // close
AT(0x11C008)
    D0 = D3;
    CALL(func_11bf08, 0x11C00E);
AT(0x11C00E)
    GOTO(0x11C018);
AT(0x11C010)
    D0 = D5;
    CALL(func_11e91e, 0x11C016);  // close
AT(0x11C016)
    D0 = 0;
AT(0x11C018)
    movem_load_l(A5 - 12, reglist("d2-d3/d5"));
    unlk(A5);
    RTS();
}

// func_11c024: the second field. D0 = line; the address q after the first
// colon, with the next colon after q's first character overwritten by a
// NUL; 0 when the line lacks either colon.
#define FUNC_11C024_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11C024, 1, ESTIMATED)  /* after the first colon: call 0x11BE76 */ \
    ENTRY(0x11C028, 2, CHOSEN)     /* A0 = q; 0 -> 0x11C046 */ \
    BLOCK(0x11C02C, 2, CHOSEN)     /* the line ends at q -> 0x11C044 */ \
    BLOCK(0x11C030, 1, CHOSEN)     /* A1 = q + 1 */ \
    ENTRY(0x11C032, 4, CHOSEN)     /* NUL -> 0x11C044; colon -> 0x11C040 */ \
    BLOCK(0x11C03C, 2, CHOSEN)     /* A1 + 1; -> 0x11C032 */ \
    BLOCK(0x11C040, 2, CHOSEN)     /* NUL over the colon, return q */ \
    BLOCK(0x11C044, 1, CHOSEN)     /* D0 = 0 */ \
    BLOCK(0x11C046, 1, CHOSEN)     /* return */
GUEST_FUNCTION(func_11c024, FUNC_11C024_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11C024_BLOCKS);
AT(0x11C024)
    CALL(func_11be76, 0x11C028);
AT(0x11C028)
    A0 = D0;
    test_l(D0);
    if (cc_eq()) GOTO(0x11C046);
AT(0x11C02C)
    test_b(mem_read8(A0));
    if (cc_eq()) GOTO(0x11C044);
AT(0x11C030)
    A1 = A0 + 1;
AT(0x11C032)
    set_b(D1, test_b(mem_read8(A1)));
    if (cc_eq()) GOTO(0x11C044);
    cmp_b(D1, ':');
    if (cc_eq()) GOTO(0x11C040);
AT(0x11C03C)
    A1 += 1;
    LOOP(0x11C032);
AT(0x11C040)
    mem_write8(A1, 0);
    RTS();
AT(0x11C044)
    D0 = 0;
AT(0x11C046)
    RTS();
}

// func_11c04c: the rest of the line. D0 = line; the address q after the
// first colon, with the first carriage return from there on overwritten by
// a NUL (a line without one ends at its last byte); 0 when the line has no
// colon.
#define FUNC_11C04C_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11C04C, 1, ESTIMATED)  /* after the first colon: call 0x11BE76 */ \
    ENTRY(0x11C050, 2, CHOSEN)     /* A0 = q; 0 -> 0x11C066 */ \
    ENTRY(0x11C056, 4, CHOSEN)     /* NUL -> 0x11C066; CR -> 0x11C064 */ \
    BLOCK(0x11C060, 2, CHOSEN)     /* A0 + 1; -> 0x11C056 */ \
    BLOCK(0x11C064, 1, CHOSEN)     /* NUL over the CR */ \
    BLOCK(0x11C066, 1, CHOSEN)     /* return */
GUEST_FUNCTION(func_11c04c, FUNC_11C04C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11C04C_BLOCKS);
AT(0x11C04C)
    CALL(func_11be76, 0x11C050);
AT(0x11C050)
    A0 = D0;
    test_l(D0);
    if (cc_eq()) GOTO(0x11C066);
AT(0x11C056)
    set_b(D1, test_b(mem_read8(A0)));
    if (cc_eq()) GOTO(0x11C066);
    cmp_b(D1, 0x0D);
    if (cc_eq()) GOTO(0x11C064);
AT(0x11C060)
    A0 += 1;
    LOOP(0x11C056);
AT(0x11C064)
    mem_write8(A0, 0);
AT(0x11C066)
    RTS();
}

// func_11c076: the start of an NVRAM path text in the code area ("/nvr/c"),
// which the decoder read as instructions; it is never executed, so entering
// it is a bad entry.
#define FUNC_11C076_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11C076, 1, ESTIMATED)  /* text, not code */
GUEST_FUNCTION(func_11c076, FUNC_11C076_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11C076_BLOCKS);
AT(0x11C076)
    cpu_bad_entry(entry, 0x11C076);
}
