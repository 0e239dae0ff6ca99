// The band rebuild of a DisplayObject: every LineBand goes back to the free
// list, the list is cut anew from the LineAttributeMap (bits 0x70 decide
// which lines share a band) and then split and joined along the lines each
// attached PlaneBuffer covers, and each band gets its owner, LCT lines and
// the plane slots its codings allow. It uses only the object's node pool.
#include "guest/display/display_records.h"
#include "guest/display/library_records.h"
#include "guest/main_data_area.h"

constexpr u32 DISPLAY_NO_FREE_BAND = 0x2B00;
constexpr u32 TOP_BAND_LINES = 4;
constexpr u8 LINE_MAP_BAND_BITS = 0x70;
constexpr s32 REBUILD_BUFFER = -4;  // u32 in the frame: the PlaneBuffer being merged

static inline s32 band_first(u32 band) { return static_cast<s16>(mem_read16(band + BAND_FIRST_LINE)); }
static inline s32 band_end(u32 band) { return band_first(band) + static_cast<s16>(mem_read16(band + BAND_LINES)); }
static inline bool band_holds(u32 band, s32 line) { return band_first(band) <= line && line < band_end(band); }

// A free node off the object's free list, or 0.
static inline u32 band_take(u32 object) {
    const u32 node = mem_read32(object + OBJ_FREE_BANDS);
    if (node) mem_write32(object + OBJ_FREE_BANDS, mem_read32(node + BAND_NEXT));
    return node;
}
static inline void band_init(u32 band, u32 object, s32 first, s32 lines) {
    mem_write32(band + BAND_OWNER, object);
    mem_write32(band + BAND_NEXT, 0);
    mem_write32(band + BAND_BUFFER_A, 0);
    mem_write32(band + BAND_BUFFER_B, 0);
    mem_write8(band + BAND_LAST_PLANE, 0);
    mem_write16(band + BAND_FIRST_LINE, first);
    mem_write16(band + BAND_LINES, lines);
}
// Puts node after band as a copy of it from line `from` on; band ends there.
static inline void band_split(u32 band, u32 node, s32 from) {
    for (u32 i = 0; i < LINE_BAND_SIZE; i += 2) mem_write16(node + i, mem_read16(band + i));
    mem_write32(band + BAND_NEXT, node);
    mem_write16(node + BAND_FIRST_LINE, from);
    mem_write16(node + BAND_LINES, static_cast<u32>(band_end(band)) - static_cast<u32>(from));
    mem_write16(band + BAND_LINES, static_cast<u32>(from) - static_cast<u32>(band_first(band)));
}
static inline bool codes_both_planes(u32 coding) { return coding == 9 || coding == 11; }
static inline void band_assign(u32 band, u32 buffer) {
    const u32 coding = mem_read16(buffer + PB_FORMAT) & PF_CODING;
    const bool plane_b = mem_read16(buffer + PB_PLANE) != 0;
    mem_write32(band + (plane_b ? BAND_BUFFER_B : BAND_BUFFER_A), buffer);
    mem_write8(band + BAND_LAST_PLANE, plane_b ? 1 : 0);
    if (codes_both_planes(coding)) mem_write32(band + (plane_b ? BAND_BUFFER_A : BAND_BUFFER_B), buffer);
}
static inline bool bands_agree(u32 a, u32 b) {
    return mem_read32(a + BAND_BUFFER_A) == mem_read32(b + BAND_BUFFER_A) &&
           mem_read32(a + BAND_BUFFER_B) == mem_read32(b + BAND_BUFFER_B) &&
           mem_read8(a + BAND_LAST_PLANE) == mem_read8(b + BAND_LAST_PLANE) &&
           mem_read8(a + BAND_ATTRIBUTE) == mem_read8(b + BAND_ATTRIBUTE);
}
// The finishing rules of one band with both plane slots set.
static inline void band_settle_codings(u32 band) {
    const u32 fa = mem_read32(band + BAND_BUFFER_A), fb = mem_read32(band + BAND_BUFFER_B);
    if (!fa || !fb) return;
    const u32 a = mem_read16(fa + PB_FORMAT) & PF_CODING, b = mem_read16(fb + PB_FORMAT) & PF_CODING;
    if (a != 9 && b == 9) mem_write32(band + BAND_BUFFER_B, 0);
    if (a == 9 && b != 9) mem_write32(band + BAND_BUFFER_A, 0);
    if (a == 5 && b != 8) mem_write32(band + (mem_read8(band + BAND_LAST_PLANE) ? BAND_BUFFER_A : BAND_BUFFER_B), 0);
    if (a == 11 && b != 11) mem_write32(band + BAND_BUFFER_A, 0);
    if (b == 11 && a != 11) mem_write32(band + BAND_BUFFER_B, 0);
}

