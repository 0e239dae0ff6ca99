// The intro player's heap (0xE1D64-0xE23F1): malloc, free, realloc and
// calloc over chunks of system memory, with the chunk machinery and the two
// size settings.
//
// Sizes inside the heap count units of 8 bytes. Blocks handed out carry the
// header {HEAP_BLOCK_MAGIC, units} and the caller gets header + 8 (a "raw"
// block is the header's address). The free list is circular, ascending,
// closed through the anchor `heap_base` (size 0) and searched from the
// rover; the chunk list is descending and ends with 0. The statics are the
// intro's, 0x4C6-0x53E; the system memory request, return and system-global
// read are its bindings func_0e2bfc, func_0e2c16 and func_0e2a6e.
//
// The same code as the main module's heap, func_11dd5c-func_11e37a, 0x3BFF8
// bytes lower, with the same refusals of sizes that would wrap past 32 bits
// and the same resize that keeps the old block when a move finds no room.
// Where this copy differs: entering a chunk joins it with the chunk right
// above or below it once and stops there (no second join with the chunk
// before it), and the initialisation takes the sign of the system global
// from the condition codes its read returns with.
#include "guest/clib/library_frame.h"
#include "guest/modules/intro_player/intro_data_area.h"

namespace {

u32 heap_word(s32 from_a6) { return mem_read32(A6 + from_a6); }
void set_heap_word(s32 from_a6, u32 value) { mem_write32(A6 + from_a6, value); }

// Address of the block `units` units after `block`.
u32 units_after(u32 block, u32 units) { return block + (units << 3); }

}  // namespace

// ---------------------------------------------------------------------------
// Enter a chunk: D0 = chunk (its size set). Joins it with the first chunk
// of the list that lies right above or below it; otherwise links it in
// descending order. A chunk record that a join makes part of another chunk
// becomes one free unit.
// ---------------------------------------------------------------------------

#define FUNC_0E1D64_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E1D64, 5)                 /* frame, save D0-D1/A2-A4, A2 = chunk, A3 = the head */ \
    ENTRY(0x0E1D72, 3, CHOSEN)         /* cur = prev.next; not 0 -> 0x0E1D80 */ \
    BLOCK(0x0E1D7A, 3, ESTIMATED)      /* end of list: prev.next = chunk, chunk.next = 0 */ \
    BLOCK(0x0E1D80, 5, ESTIMATED)      /* chunk end is not cur -> 0x0E1DBE */ \
    BLOCK(0x0E1D8C, 7, ESTIMATED)      /* take cur's place and size; free cur's record */ \
    ENTRY(0x0E1DA0, 1, CHOSEN)         /* -> out */ \
    BLOCK(0x0E1DBE, 5, ESTIMATED)      /* cur end is not the chunk -> 0x0E1DDA */ \
    BLOCK(0x0E1DCA, 5, ESTIMATED)      /* cur takes the chunk; free the chunk's record */ \
    ENTRY(0x0E1DD8, 1, CHOSEN)         /* -> out */ \
    BLOCK(0x0E1DDA, 2, ESTIMATED)      /* cur not below the chunk -> 0x0E1DE4 */ \
    BLOCK(0x0E1DDE, 3, ESTIMATED)      /* link the chunk in before cur; -> out */ \
    BLOCK(0x0E1DE4, 2, ESTIMATED)      /* prev = cur; -> 0x0E1D72 */ \
    BLOCK(0x0E1DE8, 3, ESTIMATED)      /* restore D1/A2-A4, unlink, return */
GUEST_FUNCTION(func_0e1d64, FUNC_0E1D64_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E1D64_BLOCKS);
AT(0x0E1D64)
    library_enter(reglist("d0-d1/a2-a4"));
    A2 = D0;
    A3 = A6 + INTRO_HEAP_CHUNKS;
AT(0x0E1D72)
    A4 = mem_read32(A3);
    D1 = test_l(A4);
    if (cc_ne()) GOTO(0x0E1D80);
AT(0x0E1D7A)
    mem_write32(A3, A2);
    mem_write32(A2, 0);
    GOTO(0x0E1DE8);
AT(0x0E1D80)
    D1 = units_after(A2, mem_read32(A2 + 4));
    cmp_l(D1, A4);
    if (cc_ne()) GOTO(0x0E1DBE);
AT(0x0E1D8C)
    mem_write32(A3, A2);
    mem_write32(A2, mem_read32(A4));
    mem_write32(A2 + 4, mem_read32(A2 + 4) + mem_read32(A4 + 4));
    D0 = A4;
    D1 = 8;
    CALL(func_0e2220, 0x0E1DA0);
AT(0x0E1DA0)
    GOTO(0x0E1DE8);
AT(0x0E1DBE)
    D1 = units_after(A4, mem_read32(A4 + 4));
    cmp_l(D1, A2);
    if (cc_ne()) GOTO(0x0E1DDA);
AT(0x0E1DCA)
    mem_write32(A4 + 4, mem_read32(A4 + 4) + mem_read32(A2 + 4));
    D0 = A2;
    D1 = 8;
    CALL(func_0e2220, 0x0E1DD8);
AT(0x0E1DD8)
    GOTO(0x0E1DE8);
AT(0x0E1DDA)
    cmp_l(A4, A2);
    if (cc_cc()) GOTO(0x0E1DE4);
AT(0x0E1DDE)
    mem_write32(A3, A2);
    mem_write32(A2, A4);
    GOTO(0x0E1DE8);
AT(0x0E1DE4)
    A3 = A4;
    LOOP(0x0E1D72);
AT(0x0E1DE8)
    return library_leave(reglist("d1/a2-a4"));
}

// ---------------------------------------------------------------------------
// Get a chunk: D0 = units wanted. Requests max(units + 1, minimum request)
// units from the system, links the chunk and frees all but its record.
// Returns the rover, or 0 when the system has no memory (or the request
// would pass 32 bits as a byte count).
// ---------------------------------------------------------------------------

#define FUNC_0E1DF2_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E1DF2, 6)                 /* frame, save D0-D1/D4/A2, n = units + 1; not below the minimum -> 0x0E1E06 */ \
    BLOCK(0x0E1E02, 1)                 /* n = minimum request */ \
    BLOCK(0x0E1E06, 2, ESTIMATED)      /* n past 0x1FFFFFFF units -> 0x0E1E16 */ \
    BLOCK(0x0E1E0A, 3, ESTIMATED)      /* request n * 8 bytes (func_0e2bfc) */ \
    ENTRY(0x0E1E12, 3, CHOSEN)         /* A2 = answer; -1 -> 0x0E1E16 */ \
    BLOCK(0x0E1E16, 2, ESTIMATED)      /* D0 = 0; -> out */ \
    BLOCK(0x0E1E1A, 6, ESTIMATED)      /* chunk size = granted / 8; link the chunk */ \
    ENTRY(0x0E1E2A, 5, CHOSEN)         /* free granted - 8 bytes at chunk + 8 */ \
    ENTRY(0x0E1E3A, 1, CHOSEN)         /* D0 = rover */ \
    BLOCK(0x0E1E3E, 3, ESTIMATED)      /* restore D1/D4/A2, unlink, return */
