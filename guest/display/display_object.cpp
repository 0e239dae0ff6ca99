// Display open and the DisplayObject life cycle: the open of the display
// library (settings, video device, driver extension, DisplayControlArea),
// the size, creation, initialisation and destruction of a DisplayObject and
// the deletion of its display-control programs.
//
// An object is one allocation: the 94-byte header, the LineBand pool (42
// bytes a node, all free at creation), L UnitBitmap records of S bytes (L =
// 2, or 4 with flag 0x0004), the 600-byte LineAttributeMap (flag 0x0008)
// and the DisplayRequestBlock.
#include "guest/display/display_records.h"
#include "guest/display/library_records.h"
#include "guest/main_data_area.h"

constexpr u32 DISPLAY_AREA_BLOCK = 2240;  // bytes of one DisplayControlArea block
constexpr u32 FOUR_LINE_LCT = 4;          // lines of an LCT of a four-line object

// func_116cec: open the display library. D0 = memory type of the
// DisplayControlArea, D1 = its number of blocks. 0, or -1. D2 = type, D3 =
// blocks.
#define FUNC_116CEC_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x116CEC, 6, ESTIMATED)  /* frame, save D2-D3; the area's size: call 0x119FE6 */ \
    ENTRY(0x116D00, 1, CHOSEN)     /* allocate: call 0x11BA88 */ \
    ENTRY(0x116D06, 2, CHOSEN)     /* allocated -> 0x116D10 */ \
    BLOCK(0x116D0A, 2, CHOSEN)     /* D0 = -1; -> 0x116D18 */ \
    BLOCK(0x116D10, 2, CHOSEN)     /* the worker: call 0x116D2A */ \
    ENTRY(0x116D18, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_116cec, FUNC_116CEC_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_116CEC_BLOCKS);
AT(0x116CEC)
    link(A5, 0);
    movem_push_l(A7, reglist("d2-d3"));
    D2 = D0;
    D3 = D1;
    D0 = D3;
    D1 = DISPLAY_AREA_BLOCK;
    CALL(func_119fe6, 0x116D00);  // DisplayControlArea size
AT(0x116D00)
    D1 = D2;
    CALL(func_11ba88, 0x116D06);
AT(0x116D06)
    test_l(D0);
    if (cc_ne()) GOTO(0x116D10);
AT(0x116D0A)
    D0 = 0xFFFFFFFF;
    GOTO(0x116D18);
AT(0x116D10)
    D1 = D0;
    D0 = D3;
    CALL(func_116d2a, 0x116D18);
AT(0x116D18)
    movem_pop_l(A7, reglist("d2-d3"));
    unlk(A5);
    RTS();
}

// func_116d2a: the open worker. D0 = blocks, D1 = the area. Reads the
// display settings unless DisplayParams words 0 and 1 are both set, opens
// the video device, installs the driver extension on it and writes the
// area's header (its address kept at 0x0FEA). 0, or -1; nothing is given
// back when a step fails. D2 = blocks, D3 = area.
#define FUNC_116D2A_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x116D2A, 5, ESTIMATED)  /* frame, save D2-D3; word 0 is 0 -> 0x116D3E */ \
    BLOCK(0x116D36, 2, CHOSEN)     /* word 1 not 0 -> 0x116D4C */ \
    BLOCK(0x116D3E, 1, CHOSEN)     /* the settings: call 0x11A064 */ \
    ENTRY(0x116D44, 2, CHOSEN)     /* -1 -> 0x116D7C */ \
    BLOCK(0x116D4C, 1, CHOSEN)     /* video open: call 0x11849C */ \
    ENTRY(0x116D50, 2, CHOSEN)     /* -1 -> 0x116D7C */ \
    BLOCK(0x116D56, 2, CHOSEN)     /* extension install: call 0x11BA2E */ \
    ENTRY(0x116D5E, 2, CHOSEN)     /* -1 -> 0x116D7C */ \
    BLOCK(0x116D64, 4, CHOSEN)     /* area header: call 0x11A014 */ \
    ENTRY(0x116D70, 4, CHOSEN)     /* drop; 0x0FEA = the area; not 0 -> 0x116D7A */ \
    BLOCK(0x116D76, 2, CHOSEN)     /* D0 = -1; -> 0x116D7C */ \
    BLOCK(0x116D7A, 1, CHOSEN)     /* D0 = 0 */ \
    BLOCK(0x116D7C, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_116d2a, FUNC_116D2A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_116D2A_BLOCKS);
