// The quarter discs and the ball frames (guest 0x10F816-0x111B73): four
// quarters of one shaded disc, 8 x 8 each, sharing one erase, and nine
// frames of a 16 x 16 ball that carry a figure in colour 65, with two
// erases of one footprint (one after frame 3, in no bank; one after frame
// 9, named by every entry of the ball bank at 0x10E2A6). The quarters are
// the last four entries of the bank at 0x10E1FE.
//
// The draws hold the module's pixels and run through the sprite runner. The
// erases store the fill registers over the footprint of both placements,
// one MOVEM.L per row: every byte of them is known, so they are translated
// store for store.
#include "guest/sprites/sprite_runner.h"

// func_10f816: upper left, even draw: 8 x 8 from the cell's top-left corner,
// the arc's tip in row 0.
#define FUNC_10F816_BLOCKS(ENTRY, BLOCK) ENTRY(0x10F816, 26)
GUEST_FUNCTION(func_10f816, FUNC_10F816_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_10F816_BLOCKS);
AT(0x10F816)
    SPRITE_RUN(0x10F816);
}

// func_10f894: upper left, odd draw.
#define FUNC_10F894_BLOCKS(ENTRY, BLOCK) ENTRY(0x10F894, 33)
GUEST_FUNCTION(func_10f894, FUNC_10F894_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_10F894_BLOCKS);
AT(0x10F894)
    SPRITE_RUN(0x10F894);
}

// func_10f928: upper right, even draw.
#define FUNC_10F928_BLOCKS(ENTRY, BLOCK) ENTRY(0x10F928, 26)
GUEST_FUNCTION(func_10f928, FUNC_10F928_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_10F928_BLOCKS);
AT(0x10F928)
    SPRITE_RUN(0x10F928);
}

// func_10f9a4: upper right, odd draw.
#define FUNC_10F9A4_BLOCKS(ENTRY, BLOCK) ENTRY(0x10F9A4, 33)
GUEST_FUNCTION(func_10f9a4, FUNC_10F9A4_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_10F9A4_BLOCKS);
AT(0x10F9A4)
    SPRITE_RUN(0x10F9A4);
}

// func_10fa36: lower left, even draw: the arc's tip in row 7; the first chain
// starts at the cell's top-left byte.
#define FUNC_10FA36_BLOCKS(ENTRY, BLOCK) ENTRY(0x10FA36, 25)
GUEST_FUNCTION(func_10fa36, FUNC_10FA36_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_10FA36_BLOCKS);
AT(0x10FA36)
    SPRITE_RUN(0x10FA36);
}

// func_10fab0: lower left, odd draw.
#define FUNC_10FAB0_BLOCKS(ENTRY, BLOCK) ENTRY(0x10FAB0, 32)
GUEST_FUNCTION(func_10fab0, FUNC_10FAB0_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_10FAB0_BLOCKS);
AT(0x10FAB0)
    SPRITE_RUN(0x10FAB0);
}

// func_10fb40: lower right, even draw.
#define FUNC_10FB40_BLOCKS(ENTRY, BLOCK) ENTRY(0x10FB40, 25)
GUEST_FUNCTION(func_10fb40, FUNC_10FB40_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_10FB40_BLOCKS);
AT(0x10FB40)
    SPRITE_RUN(0x10FB40);
}

// func_10fbba: lower right, odd draw.
#define FUNC_10FBBA_BLOCKS(ENTRY, BLOCK) ENTRY(0x10FBBA, 32)
GUEST_FUNCTION(func_10fbba, FUNC_10FBBA_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_10FBBA_BLOCKS);
AT(0x10FBBA)
    SPRITE_RUN(0x10FBBA);
}

// func_10fc4a: the quarters' erase: rows 0-7, columns 0-11, from D2-D4 (no
// single quarter needs all of it).
#define FUNC_10FC4A_BLOCKS(ENTRY, BLOCK) ENTRY(0x10FC4A, 9)
GUEST_FUNCTION(func_10fc4a, FUNC_10FC4A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_10FC4A_BLOCKS);
AT(0x10FC4A)
    movem_store_l(A0 + 0 * 384, reglist("d2-d4"));
    movem_store_l(A0 + 1 * 384, reglist("d2-d4"));
    movem_store_l(A0 + 2 * 384, reglist("d2-d4"));
    movem_store_l(A0 + 3 * 384, reglist("d2-d4"));
    movem_store_l(A0 + 4 * 384, reglist("d2-d4"));
    movem_store_l(A0 + 5 * 384, reglist("d2-d4"));
    movem_store_l(A0 + 6 * 384, reglist("d2-d4"));
    movem_store_l(A0 + 7 * 384, reglist("d2-d4"));
    RTS();
}

