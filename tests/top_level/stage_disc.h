// The stage fixture (stage_bench.h) with the stage-load disc
// (discs/stage_load.py) mounted in place of the bench's: a stage's files,
// the shared file and the main menu's graphics, read by the real loaders
// through the kernel's CD file manager. The C side's registers are saved as
// the frame routine leaves them, for an engine routine called on its own
// that goes through the register bridge.
#pragma once

#include <string>
#include <vector>

#include "runtime/devices/audio.h"
#include "runtime/devices/disc_fs.h"
#include "tests/top_level/stage_bench.h"

class StageDiscBench : public StageBench {
public:
    static void SetUpTestSuite() {
        StageBench::SetUpTestSuite();
        disc_unmount();
        s_mounted = disc_mount(STAGE_DISC) == 0;
    }

protected:
    void SetUp() override {
        ASSERT_TRUE(s_mounted) << STAGE_DISC;
        StageBench::SetUp();
        for (u32 n = 0; n < 15; n++) set_data(DATA_SAVED_C_REGS + 4 * static_cast<s32>(n), n == 14 ? DATA_A6 : 0);
    }

    // The disc's own copy of a file.
    static std::vector<u8> disc_file(const std::string& name) {
        const DiscFileEntry* entry = disc_find_file(name.c_str());
        EXPECT_NE(entry, nullptr) << name;
        std::vector<u8> bytes;
        u32 size = 0;
        if (entry && disc_read_file(entry, &bytes, &size) == 0) bytes.resize(size);
        return bytes;
    }
    // The audio device's sound maps in use.
    static u32 maps_in_use() {
        u32 n = 0;
        for (const SoundMapRecord& m : g_audio.maps) n += m.in_use != 0;
        return n;
    }

private:
    static inline bool s_mounted = false;
};
