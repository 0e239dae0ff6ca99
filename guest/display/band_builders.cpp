// The band program builders, one per kind of coding: each runs the band
// program generator for its plane and then places the buffer's state words
// (transparent colour, mask colour, DYUV start, mosaic) into the free
// columns of the band's BandLctImage, skipping a word equal to the one last
// placed from the same source slot in this refresh (the plane's
// PlaneWordCache). The coding-11 builder also marks the codings in plane
// A's coding-method word and, for the generator call only, shows the buffer
// in a line mode and coding the other plane can take.
#include "guest/clib/library_frame.h"
#include "guest/display/library_helpers.h"
#include "guest/display/library_records.h"
#include "guest/main_data_area.h"

namespace {

constexpr u32 NO_WORD = 0xFFFFFFFF;  // an empty slot
constexpr u32 MOSAIC_A = 0xD9000000, MOSAIC_B = 0xDA000000;
constexpr u32 LOW_24 = 0x00FFFFFF;
constexpr u32 IMAGE_CODING = 12;           // plane A's image: column 3 of line 0
constexpr u32 CODINGS_OWN = 0x00000B05;    // coding 11 on plane A
constexpr u32 CODINGS_OTHER = 0x0000050B;  // on plane B
constexpr u32 LINE_MODE_ONE = 0x40;
constexpr u32 CACHE_DYUV = 8;  // slot 2

// Builder arguments: stack 1 = PlaneBuffer, 2 = PlaneWordCache, 3 =
// BandLctImage.
inline u32 cache_argument() { return argument(1); }
inline u32 image_argument() { return argument(2); }

// The generator's arguments: D0 = buffer (A3), D1 = plane index (the
// saved D1), stack: band (A2), image.
inline void generator_arguments(s32 saved_d1) {
    push32(image_argument());
    push32(A2);
    D1 = mem_read32(A5 + static_cast<u32>(saved_d1));
    D0 = A3;
}
// The merge's: D0 = the slots, D1 = cache, stack: image.
inline void merge_arguments(s32 slots) {
    push32(image_argument());
    D1 = cache_argument();
    D0 = A5 + static_cast<u32>(slots);
}
inline void set_slot(s32 slots, u32 i, u32 word) { mem_write32(A5 + static_cast<u32>(slots) + 4 * i, word); }
// The mosaic word of the plane index in D0.
inline void mosaic(u32 opcode) { D0 = opcode | (mem_read32(A3 + PB_MOSAIC) & LOW_24); }
// The failed-call test behind a call with `dropped` bytes of arguments.
inline void drop_and_test(u32 dropped) {
    A7 += dropped;
    cmp_l(D0, 0xFFFFFFFF);
}

// func_118c1e's frame: D0, D1, D4-D7, A0, A2-A4, then 32 bytes of locals
// (A7 = A5 - 72): a cleared long at A7 + 4, the slots from A7 + 12.
constexpr u16 PLAIN_SAVED = reglist("d0-d1/d4-d7/a0/a2-a4");
constexpr u16 PLAIN_RESTORED = reglist("d4-d7/a0/a2-a4");
constexpr u32 PLAIN_LOCALS = 32;
constexpr s32 PLAIN_D1 = -36;
constexpr s32 PLAIN_CLEARED = -68;
constexpr s32 PLAIN_SLOTS = -60;

// func_118cce's: D0, D1, D4-D6, A0, A2, A3, then 28 bytes (A7 = A5 - 60),
// the slots from A7 + 12.
constexpr u16 CODING_9_SAVED = reglist("d0-d1/d4-d6/a0/a2-a3");
constexpr u16 CODING_9_RESTORED = reglist("d4-d6/a0/a2-a3");
constexpr u32 CODING_9_LOCALS = 28;
constexpr s32 CODING_9_D1 = -28;
constexpr s32 CODING_9_SLOTS = -48;

// func_118d7c's: D0, D1, D4-D6, A0, A2-A4, then 28 bytes (A7 = A5 - 64),
// the slots from A7 + 0 and the own-plane flag at A7 + 20.
constexpr u16 CODING_11_SAVED = reglist("d0-d1/d4-d6/a0/a2-a4");
constexpr u16 CODING_11_RESTORED = reglist("d4-d6/a0/a2-a4");
constexpr u32 CODING_11_LOCALS = 28;
constexpr s32 CODING_11_D1 = -32;
constexpr s32 CODING_11_SLOTS = -64;
constexpr s32 CODING_11_OWN = -44;

// func_1192b4's: D0, D1, D4, D5, A0, A2-A4, then 32 bytes (A7 = A5 - 64),
// the collected words from A7 + 0.
constexpr u16 MERGE_SAVED = reglist("d0-d1/d4-d5/a0/a2-a4");
constexpr u16 MERGE_RESTORED = reglist("d4-d5/a0/a2-a4");
constexpr u32 MERGE_LOCALS = 32;
constexpr s32 MERGE_WORDS = -64;

}  // namespace

