// The system-information and unserved bindings (0x11EAC4-0x11EC85, around
// the sleep binding): CRC, error printing, name comparison and parsing (with
// a path-list scanner), module directory and process descriptors, module CRC,
// system globals, suspend, debugger and memory copy. This system's kernel
// serves only F$SetSys of these; the others are answered with E$UnkSvc and
// their bindings return -1.
#include "guest/bindings/binding_frame.h"
#include "guest/bindings/binding_tails.h"

// Shared tails: blocks that functions of this file branch into, written once.

// 0x11EB84, func_11eb3a: errno := D1, D0 := -1 -> 0x11EB90
#define TAIL_11EB84 (0x11EB84, 3, ENTRY, GIVEN, \
    binding_fail();                             \
    GOTO(0x11EB90);)

// 0x11EB8C, func_11eb3a: D0 := the end minus the start
#define TAIL_11EB8C (0x11EB8C, 2, ENTRY, GIVEN, \
    D0 = test_l(A1);                            \
    D0 = sub_l(D0, mem_read32(A7));)

// 0x11EB90, func_11eb3a: restore D1, A0, A1; unlink; return
#define TAIL_11EB90 (0x11EB90, 3, ENTRY, GIVEN, \
    movem_load_l(A5 - 12, NAME_SAVED);          \
    unlk(A5);                                   \
    RTS();)

// 0x11EC40, func_11ec34: F$SetSys
#define TAIL_11EC40 (0x11EC40, 1, ENTRY, GIVEN, \
    TRAP0(0x27, 0x11EC44);)

// 0x11EC44, func_11ec34: carry set -> 0x11F0E2
#define TAIL_11EC44 (0x11EC44, 1, ENTRY, GIVEN, \
    if (cc_cs()) GOTO(0x11F0E2);)

// 0x11EC48, func_11ec34: D0 := D2 -> 0x11F0E0
#define TAIL_11EC48 (0x11EC48, 2, ENTRY, GIVEN, \
    D0 = test_l(D2);                            \
    GOTO(0x11F0E0);)

constexpr u16 NAME_SAVED = reglist("d1/a0-a1");
constexpr u16 SCAN_SAVED = reglist("d0-d1/a0-a1");

// F$CRC (data, count, &accumulator): 0; the accumulator goes to D1 and
// back through argument 3 on success only.
#define FUNC_11EAC4_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11EAC4, 7)  /* frame, D1 := the accumulator, A0 := the data, D0 := the count, F$CRC */ \
    ENTRY(0x11EADA, 1)  /* carry set -> 0x11F0E2 */ \
    ENTRY(0x11EADE, 3)  /* the accumulator back through argument 3 -> 0x11F0EA */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11F0E2, TAIL_11F0EA, TAIL_11F0EC, TAIL_11F0EE)
GUEST_FUNCTION(func_11eac4, FUNC_11EAC4_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11EAC4_BLOCKS);
AT(0x11EAC4)
    binding_enter();
    A0 = mem_read32(A5 + 8);
    D1 = test_l(mem_read32(A0));
    A0 = D0;
    D0 = test_l(mem_read32(A7));
    TRAP0(0x17, 0x11EADA);
AT(0x11EADA)
    if (cc_cs()) GOTO(0x11F0E2);
AT(0x11EADE)
    A0 = mem_read32(A5 + 8);
    mem_write32(A0, test_l(D1));
    GOTO(0x11F0EA);
TAIL_BLOCKS(TAIL_11F0E2, TAIL_11F0EA, TAIL_11F0EC, TAIL_11F0EE)
}

// F$PErr (path, error number): D0 unchanged.
#define FUNC_11EAE8_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11EAE8, 3)  /* frame, F$PErr */ \
    ENTRY(0x11EAF4, 1)  /* -> 0x11F0E0 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
GUEST_FUNCTION(func_11eae8, FUNC_11EAE8_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11EAE8_BLOCKS);
AT(0x11EAE8)
    binding_enter();
    TRAP0(0x0F, 0x11EAF4);
AT(0x11EAF4)
    GOTO(0x11F0E0);
TAIL_BLOCKS(TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
}

// Six bytes that no code reaches, between F$PErr and the sleep binding:
// D0 := D0 << 8 | 0x80000000, then on into func_11eafe.
#define FUNC_11EAF8_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11EAF8, 2, ESTIMATED)  /* D0 := D0 << 8, bit 31 set */
GUEST_FUNCTION(func_11eaf8, FUNC_11EAF8_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11EAF8_BLOCKS);
AT(0x11EAF8)
    D0 = lsl_l(D0, 8);
    D0 = bset(D0, 31);
    JUMP(func_11eafe);
}