GUEST_FUNCTION(func_0e1df2, FUNC_0E1DF2_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E1DF2_BLOCKS);
AT(0x0E1DF2)
    library_enter(reglist("d0-d1/d4/a2"));
    D4 = D0 + 1;
    cmp_l(D4, heap_word(INTRO_HEAP_MIN_UNITS));
    if (cc_cc()) GOTO(0x0E1E06);
AT(0x0E1E02)
    D4 = heap_word(INTRO_HEAP_MIN_UNITS);
AT(0x0E1E06)
    // n * 8 must not wrap past 32 bits: a request that large cannot be met.
    cmp_l(D4, 0x20000000);
    if (cc_cc()) GOTO(0x0E1E16);
AT(0x0E1E0A)
    D0 = D4 << 3;
    CALL(func_0e2bfc, 0x0E1E12);
AT(0x0E1E12)
    A2 = D0;
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_ne()) GOTO(0x0E1E1A);
AT(0x0E1E16)
    D0 = 0;
    GOTO(0x0E1E3E);
AT(0x0E1E1A)
    mem_write32(A2 + 4, heap_word(INTRO_HEAP_GRANTED) >> 3);
    D0 = A2;
    CALL(func_0e1d64, 0x0E1E2A);
AT(0x0E1E2A)
    D1 = heap_word(INTRO_HEAP_GRANTED) - 8;
    D0 = A2 + 8;
    CALL(func_0e2220, 0x0E1E3A);
AT(0x0E1E3A)
    D0 = heap_word(INTRO_HEAP_ROVER);
AT(0x0E1E3E)
    return library_leave(reglist("d1/d4/a2"));
}

// ---------------------------------------------------------------------------
// First-fit search: D0 = bytes, header included. Cuts the units from the
// tail of the first free block from the rover on that is large enough (a
// block of exactly that size leaves the list); asks the system for a chunk
// when the search has gone round. Returns the raw block, or 0.
// ---------------------------------------------------------------------------

#define FUNC_0E1E4A_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E1E4A, 7)                 /* frame, save D0/D4-D5/A2-A3, D4 = units; rover set -> 0x0E1E60 */ \
    BLOCK(0x0E1E5E, 1)                 /* initialise */ \
    ENTRY(0x0E1E60, 1, CHOSEN)         /* prev = rover */ \
    ENTRY(0x0E1E64, 3, CHOSEN)         /* p = prev.next; too small -> 0x0E1E88 */ \
    BLOCK(0x0E1E6C, 1, ESTIMATED)      /* larger -> 0x0E1E74 */ \
    BLOCK(0x0E1E6E, 2, ESTIMATED)      /* unlink p; -> 0x0E1E7E */ \
    BLOCK(0x0E1E74, 4, ESTIMATED)      /* cut the units from p's tail */ \
    BLOCK(0x0E1E7E, 3, ESTIMATED)      /* rover = prev, D0 = p; -> out */ \
    BLOCK(0x0E1E88, 2, ESTIMATED)      /* p is not the rover -> 0x0E1EA2 */ \
    BLOCK(0x0E1E8E, 2, ESTIMATED)      /* get a chunk */ \
    ENTRY(0x0E1E94, 3, CHOSEN)         /* p = the answer; not 0 -> 0x0E1EA2 */ \
    BLOCK(0x0E1E9C, 2, ESTIMATED)      /* D0 = 0; -> out */ \
    BLOCK(0x0E1EA2, 2, ESTIMATED)      /* prev = p; -> 0x0E1E64 */ \
    BLOCK(0x0E1EA6, 3, ESTIMATED)      /* restore D4-D5/A2-A3, unlink, return */
GUEST_FUNCTION(func_0e1e4a, FUNC_0E1E4A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E1E4A_BLOCKS);
AT(0x0E1E4A)
    library_enter(reglist("d0/d4-d5/a2-a3"));
    D4 = (D0 + 7) >> 3;
    test_l(heap_word(INTRO_HEAP_ROVER));
    if (cc_ne()) GOTO(0x0E1E60);
AT(0x0E1E5E)
    CALL(func_0e1eb0, 0x0E1E60);
AT(0x0E1E60)
    A2 = heap_word(INTRO_HEAP_ROVER);
AT(0x0E1E64)
    A3 = mem_read32(A2);
    cmp_l(D4, mem_read32(A3 + 4));
    if (cc_hi()) GOTO(0x0E1E88);
AT(0x0E1E6C)
    if (cc_ne()) GOTO(0x0E1E74);
AT(0x0E1E6E)
    mem_write32(A2, mem_read32(A3));
    GOTO(0x0E1E7E);
AT(0x0E1E74)
    mem_write32(A3 + 4, mem_read32(A3 + 4) - D4);
    D5 = mem_read32(A3 + 4) << 3;
    A3 += D5;
AT(0x0E1E7E)
    set_heap_word(INTRO_HEAP_ROVER, A2);
    D0 = A3;
    GOTO(0x0E1EA6);
AT(0x0E1E88)
    cmp_l(A3, heap_word(INTRO_HEAP_ROVER));
    if (cc_ne()) GOTO(0x0E1EA2);
AT(0x0E1E8E)
    D0 = D4;
    CALL(func_0e1df2, 0x0E1E94);
AT(0x0E1E94)
    A3 = D0;
    test_l(D0);
    if (cc_ne()) GOTO(0x0E1EA2);
AT(0x0E1E9C)
    D0 = 0;
    GOTO(0x0E1EA6);
AT(0x0E1EA2)
    A2 = A3;
    LOOP(0x0E1E64);
AT(0x0E1EA6)
    return library_leave(reglist("d4-d5/a2-a3"));
}

// ---------------------------------------------------------------------------
// Initialise on first use: rover = the base record; the granule is raised to
// the system global at 0x7C divided by 8 (signed, toward zero) when that is
// larger; minimum request and return threshold = the granule, returned.
// ---------------------------------------------------------------------------

#define FUNC_0E1EB0_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E1EB0, 7)                 /* frame, save D0-D1/A0, rover = base; read the global at 0x7C (func_0e2a6e) */ \
    ENTRY(0x0E1EC8, 1, CHOSEN)         /* not below zero (N = V as the read left them) -> 0x0E1ECE */ \
    BLOCK(0x0E1ECC, 1, ESTIMATED)      /* + 7 */ \
    BLOCK(0x0E1ECE, 3, ESTIMATED)      /* / 8; not above the granule -> 0x0E1EDA */ \
    BLOCK(0x0E1ED6, 1, ESTIMATED)      /* granule = v */ \
    BLOCK(0x0E1EDA, 6, ESTIMATED)      /* minimum and threshold = granule; restore D1/A0, return it */
