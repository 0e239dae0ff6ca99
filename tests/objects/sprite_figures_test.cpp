// The compiled sprites' figures (guest/sprites/sprite_figures.h) against
// routines decoded from guest memory: each routine's counts, lengths, image
// (box, pixels, colours), stores and A0 at return; the twins of a pair draw
// the same image; each erase covers, group for group, the footprint of the
// images it serves; the debris' views 4-6 are views 1-3 turned.
//
// On the bench's synthetic module this checks the routines it has (and the
// checks themselves). With the player's disc image (SK_GAME_IMAGE: its .cue
// or .bin) every routine of the main module is checked; without it that test
// is skipped.
#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "guest/sprites/sprite_figures.h"
#include "guest/sprites/sprite_runner.h"
#include "tests/objects/object_bench.h"
#include "tests/support/player_disc.h"

namespace {

// A decoded draw's image: cell offset -> colour.
std::map<s32, u8> image_of(const SpriteProgram& p) {
    std::map<s32, u8> image;
    for (const SpriteStore& s : p.stores)
        for (u32 i = 0; i < s.bytes; i++) image[s.offset + static_cast<s32>(i)] = static_cast<u8>(s.value >> (8 * (s.bytes - 1 - i)));
    return image;
}

std::set<int> colours_of(const char* text) {
    std::set<int> out;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        const size_t dash = item.find('-');
        const int a = std::stoi(item.substr(0, dash));
        const int b = dash == std::string::npos ? a : std::stoi(item.substr(dash + 1));
        for (int c = a; c <= b; c++) out.insert(c);
    }
    return out;
}

struct Group {
    u32 row, column, longs;
    bool operator<(const Group& o) const {
        return row != o.row ? row < o.row : column < o.column;
    }
    bool operator==(const Group& o) const { return row == o.row && column == o.column && longs == o.longs; }
};

