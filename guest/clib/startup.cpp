// The main module's C start-up and its neighbours: the start-up itself (the
// module's execution entry), the stack words and the stack check, the line
// writer for path 2, the two stack queries, the uninitialised-trap routine,
// the error-line path, and the splitter that cuts a plain parameter string
// into words.
//
// The start-up runs outside any C call and keeps the kernel's start
// registers: A3 the module, A5 (= A7) the parameter area of D5 bytes, D6 the
// memory size, D3.w the inherited paths, A4 (attribute bit 5 only). The
// parameter area is plain text, or the vector form that the launch routine
// builds (launch.cpp):
//
//   args text | pad | env text | FC 01 | name offset | name | pad | 00 0D |
//   argv[0] room (0) | argument offsets.. | 0 | environment offsets.. | 0
//
// which the start-up recognises by its even size and its final zero word,
// and reads from its end: every offset becomes an address in place, so the
// offset lists become argv and the environment vector.
//
// The texts it prints and the name of the TRAP #15 module are module data.
#include "guest/clib/library_frame.h"
#include "guest/main_data_area.h"

namespace {

constexpr u32 OVERFLOW_LINE = 0x1001F6;       // the stack-overflow line
constexpr u32 ERROR_LINE = 0x100210;          // the first error line
constexpr u32 SEPARATOR = 0x100236;           // 6 characters and NUL around the failed name
constexpr u32 TRAP15_MODULE = 0x10023D;       // name of the TRAP #15 handler module
constexpr u32 MODULE_NAME_OFFSET = 12;        // module header: offset of the module's name
constexpr u32 MODULE_ATTRIBUTES = 20;         // module header: the attribute byte
constexpr u32 STACK_CHECK_START = 252;        // the start-up's own stack room
constexpr u32 STACK_OVERFLOW_STATUS = 0x101;
constexpr u8 VECTOR_MARKER = 0xFC;            // in front of the name offset of the vector form
constexpr u16 F_EXIT = 0x06, F_TLINK = 0x21, I_WRITLN = 0x8C;

// The separators of the plain form's words.
bool is_separator(u32 c) { return c == 0 || c == ' ' || c == '\t' || c == ','; }

}  // namespace

// ---------------------------------------------------------------------------
// The start-up. The plain form goes through the splitter, which leaves argc
// and argv pushed; the vector form builds them itself. Then the standard
// streams, the stack words and check, main (argc, argv, environment), and
// exit(0) whatever main returned.
// ---------------------------------------------------------------------------