GUEST_FUNCTION(func_0e1eb0, FUNC_0E1EB0_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E1EB0_BLOCKS);
AT(0x0E1EB0)
    library_enter(reglist("d0-d1/a0"));
    A0 = A6 + INTRO_HEAP_BASE;
    set_heap_word(INTRO_HEAP_ROVER, A0);
    D0 = 0x7C;
    D1 = 4;
    CALL(func_0e2a6e, 0x0E1EC8);
AT(0x0E1EC8)
    if (cc_ge()) GOTO(0x0E1ECE);
AT(0x0E1ECC)
    D0 += 7;
AT(0x0E1ECE)
    D0 = asr_l(D0, 3);
    cmp_l(D0, heap_word(INTRO_HEAP_GRAIN));
    if (cc_ls()) GOTO(0x0E1EDA);
AT(0x0E1ED6)
    set_heap_word(INTRO_HEAP_GRAIN, D0);
AT(0x0E1EDA)
    D0 = heap_word(INTRO_HEAP_GRAIN);
    set_heap_word(INTRO_HEAP_MIN_UNITS, D0);
    set_heap_word(INTRO_HEAP_RELEASE_UNITS, D0);
    return library_leave(reglist("d1/a0"));
}

// ---------------------------------------------------------------------------
// malloc: D0 = bytes. 0, and sizes whose n + 15 would wrap, give 0.
// ---------------------------------------------------------------------------

#define FUNC_0E1EF4_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E1EF4, 4)                 /* frame, save D0/D4/A2, D4 = n; 0 -> 0x0E1F26 */ \
    BLOCK(0x0E1F00, 2, ESTIMATED)      /* n + 15 wraps -> 0x0E1F26 */ \
    BLOCK(0x0E1F06, 3, ESTIMATED)      /* search for n + 8 bytes */ \
    ENTRY(0x0E1F0E, 3, CHOSEN)         /* A2 = raw; 0 -> 0x0E1F26 */ \
    BLOCK(0x0E1F14, 7, ESTIMATED)      /* write the header, D0 = raw + 8; -> out */ \
    BLOCK(0x0E1F26, 1, ESTIMATED)      /* D0 = 0 */ \
    BLOCK(0x0E1F28, 3, ESTIMATED)      /* restore D4/A2, unlink, return */
GUEST_FUNCTION(func_0e1ef4, FUNC_0E1EF4_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E1EF4_BLOCKS);
AT(0x0E1EF4)
    library_enter(reglist("d0/d4/a2"));
    D4 = test_l(D0);
    if (cc_eq()) GOTO(0x0E1F26);
AT(0x0E1F00)
    cmp_l(D4, 0xFFFFFFF1);
    if (cc_cc()) GOTO(0x0E1F26);
AT(0x0E1F06)
    D0 = D4 + 8;
    CALL(func_0e1e4a, 0x0E1F0E);
AT(0x0E1F0E)
    A2 = D0;
    test_l(D0);
    if (cc_eq()) GOTO(0x0E1F26);
AT(0x0E1F14)
    mem_write32(postinc(A2, 4), HEAP_BLOCK_MAGIC);
    mem_write32(postinc(A2, 4), (D4 + 15) >> 3);
    D0 = A2;
    GOTO(0x0E1F28);
AT(0x0E1F26)
    D0 = 0;
AT(0x0E1F28)
    return library_leave(reglist("d4/a2"));
}

// ---------------------------------------------------------------------------
// Resize core: D0 = raw block, D1 = new bytes (header included), stack: old
// bytes. Shrinks in place, grows into a free block right behind, or moves:
// the block is released first (a free neighbour may then take part), a new
// one searched, the header and contents copied. When no room is found the
// old block is taken back out of the free list as it was, header and
// contents intact, and 0 comes back. Locals: the kept header at -8(A5).
// ---------------------------------------------------------------------------

#define FUNC_0E1F32_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E1F32, 7)                 /* frame, save D0-D1/D4-D7/A0/A2-A4, A2 = r, D4 = nb, D5 = ob; r set -> 0x0E1F4E */ \
    BLOCK(0x0E1F46, 2, ESTIMATED)      /* search for nb bytes */ \
    ENTRY(0x0E1F4C, 1, CHOSEN)         /* -> out */ \
    BLOCK(0x0E1F4E, 2, ESTIMATED)      /* nb not 0 -> 0x0E1F60 */ \
    BLOCK(0x0E1F52, 3, ESTIMATED)      /* release core (r, ob) */ \
    ENTRY(0x0E1F5A, 2, CHOSEN)         /* D0 = 0; -> out */ \
    BLOCK(0x0E1F60, 3, ESTIMATED)      /* inside a chunk (r, ob) */ \
    ENTRY(0x0E1F68, 2, CHOSEN)         /* no -> out */ \
    BLOCK(0x0E1F6C, 8, ESTIMATED)      /* ou, nu; growing -> 0x0E1F94 */ \
    BLOCK(0x0E1F7E, 1, ESTIMATED)      /* the same -> 0x0E1F90 */ \
    BLOCK(0x0E1F80, 7, ESTIMATED)      /* release the tail */ \
    ENTRY(0x0E1F90, 2, CHOSEN)         /* D0 = r; -> out */ \
    BLOCK(0x0E1F94, 1, ESTIMATED)      /* q = rover */ \
    ENTRY(0x0E1F98, 3, CHOSEN)         /* f = q.next; r not above q -> 0x0E1FA6 */ \
    BLOCK(0x0E1F9E, 2, ESTIMATED)      /* r below f -> 0x0E1FB2 */ \
    BLOCK(0x0E1FA2, 3, ESTIMATED)      /* q the highest -> 0x0E1FB2; -> 0x0E1FAE */ \
    BLOCK(0x0E1FA6, 2, ESTIMATED)      /* q not the highest -> 0x0E1FAE */ \
    BLOCK(0x0E1FAA, 2, ESTIMATED)      /* r below f -> 0x0E1FB2 */ \
    BLOCK(0x0E1FAE, 2, ESTIMATED)      /* q = f; -> 0x0E1F98 */ \
    BLOCK(0x0E1FB2, 5, ESTIMATED)      /* f not right behind r -> 0x0E1FEE */ \
    BLOCK(0x0E1FBC, 4, ESTIMATED)      /* f + r too small -> 0x0E1FEE */ \
    BLOCK(0x0E1FC4, 1, ESTIMATED)      /* more than enough -> 0x0E1FCC */ \
    BLOCK(0x0E1FC6, 2, ESTIMATED)      /* unlink f; -> 0x0E1FE4 */ \
    BLOCK(0x0E1FCC, 7, ESTIMATED)      /* the rest of f after the grown block replaces f */ \
    BLOCK(0x0E1FE4, 3, ESTIMATED)      /* rover = q, D0 = r; -> out */ \
    BLOCK(0x0E1FEE, 6, ESTIMATED)      /* keep the header; free-list insert (r, ob) */ \
    ENTRY(0x0E1FFE, 3, CHOSEN)         /* A0 = k; search for nb bytes */ \
    ENTRY(0x0E2006, 3, CHOSEN)         /* A4 = s; found -> 0x0E2054 */ \
    BLOCK(0x0E200C, 4, ESTIMATED)      /* q = rover; q.next is r -> 0x0E2018 */ \
    BLOCK(0x0E2016, 1, ESTIMATED)      /* r lies in q: F = q */ \
    BLOCK(0x0E2018, 6, ESTIMATED)      /* D0 = end of F, D1 = F.next; F is r -> 0x0E2032 */ \
    BLOCK(0x0E2028, 4, ESTIMATED)      /* q ends at r */ \
    BLOCK(0x0E2032, 5, ESTIMATED)      /* tail = r + 8 ou; nothing behind r -> 0x0E2048 */ \
    BLOCK(0x0E203C, 6, ESTIMATED)      /* the tail becomes a free block */ \
    BLOCK(0x0E2048, 5, ESTIMATED)      /* link, put the header back, D0 = 0; -> out */ \
    BLOCK(0x0E2054, 10, ESTIMATED)     /* header to s, copy the contents */ \
    ENTRY(0x0E2074, 3, CHOSEN)         /* drop the count; no k -> 0x0E208A */ \
    BLOCK(0x0E207A, 2, ESTIMATED)      /* k below s -> 0x0E2088 */ \
    BLOCK(0x0E207E, 5, ESTIMATED)      /* k inside the new block -> 0x0E208A */ \
    BLOCK(0x0E2088, 1, ESTIMATED)      /* give a chunk back (k) */ \
    ENTRY(0x0E208A, 1, CHOSEN)         /* D0 = s */ \
    BLOCK(0x0E208C, 3, ESTIMATED)      /* restore D4-D7/A0/A2-A4, unlink, return */
