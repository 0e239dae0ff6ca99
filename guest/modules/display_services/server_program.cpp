// The display server program inside CMDS/cdi_bp (0xF10D8-0xF1475): an OS-9
// C program whose main routine links the TRAP #5 display service module,
// links its event (function 2) and stays in the serve loop (function 4)
// until the game's quit request; with its own copy of the C start-up
// (parameters, standard streams, stack words and check) and the few library
// routines the start-up, the error paths and the exit use.
//
// The program has its own data area (server_data_area.h in this folder);
// the module texts are read in place. Register A3 holds the module address
// from the process start until main is called.
#include "guest/modules/display_services/server_data_area.h"

constexpr u32 MODULE_NAME_OFFSET = 0x0C;  // u32 of the module header
constexpr u32 MODULE_ATTRIBUTES = 0x14;   // u8: bit 5 = keep A4 at start
constexpr u32 STACK_NEEDED = 252;
constexpr u32 EXIT_STATUS_ERROR = 64;
constexpr u8 PROGRAM_NAME_MARKER = 0xFC;

static inline u32 module_name() { return A3 + mem_read32(A3 + MODULE_NAME_OFFSET); }

// func_0f10d8: the program entry (OS-9 start registers: A3 the module, A5 =
// A7 the parameters of D5 bytes, A6 the data area + 0x8000, D3 the paths,
// D6 the memory size). The parameters become the argument count and vector
// (left on the stack, count on top) and the environment (data 0x3A2):
// - none (D5 = 0), or text (odd size, or a last word not 0): the text's
//   last byte becomes NUL and the splitter func_0f13c8 makes the vector,
//   the module's name first;
// - packed vectors (ending with a zero word): reading back from the end, the
//   environment's offsets up to a zero long, then the arguments' up to a
//   zero long, each made an address (+ A5) with the byte before its string
//   set to 0; the zero long before the arguments becomes entry 0: the
//   program name marked by 0xFC and its offset, or else the module's name.
// Then the streams, the stack words, main (D0 count, D1 vector, the
// environment on the stack, A5 = 0) and the exit with status 0.
#define FUNC_0F10D8_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F10D8, 5, ESTIMATED)  /* D6 to data 0x10 and 0x14, D3.w to 0x18; attribute bit 5 clear -> 0xF10F8 */ \
    BLOCK(0x0F10EC, 2, CHOSEN)     /* D0 = A4; not 0 -> 0xF10F4 */ \
    BLOCK(0x0F10F0, 1, CHOSEN)     /* D0 = the long at 0 */ \
    BLOCK(0x0F10F4, 1, CHOSEN)     /* data 0x1A = D0 */ \
    BLOCK(0x0F10F8, 2, CHOSEN)     /* no parameters -> 0xF117A */ \
    BLOCK(0x0F10FC, 2, CHOSEN)     /* odd size -> 0xF1176 */ \
    BLOCK(0x0F1102, 2, CHOSEN)     /* last word not 0 -> 0xF1176 */ \
    BLOCK(0x0F1108, 1, CHOSEN)     /* A0 = the last long */ \
    ENTRY(0x0F110C, 2, CHOSEN)     /* D0 = the long before A0; 0 -> 0xF111C */ \
    BLOCK(0x0F1110, 5, CHOSEN)     /* environment entry: + A5, byte before = 0; -> 0xF110C */ \
    BLOCK(0x0F111C, 3, CHOSEN)     /* data 0x3A2 = A0 + 4; D1 = 0 */ \
    ENTRY(0x0F1124, 2, CHOSEN)     /* D0 = the long before A0; 0 -> 0xF1136 */ \
    BLOCK(0x0F1128, 6, CHOSEN)     /* argument: + A5, byte before = 0, D1 + 1; -> 0xF1124 */ \
    BLOCK(0x0F1136, 2, CHOSEN)     /* last environment entry set -> 0xF1142 */ \
    BLOCK(0x0F113C, 2, CHOSEN)     /* A1 = area + 2; -> 0xF1148 */ \
    BLOCK(0x0F1142, 1, CHOSEN)     /* A1 = that entry */ \
    ENTRY(0x0F1144, 2, CHOSEN)     /* past its NUL: byte not 0 -> 0xF1144 */ \
    BLOCK(0x0F1148, 2, CHOSEN)     /* no marker -> 0xF1158 */ \
    BLOCK(0x0F114E, 3, CHOSEN)     /* D0 = A5 + the offset behind it; -> 0xF115C */ \
    BLOCK(0x0F1158, 2, CHOSEN)     /* D0 = the module's name */ \
    BLOCK(0x0F115C, 5, CHOSEN)     /* entry 0 = D0, D1 + 1; push vector and count; -> 0xF1188 */ \
    BLOCK(0x0F1176, 1, CHOSEN)     /* the text's last byte = NUL */ \
    BLOCK(0x0F117A, 4, CHOSEN)     /* A0 = text, A1 = module name: call 0xF13C8 */ \
    ENTRY(0x0F1184, 2, CHOSEN)     /* push vector and count */ \
    BLOCK(0x0F1188, 1, CHOSEN)     /* standard streams: call 0xF139A */ \
    ENTRY(0x0F118C, 1, CHOSEN)     /* carry clear -> 0xF119C */ \
    BLOCK(0x0F118E, 3, CHOSEN)     /* error path: A1 = message, A0 = module name; -> 0xF12D2 */ \
    BLOCK(0x0F119C, 1, CHOSEN)     /* stack words and check: call 0xF11DA */ \
    ENTRY(0x0F11A0, 5, CHOSEN)     /* environment pushed, D0 = count, D1 = vector, A5 = 0: call 0xF1318 */ \
    ENTRY(0x0F11B2, 2, CHOSEN)     /* D0 = 0: call 0xF144C */
