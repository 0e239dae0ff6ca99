// The stage fixture: a stage's play screen on the top-level bench (the real
// kernel, video device and pointer; every run straight and sliced, the two
// compared): the top level's play display set-up (func_1012f4) and play frame
// routine (func_100f5a) around the scene engine's real step, in-game frame,
// scroll, score print, band and plane clear, on the engine machine of
// tests/guest/engine_machine.h (planes with guard bytes, pictures of distinct
// values, SceneTable with scene 9 the in-game frame, StageTable, PowersOfTen,
// and logging doubles of the object passes and the pause image routine).
//
// Set-up: the LCTs at half resolution as the game's display object has them,
// each FCT linked to its LCT and both executed; plane A off and plane B
// opaque in CLUT7 with 128 distinct colours, so a rendered field shows the
// background plane alone; then func_1012f4 runs, with the engine's start
// (the table emptied, hud_address, the level codes, a switch to scene 17).
// The picture on the screen, by rendered row:
//   0-4     before the background's display start (whatever the decoder
//           left: render() blanks them)
//   5-39    background lines 0-34 (the band at lines 23-34, rows 28-39)
//   40-239  the display table's pairs 0-199, the scrolled play area
//
// Extending it (the stage flow and the object system): derive from it; give
// SceneTable entries the real handlers as they land (SceneTable in guest
// memory, 24 signed longs from SCENE_TABLE); drop a double from
// extra_functions() once its routine is translated; build_stage() stands for the
// stage load (func_106aec) and the band of the set-up chain until they run
// for real. Doubles of one's own go into extra_functions() beside these; the
// bench compares the memory up to the engine machine's end, so doubles that
// log into guest memory there keep the straight and sliced runs comparable.
// The engine machine's doubles do not block here (their blocking waits on the
// fake kernel's hook); a double that is to block once on this bench does it
// as the top-level bench's do, with F$Sleep (same_end_when_blocked_once).
//
// The object system (load_objects()): the synthetic code of the object bench
// (tests/objects/object_images.py) in the module's places the objects read:
// the debris steps, the enemy shot's free (a stand-in), the directly drawn
// objects' compiled sprites, the debris table with the debris' and the
// chain's sprites, the explosion bank and frames; the ship's bank routines, the loss notice's image and a target
// handler as loaded code at OBJECT_CODE (loaded_object_code()), the player's
// bank and the notice's sprite-bank entry leading to them. The engine
// machine's life-lost step double counts the countdown down. A later object
// type puts its record into the table (and its stand-in, until it is
// translated, into the module image) and plays.
#pragma once

#include <vector>

#include "guest/game/object_records.h"
#include "tests/guest/engine_machine.h"
#include "tests/top_level/top_level_bench.h"

class StageBench : public TopLevelBench {
public:
    static constexpr u32 ROW_BACKGROUND = 5;  // the rendered row of background line 0
    static constexpr u32 ROW_PLAY = 40;       // the rendered row of the table's pair 0
    static constexpr u32 TABLE_LCT_LINE = BAND_LINE + 70;  // where the play frame writes the table (guest line)
    static constexpr u32 OBJECT_CODE = engine_test::SPRITE_BANK + 0x1000;  // the objects' loaded code
    // Ten strip entries: the second take of a new top strip reads the tenth,
    // the third finds the terminator and starts the list again.
    static inline const std::vector<u32> STRIPS = {12288, 49152, 24576, 98304, 36864,
                                                   61440, 110592, 73728, 86016, 26496};

protected:
    void SetUp() override;
    void TearDown() override;
    std::vector<TranslatedFunction> extra_functions() const override;
    u32 lct_resolution() const override { return 0; }

    // A StageBackgroundFile with these strip entries in the graphics buffer
    // (engine_test::write_stage_file), the scroll built from it (func_106da0)
    // and the band drawn (func_106c14), with `lives` and a full gauge.
    void build_stage(const std::vector<u32>& strips, u32 lives = 3);
    // Play from the next frame on: scene 9, the play frame routine in the
    // node, the table handed to the display, the play pointer bounds, one
    // fade step short of full brightness with fade-in request 2 (the first
    // play frame brings both planes to 63).
    void start_play();
    // `n` play frames: the node's three routines each (the play frame, the
    // wait, the display start), the engine machine's log emptied first.
    BenchResult play_frames(u32 n) {
        mem_write32(engine_test::LOG, 0);
        return run_frames(3 * n);
    }
    // One field rendered by the video device: the 768 x 240 frame, its rows
    // above the background's display start blanked.
    static std::vector<u32> render();
    // The colour a background byte is shown in at full brightness, and the
    // row the plane line at `address` is shown as.
    static u32 shown_colour(u8 byte);
    static std::vector<u32> shown_line(u32 address);
    // Row `row` of a rendered frame.
    static std::vector<u32> row_of(const std::vector<u32>& frame, u32 row);

    // The object system's code and banks (above), the words its records
    // take from the data area, and the ship in record 0 as a life starts.
    void load_objects();
    // Where load_objects() put the object bench's loaded code at `heap_address`.
    static u32 loaded_object_code(u32 heap_address);
    void make_ship(u16 x, u16 y);
    // A stage of STRIPS built and in play, the object system loaded, the
    // ship in record 0 at (192, 175).
    void play_with_ship();
    static u32 record(u32 n) { return DATA_A6 + DATA_OBJECTS + n * ObjectRecord::SIZE; }
    // Record n cleared and given a handler, x, y and its hit box (w << 8 | h);
    // returns its address.
    static u32 make_record(u32 n, u32 handler, u16 x, u16 y, u16 box = 0);
    // The pointer at (x, y) in pointer units (two per pixel), button 1 as given.
    static void pointer(s32 x, s32 y, bool button1);
};
