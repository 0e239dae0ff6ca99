// The scene engine's stage routines on the engine machine: the level codes,
// the new game and the engine's start, the stage set-up with the stage load,
// the life lost, the text printer and the message screen, the stage intro
// and the stage select. Each call runs straight and with a slice end at
// every back-edge (the guest fixture compares the two).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/guest/engine_fixture.h"

using namespace engine_test;

namespace {

constexpr u16 ALL_BUT_A6 = reglist("d0-d7/a0-a5");
constexpr u32 TEXT_AREA = STAGES + 26 * STAGE_RECORD;  // a test's own printer text

// ---- the level codes -------------------------------------------------------

TEST_F(EngineFixture, TheLevelCodesFollowTheSeed) {
    const u32 seeds[] = {0, 0x7FFF0000, 0x80000000, 0xFFFFFFFF, 0x12345678, 0xC3A5F00D};
    for (u32 seed : seeds) {
        SCOPED_TRACE(::testing::Message() << std::hex << "seed " << seed);
        set32(DATA_CODE_SEED, seed);
        for (u32 i = 0; i < 24; i++) mem_write8(A6 + DATA_LEVEL_CODES + i, 0x77);
        GuestCallResult r = call(0x103FC0, 0, 0, {}, reglist("d0/d2-d5/a0"));
        const std::vector<u8> want = code_letters(seed);
        for (u32 i = 0; i < 20; i++) EXPECT_EQ(mem_read8(A6 + DATA_LEVEL_CODES + i), want[i]) << "letter " << i;
        for (u32 i = 20; i < 24; i++) EXPECT_EQ(mem_read8(A6 + DATA_LEVEL_CODES + i), 0x77u) << "past the codes";
        // The fourth letter of the first code: bit 15 of the seed's high word
        // gives 0/1 or, folded from 30/31, 4/5.
        const u32 fourth = mem_read8(A6 + DATA_LEVEL_CODES + 3);
        EXPECT_TRUE(seed & 0x80000000 ? fourth == 4 || fourth == 5 : fourth <= 1) << fourth;
        EXPECT_EQ(A0, A6 + DATA_LEVEL_CODES + 20);
        EXPECT_EQ(D0 & 0xFFFF, 0xFFFFu);
        EXPECT_EQ(D2 & 0xFFFF, 0xFFFFu);
        EXPECT_GE(r.time, 194);
        EXPECT_LE(r.time, 214);
        EXPECT_EQ(r.slices, 4 + 5 * 3);  // the code loop's and the letter loop's back-edges
    }
}

// The seed is the time of day XOR the date; the call (which may block in
// the kernel) keeps every register but A7.
TEST_F(EngineFixture, TheSeedComesFromTheClock) {
    for (u32 block : {0u, SYSCALL_BLOCK | 0x15}) {
        mem_write32(BLOCK_ONCE, block);
        call(0x103FAC, 0x01010101, 0x02020202, {}, 0);
        EXPECT_EQ(data32(DATA_CODE_SEED), F_TIME_D0 ^ F_TIME_D1);
        EXPECT_EQ(D0, 0x01010101u);
    }
}

// ---- new game and the engine's start -----------------------------------------

TEST_F(EngineFixture, ANewGameStartsAtTheStartStage) {
    struct Case {
        u16 start_stage;
        u32 carry_12, carry_20, carry_10, min_x, max_x;
    };
    const Case cases[] = {{0, 2, 0, 0, 64, 646}, {4, 160, 1, 36, 104, 608}, {14, 160, 1, 36, 104, 608}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start_stage);
        set_up_engine_machine(A6);
        set16(DATA_START_STAGE, c.start_stage);
        set16(DATA_STAGE_SKIP, 1);
        set16(DATA_PAUSE_STATE, 2);
        set16(DATA_PLAYER_EXTRA, 1);
        call(0x106966, 0, 0, {}, ALL_BUT_A6);
        EXPECT_EQ(data32(DATA_STAGE_POINTER), STAGE_TABLE + 4u * c.start_stage);
        EXPECT_EQ(data32(DATA_PLAYER_CARRY_12), c.carry_12);
        EXPECT_EQ(data16(DATA_PLAYER_CARRY_20), c.carry_20);
        EXPECT_EQ(data16(DATA_PLAYER_CARRY_10), c.carry_10);
        EXPECT_EQ(data32(DATA_PLAY_POINTER_BOUNDS), c.min_x);
        EXPECT_EQ(data32(DATA_PLAY_POINTER_BOUNDS + 4), c.max_x);
        EXPECT_EQ(mem_read8(A6 + DATA_INTRO_TEXT_FLAG), 0u);
        EXPECT_EQ(data16(DATA_PLAYER_CARRY_22), 8u);
        EXPECT_EQ(data16(DATA_PAUSE_COUNT), 0u);
        EXPECT_EQ(data16(DATA_PLAYER_EVENT_COUNT), 0u);
        EXPECT_EQ(data32(DATA_SCRIPT_RESUME), 0u);
        EXPECT_EQ(data16(DATA_LIVES), 3u);
        EXPECT_EQ(data32(DATA_SCORE), 0u);
        EXPECT_EQ(data16(DATA_COUNTDOWN), 0u);
        EXPECT_EQ(data32(DATA_MODE_REQUEST), 2u);
        EXPECT_EQ(mem_read8(A6 + DATA_STEP_FLAG), 0xFFu);
        EXPECT_EQ(data16(DATA_SCENE), 7u);
        for (u32 i = 0; i < 426; i++) ASSERT_EQ(data32(DATA_DISPLAY_TABLE + 4 * i), DC_NO_OPERATION) << i;
        EXPECT_EQ(data32(DATA_TABLE_HOLD), 0u);
        EXPECT_EQ(data16(DATA_EVENT_STATE), 100u);
        // Left alone.
        EXPECT_EQ(data16(DATA_STAGE_SKIP), 1u);
        EXPECT_EQ(data16(DATA_PAUSE_STATE), 2u);
        EXPECT_EQ(data16(DATA_PLAYER_EXTRA), 1u);
    }
}

