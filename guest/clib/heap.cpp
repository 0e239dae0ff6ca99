// The C library's heap: malloc, free, realloc and calloc over chunks of
// system memory, with the chunk machinery and the two size settings.
//
// Sizes inside the heap count units of 8 bytes. Blocks handed out carry the
// header {HEAP_BLOCK_MAGIC, units} and the caller gets header + 8 (a "raw"
// block is the header's address). The free list is circular, ascending,
// closed through the base record (size 0) and searched from the rover; the
// chunk list is descending and ends with 0. The system memory request,
// return and system-global read are the bindings at 0x11EEEE, 0x11EF08 and
// 0x11EC26.
#include "guest/clib/library_frame.h"
#include "guest/main_data_area.h"

namespace {

u32 heap_word(s32 from_a6) { return mem_read32(A6 + from_a6); }
void set_heap_word(s32 from_a6, u32 value) { mem_write32(A6 + from_a6, value); }

// Address of the block `units` units after `block`.
u32 units_after(u32 block, u32 units) { return block + (units << 3); }

}  // namespace

// ---------------------------------------------------------------------------
// Link a chunk: D0 = chunk (its size set). Joins it with a chunk right above
// or below; otherwise links it in descending order. A chunk record that a
// join makes part of another chunk becomes one free unit.
// ---------------------------------------------------------------------------

#define FUNC_11DD5C_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11DD5C, 5)                 /* frame, save D0-D1/A2-A4, A2 = chunk, A3 = the head */ \
    ENTRY(0x11DD6A, 3, CHOSEN)         /* cur = prev.next; not 0 -> 0x11DD78 */ \
    BLOCK(0x11DD72, 3, ESTIMATED)      /* end of list: prev.next = chunk, chunk.next = 0 */ \
    BLOCK(0x11DD78, 5, ESTIMATED)      /* chunk end is not cur -> 0x11DDB6 */ \
    BLOCK(0x11DD84, 7, ESTIMATED)      /* take cur's place and size; free cur's record */ \
    ENTRY(0x11DD98, 5, CHOSEN)         /* prev end is not the chunk -> out */ \
    BLOCK(0x11DDA4, 6, ESTIMATED)      /* prev takes the chunk; free the chunk's record */ \
    ENTRY(0x11DDB4, 1, CHOSEN)         /* -> out */ \
    BLOCK(0x11DDB6, 5, ESTIMATED)      /* cur end is not the chunk -> 0x11DDD2 */ \
    BLOCK(0x11DDC2, 5, ESTIMATED)      /* cur takes the chunk; free the chunk's record */ \
    ENTRY(0x11DDD0, 1, CHOSEN)         /* -> out */ \
    BLOCK(0x11DDD2, 2, ESTIMATED)      /* cur not below the chunk -> 0x11DDDC */ \
    BLOCK(0x11DDD6, 3, ESTIMATED)      /* link the chunk in before cur; -> out */ \
    BLOCK(0x11DDDC, 2, ESTIMATED)      /* prev = cur; -> 0x11DD6A */ \
    BLOCK(0x11DDE0, 3, ESTIMATED)      /* restore D1/A2-A4, unlink, return */
GUEST_FUNCTION(func_11dd5c, FUNC_11DD5C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11DD5C_BLOCKS);
AT(0x11DD5C)
    library_enter(reglist("d0-d1/a2-a4"));
    A2 = D0;
    A3 = A6 + HeapState::CHUNKS;
AT(0x11DD6A)
    A4 = mem_read32(A3);
    D1 = test_l(A4);
    if (cc_ne()) GOTO(0x11DD78);
AT(0x11DD72)
    mem_write32(A3, A2);
    mem_write32(A2, 0);
    GOTO(0x11DDE0);
AT(0x11DD78)
    D1 = units_after(A2, mem_read32(A2 + 4));
    cmp_l(D1, A4);
    if (cc_ne()) GOTO(0x11DDB6);
AT(0x11DD84)
    mem_write32(A3, A2);
    mem_write32(A2, mem_read32(A4));
    mem_write32(A2 + 4, mem_read32(A2 + 4) + mem_read32(A4 + 4));
    D0 = A4;
    D1 = 8;
    CALL(func_11e218, 0x11DD98);
AT(0x11DD98)
    D1 = units_after(A3, mem_read32(A3 + 4));
    cmp_l(D1, A2);
    if (cc_ne()) GOTO(0x11DDE0);
AT(0x11DDA4)
    mem_write32(A3 + 4, mem_read32(A3 + 4) + mem_read32(A2 + 4));
    mem_write32(A3, mem_read32(A2));
    D0 = A2;
    D1 = 8;
    CALL(func_11e218, 0x11DDB4);
AT(0x11DDB4)
    GOTO(0x11DDE0);
AT(0x11DDB6)
    D1 = units_after(A4, mem_read32(A4 + 4));
    cmp_l(D1, A2);
    if (cc_ne()) GOTO(0x11DDD2);
AT(0x11DDC2)
    mem_write32(A4 + 4, mem_read32(A4 + 4) + mem_read32(A2 + 4));
    D0 = A2;
    D1 = 8;
    CALL(func_11e218, 0x11DDD0);
AT(0x11DDD0)
    GOTO(0x11DDE0);
AT(0x11DDD2)
    cmp_l(A4, A2);
    if (cc_cc()) GOTO(0x11DDDC);
AT(0x11DDD6)
    mem_write32(A3, A2);
    mem_write32(A2, A4);
    GOTO(0x11DDE0);
AT(0x11DDDC)
    A3 = A4;
    LOOP(0x11DD6A);
AT(0x11DDE0)
    return library_leave(reglist("d1/a2-a4"));
}

// ---------------------------------------------------------------------------
// Get a chunk: D0 = units wanted. Requests max(units + 1, minimum request)
// units from the system, links the chunk and frees all but its record.
// Returns the rover, or 0 when the system has no memory (or the request
// would pass 32 bits as a byte count).
// ---------------------------------------------------------------------------

#define FUNC_11DDEA_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11DDEA, 6)                 /* frame, save D0-D1/D4/A2, n = units + 1; not below the minimum -> 0x11DDFE */ \
    BLOCK(0x11DDFA, 1)                 /* n = minimum request */ \
    BLOCK(0x11DDFE, 2, ESTIMATED)      /* n past 0x1FFFFFFF units -> 0x11DE0E */ \
    BLOCK(0x11DE02, 3, ESTIMATED)      /* request n * 8 bytes (0x11EEEE) */ \
    ENTRY(0x11DE0A, 3, CHOSEN)         /* A2 = answer; -1 -> 0x11DE0E */ \
    BLOCK(0x11DE0E, 2, ESTIMATED)      /* D0 = 0; -> out */ \
    BLOCK(0x11DE12, 6, ESTIMATED)      /* chunk size = granted / 8; link the chunk */ \
    ENTRY(0x11DE22, 5, CHOSEN)         /* free granted - 8 bytes at chunk + 8 */ \
    ENTRY(0x11DE32, 1, CHOSEN)         /* D0 = rover */ \
    BLOCK(0x11DE36, 3, ESTIMATED)      /* restore D1/D4/A2, unlink, return */