// F$CmpNam (name, pattern, pattern length): 0 when the names match.
#define FUNC_11EB0E_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11EB0E, 6)  /* frame, save D1, A0, A1, A0 := the pattern, A1 := the name, D1 := argument 3, F$CmpNam */ \
    ENTRY(0x11EB22, 1)  /* carry set -> 0x11EB84 */ \
    ENTRY(0x11EB24, 2)  /* D0 := 0 -> 0x11EB90 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11EB84, TAIL_11EB90)
GUEST_FUNCTION(func_11eb0e, FUNC_11EB0E_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11EB0E_BLOCKS);
AT(0x11EB0E)
    link(A5, 0);
    movem_push_l(A7, NAME_SAVED);
    A0 = D1;
    A1 = D0;
    D1 = test_l(mem_read32(A5 + 8));
    TRAP0(0x11, 0x11EB22);
AT(0x11EB22)
    if (cc_cs()) GOTO(0x11EB84);
AT(0x11EB24)
    D0 = test_l(0);
    GOTO(0x11EB90);
TAIL_BLOCKS(TAIL_11EB84, TAIL_11EB90)
}

// F$PrsNam (path list): the length of its first element.
#define FUNC_11EB28_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11EB28, 4)  /* frame, save D0, D1, A0, A1, A0 := the list, F$PrsNam */ \
    ENTRY(0x11EB36, 1)  /* carry clear -> 0x11EB8C */ \
    ENTRY(0x11EB38, 1)  /* -> 0x11EB84 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11EB84, TAIL_11EB8C, TAIL_11EB90)
GUEST_FUNCTION(func_11eb28, FUNC_11EB28_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11EB28_BLOCKS);
AT(0x11EB28)
    link(A5, 0);
    movem_push_l(A7, SCAN_SAVED);
    A0 = D0;
    TRAP0(0x10, 0x11EB36);
AT(0x11EB36)
    if (cc_cc()) GOTO(0x11EB8C);
AT(0x11EB38)
    GOTO(0x11EB84);
TAIL_BLOCKS(TAIL_11EB84, TAIL_11EB8C, TAIL_11EB90)
}

// The path-list scanner (path list): the length of the whole list. A1
// walks the list, A0 marks the element to parse; runs of dots (".", "..")
// are stepped over without the service, every other element goes to
// F$PrsNam, whose end (A1) and delimiter (D0's low byte) lead on. Its code
// holds the error tail and the epilogue that the parse forms share.
#define FUNC_11EB3A_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11EB3A, 4, ESTIMATED)  /* frame, A0 := A1 := the list */ \
    ENTRY(0x11EB46, 3, ESTIMATED)  /* next character; '/' -> 0x11EB68 */ \
    ENTRY(0x11EB4E, 2, ESTIMATED)  /* not '.' -> 0x11EB76 */ \
    ENTRY(0x11EB54, 2, ESTIMATED)  /* skip the run of dots (backward) */ \
    ENTRY(0x11EB5A, 2, ESTIMATED)  /* back to the character after the dots; NUL -> 0x11EB8C */ \
    ENTRY(0x11EB5E, 2, ESTIMATED)  /* not '/' -> 0x11EB76 */ \
    ENTRY(0x11EB64, 2, ESTIMATED)  /* A0 := A1 -> 0x11EB46 (backward) */ \
    ENTRY(0x11EB68, 3, ESTIMATED)  /* after a '/': next character; '/' -> 0x11EB76 */ \
    ENTRY(0x11EB70, 2, ESTIMATED)  /* '.' -> 0x11EB54 (backward) */ \
    ENTRY(0x11EB76, 1)  /* F$PrsNam on the element at A0 */ \
    ENTRY(0x11EB7A, 1)  /* carry set -> 0x11EB84 */ \
    ENTRY(0x11EB7C, 2, ESTIMATED)  /* delimiter 0 -> 0x11EB8C */ \
    ENTRY(0x11EB80, 2, ESTIMATED)  /* A0 := A1 -> 0x11EB46 (backward) */ \
    TAIL_ROWS(ENTRY, BLOCK, TAIL_11EB84, TAIL_11EB8C, TAIL_11EB90)
