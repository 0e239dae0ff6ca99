// The band program generator: for one LineBand and one plane it fills the
// picture columns of the band's two-line BandLctImage (display start,
// display parameters, contribution factor, DYUV start) and, for the band's
// further lines, claims their cells in the plane's UnitBitmap and writes one
// display-start (and, with per-line DYUV starts, one DYUV-start) instruction
// per line straight into the LCT through the per-line column writer; then
// tells the buffer's owner through its notify routine that the band is
// built.
//
// The column writer calls its per-line maker (0x1194C0 or 0x1194F4), the
// display-control binding it chose and the notify routine by address.
#include "guest/clib/library_frame.h"
#include "guest/display/library_helpers.h"
#include "guest/display/library_records.h"
#include "guest/main_data_area.h"

namespace {

constexpr u32 START_MAKER = 0x1194C0;  // display start of a buffer line
constexpr u32 DYUV_MAKER = 0x1194F4;   // DYUV start of a buffer line
constexpr u32 WRITE_LINES = 0x11C454;  // SS_DC 8: write an LCT rectangle
constexpr u32 WRITE_PAIRS = 0x11C45C;  // SS_DC 28: the same, line numbers as they are
constexpr u32 NOTIFY_BAND_BUILT = 0xF7010000;
constexpr u32 FACTOR_PLANE_B = 0xDC000000;  // XOR 0x07000000: plane A's 0xDB
constexpr u32 DYUV_START_A = 0xCA000000, DYUV_START_B = 0xCB000000;
constexpr u32 ADDRESS_MASK = 0x00FFFFFF;
constexpr u32 LINE_MODE_ONE = 0x40;  // line mode 01 of the format byte

// BandLctImage: two LCT lines of eight columns.
constexpr u32 IMAGE_START = 0;        // column 0, line 0
constexpr u32 IMAGE_PARAMETERS = 4;   // column 1
constexpr u32 IMAGE_FACTOR = 8;       // column 2
constexpr u32 IMAGE_DYUV = 24;        // column 6
constexpr u32 IMAGE_LINE_1 = 32;      // the same columns of line 1
constexpr u32 IMAGE_COLUMN_DYUV = 6;

// DisplayMessageBlock.
constexpr u32 MESSAGE_OBJECT = 0, MESSAGE_BAND = 4, MESSAGE_BUFFER = 8, MESSAGE_IMAGE = 12, MESSAGE_VALUE = 16;

// The generator's frame: D0-D2, D4-D7, A0, A2-A4 below A5 (the plane index
// is the saved D1), then 40 bytes of locals from A5 - 84 (A7 + 0) up, and in
// the DYUV step one more long below them.
constexpr u16 GEN_SAVED = reglist("d0-d2/d4-d7/a0/a2-a4");
constexpr u16 GEN_RESTORED = reglist("d2/d4-d7/a0/a2-a4");
constexpr s32 GEN_PLANE_INDEX = -40;
constexpr u32 GEN_LOCALS = 40;
constexpr s32 GEN_TABLE = -84;      // line table (+32 or +40)
constexpr s32 GEN_START = -80;      // image start (+12 or +36)
constexpr s32 GEN_CODING = -76;
constexpr s32 GEN_BIT_7 = -72;      // bit 7 of the buffer's flag byte
constexpr s32 GEN_CODING_6_7 = -68;
constexpr s32 GEN_REMAINING = -64;  // the band's lines - 2
constexpr s32 GEN_ADDRESS = -60;    // the line start being built
constexpr s32 GEN_OBJECT = -56;
constexpr s32 GEN_HALVE = -52;
constexpr s32 GEN_UNITS = -48;
constexpr s32 GEN_DYUV_ENTRY = -88; // the DYUV step's long

// The column writer's frame: D0, D1, D4-D7, A0, A2-A4, then the halving
// flag (A7 + 0) and the pool block (A7 + 4).
constexpr u16 WRITER_SAVED = reglist("d0-d1/d4-d7/a0/a2-a4");
constexpr u16 WRITER_RESTORED = reglist("d4-d7/a0/a2-a4");
constexpr u32 WRITER_LOCALS = 8;
constexpr s32 WRITER_HALVE = -48;
constexpr s32 WRITER_BLOCK = -44;

// The start of buffer line Dn, kept in the address local: start + line x
// pitch above the buffer (the multiply's product in D0), else the table's.
inline void line_from_product() { set_frame_long(GEN_ADDRESS, D0 + frame_long(GEN_START)); }
inline void line_from_table(u32 line) { set_frame_long(GEN_ADDRESS, mem_read32(frame_long(GEN_TABLE) + 4 * line)); }
inline u32 display_start() {
    return LCT_DISPLAY_START | ((frame_long(GEN_ADDRESS) + sext_w(mem_read16(A2 + PB_START_OFFSET))) & ADDRESS_MASK);
}
// The multiply's operands for a line above the buffer.
inline void pitch_times(u32 line) {
    D0 = sext_w(mem_read16(A2 + PB_LINE_BYTES));
    D1 = line;
}

// The claim of the further lines in one column: D0 = UnitBitmap, D1 = the
// first LCT line, stack: column, lines, one column wide.
inline void claim_arguments(u32 column) {
    push32(1);
    push32(frame_long(GEN_REMAINING));
    push32(column);
    D1 = D5;
    D0 = frame_long(GEN_UNITS);
}
// The column writer's arguments for the same lines.
inline void writer_arguments(u32 table, u32 column, u32 maker) {
    push32(maker);
    push32(column);
    push32(frame_long(GEN_REMAINING));
    push32(table);
    push32(D5);
    push32(frame_long(GEN_UNITS));
    D1 = D4 + 2;
    D0 = A2;
}

// The column writer's call of its maker for buffer line `line` (one word
// fewer left), and the store of the word it made.
inline void maker_arguments(u32 line) {
    D6 -= 1;
    push32(line);
    D1 = A2;
    D0 = argument(2);
}
inline void store_word() {
    A7 += 4;
    mem_write32(A4, D0);
    A4 += 4;
    D4 += 1;
}
// The pool and the writer's block, to give it back.
inline void give_back_arguments() {
    D1 = mem_read32(A5 + WRITER_BLOCK);
    D0 = mem_read32(A6 + DATA_DISPLAY_AREA);
}

// A DYUV start word from the entry in the DYUV local and the opcode in D0.
inline u32 dyuv_word() {
    const u32 entry = frame_long(GEN_DYUV_ENTRY);
    return D0 | (mem_read8(entry) << 16) | (mem_read8(entry + 1) << 8) | mem_read8(entry + 2);
}

}  // namespace

