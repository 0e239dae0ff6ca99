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
        tables_ = lay_out(TABLES, DATA_A6 + DATA_LOADED_FILE_TABLE, [](u32 e) {  // the module's chain and debris images
            return std::array<u32, 3>{IMAGES[e % 4][0], IMAGES[e % 4][1], IMAGES[e % 4][2]};
        });
        // The marker objects' routine, a stand-in: counts its calls and
        // frees its record (ADDQ.W #1,MARKER_COUNT; CLR.L -4(A1);
        // LEA 28(A1),A1; RTS).
        const u16 marker[] = {0x5279, MARKER_COUNT >> 16, MARKER_COUNT & 0xFFFF, 0x42A9, 0xFFFC, 0x43E9, 28, 0x4E75};
        for (u32 i = 0; i < std::size(marker); i++) mem_write16(MARKER_ROUTINE + 2 * i, marker[i]);
        mem_write16(MARKER_COUNT, 0);
        cpu_guest_code_changed();
        list_ = formation_stream::write(STREAM, DATA_A6, [this](formation_stream::Writer& w) { more_spawns(w); });
        write_launcher(record(1), DATA_A6);
        make_ship(SHIP_X, SHIP_Y);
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
