// The intro player's OS-9 path, I/O and small service bindings
// (0xE2734-0xE29E1): open, close, create and delete paths, make a
// directory, read and write bytes or lines, seek, sleep, CRC, error
// printing, and name comparison and parsing (with a path-list scanner).
// The same code as the main module's func_11e8ec-func_11eb3a, 0x3C1B8 bytes
// lower, with the intro's errno; the access test func_0e2734 is the main
// module's func_11e8ec.
//
// Each has the frame of binding_steps.h (LINK A5,#0; MOVEM.L D1-D2/A0,-(A7))
// and leaves through the shared tail at 0xE2C74 (D0 as it stands) or
// 0xE2C7E (0), in func_0e2c54's code (intro_tails.h); a failure stores D1
// in errno, so errno's high word is that of the argument loaded into D1 (the
// mode, the count, argument 3), or the caller's D1 where the binding takes no
// second argument. The name routines save D1/A0/A1 (the scanner and the
// parse also D0) and leave through their own tail at 0xE29CC-0xE29D8, in the
// scanner's code. This system's kernel serves neither I$MakDir, F$CRC,
// F$PErr, F$CmpNam nor F$PrsNam: those bindings return -1 with 208.
#include "guest/modules/intro_player/intro_tails.h"

constexpr u16 NAME_SAVED = reglist("d1/a0-a1");
constexpr u16 SCAN_SAVED = reglist("d0-d1/a0-a1");

// Shared tails: blocks that functions of this file branch into, written once.

// 0x0E2784, func_0e2776: the I$MakDir trap of func_0e278c too
#define TAIL_0E2784 (0x0E2784, 1, ENTRY, GIVEN, \
    TRAP0(0x85, 0x0E2788);)

// 0x0E2788, func_0e2776: -> 0x0E2C7E
#define TAIL_0E2788 (0x0E2788, 1, ENTRY, GIVEN, \
    GOTO(0x0E2C7E);)

// 0x0E285E, func_0e284a: not end of file -> 0x0E2C76
#define TAIL_0E285E (0x0E285E, 2, ENTRY, GIVEN, \
    cmp_w(D1, 211);                             \
    if (cc_ne()) GOTO(0x0E2C76);)

// 0x0E2866, func_0e284a: end of file: 0 -> 0x0E2C7E
#define TAIL_0E2866 (0x0E2866, 1, BLOCK, GIVEN, \
    GOTO(0x0E2C7E);)

// 0x0E287E, func_0e286a: D0 := D1, the bytes transferred -> 0x0E2C74
#define TAIL_0E287E (0x0E287E, 2, ENTRY, GIVEN, \
    D0 = test_l(D1);                            \
    GOTO(0x0E2C74);)

// 0x0E29CC, func_0e2982: errno := D1, D0 := -1 -> 0x0E29D8
#define TAIL_0E29CC (0x0E29CC, 3, ENTRY, GIVEN, \
    intro_binding_fail();                       \
    GOTO(0x0E29D8);)

// 0x0E29D4, func_0e2982: D0 := the end minus the start
#define TAIL_0E29D4 (0x0E29D4, 2, ENTRY, GIVEN, \
    D0 = test_l(A1);                            \
    D0 = sub_l(D0, mem_read32(A7));)

// 0x0E29D8, func_0e2982: restore D1, A0, A1; unlink; return
#define TAIL_0E29D8 (0x0E29D8, 3, ENTRY, GIVEN, \
    movem_load_l(A5 - 12, NAME_SAVED);          \
    unlk(A5);                                   \
    RTS();)

// Access test (name, mode): I$Open, then I$Close of the new path; 0 when both
// succeed. A failed close leaves the path open and fails with its error.
#define FUNC_0E2734_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E2734, 5)  /* frame, A0 := name, D0.w := mode, I$Open */ \
    ENTRY(0x0E2744, 1)  /* carry set -> 0x0E2C76 */ \
    BLOCK(0x0E2748, 1)  /* I$Close of the new path */ \
    ENTRY(0x0E274C, 1)  /* -> 0x0E2C7E */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_0E2C76, TAIL_0E2C7E, TAIL_0E2C80, TAIL_0E2C82)
