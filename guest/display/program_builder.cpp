// The band program builder: for one LineBand it clears the band's lines
// below its first two, builds a block of line-control instructions per plane
// (coding, plane order and transparency in plane A's table, the picture
// instructions of each plane from the band builder its coding asks for),
// writes the blocks at the band's first line (or first two lines in full
// resolution) of the two LCTs and marks the cells now in use.
//
// The band builder, 0x118C1E, 0x118CCE or 0x118D7C by the buffer's coding,
// is chosen at run time and called through the frame.
#include "guest/display/library_records.h"
#include "guest/main_data_area.h"

constexpr s32 DATA_HOOK_BAND_CELLS = DATA_BACKEND_HOOKS + 20;  // slot 5: give back / take again a band's cells
constexpr s32 DATA_HOOK_BAND_BUILT = DATA_BACKEND_HOOKS + 24;  // slot 6: optional, after each band

constexpr u32 BUILD_PLANE = 0x118C1E;   // codings other than 9 and 11
constexpr u32 BUILD_CODING_9 = 0x118CCE;
constexpr u32 BUILD_CODING_11 = 0x118D7C;

// The frame: the instruction block of two halves, plane A's words 0-15 and
// plane B's words 16-31, each two LCT rows of eight columns; then the
// builder chosen for the current plane, the hook-5 switch and the rows
// written per table.
constexpr s32 BUILD_WORDS = -128;
constexpr s32 BUILD_HALF_BYTES = 64;
constexpr s32 BUILD_BUILDER = -132;
constexpr s32 BUILD_HOOK = -136;
constexpr s32 BUILD_ROWS = -140;
constexpr s32 BUILD_FRAME = -140;
constexpr u32 BUILD_PLANE_B_WORDS = 8;  // the stack argument, from A5
constexpr s32 WORD_CODING = BUILD_WORDS + 4 * 3;
constexpr s32 WORD_ORDER = BUILD_WORDS + 4 * 4;
constexpr s32 WORD_TRANSPARENCY = BUILD_WORDS + 4 * 5;
constexpr s32 WORD_CODING_2 = BUILD_WORDS + 4 * 11;  // row 1 repeats row 0's three words
constexpr s32 WORD_ORDER_2 = BUILD_WORDS + 4 * 12;
constexpr s32 WORD_TRANSPARENCY_2 = BUILD_WORDS + 4 * 13;

constexpr u32 DC_NOP = 0x10000000;
constexpr u32 DC_PLANE_ORDER = 0xC2000000;
constexpr u32 DC_TRANSPARENCY = 0xC1000000;
constexpr u32 DC_TRANSPARENCY_ON = 0xC1800000;
constexpr u32 DC_CODING = 0xC0001010;
constexpr u32 DC_CODING_MAP_10 = 0xC0080000;  // line-map bit 0x10
constexpr u32 DC_CODING_MAP_20 = 0x00040000;  // ORed in for line-map bit 0x20
constexpr u8 LINE_MAP_TRANSPARENT = 0x40, LINE_MAP_CODING = 0x10, LINE_MAP_CODING_2 = 0x20;

