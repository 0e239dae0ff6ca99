// The save slots and the hotkeys that drive them, on the test disc booted
// the way the program boots it (without a window).
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/entry.h"
#include "host/hotkeys.h"
#include "host/interpolation/interpolation.h"
#include "host/log.h"
#include "host/main_loop.h"
#include "host/platform.h"
#include "host/present/present.h"
#include "runtime/os9/timer.h"
#include "tests/host/host_folder_fixture.h"
#include "tests/support/sprite_site.h"
#include "host/save_slots.h"
#include "host/snapshot.h"
#include "runtime/cpu/cpu_state.h"
#include "runtime/devices/disc_fs.h"
#include "runtime/devices/video.h"

namespace fs = std::filesystem;

// The C library's realloc as the host code calls it (test_host links with
// --wrap=realloc): a test can make requests of `fail_from` bytes and more
// fail, as a full memory would, and sees the largest request made.
struct ReallocSeam {
    size_t fail_from = 0;  // 0: none fails
    size_t largest = 0;
};
ReallocSeam g_realloc_seam;
extern "C" void* __real_realloc(void* p, size_t n);
extern "C" void* __wrap_realloc(void* p, size_t n) {
    if (n > g_realloc_seam.largest) g_realloc_seam.largest = n;
    if (g_realloc_seam.fail_from && n >= g_realloc_seam.fail_from) return nullptr;
    return __real_realloc(p, n);
}

