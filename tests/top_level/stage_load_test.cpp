// The stage load (func_106aec) on the stage fixture with the stage-load disc
// (discs/stage_load.py) mounted: the real loader and sound-map release, the
// bindings, the kernel's CD file manager and the audio device. Stage 0 names
// one file pair, stage 6 seven (engine_machine.h's stage records); every
// byte is checked against the disc's own copy of its file.
#include <cstring>
#include <string>

#include "tests/top_level/stage_disc.h"

namespace {

using namespace engine_test;

constexpr u32 FILE_SKIP = 30;  // the table entries point past each file's header
constexpr u32 AIFF_BLOCK = 2304;

bool guest_holds(u32 at, const std::vector<u8>& bytes) {
    for (u32 i = 0; i < bytes.size(); i++)
        if (mem_read8(at + i) != bytes[i]) return false;
    return true;
}

class StageLoad : public StageDiscBench {
protected:
    void SetUp() override {
        StageDiscBench::SetUp();
        // The last stage's background file still in the buffer.
        write_stage_file({12288, 49152, 24576, 98304, 36864, 61440, 110592, 73728, 86016, 26496});
    }
    // Stage k's stage data; the full load when `loaded` is false.
    void stage(u32 k, bool loaded) {
        record_ = stage_record(k);
        set_data(DATA_STAGE_DATA, record_.description);
        set_data(DATA_SCRIPT_RESUME, loaded ? record_.script : 0);
    }
    static u32 sound_slot(u32 slot) { return data(DATA_SOUND_IDS + 4 * static_cast<s32>(slot)); }

    // What a full load of the current stage must leave.
    void expect_full_load() {
        EXPECT_EQ(mem_read16(DATA_A6 + DATA_SCENE), 8u);
        EXPECT_EQ(data(DATA_MODE_REQUEST), 3u);

        // The background from BACKDROP: its colours and strip list taken.
        const std::vector<u8> backdrop = disc_file(BACKDROP_NAME);
        ASSERT_FALSE(backdrop.empty());
        for (u32 i = 0; i < 48; i++) ASSERT_EQ(mem_read8(DATA_A6 + DATA_STAGE_COLOURS + i), backdrop[28 + i]) << i;
        for (u32 i = 0;; i++) {
            const u32 at = 76 + 4 * i;
            const u32 entry = static_cast<u32>(backdrop[at] << 24 | backdrop[at + 1] << 16 | backdrop[at + 2] << 8 | backdrop[at + 3]);
            ASSERT_EQ(data(DATA_STRIP_LIST + 4 * static_cast<s32>(i)), entry) << "strip " << i;
            if (entry == 0xFFFFFFFF) break;
        }

        // The shared file over the background file, then the data files one
        // after the other; each sound file in a map of its own.
        const u32 buffer = data(DATA_GRAPHICS_BUFFER);
        const std::vector<u8> shared = disc_file(SHARED_NAME);
        EXPECT_TRUE(guest_holds(buffer, shared));
        EXPECT_EQ(data(DATA_LOADED_FILE_TABLE), buffer + FILE_SKIP);
        u32 at = buffer + static_cast<u32>(shared.size());
        for (u32 i = 0; i < record_.pairs; i++) {
            SCOPED_TRACE(record_.data_files[i]);
            const std::vector<u8> bytes = disc_file(record_.data_files[i]);
            EXPECT_TRUE(guest_holds(at, bytes));
            EXPECT_EQ(data(DATA_LOADED_FILE_TABLE + 4 * static_cast<s32>(i + 1)), at + FILE_SKIP);
            at += static_cast<u32>(bytes.size());

            const u32 id = sound_slot(3 + i);
            ASSERT_TRUE(id >= 1 && id < SOUND_MAP_COUNT) << id;
            const SoundMapRecord& map = g_audio.maps[id];
            EXPECT_TRUE(map.in_use);
            const std::vector<u8> aiff = disc_file(record_.sound_files[i]);
            const u32 blocks = 1 + i % 3;
            EXPECT_EQ(map.groups, 18 * blocks);
            EXPECT_TRUE(guest_holds(map.buffer, std::vector<u8>(aiff.end() - blocks * AIFF_BLOCK, aiff.end())))
                << "the sound data";
        }
        EXPECT_EQ(data(DATA_LOAD_POINTER), at);
        EXPECT_EQ(data(DATA_READ_POINTER), at);
        EXPECT_EQ(data(DATA_LOAD_REQUEST + 8), 3 + record_.pairs) << "load_sound_slot";
        EXPECT_EQ(data(DATA_SCRIPT_POINTER), record_.script) << "past the last name";
        EXPECT_EQ(data(DATA_SCRIPT_RESUME), record_.script);
        EXPECT_EQ(maps_in_use(), record_.pairs) << "the last stage's maps released";
    }

