// The fields of a host frame with and without run-ahead, on the test disc
// booted the way the program boots it (without a window).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/entry.h"
#include "host/interpolation/interpolation.h"
#include "host/log.h"
#include "host/main_loop.h"
#include "host/options.h"
#include "host/platform.h"
#include "host/snapshot.h"
#include "tests/host/host_folder_fixture.h"
#include "tests/support/disc_files.h"
#include "runtime/cpu/cpu_state.h"
#include "runtime/devices/disc_fs.h"
#include "runtime/devices/video.h"
#include "runtime/os9/kernel.h"
#include "runtime/os9/modules.h"
#include "runtime/os9/nvram.h"
#include "runtime/os9/os9.h"
#include "runtime/os9/process.h"
#include "runtime/os9/timer.h"

namespace fs = std::filesystem;

namespace {

// The switches, the log mute and the NVRAM hold as one field saw them.
struct FieldSeen {
    int present, render, audio_out, mute, nvr_held;
    bool operator==(const FieldSeen&) const = default;
};

std::vector<FieldSeen> s_fields;
void (*s_video_field)(s64) = nullptr;
fs::path s_watched;              // a host file looked for at the field event of true fields (none: empty)
std::vector<bool> s_watched_seen;  // whether it was there

void recording_field(s64 time) {
    s_fields.push_back({g_field_present, g_field_render, g_field_audio_out, g_log_mute,
                        os9_nvr_holding_host_copies() ? 1 : 0});
    if (!s_watched.empty() && g_field_audio_out) s_watched_seen.push_back(fs::exists(s_watched));
    s_video_field(time);
}

// A guest that makes the same failing calls for ever, round after round:
//   loop:    lea     missing(pc),a0
//            moveq   #1,d0
//            os9     I$Open          | a disc file that is not there
//            lea     nvr(pc),a0
//            moveq   #3,d0
//            os9     I$Create        | /nvr/flood, emptied again
//            bcs.s   loop
//            os9     I$Close
//            bra.s   loop
//   missing: .asciz  "nothing_here"
//   nvr:     .asciz  "/nvr/flood"
const std::vector<u8> FLOOD = {
    0x41, 0xfa, 0x00, 0x1a, 0x70, 0x01, 0x4e, 0x40, 0x00, 0x84, 0x41, 0xfa, 0x00, 0x1d, 0x70, 0x03, 0x4e, 0x40,
    0x00, 0x83, 0x65, 0xea, 0x4e, 0x40, 0x00, 0x8f, 0x60, 0xe4, 0x6e, 0x6f, 0x74, 0x68, 0x69, 0x6e, 0x67, 0x5f,
    0x68, 0x65, 0x72, 0x65, 0x00, 0x2f, 0x6e, 0x76, 0x72, 0x2f, 0x66, 0x6c, 0x6f, 0x6f, 0x64, 0x00,
};

class MainLoop : public HostFolderTest {
protected:
    void SetUp() override {
        HostFolderTest::SetUp();
        if (HasFatalFailure()) return;
        g_log_mute = 0;
        os9_nvr_hold_host_copies(false);
    }

    void TearDown() override {
        s_watched.clear();
        s_watched_seen.clear();
        HostFolderTest::TearDown();
    }

    // The start of the program from the mount on, in its order.
    void boot() {
        disc_unmount();
        host_boot_machine(SK_TEST_DISC);
        record_fields();
    }

    static void record_fields() {
        s_video_field = g_timer_hooks.video_render_field;
        g_timer_hooks.video_render_field = recording_field;
        s_fields.clear();
    }

    // The machine started afresh with the test disc's main module whose
    // code at its entry is replaced by `code`.
    static void boot_with_code(const std::vector<u8>& code) {
        disc_unmount();
        ASSERT_EQ(disc_mount(SK_TEST_DISC), 0);
        std::vector<u8> module = disc_file_bytes("CMDS/cdi_kelm");
        ASSERT_FALSE(module.empty());
        const u32 entry = u32(module[0x30]) << 24 | u32(module[0x31]) << 16 | u32(module[0x32]) << 8 | module[0x33];
        ASSERT_LE(entry + code.size(), module.size());
        std::copy(code.begin(), code.end(), module.begin() + entry);
        host_init_machine();
        ASSERT_TRUE(os9_start_main_module(module.data(), static_cast<u32>(module.size())));
        os9_timer_init();
        record_fields();
    }

