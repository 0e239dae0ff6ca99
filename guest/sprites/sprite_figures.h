// The figures of every compiled sprite routine of the main module (the
// streaks, the directly drawn objects, the debris, the chain, the quarter
// discs and balls, the explosion frames): what each routine's description
// states about it, row for row. The pixels themselves are the module's, on
// the player's disc; these figures are what a routine decoded from it must
// show. The runner checks a routine's code length against them
// (sprite_code_bytes); the tests check whole routines.
//
// A figure the description does not give is 0 (lengths, byte counts) or -1
// (store counts).
#pragma once

#include <cstddef>

#include "runtime/cpu/types.h"

// A draw routine: one image, for an even or an odd destination.
struct SpriteDrawFigures {
    u32 address;
    const char* name;   // its function, or the function whose entry it is
    bool odd;           // entered with an odd A0
    u32 twin;           // the draw of the same image for the other parity; 0: none
    u32 erase;          // the erase routine whose footprint covers it
    u16 instructions;   // the whole routine, RTS included: its time cost
    u16 code_bytes;
    u8 width, height;   // the image's box
    u8 cell_x, cell_y;  // the box's top-left in the cell
    u16 pixels;
    const char* colours;  // CLUT indices: "1, 5, 6, 9", "33-40"
    s16 stores_b, stores_w, stores_l;
    s16 displacement_stores, a0_moves;
    u8 a0_column, a0_row;  // where A0 is left, in the cell
};

// An erase routine: MOVEM.L / MOVE.L D1 groups over the footprint.
struct SpriteEraseFigures {
    u32 address;
    const char* name;
    u16 instructions;
    u16 code_bytes;
    // Row by row: "rows=columns,columns; ...", each columns span one group
    // of longs (one instruction); null where only the box below is given.
    const char* footprint;
    u8 width, height, cell_x, cell_y;  // the footprint's box (the rows' box where they are given)
    u16 bytes;            // bytes written
    u8 first_register;    // groups of two or more longs store from this one (0 = D0, 2 = D2)
    u8 widest;            // the longest group, in longs
    bool even_only;       // covers the images at the even placement only
    u32 same_as;          // an identical erase: covers that one's images too
};

extern const SpriteDrawFigures SPRITE_DRAWS[];
extern const size_t SPRITE_DRAW_COUNT;
extern const SpriteEraseFigures SPRITE_ERASES[];
extern const size_t SPRITE_ERASE_COUNT;

const SpriteDrawFigures* sprite_draw_figures(u32 address);
const SpriteEraseFigures* sprite_erase_figures(u32 address);

// The code length the figures give for the routine at `address`; 0 when
// they give none (or know no routine there).
u32 sprite_code_bytes(u32 address);

// The cell offset of A0 at a draw's return.
inline s32 sprite_a0_exit(const SpriteDrawFigures& d) { return d.a0_row * 384 + d.a0_column; }
