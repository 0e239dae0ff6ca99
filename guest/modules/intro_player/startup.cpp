// The intro player's C start-up and its neighbours (cdi_bumper, 0xE0054-
// 0xE0293): the start-up itself (the module's execution entry), the stack
// words and the stack check that every routine of the player calls, the
// line writer for path 2, the two stack queries, the default TRAP handler,
// its message-and-exit path and the string copy.
//
// The same code as the main module's start-up (guest/clib/startup.cpp),
// 0x1FFFE bytes lower, with the intro's statics: the block rows are those
// of its translation moved by that offset. What differs: main is translated
// here and called directly, the stack limit is the end of the statics
// (base + 0x5C8), and the handler's line, built over the first stream record,
// is cut at that limit (below).
//
// The start-up runs outside any C call and keeps the kernel's start
// registers: A3 the module, A5 (= A7) the parameter block of D5 bytes, D6
// the memory size, D3.w the inherited paths, A4 (attribute bit 5 only). The
// block is one text (odd size, or a last word that is not 0), which the
// splitter cuts into words, or the pointer-list form, read from its end:
//
//   A5: strings | [FC xx offset] | Z2 0 | argument offsets.. | Z1 0 |
//       environment offsets.. | a last long whose low word is 0
//
// where every offset becomes an address in place, so that the offset lists
// become argv (started at Z2, argv[0] below it) and the environment vector.
#include "guest/modules/intro_player/intro_data_area.h"