GUEST_FUNCTION(func_0f10d8, FUNC_0F10D8_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F10D8_BLOCKS);
AT(0x0F10D8)
    mem_write32(A6 + SERVER_MEMORY_SIZE, D6);
    mem_write32(A6 + SERVER_MEMORY_SIZE_NOW, D6);
    mem_write16(A6 + SERVER_INHERITED_PATHS, D3);
    btst(mem_read8(A3 + MODULE_ATTRIBUTES), 5);
    if (cc_eq()) GOTO(0x0F10F8);
AT(0x0F10EC)
    D0 = test_l(A4);
    if (cc_ne()) GOTO(0x0F10F4);
AT(0x0F10F0)
    D0 = mem_read32(0);
AT(0x0F10F4)
    mem_write32(A6 + SERVER_START_A4, D0);
AT(0x0F10F8)
    D0 = test_l(D5);
    if (cc_eq()) GOTO(0x0F117A);
AT(0x0F10FC)
    btst(D5, 0);
    if (cc_ne()) GOTO(0x0F1176);
AT(0x0F1102)
    test_w(mem_read16(A5 + D5 - 2));
    if (cc_ne()) GOTO(0x0F1176);
AT(0x0F1108)
    A0 = A5 + D5 - 4;
AT(0x0F110C)
    D0 = test_l(mem_read32(predec(A0, 4)));
    if (cc_eq()) GOTO(0x0F111C);
AT(0x0F1110)
    D0 += A5;
    mem_write32(A0, D0);
    A1 = D0;
    mem_write8(A1 - 1, 0);
    LOOP(0x0F110C);
AT(0x0F111C)
    A1 = A0 + 4;
    mem_write32(A6 + SERVER_ENVIRON, A1);
    D1 = 0;
AT(0x0F1124)
    D0 = test_l(mem_read32(predec(A0, 4)));
    if (cc_eq()) GOTO(0x0F1136);
AT(0x0F1128)
    D0 += A5;
    mem_write32(A0, D0);
    A1 = D0;
    mem_write8(A1 - 1, 0);
    D1 += 1;
    LOOP(0x0F1124);
AT(0x0F1136)
    D0 = test_l(mem_read32(A5 + D5 - 8));
    if (cc_ne()) GOTO(0x0F1142);
AT(0x0F113C)
    A1 = A5 + 2;
    GOTO(0x0F1148);
AT(0x0F1142)
    A1 = D0;
AT(0x0F1144)
    test_b(mem_read8(postinc(A1, 1)));
    if (cc_ne()) LOOP(0x0F1144);
AT(0x0F1148)
    cmp_b(mem_read8(A1), PROGRAM_NAME_MARKER);
    if (cc_ne()) GOTO(0x0F1158);