// func_118c1e: build a band for a buffer of any coding but 9 and 11. D0 =
// LineBand, D1 = plane index, stack: PlaneBuffer, PlaneWordCache,
// BandLctImage. Slots: transparent, mask, DYUV start (none with a DYUV
// table), mosaic; without a DYUV table the cache's DYUV slot is emptied
// again, so the next band places the word anew. 0, or -1 with errno.
// A2 = band, A3 = buffer.
#define FUNC_118C1E_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x118C1E, 7, ESTIMATED)   /* frame, save, locals; A2, A3, clear A7+4; band 0 -> 0x118C48 */ \
    ENTRY(0x118C38, 2, ESTIMATED)   /* buffer 0 -> 0x118C48 */ \
    ENTRY(0x118C3C, 2, ESTIMATED)   /* cache 0 -> 0x118C48 */ \
    ENTRY(0x118C42, 2, ESTIMATED)   /* image not 0 -> 0x118C52 */ \
    ENTRY(0x118C48, 2, ESTIMATED)   /* errno = 0x2A01; -> 0x118CA8 */ \
    ENTRY(0x118C52, 5, ESTIMATED)   /* generate: call 0x118EF8 */ \
    ENTRY(0x118C62, 3, ESTIMATED)   /* drop; -1 -> 0x118CA8 */ \
    ENTRY(0x118C6A, 5, ESTIMATED)   /* the slots; no DYUV table -> 0x118C8E */ \
    ENTRY(0x118C88, 1, ESTIMATED)   /* slot 2 empty */ \
    ENTRY(0x118C8E, 4, ESTIMATED)   /* merge: call 0x1192B4 */ \
    ENTRY(0x118CA0, 3, ESTIMATED)   /* drop; not -1 -> 0x118CAC */ \
    ENTRY(0x118CA8, 2, ESTIMATED)   /* D0 = -1; -> 0x118CC0 */ \
    ENTRY(0x118CAC, 2, ESTIMATED)   /* a DYUV table -> 0x118CBE */ \
    ENTRY(0x118CB2, 2, ESTIMATED)   /* empty the cache's DYUV slot */ \
    ENTRY(0x118CBE, 1, ESTIMATED)   /* D0 = 0 */ \
    ENTRY(0x118CC0, 3, ESTIMATED)   /* restore, unlink, return */
GUEST_FUNCTION(func_118c1e, FUNC_118C1E_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_118C1E_BLOCKS);
AT(0x118C1E)
    library_enter(PLAIN_SAVED);
    A7 -= PLAIN_LOCALS;
    A2 = D0;
    A3 = argument(0);
    mem_write32(A5 + PLAIN_CLEARED, 0);
    test_l(A2);
    if (cc_eq()) GOTO(0x118C48);
AT(0x118C38)
    test_l(A3);
    if (cc_eq()) GOTO(0x118C48);
AT(0x118C3C)
    test_l(cache_argument());
    if (cc_eq()) GOTO(0x118C48);
AT(0x118C42)
    test_l(image_argument());
    if (cc_ne()) GOTO(0x118C52);
AT(0x118C48)
    guest_set_errno(DISPLAY_BAD_ARGUMENT);
    GOTO(0x118CA8);
AT(0x118C52)
    generator_arguments(PLAIN_D1);
    CALL(func_118ef8, 0x118C62);
AT(0x118C62)
    drop_and_test(8);
    if (cc_eq()) GOTO(0x118CA8);
