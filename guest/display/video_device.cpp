// The display library's video device: the open of the device named by the
// csd file's first video record, the close of the display system (video
// path, DisplayControlArea, the display server's end) and the transparent
// colour word of a PlaneBuffer.
#include "guest/display/library_records.h"
#include "guest/main_data_area.h"

constexpr u32 CSD_TYPE_VIDEO = 3;
constexpr u32 OPEN_READ = 1;

// func_11849c: open the video device. VIDEO_PATH := the open's result (-1
// included); 0, or -1. A lookup that finds no record (0) or cannot copy the
// name (-1) makes no open and leaves VIDEO_PATH as it was.
#define FUNC_11849C_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x11849C, 5, ESTIMATED)  /* frame, save D2; lookup(3, 1): call 0x11BF3C */ \
    ENTRY(0x1184AC, 3, CHOSEN)     /* D2 = name; 0 -> 0x1184CE */ \
    BLOCK(0x1184B2, 2, CHOSEN)     /* -1 -> 0x1184CE */ \
    BLOCK(0x1184B8, 3, CHOSEN)     /* open(name, 1): call 0x11E908 */ \
    ENTRY(0x1184C2, 3, CHOSEN)     /* VIDEO_PATH = D0; free the name: call 0x11E12E */ \
    ENTRY(0x1184C8, 2, CHOSEN)     /* path not -1 -> 0x1184D2 */ \
    BLOCK(0x1184CE, 1, CHOSEN)     /* D0 = -1; -> 0x1184D4 */ \
    BLOCK(0x1184D2, 1, CHOSEN)     /* D0 = 0 */ \
    BLOCK(0x1184D4, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_11849c, FUNC_11849C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11849C_BLOCKS);
AT(0x11849C)
    link(A5, 0);
    movem_push_l(A7, reglist("d2"));
    D0 = CSD_TYPE_VIDEO;
    D1 = 1;
    CALL(func_11bf3c, 0x1184AC);
AT(0x1184AC)
    D2 = D0;
    test_l(D0);
    if (cc_eq()) GOTO(0x1184CE);
AT(0x1184B2)
    cmp_l(D2, 0xFFFFFFFF);
    if (cc_eq()) GOTO(0x1184CE);
AT(0x1184B8)
    D0 = D2;
    D1 = OPEN_READ;
    CALL(func_11e908, 0x1184C2);
AT(0x1184C2)
    mem_write32(A6 + DATA_VIDEO_PATH, D0);
    D0 = D2;
    CALL(func_11e12e, 0x1184C8);
AT(0x1184C8)
    cmp_l(mem_read32(A6 + DATA_VIDEO_PATH), 0xFFFFFFFF);
    if (cc_ne()) GOTO(0x1184D2);
AT(0x1184CE)
    D0 = 0xFFFFFFFF;
    GOTO(0x1184D4);
AT(0x1184D2)
    D0 = 0;
AT(0x1184D4)
    movem_pop_l(A7, reglist("d2"));
    unlk(A5);
    RTS();
}

// func_1184da: close the display system: close VIDEO_PATH, release the
// DisplayControlArea, end the display server (waits for it). All three run;
// -1 when any returned -1, else 0. D2 = the result so far.
#define FUNC_1184DA_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x1184DA, 5, ESTIMATED)  /* frame, save D2, D2 = 0; close(VIDEO_PATH): call 0x11E91E */ \
    ENTRY(0x1184EA, 2, CHOSEN)     /* not -1 -> 0x1184F2 */ \
    BLOCK(0x1184F0, 1, CHOSEN)     /* D2 = -1 */ \
    BLOCK(0x1184F2, 2, CHOSEN)     /* release the area: call 0x119F86 */ \
    ENTRY(0x1184FC, 2, CHOSEN)     /* not -1 -> 0x118504 */ \
    BLOCK(0x118502, 1, CHOSEN)     /* D2 = -1 */ \
    BLOCK(0x118504, 1, CHOSEN)     /* end the server: call 0x11A0AE */ \
    ENTRY(0x11850A, 2, CHOSEN)     /* not -1 -> 0x118512 */ \
    BLOCK(0x118510, 1, CHOSEN)     /* D2 = -1 */ \
    BLOCK(0x118512, 4, CHOSEN)     /* D0 = D2; restore, unlink, return */
GUEST_FUNCTION(func_1184da, FUNC_1184DA_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1184DA_BLOCKS);
AT(0x1184DA)
    link(A5, 0);
    movem_push_l(A7, reglist("d2"));
    D2 = 0;
    D0 = mem_read32(A6 + DATA_VIDEO_PATH);
    CALL(func_11e91e, 0x1184EA);
AT(0x1184EA)
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_ne()) GOTO(0x1184F2);
AT(0x1184F0)
    D2 = 0xFFFFFFFF;
AT(0x1184F2)
    D0 = mem_read32(A6 + DATA_DISPLAY_AREA);
    CALL(func_119f86, 0x1184FC);  // release the DisplayControlArea
AT(0x1184FC)
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_ne()) GOTO(0x118504);
AT(0x118502)
    D2 = 0xFFFFFFFF;
AT(0x118504)
    CALL(func_11a0ae, 0x11850A);  // quit the display server and wait for it
AT(0x11850A)
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_ne()) GOTO(0x118512);
AT(0x118510)
    D2 = 0xFFFFFFFF;
AT(0x118512)
    D0 = test_l(D2);
    movem_pop_l(A7, reglist("d2"));
    unlk(A5);
    RTS();
}

// func_118526: transparent colour. D0 = PlaneBuffer, D1 = colour: +92 :=
// 0xC4000000 (plane A) or 0xC6000000 (plane B) ORed with D1; 0, or -1 with
// errno 0x2A01 for a null buffer.
#define FUNC_118526_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x118526, 2, ESTIMATED)  /* buffer not 0 -> 0x118538 */ \
    BLOCK(0x11852A, 3, CHOSEN)     /* errno = 0x2A01, D0 = -1, return */ \
    BLOCK(0x118538, 3, CHOSEN)     /* A0 = buffer, D0 = 0xC4000000; plane A -> 0x118548 */ \
    BLOCK(0x118544, 1, CHOSEN)     /* D0 = 0xC6000000 */ \
    BLOCK(0x118548, 4, CHOSEN)     /* +92 = D0 | D1, D0 = 0, return */
GUEST_FUNCTION(func_118526, FUNC_118526_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_118526_BLOCKS);
AT(0x118526)
    test_l(D0);
    if (cc_ne()) GOTO(0x118538);
AT(0x11852A)
    guest_set_errno(DISPLAY_BAD_ARGUMENT);
    D0 = 0xFFFFFFFF;
    RTS();
AT(0x118538)
    A0 = D0;
    D0 = 0xC4000000;
    test_w(mem_read16(A0 + PB_PLANE));
    if (cc_eq()) GOTO(0x118548);
AT(0x118544)
    D0 = 0xC6000000;
AT(0x118548)
    mem_write32(A0 + PB_TRANSPARENT, D0 | D1);
    D0 = 0;
    RTS();
}