// func_117e06: build a band's program. D0 = LineBand, D1 = the plane-A
// plane words read back from the FCT, stack: the plane-B plane words; both
// go unchanged to the band builders. 0, or -1 with errno 0x2A01 for a null
// band, else the code the failing call left. Hook 5 gives back the cells of
// the band's LineTriggers around the clearing (objects with four LCTs in a
// refresh skip it); the results of the clearing and of hook 5 are not read.
// A2 = band, A3 = object, D3 = the object's state long, D7 = plane-A words,
// D2 = plane (0 A, 1 B) in both plane loops; the first: A4 = buffer, D4 =
// shift (8 for B); the second: D5 = the write's result.
#define FUNC_117E06_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x117E06, 6, ESTIMATED)  /* frame, save D2-D7/A2-A4; band not 0 -> 0x117E22 */ \
    BLOCK(0x117E16, 3, CHOSEN)     /* errno = 0x2A01, D0 = -1; -> 0x1180E0 */ \
    BLOCK(0x117E22, 4, CHOSEN)     /* A3 = object, D3 = state, no hook; hook 5 is 0 -> 0x117E48 */ \
    BLOCK(0x117E34, 2, CHOSEN)     /* no flag 0x04 -> 0x117E42 */ \
    BLOCK(0x117E3A, 2, CHOSEN)     /* bit 0x00800000 set -> 0x117E48 */ \
    BLOCK(0x117E42, 1, CHOSEN)     /* hook on */ \
    BLOCK(0x117E48, 2, CHOSEN)     /* hook off -> 0x117E60 */ \
    BLOCK(0x117E4E, 4, CHOSEN)     /* hook 5 (band, 0) */ \
    ENTRY(0x117E60, 2, CHOSEN)     /* two lines or fewer -> 0x117EB0 */ \
    BLOCK(0x117E68, 2, CHOSEN)     /* flag 0x80: no clearing -> 0x117EB0 */ \
    BLOCK(0x117E6E, 6, CHOSEN)     /* clear plane A's rows from the third line: call 0x1199B4 */ \
    ENTRY(0x117E88, 6, CHOSEN)     /* drop; plane B's: call 0x1199B4 */ \
    ENTRY(0x117EAC, 1, CHOSEN)     /* drop */ \
    BLOCK(0x117EB0, 2, CHOSEN)     /* hook off -> 0x117ECA */ \
    BLOCK(0x117EB6, 4, CHOSEN)     /* hook 5 (band, 1) */ \
    ENTRY(0x117ECA, 2, CHOSEN)     /* A0 = the block, D0 = 31 */ \
    ENTRY(0x117ED0, 3, CHOSEN)     /* no-op into the next word; -> 0x117ED0 32 times */ \
    BLOCK(0x117ED6, 4, CHOSEN)     /* plane order in words 4 and 12; D0 = 0x40; no map -> 0x117EFC */ \
    BLOCK(0x117EF0, 2, CHOSEN)     /* D0 = the map byte of the first line */ \
    BLOCK(0x117EFC, 7, CHOSEN)     /* transparency word by bit 0x40, coding word by 0x10 and 0x20; D2 = 0 */ \
    ENTRY(0x117F32, 3, CHOSEN)     /* A4 = the plane's buffer; none -> 0x117FC6 */ \
    BLOCK(0x117F3C, 6, CHOSEN)     /* D4 = shift; transparency |= +112; coding not 9 -> 0x117F6C */ \
    BLOCK(0x117F52, 2, CHOSEN)     /* builder 0x118CCE; plane B -> 0x117F62 */ \
    BLOCK(0x117F5A, 2, CHOSEN)     /* clear bits 0-3 of the transparency word; -> 0x117F9C */ \
    BLOCK(0x117F62, 2, CHOSEN)     /* set bit 8 of the coding word; -> 0x117F9C */ \
    BLOCK(0x117F6C, 2, CHOSEN)     /* coding not 11 -> 0x117F80 */ \
    BLOCK(0x117F72, 3, CHOSEN)     /* builder 0x118D7C, clear bit 23 of the transparency word; -> 0x117F9C */ \
    BLOCK(0x117F80, 5, CHOSEN)     /* builder 0x118C1E; coding |= the table word, shifted */ \
    BLOCK(0x117F9C, 7, CHOSEN)     /* the builder (band, plane, buffer, plane words, half) */ \
    ENTRY(0x117FB8, 3, CHOSEN)     /* drop; -1 -> 0x1180E0 */ \
    BLOCK(0x117FC6, 3, CHOSEN)     /* next plane; not past B -> 0x117F32 */ \
    BLOCK(0x117FD0, 8, CHOSEN)     /* words 11 and 13, band +24 and +28; rows; D2 = 0 */ \
    ENTRY(0x118000, 2, CHOSEN)     /* D0 = VIDEO_PATH; enter: call 0x11BB0C */ \
    ENTRY(0x11800A, 8, CHOSEN)     /* write the half's rows: call 0x11C454 */ \
    ENTRY(0x118032, 3, CHOSEN)     /* drop, D5 = result; leave: call 0x11BB2C */ \
    ENTRY(0x11803C, 3, CHOSEN)     /* D0 = D5; -1 -> 0x1180E0 */ \
    BLOCK(0x118046, 6, CHOSEN)     /* mark the rows used: call 0x119D18 */ \
    ENTRY(0x118068, 3, CHOSEN)     /* drop; -1 -> 0x1180E0 */ \
    BLOCK(0x118074, 3, CHOSEN)     /* next plane; not past B -> 0x118000 */ \
    BLOCK(0x11807E, 2, CHOSEN)     /* no hook 6 -> 0x1180DE */ \
    BLOCK(0x118084, 2, CHOSEN)     /* object +52 is 0 -> 0x1180DE */ \
    BLOCK(0x11808A, 4, CHOSEN)     /* hook 6 (object, band) */ \
    ENTRY(0x11809C, 2, CHOSEN)     /* -1 -> 0x1180E0 */ \
    BLOCK(0x1180DE, 1, CHOSEN)     /* D0 = 0 */ \
    BLOCK(0x1180E0, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_117e06, FUNC_117E06_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_117E06_BLOCKS);
AT(0x117E06)
    link(A5, BUILD_FRAME);
    movem_push_l(A7, reglist("d2-d7/a2-a4"));
    A2 = D0;
    D7 = D1;
    test_l(D0);
    if (cc_ne()) GOTO(0x117E22);