AT(0x118C6A)
    set_slot(PLAIN_SLOTS, 0, mem_read32(A3 + PB_TRANSPARENT));
    set_slot(PLAIN_SLOTS, 1, mem_read32(A3 + PB_MASK));
    set_slot(PLAIN_SLOTS, 3, mem_read32(A3 + PB_MOSAIC));
    set_slot(PLAIN_SLOTS, 2, mem_read32(A3 + PB_DYUV));
    test_l(mem_read32(A3 + PB_DYUV_STARTS));
    if (cc_eq()) GOTO(0x118C8E);
AT(0x118C88)
    set_slot(PLAIN_SLOTS, 2, NO_WORD);
AT(0x118C8E)
    merge_arguments(PLAIN_SLOTS);
    CALL(func_1192b4, 0x118CA0);
AT(0x118CA0)
    drop_and_test(4);
    if (cc_ne()) GOTO(0x118CAC);
AT(0x118CA8)
    D0 = 0xFFFFFFFF;
    GOTO(0x118CC0);
AT(0x118CAC)
    test_l(mem_read32(A3 + PB_DYUV_STARTS));
    if (cc_ne()) GOTO(0x118CBE);
AT(0x118CB2)
    mem_write32(cache_argument() + CACHE_DYUV, NO_WORD);
AT(0x118CBE)
    D0 = 0;
AT(0x118CC0)
    return library_leave(PLAIN_RESTORED);
}

// func_118cce: build a band for a coding-9 buffer. Arguments as above (the
// image is not tested: the generator refuses a null one). Only the mosaic
// word of the plane index is placed. A2 = band, A3 = buffer.
#define FUNC_118CCE_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x118CCE, 6, ESTIMATED)   /* frame, save, locals; A2, A3; band 0 -> 0x118CEE */ \
    ENTRY(0x118CE4, 2, ESTIMATED)   /* buffer 0 -> 0x118CEE */ \
    ENTRY(0x118CE8, 2, ESTIMATED)   /* cache not 0 -> 0x118CF8 */ \
    ENTRY(0x118CEE, 2, ESTIMATED)   /* errno = 0x2A01; -> 0x118D68 */ \
    ENTRY(0x118CF8, 2, ESTIMATED)   /* plane index 0 -> 0x118D10 */ \
    ENTRY(0x118CFE, 4, ESTIMATED)   /* 0xDA mosaic; -> 0x118D20 */ \
    ENTRY(0x118D10, 3, ESTIMATED)   /* 0xD9 mosaic */ \
    ENTRY(0x118D20, 6, ESTIMATED)   /* slot 3; generate: call 0x118EF8 */ \
    ENTRY(0x118D34, 3, ESTIMATED)   /* drop; -1 -> 0x118D68 */ \
    ENTRY(0x118D3C, 7, ESTIMATED)   /* slots 0-2 empty; merge: call 0x1192B4 */ \
    ENTRY(0x118D60, 3, ESTIMATED)   /* drop; not -1 -> 0x118D6C */ \
    ENTRY(0x118D68, 2, ESTIMATED)   /* D0 = -1; -> 0x118D6E */ \
    ENTRY(0x118D6C, 1, ESTIMATED)   /* D0 = 0 */ \
    ENTRY(0x118D6E, 3, ESTIMATED)   /* restore, unlink, return */
GUEST_FUNCTION(func_118cce, FUNC_118CCE_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_118CCE_BLOCKS);
AT(0x118CCE)
    library_enter(CODING_9_SAVED);
    A7 -= CODING_9_LOCALS;
    A2 = D0;
    A3 = argument(0);
    test_l(A2);
    if (cc_eq()) GOTO(0x118CEE);
AT(0x118CE4)
    test_l(A3);
    if (cc_eq()) GOTO(0x118CEE);
AT(0x118CE8)
    test_l(cache_argument());
    if (cc_ne()) GOTO(0x118CF8);
AT(0x118CEE)
    guest_set_errno(DISPLAY_BAD_ARGUMENT);
    GOTO(0x118D68);
AT(0x118CF8)
    test_l(mem_read32(A5 + CODING_9_D1));
    if (cc_eq()) GOTO(0x118D10);
AT(0x118CFE)
    mosaic(MOSAIC_B);
    GOTO(0x118D20);
AT(0x118D10)
    mosaic(MOSAIC_A);
AT(0x118D20)
    set_slot(CODING_9_SLOTS, 3, D0);
    generator_arguments(CODING_9_D1);
    CALL(func_118ef8, 0x118D34);