GUEST_FUNCTION(func_0e2734, FUNC_0E2734_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E2734_BLOCKS);
AT(0x0E2734)
    binding_enter();
    A0 = D0;
    set_w(D0, test_w(D1));
    TRAP0(0x84, 0x0E2744);
AT(0x0E2744)
    if (cc_cs()) GOTO(0x0E2C76);
AT(0x0E2748)
    TRAP0(0x8F, 0x0E274C);
AT(0x0E274C)
    GOTO(0x0E2C7E);
TAIL_BLOCKS(TAIL_0E2C76, TAIL_0E2C7E, TAIL_0E2C80, TAIL_0E2C82)
}

// Open (name, mode): the new path number.
#define FUNC_0E2750_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E2750, 6)  /* frame, A0, D0.w, D2 := 0, I$Open */ \
    ENTRY(0x0E2762, 1)  /* -> 0x0E2C74 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_0E2C74, TAIL_0E2C76, TAIL_0E2C82)
GUEST_FUNCTION(func_0e2750, FUNC_0E2750_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E2750_BLOCKS);
AT(0x0E2750)
    binding_enter();
    A0 = D0;
    set_w(D0, test_w(D1));
    D2 = test_l(0);
    TRAP0(0x84, 0x0E2762);
AT(0x0E2762)
    GOTO(0x0E2C74);
TAIL_BLOCKS(TAIL_0E2C74, TAIL_0E2C76, TAIL_0E2C82)
}

// Close (path): the path number comes back (D0 unchanged).
#define FUNC_0E2766_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E2766, 3)  /* frame, I$Close */ \
    ENTRY(0x0E2772, 1)  /* -> 0x0E2C74 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_0E2C74, TAIL_0E2C76, TAIL_0E2C82)
GUEST_FUNCTION(func_0e2766, FUNC_0E2766_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E2766_BLOCKS);
AT(0x0E2766)
    binding_enter();
    TRAP0(0x8F, 0x0E2772);
AT(0x0E2772)
    GOTO(0x0E2C74);
TAIL_BLOCKS(TAIL_0E2C74, TAIL_0E2C76, TAIL_0E2C82)
}

// Make directory (name, attributes): mode 0x82 (MOVEQ #-126), D1 the
// attributes, D2 := 0; result 0.
#define FUNC_0E2776_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E2776, 5)  /* frame, A0, D0 := -126, D2 := 0 */ \
    TAIL_ROWS(ENTRY, BLOCK, TAIL_0E2784, TAIL_0E2788) \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_0E2C76, TAIL_0E2C7E, TAIL_0E2C80, TAIL_0E2C82)
GUEST_FUNCTION(func_0e2776, FUNC_0E2776_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E2776_BLOCKS);
AT(0x0E2776)
    binding_enter();
    A0 = D0;
    D0 = test_l(0xFFFFFF82u);
    D2 = test_l(0);
TAIL_BLOCKS(TAIL_0E2784, TAIL_0E2788, TAIL_0E2C76, TAIL_0E2C7E, TAIL_0E2C80, TAIL_0E2C82)
}

// Make directory (name, mode, attributes, size): D0 := mode, D1 := argument
// 3, D2 := argument 4, by a branch back to the trap of func_0e2776; result 0.
#define FUNC_0E278C_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E278C, 7)  /* frame, A0, D0, D1, D2 -> 0x0E2784 (backward) */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_0E2784, TAIL_0E2788, TAIL_0E2C76, TAIL_0E2C7E, TAIL_0E2C80, TAIL_0E2C82)
GUEST_FUNCTION(func_0e278c, FUNC_0E278C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E278C_BLOCKS);
AT(0x0E278C)
    binding_enter();
    A0 = D0;
    D0 = test_l(D1);
    D1 = test_l(mem_read32(A5 + 8));
    D2 = test_l(mem_read32(A5 + 12));
    LOOP(0x0E2784);
TAIL_BLOCKS(TAIL_0E2784, TAIL_0E2788, TAIL_0E2C76, TAIL_0E2C7E, TAIL_0E2C80, TAIL_0E2C82)
}