GUEST_FUNCTION(func_0e1f32, FUNC_0E1F32_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E1F32_BLOCKS);
AT(0x0E1F32)
    library_enter(reglist("d0-d1/d4-d7/a0/a2-a4"), 8);
    A2 = D0;
    D4 = D1;
    D5 = mem_read32(A5 + 8);
    test_l(A2);
    if (cc_ne()) GOTO(0x0E1F4E);
AT(0x0E1F46)
    D0 = D4;
    CALL(func_0e1e4a, 0x0E1F4C);
AT(0x0E1F4C)
    GOTO(0x0E208C);
AT(0x0E1F4E)
    test_l(D4);
    if (cc_ne()) GOTO(0x0E1F60);
AT(0x0E1F52)
    D0 = A2;
    D1 = D5;
    CALL(func_0e2100, 0x0E1F5A);
AT(0x0E1F5A)
    D0 = 0;
    GOTO(0x0E208C);
AT(0x0E1F60)
    D0 = A2;
    D1 = D5;
    CALL(func_0e22b0, 0x0E1F68);
AT(0x0E1F68)
    test_l(D0);
    if (cc_eq()) GOTO(0x0E208C);
AT(0x0E1F6C)
    D6 = (D5 + 7) >> 3;
    D7 = (D4 + 7) >> 3;
    cmp_l(D7, D6);
    if (cc_hi()) GOTO(0x0E1F94);
AT(0x0E1F7E)
    if (cc_eq()) GOTO(0x0E1F90);
AT(0x0E1F80)
    D1 = (D6 - D7) << 3;
    D0 = units_after(A2, D7);
    CALL(func_0e2100, 0x0E1F90);
AT(0x0E1F90)
    D0 = A2;
    GOTO(0x0E208C);
AT(0x0E1F94)
    A3 = heap_word(INTRO_HEAP_ROVER);
AT(0x0E1F98)
    A4 = mem_read32(A3);
    cmp_l(A2, A3);
    if (cc_ls()) GOTO(0x0E1FA6);
AT(0x0E1F9E)
    cmp_l(A2, A4);
    if (cc_cs()) GOTO(0x0E1FB2);
AT(0x0E1FA2)
    cmp_l(A3, A4);
    if (cc_cc()) GOTO(0x0E1FB2);
    GOTO(0x0E1FAE);
AT(0x0E1FA6)
    cmp_l(A3, A4);
    if (cc_cs()) GOTO(0x0E1FAE);
AT(0x0E1FAA)
    cmp_l(A2, A4);
    if (cc_cs()) GOTO(0x0E1FB2);
AT(0x0E1FAE)
    A3 = A4;
    LOOP(0x0E1F98);
AT(0x0E1FB2)
    cmp_l(units_after(A2, D6), A4);
    if (cc_ne()) GOTO(0x0E1FEE);
AT(0x0E1FBC)
    D0 = mem_read32(A4 + 4) + D6;
    cmp_l(D0, D7);
    if (cc_cs()) GOTO(0x0E1FEE);
AT(0x0E1FC4)
    if (cc_ne()) GOTO(0x0E1FCC);
AT(0x0E1FC6)
    mem_write32(A3, mem_read32(A4));
    GOTO(0x0E1FE4);
AT(0x0E1FCC)
    A0 = units_after(A2, D7);
    mem_write32(A0, mem_read32(A4));
    mem_write32(A0 + 4, D0 - D7);
    mem_write32(A3, A0);
AT(0x0E1FE4)
    set_heap_word(INTRO_HEAP_ROVER, A3);
    D0 = A2;
    GOTO(0x0E208C);
AT(0x0E1FEE)
    mem_write32(A5 - 8, mem_read32(A2));
    mem_write32(A5 - 4, mem_read32(A2 + 4));
    D0 = A2;
    D1 = D5;
    CALL(func_0e2220, 0x0E1FFE);
AT(0x0E1FFE)
    A0 = D0;
    D0 = D4;
    CALL(func_0e1e4a, 0x0E2006);
AT(0x0E2006)
    A4 = D0;
    test_l(D0);
    if (cc_ne()) GOTO(0x0E2054);
AT(0x0E200C)
    // No room: the search failed without touching the list, so the rover is
    // still the place the insert chose: r is q.next, or r was merged into q.
    A3 = heap_word(INTRO_HEAP_ROVER);
    A0 = mem_read32(A3);
    cmp_l(A0, A2);
    if (cc_eq()) GOTO(0x0E2018);
AT(0x0E2016)
    A0 = A3;
AT(0x0E2018)
    D0 = units_after(A0, mem_read32(A0 + 4));
    D1 = mem_read32(A0);
    cmp_l(A0, A3);
    if (cc_ne()) GOTO(0x0E2032);
AT(0x0E2028)
    D7 = (A2 - A3) >> 3;
    mem_write32(A3 + 4, D7);
AT(0x0E2032)
    D7 = units_after(A2, D6);
    cmp_l(D7, D0);
    if (cc_cc()) GOTO(0x0E2048);
AT(0x0E203C)
    A4 = D7;
    mem_write32(A4, D1);
    mem_write32(A4 + 4, (D0 - D7) >> 3);
    D1 = A4;
AT(0x0E2048)
    mem_write32(A3, D1);
    mem_write32(A2, mem_read32(A5 - 8));
    mem_write32(A2 + 4, mem_read32(A5 - 4));
    D0 = 0;
    GOTO(0x0E208C);
