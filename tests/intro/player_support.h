// What the intro player's unit tests share: the item directory as the
// real-time file carries it, and the display-control calls the fake kernel
// recorded, read back as the instructions they wrote.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tests/intro/intro_fixture.h"

namespace intro_player {

// A BumperItemDirectory: entries ascending by key (names as strcmp orders
// them, or numbers), each with its item's bytes and a 16-bit value;
// `relocated` offsets (from the directory's start) of longs that the first
// lookup adds the base to. Laid out: header, entries, relocations, names,
// items.
struct DirectoryEntry {
    std::string name;  // empty for a number key
    u32 number = 0;
    std::vector<u32> item;  // longs
    u16 value = 0;
};
struct DirectoryImage {
    std::vector<DirectoryEntry> entries;
    bool names = true;
    std::vector<u32> relocated;
    u32 magic = 0xBABEFACE;
    // Writes it at `base`; returns the offset of each entry's item.
    std::vector<u32> put(u32 base) const;
};

// The four items of the play set-up, under the module's names (0xE1079
// "head", 0xE107F "tail", 0xE1085 "sectors", 0xE1091 "count"): the number
// of colour instructions, the instructions (0x80000000 + i), the sectors
// per picture, the number of pictures.
DirectoryImage play_directory(u32 colours, const std::vector<u32>& sectors, u32 pictures, bool with_count = true);

// SS_DC calls (I$SetStt 0x56) the fake kernel saw, by function.
struct DisplayCall {
    u16 function;
    u16 d3, d4, d5;  // low words
    u32 d5_long, d6;
    u32 a0;
};
std::vector<DisplayCall> display_calls(const IntroFixture::Books& books);
// DC_WrFI at index 4 of an FCT: (FCT, instruction), in order.
std::vector<std::pair<u16, u32>> factor_writes(const IntroFixture::Books& books);
// DC_WrLI: {LCT, line, column, instruction}, in order.
struct CellWrite {
    u16 lct, line, column;
    u32 instruction;
    bool operator==(const CellWrite&) const = default;
};
std::vector<CellWrite> cell_writes(const IntroFixture::Books& books);

}  // namespace intro_player