// Create (name, mode, attributes, size): the new path number.
#define FUNC_0E27A2_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E27A2, 7)  /* frame, A0, D0.w, D1, D2, I$Create */ \
    ENTRY(0x0E27BA, 1)  /* -> 0x0E2C74 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_0E2C74, TAIL_0E2C76, TAIL_0E2C82)
GUEST_FUNCTION(func_0e27a2, FUNC_0E27A2_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E27A2_BLOCKS);
AT(0x0E27A2)
    binding_enter();
    A0 = D0;
    set_w(D0, test_w(D1));
    D1 = test_l(mem_read32(A5 + 8));
    D2 = test_l(mem_read32(A5 + 12));
    TRAP0(0x83, 0x0E27BA);
AT(0x0E27BA)
    GOTO(0x0E2C74);
TAIL_BLOCKS(TAIL_0E2C74, TAIL_0E2C76, TAIL_0E2C82)
}

// Create or truncate (name, mode): I$Create with the attributes (mode AND
// 0x24) OR 3; when the file exists (error 218) and bit 15 of the mode is clear,
// I$Open with the mode AND 7 and I$SetStt SS_Size 0; a failed truncate closes
// the path and fails with the truncate's error. The frame also saves D0 (the
// name, at A5-16), which the MOVEA.L (A7)+ at 0x0E27D8 takes back.
#define FUNC_0E27BE_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E27BE, 8)  /* frame with D0, A0, D0.w, D2 := 0, attributes, I$Create */ \
    ENTRY(0x0E27D8, 2)  /* A0 := the name again; no error -> 0x0E2C74 */ \
    BLOCK(0x0E27DE, 2)  /* not 218 -> 0x0E2C76 */ \
    BLOCK(0x0E27E6, 2)  /* D0.w := the mode's low word; bit 15 set -> 0x0E2C76 */ \
    BLOCK(0x0E27EE, 2)  /* mode AND 7, I$Open */ \
    ENTRY(0x0E27F6, 1)  /* carry set -> 0x0E2C76 */ \
    BLOCK(0x0E27FA, 3)  /* I$SetStt SS_Size 0 */ \
    ENTRY(0x0E2802, 1)  /* no error -> 0x0E2C74 */ \
    BLOCK(0x0E2806, 2)  /* keep the error's low word, I$Close */ \
    ENTRY(0x0E280C, 2)  /* the truncate's error back -> 0x0E2C76 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_0E2C74, TAIL_0E2C76, TAIL_0E2C82)
GUEST_FUNCTION(func_0e27be, FUNC_0E27BE_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E27BE_BLOCKS);
AT(0x0E27BE)
    link(A5, 0);
    movem_push_l(A7, reglist("d0-d2/a0"));
    A0 = D0;
    set_w(D0, test_w(D1));
    D2 = test_l(0);
    set_w(D1, test_w(D1 & 0x24));
    set_w(D1, test_w(D1 | 3));
    TRAP0(0x83, 0x0E27D8);
AT(0x0E27D8)
    A0 = pop32();
    if (cc_cc()) GOTO(0x0E2C74);
AT(0x0E27DE)
    cmp_b(D1, 218);
    if (cc_ne()) GOTO(0x0E2C76);
AT(0x0E27E6)
    set_w(D0, test_w(mem_read16(A7 + 2)));
    if (cc_mi()) GOTO(0x0E2C76);
AT(0x0E27EE)
    set_w(D0, test_w(D0 & 7));
    TRAP0(0x84, 0x0E27F6);
AT(0x0E27F6)
    if (cc_cs()) GOTO(0x0E2C76);
AT(0x0E27FA)
    D1 = test_l(2);
    D2 = test_l(0);
    TRAP0(0x8E, 0x0E2802);
AT(0x0E2802)
    if (cc_cc()) GOTO(0x0E2C74);
AT(0x0E2806)
    set_w(D2, test_w(D1));
    TRAP0(0x8F, 0x0E280C);
AT(0x0E280C)
    set_w(D1, test_w(D2));
    GOTO(0x0E2C76);
TAIL_BLOCKS(TAIL_0E2C74, TAIL_0E2C76, TAIL_0E2C82)
}

// Delete (name, mode); result 0.
#define FUNC_0E2812_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E2812, 5)  /* frame, A0, D0.w, I$Delete */ \
    ENTRY(0x0E2822, 1)  /* -> 0x0E2C7E */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_0E2C76, TAIL_0E2C7E, TAIL_0E2C80, TAIL_0E2C82)