// func_118ef8: generate a band's program for one plane. D0 = PlaneBuffer,
// D1 = plane index (0 A, 1 B), stack: LineBand, BandLctImage. 0, or -1
// with errno (0x2A01 for a null argument, else the failing callee's).
// A2 = buffer, A3 = band, A4 = image, D4 = the buffer line of the band's
// first line, D5 = the first LCT line of the further lines, D6 and D7 =
// the buffer lines of the two image lines.
#define FUNC_118EF8_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x118EF8, 7, ESTIMATED)   /* frame, save, locals; A2, A3, A4; image 0 -> 0x118F1A */ \
    ENTRY(0x118F12, 2, ESTIMATED)   /* buffer 0 -> 0x118F1A */ \
    ENTRY(0x118F16, 2, ESTIMATED)   /* band not 0 -> 0x118F26 */ \
    ENTRY(0x118F1A, 2, ESTIMATED)   /* errno = 0x2A01; -> 0x11914E */ \
    ENTRY(0x118F26, 3, ESTIMATED)   /* buffer's plane not the plane index -> 0x118F3E */ \
    ENTRY(0x118F32, 3, ESTIMATED)   /* table +32, start +12; -> 0x118F48 */ \
    ENTRY(0x118F3E, 2, ESTIMATED)   /* table +40, start +36 */ \
    ENTRY(0x118F48, 5, ESTIMATED)   /* image +8 = 0xDC | weight; plane index 0 -> 0x118F6C */ \
    ENTRY(0x118F5E, 4, ESTIMATED)   /* plane B's UnitBitmap, A0 = D5 = band +40; -> 0x118F80 */ \
    ENTRY(0x118F6C, 4, ESTIMATED)   /* plane A's UnitBitmap, A0 = D5 = band +38; 0xDB */ \
    ENTRY(0x118F80, 10, ESTIMATED)  /* D5 += 2, D4, remaining, object; object not 0 -> 0x118FAA */ \
    ENTRY(0x118FA4, 1, ESTIMATED)   /* object = the buffer's owner */ \
    ENTRY(0x118FAA, 7, ESTIMATED)   /* display parameters, factor of line 1; line mode 01 -> 0x118FCC */ \
    ENTRY(0x118FC8, 2, ESTIMATED)   /* halve; -> 0x118FCE */ \
    ENTRY(0x118FCC, 1, ESTIMATED)   /* do not halve */ \
    ENTRY(0x118FCE, 5, ESTIMATED)   /* store it; D6, D7; not halving -> 0x118FE4 */ \
    ENTRY(0x118FE0, 2, ESTIMATED)   /* D6 >>= 1, D7 >>= 1 */ \
    ENTRY(0x118FE4, 5, ESTIMATED)   /* coding; 6 -> 0x118FFE */ \
    ENTRY(0x118FF6, 2, ESTIMATED)   /* not 7 -> 0x119002 */ \
    ENTRY(0x118FFE, 2, ESTIMATED)   /* flag 1; -> 0x119004 */ \
    ENTRY(0x119002, 1, ESTIMATED)   /* flag 0 */ \
    ENTRY(0x119004, 3, ESTIMATED)   /* store it; D6 is 0 -> 0x119014 */ \
    ENTRY(0x11900C, 2, ESTIMATED)   /* (nothing) */ \
    ENTRY(0x119012, 1, ESTIMATED)   /* (nothing) */ \
    ENTRY(0x119014, 2, ESTIMATED)   /* not coding 6/7 -> 0x119036 */ \
    ENTRY(0x11901A, 2, ESTIMATED)   /* a line table -> 0x119036 */ \
    ENTRY(0x11901E, 6, ESTIMATED)   /* both image lines show the start; -> 0x119154 */ \
    ENTRY(0x119036, 2, ESTIMATED)   /* D6 not below 0 -> 0x119050 */ \
    ENTRY(0x11903A, 3, ESTIMATED)   /* pitch x D6: call 0x11E5E4 */ \
    ENTRY(0x119046, 3, ESTIMATED)   /* address = product + start; -> 0x11905C */ \
    ENTRY(0x119050, 4, ESTIMATED)   /* address = table[D6] */ \
    ENTRY(0x11905C, 7, ESTIMATED)   /* image +0 = display start; D7 not below 0 -> 0x11908C */ \
    ENTRY(0x119076, 3, ESTIMATED)   /* pitch x D7: call 0x11E5E4 */ \
    ENTRY(0x119082, 3, ESTIMATED)   /* address = product + start; -> 0x119098 */ \
    ENTRY(0x11908C, 4, ESTIMATED)   /* address = table[D7] */ \
    ENTRY(0x119098, 8, ESTIMATED)   /* image +32 = display start; bit 7 clear -> 0x1190C6 */ \
    ENTRY(0x1190C2, 2, ESTIMATED)   /* flag 1; -> 0x1190C8 */ \
    ENTRY(0x1190C6, 1, ESTIMATED)   /* flag 0 */ \
    ENTRY(0x1190C8, 3, ESTIMATED)   /* store it; not halving -> 0x1190D8 */ \
    ENTRY(0x1190D2, 2, ESTIMATED)   /* bit 7 clear (they differ) -> 0x1190E4 */ \
    ENTRY(0x1190D8, 2, ESTIMATED)   /* halving (both set) -> 0x119100 */ \
    ENTRY(0x1190DE, 2, ESTIMATED)   /* bit 7 clear (both clear) -> 0x119100 */ \
    ENTRY(0x1190E4, 7, ESTIMATED)   /* twice the pitch is the object's +88 -> 0x119154 */ \
    ENTRY(0x119100, 2, ESTIMATED)   /* no lines left -> 0x119154 */ \
    ENTRY(0x119106, 6, ESTIMATED)   /* claim column 0: call 0x119C9A */ \
    ENTRY(0x11911A, 3, ESTIMATED)   /* drop; -1 -> 0x1192A6 */ \
    ENTRY(0x119124, 10, ESTIMATED)  /* display starts: call 0x119366 */ \
    ENTRY(0x119144, 3, ESTIMATED)   /* drop; not -1 -> 0x119154 */ \
    ENTRY(0x11914E, 2, ESTIMATED)   /* D0 = -1; -> 0x1192AA */ \
    ENTRY(0x119154, 2, ESTIMATED)   /* no DYUV table -> 0x119274 */ \
    ENTRY(0x11915C, 4, ESTIMATED)   /* buffer's plane not the LCT's -> 0x119274 */ \
    ENTRY(0x11916C, 3, ESTIMATED)   /* reserve the DYUV long; no lines left -> 0x1191C2 */ \
    ENTRY(0x119176, 6, CHOSEN)      /* claim column 6: call 0x119C9A */ \
    ENTRY(0x119184, 3, ESTIMATED)   /* drop; -1 -> 0x1191B8 */ \
    ENTRY(0x11918E, 10, ESTIMATED)  /* DYUV starts: call 0x119366 */ \
    ENTRY(0x1191AE, 3, ESTIMATED)   /* drop; not -1 -> 0x1191C2 */ \
    ENTRY(0x1191B8, 2, ESTIMATED)   /* drop the DYUV long; -> 0x1192A6 */ \
    ENTRY(0x1191C2, 4, ESTIMATED)   /* the entry of D6; plane B -> 0x1191DC */ \
    ENTRY(0x1191D4, 2, ESTIMATED)   /* 0xCA; -> 0x1191E2 */ \
    ENTRY(0x1191DC, 1, ESTIMATED)   /* 0xCB */ \
    ENTRY(0x1191E2, 12, ESTIMATED)  /* image +24; the entry of D7; plane B -> 0x119234 */ \
    ENTRY(0x11922C, 2, ESTIMATED)   /* 0xCA; -> 0x11923A */ \
    ENTRY(0x119234, 1, ESTIMATED)   /* 0xCB */ \
    ENTRY(0x11923A, 9, ESTIMATED)   /* image +56; drop the DYUV long */ \
    ENTRY(0x119274, 2, ESTIMATED)   /* no notify routine -> 0x1192A4 */ \
    ENTRY(0x11927A, 10, ESTIMATED)  /* the message block; notify: call the routine */ \
    ENTRY(0x1192A4, 2, ESTIMATED)   /* D0 = 0; -> 0x1192AA */ \
    ENTRY(0x1192A6, 1, ESTIMATED)   /* D0 = -1 */ \
    ENTRY(0x1192AA, 4, ESTIMATED)   /* free the locals, restore, unlink, return */
