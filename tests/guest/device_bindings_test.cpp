// The sound-map, display-control, pointer and driver-extension bindings on
// the binding bench: every routine on the seam (success, failure, a block
// with re-entry behind the trap, a signal routine at the trap), the
// registers each hands the device, and the audio, video and pointer devices
// and the driver-extension install behind the real kernel.
#include <vector>

#include "runtime/devices/audio.h"
#include "runtime/devices/video.h"
#include "runtime/os9/ext.h"
#include "runtime/os9/modules.h"
#include "runtime/os9/os9.h"
#include "runtime/os9/timer.h"
#include "tests/guest/binding_cases.h"

namespace {

constexpr u32 PATH = 3;
constexpr u32 ARG2 = 0x00070123;  // argument 2: its high word goes into errno
constexpr u16 HIGH2 = 0x0007;
constexpr u16 NAMES_HIGH = 0x0013;  // the high word of the bench's NAMES and BUFFER
const u16 WITH_A0 = reglist("d0-d1/a0");  // bindings that do not keep A0 (the device leaves it)

class DeviceBindings : public Bindings {};

TEST_F(DeviceBindings, EveryRoutineOnTheSeam) {
    using R = Result;
    const std::vector<u32> three = {3, 4}, four = {3, 4, 5}, block = {3, 4, 5, 6, BUFFER};
    const std::vector<u32> ucm = {3, 4, 5, 6, 7};
    const BindingCase cases[] = {
        // sound maps and attenuation
        {0x11C1F4, PATH, ARG2, {0x00040012, BUFFER}, 0x8E, 0x3B, R::SVC_D0, HIGH2},
        {0x11C21E, PATH, ARG2, {0}, 0x8E, 0x3B, R::ZERO, HIGH2},
        {0x11C244, PATH, ARG2, {}, 0x8E, 0x3B, R::ZERO, HIGH2},
        {0x11C24C, PATH, ARG2, {0}, 0x8E, 0x3B, R::ZERO, HIGH2},
        {0x11C258, PATH, ARG2, {}, 0x8E, 0x3B, R::ZERO, HIGH2},
        {0x11C260, PATH, ARG2, {}, 0x8D, 0x3B, R::FROM_A0, HIGH2, REGS_D0_D1, 0},
        {0x11C282, PATH, BUFFER, {}, 0x8D, 0x3B, R::ZERO, NAMES_HIGH},
        {0x11C2A4, PATH, ARG2, {}, 0x8E, 0x3D, R::ZERO, HIGH2, WITH_A0},
        // display control: status 0x51, then the SS_DC bodies and their heads
        {0x11C2C6, PATH, ARG2, ucm, 0x8E, 0x51, R::SVC_D0, HIGH2},
        {0x11C2F6, PATH, ARG2, ucm, 0x8E, 0x51, R::FROM_A0, HIGH2, REGS_D0_D1, 0},
        {0x11C32A, PATH, ARG2, three, 0x8E, 0x56, R::SVC_D0, HIGH2, WITH_A0},
        {0x11C352, PATH, ARG2, three, 0x8E, 0x56, R::SVC_D0, HIGH2, WITH_A0},
        {0x11C35A, PATH, ARG2, three, 0x8E, 0x56, R::SVC_D0, HIGH2, WITH_A0},
        {0x11C362, PATH, ARG2, three, 0x8E, 0x56, R::SVC_D0, HIGH2, WITH_A0},
        {0x11C36A, PATH, ARG2, {}, 0x8E, 0x56, R::ZERO, HIGH2, WITH_A0},
        {0x11C38C, PATH, ARG2, {}, 0x8E, 0x56, R::ZERO, HIGH2, WITH_A0},
        {0x11C394, PATH, ARG2, {}, 0x8E, 0x56, R::ZERO, HIGH2, WITH_A0},
        {0x11C39C, PATH, ARG2, {}, 0x8E, 0x56, R::ZERO, HIGH2, WITH_A0},
        {0x11C3A4, PATH, ARG2, {}, 0x8E, 0x56, R::SVC_D0, HIGH2, WITH_A0},
        {0x11C3BC, PATH, ARG2, four, 0x8E, 0x56, R::ZERO, HIGH2, WITH_A0},
        {0x11C3E6, PATH, ARG2, four, 0x8E, 0x56, R::ZERO, HIGH2, WITH_A0},
        {0x11C3F2, PATH, ARG2, four, 0x8E, 0x56, R::ZERO, HIGH2, WITH_A0},
        {0x11C3FE, PATH, ARG2, four, 0x8E, 0x56, R::ZERO, HIGH2, WITH_A0},
        {0x11C406, PATH, ARG2, four, 0x8E, 0x56, R::ZERO, HIGH2, WITH_A0},
        {0x11C40E, PATH, ARG2, four, 0x8E, 0x56, R::ZERO, HIGH2, WITH_A0},
        {0x11C416, PATH, ARG2, block, 0x8E, 0x56, R::ZERO, HIGH2},
        {0x11C44C, PATH, ARG2, block, 0x8E, 0x56, R::ZERO, HIGH2},
        {0x11C454, PATH, ARG2, block, 0x8E, 0x56, R::ZERO, HIGH2},
        {0x11C45C, PATH, ARG2, block, 0x8E, 0x56, R::ZERO, HIGH2},
        {0x11C464, PATH, ARG2, block, 0x8E, 0x56, R::ZERO, HIGH2},
        {0x11C470, PATH, ARG2, block, 0x8E, 0x56, R::ZERO, HIGH2},
        {0x11C47C, PATH, ARG2, block, 0x8E, 0x56, R::ZERO, HIGH2},
        // pointer and driver extension: MOVEQ loads the pointer's status
        {0x11C486, PATH, BUFFER, {BUFFER + 4, BUFFER + 8}, 0x8D, 0x59, R::ZERO, 0},
        {0x11C4C6, PATH, ARG2, {0x00050006}, 0x8E, 0x59, R::ZERO, HIGH2, WITH_A0},
        {0x11C4EE, PATH, ARG2, {0x00050006}, 0x8E, 0x59, R::ZERO, HIGH2, WITH_A0},
        {0x11C4F6, PATH, NAMES, {}, 0x8E, 0x5A, R::ZERO, NAMES_HIGH, reglist("d0-d2")},
    };
    for (const BindingCase& c : cases) run_case(c);
}

// Every head that branches back into its body, with a slice end at that
// branch: the run loop resumes in the body, which completes the same call.
TEST_F(DeviceBindings, SliceEndAtAHeadsBranchResumesInItsBody) {
    const u32 heads[] = {0x11C244, 0x11C24C, 0x11C258, 0x11C352, 0x11C35A, 0x11C362, 0x11C38C, 0x11C394,
                         0x11C39C, 0x11C3E6, 0x11C3F2, 0x11C3FE, 0x11C406, 0x11C40E, 0x11C44C, 0x11C454,
                         0x11C45C, 0x11C464, 0x11C470, 0x11C47C, 0x11C4EE};
    for (u32 head : heads) {
        SCOPED_TRACE(::testing::Message() << std::hex << head);
        answers_clear();
        BenchResult r = call(head, PATH, 5, {3, 4, 5, 6, BUFFER}, reglist("d0-d1/a0"));
        EXPECT_EQ(r.end, SENTINEL);
        EXPECT_GE(r.slices, 1);
    }
}

// What each display-control routine hands the device: arguments with high
// words, the caller's registers with high words of their own.
TEST_F(DeviceBindings, DisplayControlRegistersAtTheTrap) {
    const u32 a2 = 0x00110002, a3 = 0x00220003, a4 = 0x00330004, a5 = 0x00440005, a6 = 0x00550006,
              a7 = 0x00660007;
    auto caller = [](int n) { return 0xD0D0D000u + static_cast<u32>(n); };
    auto w = [&](int n, u32 arg) { return (caller(n) & 0xFFFF0000u) | (arg & 0xFFFF); };
    const u32 ca0 = 0x0A0A0A00;
    struct Row {
        u32 entry;
        u32 d2, d3, d4, d5, d6, d7, a0;
    };
    const u32 ucm_d5 = 0x00040005;
    const Row rows[] = {
        {0x11C2C6, 0, w(3, a2), w(4, a3), ucm_d5, a6, caller(7), ca0},
        {0x11C2F6, 0, w(3, a2), w(4, a3), ucm_d5, a6, caller(7), ca0},
        {0x11C32A, 0, w(3, a2), w(4, a3), w(5, a4), caller(6), caller(7), ca0},
        {0x11C352, 6, w(3, a2), w(4, a3), w(5, a4), caller(6), caller(7), ca0},
        {0x11C35A, 3, w(3, a2), w(4, a3), w(5, a4), caller(6), caller(7), ca0},
        {0x11C362, 9, w(3, a2), w(4, a3), w(5, a4), caller(6), caller(7), ca0},
        {0x11C36A, 11, w(3, a2), caller(4), caller(5), caller(6), caller(7), ca0},
        {0x11C38C, 5, w(3, a2), caller(4), caller(5), caller(6), caller(7), ca0},
        {0x11C394, 18, w(3, a2), caller(4), caller(5), caller(6), caller(7), ca0},
        {0x11C39C, 15, w(3, a2), caller(4), caller(5), caller(6), caller(7), ca0},
        {0x11C3A4, 19, w(3, a2), caller(4), caller(5), caller(6), caller(7), ca0},
        {0x11C3BC, 12, w(3, a2), w(4, a3), a4, caller(6), caller(7), ca0},
        {0x11C3E6, 13, w(3, a2), w(4, a3), a4, w(6, a5), caller(7), ca0},
        {0x11C3F2, 10, w(3, a2), w(4, a3), a4, a5, caller(7), ca0},
        {0x11C3FE, 4, w(3, a2), w(4, a3), a4, caller(6), caller(7), ca0},
        {0x11C406, 17, w(3, a2), w(4, a3), caller(5), caller(6), caller(7), ca0},
        {0x11C40E, 14, w(3, a2), w(4, a3), caller(5), caller(6), caller(7), ca0},
        {0x11C416, 7, w(3, a2), w(4, a3), w(5, a4), w(6, a5), w(7, a6), a7},
        {0x11C44C, 27, w(3, a2), w(4, a3), w(5, a4), w(6, a5), w(7, a6), a7},
        {0x11C454, 8, w(3, a2), w(4, a3), w(5, a4), w(6, a5), w(7, a6), a7},
        {0x11C45C, 28, w(3, a2), w(4, a3), w(5, a4), w(6, a5), w(7, a6), a7},
        {0x11C464, 1, w(3, a2), w(4, a3), w(5, a4), caller(6), caller(7), a5},
        {0x11C470, 2, w(3, a2), w(4, a3), w(5, a4), caller(6), caller(7), a5},
        {0x11C47C, w(2, 16), w(3, a2), w(4, a3), w(5, a4), w(6, a5), w(7, a6), ca0},
    };
    const GuestCpu start = g_cpu;
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << std::hex << row.entry);
        g_cpu = start;
        call(row.entry, PATH, a2, {a3, a4, a5, a6, a7, 0x00770008});
        ASSERT_EQ(traps().size(), 1u);
        const GuestCpu& at = traps()[0].regs;
        EXPECT_EQ(at.d[0], PATH);
        EXPECT_EQ(at.d[1], (a2 & 0xFFFF0000u) | (row.entry < 0x11C32A ? 0x51u : 0x56u));
        const u32 want[] = {row.d2, row.d3, row.d4, row.d5, row.d6, row.d7};
        for (int n = 2; n <= 7; n++) EXPECT_EQ(at.d[n], want[n - 2]) << "D" << n;
        EXPECT_EQ(at.a[0], row.a0);
        EXPECT_EQ(g_cpu.d[2], caller(2)) << "the caller's D2 comes back";
    }
}