#define FUNC_100052_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x100052, 4, ESTIMATED)      /* memory size, inherited paths; attribute bit 5 clear -> 0x100072 */ \
    BLOCK(0x100066, 2, ESTIMATED)      /* A4 stored; not 0 -> 0x100072 */ \
    BLOCK(0x10006C, 1, ESTIMATED)      /* the long at 0 stored */ \
    BLOCK(0x100072, 2, ESTIMATED)      /* size 0 -> 0x100090 */ \
    BLOCK(0x100076, 2, ESTIMATED)      /* odd -> 0x10008A */ \
    BLOCK(0x10007C, 2, ESTIMATED)      /* final word 0 -> 0x1000A6 */ \
    BLOCK(0x10008A, 1, ESTIMATED)      /* clear the last byte */ \
    BLOCK(0x100090, 6, ESTIMATED)      /* plain: A0, the module's name, 0; the splitter */ \
    ENTRY(0x1000A2, 1, CHOSEN)         /* -> 0x100120 */ \
    BLOCK(0x1000A6, 3, ESTIMATED)      /* vector: D0 = 1, A0 = the last long, A4 = the one before */ \
    ENTRY(0x1000B0, 3, CHOSEN)         /* A0 - 4, v; zero -> 0x1000C6 */ \
    BLOCK(0x1000B6, 5, ESTIMATED)      /* the address, the byte before it cleared, D2 + 1; -> 0x1000B0 */ \
    BLOCK(0x1000C6, 2, ESTIMATED)      /* second zero -> 0x1000D2 */ \
    BLOCK(0x1000CA, 3, ESTIMATED)      /* environment pointer, D2 = 0; -> 0x1000B0 */ \
    BLOCK(0x1000D2, 2, ESTIMATED)      /* arguments counted -> 0x1000DC */ \
    BLOCK(0x1000D6, 2, ESTIMATED)      /* the word before not 0 -> 0x1000E4 */ \
    BLOCK(0x1000DC, 3, ESTIMATED)      /* the first argument at A5, A2, D2 + 1; -> 0x1000EA */ \
    BLOCK(0x1000E4, 3, ESTIMATED)      /* no arguments: the byte before cleared, A2, A0 + 4 */ \
    BLOCK(0x1000EA, 3, ESTIMATED)      /* D2 + 1; no environment string -> 0x10010A */ \
    ENTRY(0x1000F0, 2, CHOSEN)         /* past the last string's NUL -> 0x1000F0 */ \
    BLOCK(0x1000F4, 2, ESTIMATED)      /* not below A2 -> 0x100114 */ \
    BLOCK(0x1000F8, 2, ESTIMATED)      /* no marker -> 0x100114 */ \
    BLOCK(0x1000FE, 3, ESTIMATED)      /* the name behind the marker; -> 0x100118 */ \
    BLOCK(0x10010A, 2, ESTIMATED)      /* no marker at the third byte -> 0x100114 */ \
    BLOCK(0x100110, 2, ESTIMATED)      /* the name at the area's offset; -> 0x100118 */ \
    BLOCK(0x100114, 2, ESTIMATED)      /* the module's own name */ \
    BLOCK(0x100118, 5, ESTIMATED)      /* argv[0], push argv, the byte before cleared, push argc */ \
    BLOCK(0x100120, 1, ESTIMATED)      /* stdio initialisation */ \
    ENTRY(0x100126, 1, CHOSEN)         /* carry set -> the error-line path */ \
    BLOCK(0x10012A, 1, ESTIMATED)      /* the stack words and check */ \
    ENTRY(0x10012E, 5, CHOSEN)         /* argc, argv, A5 = 0, the environment; main */ \
    ENTRY(0x100148, 2, ESTIMATED)      /* D0 = 0; exit */
GUEST_FUNCTION(func_100052, FUNC_100052_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_100052_BLOCKS);
AT(0x100052)
    mem_write32(A6 + DATA_MEMORY_SIZE, D6);
    mem_write32(A6 + DATA_MEMORY_SIZE_NOW, D6);
    mem_write16(A6 + DATA_INHERITED_PATHS, D3);
    btst(mem_read8(A3 + MODULE_ATTRIBUTES), 5);
    if (cc_eq()) GOTO(0x100072);
AT(0x100066)
    mem_write32(A6 + DATA_START_A4, test_l(A4));
    if (cc_ne()) GOTO(0x100072);
AT(0x10006C)
    mem_write32(A6 + DATA_START_A4, mem_read32(0));
AT(0x100072)
    test_l(D5);
    if (cc_eq()) GOTO(0x100090);
AT(0x100076)
    btst(D5, 0);
    if (cc_ne()) GOTO(0x10008A);
AT(0x10007C)
    test_w(mem_read16(A5 + D5 - 2));
    if (cc_eq()) GOTO(0x1000A6);
AT(0x10008A)
    mem_write8(A5 + D5 - 1, 0);
AT(0x100090)
    A0 = A5;
    A3 += mem_read32(A3 + MODULE_NAME_OFFSET);
    push32(0);
    push32(A3);
    D2 = 1;
    CALL(func_11e6da, 0x1000A2);
AT(0x1000A2)
    GOTO(0x100120);
AT(0x1000A6)
    D0 = 1;
    A0 = A5 + D5 - 4;
    A4 = A5 + D5 - 8;
AT(0x1000B0)
    A0 -= 4;
    D1 = test_l(mem_read32(A0));
    if (cc_eq()) GOTO(0x1000C6);
AT(0x1000B6)
    D1 += A5;
    mem_write8(D1 - 1, 0);
    mem_write32(A0, D1);
    D2 += 1;
    LOOP(0x1000B0);
AT(0x1000C6)
    D0 = sub_l(D0, 1);
    if (cc_mi()) GOTO(0x1000D2);
