// The game's road on the road's disc (discs/game_road.py), booted and run the
// way the program runs it: host_boot_machine, then one host frame after the
// other (host_run_fields, no run-ahead) with the input the program's
// --script gives, from the road's scripts (discs/game_road_script.txt and
// discs/game_road_menu_script.txt). Every routine of the game is the
// translation and its loaded sprites run in the interpreter; the kernel,
// devices, timer service and video fields are the program's own. Nothing
// writes into guest memory: what the game reads comes from the disc. What
// the player sees is checked on the fields the video device renders.
//
//   GameRoad.FromTheStartUpThroughAStageToTheTableAndTheMenuAgain
//       the start-up, the menu, the new game, the stage played by the object
//       system (the ship, the launcher's descenders, shots, explosions, four
//       lives lost, every life over the background with the HUD), the game
//       over's picture, the name typed, saved and shown, the menu again,
//       left alone until it shows the table, which keeps the one entry
//   GameRoad.ASecondStartReadsTheTableBackAndATypedCodeStartsItsStage
//       a second start on what the first saved: the table read back, the
//       menu's third button, a level code typed, its stage's intro
//   GameRoad.TheMenuLeftAloneShowsTheTableAndEachOtherButtonEndsBackInItOrQuits
//       a first start whose menu is left alone: the table, the menu again,
//       twice; then the second button (the table), the third (the code
//       entry, ended with no code) and the fourth (the exit screen, which
//       ends the program)
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "guest/game/engine/engine.h"
#include "guest/game/object_records.h"
#include "guest/main_data_area.h"
#include "host/entry.h"
#include "host/input.h"
#include "host/log.h"
#include "host/main_loop.h"
#include "host/options.h"
#include "host/platform.h"
#include "runtime/cpu/cpu_state.h"
#include "runtime/devices/disc_fs.h"
#include "runtime/devices/video.h"
#include "runtime/os9/os9.h"
#include "runtime/os9/process.h"
#include "tests/guest/engine_machine.h"
#include "tests/host/host_folder_fixture.h"
#include "tests/support/disc_files.h"

namespace fs = std::filesystem;