namespace {

constexpr u32 MODULE_NAME_OFFSET = 12;    // module header: offset of the module's name
constexpr u32 MODULE_ATTRIBUTES = 20;     // module header: the attribute byte
constexpr u32 STACK_CHECK_START = 252;    // the start-up's own stack room
constexpr u32 STACK_OVERFLOW_STATUS = 0x101;
constexpr u8 VECTOR_MARKER = 0xFC;        // in front of the program name's offset
constexpr u16 F_EXIT = 0x06, F_TLINK = 0x21, I_WRITLN = 0x8C;

// The default TRAP handler's line is built in the statics from the first
// stream record on, from a name that can be any text (the trapping code's
// A0 when another trap than 15 arrives). A copy may go up to the end of the
// statics (base + 0x5C8, where the stack limit starts) and no further: one
// that would not fit is cut so that its zero byte is the statics' last byte,
// where the line's CR then goes. Within the statics every text is copied
// by the string copy routine itself.
u32 trap_line_end() { return A6 + intro_from_a6(INTRO_STATICS_SIZE); }
bool trap_line_takes(u32 text) {
    const u32 room = trap_line_end() - 1 - A1;  // bytes before the last one
    for (u32 n = 0; n <= room; n++)
        if (mem_read8(text + n) == 0) return true;
    return false;
}
// Where the text at A0 would not fit from A1: copies what does, counted as
// the copy routine counts it (two instructions a byte and its return), with
// A0 and A1 behind what was taken and written, and answers true (the copy
// routine is then not called).
bool trap_line_cut() {
    if (trap_line_takes(A0)) return false;
    u32 bytes = 0;
    for (; A1 < trap_line_end() - 1; bytes++) mem_write8(postinc(A1, 1), mem_read8(postinc(A0, 1)));
    mem_write8(postinc(A1, 1), 0);
    g_cpu.time += 2 * (bytes + 1) + 1;
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// The start-up. The text form goes through the splitter, which leaves argc
// and argv pushed; the pointer-list form builds them itself. Then the
// standard streams, the stack words and check, main (argc, argv,
// environment), and exit(0) whatever main returned.
// ---------------------------------------------------------------------------

#define FUNC_0E0054_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E0054, 4, ESTIMATED)      /* memory size, inherited paths; attribute bit 5 clear -> 0xE0074 */ \
    BLOCK(0x0E0068, 2, ESTIMATED)      /* A4 stored; not 0 -> 0xE0074 */ \
    BLOCK(0x0E006E, 1, ESTIMATED)      /* the long at 0 stored */ \
    BLOCK(0x0E0074, 2, ESTIMATED)      /* size 0 -> 0xE0092 */ \
    BLOCK(0x0E0078, 2, ESTIMATED)      /* odd -> 0xE008C */ \
    BLOCK(0x0E007E, 2, ESTIMATED)      /* final word 0 -> 0xE00A8 */ \
    BLOCK(0x0E008C, 1, ESTIMATED)      /* clear the last byte */ \
    BLOCK(0x0E0092, 6, ESTIMATED)      /* text: A0, the module's name, 0; the splitter */ \
    ENTRY(0x0E00A4, 1, CHOSEN)         /* -> 0xE0122 */ \
    BLOCK(0x0E00A8, 3, ESTIMATED)      /* pointer list: D0 = 1, A0 = the last long, A4 = the one before */ \
    ENTRY(0x0E00B2, 3, CHOSEN)         /* A0 - 4, v; zero -> 0xE00C8 */ \
    BLOCK(0x0E00B8, 5, ESTIMATED)      /* the address, the byte before it cleared, D2 + 1; -> 0xE00B2 */ \
    BLOCK(0x0E00C8, 2, ESTIMATED)      /* second zero -> 0xE00D4 */ \
    BLOCK(0x0E00CC, 3, ESTIMATED)      /* environment pointer, D2 = 0; -> 0xE00B2 */ \
    BLOCK(0x0E00D4, 2, ESTIMATED)      /* arguments counted -> 0xE00DE */ \
    BLOCK(0x0E00D8, 2, ESTIMATED)      /* the word before not 0 -> 0xE00E6 */ \
    BLOCK(0x0E00DE, 3, ESTIMATED)      /* the first argument at A5, A2, D2 + 1; -> 0xE00EC */ \
    BLOCK(0x0E00E6, 3, ESTIMATED)      /* no arguments: the byte before cleared, A2, A0 + 4 */ \
    BLOCK(0x0E00EC, 3, ESTIMATED)      /* D2 + 1; no environment string -> 0xE010C */ \
    ENTRY(0x0E00F2, 2, CHOSEN)         /* past the last string's NUL -> 0xE00F2 */ \
    BLOCK(0x0E00F6, 2, ESTIMATED)      /* not below A2 -> 0xE0116 */ \
    BLOCK(0x0E00FA, 2, ESTIMATED)      /* no marker -> 0xE0116 */ \
    BLOCK(0x0E0100, 3, ESTIMATED)      /* the name behind the marker; -> 0xE011A */ \
    BLOCK(0x0E010C, 2, ESTIMATED)      /* no marker at the third byte -> 0xE0116 */ \
    BLOCK(0x0E0112, 2, ESTIMATED)      /* the name at the block's offset; -> 0xE011A */ \
    BLOCK(0x0E0116, 2, ESTIMATED)      /* the module's own name */ \
    BLOCK(0x0E011A, 5, ESTIMATED)      /* argv[0], push argv, the byte before cleared, push argc */ \
    BLOCK(0x0E0122, 1, ESTIMATED)      /* standard streams */ \
    ENTRY(0x0E0128, 1, CHOSEN)         /* carry set -> the message-and-exit path */ \
    BLOCK(0x0E012C, 1, ESTIMATED)      /* the stack words and check */ \
    ENTRY(0x0E0130, 5, CHOSEN)         /* argc, argv, A5 = 0, the environment; main */ \
    ENTRY(0x0E014A, 2, ESTIMATED)      /* D0 = 0; exit */
GUEST_FUNCTION(func_0e0054, FUNC_0E0054_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E0054_BLOCKS);
AT(0x0E0054)
    mem_write32(A6 + INTRO_MEMORY_SIZE, D6);
    mem_write32(A6 + INTRO_MEMORY_SIZE_NOW, D6);
    mem_write16(A6 + INTRO_INHERITED_PATHS, D3);
    btst(mem_read8(A3 + MODULE_ATTRIBUTES), 5);
    if (cc_eq()) GOTO(0x0E0074);
AT(0x0E0068)
    mem_write32(A6 + INTRO_START_A4, test_l(A4));
    if (cc_ne()) GOTO(0x0E0074);
AT(0x0E006E)
    mem_write32(A6 + INTRO_START_A4, mem_read32(0));
AT(0x0E0074)
    test_l(D5);
    if (cc_eq()) GOTO(0x0E0092);
AT(0x0E0078)
    btst(D5, 0);
    if (cc_ne()) GOTO(0x0E008C);
AT(0x0E007E)
    test_w(mem_read16(A5 + D5 - 2));
    if (cc_eq()) GOTO(0x0E00A8);
AT(0x0E008C)
    mem_write8(A5 + D5 - 1, 0);
AT(0x0E0092)
    A0 = A5;
    A3 += mem_read32(A3 + MODULE_NAME_OFFSET);
    push32(0);
    push32(A3);
    D2 = 1;
    CALL(func_0e26b0, 0x0E00A4);
AT(0x0E00A4)
    GOTO(0x0E0122);
AT(0x0E00A8)
    D0 = 1;
    A0 = A5 + D5 - 4;
    A4 = A5 + D5 - 8;
AT(0x0E00B2)
    A0 -= 4;
    D1 = test_l(mem_read32(A0));
    if (cc_eq()) GOTO(0x0E00C8);
AT(0x0E00B8)
    D1 += A5;
    mem_write8(D1 - 1, 0);
    mem_write32(A0, D1);
    D2 += 1;
    LOOP(0x0E00B2);
AT(0x0E00C8)
    D0 = sub_l(D0, 1);
    if (cc_mi()) GOTO(0x0E00D4);
AT(0x0E00CC)
    mem_write32(A6 + INTRO_ENVIRON, A0 + 4);
    D2 = 0;
    LOOP(0x0E00B2);
AT(0x0E00D4)
    test_l(D2);
    if (cc_ne()) GOTO(0x0E00DE);
AT(0x0E00D8)
    test_w(mem_read16(A0 - 2));
    if (cc_ne()) GOTO(0x0E00E6);
AT(0x0E00DE)
    mem_write32(A0, A5);
    A2 = A0;
    D2 += 1;
    GOTO(0x0E00EC);
AT(0x0E00E6)
    mem_write8(A0 - 1, 0);
    A2 = A0;
    A0 += 4;
AT(0x0E00EC)
    D2 += 1;
    A1 = test_l(mem_read32(A4));
    if (cc_eq()) GOTO(0x0E010C);
AT(0x0E00F2)
    test_b(mem_read8(postinc(A1, 1)));
    if (cc_ne()) LOOP(0x0E00F2);
AT(0x0E00F6)
    cmp_l(A1, A2);
    if (cc_cc()) GOTO(0x0E0116);
AT(0x0E00FA)
    cmp_b(mem_read8(A1), VECTOR_MARKER);
    if (cc_ne()) GOTO(0x0E0116);
AT(0x0E0100)
    A1 = A5 + mem_read32(A1 + 2);
    GOTO(0x0E011A);
AT(0x0E010C)
    cmp_b(mem_read8(A5 + 2), VECTOR_MARKER);
    if (cc_ne()) GOTO(0x0E0116);
AT(0x0E0112)
    A1 = A5 + mem_read32(A5 + 4);
    GOTO(0x0E011A);
AT(0x0E0116)
    A1 = A3 + mem_read32(A3 + MODULE_NAME_OFFSET);
AT(0x0E011A)
    A0 -= 4;
    mem_write32(A0, A1);
    push32(A0);
    mem_write8(A0 - 1, 0);
    push32(D2);
AT(0x0E0122)
    CALL(func_0e1d36, 0x0E0128);
AT(0x0E0128)
    if (cc_cs()) JUMP_AT(func_0e0244, 0x0E024E);
AT(0x0E012C)
    CALL(func_0e0156, 0x0E0130);
AT(0x0E0130)
    D0 = pop32();
    D1 = pop32();
    A5 = 0;
    push32(mem_read32(A6 + INTRO_ENVIRON));
    CALL(func_0e0294, 0x0E014A);
AT(0x0E014A)
    D0 = 0;
    CALL_LAST(func_0e2c8c, 0x0E0152);
}

// The stack words: the stack limit (the end of the statics), the stack base
// and the low-water mark; then the stack check for the start-up's own room,
// whose RTS returns to the start-up.
#define FUNC_0E0156_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E0156, 5, ESTIMATED)      /* limit, base, mark; D0 = -252; on into the stack check */
GUEST_FUNCTION(func_0e0156, FUNC_0E0156_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E0156_BLOCKS);
AT(0x0E0156)
    mem_write32(A6 + INTRO_STACK_LIMIT, A6 + intro_from_a6(INTRO_STATICS_SIZE));
    mem_write32(A6 + INTRO_STACK_BASE, A7);
    mem_write32(A6 + INTRO_STACK_LOW, A7);
    D0 = static_cast<u32>(-static_cast<s32>(STACK_CHECK_START));
    JUMP(func_0e0170);
}