AT(0x1000CA)
    mem_write32(A6 + DATA_ENVIRON, A0 + 4);
    D2 = 0;
    LOOP(0x1000B0);
AT(0x1000D2)
    test_l(D2);
    if (cc_ne()) GOTO(0x1000DC);
AT(0x1000D6)
    test_w(mem_read16(A0 - 2));
    if (cc_ne()) GOTO(0x1000E4);
AT(0x1000DC)
    mem_write32(A0, A5);
    A2 = A0;
    D2 += 1;
    GOTO(0x1000EA);
AT(0x1000E4)
    mem_write8(A0 - 1, 0);
    A2 = A0;
    A0 += 4;
AT(0x1000EA)
    D2 += 1;
    A1 = test_l(mem_read32(A4));
    if (cc_eq()) GOTO(0x10010A);
AT(0x1000F0)
    test_b(mem_read8(postinc(A1, 1)));
    if (cc_ne()) LOOP(0x1000F0);
AT(0x1000F4)
    cmp_l(A1, A2);
    if (cc_cc()) GOTO(0x100114);
AT(0x1000F8)
    cmp_b(mem_read8(A1), VECTOR_MARKER);
    if (cc_ne()) GOTO(0x100114);
AT(0x1000FE)
    A1 = A5 + mem_read32(A1 + 2);
    GOTO(0x100118);
AT(0x10010A)
    cmp_b(mem_read8(A5 + 2), VECTOR_MARKER);
    if (cc_ne()) GOTO(0x100114);
AT(0x100110)
    A1 = A5 + mem_read32(A5 + 4);
    GOTO(0x100118);
AT(0x100114)
    A1 = A3 + mem_read32(A3 + MODULE_NAME_OFFSET);
AT(0x100118)
    A0 -= 4;
    mem_write32(A0, A1);
    push32(A0);
    mem_write8(A0 - 1, 0);
    push32(D2);
AT(0x100120)
    CALL(func_11dd2e, 0x100126);
AT(0x100126)
    if (cc_cs()) JUMP_AT(func_100242, 0x10024C);
AT(0x10012A)
    CALL(func_100154, 0x10012E);
AT(0x10012E)
    D0 = pop32();
    D1 = pop32();
    A5 = 0;
    push32(mem_read32(A6 + DATA_ENVIRON));
    CALL(func_100292, 0x100148);
AT(0x100148)
    D0 = 0;
    CALL_LAST(func_11f0f8, 0x100150);
}

// The stack words: the data break (the end of the static part), the stack
// base and the low-water mark; then the stack check for the start-up's own
// room, whose RTS returns to the start-up.
#define FUNC_100154_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x100154, 5, ESTIMATED)      /* break, base, mark; D0 = -252; on into the stack check */
GUEST_FUNCTION(func_100154, FUNC_100154_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_100154_BLOCKS);
AT(0x100154)
    mem_write32(A6 + DATA_BREAK, A6 + (DATA_STATIC_SIZE - DATA_A6_BIAS));
    mem_write32(A6 + DATA_STACK_BASE, A7);
    mem_write32(A6 + DATA_STACK_LOW, A7);
    D0 = static_cast<u32>(-static_cast<s32>(STACK_CHECK_START));
    JUMP(func_10016e);
}

// The stack check: D0 = minus the room the caller needs; D0 := A7 + D0.
// At or above the low-water mark: nothing to do. At or above the data break:
// the new mark. Below it the stack would run into the static part: a line
// on path 2 and _exit(0x101).
#define FUNC_10016E_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x10016E, 3, ESTIMATED)      /* D0 = A7 + D0; not below the mark -> 0x100196 */ \
    BLOCK(0x100178, 2, ESTIMATED)      /* below the break -> 0x100184 */ \
    BLOCK(0x10017E, 2, ESTIMATED)      /* the new mark, return */ \
    BLOCK(0x100184, 2, ESTIMATED)      /* the overflow line to path 2 */ \
    ENTRY(0x10018A, 2, CHOSEN)         /* _exit(0x101) */ \
    ENTRY(0x100196, 1, CHOSEN)         /* return */
GUEST_FUNCTION(func_10016e, FUNC_10016E_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_10016E_BLOCKS);
AT(0x10016E)
    D0 += A7;
    cmp_l(D0, mem_read32(A6 + DATA_STACK_LOW));
    if (cc_cc()) GOTO(0x100196);