AT(0x116D2A)
    link(A5, 0);
    movem_push_l(A7, reglist("d2-d3"));
    D2 = D0;
    D3 = D1;
    test_w(mem_read16(A6 + DATA_DISPLAY_WIDTH));
    if (cc_eq()) GOTO(0x116D3E);
AT(0x116D36)
    test_w(mem_read16(A6 + DATA_DISPLAY_LINES));
    if (cc_ne()) GOTO(0x116D4C);
AT(0x116D3E)
    CALL(func_11a064, 0x116D44);  // DisplayParams from the device description
AT(0x116D44)
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_eq()) GOTO(0x116D7C);
AT(0x116D4C)
    CALL(func_11849c, 0x116D50);
AT(0x116D50)
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_eq()) GOTO(0x116D7C);
AT(0x116D56)
    D0 = mem_read32(A6 + DATA_VIDEO_PATH);
    CALL(func_11ba2e, 0x116D5E);  // driver extension install
AT(0x116D5E)
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_eq()) GOTO(0x116D7C);
AT(0x116D64)
    push32(D3);
    D1 = DISPLAY_AREA_BLOCK;
    D0 = D2;
    CALL(func_11a014, 0x116D70);  // DisplayControlArea header
AT(0x116D70)
    A7 += 4;
    mem_write32(A6 + DATA_DISPLAY_AREA, D0);
    test_l(D0);
    if (cc_ne()) GOTO(0x116D7A);
AT(0x116D76)
    D0 = 0xFFFFFFFF;
    GOTO(0x116D7C);
AT(0x116D7A)
    D0 = 0;
AT(0x116D7C)
    movem_pop_l(A7, reglist("d2-d3"));
    unlk(A5);
    RTS();
}

// func_116d84: create a DisplayObject. D0 = creation flags, D1 = LineBand
// nodes, stack: memory type. Allocates the size, initialises the object
// (memory released again when that fails) and sets state bit 0x01000000.
// The object, or 0. D2 = flags, D3 = nodes, D4 = size, A2 = memory.
#define FUNC_116D84_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x116D84, 5, ESTIMATED)  /* frame, save D2-D4/A2; size: call 0x117D96 */ \
    ENTRY(0x116D94, 3, CHOSEN)     /* D4 = size; not -1 -> 0x116D9E */ \
    BLOCK(0x116D9A, 2, CHOSEN)     /* D0 = 0; -> 0x116DDE */ \
    BLOCK(0x116D9E, 3, CHOSEN)     /* allocate: call 0x11BA88 */ \
    ENTRY(0x116DA8, 2, CHOSEN)     /* 0 -> 0x116DDE */ \
    BLOCK(0x116DAC, 6, CHOSEN)     /* A2 = memory; initialise: call 0x116DE8 */ \
    ENTRY(0x116DC0, 2, CHOSEN)     /* drop; an object -> 0x116DD6 */ \
    BLOCK(0x116DC6, 3, CHOSEN)     /* release the memory: call 0x11BAB4 */ \
    ENTRY(0x116DD0, 2, CHOSEN)     /* D0 = 0; -> 0x116DDE */ \
    BLOCK(0x116DD6, 2, CHOSEN)     /* state bit 0x01000000 */ \
    BLOCK(0x116DDE, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_116d84, FUNC_116D84_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_116D84_BLOCKS);