    StageRecord record_;
};

// Stage 0 (one pair), then stage 6 (seven), whose load releases stage 0's map.
TEST_F(StageLoad, TheFullLoadReadsTheStagesFilesFromTheDisc) {
    for (u32 slot = 3; slot < 10; slot++) set_data(DATA_SOUND_IDS + 4 * static_cast<s32>(slot), 0);
    for (u32 i = 0; i < 8; i++) set_data(DATA_LOADED_FILE_TABLE + 4 * static_cast<s32>(i), 0x7AB1E000 + i);
    for (u32 k : {0u, 6u}) {
        SCOPED_TRACE(testing::Message() << "stage " << k);
        stage(k, false);
        set_data(DATA_MODE_REQUEST, 0);
        const BenchResult r = call(0x106AEC, 0, 0, {}, 0xFFFF);
        EXPECT_GT(r.slices, 0);
        expect_full_load();
        if (k == 0) {
            for (u32 slot = 4; slot < 10; slot++) EXPECT_EQ(sound_slot(slot), 0u) << "kept: slot " << slot;
            for (u32 i = 2; i < 8; i++)
                EXPECT_EQ(data(DATA_LOADED_FILE_TABLE + 4 * static_cast<s32>(i)), 0x7AB1E000 + i) << "kept: entry " << i;
        }
    }
}

// A stage set up again: record 1, the counter limit, the display planes and
// script_pointer change; nothing else, and nothing is read.
TEST_F(StageLoad, TheShortPathChangesOnlyTheRecordTheLimitThePlanesAndTheScriptPointer) {
    stage(6, false);
    call(0x106AEC, 0, 0, {}, 0xFFFF);
    stage(6, true);
    set_data(DATA_SCRIPT_POINTER, record_.script + 40);
    mem_write16(DATA_A6 + DATA_SCENE, 0);  // as the full load's mode switch leaves them
    set_data(DATA_MODE_REQUEST, 0);
    for (u32 i = 0; i < 32; i++) mem_write8(DATA_A6 + DATA_OBJECTS + 32 + i, 0x5D);
    mem_write16(DATA_A6 + DATA_OBJECT_COUNTER_LIMIT, 0);
    const u32 draw = data(DATA_DRAW_PLANE), display = data(DATA_DISPLAY_PLANE);
    for (u32 i = 0; i < DISPLAY_PLANE_BYTES; i += 97) {
        mem_write8(draw + i, 0x44);
        mem_write8(display + i, 0x45);
    }
    const std::vector<u8> before(g_ram, g_ram + MACHINE_HIGH);
    const std::vector<u8> sounds(reinterpret_cast<const u8*>(&g_audio.maps),
                                 reinterpret_cast<const u8*>(&g_audio.maps) + sizeof g_audio.maps);

    call(0x106AEC, 0, 0, {}, 0xFFFF);
    EXPECT_TRUE(traps().empty()) << "no system call";
    for (u32 i = 0; i < 32; i++) EXPECT_EQ(mem_read8(DATA_A6 + DATA_OBJECTS + 32 + i), stage_image_byte(6, i));
    EXPECT_EQ(mem_read16(DATA_A6 + DATA_OBJECT_COUNTER_LIMIT), 16u);
    EXPECT_EQ(data(DATA_SCRIPT_POINTER), record_.script);
    struct Range {
        u32 from, to;
    };
    const Range changed[] = {
        {DATA_A6 + DATA_OBJECTS + 32, DATA_A6 + DATA_OBJECTS + 64},
        {DATA_A6 + DATA_OBJECT_COUNTER_LIMIT, DATA_A6 + DATA_OBJECT_COUNTER_LIMIT + 2},
        {DATA_A6 + DATA_SCRIPT_POINTER, DATA_A6 + DATA_SCRIPT_POINTER + 4},
        {draw, draw + DISPLAY_PLANE_BYTES},
        {display, display + DISPLAY_PLANE_BYTES},
        {DATA_BASE + DATA_STATIC_SIZE, STACK_TOP + 0x100},  // the stack
    };
    for (u32 a = 0; a < MACHINE_HIGH; a++) {
        bool may = false;
        for (const Range& r : changed) may = may || (a >= r.from && a < r.to);
        if (!may) {
            ASSERT_EQ(g_ram[a], before[a]) << "changed: " << std::hex << a;
        }
    }
    for (u32 i = 0; i < DISPLAY_PLANE_BYTES; i++) {
        ASSERT_EQ(mem_read8(draw + i), 0u) << "draw plane byte " << i;
        ASSERT_EQ(mem_read8(display + i), 0u) << "display plane byte " << i;
    }
    EXPECT_EQ(std::memcmp(sounds.data(), &g_audio.maps, sizeof g_audio.maps), 0) << "the sound maps";
}

}  // namespace