// The stack check: D0 = minus the frame's size; D0 := A7 + D0. Not below
// the low-water mark: nothing to do. Not below the stack limit: the new
// mark. Below it the frame would run into the statics: a line on path 2
// and _exit(0x101).
#define FUNC_0E0170_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E0170, 3, ESTIMATED)      /* D0 = A7 + D0; not below the mark -> 0xE0198 */ \
    BLOCK(0x0E017A, 2, ESTIMATED)      /* below the limit -> 0xE0186 */ \
    BLOCK(0x0E0180, 2, ESTIMATED)      /* the new mark, return */ \
    BLOCK(0x0E0186, 2, ESTIMATED)      /* the overflow line to path 2 */ \
    ENTRY(0x0E018C, 2, CHOSEN)         /* _exit(0x101) */ \
    ENTRY(0x0E0198, 1, CHOSEN)         /* return */
GUEST_FUNCTION(func_0e0170, FUNC_0E0170_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E0170_BLOCKS);
AT(0x0E0170)
    D0 += A7;
    cmp_l(D0, mem_read32(A6 + INTRO_STACK_LOW));
    if (cc_cc()) GOTO(0x0E0198);
AT(0x0E017A)
    cmp_l(D0, mem_read32(A6 + INTRO_STACK_LIMIT));
    if (cc_cs()) GOTO(0x0E0186);