AT(0x100178)
    cmp_l(D0, mem_read32(A6 + DATA_BREAK));
    if (cc_cs()) GOTO(0x100184);
AT(0x10017E)
    mem_write32(A6 + DATA_STACK_LOW, D0);
    RTS();
AT(0x100184)
    A0 = OVERFLOW_LINE;
    CALL(func_10019a, 0x10018A);
AT(0x10018A)
    D0 = STACK_OVERFLOW_STATUS;
    CALL(func_11f10e, 0x100196);
AT(0x100196)
    RTS();
}

// One line to path 2: A0 = the text, at most 100 bytes up to its CR. D1's
// low word is kept (its high half comes back 0).
#define FUNC_10019A_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x10019A, 4, ESTIMATED)      /* push D1.w, D1 = 100, D0 = 2, I$WritLn */ \
    ENTRY(0x1001A4, 2, ESTIMATED)      /* D1.w back, return */
GUEST_FUNCTION(func_10019a, FUNC_10019A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_10019A_BLOCKS);
AT(0x10019A)
    push16(D1);
    D1 = 100;
    D0 = 2;
    TRAP0(I_WRITLN, 0x1001A4);
AT(0x1001A4)
    set_w(D1, pop16());
    RTS();
}

// The deepest stack use so far: stack base - low-water mark.
#define FUNC_1001A8_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x1001A8, 3, ESTIMATED)      /* D0 = base - mark, return */
GUEST_FUNCTION(func_1001a8, FUNC_1001A8_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1001A8_BLOCKS);
AT(0x1001A8)
    D0 = sub_l(mem_read32(A6 + DATA_STACK_BASE), mem_read32(A6 + DATA_STACK_LOW));
    RTS();
}

// The smallest room left so far: low-water mark - data break.
#define FUNC_1001B2_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x1001B2, 3, ESTIMATED)      /* D0 = mark - break, return */
GUEST_FUNCTION(func_1001b2, FUNC_1001B2_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1001B2_BLOCKS);
AT(0x1001B2)
    D0 = sub_l(mem_read32(A6 + DATA_STACK_LOW), mem_read32(A6 + DATA_BREAK));
    RTS();
}

// The uninitialised-trap routine, entered with the kernel's trap frame:
// 0(A7) the caller's A6, 4(A7) the function word, 6(A7) the vector offset
// 0x80 + 4n, 8(A7) the return address behind the TRAP. For TRAP #15 it links
// the handler module and runs the TRAP again (the return address less 4);
// anything else, or a failed link, ends in the error-line path (the routine
// at 0x11F118 returns with the carry set).
#define FUNC_1001BC_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x1001BC, 6, ESTIMATED)      /* save D0-D1/A0-A3, n; not 15 -> 0x1001E0 */ \
    BLOCK(0x1001D0, 3, ESTIMATED)      /* F$TLink of the TRAP #15 module */ \
    ENTRY(0x1001DC, 1, CHOSEN)         /* linked -> 0x1001EA */ \
    BLOCK(0x1001E0, 1, ESTIMATED)      /* call 0x11F118 */ \
    ENTRY(0x1001E6, 1, ESTIMATED)      /* carry set -> the error-line path */ \
    BLOCK(0x1001EA, 4, ESTIMATED)      /* restore, drop 8 bytes, return address - 4, return */
GUEST_FUNCTION(func_1001bc, FUNC_1001BC_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1001BC_BLOCKS);
AT(0x1001BC)
    movem_push_l(A7, reglist("d0-d1/a0-a3"));
    set_w(D0, mem_read16(A7 + 30));
    set_w(D0, sub_w(D0, 0x80));
    set_w(D0, asr_w(D0, 2));
    cmp_w(D0, 15);
    if (cc_ne()) GOTO(0x1001E0);
AT(0x1001D0)
    D1 = 0;
    A0 = TRAP15_MODULE;
    TRAP0(F_TLINK, 0x1001DC);
AT(0x1001DC)
    if (cc_cc()) GOTO(0x1001EA);
AT(0x1001E0)
    CALL(func_11f118, 0x1001E6);