GUEST_FUNCTION(func_11ddea, FUNC_11DDEA_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11DDEA_BLOCKS);
AT(0x11DDEA)
    library_enter(reglist("d0-d1/d4/a2"));
    D4 = D0 + 1;
    cmp_l(D4, heap_word(HeapState::MIN_REQUEST));
    if (cc_cc()) GOTO(0x11DDFE);
AT(0x11DDFA)
    D4 = heap_word(HeapState::MIN_REQUEST);
AT(0x11DDFE)
    // n * 8 must not wrap past 32 bits: a request that large cannot be met.
    cmp_l(D4, 0x20000000);
    if (cc_cc()) GOTO(0x11DE0E);
AT(0x11DE02)
    D0 = D4 << 3;
    CALL(func_11eeee, 0x11DE0A);  // F$SRqMem
AT(0x11DE0A)
    A2 = D0;
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_ne()) GOTO(0x11DE12);
AT(0x11DE0E)
    D0 = 0;
    GOTO(0x11DE36);
AT(0x11DE12)
    mem_write32(A2 + 4, heap_word(HeapState::GRANTED) >> 3);
    D0 = A2;
    CALL(func_11dd5c, 0x11DE22);
AT(0x11DE22)
    D1 = heap_word(HeapState::GRANTED) - 8;
    D0 = A2 + 8;
    CALL(func_11e218, 0x11DE32);
AT(0x11DE32)
    D0 = heap_word(HeapState::ROVER);
AT(0x11DE36)
    return library_leave(reglist("d1/d4/a2"));
}

// ---------------------------------------------------------------------------
// First-fit search: D0 = bytes, header included. Cuts the units from the
// tail of the first free block from the rover on that is large enough (a
// block of exactly that size leaves the list); asks the system for a chunk
// when the search has gone round. Returns the raw block, or 0.
// ---------------------------------------------------------------------------

#define FUNC_11DE42_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11DE42, 7)                 /* frame, save D0/D4-D5/A2-A3, D4 = units; rover set -> 0x11DE58 */ \
    BLOCK(0x11DE56, 1)                 /* initialise */ \
    ENTRY(0x11DE58, 1, CHOSEN)         /* prev = rover */ \
    ENTRY(0x11DE5C, 3, CHOSEN)         /* p = prev.next; too small -> 0x11DE80 */ \
    BLOCK(0x11DE64, 1, ESTIMATED)      /* larger -> 0x11DE6C */ \
    BLOCK(0x11DE66, 2, ESTIMATED)      /* unlink p; -> 0x11DE76 */ \
    BLOCK(0x11DE6C, 4, ESTIMATED)      /* cut the units from p's tail */ \
    BLOCK(0x11DE76, 3, ESTIMATED)      /* rover = prev, D0 = p; -> out */ \
    BLOCK(0x11DE80, 2, ESTIMATED)      /* p is not the rover -> 0x11DE9A */ \
    BLOCK(0x11DE86, 2, ESTIMATED)      /* get a chunk */ \
    ENTRY(0x11DE8C, 3, CHOSEN)         /* p = the answer; not 0 -> 0x11DE9A */ \
    BLOCK(0x11DE94, 2, ESTIMATED)      /* D0 = 0; -> out */ \
    BLOCK(0x11DE9A, 2, ESTIMATED)      /* prev = p; -> 0x11DE5C */ \
    BLOCK(0x11DE9E, 3, ESTIMATED)      /* restore D4-D5/A2-A3, unlink, return */
GUEST_FUNCTION(func_11de42, FUNC_11DE42_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11DE42_BLOCKS);
AT(0x11DE42)
    library_enter(reglist("d0/d4-d5/a2-a3"));
    D4 = (D0 + 7) >> 3;
    test_l(heap_word(HeapState::ROVER));
    if (cc_ne()) GOTO(0x11DE58);
AT(0x11DE56)
    CALL(func_11dea8, 0x11DE58);
AT(0x11DE58)
    A2 = heap_word(HeapState::ROVER);
AT(0x11DE5C)
    A3 = mem_read32(A2);
    cmp_l(D4, mem_read32(A3 + 4));
    if (cc_hi()) GOTO(0x11DE80);
AT(0x11DE64)
    if (cc_ne()) GOTO(0x11DE6C);
AT(0x11DE66)
    mem_write32(A2, mem_read32(A3));
    GOTO(0x11DE76);
AT(0x11DE6C)
    mem_write32(A3 + 4, mem_read32(A3 + 4) - D4);
    D5 = mem_read32(A3 + 4) << 3;
    A3 += D5;
AT(0x11DE76)
    set_heap_word(HeapState::ROVER, A2);
    D0 = A3;
    GOTO(0x11DE9E);
AT(0x11DE80)
    cmp_l(A3, heap_word(HeapState::ROVER));
    if (cc_ne()) GOTO(0x11DE9A);
AT(0x11DE86)
    D0 = D4;
    CALL(func_11ddea, 0x11DE8C);
AT(0x11DE8C)
    A3 = D0;
    test_l(D0);
    if (cc_ne()) GOTO(0x11DE9A);
AT(0x11DE94)
    D0 = 0;
    GOTO(0x11DE9E);
AT(0x11DE9A)
    A2 = A3;
    LOOP(0x11DE5C);
AT(0x11DE9E)
    return library_leave(reglist("d4-d5/a2-a3"));
}

// ---------------------------------------------------------------------------
// Initialise on first use: rover = the base record; the granule is raised to
// the system global at 0x7C divided by 8 (signed, toward zero) when that is
// larger; minimum request and return threshold = the granule, returned.
// ---------------------------------------------------------------------------

#define FUNC_11DEA8_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11DEA8, 7)                 /* frame, save D0-D1/A0, rover = base; read the global at 0x7C (0x11EC26) */ \
    ENTRY(0x11DEC0, 2, CHOSEN)         /* not negative -> 0x11DEC6 */ \
    BLOCK(0x11DEC4, 1, ESTIMATED)      /* + 7 */ \
    BLOCK(0x11DEC6, 3, ESTIMATED)      /* / 8; not above the granule -> 0x11DED2 */ \
    BLOCK(0x11DECE, 1, ESTIMATED)      /* granule = v */ \
    BLOCK(0x11DED2, 6, ESTIMATED)      /* minimum and threshold = granule; restore D1/A0, return it */