// The ball's footprint, shared by its two erases: row 0 columns 4-15, rows
// 1-4 0-15, rows 5-10 0-19, rows 11-14 0-15, row 15 4-11, from D0.
static void store_ball_footprint() {
    movem_store_l(A0 + 0 * 384 + 4, reglist("d0-d2"));
    movem_store_l(A0 + 1 * 384, reglist("d0-d3"));
    movem_store_l(A0 + 2 * 384, reglist("d0-d3"));
    movem_store_l(A0 + 3 * 384, reglist("d0-d3"));
    movem_store_l(A0 + 4 * 384, reglist("d0-d3"));
    movem_store_l(A0 + 5 * 384, reglist("d0-d4"));
    movem_store_l(A0 + 6 * 384, reglist("d0-d4"));
    movem_store_l(A0 + 7 * 384, reglist("d0-d4"));
    movem_store_l(A0 + 8 * 384, reglist("d0-d4"));
    movem_store_l(A0 + 9 * 384, reglist("d0-d4"));
    movem_store_l(A0 + 10 * 384, reglist("d0-d4"));
    movem_store_l(A0 + 11 * 384, reglist("d0-d3"));
    movem_store_l(A0 + 12 * 384, reglist("d0-d3"));
    movem_store_l(A0 + 13 * 384, reglist("d0-d3"));
    movem_store_l(A0 + 14 * 384, reglist("d0-d3"));
    movem_store_l(A0 + 15 * 384 + 4, reglist("d0-d1"));
}

// func_10fc7c: ball frame 1, even draw.
#define FUNC_10FC7C_BLOCKS(ENTRY, BLOCK) ENTRY(0x10FC7C, 81)
GUEST_FUNCTION(func_10fc7c, FUNC_10FC7C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_10FC7C_BLOCKS);
AT(0x10FC7C)
    SPRITE_RUN(0x10FC7C);
}

// func_10fe1e: ball frame 1, odd draw.
#define FUNC_10FE1E_BLOCKS(ENTRY, BLOCK) ENTRY(0x10FE1E, 90)
GUEST_FUNCTION(func_10fe1e, FUNC_10FE1E_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_10FE1E_BLOCKS);
AT(0x10FE1E)
    SPRITE_RUN(0x10FE1E);
}

// func_10ffd4: ball frame 2, even draw.
#define FUNC_10FFD4_BLOCKS(ENTRY, BLOCK) ENTRY(0x10FFD4, 81)
GUEST_FUNCTION(func_10ffd4, FUNC_10FFD4_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_10FFD4_BLOCKS);
AT(0x10FFD4)
    SPRITE_RUN(0x10FFD4);
}

// func_110176: ball frame 2, odd draw.
#define FUNC_110176_BLOCKS(ENTRY, BLOCK) ENTRY(0x110176, 90)
GUEST_FUNCTION(func_110176, FUNC_110176_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_110176_BLOCKS);
AT(0x110176)
    SPRITE_RUN(0x110176);
}

// func_11032c: ball frame 3, even draw.
#define FUNC_11032C_BLOCKS(ENTRY, BLOCK) ENTRY(0x11032C, 81)
GUEST_FUNCTION(func_11032c, FUNC_11032C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_11032C_BLOCKS);
AT(0x11032C)
    SPRITE_RUN(0x11032C);
}

// func_1104ce: ball frame 3, odd draw.
#define FUNC_1104CE_BLOCKS(ENTRY, BLOCK) ENTRY(0x1104CE, 90)
GUEST_FUNCTION(func_1104ce, FUNC_1104CE_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1104CE_BLOCKS);
AT(0x1104CE)
    SPRITE_RUN(0x1104CE);
}

// func_110684: the ball's erase that lies after frame 3 (no bank names it).
#define FUNC_110684_BLOCKS(ENTRY, BLOCK) ENTRY(0x110684, 17)
GUEST_FUNCTION(func_110684, FUNC_110684_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_110684_BLOCKS);
AT(0x110684)
    store_ball_footprint();
    RTS();
}

