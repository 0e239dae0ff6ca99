// The debris' compiled sprites (guest 0x10E372-0x10EB8D): six views of one
// small bent piece, each turned a sixth of a turn further, in CLUT indices
// 10, 12 and 14, each an even draw, an odd draw and an erase. The debris
// reaches them through the first six entries of the bank at 0x10E1FE, whose
// offsets count from the bank's first byte.
//
// The draws hold the module's pixels and run through the sprite runner. The
// erases store the fill registers over the footprint of both placements,
// one MOVEM.L per row (D0-D1 for two longs, D0-D2 for three): every byte of
// them is known, so they are translated store for store.
#include "guest/sprites/sprite_runner.h"

// func_10e372: image 1, even draw: 8 x 8 at (1, 1).
#define FUNC_10E372_BLOCKS(ENTRY, BLOCK) ENTRY(0x10E372, 31)
GUEST_FUNCTION(func_10e372, FUNC_10E372_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_10E372_BLOCKS);
AT(0x10E372)
    SPRITE_RUN(0x10E372);
}

// func_10e3fc: image 1, odd draw.
#define FUNC_10E3FC_BLOCKS(ENTRY, BLOCK) ENTRY(0x10E3FC, 29)
GUEST_FUNCTION(func_10e3fc, FUNC_10E3FC_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_10E3FC_BLOCKS);
AT(0x10E3FC)
    SPRITE_RUN(0x10E3FC);
}

// func_10e480: erase of image 1: rows 1-5 columns 0-11, rows 6-8 columns 4-11.
#define FUNC_10E480_BLOCKS(ENTRY, BLOCK) ENTRY(0x10E480, 9)
GUEST_FUNCTION(func_10e480, FUNC_10E480_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_10E480_BLOCKS);
AT(0x10E480)
    sprite_erase_rows(1, 5, 0, reglist("d0-d2"));
    sprite_erase_rows(6, 8, 4, reglist("d0-d1"));
    RTS();
}

// func_10e4b2: image 2, even draw: 8 x 11 at (2, 0).
#define FUNC_10E4B2_BLOCKS(ENTRY, BLOCK) ENTRY(0x10E4B2, 34)
GUEST_FUNCTION(func_10e4b2, FUNC_10E4B2_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_10E4B2_BLOCKS);
AT(0x10E4B2)
    SPRITE_RUN(0x10E4B2);
}

// func_10e554: image 2, odd draw.
#define FUNC_10E554_BLOCKS(ENTRY, BLOCK) ENTRY(0x10E554, 36)
GUEST_FUNCTION(func_10e554, FUNC_10E554_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_10E554_BLOCKS);
AT(0x10E554)
    SPRITE_RUN(0x10E554);
}

// func_10e5fc: erase of image 2: rows 0-1 columns 4-11, rows 2-7 columns 0-11, rows
// 8-10 columns 0-7.
#define FUNC_10E5FC_BLOCKS(ENTRY, BLOCK) ENTRY(0x10E5FC, 12)
GUEST_FUNCTION(func_10e5fc, FUNC_10E5FC_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_10E5FC_BLOCKS);
AT(0x10E5FC)
    sprite_erase_rows(0, 1, 4, reglist("d0-d1"));
    sprite_erase_rows(2, 7, 0, reglist("d0-d2"));
    sprite_erase_rows(8, 10, 0, reglist("d0-d1"));
    RTS();
}

// func_10e640: image 3, even draw: 11 x 7 at (0, 2).
#define FUNC_10E640_BLOCKS(ENTRY, BLOCK) ENTRY(0x10E640, 28)
GUEST_FUNCTION(func_10e640, FUNC_10E640_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_10E640_BLOCKS);
AT(0x10E640)
    SPRITE_RUN(0x10E640);
}

// func_10e6c8: image 3, odd draw.
#define FUNC_10E6C8_BLOCKS(ENTRY, BLOCK) ENTRY(0x10E6C8, 28)
GUEST_FUNCTION(func_10e6c8, FUNC_10E6C8_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_10E6C8_BLOCKS);
AT(0x10E6C8)
    SPRITE_RUN(0x10E6C8);
}

// func_10e750: erase of image 3: rows 2 and 8 columns 4-11, rows 3-7 columns 0-11.
#define FUNC_10E750_BLOCKS(ENTRY, BLOCK) ENTRY(0x10E750, 8)
GUEST_FUNCTION(func_10e750, FUNC_10E750_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_10E750_BLOCKS);
AT(0x10E750)
    sprite_erase_rows(2, 2, 4, reglist("d0-d1"));
    sprite_erase_rows(3, 7, 0, reglist("d0-d2"));
    sprite_erase_rows(8, 8, 4, reglist("d0-d1"));
    RTS();
}