namespace {

constexpr u32 STAGE_TABLE = 0x109AF0;
const std::vector<u8> TYPED_NAME = {17, 14, 0, 3, 0x28, 0x28, 0x28, 0x28};  // R O A D, as the script types it
constexpr u32 SHOT_DOWN = 3;  // the descenders the script's shots destroy in the first life
constexpr u32 TABLE_LINE = 69, TABLE_CELL = 18;  // the table: entry k's name at line 69 + 18k, byte 48 + 18j
constexpr u32 GLYPH_SHEET = 64028;               // the glyph sheet in the graphics buffer

std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A script file as one --script text: its lines joined, comments left out.
std::string script_text(const char* path) {
    std::istringstream in(read_file(path));
    std::string line, text;
    while (std::getline(in, line)) {
        line = line.substr(0, line.find('#'));
        line.erase(std::remove_if(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\r'; }), line.end());
        if (line.empty()) continue;
        text += (text.empty() ? "" : ",") + line;
    }
    return text;
}

// Screens on the background plane (first line, byte): the menu's picture,
// the table's heading (38 rows of 320), the code entry's upper band (34
// lines of 384), the exit screen's text (small font, 8 lines a row).
constexpr u32 MENU_PICTURE_LINE = 19, HEADING_LINE = 27, HEADING_ROWS = 38, CODE_BAND_LINE = 26, CODE_BAND_LINES = 34;
constexpr u32 EXIT_TEXT_LINE = 25, EXIT_TEXT_BYTE = 32;
constexpr u32 SHOWING = 70;  // fields into a screen: its fade-in (63 fields) is over

u32 a6() { return os9_main_static(); }
u16 scene() { return mem_read16(a6() + DATA_SCENE); }
u32 record(u32 k, u32 field) { return a6() + DATA_OBJECTS + k * ObjectRecord::SIZE + field; }

// A field rendered by the video device, with its registers then.
struct Shown {
    std::vector<u32> frame;
    VideoRegisters regs;
    u32 at(u32 x, u32 y) const { return frame.at(y * FRAME_WIDTH + x); }
    // Plane B faded in: a non-play fade-in leaves it at 62, play's at 63.
    bool faded_in() const { return regs.plane[1].factor >= 62; }
    // A byte of plane B (in front, opaque) on the frame: its CLUT colour
    // (entry 128 + the byte's low 7 bits) weighted by the plane's
    // contribution factor, (c - 16) x f / 63 + 16, expanded from 16-235.
    u32 plane_b_colour(u8 byte) const {
        const u32 c = regs.display.clut[128 + (byte & 0x7F)];
        const s32 f = static_cast<s32>(regs.plane[1].factor);
        u32 out = 0;
        for (u32 shift : {16u, 8u, 0u}) {
            const s32 level = std::clamp((static_cast<s32>((c >> shift) & 0xFF) - 16) * f / 63 + 16, 0, 255);
            out |= static_cast<u32>(std::clamp((level - 16) * 255 / 219, 0, 255)) << shift;
        }
        return out;
    }
    // How many pixels have a colour that plane B gives one of `bytes` (black
    // left out).
    u32 pixels_coloured_as(const std::vector<u8>& bytes) const {
        std::set<u32> colours;
        for (u8 b : std::set<u8>(bytes.begin(), bytes.end()))
            if (plane_b_colour(b) != 0) colours.insert(plane_b_colour(b));
        return static_cast<u32>(std::count_if(frame.begin(), frame.end(), [&](u32 c) { return colours.count(c); }));
    }
};

// A ship lost: where the ship was, and the descender that took it (its
// place and the fields its spawn record gave it).
struct Loss {
    u16 ship_y;
    u16 x, y, column, line, box_h, points;
};

// The road of the first start, watched field by field.
struct FirstStart {
    std::vector<u32> scenes;              // the scene after each field
    std::set<u32> handlers;               // the handler offsets seen in the object table during play
    std::vector<Loss> losses;
    u32 ship_handler = 0;
    u16 ship_y = 0;                       // the ship's line in the field before
    std::vector<u32> launcher_in_pages;   // pixels set around the launcher in the draw and the display page
    std::vector<u8> menu_plane;           // the background plane's picture area in the menu
    std::vector<u8> stage_plane;          // the background plane's lines 35-322 in play
    std::vector<u32> stage_files;         // loaded_file_table's first two entries then
    u32 stage_sound = 0;                  // sound_ids slot 3 then
    u32 music_on_picture = 0;             // the music kind on the game over's picture
    std::vector<u8> entry_sheet;          // the glyph sheet in the graphics buffer on the letter entry
    Shown entry, table;                   // fields rendered on the entry (the name typed) and the table
    u32 entry_row = 0;
    Shown title;                          // the field in which the stage's intro has faded in
    std::vector<Shown> lives;             // a field of each life, 200 fields in
    std::vector<u8> band;                 // the HUD band's picture (initialised data)
    std::vector<u8> table_sheet;          // the glyph sheet in the graphics buffer on the table
    std::vector<u8> table_then;           // the table when the menu left alone shows it after the road
};

class GameRoad : public HostFolderTest {
protected:
    void SetUp() override {
        HostFolderTest::SetUp();
        g_interpret_all = 0;
        g_options = HostOptions{};
        g_pointer_input = PointerInput{};
        ASSERT_TRUE(log_open((root_ / "saves" / "recomp.log").string().c_str()));
        s_exit_status = -1;
        s_real_exit = g_os9_program_exit;
        g_os9_program_exit = [](int status) { s_exit_status = status; };
    }
    void TearDown() override {
        g_os9_program_exit = s_real_exit;
        log_close();
        g_options = HostOptions{};
        g_pointer_input = PointerInput{};
        HostFolderTest::TearDown();
    }
    // The game's F$Exit, which ends the program: its status (-1 before).
    static inline int s_exit_status = -1;
    static inline Os9ProgramExit s_real_exit = nullptr;

    // Boots the disc as the program does and runs `fields` host frames, or
    // until `watch` sets stop_: before each the script's input (and
    // `input`'s), after each `watch`.
    void run(int fields, const std::function<void(int field)>& watch,
             const std::function<void(int field)>& input = nullptr) {
        host_boot_machine(GAME_ROAD_DISC);
        SerialStream stream{};
        stop_ = false;
        for (int f = 0; f < fields && !stop_; f++) {
            g_pointer_input = PointerInput{};
            host_script_input(g_options.script, g_options.script_count, static_cast<u64>(f), &g_pointer_input);
            if (input) input(f);
            host_run_fields(0, &stream);
            watch(f);
        }
        state_stream_free(&stream);
    }
    // The scenes in the order they came, each run once.
    static std::vector<u32> runs_of(const std::vector<u32>& scenes) {
        std::vector<u32> out;
        for (u32 s : scenes)
            if (out.empty() || out.back() != s) out.push_back(s);
        return out;
    }
    static Shown shown() {
        return Shown{std::vector<u32>(g_frame_buffer, g_frame_buffer + FRAME_WIDTH * FRAME_HEIGHT), g_video_regs};
    }
    fs::path saves() const { return root_ / "saves"; }
    bool stop_ = false;
    void first_start(FirstStart& seen);
    std::string log() const { return read_file(saves() / "recomp.log"); }
    // The LCT row (a rendered row) of the play area's first line.
    static u32 first_row() {
        const LctRecord* lct = video_lct(static_cast<s32>(mem_read32(a6() + DATA_PLAY_LCTS + 12)));
        const u32 first = mem_read32(a6() + DATA_PLAY_LCTS + 4);
        return lct && lct->full_resolution ? first : first / 2;
    }
    static u32 background() { return mem_read32(a6() + DATA_BACKGROUND_PLANE); }
    static u32 at_line(u32 line, u32 byte) { return background() + line * PLANE_LINE + byte; }
    // `count` bytes stand in the rendered field where byte `at` of the
    // background plane is, faded in: every pixel pair the colour of its byte
    // through plane B's CLUT (a byte 0, plane B's transparent colour, shows
    // what lies behind and is passed over).
    static ::testing::AssertionResult bytes_shown(const Shown& shown, u32 at, const u8* bytes, u32 count) {
        if (!shown.faded_in()) return ::testing::AssertionFailure() << "plane B at " << shown.regs.plane[1].factor;
        const u32 y = first_row() + (at - background()) / PLANE_LINE, x0 = 2 * ((at - background()) % PLANE_LINE);
        for (u32 i = 0; i < count; i++) {
            if (bytes[i] == 0) continue;
            const u32 want = shown.plane_b_colour(bytes[i]);
            for (u32 x : {x0 + 2 * i, x0 + 2 * i + 1})
                if (shown.at(x, y) != want)
                    return ::testing::AssertionFailure() << "line " << y - first_row() << " byte " << i << std::hex
                                                         << ": " << shown.at(x, y) << ", not " << want;
        }
        return ::testing::AssertionSuccess();
    }
    // `lines` lines of `width` bytes of the background plane from `at`, as
    // they stand now, are shown in the field.
    static ::testing::AssertionResult plane_shown(const Shown& shown, u32 at, u32 width, u32 lines) {
        for (u32 r = 0; r < lines; r++) {
            const u32 line = at + r * PLANE_LINE;
            if (auto shows = bytes_shown(shown, line, g_ram + line, width); !shows) return shows;
        }
        return ::testing::AssertionSuccess();
    }
    // Glyph `g` of the sheet in the graphics buffer stands in the rendered
    // field where byte `at` of the background plane is.
    static ::testing::AssertionResult glyph_shown(const Shown& shown, const std::vector<u8>& sheet, u32 at, u32 g) {
        for (u32 r = 0; r < 16; r++)
            if (auto shows = bytes_shown(shown, at + r * PLANE_LINE, &sheet.at(256 * g + 16 * r), 16); !shows)
                return shows << " (glyph " << g << ")";
        return ::testing::AssertionSuccess();
    }
};


// The first start along the road's script, watched field by field.
void GameRoad::first_start(FirstStart& seen) {
    host_parse_script(script_text(GAME_ROAD_SCRIPT).c_str());
    u32 menus = 0, tables = 0, in_scene = 0;
    bool loaded = false;  // the stage load's switch (scene 8) has come
    run(6450, [&](int f) {
        const u32 s = scene();
        in_scene = !seen.scenes.empty() && seen.scenes.back() == s ? in_scene + 1 : 0;
        if (in_scene == 0 && s == 18) menus++;
        if (in_scene == 0 && s == 16) tables++;
        seen.scenes.push_back(s);
        if (s == 18 && menus == 1 && in_scene == 100)
            seen.menu_plane.assign(g_ram + at_line(MENU_PICTURE_LINE, 32), g_ram + at_line(MENU_PICTURE_LINE + 200, 32));
        if (s == 5 && in_scene == 0 && seen.title.frame.empty()) seen.title = shown();
        loaded |= s == 8;
        if (s == 0 && loaded) {
            for (u32 k = 0; k < OBJECT_COUNT; k++)
                if (const u32 h = mem_read32(record(k, ObjectRecord::HANDLER))) seen.handlers.insert(h);
            const u32 ship = mem_read32(record(0, ObjectRecord::HANDLER));
            if (ship == HANDLER_DYING && seen.ship_handler == HANDLER_PLAYER_SHIP) {
                for (u32 k = 1; k < OBJECT_COUNT; k++)
                    if (mem_read32(record(k, ObjectRecord::HANDLER)) == HANDLER_DESCENDER)
                        seen.losses.push_back({seen.ship_y, mem_read16(record(k, ObjectRecord::X)),
                                               mem_read16(record(k, ObjectRecord::Y)),
                                               mem_read16(record(k, Descender::COLUMN)),
                                               mem_read16(record(k, Descender::LINE)),
                                               mem_read8(record(k, ObjectRecord::BOX_H)),
                                               mem_read16(record(k, ObjectRecord::DAMAGE))});
            }
            seen.ship_handler = ship;
            seen.ship_y = mem_read16(record(0, ObjectRecord::Y));
            if (in_scene == 200) seen.lives.push_back(shown());
            if (in_scene == 200 && seen.launcher_in_pages.empty()) {
                // Both pages hold the launcher: the one drawn this frame and
                // the one shown, drawn the frame before (each page's erase
                // list takes back only what was drawn into that page).
                const u32 x = mem_read16(record(1, ObjectRecord::X)), y = mem_read16(record(1, ObjectRecord::Y));
                for (s32 plane : {DATA_DRAW_PLANE, DATA_DISPLAY_PLANE}) {
                    const u32 page = mem_read32(a6() + plane);
                    u32 set = 0;
                    for (u32 r = y; r < y + 24; r++)
                        for (u32 c = x - 4; c < x + 36; c++) set += mem_read8(page + r * PLANE_LINE + c) != 0;
                    seen.launcher_in_pages.push_back(set);
                }
            }
            if (seen.stage_plane.empty() && in_scene == 200) {
                seen.stage_plane.assign(g_ram + at_line(35, 0), g_ram + at_line(323, 0));
                seen.stage_files = {mem_read32(a6() + DATA_LOADED_FILE_TABLE), mem_read32(a6() + DATA_LOADED_FILE_TABLE + 4)};
                seen.stage_sound = mem_read32(a6() + DATA_SOUND_IDS + 12);
                seen.band.assign(g_ram + a6() + DATA_BAND_PICTURE, g_ram + a6() + DATA_BAND_PICTURE + 12 * 320);
            }
        }
        if (s == 2 && in_scene == 100) seen.music_on_picture = mem_read32(a6() + DATA_MUSIC_KIND);
        if (s == 13 && f == 5300) {  // the name typed, End not yet pressed
            const u32 graphics = mem_read32(a6() + DATA_GRAPHICS_BUFFER);
            seen.entry_sheet.assign(g_ram + graphics + GLYPH_SHEET, g_ram + graphics + GLYPH_SHEET + 40 * 256);
            seen.entry = shown();
            seen.entry_row = mem_read32(a6() + DATA_ENTRY_ROW);
        }
        if (s == 16 && in_scene == SHOWING) {
            const u32 graphics = mem_read32(a6() + DATA_GRAPHICS_BUFFER);
            if (tables == 1) {
                seen.table = shown();
                seen.table_sheet.assign(g_ram + graphics + GLYPH_SHEET, g_ram + graphics + GLYPH_SHEET + 40 * 256);
            }
            if (tables == 2) seen.table_then.assign(g_ram + a6() + DATA_HIGHSCORES, g_ram + a6() + DATA_HIGHSCORES + 108);
            EXPECT_TRUE(plane_shown(shown(), at_line(HEADING_LINE, 32), 320, HEADING_ROWS)) << "table " << tables;
        }
    });
}

TEST_F(GameRoad, FromTheStartUpThroughAStageToTheTableAndTheMenuAgain) {
    FirstStart seen;
    first_start(seen);

    // The scenes: the start-up's scene 17 opens the menu (18); its first
    // button starts a game (3): the stage's intro (7), the wait for its
    // fade-in (9), its fade-out (5), the set-up (10) with the stage load's
    // switch (8), play (0); after each of the first three losses (5, at
    // once) the set-up again; the fourth ends the game: the picture (4, its
    // frame 2), the letter entry (12, its frame 13), the table (15, its frame
    // 16) and the menu again, which, left alone, shows the table and comes
    // back. Scenes 11, 14, 6 and the menu's opener 17 pass within a field.
    EXPECT_EQ(runs_of(seen.scenes), (std::vector<u32>{0, 17, 18, 3, 7, 9, 5, 10, 8, 0, 5, 10, 0, 5, 10, 0, 5, 10, 0,
                                                      4, 2, 12, 13, 15, 16, 18, 15, 16, 18}));

    // The stage's intro shows its title (on black: nothing else is drawn).
    EXPECT_GT(std::count_if(seen.title.frame.begin(), seen.title.frame.end(), [](u32 c) { return c != 0; }), 500);

    // Every life, the first too, shows the background and the HUD faded in:
    // most of the field in BACKDROP's colours, the HUD band's in its.
    const std::vector<u8> backdrop = disc_file_bytes("BACKDROP");
    const u32 picture = 80 + 4 * 10;  // behind the header, colours and ten strips
    const std::vector<u8> sky(backdrop.begin() + picture, backdrop.end());
    ASSERT_EQ(seen.lives.size(), 4u);
    for (u32 n = 0; n < seen.lives.size(); n++) {
        EXPECT_TRUE(seen.lives[n].faded_in()) << "life " << n + 1;
        EXPECT_GT(seen.lives[n].pixels_coloured_as(sky), FRAME_WIDTH * FRAME_HEIGHT / 2) << "life " << n + 1;
        EXPECT_GT(seen.lives[n].pixels_coloured_as(seen.band), 2u * 320 * 12 / 2) << "life " << n + 1;
    }

    // The menu shows MENUPIC's picture, read from the disc (the rows that
    // its line of text, the buttons and the strip leave).
    const std::vector<u8> menupic = disc_file_bytes("MENUPIC");
    ASSERT_EQ(seen.menu_plane.size(), 200u * PLANE_LINE);
    for (u32 r = 20; r < 160; r++)
        ASSERT_TRUE(std::equal(menupic.begin() + 28 + 320 * r, menupic.begin() + 28 + 320 * (r + 1),
                               seen.menu_plane.begin() + PLANE_LINE * r)) << "menu picture row " << r;

    // The stage load read the stage's files: BACKDROP's picture in the
    // background plane, the shared file and DATA000 behind each other in
    // the graphics buffer, SND000 as sound map 3.
    ASSERT_EQ(seen.stage_plane.size(), 288u * PLANE_LINE);
    for (u32 r = 0; r < 288; r++)
        ASSERT_TRUE(std::equal(backdrop.begin() + picture + 320 * r, backdrop.begin() + picture + 320 * (r + 1),
                               seen.stage_plane.begin() + PLANE_LINE * r + 32)) << "background line " << r;
    ASSERT_EQ(seen.stage_files.size(), 2u);
    EXPECT_EQ(seen.stage_files[1] - seen.stage_files[0], disc_file_bytes("COMMON.DAT").size());
    EXPECT_LT(seen.stage_sound, 0x8000u) << "SND000's sound map";

    // The object system played the stage: the ship, the launcher and its
    // descenders, the ship's bolts, the dying state's explosions, the
    // debris and the loss notice; three descenders shot down, then every
    // ship lost to a descender (one at a time) that has drifted to its
    // column over the ship and sinks onto it.
    ASSERT_EQ(seen.launcher_in_pages.size(), 2u);
    EXPECT_GT(seen.launcher_in_pages[0], 100u) << "the page drawn";
    EXPECT_GT(seen.launcher_in_pages[1], 100u) << "the page shown";
    for (u32 h : {HANDLER_PLAYER_SHIP, HANDLER_SWAYING_LAUNCHER, HANDLER_DESCENDER, HANDLER_BOLT, HANDLER_DYING,
                  HANDLER_DEBRIS, HANDLER_LOSS_NOTICE})
        EXPECT_TRUE(seen.handlers.count(h)) << std::hex << "handler " << h;
    ASSERT_EQ(seen.losses.size(), 4u) << "four ships lost";
    for (const Loss& l : seen.losses) {
        EXPECT_EQ(l.x, l.column);
        EXPECT_GT(l.y + l.box_h, l.ship_y) << "its box reaches into the ship's";
        EXPECT_LE(l.y, l.line);
    }
    const u32 points = seen.losses[0].points;
    EXPECT_GT(points, 0u);
    const u32 da = a6();
    EXPECT_EQ(mem_read32(da + DATA_SCORE), SHOT_DOWN * points);
    EXPECT_EQ(seen.music_on_picture, 2u) << "the game over's picture plays the real-time file";

    // The table: the typed name and the score in place 1, the other places
    // blank, also when the menu left alone shows it again (a press on the
    // bottom right, where the letter entry's End lies, leaves it); the
    // NVRAM file's data block is the table as it stands: one game, one
    // entry.
    const u32 table = da + DATA_HIGHSCORES;
    ASSERT_EQ(seen.table_then.size(), 108u);
    EXPECT_TRUE(std::equal(seen.table_then.begin(), seen.table_then.end(), g_ram + table));
    EXPECT_EQ(mem_read32(table), SHOT_DOWN * points);
    for (u32 k = 0; k < 8; k++)
        for (u32 j = 0; j < 8; j++)
            EXPECT_EQ(mem_read8(table + 12 * k + 4 + j), k == 0 ? TYPED_NAME[j] : 0x28u) << k << " " << j;
    const std::string file = read_file(saves() / "nvr_scores.hsc");
    ASSERT_GE(file.size(), 8u);
    const u32 data_at = static_cast<u8>(file[6]) << 8 | static_cast<u8>(file[7]);
    ASSERT_EQ(file.size(), data_at + 108u);
    for (u32 i = 0; i < 108; i++) EXPECT_EQ(static_cast<u8>(file[data_at + i]), mem_read8(table + i)) << i;

    // The fields rendered: the typed glyphs in the entry's cells, drawn from
    // the glyph sheet of the entry's picture file, and the name on the
    // table's line for place 1, from the table's.
    ASSERT_EQ(seen.entry_sheet.size(), 40u * 256);
    ASSERT_EQ(seen.table_sheet.size(), 40u * 256);
    const std::vector<u8> entrypic = disc_file_bytes("ENTRYPIC"), tablepic = disc_file_bytes("TABLEPIC");
    EXPECT_TRUE(std::equal(seen.entry_sheet.begin(), seen.entry_sheet.end(), entrypic.begin() + GLYPH_SHEET));
    EXPECT_TRUE(std::equal(seen.table_sheet.begin(), seen.table_sheet.end(), tablepic.begin() + GLYPH_SHEET));
    for (u32 j = 0; j < 4; j++) {
        EXPECT_TRUE(glyph_shown(seen.entry, seen.entry_sheet, seen.entry_row + TABLE_CELL * j, TYPED_NAME[j])) << j;
        EXPECT_TRUE(glyph_shown(seen.table, seen.table_sheet, at_line(TABLE_LINE, 48 + TABLE_CELL * j), TYPED_NAME[j]))
            << "table cell " << j;
    }

    // The log: no fatal error; nothing in the translated range interpreted.
    const std::string text = log();
    EXPECT_EQ(text.find("FATAL"), std::string::npos) << text;
    EXPECT_FALSE(fs::exists(saves() / "missed_entries.txt")) << read_file(saves() / "missed_entries.txt");
    for (const char* name :
         {"MENUPIC", "BACKDROP", "COMMON.DAT", "DATA000", "SND000", "TIMEDPIC", "PLAY.RTF", "ENTRYPIC", "TABLEPIC"})
        EXPECT_NE(text.find("I$Open '" + std::string(name) + "'"), std::string::npos) << name;
}

// A second start on what the first saved: the table read back (names,
// scores, the seed in slot 8, score = the seed); the menu's third button
// opens the level-code entry, where code 1 of that seed is typed (the
// pointer put on each letter's hot spot): the table screen's code check
// starts the game at stage 4 + 5, whose intro counts it on and prints the
// same code.
TEST_F(GameRoad, ASecondStartReadsTheTableBackAndATypedCodeStartsItsStage) {
    FirstStart first;
    first_start(first);
    const std::vector<u8> table(g_ram + a6() + DATA_HIGHSCORES, g_ram + a6() + DATA_HIGHSCORES + 108);
    const u32 seed = mem_read32(a6() + DATA_CODE_SEED);
    ASSERT_TRUE(fs::exists(saves() / "nvr_scores.hsc"));

    disc_unmount();
    g_options = HostOptions{};
    const std::vector<u8> letters = engine_test::code_letters(seed);
    std::vector<std::pair<s32, s32>> presses;  // pointer units
    for (u32 i = 4; i < 8; i++) {
        const u32 g = letters.at(i), column = g < 15 ? g : g - 15;
        presses.push_back({2 * (57 + 19 * static_cast<s32>(column)), 2 * (g < 15 ? 96 : 115)});
    }
    presses.push_back({2 * 300, 2 * 140});  // End
    std::vector<u32> scenes;
    std::vector<u8> read_back;
    u32 score_at_menu = 0, entry_field = 0, start_stage = 0, stage_data = 0;
    std::string code_line;
    const size_t first_log = log().size();
    // The third button, pressed once the menu is up; on the entry each hot
    // spot, pressed for 3 fields every 10, from 60 fields in.
    const auto input = [&](int f) {
        const u32 s = scene();
        if (s == 18) {
            g_pointer.x = 480;
            g_pointer.y = 386;
            g_pointer_input.button1 = f >= 600 && f < 603;
        }
        if (s == 13) {
            if (!entry_field) entry_field = static_cast<u32>(f);
            const u32 in = static_cast<u32>(f) - entry_field, k = in >= 60 ? (in - 60) / 10 : 0;
            if (in >= 60 && k < presses.size()) {
                g_pointer.x = presses[k].first;
                g_pointer.y = presses[k].second;
                g_pointer_input.button1 = (in - 60) % 10 >= 3 && (in - 60) % 10 < 6;
            }
        }
    };
    run(1500, [&](int) {
        const u32 s = scene();
        if (scenes.empty() || scenes.back() != s) scenes.push_back(s);
        if (s == 18 && read_back.empty()) {
            read_back.assign(g_ram + a6() + DATA_HIGHSCORES, g_ram + a6() + DATA_HIGHSCORES + 108);
            score_at_menu = mem_read32(a6() + DATA_SCORE);
        }
        if (s == 9 && !start_stage) {
            start_stage = mem_read16(a6() + DATA_START_STAGE);
            stage_data = mem_read32(a6() + DATA_STAGE_DATA);
            for (u32 i = 0; i < 4; i++) code_line.push_back(static_cast<char>(mem_read8(0x1092F7 + i)));
            stop_ = true;
        }
    }, input);
    EXPECT_EQ(log().find("I$Create", first_log), std::string::npos) << "the file was there";
    EXPECT_EQ(read_back, table);
    EXPECT_EQ(score_at_menu, seed);
    // The code's end (14, a switch to 15, whose handler checks the code)
    // passes within a field.
    EXPECT_EQ(scenes, (std::vector<u32>{0, 17, 18, 23, 22, 13, 3, 7, 9}));
    for (u32 i = 0; i < 4; i++) EXPECT_EQ(mem_read8(a6() + DATA_ENTERED_CODE + i), letters[4 + i]) << i;
    // Stage 4 + 5 started; its intro counted it on to 10, printed code 1
    // and left the description of StageTable's entry 9.
    EXPECT_EQ(start_stage, 10u);
    EXPECT_EQ(mem_read32(a6() + DATA_STAGE_POINTER), STAGE_TABLE + 4 * 9);
    EXPECT_GT(stage_data, STAGE_TABLE + mem_read32(STAGE_TABLE + 4 * 9));
    std::string want;
    for (u32 i = 4; i < 8; i++) want.push_back(static_cast<char>('A' + letters[i]));
    EXPECT_EQ(code_line, want);
    EXPECT_EQ(mem_read16(a6() + DATA_LIVES), 3u) << "a new game";
}

// A first start with the menu left alone: the strip's choice shows the
// table, which ends by itself, and the menu comes back, twice; then the
// second button shows the table (left with a press), the third the
// level-code entry (ended with no code typed: the menu again) and the
// fourth the exit screen, whose press ends the program. Each screen is
// checked on a rendered field once it has faded in.
TEST_F(GameRoad, TheMenuLeftAloneShowsTheTableAndEachOtherButtonEndsBackInItOrQuits) {
    host_parse_script(script_text(GAME_ROAD_MENU_SCRIPT).c_str());
    std::vector<u8> menupic, entrypic;  // read once the disc is mounted
    constexpr u32 HEADING = 74268, CODE_BAND = HEADING + 7 * PLANE_LINE;  // in the picture files
    std::vector<u32> scenes, table_fields;
    std::map<u32, u32> screens;  // scene: the fields checked
    u32 in_scene = 0;
    run(4700, [&](int) {
        const u32 s = scene();
        in_scene = !scenes.empty() && scenes.back() == s ? in_scene + 1 : 0;
        scenes.push_back(s);
        if (s == 16) {
            if (in_scene == 0) table_fields.push_back(0);
            table_fields.back()++;
        }
        stop_ = s_exit_status >= 0;
        if (in_scene != SHOWING) return;
        if (menupic.empty()) {
            menupic = disc_file_bytes("MENUPIC");
            entrypic = disc_file_bytes("ENTRYPIC");
        }
        const Shown field = shown();
        const u8* plane = g_ram + background();
        if (s == 18 || s == 16 || s == 13 || s == 21) screens[s]++;
        switch (s) {
        case 18:  // the menu: MENUPIC's picture (the rows its text, buttons and strip leave), all of it shown
            for (u32 r = 20; r < 160; r++)
                EXPECT_TRUE(std::equal(menupic.begin() + 28 + 320 * r, menupic.begin() + 28 + 320 * (r + 1),
                                       plane + (MENU_PICTURE_LINE + r) * PLANE_LINE + 32))
                    << "menu " << screens[s] << " row " << r;
            EXPECT_TRUE(plane_shown(field, at_line(MENU_PICTURE_LINE, 32), 320, 200)) << "menu " << screens[s];
            break;
        case 16:  // the table: the menu file's heading
            for (u32 r = 0; r < HEADING_ROWS; r++)
                EXPECT_TRUE(std::equal(menupic.begin() + HEADING + 320 * r, menupic.begin() + HEADING + 320 * (r + 1),
                                       plane + (HEADING_LINE + r) * PLANE_LINE + 32))
                    << "table " << screens[s] << " heading row " << r;
            EXPECT_TRUE(plane_shown(field, at_line(HEADING_LINE, 32), 320, HEADING_ROWS)) << "table " << screens[s];
            break;
        case 13:  // the code entry: the entry file's upper band for a code
            EXPECT_TRUE(std::equal(entrypic.begin() + CODE_BAND, entrypic.begin() + CODE_BAND + CODE_BAND_LINES * PLANE_LINE,
                                   plane + CODE_BAND_LINE * PLANE_LINE));
            EXPECT_TRUE(plane_shown(field, at_line(CODE_BAND_LINE, 0), PLANE_LINE, CODE_BAND_LINES));
            break;
        case 21:  // the exit screen: its text, three rows of the small font
            EXPECT_GT(std::count_if(plane + EXIT_TEXT_LINE * PLANE_LINE, plane + (EXIT_TEXT_LINE + 21) * PLANE_LINE,
                                    [](u8 b) { return b != 0; }), 100);
            EXPECT_TRUE(plane_shown(field, at_line(EXIT_TEXT_LINE, EXIT_TEXT_BYTE), 320, 21));
            break;
        }
    });

    // The scenes: the start-up's menu (17, 18); the strip's choice, the
    // table (15, its frame 16) and the menu again (6 within a field), twice;
    // the second button: the table; the third: the code entry (23, 22, 13;
    // its end, 14 and 15, within a field), no code, the menu (17); the
    // fourth: the exit screen (20, its frame 21), and the program's end.
    EXPECT_EQ(runs_of(scenes),
              (std::vector<u32>{0, 17, 18, 15, 16, 18, 15, 16, 18, 15, 16, 18, 23, 22, 13, 17, 18, 20, 21}));
    EXPECT_EQ(screens, (std::map<u32, u32>{{18, 5}, {16, 3}, {13, 1}, {21, 1}})) << "the screens checked";
    ASSERT_EQ(table_fields.size(), 3u);
    for (u32 n : {0, 1}) EXPECT_GT(table_fields[n], 1000u) << "the table left alone ends by its timer";
    EXPECT_LT(table_fields[2], 300u) << "a press ends it";
    EXPECT_EQ(s_exit_status, 0);
    EXPECT_NE(log().find("F$Exit(0)"), std::string::npos);
    EXPECT_FALSE(fs::exists(saves() / "missed_entries.txt")) << read_file(saves() / "missed_entries.txt");
}

}  // namespace