AT(0x0E0180)
    mem_write32(A6 + INTRO_STACK_LOW, D0);
    RTS();
AT(0x0E0186)
    A0 = INTRO_STACK_TEXT;
    CALL(func_0e019c, 0x0E018C);
AT(0x0E018C)
    D0 = STACK_OVERFLOW_STATUS;
    CALL(func_0e2ca2, 0x0E0198);
AT(0x0E0198)
    RTS();
}

// One line to path 2: A0 = the text, at most 100 bytes up to its CR. D1's
// low word is kept (its high half comes back 0); D0 = 2.
#define FUNC_0E019C_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E019C, 4, ESTIMATED)      /* push D1.w, D1 = 100, D0 = 2, I$WritLn */ \
    ENTRY(0x0E01A6, 2, ESTIMATED)      /* D1.w back, return */
GUEST_FUNCTION(func_0e019c, FUNC_0E019C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E019C_BLOCKS);
AT(0x0E019C)
    push16(D1);
    D1 = 100;
    D0 = 2;
    TRAP0(I_WRITLN, 0x0E01A6);
AT(0x0E01A6)
    set_w(D1, pop16());
    RTS();
}

// The deepest stack use so far: stack base - low-water mark.
#define FUNC_0E01AA_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E01AA, 3, ESTIMATED)      /* D0 = base - mark, return */
GUEST_FUNCTION(func_0e01aa, FUNC_0E01AA_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E01AA_BLOCKS);
AT(0x0E01AA)
    D0 = sub_l(mem_read32(A6 + INTRO_STACK_BASE), mem_read32(A6 + INTRO_STACK_LOW));
    RTS();
}

// The smallest room left so far: low-water mark - stack limit.
#define FUNC_0E01B4_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E01B4, 3, ESTIMATED)      /* D0 = mark - limit, return */
GUEST_FUNCTION(func_0e01b4, FUNC_0E01B4_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E01B4_BLOCKS);
AT(0x0E01B4)
    D0 = sub_l(mem_read32(A6 + INTRO_STACK_LOW), mem_read32(A6 + INTRO_STACK_LIMIT));
    RTS();
}

// The default TRAP handler (nothing in this system enters it: the kernel
// answers an unlinked trap itself), with a linked handler's frame: 0(A7)
// the caller's A6, 4(A7) the function word, 6(A7) the vector offset 0x80 +
// 4n, 8(A7) the return address behind the TRAP. For TRAP #15 it links the
// trap library and runs the TRAP again (the return address less 4);
// anything else, or a failed link, ends in the message-and-exit path
// (func_0e2cac returns with the carry set).
#define FUNC_0E01BE_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E01BE, 6, ESTIMATED)      /* save D0-D1/A0-A3, n; not 15 -> 0xE01E2 */ \
    BLOCK(0x0E01D2, 3, ESTIMATED)      /* F$TLink of the trap library */ \
    ENTRY(0x0E01DE, 1, CHOSEN)         /* linked -> 0xE01EC */ \
    BLOCK(0x0E01E2, 1, ESTIMATED)      /* call 0xE2CAC */ \
    ENTRY(0x0E01E8, 1, ESTIMATED)      /* carry set -> the message-and-exit path */ \
    BLOCK(0x0E01EC, 4, ESTIMATED)      /* restore, drop 8 bytes, return address - 4, return */
GUEST_FUNCTION(func_0e01be, FUNC_0E01BE_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E01BE_BLOCKS);
AT(0x0E01BE)
    movem_push_l(A7, reglist("d0-d1/a0-a3"));
    set_w(D0, mem_read16(A7 + 30));
    set_w(D0, sub_w(D0, 0x80));
    set_w(D0, asr_w(D0, 2));
    cmp_w(D0, 15);
    if (cc_ne()) GOTO(0x0E01E2);