GUEST_FUNCTION(func_11dea8, FUNC_11DEA8_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11DEA8_BLOCKS);
AT(0x11DEA8)
    library_enter(reglist("d0-d1/a0"));
    A0 = A6 + HeapState::BASE;
    set_heap_word(HeapState::ROVER, A0);
    D0 = 0x7C;
    D1 = 4;
    CALL(func_11ec26, 0x11DEC0);  // read a system global
AT(0x11DEC0)
    test_l(D0);
    if (cc_pl()) GOTO(0x11DEC6);
AT(0x11DEC4)
    D0 += 7;
AT(0x11DEC6)
    D0 = asr_l(D0, 3);
    cmp_l(D0, heap_word(HeapState::GRANULE));
    if (cc_ls()) GOTO(0x11DED2);
AT(0x11DECE)
    set_heap_word(HeapState::GRANULE, D0);
AT(0x11DED2)
    D0 = heap_word(HeapState::GRANULE);
    set_heap_word(HeapState::MIN_REQUEST, D0);
    set_heap_word(HeapState::THRESHOLD, D0);
    return library_leave(reglist("d1/a0"));
}

// ---------------------------------------------------------------------------
// malloc: D0 = bytes. 0, and sizes whose n + 15 would wrap, give 0.
// ---------------------------------------------------------------------------

#define FUNC_11DEEC_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11DEEC, 4)                 /* frame, save D0/D4/A2, D4 = n; 0 -> 0x11DF1E */ \
    BLOCK(0x11DEF8, 2, ESTIMATED)      /* n + 15 wraps -> 0x11DF1E */ \
    BLOCK(0x11DEFE, 3, ESTIMATED)      /* search for n + 8 bytes */ \
    ENTRY(0x11DF06, 3, CHOSEN)         /* A2 = raw; 0 -> 0x11DF1E */ \
    BLOCK(0x11DF0C, 7, ESTIMATED)      /* write the header, D0 = raw + 8; -> out */ \
    BLOCK(0x11DF1E, 1, ESTIMATED)      /* D0 = 0 */ \
    BLOCK(0x11DF20, 3, ESTIMATED)      /* restore D4/A2, unlink, return */
GUEST_FUNCTION(func_11deec, FUNC_11DEEC_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11DEEC_BLOCKS);
AT(0x11DEEC)
    library_enter(reglist("d0/d4/a2"));
    D4 = test_l(D0);
    if (cc_eq()) GOTO(0x11DF1E);
AT(0x11DEF8)
    cmp_l(D4, 0xFFFFFFF1);
    if (cc_cc()) GOTO(0x11DF1E);
AT(0x11DEFE)
    D0 = D4 + 8;
    CALL(func_11de42, 0x11DF06);
AT(0x11DF06)
    A2 = D0;
    test_l(D0);
    if (cc_eq()) GOTO(0x11DF1E);
AT(0x11DF0C)
    mem_write32(postinc(A2, 4), HEAP_BLOCK_MAGIC);
    mem_write32(postinc(A2, 4), (D4 + 15) >> 3);
    D0 = A2;
    GOTO(0x11DF20);
AT(0x11DF1E)
    D0 = 0;
AT(0x11DF20)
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

#define FUNC_11DF2A_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11DF2A, 7)                 /* frame, save D0-D1/D4-D7/A0/A2-A4, A2 = r, D4 = nb, D5 = ob; r set -> 0x11DF46 */ \
    BLOCK(0x11DF3E, 2, ESTIMATED)      /* search for nb bytes */ \
    ENTRY(0x11DF44, 1, CHOSEN)         /* -> out */ \
    BLOCK(0x11DF46, 2, ESTIMATED)      /* nb not 0 -> 0x11DF58 */ \
    BLOCK(0x11DF4A, 3, ESTIMATED)      /* release core (r, ob) */ \
    ENTRY(0x11DF52, 2, CHOSEN)         /* D0 = 0; -> out */ \
    BLOCK(0x11DF58, 3, ESTIMATED)      /* inside a chunk (r, ob) */ \
    ENTRY(0x11DF60, 2, CHOSEN)         /* no -> out */ \
    BLOCK(0x11DF64, 8, ESTIMATED)      /* ou, nu; growing -> 0x11DF8C */ \
    BLOCK(0x11DF76, 1, ESTIMATED)      /* the same -> 0x11DF88 */ \
    BLOCK(0x11DF78, 7, ESTIMATED)      /* release the tail */ \
    ENTRY(0x11DF88, 2, CHOSEN)         /* D0 = r; -> out */ \
    BLOCK(0x11DF8C, 1, ESTIMATED)      /* q = rover */ \
    ENTRY(0x11DF90, 3, CHOSEN)         /* f = q.next; r not above q -> 0x11DF9E */ \
    BLOCK(0x11DF96, 2, ESTIMATED)      /* r below f -> 0x11DFAA */ \
    BLOCK(0x11DF9A, 3, ESTIMATED)      /* q the highest -> 0x11DFAA; -> 0x11DFA6 */ \
    BLOCK(0x11DF9E, 2, ESTIMATED)      /* q not the highest -> 0x11DFA6 */ \
    BLOCK(0x11DFA2, 2, ESTIMATED)      /* r below f -> 0x11DFAA */ \
    BLOCK(0x11DFA6, 2, ESTIMATED)      /* q = f; -> 0x11DF90 */ \
    BLOCK(0x11DFAA, 5, ESTIMATED)      /* f not right behind r -> 0x11DFE6 */ \
    BLOCK(0x11DFB4, 4, ESTIMATED)      /* f + r too small -> 0x11DFE6 */ \
    BLOCK(0x11DFBC, 1, ESTIMATED)      /* more than enough -> 0x11DFC4 */ \
    BLOCK(0x11DFBE, 2, ESTIMATED)      /* unlink f; -> 0x11DFDC */ \
    BLOCK(0x11DFC4, 7, ESTIMATED)      /* the rest of f after the grown block replaces f */ \
    BLOCK(0x11DFDC, 3, ESTIMATED)      /* rover = q, D0 = r; -> out */ \
    BLOCK(0x11DFE6, 6, ESTIMATED)      /* keep the header; free-list insert (r, ob) */ \
    ENTRY(0x11DFF6, 3, CHOSEN)         /* A0 = k; search for nb bytes */ \
    ENTRY(0x11DFFE, 3, CHOSEN)         /* A4 = s; found -> 0x11E04C */ \
    BLOCK(0x11E004, 4, ESTIMATED)      /* q = rover; q.next is r -> 0x11E010 */ \
    BLOCK(0x11E00E, 1, ESTIMATED)      /* r lies in q: F = q */ \
    BLOCK(0x11E010, 6, ESTIMATED)      /* D0 = end of F, D1 = F.next; F is r -> 0x11E02A */ \
    BLOCK(0x11E020, 4, ESTIMATED)      /* q ends at r */ \
    BLOCK(0x11E02A, 5, ESTIMATED)      /* tail = r + 8 ou; nothing behind r -> 0x11E040 */ \
    BLOCK(0x11E034, 6, ESTIMATED)      /* the tail becomes a free block */ \
    BLOCK(0x11E040, 5, ESTIMATED)      /* link, put the header back, D0 = 0; -> out */ \
    BLOCK(0x11E04C, 10, ESTIMATED)     /* header to s, copy the contents */ \
    ENTRY(0x11E06C, 3, CHOSEN)         /* drop the count; no k -> 0x11E082 */ \
    BLOCK(0x11E072, 2, ESTIMATED)      /* k below s -> 0x11E080 */ \
    BLOCK(0x11E076, 5, ESTIMATED)      /* k inside the new block -> 0x11E082 */ \
    BLOCK(0x11E080, 1, ESTIMATED)      /* give a chunk back (k) */ \
    ENTRY(0x11E082, 1, CHOSEN)         /* D0 = s */ \
    BLOCK(0x11E084, 3, ESTIMATED)      /* restore D4-D7/A0/A2-A4, unlink, return */
