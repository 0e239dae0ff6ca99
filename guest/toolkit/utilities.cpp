// Small routines the toolkit and the display library share: typed system
// memory, a long in decimal and the in-place reversal it uses, a fill that
// stores long words where it can, the data-area pointer and the binding that
// links a trap handler module. Argument errors set errno 0x2A01.
//
// Calls: the bindings F$SRqCMem 0x11F03C and F$SRtMem 0x11EF08, strlen
// 0x11D982 and the unsigned divide 0x11E656.
#include "guest/main_data_area.h"

constexpr u32 TOOLKIT_BAD_ARGUMENT = 0x2A01;

// func_11ba88: allocate. D0 = size, D1 = memory type; the block, or 0 when
// the binding fails (its -1 becomes 0, errno as it left it).
#define FUNC_11BA88_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11BA88, 1, ESTIMATED)  /* F$SRqCMem: call 0x11F03C */ \
    ENTRY(0x11BA8C, 2, CHOSEN)     /* not -1 -> 0x11BA94 */ \
    BLOCK(0x11BA92, 1, CHOSEN)     /* D0 = 0 */ \
    BLOCK(0x11BA94, 1, CHOSEN)     /* return */
GUEST_FUNCTION(func_11ba88, FUNC_11BA88_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11BA88_BLOCKS);
AT(0x11BA88)
    CALL(func_11f03c, 0x11BA8C);  // F$SRqCMem
AT(0x11BA8C)
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_ne()) GOTO(0x11BA94);
AT(0x11BA92)
    D0 = 0;
AT(0x11BA94)
    RTS();
}

// func_11bab4: release. D0 = size, D1 = block; the binding's result.
#define FUNC_11BAB4_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11BAB4, 1, ESTIMATED)  /* F$SRtMem: call 0x11EF08 */ \
    ENTRY(0x11BAB8, 1, CHOSEN)     /* return */
GUEST_FUNCTION(func_11bab4, FUNC_11BAB4_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11BAB4_BLOCKS);
AT(0x11BAB4)
    CALL(func_11ef08, 0x11BAB8);  // F$SRtMem
AT(0x11BAB8)
    RTS();
}

// func_11bd56: a signed long in decimal. D0 = value, D1 = buffer; the
// digits least significant first, then '-' for a negative value, the NUL,
// and the whole reversed. D0 = 0. D2 = the magnitude, D3 = negative, A2 =
// the next byte, A3 = the buffer.
#define FUNC_11BD56_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11BD56, 5, ESTIMATED)  /* frame, save D2-D3/A2-A3; buffer set -> 0x11BD6C */ \
    BLOCK(0x11BD64, 2, CHOSEN)     /* errno = 0x2A01; -> 0x11BD9A */ \
    BLOCK(0x11BD6C, 4, CHOSEN)     /* D2 = value, D3 = 0; not negative -> 0x11BD78 */ \
    BLOCK(0x11BD74, 2, CHOSEN)     /* D2 = -D2, D3 = 1 */ \
    ENTRY(0x11BD78, 3, CHOSEN)     /* D2 / 10: call 0x11E656 */ \
    ENTRY(0x11BD7E, 5, CHOSEN)     /* D2 = quotient, the digit of the remainder; quotient set -> 0x11BD78 */ \
    BLOCK(0x11BD8A, 2, CHOSEN)     /* positive -> 0x11BD92 */ \
    BLOCK(0x11BD8E, 1, CHOSEN)     /* the minus sign */ \
    BLOCK(0x11BD92, 3, CHOSEN)     /* the NUL; reverse the buffer: call 0x11BDB4 */ \
    ENTRY(0x11BD9A, 4, CHOSEN)     /* D0 = 0, restore, unlink, return */
GUEST_FUNCTION(func_11bd56, FUNC_11BD56_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11BD56_BLOCKS);
AT(0x11BD56)
    link(A5, 0);
    movem_push_l(A7, reglist("d2-d3/a2-a3"));
    A2 = D1;
    A3 = D1;
    test_l(D1);
    if (cc_ne()) GOTO(0x11BD6C);