// func_10e77c: image 4 (image 1 turned), even draw: 8 x 8 at (1, 1).
#define FUNC_10E77C_BLOCKS(ENTRY, BLOCK) ENTRY(0x10E77C, 31)
GUEST_FUNCTION(func_10e77c, FUNC_10E77C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_10E77C_BLOCKS);
AT(0x10E77C)
    SPRITE_RUN(0x10E77C);
}

// func_10e806: image 4, odd draw.
#define FUNC_10E806_BLOCKS(ENTRY, BLOCK) ENTRY(0x10E806, 29)
GUEST_FUNCTION(func_10e806, FUNC_10E806_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_10E806_BLOCKS);
AT(0x10E806)
    SPRITE_RUN(0x10E806);
}

// func_10e88a: erase of image 4: rows 1-3 columns 0-7, rows 4-8 columns 0-11.
#define FUNC_10E88A_BLOCKS(ENTRY, BLOCK) ENTRY(0x10E88A, 9)
GUEST_FUNCTION(func_10e88a, FUNC_10E88A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_10E88A_BLOCKS);
AT(0x10E88A)
    sprite_erase_rows(1, 3, 0, reglist("d0-d1"));
    sprite_erase_rows(4, 8, 0, reglist("d0-d2"));
    RTS();
}

// func_10e8bc: image 5 (image 2 turned, five pixels apart), even draw: 8 x 11 at (1, 0).
#define FUNC_10E8BC_BLOCKS(ENTRY, BLOCK) ENTRY(0x10E8BC, 31)
GUEST_FUNCTION(func_10e8bc, FUNC_10E8BC_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_10E8BC_BLOCKS);
AT(0x10E8BC)
    SPRITE_RUN(0x10E8BC);
}

// func_10e95c: image 5, odd draw.
#define FUNC_10E95C_BLOCKS(ENTRY, BLOCK) ENTRY(0x10E95C, 38)
GUEST_FUNCTION(func_10e95c, FUNC_10E95C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_10E95C_BLOCKS);
AT(0x10E95C)
    SPRITE_RUN(0x10E95C);
}

// func_10ea0e: erase of image 5: rows 0-2 columns 4-11, rows 3-8 columns 0-11, rows
// 9-10 columns 0-7.
#define FUNC_10EA0E_BLOCKS(ENTRY, BLOCK) ENTRY(0x10EA0E, 12)
GUEST_FUNCTION(func_10ea0e, FUNC_10EA0E_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_10EA0E_BLOCKS);
AT(0x10EA0E)
    sprite_erase_rows(0, 2, 4, reglist("d0-d1"));
    sprite_erase_rows(3, 8, 0, reglist("d0-d2"));
    sprite_erase_rows(9, 10, 0, reglist("d0-d1"));
    RTS();
}

// func_10ea52: image 6 (image 3 turned), even draw: 11 x 7 at (0, 2).
#define FUNC_10EA52_BLOCKS(ENTRY, BLOCK) ENTRY(0x10EA52, 28)
GUEST_FUNCTION(func_10ea52, FUNC_10EA52_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_10EA52_BLOCKS);
AT(0x10EA52)
    SPRITE_RUN(0x10EA52);
}

// func_10eada: image 6, odd draw.
#define FUNC_10EADA_BLOCKS(ENTRY, BLOCK) ENTRY(0x10EADA, 28)
GUEST_FUNCTION(func_10eada, FUNC_10EADA_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_10EADA_BLOCKS);
AT(0x10EADA)
    SPRITE_RUN(0x10EADA);
}

// func_10eb62: erase of image 6: rows 2 and 8 columns 0-7, rows 3-7 columns 0-11.
#define FUNC_10EB62_BLOCKS(ENTRY, BLOCK) ENTRY(0x10EB62, 8)
GUEST_FUNCTION(func_10eb62, FUNC_10EB62_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_10EB62_BLOCKS);
AT(0x10EB62)
    sprite_erase_rows(2, 2, 0, reglist("d0-d1"));
    sprite_erase_rows(3, 7, 0, reglist("d0-d2"));
    sprite_erase_rows(8, 8, 0, reglist("d0-d1"));
    RTS();
}