TEST_F(EngineFixture, TheEngineStartKeepsEveryRegister) {
    set32(DATA_DISPLAY_TABLE_POINTER, 0);
    set32(DATA_HUD_ADDRESS, 0);
    set32(DATA_CODE_SEED, 0x12345678);
    call(0x106AA6, 0x0D0D0D0D, 0x0D1D1D1D, {}, 0);
    EXPECT_EQ(data32(DATA_DISPLAY_TABLE_POINTER), A6 + DATA_DISPLAY_TABLE);
    EXPECT_EQ(mem_read8(A6 + DATA_STEP_FLAG), 0xFFu);
    EXPECT_EQ(data16(DATA_SCENE), 17u);
    EXPECT_EQ(data32(DATA_HUD_ADDRESS), BACKGROUND + 10414);
    EXPECT_EQ(data32(DATA_DISPLAY_TABLE), DC_NO_OPERATION);
    EXPECT_EQ(mem_read8(A6 + DATA_LEVEL_CODES + 19), code_letters(0x12345678)[19]);
}

// ---- the stage set-up and the stage load ---------------------------------------

class StageSetUp : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        prepare();
    }
    void prepare() {
        set_up_engine_machine(A6);
        route_loader_to_doubles(A6);
        set32(DATA_PATHS_AUDIO, 5);
        // What the set-up must clear or keep: the object records' other
        // bytes, the erase buffers and the words around them.
        for (u32 i = 0; i < 60 * 32; i++) mem_write8(A6 + DATA_OBJECTS + i, 0x5D);
        for (u32 i = 0; i < 2 * 482; i++) mem_write8(A6 + DATA_ERASE_BUFFERS + i, 0x3E);
        set16(DATA_OBJECT_COUNTER, 9);
        set32(DATA_FADE_OUT_REQUEST, 1);
        set32(DATA_SAVED_POINTER, 0x140);
        set16(DATA_STAGE_COUNTER, 7);
        for (u32 n = 0; n < 15; n++) set32(DATA_SAVED_C_REGS + 4 * static_cast<s32>(n), n == 14 ? A6 : 0);
        for (u32 slot = 0; slot < 10; slot++) set32(DATA_SOUND_IDS + 4 * static_cast<s32>(slot), 0x30 + slot);
        for (u32 i = 0; i < 8; i++) set32(DATA_LOADED_FILE_TABLE + 4 * static_cast<s32>(i), 0x7AB1E000 + i);
    }
    void stage(u32 k, bool resume) {
        record_ = stage_record(k);
        set32(DATA_STAGE_DATA, record_.description);
        set32(DATA_SCRIPT_RESUME, resume ? record_.script : 0);
        set32(DATA_SCRIPT_POINTER, 0x11111111);
    }
    StageRecord record_;
};