    // What a host frame leaves: the whole machine, and the sprite
    // interpolation's state (its fields, not the padding behind them).
    struct FrameEnd {
        std::vector<u8> machine, interpolation;
    };

    // The state after each of `frames` host frames with `runahead`.
    std::vector<FrameEnd> run_frames(int runahead, int frames) {
        boot();
        ipol_clear_records();
        SerialStream stream, state;
        std::vector<FrameEnd> ends;
        const u8* ipol = reinterpret_cast<const u8*>(&g_ipol);
        for (int i = 0; i < frames; i++) {
            host_run_fields(runahead, &stream);
            EXPECT_EQ(g_log_mute, 0);
            EXPECT_FALSE(os9_nvr_holding_host_copies());
            state_save_machine(&state);
            EXPECT_EQ(state.error, 0);
            ends.push_back({std::vector<u8>(state.data, state.data + state.size),
                            std::vector<u8>(ipol, ipol + offsetof(InterpolationState, offset) + sizeof g_ipol.offset)});
        }
        state_stream_free(&stream);
        state_stream_free(&state);
        return ends;
    }
};

// Only the Direct3D presenter writes --shot: without it the frame asked
// for says why nothing is written, once, and nothing else does.
TEST_F(MainLoop, AShotWithoutDirect3DIsLoggedNotWritten) {
    const fs::path shot = root_ / "shot.bmp";
    g_options.shot_frame = static_cast<int>(host_frame_count()) + 3;
    g_options.shot_path = shot.string();
    ::testing::internal::CaptureStderr();
    for (int i = 0; i < 3; i++) host_end_field();
    const std::string log = ::testing::internal::GetCapturedStderr();
    g_options.shot_frame = 0;
    g_options.shot_path.clear();
    EXPECT_EQ(log, "--shot: " + shot.string() +
                       " is not written: screenshots come from the Direct3D presenter, and the program runs "
                       "headless\n");
    EXPECT_FALSE(fs::exists(shot));
}

// The hidden fields leave nothing behind: neither in the machine nor in the
// interpolation's records, field count and display-start tables.
TEST_F(MainLoop, RunAheadEndsEveryHostFrameInTheTrueState) {
    const int frames = 24;
    const std::vector<FrameEnd> plain = run_frames(0, frames);
    for (int runahead : {1, 2, 4}) {
        const std::vector<FrameEnd> ahead = run_frames(runahead, frames);
        for (int i = 0; i < frames; i++) {
            ASSERT_TRUE(ahead[i].machine == plain[i].machine)
                << "machine differs after host frame " << i + 1 << " with run-ahead " << runahead;
            ASSERT_TRUE(ahead[i].interpolation == plain[i].interpolation)
                << "interpolation differs after host frame " << i + 1 << " with run-ahead " << runahead;
        }
    }
    // The test program is still running: the frames compared real work.
    EXPECT_EQ(os9_process_by_pid(1)->exited, 0u);
}

TEST_F(MainLoop, SwitchesOfTheKeptAndTheHiddenFields) {
    boot();
    SerialStream stream;
    // NVRAM host copies are held in every field: the true field writes them
    // at its end.
    host_run_fields(0, &stream);
    EXPECT_EQ(s_fields, (std::vector<FieldSeen>{{1, 1, 1, 0, 1}}));

    // Kept field: sound, no picture. Hidden fields: muted, no sound; the
    // last one composes and hands over its picture.
    s_fields.clear();
    host_run_fields(2, &stream);
    EXPECT_EQ(s_fields, (std::vector<FieldSeen>{{0, 0, 1, 0, 1}, {0, 0, 0, 1, 1}, {1, 1, 0, 1, 1}}));

    // Back to no run-ahead from the next host frame on.
    s_fields.clear();
    host_run_fields(0, &stream);
    EXPECT_EQ(s_fields, (std::vector<FieldSeen>{{1, 1, 1, 0, 1}}));
    state_stream_free(&stream);
}

TEST_F(MainLoop, SnapshotMidPictureRendersTheSameNextField) {
    boot();
    SerialStream stream, snapshot;
    // The test program draws its picture two lines per round: half-way there.
    for (int i = 0; i < 100; i++) host_run_fields(0, &stream);
    state_save_machine(&snapshot);
    ASSERT_EQ(snapshot.error, 0);
    host_run_fields(0, &stream);
    const std::vector<u32> next(g_frame_buffer, g_frame_buffer + FRAME_WIDTH * FRAME_HEIGHT);
    EXPECT_NE(next[10 * FRAME_WIDTH], 0u) << "a drawn line";
    EXPECT_EQ(next[230 * FRAME_WIDTH], next[239 * FRAME_WIDTH]) << "lines still to draw";
    for (int i = 0; i < 5; i++) host_run_fields(0, &stream);
    ASSERT_EQ(state_load_slot(&snapshot), 0);
    host_run_fields(0, &stream);
    EXPECT_TRUE(std::equal(next.begin(), next.end(), g_frame_buffer)) << "the field after the load";
    state_stream_free(&stream);
    state_stream_free(&snapshot);
}

TEST_F(MainLoop, ExitInsideAHiddenFieldKeepsItsNvramWritesAndDeletes) {
    boot();
    const int index = os9_nvr_create("late");
    ASSERT_GE(index, 0);
    ASSERT_GE(os9_nvr_create("gone"), 0);
    ASSERT_TRUE(fs::exists(root_ / "saves" / "nvr_gone"));
    os9_nvr_hold_host_copies(true);
    std::memcpy(g_kernel.nvr_files[index].data, "bye", 3);
    g_kernel.nvr_files[index].size = 3;
    os9_nvr_save(index);
    g_cpu.a[0] = 0x6000;
    const char name[] = "/nvr/gone";
    for (u32 i = 0; i < sizeof name; i++) mem_write8(0x6000 + i, static_cast<u8>(name[i]));
    os9_syscall(0x87, 0x100104);  // I$Delete
    ASSERT_EQ(g_cpu.c, 0);
    EXPECT_EXIT(host_exit_program(7), ::testing::ExitedWithCode(7), "");
    std::ifstream in(root_ / "saves" / "nvr_late", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "bye");
    EXPECT_FALSE(fs::exists(root_ / "saves" / "nvr_gone"));
    os9_nvr_hold_host_copies(false);
}

// Every round of the flood logs the same lines and rewrites the same NVRAM
// file: the lines are counted, not written, and the file reaches the host
// once, at the end of each field of the true timeline.
TEST_F(MainLoop, AGuestFloodOfFailingCallsCostsGuestTimeNotHostDisk) {
    boot_with_code(FLOOD);
    const fs::path log = root_ / "saves" / "recomp.log";
    ASSERT_TRUE(log_open(log.string().c_str()));
    s_watched = root_ / "saves" / "nvr_flood";
    SerialStream stream;
    for (int runahead : {0, 2}) {
        for (int frame = 0; frame < 10; frame++) {
            fs::remove(s_watched);
            host_run_fields(runahead, &stream);
            EXPECT_TRUE(fs::exists(s_watched)) << "written at the end of the true field";
        }
    }
    log_close();
    state_stream_free(&stream);
    EXPECT_EQ(s_watched_seen, std::vector<bool>(20, false)) << "never on the host in the middle of a field";
    std::ifstream in(log, std::ios::binary);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    EXPECT_LT(text.size(), 1024u) << text.substr(0, 2000);
    EXPECT_NE(text.find("lines repeated"), std::string::npos) << text;
}

// The machine as one byte string.
std::vector<u8> machine_bytes() {
    SerialStream s;
    state_save_machine(&s);
    std::vector<u8> bytes(s.data, s.data + s.size);
    state_stream_free(&s);
    return bytes;
}

TEST_F(MainLoop, ARefusedSnapshotLeavesTheWholeMachineAlone) {
    boot();
    SerialStream stream, old;
    for (int i = 0; i < 3; i++) host_run_fields(0, &stream);
    state_save_machine(&old);
    for (int i = 0; i < 3; i++) host_run_fields(0, &stream);
    const std::vector<u8> now = machine_bytes();

    // Good CPU and kernel sections, but the last section cut short.
    old.size -= 1;
    g_log_mute = 1;
    EXPECT_EQ(state_load_slot(&old), -1);
    g_log_mute = 0;
    EXPECT_TRUE(machine_bytes() == now) << "registers, memory and kernel stay as they were";

    // Whole again, it loads.
    old.size += 1;
    EXPECT_EQ(state_load_slot(&old), 0);
    EXPECT_FALSE(machine_bytes() == now);
    state_stream_free(&stream);
    state_stream_free(&old);
}

// Alarms that fell due before counter 0 pull the deadline below 0; the
// run-ahead snapshot of such a machine must load again.
TEST_F(MainLoop, TheMachinesOwnStatesLoadAgain) {
    boot();
    SerialStream stream;
    host_run_fields(0, &stream);
    g_kernel.alarms[0] = {1, 1, 99, 5, g_cpu.time - 400000, 4000000};
    g_cpu.deadline = g_kernel.alarms[0].due;
    SerialStream state;
    state_save_machine(&state);
    EXPECT_EQ(state_load_slot(&state), 0);
    host_run_fields(2, &stream);
    state_save_machine(&state);
    EXPECT_EQ(state_load_slot(&state), 0);
    state_stream_free(&stream);
    state_stream_free(&state);
}

TEST(Pacing, MarksAdvanceByAFieldAndRestartAfterAStall) {
    const double field = 1.0 / 60;
    EXPECT_DOUBLE_EQ(host_pace_next_mark(5.0, -1.0), 5.0 + field) << "the first mark";
    // On schedule, or a little late: the mark moves on by exactly one field.
    EXPECT_DOUBLE_EQ(host_pace_next_mark(5.01, 5.0), 5.0 + field);
    EXPECT_DOUBLE_EQ(host_pace_next_mark(5.2, 5.0), 5.0 + field);
    // Held up for a second: the schedule restarts from now, without a burst
    // of catch-up frames.
    EXPECT_DOUBLE_EQ(host_pace_next_mark(6.0, 5.0), 6.0 + field);
}

TEST_F(MainLoop, FrameDumpIsATopDownBitmap) {
    std::vector<u32> pixels(FRAME_WIDTH * 2);
    pixels[0] = 0x00112233;
    pixels[FRAME_WIDTH] = 0x00445566;
    const fs::path path = root_ / "f.bmp";
    ASSERT_TRUE(host_write_bmp(path.string().c_str(), pixels.data(), FRAME_WIDTH, 2));
    std::ifstream in(path, std::ios::binary);
    const std::string data(std::istreambuf_iterator<char>(in), {});
    ASSERT_EQ(data.size(), 54u + FRAME_WIDTH * 2 * 4);
    EXPECT_EQ(data.substr(0, 2), "BM");
    EXPECT_EQ(data.substr(22, 4), std::string("\xfe\xff\xff\xff", 4)) << "height -2";
    EXPECT_EQ(data.substr(54, 4), std::string("\x33\x22\x11\x00", 4)) << "first row first";
    EXPECT_EQ(data.substr(54 + FRAME_WIDTH * 4, 4), std::string("\x66\x55\x44\x00", 4));
    EXPECT_FALSE(host_write_bmp((root_ / "no" / "f.bmp").string().c_str(), pixels.data(), FRAME_WIDTH, 2));
}

}  // namespace