// func_1174e2: rebuild the bands. D0 = DisplayObject. 0, or -1 with errno
// 0x2B00 when a node is needed and none is free (the bands built so far stay
// linked). The scan stops at the end line even when the line count is odd
// in line pairs. A2 = object, D2 = current line, D3 = end line, D4 = step (1
// full resolution, 2 line pairs), D5 = first line; the scan: A3 = current
// band, A4 = map byte, D6 = lines left, D7 = the band's attribute; the
// buffer pass: D6 = lo, D7 = hi, A3 = the band of lo, A4 = the band of hi,
// A0 = the next band, A1 = the last band merged, D1 = 1 once merged.
#define FUNC_1174E2_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x1174E2, 10, ESTIMATED)  /* frame, save D2-D7/A2-A4; lines, step; A0 = the first band */ \
    ENTRY(0x117500, 2, CHOSEN)      /* none left -> 0x117510 */ \
    BLOCK(0x117504, 5, CHOSEN)      /* onto the free list; -> 0x117500 */ \
    BLOCK(0x117510, 3, CHOSEN)      /* no bands; no top band -> 0x117540 */ \
    BLOCK(0x11751A, 12, ESTIMATED)  /* the top band of 4 lines; none free -> 0x117A80 */ \
    BLOCK(0x117540, 14, ESTIMATED)  /* the main band; none free -> 0x117A80 */ \
    BLOCK(0x117570, 2, CHOSEN)      /* no map -> 0x117620 */ \
    BLOCK(0x117578, 4, CHOSEN)      /* A4 = map byte of the current line, D6 = lines left */ \
    ENTRY(0x117584, 2, CHOSEN)      /* none left -> 0x117620 */ \
    BLOCK(0x117588, 5, CHOSEN)      /* D7 = the band's attribute; step */ \
    ENTRY(0x117596, 2, CHOSEN)      /* none left -> 0x1175B0 */ \
    BLOCK(0x11759A, 6, CHOSEN)      /* another attribute -> 0x1175B0; step; -> 0x117596 */ \
    BLOCK(0x1175B0, 2, CHOSEN)      /* none left -> 0x117620 */ \
    BLOCK(0x1175B4, 16, ESTIMATED)  /* a new band from here; none free -> 0x117A80; -> 0x117584 */ \
    BLOCK(0x117620, 1, CHOSEN)      /* the first buffer */ \
    ENTRY(0x117624, 2, CHOSEN)      /* none left -> 0x1179A0 */ \
    BLOCK(0x11762A, 14, ESTIMATED)  /* lo and hi; nothing left of them -> 0x117990 */ \
    BLOCK(0x117670, 3, CHOSEN)      /* A3 = A4 = 0, A0 = the first band */ \
    ENTRY(0x117676, 8, ESTIMATED)   /* the bands of lo and hi; both or none left -> 0x1176A8; -> 0x117676 */ \
    BLOCK(0x1176A8, 2, CHOSEN)      /* either missing -> 0x117990 */ \
    BLOCK(0x1176B0, 6, CHOSEN)      /* one band exactly lo to hi -> 0x117980 */ \
    BLOCK(0x1176D0, 2, CHOSEN)      /* A starts at lo -> 0x117710 */ \
    BLOCK(0x1176D6, 12, ESTIMATED)  /* split A at lo; none free -> 0x117A80 */ \
    BLOCK(0x117710, 2, CHOSEN)      /* Z ends at hi -> 0x117740 */ \
    BLOCK(0x117716, 10, ESTIMATED)  /* split Z after hi; none free -> 0x117A80 */ \
    BLOCK(0x117740, 2, CHOSEN)      /* the buffer to A, A1 = A */ \
    ENTRY(0x117748, 4, CHOSEN)      /* A is 0, Z or past Z -> 0x117990 */ \
    BLOCK(0x117760, 2, CHOSEN)      /* A0 = A's next, D1 = 0 */ \
    ENTRY(0x117768, 4, CHOSEN)      /* the buffer to B; not agreeing -> 0x1177A0 */ \
    BLOCK(0x11777C, 6, CHOSEN)      /* merged: A grows, A1 = B, B = next; not past Z -> 0x117768 */ \
    BLOCK(0x1177A0, 2, CHOSEN)      /* not merged -> 0x1177D0 */ \
    BLOCK(0x1177A6, 2, CHOSEN)      /* B not past Z -> 0x1177B0 */ \
    BLOCK(0x1177AC, 1, CHOSEN)      /* Z = A */ \
    BLOCK(0x1177B0, 6, CHOSEN)      /* the merged nodes onto the free list, A's next = B */ \
    BLOCK(0x1177D0, 2, CHOSEN)      /* A = B; -> 0x117748 */ \
    BLOCK(0x117980, 1, CHOSEN)      /* the buffer to A */ \
    BLOCK(0x117990, 2, CHOSEN)      /* the next buffer; -> 0x117624 */ \
    BLOCK(0x1179A0, 1, CHOSEN)      /* A0 = the first band */ \
    ENTRY(0x1179A4, 2, CHOSEN)      /* none left -> 0x117A78 */ \
    BLOCK(0x1179A8, 12, ESTIMATED)  /* owner, LCT lines, the coding rules; the next; -> 0x1179A4 */ \
    BLOCK(0x117A78, 2, CHOSEN)      /* D0 = 0; -> 0x117A8C */ \
    BLOCK(0x117A80, 3, CHOSEN)      /* errno = 0x2B00, D0 = -1 */ \
    BLOCK(0x117A8C, 3, CHOSEN)      /* restore, unlink, return */
