#include "tests/fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "host/log.h"
#include "host/main_loop.h"
#include "host/platform.h"
#include "host/serial_stream.h"
#include "runtime/cpu/cpu_state.h"
#include "runtime/cpu/translation.h"
#include "runtime/devices/audio.h"
#include "runtime/devices/cdfm.h"
#include "runtime/devices/disc_fs.h"
#include "runtime/devices/disc_image.h"
#include "runtime/devices/video.h"
#include "runtime/os9/modules.h"
#include "runtime/os9/os9.h"
#include "runtime/os9/process.h"
#include "runtime/os9/timer.h"

namespace fuzz {

namespace {

std::string s_scratch;
std::vector<u8> s_module;  // the test disc's CMDS/cdi_kelm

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
    // The test disc's programs are the project's own, not the game: every
    // instruction is interpreted (as the end-to-end tests run them with
    // --interp), so no translation of the game's code at the same addresses
    // takes over.
    g_interpret_all = 1;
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

// The test disc stays mounted between inputs of the machine's targets; the
// disc target unmounts it for its own images.
static bool test_disc_mounted() {
    const DiscFileEntry* e = disc_find_file("CMDS/cdi_kelm");
    return e && disc_find_file("CMDS/kelm_child") && g_disc_directory.count > 0 && disc_total_sectors() > 0;
}

bool boot_test_disc(const std::vector<u8>& module) {
    init();
    g_log_mute = 1;
    if (!test_disc_mounted()) {
        disc_unmount();
        if (disc_mount(SK_TEST_DISC) != 0) std::abort();
        u32 size = 0;
        if (disc_read_file(disc_find_file("CMDS/cdi_kelm"), &s_module, &size) != 0) std::abort();
        s_module.resize(size);
    }
    if (!cpu_alloc_ram()) std::abort();
    g_cpu = GuestCpu{};
    cpu_build_entry_map();
    os9_init();
    video_init();
    audio_init();
    cdfm_init();
    os9_timer_init();
    const std::vector<u8>& bytes = module.empty() ? s_module : module;
    if (!os9_start_main_module(bytes.data(), static_cast<u32>(bytes.size()))) return false;
    os9_timer_init();
    return true;
}

void ensure_test_disc() {
    if (!test_disc_mounted() || s_module.empty()) boot_test_disc({});
}

const std::vector<u8>& test_disc_module() {
    if (s_module.empty()) boot_test_disc({});
    return s_module;
}

bool run_fields(int fields) {
    static SerialStream stream;
    try {
        for (int i = 0; i < fields; i++) host_run_fields(0, &stream);
    } catch (const Stop&) {
        return false;
    }
    return true;
}

}  // namespace fuzz