TEST_F(DeviceBindings, SoundMapLoadsAndTheCreatedBuffersLong) {
    // SM_Creat hands only the low words of coding and group count on; the
    // buffer's address reaches argument 4 on success only.
    mem_write32(BUFFER, 0x11111111);
    answer(success([] {
        D0 = 1;
        A0 = 0x150000;
    }));
    call(0x11C1F4, PATH, 0x00AB0005, {0x00CD0012, BUFFER});
    EXPECT_EQ(D0, 1u);
    EXPECT_EQ(mem_read32(BUFFER), 0x150000u);
    const GuestCpu& at = traps()[0].regs;
    EXPECT_EQ(at.d[2], 0u);
    EXPECT_EQ(at.d[3], 0xD0D00005u);
    EXPECT_EQ(at.d[4], 0xD0D00012u);
    EXPECT_EQ(at.a[1], BUFFER);

    answers_clear();
    answer(error(189));
    mem_write32(BUFFER, 0x11111111);
    call(0x11C1F4, PATH, 0x00AB0005, {0x00CD0012, BUFFER});
    EXPECT_EQ(D0, 0xFFFFFFFFu);
    EXPECT_EQ(guest_errno_value(), 0x00AB00BDu);
    EXPECT_EQ(mem_read32(BUFFER), 0x11111111u);

    // SC_Atten passes all 32 bits and gives the caller's D3 back.
    answers_clear();
    call(0x11C2A4, PATH, 0x80808080, {}, WITH_A0);
    EXPECT_EQ(traps()[0].regs.d[3], 0x80808080u);
    EXPECT_EQ(traps()[0].regs.d[1], 0x80800000u | 0x3D);
    EXPECT_EQ(D3, 0xD0D0D003u);
}

