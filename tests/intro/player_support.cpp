/*
 * Writes an item directory into emulated memory and reads the fake kernel's recorded SS_DC calls
 * back as display instructions. DirectoryImage::put lays out a 16-byte header (magic, entry count,
 * relocation count, names flag), 10-byte entries, the relocation longs, then for each entry its
 * NUL-ended name padded to 4 bytes (when names is set) and its item longs. play_directory builds
 * the directory the play set-up reads. display_calls keeps calls with code 0x8E and status 0x56,
 * and factor_writes and cell_writes narrow those to functions 4 and 10.
 */
#include "tests/intro/player_support.h"

namespace intro_player {

std::vector<u32> DirectoryImage::put(u32 base) const {
    const u32 n = static_cast<u32>(entries.size());
    mem_write32(base, magic);
    mem_write32(base + 4, n);
    mem_write32(base + 8, static_cast<u32>(relocated.size()));
    mem_write32(base + 12, names ? 1 : 0);
    // Relocation longs start right after the entries: with 4 entries at 16 + 40 = 56.
    u32 at = 16 + 10 * n;
    for (u32 r : relocated) {
        mem_write32(base + at, r);
        at += 4;
    }
    std::vector<u32> items;
    for (u32 i = 0; i < n; i++) {
        const DirectoryEntry& e = entries[i];
        const u32 entry = base + 16 + 10 * i;
        if (names) {
            mem_write32(entry, at);
            for (char c : e.name) mem_write8(base + at++, static_cast<u8>(c));
            mem_write8(base + at++, 0);
            // Names are padded to a long boundary: "count" starting at 56 ends at 62 and its item
            // starts at 64.
            at = (at + 3) & ~3u;
        } else {
            mem_write32(entry, e.number);
        }
        // The item offset is stored after the padded name; returned offsets are relative to base,
        // so callers add base themselves.
        mem_write32(entry + 4, at);
        mem_write16(entry + 8, e.value);
        items.push_back(at);
        for (u32 word : e.item) {
            mem_write32(base + at, word);
            at += 4;
        }
    }
    return items;
}

DirectoryImage play_directory(u32 colours, const std::vector<u32>& sectors, u32 pictures, bool with_count) {
    std::vector<u32> instructions;
    // Instruction i is 0x80000000 + i, so a test can check where the first one landed.
    for (u32 i = 0; i < colours; i++) instructions.push_back(0x80000000 + i);
    DirectoryImage d;
    // Entries are pushed in ascending strcmp order (count, head, sectors, tail); without count
    // every later entry moves down one index.
    if (with_count) d.entries.push_back({"count", 0, {pictures}});
    d.entries.push_back({"head", 0, {colours}});
    d.entries.push_back({"sectors", 0, sectors});
    d.entries.push_back({"tail", 0, instructions});
    return d;
}

std::vector<DisplayCall> display_calls(const IntroFixture::Books& books) {
    std::vector<DisplayCall> out;
    for (const auto& c : books.status_calls) {
        if (c.code != 0x8E || c.status != 0x56) continue;
        out.push_back({static_cast<u16>(c.d2), static_cast<u16>(c.d3), static_cast<u16>(c.d4), static_cast<u16>(c.d5),
                       c.d5, c.d6, c.a0});
    }
    return out;
}

std::vector<std::pair<u16, u32>> factor_writes(const IntroFixture::Books& books) {
    std::vector<std::pair<u16, u32>> out;
    for (const DisplayCall& c : display_calls(books))
        if (c.function == 4 && c.d4 == 4) out.push_back({c.d3, c.d5_long});
    return out;
}

std::vector<CellWrite> cell_writes(const IntroFixture::Books& books) {
    std::vector<CellWrite> out;
    for (const DisplayCall& c : display_calls(books))
        if (c.function == 10) out.push_back({c.d3, c.d4, c.d5, c.d6});
    return out;
}

}  // namespace intro_player