GUEST_FUNCTION(func_11df2a, FUNC_11DF2A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11DF2A_BLOCKS);
AT(0x11DF2A)
    library_enter(reglist("d0-d1/d4-d7/a0/a2-a4"), 8);
    A2 = D0;
    D4 = D1;
    D5 = mem_read32(A5 + 8);
    test_l(A2);
    if (cc_ne()) GOTO(0x11DF46);
AT(0x11DF3E)
    D0 = D4;
    CALL(func_11de42, 0x11DF44);
AT(0x11DF44)
    GOTO(0x11E084);
AT(0x11DF46)
    test_l(D4);
    if (cc_ne()) GOTO(0x11DF58);
AT(0x11DF4A)
    D0 = A2;
    D1 = D5;
    CALL(func_11e0f8, 0x11DF52);
AT(0x11DF52)
    D0 = 0;
    GOTO(0x11E084);
AT(0x11DF58)
    D0 = A2;
    D1 = D5;
    CALL(func_11e2a8, 0x11DF60);
AT(0x11DF60)
    test_l(D0);
    if (cc_eq()) GOTO(0x11E084);
AT(0x11DF64)
    D6 = (D5 + 7) >> 3;
    D7 = (D4 + 7) >> 3;
    cmp_l(D7, D6);
    if (cc_hi()) GOTO(0x11DF8C);
AT(0x11DF76)
    if (cc_eq()) GOTO(0x11DF88);
AT(0x11DF78)
    D1 = (D6 - D7) << 3;
    D0 = units_after(A2, D7);
    CALL(func_11e0f8, 0x11DF88);
AT(0x11DF88)
    D0 = A2;
    GOTO(0x11E084);
AT(0x11DF8C)
    A3 = heap_word(HeapState::ROVER);
AT(0x11DF90)
    A4 = mem_read32(A3);
    cmp_l(A2, A3);
    if (cc_ls()) GOTO(0x11DF9E);
AT(0x11DF96)
    cmp_l(A2, A4);
    if (cc_cs()) GOTO(0x11DFAA);
AT(0x11DF9A)
    cmp_l(A3, A4);
    if (cc_cc()) GOTO(0x11DFAA);
    GOTO(0x11DFA6);
AT(0x11DF9E)
    cmp_l(A3, A4);
    if (cc_cs()) GOTO(0x11DFA6);
AT(0x11DFA2)
    cmp_l(A2, A4);
    if (cc_cs()) GOTO(0x11DFAA);
AT(0x11DFA6)
    A3 = A4;
    LOOP(0x11DF90);
AT(0x11DFAA)
    cmp_l(units_after(A2, D6), A4);
    if (cc_ne()) GOTO(0x11DFE6);
AT(0x11DFB4)
    D0 = mem_read32(A4 + 4) + D6;
    cmp_l(D0, D7);
    if (cc_cs()) GOTO(0x11DFE6);
AT(0x11DFBC)
    if (cc_ne()) GOTO(0x11DFC4);
AT(0x11DFBE)
    mem_write32(A3, mem_read32(A4));
    GOTO(0x11DFDC);
AT(0x11DFC4)
    A0 = units_after(A2, D7);
    mem_write32(A0, mem_read32(A4));
    mem_write32(A0 + 4, D0 - D7);
    mem_write32(A3, A0);
AT(0x11DFDC)
    set_heap_word(HeapState::ROVER, A3);
    D0 = A2;
    GOTO(0x11E084);
AT(0x11DFE6)
    mem_write32(A5 - 8, mem_read32(A2));
    mem_write32(A5 - 4, mem_read32(A2 + 4));
    D0 = A2;
    D1 = D5;
    CALL(func_11e218, 0x11DFF6);
AT(0x11DFF6)
    A0 = D0;
    D0 = D4;
    CALL(func_11de42, 0x11DFFE);
AT(0x11DFFE)
    A4 = D0;
    test_l(D0);
    if (cc_ne()) GOTO(0x11E04C);
AT(0x11E004)
    // No room: the search failed without touching the list, so the rover is
    // still the place the insert chose: r is q.next, or r was merged into q.
    A3 = heap_word(HeapState::ROVER);
    A0 = mem_read32(A3);
    cmp_l(A0, A2);
    if (cc_eq()) GOTO(0x11E010);
AT(0x11E00E)
    A0 = A3;
AT(0x11E010)
    D0 = units_after(A0, mem_read32(A0 + 4));
    D1 = mem_read32(A0);
    cmp_l(A0, A3);
    if (cc_ne()) GOTO(0x11E02A);
AT(0x11E020)
    D7 = (A2 - A3) >> 3;
    mem_write32(A3 + 4, D7);
AT(0x11E02A)
    D7 = units_after(A2, D6);
    cmp_l(D7, D0);
    if (cc_cc()) GOTO(0x11E040);
AT(0x11E034)
    A4 = D7;
    mem_write32(A4, D1);
    mem_write32(A4 + 4, (D0 - D7) >> 3);
    D1 = A4;
AT(0x11E040)
    mem_write32(A3, D1);
    mem_write32(A2, mem_read32(A5 - 8));
    mem_write32(A2 + 4, mem_read32(A5 - 4));
    D0 = 0;
    GOTO(0x11E084);
AT(0x11E04C)
    mem_write32(A4, mem_read32(A5 - 8));
    mem_write32(A4 + 4, mem_read32(A5 - 4));
    push32((D6 << 3) - 8);
    D1 = A2 + 8;
    D0 = A4 + 8;
    CALL(func_11e3ea, 0x11E06C);