TEST_F(DeviceBindings, PointerStoresButtonsYAndXOrNothing) {
    answer(success([] {
        D0 = 0xABCD8001;
        D1 = 0x0064FFFD;  // x = 100, y = -3
    }));
    for (u32 i = 0; i < 3; i++) mem_write32(BUFFER + 4 * i, 0xEEEEEEEE);
    call(0x11C486, PATH, BUFFER, {BUFFER + 4, BUFFER + 8});
    EXPECT_EQ(D0, 0u);
    EXPECT_EQ(mem_read32(BUFFER), 0x8001u);
    EXPECT_EQ(mem_read32(BUFFER + 4), 100u);
    EXPECT_EQ(mem_read32(BUFFER + 8), 0xFFFFFFFDu);
    EXPECT_EQ(traps()[0].regs.d[1], 0x59u);
    EXPECT_EQ(traps()[0].regs.d[2], 0xD0D00000u);

    // Setting: D3 = argument 2's low word : argument 3's low word.
    answers_clear();
    call(0x11C4C6, PATH, 0x00010140, {0x000200F0}, WITH_A0);
    EXPECT_EQ(traps()[0].regs.d[3], 0x014000F0u);
    EXPECT_EQ(traps()[0].regs.d[2], 3u);
}

TEST_F(DeviceBindings, ExtensionInstallKeepsOnlyA0) {
    // An unknown module (the install service answers 221), then one that
    // installs.
    answer(error(221));
    call(0x11C4F6, PATH, NAMES, {}, reglist("d0-d1"));
    EXPECT_EQ(D0, 0xFFFFFFFFu);
    EXPECT_EQ(guest_errno_value(), static_cast<u32>(NAMES_HIGH) << 16 | 221);
    EXPECT_EQ(D1, (NAMES & 0xFFFF0000u) | 221);
    const GuestCpu& at = traps()[0].regs;
    EXPECT_EQ(at.a[0], NAMES);
    EXPECT_EQ(at.d[2], 0xD0D0D002u) << "D2 is the caller's";

    answers_clear();
    call(0x11C4F6, PATH, NAMES, {}, reglist("d0-d1"));
    EXPECT_EQ(D0, 0u);
    EXPECT_EQ(D1, (NAMES & 0xFFFF0000u) | 0x5A);
}