AT(0x0E01D2)
    D1 = 0;
    A0 = INTRO_TRAP_LIBRARY;
    TRAP0(F_TLINK, 0x0E01DE);
AT(0x0E01DE)
    if (cc_cc()) GOTO(0x0E01EC);
AT(0x0E01E2)
    CALL(func_0e2cac, 0x0E01E8);
AT(0x0E01E8)
    if (cc_cs()) JUMP_AT(func_0e0244, 0x0E024E);
AT(0x0E01EC)
    movem_pop_l(A7, reglist("d0-d1/a0-a3"));
    A7 += 8;
    mem_write32(A7, mem_read32(A7) - 4);
    RTS();
}

// func_0e0238: the separator text at 0xE0238 and the trap library's name,
// which the decoder read as instructions; it is never executed, so
// entering it is a bad entry.
#define FUNC_0E0238_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E0238, 1, ESTIMATED)  /* text, not code */
GUEST_FUNCTION(func_0e0238, FUNC_0E0238_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E0238_BLOCKS);
AT(0x0E0238)
    cpu_bad_entry(entry, 0x0E0238);
}

// D1 := 64 and on into the message-and-exit path, which the start-up and
// the TRAP handler jump to with A0 = the name that failed: the first line,
// then separator + name + separator and CR built from the first stream
// record on (cut at the end of the statics), both to path 2, and F$Exit
// with D1 as it came (the line writer keeps its low word).
#define FUNC_0E0244_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E0244, 1, ESTIMATED)      /* D1 = 64 */ \
    ENTRY(0x0E024E, 3, ESTIMATED)      /* push A0, the first line */ \
    ENTRY(0x0E0258, 3, CHOSEN)         /* A1 = the line, the separator */ \
    ENTRY(0x0E0262, 3, CHOSEN)         /* over its NUL: the name */ \
    ENTRY(0x0E0268, 3, CHOSEN)         /* over its NUL: the separator */ \
    ENTRY(0x0E0270, 4, CHOSEN)         /* CR over the NUL; the line */ \
    ENTRY(0x0E0286, 1, CHOSEN)         /* F$Exit */
GUEST_FUNCTION(func_0e0244, FUNC_0E0244_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E0244_BLOCKS);
AT(0x0E0244)
    D1 = 64;
AT(0x0E024E)
    push32(A0);
    A0 = INTRO_ERROR_TEXT;
    CALL(func_0e019c, 0x0E0258);
AT(0x0E0258)
    A1 = A6 + INTRO_TRAP_LINE;
    A0 = INTRO_SEPARATOR;
    if (trap_line_cut()) GOTO(0x0E0262);
    CALL(func_0e028e, 0x0E0262);
AT(0x0E0262)
    A1 -= 1;
    A0 = pop32();
    if (trap_line_cut()) GOTO(0x0E0268);
    CALL(func_0e028e, 0x0E0268);
AT(0x0E0268)
    A1 -= 1;
    A0 = INTRO_SEPARATOR;
    if (trap_line_cut()) GOTO(0x0E0270);
    CALL(func_0e028e, 0x0E0270);
AT(0x0E0270)
    mem_write8(A1 - 1, 13);
    A0 = A6 + INTRO_TRAP_LINE;
    CALL(func_0e019c, 0x0E0286);
AT(0x0E0286)
    TRAP0_LAST(F_EXIT, 0x0E028A);
}

// A second F$Exit right behind the first; never reached.
#define FUNC_0E028A_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E028A, 1, ESTIMATED)      /* F$Exit */
GUEST_FUNCTION(func_0e028a, FUNC_0E028A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E028A_BLOCKS);
AT(0x0E028A)
    TRAP0_LAST(F_EXIT, 0x0E028E);
}

// Copy the string at A0 to A1, NUL included; both end past the NUL.
#define FUNC_0E028E_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0E028E, 2)                 /* copy a byte; not NUL -> 0xE028E */ \
    BLOCK(0x0E0292, 1)                 /* return */
GUEST_FUNCTION(func_0e028e, FUNC_0E028E_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0E028E_BLOCKS);
AT(0x0E028E)
    {
        const u32 from = postinc(A0, 1), to = postinc(A1, 1);
        mem_write8(to, test_b(mem_read8(from)));
    }
    if (cc_ne()) LOOP(0x0E028E);
AT(0x0E0292)
    RTS();
}
