// The file and path I/O bindings (0x11E8EC-0x11EAB1): open, create, close,
// duplicate and delete a path, make a directory, read and write bytes or
// lines, seek. Each has the frame of binding_frame.h and leaves through the
// shared tail at 0x11F0E0 (D0 as it stands) or 0x11F0EA (0); a failure stores
// D1 in errno, so errno's high word is that of the argument loaded into D1
// (the mode, the count, argument 3), or the caller's D1 where the binding
// takes no second argument.
#include "guest/bindings/binding_frame.h"
#include "guest/bindings/binding_tails.h"

// Shared tails: blocks that functions of this file branch into, written once.

// 0x11E93C, func_11e92e: the I$MakDir trap of func_11e944 too
#define TAIL_11E93C (0x11E93C, 1, ENTRY, GIVEN, \
    TRAP0(0x85, 0x11E940);)

// 0x11E940, func_11e92e: -> 0x11F0EA
#define TAIL_11E940 (0x11E940, 1, ENTRY, GIVEN, \
    GOTO(0x11F0EA);)

// 0x11EA16, func_11ea02: not end of file -> 0x11F0E2
#define TAIL_11EA16 (0x11EA16, 2, ENTRY, GIVEN, \
    cmp_w(D1, 211);                             \
    if (cc_ne()) GOTO(0x11F0E2);)

// 0x11EA1E, func_11ea02: end of file: 0 -> 0x11F0EA
#define TAIL_11EA1E (0x11EA1E, 1, BLOCK, GIVEN, \
    GOTO(0x11F0EA);)

// 0x11EA36, func_11ea02: D0 := D1, the bytes transferred -> 0x11F0E0
#define TAIL_11EA36 (0x11EA36, 2, ENTRY, GIVEN, \
    D0 = test_l(D1);                            \
    GOTO(0x11F0E0);)

// Access test (name, mode): I$Open, then I$Close of the new path; 0 when both
// succeed. A failed close leaves the path open and fails with its error.
#define FUNC_11E8EC_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11E8EC, 5)  /* frame, A0 := name, D0.w := mode, I$Open */ \
    ENTRY(0x11E8FC, 1)  /* carry set -> 0x11F0E2 */ \
    BLOCK(0x11E900, 1)  /* I$Close of the new path */ \
    ENTRY(0x11E904, 1)  /* -> 0x11F0EA */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11F0E2, TAIL_11F0EA, TAIL_11F0EC, TAIL_11F0EE)
GUEST_FUNCTION(func_11e8ec, FUNC_11E8EC_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11E8EC_BLOCKS);
AT(0x11E8EC)
    binding_enter();
    A0 = D0;
    set_w(D0, test_w(D1));
    TRAP0(0x84, 0x11E8FC);
AT(0x11E8FC)
    if (cc_cs()) GOTO(0x11F0E2);
AT(0x11E900)
    TRAP0(0x8F, 0x11E904);
AT(0x11E904)
    GOTO(0x11F0EA);
TAIL_BLOCKS(TAIL_11F0E2, TAIL_11F0EA, TAIL_11F0EC, TAIL_11F0EE)
}

// Open (name, mode): the new path number.
#define FUNC_11E908_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11E908, 6)  /* frame, A0, D0.w, D2 := 0, I$Open */ \
    ENTRY(0x11E91A, 1)  /* -> 0x11F0E0 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
GUEST_FUNCTION(func_11e908, FUNC_11E908_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11E908_BLOCKS);
AT(0x11E908)
    binding_enter();
    A0 = D0;
    set_w(D0, test_w(D1));
    D2 = test_l(0);
    TRAP0(0x84, 0x11E91A);
AT(0x11E91A)
    GOTO(0x11F0E0);
TAIL_BLOCKS(TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
}

// Close (path): the path number comes back (D0 unchanged).
#define FUNC_11E91E_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11E91E, 3)  /* frame, I$Close */ \
    ENTRY(0x11E92A, 1)  /* -> 0x11F0E0 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
GUEST_FUNCTION(func_11e91e, FUNC_11E91E_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11E91E_BLOCKS);
AT(0x11E91E)
    binding_enter();
    TRAP0(0x8F, 0x11E92A);
AT(0x11E92A)
    GOTO(0x11F0E0);
TAIL_BLOCKS(TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
}

// Make directory (name, attributes): mode 0x82 (MOVEQ #-126), D1 the
// attributes, D2 := 0; result 0.
#define FUNC_11E92E_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11E92E, 5)  /* frame, A0, D0 := -126, D2 := 0 */ \
    TAIL_ROWS(ENTRY, BLOCK, TAIL_11E93C, TAIL_11E940) \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11F0E2, TAIL_11F0EA, TAIL_11F0EC, TAIL_11F0EE)