GUEST_FUNCTION(func_11eb3a, FUNC_11EB3A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11EB3A_BLOCKS);
AT(0x11EB3A)
    link(A5, 0);
    movem_push_l(A7, SCAN_SAVED);
    A0 = D0;
    A1 = D0;
AT(0x11EB46)
    set_b(D0, test_b(mem_read8(postinc(A1, 1))));
    cmp_b(D0, '/');
    if (cc_eq()) GOTO(0x11EB68);
AT(0x11EB4E)
    cmp_b(D0, '.');
    if (cc_ne()) GOTO(0x11EB76);
AT(0x11EB54)
    cmp_b(mem_read8(postinc(A1, 1)), '.');
    if (cc_eq()) LOOP(0x11EB54);
AT(0x11EB5A)
    set_b(D0, test_b(mem_read8(predec(A1, 1))));
    if (cc_eq()) GOTO(0x11EB8C);
AT(0x11EB5E)
    cmp_b(D0, '/');
    if (cc_ne()) GOTO(0x11EB76);
AT(0x11EB64)
    A0 = A1;
    LOOP(0x11EB46);
AT(0x11EB68)
    set_b(D0, test_b(mem_read8(postinc(A1, 1))));
    cmp_b(D0, '/');
    if (cc_eq()) GOTO(0x11EB76);
AT(0x11EB70)
    cmp_b(D0, '.');
    if (cc_eq()) LOOP(0x11EB54);
AT(0x11EB76)
    TRAP0(0x10, 0x11EB7A);
AT(0x11EB7A)
    if (cc_cs()) GOTO(0x11EB84);
AT(0x11EB7C)
    test_b(D0);
    if (cc_eq()) GOTO(0x11EB8C);
AT(0x11EB80)
    A0 = A1;
    LOOP(0x11EB46);
TAIL_BLOCKS(TAIL_11EB84, TAIL_11EB8C, TAIL_11EB90)
}

// F$GModDr (buffer, size): the bytes copied (D1 of the service).
#define FUNC_11EBD0_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11EBD0, 4)  /* frame, A0 := the buffer, TRAP */ \
    ENTRY(0x11EBDE, 1)  /* carry set -> 0x11F0E2 */ \
    ENTRY(0x11EBE2, 2)  /* D0 := D1 -> 0x11F0E0 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
GUEST_FUNCTION(func_11ebd0, FUNC_11EBD0_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11EBD0_BLOCKS);
AT(0x11EBD0)
    binding_enter();
    A0 = D0;
    TRAP0(0x1A, 0x11EBDE);
AT(0x11EBDE)
    if (cc_cs()) GOTO(0x11F0E2);
AT(0x11EBE2)
    D0 = test_l(D1);
    GOTO(0x11F0E0);
TAIL_BLOCKS(TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
}

// F$GPrDBT (buffer, size): the bytes copied (D1 of the service).
#define FUNC_11EBE8_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11EBE8, 4)  /* frame, A0 := the buffer, TRAP */ \
    ENTRY(0x11EBF6, 1)  /* carry set -> 0x11F0E2 */ \
    ENTRY(0x11EBFA, 2)  /* D0 := D1 -> 0x11F0E0 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
GUEST_FUNCTION(func_11ebe8, FUNC_11EBE8_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11EBE8_BLOCKS);
AT(0x11EBE8)
    binding_enter();
    A0 = D0;
    TRAP0(0x1F, 0x11EBF6);
AT(0x11EBF6)
    if (cc_cs()) GOTO(0x11F0E2);
AT(0x11EBFA)
    D0 = test_l(D1);
    GOTO(0x11F0E0);
TAIL_BLOCKS(TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
}

// F$GPrDsc (process id, size, buffer): D0 unchanged.
#define FUNC_11EC00_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11EC00, 4)  /* frame, A0 := argument 3, F$GPrDsc */ \
    ENTRY(0x11EC10, 1)  /* -> 0x11F0E0 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
GUEST_FUNCTION(func_11ec00, FUNC_11EC00_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11EC00_BLOCKS);
AT(0x11EC00)
    binding_enter();
    A0 = mem_read32(A5 + 8);
    TRAP0(0x18, 0x11EC10);
AT(0x11EC10)
    GOTO(0x11F0E0);
TAIL_BLOCKS(TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
}

// F$SetCRC (module): D0 unchanged.
#define FUNC_11EC14_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11EC14, 4)  /* frame, A0 := the module, F$SetCRC */ \
    ENTRY(0x11EC22, 1)  /* -> 0x11F0E0 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
GUEST_FUNCTION(func_11ec14, FUNC_11EC14_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11EC14_BLOCKS);
AT(0x11EC14)
    binding_enter();
    A0 = D0;
    TRAP0(0x26, 0x11EC22);
AT(0x11EC22)
    GOTO(0x11F0E0);
TAIL_BLOCKS(TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
}

// F$SetSys, read (offset, size): the value read (D2 of the service), by the
// trap of the write form.
#define FUNC_11EC26_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11EC26, 4)  /* frame, bit 31 of the size set -> 0x11EC40 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11EC40, TAIL_11EC44, TAIL_11EC48, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
GUEST_FUNCTION(func_11ec26, FUNC_11EC26_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11EC26_BLOCKS);
AT(0x11EC26)
    binding_enter();
    D1 = bset(D1, 31);
    GOTO(0x11EC40);
TAIL_BLOCKS(TAIL_11EC40, TAIL_11EC44, TAIL_11EC48, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
}

// F$SetSys, write (offset, size, value): D2 of the service, the value
// passed.
#define FUNC_11EC34_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11EC34, 3)  /* frame, D2 := argument 3 */ \
    TAIL_ROWS(ENTRY, BLOCK, TAIL_11EC40, TAIL_11EC44, TAIL_11EC48) \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