AT(0x0F114E)
    D0 = mem_read32(A1 + 1) + A5;
    GOTO(0x0F115C);
AT(0x0F1158)
    D0 = module_name();
AT(0x0F115C)
    mem_write32(A0, D0);
    D1 += 1;
    push32(A0);
    push32(D1);
    GOTO(0x0F1188);
AT(0x0F1176)
    mem_write8(A5 + D5 - 1, 0);
AT(0x0F117A)
    A0 = A5;
    A1 = module_name();
    CALL(func_0f13c8, 0x0F1184);
AT(0x0F1184)
    push32(D1);
    push32(D0);
AT(0x0F1188)
    CALL(func_0f139a, 0x0F118C);
AT(0x0F118C)
    if (cc_cc()) GOTO(0x0F119C);
AT(0x0F118E)
    A1 = SERVER_ERROR_MESSAGE;
    A0 = module_name();
    JUMP_AT(func_0f12c8, 0x0F12D2);
AT(0x0F119C)
    CALL(func_0f11da, 0x0F11A0);
AT(0x0F11A0)
    push32(mem_read32(A6 + SERVER_ENVIRON));
    D0 = mem_read32(A7 + 4);
    D1 = mem_read32(A7 + 8);
    A5 = 0;
    CALL(func_0f1318, 0x0F11B2);
AT(0x0F11B2)
    D0 = 0;
    CALL_LAST(func_0f144c, 0x0F11B6);
}

// func_0f11da: the stack words and the check for 252 bytes. Data 0x04 = the
// end of the variables, data 0x00 and 0x08 = SP; D0 = SP - 252 below the
// mark and below the end of the variables: the stack message on path 2 and
// F$Exit with D1 = D0; below the mark only: the mark = D0.
#define FUNC_0F11DA_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F11DA, 8, ESTIMATED)  /* stack words; D0 = SP - 252; not below the mark -> 0xF120E */ \
    BLOCK(0x0F11F8, 2, CHOSEN)     /* not below the variables' end -> 0xF120A */ \
    BLOCK(0x0F11FE, 2, CHOSEN)     /* the message: call 0xF1220 */ \
    ENTRY(0x0F1204, 2, CHOSEN)     /* D1 = D0; F$Exit */ \
    BLOCK(0x0F120A, 1, CHOSEN)     /* mark = D0 */ \
    BLOCK(0x0F120E, 1, CHOSEN)     /* return */
GUEST_FUNCTION(func_0f11da, FUNC_0F11DA_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F11DA_BLOCKS);
AT(0x0F11DA)
    A0 = A6 - 0x7C5A;
    mem_write32(A6 + SERVER_VARIABLES_END, A0);
    mem_write32(A6 + SERVER_STACK_BASE, A7);
    mem_write32(A6 + SERVER_STACK_LOW, A7);
    D0 = sub_l(A7, STACK_NEEDED);
    cmp_l(D0, mem_read32(A6 + SERVER_STACK_LOW));
    if (cc_cc()) GOTO(0x0F120E);
AT(0x0F11F8)
    cmp_l(D0, mem_read32(A6 + SERVER_VARIABLES_END));
    if (cc_cc()) GOTO(0x0F120A);
AT(0x0F11FE)
    A0 = SERVER_STACK_MESSAGE;
    CALL(func_0f1220, 0x0F1204);
AT(0x0F1204)
    D1 = test_l(D0);
    TRAP0_LAST(0x06, 0x0F120A);  // F$Exit
AT(0x0F120A)
    mem_write32(A6 + SERVER_STACK_LOW, test_l(D0));
AT(0x0F120E)
    RTS();
}

// func_0f1220: the text at A0 to path 2 with I$WritLn, at most 100 bytes;
// D1.w kept.
#define FUNC_0F1220_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F1220, 4, ESTIMATED)  /* save D1.w; D0 = 2, D1 = 100; I$WritLn */ \
    ENTRY(0x0F122A, 2, ESTIMATED)  /* restore D1.w, return */
GUEST_FUNCTION(func_0f1220, FUNC_0F1220_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F1220_BLOCKS);
AT(0x0F1220)
    push16(D1);
    D0 = 2;
    D1 = test_l(100);
    TRAP0(0x8C, 0x0F122A);
