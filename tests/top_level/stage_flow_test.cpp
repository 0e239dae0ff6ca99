// A game's road through the scene engine on the stage fixture: the top
// level's frame routines and mode switch, the engine step and every scene
// handler of the road translated, from the new game through the stage
// intro, the stage set-up with its full load, play, four lost lives (each
// followed by the set-up's short path) to the game over.
//
// The synthetic module data chains the handlers: SceneTable
//   17 new game (func_106966)      7 stage intro (func_108fde)
//    9 wait for the fade-in (func_1090cc)   5 stage set-up (func_104a62)
//    8 clear and fade in (func_109104)      0 in-game frame (func_1048fe)
//    4 fade out (func_1090e4)      10 the engine machine's logging handler
// and ModeTable: request 2 (the new game) the real-time play with the
// non-play frame routine (block D), request 3 (the full load) play (block
// B). The music the new game starts plays during the full load, so the
// loader reads nothing: the graphics buffer keeps the last stage's file.
// The object passes are the real ones; the player's handler is a double
// that loses the ship on its first call (countdown 125, event state 99) and
// frees its record; the stages' object images have a free handler long.
#include "tests/top_level/stage_bench.h"

namespace {

using namespace engine_test;

constexpr u32 MODE_TABLE = 0x100B84;
constexpr u32 BLOCK_B = 0x10082E, BLOCK_D = 0x10092E;
constexpr u32 PLAYER_HANDLER = OBJECT_HANDLER_BASE + HANDLER_PLAYER_SHIP;
constexpr u16 I_READ = 0x89, I_SETSTT = 0x8E;
constexpr u32 SS_SM = 0x3B;
const std::vector<u32> LAST_STAGE_STRIPS = {12288, 49152, 24576, 98304, 36864, 61440, 110592, 73728, 86016, 26496};

// The player's handler: the ship is lost at once.
u32 player_lost(u32 entry) {
    if (entry != PLAYER_HANDLER) cpu_bad_entry(entry, PLAYER_HANDLER);
    g_cpu.time += 4;
    mem_write16(A6 + DATA_COUNTDOWN, 125);
    mem_write16(A6 + DATA_EVENT_STATE, 99);
    mem_write32(A1 - 4, 0);
    A1 += ObjectRecord::SIZE - 4;  // on to the next record
    return pop32();
}
const u32 player_lost_entries[] = {PLAYER_HANDLER};

class StageFlow : public StageBench {
protected:
    std::vector<TranslatedFunction> extra_functions() const override {
        std::vector<TranslatedFunction> functions = StageBench::extra_functions();
        functions.push_back(TranslatedFunction{PLAYER_HANDLER, "player_lost", player_lost, player_lost_entries, 1});
        return functions;
    }
    void SetUp() override {
        StageBench::SetUp();
        const std::pair<u32, u32> scenes[] = {{17, 0x106966}, {7, 0x108FDE}, {9, 0x1090CC}, {5, 0x104A62},
                                              {8, 0x109104},  {0, 0x1048FE}, {4, 0x1090E4}, {10, HANDLER}};
        for (const auto& [scene, handler] : scenes) mem_write32(SCENE_TABLE + 4 * scene, handler - SCENE_TABLE);
        mem_write16(MODE_TABLE + 2, BLOCK_D - MODE_TABLE);
        mem_write16(MODE_TABLE + 4, BLOCK_B - MODE_TABLE);
        put_string(0x1018F3, "DATA/blob");  // the real-time play's file
        log_far_call(-9962);                // its start
        for (u32 k = 0; k < 26; k++) mem_write32(stage_record(k).description, 0);
        write_stage_file(LAST_STAGE_STRIPS);
        set_data(DATA_FADE_LEVEL, 0);
        set_data(DATA_FRAME_CALLBACK, FRAME_ROUTINE_MENU);
        mem_write32(NODE + LR_ROUTINE, FRAME_ROUTINE_MENU);
    }
    static u32 scene() { return mem_read16(DATA_A6 + DATA_SCENE); }
    static u32 word(s32 from_a6) { return mem_read16(DATA_A6 + from_a6); }
    static bool switching() { return mem_read8(DATA_A6 + DATA_STEP_FLAG) != 0; }
    // The system calls of the last run with this code.
    std::vector<SeamTrap> calls(u16 code) const {
        std::vector<SeamTrap> out;
        for (const SeamTrap& t : traps())
            if (t.code == code) out.push_back(t);
        return out;
    }
    // The intro's text line starts at line 15 of the draw plane, centred.
    static u32 text_line(const std::string& line) {
        return data(DATA_DRAW_PLANE) + 15 * PLANE_LINE + 192 - 8 * static_cast<u32>(line.size());
    }
    // What every set-up leaves: the player with the plain parameters in
    // record 0, the stage's image in record 1, its first two script words
    // taken, the fade-in asked for, nothing read.
    void expect_set_up(const StageRecord& r) {
        EXPECT_EQ(data(DATA_OBJECTS), HANDLER_PLAYER_SHIP);
        EXPECT_EQ(word(DATA_OBJECTS + 4), 192u);
        EXPECT_EQ(word(DATA_OBJECTS + 6), 175u);
        EXPECT_EQ(data(DATA_OBJECTS + 12), 2u) << "carried weapon";
        for (u32 i = 4; i < 32; i++) EXPECT_EQ(mem_read8(DATA_A6 + DATA_OBJECTS + 32 + i), stage_image_byte(0, i));
        EXPECT_EQ(word(DATA_OBJECT_COUNTER_LIMIT), 10u);
        EXPECT_EQ(word(DATA_SCRIPT_WORD_A), 0x0100u);
        EXPECT_EQ(data(DATA_SCRIPT_POINTER), r.script + 4);
        EXPECT_EQ(data(DATA_SCRIPT_RESUME), r.script);
        EXPECT_EQ(data(DATA_FADE_IN_REQUEST), 2u);
        EXPECT_EQ(data(DATA_FADE_OUT_REQUEST), 0u);
        EXPECT_TRUE(calls(I_READ).empty()) << "nothing read";
    }
};

// New game, intro, the set-up's full load, then four lives each lost 125
// frames after the ship (fade-out on the 55th), the short path after each
// but the last, and the game over.
TEST_F(StageFlow, FromTheNewGameThroughFourLivesToTheGameOver) {
    const StageRecord first = stage_record(0);

    // The engine start's switch: the new game, and its mode 2 starts the
    // real-time play under the non-play frame routine.
    run_frames(1);
    EXPECT_EQ(scene(), 7u);
    EXPECT_TRUE(switching());
    EXPECT_EQ(word(DATA_LIVES), 3u);
    EXPECT_EQ(data(DATA_STAGE_POINTER), STAGE_TABLE);
    EXPECT_EQ(data(DATA_MODE_REQUEST), 0u);
    EXPECT_EQ(data(DATA_MUSIC_KIND), 2u);
    EXPECT_EQ(calls_of(0x11563E).size(), 1u) << "the real-time play started";
    EXPECT_EQ(data(DATA_FRAME_CALLBACK), FRAME_ROUTINE_MENU);

    // The intro's switch: the stage's text, its description, fade-in 1.
    run_frames(1);
    EXPECT_EQ(scene(), 9u);
    EXPECT_FALSE(switching());
    EXPECT_TRUE(glyph_drawn(DATA_A6, text_line("STAGE 01"), 'S'));
    EXPECT_TRUE(glyph_drawn(DATA_A6, text_line("STAGE 01") + 16 * 7, '1'));
    EXPECT_EQ(data(DATA_STAGE_DATA), first.description);
    EXPECT_EQ(word(DATA_START_STAGE), 1u);
    EXPECT_EQ(data(DATA_FADE_IN_REQUEST), 1u);

    // Scene 9 waits the 63 frames of the fade-in, then asks for the set-up.
    run_frames(63);
    EXPECT_EQ(data(DATA_FADE_LEVEL), 63u);
    EXPECT_EQ(scene(), 9u);
    run_frames(1);
    EXPECT_EQ(scene(), 5u);
    EXPECT_TRUE(switching());

    // The set-up's switch: the full load with the music playing reads
    // nothing, so the background comes from the last stage's file; its
    // mode 3 starts play.
    run_frames(1);
    expect_set_up(first);
    EXPECT_EQ(scene(), 8u);
    EXPECT_FALSE(switching());
    EXPECT_EQ(data(DATA_MODE_REQUEST), 0u);
    EXPECT_EQ(data(DATA_FRAME_CALLBACK), FRAME_ROUTINE_PLAY);
    EXPECT_EQ(data(DATA_MUSIC_KIND), 0u);
    for (u32 i = 0; i <= first.pairs; i++)
        EXPECT_EQ(data(DATA_LOADED_FILE_TABLE + 4 * static_cast<s32>(i)), GRAPHICS + 30) << "entry " << i;
    for (u32 i = 0; i <= LAST_STAGE_STRIPS.size(); i++)
        EXPECT_EQ(data(DATA_STRIP_LIST + 4 * static_cast<s32>(i)), i < LAST_STAGE_STRIPS.size() ? LAST_STAGE_STRIPS[i] : 0xFFFFFFFF);

    // Scene 8 clears and fades in, the in-game frame runs from the next
    // frame on; its handler pass runs the player, who is lost.
    play_frames(1);
    EXPECT_EQ(scene(), 0u);
    play_frames(1);
    EXPECT_EQ(word(DATA_COUNTDOWN), 125u);
    EXPECT_EQ(word(DATA_EVENT_STATE), 99u);
    EXPECT_EQ(data(DATA_OBJECTS), 0u);

    for (const s16 left : {2, 1, 0, -1}) {
        SCOPED_TRACE(testing::Message() << "lives left after it " << left);
        if (left < 2) {
            // The short path's switch: no load, no scene 8; both display
            // planes cleared; the ship again, lost in the frame after.
            for (const s32 plane : {DATA_DRAW_PLANE, DATA_DISPLAY_PLANE})
                for (u32 i = 0; i < DISPLAY_PLANE_BYTES; i += 97) mem_write8(data(plane) + i, 0x44);
            play_frames(1);
            expect_set_up(first);
            EXPECT_EQ(scene(), 0u);
            EXPECT_FALSE(switching());
            for (const s32 plane : {DATA_DRAW_PLANE, DATA_DISPLAY_PLANE})
                for (u32 i = 0; i < DISPLAY_PLANE_BYTES; i++) ASSERT_EQ(mem_read8(data(plane) + i), 0u) << plane << " " << i;
            play_frames(1);
            EXPECT_EQ(word(DATA_COUNTDOWN), 125u);
        }
        play_frames(54);
        EXPECT_EQ(word(DATA_COUNTDOWN), 71u);
        EXPECT_EQ(data(DATA_FADE_OUT_REQUEST), 0u);
        play_frames(1);
        EXPECT_EQ(word(DATA_COUNTDOWN), 70u);
        EXPECT_EQ(data(DATA_FADE_OUT_REQUEST), 2u);
        EXPECT_EQ(data(DATA_FADE_IN_REQUEST), 0u);
        play_frames(69);
        EXPECT_EQ(word(DATA_COUNTDOWN), 1u);
        EXPECT_FALSE(switching());
        // The 125th call: the sound stopped on the audio path, a life taken.
        play_frames(1);
        EXPECT_EQ(word(DATA_COUNTDOWN), 0u);
        EXPECT_EQ(static_cast<s16>(word(DATA_LIVES)), left);
        EXPECT_EQ(scene(), left < 0 ? 4u : 5u);
        EXPECT_TRUE(switching());
        std::vector<SeamTrap> stops;
        for (const SeamTrap& t : calls(I_SETSTT))
            if ((t.regs.d[1] & 0xFFFF) == SS_SM) stops.push_back(t);
        ASSERT_EQ(stops.size(), 1u);
        EXPECT_EQ(stops[0].regs.d[0] & 0xFFFF, audio_);
        EXPECT_EQ(stops[0].regs.d[2] & 0xFFFF, 2u);
    }
    EXPECT_EQ(word(DATA_STAGE_SKIP), 0u) << "no access: both counters 0";
    EXPECT_EQ(data(DATA_FADE_LEVEL), 0u);

    // The game over's switch: scene 4 finds the fade done and hands on to
    // scene 10, whose handler runs at the next switch.
    play_frames(1);
    EXPECT_EQ(scene(), 10u);
    EXPECT_TRUE(switching());
    EXPECT_EQ(data(DATA_FADE_OUT_REQUEST), 1u);
    play_frames(1);
    const std::vector<LogEntry> log = log_entries();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].kind, LOG_HANDLER);
    EXPECT_EQ(log[0].a, HANDLER - SCENE_TABLE);
}

