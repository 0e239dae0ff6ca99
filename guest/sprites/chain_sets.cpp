// The chain's compiled sprites (guest 0x10EB8E-0x10F815): its head moving
// right and moving left (17 x 10) and its segment in two frames (12 x 20),
// each an even draw, an odd draw and an erase, in CLUT indices 49-63. The
// chain reaches them through two banks whose offsets count from each entry:
// the head bank at 0x10E28E (entry 0 moving right, 1 moving left) and the
// segment bank at 0x10E276 (frames 1 and 2).
//
// The draws hold the module's pixels and run through the sprite runner. The
// erases store the fill registers over the footprint of both placements,
// row by row, one group of longs per instruction (MOVEM.L of the first
// registers of D0-D4, a single long MOVE.L D1): every byte of them is known,
// so they are translated store for store.
#include "guest/sprites/sprite_runner.h"

// func_10eb8e: head moving right, even draw: 17 x 10 from the cell's corner.
#define FUNC_10EB8E_BLOCKS(ENTRY, BLOCK) ENTRY(0x10EB8E, 49)
GUEST_FUNCTION(func_10eb8e, FUNC_10EB8E_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_10EB8E_BLOCKS);
AT(0x10EB8E)
    SPRITE_RUN(0x10EB8E);
}

// func_10ec88: head moving right, odd draw.
#define FUNC_10EC88_BLOCKS(ENTRY, BLOCK) ENTRY(0x10EC88, 54)
GUEST_FUNCTION(func_10ec88, FUNC_10EC88_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_10EC88_BLOCKS);
AT(0x10EC88)
    SPRITE_RUN(0x10EC88);
}

// func_10ed92: erase of the head moving right: rows 0-1 and 8-9 columns 0-11, rows
// 2-3 and 6-7 columns 0-19, rows 4-5 columns 0-15.
#define FUNC_10ED92_BLOCKS(ENTRY, BLOCK) ENTRY(0x10ED92, 11)
GUEST_FUNCTION(func_10ed92, FUNC_10ED92_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_10ED92_BLOCKS);
AT(0x10ED92)
    sprite_erase_rows(0, 1, 0, reglist("d0-d2"));
    sprite_erase_rows(2, 3, 0, reglist("d0-d4"));
    sprite_erase_rows(4, 5, 0, reglist("d0-d3"));
    sprite_erase_rows(6, 7, 0, reglist("d0-d4"));
    sprite_erase_rows(8, 9, 0, reglist("d0-d2"));
    RTS();
}

// func_10edce: head moving left, even draw: 17 x 10 from the cell's corner.
#define FUNC_10EDCE_BLOCKS(ENTRY, BLOCK) ENTRY(0x10EDCE, 53)
GUEST_FUNCTION(func_10edce, FUNC_10EDCE_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_10EDCE_BLOCKS);
AT(0x10EDCE)
    SPRITE_RUN(0x10EDCE);
}

// func_10eed4: head moving left, odd draw.
#define FUNC_10EED4_BLOCKS(ENTRY, BLOCK) ENTRY(0x10EED4, 50)
GUEST_FUNCTION(func_10eed4, FUNC_10EED4_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_10EED4_BLOCKS);
AT(0x10EED4)
    SPRITE_RUN(0x10EED4);
}

// func_10efd2: erase of the head moving left: rows 0 and 9 columns 8-15, rows 1 and
// 8 columns 4-19, rows 2-7 columns 0-19.
#define FUNC_10EFD2_BLOCKS(ENTRY, BLOCK) ENTRY(0x10EFD2, 11)
GUEST_FUNCTION(func_10efd2, FUNC_10EFD2_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_10EFD2_BLOCKS);
AT(0x10EFD2)
    sprite_erase_rows(0, 0, 8, reglist("d0-d1"));
    sprite_erase_rows(1, 1, 4, reglist("d0-d3"));
    sprite_erase_rows(2, 7, 0, reglist("d0-d4"));
    sprite_erase_rows(8, 8, 4, reglist("d0-d3"));
    sprite_erase_rows(9, 9, 8, reglist("d0-d1"));
    RTS();
}

// func_10f010: segment frame 1, even draw: 12 x 20 from the cell's corner.
#define FUNC_10F010_BLOCKS(ENTRY, BLOCK) ENTRY(0x10F010, 69)
GUEST_FUNCTION(func_10f010, FUNC_10F010_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_10F010_BLOCKS);
AT(0x10F010)
    SPRITE_RUN(0x10F010);
}

// func_10f196: segment frame 1, odd draw.
#define FUNC_10F196_BLOCKS(ENTRY, BLOCK) ENTRY(0x10F196, 97)
GUEST_FUNCTION(func_10f196, FUNC_10F196_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_10F196_BLOCKS);
AT(0x10F196)
    SPRITE_RUN(0x10F196);
}

// func_10f388: erase of segment frame 1. The legs leave columns 4-7 of rows 0-4
// and 15-19 untouched, so those rows take two groups: the long at columns
// 0-3 by MOVE.L D1, then columns 8-11 (rows 0 and 19, MOVE.L D1 again) or
// 8-15; rows 5-14 columns 0-15. Row 19's last MOVE.L D1 leaves N and Z
// from D1.
#define FUNC_10F388_BLOCKS(ENTRY, BLOCK) ENTRY(0x10F388, 31)
GUEST_FUNCTION(func_10f388, FUNC_10F388_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_10F388_BLOCKS);
AT(0x10F388)
    sprite_erase_long(0, 0);
    sprite_erase_long(0, 8);
    for (u32 row = 1; row <= 4; row++) {
        sprite_erase_long(row, 0);
        sprite_erase_rows(row, row, 8, reglist("d0-d1"));
    }
    sprite_erase_rows(5, 14, 0, reglist("d0-d3"));
    for (u32 row = 15; row <= 18; row++) {
        sprite_erase_long(row, 0);
        sprite_erase_rows(row, row, 8, reglist("d0-d1"));
    }
    sprite_erase_long(19, 0);
    sprite_erase_long(19, 8);
    RTS();
}

// func_10f424: segment frame 2, even draw: 12 x 20 from the cell's corner.
#define FUNC_10F424_BLOCKS(ENTRY, BLOCK) ENTRY(0x10F424, 91)
GUEST_FUNCTION(func_10f424, FUNC_10F424_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_10F424_BLOCKS);
AT(0x10F424)
    SPRITE_RUN(0x10F424);
}

// func_10f5f2: segment frame 2, odd draw.
#define FUNC_10F5F2_BLOCKS(ENTRY, BLOCK) ENTRY(0x10F5F2, 83)
GUEST_FUNCTION(func_10f5f2, FUNC_10F5F2_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_10F5F2_BLOCKS);
AT(0x10F5F2)
    SPRITE_RUN(0x10F5F2);
}

// func_10f79c: erase of segment frame 2: rows 0 and 19 columns 4-11, rows 1-6 and
// 13-18 columns 0-11, rows 7-12 columns 0-15.
#define FUNC_10F79C_BLOCKS(ENTRY, BLOCK) ENTRY(0x10F79C, 21)
GUEST_FUNCTION(func_10f79c, FUNC_10F79C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_10F79C_BLOCKS);
AT(0x10F79C)
    sprite_erase_rows(0, 0, 4, reglist("d0-d1"));
    sprite_erase_rows(1, 6, 0, reglist("d0-d2"));
    sprite_erase_rows(7, 12, 0, reglist("d0-d3"));
    sprite_erase_rows(13, 18, 0, reglist("d0-d2"));
    sprite_erase_rows(19, 19, 4, reglist("d0-d1"));
    RTS();
}