// ---------------------------------------------------------------------------
// The devices behind the real kernel
// ---------------------------------------------------------------------------

class KernelDevices : public BindingBench {
protected:
    void SetUp() override {
        BindingBench::SetUp();
        use_kernel();
        video_driver_reset();
        video_pointer_reset();
        audio_init();
        g_pointer_input = PointerInput{};
    }
    void TearDown() override {
        g_pointer_input = PointerInput{};
        BindingBench::TearDown();
    }
    u32 bind(u32 entry, u32 d0, u32 d1, const std::vector<u32>& args = {}, u16 may_change = WITH_A0) {
        call(entry, d0, d1, args, may_change);
        return D0;
    }
};

TEST_F(KernelDevices, SoundMapCreateAndHeader) {
    const int audio = open_path("/audio");
    ASSERT_GE(audio, 3);
    const u32 path = static_cast<u32>(audio);
    mem_write32(BUFFER, 0);
    EXPECT_EQ(bind(0x11C1F4, path, 5, {18, BUFFER}), 1u);
    const u32 buffer = mem_read32(BUFFER);
    EXPECT_NE(buffer, 0u);
    const u32 header = bind(0x11C260, path, 1);
    ASSERT_NE(header, 0u);
    EXPECT_EQ(mem_read16(header + 26), 18u);
    EXPECT_EQ(mem_read32(header + 14), 2304u);
    EXPECT_EQ(mem_read32(header + 10), buffer);
    EXPECT_EQ(mem_read8(header + 30), 5u);

    // A failed create leaves the caller's long.
    mem_write32(BUFFER + 16, 0x12345678);
    EXPECT_EQ(bind(0x11C1F4, 40, 5, {18, BUFFER + 16}), 0xFFFFFFFFu);
    EXPECT_EQ(guest_errno_value(), 201u);
    EXPECT_EQ(mem_read32(BUFFER + 16), 0x12345678u);

    // A free id: 0 and 188.
    EXPECT_EQ(bind(0x11C260, path, 0x00020007), 0u);
    EXPECT_EQ(guest_errno_value(), 0x000200BCu);

    // The play status with nothing playing: -1, 190, six zero bytes.
    for (u32 i = 0; i < 8; i++) mem_write8(BUFFER + 32 + i, 0xFF);
    EXPECT_EQ(bind(0x11C282, path, BUFFER + 32), 0xFFFFFFFFu);
    EXPECT_EQ(guest_errno_value(), static_cast<u32>(NAMES_HIGH) << 16 | 190);
    for (u32 i = 0; i < 8; i++) EXPECT_EQ(mem_read8(BUFFER + 32 + i), i < 6 ? 0 : 0xFF) << i;

    // Releasing an id never created, then the map itself.
    EXPECT_EQ(bind(0x11C258, path, 9), 0u);
    EXPECT_EQ(bind(0x11C258, path, 1), 0u);
    EXPECT_EQ(bind(0x11C260, path, 1), 0u);
}