GUEST_FUNCTION(func_11ec34, FUNC_11EC34_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11EC34_BLOCKS);
AT(0x11EC34)
    binding_enter();
    D2 = test_l(mem_read32(A5 + 8));
TAIL_BLOCKS(TAIL_11EC40, TAIL_11EC44, TAIL_11EC48, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
}

// F$SSpd (process id): D0 unchanged.
#define FUNC_11EC4E_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11EC4E, 3)  /* frame, F$SSpd */ \
    ENTRY(0x11EC5A, 1)  /* -> 0x11F0E0 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
GUEST_FUNCTION(func_11ec4e, FUNC_11EC4E_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11EC4E_BLOCKS);
AT(0x11EC4E)
    binding_enter();
    TRAP0(0x0B, 0x11EC5A);
AT(0x11EC5A)
    GOTO(0x11F0E0);
TAIL_BLOCKS(TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
}

// F$SysDbg: no register saved, no carry test, errno untouched.
#define FUNC_11EC5E_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11EC5E, 2)  /* frame, F$SysDbg */ \
    ENTRY(0x11EC66, 2)  /* unlink, return */
GUEST_FUNCTION(func_11ec5e, FUNC_11EC5E_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11EC5E_BLOCKS);
AT(0x11EC5E)
    link(A5, 0);
    TRAP0(0x52, 0x11EC66);
AT(0x11EC66)
    unlk(A5);
    RTS();
}

// F$CpyMem (process id, count, source, destination): D0 unchanged.
#define FUNC_11EC6A_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11EC6A, 6)  /* frame, save A1, A0 := argument 3, A1 := argument 4, F$CpyMem */ \
    ENTRY(0x11EC80, 2)  /* restore A1 -> 0x11F0E0 */ \
    TAIL_COPY_ROWS(ENTRY, BLOCK, TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
GUEST_FUNCTION(func_11ec6a, FUNC_11EC6A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11EC6A_BLOCKS);
AT(0x11EC6A)
    binding_enter();
    push32(A1);
    A0 = mem_read32(A5 + 8);
    A1 = mem_read32(A5 + 12);
    TRAP0(0x1B, 0x11EC80);
AT(0x11EC80)
    A1 = pop32();
    GOTO(0x11F0E0);
TAIL_BLOCKS(TAIL_11F0E0, TAIL_11F0E2, TAIL_11F0EE)
}
