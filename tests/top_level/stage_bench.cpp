#include "tests/top_level/stage_bench.h"

#include <algorithm>

#include "guest/guest_function.h"
#include "object_images.h"
#include "runtime/devices/video.h"
#include "runtime/os9/kernel.h"
#include "tests/objects/object_code.h"

namespace {

constexpr u32 GAUGE_FULL = 40;
constexpr s32 PLAYER_GAUGE = DATA_OBJECTS + 26;  // u16 of the player's record

// The object bench's code (tests/objects): the module image's stretches the
// objects read, and its loaded code from the ship's routines to the loss
// notice's end.
constexpr ObjectImageStretch MODULE_STRETCHES[] = {
    {0x10513A, 0x1051BA},  // the debris steps
    {BURST_TABLE, BURST_TABLE + 40},
    {0x109424, 0x109AF0},  // the directly drawn objects' sprites
    {DEBRIS_BANK, DEBRIS_AND_CHAIN_FIRST},  // the debris table, the chain's banks, the ball's bank
    {EXPLOSION_BANK, EXPLOSION_BANK + 96},
    {DEBRIS_AND_CHAIN_FIRST, MODULE_IMAGE_END},  // the debris', chain's, discs' and ball's sprites, explosion frames 1 to 8
};
static_assert(StageBench::OBJECT_CODE == engine_test::SPRITE_BANK + OBJECT_CODE_OFFSET, "where load_object_code() puts it");
constexpr u32 HEAP_SHIFT = StageBench::OBJECT_CODE - OBJECT_HEAP_BASE;

// Video levels (16-235) of CLUT7 colour i (0-127): all different.
constexpr s32 PLAY_COLOURS = from_a6(0x617A);  // the play display's colour table (upper half)
u32 clut_colour(u32 i) { return (16 + i) << 16 | (16 + ((i * 37) & 127)) << 8 | (200 - i); }
u32 full_range(u32 level) { return (level - 16) * 255 / 219; }

}  // namespace

std::vector<TranslatedFunction> StageBench::extra_functions() const {
    std::vector<TranslatedFunction> functions;
    for (const TranslatedFunction& f : TopLevelBench::extra_functions()) functions.push_back(f);
    for (const TranslatedFunction& f : engine_test::engine_doubles()) functions.push_back(f);
    return functions;
}

void StageBench::SetUp() {
    TopLevelBench::SetUp();
    g_pointer_input = PointerInput{};
    // The engine machine lies above the stack: the process's memory from
    // the heap up to its end, so the runs compare and restore it.
    ASSERT_GE(os9_mem_alloc(engine_test::MACHINE_HIGH - os9_ram_extent(), nullptr), STACK_TOP);
    ASSERT_GE(os9_ram_extent(), engine_test::MACHINE_HIGH);
    engine_test::set_up_engine_data(DATA_A6);

    // The fields: each plane's FCT leads to its LCT. Plane A off, always
    // transparent; plane B in CLUT7 (entries 128-255), never transparent.
    EXPECT_TRUE(display_control(12, fct_a_, lct_a_, 0));  // DC_FLnk
    EXPECT_TRUE(display_control(12, fct_b_, lct_b_, 0));
    EXPECT_TRUE(display_control(14, fct_a_, fct_b_, 0));  // DC_Exec
    EXPECT_TRUE(display_control(4, fct_a_, 0, 0xC0000300));  // DC_WrFI: coding methods
    EXPECT_TRUE(display_control(4, fct_a_, 1, 0xC1000800));  // transparency control
    EXPECT_TRUE(display_control(4, fct_b_, 1, 0xC3000002));  // CLUT bank 2
    // The upper half of the CLUT comes from the colour table the play
    // display set-up writes into plane B's FCT.
    for (u32 i = 0; i < 128; i++) {
        const u32 c = clut_colour(i), at = DATA_A6 + PLAY_COLOURS + 3 * i;
        mem_write8(at, c >> 16);
        mem_write8(at + 1, c >> 8);
        mem_write8(at + 2, c);
    }

    // The play display set-up: the colours, the engine start and the clear
    // of the planes.
    call(0x1012F4, 0, 0, {}, reglist("d0/d2/a1"));
    double_log_clear();
}

void StageBench::TearDown() {
    g_pointer_input = PointerInput{};
    TopLevelBench::TearDown();
}