AT(0x0E2054)
    mem_write32(A4, mem_read32(A5 - 8));
    mem_write32(A4 + 4, mem_read32(A5 - 4));
    push32((D6 << 3) - 8);
    D1 = A2 + 8;
    D0 = A4 + 8;
    CALL(func_0e23f2, 0x0E2074);
AT(0x0E2074)
    A7 += 4;
    D0 = test_l(A0);
    if (cc_eq()) GOTO(0x0E208A);
AT(0x0E207A)
    cmp_l(A0, A4);
    if (cc_cs()) GOTO(0x0E2088);
AT(0x0E207E)
    D1 = units_after(A4, D7);
    cmp_l(D1, A0);
    if (cc_hi()) GOTO(0x0E208A);
AT(0x0E2088)
    CALL(func_0e2382, 0x0E208A);
AT(0x0E208A)
    D0 = A4;
AT(0x0E208C)
    return library_leave(reglist("d4-d7/a0/a2-a4"), 8);
}

// ---------------------------------------------------------------------------
// realloc: D0 = block or 0, D1 = new bytes. Block 0 allocates; an odd
// address, a missing check value or a size whose n + 15 wraps gives 0.
// ---------------------------------------------------------------------------

#define FUNC_0E209A_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E209A, 5)                 /* frame, save D0-D1/D4/A0/A2-A3, D4 = n; block set -> 0x0E20AE */ \
    BLOCK(0x0E20A8, 2, ESTIMATED)      /* malloc (n) */ \
    ENTRY(0x0E20AC, 1, CHOSEN)         /* -> out */ \
    BLOCK(0x0E20AE, 2, ESTIMATED)      /* odd -> 0x0E20F2 */ \
    BLOCK(0x0E20B2, 4, ESTIMATED)      /* A2 = raw; no check value -> 0x0E20F2 */ \
    BLOCK(0x0E20BE, 2, ESTIMATED)      /* n + 15 wraps -> 0x0E20F2 */ \
    BLOCK(0x0E20C4, 7, ESTIMATED)      /* resize core (raw, n + 8, old bytes) */ \
    ENTRY(0x0E20D8, 4, CHOSEN)         /* drop the count, A3 = answer; 0 -> 0x0E20F2 */ \
    BLOCK(0x0E20E0, 7, ESTIMATED)      /* size = (n + 15) / 8, D0 = A3 + 8; -> out */ \
    BLOCK(0x0E20F2, 1, ESTIMATED)      /* D0 = 0 */ \
    BLOCK(0x0E20F4, 3, ESTIMATED)      /* restore D4/A0/A2-A3, unlink, return */
GUEST_FUNCTION(func_0e209a, FUNC_0E209A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E209A_BLOCKS);
AT(0x0E209A)
    library_enter(reglist("d0-d1/d4/a0/a2-a3"));
    D4 = D1;
    test_l(D0);
    if (cc_ne()) GOTO(0x0E20AE);
AT(0x0E20A8)
    D0 = D4;
    CALL(func_0e1ef4, 0x0E20AC);
AT(0x0E20AC)
    GOTO(0x0E20F4);
AT(0x0E20AE)
    btst(D0, 0);
    if (cc_ne()) GOTO(0x0E20F2);
AT(0x0E20B2)
    A2 = D0 - 8;
    cmp_l(mem_read32(A2), HEAP_BLOCK_MAGIC);
    if (cc_ne()) GOTO(0x0E20F2);
AT(0x0E20BE)
    cmp_l(D4, 0xFFFFFFF1);
    if (cc_cc()) GOTO(0x0E20F2);
AT(0x0E20C4)
    push32(mem_read32(A2 + 4) << 3);
    D1 = D4 + 8;
    D0 = A2;
    CALL(func_0e1f32, 0x0E20D8);
AT(0x0E20D8)
    A7 += 4;
    A3 = D0;
    test_l(D0);
    if (cc_eq()) GOTO(0x0E20F2);
AT(0x0E20E0)
    mem_write32(A3 + 4, (D4 + 15) >> 3);
    D0 = A3 + 8;
    GOTO(0x0E20F4);
AT(0x0E20F2)
    D0 = 0;
AT(0x0E20F4)
    return library_leave(reglist("d4/a0/a2-a3"));
}

// ---------------------------------------------------------------------------
// Release core: D0 = raw block, D1 = bytes. Inside a chunk it joins the
// free list, and a free block that may be a whole chunk is offered back.
// ---------------------------------------------------------------------------

#define FUNC_0E2100_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E2100, 5)                 /* frame, save D0-D1/D4/A2-A3, A2 = r, D4 = b; inside a chunk? */ \
    ENTRY(0x0E2110, 2, CHOSEN)         /* no -> out */ \
    BLOCK(0x0E2114, 3, ESTIMATED)      /* free-list insert (r, b) */ \
    ENTRY(0x0E211E, 2, CHOSEN)         /* 0 -> out */ \
    BLOCK(0x0E2122, 1, ESTIMATED)      /* give a chunk back */ \
    ENTRY(0x0E2124, 3, CHOSEN)         /* restore D4/A2-A3, unlink, return */
GUEST_FUNCTION(func_0e2100, FUNC_0E2100_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E2100_BLOCKS);
AT(0x0E2100)
    library_enter(reglist("d0-d1/d4/a2-a3"));
    A2 = D0;
    D4 = D1;
    CALL(func_0e22b0, 0x0E2110);
AT(0x0E2110)
    test_l(D0);
    if (cc_eq()) GOTO(0x0E2124);
AT(0x0E2114)
    D0 = A2;
    D1 = D4;
    CALL(func_0e2220, 0x0E211E);
AT(0x0E211E)
    test_l(D0);
    if (cc_eq()) GOTO(0x0E2124);
AT(0x0E2122)
    CALL(func_0e2382, 0x0E2124);
AT(0x0E2124)
    return library_leave(reglist("d4/a2-a3"));
}

// ---------------------------------------------------------------------------
// free: D0 = block. 0, odd addresses and blocks without the check value are
// ignored.
// ---------------------------------------------------------------------------

#define FUNC_0E2136_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E2136, 4)                 /* frame, save D0-D1/A0/A2-A3; 0 -> out */ \
    BLOCK(0x0E2142, 2, ESTIMATED)      /* odd -> out */ \
    BLOCK(0x0E2148, 4, ESTIMATED)      /* A2 = raw; no check value -> out */ \
    BLOCK(0x0E2154, 4, ESTIMATED)      /* release core (raw, 8 * units) */ \
    ENTRY(0x0E215E, 3, CHOSEN)         /* restore D1/A0/A2-A3, unlink, return */
GUEST_FUNCTION(func_0e2136, FUNC_0E2136_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E2136_BLOCKS);
AT(0x0E2136)
    library_enter(reglist("d0-d1/a0/a2-a3"));
    test_l(D0);
    if (cc_eq()) GOTO(0x0E215E);