AT(0x116D84)
    link(A5, 0);
    movem_push_l(A7, reglist("d2-d4/a2"));
    D2 = D0;
    D3 = D1;
    CALL(func_117d96, 0x116D94);
AT(0x116D94)
    D4 = D0;
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_ne()) GOTO(0x116D9E);
AT(0x116D9A)
    D0 = 0;
    GOTO(0x116DDE);
AT(0x116D9E)
    D1 = mem_read32(A5 + 8);
    D0 = D4;
    CALL(func_11ba88, 0x116DA8);
AT(0x116DA8)
    test_l(D0);
    if (cc_eq()) GOTO(0x116DDE);
AT(0x116DAC)
    A2 = D0;
    push32(A2);
    push32(mem_read32(A5 + 8));
    D1 = D3;
    D0 = D2;
    CALL(func_116de8, 0x116DC0);
AT(0x116DC0)
    A7 += 8;
    test_l(D0);
    if (cc_ne()) GOTO(0x116DD6);
AT(0x116DC6)
    D1 = A2;
    D0 = D4;
    CALL(func_11bab4, 0x116DD0);
AT(0x116DD0)
    D0 = 0;
    GOTO(0x116DDE);
AT(0x116DD6)
    A0 = D0;
    mem_write8(A0 + OBJ_STATE, bset(mem_read8(A0 + OBJ_STATE), 0));
AT(0x116DDE)
    movem_pop_l(A7, reglist("d2-d4/a2"));
    unlk(A5);
    RTS();
}

// func_116de8: initialise a DisplayObject. D0 = creation flags, D1 = nodes,
// stack: memory type (not read), the allocation. Header, LineBand free list,
// LineAttributeMap, request block, FCTs, LCTs of slots 0 to L - 1, the FCT
// ids in the block. The object, or 0 with errno. A node count of 0 or less
// gives one free node (the size reserves one). A2 = object, A3 = the next
// free byte, A4 = block, D2 = flags, D3 = nodes, D4 = L, D5 = LCT lines, D6
// = S, D7 = slot; the next UnitBitmap record at A5 - 4.
#define FUNC_116DE8_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x116DE8, 6, ESTIMATED)  /* frame, save D2-D7/A2-A4; memory not 0 -> 0x116E02 */ \
    BLOCK(0x116DFA, 3, CHOSEN)     /* errno = 0x2A01, D0 = 0; -> 0x116F9A */ \
    BLOCK(0x116E02, 4, CHOSEN)     /* clear the header: call 0x11BDF8 */ \
    ENTRY(0x116E10, 4, CHOSEN)     /* drop; not both 0x0020 and 0x0080 -> 0x116E22 */ \
    BLOCK(0x116E1A, 3, CHOSEN)     /* errno = 0x2A01, D0 = 0; -> 0x116F9A */ \
    BLOCK(0x116E22, 4, CHOSEN)     /* band list 0, free list from +94; D0 = nodes */ \
    ENTRY(0x116E30, 2, CHOSEN)     /* last node -> 0x116E40 */ \
    BLOCK(0x116E34, 4, CHOSEN)     /* +4 = the next node; -> 0x116E30 */ \
    BLOCK(0x116E40, 5, CHOSEN)     /* last +4 = 0, +86 = nodes, A3 = past the nodes; D4 = 2; 2 LCTs -> 0x116E56 */ \
    BLOCK(0x116E52, 1, CHOSEN)     /* D4 = 4 */ \
    BLOCK(0x116E56, 3, CHOSEN)     /* D5 = LCT lines; not four-line -> 0x116E64 */ \
    BLOCK(0x116E60, 1, CHOSEN)     /* D5 = 4 */ \
    BLOCK(0x116E64, 3, CHOSEN)     /* record size: call 0x119B54 */ \
    ENTRY(0x116E6E, 4, CHOSEN)     /* D6 = S; records from A3; A3 past them; no map -> 0x116E9A */ \
    BLOCK(0x116E7E, 4, CHOSEN)     /* 600 x 0x40: call 0x11BDF8 */ \
    ENTRY(0x116E8C, 4, CHOSEN)     /* drop; +48 = map + 40; A3 past the map; -> 0x116E9E */ \
    BLOCK(0x116E9A, 1, CHOSEN)     /* +48 = 0 */ \
    BLOCK(0x116E9E, 7, CHOSEN)     /* +84 = 0, +72 = flags; build the block: call 0x11AA78 */ \
    ENTRY(0x116EBA, 3, CHOSEN)     /* drop; 0 -> 0x116F98 */ \
    BLOCK(0x116EC0, 5, CHOSEN)     /* +8 = block, block +82 = object; FCTs: call 0x11818C */ \
    ENTRY(0x116ED4, 2, CHOSEN)     /* -1 -> 0x116F98 */ \
    BLOCK(0x116EDA, 1, CHOSEN)     /* D7 = 0 */ \
    ENTRY(0x116EDC, 2, CHOSEN)     /* slot beyond L -> 0x116F1E */ \
    BLOCK(0x116EE0, 6, CHOSEN)     /* LCT on plane slot & 1: call 0x119A9C */ \
    ENTRY(0x116EFA, 4, CHOSEN)     /* drop; slot = record; 0 -> 0x116F98 */ \
    BLOCK(0x116F16, 2, CHOSEN)     /* the next record; -> 0x116F24 */ \
    BLOCK(0x116F1E, 1, CHOSEN)     /* slot = 0 */ \
    BLOCK(0x116F24, 3, CHOSEN)     /* next slot; more -> 0x116EDC */ \
    BLOCK(0x116F30, 4, CHOSEN)     /* the FCT ids: call 0x11A962 */ \
    ENTRY(0x116F40, 3, CHOSEN)     /* drop; -1 -> 0x116F98 */ \
    BLOCK(0x116F48, 2, CHOSEN)     /* D0 = object; -> 0x116F9A */ \
    BLOCK(0x116F98, 1, CHOSEN)     /* D0 = 0 */ \
    BLOCK(0x116F9A, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_116de8, FUNC_116DE8_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_116DE8_BLOCKS);