AT(0x118D34)
    drop_and_test(8);
    if (cc_eq()) GOTO(0x118D68);
AT(0x118D3C)
    set_slot(CODING_9_SLOTS, 0, NO_WORD);
    set_slot(CODING_9_SLOTS, 1, NO_WORD);
    set_slot(CODING_9_SLOTS, 2, NO_WORD);
    merge_arguments(CODING_9_SLOTS);
    CALL(func_1192b4, 0x118D60);
AT(0x118D60)
    drop_and_test(4);
    if (cc_ne()) GOTO(0x118D6C);
AT(0x118D68)
    D0 = 0xFFFFFFFF;
    GOTO(0x118D6E);
AT(0x118D6C)
    D0 = 0;
AT(0x118D6E)
    return library_leave(CODING_9_RESTORED);
}

// func_118d7c: build a band for a coding-11 buffer. Arguments as above.
// Plane index 0 ORs the codings into plane A's coding word (0x0B05 for a
// plane-A buffer, 0x050B otherwise). For the generator call only, a buffer
// on its own plane in line mode 11 is shown in line mode 00, and one on the
// other plane in coding 6 (bit 12 clear, +88 | 0x102) or 3 (bit 12 set,
// +90 | 1), line mode 01 when it was 01 or 11 else 00; the format word and
// +88 are written back whatever the generator returned. Slots: the DYUV
// start on the own plane without a DYUV table, the mosaic word.
// A2 = band, A3 = buffer, A4 = image, D5 = the format word, D4 = +88.
#define FUNC_118D7C_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x118D7C, 7, ESTIMATED)   /* frame, save, locals; A2, A3, A4; band 0 -> 0x118DA4 */ \
    ENTRY(0x118D96, 2, ESTIMATED)   /* buffer 0 -> 0x118DA4 */ \
    ENTRY(0x118D9A, 2, ESTIMATED)   /* cache 0 -> 0x118DA4 */ \
    ENTRY(0x118DA0, 2, ESTIMATED)   /* image not 0 -> 0x118DB0 */ \
    ENTRY(0x118DA4, 2, ESTIMATED)   /* errno = 0x2A01; -> 0x118EE4 */ \
    ENTRY(0x118DB0, 3, ESTIMATED)   /* buffer's plane not the plane index -> 0x118DC0 */ \
    ENTRY(0x118DBC, 2, ESTIMATED)   /* own; -> 0x118DC2 */ \
    ENTRY(0x118DC0, 1, ESTIMATED)   /* other */ \
    ENTRY(0x118DC2, 3, ESTIMATED)   /* store it; plane index not 0 -> 0x118DE4 */ \
    ENTRY(0x118DCC, 2, ESTIMATED)   /* other plane -> 0x118DDC */ \
    ENTRY(0x118DD2, 2, ESTIMATED)   /* codings 0x0B05; -> 0x118DE4 */ \
    ENTRY(0x118DDC, 1, ESTIMATED)   /* codings 0x050B */ \
    ENTRY(0x118DE4, 4, ESTIMATED)   /* D5 = format, D4 = +88; other plane -> 0x118E16 */ \
    ENTRY(0x118DF2, 4, ESTIMATED)   /* line mode not 11 -> 0x118E08 */ \
    ENTRY(0x118DFE, 3, ESTIMATED)   /* line mode 00 */ \
    ENTRY(0x118E08, 2, ESTIMATED)   /* a DYUV table -> 0x118E74 */ \
    ENTRY(0x118E0E, 2, ESTIMATED)   /* slot 2 = +84; -> 0x118E7A */ \
    ENTRY(0x118E16, 2, ESTIMATED)   /* bit 12 clear -> 0x118E32 */ \
    ENTRY(0x118E20, 5, ESTIMATED)   /* +90 |= 1, coding 3; -> 0x118E44 */ \
    ENTRY(0x118E32, 5, ESTIMATED)   /* +88 |= 0x102, coding 6 */ \
    ENTRY(0x118E44, 4, ESTIMATED)   /* the new format word; line mode 01 -> 0x118E6E */ \
    ENTRY(0x118E50, 4, ESTIMATED)   /* line mode 11 -> 0x118E6E */ \
    ENTRY(0x118E5E, 1, ESTIMATED)   /* -> 0x118E74 */ \
    ENTRY(0x118E6E, 1, ESTIMATED)   /* line mode 01 */ \
    ENTRY(0x118E74, 1, ESTIMATED)   /* slot 2 empty */ \
    ENTRY(0x118E7A, 5, ESTIMATED)   /* generate: call 0x118EF8 */ \
    ENTRY(0x118E88, 3, ESTIMATED)   /* drop; not -1 -> 0x118E90 */ \
    ENTRY(0x118E8C, 3, CHOSEN)      /* format word and +88 back; -> 0x118EE4 */ \
    ENTRY(0x118E90, 6, ESTIMATED)   /* format word and +88 back, slots 0-1 empty; plane index not 0 -> 0x118EB8 */ \
    ENTRY(0x118EA6, 3, ESTIMATED)   /* 0xD9 mosaic; -> 0x118EC8 */ \
    ENTRY(0x118EB8, 3, ESTIMATED)   /* 0xDA mosaic */ \
    ENTRY(0x118EC8, 5, ESTIMATED)   /* slot 3; merge: call 0x1192B4 */ \
    ENTRY(0x118EDC, 3, ESTIMATED)   /* drop; not -1 -> 0x118EE8 */ \
    ENTRY(0x118EE4, 2, ESTIMATED)   /* D0 = -1; -> 0x118EEA */ \
    ENTRY(0x118EE8, 1, ESTIMATED)   /* D0 = 0 */ \
    ENTRY(0x118EEA, 3, ESTIMATED)   /* restore, unlink, return */