AT(0x11E06C)
    A7 += 4;
    D0 = test_l(A0);
    if (cc_eq()) GOTO(0x11E082);
AT(0x11E072)
    cmp_l(A0, A4);
    if (cc_cs()) GOTO(0x11E080);
AT(0x11E076)
    D1 = units_after(A4, D7);
    cmp_l(D1, A0);
    if (cc_hi()) GOTO(0x11E082);
AT(0x11E080)
    CALL(func_11e37a, 0x11E082);
AT(0x11E082)
    D0 = A4;
AT(0x11E084)
    return library_leave(reglist("d4-d7/a0/a2-a4"), 8);
}

// ---------------------------------------------------------------------------
// realloc: D0 = block or 0, D1 = new bytes. Block 0 allocates; an odd
// address, a missing check value or a size whose n + 15 wraps gives 0.
// ---------------------------------------------------------------------------

#define FUNC_11E092_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11E092, 5)                 /* frame, save D0-D1/D4/A0/A2-A3, D4 = n; block set -> 0x11E0A6 */ \
    BLOCK(0x11E0A0, 2, ESTIMATED)      /* malloc (n) */ \
    ENTRY(0x11E0A4, 1, CHOSEN)         /* -> out */ \
    BLOCK(0x11E0A6, 2, ESTIMATED)      /* odd -> 0x11E0EA */ \
    BLOCK(0x11E0AA, 4, ESTIMATED)      /* A2 = raw; no check value -> 0x11E0EA */ \
    BLOCK(0x11E0B6, 2, ESTIMATED)      /* n + 15 wraps -> 0x11E0EA */ \
    BLOCK(0x11E0BC, 7, ESTIMATED)      /* resize core (raw, n + 8, old bytes) */ \
    ENTRY(0x11E0D0, 4, CHOSEN)         /* drop the count, A3 = answer; 0 -> 0x11E0EA */ \
    BLOCK(0x11E0D8, 7, ESTIMATED)      /* size = (n + 15) / 8, D0 = A3 + 8; -> out */ \
    BLOCK(0x11E0EA, 1, ESTIMATED)      /* D0 = 0 */ \
    BLOCK(0x11E0EC, 3, ESTIMATED)      /* restore D4/A0/A2-A3, unlink, return */
GUEST_FUNCTION(func_11e092, FUNC_11E092_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11E092_BLOCKS);
AT(0x11E092)
    library_enter(reglist("d0-d1/d4/a0/a2-a3"));
    D4 = D1;
    test_l(D0);
    if (cc_ne()) GOTO(0x11E0A6);
AT(0x11E0A0)
    D0 = D4;
    CALL(func_11deec, 0x11E0A4);
AT(0x11E0A4)
    GOTO(0x11E0EC);
AT(0x11E0A6)
    btst(D0, 0);
    if (cc_ne()) GOTO(0x11E0EA);
AT(0x11E0AA)
    A2 = D0 - 8;
    cmp_l(mem_read32(A2), HEAP_BLOCK_MAGIC);
    if (cc_ne()) GOTO(0x11E0EA);
AT(0x11E0B6)
    cmp_l(D4, 0xFFFFFFF1);
    if (cc_cc()) GOTO(0x11E0EA);
AT(0x11E0BC)
    push32(mem_read32(A2 + 4) << 3);
    D1 = D4 + 8;
    D0 = A2;
    CALL(func_11df2a, 0x11E0D0);
AT(0x11E0D0)
    A7 += 4;
    A3 = D0;
    test_l(D0);
    if (cc_eq()) GOTO(0x11E0EA);
AT(0x11E0D8)
    mem_write32(A3 + 4, (D4 + 15) >> 3);
    D0 = A3 + 8;
    GOTO(0x11E0EC);
AT(0x11E0EA)
    D0 = 0;
AT(0x11E0EC)
    return library_leave(reglist("d4/a0/a2-a3"));
}

// ---------------------------------------------------------------------------
// Release core: D0 = raw block, D1 = bytes. Inside a chunk it joins the
// free list, and a free block that may be a whole chunk is offered back.
// ---------------------------------------------------------------------------

#define FUNC_11E0F8_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11E0F8, 5)                 /* frame, save D0-D1/D4/A2-A3, A2 = r, D4 = b; inside a chunk? */ \
    ENTRY(0x11E108, 2, CHOSEN)         /* no -> out */ \
    BLOCK(0x11E10C, 3, ESTIMATED)      /* free-list insert (r, b) */ \
    ENTRY(0x11E116, 2, CHOSEN)         /* 0 -> out */ \
    BLOCK(0x11E11A, 1, ESTIMATED)      /* give a chunk back */ \
    ENTRY(0x11E11C, 3, CHOSEN)         /* restore D4/A2-A3, unlink, return */
GUEST_FUNCTION(func_11e0f8, FUNC_11E0F8_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11E0F8_BLOCKS);
AT(0x11E0F8)
    library_enter(reglist("d0-d1/d4/a2-a3"));
    A2 = D0;
    D4 = D1;
    CALL(func_11e2a8, 0x11E108);
AT(0x11E108)
    test_l(D0);
    if (cc_eq()) GOTO(0x11E11C);
AT(0x11E10C)
    D0 = A2;
    D1 = D4;
    CALL(func_11e218, 0x11E116);
AT(0x11E116)
    test_l(D0);
    if (cc_eq()) GOTO(0x11E11C);
AT(0x11E11A)
    CALL(func_11e37a, 0x11E11C);
AT(0x11E11C)
    return library_leave(reglist("d4/a2-a3"));
}

// ---------------------------------------------------------------------------
// free: D0 = block. 0, odd addresses and blocks without the check value are
// ignored.
// ---------------------------------------------------------------------------

#define FUNC_11E12E_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11E12E, 4)                 /* frame, save D0-D1/A0/A2-A3; 0 -> out */ \
    BLOCK(0x11E13A, 2, ESTIMATED)      /* odd -> out */ \
    BLOCK(0x11E140, 4, ESTIMATED)      /* A2 = raw; no check value -> out */ \
    BLOCK(0x11E14C, 4, ESTIMATED)      /* release core (raw, 8 * units) */ \
    ENTRY(0x11E156, 3, CHOSEN)         /* restore D1/A0/A2-A3, unlink, return */
GUEST_FUNCTION(func_11e12e, FUNC_11E12E_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11E12E_BLOCKS);
AT(0x11E12E)
    library_enter(reglist("d0-d1/a0/a2-a3"));
    test_l(D0);
    if (cc_eq()) GOTO(0x11E156);
AT(0x11E13A)
    btst(D0, 0);
    if (cc_ne()) GOTO(0x11E156);
AT(0x11E140)
    A2 = D0 - 8;
    cmp_l(mem_read32(A2), HEAP_BLOCK_MAGIC);
    if (cc_ne()) GOTO(0x11E156);