// The chain from its handler: the short path (the stage's files already in
// place) and the full load with 1 and 7 file pairs.
TEST_F(StageSetUp, TheChainClearsCreatesLoadsAndFadesIn) {
    struct Case {
        u32 k;
        bool resume, extra;
    };
    const Case cases[] = {{3, true, false}, {3, true, true}, {0, false, false}, {6, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "stage " << c.k << (c.resume ? " resumed" : " loaded"));
        prepare();
        stage(c.k, c.resume);
        const u32 erase_write = data32(DATA_ERASE_WRITE), erase_list = data32(DATA_ERASE_LIST);
        set16(DATA_PLAYER_EXTRA, c.extra);
        set16(DATA_PLAYER_CARRY_10, 36);
        set32(DATA_PLAYER_CARRY_12, 160);
        set16(DATA_PLAYER_CARRY_20, 1);
        set16(DATA_PLAYER_CARRY_22, 6);
        call(0x104A62, 0, 0, {}, ALL_BUT_A6);

        // The object table: only the handler longs cleared, then the player
        // in record 0, the stage's object image in record 1 and, in missile
        // mode, the missile pod in record 58.
        for (u32 n = 2; n < 60; n++) {
            if (c.extra && n == 58) continue;
            EXPECT_EQ(data32(DATA_OBJECTS + 32 * static_cast<s32>(n)), 0u) << "record " << n;
            EXPECT_EQ(mem_read8(A6 + DATA_OBJECTS + 32 * n + 4), 0x5Du) << "record " << n;
        }
        const u32 player[] = {0x000004C8, 192, 175, 0, 36, 160, 12, 1, 6, 120, 40, 2, 0};
        const u32 widths[] = {4, 2, 2, 2, 2, 4, 4, 2, 2, 2, 2, 2, 2};
        for (u32 i = 0, at = 0; i < std::size(player); at += widths[i++])
            EXPECT_EQ(widths[i] == 4 ? data32(DATA_OBJECTS + static_cast<s32>(at)) : data16(DATA_OBJECTS + static_cast<s32>(at)),
                      player[i]) << "player +" << at;
        for (u32 i = 0; i < 32; i++) EXPECT_EQ(mem_read8(A6 + DATA_OBJECTS + 32 + i), stage_image_byte(c.k, i));
        EXPECT_EQ(data16(DATA_OBJECT_COUNTER_LIMIT), 10 + c.k);
        EXPECT_EQ(data16(DATA_OBJECT_COUNTER), 0u);
        EXPECT_EQ(mem_read8(A6 + DATA_PLAYER_FLAG_BYTE), 0u);
        if (c.extra) {
            const s32 pod = DATA_OBJECTS + 58 * 32;
            EXPECT_EQ(data32(pod), 0x17D2u);
            EXPECT_EQ(data32(pod + 4), 0u) << "at 0, 0";
            EXPECT_EQ(data16(pod + 8), 0u) << "no hit box";
            EXPECT_EQ(data16(pod + 30), 1u) << "shot-proof";
            EXPECT_EQ(mem_read8(A6 + pod + 10), 0x5Du) << "nothing else written";
        }
        // Both erase lists cleared, count word to last entry, nothing around.
        for (u32 i = 0; i < 2 * 482; i++) ASSERT_EQ(mem_read8(A6 + DATA_ERASE_BUFFERS + i), 0u) << i;
        EXPECT_EQ(data32(DATA_ERASE_WRITE), erase_write);
        EXPECT_EQ(data32(DATA_ERASE_LIST), erase_list);

        // The stage's level script: its two words taken, the pointer past them.
        EXPECT_EQ(data16(DATA_SCRIPT_WORD_A), 0x0100 + c.k);
        EXPECT_EQ(data16(DATA_SCRIPT_WORD_B), 0x0200 + c.k);
        EXPECT_EQ(data32(DATA_SCRIPT_POINTER), record_.script + 4);
        EXPECT_EQ(data32(DATA_SCRIPT_MARK), record_.script + 4);
        EXPECT_EQ(data32(DATA_SCRIPT_RESUME), record_.script);
        EXPECT_EQ(data32(DATA_FADE_OUT_REQUEST), 0u);
        EXPECT_EQ(data32(DATA_FADE_IN_REQUEST), 2u);
        EXPECT_EQ(data16(DATA_STAGE_COUNTER), 0u);
        EXPECT_EQ(data32(DATA_SAVED_POINTER), 0u);
        EXPECT_EQ(data16(DATA_SCENE), c.resume ? 0u : 8u);
        EXPECT_EQ(data32(DATA_MODE_REQUEST), c.resume ? 0u : 3u);
        EXPECT_EQ(mem_read8(A6 + DATA_STEP_FLAG), 0u);

        const u32 draw_line = DRAW + 100 * PLANE_LINE;
        // The short path clears the display planes, the full one the background.
        EXPECT_EQ(mem_read8(draw_line), c.resume ? 0u : pattern_byte(P_DRAW, 100 * PLANE_LINE));
        EXPECT_EQ(mem_read8(DISPLAY + 5), c.resume ? 0u : pattern_byte(P_DISPLAY, 5));
        EXPECT_EQ(mem_read8(BACKGROUND + 323 * PLANE_LINE - 1), c.resume ? pattern_byte(P_BACKGROUND, 323 * PLANE_LINE - 1) : 0u);
        if (c.resume) {
            // Nothing loaded or released; the background and the sound maps stay.
            EXPECT_TRUE(log_entries().empty());
            EXPECT_EQ(mem_read8(BACKGROUND + 50 * PLANE_LINE), pattern_byte(P_BACKGROUND, 50 * PLANE_LINE));
            for (u32 slot = 3; slot < 10; slot++) EXPECT_EQ(data32(DATA_SOUND_IDS + 4 * static_cast<s32>(slot)), 0x30 + slot);
            EXPECT_EQ(data32(DATA_LOADED_FILE_TABLE), 0x7AB1E000u);
            continue;
        }
        // The full load: the last stage's sound maps released, the files in
        // order one after the other, each table entry 30 bytes in.
        u32 releases = 0;
        for (const LogEntry& e : log_entries()) releases += e.kind == LOG_RELEASE;
        EXPECT_EQ(releases, 7u);
        const u32 shared = static_cast<u32>(file_bytes(SHARED_NAME).size());
        EXPECT_EQ(data32(DATA_LOADED_FILE_TABLE), GRAPHICS + 30);
        u32 at = GRAPHICS + shared;
        for (u32 i = 0; i < record_.pairs; i++) {
            const std::vector<u8> bytes = file_bytes(record_.data_files[i]);
            EXPECT_EQ(data32(DATA_LOADED_FILE_TABLE + 4 * static_cast<s32>(i + 1)), at + 30) << "pair " << i;
            EXPECT_EQ(mem_read8(at + 30), bytes[30]);
            EXPECT_EQ(data32(DATA_SOUND_IDS + 4 * static_cast<s32>(3 + i)), sound_id(record_.sound_files[i]));
            at += static_cast<u32>(bytes.size());
        }
        for (u32 i = record_.pairs + 1; i < 8; i++)
            EXPECT_EQ(data32(DATA_LOADED_FILE_TABLE + 4 * static_cast<s32>(i)), 0x7AB1E000 + i) << "kept";
        for (u32 slot = 3 + record_.pairs; slot < 10; slot++)
            EXPECT_EQ(data32(DATA_SOUND_IDS + 4 * static_cast<s32>(slot)), 0x30 + slot) << "kept";
        EXPECT_EQ(data32(DATA_LOAD_REQUEST + 8), 3 + record_.pairs);
        EXPECT_EQ(data32(DATA_LOAD_POINTER), at);
        EXPECT_EQ(data32(DATA_READ_POINTER), at);
        // The background's picture drawn from its file, then overwritten in
        // the graphics buffer by the shared file.
        EXPECT_EQ(mem_read8(GRAPHICS), file_bytes(SHARED_NAME)[0]);
    }
}