AT(0x116DE8)
    link(A5, -4);
    movem_push_l(A7, reglist("d2-d7/a2-a4"));
    D2 = D0;
    D3 = D1;
    A2 = mem_read32(A5 + 12);
    test_l(A2);
    if (cc_ne()) GOTO(0x116E02);
AT(0x116DFA)
    guest_set_errno(DISPLAY_BAD_ARGUMENT);
    D0 = 0;
    GOTO(0x116F9A);
AT(0x116E02)
    push32(OBJECT_HEADER_SIZE);
    D1 = 0;
    D0 = A2;
    CALL(func_11bdf8, 0x116E10);
AT(0x116E10)
    A7 += 4;
    D0 = D2 & (OBJF_FOUR_LINES | OBJF_REBUILD);
    cmp_l(D0, OBJF_FOUR_LINES | OBJF_REBUILD);
    if (cc_ne()) GOTO(0x116E22);
AT(0x116E1A)
    guest_set_errno(DISPLAY_BAD_ARGUMENT);
    D0 = 0;
    GOTO(0x116F9A);
AT(0x116E22)
    mem_write32(A2 + OBJ_BANDS, 0);
    A0 = A2 + OBJECT_HEADER_SIZE;
    mem_write32(A2 + OBJ_FREE_BANDS, A0);
    D0 = D3;
AT(0x116E30)
    D0 = sub_l(D0, 1);
    if (cc_le()) GOTO(0x116E40);
AT(0x116E34)
    A1 = A0 + LINE_BAND_SIZE;
    mem_write32(A0 + BAND_NEXT, A1);
    A0 = A1;
    LOOP(0x116E30);