// func_1106e6: ball frame 4, even draw.
#define FUNC_1106E6_BLOCKS(ENTRY, BLOCK) ENTRY(0x1106E6, 81)
GUEST_FUNCTION(func_1106e6, FUNC_1106E6_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1106E6_BLOCKS);
AT(0x1106E6)
    SPRITE_RUN(0x1106E6);
}

// func_110888: ball frame 4, odd draw.
#define FUNC_110888_BLOCKS(ENTRY, BLOCK) ENTRY(0x110888, 90)
GUEST_FUNCTION(func_110888, FUNC_110888_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_110888_BLOCKS);
AT(0x110888)
    SPRITE_RUN(0x110888);
}

// func_110a3e: ball frame 5, even draw.
#define FUNC_110A3E_BLOCKS(ENTRY, BLOCK) ENTRY(0x110A3E, 81)
GUEST_FUNCTION(func_110a3e, FUNC_110A3E_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_110A3E_BLOCKS);
AT(0x110A3E)
    SPRITE_RUN(0x110A3E);
}

// func_110be0: ball frame 5, odd draw.
#define FUNC_110BE0_BLOCKS(ENTRY, BLOCK) ENTRY(0x110BE0, 90)
GUEST_FUNCTION(func_110be0, FUNC_110BE0_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_110BE0_BLOCKS);
AT(0x110BE0)
    SPRITE_RUN(0x110BE0);
}

// func_110d96: ball frame 6, even draw.
#define FUNC_110D96_BLOCKS(ENTRY, BLOCK) ENTRY(0x110D96, 81)
GUEST_FUNCTION(func_110d96, FUNC_110D96_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_110D96_BLOCKS);
AT(0x110D96)
    SPRITE_RUN(0x110D96);
}

// func_110f38: ball frame 6, odd draw.
#define FUNC_110F38_BLOCKS(ENTRY, BLOCK) ENTRY(0x110F38, 90)
GUEST_FUNCTION(func_110f38, FUNC_110F38_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_110F38_BLOCKS);
AT(0x110F38)
    SPRITE_RUN(0x110F38);
}

// func_1110ee: ball frame 7, even draw.
#define FUNC_1110EE_BLOCKS(ENTRY, BLOCK) ENTRY(0x1110EE, 81)
GUEST_FUNCTION(func_1110ee, FUNC_1110EE_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1110EE_BLOCKS);
AT(0x1110EE)
    SPRITE_RUN(0x1110EE);
}

// func_111290: ball frame 7, odd draw.
#define FUNC_111290_BLOCKS(ENTRY, BLOCK) ENTRY(0x111290, 90)
GUEST_FUNCTION(func_111290, FUNC_111290_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_111290_BLOCKS);
AT(0x111290)
    SPRITE_RUN(0x111290);
}

// func_111446: ball frame 8, even draw (207 pixels: two inside the outline left
// unwritten).
#define FUNC_111446_BLOCKS(ENTRY, BLOCK) ENTRY(0x111446, 84)
GUEST_FUNCTION(func_111446, FUNC_111446_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_111446_BLOCKS);
AT(0x111446)
    SPRITE_RUN(0x111446);
}

// func_1115f2: ball frame 8, odd draw.
#define FUNC_1115F2_BLOCKS(ENTRY, BLOCK) ENTRY(0x1115F2, 90)
GUEST_FUNCTION(func_1115f2, FUNC_1115F2_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1115F2_BLOCKS);
AT(0x1115F2)
    SPRITE_RUN(0x1115F2);
}

// func_1117ac: ball frame 9, even draw (207 pixels: two inside the outline left
// unwritten).
#define FUNC_1117AC_BLOCKS(ENTRY, BLOCK) ENTRY(0x1117AC, 84)
GUEST_FUNCTION(func_1117ac, FUNC_1117AC_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1117AC_BLOCKS);
AT(0x1117AC)
    SPRITE_RUN(0x1117AC);
}

// func_111958: ball frame 9, odd draw.
#define FUNC_111958_BLOCKS(ENTRY, BLOCK) ENTRY(0x111958, 90)
GUEST_FUNCTION(func_111958, FUNC_111958_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_111958_BLOCKS);
AT(0x111958)
    SPRITE_RUN(0x111958);
}

// func_111b12: the ball's erase of the bank at 0x10E2A6.
#define FUNC_111B12_BLOCKS(ENTRY, BLOCK) ENTRY(0x111B12, 17)
GUEST_FUNCTION(func_111b12, FUNC_111B12_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_111B12_BLOCKS);
AT(0x111B12)
    store_ball_footprint();
    RTS();
}