AT(0x0F122A)
    set_w(D1, test_w(pop16()));
    RTS();
}

// func_0f122e: D0 = the stack depth reached (data 0x00 - data 0x08).
#define FUNC_0F122E_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F122E, 3, ESTIMATED)  /* D0 = base - mark, return */
GUEST_FUNCTION(func_0f122e, FUNC_0F122E_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F122E_BLOCKS);
AT(0x0F122E)
    D0 = sub_l(mem_read32(A6 + SERVER_STACK_BASE), mem_read32(A6 + SERVER_STACK_LOW));
    RTS();
}

// func_0f1238: D0 = the smallest stack room left (data 0x08 - data 0x04).
#define FUNC_0F1238_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F1238, 3, ESTIMATED)  /* D0 = mark - end of the variables, return */
GUEST_FUNCTION(func_0f1238, FUNC_0F1238_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F1238_BLOCKS);
AT(0x0F1238)
    D0 = sub_l(mem_read32(A6 + SERVER_STACK_LOW), mem_read32(A6 + SERVER_VARIABLES_END));
    RTS();
}

// func_0f1242: the default trap routine (no code installs it), entered with
// a trap handler's frame. Trap 15 links the trap library named at 0xF12C3
// and returns 4 bytes before the return PC, so the trap runs again; any
// other trap, or a failed link, takes the error path with that name.
#define FUNC_0F1242_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F1242, 7, ESTIMATED)  /* save D0-D1/A0-A1; D0 = (vector - 0x80) / 4; not 15 -> 0xF1272 */ \
    BLOCK(0x0F1258, 3, CHOSEN)     /* A0 = library name, D1 = 0; F$TLink */ \
    ENTRY(0x0F1262, 1, CHOSEN)     /* failed -> 0xF1272 */ \
    BLOCK(0x0F1264, 5, CHOSEN)     /* return PC - 4; restore, A6, drop code and vector, return */ \
    BLOCK(0x0F1272, 2, CHOSEN)     /* A0 = library name; -> 0xF12C8 */
GUEST_FUNCTION(func_0f1242, FUNC_0F1242_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F1242_BLOCKS);
AT(0x0F1242)
    movem_push_l(A7, reglist("d0-d1/a0-a1"));
    D0 = 0;
    set_w(D0, mem_read16(A7 + 22));
    set_w(D0, sub_w(D0, 0x80));
    set_w(D0, lsr_w(D0, 2));
    cmp_w(D0, 15);
    if (cc_ne()) GOTO(0x0F1272);
AT(0x0F1258)
    A0 = SERVER_TRAP_LIBRARY_NAME;
    D1 = 0;
    TRAP0(0x21, 0x0F1262);  // F$TLink
AT(0x0F1262)
    if (cc_cs()) GOTO(0x0F1272);
AT(0x0F1264)
    mem_write32(A7 + 24, mem_read32(A7 + 24) - 4);
    movem_pop_l(A7, reglist("d0-d1/a0-a1"));
    A6 = pop32();
    A7 += 4;
    RTS();
AT(0x0F1272)
    A0 = SERVER_TRAP_LIBRARY_NAME;
    JUMP(func_0f12c8);
}

// func_0f12bc: the error path's quote text, which the decoder read as
// instructions; never executed, so entering it is a bad entry.
#define FUNC_0F12BC_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F12BC, 1, ESTIMATED)  /* text, not code */
GUEST_FUNCTION(func_0f12bc, FUNC_0F12BC_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F12BC_BLOCKS);
AT(0x0F12BC)
    cpu_bad_entry(entry, 0x0F12BC);
}

// func_0f12c8: the error path. A1 = the first message, D1 = 64 (the start-up
// enters at 0xF12D2 with its own D1 and A1); A0 = a name. The message goes to
// path 2, then quote, name, quote and a CR built in the first stream record's
// area; then into F$Exit (func_0f130e) with the status in D1.
#define FUNC_0F12C8_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F12C8, 2, ESTIMATED)  /* A1 = the message at 0xF1296; D1 = 64 */ \
    ENTRY(0x0F12D2, 3)             /* save D1/A0; A0 = A1: call 0xF1220 */ \
    ENTRY(0x0F12DC, 3, CHOSEN)     /* A1 = stream area, A0 = quote: call 0xF1312 */ \
    ENTRY(0x0F12E8, 3, CHOSEN)     /* back over the NUL, A0 = name: call 0xF1312 */ \
    ENTRY(0x0F12F2, 3, CHOSEN)     /* back over the NUL, A0 = quote: call 0xF1312 */ \
    ENTRY(0x0F12FC, 3, CHOSEN)     /* CR over the NUL; A0 = stream area: call 0xF1220 */ \
    ENTRY(0x0F130A, 1, CHOSEN)     /* restore D1/A0 */