GUEST_FUNCTION(func_118ef8, FUNC_118EF8_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_118EF8_BLOCKS);
AT(0x118EF8)
    library_enter(GEN_SAVED);
    A7 -= GEN_LOCALS;
    A2 = D0;
    A3 = argument(0);
    A4 = argument(1);
    test_l(A4);
    if (cc_eq()) GOTO(0x118F1A);
AT(0x118F12)
    test_l(A2);
    if (cc_eq()) GOTO(0x118F1A);
AT(0x118F16)
    D0 = test_l(A3);
    if (cc_ne()) GOTO(0x118F26);
AT(0x118F1A)
    guest_set_errno(DISPLAY_BAD_ARGUMENT);
    GOTO(0x11914E);
AT(0x118F26)
    D0 = sext_w(mem_read16(A2 + PB_PLANE));
    cmp_l(D0, frame_long(GEN_PLANE_INDEX));
    if (cc_ne()) GOTO(0x118F3E);
AT(0x118F32)
    set_frame_long(GEN_TABLE, mem_read32(A2 + PB_LINE_TABLE));
    set_frame_long(GEN_START, mem_read32(A2 + PB_IMAGE));
    GOTO(0x118F48);
AT(0x118F3E)
    set_frame_long(GEN_TABLE, mem_read32(A2 + PB_LINE_TABLE_2));
    set_frame_long(GEN_START, mem_read32(A2 + PB_IMAGE_2));
