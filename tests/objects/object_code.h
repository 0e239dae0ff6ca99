// The object bench's synthetic code (object_images.py) in a machine of its
// own, as the stage fixture and the game's road load it: the stretches of
// the module image the objects read, the loaded code in the sprite-bank
// buffer and the far-call slots' targets; and an object record written
// whole. Built where SK_OBJECT_IMAGES names the assembled images and
// object_images.h is on the include path.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "guest/game/object_records.h"
#include "object_images.h"
#include "runtime/cpu/cpu_state.h"
#include "runtime/cpu/translation.h"

struct ObjectImageStretch {
    u32 from, to;
};
constexpr u32 OBJECT_HEAP_BASE = 0x300000;   // where object_images.py links the loaded code
constexpr u32 OBJECT_CODE_OFFSET = 0x1000;   // the loaded code's place in the sprite-bank buffer

// The bytes of the assembled image `name` ("object_module.bin", ...).
inline std::vector<u8> object_image(const char* name) {
    std::ifstream in(std::string(SK_OBJECT_IMAGES) + "/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return std::vector<u8>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Loads the module image's `stretches` in place and the loaded code, from
// its start to `heap_end`, at `buffer` + OBJECT_CODE_OFFSET, and sets what
// the module's loader would for the objects of the data area at `a6`: the
// player's bank leading to the ship's routines, the notice's sprite-bank
// entry (at `buffer`) to the loss notice's image, and the explosion, debris
// and chain banks. Returns the loaded code's shift (its address less the
// one it is linked at).
inline u32 load_object_code(u32 a6, u32 buffer, std::span<const ObjectImageStretch> stretches, u32 heap_end) {
    const std::vector<u8> module = object_image("object_module.bin");
    for (const ObjectImageStretch& s : stretches)
        for (u32 a = s.from; a < s.to; a++) mem_write8(a, module.at(a - 0x100000));
    const u32 shift = buffer + OBJECT_CODE_OFFSET - OBJECT_HEAP_BASE;
    const std::vector<u8> heap = object_image("object_heap.bin");
    for (u32 a = OBJECT_HEAP_BASE; a < heap_end; a++) mem_write8(a + shift, heap.at(a - OBJECT_HEAP_BASE));
    cpu_guest_code_changed();

    for (u32 e = 0; e < 6; e++) {
        const u32 entry = a6 + DATA_PLAYER_BANK + e * SpriteBankEntry::SIZE;
        for (u32 k = 0; k < 3; k++) mem_write32(entry + 4 * k, SHIP_ROUTINES[e][k] + shift - entry);
    }
    const u32 notice = buffer + NOTICE_POINT;
    mem_write32(notice + 16, LOSS_NOTICE_DRAW + shift - notice);
    mem_write32(a6 + DATA_EXPLOSION_BANK, EXPLOSION_BANK);
    mem_write32(a6 + DATA_DEBRIS_BANK, DEBRIS_BANK);
    mem_write32(a6 + DATA_CHAIN_HEAD_BANK, HEAD_BANK);
    mem_write32(a6 + DATA_CHAIN_BODY_BANK, SEGMENT_BANK);
    return shift;
}

// The object record at `at` cleared and given a handler, x, y and its hit
// box (w << 8 | h); returns `at`.
inline u32 write_object_record(u32 at, u32 handler, u16 x, u16 y, u16 box = 0) {
    for (u32 i = 0; i < ObjectRecord::SIZE; i += 4) mem_write32(at + i, 0);
    mem_write32(at + ObjectRecord::HANDLER, handler);
    mem_write16(at + ObjectRecord::X, x);
    mem_write16(at + ObjectRecord::Y, y);
    mem_write16(at + ObjectRecord::BOX_W, box);
    return at;
}