AT(0x116E40)
    mem_write32(A0 + BAND_NEXT, 0);
    mem_write16(A2 + OBJ_BAND_CAPACITY, D3);
    A3 = A0 + LINE_BAND_SIZE;
    D4 = 2;
    btst(D2, 2);
    if (cc_eq()) GOTO(0x116E56);
AT(0x116E52)
    D4 = 4;
AT(0x116E56)
    D5 = sext_w(mem_read16(A6 + DATA_DISPLAY_LINES));
    btst(D2, 5);
    if (cc_eq()) GOTO(0x116E64);
AT(0x116E60)
    D5 = FOUR_LINE_LCT;
AT(0x116E64)
    D1 = D2 & OBJF_FULL_RES;
    D0 = D5;
    CALL(func_119b54, 0x116E6E);  // UnitBitmap size
AT(0x116E6E)
    D6 = D0;
    mem_write32(A5 - 4, A3);
    A3 += D4 * D6;
    btst(D2, 3);
    if (cc_eq()) GOTO(0x116E9A);
AT(0x116E7E)
    push32(LINE_MAP_SIZE);
    D1 = LINE_MAP_FILL;
    D0 = A3;
    CALL(func_11bdf8, 0x116E8C);
AT(0x116E8C)
    A7 += 4;
    mem_write32(A2 + OBJ_LINE_MAP, A3 + LINE_MAP_LINE_0);
    A3 += LINE_MAP_SIZE;
    GOTO(0x116E9E);
AT(0x116E9A)
    mem_write32(A2 + OBJ_LINE_MAP, 0);
AT(0x116E9E)
    mem_write16(A2 + OBJ_NOTIFY_MODE, 0);
    mem_write32(A2 + OBJ_STATE, D2 & 0xFFFF);
    push32(A3);
    push32(mem_read32(A2 + OBJ_STATE));
    D1 = D2;
    D0 = mem_read32(A6 + DATA_VIDEO_PATH);
    CALL(func_11aa78, 0x116EBA);  // build the DisplayRequestBlock
AT(0x116EBA)
    A7 += 8;
    test_l(D0);
    if (cc_eq()) GOTO(0x116F98);
AT(0x116EC0)
    A4 = D0;
    mem_write32(A2 + OBJ_BLOCK, A4);
    mem_write32(A4 + RB_OBJECT, A2);
    D1 = D2;
    D0 = A2;
    CALL(func_11818c, 0x116ED4);
AT(0x116ED4)
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_eq()) GOTO(0x116F98);
AT(0x116EDA)
    D7 = 0;
AT(0x116EDC)
    cmp_l(D7, D4);
    if (cc_ge()) GOTO(0x116F1E);
AT(0x116EE0)
    push32(mem_read32(A5 - 4));
    push32(D2 & OBJF_FULL_RES);
    D1 = D5;
    D0 = D7 & 1;
    CALL(func_119a9c, 0x116EFA);  // create the LCT and its UnitBitmap
AT(0x116EFA)
    A7 += 8;
    mem_write32(A2 + OBJ_LCTS + 4 * D7, D0);
    test_l(D0);
    if (cc_eq()) GOTO(0x116F98);
AT(0x116F16)
    mem_write32(A5 - 4, mem_read32(A5 - 4) + D6);
    GOTO(0x116F24);
AT(0x116F1E)
    mem_write32(A2 + OBJ_LCTS + 4 * D7, 0);
AT(0x116F24)
    D7 += 1;
    cmp_l(D7, 4);
    if (cc_lt()) LOOP(0x116EDC);
AT(0x116F30)
    push32(mem_read16(A2 + OBJ_FCTS + 2));
    D1 = mem_read16(A2 + OBJ_FCTS);
    D0 = A4;
    CALL(func_11a962, 0x116F40);  // the FCT ids into the block
AT(0x116F40)
    A7 += 4;
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_eq()) GOTO(0x116F98);
AT(0x116F48)
    D0 = A2;
    GOTO(0x116F9A);