AT(0x118F48)
    mem_write32(A4 + IMAGE_FACTOR, FACTOR_PLANE_B | sext_w(mem_read16(A2 + PB_CONTRIBUTION)));
    test_l(frame_long(GEN_PLANE_INDEX));
    if (cc_eq()) GOTO(0x118F6C);
AT(0x118F5E)
    set_frame_long(GEN_UNITS, mem_read32(A3 + BAND_UNITS_B));
    A0 = sext_w(mem_read16(A3 + BAND_LCT_LINE_B));
    D5 = A0;
    GOTO(0x118F80);
AT(0x118F6C)
    set_frame_long(GEN_UNITS, mem_read32(A3 + BAND_UNITS_A));
    A0 = sext_w(mem_read16(A3 + BAND_LCT_LINE_A));
    D5 = A0;
    mem_write8(A4 + IMAGE_FACTOR, mem_read8(A4 + IMAGE_FACTOR) ^ 7);
AT(0x118F80)
    D5 += 2;
    D4 = sext_w(mem_read16(A3 + BAND_FIRST_LINE)) - sext_w(mem_read16(A2 + PB_OFFSET));
    D1 = D4;
    set_frame_long(GEN_REMAINING, sext_w(mem_read16(A3 + BAND_LINES)) - 2);
    set_frame_long(GEN_OBJECT, test_l(mem_read32(A3 + BAND_OWNER)));
    if (cc_ne()) GOTO(0x118FAA);
AT(0x118FA4)
    set_frame_long(GEN_OBJECT, mem_read32(A2 + PB_OWNER));
AT(0x118FAA)
    mem_write32(A4 + IMAGE_LINE_1 + IMAGE_PARAMETERS, mem_read32(A2 + PB_PARAMETERS));
    mem_write32(A4 + IMAGE_PARAMETERS, mem_read32(A2 + PB_PARAMETERS));
    mem_write32(A4 + IMAGE_LINE_1 + IMAGE_FACTOR, mem_read32(A4 + IMAGE_FACTOR));
    D0 = mem_read8(A2 + PB_FORMAT + 1) & PF_LINE_MODE;
    cmp_l(D0, LINE_MODE_ONE);
    if (cc_eq()) GOTO(0x118FCC);