GUEST_FUNCTION(func_11e92e, FUNC_11E92E_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11E92E_BLOCKS);
AT(0x11E92E)
    binding_enter();
    A0 = D0;
    D0 = test_l(0xFFFFFF82u);
    D2 = test_l(0);
TAIL_BLOCKS(TAIL_11E93C, TAIL_11E940, TAIL_11F0E2, TAIL_11F0EA, TAIL_11F0EC, TAIL_11F0EE)
}

// Make directory (name, mode, attributes, size): D0 := mode, D1 := argument
// 3, D2 := argument 4, by a branch back to the trap of func_11e92e; result 0.
#define FUNC_11E944_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11E944, 7)  /* frame, A0, D0, D1, D2 -> 0x11E93C (backward) */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11E93C, TAIL_11E940, TAIL_11F0E2, TAIL_11F0EA, TAIL_11F0EC, TAIL_11F0EE)
GUEST_FUNCTION(func_11e944, FUNC_11E944_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11E944_BLOCKS);
AT(0x11E944)
    binding_enter();
    A0 = D0;
    D0 = test_l(D1);
    D1 = test_l(mem_read32(A5 + 8));
    D2 = test_l(mem_read32(A5 + 12));
    LOOP(0x11E93C);
TAIL_BLOCKS(TAIL_11E93C, TAIL_11E940, TAIL_11F0E2, TAIL_11F0EA, TAIL_11F0EC, TAIL_11F0EE)
}