GUEST_FUNCTION(func_0e2812, FUNC_0E2812_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E2812_BLOCKS);
AT(0x0E2812)
    binding_enter();
    A0 = D0;
    set_w(D0, test_w(D1));
    TRAP0(0x87, 0x0E2822);
AT(0x0E2822)
    GOTO(0x0E2C7E);
TAIL_BLOCKS(TAIL_0E2C76, TAIL_0E2C7E, TAIL_0E2C80, TAIL_0E2C82)
}

// Delete (name) with mode 2; result 0.
#define FUNC_0E2826_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E2826, 5)  /* frame, A0, D0 := 2, I$Delete */ \
    ENTRY(0x0E2836, 1)  /* -> 0x0E2C7E */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_0E2C76, TAIL_0E2C7E, TAIL_0E2C80, TAIL_0E2C82)
GUEST_FUNCTION(func_0e2826, FUNC_0E2826_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E2826_BLOCKS);
AT(0x0E2826)
    binding_enter();
    A0 = D0;
    D0 = test_l(2);
    TRAP0(0x87, 0x0E2836);
AT(0x0E2836)
    GOTO(0x0E2C7E);
TAIL_BLOCKS(TAIL_0E2C76, TAIL_0E2C7E, TAIL_0E2C80, TAIL_0E2C82)
}

// Duplicate (path): the new path number.
#define FUNC_0E283A_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E283A, 3)  /* frame, I$Dup */ \
    ENTRY(0x0E2846, 1)  /* -> 0x0E2C74 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_0E2C74, TAIL_0E2C76, TAIL_0E2C82)
GUEST_FUNCTION(func_0e283a, FUNC_0E283A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E283A_BLOCKS);
AT(0x0E283A)
    binding_enter();
    TRAP0(0x82, 0x0E2846);
AT(0x0E2846)
    GOTO(0x0E2C74);
TAIL_BLOCKS(TAIL_0E2C74, TAIL_0E2C76, TAIL_0E2C82)
}

// Read (path, buffer, count): the bytes read; 0 at end of file (error 211,
// errno left alone). Its end-of-file test also serves func_0e286a; the
// result site 0x0E287E lies in that routine's code.
#define FUNC_0E284A_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E284A, 5)  /* frame, A0 := buffer, D1 := count, I$Read */ \
    ENTRY(0x0E285C, 1)  /* no error -> 0x0E287E */ \
    TAIL_ROWS(ENTRY, BLOCK, TAIL_0E285E, TAIL_0E2866) \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_0E287E, TAIL_0E2C74, TAIL_0E2C76, TAIL_0E2C7E, TAIL_0E2C80, TAIL_0E2C82)
GUEST_FUNCTION(func_0e284a, FUNC_0E284A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E284A_BLOCKS);
AT(0x0E284A)
    binding_enter();
    A0 = D1;
    D1 = test_l(mem_read32(A5 + 8));
    TRAP0(0x89, 0x0E285C);
AT(0x0E285C)
    if (cc_cc()) GOTO(0x0E287E);
TAIL_BLOCKS(TAIL_0E285E, TAIL_0E2866, TAIL_0E287E, TAIL_0E2C74, TAIL_0E2C76, TAIL_0E2C7E, TAIL_0E2C80, TAIL_0E2C82)
}

// Read line (path, buffer, count): as func_0e284a with I$ReadLn; its error
// test is the one of func_0e284a, reached backwards. Its code holds the
// result site of all four transfer routines.
#define FUNC_0E286A_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E286A, 5)  /* frame, A0, D1, I$ReadLn */ \
    ENTRY(0x0E287C, 1)  /* carry set -> 0x0E285E (backward) */ \
    TAIL_ROWS(ENTRY, BLOCK, TAIL_0E287E) \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_0E285E, TAIL_0E2866, TAIL_0E2C74, TAIL_0E2C76, TAIL_0E2C7E, TAIL_0E2C80, TAIL_0E2C82)