AT(0x118FC8)
    D0 = 1;
    GOTO(0x118FCE);
AT(0x118FCC)
    D0 = 0;
AT(0x118FCE)
    set_frame_long(GEN_HALVE, D0);
    D6 = D4;
    D7 = D4 + 1;
    test_l(frame_long(GEN_HALVE));
    if (cc_eq()) GOTO(0x118FE4);
AT(0x118FE0)
    D6 = asr_l(D6, 1);
    D7 = asr_l(D7, 1);
AT(0x118FE4)
    set_frame_long(GEN_CODING, mem_read8(A2 + PB_FORMAT + 1) & PF_CODING);
    cmp_l(frame_long(GEN_CODING), 6);
    if (cc_eq()) GOTO(0x118FFE);
AT(0x118FF6)
    cmp_l(frame_long(GEN_CODING), 7);
    if (cc_ne()) GOTO(0x119002);
AT(0x118FFE)
    D0 = 1;
    GOTO(0x119004);
AT(0x119002)
    D0 = 0;
AT(0x119004)
    set_frame_long(GEN_CODING_6_7, D0);
    test_l(D6);
    if (cc_eq()) GOTO(0x119014);
AT(0x11900C)
    test_l(D6);
AT(0x119012)
AT(0x119014)
    test_l(frame_long(GEN_CODING_6_7));
    if (cc_eq()) GOTO(0x119036);
AT(0x11901A)
    test_l(frame_long(GEN_TABLE));
    if (cc_ne()) GOTO(0x119036);
AT(0x11901E)
    D0 = LCT_DISPLAY_START | (frame_long(GEN_START) & ADDRESS_MASK);
    mem_write32(A4 + IMAGE_LINE_1 + IMAGE_START, D0);
    mem_write32(A4 + IMAGE_START, D0);
    GOTO(0x119154);
AT(0x119036)
    test_l(D6);
    if (cc_pl()) GOTO(0x119050);
AT(0x11903A)
    pitch_times(D6);
    CALL(func_11e5e4, 0x119046);
AT(0x119046)
    line_from_product();
    GOTO(0x11905C);
AT(0x119050)
    line_from_table(D6);
AT(0x11905C)
    mem_write32(A4 + IMAGE_START, display_start());
    test_l(D7);
    if (cc_pl()) GOTO(0x11908C);
AT(0x119076)
    pitch_times(D7);
    CALL(func_11e5e4, 0x119082);
AT(0x119082)
    line_from_product();
    GOTO(0x119098);
AT(0x11908C)
    line_from_table(D7);
AT(0x119098)
    mem_write32(A4 + IMAGE_LINE_1 + IMAGE_START, display_start());
    btst(static_cast<u8>(mem_read8(A2 + PB_FORMAT)), 7);
    if (cc_eq()) GOTO(0x1190C6);
AT(0x1190C2)
    D0 = 1;
    GOTO(0x1190C8);
AT(0x1190C6)
    D0 = 0;
AT(0x1190C8)
    set_frame_long(GEN_BIT_7, D0);
    test_l(frame_long(GEN_HALVE));
    if (cc_eq()) GOTO(0x1190D8);
AT(0x1190D2)
    test_l(frame_long(GEN_BIT_7));
    if (cc_eq()) GOTO(0x1190E4);
AT(0x1190D8)
    test_l(frame_long(GEN_HALVE));
    if (cc_ne()) GOTO(0x119100);
AT(0x1190DE)
    test_l(frame_long(GEN_BIT_7));
    if (cc_eq()) GOTO(0x119100);
AT(0x1190E4)
    D0 = sext_w(mem_read16(A2 + PB_LINE_BYTES)) * 2;
    cmp_l(D0, sext_w(mem_read16(frame_long(GEN_OBJECT) + OBJ_LINE_WIDTH)));
    if (cc_eq()) GOTO(0x119154);
AT(0x119100)
    test_l(frame_long(GEN_REMAINING));
    if (cc_le()) GOTO(0x119154);
AT(0x119106)
    claim_arguments(0);
    CALL(func_119c9a, 0x11911A);
AT(0x11911A)
    A7 += 12;
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_eq()) GOTO(0x1192A6);
AT(0x119124)
    writer_arguments(frame_long(GEN_TABLE), 0, START_MAKER);
    CALL(func_119366, 0x119144);
AT(0x119144)
    A7 += 24;
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_ne()) GOTO(0x119154);
AT(0x11914E)
    D0 = 0xFFFFFFFF;
    GOTO(0x1192AA);