TEST_F(KernelDevices, DisplayControlTables) {
    const int video = open_path("/video");
    ASSERT_GE(video, 3);
    const u32 path = static_cast<u32>(video);
    for (u32 id = 1; id <= 31; id++) ASSERT_EQ(bind(0x11C32A, path, 1, {5, 0}), id);
    EXPECT_EQ(bind(0x11C32A, path, 1, {5, 0}), 0xFFFFFFFFu);
    EXPECT_EQ(guest_errno_value(), 189u);

    // Past the FCT's end: a success that reads 0 and writes nothing.
    mem_write32(DATA_A6 + DATA_ERRNO, OLD_ERRNO);
    EXPECT_EQ(bind(0x11C35A, path, 1, {5, 0}), 0u);
    EXPECT_EQ(bind(0x11C3FE, path, 1, {5, 0x12345678}), 0u);
    EXPECT_EQ(guest_errno_value(), OLD_ERRNO);

    // An id with a high word reaches the device as its low word.
    EXPECT_EQ(bind(0x11C3FE, path, 0x10005, {2, 0x40ABCDEF}), 0u);
    EXPECT_EQ(bind(0x11C35A, path, 5, {2, 0}), 0x40ABCDEFu);
    EXPECT_EQ(bind(0x11C35A, path, 5, {0x10002, 0}), 0x40ABCDEFu);

    // A deleted FCT refuses a write.
    EXPECT_EQ(bind(0x11C38C, path, 7), 0u);
    EXPECT_EQ(bind(0x11C3FE, path, 0x00030007, {0, 1}), 0xFFFFFFFFu);
    EXPECT_EQ(guest_errno_value(), 0x000300BCu);

    // Status 0x51 is not served: 0 from the A0 form, -1 from the D0 form.
    EXPECT_EQ(bind(0x11C2F6, path, 0x00030001, {1, 2, 3, 4, 5}, REGS_D0_D1), 0u);
    EXPECT_EQ(guest_errno_value(), 0x000300D0u);
    mem_write32(DATA_A6 + DATA_ERRNO, 0);
    EXPECT_EQ(bind(0x11C2C6, path, 0x00030001, {1, 2, 3, 4}, REGS_D0_D1), 0xFFFFFFFFu);
    EXPECT_EQ(guest_errno_value(), 0x000300D0u);
}