namespace {

using Bytes = std::vector<u8>;

Bytes machine_bytes() {
    SerialStream s;
    state_save_machine(&s);
    EXPECT_EQ(s.error, 0);
    Bytes bytes(s.data, s.data + s.size);
    state_stream_free(&s);
    return bytes;
}

Bytes read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void write_file(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The message a hotkey left on screen.
std::string press(int action) {
    host_hotkey_push(action);
    host_do_hotkeys();
    return host_osd_text();
}

class SaveSlots : public HostFolderTest {
protected:
    SerialStream fields_;

    void SetUp() override {
        HostFolderTest::SetUp();
        if (HasFatalFailure()) return;
        g_slot_files = SLOT_FILES_REAL;
        state_reset_slots();
        while (host_hotkey_pop() != 0) {
        }
        disc_unmount();
        host_boot_machine(SK_TEST_DISC);
        run(3);
    }
    void TearDown() override {
        g_realloc_seam = ReallocSeam{};
        g_slot_files = SLOT_FILES_REAL;
        state_stream_free(&fields_);
        HostFolderTest::TearDown();
    }

    void run(int frames) {
        for (int i = 0; i < frames; i++) host_run_fields(0, &fields_);
    }
    fs::path slot_file(int number) const { return root_ / "saves" / ("state_" + std::to_string(number) + ".sav"); }
};

TEST_F(SaveSlots, SaveChangeLoadRestoresTheMachineAndTheFileIsTheSnapshotWithAHeader) {
    const Bytes saved = machine_bytes();
    EXPECT_EQ(press(HOTKEY_SAVE), "SLOT 1 SAVED");
    const Bytes file = read_file(slot_file(1));
    ASSERT_EQ(file.size(), saved.size() + 52);
    EXPECT_EQ(std::string(file.begin(), file.begin() + 8), "SKSNAP01");
    EXPECT_EQ(file[8], 32);
    EXPECT_EQ(std::memcmp(file.data() + 12, SK_BUILD_TAG, 32), 0);
    EXPECT_EQ(std::string(SK_BUILD_TAG).size(), 31u);
    u64 length = 0;
    for (int i = 7; i >= 0; i--) length = (length << 8) | file[44 + i];
    EXPECT_EQ(length, saved.size());
    EXPECT_TRUE(Bytes(file.begin() + 52, file.end()) == saved);
    EXPECT_FALSE(fs::exists(slot_file(1).string() + ".tmp"));

    run(5);
    ASSERT_FALSE(machine_bytes() == saved);
    EXPECT_EQ(press(HOTKEY_LOAD), "SLOT 1 LOADED");
    EXPECT_TRUE(machine_bytes() == saved) << "memory, kernel and devices as saved";

    // The next run finds the file on the first load; deleting it afterwards
    // does not empty the slot for the rest of the run.
    state_reset_slots();
    run(2);
    EXPECT_EQ(press(HOTKEY_LOAD), "SLOT 1 LOADED");
    EXPECT_TRUE(machine_bytes() == saved);
    fs::remove(slot_file(1));
    run(2);
    EXPECT_EQ(press(HOTKEY_LOAD), "SLOT 1 LOADED");
    EXPECT_TRUE(machine_bytes() == saved);
}

TEST_F(SaveSlots, NextSlotWrapsAndTellsFilledFromEmpty) {
    EXPECT_EQ(press(HOTKEY_SAVE), "SLOT 1 SAVED");
    write_file(slot_file(3), {1, 2, 3});  // filled as far as the key can tell: the file opens
    std::vector<std::string> seen;
    for (int i = 0; i < 10; i++) seen.push_back(press(HOTKEY_NEXT_SLOT));
    EXPECT_EQ(seen, (std::vector<std::string>{"SLOT 2 - EMPTY", "SLOT 3", "SLOT 4 - EMPTY", "SLOT 5 - EMPTY",
                                              "SLOT 6 - EMPTY", "SLOT 7 - EMPTY", "SLOT 8 - EMPTY", "SLOT 9 - EMPTY",
                                              "SLOT 10 - EMPTY", "SLOT 1"}));
    EXPECT_EQ(g_save_slots.current, 0);
}

TEST_F(SaveSlots, SaveNextLoadInOneFrameRunInOrderAndShowTheLastMessage) {
    host_hotkey_push(HOTKEY_SAVE);
    host_hotkey_push(HOTKEY_NEXT_SLOT);
    host_hotkey_push(HOTKEY_LOAD);
    host_do_hotkeys();
    EXPECT_EQ(std::string(host_osd_text()), "SLOT 2: EMPTY");
    EXPECT_TRUE(fs::exists(slot_file(1)));
    EXPECT_EQ(g_save_slots.current, 1);
}

// Slot files that are not this build's snapshot.
struct BadFile {
    const char* name;
    void (*damage)(Bytes& file);
    const char* message;  // what the load shows
    bool present;         // the slot counts as present afterwards
};

void put_u64(Bytes& f, size_t at, u64 v) {
    for (int i = 0; i < 8; i++) f[at + i] = static_cast<u8>(v >> (8 * i));
}

const BadFile BAD_FILES[] = {
    {"magic", [](Bytes& f) { f[7] = '2'; }, "SLOT 1: FROM ANOTHER BUILD", false},
    {"tag_length", [](Bytes& f) { f[8] = 31; }, "SLOT 1: FROM ANOTHER BUILD", false},
    // Built a second later: only the time differs.
    {"tag_time", [](Bytes& f) { f[12 + 30] = f[12 + 30] == '9' ? '8' : '9'; }, "SLOT 1: FROM ANOTHER BUILD", false},
    {"payload_1gib", [](Bytes& f) { put_u64(f, 44, 0x40000000); }, "SLOT 1: FROM ANOTHER BUILD", false},
    {"payload_huge", [](Bytes& f) { put_u64(f, 44, ~u64(0)); }, "SLOT 1: FROM ANOTHER BUILD", false},
    {"cut_in_payload", [](Bytes& f) { f.resize(f.size() - 1); }, "SLOT 1: FROM ANOTHER BUILD", false},
    {"cut_in_header", [](Bytes& f) { f.resize(40); }, "SLOT 1: FROM ANOTHER BUILD", false},
    {"payload_0", [](Bytes& f) { put_u64(f, 44, 0), f.resize(52); }, "SLOT 1: LOAD FAILED", true},
    {"short_snapshot", [](Bytes& f) { put_u64(f, 44, 1000), f.resize(52 + 1000); }, "SLOT 1: LOAD FAILED", true},
    // Every section but the last loads: none of them may reach the machine.
    {"last_byte_missing", [](Bytes& f) { put_u64(f, 44, f.size() - 53), f.resize(f.size() - 1); },
     "SLOT 1: LOAD FAILED", true},
};

class SaveSlotFiles : public SaveSlots, public ::testing::WithParamInterface<BadFile> {};

TEST_P(SaveSlotFiles, AreRefusedAndTheMachineStaysAsItWas) {
    const BadFile& c = GetParam();
    ASSERT_EQ(press(HOTKEY_SAVE), "SLOT 1 SAVED");
    const Bytes good = read_file(slot_file(1));
    Bytes bad = good;
    c.damage(bad);
    write_file(slot_file(1), bad);
    state_reset_slots();  // a later run: the file is read on the first load
    run(2);
    const Bytes now = machine_bytes();
    EXPECT_EQ(press(HOTKEY_LOAD), c.message);
    EXPECT_EQ(g_save_slots.present[0], c.present ? 1 : 0);
    if (!c.present) {
        EXPECT_EQ(g_save_slots.streams[0].capacity, 0u) << "the refused file's bytes are kept";
    }
    EXPECT_TRUE(machine_bytes() == now) << "never a half-loaded machine";

    // An absent slot reads its file again at the next load.
    write_file(slot_file(1), good);
    EXPECT_EQ(press(HOTKEY_LOAD), c.present ? c.message : "SLOT 1 LOADED");
}

INSTANTIATE_TEST_SUITE_P(Damaged, SaveSlotFiles, ::testing::ValuesIn(BAD_FILES),
                         [](const auto& info) { return std::string(info.param.name); });

// The file layer failing at each step, as a read-only folder or a full disk would.
std::FILE* failing_open(const char*, const char*) { return nullptr; }
size_t short_write(const void*, size_t size, size_t count, std::FILE* f) {
    return std::fwrite("x", 1, 1, f) == 1 && size * count > 1 ? 1 : 0;
}
int failing_close(std::FILE* f) {
    std::fclose(f);
    return EOF;
}
bool failing_replace(const char*, const char*) { return false; }
// The header goes out whole, the payload only in part.
size_t short_payload_write(const void* p, size_t size, size_t count, std::FILE* f) {
    if (size * count == SLOT_FILE_HEADER_BYTES) return std::fwrite(p, size, count, f);
    return std::fwrite(p, 1, size * count / 2, f);
}

struct FileFault {
    const char* name;
    SlotFileLayer layer;
};

class SaveSlotWriteFaults : public SaveSlots, public ::testing::WithParamInterface<FileFault> {};

TEST_P(SaveSlotWriteFaults, KeepTheOldFileAndTheNewSnapshotInMemory) {
    ASSERT_EQ(press(HOTKEY_SAVE), "SLOT 1 SAVED");
    const Bytes old_file = read_file(slot_file(1));
    run(3);
    const Bytes newer = machine_bytes();
    g_slot_files = GetParam().layer;
    EXPECT_EQ(press(HOTKEY_SAVE), "SLOT 1 SAVED - NOT ON DISK");
    g_slot_files = SLOT_FILES_REAL;
    EXPECT_TRUE(read_file(slot_file(1)) == old_file);
    EXPECT_FALSE(fs::exists(slot_file(1).string() + ".tmp"));

    run(2);
    EXPECT_EQ(press(HOTKEY_LOAD), "SLOT 1 LOADED");
    EXPECT_TRUE(machine_bytes() == newer);
}

const FileFault FILE_FAULTS[] = {
    {"open", {failing_open, std::fwrite, std::fclose, host_replace_file}},
    {"write", {SLOT_FILES_REAL.open, short_write, std::fclose, host_replace_file}},
    {"payload_write", {SLOT_FILES_REAL.open, short_payload_write, std::fclose, host_replace_file}},
    {"close", {SLOT_FILES_REAL.open, std::fwrite, failing_close, host_replace_file}},
    {"replace", {SLOT_FILES_REAL.open, std::fwrite, std::fclose, failing_replace}},
};

INSTANTIATE_TEST_SUITE_P(Failing, SaveSlotWriteFaults, ::testing::ValuesIn(FILE_FAULTS),
                         [](const auto& info) { return std::string(info.param.name); });


// A save that runs out of memory is built aside: the slot keeps the snapshot
// it had, which still loads, and its file stays as it was.
TEST_F(SaveSlots, ASaveWithoutMemoryKeepsTheSlotsSnapshot) {
    state_stream_free(&g_save_slots.scratch);
    for (SerialStream& slot : g_save_slots.streams) state_stream_free(&slot);
    ASSERT_EQ(press(HOTKEY_SAVE), "SLOT 1 SAVED");
    const Bytes saved = machine_bytes();
    const Bytes file = read_file(slot_file(1));
    run(3);
    g_realloc_seam.fail_from = 1 << 20;
    EXPECT_EQ(press(HOTKEY_SAVE), "SLOT 1: SAVE FAILED");
    g_realloc_seam.fail_from = 0;
    EXPECT_TRUE(read_file(slot_file(1)) == file);
    EXPECT_EQ(press(HOTKEY_LOAD), "SLOT 1 LOADED");
    EXPECT_TRUE(machine_bytes() == saved);
}

// A slot load starts the host's own views of the machine afresh: records of
// pages drawn before the load, and what the sprite runner decoded from the
// code the load replaced, describe another machine.
TEST_F(SaveSlots, ALoadForgetsTheInterpolationRecordsAndTheDecodedSprites) {
    constexpr u32 SPRITE = 0x13FF00, CELL = 0x13FF80;  // behind the test disc's module
    write_sprite_long(SPRITE, 0x11111111);
    ASSERT_EQ(press(HOTKEY_SAVE), "SLOT 1 SAVED");
    ASSERT_NE(ipol_page_record(0x200000, true), nullptr);
    g_ipol.last_flip = 7;
    write_sprite_long(SPRITE, 0x22222222);
    SpriteSite site(SPRITE, SPRITE_LONG_COUNT, "slot_sprite");
    ASSERT_EQ(run_sprite_long(site, CELL), 0x22222222u);
    EXPECT_EQ(press(HOTKEY_LOAD), "SLOT 1 LOADED");
    EXPECT_EQ(ipol_page_record(0x200000, false), nullptr);
    EXPECT_EQ(g_ipol.last_flip, 0);
    EXPECT_EQ(run_sprite_long(site, CELL), 0x11111111u) << "the loaded code, decoded anew";
}

// Payload lengths the file cannot back, or the format does not allow even
// where the file is that long (a sparse file here), are refused before a
// buffer of that length is asked for.
TEST_F(SaveSlots, APayloadLengthIsCheckedBeforeItsBufferIsAskedFor) {
    ASSERT_EQ(press(HOTKEY_SAVE), "SLOT 1 SAVED");
    const Bytes good = read_file(slot_file(1));
    struct Case {
        const char* what;
        u64 length;     // the header's payload length
        u64 file_size;  // the file's size
    };
    const Case cases[] = {
        {"1 GiB, every byte there", SLOT_PAYLOAD_LIMIT, SLOT_FILE_HEADER_BYTES + SLOT_PAYLOAD_LIMIT},
        {"just below 1 GiB, past the file's end", SLOT_PAYLOAD_LIMIT - 16, good.size()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes header(good.begin(), good.begin() + SLOT_FILE_HEADER_BYTES);
        put_u64(header, 44, c.length);
        write_file(slot_file(1), header);
        fs::resize_file(slot_file(1), c.file_size);
        state_reset_slots();
        g_realloc_seam = ReallocSeam{};
        g_realloc_seam.fail_from = c.length;  // a program that tried would get nothing
        EXPECT_EQ(press(HOTKEY_LOAD), "SLOT 1: FROM ANOTHER BUILD");
        EXPECT_LT(g_realloc_seam.largest, c.length);
        EXPECT_EQ(g_save_slots.present[0], 0);
    }
}

struct FatalStop {};
[[noreturn]] void stop_on_fatal(const char*) { throw FatalStop{}; }

// Where each section starts in the snapshot, and the end of the last.
std::vector<u64> section_starts() {
    std::vector<u64> starts;
    SerialStream s;
    state_stream_begin_save(&s);
    for (int i = 0; i < SERIALIZER_COUNT; i++) {
        starts.push_back(s.size);
        SERIALIZER_ORDER[i](&s);
    }
    starts.push_back(s.size);
    state_stream_free(&s);
    return starts;
}

// Offsets to damage in [begin, end): the start, where counts and flags lie,
// a spread over the middle, and the end.
std::vector<u64> damage_offsets(u64 begin, u64 end) {
    std::vector<u64> at;
    for (u64 o = begin; o < end && o < begin + 32; o++) at.push_back(o);
    for (u64 k = 1; k < 12; k++) at.push_back(begin + (end - begin) * k / 12);
    for (u64 o = end > begin + 32 ? end - 32 : begin; o < end; o++) at.push_back(o);
    return at;
}

// A byte of a real slot file flipped in every section: the load is refused
// and changes nothing, or it gives a machine that saves and loads again and
// whose devices run a field.
TEST_F(SaveSlots, AFlippedByteInAnySectionIsRefusedOrLoadsAConsistentMachine) {
    ASSERT_EQ(press(HOTKEY_SAVE), "SLOT 1 SAVED");
    const Bytes good = machine_bytes();
    const Bytes file = read_file(slot_file(1));
    const std::vector<u64> starts = section_starts();
    ASSERT_EQ(starts.back(), good.size());
    SerialStream reference;
    state_save_machine(&reference);

    g_log_mute = 1;
    g_log_fatal_hook = stop_on_fatal;
    SerialStream again;
    int refused = 0, loaded = 0;
    // The file is read into the slot once; each case damages the slot's copy.
    state_reset_slots();
    ASSERT_EQ(state_read_slot_file(0), 1);
    SerialStream& slot = g_save_slots.streams[0];
    ASSERT_TRUE(Bytes(slot.data, slot.data + slot.size) == Bytes(file.begin() + 52, file.end()));
    for (int section = 0; section < SERIALIZER_COUNT; section++) {
        for (u64 offset : damage_offsets(starts[section], starts[section + 1])) {
            ASSERT_EQ(state_load_slot(&reference), 0);
            slot.data[offset] ^= 0xFF;
            const std::string message = press(HOTKEY_LOAD);
            slot.data[offset] ^= 0xFF;
            if (message == "SLOT 1: LOAD FAILED") {
                refused++;
                ASSERT_TRUE(machine_bytes() == good) << "section " << section << " offset " << offset;
                continue;
            }
            ASSERT_EQ(message, "SLOT 1 LOADED") << "section " << section << " offset " << offset;
            loaded++;
            state_save_machine(&again);
            ASSERT_EQ(again.error, 0);
            ASSERT_EQ(state_load_slot(&again), 0) << "section " << section << " offset " << offset;
            if (section == 0) continue;  // guest registers and memory: the guest's own business
            try {
                run(1);
            } catch (const FatalStop&) {
                // The guest itself may stop the machine; the host did not crash.
            }
        }
    }
    g_log_fatal_hook = nullptr;
    g_log_mute = 0;
    EXPECT_GT(refused, 0);
    EXPECT_GT(loaded, 0);
    state_stream_free(&again);
    state_stream_free(&reference);
}

// A message is drawn on the presented copy only, for 120 presented frames;
// a host frame with no picture to present does not count.
TEST_F(SaveSlots, MessageShowsOnTheNext120PresentedPicturesOnly) {
    ASSERT_EQ(press(HOTKEY_SAVE), "SLOT 1 SAVED");
    g_field_present = 1;
    host_on_field_frame(nullptr, 0, 0);  // no field has handed over a picture yet
    host_end_field();
    for (int i = 0; i < OSD_FRAMES; i++) {
        ASSERT_STREQ(host_osd_text(), "SLOT 1 SAVED") << "presented frame " << i;
        run(1);
        host_end_field();
        int width = 0, height = 0;
        const u32* shown = host_last_frame(&width, &height);
        ASSERT_NE(shown, nullptr);
        // The band over the first pixel and the top of the S in the first cell.
        EXPECT_EQ(shown[8 * FRAME_WIDTH + 16], (g_frame_buffer[8 * FRAME_WIDTH + 16] >> 2) & 0x3F3F3Fu);
        EXPECT_EQ(shown[12 * FRAME_WIDTH + 28], 0x00FFE860u);
        EXPECT_NE(g_frame_buffer[12 * FRAME_WIDTH + 28], 0x00FFE860u) << "the video frame buffer stays clean";
    }
    EXPECT_STREQ(host_osd_text(), "");
}

}  // namespace