GUEST_FUNCTION(func_0f12c8, FUNC_0F12C8_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F12C8_BLOCKS);
AT(0x0F12C8)
    A1 = SERVER_ERROR_MESSAGE;
    D1 = test_l(EXIT_STATUS_ERROR);
AT(0x0F12D2)
    movem_push_l(A7, reglist("d1/a0"));
    A0 = A1;
    CALL(func_0f1220, 0x0F12DC);
AT(0x0F12DC)
    A1 = A6 + SERVER_STREAMS;
    A0 = SERVER_ERROR_QUOTE;
    CALL(func_0f1312, 0x0F12E8);
AT(0x0F12E8)
    A1 -= 1;
    A0 = mem_read32(A7 + 4);
    CALL(func_0f1312, 0x0F12F2);
AT(0x0F12F2)
    A1 -= 1;
    A0 = SERVER_ERROR_QUOTE;
    CALL(func_0f1312, 0x0F12FC);
AT(0x0F12FC)
    mem_write8(A1 - 1, 0x0D);
    A0 = A6 + SERVER_STREAMS;
    CALL(func_0f1220, 0x0F130A);
AT(0x0F130A)
    movem_pop_l(A7, reglist("d1/a0"));
    return 0x0F130E;
}

// func_0f130e: F$Exit with the status in D1.
#define FUNC_0F130E_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F130E, 1, ESTIMATED)  /* F$Exit */
GUEST_FUNCTION(func_0f130e, FUNC_0F130E_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F130E_BLOCKS);
AT(0x0F130E)
    TRAP0_LAST(0x06, 0x0F1312);
}

// func_0f1312: copy from A0 to A1 up to and including the NUL (both left
// behind it).
#define FUNC_0F1312_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F1312, 2, ESTIMATED)  /* copy a byte; not NUL -> 0xF1312 */ \
    BLOCK(0x0F1316, 1, ESTIMATED)  /* return */
GUEST_FUNCTION(func_0f1312, FUNC_0F1312_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F1312_BLOCKS);
AT(0x0F1312)
    {
        const u32 byte = mem_read8(postinc(A0, 1));
        mem_write8(postinc(A1, 1), test_b(byte));
    }
    if (cc_ne()) LOOP(0x0F1312);
AT(0x0F1316)
    RTS();
}

// func_0f1318: main. Links the display service module to trap 5 (exit -1
// when that fails), links its event (function 2) and serves until the quit
// request (function 4); D0 = that binding's result. The arguments are not read.
#define FUNC_0F1318_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F1318, 5, ESTIMATED)  /* frame, save D0-D1/A0; D0 = module name: call 0xF1342 */ \
    ENTRY(0x0F1328, 2, ESTIMATED)  /* not -1 -> 0xF1334 */ \
    BLOCK(0x0F1330, 2, ESTIMATED)  /* exit(-1): call 0xF144C */ \
    ENTRY(0x0F1334, 1, ESTIMATED)  /* function 2: call 0xF136A */ \
    ENTRY(0x0F1336, 1, ESTIMATED)  /* function 4: call 0xF1380 */ \
    ENTRY(0x0F1338, 3, ESTIMATED)  /* restore A0, unlink, return */
GUEST_FUNCTION(func_0f1318, FUNC_0F1318_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F1318_BLOCKS);
AT(0x0F1318)
    link(A5, 0);
    movem_push_l(A7, reglist("d0-d1/a0"));
    A0 = SERVER_TRAP_MODULE_NAME;
    D0 = A0;
    CALL(func_0f1342, 0x0F1328);
AT(0x0F1328)
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_ne()) GOTO(0x0F1334);
AT(0x0F1330)
    D0 = 0xFFFFFFFF;
    CALL(func_0f144c, 0x0F1334);