// SM_Out's relatives on a map that plays: the progress, the stop, and both
// releases, each taking the playing map down with it.
TEST_F(KernelDevices, SoundMapsStoppedMeasuredAndReleasedWhilePlaying) {
    const int audio = open_path("/audio");
    ASSERT_GE(audio, 3);
    const u32 path = static_cast<u32>(audio);
    const u32 status = BUFFER + 0x40, progress = BUFFER + 0x50;
    // Three maps of two seconds (675 groups of coding 0x15): 150 seventy-fifths.
    for (u32 id = 1; id <= 3; id++) ASSERT_EQ(bind(0x11C1F4, path, 0x15, {675, BUFFER}), id);
    auto play = [&](u32 id) {
        mem_write32(status, 0xFFFF0000);  // no signal word
        ASSERT_EQ(bind(0x11C21E, path, id, {status}), 0u);
        EXPECT_EQ(mem_read16(status), 0u) << "SM_Out clears the status word";
        g_cpu.time += COUNTS_PER_SECOND / 2;
    };
    auto measured = [&]() {
        for (u32 i = 0; i < 8; i++) mem_write8(progress + i, 0xEE);
        const u32 r = bind(0x11C282, path, progress);
        return std::vector<u32>{r, mem_read16(progress), mem_read16(progress + 2), mem_read16(progress + 4),
                                mem_read16(progress + 6)};
    };

    play(1);
    EXPECT_EQ(measured(), (std::vector<u32>{0, 37, 150, 0, 0xEEEE})) << "half a second of two";
    EXPECT_EQ(bind(0x11C244, path, 1), 0u);
    EXPECT_EQ(mem_read16(status), 1u) << "the stop completes the map";
    EXPECT_EQ(measured(), (std::vector<u32>{0xFFFFFFFF, 0, 0, 0, 0xEEEE}));
    EXPECT_EQ(guest_errno_value(), static_cast<u32>(NAMES_HIGH) << 16 | 190);

    // Release by function 3 (A0 passed) and by function 4, each while its map plays.
    const u32 releases[][2] = {{0x11C24C, 2}, {0x11C258, 3}};
    for (const auto& [binding, id] : releases) {
        SCOPED_TRACE(::testing::Message() << std::hex << binding);
        play(id);
        EXPECT_EQ(g_audio.playing.active, 1u);
        EXPECT_EQ(bind(binding, path, id, {0}), 0u);
        EXPECT_EQ(g_audio.playing.active, 0u);
        EXPECT_EQ(mem_read16(status), 1u);
        EXPECT_EQ(bind(0x11C260, path, id), 0u) << "the header of a released map";
        EXPECT_EQ(guest_errno_value() & 0xFFFF, 188u);
        EXPECT_EQ(measured()[0], 0xFFFFFFFFu);
    }
    EXPECT_NE(bind(0x11C260, path, 1), 0u) << "the stopped map is still there";
}