AT(0x1001E6)
    if (cc_cs()) JUMP_AT(func_100242, 0x10024C);
AT(0x1001EA)
    movem_pop_l(A7, reglist("d0-d1/a0-a3"));
    A7 += 8;
    mem_write32(A7, mem_read32(A7) - 4);
    RTS();
}

// func_100236: the separator text at 0x100236 and the TRAP #15 module's name,
// which the decoder read as instructions; it is never executed, so entering
// it is a bad entry.
#define FUNC_100236_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x100236, 1, ESTIMATED)  /* text, not code */
GUEST_FUNCTION(func_100236, FUNC_100236_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_100236_BLOCKS);
AT(0x100236)
    cpu_bad_entry(entry, 0x100236);
}

// D1 := 64 and on into the error-line path, which the start-up and the trap
// routine jump to with A0 = the name that failed: the first error line, then
// separator + name + separator and CR built in the first bytes of the
// GuestFile table, both to path 2, and F$Exit with D1 as it came (the line
// writer keeps its low word).
#define FUNC_100242_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x100242, 1, ESTIMATED)      /* D1 = 64 */ \
    ENTRY(0x10024C, 3, ESTIMATED)      /* push A0, the first error line */ \
    ENTRY(0x100256, 3, CHOSEN)         /* A1 = the table, the separator */ \
    ENTRY(0x100260, 3, CHOSEN)         /* over its NUL: the name */ \
    ENTRY(0x100266, 3, CHOSEN)         /* over its NUL: the separator */ \
    ENTRY(0x10026E, 4, CHOSEN)         /* CR over the NUL; the line */ \
    ENTRY(0x100284, 1, CHOSEN)         /* F$Exit */
GUEST_FUNCTION(func_100242, FUNC_100242_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_100242_BLOCKS);
AT(0x100242)
    D1 = 64;
AT(0x10024C)
    push32(A0);
    A0 = ERROR_LINE;
    CALL(func_10019a, 0x100256);
AT(0x100256)
    A1 = A6 + DATA_FILES;
    A0 = SEPARATOR;
    CALL(func_10028c, 0x100260);
AT(0x100260)
    A1 -= 1;
    A0 = pop32();
    CALL(func_10028c, 0x100266);
AT(0x100266)
    A1 -= 1;
    A0 = SEPARATOR;
    CALL(func_10028c, 0x10026E);
AT(0x10026E)
    mem_write8(A1 - 1, 13);
    A0 = A6 + DATA_FILES;
    CALL(func_10019a, 0x100284);
AT(0x100284)
    TRAP0_LAST(F_EXIT, 0x100288);
}

// A second F$Exit right behind the first; never reached.
#define FUNC_100288_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x100288, 1, ESTIMATED)      /* F$Exit */
GUEST_FUNCTION(func_100288, FUNC_100288_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_100288_BLOCKS);
AT(0x100288)
    TRAP0_LAST(F_EXIT, 0x10028C);
}

// Copy the string at A0 to A1, NUL included; both end past the NUL.
#define FUNC_10028C_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x10028C, 2)                 /* copy a byte; not NUL -> 0x10028C */ \
    BLOCK(0x100290, 1)                 /* return */
GUEST_FUNCTION(func_10028c, FUNC_10028C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_10028C_BLOCKS);
AT(0x10028C)
    {
        const u32 from = postinc(A0, 1), to = postinc(A1, 1);
        mem_write8(to, test_b(mem_read8(from)));
    }
    if (cc_ne()) LOOP(0x10028C);
AT(0x100290)
    RTS();
}

// ---------------------------------------------------------------------------
// The splitter: A0 = the parameter text, D5 = its length, D2 = 1, and under
// the return address the start-up's module name and 0. Each word's address
// is pushed (a quoted word's after its quote); at the end argv (the address
// of the pushed words) and argc are pushed, the words put in text order
// behind the module's name, and the routine goes back by JMP (A5). D3 = the
// quote or the byte read.
// ---------------------------------------------------------------------------