GUEST_FUNCTION(func_118d7c, FUNC_118D7C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_118D7C_BLOCKS);
AT(0x118D7C)
    library_enter(CODING_11_SAVED);
    A7 -= CODING_11_LOCALS;
    A2 = D0;
    A3 = argument(0);
    A4 = image_argument();
    test_l(A2);
    if (cc_eq()) GOTO(0x118DA4);
AT(0x118D96)
    test_l(A3);
    if (cc_eq()) GOTO(0x118DA4);
AT(0x118D9A)
    test_l(cache_argument());
    if (cc_eq()) GOTO(0x118DA4);
AT(0x118DA0)
    test_l(A4);
    if (cc_ne()) GOTO(0x118DB0);
AT(0x118DA4)
    guest_set_errno(DISPLAY_BAD_ARGUMENT);
    GOTO(0x118EE4);
AT(0x118DB0)
    D0 = sext_w(mem_read16(A3 + PB_PLANE));
    cmp_l(D0, mem_read32(A5 + CODING_11_D1));
    if (cc_ne()) GOTO(0x118DC0);
AT(0x118DBC)
    D0 = 1;
    GOTO(0x118DC2);
AT(0x118DC0)
    D0 = 0;
AT(0x118DC2)
    mem_write32(A5 + CODING_11_OWN, D0);
    test_l(mem_read32(A5 + CODING_11_D1));
    if (cc_ne()) GOTO(0x118DE4);
AT(0x118DCC)
    test_l(mem_read32(A5 + CODING_11_OWN));
    if (cc_eq()) GOTO(0x118DDC);
AT(0x118DD2)
    mem_write32(A4 + IMAGE_CODING, mem_read32(A4 + IMAGE_CODING) | CODINGS_OWN);
    GOTO(0x118DE4);
AT(0x118DDC)
    mem_write32(A4 + IMAGE_CODING, mem_read32(A4 + IMAGE_CODING) | CODINGS_OTHER);
AT(0x118DE4)
    D5 = sext_w(mem_read16(A3 + PB_FORMAT));
    D4 = mem_read32(A3 + PB_PARAMETERS);
    test_l(mem_read32(A5 + CODING_11_OWN));
    if (cc_eq()) GOTO(0x118E16);
AT(0x118DF2)
    D0 = D5 & PF_LINE_MODE;
    cmp_l(D0, PF_LINE_MODE_DOUBLE);
    if (cc_ne()) GOTO(0x118E08);
AT(0x118DFE)
    mem_write16(A3 + PB_FORMAT, D5 & 0xFF3F);
AT(0x118E08)
    test_l(mem_read32(A3 + PB_DYUV_STARTS));
    if (cc_ne()) GOTO(0x118E74);