AT(0x116F98)
    D0 = 0;
AT(0x116F9A)
    movem_pop_l(A7, reglist("d2-d7/a2-a4"));
    unlk(A5);
    RTS();
}

// func_117c88: destroy a DisplayObject. D0 = object. Deletes its programs,
// releases the work buffer (256 + 16 x entries) and the object's memory
// (its size from the state long's creation flags and the node count). 0, or
// -1 at the first failing step. A2 = object.
#define FUNC_117C88_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x117C88, 4, ESTIMATED)  /* frame, save A2; object not 0 -> 0x117C9C */ \
    BLOCK(0x117C90, 3, CHOSEN)     /* errno = 0x2A01, D0 = -1; -> 0x117CF6 */ \
    BLOCK(0x117C9C, 1, CHOSEN)     /* delete the programs: call 0x117CFE */ \
    ENTRY(0x117CA0, 2, CHOSEN)     /* -1 -> 0x117CF6 */ \
    BLOCK(0x117CA6, 2, CHOSEN)     /* no work buffer -> 0x117CC4 */ \
    BLOCK(0x117CAC, 5, CHOSEN)     /* release it: call 0x11BAB4 */ \
    ENTRY(0x117CBE, 2, CHOSEN)     /* -1 -> 0x117CF6 */ \
    BLOCK(0x117CC4, 3, CHOSEN)     /* size: call 0x117D96 */ \
    ENTRY(0x117CD0, 2, CHOSEN)     /* release the object: call 0x11BAB4 */ \
    ENTRY(0x117CD6, 2, CHOSEN)     /* -1 -> 0x117CF6 */ \
    BLOCK(0x117CDC, 1, CHOSEN)     /* D0 = 0 */ \
    BLOCK(0x117CF6, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_117c88, FUNC_117C88_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_117C88_BLOCKS);
AT(0x117C88)
    link(A5, 0);
    movem_push_l(A7, reglist("a2"));
    A2 = D0;
    test_l(D0);
    if (cc_ne()) GOTO(0x117C9C);
AT(0x117C90)
    guest_set_errno(DISPLAY_BAD_ARGUMENT);
    D0 = 0xFFFFFFFF;
    GOTO(0x117CF6);
AT(0x117C9C)
    CALL(func_117cfe, 0x117CA0);
AT(0x117CA0)
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_eq()) GOTO(0x117CF6);
AT(0x117CA6)
    test_l(mem_read32(A2 + OBJ_WORK_BUFFER));
    if (cc_eq()) GOTO(0x117CC4);
AT(0x117CAC)
    D0 = 256 + 16 * sext_b(mem_read8(A2 + OBJ_WORK_COUNT));
    D1 = mem_read32(A2 + OBJ_WORK_BUFFER);
    CALL(func_11bab4, 0x117CBE);
AT(0x117CBE)
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_eq()) GOTO(0x117CF6);
AT(0x117CC4)
    D1 = sext_w(mem_read16(A2 + OBJ_BAND_CAPACITY));
    D0 = mem_read32(A2 + OBJ_STATE);
    CALL(func_117d96, 0x117CD0);
AT(0x117CD0)
    D1 = A2;
    CALL(func_11bab4, 0x117CD6);
AT(0x117CD6)
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_eq()) GOTO(0x117CF6);
AT(0x117CDC)
    D0 = 0;
AT(0x117CF6)
    movem_pop_l(A7, reglist("a2"));
    unlk(A5);
    RTS();
}