AT(0x0F1334)
    CALL(func_0f136a, 0x0F1336);
AT(0x0F1336)
    CALL(func_0f1380, 0x0F1338);
AT(0x0F1338)
    A0 = mem_read32(A5 - 4);
    unlk(A5);
    RTS();
}

// func_0f1342: link trap 5 to the module named by D0 (F$TLink, no extra
// memory). 0, or -1 with errno = D1. A0-A2 kept.
#define FUNC_0F1342_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F1342, 5, ESTIMATED)  /* save A0-A2; A0 = name, D0 = 5, D1 = 0; F$TLink */ \
    ENTRY(0x0F1350, 1, ESTIMATED)  /* failed -> 0xF135A */ \
    BLOCK(0x0F1352, 1, ESTIMATED)  /* D0 = 0 */ \
    ENTRY(0x0F1354, 2, ESTIMATED)  /* restore A0-A2, return */ \
    BLOCK(0x0F135A, 3, ESTIMATED)  /* errno = D1, D0 = -1; -> 0xF1354 */
GUEST_FUNCTION(func_0f1342, FUNC_0F1342_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F1342_BLOCKS);
AT(0x0F1342)
    movem_push_l(A7, reglist("a0-a2"));
    A0 = D0;
    D0 = 5;
    D1 = test_l(0);
    TRAP0(0x21, 0x0F1350);  // F$TLink
AT(0x0F1350)
    if (cc_cs()) GOTO(0x0F135A);
AT(0x0F1352)
    D0 = test_l(0);
AT(0x0F1354)
    movem_pop_l(A7, reglist("a0-a2"));
    RTS();
AT(0x0F135A)
    mem_write32(A6 + SERVER_ERRNO, test_l(D1));
    D0 = test_l(0xFFFFFFFF);
    LOOP(0x0F1354);
}

// func_0f136a: TRAP #5 function 2 (link the service event). 0, or -1 with
// errno = D1 through the tail at 0xF1374, which func_0f1380 shares.
#define FUNC_0F136A_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F136A, 1, ESTIMATED)  /* TRAP #5 function 2 */ \
    ENTRY(0x0F136E, 1, ESTIMATED)  /* failed -> 0xF1374 */ \
    BLOCK(0x0F1370, 2, ESTIMATED)  /* D0 = 0, return */ \
    ENTRY(0x0F1374, 3)             /* errno = D1, D0 = -1, return */
GUEST_FUNCTION(func_0f136a, FUNC_0F136A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F136A_BLOCKS);
AT(0x0F136A)
    TRAPN(5, 2, 0x0F136E);
AT(0x0F136E)
    if (cc_cs()) GOTO(0x0F1374);
AT(0x0F1370)
    D0 = test_l(0);
    RTS();
AT(0x0F1374)
    mem_write32(A6 + SERVER_ERRNO, D1);
    D0 = test_l(0xFFFFFFFF);
    RTS();
}

// func_0f1380: TRAP #5 function 4 (serve until the quit request). 0, or the
// shared tail at 0xF1374.
#define FUNC_0F1380_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F1380, 1, ESTIMATED)  /* TRAP #5 function 4 */ \
    ENTRY(0x0F1384, 1, ESTIMATED)  /* failed -> 0xF1374 */ \
    BLOCK(0x0F1386, 2, ESTIMATED)  /* D0 = 0, return */
GUEST_FUNCTION(func_0f1380, FUNC_0F1380_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F1380_BLOCKS);
AT(0x0F1380)
    TRAPN(5, 4, 0x0F1384);
AT(0x0F1384)
    if (cc_cs()) LOOP_OUT(0x0F1374);
AT(0x0F1386)
    D0 = test_l(0);
    RTS();
}

// func_0f139a: the standard streams: 0 flags 0x41 path 0, 1 and 2 flags 0x02
// paths 1 and 2; C clear.
#define FUNC_0F139A_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F139A, 8, ESTIMATED)  /* the three records' flag and path words, return */
GUEST_FUNCTION(func_0f139a, FUNC_0F139A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F139A_BLOCKS);
AT(0x0F139A)
    A0 = A6 + SERVER_STREAMS;
    mem_write16(A0 + SERVER_STREAM_FLAGS, 0x41);
    mem_write16(A0 + SERVER_STREAM_PATH, 0);
    mem_write16(A0 + SERVER_STREAM_SIZE + SERVER_STREAM_FLAGS, 0x02);
    mem_write16(A0 + SERVER_STREAM_SIZE + SERVER_STREAM_PATH, 1);
    mem_write16(A0 + 2 * SERVER_STREAM_SIZE + SERVER_STREAM_FLAGS, 0x02);
    mem_write16(A0 + 2 * SERVER_STREAM_SIZE + SERVER_STREAM_PATH, test_w(2));
    RTS();
}