#define FUNC_11E6DA_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11E6DA, 1, ESTIMATED)      /* A5 = the return address */ \
    ENTRY(0x11E6DC, 2, CHOSEN)         /* length used up -> 0x11E72E */ \
    BLOCK(0x11E6E0, 2, ESTIMATED)      /* c; a separator -> 0x11E6DC */ \
    BLOCK(0x11E6EA, 2, ESTIMATED)      /* CR -> 0x11E72E */ \
    BLOCK(0x11E6F0, 2, ESTIMATED)      /* a word: argc + 1; not a quote -> 0x11E70A */ \
    BLOCK(0x11E6FC, 1, ESTIMATED)      /* push A0 */ \
    ENTRY(0x11E6FE, 2, CHOSEN)         /* length used up -> 0x11E72E */ \
    BLOCK(0x11E702, 2, ESTIMATED)      /* not the quote -> 0x11E6FE */ \
    BLOCK(0x11E706, 2, ESTIMATED)      /* closing quote to NUL; -> 0x11E6DC */ \
    BLOCK(0x11E70A, 1, ESTIMATED)      /* push A0 - 1 */ \
    ENTRY(0x11E70E, 2, CHOSEN)         /* length used up -> 0x11E72E */ \
    BLOCK(0x11E712, 2, ESTIMATED)      /* NUL -> 0x11E6DC */ \
    BLOCK(0x11E718, 2, ESTIMATED)      /* not CR or a separator -> 0x11E70E */ \
    BLOCK(0x11E724, 2, ESTIMATED)      /* cleared to NUL; -> 0x11E6DC */ \
    BLOCK(0x11E72E, 4, ESTIMATED)      /* push argv, push argc; one word -> 0x11E74A */ \
    ENTRY(0x11E73A, 2, CHOSEN)         /* A1 = the last word's place, A0 = the first */ \
    ENTRY(0x11E740, 3, CHOSEN)         /* exchange, step in; not met -> 0x11E740 */ \
    BLOCK(0x11E74A, 1, ESTIMATED)      /* JMP (A5) */
GUEST_FUNCTION(func_11e6da, FUNC_11E6DA_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11E6DA_BLOCKS);
AT(0x11E6DA)
    A5 = pop32();
AT(0x11E6DC)
    D5 = sub_l(D5, 1);
    if (cc_mi()) GOTO(0x11E72E);
AT(0x11E6E0)
    D3 = mem_read8(postinc(A0, 1));
    if (is_separator(D3)) LOOP(0x11E6DC);
AT(0x11E6EA)
    cmp_b(D3, 13);
    if (cc_eq()) GOTO(0x11E72E);
AT(0x11E6F0)
    D2 += 1;
    if (D3 != '"' && D3 != '\'') GOTO(0x11E70A);
AT(0x11E6FC)
    push32(A0);
AT(0x11E6FE)
    D5 = sub_l(D5, 1);
    if (cc_mi()) GOTO(0x11E72E);
AT(0x11E702)
    cmp_b(mem_read8(postinc(A0, 1)), D3);
    if (cc_ne()) LOOP(0x11E6FE);
AT(0x11E706)
    mem_write8(A0 - 1, 0);
    LOOP(0x11E6DC);
AT(0x11E70A)
    push32(A0 - 1);
AT(0x11E70E)
    D5 = sub_l(D5, 1);
    if (cc_mi()) GOTO(0x11E72E);
AT(0x11E712)
    D3 = test_b(mem_read8(postinc(A0, 1)));
    if (cc_eq()) LOOP(0x11E6DC);
AT(0x11E718)
    if (D3 != 13 && !is_separator(D3)) LOOP(0x11E70E);
AT(0x11E724)
    mem_write8(A0 - 1, 0);
    LOOP(0x11E6DC);
AT(0x11E72E)
    D3 = A7;
    push32(D3);
    push32(D2);
    cmp_l(D2, 1);
    if (cc_le()) GOTO(0x11E74A);
AT(0x11E73A)
    A0 = D3;
    A1 = D3 + 4 * (D2 - 1);
AT(0x11E740)
    {
        const u32 first = mem_read32(A0);
        mem_write32(postinc(A0, 4), mem_read32(A1));
        mem_write32(A1, first);
    }
    A1 -= 4;
    cmp_l(A0, A1);
    if (cc_cs()) LOOP(0x11E740);
AT(0x11E74A)
    return A5;
}