GUEST_FUNCTION(func_0e286a, FUNC_0E286A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E286A_BLOCKS);
AT(0x0E286A)
    binding_enter();
    A0 = D1;
    D1 = test_l(mem_read32(A5 + 8));
    TRAP0(0x8B, 0x0E287C);
AT(0x0E287C)
    if (cc_cs()) LOOP(0x0E285E);
TAIL_BLOCKS(TAIL_0E287E, TAIL_0E285E, TAIL_0E2866, TAIL_0E2C74, TAIL_0E2C76, TAIL_0E2C7E, TAIL_0E2C80, TAIL_0E2C82)
}

// Write (path, buffer, count): the bytes written (D1, by the result site
// 0x0E287E, reached backwards).
#define FUNC_0E2884_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E2884, 5)  /* frame, A0, D1, I$Write */ \
    ENTRY(0x0E2896, 1)  /* no error -> 0x0E287E (backward) */ \
    BLOCK(0x0E2898, 1)  /* -> 0x0E2C76 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_0E287E, TAIL_0E2C74, TAIL_0E2C76, TAIL_0E2C82)
GUEST_FUNCTION(func_0e2884, FUNC_0E2884_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E2884_BLOCKS);
AT(0x0E2884)
    binding_enter();
    A0 = D1;
    D1 = test_l(mem_read32(A5 + 8));
    TRAP0(0x8A, 0x0E2896);
AT(0x0E2896)
    if (cc_cc()) LOOP(0x0E287E);
AT(0x0E2898)
    GOTO(0x0E2C76);
TAIL_BLOCKS(TAIL_0E287E, TAIL_0E2C74, TAIL_0E2C76, TAIL_0E2C82)
}

// Write line (path, buffer, count): the bytes written (D1, by the result site
// 0x0E287E, reached backwards).
#define FUNC_0E289C_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E289C, 5)  /* frame, A0, D1, I$WritLn */ \
    ENTRY(0x0E28AE, 1)  /* no error -> 0x0E287E (backward) */ \
    BLOCK(0x0E28B0, 1)  /* -> 0x0E2C76 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_0E287E, TAIL_0E2C74, TAIL_0E2C76, TAIL_0E2C82)
GUEST_FUNCTION(func_0e289c, FUNC_0E289C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E289C_BLOCKS);
AT(0x0E289C)
    binding_enter();
    A0 = D1;
    D1 = test_l(mem_read32(A5 + 8));
    TRAP0(0x8C, 0x0E28AE);
AT(0x0E28AE)
    if (cc_cc()) LOOP(0x0E287E);
AT(0x0E28B0)
    GOTO(0x0E2C76);
TAIL_BLOCKS(TAIL_0E287E, TAIL_0E2C74, TAIL_0E2C76, TAIL_0E2C82)
}

// Seek (path, offset, origin): the origin is the low byte of argument 3 (0
// from the start, 1 from the position, 2 from the end, each asked with
// I$GetStt); any other origin fails with MOVEQ #-53,D1: errno 0xFFFFFFCB
// (203 in its low byte), no request made. The offset is the saved D1 at
// (A7). The result is the new position.
#define FUNC_0E28B4_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E28B4, 4)  /* frame, the origin byte; 0 -> 0x0E28E8 */ \
    BLOCK(0x0E28C2, 2)  /* 1 -> 0x0E28DE */ \
    BLOCK(0x0E28C8, 2)  /* 2 -> 0x0E28D4 */ \
    BLOCK(0x0E28CE, 1)  /* bad origin: D1 := -53 */ \
    ENTRY(0x0E28D0, 1)  /* -> 0x0E2C76 */ \
    BLOCK(0x0E28D4, 2)  /* I$GetStt SS_Size */ \
    ENTRY(0x0E28DA, 1)  /* carry set -> 0x0E28D0 (backward) */ \
    BLOCK(0x0E28DC, 1)  /* -> 0x0E28EA */ \
    BLOCK(0x0E28DE, 2)  /* I$GetStt SS_Pos */ \
    ENTRY(0x0E28E4, 1)  /* carry set -> 0x0E28D0 (backward) */ \
    BLOCK(0x0E28E6, 1)  /* -> 0x0E28EA */ \
    BLOCK(0x0E28E8, 1)  /* from the start: D2 := 0 */ \
    BLOCK(0x0E28EA, 3)  /* D2 += the offset, I$Seek */ \
    ENTRY(0x0E28F2, 1)  /* carry set -> 0x0E28D0 (backward) */ \
    BLOCK(0x0E28F4, 2)  /* D0 := the new position -> 0x0E2C74 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_0E2C74, TAIL_0E2C76, TAIL_0E2C82)
GUEST_FUNCTION(func_0e28b4, FUNC_0E28B4_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E28B4_BLOCKS);
AT(0x0E28B4)
    binding_enter();
    set_b(D1, test_b(mem_read8(A5 + 11)));
    if (cc_eq()) GOTO(0x0E28E8);
AT(0x0E28C2)
    cmp_b(D1, 1);
    if (cc_eq()) GOTO(0x0E28DE);
AT(0x0E28C8)
    cmp_b(D1, 2);
    if (cc_eq()) GOTO(0x0E28D4);
AT(0x0E28CE)
    D1 = test_l(0xFFFFFFCBu);
AT(0x0E28D0)
    GOTO(0x0E2C76);
AT(0x0E28D4)
    D1 = test_l(2);
    TRAP0(0x8D, 0x0E28DA);
AT(0x0E28DA)
    if (cc_cs()) LOOP(0x0E28D0);
AT(0x0E28DC)
    GOTO(0x0E28EA);
AT(0x0E28DE)
    D1 = test_l(5);
    TRAP0(0x8D, 0x0E28E4);
AT(0x0E28E4)
    if (cc_cs()) LOOP(0x0E28D0);
AT(0x0E28E6)
    GOTO(0x0E28EA);
AT(0x0E28E8)
    D2 = test_l(0);
AT(0x0E28EA)
    D2 = add_l(D2, mem_read32(A7));
    D1 = test_l(D2);
    TRAP0(0x88, 0x0E28F2);
AT(0x0E28F2)
    if (cc_cs()) LOOP(0x0E28D0);
AT(0x0E28F4)
    D0 = test_l(D1);
    GOTO(0x0E2C74);
TAIL_BLOCKS(TAIL_0E2C74, TAIL_0E2C76, TAIL_0E2C82)
}

// Sleep until a signal: F$Sleep with 0 ticks; the result is D0 of the service (0).
#define FUNC_0E28FA_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E28FA, 4)  /* frame, D0 := 0, F$Sleep */ \
    ENTRY(0x0E2908, 1)  /* -> 0x0E2C74 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_0E2C74, TAIL_0E2C76, TAIL_0E2C82)
GUEST_FUNCTION(func_0e28fa, FUNC_0E28FA_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E28FA_BLOCKS);
AT(0x0E28FA)
    binding_enter();
    D0 = test_l(0);
    TRAP0(0x0A, 0x0E2908);
AT(0x0E2908)
    GOTO(0x0E2C74);
TAIL_BLOCKS(TAIL_0E2C74, TAIL_0E2C76, TAIL_0E2C82)
}

// F$CRC (data, count, &accumulator): 0; the accumulator goes to D1 and
// back through argument 3 on success only.
#define FUNC_0E290C_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E290C, 7)  /* frame, D1 := the accumulator, A0 := the data, D0 := the count, F$CRC */ \
    ENTRY(0x0E2922, 1)  /* carry set -> 0x0E2C76 */ \
    ENTRY(0x0E2926, 3)  /* the accumulator back through argument 3 -> 0x0E2C7E */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_0E2C76, TAIL_0E2C7E, TAIL_0E2C80, TAIL_0E2C82)