// func_117cfe: delete an object's display programs. D0 = object. Hide step
// on its request block, LCTs of slots 3 to 0, FCTs of slots 3 to 0 (empty
// slots skipped), request-block reset. 0, or -1 at the first failing step.
// A2 = object, D2 = slot.
#define FUNC_117CFE_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x117CFE, 4, ESTIMATED)  /* frame, save D2/A2; object not 0 -> 0x117D12 */ \
    BLOCK(0x117D06, 3, CHOSEN)     /* errno = 0x2A01, D0 = -1; -> 0x117D8E */ \
    BLOCK(0x117D12, 2, CHOSEN)     /* hide step: call 0x11A9F8 */ \
    ENTRY(0x117D18, 2, CHOSEN)     /* -1 -> 0x117D8E */ \
    BLOCK(0x117D1E, 1, CHOSEN)     /* D2 = 3 */ \
    ENTRY(0x117D20, 3, CHOSEN)     /* no LCT in the slot -> 0x117D38 */ \
    BLOCK(0x117D2A, 2, CHOSEN)     /* delete it: call 0x119B1C */ \
    ENTRY(0x117D32, 2, CHOSEN)     /* -1 -> 0x117D8E */ \
    BLOCK(0x117D38, 2, CHOSEN)     /* previous slot; more -> 0x117D20 */ \
    BLOCK(0x117D3C, 1, CHOSEN)     /* D2 = 3 */ \
    ENTRY(0x117D3E, 3, CHOSEN)     /* no FCT in the slot -> 0x117D62 */ \
    BLOCK(0x117D48, 3, CHOSEN)     /* delete it: call 0x11C38C */ \
    ENTRY(0x117D5C, 2, CHOSEN)     /* -1 -> 0x117D8E */ \
    BLOCK(0x117D62, 2, CHOSEN)     /* previous slot; more -> 0x117D3E */ \
    BLOCK(0x117D66, 2, CHOSEN)     /* reset the block: call 0x11A91E */ \
    ENTRY(0x117D6C, 2, CHOSEN)     /* -1 -> 0x117D8E */ \
    BLOCK(0x117D72, 1, CHOSEN)     /* D0 = 0 */ \
    BLOCK(0x117D8E, 3, CHOSEN)     /* restore, unlink, return */
GUEST_FUNCTION(func_117cfe, FUNC_117CFE_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_117CFE_BLOCKS);
AT(0x117CFE)
    link(A5, 0);
    movem_push_l(A7, reglist("d2/a2"));
    A2 = D0;
    test_l(D0);
    if (cc_ne()) GOTO(0x117D12);
AT(0x117D06)
    guest_set_errno(DISPLAY_BAD_ARGUMENT);
    D0 = 0xFFFFFFFF;
    GOTO(0x117D8E);
AT(0x117D12)
    D0 = mem_read32(A2 + OBJ_BLOCK);
    CALL(func_11a9f8, 0x117D18);  // hide step
AT(0x117D18)
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_eq()) GOTO(0x117D8E);
AT(0x117D1E)
    D2 = 3;
AT(0x117D20)
    test_l(mem_read32(A2 + OBJ_LCTS + 4 * D2));
    if (cc_eq()) GOTO(0x117D38);
AT(0x117D2A)
    D0 = mem_read32(A2 + OBJ_LCTS + 4 * D2);
    CALL(func_119b1c, 0x117D32);  // delete the LCT
AT(0x117D32)
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_eq()) GOTO(0x117D8E);
AT(0x117D38)
    D2 = sub_l(D2, 1);
    if (cc_ge()) LOOP(0x117D20);
AT(0x117D3C)
    D2 = 3;
AT(0x117D3E)
    test_w(mem_read16(A2 + OBJ_FCTS + 2 * D2));
    if (cc_eq()) GOTO(0x117D62);
AT(0x117D48)
    D1 = mem_read16(A2 + OBJ_FCTS + 2 * D2);
    D0 = mem_read32(A6 + DATA_VIDEO_PATH);
    CALL(func_11c38c, 0x117D5C);
AT(0x117D5C)
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_eq()) GOTO(0x117D8E);
AT(0x117D62)
    D2 = sub_l(D2, 1);
    if (cc_ge()) LOOP(0x117D3E);
AT(0x117D66)
    D0 = mem_read32(A2 + OBJ_BLOCK);
    CALL(func_11a91e, 0x117D6C);  // reset the request block