// The line control tables and the rest of SS_DC through the bindings: every
// function from 6 to 19, 27 and 28 (and the FCT blocks, 1 and 2), each
// seen through the device's tables or read back through another binding.
TEST_F(KernelDevices, DisplayControlLineTablesLinksAndSignals) {
    const int video = open_path("/video");
    ASSERT_GE(video, 3);
    const u32 path = static_cast<u32>(video);
    const u32 fct = bind(0x11C32A, path, 0, {4, 0});
    ASSERT_EQ(fct, 1u);
    const u32 full = bind(0x11C352, path, 1, {8, 1});  // 8 stored lines
    const u32 half = bind(0x11C352, path, 1, {8, 0});  // 8 guest lines in 4 stored ones
    ASSERT_EQ(full, 1u);
    ASSERT_EQ(half, 2u);
    EXPECT_EQ(video_lct(2)->lines, 4);
    auto read_lct = [&](u32 lct, u32 line, u32 column) { return bind(0x11C362, path, lct, {line, column}); };

    // 10 and 9: one instruction, the whole instruction long; a guest line
    // of a halved LCT shares its stored line with its neighbour.
    EXPECT_EQ(bind(0x11C3F2, path, half, {5, 2, 0xC0000301}), 0u);
    EXPECT_EQ(read_lct(half, 4, 2), 0xC0000301u);
    EXPECT_EQ(read_lct(half, 6, 2), DC_NOP);

    // 8 and 7: a rectangle of 2 x 2 from guest line 2 of the halved LCT
    // (both lines in stored line 1, the second wins); the read gives 0, not
    // the count, and the instructions in the buffer.
    for (u32 i = 0; i < 4; i++) mem_write32(BUFFER + 4 * i, 0xA0000000 + i);
    EXPECT_EQ(bind(0x11C454, path, half, {2, 0, 2, 2, BUFFER}), 0u);
    EXPECT_EQ(read_lct(half, 3, 0), 0xA0000002u);
    EXPECT_EQ(read_lct(half, 2, 1), 0xA0000003u);
    EXPECT_EQ(bind(0x11C416, path, half, {2, 0, 1, 2, BUFFER + 0x20}), 0u);
    EXPECT_EQ(mem_read32(BUFFER + 0x20), 0xA0000002u);
    EXPECT_EQ(mem_read32(BUFFER + 0x24), 0xA0000003u);

    // 28 and 27: the same on stored line 3, its number not halved.
    mem_write32(BUFFER, 0xB0000000);
    EXPECT_EQ(bind(0x11C45C, path, half, {3, 1, 1, 1, BUFFER}), 0u);
    EXPECT_EQ(read_lct(half, 6, 1), 0xB0000000u);
    EXPECT_EQ(bind(0x11C44C, path, half, {3, 1, 1, 1, BUFFER + 0x30}), 0u);
    EXPECT_EQ(mem_read32(BUFFER + 0x30), 0xB0000000u);

    // 16: a rectangle filled with the no-op, on guest lines 2-7.
    EXPECT_EQ(bind(0x11C47C, path, half, {2, 0, 6, 8}), 0u);
    EXPECT_EQ(read_lct(half, 3, 0), DC_NOP);
    EXPECT_EQ(read_lct(half, 6, 1), DC_NOP);
    EXPECT_EQ(read_lct(half, 4, 2), DC_NOP);

    // 12 and 13: the FCT starts the field at guest line 6 of the halved LCT;
    // line 2 of the full one links to guest line 5 of the halved one.
    EXPECT_EQ(bind(0x11C3BC, path, fct, {half, 6}), 0u);
    EXPECT_EQ(video_fct(1)->link_lct, 2);
    EXPECT_EQ(video_fct(1)->link_line, 3);
    EXPECT_EQ(bind(0x11C3E6, path, full, {2, half, 5}), 0u);
    EXPECT_EQ(read_lct(full, 2, 7), 0x20002002u);

    // 1 and 2: an FCT block written and read back.
    for (u32 i = 0; i < 3; i++) mem_write32(BUFFER + 0x40 + 4 * i, 0xC1000000 + i);
    EXPECT_EQ(bind(0x11C470, path, fct, {1, 3, BUFFER + 0x40}), 0u);
    EXPECT_EQ(bind(0x11C464, path, fct, {0, 4, BUFFER + 0x60}), 0u);
    EXPECT_EQ(mem_read32(BUFFER + 0x64), 0xC1000000u);
    EXPECT_EQ(mem_read32(BUFFER + 0x6C), 0xC1000002u);

    // 14: the FCTs the device runs.
    EXPECT_EQ(bind(0x11C40E, path, fct, {0}), 0u);
    EXPECT_EQ(g_video_driver.exec_fct[0], 1);
    EXPECT_EQ(g_video_driver.exec_fct[1], 0);

    // 17 and 18: the line signal armed for this process, then released.
    EXPECT_EQ(bind(0x11C406, path, 0x0045, {3}), 0u);
    EXPECT_EQ(g_video_driver.line_signal, 0x45u);
    EXPECT_EQ(g_video_driver.line_countdown, 3);
    EXPECT_EQ(g_video_driver.line_signal_pid, static_cast<s32>(os9_current_pid()));
    EXPECT_EQ(bind(0x11C394, path, 0), 0u);
    EXPECT_EQ(g_video_driver.line_countdown, -1);

    // 15 is ignored; 19 answers D0 = 0 (the path went in there).
    EXPECT_EQ(bind(0x11C39C, path, 7), 0u);
    EXPECT_EQ(bind(0x11C3A4, path, 7), 0u);

    // 11: the halved LCT deleted; reading it then fails with 188.
    EXPECT_EQ(bind(0x11C36A, path, half), 0u);
    EXPECT_EQ(video_lct(2), nullptr);
    EXPECT_EQ(read_lct(half, 0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(guest_errno_value(), 188u);
}

// The driver-extension install on the video path: the first install runs
// the extension's init, installing it again succeeds without a second init,
// and a module that is not loaded answers 221.
TEST_F(KernelDevices, ExtensionInstallRunsItsInitOnce) {
    constexpr u32 INITS = 0x131800;  // listings/extension.s
    const ModuleDirEntry* m = os9_load_module("CMDS/benchext");
    ASSERT_NE(m, nullptr);
    const int video = open_path("/video");
    ASSERT_GE(video, 3);
    const u32 path = static_cast<u32>(video);
    put_string(NAMES, "benchext");
    put_string(NAMES + 0x20, "noext");
    mem_write32(INITS, 0);
    EXPECT_EQ(bind(0x11C4F6, path, NAMES, {}, REGS_D0_D1), 0u);
    EXPECT_EQ(mem_read32(INITS), 1u);
    EXPECT_EQ(g_ext.module, m->address);
    EXPECT_EQ(bind(0x11C4F6, path, NAMES, {}, REGS_D0_D1), 0u);
    EXPECT_EQ(mem_read32(INITS), 1u) << "a second install runs no init";
    EXPECT_EQ(bind(0x11C4F6, path, NAMES + 0x20, {}, REGS_D0_D1), 0xFFFFFFFFu);
    EXPECT_EQ(guest_errno_value() & 0xFFFF, 221u);
    EXPECT_EQ(g_ext.module, m->address) << "the installed extension stays";
}

TEST_F(KernelDevices, PointerReadAndSet) {
    const int ptr = open_path("/ptr");
    ASSERT_GE(ptr, 3);
    const u32 path = static_cast<u32>(ptr);
    g_pointer.x = 100;
    g_pointer.y = 50;
    g_pointer_input.button1 = 1;
    EXPECT_EQ(bind(0x11C486, path, BUFFER, {BUFFER + 4, BUFFER + 8}, REGS_D0_D1), 0u);
    EXPECT_EQ(mem_read32(BUFFER), 0x8001u);
    EXPECT_EQ(mem_read32(BUFFER + 4), 100u);
    EXPECT_EQ(mem_read32(BUFFER + 8), 50u);

    // A position set is reported as set until the next field, negative y
    // sign-extended; arguments above 0xFFFF give their low words.
    EXPECT_EQ(bind(0x11C4C6, path, 0x10140, {0xFFFD}), 0u);
    EXPECT_EQ(bind(0x11C486, path, BUFFER, {BUFFER + 4, BUFFER + 8}, REGS_D0_D1), 0u);
    EXPECT_EQ(mem_read32(BUFFER + 4), 320u);
    EXPECT_EQ(mem_read32(BUFFER + 8), 0xFFFFFFFDu);
    EXPECT_EQ(bind(0x11C4EE, path, 1, {1}), 0u);
    EXPECT_EQ(g_pointer.x, 320);

    // A bad path: nothing stored, errno's high word 0 (MOVEQ).
    for (u32 i = 0; i < 3; i++) mem_write32(BUFFER + 4 * i, 0xEEEEEEEE);
    EXPECT_EQ(bind(0x11C486, 40, BUFFER, {BUFFER + 4, BUFFER + 8}, REGS_D0_D1), 0xFFFFFFFFu);
    EXPECT_EQ(guest_errno_value(), 201u);
    for (u32 i = 0; i < 3; i++) EXPECT_EQ(mem_read32(BUFFER + 4 * i), 0xEEEEEEEEu);
}

}  // namespace
