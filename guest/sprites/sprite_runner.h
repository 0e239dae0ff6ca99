// The compiled-sprite runner: how the translations of the generated draw
// and erase routines run.
//
// A compiled sprite is a straight-line guest routine that holds one fixed
// image in its own instructions (the form below); the pixels are the
// module's, on the player's disc, so its translation cannot hold them. Its
// translation is one block of the routine's instruction count that hands its
// site to the runner. At the first call the runner decodes the routine from
// the module in guest memory, checks the decoded instruction count against
// the block's and, where the sprite's figures give it, the code length
// against the figures (sprite_figures.h), and keeps the result host-side;
// every call then replays it: the stores through the guest's 24-bit
// big-endian path, A0 moved as the routine moves it, the condition codes as
// its last MOVE sets them, then RTS.
//
// The form (every operand through A0, nothing read but the immediates and,
// for erases, the fill registers):
//   MOVE.B/W/L #imm,(A0)+   MOVE.B/W/L #imm,(A0)   MOVE.B/W/L #imm,d16(A0)
//   LEA d16(A0),A0
//   MOVE.L D1,(A0)          MOVE.L D1,d16(A0)
//   MOVEM.L list,(A0)       MOVEM.L list,d16(A0)
//   RTS (the end)
// A routine outside that form or those figures is refused: logged once by
// name, its block's count taken back, and interpreted from the module.
//
// What the runner decoded is never part of a snapshot: it is dropped, and
// decoded again at the next call, whenever guest code may have changed
// (cpu_guest_code_changed: a module or a save slot loaded).
#pragma once

#include <string>
#include <vector>

#include "guest/guest_function.h"

// One store of a decoded routine, at a fixed offset from the A0 it was
// entered with.
struct SpriteStore {
    s32 offset;  // from the entry A0
    u8 bytes;    // 1, 2 or 4 (a MOVEM: 4 per register)
    u8 from_registers;  // 0: `value` is the immediate; 1: the registers of `registers`
    u16 registers;      // MOVEM's list (bit n = Dn, bit 8 + n = An), or D1 for MOVE.L D1
    u32 value;
};

// The condition codes the routine leaves, from its last MOVE (MOVEM and LEA
// change none).
enum class SpriteFlags : u8 {
    KEPT,      // no MOVE: unchanged
    IMMEDIATE, // N and Z from the last immediate, V and C clear
    FROM_D1,   // N and Z from D1 (MOVE.L D1 last), V and C clear
};

// A routine as decoded from guest memory.
struct SpriteProgram {
    std::vector<SpriteStore> stores;
    s32 a0_exit = 0;        // A0 at the RTS minus A0 at entry
    u32 instructions = 0;   // the RTS included
    u32 code_bytes = 0;     // the RTS included
    u32 a0_moves = 0;       // LEA d16(A0),A0
    u32 displacement_stores = 0;  // MOVEs to d16(A0)
    SpriteFlags flags = SpriteFlags::KEPT;
    bool negative = false;  // N and Z of the last immediate MOVE (IMMEDIATE)
    bool zero = false;
};

// Decodes the routine at `address` (at most `limit` instructions). False,
// with the reason, when an instruction is outside the form or no RTS comes
// within the limit.
bool sprite_decode(u32 address, u32 limit, SpriteProgram* program, std::string* why);

// One translated routine: where it is and what its block counts. The runner
// keeps what it decoded here.
struct SpriteSite {
    SpriteSite(u32 address_, u32 count_, const char* name_) : address(address_), count(count_), name(name_) {}
    u32 address;       // the routine's guest address
    u32 count;         // its block's instruction count
    const char* name;  // the translated function it belongs to
    u32 generation = ~0u;  // g_guest_code_generation when decoded (~0: never)
    bool refused = false;
    SpriteProgram program;
};

// Runs the routine of `site` after its block has counted; returns the next
// guest address (the return address its RTS pops, or whatever the
// interpreter ends at for a refused routine).
u32 sprite_run(SpriteSite& site);

// The body of a runner-backed routine's block: AT(0x109932) SPRITE_RUN(0x109932);
#define SPRITE_RUN(address)                                                                     \
    do {                                                                                        \
        static SpriteSite guest_sprite_site_(address, guest_row(guest_rows_, address).count,    \
                                             __func__);                                         \
        return sprite_run(guest_sprite_site_);                                                  \
    } while (0)

// The stores of an erase written out store for store (its footprint known
// whole): one group of longs at `column` in each of rows first..last, one
// MOVEM.L of `list` per row, from A0; lines are 384 bytes apart.
inline void sprite_erase_rows(u32 first, u32 last, u32 column, u16 list) {
    for (u32 row = first; row <= last; row++) movem_store_l(A0 + row * 384 + column, list);
}
// A group of a single long: MOVE.L D1, so N and Z from D1, V and C clear.
inline void sprite_erase_long(u32 row, u32 column) { mem_write32(A0 + row * 384 + column, test_l(D1)); }
