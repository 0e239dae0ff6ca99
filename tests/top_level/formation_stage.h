// The formation stage: ObjectStage with a launcher whose stream holds a
// formation block (a flyer, a leader pair and two followers), a bomb
// carrier, an oriented flyer, what more_spawns() adds, and the wreck's
// explosion list; tables of the module's chain and debris images, the
// paths, and a stand-in at 0x104F96 for the wreck's marker objects that
// counts its calls. checked_frame() plays a field with the ship under the
// leader and checks the lists' room and the erase lists' replay.
#pragma once

#include "tests/objects/formation_stream.h"
#include "tests/top_level/object_stage.h"

namespace object_stage {

using namespace engine_test;

constexpr u32 STAGE_DATA = engine_test::SPRITE_BANK + 0xA000;
constexpr u32 TABLES = STAGE_DATA + 2;  // the stage's animation tables, end to end
constexpr u32 STREAM = STAGE_DATA + 0x800;
constexpr u32 MARKER_COUNT = engine_test::SPRITE_BANK + 0x9F00;  // the stand-in's count
constexpr u32 MARKER_ROUTINE = OBJECT_HANDLER_BASE + HANDLER_WRECK_MARKER;
using namespace formation_stream;
constexpr u16 SHIP_X = 180, SHIP_Y = 180;

class FormationStage : public ObjectStage {
protected:
    void SetUp() override {
        ObjectStage::SetUp();
        // Tables: the launcher's, then the formation's run (flyer, leader,
        // wreck, flyer, flyer), then the carrier's (entries 0-108) and the
        // oriented flyer's (8 entries a frame); the module's chain and
        // debris images, each table's length word before it.
        u32 t = TABLES;
        for (u32 entries : {1u, 2u, 7u, 3u, 2u, 2u, 2u, 10u, 8u}) {
            mem_write16(t - 2, entries * SpriteBankEntry::SIZE);
            for (u32 e = 0; e < entries; e++)
                for (u32 k = 0; k < 3; k++)
                    mem_write32(t + 12 * e + 4 * k, IMAGES[e % 4][k] - (t + 12 * e));
            tables_.push_back(t);
            t += entries * SpriteBankEntry::SIZE + 2;
        }
        mem_write16(tables_[2] - 2, 6 * FormationLeader::ENTRY_SIZE);  // the leader's: six 14-byte entries
        for (u32 e = 0; e < 6; e++) {
            const u32 entry = tables_[2] + e * FormationLeader::ENTRY_SIZE;
            for (u32 k = 0; k < 3; k++) mem_write32(entry + 4 * k, IMAGES[2][k] - entry);
            mem_write16(entry + 12, 0);
        }
        mem_write16(tables_[8] - 2, 12);  // one frame of eight
        for (u32 i = 0; i < 8; i++) set_data(DATA_LOADED_FILE_TABLE + 4 * i, 0);
        set_data(DATA_LOADED_FILE_TABLE, tables_[0]);
        set_data(DATA_LOADED_FILE_TABLE + 4, tables_[1]);
        set_data(DATA_LOADED_FILE_TABLE + 8, tables_[7]);
        set_data(DATA_LOADED_FILE_TABLE + 12, tables_[8]);
        // Paths.
        mem_write16(PATH_TABLE + STILL_PATH, 0);
        const u16 loop[4] = {0x0201, 0x02FF, 0xFEFF, 0xFE01};
        for (u32 i = 0; i < 4; i++) mem_write16(PATH_TABLE + LOOP_PATH + 2 * i, loop[i]);
        mem_write16(PATH_TABLE + LOOP_PATH + 8, LOOP_PATH);  // the carrier's restart word
        for (u32 i = 0; i < 360; i++) {
            const u32 at = PATH_TABLE + ORIENTED_PATH + 3 * i;
            mem_write8(at, i % 20 < 10 ? 1 : 0xFF);
            mem_write8(at + 1, 0);
            mem_write8(at + 2, static_cast<u8>(12 * (i % 8)));
        }
        for (u32 i = 0; i < 10; i++)  // the fixed path: a loop, 10 right and 5 down, then back
            mem_write16(PATH_TABLE + FormationLeader::LEAVE_PATH + 2 * i, i < 5 ? 0x0201 : 0xFEFF);
        // The marker objects' routine, a stand-in: counts its calls and
        // frees its record (ADDQ.W #1,MARKER_COUNT; CLR.L -4(A1);
        // LEA 28(A1),A1; RTS).
        const u16 marker[] = {0x5279, MARKER_COUNT >> 16, MARKER_COUNT & 0xFFFF, 0x42A9, 0xFFFC, 0x43E9, 28, 0x4E75};
        for (u32 i = 0; i < std::size(marker); i++) mem_write16(MARKER_ROUTINE + 2 * i, marker[i]);
        mem_write16(MARKER_COUNT, 0);
        cpu_guest_code_changed();
        write_stream();
        // The launcher in record 1, still, spawning every frame up to 3.
        const u32 r = record(1);
        for (u32 i = 0; i < ObjectRecord::SIZE; i += 4) mem_write32(r + i, 0);
        mem_write32(r + ObjectRecord::HANDLER, HANDLER_SWAYING_LAUNCHER);
        mem_write16(r + ObjectRecord::X, 100);
        mem_write16(r + ObjectRecord::Y, 20);
        for (u32 f : {SwayingLauncher::X_TIMER, SwayingLauncher::X_PERIOD, SwayingLauncher::Y_TIMER,
                      SwayingLauncher::Y_PERIOD})
            mem_write8(r + f, 1);
        mem_write8(r + SwayingLauncher::X_LIMIT, 9);
        mem_write8(r + SwayingLauncher::Y_LIMIT, 9);
        mem_write16(r + SwayingLauncher::FRAME_TIMER, 4);
        mem_write16(DATA_A6 + DATA_OBJECT_COUNTER_LIMIT, 3);
        mem_write16(DATA_A6 + DATA_OBJECT_COUNTER, 0);
        set_data(DATA_SCORE, 0);
        make_ship(SHIP_X, SHIP_Y);
    }