AT(0x118E0E)
    set_slot(CODING_11_SLOTS, 2, mem_read32(A3 + PB_DYUV));
    GOTO(0x118E7A);
AT(0x118E16)
    btst(static_cast<u8>(mem_read8(A3 + PB_FORMAT)), 4);
    if (cc_eq()) GOTO(0x118E32);
AT(0x118E20)
    mem_write8(A3 + PB_PARAMETERS + 2, mem_read8(A3 + PB_PARAMETERS + 2) | 1);
    D0 = (D5 & 0xFF30) | 0x0003;
    GOTO(0x118E44);
AT(0x118E32)
    mem_write32(A3 + PB_PARAMETERS, mem_read32(A3 + PB_PARAMETERS) | 0x102);
    D0 = (D5 & 0x7F30) | 0x8006;
AT(0x118E44)
    mem_write16(A3 + PB_FORMAT, D0);
    D0 = D5 & PF_LINE_MODE;
    cmp_l(D0, LINE_MODE_ONE);
    if (cc_eq()) GOTO(0x118E6E);
AT(0x118E50)
    D0 = D5 & PF_LINE_MODE;
    cmp_l(D0, PF_LINE_MODE_DOUBLE);
    if (cc_eq()) GOTO(0x118E6E);
AT(0x118E5E)
    GOTO(0x118E74);
AT(0x118E6E)
    mem_write8(A3 + PB_FORMAT + 1, mem_read8(A3 + PB_FORMAT + 1) | LINE_MODE_ONE);
AT(0x118E74)
    set_slot(CODING_11_SLOTS, 2, NO_WORD);
AT(0x118E7A)
    generator_arguments(CODING_11_D1);
    CALL(func_118ef8, 0x118E88);
AT(0x118E88)
    drop_and_test(8);
    if (cc_ne()) GOTO(0x118E90);
AT(0x118E8C)
    mem_write16(A3 + PB_FORMAT, D5);
    mem_write32(A3 + PB_PARAMETERS, D4);
    GOTO(0x118EE4);
AT(0x118E90)
    mem_write16(A3 + PB_FORMAT, D5);
    mem_write32(A3 + PB_PARAMETERS, D4);
    set_slot(CODING_11_SLOTS, 0, NO_WORD);
    set_slot(CODING_11_SLOTS, 1, NO_WORD);
    test_l(mem_read32(A5 + CODING_11_D1));
    if (cc_ne()) GOTO(0x118EB8);
AT(0x118EA6)
    mosaic(MOSAIC_A);
    GOTO(0x118EC8);
AT(0x118EB8)
    mosaic(MOSAIC_B);
AT(0x118EC8)
    set_slot(CODING_11_SLOTS, 3, D0);
    merge_arguments(CODING_11_SLOTS);
    CALL(func_1192b4, 0x118EDC);
AT(0x118EDC)
    drop_and_test(4);
    if (cc_ne()) GOTO(0x118EE8);
AT(0x118EE4)
    D0 = 0xFFFFFFFF;
    GOTO(0x118EEA);
AT(0x118EE8)
    D0 = 0;
AT(0x118EEA)
    return library_leave(CODING_11_RESTORED);
}