// func_0f13c8: the argument splitter. A0 = the NUL-ended text, A1 = the
// program name. Words are separated by CR, space, tab or comma; a double or
// single quote opens a word that runs to the same quote (separators kept).
// Separators and quotes become NUL in place; then the vector {name, words...,
// 0} is pushed below the popped return address, and the splitter returns
// through it with D0 = the count and D1 = the vector.
// D1 = the open quote (0 = none), A2 = the return address, A4 = the text.
#define FUNC_0F13C8_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F13C8, 3, ESTIMATED)  /* A2 = return address, A4 = text, D1 = 0 */ \
    ENTRY(0x0F13CE, 2, CHOSEN)     /* D0 = byte; NUL -> 0xF1410 */ \
    BLOCK(0x0F13D2, 2, CHOSEN)     /* no open quote -> 0xF13E2 */ \
    BLOCK(0x0F13D6, 2, CHOSEN)     /* not the closing quote -> 0xF140C */ \
    BLOCK(0x0F13DA, 3, CHOSEN)     /* NUL over it, quote closed; -> 0xF140C */ \
    BLOCK(0x0F13E2, 2, CHOSEN)     /* double quote -> 0xF13EE */ \
    BLOCK(0x0F13E8, 2, CHOSEN)     /* not a single quote -> 0xF13F4 */ \
    BLOCK(0x0F13EE, 3, CHOSEN)     /* quote opened, NUL over it; -> 0xF140C */ \
    BLOCK(0x0F13F4, 2, CHOSEN)     /* CR -> 0xF1408 */ \
    BLOCK(0x0F13FA, 2, CHOSEN)     /* space -> 0xF1408 */ \
    BLOCK(0x0F13FE, 2, CHOSEN)     /* tab -> 0xF1408 */ \
    BLOCK(0x0F1402, 2, CHOSEN)     /* not a comma -> 0xF140C */ \
    BLOCK(0x0F1408, 1, CHOSEN)     /* NUL over it */ \
    BLOCK(0x0F140C, 2, CHOSEN)     /* next byte; -> 0xF13CE */ \
    BLOCK(0x0F1410, 3, CHOSEN)     /* push 0; D0 = 0 */ \
    ENTRY(0x0F1416, 2, CHOSEN)     /* A0 at the text -> 0xF143A */ \
    BLOCK(0x0F141A, 3, CHOSEN)     /* back one byte; NUL -> 0xF1416 */ \
    BLOCK(0x0F1420, 2, CHOSEN)     /* at the text -> 0xF142E */ \
    BLOCK(0x0F1426, 2, CHOSEN)     /* byte before not NUL -> 0xF1416 */ \
    BLOCK(0x0F142E, 3, CHOSEN)     /* push A0, D0 + 1; -> 0xF1416 */ \
    BLOCK(0x0F143A, 5, CHOSEN)     /* push the name, D0 + 1, D1 = SP; return through A2 */
GUEST_FUNCTION(func_0f13c8, FUNC_0F13C8_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F13C8_BLOCKS);
AT(0x0F13C8)
    A2 = pop32();
    A4 = A0;
    D1 = 0;
AT(0x0F13CE)
    set_b(D0, test_b(mem_read8(A0)));
    if (cc_eq()) GOTO(0x0F1410);
AT(0x0F13D2)
    test_b(D1);
    if (cc_eq()) GOTO(0x0F13E2);
AT(0x0F13D6)
    cmp_b(D0, D1);
    if (cc_ne()) GOTO(0x0F140C);
AT(0x0F13DA)
    mem_write8(A0, 0);
    D1 = 0;
    GOTO(0x0F140C);
AT(0x0F13E2)
    cmp_b(D0, '"');
    if (cc_eq()) GOTO(0x0F13EE);