GUEST_FUNCTION(func_1174e2, FUNC_1174E2_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1174E2_BLOCKS);
AT(0x1174E2)
    link(A5, -4);
    movem_push_l(A7, reglist("d2-d7/a2-a4"));
    A2 = D0;
    A0 = mem_read32(A2 + OBJ_BLOCK);
    D5 = sext_w(mem_read16(A0 + RB_FIRST_LINE));
    D3 = sext_w(mem_read16(A0 + RB_END_LINE));
    D2 = D5;
    D4 = (mem_read8(A2 + OBJECT_FLAGS) & OBJF_FULL_RES) ? 1 : 2;
    A0 = mem_read32(A2 + OBJ_BANDS);
AT(0x117500)
    test_l(A0);
    if (cc_eq()) GOTO(0x117510);
AT(0x117504)
    A1 = mem_read32(A0 + BAND_NEXT);
    mem_write32(A0 + BAND_NEXT, mem_read32(A2 + OBJ_FREE_BANDS));
    mem_write32(A2 + OBJ_FREE_BANDS, A0);
    A0 = A1;
    LOOP(0x117500);
AT(0x117510)
    mem_write32(A2 + OBJ_BANDS, 0);
    btst(mem_read8(A2 + OBJECT_FLAGS), 6);
    if (cc_eq()) GOTO(0x117540);