GUEST_FUNCTION(func_0e290c, FUNC_0E290C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E290C_BLOCKS);
AT(0x0E290C)
    binding_enter();
    A0 = mem_read32(A5 + 8);
    D1 = test_l(mem_read32(A0));
    A0 = D0;
    D0 = test_l(mem_read32(A7));
    TRAP0(0x17, 0x0E2922);
AT(0x0E2922)
    if (cc_cs()) GOTO(0x0E2C76);
AT(0x0E2926)
    A0 = mem_read32(A5 + 8);
    mem_write32(A0, test_l(D1));
    GOTO(0x0E2C7E);
TAIL_BLOCKS(TAIL_0E2C76, TAIL_0E2C7E, TAIL_0E2C80, TAIL_0E2C82)
}

// F$PErr (path, error number): D0 unchanged.
#define FUNC_0E2930_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E2930, 3)  /* frame, F$PErr */ \
    ENTRY(0x0E293C, 1)  /* -> 0x0E2C74 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_0E2C74, TAIL_0E2C76, TAIL_0E2C82)
GUEST_FUNCTION(func_0e2930, FUNC_0E2930_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E2930_BLOCKS);
AT(0x0E2930)
    binding_enter();
    TRAP0(0x0F, 0x0E293C);
AT(0x0E293C)
    GOTO(0x0E2C74);
TAIL_BLOCKS(TAIL_0E2C74, TAIL_0E2C76, TAIL_0E2C82)
}

// A sleep value (D0 << 8 | 0x80000000), then on into func_0e2946 (no RTS):
// the playback sequence calls it with D0 = 0, so F$Sleep gets 0x80000000
// ticks and in practice ends only with a signal.
#define FUNC_0E2940_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E2940, 2, ESTIMATED)  /* D0 := D0 << 8, bit 31 set */
GUEST_FUNCTION(func_0e2940, FUNC_0E2940_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E2940_BLOCKS);
AT(0x0E2940)
    D0 = lsl_l(D0, 8);
    D0 = bset(D0, 31);
    JUMP(func_0e2946);
}

