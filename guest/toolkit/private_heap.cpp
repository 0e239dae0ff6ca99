// The private heap: best-fit blocks from one area its caller hands over,
// without system calls. The area is a run of blocks, each opening with a
// 4-byte header: bit 31 in use, bits 0-30 the block's size with the header.
// A block's size is the request + 4 rounded up to even; the caller's pointer
// is the block + 4. Every release joins all runs of free blocks, so no two
// free blocks lie side by side after a call.
//
// Evenness is tested with the modulo routine 0x11E646 (divisor 2, its Z
// flag) through its far-call slot.
//
// Refusals beyond the heap's own: a request whose size would overflow the
// 31-bit header (0x7FFFFFFC and more) fails as a full heap, and a pointer
// whose header lies outside the heap is neither released nor shrunk (-1,
// errno kept), so a stray pointer cannot write outside the area.
#include "guest/main_data_area.h"

constexpr u32 HEAP_FULL = 0x2C03;  // ToolkitErrorCode: no free block holds the request
constexpr u32 HEAP_IN_USE = 0x80000000;
constexpr u32 HEAP_SIZE_BITS = 0x7FFFFFFF;
constexpr u32 HEAP_LARGEST_REQUEST = 0x7FFFFFFB;

static inline u32 heap_base() { return mem_read32(A6 + DATA_PRIVATE_HEAP_BASE); }
static inline u32 heap_end() { return heap_base() + mem_read32(A6 + DATA_PRIVATE_HEAP_SIZE); }

// func_1160b0: D0 = area, D1 = size: one free block over the whole area; D0
// = the previous base.
#define FUNC_1160B0_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x1160B0, 6, ESTIMATED)  /* size without bit 31; the header; swap in the base; return */
GUEST_FUNCTION(func_1160b0, FUNC_1160B0_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1160B0_BLOCKS);
AT(0x1160B0)
    mem_write32(A6 + DATA_PRIVATE_HEAP_SIZE, D1 & HEAP_SIZE_BITS);
    D1 = mem_read32(A6 + DATA_PRIVATE_HEAP_BASE);
    mem_write32(A6 + DATA_PRIVATE_HEAP_BASE, D0);
    mem_write32(D0, mem_read32(A6 + DATA_PRIVATE_HEAP_SIZE));
    D0 = test_l(D1);
    RTS();
}

// func_1160f0: D0 = address of a pointer variable, D1 = size. Best fit; a
// remainder of more than 4 bytes is split off. 0 with the pointer stored,
// or -1 with errno 0x2C03. A2 = the variable, D2 = need, D3 = current, D4
// = best (0 = none), D5 = exact fit found, D6 = end.
#define FUNC_1160F0_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x1160F0, 5, ESTIMATED)  /* frame, A2 = variable, D2 = size bits; too large -> 0x116190 */ \
    BLOCK(0x1160FE, 3, CHOSEN)     /* need = size + 4; need mod 2: call 0x11E646 */ \
    ENTRY(0x116108, 1, CHOSEN)     /* even -> 0x11610E */ \
    BLOCK(0x11610C, 1, CHOSEN)     /* need + 1 */ \
    BLOCK(0x11610E, 6, CHOSEN)     /* current = base, best = none, exact = 0, end; -> 0x116154 */ \
    ENTRY(0x11611E, 2, CHOSEN)     /* in use -> 0x11614A */ \
    BLOCK(0x116124, 2, CHOSEN)     /* smaller than need -> 0x11614A */ \
    BLOCK(0x11612A, 2, CHOSEN)     /* no best yet -> 0x116138 */ \
    BLOCK(0x11612E, 3, CHOSEN)     /* not smaller than best -> 0x11613A */ \
    BLOCK(0x116138, 1, CHOSEN)     /* best = current */ \
    BLOCK(0x11613A, 3, CHOSEN)     /* best's size not need -> 0x11614A */ \
    BLOCK(0x116142, 1, CHOSEN)     /* exact = 1 */ \
    BLOCK(0x11614A, 3, CHOSEN)     /* current + its size */ \
    BLOCK(0x116154, 2, CHOSEN)     /* current not below end -> 0x116160 */ \
    BLOCK(0x11615A, 2, CHOSEN)     /* no exact fit -> 0x11611E */ \
    BLOCK(0x116160, 2, CHOSEN)     /* no best -> 0x116190 */ \
    BLOCK(0x116164, 4, CHOSEN)     /* best's size at most need + 4 -> 0x11617E */ \
    BLOCK(0x116170, 4, CHOSEN)     /* split off the rest */ \
    BLOCK(0x11617E, 5, CHOSEN)     /* in use; variable = best + 4; D0 = 0; -> 0x11619C */ \
    BLOCK(0x116190, 2, CHOSEN)     /* errno = 0x2C03, D0 = -1 */ \
    BLOCK(0x11619C, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_1160f0, FUNC_1160F0_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1160F0_BLOCKS);
