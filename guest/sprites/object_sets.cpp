// The sets of the directly drawn objects (guest 0x109424-0x109AEF): five
// images, each an even draw, an odd draw and an erase, named by their
// handlers themselves rather than through a bank. Listed here: the five
// erase routines and the missile's even draw; the other draws are entries of
// their handlers (the bolt's in player_shots.cpp).
//
// The erases store the fill registers over the footprint of both
// placements, row by row, one group of longs per instruction: every byte of
// them is known, so they are translated store for store. The missile's draw
// holds the module's pixels and runs through the sprite runner.
#include "guest/sprites/sprite_runner.h"

// func_10951c: erase of image A (the bolt): rows 0-8, columns 0-7, from D2-D3.
#define FUNC_10951C_BLOCKS(ENTRY, BLOCK) ENTRY(0x10951C, 10)
GUEST_FUNCTION(func_10951c, FUNC_10951C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_10951C_BLOCKS);
AT(0x10951C)
    movem_store_l(A0 + 0 * 384, reglist("d2-d3"));
    movem_store_l(A0 + 1 * 384, reglist("d2-d3"));
    movem_store_l(A0 + 2 * 384, reglist("d2-d3"));
    movem_store_l(A0 + 3 * 384, reglist("d2-d3"));
    movem_store_l(A0 + 4 * 384, reglist("d2-d3"));
    movem_store_l(A0 + 5 * 384, reglist("d2-d3"));
    movem_store_l(A0 + 6 * 384, reglist("d2-d3"));
    movem_store_l(A0 + 7 * 384, reglist("d2-d3"));
    movem_store_l(A0 + 8 * 384, reglist("d2-d3"));
    RTS();
}

// func_109660: erase of image B: rows 0-1 and 6-7 columns 0-7, rows 2-5
// columns 0-11.
#define FUNC_109660_BLOCKS(ENTRY, BLOCK) ENTRY(0x109660, 9)
GUEST_FUNCTION(func_109660, FUNC_109660_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_109660_BLOCKS);
AT(0x109660)
    movem_store_l(A0 + 0 * 384, reglist("d0-d1"));
    movem_store_l(A0 + 1 * 384, reglist("d0-d1"));
    movem_store_l(A0 + 2 * 384, reglist("d0-d2"));
    movem_store_l(A0 + 3 * 384, reglist("d0-d2"));
    movem_store_l(A0 + 4 * 384, reglist("d0-d2"));
    movem_store_l(A0 + 5 * 384, reglist("d0-d2"));
    movem_store_l(A0 + 6 * 384, reglist("d0-d1"));
    movem_store_l(A0 + 7 * 384, reglist("d0-d1"));
    RTS();
}

// func_10976c: erase of image C: rows 0 and 7 the long at columns 4-7 (MOVE.L
// D1: N and Z from D1), rows 1-3 and 5-6 columns 0-7, row 4 columns 0-11.
#define FUNC_10976C_BLOCKS(ENTRY, BLOCK) ENTRY(0x10976C, 9)
GUEST_FUNCTION(func_10976c, FUNC_10976C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_10976C_BLOCKS);
AT(0x10976C)
    mem_write32(A0 + 0 * 384 + 4, test_l(D1));
    movem_store_l(A0 + 1 * 384, reglist("d0-d1"));
    movem_store_l(A0 + 2 * 384, reglist("d0-d1"));
    movem_store_l(A0 + 3 * 384, reglist("d0-d1"));
    movem_store_l(A0 + 4 * 384, reglist("d0-d2"));
    movem_store_l(A0 + 5 * 384, reglist("d0-d1"));
    movem_store_l(A0 + 6 * 384, reglist("d0-d1"));
    mem_write32(A0 + 7 * 384 + 4, test_l(D1));
    RTS();
}

// func_109906: erase of image D: row 0 columns 4-11, row 1 4-15, row 2 0-15,
// rows 3-6 0-19.
#define FUNC_109906_BLOCKS(ENTRY, BLOCK) ENTRY(0x109906, 8)
GUEST_FUNCTION(func_109906, FUNC_109906_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_109906_BLOCKS);
AT(0x109906)
    movem_store_l(A0 + 0 * 384 + 4, reglist("d0-d1"));
    movem_store_l(A0 + 1 * 384 + 4, reglist("d0-d2"));
    movem_store_l(A0 + 2 * 384, reglist("d0-d3"));
    movem_store_l(A0 + 3 * 384, reglist("d0-d4"));
    movem_store_l(A0 + 4 * 384, reglist("d0-d4"));
    movem_store_l(A0 + 5 * 384, reglist("d0-d4"));
    movem_store_l(A0 + 6 * 384, reglist("d0-d4"));
    RTS();
}

// func_109932: image E (the missile), even draw: 6 x 14 from the cell's
// top-left corner.
#define FUNC_109932_BLOCKS(ENTRY, BLOCK) ENTRY(0x109932, 43)
GUEST_FUNCTION(func_109932, FUNC_109932_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_109932_BLOCKS);
AT(0x109932)
    SPRITE_RUN(0x109932);
}

// func_109a9c: erase of image E: rows 0-13, columns 0-7.
#define FUNC_109A9C_BLOCKS(ENTRY, BLOCK) ENTRY(0x109A9C, 15)
GUEST_FUNCTION(func_109a9c, FUNC_109A9C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_109A9C_BLOCKS);
AT(0x109A9C)
    movem_store_l(A0 + 0 * 384, reglist("d0-d1"));
    movem_store_l(A0 + 1 * 384, reglist("d0-d1"));
    movem_store_l(A0 + 2 * 384, reglist("d0-d1"));
    movem_store_l(A0 + 3 * 384, reglist("d0-d1"));
    movem_store_l(A0 + 4 * 384, reglist("d0-d1"));
    movem_store_l(A0 + 5 * 384, reglist("d0-d1"));
    movem_store_l(A0 + 6 * 384, reglist("d0-d1"));
    movem_store_l(A0 + 7 * 384, reglist("d0-d1"));
    movem_store_l(A0 + 8 * 384, reglist("d0-d1"));
    movem_store_l(A0 + 9 * 384, reglist("d0-d1"));
    movem_store_l(A0 + 10 * 384, reglist("d0-d1"));
    movem_store_l(A0 + 11 * 384, reglist("d0-d1"));
    movem_store_l(A0 + 12 * 384, reglist("d0-d1"));
    movem_store_l(A0 + 13 * 384, reglist("d0-d1"));
    RTS();
}