// Sleep (ticks): F$Sleep, 0 ticks until a signal; the result is D0 of the
// service (0).
#define FUNC_0E2946_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E2946, 3)  /* frame, F$Sleep */ \
    ENTRY(0x0E2952, 1)  /* -> 0x0E2C74 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_0E2C74, TAIL_0E2C76, TAIL_0E2C82)
GUEST_FUNCTION(func_0e2946, FUNC_0E2946_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E2946_BLOCKS);
AT(0x0E2946)
    binding_enter();
    TRAP0(0x0A, 0x0E2952);
AT(0x0E2952)
    GOTO(0x0E2C74);
TAIL_BLOCKS(TAIL_0E2C74, TAIL_0E2C76, TAIL_0E2C82)
}

// F$CmpNam (name, pattern, pattern length): 0 when the names match.
#define FUNC_0E2956_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E2956, 6)  /* frame, save D1, A0, A1, A0 := the pattern, A1 := the name, D1 := argument 3, F$CmpNam */ \
    ENTRY(0x0E296A, 1)  /* carry set -> 0x0E29CC */ \
    ENTRY(0x0E296C, 2)  /* D0 := 0 -> 0x0E29D8 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_0E29CC, TAIL_0E29D8)
GUEST_FUNCTION(func_0e2956, FUNC_0E2956_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E2956_BLOCKS);
AT(0x0E2956)
    link(A5, 0);
    movem_push_l(A7, NAME_SAVED);
    A0 = D1;
    A1 = D0;
    D1 = test_l(mem_read32(A5 + 8));
    TRAP0(0x11, 0x0E296A);
AT(0x0E296A)
    if (cc_cs()) GOTO(0x0E29CC);
AT(0x0E296C)
    D0 = test_l(0);
    GOTO(0x0E29D8);
TAIL_BLOCKS(TAIL_0E29CC, TAIL_0E29D8)
}

// F$PrsNam (path list): the length of its first element.
#define FUNC_0E2970_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E2970, 4)  /* frame, save D0, D1, A0, A1, A0 := the list, F$PrsNam */ \
    ENTRY(0x0E297E, 1)  /* carry clear -> 0x0E29D4 */ \
    ENTRY(0x0E2980, 1)  /* -> 0x0E29CC */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_0E29CC, TAIL_0E29D4, TAIL_0E29D8)
GUEST_FUNCTION(func_0e2970, FUNC_0E2970_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E2970_BLOCKS);
AT(0x0E2970)
    link(A5, 0);
    movem_push_l(A7, SCAN_SAVED);
    A0 = D0;
    TRAP0(0x10, 0x0E297E);
AT(0x0E297E)
    if (cc_cc()) GOTO(0x0E29D4);