AT(0x0E2142)
    btst(D0, 0);
    if (cc_ne()) GOTO(0x0E215E);
AT(0x0E2148)
    A2 = D0 - 8;
    cmp_l(mem_read32(A2), HEAP_BLOCK_MAGIC);
    if (cc_ne()) GOTO(0x0E215E);
AT(0x0E2154)
    D1 = mem_read32(A2 + 4) << 3;
    D0 = A2;
    CALL(func_0e2100, 0x0E215E);
AT(0x0E215E)
    return library_leave(reglist("d1/a0/a2-a3"));
}

// ---------------------------------------------------------------------------
// The two settings, D0 = bytes: the size from which free memory is given
// back (negative: never) and the smallest chunk requested. A size below the
// granule changes nothing; others are rounded up to a multiple of it.
// ---------------------------------------------------------------------------

#define FUNC_0E2172_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E2172, 5)                 /* frame, save D0-D1/D4, D4 = b; rover set -> 0x0E2182 */ \
    BLOCK(0x0E2180, 1)                 /* initialise */ \
    ENTRY(0x0E2182, 2, CHOSEN)         /* b not negative -> 0x0E2192 */ \
    BLOCK(0x0E2186, 2, ESTIMATED)      /* threshold = 0x80000000; -> out */ \
    BLOCK(0x0E2192, 3, ESTIMATED)      /* u = b / 8; below the granule -> out */ \
    BLOCK(0x0E219A, 5, ESTIMATED)      /* (granule + u - 1) / granule */ \
    ENTRY(0x0E21AA, 2, CHOSEN)         /* times the granule */ \
    ENTRY(0x0E21B2, 1, CHOSEN)         /* threshold = the product */ \
    BLOCK(0x0E21B6, 3, ESTIMATED)      /* restore D1/D4, unlink, return */
GUEST_FUNCTION(func_0e2172, FUNC_0E2172_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E2172_BLOCKS);
AT(0x0E2172)
    library_enter(reglist("d0-d1/d4"));
    D4 = D0;
    test_l(heap_word(INTRO_HEAP_ROVER));
    if (cc_ne()) GOTO(0x0E2182);
AT(0x0E2180)
    CALL(func_0e1eb0, 0x0E2182);
AT(0x0E2182)
    test_l(D4);
    if (cc_ge()) GOTO(0x0E2192);
AT(0x0E2186)
    set_heap_word(INTRO_HEAP_RELEASE_UNITS, 0x80000000);
    GOTO(0x0E21B6);
AT(0x0E2192)
    D4 >>= 3;
    cmp_l(D4, heap_word(INTRO_HEAP_GRAIN));
    if (cc_cs()) GOTO(0x0E21B6);
AT(0x0E219A)
    D1 = heap_word(INTRO_HEAP_GRAIN);
    D0 = D1 + D4 - 1;
    CALL(func_0e262c, 0x0E21AA);
AT(0x0E21AA)
    D1 = heap_word(INTRO_HEAP_GRAIN);
    CALL(func_0e25ba, 0x0E21B2);
AT(0x0E21B2)
    set_heap_word(INTRO_HEAP_RELEASE_UNITS, D0);
AT(0x0E21B6)
    return library_leave(reglist("d1/d4"));
}

#define FUNC_0E21D0_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E21D0, 5)                 /* frame, save D0-D1/D4, D4 = b; rover set -> 0x0E21E0 */ \
    BLOCK(0x0E21DE, 1)                 /* initialise */ \
    ENTRY(0x0E21E0, 2, CHOSEN)         /* b not negative -> 0x0E21E6 */ \
    BLOCK(0x0E21E4, 1, ESTIMATED)      /* + 7 */ \
    BLOCK(0x0E21E6, 3, ESTIMATED)      /* u = b / 8; below the granule -> out */ \
    BLOCK(0x0E21EE, 5, ESTIMATED)      /* (granule + u - 1) / granule */ \
    ENTRY(0x0E21FE, 2, CHOSEN)         /* times the granule */ \
    ENTRY(0x0E2206, 1, CHOSEN)         /* minimum request = the product */ \
    BLOCK(0x0E220A, 3, ESTIMATED)      /* restore D1/D4, unlink, return */
GUEST_FUNCTION(func_0e21d0, FUNC_0E21D0_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E21D0_BLOCKS);
AT(0x0E21D0)
    library_enter(reglist("d0-d1/d4"));
    D4 = D0;
    test_l(heap_word(INTRO_HEAP_ROVER));
    if (cc_ne()) GOTO(0x0E21E0);
AT(0x0E21DE)
    CALL(func_0e1eb0, 0x0E21E0);
AT(0x0E21E0)
    test_l(D4);
    if (cc_pl()) GOTO(0x0E21E6);
AT(0x0E21E4)
    D4 += 7;
AT(0x0E21E6)
    D4 = asr_l(D4, 3);
    cmp_l(D4, heap_word(INTRO_HEAP_GRAIN));
    if (cc_cs()) GOTO(0x0E220A);
AT(0x0E21EE)
    D1 = heap_word(INTRO_HEAP_GRAIN);
    D0 = D1 + D4 - 1;
    CALL(func_0e262c, 0x0E21FE);
AT(0x0E21FE)
    D1 = heap_word(INTRO_HEAP_GRAIN);
    CALL(func_0e25ba, 0x0E2206);
AT(0x0E2206)
    set_heap_word(INTRO_HEAP_MIN_UNITS, D0);
AT(0x0E220A)
    return library_leave(reglist("d1/d4"));
}

// ---------------------------------------------------------------------------
// Free-list insert: D0 = address, D1 = bytes. Joins the upper and lower free
// neighbours; rover = the place. Returns the (merged) free block when its
// size reaches threshold - 1, else 0.
// ---------------------------------------------------------------------------

#define FUNC_0E2220_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E2220, 6)                 /* frame, save D0-D1/D4/A0/A2-A4, A2 = a, D4 = units, q = rover */ \
    ENTRY(0x0E2234, 3, CHOSEN)         /* A4 = q.next; a not above q -> 0x0E2244 */ \
    BLOCK(0x0E223C, 2, ESTIMATED)      /* a below q.next -> 0x0E2252 */ \
    BLOCK(0x0E2240, 3, ESTIMATED)      /* q the highest -> 0x0E2252; -> 0x0E224C */ \
    BLOCK(0x0E2244, 2, ESTIMATED)      /* q not the highest -> 0x0E224C */ \
    BLOCK(0x0E2248, 2, ESTIMATED)      /* a below q.next -> 0x0E2252 */ \
    BLOCK(0x0E224C, 2, ESTIMATED)      /* q = q.next; -> 0x0E2234 */ \
    BLOCK(0x0E2252, 5, ESTIMATED)      /* a's end is not q.next -> 0x0E2266 */ \
    BLOCK(0x0E225C, 5, ESTIMATED)      /* a takes q.next in; -> 0x0E226C */ \
    BLOCK(0x0E2266, 2, ESTIMATED)      /* a.size = u, a.next = q.next */ \
    BLOCK(0x0E226C, 5, ESTIMATED)      /* q's end is not a -> 0x0E2288 */ \
    BLOCK(0x0E2278, 5, ESTIMATED)      /* q takes a in, r = q; -> 0x0E228C */ \
    BLOCK(0x0E2288, 2, ESTIMATED)      /* q.next = a, r = a */ \
    BLOCK(0x0E228C, 5, ESTIMATED)      /* rover = q; threshold - 1 <= r.size -> 0x0E229E */ \
    BLOCK(0x0E229A, 2, ESTIMATED)      /* D0 = 0; -> out */ \
    BLOCK(0x0E229E, 1, ESTIMATED)      /* D0 = r */ \
    BLOCK(0x0E22A0, 3, ESTIMATED)      /* restore D4/A0/A2-A4, unlink, return */