AT(0x11E14C)
    D1 = mem_read32(A2 + 4) << 3;
    D0 = A2;
    CALL(func_11e0f8, 0x11E156);
AT(0x11E156)
    return library_leave(reglist("d1/a0/a2-a3"));
}

// ---------------------------------------------------------------------------
// The two settings, D0 = bytes: the size from which free memory is given
// back (negative: never) and the smallest chunk requested. A size below the
// granule changes nothing; others are rounded up to a multiple of it.
// ---------------------------------------------------------------------------

#define FUNC_11E16A_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11E16A, 5)                 /* frame, save D0-D1/D4, D4 = b; rover set -> 0x11E17A */ \
    BLOCK(0x11E178, 1)                 /* initialise */ \
    ENTRY(0x11E17A, 2, CHOSEN)         /* b not negative -> 0x11E18A */ \
    BLOCK(0x11E17E, 2, ESTIMATED)      /* threshold = 0x80000000; -> out */ \
    BLOCK(0x11E18A, 3, ESTIMATED)      /* u = b / 8; below the granule -> out */ \
    BLOCK(0x11E192, 5, ESTIMATED)      /* (granule + u - 1) / granule */ \
    ENTRY(0x11E1A2, 2, CHOSEN)         /* times the granule */ \
    ENTRY(0x11E1AA, 1, CHOSEN)         /* threshold = the product */ \
    BLOCK(0x11E1AE, 3, ESTIMATED)      /* restore D1/D4, unlink, return */
GUEST_FUNCTION(func_11e16a, FUNC_11E16A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11E16A_BLOCKS);
AT(0x11E16A)
    library_enter(reglist("d0-d1/d4"));
    D4 = D0;
    test_l(heap_word(HeapState::ROVER));
    if (cc_ne()) GOTO(0x11E17A);
AT(0x11E178)
    CALL(func_11dea8, 0x11E17A);
AT(0x11E17A)
    test_l(D4);
    if (cc_ge()) GOTO(0x11E18A);
AT(0x11E17E)
    set_heap_word(HeapState::THRESHOLD, 0x80000000);
    GOTO(0x11E1AE);
AT(0x11E18A)
    D4 >>= 3;
    cmp_l(D4, heap_word(HeapState::GRANULE));
    if (cc_cs()) GOTO(0x11E1AE);
AT(0x11E192)
    D1 = heap_word(HeapState::GRANULE);
    D0 = D1 + D4 - 1;
    CALL(func_11e656, 0x11E1A2);
AT(0x11E1A2)
    D1 = heap_word(HeapState::GRANULE);
    CALL(func_11e5e4, 0x11E1AA);
AT(0x11E1AA)
    set_heap_word(HeapState::THRESHOLD, D0);
AT(0x11E1AE)
    return library_leave(reglist("d1/d4"));
}

#define FUNC_11E1C8_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11E1C8, 5)                 /* frame, save D0-D1/D4, D4 = b; rover set -> 0x11E1D8 */ \
    BLOCK(0x11E1D6, 1)                 /* initialise */ \
    ENTRY(0x11E1D8, 2, CHOSEN)         /* b not negative -> 0x11E1DE */ \
    BLOCK(0x11E1DC, 1, ESTIMATED)      /* + 7 */ \
    BLOCK(0x11E1DE, 3, ESTIMATED)      /* u = b / 8; below the granule -> out */ \
    BLOCK(0x11E1E6, 5, ESTIMATED)      /* (granule + u - 1) / granule */ \
    ENTRY(0x11E1F6, 2, CHOSEN)         /* times the granule */ \
    ENTRY(0x11E1FE, 1, CHOSEN)         /* minimum request = the product */ \
    BLOCK(0x11E202, 3, ESTIMATED)      /* restore D1/D4, unlink, return */
GUEST_FUNCTION(func_11e1c8, FUNC_11E1C8_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11E1C8_BLOCKS);
AT(0x11E1C8)
    library_enter(reglist("d0-d1/d4"));
    D4 = D0;
    test_l(heap_word(HeapState::ROVER));
    if (cc_ne()) GOTO(0x11E1D8);
AT(0x11E1D6)
    CALL(func_11dea8, 0x11E1D8);
AT(0x11E1D8)
    test_l(D4);
    if (cc_pl()) GOTO(0x11E1DE);
AT(0x11E1DC)
    D4 += 7;
AT(0x11E1DE)
    D4 = asr_l(D4, 3);
    cmp_l(D4, heap_word(HeapState::GRANULE));
    if (cc_cs()) GOTO(0x11E202);
AT(0x11E1E6)
    D1 = heap_word(HeapState::GRANULE);
    D0 = D1 + D4 - 1;
    CALL(func_11e656, 0x11E1F6);
AT(0x11E1F6)
    D1 = heap_word(HeapState::GRANULE);
    CALL(func_11e5e4, 0x11E1FE);
AT(0x11E1FE)
    set_heap_word(HeapState::MIN_REQUEST, D0);
AT(0x11E202)
    return library_leave(reglist("d1/d4"));
}

// ---------------------------------------------------------------------------
// Free-list insert: D0 = address, D1 = bytes. Joins the upper and lower free
// neighbours; rover = the place. Returns the (merged) free block when its
// size reaches threshold - 1, else 0.
// ---------------------------------------------------------------------------

#define FUNC_11E218_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11E218, 6)                 /* frame, save D0-D1/D4/A0/A2-A4, A2 = a, D4 = units, q = rover */ \
    ENTRY(0x11E22C, 3, CHOSEN)         /* A4 = q.next; a not above q -> 0x11E23C */ \
    BLOCK(0x11E234, 2, ESTIMATED)      /* a below q.next -> 0x11E24A */ \
    BLOCK(0x11E238, 3, ESTIMATED)      /* q the highest -> 0x11E24A; -> 0x11E244 */ \
    BLOCK(0x11E23C, 2, ESTIMATED)      /* q not the highest -> 0x11E244 */ \
    BLOCK(0x11E240, 2, ESTIMATED)      /* a below q.next -> 0x11E24A */ \
    BLOCK(0x11E244, 2, ESTIMATED)      /* q = q.next; -> 0x11E22C */ \
    BLOCK(0x11E24A, 5, ESTIMATED)      /* a's end is not q.next -> 0x11E25E */ \
    BLOCK(0x11E254, 5, ESTIMATED)      /* a takes q.next in; -> 0x11E264 */ \
    BLOCK(0x11E25E, 2, ESTIMATED)      /* a.size = u, a.next = q.next */ \
    BLOCK(0x11E264, 5, ESTIMATED)      /* q's end is not a -> 0x11E280 */ \
    BLOCK(0x11E270, 5, ESTIMATED)      /* q takes a in, r = q; -> 0x11E284 */ \
    BLOCK(0x11E280, 2, ESTIMATED)      /* q.next = a, r = a */ \
    BLOCK(0x11E284, 5, ESTIMATED)      /* rover = q; threshold - 1 <= r.size -> 0x11E296 */ \
    BLOCK(0x11E292, 2, ESTIMATED)      /* D0 = 0; -> out */ \
    BLOCK(0x11E296, 1, ESTIMATED)      /* D0 = r */ \
    BLOCK(0x11E298, 3, ESTIMATED)      /* restore D4/A0/A2-A4, unlink, return */