// Create (name, mode, attributes, size): the new path number.
#define FUNC_11E95A_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11E95A, 7)  /* frame, A0, D0.w, D1, D2, I$Create */ \
    ENTRY(0x11E972, 1)  /* -> 0x11F0E0 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
GUEST_FUNCTION(func_11e95a, FUNC_11E95A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11E95A_BLOCKS);
AT(0x11E95A)
    binding_enter();
    A0 = D0;
    set_w(D0, test_w(D1));
    D1 = test_l(mem_read32(A5 + 8));
    D2 = test_l(mem_read32(A5 + 12));
    TRAP0(0x83, 0x11E972);
AT(0x11E972)
    GOTO(0x11F0E0);
TAIL_BLOCKS(TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
}

// Create or truncate (name, mode): I$Create with the attributes (mode AND
// 0x24) OR 3; when the file exists (error 218) and bit 15 of the mode is clear,
// I$Open with the mode AND 7 and I$SetStt SS_Size 0; a failed truncate closes
// the path and fails with the truncate's error. The frame also saves D0 (the
// name, at A5-16), which the MOVEA.L (A7)+ at 0x11E990 takes back.
#define FUNC_11E976_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11E976, 8)  /* frame with D0, A0, D0.w, D2 := 0, attributes, I$Create */ \
    ENTRY(0x11E990, 2)  /* A0 := the name again; no error -> 0x11F0E0 */ \
    BLOCK(0x11E996, 2)  /* not 218 -> 0x11F0E2 */ \
    BLOCK(0x11E99E, 2)  /* D0.w := the mode's low word; bit 15 set -> 0x11F0E2 */ \
    BLOCK(0x11E9A6, 2)  /* mode AND 7, I$Open */ \
    ENTRY(0x11E9AE, 1)  /* carry set -> 0x11F0E2 */ \
    BLOCK(0x11E9B2, 3)  /* I$SetStt SS_Size 0 */ \
    ENTRY(0x11E9BA, 1)  /* no error -> 0x11F0E0 */ \
    BLOCK(0x11E9BE, 2)  /* keep the error's low word, I$Close */ \
    ENTRY(0x11E9C4, 2)  /* the truncate's error back -> 0x11F0E2 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
GUEST_FUNCTION(func_11e976, FUNC_11E976_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11E976_BLOCKS);
AT(0x11E976)
    link(A5, 0);
    movem_push_l(A7, reglist("d0-d2/a0"));
    A0 = D0;
    set_w(D0, test_w(D1));
    D2 = test_l(0);
    set_w(D1, test_w(D1 & 0x24));
    set_w(D1, test_w(D1 | 3));
    TRAP0(0x83, 0x11E990);
AT(0x11E990)
    A0 = pop32();
    if (cc_cc()) GOTO(0x11F0E0);
AT(0x11E996)
    cmp_b(D1, 218);
    if (cc_ne()) GOTO(0x11F0E2);
AT(0x11E99E)
    set_w(D0, test_w(mem_read16(A7 + 2)));
    if (cc_mi()) GOTO(0x11F0E2);
AT(0x11E9A6)
    set_w(D0, test_w(D0 & 7));
    TRAP0(0x84, 0x11E9AE);
AT(0x11E9AE)
    if (cc_cs()) GOTO(0x11F0E2);
AT(0x11E9B2)
    D1 = test_l(2);
    D2 = test_l(0);
    TRAP0(0x8E, 0x11E9BA);
AT(0x11E9BA)
    if (cc_cc()) GOTO(0x11F0E0);
AT(0x11E9BE)
    set_w(D2, test_w(D1));
    TRAP0(0x8F, 0x11E9C4);
AT(0x11E9C4)
    set_w(D1, test_w(D2));
    GOTO(0x11F0E2);
TAIL_BLOCKS(TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
}

// Delete (name, mode); result 0.
#define FUNC_11E9CA_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11E9CA, 5)  /* frame, A0, D0.w, I$Delete */ \
    ENTRY(0x11E9DA, 1)  /* -> 0x11F0EA */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11F0E2, TAIL_11F0EA, TAIL_11F0EC, TAIL_11F0EE)
GUEST_FUNCTION(func_11e9ca, FUNC_11E9CA_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11E9CA_BLOCKS);
AT(0x11E9CA)
    binding_enter();
    A0 = D0;
    set_w(D0, test_w(D1));
    TRAP0(0x87, 0x11E9DA);
AT(0x11E9DA)
    GOTO(0x11F0EA);
TAIL_BLOCKS(TAIL_11F0E2, TAIL_11F0EA, TAIL_11F0EC, TAIL_11F0EE)
}

// Delete (name) with mode 2; result 0.
#define FUNC_11E9DE_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11E9DE, 5)  /* frame, A0, D0 := 2, I$Delete */ \
    ENTRY(0x11E9EE, 1)  /* -> 0x11F0EA */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11F0E2, TAIL_11F0EA, TAIL_11F0EC, TAIL_11F0EE)
GUEST_FUNCTION(func_11e9de, FUNC_11E9DE_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11E9DE_BLOCKS);
AT(0x11E9DE)
    binding_enter();
    A0 = D0;
    D0 = test_l(2);
    TRAP0(0x87, 0x11E9EE);
AT(0x11E9EE)
    GOTO(0x11F0EA);
TAIL_BLOCKS(TAIL_11F0E2, TAIL_11F0EA, TAIL_11F0EC, TAIL_11F0EE)
}