AT(0x11751A)
    A0 = band_take(A2);
    if (A0 == 0) GOTO(0x117A80);
    mem_write32(A2 + OBJ_BANDS, A0);
    band_init(A0, A2, D2, TOP_BAND_LINES);
    D2 += TOP_BAND_LINES;
AT(0x117540)
    A0 = band_take(A2);
    if (A0 == 0) GOTO(0x117A80);
    A1 = mem_read32(A2 + OBJ_BANDS);
    if (A1) mem_write32(A1 + BAND_NEXT, A0);
    else mem_write32(A2 + OBJ_BANDS, A0);
    band_init(A0, A2, D2, D3 - D2);
    A3 = A0;
AT(0x117570)
    test_l(mem_read32(A2 + OBJ_LINE_MAP));
    if (cc_eq()) GOTO(0x117620);
AT(0x117578)
    A4 = mem_read32(A2 + OBJ_LINE_MAP) + D2;
    D6 = D3 - D2;
AT(0x117584)
    test_l(D6);
    if (cc_le()) GOTO(0x117620);
AT(0x117588)
    D7 = mem_read8(A4);
    mem_write8(A3 + BAND_ATTRIBUTE, D7);
    A4 += D4;
    D6 -= D4;
AT(0x117596)
    test_l(D6);
    if (cc_le()) GOTO(0x1175B0);
AT(0x11759A)
    if ((mem_read8(A4) & LINE_MAP_BAND_BITS) != D7) GOTO(0x1175B0);
    A4 += D4;
    D6 -= D4;
    LOOP(0x117596);
AT(0x1175B0)
    test_l(D6);
    if (cc_le()) GOTO(0x117620);
AT(0x1175B4)
    A0 = band_take(A2);
    if (A0 == 0) GOTO(0x117A80);
    mem_write32(A3 + BAND_NEXT, A0);
    band_init(A0, A2, A4 - mem_read32(A2 + OBJ_LINE_MAP), D6);
    mem_write16(A3 + BAND_LINES, band_first(A0) - band_first(A3));
    A3 = A0;
    LOOP(0x117584);
AT(0x117620)
    mem_write32(A5 + REBUILD_BUFFER, mem_read32(A2 + OBJ_FIRST_BUFFER));
AT(0x117624)
    test_l(mem_read32(A5 + REBUILD_BUFFER));
    if (cc_eq()) GOTO(0x1179A0);
AT(0x11762A)
    A0 = mem_read32(A5 + REBUILD_BUFFER);
    D6 = sext_w(mem_read16(A0 + PB_OFFSET) + mem_read16(A0 + PB_TOP));
    D7 = sext_w(mem_read16(A0 + PB_OFFSET) + mem_read16(A0 + PB_BOTTOM));
    if (D4 == 2) {
        D6 = (D6 + 1) & ~1u;
        D7 |= 1;
    }
    if (static_cast<s32>(D6) < static_cast<s32>(D2)) D6 = D2;
    if (static_cast<s32>(D7) > static_cast<s32>(D3 - 1)) D7 = D3 - 1;
    if (static_cast<s32>(D6) > static_cast<s32>(D7)) GOTO(0x117990);
AT(0x117670)
    A3 = 0;
    A4 = 0;
    A0 = mem_read32(A2 + OBJ_BANDS);
AT(0x117676)
    if (A0 == 0) GOTO(0x1176A8);
    if (A3 == 0 && band_holds(A0, static_cast<s32>(D6))) A3 = A0;
    if (A4 == 0 && band_holds(A0, static_cast<s32>(D7))) A4 = A0;
    if (A3 != 0 && A4 != 0) GOTO(0x1176A8);
    A0 = mem_read32(A0 + BAND_NEXT);
    LOOP(0x117676);