AT(0x119154)
    test_l(mem_read32(A2 + PB_DYUV_STARTS));
    if (cc_eq()) GOTO(0x119274);
AT(0x11915C)
    cmp_w(mem_read16(frame_long(GEN_UNITS) + UNITS_PLANE), mem_read16(A2 + PB_PLANE));
    if (cc_ne()) GOTO(0x119274);
AT(0x11916C)
    A7 -= 4;
    test_l(frame_long(GEN_REMAINING));
    if (cc_le()) GOTO(0x1191C2);
AT(0x119176)
    claim_arguments(IMAGE_COLUMN_DYUV);
    CALL(func_119c9a, 0x119184);
AT(0x119184)
    A7 += 12;
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_eq()) GOTO(0x1191B8);
AT(0x11918E)
    writer_arguments(0, IMAGE_COLUMN_DYUV, DYUV_MAKER);
    CALL(func_119366, 0x1191AE);
AT(0x1191AE)
    A7 += 24;
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_ne()) GOTO(0x1191C2);
AT(0x1191B8)
    A7 += 4;
    GOTO(0x1192A6);
AT(0x1191C2)
    set_frame_long(GEN_DYUV_ENTRY, mem_read32(A2 + PB_DYUV_STARTS) + 3 * D6);
    test_w(mem_read16(A2 + PB_PLANE));
    if (cc_ne()) GOTO(0x1191DC);
AT(0x1191D4)
    D0 = DYUV_START_A;
    GOTO(0x1191E2);
AT(0x1191DC)
    D0 = DYUV_START_B;
AT(0x1191E2)
    mem_write32(A4 + IMAGE_DYUV, dyuv_word());
    set_frame_long(GEN_DYUV_ENTRY, mem_read32(A2 + PB_DYUV_STARTS) + 3 * D7);
    test_w(mem_read16(A2 + PB_PLANE));
    if (cc_ne()) GOTO(0x119234);
AT(0x11922C)
    D0 = DYUV_START_A;
    GOTO(0x11923A);
AT(0x119234)
    D0 = DYUV_START_B;
AT(0x11923A)
    mem_write32(A4 + IMAGE_LINE_1 + IMAGE_DYUV, dyuv_word());
    A7 += 4;
AT(0x119274)
    test_l(mem_read32(A2 + PB_NOTIFY));
    if (cc_eq()) GOTO(0x1192A4);
AT(0x11927A)
    A0 = A6 + DATA_DISPLAY_MESSAGE;
    mem_write32(A0 + MESSAGE_OBJECT, frame_long(GEN_OBJECT));
    mem_write32(A0 + MESSAGE_BAND, A3);
    mem_write32(A0 + MESSAGE_BUFFER, A2);
    mem_write32(A0 + MESSAGE_VALUE, mem_read32(A2 + PB_NOTIFY_VALUE));
    mem_write32(A0 + MESSAGE_IMAGE, A4);
    D0 = NOTIFY_BAND_BUILT;
    D1 = A0;
    CALL_PTR(mem_read32(A2 + PB_NOTIFY), 0x1192A4);
AT(0x1192A4)
    D0 = 0;
    GOTO(0x1192AA);
AT(0x1192A6)
    D0 = 0xFFFFFFFF;
AT(0x1192AA)
    return library_leave(GEN_RESTORED);
}