AT(0x117E16)
    guest_set_errno(DISPLAY_BAD_ARGUMENT);
    D0 = 0xFFFFFFFF;
    GOTO(0x1180E0);
AT(0x117E22)
    A3 = mem_read32(A2 + BAND_OWNER);
    D3 = mem_read32(A3 + OBJ_STATE);
    mem_write32(A5 + BUILD_HOOK, 0);
    test_l(mem_read32(A6 + DATA_HOOK_BAND_CELLS));
    if (cc_eq()) GOTO(0x117E48);
AT(0x117E34)
    btst(D3, 2);  // OBJF_FOUR_LCTS
    if (cc_eq()) GOTO(0x117E42);
AT(0x117E3A)
    btst(D3, 23);  // OBJS_COMMITTING
    if (cc_ne()) GOTO(0x117E48);
AT(0x117E42)
    mem_write32(A5 + BUILD_HOOK, 1);
AT(0x117E48)
    test_l(mem_read32(A5 + BUILD_HOOK));
    if (cc_eq()) GOTO(0x117E60);
AT(0x117E4E)
    D1 = 0;
    D0 = A2;
    CALL_PTR(mem_read32(A6 + DATA_HOOK_BAND_CELLS), 0x117E60);
AT(0x117E60)
    cmp_w(mem_read16(A2 + BAND_LINES), 2);
    if (cc_le()) GOTO(0x117EB0);
AT(0x117E68)
    btst(D3, 7);  // OBJF_REBUILD: the refresh cleared the whole tables
    if (cc_ne()) GOTO(0x117EB0);
AT(0x117E6E)
    push32(sext_w(mem_read16(A2 + BAND_LINES)) - 2);
    D1 = sext_w(mem_read16(A2 + BAND_LCT_LINE_A)) + 2;
    D0 = mem_read32(A2 + BAND_UNITS_A);
    CALL(func_1199b4, 0x117E88);
AT(0x117E88)
    A7 += 4;
    push32(sext_w(mem_read16(A2 + BAND_LINES)) - 2);
    D1 = sext_w(mem_read16(A2 + BAND_LCT_LINE_B)) + 2;
    D0 = mem_read32(A2 + BAND_UNITS_B);
    CALL(func_1199b4, 0x117EAC);
AT(0x117EAC)
    A7 += 4;
AT(0x117EB0)
    test_l(mem_read32(A5 + BUILD_HOOK));
    if (cc_eq()) GOTO(0x117ECA);
AT(0x117EB6)
    D1 = 1;
    D0 = A2;
    CALL_PTR(mem_read32(A6 + DATA_HOOK_BAND_CELLS), 0x117ECA);
AT(0x117ECA)
    A0 = A5 + BUILD_WORDS;
    D0 = 31;
AT(0x117ED0)
    mem_write32(A0, DC_NOP);
    A0 += 4;
    if (dbra(D0)) LOOP(0x117ED0);
AT(0x117ED6)
    D1 = DC_PLANE_ORDER | sext_b(mem_read8(A2 + BAND_LAST_PLANE));
    mem_write32(A5 + WORD_ORDER, D1);
    mem_write32(A5 + WORD_ORDER_2, D1);
    D0 = LINE_MAP_TRANSPARENT;
    test_l(mem_read32(A3 + OBJ_LINE_MAP));
    if (cc_eq()) GOTO(0x117EFC);
AT(0x117EF0)
    D0 = mem_read8(mem_read32(A3 + OBJ_LINE_MAP) + sext_w(mem_read16(A2 + BAND_FIRST_LINE)));
AT(0x117EFC)
    mem_write32(A5 + WORD_TRANSPARENCY, (D0 & LINE_MAP_TRANSPARENT) ? DC_TRANSPARENCY_ON : DC_TRANSPARENCY);
    D1 = (D0 & LINE_MAP_CODING) ? DC_CODING_MAP_10 : DC_CODING;
    if (D0 & LINE_MAP_CODING_2) D1 |= DC_CODING_MAP_20;
    mem_write32(A5 + WORD_CODING, D1);
    D2 = 0;
AT(0x117F32)
    A4 = mem_read32(A2 + BAND_BUFFER_A + 4 * D2);
    test_l(A4);
    if (cc_eq()) GOTO(0x117FC6);
AT(0x117F3C)
    D4 = D2 << 3;
    mem_write32(A5 + WORD_TRANSPARENCY,
                mem_read32(A5 + WORD_TRANSPARENCY) | lsl_l(sext_w(mem_read16(A4 + PB_TRANSPARENCY)), D4));
    D0 = mem_read16(A4 + PB_FORMAT) & PF_CODING;
    cmp_l(D0, 9);
    if (cc_ne()) GOTO(0x117F6C);
AT(0x117F52)
    mem_write32(A5 + BUILD_BUILDER, BUILD_CODING_9);
    test_l(D2);
    if (cc_ne()) GOTO(0x117F62);