std::vector<Group> groups_of(const char* footprint) {
    std::vector<Group> out;
    std::stringstream in(footprint);
    std::string part;
    while (std::getline(in, part, ';')) {
        const size_t eq = part.find('=');
        const std::string rows = part.substr(0, eq), columns = part.substr(eq + 1);
        const size_t dash = rows.find('-');
        const u32 r0 = std::stoul(rows), r1 = dash == std::string::npos ? r0 : std::stoul(rows.substr(dash + 1));
        for (u32 r = r0; r <= r1; r++) {
            std::stringstream spans(columns);
            std::string span;
            while (std::getline(spans, span, ',')) {
                const u32 c0 = std::stoul(span), c1 = std::stoul(span.substr(span.find('-') + 1));
                out.push_back({r, c0, (c1 + 1 - c0) / 4});
            }
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

u32 row_of(s32 offset) { return static_cast<u32>(offset) / 384; }
u32 column_of(s32 offset) { return static_cast<u32>(offset) % 384; }

// Checks the draw at `d.address` against its figures; returns its image.
std::map<s32, u8> check_draw(const SpriteDrawFigures& d) {
    SCOPED_TRACE(::testing::Message() << std::hex << d.address << " " << d.name);
    SpriteProgram p;
    std::string why;
    EXPECT_TRUE(sprite_decode(d.address, 2000, &p, &why)) << why;
    EXPECT_EQ(p.instructions, d.instructions);
    if (d.code_bytes) {
        EXPECT_EQ(p.code_bytes, d.code_bytes);
    }
    EXPECT_EQ(p.a0_exit, sprite_a0_exit(d));
    EXPECT_EQ(p.flags, SpriteFlags::IMMEDIATE);
    EXPECT_FALSE(p.negative || p.zero) << "N, Z, V, C clear";
    u32 sizes[5] = {};
    for (const SpriteStore& s : p.stores) {
        EXPECT_FALSE(s.from_registers);
        sizes[s.bytes]++;
        if (s.bytes > 1) {
            EXPECT_EQ((s.offset + (d.odd ? 1 : 0)) & 1, 0) << "a word or long at an odd address";
        }
    }
    if (d.stores_b >= 0) {
        EXPECT_EQ(static_cast<s32>(sizes[1]), d.stores_b);
        EXPECT_EQ(static_cast<s32>(sizes[2]), d.stores_w);
        EXPECT_EQ(static_cast<s32>(sizes[4]), d.stores_l);
    }
    if (d.a0_moves >= 0) {
        EXPECT_EQ(static_cast<s32>(p.a0_moves), d.a0_moves);
        EXPECT_EQ(static_cast<s32>(p.displacement_stores), d.displacement_stores);
    }
    const std::map<s32, u8> image = image_of(p);
    EXPECT_EQ(image.size(), d.pixels);
    u32 x0 = 999, y0 = 999, x1 = 0, y1 = 0;
    const std::set<int> allowed = colours_of(d.colours);
    std::set<int> used;
    for (const auto& [offset, colour] : image) {
        EXPECT_GE(offset, 0);
        x0 = std::min(x0, column_of(offset));
        x1 = std::max(x1, column_of(offset));
        y0 = std::min(y0, row_of(offset));
        y1 = std::max(y1, row_of(offset));
        used.insert(colour);
    }
    EXPECT_EQ(used, allowed) << "the CLUT indices";
    EXPECT_EQ(x0, d.cell_x);
    EXPECT_EQ(y0, d.cell_y);
    EXPECT_EQ(x1 + 1 - x0, d.width);
    EXPECT_EQ(y1 + 1 - y0, d.height);
    return image;
}

// Checks the erase at `e.address` against its figures and, where `served`
// holds the images it serves, against the footprint rule.
void check_erase(const SpriteEraseFigures& e, const std::vector<std::map<s32, u8>>& served) {
    SCOPED_TRACE(::testing::Message() << std::hex << e.address << " " << e.name);
    SpriteProgram p;
    std::string why;
    ASSERT_TRUE(sprite_decode(e.address, 2000, &p, &why)) << why;
    EXPECT_EQ(p.instructions, e.instructions);
    EXPECT_EQ(p.a0_exit, 0);
    if (e.code_bytes) {
        EXPECT_EQ(p.code_bytes, e.code_bytes);
    }
    std::vector<Group> groups;
    u32 bytes = 0, widest = 0, x0 = 999, y0 = 999, x1 = 0, y1 = 0;
    bool single_long = false;
    for (const SpriteStore& s : p.stores) {
        EXPECT_TRUE(s.from_registers);
        const u32 longs = s.bytes / 4;
        groups.push_back({row_of(s.offset), column_of(s.offset), longs});
        bytes += s.bytes;
        widest = std::max(widest, longs);
        x0 = std::min(x0, column_of(s.offset));
        x1 = std::max(x1, column_of(s.offset) + s.bytes - 1);
        y0 = std::min(y0, row_of(s.offset));
        y1 = std::max(y1, row_of(s.offset));
        if (longs == 1) {
            EXPECT_EQ(s.registers, 1u << 1) << "a single long is MOVE.L D1";
            single_long = true;
        } else {
            // The first `longs` registers of D0-D6, A3, A4 from the first one.
            u16 want = 0;
            const int order[] = {0, 1, 2, 3, 4, 5, 6, 11, 12};
            for (u32 i = 0; i < longs; i++) want |= static_cast<u16>(1u << order[e.first_register + i]);
            EXPECT_EQ(s.registers, want);
        }
    }
    EXPECT_EQ(p.flags, single_long ? SpriteFlags::FROM_D1 : SpriteFlags::KEPT);
    std::sort(groups.begin(), groups.end());
    if (e.footprint) {
        EXPECT_TRUE(groups == groups_of(e.footprint)) << "the footprint's groups";
    }
    if (e.bytes) {
        EXPECT_EQ(bytes, e.bytes);
    }
    if (e.widest) {
        EXPECT_EQ(widest, e.widest);
    }
    EXPECT_EQ(x0, e.cell_x);
    EXPECT_EQ(y0, e.cell_y);
    EXPECT_EQ(x1 + 1 - x0, e.width);
    EXPECT_EQ(y1 + 1 - y0, e.height);
    if (served.empty()) return;
    // The footprint rule: the longs holding a pixel at column c or c + 1.
    std::set<std::pair<u32, u32>> want, got;
    for (const auto& image : served)
        for (const auto& [offset, colour] : image) {
            want.insert({row_of(offset), column_of(offset) / 4});
            if (!e.even_only) want.insert({row_of(offset), (column_of(offset) + 1) / 4});
        }
    for (const Group& g : groups)
        for (u32 i = 0; i < g.longs; i++) got.insert({g.row, g.column / 4 + i});
    EXPECT_TRUE(want == got) << "the footprint rule";
}

// Every routine of the figures whose code is in guest memory (`present`).
template <typename Present>
void check_all(Present present) {
    std::map<u32, std::vector<std::map<s32, u8>>> served;  // erase -> images
    for (size_t i = 0; i < SPRITE_DRAW_COUNT; i++) {
        const SpriteDrawFigures& d = SPRITE_DRAWS[i];
        if (!present(d.address)) continue;
        const std::map<s32, u8> image = check_draw(d);
        served[d.erase].push_back(image);
        if (d.twin && present(d.twin)) {
            SpriteProgram twin;
            std::string why;
            ASSERT_TRUE(sprite_decode(d.twin, 2000, &twin, &why));
            EXPECT_TRUE(image == image_of(twin)) << std::hex << d.address << " and its twin draw one image";
        }
    }
    for (size_t i = 0; i < SPRITE_ERASE_COUNT; i++) {
        const SpriteEraseFigures& e = SPRITE_ERASES[i];
        if (!present(e.address)) continue;
        const u32 serving = e.same_as ? e.same_as : e.address;
        check_erase(e, served[serving]);
    }
}

// The debris' views 4, 5 and 6 are views 1, 2 and 3 turned half a turn in
// their boxes: 4 and 6 exactly, 5 but for five pixels (four of turned view 2
// missing, one outline pixel of its own).
void check_debris_turns() {
    const auto boxed = [](u32 address) {
        const SpriteDrawFigures& d = *sprite_draw_figures(address);
        SpriteProgram p;
        std::string why;
        EXPECT_TRUE(sprite_decode(address, 2000, &p, &why)) << why;
        std::map<std::pair<u32, u32>, u8> image;
        for (const auto& [offset, colour] : image_of(p))
            image[{column_of(offset) - d.cell_x, row_of(offset) - d.cell_y}] = colour;
        return image;
    };
    const auto turned = [](const std::map<std::pair<u32, u32>, u8>& image, u32 address) {
        const SpriteDrawFigures& d = *sprite_draw_figures(address);
        std::map<std::pair<u32, u32>, u8> out;
        for (const auto& [at, colour] : image) out[{d.width - 1u - at.first, d.height - 1u - at.second}] = colour;
        return out;
    };
    EXPECT_TRUE(boxed(0x10E77C) == turned(boxed(0x10E372), 0x10E372)) << "view 4 is view 1 turned";
    EXPECT_TRUE(boxed(0x10EA52) == turned(boxed(0x10E640), 0x10E640)) << "view 6 is view 3 turned";
    const auto view5 = boxed(0x10E8BC), turned2 = turned(boxed(0x10E4B2), 0x10E4B2);
    u32 missing = 0, own = 0;
    for (const auto& [at, colour] : turned2) {
        const auto it = view5.find(at);
        if (it == view5.end()) missing++;
        else EXPECT_EQ(it->second, colour) << "view 5 at " << at.first << ", " << at.second;
    }
    for (const auto& [at, colour] : view5)
        if (!turned2.count(at)) {
            own++;
            EXPECT_EQ(colour, 14) << "view 5's own pixel is of the outline";
        }
    EXPECT_EQ(missing, 4u);
    EXPECT_EQ(own, 1u);
}

std::map<s32, u8> decoded_image(u32 address) {
    SpriteProgram p;
    std::string why;
    EXPECT_TRUE(sprite_decode(address, 2000, &p, &why)) << why;
    return image_of(p);
}

// What the ball frames and the streaks show beyond their figures: frames 8
// and 9 leave the same two pixels inside the outline unwritten, 88 pixels
// are the same in all nine frames; the odd draw of streak image 1 has three
// pixels outside the streaks' erase.
void check_balls_and_streaks() {
    const u32 frames[] = {0x10FC7C, 0x10FFD4, 0x11032C, 0x1106E6, 0x110A3E, 0x110D96, 0x1110EE, 0x111446, 0x1117AC};
    std::vector<std::map<s32, u8>> images;
    for (u32 address : frames) images.push_back(decoded_image(address));
    for (int f = 7; f < 9; f++) {
        std::vector<s32> unwritten;
        for (const auto& [offset, colour] : images[0])
            if (!images[f].count(offset)) unwritten.push_back(offset);
        EXPECT_EQ(unwritten.size(), 2u) << "frame " << f + 1;
        for (const auto& [offset, colour] : images[f]) EXPECT_TRUE(images[0].count(offset)) << offset;
        if (f == 8) {
            std::vector<s32> of_frame_8;
            for (const auto& [offset, colour] : images[0])
                if (!images[7].count(offset)) of_frame_8.push_back(offset);
            EXPECT_EQ(unwritten, of_frame_8) << "frames 8 and 9 leave the same two pixels";
        }
    }
    u32 common = 0;
    for (const auto& [offset, colour] : images[0]) {
        bool same = true;
        for (const auto& image : images) {
            const auto it = image.find(offset);
            same = same && it != image.end() && it->second == colour;
        }
        common += same;
    }
    EXPECT_EQ(common, 88u);

    SpriteProgram erase;
    std::string why;
    ASSERT_TRUE(sprite_decode(0x104680, 100, &erase, &why)) << why;
    std::set<std::pair<u32, u32>> longs;
    for (const SpriteStore& s : erase.stores)
        for (u32 i = 0; i < s.bytes / 4; i++) longs.insert({row_of(s.offset), column_of(s.offset) / 4 + i});
    std::vector<std::pair<u32, u32>> outside;  // (column, row) from the even base
    for (const auto& [offset, colour] : decoded_image(0x1040E6)) {
        const u32 column = column_of(offset) + 1, row = row_of(offset);
        if (!longs.count({row, column / 4})) outside.push_back({column, row});
    }
    EXPECT_EQ(outside, (std::vector<std::pair<u32, u32>>{{4, 1}, {12, 6}, {12, 10}}));
}

class Figures : public ObjectBench {};

TEST_F(Figures, TheBenchsRoutinesShowTheirFigures) {
    std::set<u32> present = {0x109424, 0x1094A0, 0x10951C, 0x109660, 0x109690, 0x109702, 0x10976C, 0x10979A,
                             0x109850, 0x109906, 0x109932, 0x1099EC, 0x109A9C, 0x113ED0, 0x113FA4, 0x1142CC};
    present.insert(std::begin(EXPLOSION_FIGURED), std::end(EXPLOSION_FIGURED));
    const auto debris_or_chain = [](u32 address) {
        return address >= DEBRIS_AND_CHAIN_FIRST && address <= DEBRIS_AND_CHAIN_LAST;
    };
    // The streak set, the quarter discs and the ball frames: all of them.
    const auto in_sets = [](u32 address) {
        return (address >= 0x104018 && address <= 0x10479A) || (address >= 0x10F816 && address <= 0x111B12);
    };
    check_all([&](u32 address) { return present.count(address) != 0 || debris_or_chain(address) || in_sets(address); });
    check_debris_turns();
    check_balls_and_streaks();
}

TEST(FiguresOnTheDisc, EveryCompiledSpriteOfTheModuleShowsItsFigures) {
    const char* image = player_disc_image();
    if (!image) GTEST_SKIP() << PLAYER_DISC_SKIP;
    ASSERT_EQ(load_main_module(image), "");
    check_all([](u32) { return true; });
    check_debris_turns();
    check_balls_and_streaks();
}

}  // namespace