// Duplicate (path): the new path number.
#define FUNC_11E9F2_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11E9F2, 3)  /* frame, I$Dup */ \
    ENTRY(0x11E9FE, 1)  /* -> 0x11F0E0 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
GUEST_FUNCTION(func_11e9f2, FUNC_11E9F2_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11E9F2_BLOCKS);
AT(0x11E9F2)
    binding_enter();
    TRAP0(0x82, 0x11E9FE);
AT(0x11E9FE)
    GOTO(0x11F0E0);
TAIL_BLOCKS(TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
}

// Read (path, buffer, count): the bytes read; 0 at end of file (error 211,
// errno left alone). Also serves the result site 0x11EA36 in the code of
// func_11ea22.
#define FUNC_11EA02_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11EA02, 5)  /* frame, A0 := buffer, D1 := count, I$Read */ \
    ENTRY(0x11EA14, 1)  /* no error -> 0x11EA36 */ \
    TAIL_ROWS(ENTRY, BLOCK, TAIL_11EA16, TAIL_11EA1E, TAIL_11EA36) \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EA, TAIL_11F0EC, TAIL_11F0EE)
GUEST_FUNCTION(func_11ea02, FUNC_11EA02_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11EA02_BLOCKS);
AT(0x11EA02)
    binding_enter();
    A0 = D1;
    D1 = test_l(mem_read32(A5 + 8));
    TRAP0(0x89, 0x11EA14);
AT(0x11EA14)
    if (cc_cc()) GOTO(0x11EA36);
TAIL_BLOCKS(TAIL_11EA16, TAIL_11EA1E, TAIL_11EA36, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EA, TAIL_11F0EC, TAIL_11F0EE)
}

// Read line (path, buffer, count): as func_11ea02 with I$ReadLn; its error
// test is the one of func_11ea02, reached backwards.
#define FUNC_11EA22_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11EA22, 5)  /* frame, A0, D1, I$ReadLn */ \
    ENTRY(0x11EA34, 1)  /* carry set -> 0x11EA16 (backward) */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11EA16, TAIL_11EA1E, TAIL_11EA36, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EA, TAIL_11F0EC, TAIL_11F0EE)
GUEST_FUNCTION(func_11ea22, FUNC_11EA22_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11EA22_BLOCKS);
AT(0x11EA22)
    binding_enter();
    A0 = D1;
    D1 = test_l(mem_read32(A5 + 8));
    TRAP0(0x8B, 0x11EA34);
AT(0x11EA34)
    if (cc_cs()) LOOP(0x11EA16);
    GOTO(0x11EA36);
TAIL_BLOCKS(TAIL_11EA16, TAIL_11EA1E, TAIL_11EA36, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EA, TAIL_11F0EC, TAIL_11F0EE)
}