GUEST_FUNCTION(func_11e218, FUNC_11E218_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11E218_BLOCKS);
AT(0x11E218)
    library_enter(reglist("d0-d1/d4/a0/a2-a4"));
    A2 = D0;
    D4 = (D1 + 7) >> 3;
    A3 = heap_word(HeapState::ROVER);
AT(0x11E22C)
    A4 = mem_read32(A3);
    cmp_l(A2, A3);
    if (cc_ls()) GOTO(0x11E23C);
AT(0x11E234)
    cmp_l(A2, A4);
    if (cc_cs()) GOTO(0x11E24A);
AT(0x11E238)
    cmp_l(A3, A4);
    if (cc_cc()) GOTO(0x11E24A);
    GOTO(0x11E244);
AT(0x11E23C)
    cmp_l(A3, A4);
    if (cc_cs()) GOTO(0x11E244);
AT(0x11E240)
    cmp_l(A2, A4);
    if (cc_cs()) GOTO(0x11E24A);
AT(0x11E244)
    A3 = A4;
    LOOP(0x11E22C);
AT(0x11E24A)
    cmp_l(units_after(A2, D4), A4);
    if (cc_ne()) GOTO(0x11E25E);
AT(0x11E254)
    mem_write32(A2 + 4, mem_read32(A4 + 4) + D4);
    mem_write32(A2, mem_read32(A4));
    GOTO(0x11E264);
AT(0x11E25E)
    mem_write32(A2 + 4, D4);
    mem_write32(A2, A4);
AT(0x11E264)
    cmp_l(units_after(A3, mem_read32(A3 + 4)), A2);
    if (cc_ne()) GOTO(0x11E280);
AT(0x11E270)
    mem_write32(A3 + 4, mem_read32(A3 + 4) + mem_read32(A2 + 4));
    mem_write32(A3, mem_read32(A2));
    A0 = A3;
    GOTO(0x11E284);
AT(0x11E280)
    mem_write32(A3, A2);
    A0 = A2;
AT(0x11E284)
    set_heap_word(HeapState::ROVER, A3);
    cmp_l(heap_word(HeapState::THRESHOLD) - 1, mem_read32(A0 + 4));
    if (cc_ls()) GOTO(0x11E296);
AT(0x11E292)
    D0 = 0;
    GOTO(0x11E298);
AT(0x11E296)
    D0 = A0;
AT(0x11E298)
    return library_leave(reglist("d4/a0/a2-a4"));
}

// ---------------------------------------------------------------------------
// Inside a chunk: D0 = address, D1 = bytes. 1 when the rounded area lies in
// some chunk (above its start), else 0; 0 too before initialisation and for
// 0 or odd addresses.
// ---------------------------------------------------------------------------

#define FUNC_11E2A8_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11E2A8, 4)                 /* frame, save D0-D1/D4/A2-A4; rover 0 -> 0x11E2E8 */ \
    BLOCK(0x11E2B4, 2, ESTIMATED)      /* address 0 -> 0x11E2E8 */ \
    BLOCK(0x11E2B8, 2, ESTIMATED)      /* odd -> 0x11E2E8 */ \
    BLOCK(0x11E2BE, 6, ESTIMATED)      /* A2 = a, D4 = the end, A3 = first chunk */ \
    ENTRY(0x11E2CC, 2, CHOSEN)         /* no chunk left -> 0x11E2E8 */ \
    BLOCK(0x11E2D0, 2, ESTIMATED)      /* a not above the chunk -> 0x11E2E4 */ \
    BLOCK(0x11E2D4, 7, ESTIMATED)      /* the end beyond the chunk -> 0x11E2E4; D0 = 1, -> out */ \
    BLOCK(0x11E2E4, 2, ESTIMATED)      /* next chunk; -> 0x11E2CC */ \
    BLOCK(0x11E2E8, 1, ESTIMATED)      /* D0 = 0 */ \
    BLOCK(0x11E2EA, 3, ESTIMATED)      /* restore D4/A2-A4, unlink, return */
GUEST_FUNCTION(func_11e2a8, FUNC_11E2A8_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11E2A8_BLOCKS);
AT(0x11E2A8)
    library_enter(reglist("d0-d1/d4/a2-a4"));
    test_l(heap_word(HeapState::ROVER));
    if (cc_eq()) GOTO(0x11E2E8);
AT(0x11E2B4)
    test_l(D0);
    if (cc_eq()) GOTO(0x11E2E8);
AT(0x11E2B8)
    btst(D0, 0);
    if (cc_ne()) GOTO(0x11E2E8);
AT(0x11E2BE)
    A2 = D0;
    D4 = A2 + ((D1 + 7) & ~7u);
    A3 = heap_word(HeapState::CHUNKS);
AT(0x11E2CC)
    D1 = test_l(A3);
    if (cc_eq()) GOTO(0x11E2E8);
AT(0x11E2D0)
    cmp_l(A2, A3);
    if (cc_ls()) GOTO(0x11E2E4);
AT(0x11E2D4)
    D1 = units_after(A3, mem_read32(A3 + 4));
    cmp_l(D4, D1);
    if (cc_hi()) GOTO(0x11E2E4);
    D0 = 1;
    GOTO(0x11E2EA);
AT(0x11E2E4)
    A3 = mem_read32(A3);
    LOOP(0x11E2CC);
AT(0x11E2E8)
    D0 = 0;
AT(0x11E2EA)
    return library_leave(reglist("d4/a2-a4"));
}

// ---------------------------------------------------------------------------
// calloc: D0 = count, D1 = size. A product past 32 bits, or one whose
// t + 15 wraps, gives 0; 0 elements give a block of one header unit.
// ---------------------------------------------------------------------------

#define FUNC_11E2FE_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11E2FE, 3)                 /* frame, save D0-D2/D4-D6/A2; count * size */ \
    ENTRY(0x11E308, 2, CHOSEN)         /* high half set -> 0x11E334 */ \
    BLOCK(0x11E30C, 3, ESTIMATED)      /* D5 = t; t + 15 wraps -> 0x11E334 */ \
    BLOCK(0x11E314, 3, ESTIMATED)      /* allocate and clear (t + 8, 1) */ \
    ENTRY(0x11E31C, 3, CHOSEN)         /* A2 = raw; 0 -> 0x11E334 */ \
    BLOCK(0x11E322, 7, ESTIMATED)      /* write the header, D0 = raw + 8; -> out */ \
    BLOCK(0x11E334, 1, ESTIMATED)      /* D0 = 0 */ \
    BLOCK(0x11E336, 3, ESTIMATED)      /* restore D2/D4-D6/A2, unlink, return */