AT(0x1160F0)
    link(A5, 0);
    movem_push_l(A7, reglist("d2-d6/a2"));
    A2 = D0;
    D2 = D1 & HEAP_SIZE_BITS;
    cmp_l(D2, HEAP_LARGEST_REQUEST);
    if (cc_hi()) GOTO(0x116190);
AT(0x1160FE)
    D2 += 4;
    D0 = D2;
    D1 = 2;
    CALL_FAR(func_11e646, -9590, 0x116108);
AT(0x116108)
    if (cc_eq()) GOTO(0x11610E);
AT(0x11610C)
    D2 += 1;
AT(0x11610E)
    D3 = heap_base();
    D4 = 0;
    D5 = 0;
    D6 = heap_end();
    GOTO(0x116154);
AT(0x11611E)
    test_l(mem_read32(D3));
    if (cc_mi()) GOTO(0x11614A);
AT(0x116124)
    cmp_l(mem_read32(D3), D2);
    if (cc_lt()) GOTO(0x11614A);
AT(0x11612A)
    test_l(D4);
    if (cc_eq()) GOTO(0x116138);
AT(0x11612E)
    cmp_l(mem_read32(D3), mem_read32(D4));
    if (cc_ge()) GOTO(0x11613A);
AT(0x116138)
    D4 = D3;
AT(0x11613A)
    cmp_l(mem_read32(D4), D2);
    if (cc_ne()) GOTO(0x11614A);
AT(0x116142)
    D5 = 1;
AT(0x11614A)
    D3 += mem_read32(D3) & HEAP_SIZE_BITS;
AT(0x116154)
    cmp_l(D3, D6);
    if (cc_cc()) GOTO(0x116160);
AT(0x11615A)
    test_l(D5);
    if (cc_eq()) LOOP(0x11611E);
AT(0x116160)
    test_l(D4);
    if (cc_eq()) GOTO(0x116190);
AT(0x116164)
    D0 = D2 + 4;
    cmp_l(mem_read32(D4), D0);
    if (cc_le()) GOTO(0x11617E);
AT(0x116170)
    mem_write32(D4 + D2, mem_read32(D4) - D2);
    mem_write32(D4, D2);
AT(0x11617E)
    mem_write32(D4, mem_read32(D4) | HEAP_IN_USE);
    mem_write32(A2, D4 + 4);
    D0 = test_l(0);
    GOTO(0x11619C);
AT(0x116190)
    guest_set_errno(HEAP_FULL);
    D0 = test_l(0xFFFFFFFF);
AT(0x11619C)
    movem_pop_l(A7, reglist("d2-d6/a2"));
    unlk(A5);
    RTS();
}

// func_1161a4: D0 = pointer. Refuses (-1, errno kept) an odd pointer, one
// whose header lies outside the heap and a block not in use; else frees it
// and joins every run of free blocks; 0. D2 = pointer, then the walk's
// current block; D3 = end.
#define FUNC_1161A4_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x1161A4, 5, ESTIMATED)  /* frame, D2 = pointer; pointer mod 2: call 0x11E646 */ \
    ENTRY(0x1161B4, 1, CHOSEN)     /* odd -> 0x116218 */ \
    BLOCK(0x1161B8, 3, CHOSEN)     /* header below the base -> 0x116218 */ \
    BLOCK(0x1161C0, 3, CHOSEN)     /* header not below the end -> 0x116218 */ \
    BLOCK(0x1161CA, 2, CHOSEN)     /* not in use -> 0x116218 */ \
    BLOCK(0x1161D2, 4, CHOSEN)     /* free; current = base, D3 = end; -> 0x11620E */ \
    ENTRY(0x1161E0, 2, CHOSEN)     /* in use -> 0x116204 */ \
    ENTRY(0x1161E6, 3, CHOSEN)     /* next not below the end -> 0x116204 */ \
    BLOCK(0x1161F0, 2, CHOSEN)     /* next in use -> 0x116204 */ \
    BLOCK(0x1161F6, 2, CHOSEN)     /* take next in; -> 0x1161E6 */ \
    BLOCK(0x116204, 3, CHOSEN)     /* current + its size */ \
    BLOCK(0x11620E, 2, CHOSEN)     /* below the end -> 0x1161E0 */ \
    BLOCK(0x116212, 2, CHOSEN)     /* D0 = 0; -> 0x11621E */ \
    BLOCK(0x116218, 1, CHOSEN)     /* D0 = -1 */ \
    BLOCK(0x11621E, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_1161a4, FUNC_1161A4_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1161A4_BLOCKS);