// Write (path, buffer, count): the bytes written (D1, by the result site
// 0x11EA36, reached backwards).
#define FUNC_11EA3C_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11EA3C, 5)  /* frame, A0, D1, I$Write */ \
    ENTRY(0x11EA4E, 1)  /* no error -> 0x11EA36 (backward) */ \
    BLOCK(0x11EA50, 1)  /* -> 0x11F0E2 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11EA36, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
GUEST_FUNCTION(func_11ea3c, FUNC_11EA3C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11EA3C_BLOCKS);
AT(0x11EA3C)
    binding_enter();
    A0 = D1;
    D1 = test_l(mem_read32(A5 + 8));
    TRAP0(0x8A, 0x11EA4E);
AT(0x11EA4E)
    if (cc_cc()) LOOP(0x11EA36);
AT(0x11EA50)
    GOTO(0x11F0E2);
TAIL_BLOCKS(TAIL_11EA36, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
}

// Write line (path, buffer, count): the bytes written (D1, by the result site
// 0x11EA36, reached backwards).
#define FUNC_11EA54_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11EA54, 5)  /* frame, A0, D1, I$WritLn */ \
    ENTRY(0x11EA66, 1)  /* no error -> 0x11EA36 (backward) */ \
    BLOCK(0x11EA68, 1)  /* -> 0x11F0E2 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11EA36, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
GUEST_FUNCTION(func_11ea54, FUNC_11EA54_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11EA54_BLOCKS);
AT(0x11EA54)
    binding_enter();
    A0 = D1;
    D1 = test_l(mem_read32(A5 + 8));
    TRAP0(0x8C, 0x11EA66);
AT(0x11EA66)
    if (cc_cc()) LOOP(0x11EA36);
AT(0x11EA68)
    GOTO(0x11F0E2);
TAIL_BLOCKS(TAIL_11EA36, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
}

// Seek (path, offset, origin): the origin is the low byte of argument 3 (0
// from the start, 1 from the position, 2 from the end, each asked with
// I$GetStt); any other origin fails with MOVEQ #-53,D1: errno 0xFFFFFFCB
// (203 in its low byte), no request made. The offset is the saved D1 at
// (A7). The result is the new position.
#define FUNC_11EA6C_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11EA6C, 4)  /* frame, the origin byte; 0 -> 0x11EAA0 */ \
    BLOCK(0x11EA7A, 2)  /* 1 -> 0x11EA96 */ \
    BLOCK(0x11EA80, 2)  /* 2 -> 0x11EA8C */ \
    BLOCK(0x11EA86, 1)  /* bad origin: D1 := -53 */ \
    ENTRY(0x11EA88, 1)  /* -> 0x11F0E2 */ \
    BLOCK(0x11EA8C, 2)  /* I$GetStt SS_Size */ \
    ENTRY(0x11EA92, 1)  /* carry set -> 0x11EA88 (backward) */ \
    BLOCK(0x11EA94, 1)  /* -> 0x11EAA2 */ \
    BLOCK(0x11EA96, 2)  /* I$GetStt SS_Pos */ \
    ENTRY(0x11EA9C, 1)  /* carry set -> 0x11EA88 (backward) */ \
    BLOCK(0x11EA9E, 1)  /* -> 0x11EAA2 */ \
    BLOCK(0x11EAA0, 1)  /* from the start: D2 := 0 */ \
    BLOCK(0x11EAA2, 3)  /* D2 += the offset, I$Seek */ \
    ENTRY(0x11EAAA, 1)  /* carry set -> 0x11EA88 (backward) */ \
    BLOCK(0x11EAAC, 2)  /* D0 := the new position -> 0x11F0E0 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
GUEST_FUNCTION(func_11ea6c, FUNC_11EA6C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11EA6C_BLOCKS);
AT(0x11EA6C)
    binding_enter();
    set_b(D1, test_b(mem_read8(A5 + 11)));
    if (cc_eq()) GOTO(0x11EAA0);
AT(0x11EA7A)
    cmp_b(D1, 1);
    if (cc_eq()) GOTO(0x11EA96);
AT(0x11EA80)
    cmp_b(D1, 2);
    if (cc_eq()) GOTO(0x11EA8C);
AT(0x11EA86)
    D1 = test_l(0xFFFFFFCBu);
AT(0x11EA88)
    GOTO(0x11F0E2);
AT(0x11EA8C)
    D1 = test_l(2);
    TRAP0(0x8D, 0x11EA92);
AT(0x11EA92)
    if (cc_cs()) LOOP(0x11EA88);
AT(0x11EA94)
    GOTO(0x11EAA2);
AT(0x11EA96)
    D1 = test_l(5);
    TRAP0(0x8D, 0x11EA9C);
AT(0x11EA9C)
    if (cc_cs()) LOOP(0x11EA88);
AT(0x11EA9E)
    GOTO(0x11EAA2);
AT(0x11EAA0)
    D2 = test_l(0);
AT(0x11EAA2)
    D2 = add_l(D2, mem_read32(A7));
    D1 = test_l(D2);
    TRAP0(0x88, 0x11EAAA);
AT(0x11EAAA)
    if (cc_cs()) LOOP(0x11EA88);
AT(0x11EAAC)
    D0 = test_l(D1);
    GOTO(0x11F0E0);
TAIL_BLOCKS(TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
}