AT(0x117D6C)
    cmp_l(D0, 0xFFFFFFFF);
    if (cc_eq()) GOTO(0x117D8E);
AT(0x117D72)
    D0 = 0;
AT(0x117D8E)
    movem_pop_l(A7, reglist("d2/a2"));
    unlk(A5);
    RTS();
}

// func_117d96: size of a DisplayObject's allocation. D0 = creation flags (or
// the state long), D1 = nodes (1 when 0 or less): 94 + 42 x nodes + L x S +
// the request block (+ 600 for the LineAttributeMap). D2 = flags, D3 =
// nodes, D4 = S, D5 = the sum.
#define FUNC_117D96_BLOCKS(ENTRY, BLOCK) \
    ENTRY(0x117D96, 5, ESTIMATED)  /* frame, save D2-D5; nodes above 0 -> 0x117DA6 */ \
    BLOCK(0x117DA4, 1, CHOSEN)     /* D3 = 1 */ \
    BLOCK(0x117DA6, 3, CHOSEN)     /* LCT lines; not four-line -> 0x117DB2 */ \
    BLOCK(0x117DAE, 1, CHOSEN)     /* 4 lines */ \
    BLOCK(0x117DB2, 2, CHOSEN)     /* record size: call 0x119B54 */ \
    ENTRY(0x117DBA, 4, CHOSEN)     /* D4 = S; 42 x nodes: call 0x11E5E4 */ \
    ENTRY(0x117DC4, 3, CHOSEN)     /* D5 = 94 + product + 2 x S; block size: call 0x11AB1C */ \
    ENTRY(0x117DCE, 2, CHOSEN)     /* D5 += D0; two LCTs -> 0x117DDA */ \
    BLOCK(0x117DD4, 1, CHOSEN)     /* D5 += 2 x S */ \
    BLOCK(0x117DDA, 2, CHOSEN)     /* no map -> 0x117DE6 */ \
    BLOCK(0x117DE0, 1, CHOSEN)     /* D5 += 600 */ \
    BLOCK(0x117DE6, 4, CHOSEN)     /* D0 = D5; restore, unlink, return */
GUEST_FUNCTION(func_117d96, FUNC_117D96_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_117D96_BLOCKS);
AT(0x117D96)
    link(A5, 0);
    movem_push_l(A7, reglist("d2-d5"));
    D2 = D0;
    D3 = D1;
    test_l(D1);
    if (cc_gt()) GOTO(0x117DA6);
AT(0x117DA4)
    D3 = 1;
AT(0x117DA6)
    D0 = sext_w(mem_read16(A6 + DATA_DISPLAY_LINES));
    btst(D2, 5);
    if (cc_eq()) GOTO(0x117DB2);
AT(0x117DAE)
    D0 = FOUR_LINE_LCT;
AT(0x117DB2)
    D1 = D2 & OBJF_FULL_RES;
    CALL(func_119b54, 0x117DBA);  // UnitBitmap size
AT(0x117DBA)
    D4 = D0;
    D0 = D3;
    D1 = LINE_BAND_SIZE;
    CALL(func_11e5e4, 0x117DC4);
AT(0x117DC4)
    D5 = D0 + OBJECT_HEADER_SIZE + 2 * D4;
    D0 = D2;
    CALL(func_11ab1c, 0x117DCE);  // request block size
AT(0x117DCE)
    D5 += D0;
    btst(D2, 2);
    if (cc_eq()) GOTO(0x117DDA);
AT(0x117DD4)
    D5 += 2 * D4;
AT(0x117DDA)
    btst(D2, 3);
    if (cc_eq()) GOTO(0x117DE6);
AT(0x117DE0)
    D5 += LINE_MAP_SIZE;
AT(0x117DE6)
    D0 = test_l(D5);
    movem_pop_l(A7, reglist("d2-d5"));
    unlk(A5);
    RTS();
}