    void write_stream() {
        list_ = formation_stream::write(STREAM, [this](formation_stream::Writer& w) { more_spawns(w); });
        mem_write16(DATA_A6 + DATA_SCRIPT_WORD_B, 1);
        set_data(DATA_SCRIPT_POINTER, STREAM + SpawnStream::HEADER);
        set_data(DATA_SCRIPT_MARK, STREAM + SpawnStream::HEADER);
    }

    // Spawn records of a derived stage, after the oriented flyer.
    virtual void more_spawns(formation_stream::Writer&) {}

    static u16 word(s32 offset) { return static_cast<u16>(mem_read16(DATA_A6 + offset)); }
    static u32 handler(u32 n) { return mem_read32(record(n)); }

    // One field with the checks every field gets (the ship at `ship_x`).
    void checked_frame(bool firing, u16 ship_x = SHIP_X) {
        if (lists_.size() >= 2) {
            const List& due = lists_[lists_.size() - 2];
            ASSERT_EQ(data(DATA_ERASE_LIST_SPARE), due.buffer);
            ASSERT_TRUE(std::equal(due.bytes.begin(), due.bytes.end(), g_ram + due.buffer))
                << "the list of two fields ago changed before its replay";
        }
        before_field();
        if (HasFatalFailure()) return;
        frame(2 * ship_x, 2 * SHIP_Y, firing);
        ASSERT_LE(word(DATA_THREAT_LIST), THREAT_ENTRIES);
        ASSERT_LE(word(DATA_SHOT_LIST), SHOT_ENTRIES);
        ASSERT_LE(mem_read16(data(DATA_ERASE_LIST)), OBJECT_COUNT);
        lists_.push_back(current_list());
        ASSERT_EQ(left_after_replay(data(DATA_DRAW_PLANE), lists_.back(), SHIP_COLOURS), 0)
            << "an image its erase entry does not remove";
        if (!ship_may_fall_) {
            ASSERT_EQ(handler(0), HANDLER_PLAYER_SHIP);
        }
    }
    // What a derived stage does just before each checked field.
    virtual void before_field() {}

    static constexpr u8 SHIP_COLOURS = 100;  // the ship's images and the notice's: the bench's loaded code
    bool ship_may_fall_ = false;  // the ship may be lost (checked_frame no longer expects it)
    std::vector<u32> tables_;
    std::vector<List> lists_;
    u32 list_ = 0;
};

}  // namespace object_stage