// A level code entered: start_stage 14 (code 2's) starts the new game at
// entry 14, whose intro prints code 2 of the seed.
TEST_F(StageFlow, TheLevelCodesRoadStartsAtItsStageAndShowsItsCode) {
    constexpr u32 SEED = 0xC3A5F00D;
    set_data(DATA_CODE_SEED, SEED);
    call(0x103FC0, 0, 0, {}, reglist("d0/d2-d5/a0"));
    mem_write16(DATA_A6 + DATA_START_STAGE, 14);

    run_frames(1);
    EXPECT_EQ(scene(), 7u);
    EXPECT_EQ(data(DATA_STAGE_POINTER), STAGE_TABLE + 4 * 14);
    EXPECT_EQ(data(DATA_PLAYER_CARRY_12), 160u) << "the upgraded start";
    EXPECT_EQ(data(DATA_PLAY_POINTER_BOUNDS), 104u);

    run_frames(1);
    EXPECT_EQ(word(DATA_START_STAGE), 15u);
    EXPECT_EQ(data(DATA_STAGE_DATA), stage_record(14).description);
    const std::vector<u8> letters = code_letters(SEED);
    std::string code;
    for (u32 i = 0; i < 4; i++) code += static_cast<char>('A' + letters[8 + i]);
    std::string written;
    for (u32 i = 0; i < 4; i++) written += static_cast<char>(mem_read8(CODE_LINE_LETTERS + i));
    EXPECT_EQ(written, code);
    // The code line over the stage text's line, its letters from the 13th cell.
    const u32 code_line = text_line(CODE_LINE_LINES[0]);
    EXPECT_TRUE(glyph_drawn(DATA_A6, code_line, 'C'));
    for (u32 i = 0; i < 4; i++) EXPECT_TRUE(glyph_drawn(DATA_A6, code_line + 16 * (12 + i), static_cast<u8>(code[i])));
    EXPECT_EQ(scene(), 9u);
}

}  // namespace