// The routines of the load on their own: a name field ends after its first
// zero word (a name of 5 and one of 6 characters both take 8 bytes), and
// while music plays the loader reads nothing but the table still moves on.
TEST_F(StageSetUp, ANameFieldEndsAfterItsFirstZeroWord) {
    for (const std::string name : {"ABCDE", "ABCDEF", "A", "AB", ""}) {
        SCOPED_TRACE(name);
        std::vector<u8> field = name_field(name);
        field.push_back(0x41);
        write_bytes(TEXT_AREA, field);
        A2 = TEXT_AREA;
        call(0x106C0E, 0x1234, 0, {}, reglist("d0/a2"));
        EXPECT_EQ(A2, TEXT_AREA + (name.size() % 2 ? name.size() + 3 : name.size() + 2));
        EXPECT_EQ(D0, 0u);
    }
}

TEST_F(StageSetUp, WhileMusicPlaysNothingIsRead) {
    stage(2, false);
    set32(DATA_MUSIC_KIND, 1);
    write_stage_file(BACKDROP_STRIPS);  // the last stage's background stays
    call(0x106AEC, 0, 0, {}, ALL_BUT_A6);
    for (const LogEntry& e : log_entries()) EXPECT_NE(e.kind, LOG_READ);
    EXPECT_EQ(data32(DATA_LOADED_FILE_TABLE), GRAPHICS + 30);
    EXPECT_EQ(data32(DATA_LOADED_FILE_TABLE + 4), GRAPHICS + 30);
    EXPECT_EQ(data32(DATA_SCRIPT_POINTER), stage_record(2).script);
    EXPECT_EQ(data32(DATA_LOAD_REQUEST + 8), 3 + stage_record(2).pairs);
}

// ---- life lost --------------------------------------------------------------