void StageBench::build_stage(const std::vector<u32>& strips, u32 lives) {
    engine_test::write_stage_file(strips);
    mem_write16(DATA_A6 + DATA_LIVES, lives);
    mem_write16(DATA_A6 + PLAYER_GAUGE, GAUGE_FULL);
    call(0x106DA0, 0, 0, {}, 0xFFFF);  // its caller keeps every register
    call(0x106C14, 0, 0, {}, 0xFFFF);
}

void StageBench::start_play() {
    mem_write16(DATA_A6 + DATA_SCENE, 9);
    set_data(DATA_STEP_FLAG, 0);
    set_data(DATA_MODE_REQUEST, 0);
    set_data(DATA_TABLE_HOLD, 0);
    set_data(DATA_FRAME_CALLBACK, FRAME_ROUTINE_PLAY);
    mem_write32(NODE + LR_ROUTINE, FRAME_ROUTINE_PLAY);
    set_data(DATA_PLAY_POINTER_BOUNDS, 64);
    set_data(DATA_PLAY_POINTER_BOUNDS + 4, 646);
    set_data(DATA_FADE_LEVEL, 62);
    set_data(DATA_FADE_IN_REQUEST, 2);
    set_data(DATA_FADE_OUT_REQUEST, 0);
}

std::vector<u32> StageBench::render() {
    video_set_render_flag(true);
    video_render_field(0);
    std::vector<u32> frame(g_frame_buffer, g_frame_buffer + FRAME_WIDTH * FRAME_HEIGHT);
    std::fill(frame.begin(), frame.begin() + ROW_BACKGROUND * FRAME_WIDTH, 0);
    return frame;
}

u32 StageBench::shown_colour(u8 byte) {
    const u32 c = clut_colour(byte & 0x7F);
    return full_range(c >> 16) << 16 | full_range((c >> 8) & 0xFF) << 8 | full_range(c & 0xFF);
}

std::vector<u32> StageBench::shown_line(u32 address) {
    std::vector<u32> row(FRAME_WIDTH);
    for (u32 x = 0; x < FRAME_WIDTH; x++) row[x] = shown_colour(mem_read8(address + x / 2));
    return row;
}

std::vector<u32> StageBench::row_of(const std::vector<u32>& frame, u32 row) {
    return std::vector<u32>(frame.begin() + row * FRAME_WIDTH, frame.begin() + (row + 1) * FRAME_WIDTH);
}

void StageBench::load_objects() {
    load_object_code(DATA_A6, engine_test::SPRITE_BANK, MODULE_STRETCHES, PROBE_DRAW_EVEN);
    mem_write16(DATA_A6 + DATA_PLAYER_CARRY_22, 8);
    set_data(DATA_PLAYER_CARRY_12, 2);
    set_data(DATA_RANDOM_STATE, 0x12345678);
    set_data(DATA_FREE_SLOT, record(2));
}

u32 StageBench::loaded_object_code(u32 heap_address) { return heap_address + HEAP_SHIFT; }

u32 StageBench::make_record(u32 n, u32 handler, u16 x, u16 y, u16 box) {
    return write_object_record(record(n), handler, x, y, box);
}

void StageBench::play_with_ship() {
    build_stage(STRIPS);
    start_play();
    load_objects();
    make_ship(192, 175);
}

void StageBench::make_ship(u16 x, u16 y) {
    const u32 r = record(0);
    mem_write32(r + ObjectRecord::HANDLER, HANDLER_PLAYER_SHIP);
    mem_write16(r + ObjectRecord::X, x);
    mem_write16(r + ObjectRecord::Y, y);
    mem_write16(r + PlayerShip::FRAME_BASE, mem_read16(DATA_A6 + DATA_PLAYER_CARRY_10));
    mem_write32(r + PlayerShip::WEAPON, data(DATA_PLAYER_CARRY_12));
    mem_write32(r + PlayerShip::PREVIOUS_X, 12);
    mem_write16(r + PlayerShip::FIRE_LATCH, mem_read16(DATA_A6 + DATA_PLAYER_CARRY_20));
    mem_write16(r + PlayerShip::SHOT_SPEED, mem_read16(DATA_A6 + DATA_PLAYER_CARRY_22));
    mem_write16(r + PlayerShip::SHIELD, 120);
    mem_write16(r + PlayerShip::GAUGE, 40);
    mem_write8(r + PlayerShip::GAUGE_PERIOD, 2);
    pointer(2 * x, 2 * y, false);
}

void StageBench::pointer(s32 x, s32 y, bool button1) {
    g_pointer.x = x;
    g_pointer.y = y;
    g_pointer_input.button1 = button1 ? 1 : 0;
}
