// What the translations take from the game's main module as it is on the
// player's disc: the stage-select access values as the immediates of two
// CMPI.W (life lost), the high-score file's three identity texts (equal, or
// the file never reopens), and every SceneTable and ModeTable entry leading
// into the translation. Checked on the player's image when SK_GAME_IMAGE
// names it (else skipped, with the reason); on every build the same checks
// run over a synthetic module of that form (discs/module_form.py) and catch
// each fault planted in it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "guest/guest_ops.h"
#include "guest/main_data_area.h"
#include "runtime/cpu/translation.h"
#include "tests/support/player_disc.h"

namespace {

using Problems = std::vector<std::string>;

std::string hex(u32 value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%06X", value);
    return text;
}

// CMPI.W #value,counter(A6) and BNE.S 0x104B2E: the form whose immediate
// func_104aa4 takes as the access value.
constexpr u16 CMPI_W_D16_A6 = 0x0C6E;
constexpr u16 BNE_S = 0x6600;
constexpr u32 ACCESS_FAIL = 0x104B2E;
struct AccessCompare {
    u32 at;
    s32 counter;
    const char* name;
};
constexpr AccessCompare ACCESS_COMPARES[] = {
    {0x104B18, DATA_PAUSE_COUNT, "pause_count"},
    {0x104B20, DATA_PLAYER_EVENT_COUNT, "player_event_count"},
};

void check_access_compares(Problems* out) {
    for (const AccessCompare& c : ACCESS_COMPARES) {
        const u32 bne = c.at + 6;
        if (mem_read16(c.at) == CMPI_W_D16_A6 && mem_read16(c.at + 4) == static_cast<u16>(c.counter) &&
            mem_read16(bne) == (BNE_S | (ACCESS_FAIL - (bne + 2))))
            continue;
        char words[32];
        std::snprintf(words, sizeof words, "%04x %04x %04x %04x", mem_read16(c.at), mem_read16(c.at + 2),
                      mem_read16(c.at + 4), mem_read16(c.at + 6));
        out->push_back(hex(c.at) + " holds " + words + ", not CMPI.W #value," + c.name + "(A6); BNE.S " +
                       hex(ACCESS_FAIL));
    }
}

// The identity texts passed to the open, the create and the reopen, each
// with the room up to the next text.
struct IdentityText {
    u32 at;
    u32 room;
};
constexpr IdentityText IDENTITY_TEXTS[] = {{0x1035FC, 11}, {0x103616, 11}, {0x103621, 11}};

void check_identity_texts(Problems* out) {
    std::string first;
    for (const IdentityText& t : IDENTITY_TEXTS) {
        std::string text;
        u32 i = 0;
        for (; i < t.room && mem_read8(t.at + i) != 0; i++) text += static_cast<char>(mem_read8(t.at + i));
        if (i == t.room)
            out->push_back("the identity text at " + hex(t.at) + " runs past its " + std::to_string(t.room) + " bytes");
        else if (&t == &IDENTITY_TEXTS[0])
            first = text;
        else if (text != first)
            out->push_back("the identity text at " + hex(t.at) + " is \"" + text + "\", at " +
                           hex(IDENTITY_TEXTS[0].at) + " \"" + first + "\"");
    }
}

const TranslatedFunction* translated_at(u32 start) {
    for (size_t i = 0; i < TRANSLATED_FUNCTION_COUNT; i++)
        if (TRANSLATED_FUNCTIONS[i].start == start) return &TRANSLATED_FUNCTIONS[i];
    return nullptr;
}

// SceneTable: 24 offsets from 0x10489E, each to a scene handler's start.
constexpr u32 SCENE_TABLE = 0x10489E;
constexpr u32 SCENES = 24;

void check_scene_table(Problems* out) {
    for (u32 n = 0; n < SCENES; n++) {
        const u32 handler = SCENE_TABLE + mem_read32(SCENE_TABLE + 4 * n);
        if (!translated_at(handler))
            out->push_back("scene " + std::to_string(n) + " leads to " + hex(handler) +
                           ", the start of no translated function");
    }
}

// ModeTable: a word offset from 0x100B84 for each request 1 to 7, to one of
// the mode switch's seven blocks, each an entry of its translation.
constexpr u32 MODE_TABLE = 0x100B84;
constexpr u32 MODE_SWITCH = 0x100726;
constexpr u32 MODE_BLOCKS[] = {0x10073A, 0x10082E, 0x1008F0, 0x10092E, 0x1009E8, 0x100AB0, 0x100AD0};

void check_mode_table(Problems* out) {
    const TranslatedFunction* mode_switch = translated_at(MODE_SWITCH);
    ASSERT_NE(mode_switch, nullptr);
    const std::vector<u32> entries(mode_switch->entries, mode_switch->entries + mode_switch->entry_count);
    for (u32 request = 1; request <= std::size(MODE_BLOCKS); request++) {
        const u32 block = MODE_TABLE + sext_w(mem_read16(MODE_TABLE + 2 * (request - 1)));
        const bool known = std::find(std::begin(MODE_BLOCKS), std::end(MODE_BLOCKS), block) != std::end(MODE_BLOCKS);
        if (!known || std::find(entries.begin(), entries.end(), block) == entries.end())
            out->push_back("mode request " + std::to_string(request) + " leads to " + hex(block) +
                           ", no block of the mode switch's translation");
    }
}

Problems problems_of(const std::function<void(Problems*)>& check) {
    Problems out;
    check(&out);
    return out;
}

std::string joined(const Problems& problems) {
    std::string text;
    for (const std::string& p : problems) text += p + "\n";
    return text;
}

// The player's own image: each check alone, so that one fault leaves the
// others' answers.
class PlayerDisc : public ::testing::Test {
protected:
    void SetUp() override {
        const char* image = player_disc_image();
        if (!image) GTEST_SKIP() << PLAYER_DISC_SKIP;
        ASSERT_EQ(load_main_module(image), "");
    }
};

TEST_F(PlayerDisc, AccessValuesAreTheImmediatesOfTwoCompares) {
    const Problems p = problems_of(check_access_compares);
    EXPECT_TRUE(p.empty()) << joined(p);
}

TEST_F(PlayerDisc, TheThreeIdentityTextsAreEqual) {
    const Problems p = problems_of(check_identity_texts);
    EXPECT_TRUE(p.empty()) << joined(p);
}

TEST_F(PlayerDisc, SceneAndModeTablesLeadIntoTheTranslation) {
    const Problems p = problems_of([](Problems* out) {
        check_scene_table(out);
        check_mode_table(out);
    });
    EXPECT_TRUE(p.empty()) << joined(p);
}

// The synthetic module of the player's form: the checks hold on it, and
// each fault planted in it is named.
Problems all_problems() {
    return problems_of([](Problems* out) {
        check_access_compares(out);
        check_identity_texts(out);
        check_scene_table(out);
        check_mode_table(out);
    });
}

TEST(PlayerDiscChecks, HoldOnAModuleOfThePlayersFormAndNameEachFault) {
    ASSERT_EQ(load_main_module(MODULE_FORM_DISC), "");
    ASSERT_EQ(joined(all_problems()), "");

    struct Fault {
        const char* what;
        u32 at;
        std::vector<u8> bytes;
        const char* named;
    };
    const Fault faults[] = {
        {"CMPI.L", 0x104B18, {0x0C, 0xAE}, "0x104B18 holds 0cae"},
        {"another counter", 0x104B24, {0xCC, 0xB2}, "0x104B20 holds"},
        {"a branch elsewhere", 0x104B1F, {0x10}, "0x104B18 holds"},
        {"a differing reopen text", 0x103623, {'X'}, "at 0x103621 is \"SKXSCORES\""},
        {"a create text with no end", 0x103616, std::vector<u8>(11, 'A'), "at 0x103616 runs past"},
        {"a scene inside a handler", 0x10489E + 4 * 9 + 3, {0x42}, "scene 9 leads to 0x108FE0"},
        {"a scene outside the translation", 0x10489E + 4 * 23, {0x00, 0x01, 0xD6, 0x62}, "scene 23 leads to 0x121F00"},
        {"a request past the blocks", 0x100B84 + 2 * 3, {0x00, 0x12}, "mode request 4 leads to 0x100B96"},
    };
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.what);
        std::vector<u8> kept;
        for (u32 i = 0; i < f.bytes.size(); i++) {
            kept.push_back(mem_read8(f.at + i));
            mem_write8(f.at + i, f.bytes[i]);
        }
        const Problems p = all_problems();
        ASSERT_EQ(p.size(), 1u) << joined(p);
        EXPECT_NE(p[0].find(f.named), std::string::npos) << p[0];
        for (u32 i = 0; i < kept.size(); i++) mem_write8(f.at + i, kept[i]);
    }
}

}  // namespace