AT(0x11BD64)
    guest_set_errno(TOOLKIT_BAD_ARGUMENT);
    GOTO(0x11BD9A);
AT(0x11BD6C)
    D2 = D0;
    D3 = 0;
    test_l(D2);
    if (cc_pl()) GOTO(0x11BD78);
AT(0x11BD74)
    D2 = neg_l(D2);
    D3 = 1;
AT(0x11BD78)
    D0 = D2;
    D1 = 10;
    CALL(func_11e656, 0x11BD7E);
AT(0x11BD7E)
    D2 = D0;
    mem_write8(postinc(A2, 1), D1 + '0');
    test_l(D2);
    if (cc_ne()) LOOP(0x11BD78);
AT(0x11BD8A)
    test_l(D3);
    if (cc_eq()) GOTO(0x11BD92);
AT(0x11BD8E)
    mem_write8(postinc(A2, 1), '-');
AT(0x11BD92)
    mem_write8(A2, 0);
    D0 = A3;
    CALL(func_11bdb4, 0x11BD9A);
AT(0x11BD9A)
    D0 = 0;
    movem_load_l(A5 - 16, reglist("d2-d3/a2-a3"));
    unlk(A5);
    RTS();
}

// func_11bdb4: reverse a NUL-terminated text in place; D0 = 0.
#define FUNC_11BDB4_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11BDB4, 5, ESTIMATED)  /* frame, save A2-A3, A2 = text; set -> 0x11BDCA */ \
    BLOCK(0x11BDC0, 2, CHOSEN)     /* errno = 0x2A01; -> 0x11BDEC */ \
    BLOCK(0x11BDCA, 1, CHOSEN)     /* strlen: call 0x11D982 */ \
    ENTRY(0x11BDCE, 2, CHOSEN)     /* A3 = the last character; -> 0x11BDE6 */ \
    ENTRY(0x11BDD4, 4, CHOSEN)     /* swap (A2) and (A3), A2 + 1, A3 - 1 */ \
    BLOCK(0x11BDE6, 2, CHOSEN)     /* A2 below A3 -> 0x11BDD4 */ \
    BLOCK(0x11BDEC, 4, CHOSEN)     /* D0 = 0, restore, unlink, return */
GUEST_FUNCTION(func_11bdb4, FUNC_11BDB4_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11BDB4_BLOCKS);
AT(0x11BDB4)
    link(A5, 0);
    movem_push_l(A7, reglist("a2-a3"));
    A2 = D0;
    test_l(D0);
    if (cc_ne()) GOTO(0x11BDCA);
AT(0x11BDC0)
    guest_set_errno(TOOLKIT_BAD_ARGUMENT);
    GOTO(0x11BDEC);
AT(0x11BDCA)
    CALL(func_11d982, 0x11BDCE);  // strlen
AT(0x11BDCE)
    A3 = A2 + D0 - 1;
    GOTO(0x11BDE6);
AT(0x11BDD4)
    D1 = mem_read8(A2);
    mem_write8(postinc(A2, 1), mem_read8(A3));
    mem_write8(A3, D1);
    A3 -= 1;
AT(0x11BDE6)
    cmp_l(A2, A3);
    if (cc_cs()) LOOP(0x11BDD4);
AT(0x11BDEC)
    D0 = 0;
    movem_load_l(A5 - 8, reglist("a2-a3"));
    unlk(A5);
    RTS();
}

// func_11bdf8: fill. D0 = destination, D1 = byte, stack: count. Bytes up to
// a long boundary, then long words, then the bytes left. D2 = count, D3 =
// the pattern (the byte four times), A2 = the next address, A0 = the end,
// A1 = the end rounded down to a long boundary.
#define FUNC_11BDF8_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11BDF8, 11, ESTIMATED)  /* frame, save D2-D3/A2, count, the pattern */ \
    ENTRY(0x11BE12, 3, CHOSEN)      /* aligned -> 0x11BE24 */ \
    BLOCK(0x11BE1A, 2, CHOSEN)      /* count 0 -> 0x11BE24 */ \
    BLOCK(0x11BE1E, 3, CHOSEN)      /* one byte, count - 1; -> 0x11BE12 */ \
    BLOCK(0x11BE24, 5, CHOSEN)      /* A0 = end, A1 = long end; -> 0x11BE34 */ \
    ENTRY(0x11BE32, 1, CHOSEN)      /* one long */ \
    BLOCK(0x11BE34, 2, CHOSEN)      /* below the long end -> 0x11BE32 */ \
    BLOCK(0x11BE38, 1, CHOSEN)      /* -> 0x11BE3E */ \
    ENTRY(0x11BE3C, 1, CHOSEN)      /* one byte */ \
    BLOCK(0x11BE3E, 2, CHOSEN)      /* below the end -> 0x11BE3C */ \
    BLOCK(0x11BE42, 3, CHOSEN)      /* restore, unlink, return */