// func_119366: write one LCT column over a line range. D0 = PlaneBuffer,
// D1 = the buffer line of the range's first line, stack: UnitBitmap, first
// LCT line, line table (passed on), lines N, column, the per-line maker's
// address. Calls the maker (D0 = table, D1 = buffer, stack: the buffer
// line) once per LCT line, collects the words in a pool block and writes
// them with one display-control call; the block always goes back. 0, or -1
// with errno. A pairs UnitBitmap (+6 = 0) counts LCT lines in pairs and
// writes through SS_DC 28 from line first / 2 + its offset. More words than
// the block holds (its size / 4) are refused with 0x2A01, nothing written:
// they would run past the block.
// A2 = buffer, A3 = maker, A4 = next word, D4 = buffer line, D5 = LCT
// line, D6 = words left, D7 = 1 for pairs; A0 = the display-control call.
#define FUNC_119366_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x119366, 9, ESTIMATED)   /* frame, save, locals; A2, D4, D5, D6, A3; buffer 0 -> 0x11938A */ \
    ENTRY(0x119384, 2, ESTIMATED)   /* UnitBitmap not 0 -> 0x119396 */ \
    ENTRY(0x11938A, 2, ESTIMATED)   /* errno = 0x2A01; -> 0x1194A2 */ \
    ENTRY(0x119396, 2, ESTIMATED)   /* take a block: call 0x119ED2 */ \
    ENTRY(0x11939E, 2, ESTIMATED)   /* keep it; none -> 0x1194A2 */ \
    ENTRY(0x1193A6, 4, ESTIMATED)   /* A4 = block; line mode not 00 -> 0x1193B6 */ \
    ENTRY(0x1193B2, 2, ESTIMATED)   /* halve; -> 0x1193B8 */ \
    ENTRY(0x1193B6, 1, ESTIMATED)   /* do not halve */ \
    ENTRY(0x1193B8, 4, ESTIMATED)   /* store it; a byte per line -> 0x1193C8 */ \
    ENTRY(0x1193C4, 2, ESTIMATED)   /* pairs; -> 0x1193CA */ \
    ENTRY(0x1193C8, 1, ESTIMATED)   /* lines */ \
    ENTRY(0x1193CA, 2, ESTIMATED)   /* D7 = it; lines -> 0x1193F2 */ \
    ENTRY(0x1193D0, 2, ESTIMATED)   /* first line even -> 0x1193DC */ \
    ENTRY(0x1193D6, 3, ESTIMATED)   /* skip the odd line */ \
    ENTRY(0x1193DC, 7, ESTIMATED)   /* D6 >>= 1, D5 = the pair's line + offset */ \
    ENTRY(0x1193F2, 4, ESTIMATED)   /* more words than the block holds -> 0x119496; no halving -> 0x11944E */ \
    ENTRY(0x1193F6, 1, ESTIMATED)   /* -> 0x11942E */ \
    ENTRY(0x1193F8, 7, ESTIMATED)   /* one word less; maker (table, buffer, D4 >> 1): call A3 */ \
    ENTRY(0x119408, 5, ESTIMATED)   /* drop, store the word, D4 += 1; lines -> 0x119414 */ \
    ENTRY(0x119410, 2, ESTIMATED)   /* D4 += 1; -> 0x11942E */ \
    ENTRY(0x119414, 2, ESTIMATED)   /* no word left -> 0x11942E */ \
    ENTRY(0x119418, 7, ESTIMATED)   /* one word less; maker (table, buffer, D4 >> 1): call A3 */ \
    ENTRY(0x119428, 4, ESTIMATED)   /* drop, store the word, D4 += 1 */ \
    ENTRY(0x11942E, 2, ESTIMATED)   /* words left -> 0x1193F8 */ \
    ENTRY(0x119436, 1, ESTIMATED)   /* -> 0x119456 */ \
    ENTRY(0x119438, 6, ESTIMATED)   /* one word less; maker (table, buffer, D4): call A3 */ \
    ENTRY(0x119444, 5, ESTIMATED)   /* drop, store the word, D4 += 1; lines -> 0x11944E */ \
    ENTRY(0x11944C, 1, ESTIMATED)   /* D4 += 1 */ \
    ENTRY(0x11944E, 2, ESTIMATED)   /* words left -> 0x119438 */ \
    ENTRY(0x119456, 2, ESTIMATED)   /* lines -> 0x119460 */ \
    ENTRY(0x11945A, 2, ESTIMATED)   /* SS_DC 28; -> 0x119464 */ \
    ENTRY(0x119460, 1, ESTIMATED)   /* SS_DC 8 */ \
    ENTRY(0x119464, 3, ESTIMATED)   /* the words' bytes; not negative -> 0x119476 */ \
    ENTRY(0x119474, 1, ESTIMATED)   /* + 3 */ \
    ENTRY(0x119476, 9, ESTIMATED)   /* >> 2; write the column: call A0 */ \
    ENTRY(0x11948C, 4, ESTIMATED)   /* drop; not -1 -> 0x1194A6 */ \
    ENTRY(0x119496, 3, ESTIMATED)   /* give the block back: call 0x119F32 */ \
    ENTRY(0x1194A2, 2, ESTIMATED)   /* D0 = -1; -> 0x1194B4 */ \
    ENTRY(0x1194A6, 3, ESTIMATED)   /* give the block back: call 0x119F32 */ \
    ENTRY(0x1194B2, 1, ESTIMATED)   /* D0 = 0 */ \
    ENTRY(0x1194B4, 4, ESTIMATED)   /* free the locals, restore, unlink, return */
GUEST_FUNCTION(func_119366, FUNC_119366_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_119366_BLOCKS);
AT(0x119366)
    library_enter(WRITER_SAVED);
    A7 -= WRITER_LOCALS;
    A2 = D0;
    D4 = D1;
    D5 = argument(1);
    D6 = argument(3);
    A3 = argument(5);
    test_l(A2);
    if (cc_eq()) GOTO(0x11938A);
AT(0x119384)
    test_l(argument(0));
    if (cc_ne()) GOTO(0x119396);