AT(0x1176A8)
    if (A3 == 0 || A4 == 0) GOTO(0x117990);
AT(0x1176B0)
    if (A3 == A4 && band_first(A3) == static_cast<s32>(D6) && band_end(A3) == static_cast<s32>(D7 + 1))
        GOTO(0x117980);
AT(0x1176D0)
    if (band_first(A3) == static_cast<s32>(D6)) GOTO(0x117710);
AT(0x1176D6)
    A0 = band_take(A2);
    if (A0 == 0) GOTO(0x117A80);
    band_split(A3, A0, static_cast<s32>(D6));
    if (A4 == A3) A4 = A0;
    A3 = A0;
AT(0x117710)
    if (band_end(A4) == static_cast<s32>(D7 + 1)) GOTO(0x117740);
AT(0x117716)
    A0 = band_take(A2);
    if (A0 == 0) GOTO(0x117A80);
    band_split(A4, A0, static_cast<s32>(D7 + 1));
AT(0x117740)
    band_assign(A3, mem_read32(A5 + REBUILD_BUFFER));
    A1 = A3;
AT(0x117748)
    if (A3 == 0 || A3 == A4 || A3 == mem_read32(A4 + BAND_NEXT)) GOTO(0x117990);
AT(0x117760)
    A0 = mem_read32(A3 + BAND_NEXT);
    D1 = 0;
AT(0x117768)
    band_assign(A0, mem_read32(A5 + REBUILD_BUFFER));
    if (!bands_agree(A3, A0)) GOTO(0x1177A0);
AT(0x11777C)
    D1 = 1;
    mem_write16(A3 + BAND_LINES, mem_read16(A3 + BAND_LINES) + mem_read16(A0 + BAND_LINES));
    A1 = A0;
    A0 = mem_read32(A0 + BAND_NEXT);
    if (A0 != mem_read32(A4 + BAND_NEXT)) LOOP(0x117768);
AT(0x1177A0)
    test_l(D1);
    if (cc_eq()) GOTO(0x1177D0);
AT(0x1177A6)
    if (A0 != mem_read32(A4 + BAND_NEXT)) GOTO(0x1177B0);
AT(0x1177AC)
    A4 = A3;
AT(0x1177B0)
    mem_write32(A1 + BAND_NEXT, mem_read32(A2 + OBJ_FREE_BANDS));
    mem_write32(A2 + OBJ_FREE_BANDS, mem_read32(A3 + BAND_NEXT));
    mem_write32(A3 + BAND_NEXT, A0);
AT(0x1177D0)
    A3 = A0;
    LOOP(0x117748);
AT(0x117980)
    band_assign(A3, mem_read32(A5 + REBUILD_BUFFER));
AT(0x117990)
    mem_write32(A5 + REBUILD_BUFFER, mem_read32(mem_read32(A5 + REBUILD_BUFFER) + PB_NEXT));
    LOOP(0x117624);
AT(0x1179A0)
    A0 = mem_read32(A2 + OBJ_BANDS);
AT(0x1179A4)
    if (A0 == 0) GOTO(0x117A78);
AT(0x1179A8)
    mem_write32(A0 + BAND_OWNER, A2);
    mem_write16(A0 + BAND_LCT_LINE_A, static_cast<u32>(band_first(A0)) - D5);
    mem_write16(A0 + BAND_LCT_LINE_B, static_cast<u32>(band_first(A0)) - D5);
    band_settle_codings(A0);
    A0 = mem_read32(A0 + BAND_NEXT);
    LOOP(0x1179A4);
AT(0x117A78)
    D0 = 0;
    GOTO(0x117A8C);
AT(0x117A80)
    guest_set_errno(DISPLAY_NO_FREE_BAND);
    D0 = 0xFFFFFFFF;
AT(0x117A8C)
    movem_pop_l(A7, reglist("d2-d7/a2-a4"));
    unlk(A5);
    RTS();
}