GUEST_FUNCTION(func_11bdf8, FUNC_11BDF8_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11BDF8_BLOCKS);
AT(0x11BDF8)
    link(A5, 0);
    movem_push_l(A7, reglist("d2-d3/a2"));
    A2 = D0;
    D2 = mem_read32(A5 + 8);
    D1 &= 0xFF;
    D3 = D1 << 8 | D1;
    D3 = D3 << 16 | D3;
AT(0x11BE12)
    D0 = test_l(A2 & 3);
    if (cc_eq()) GOTO(0x11BE24);
AT(0x11BE1A)
    test_l(D2);
    if (cc_eq()) GOTO(0x11BE24);
AT(0x11BE1E)
    mem_write8(postinc(A2, 1), D3);
    D2 -= 1;
    LOOP(0x11BE12);
AT(0x11BE24)
    A0 = A2 + D2;
    D0 = A0 & ~3u;
    A1 = D0;
    GOTO(0x11BE34);
AT(0x11BE32)
    mem_write32(postinc(A2, 4), D3);
AT(0x11BE34)
    cmp_l(A2, A1);
    if (cc_cs()) LOOP(0x11BE32);
AT(0x11BE38)
    GOTO(0x11BE3E);
AT(0x11BE3C)
    mem_write8(postinc(A2, 1), D3);
AT(0x11BE3E)
    cmp_l(A2, A0);
    if (cc_cs()) LOOP(0x11BE3C);
AT(0x11BE42)
    movem_load_l(A5 - 12, reglist("d2-d3/a2"));
    unlk(A5);
    RTS();
}

// func_11be50: D0 = the data-area pointer A6.
#define FUNC_11BE50_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11BE50, 2, ESTIMATED)  /* D0 = A6, return */
GUEST_FUNCTION(func_11be50, FUNC_11BE50_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11BE50_BLOCKS);
AT(0x11BE50)
    D0 = test_l(A6);
    RTS();
}

// func_11be54: F$TLink: D0 = trap number, D1 = module name, no extra
// static memory; 0, or -1 with the OS-9 error in errno. A0-A2 kept.
#define FUNC_11BE54_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11BE54, 4, ESTIMATED)  /* save A0-A2, A0 = name, D1 = 0; F$TLink */ \
    ENTRY(0x11BE5E, 1, CHOSEN)     /* carry clear -> 0x11BE6A */ \
    BLOCK(0x11BE62, 3, CHOSEN)     /* errno = D1, D0 = -1; -> 0x11BE6C */ \
    BLOCK(0x11BE6A, 1, CHOSEN)     /* D0 = 0 */ \
    BLOCK(0x11BE6C, 2, CHOSEN)     /* restore A0-A2, return */
GUEST_FUNCTION(func_11be54, FUNC_11BE54_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11BE54_BLOCKS);
AT(0x11BE54)
    movem_push_l(A7, reglist("a0-a2"));
    A0 = D1;
    D1 = 0;
    TRAP0(0x21, 0x11BE5E);  // F$TLink
AT(0x11BE5E)
    if (cc_cc()) GOTO(0x11BE6A);
AT(0x11BE62)
    guest_set_errno(D1);
    D0 = 0xFFFFFFFF;
    GOTO(0x11BE6C);
AT(0x11BE6A)
    D0 = 0;
AT(0x11BE6C)
    movem_pop_l(A7, reglist("a0-a2"));
    RTS();
}