AT(0x117F5A)
    mem_write32(A5 + WORD_TRANSPARENCY, mem_read32(A5 + WORD_TRANSPARENCY) & ~0xFu);
    GOTO(0x117F9C);
AT(0x117F62)
    mem_write32(A5 + WORD_CODING, mem_read32(A5 + WORD_CODING) | 0x100);
    GOTO(0x117F9C);
AT(0x117F6C)
    cmp_l(D0, 11);
    if (cc_ne()) GOTO(0x117F80);
AT(0x117F72)
    mem_write32(A5 + BUILD_BUILDER, BUILD_CODING_11);
    mem_write32(A5 + WORD_TRANSPARENCY, mem_read32(A5 + WORD_TRANSPARENCY) & ~0x00800000u);
    GOTO(0x117F9C);
AT(0x117F80)
    mem_write32(A5 + BUILD_BUILDER, BUILD_PLANE);
    mem_write32(A5 + WORD_CODING,
                mem_read32(A5 + WORD_CODING) | lsl_l(sext_w(mem_read16(A6 + DATA_CODING_METHODS + 2 * D0)), D4));
AT(0x117F9C)
    push32(A5 + BUILD_WORDS + BUILD_HALF_BYTES * D2);
    push32(D2 ? mem_read32(A5 + BUILD_PLANE_B_WORDS) : D7);
    push32(A4);
    D1 = D2;
    D0 = A2;
    CALL_PTR(mem_read32(A5 + BUILD_BUILDER), 0x117FB8);
AT(0x117FB8)
    A7 += 12;
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_eq()) GOTO(0x1180E0);
AT(0x117FC6)
    D2 += 1;
    cmp_l(D2, 1);
    if (cc_le()) LOOP(0x117F32);
AT(0x117FD0)
    D0 = mem_read32(A5 + WORD_TRANSPARENCY);
    mem_write32(A5 + WORD_TRANSPARENCY_2, D0);
    mem_write32(A2 + BAND_TRANSPARENCY, D0);
    D0 = mem_read32(A5 + WORD_CODING);
    mem_write32(A5 + WORD_CODING_2, D0);
    mem_write32(A2 + BAND_CODING, D0);
    mem_write32(A5 + BUILD_ROWS, (static_cast<s16>(mem_read16(A2 + BAND_LINES)) > 1 && (D3 & OBJF_FULL_RES)) ? 2 : 1);
    D2 = 0;
AT(0x118000)
    D0 = mem_read32(A6 + DATA_VIDEO_PATH);
    CALL(func_11bb0c, 0x11800A);  // the path the context supplies while the server serves
AT(0x11800A)
    push32(A5 + BUILD_WORDS + BUILD_HALF_BYTES * D2);
    push32(8);
    push32(mem_read32(A5 + BUILD_ROWS));
    push32(0);
    push32(sext_w(mem_read16(A2 + BAND_LCT_LINE_A + 2 * D2)));
    D1 = mem_read32(mem_read32(A2 + BAND_UNITS_A + 4 * D2) + UNITS_LCT);
    CALL(func_11c454, 0x118032);
AT(0x118032)
    A7 += 20;
    D5 = D0;
    CALL(func_11bb2c, 0x11803C);
AT(0x11803C)
    D0 = D5;
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_eq()) GOTO(0x1180E0);
AT(0x118046)
    push32(mem_read32(A5 + BUILD_ROWS));
    push32(sext_w(mem_read16(A2 + BAND_LCT_LINE_A + 2 * D2)));
    D1 = A5 + BUILD_WORDS + BUILD_HALF_BYTES * D2;
    D0 = mem_read32(A2 + BAND_UNITS_A + 4 * D2);
    CALL(func_119d18, 0x118068);
AT(0x118068)
    A7 += 8;
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_eq()) GOTO(0x1180E0);
AT(0x118074)
    D2 += 1;
    cmp_l(D2, 1);
    if (cc_le()) LOOP(0x118000);
AT(0x11807E)
    test_l(mem_read32(A6 + DATA_HOOK_BAND_BUILT));
    if (cc_eq()) GOTO(0x1180DE);
AT(0x118084)
    test_l(mem_read32(A3 + OBJ_HOOKS_ON));
    if (cc_eq()) GOTO(0x1180DE);
AT(0x11808A)
    D1 = A2;
    D0 = A3;
    CALL_PTR(mem_read32(A6 + DATA_HOOK_BAND_BUILT), 0x11809C);
AT(0x11809C)
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_eq()) GOTO(0x1180E0);
AT(0x1180DE)
    D0 = 0;
AT(0x1180E0)
    movem_pop_l(A7, reglist("d2-d7/a2-a4"));
    unlk(A5);
    RTS();
}