AT(0x0F13E8)
    cmp_b(D0, '\'');
    if (cc_ne()) GOTO(0x0F13F4);
AT(0x0F13EE)
    set_b(D1, D0);
    mem_write8(A0, 0);
    GOTO(0x0F140C);
AT(0x0F13F4)
    cmp_b(D0, 0x0D);
    if (cc_eq()) GOTO(0x0F1408);
AT(0x0F13FA)
    cmp_b(D0, ' ');
    if (cc_eq()) GOTO(0x0F1408);
AT(0x0F13FE)
    cmp_b(D0, '\t');
    if (cc_eq()) GOTO(0x0F1408);
AT(0x0F1402)
    cmp_b(D0, ',');
    if (cc_ne()) GOTO(0x0F140C);
AT(0x0F1408)
    mem_write8(A0, 0);
AT(0x0F140C)
    A0 += 1;
    LOOP(0x0F13CE);
AT(0x0F1410)
    push32(0);
    D0 = 0;
AT(0x0F1416)
    cmp_l(A0, A4);
    if (cc_ls()) GOTO(0x0F143A);
AT(0x0F141A)
    A0 -= 1;
    test_b(mem_read8(A0));
    if (cc_eq()) LOOP(0x0F1416);
AT(0x0F1420)
    cmp_l(A0, A4);
    if (cc_eq()) GOTO(0x0F142E);
AT(0x0F1426)
    test_b(mem_read8(A0 - 1));
    if (cc_ne()) LOOP(0x0F1416);
AT(0x0F142E)
    push32(A0);
    D0 += 1;
    LOOP(0x0F1416);
AT(0x0F143A)
    push32(A1);
    D0 += 1;
    D1 = A7;
    return A2;
}

// func_0f144c: exit. D1 = the status (D0); the two empty hooks; F$Exit (the
// streams are not flushed).
#define FUNC_0F144C_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F144C, 2, ESTIMATED)  /* D1 = D0: call 0xF1472 */ \
    ENTRY(0x0F1452, 1, ESTIMATED)  /* call 0xF1474 */ \
    ENTRY(0x0F1456, 1, ESTIMATED)  /* F$Exit */
GUEST_FUNCTION(func_0f144c, FUNC_0F144C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F144C_BLOCKS);
AT(0x0F144C)
    D1 = D0;
    CALL(func_0f1472, 0x0F1452);
AT(0x0F1452)
    CALL(func_0f1474, 0x0F1456);
AT(0x0F1456)
    TRAP0_LAST(0x06, 0x0F145A);
}

// func_0f1462: immediate exit: D1 = the status (D0); F$Exit.
#define FUNC_0F1462_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F1462, 2, ESTIMATED)  /* D1 = D0; F$Exit */
GUEST_FUNCTION(func_0f1462, FUNC_0F1462_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F1462_BLOCKS);
AT(0x0F1462)
    D1 = D0;
    TRAP0_LAST(0x06, 0x0F1468);
}

// func_0f1468: the words 0xDEAD 0xDEAD behind the F$Exit trap, which the
// decoder read as instructions; never executed, so entering it is a bad entry.
#define FUNC_0F1468_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F1468, 1, ESTIMATED)  /* data, not code */
GUEST_FUNCTION(func_0f1468, FUNC_0F1468_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F1468_BLOCKS);
AT(0x0F1468)
    cpu_bad_entry(entry, 0x0F1468);
}

// func_0f146c: return with the carry set.
#define FUNC_0F146C_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F146C, 2, ESTIMATED)  /* set C, return */
GUEST_FUNCTION(func_0f146c, FUNC_0F146C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F146C_BLOCKS);
AT(0x0F146C)
    cpu_set_ccr(cpu_get_ccr() | 1);
    RTS();
}

// func_0f1472, func_0f1474: the exit's empty hooks.
#define FUNC_0F1472_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F1472, 1, ESTIMATED)  /* return */
GUEST_FUNCTION(func_0f1472, FUNC_0F1472_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F1472_BLOCKS);
AT(0x0F1472)
    RTS();
}

#define FUNC_0F1474_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x0F1474, 1, ESTIMATED)  /* return */
GUEST_FUNCTION(func_0f1474, FUNC_0F1474_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_0F1474_BLOCKS);
AT(0x0F1474)
    RTS();
}
