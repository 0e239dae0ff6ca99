#include "tests/fuzz/fuzz_support.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "guest/guest_function.h"
#include "host/entry.h"
#include "host/log.h"
#include "host/main_loop.h"
#include "host/platform.h"
#include "host/serial_stream.h"
#include "host/snapshot.h"
#include "runtime/cpu/cpu_state.h"
#include "runtime/devices/disc_fs.h"
#include "runtime/devices/disc_image.h"
#include "runtime/interp/interp.h"
#include "runtime/os9/ext.h"
#include "runtime/os9/modules.h"
#include "runtime/os9/nvram.h"
#include "runtime/os9/os9.h"
#include "runtime/os9/process.h"
#include "runtime/os9/timer.h"
#include "tests/support/disc_files.h"

namespace fuzz {

namespace {

std::string s_scratch;
std::vector<u8> s_module;  // the mounted disc's CMDS/cdi_kelm

[[noreturn]] void stop_on_fatal(const char*) { throw Stop{}; }
void stop_on_exit(int) { throw Stop{}; }

void remove_scratch() {
    std::error_code ec;
    std::filesystem::remove_all(s_scratch, ec);
}

}  // namespace

void init() {
    if (!s_scratch.empty()) return;
    char pattern[] = "/tmp/sk_fuzz_XXXXXX";
    if (!mkdtemp(pattern)) std::abort();
    s_scratch = pattern;
    std::atexit(remove_scratch);
    host_set_saves_dir(s_scratch);
    g_headless = 1;
    g_log_fatal_hook = stop_on_fatal;
    g_os9_program_exit = stop_on_exit;
}

const std::string& scratch() { return s_scratch; }

void write_file(const std::string& path, const uint8_t* data, size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
}

std::vector<u8> Reader::take(size_t n) {
    n = n < left ? n : left;
    std::vector<u8> out(p, p + n);
    p += n;
    left -= n;
    return out;
}

// A disc stays mounted between inputs of the machine's targets; the disc
// target unmounts it for its own images.
static std::string s_mounted;  // the image mounted for the machine's targets, "" none

static bool mounted(const char* image) {
    return s_mounted == image && disc_find_file("CMDS/cdi_kelm") && g_disc_directory.count > 0 &&
           disc_total_sectors() > 0;
}

// The test disc carries the project's own programs, not the game:
// every instruction of theirs is interpreted (as the end-to-end tests run
// them with --interp), so no translation of the game's code at the same
// addresses takes over. The game's discs carry no code of their own: there
// the translations run.
static void choose_translations(const char* image) {
    g_interpret_all = std::strcmp(image, SK_GAME_DISC) != 0 && std::strcmp(image, SK_GAME_INTRO_DISC) != 0;
}

bool boot_disc(const char* image, const std::vector<u8>& module) {
    init();
    g_log_mute = 1;
    choose_translations(image);
    if (!mounted(image)) {
        s_mounted.clear();
        s_module.clear();
        disc_unmount();
        if (disc_mount(image) != 0) std::abort();
        s_module = disc_file_bytes("CMDS/cdi_kelm");
        if (s_module.empty()) std::abort();
        s_mounted = image;
    }
    host_init_machine();
    const std::vector<u8>& bytes = module.empty() ? s_module : module;
    if (!os9_start_main_module(bytes.data(), static_cast<u32>(bytes.size()))) return false;
    os9_timer_init();
    return true;
}

bool boot_test_disc(const std::vector<u8>& module) { return boot_disc(SK_TEST_DISC, module); }

bool ensure_disc(const char* image) {
    const bool boot = !mounted(image);
    if (boot) boot_disc(image, {});
    choose_translations(image);
    return boot;
}

const std::vector<u8>& test_disc_module() {
    if (!mounted(SK_TEST_DISC)) boot_test_disc({});
    return s_module;
}

bool run_fields(int fields) {
    static SerialStream stream;
    try {
        for (int i = 0; i < fields; i++) host_run_fields(0, &stream);
    } catch (const Stop&) {
        // The program would have ended here. What the stop cut short is
        // dropped: the field's held NVRAM changes, the nested runs it was
        // in, the interpreter's step, a held stretch of translated code.
        os9_nvr_hold_host_copies(false);
        g_ext.depth = 0;
        g_interp = InterpState{};
        g_guest_slice_hold = GuestSliceHold{};
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Snapshots
// ---------------------------------------------------------------------------

namespace {

u32 le32(const std::vector<u8>& b, size_t at) {
    if (at + 4 > b.size()) return 0;
    return u32(b[at]) | u32(b[at + 1]) << 8 | u32(b[at + 2]) << 16 | u32(b[at + 3]) << 24;
}

// Fixed sizes within the sections (the sections' own layouts).
constexpr size_t CORE_HEADER_BYTES = 112;          // GuestCpu, reserved word, extent
constexpr size_t VIDEO_TAIL_BYTES = 24 + 1156 + 112 + 28;  // signal, registers, cursor, pointer
constexpr size_t AUDIO_STATE_BYTES = 16 + 16 + 640 + 48;   // resampler, history, maps, playing map
constexpr size_t AUDIO_SAMPLE_COUNT = 16 + 16 + 640 + 24;  // the playing map's sample count in it
constexpr size_t AUDIO_MIX_BYTES = 48 + 16 + 8 + 16 + 4;   // queued map .. field count

// Within `section`, `length` bytes from `from`, cut to the section.
Span within(const Span& section, size_t from, size_t length) {
    const size_t end = section.start + section.length;
    const size_t start = std::min(section.start + from, end);
    return Span{start, std::min(length, end - start)};
}

}  // namespace

SnapshotLayout save_machine(std::vector<u8>* out) {
    SnapshotLayout l{};
    SerialStream s;
    state_stream_begin_save(&s);
    for (int i = 0; i < SERIALIZER_COUNT; i++) {
        const size_t start = s.size;
        SERIALIZER_ORDER[i](&s);
        l.sections[i] = Span{start, static_cast<size_t>(s.size) - start};
    }
    if (s.error) std::abort();
    out->assign(s.data, s.data + s.size);
    state_stream_free(&s);
    const std::vector<u8>& b = *out;

    const Span& core = l.sections[0];
    l.parts[PART_CORE_HEADER] = within(core, 0, CORE_HEADER_BYTES);
    l.parts[PART_MEMORY] = within(core, CORE_HEADER_BYTES, core.length);
    l.parts[PART_KERNEL] = l.sections[1];
    const Span& video = l.sections[2];
    const size_t tables = video.length > VIDEO_TAIL_BYTES ? video.length - VIDEO_TAIL_BYTES : 0;
    l.parts[PART_VIDEO_TABLES] = within(video, 0, tables);
    l.parts[PART_VIDEO_TAIL] = within(video, tables, VIDEO_TAIL_BYTES);
    const Span& audio = l.sections[3];
    const size_t xa = le32(b, audio.start);
    const size_t cdda = le32(b, audio.start + 4 + 4 * xa);
    const size_t rings = 8 + 4 * (xa + cdda);
    l.parts[PART_AUDIO_RINGS] = within(audio, 0, rings);
    l.parts[PART_AUDIO_STATE] = within(audio, rings, AUDIO_STATE_BYTES);
    const size_t samples = 4 * size_t(le32(b, audio.start + rings + AUDIO_SAMPLE_COUNT));
    l.parts[PART_AUDIO_MIX] = within(audio, rings + AUDIO_STATE_BYTES + samples, AUDIO_MIX_BYTES);
    l.parts[PART_CD] = l.sections[4];
    l.parts[PART_EXTENSIONS] = l.sections[5];
    return l;
}

int load_snapshot(const u8* data, size_t size) {
    SerialStream s;
    s.data = const_cast<u8*>(data);
    s.size = s.capacity = size;
    const int result = state_load_slot(&s);
    s.data = nullptr;  // not the stream's own
    return result;
}

void RealMachine::start(const char* image, int fields) {
    if (!ready) {
        if (!boot_disc(image, {}) || !run_fields(fields)) std::abort();
        layout = save_machine(&bytes);
        extent = os9_ram_extent();
        above.assign(g_ram + extent, g_ram + GUEST_RAM_SIZE + GUEST_RAM_SPILL);
        ready = true;
    }
    if (ensure_disc(image)) changed = true;
    if (!changed) return;
    if (load_snapshot(bytes.data(), bytes.size()) != 0) std::abort();
    std::memcpy(g_ram + extent, above.data(), above.size());
    changed = false;
}

void patch_snapshot(Reader& in, std::vector<u8>& bytes, const SnapshotLayout& layout, std::vector<Undo>* undo) {
    const Span& part = layout.parts[in.byte() % SNAPSHOT_PARTS];
    const size_t offset = part.length ? in.dword() % part.length : 0;
    const std::vector<u8> patch = in.take(in.byte());
    for (size_t i = 0; i < patch.size() && offset + i < part.length; i++) {
        const size_t at = part.start + offset + i;
        if (undo) undo->push_back({at, bytes[at]});
        bytes[at] = patch[i];
    }
}

void undo_patches(std::vector<u8>& bytes, std::vector<Undo>& undo) {
    for (size_t i = undo.size(); i-- > 0;) bytes[undo[i].at] = undo[i].old;
    undo.clear();
}

}  // namespace fuzz