GUEST_FUNCTION(func_0e2220, FUNC_0E2220_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E2220_BLOCKS);
AT(0x0E2220)
    library_enter(reglist("d0-d1/d4/a0/a2-a4"));
    A2 = D0;
    D4 = (D1 + 7) >> 3;
    A3 = heap_word(INTRO_HEAP_ROVER);
AT(0x0E2234)
    A4 = mem_read32(A3);
    cmp_l(A2, A3);
    if (cc_ls()) GOTO(0x0E2244);
AT(0x0E223C)
    cmp_l(A2, A4);
    if (cc_cs()) GOTO(0x0E2252);
AT(0x0E2240)
    cmp_l(A3, A4);
    if (cc_cc()) GOTO(0x0E2252);
    GOTO(0x0E224C);
AT(0x0E2244)
    cmp_l(A3, A4);
    if (cc_cs()) GOTO(0x0E224C);
AT(0x0E2248)
    cmp_l(A2, A4);
    if (cc_cs()) GOTO(0x0E2252);
AT(0x0E224C)
    A3 = A4;
    LOOP(0x0E2234);
AT(0x0E2252)
    cmp_l(units_after(A2, D4), A4);
    if (cc_ne()) GOTO(0x0E2266);
AT(0x0E225C)
    mem_write32(A2 + 4, mem_read32(A4 + 4) + D4);
    mem_write32(A2, mem_read32(A4));
    GOTO(0x0E226C);
AT(0x0E2266)
    mem_write32(A2 + 4, D4);
    mem_write32(A2, A4);
AT(0x0E226C)
    cmp_l(units_after(A3, mem_read32(A3 + 4)), A2);
    if (cc_ne()) GOTO(0x0E2288);
AT(0x0E2278)
    mem_write32(A3 + 4, mem_read32(A3 + 4) + mem_read32(A2 + 4));
    mem_write32(A3, mem_read32(A2));
    A0 = A3;
    GOTO(0x0E228C);
AT(0x0E2288)
    mem_write32(A3, A2);
    A0 = A2;
AT(0x0E228C)
    set_heap_word(INTRO_HEAP_ROVER, A3);
    cmp_l(heap_word(INTRO_HEAP_RELEASE_UNITS) - 1, mem_read32(A0 + 4));
    if (cc_ls()) GOTO(0x0E229E);
AT(0x0E229A)
    D0 = 0;
    GOTO(0x0E22A0);
AT(0x0E229E)
    D0 = A0;
AT(0x0E22A0)
    return library_leave(reglist("d4/a0/a2-a4"));
}

// ---------------------------------------------------------------------------
// Inside a chunk: D0 = address, D1 = bytes. 1 when the rounded area lies in
// some chunk (above its start), else 0; 0 too before initialisation and for
// 0 or odd addresses.
// ---------------------------------------------------------------------------

#define FUNC_0E22B0_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E22B0, 4)                 /* frame, save D0-D1/D4/A2-A4; rover 0 -> 0x0E22F0 */ \
    BLOCK(0x0E22BC, 2, ESTIMATED)      /* address 0 -> 0x0E22F0 */ \
    BLOCK(0x0E22C0, 2, ESTIMATED)      /* odd -> 0x0E22F0 */ \
    BLOCK(0x0E22C6, 6, ESTIMATED)      /* A2 = a, D4 = the end, A3 = first chunk */ \
    ENTRY(0x0E22D4, 2, CHOSEN)         /* no chunk left -> 0x0E22F0 */ \
    BLOCK(0x0E22D8, 2, ESTIMATED)      /* a not above the chunk -> 0x0E22EC */ \
    BLOCK(0x0E22DC, 7, ESTIMATED)      /* the end beyond the chunk -> 0x0E22EC; D0 = 1, -> out */ \
    BLOCK(0x0E22EC, 2, ESTIMATED)      /* next chunk; -> 0x0E22D4 */ \
    BLOCK(0x0E22F0, 1, ESTIMATED)      /* D0 = 0 */ \
    BLOCK(0x0E22F2, 3, ESTIMATED)      /* restore D4/A2-A4, unlink, return */
GUEST_FUNCTION(func_0e22b0, FUNC_0E22B0_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E22B0_BLOCKS);
AT(0x0E22B0)
    library_enter(reglist("d0-d1/d4/a2-a4"));
    test_l(heap_word(INTRO_HEAP_ROVER));
    if (cc_eq()) GOTO(0x0E22F0);
AT(0x0E22BC)
    test_l(D0);
    if (cc_eq()) GOTO(0x0E22F0);
AT(0x0E22C0)
    btst(D0, 0);
    if (cc_ne()) GOTO(0x0E22F0);
AT(0x0E22C6)
    A2 = D0;
    D4 = A2 + ((D1 + 7) & ~7u);
    A3 = heap_word(INTRO_HEAP_CHUNKS);
AT(0x0E22D4)
    D1 = test_l(A3);
    if (cc_eq()) GOTO(0x0E22F0);
AT(0x0E22D8)
    cmp_l(A2, A3);
    if (cc_ls()) GOTO(0x0E22EC);
AT(0x0E22DC)
    D1 = units_after(A3, mem_read32(A3 + 4));
    cmp_l(D4, D1);
    if (cc_hi()) GOTO(0x0E22EC);
    D0 = 1;
    GOTO(0x0E22F2);
AT(0x0E22EC)
    A3 = mem_read32(A3);
    LOOP(0x0E22D4);
AT(0x0E22F0)
    D0 = 0;
AT(0x0E22F2)
    return library_leave(reglist("d4/a2-a4"));
}

// ---------------------------------------------------------------------------
// calloc: D0 = count, D1 = size. A product past 32 bits, or one whose
// t + 15 wraps, gives 0; 0 elements give a block of one header unit.
// ---------------------------------------------------------------------------