AT(0x0E2980)
    GOTO(0x0E29CC);
TAIL_BLOCKS(TAIL_0E29CC, TAIL_0E29D4, TAIL_0E29D8)
}

// The path-list scanner (path list): the length of the whole list. A1
// walks the list, A0 marks the element to parse; runs of dots (".", "..")
// are stepped over without the service, every other element goes to
// F$PrsNam, whose end (A1) and delimiter (D0's low byte) lead on. Its code
// holds the error tail and the epilogue that the parse forms share.
#define FUNC_0E2982_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E2982, 4, ESTIMATED)  /* frame, A0 := A1 := the list */ \
    ENTRY(0x0E298E, 3, ESTIMATED)  /* next character; '/' -> 0x0E29B0 */ \
    ENTRY(0x0E2996, 2, ESTIMATED)  /* not '.' -> 0x0E29BE */ \
    ENTRY(0x0E299C, 2, ESTIMATED)  /* skip the run of dots (backward) */ \
    ENTRY(0x0E29A2, 2, ESTIMATED)  /* back to the character after the dots; NUL -> 0x0E29D4 */ \
    ENTRY(0x0E29A6, 2, ESTIMATED)  /* not '/' -> 0x0E29BE */ \
    ENTRY(0x0E29AC, 2, ESTIMATED)  /* A0 := A1 -> 0x0E298E (backward) */ \
    ENTRY(0x0E29B0, 3, ESTIMATED)  /* after a '/': next character; '/' -> 0x0E29BE */ \
    ENTRY(0x0E29B8, 2, ESTIMATED)  /* '.' -> 0x0E299C (backward) */ \
    ENTRY(0x0E29BE, 1)  /* F$PrsNam on the element at A0 */ \
    ENTRY(0x0E29C2, 1)  /* carry set -> 0x0E29CC */ \
    ENTRY(0x0E29C4, 2, ESTIMATED)  /* delimiter 0 -> 0x0E29D4 */ \
    ENTRY(0x0E29C8, 2, ESTIMATED)  /* A0 := A1 -> 0x0E298E (backward) */ \
    TAIL_ROWS(ENTRY, BLOCK, TAIL_0E29CC, TAIL_0E29D4, TAIL_0E29D8)
GUEST_FUNCTION(func_0e2982, FUNC_0E2982_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E2982_BLOCKS);
AT(0x0E2982)
    link(A5, 0);
    movem_push_l(A7, SCAN_SAVED);
    A0 = D0;
    A1 = D0;
AT(0x0E298E)
    set_b(D0, test_b(mem_read8(postinc(A1, 1))));
    cmp_b(D0, '/');
    if (cc_eq()) GOTO(0x0E29B0);
AT(0x0E2996)
    cmp_b(D0, '.');
    if (cc_ne()) GOTO(0x0E29BE);
AT(0x0E299C)
    cmp_b(mem_read8(postinc(A1, 1)), '.');
    if (cc_eq()) LOOP(0x0E299C);
AT(0x0E29A2)
    set_b(D0, test_b(mem_read8(predec(A1, 1))));
    if (cc_eq()) GOTO(0x0E29D4);
AT(0x0E29A6)
    cmp_b(D0, '/');
    if (cc_ne()) GOTO(0x0E29BE);
AT(0x0E29AC)
    A0 = A1;
    LOOP(0x0E298E);
AT(0x0E29B0)
    set_b(D0, test_b(mem_read8(postinc(A1, 1))));
    cmp_b(D0, '/');
    if (cc_eq()) GOTO(0x0E29BE);
AT(0x0E29B8)
    cmp_b(D0, '.');
    if (cc_eq()) LOOP(0x0E299C);
AT(0x0E29BE)
    TRAP0(0x10, 0x0E29C2);
AT(0x0E29C2)
    if (cc_cs()) GOTO(0x0E29CC);
AT(0x0E29C4)
    test_b(D0);
    if (cc_eq()) GOTO(0x0E29D4);
AT(0x0E29C8)
    A0 = A1;
    LOOP(0x0E298E);
TAIL_BLOCKS(TAIL_0E29CC, TAIL_0E29D4, TAIL_0E29D8)
}