TEST_F(EngineFixture, TheLifeLostCountsDownAndTakesALife) {
    constexpr u32 AUDIO = 5, FIRST = STAGE_TABLE;
    enum Form { MODULE, OTHER_OPCODE, OTHER_VARIABLE };
    struct Case {
        const char* what;
        u16 countdown, lives;
        u32 stage_pointer;
        u16 pauses, events;
        Form form;
        bool slot_elsewhere;
        // Expected:
        u16 scene;  // 0: no life taken
        bool fade_out, skip;
    };
    const Case cases[] = {
        {"fade-out point", 71, 2, FIRST, 0, 0, MODULE, false, 0, true, false},
        {"counting", 2, 2, FIRST, 0, 0, MODULE, false, 0, false, false},
        {"continue", 1, 2, FIRST, ACCESS_PAUSES, ACCESS_EVENTS, MODULE, false, 5, false, false},
        {"game over", 1, 0, FIRST + 4, 0, 0, MODULE, false, 4, false, false},
        {"access", 1, 0, FIRST, ACCESS_PAUSES, ACCESS_EVENTS, MODULE, false, 4, false, true},
        {"pauses one above", 1, 0, FIRST, ACCESS_PAUSES + 1, ACCESS_EVENTS, MODULE, false, 4, false, false},
        {"pauses one below", 1, 0, FIRST, ACCESS_PAUSES - 1, ACCESS_EVENTS, MODULE, false, 4, false, false},
        {"events one above", 1, 0, FIRST, ACCESS_PAUSES, ACCESS_EVENTS + 1, MODULE, false, 4, false, false},
        {"another stage", 1, 0, FIRST + 8, ACCESS_PAUSES, ACCESS_EVENTS, MODULE, false, 4, false, false},
        {"another opcode", 1, 0, FIRST, ACCESS_PAUSES, ACCESS_EVENTS, OTHER_OPCODE, false, 4, false, false},
        {"another variable", 1, 0, FIRST, ACCESS_PAUSES, ACCESS_EVENTS, OTHER_VARIABLE, false, 4, false, false},
        {"slot elsewhere", 1, 0, FIRST, ACCESS_PAUSES, ACCESS_EVENTS, MODULE, true, 4, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set_up_engine_machine(A6);
        if (c.form == OTHER_OPCODE) mem_write16(0x104B20, 0x0C6D);        // CMPI.W to d16(A5)
        if (c.form == OTHER_VARIABLE) mem_write16(0x104B1C, 0xCCB6);     // another word of the data area
        if (c.slot_elsewhere) set32(-9668 + 2, SOUND_STOP);
        set32(DATA_PATHS_AUDIO, AUDIO);
        set16(DATA_COUNTDOWN, c.countdown);
        set16(DATA_LIVES, c.lives);
        set32(DATA_STAGE_POINTER, c.stage_pointer);
        set16(DATA_PAUSE_COUNT, c.pauses);
        set16(DATA_PLAYER_EVENT_COUNT, c.events);
        set16(DATA_PLAYER_CARRY_22, 9);
        set16(DATA_PLAYER_EXTRA, 1);
        set32(DATA_PLAYER_CARRY_12, 160);
        set32(DATA_PLAY_POINTER_BOUNDS, 104);
        set32(DATA_PLAY_POINTER_BOUNDS + 4, 608);
        set32(DATA_FADE_IN_REQUEST, 2);
        call(0x104AA4, 0, 0, {}, ALL_BUT_A6);

        EXPECT_EQ(data16(DATA_COUNTDOWN), c.countdown - 1u);
        EXPECT_EQ(data32(DATA_FADE_OUT_REQUEST), c.fade_out ? 2u : 0u);
        EXPECT_EQ(data32(DATA_FADE_IN_REQUEST), c.fade_out ? 0u : 2u);
        EXPECT_EQ(data16(DATA_SCENE), c.scene);
        EXPECT_EQ(mem_read8(A6 + DATA_STEP_FLAG), c.scene ? 0xFFu : 0u);
        EXPECT_EQ(data16(DATA_STAGE_SKIP), c.skip ? 1u : 0u);
        EXPECT_EQ(data16(DATA_LIVES), c.scene ? static_cast<u16>(c.lives - 1) : c.lives);
        const u32 plain[][2] = {{data16(DATA_PLAYER_CARRY_22), 8}, {data16(DATA_PLAYER_EXTRA), 0},
                                {data32(DATA_PLAYER_CARRY_12), 2}, {data32(DATA_PLAY_POINTER_BOUNDS), 64},
                                {data32(DATA_PLAY_POINTER_BOUNDS + 4), 646}};
        for (const auto& p : plain) EXPECT_EQ(p[0] == p[1], c.scene != 0);
        const std::vector<LogEntry> log = log_entries();
        if (c.slot_elsewhere) {
            ASSERT_EQ(log.size(), 1u);
            EXPECT_EQ(log[0].kind, LOG_SOUND_STOP);
            EXPECT_EQ(log[0].a, AUDIO);
        } else {
            EXPECT_TRUE(log.empty());
        }
    }
}

// The real sound stop: I$SetStt SS_SM function 2 on the audio path, once,
// at the end of the count only.
TEST_F(EngineFixture, TheLifeLostStopsTheSoundOnTheAudioPath) {
    std::vector<std::pair<u16, u32>> calls;
    g_fake_kernel.on_syscall = [&calls](u16 code, u32 ret) {
        calls.push_back({code, D1 << 16 | (D2 & 0xFFFF)});
        EXPECT_EQ(D0, 5u);
        return engine_syscall(code, ret);
    };
    set32(DATA_PATHS_AUDIO, 5);
    set16(DATA_LIVES, 2);
    set16(DATA_COUNTDOWN, 2);
    call(0x104AA4, 0, 0, {}, ALL_BUT_A6);
    EXPECT_TRUE(calls.empty());
    set16(DATA_COUNTDOWN, 1);
    call(0x104AA4, 0, 0, {}, ALL_BUT_A6);
    ASSERT_EQ(calls.size(), 2u);  // the straight run and the sliced one
    EXPECT_EQ(calls[0], (std::pair<u16, u32>{0x8E, 0x3Bu << 16 | 2}));
}

// ---- the text printer --------------------------------------------------------

// Every byte of the draw plane outside the glyphs of `lines` (printed from
// `top`) keeps its pattern.
::testing::AssertionResult only_text(u32 top, const std::vector<std::string>& lines) {
    std::vector<bool> drawn(DISPLAY_PLANE_BYTES);
    for (size_t l = 0; l < lines.size(); l++) {
        const u32 x = 192 - 8 * static_cast<u32>(lines[l].size());
        for (u32 r = 0; r < 16; r++)
            for (u32 i = 0; i < 16 * lines[l].size(); i++) drawn[top - DRAW + l * TEXT_LINE + r * PLANE_LINE + x + i] = true;
    }
    for (u32 i = 0; i < DISPLAY_PLANE_BYTES; i++)
        if (!drawn[i] && mem_read8(DRAW + i) != pattern_byte(P_DRAW, i))
            return ::testing::AssertionFailure() << std::hex << "draw plane byte " << i << " changed";
    return ::testing::AssertionSuccess();
}

TEST_F(EngineFixture, ThePrinterCentresEachLine) {
    struct Case {
        const char* what;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"empty", {""}},
        {"two characters", {"AB", ""}},
        {"24 characters", {"ABCDEFGHIJKLMNOPQRSTUVWX"}},
        {"23 and 1 and a space", {"ABCDEFGHIJKLMNOPQRSTUVW", "Z", " "}},
        {"codes below 0x20 and above", {"\x01\x1F" "09~", "", "HI"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set_up_engine_machine(A6);
        const std::vector<u8> text = printer_text(c.lines);
        write_bytes(TEXT_AREA, text);
        const u32 top = DRAW + 40 * PLANE_LINE;
        A0 = TEXT_AREA;
        A1 = top;
        GuestCallResult r = call(0x109306, 0, 0, {}, reglist("d0/d3-d4/a0-a5"));
        s64 time = 3;
        for (const std::string& line : c.lines) {
            time += 2 + 2 * (line.size() + 1) + 2 * line.size() + 4 + 3 + 2 + 574 * line.size();
            for (size_t i = 0; i < line.size(); i++)
                if (static_cast<u8>(line[i]) >= 0x20) {
                    EXPECT_TRUE(glyph_drawn(A6, top + (&line - c.lines.data()) * TEXT_LINE + 192 - 8 * line.size() + 16 * i,
                                            static_cast<u8>(line[i])));
                }
        }
        EXPECT_EQ(r.time, time);
        if (c.lines[0].size() == 0 || static_cast<u8>(c.lines[0][0]) >= 0x20) {
            EXPECT_TRUE(only_text(top, c.lines));
        }
        const u32 last_line = top + (static_cast<u32>(c.lines.size()) - 1) * TEXT_LINE;
        EXPECT_EQ(A0, TEXT_AREA + text.size());
        EXPECT_EQ(A1, last_line);
        EXPECT_EQ(A4, last_line + 192 + 8 * c.lines.back().size());
        EXPECT_EQ(A2, A6 + DATA_TEXT_FONT);
        EXPECT_EQ(D0, 0xFFu);
        EXPECT_TRUE(g_cpu.n && !g_cpu.z && !g_cpu.v && !g_cpu.c);
    }
}

TEST_F(EngineFixture, AGlyphIsCopiedOpaqueRowByRow) {
    const u32 at = DRAW + 7 * PLANE_LINE + 33;  // odd
    for (u32 i = 0; i < GLYPH_BYTES; i++) mem_write8(A6 + DATA_TEXT_FONT + 5 * GLYPH_BYTES + i, i % 3 ? i : 0);
    A3 = A6 + DATA_TEXT_FONT + 5 * GLYPH_BYTES;
    A4 = at;
    GuestCallResult r = call(0x10934E, 0, 0, {}, reglist("d3-d4/a3/a5"));
    EXPECT_EQ(r.time, 563);
    EXPECT_EQ(r.slices, 15 * 16 + 15);
    for (u32 i = 0; i < GLYPH_BYTES; i++) ASSERT_EQ(mem_read8(at + i / 16 * PLANE_LINE + i % 16), i % 3 ? i : 0) << i;
    EXPECT_EQ(mem_read8(at - 1), pattern_byte(P_DRAW, at - 1 - DRAW));
    EXPECT_EQ(mem_read8(at + 16), pattern_byte(P_DRAW, at + 16 - DRAW));
    EXPECT_EQ(A4, at);
    EXPECT_EQ(A3, A6 + DATA_TEXT_FONT + 6 * GLYPH_BYTES);
    EXPECT_EQ(A5, at + 6144);
    EXPECT_EQ(D3 & 0xFFFF, 0xFFFFu);
    EXPECT_EQ(D4 & 0xFFFF, 0xFFFFu);
}

// The message screen clears the planes and prints the message from line 15
// of the draw plane; the notice routine relies on every register coming back.
TEST_F(EngineFixture, TheMessageScreenKeepsEveryRegister) {
    call(0x1091DA, 0x0D0D0D0D, 0x0D1D1D1D, {}, 0);
    const u32 top = DRAW + 15 * PLANE_LINE;
    EXPECT_TRUE(glyph_drawn(A6, top + 192 - 8 * 23, 'T'));
    EXPECT_TRUE(glyph_drawn(A6, top + 2 * TEXT_LINE + 192 - 8 * 14, 'P'));
    EXPECT_EQ(mem_read8(top + 3 * TEXT_LINE), 0u) << "the planes cleared";
    EXPECT_EQ(mem_read8(BACKGROUND), 0u);
}

// ---- the stage intro and the stage select ----------------------------------------

class StageScreens : public EngineFixture {
protected:
    u32 caption_end() const { return DRAW + 15 * PLANE_LINE + 192 + 8 * 5; }
};

TEST_F(StageScreens, TheStageSelectShowsTheNumberInBcd) {
    const u32 cases[][2] = {{0, 0x01}, {8, 0x09}, {9, 0x10}, {19, 0x20}, {25, 0x26}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        set_up_engine_machine(A6);
        set16(DATA_STAGE_SKIP, 1);
        set32(DATA_STAGE_POINTER, STAGE_TABLE + 4 * c[0]);
        g_cpu.x = 0;
        call(0x108FDE, 0, 0, {}, ALL_BUT_A6);
        EXPECT_EQ(data16(DATA_STAGE_NUMBER), c[1]);
        EXPECT_EQ(data32(DATA_STAGE_NUMBER_ADDRESS), caption_end() + 16);
        EXPECT_EQ(data16(DATA_SCENE), 19u);
        EXPECT_EQ(data32(DATA_FADE_IN_REQUEST), 1u);
        EXPECT_TRUE(glyph_drawn(A6, caption_end() - 16, 'E'));
        // Its frame draws the two digits, tens first, after the caption.
        call(0x10911C, 0, 0, {}, ALL_BUT_A6);
        EXPECT_TRUE(glyph_drawn(A6, caption_end(), '0' + (c[1] >> 4)));
        EXPECT_TRUE(glyph_drawn(A6, caption_end() + 16, '0' + (c[1] & 15)));
    }
}

// The stage's text, the description after it (odd and even ends), the count
// and every fifth intro's level code.
TEST_F(StageScreens, TheIntroPrintsTheTextAndTheCode) {
    struct Case {
        u32 k;
        u16 start_stage;
        int code;  // -1: none
        bool alternative;
    };
    const Case cases[] = {{4, 4, 0, false}, {5, 5, -1, false}, {14, 14, 2, false}, {24, 24, 4, false},
                          {25, 25, -1, false}, {9, 3, -1, true}, {19, 19, 3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "stage " << c.k << " start " << c.start_stage);
        set_up_engine_machine(A6);
        write_bytes(CODE_LINE, printer_text(CODE_LINE_LINES));
        for (u32 i = 0; i < 20; i++) mem_write8(A6 + DATA_LEVEL_CODES + i, (7 * i) % 26);
        set32(DATA_STAGE_POINTER, STAGE_TABLE + 4 * c.k);
        set16(DATA_START_STAGE, c.start_stage);
        mem_write8(A6 + DATA_INTRO_TEXT_FLAG, c.alternative);
        call(0x108FDE, 0, 0, {}, ALL_BUT_A6);
        const StageRecord r = stage_record(c.k);
        EXPECT_EQ(data32(DATA_STAGE_TEXT), r.text);
        EXPECT_EQ(data32(DATA_STAGE_DATA), r.description);
        EXPECT_EQ(data32(DATA_SCRIPT_POINTER), r.description);
        EXPECT_EQ(data16(DATA_START_STAGE), c.start_stage + 1u);
        EXPECT_EQ(data16(DATA_SCENE), 9u);
        EXPECT_EQ(data32(DATA_FADE_IN_REQUEST), 1u);
        EXPECT_EQ(mem_read8(A6 + DATA_STEP_FLAG), 0u);
        const std::vector<std::string>& lines = c.alternative ? ALTERNATIVE_LINES
                                                : c.k % 2 ? std::vector<std::string>{"STAGE XX", "GO"}
                                                          : std::vector<std::string>{"STAGE XX"};
        const u32 top = DRAW + 15 * PLANE_LINE;
        // The code line goes on from the line on which the text ended (this
        // one has no line break of its own: it prints over that line).
        const std::string code_line = CODE_LINE_LINES[0];
        const u32 code_at = top + (lines.size() - 1) * TEXT_LINE + 192 - 8 * code_line.size();
        std::string letters;
        for (u32 i = 0; i < 4; i++) letters += static_cast<char>(mem_read8(CODE_LINE_LETTERS + i));
        if (c.code < 0) {
            EXPECT_TRUE(glyph_drawn(A6, top + 192 - 8 * lines[0].size(), lines[0][0]));
            EXPECT_EQ(letters, "????");
            EXPECT_FALSE(glyph_drawn(A6, code_at, 'C'));
            continue;
        }
        std::string want;
        for (u32 i = 0; i < 4; i++) want += static_cast<char>('A' + mem_read8(A6 + DATA_LEVEL_CODES + 4 * c.code + i));
        EXPECT_EQ(letters, want);
        EXPECT_TRUE(glyph_drawn(A6, code_at, 'C'));
        for (u32 i = 0; i < 4; i++) EXPECT_TRUE(glyph_drawn(A6, code_at + 16 * (12 + i), static_cast<u8>(want[i])));
    }
}

// The select frame's buttons: button 2 steps (also with button 1), button 1
// alone starts the stage shown; a press acts once until every button is up.
TEST_F(StageScreens, TheSelectFrameActsOncePerPress) {
    struct Step {
        u32 buttons;
        u32 entry_after;  // StageTable entry in stage_pointer
        u16 number, latch, scene;
    };
    const Step steps[] = {
        {0, 24, 0x25, 0, 19},  {2, 25, 0x26, 1, 19}, {2, 25, 0x26, 1, 19}, {0, 25, 0x26, 0, 19},
        {3, 0, 0x01, 1, 19},   {1, 0, 0x01, 1, 19},  {0, 0, 0x01, 0, 19},  {2, 1, 0x02, 1, 19},
        {0, 1, 0x02, 0, 19},   {1, 1, 0x02, 1, 9},
    };
    set32(DATA_STAGE_POINTER, STAGE_TABLE + 4 * 24);
    set16(DATA_STAGE_NUMBER, 0x25);
    set32(DATA_STAGE_NUMBER_ADDRESS, caption_end() + 16);
    set16(DATA_SCENE, 19);
    set32(DATA_FADE_IN_REQUEST, 1);
    for (size_t i = 0; i < std::size(steps); i++) {
        const Step& s = steps[i];
        SCOPED_TRACE(i);
        set32(DATA_POINTER_STATUS, 0xFF00 | s.buttons);
        call(0x10911C, 0, 0, {}, ALL_BUT_A6);
        EXPECT_EQ(data32(DATA_STAGE_POINTER), STAGE_TABLE + 4 * s.entry_after);
        EXPECT_EQ(data16(DATA_STAGE_NUMBER), s.number);
        EXPECT_EQ(data16(DATA_STAGE_SELECT_LATCH), s.latch);
        EXPECT_EQ(data16(DATA_SCENE), s.scene);
    }
    const StageRecord r = stage_record(1);  // odd: its description follows the text's end byte directly
    EXPECT_EQ(data32(DATA_STAGE_DATA), r.description);
    EXPECT_EQ(data32(DATA_SCRIPT_POINTER), r.description);
    EXPECT_TRUE(glyph_drawn(A6, DRAW + 15 * PLANE_LINE + 192 - 64, 'S'));
    EXPECT_EQ(data32(DATA_FADE_IN_REQUEST), 1u);
}

TEST_F(StageScreens, TheFadeHandlersSwitchWhenTheFadeEnds) {
    struct Case {
        u32 entry;
        s32 level;
        u16 scene;  // 0xFFFF: unchanged
        bool step;
        u32 fade_in, fade_out;  // 9: unchanged
    };
    const Case cases[] = {
        {0x1090CC, 62, 0xFFFF, false, 9, 9}, {0x1090CC, 63, 5, true, 9, 9},   {0x1090CC, 70, 5, true, 9, 9},
        {0x1090E4, 1, 0xFFFF, false, 0, 1},  {0x1090E4, 0, 10, true, 0, 1},  {0x109104, 30, 0, false, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.entry << " level " << std::dec << c.level);
        set_up_engine_machine(A6);
        set16(DATA_SCENE, 0x77);
        set32(DATA_FADE_LEVEL, static_cast<u32>(c.level));
        set32(DATA_FADE_IN_REQUEST, 9);
        set32(DATA_FADE_OUT_REQUEST, 9);
        call(c.entry, 0, 0, {}, ALL_BUT_A6);
        EXPECT_EQ(data16(DATA_SCENE), c.scene == 0xFFFF ? 0x77u : c.scene);
        EXPECT_EQ(mem_read8(A6 + DATA_STEP_FLAG), c.step ? 0xFFu : 0u);
        EXPECT_EQ(data32(DATA_FADE_IN_REQUEST), c.fade_in);
        EXPECT_EQ(data32(DATA_FADE_OUT_REQUEST), c.fade_out);
    }
}

}  // namespace