#define FUNC_0E2306_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E2306, 3)                 /* frame, save D0-D2/D4-D6/A2; count * size */ \
    ENTRY(0x0E2310, 2, CHOSEN)         /* high half set -> 0x0E233C */ \
    BLOCK(0x0E2314, 3, ESTIMATED)      /* D5 = t; t + 15 wraps -> 0x0E233C */ \
    BLOCK(0x0E231C, 3, ESTIMATED)      /* allocate and clear (t + 8, 1) */ \
    ENTRY(0x0E2324, 3, CHOSEN)         /* A2 = raw; 0 -> 0x0E233C */ \
    BLOCK(0x0E232A, 7, ESTIMATED)      /* write the header, D0 = raw + 8; -> out */ \
    BLOCK(0x0E233C, 1, ESTIMATED)      /* D0 = 0 */ \
    BLOCK(0x0E233E, 3, ESTIMATED)      /* restore D2/D4-D6/A2, unlink, return */
GUEST_FUNCTION(func_0e2306, FUNC_0E2306_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E2306_BLOCKS);
AT(0x0E2306)
    library_enter(reglist("d0-d2/d4-d6/a2"));
    CALL(func_0e25ba, 0x0E2310);
AT(0x0E2310)
    test_l(D1);
    if (cc_ne()) GOTO(0x0E233C);
AT(0x0E2314)
    D5 = D0;
    cmp_l(D5, 0xFFFFFFF1);
    if (cc_cc()) GOTO(0x0E233C);
AT(0x0E231C)
    D0 = D5 + 8;
    D1 = 1;
    CALL(func_0e234a, 0x0E2324);
AT(0x0E2324)
    A2 = D0;
    test_l(D0);
    if (cc_eq()) GOTO(0x0E233C);
AT(0x0E232A)
    mem_write32(postinc(A2, 4), HEAP_BLOCK_MAGIC);
    mem_write32(postinc(A2, 4), (D5 + 15) >> 3);
    D0 = A2;
    GOTO(0x0E233E);
AT(0x0E233C)
    D0 = 0;
AT(0x0E233E)
    return library_leave(reglist("d2/d4-d6/a2"));
}

// ---------------------------------------------------------------------------
// Allocate and clear, without header: D0 = count, D1 = size.
// ---------------------------------------------------------------------------

#define FUNC_0E234A_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E234A, 3)                 /* frame, save D0-D1/D4-D6/A2; count * size */ \
    ENTRY(0x0E2354, 2, CHOSEN)         /* D4 = t; search for t bytes */ \
    ENTRY(0x0E235A, 3, CHOSEN)         /* A2 = raw; 0 -> out */ \
    BLOCK(0x0E2360, 4, ESTIMATED)      /* fill t bytes at raw with 0 */ \
    ENTRY(0x0E236C, 2, CHOSEN)         /* drop the count, D0 = raw */ \
    BLOCK(0x0E2370, 3, ESTIMATED)      /* restore D4-D6/A2, unlink, return */
GUEST_FUNCTION(func_0e234a, FUNC_0E234A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E234A_BLOCKS);
AT(0x0E234A)
    library_enter(reglist("d0-d1/d4-d6/a2"));
    CALL(func_0e25ba, 0x0E2354);
AT(0x0E2354)
    D4 = D0;
    CALL(func_0e1e4a, 0x0E235A);
AT(0x0E235A)
    A2 = D0;
    test_l(D0);
    if (cc_eq()) GOTO(0x0E2370);
AT(0x0E2360)
    push32(D4);
    D1 = 0;
    CALL(func_0e2504, 0x0E236C);
AT(0x0E236C)
    A7 += 4;
    D0 = A2;
AT(0x0E2370)
    return library_leave(reglist("d4-d6/a2"));
}

// ---------------------------------------------------------------------------
// Give a chunk back: D0 = free block f. Only when f is the whole of a chunk
// in the list: the chunk leaves the chunk list, f the free list (the rover
// moves to f's predecessor when it was f), and the memory goes back to the
// system.
// ---------------------------------------------------------------------------

#define FUNC_0E2382_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E2382, 6)                 /* frame, save D0-D1/D4/A0/A2-A4, A2 = f; not a whole chunk -> out */ \
    BLOCK(0x0E2398, 2, ESTIMATED)      /* A4 = f - 8, A3 = the head */ \
    ENTRY(0x0E23A0, 2, CHOSEN)         /* D1 = prev.next; 0 -> out */ \
    BLOCK(0x0E23A4, 2, ESTIMATED)      /* it is the chunk -> 0x0E23AC */ \
    BLOCK(0x0E23A8, 2, ESTIMATED)      /* prev = it; -> 0x0E23A0 */ \
    BLOCK(0x0E23AC, 2, ESTIMATED)      /* unlink the chunk; A3 = rover */ \
    ENTRY(0x0E23B2, 2, CHOSEN)         /* A3.next is f -> 0x0E23BA */ \
    BLOCK(0x0E23B6, 2, ESTIMATED)      /* A3 = A3.next; -> 0x0E23B2 */ \
    BLOCK(0x0E23BA, 2, ESTIMATED)      /* rover is not f -> 0x0E23C4 */ \
    BLOCK(0x0E23C0, 1, ESTIMATED)      /* rover = A3 */ \
    BLOCK(0x0E23C4, 6, ESTIMATED)      /* unlink f; return the chunk to the system (func_0e2c16) */ \
    ENTRY(0x0E23D4, 3, CHOSEN)         /* restore D1/D4/A0/A2-A4, unlink, return */
GUEST_FUNCTION(func_0e2382, FUNC_0E2382_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E2382_BLOCKS);
AT(0x0E2382)
    library_enter(reglist("d0-d1/d4/a0/a2-a4"));
    A2 = D0;
    D4 = mem_read32(A2 + 4) + 1;
    cmp_l(D4, mem_read32(A2 - 4));
    if (cc_ne()) GOTO(0x0E23D4);
AT(0x0E2398)
    A4 = A2 - 8;
    A3 = A6 + INTRO_HEAP_CHUNKS;
AT(0x0E23A0)
    D1 = test_l(mem_read32(A3));
    if (cc_eq()) GOTO(0x0E23D4);
AT(0x0E23A4)
    cmp_l(D1, A4);
    if (cc_eq()) GOTO(0x0E23AC);
AT(0x0E23A8)
    A3 = D1;
    LOOP(0x0E23A0);
AT(0x0E23AC)
    mem_write32(A3, mem_read32(A4));
    A3 = heap_word(INTRO_HEAP_ROVER);
AT(0x0E23B2)
    cmp_l(mem_read32(A3), A2);
    if (cc_eq()) GOTO(0x0E23BA);
AT(0x0E23B6)
    A3 = mem_read32(A3);
    LOOP(0x0E23B2);
AT(0x0E23BA)
    cmp_l(heap_word(INTRO_HEAP_ROVER), A2);
    if (cc_ne()) GOTO(0x0E23C4);
AT(0x0E23C0)
    set_heap_word(INTRO_HEAP_ROVER, A3);
AT(0x0E23C4)
    mem_write32(A3, mem_read32(A2));
    D0 = mem_read32(A4 + 4) << 3;
    D1 = A4;
    CALL(func_0e2c16, 0x0E23D4);
AT(0x0E23D4)
    return library_leave(reglist("d1/d4/a0/a2-a4"));
}