AT(0x11938A)
    guest_set_errno(DISPLAY_BAD_ARGUMENT);
    GOTO(0x1194A2);
AT(0x119396)
    D0 = mem_read32(A6 + DATA_DISPLAY_AREA);
    CALL(func_119ed2, 0x11939E);
AT(0x11939E)
    mem_write32(A5 + WRITER_BLOCK, test_l(D0));
    if (cc_eq()) GOTO(0x1194A2);
AT(0x1193A6)
    A4 = D0;
    test_b(mem_read8(A2 + PB_FORMAT + 1) & PF_LINE_MODE);
    if (cc_ne()) GOTO(0x1193B6);
AT(0x1193B2)
    D0 = 1;
    GOTO(0x1193B8);
AT(0x1193B6)
    D0 = 0;
AT(0x1193B8)
    mem_write32(A5 + WRITER_HALVE, D0);
    test_b(mem_read8(argument(0) + UNITS_PER_LINE));
    if (cc_ne()) GOTO(0x1193C8);
AT(0x1193C4)
    D0 = 1;
    GOTO(0x1193CA);
AT(0x1193C8)
    D0 = 0;
AT(0x1193CA)
    D7 = test_l(D0);
    if (cc_eq()) GOTO(0x1193F2);
AT(0x1193D0)
    btst(D5, 0);
    if (cc_eq()) GOTO(0x1193DC);
AT(0x1193D6)
    D5 += 1;
    D4 += 1;
    D6 -= 1;
AT(0x1193DC)
    D6 = asr_l(D6, 1);
    D5 = asr_l(D5 + 1, 1) + sext_w(mem_read16(argument(0) + UNITS_LINE_OFFSET));
AT(0x1193F2)
    if (static_cast<s32>(D6) > static_cast<s32>(mem_read32(mem_read32(A6 + DATA_DISPLAY_AREA) + POOL_SIZE) / 4)) {
        guest_set_errno(DISPLAY_BAD_ARGUMENT);
        GOTO(0x119496);
    }
    test_l(mem_read32(A5 + WRITER_HALVE));
    if (cc_eq()) GOTO(0x11944E);
AT(0x1193F6)
    GOTO(0x11942E);
AT(0x1193F8)
    maker_arguments(asr_l(D4, 1));
    CALL_PTR(A3, 0x119408);
AT(0x119408)
    store_word();
    test_l(D7);
    if (cc_eq()) GOTO(0x119414);
AT(0x119410)
    D4 += 1;
    GOTO(0x11942E);
AT(0x119414)
    test_l(D6);
    if (cc_le()) GOTO(0x11942E);
AT(0x119418)
    maker_arguments(asr_l(D4, 1));
    CALL_PTR(A3, 0x119428);
AT(0x119428)
    store_word();
AT(0x11942E)
    test_l(D6);
    if (cc_gt()) LOOP(0x1193F8);
AT(0x119436)
    GOTO(0x119456);
AT(0x119438)
    maker_arguments(D4);
    CALL_PTR(A3, 0x119444);
AT(0x119444)
    store_word();
    test_l(D7);
    if (cc_eq()) GOTO(0x11944E);
AT(0x11944C)
    D4 += 1;
AT(0x11944E)
    test_l(D6);
    if (cc_gt()) LOOP(0x119438);
AT(0x119456)
    test_l(D7);
    if (cc_eq()) GOTO(0x119460);
AT(0x11945A)
    A0 = WRITE_PAIRS;
    GOTO(0x119464);
AT(0x119460)
    A0 = WRITE_LINES;
AT(0x119464)
    D0 = test_l(A4 - mem_read32(A5 + WRITER_BLOCK));
    if (cc_pl()) GOTO(0x119476);
AT(0x119474)
    D0 += 3;
AT(0x119476)
    D0 = asr_l(D0, 2);
    push32(mem_read32(A5 + WRITER_BLOCK));
    push32(1);
    push32(D0);
    push32(argument(4));
    push32(D5);
    D1 = mem_read32(argument(0) + UNITS_LCT);
    D0 = mem_read32(A6 + DATA_VIDEO_PATH);
    CALL_PTR(A0, 0x11948C);
AT(0x11948C)
    A7 += 20;
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_ne()) GOTO(0x1194A6);
AT(0x119496)
    give_back_arguments();
    CALL(func_119f32, 0x1194A2);
AT(0x1194A2)
    D0 = 0xFFFFFFFF;
    GOTO(0x1194B4);
AT(0x1194A6)
    give_back_arguments();
    CALL(func_119f32, 0x1194B2);
AT(0x1194B2)
    D0 = 0;
AT(0x1194B4)
    return library_leave(WRITER_RESTORED);
}
