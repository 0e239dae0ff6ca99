// The streak set (guest 0x103FF0-0x104867): five shadings of one slanted
// stroke, 13 x 13 in its cell, each an even and an odd draw, one erase for
// all five, and in front of them the table of ten offsets (from the table's
// first byte, {even, odd} per image) through which the name-entry screen
// reaches the draws. The table is data that screen reads from guest memory;
// read as code it is func_103ff0.
//
// The draws hold the module's pixels and run through the sprite runner. The
// erase covers the images at the even placement only; every byte of it is
// known, so it is translated store for store.
#include "guest/sprites/sprite_runner.h"

// func_103ff0: the offset table read as instructions: each long's high word
// 0x0000 is ORI.B #imm,D0 with the low byte of its low word as immediate.
// Nothing enters it; entered, it ORs the ten immediates into D0 (D0.b |=
// 0xFE, N set) and runs on into image 1's even draw.
#define FUNC_103FF0_BLOCKS(ENTRY, BLOCK) ENTRY(0x103FF0, 10)
GUEST_FUNCTION(func_103ff0, FUNC_103FF0_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_103FF0_BLOCKS);
AT(0x103FF0)
    set_b(D0, test_b(D0 | 0x28));
    set_b(D0, test_b(D0 | 0xF6));
    set_b(D0, test_b(D0 | 0xC2));
    set_b(D0, test_b(D0 | 0x8E));
    set_b(D0, test_b(D0 | 0x5C));
    set_b(D0, test_b(D0 | 0x28));
    set_b(D0, test_b(D0 | 0xF6));
    set_b(D0, test_b(D0 | 0xC2));
    set_b(D0, test_b(D0 | 0xDE));
    set_b(D0, test_b(D0 | 0xAA));
    JUMP(func_104018);
}

// func_104018: image 1, even draw: at (1, 1) in its cell, one column right of
// the others.
#define FUNC_104018_BLOCKS(ENTRY, BLOCK) ENTRY(0x104018, 43)
GUEST_FUNCTION(func_104018, FUNC_104018_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_104018_BLOCKS);
AT(0x104018)
    SPRITE_RUN(0x104018);
}

// func_1040e6: image 1, odd draw.
#define FUNC_1040E6_BLOCKS(ENTRY, BLOCK) ENTRY(0x1040E6, 42)
GUEST_FUNCTION(func_1040e6, FUNC_1040E6_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1040E6_BLOCKS);
AT(0x1040E6)
    SPRITE_RUN(0x1040E6);
}

// func_1041b2: image 2, even draw: at (0, 1).
#define FUNC_1041B2_BLOCKS(ENTRY, BLOCK) ENTRY(0x1041B2, 42)
GUEST_FUNCTION(func_1041b2, FUNC_1041B2_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1041B2_BLOCKS);
AT(0x1041B2)
    SPRITE_RUN(0x1041B2);
}

// func_10427e: image 2, odd draw.
#define FUNC_10427E_BLOCKS(ENTRY, BLOCK) ENTRY(0x10427E, 43)
GUEST_FUNCTION(func_10427e, FUNC_10427E_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_10427E_BLOCKS);
AT(0x10427E)
    SPRITE_RUN(0x10427E);
}

// func_10434c: image 3, even draw.
#define FUNC_10434C_BLOCKS(ENTRY, BLOCK) ENTRY(0x10434C, 42)
GUEST_FUNCTION(func_10434c, FUNC_10434C_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_10434C_BLOCKS);
AT(0x10434C)
    SPRITE_RUN(0x10434C);
}

// func_104418: image 3, odd draw.
#define FUNC_104418_BLOCKS(ENTRY, BLOCK) ENTRY(0x104418, 43)
GUEST_FUNCTION(func_104418, FUNC_104418_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_104418_BLOCKS);
AT(0x104418)
    SPRITE_RUN(0x104418);
}

// func_1044e6: image 4, even draw.
#define FUNC_1044E6_BLOCKS(ENTRY, BLOCK) ENTRY(0x1044E6, 42)
GUEST_FUNCTION(func_1044e6, FUNC_1044E6_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1044E6_BLOCKS);
AT(0x1044E6)
    SPRITE_RUN(0x1044E6);
}

// func_1045b2: image 4, odd draw.
#define FUNC_1045B2_BLOCKS(ENTRY, BLOCK) ENTRY(0x1045B2, 43)
GUEST_FUNCTION(func_1045b2, FUNC_1045B2_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1045B2_BLOCKS);
AT(0x1045B2)
    SPRITE_RUN(0x1045B2);
}

// func_104680: the erase of images 1-5, even placement only (an odd draw of
// image 1 leaves three pixels outside it); row 0 of the cell untouched. Row
// 1 is one long, MOVE.L D1: N and Z from D1.
#define FUNC_104680_BLOCKS(ENTRY, BLOCK) ENTRY(0x104680, 14)
GUEST_FUNCTION(func_104680, FUNC_104680_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_104680_BLOCKS);
AT(0x104680)
    mem_write32(A0 + 1 * 384, test_l(D1));
    movem_store_l(A0 + 2 * 384, reglist("d0-d1"));
    movem_store_l(A0 + 3 * 384, reglist("d0-d1"));
    movem_store_l(A0 + 4 * 384, reglist("d0-d2"));
    movem_store_l(A0 + 5 * 384, reglist("d0-d2"));
    movem_store_l(A0 + 6 * 384, reglist("d0-d2"));
    movem_store_l(A0 + 7 * 384, reglist("d0-d2"));
    movem_store_l(A0 + 8 * 384, reglist("d0-d2"));
    movem_store_l(A0 + 9 * 384 + 4, reglist("d0-d1"));
    movem_store_l(A0 + 10 * 384 + 4, reglist("d0-d1"));
    movem_store_l(A0 + 11 * 384 + 4, reglist("d0-d2"));
    movem_store_l(A0 + 12 * 384 + 8, reglist("d0-d1"));
    movem_store_l(A0 + 13 * 384 + 8, reglist("d0-d1"));
    RTS();
}

// func_1046ce: image 5, even draw.
#define FUNC_1046CE_BLOCKS(ENTRY, BLOCK) ENTRY(0x1046CE, 42)
GUEST_FUNCTION(func_1046ce, FUNC_1046CE_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_1046CE_BLOCKS);
AT(0x1046CE)
    SPRITE_RUN(0x1046CE);
}

// func_10479a: image 5, odd draw.
#define FUNC_10479A_BLOCKS(ENTRY, BLOCK) ENTRY(0x10479A, 43)
GUEST_FUNCTION(func_10479a, FUNC_10479A_BLOCKS) {
    GUEST_ENTRY_SWITCH(FUNC_10479A_BLOCKS);
AT(0x10479A)
    SPRITE_RUN(0x10479A);
}