GUEST_FUNCTION(func_11e2fe, FUNC_11E2FE_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11E2FE_BLOCKS);
AT(0x11E2FE)
    library_enter(reglist("d0-d2/d4-d6/a2"));
    CALL(func_11e5e4, 0x11E308);
AT(0x11E308)
    test_l(D1);
    if (cc_ne()) GOTO(0x11E334);
AT(0x11E30C)
    D5 = D0;
    cmp_l(D5, 0xFFFFFFF1);
    if (cc_cc()) GOTO(0x11E334);
AT(0x11E314)
    D0 = D5 + 8;
    D1 = 1;
    CALL(func_11e342, 0x11E31C);
AT(0x11E31C)
    A2 = D0;
    test_l(D0);
    if (cc_eq()) GOTO(0x11E334);
AT(0x11E322)
    mem_write32(postinc(A2, 4), HEAP_BLOCK_MAGIC);
    mem_write32(postinc(A2, 4), (D5 + 15) >> 3);
    D0 = A2;
    GOTO(0x11E336);
AT(0x11E334)
    D0 = 0;
AT(0x11E336)
    return library_leave(reglist("d2/d4-d6/a2"));
}

// ---------------------------------------------------------------------------
// Allocate and clear, without header: D0 = count, D1 = size.
// ---------------------------------------------------------------------------

#define FUNC_11E342_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11E342, 3)                 /* frame, save D0-D1/D4-D6/A2; count * size */ \
    ENTRY(0x11E34C, 2, CHOSEN)         /* D4 = t; search for t bytes */ \
    ENTRY(0x11E352, 3, CHOSEN)         /* A2 = raw; 0 -> out */ \
    BLOCK(0x11E358, 4, ESTIMATED)      /* fill t bytes at raw with 0 */ \
    ENTRY(0x11E364, 2, CHOSEN)         /* drop the count, D0 = raw */ \
    BLOCK(0x11E368, 3, ESTIMATED)      /* restore D4-D6/A2, unlink, return */
GUEST_FUNCTION(func_11e342, FUNC_11E342_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11E342_BLOCKS);
AT(0x11E342)
    library_enter(reglist("d0-d1/d4-d6/a2"));
    CALL(func_11e5e4, 0x11E34C);
AT(0x11E34C)
    D4 = D0;
    CALL(func_11de42, 0x11E352);
AT(0x11E352)
    A2 = D0;
    test_l(D0);
    if (cc_eq()) GOTO(0x11E368);
AT(0x11E358)
    push32(D4);
    D1 = 0;
    CALL(func_11e52e, 0x11E364);
AT(0x11E364)
    A7 += 4;
    D0 = A2;
AT(0x11E368)
    return library_leave(reglist("d4-d6/a2"));
}

// ---------------------------------------------------------------------------
// Give a chunk back: D0 = free block f. Only when f is the whole of a chunk
// in the list: the chunk leaves the chunk list, f the free list (the rover
// moves to f's predecessor when it was f), and the memory goes back to the
// system.
// ---------------------------------------------------------------------------

#define FUNC_11E37A_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11E37A, 6)                 /* frame, save D0-D1/D4/A0/A2-A4, A2 = f; not a whole chunk -> out */ \
    BLOCK(0x11E390, 2, ESTIMATED)      /* A4 = f - 8, A3 = the head */ \
    ENTRY(0x11E398, 2, CHOSEN)         /* D1 = prev.next; 0 -> out */ \
    BLOCK(0x11E39C, 2, ESTIMATED)      /* it is the chunk -> 0x11E3A4 */ \
    BLOCK(0x11E3A0, 2, ESTIMATED)      /* prev = it; -> 0x11E398 */ \
    BLOCK(0x11E3A4, 2, ESTIMATED)      /* unlink the chunk; A3 = rover */ \
    ENTRY(0x11E3AA, 2, CHOSEN)         /* A3.next is f -> 0x11E3B2 */ \
    BLOCK(0x11E3AE, 2, ESTIMATED)      /* A3 = A3.next; -> 0x11E3AA */ \
    BLOCK(0x11E3B2, 2, ESTIMATED)      /* rover is not f -> 0x11E3BC */ \
    BLOCK(0x11E3B8, 1, ESTIMATED)      /* rover = A3 */ \
    BLOCK(0x11E3BC, 6, ESTIMATED)      /* unlink f; return the chunk to the system (0x11EF08) */ \
    ENTRY(0x11E3CC, 3, CHOSEN)         /* restore D1/D4/A0/A2-A4, unlink, return */
GUEST_FUNCTION(func_11e37a, FUNC_11E37A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11E37A_BLOCKS);
AT(0x11E37A)
    library_enter(reglist("d0-d1/d4/a0/a2-a4"));
    A2 = D0;
    D4 = mem_read32(A2 + 4) + 1;
    cmp_l(D4, mem_read32(A2 - 4));
    if (cc_ne()) GOTO(0x11E3CC);
AT(0x11E390)
    A4 = A2 - 8;
    A3 = A6 + HeapState::CHUNKS;
AT(0x11E398)
    D1 = test_l(mem_read32(A3));
    if (cc_eq()) GOTO(0x11E3CC);
AT(0x11E39C)
    cmp_l(D1, A4);
    if (cc_eq()) GOTO(0x11E3A4);
AT(0x11E3A0)
    A3 = D1;
    LOOP(0x11E398);
AT(0x11E3A4)
    mem_write32(A3, mem_read32(A4));
    A3 = heap_word(HeapState::ROVER);
AT(0x11E3AA)
    cmp_l(mem_read32(A3), A2);
    if (cc_eq()) GOTO(0x11E3B2);
AT(0x11E3AE)
    A3 = mem_read32(A3);
    LOOP(0x11E3AA);
AT(0x11E3B2)
    cmp_l(heap_word(HeapState::ROVER), A2);
    if (cc_ne()) GOTO(0x11E3BC);
AT(0x11E3B8)
    set_heap_word(HeapState::ROVER, A3);
AT(0x11E3BC)
    mem_write32(A3, mem_read32(A2));
    D0 = mem_read32(A4 + 4) << 3;
    D1 = A4;
    CALL(func_11ef08, 0x11E3CC);  // F$SRtMem
AT(0x11E3CC)
    return library_leave(reglist("d1/d4/a0/a2-a4"));
}