AT(0x1161A4)
    link(A5, 0);
    movem_push_l(A7, reglist("d2-d3"));
    D2 = D0;
    D1 = 2;
    CALL_FAR(func_11e646, -9590, 0x1161B4);
AT(0x1161B4)
    if (cc_ne()) GOTO(0x116218);
AT(0x1161B8)
    D0 = D2 - 4;
    cmp_l(D0, heap_base());
    if (cc_cs()) GOTO(0x116218);
AT(0x1161C0)
    cmp_l(D2, heap_end());
    if (cc_hi()) GOTO(0x116218);
AT(0x1161CA)
    test_l(mem_read32(D0));
    if (cc_pl()) GOTO(0x116218);
AT(0x1161D2)
    mem_write32(D0, mem_read32(D0) & HEAP_SIZE_BITS);
    D2 = heap_base();
    D3 = heap_end();
    GOTO(0x11620E);
AT(0x1161E0)
    test_l(mem_read32(D2));
    if (cc_mi()) GOTO(0x116204);
AT(0x1161E6)
    D0 = D2 + mem_read32(D2);
    cmp_l(D0, D3);
    if (cc_cc()) GOTO(0x116204);
AT(0x1161F0)
    test_l(mem_read32(D0));
    if (cc_mi()) GOTO(0x116204);
AT(0x1161F6)
    mem_write32(D2, mem_read32(D2) + mem_read32(D0));
    LOOP(0x1161E6);
AT(0x116204)
    D2 += mem_read32(D2) & HEAP_SIZE_BITS;
AT(0x11620E)
    cmp_l(D2, D3);
    if (cc_cs()) LOOP(0x1161E0);
AT(0x116212)
    D0 = test_l(0);
    GOTO(0x11621E);
AT(0x116218)
    D0 = test_l(0xFFFFFFFF);
AT(0x11621E)
    movem_pop_l(A7, reglist("d2-d3"));
    unlk(A5);
    RTS();
}

// func_11622a: D0 = pointer, D1 = new size. When the block gets at least 6
// bytes smaller, its tail becomes a block of its own that is released (and
// joined); 0. Else, or for a header outside the heap, -1 with the block as
// it was. D2 = header, D3 = need.
#define FUNC_11622A_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11622A, 6, ESTIMATED)  /* frame, header, need = size + 4; need mod 2: call 0x11E646 */ \
    ENTRY(0x116240, 1, CHOSEN)     /* even -> 0x116246 */ \
    BLOCK(0x116244, 1, CHOSEN)     /* need + 1 */ \
    BLOCK(0x116246, 3, CHOSEN)     /* need without bit 31; header below the base -> 0x116284 */ \
    BLOCK(0x116250, 3, CHOSEN)     /* header not below the end -> 0x116284 */ \
    BLOCK(0x11625A, 4, CHOSEN)     /* rest = size - need; below 6 -> 0x116284 */ \
    BLOCK(0x116266, 6, CHOSEN)     /* header = need, tail header = rest, both in use; release the tail: call 0x1161A4 */ \
    ENTRY(0x116280, 2, CHOSEN)     /* D0 = 0; -> 0x116288 */ \
    BLOCK(0x116284, 1, CHOSEN)     /* D0 = -1 */ \
    BLOCK(0x116288, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_11622a, FUNC_11622A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11622A_BLOCKS);
AT(0x11622A)
    link(A5, 0);
    movem_push_l(A7, reglist("d2-d3"));
    D2 = D0 - 4;
    D3 = D1 + 4;
    D0 = D3;
    D1 = 2;
    CALL_FAR(func_11e646, -9590, 0x116240);
AT(0x116240)
    if (cc_eq()) GOTO(0x116246);
AT(0x116244)
    D3 += 1;
AT(0x116246)
    D3 &= HEAP_SIZE_BITS;
    cmp_l(D2, heap_base());
    if (cc_cs()) GOTO(0x116284);
AT(0x116250)
    D0 = D2 + 4;
    cmp_l(D0, heap_end());
    if (cc_hi()) GOTO(0x116284);
AT(0x11625A)
    D0 = (mem_read32(D2) & HEAP_SIZE_BITS) - D3;
    cmp_l(D0, 6);
    if (cc_lt()) GOTO(0x116284);
AT(0x116266)
    mem_write32(D2, D3 | HEAP_IN_USE);
    mem_write32(D2 + D3, D0 | HEAP_IN_USE);
    D0 = D2 + D3 + 4;
    CALL(func_1161a4, 0x116280);
AT(0x116280)
    D0 = test_l(0);
    GOTO(0x116288);
AT(0x116284)
    D0 = test_l(0xFFFFFFFF);
AT(0x116288)
    movem_pop_l(A7, reglist("d2-d3"));
    unlk(A5);
    RTS();
}