// func_1192b4: place state words into free image columns. D0 = four source
// words, D1 = PlaneWordCache, stack: BandLctImage. Collects each word that
// is not empty (0xFFFFFFFF) and differs from its valid cache slot, writing
// the slot at once; a no-op or a word with a zero opcode ends the
// collection (its pass does not advance, so the passes left meet it
// again). Then each collected word, the last first, goes into both lines
// of the highest free column below the one before (a column is free while
// its line-0 word is the no-op). 0, or -1 with errno 0x2B35 when no column
// is left (the words placed stay, the cache keeps every collected word).
// A2 = image, A3 = source, A4 = cache, D4 = passes left, D5 = collected,
// D0 = the word; then D1 = column, D5 = the index of the word placed.
#define FUNC_1192B4_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x1192B4, 8, ESTIMATED)   /* frame, save, locals; A2, A3, A4, D4 = 4, D5 = 0; -> 0x119308 */ \
    ENTRY(0x1192D2, 3, ESTIMATED)   /* s empty -> 0x119304 */ \
    ENTRY(0x1192D8, 3, ESTIMATED)   /* cache slot empty -> 0x1192E4 */ \
    ENTRY(0x1192DE, 2, ESTIMATED)   /* s is the slot's -> 0x119304 */ \
    ENTRY(0x1192E4, 2, ESTIMATED)   /* s is the no-op -> 0x119308 */ \
    ENTRY(0x1192EC, 4, ESTIMATED)   /* no opcode -> 0x119308 */ \
    ENTRY(0x1192F6, 5, ESTIMATED)   /* collect s, slot = s */ \
    ENTRY(0x119304, 2, ESTIMATED)   /* next source and slot */ \
    ENTRY(0x119308, 2, ESTIMATED)   /* passes left -> 0x1192D2 */ \
    ENTRY(0x11930C, 2, ESTIMATED)   /* column 8; -> 0x119352 */ \
    ENTRY(0x119310, 4, ESTIMATED)   /* the column is not free -> 0x11933C */ \
    ENTRY(0x11931E, 7, ESTIMATED)   /* the word into both lines; -> 0x119340 */ \
    ENTRY(0x11933C, 2, ESTIMATED)   /* column - 1 not below 0 -> 0x119310 */ \
    ENTRY(0x119340, 2, ESTIMATED)   /* a column found -> 0x119352 */ \
    ENTRY(0x119346, 3, ESTIMATED)   /* errno = 0x2B35, D0 = -1; -> 0x119358 */ \
    ENTRY(0x119352, 2, ESTIMATED)   /* words left -> 0x11933C */ \
    ENTRY(0x119356, 1, ESTIMATED)   /* D0 = 0 */ \
    ENTRY(0x119358, 3, ESTIMATED)   /* free the locals, restore, unlink, return */
GUEST_FUNCTION(func_1192b4, FUNC_1192B4_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1192B4_BLOCKS);
AT(0x1192B4)
    library_enter(MERGE_SAVED);
    A7 -= MERGE_LOCALS;
    A2 = argument(0);
    A3 = D0;
    A4 = D1;
    D4 = 4;
    D5 = 0;
    GOTO(0x119308);
AT(0x1192D2)
    D0 = mem_read32(A3);
    cmp_l(D0, NO_WORD);
    if (cc_eq()) GOTO(0x119304);
AT(0x1192D8)
    cmp_l(mem_read32(A4), NO_WORD);
    if (cc_eq()) GOTO(0x1192E4);
AT(0x1192DE)
    cmp_l(D0, mem_read32(A4));
    if (cc_eq()) GOTO(0x119304);
AT(0x1192E4)
    cmp_l(D0, LCT_NOP);
    if (cc_eq()) GOTO(0x119308);
AT(0x1192EC)
    test_l(D0 & 0xFF000000);
    if (cc_eq()) GOTO(0x119308);
AT(0x1192F6)
    A0 = A5 + MERGE_WORDS + 4 * D5;
    mem_write32(A0, D0);
    D5 += 1;
    mem_write32(A4, D0);
AT(0x119304)
    A3 += 4;
    A4 += 4;
AT(0x119308)
    D4 -= 1;
    if (static_cast<s32>(D4) >= 0) LOOP(0x1192D2);
AT(0x11930C)
    D1 = LCT_LINE_COLUMNS;
    GOTO(0x119352);
AT(0x119310)
    cmp_l(mem_read32(A2 + 4 * D1), LCT_NOP);
    if (cc_ne()) GOTO(0x11933C);
AT(0x11931E)
    D0 = mem_read32(A5 + MERGE_WORDS + 4 * D5);
    mem_write32(A2 + 4 * LCT_LINE_COLUMNS + 4 * D1, D0);
    mem_write32(A2 + 4 * D1, D0);
    GOTO(0x119340);
AT(0x11933C)
    D1 -= 1;
    if (static_cast<s32>(D1) >= 0) LOOP(0x119310);
AT(0x119340)
    test_l(D1);
    if (cc_pl()) GOTO(0x119352);
AT(0x119346)
    guest_set_errno(DISPLAY_COLUMN_TAKEN);
    D0 = 0xFFFFFFFF;
    GOTO(0x119358);
AT(0x119352)
    D5 -= 1;
    if (static_cast<s32>(D5) >= 0) LOOP(0x11933C);
AT(0x119356)
    D0 = 0;
AT(0x119358)
    return library_leave(MERGE_RESTORED);
}
