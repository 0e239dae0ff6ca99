#include "host/entry.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/config.h"
#include "host/log.h"
#include "host/main_loop.h"
#include "host/options.h"
#include "host/platform.h"
#include "host/update.h"
#include "host/version.h"
#include "host/window.h"
#include "runtime/cpu/cpu_state.h"
#include "runtime/cpu/translation.h"
#include "runtime/devices/audio.h"
#include "runtime/devices/cdfm.h"
#include "runtime/devices/disc_fs.h"
#include "runtime/devices/video.h"
#include "runtime/os9/modules.h"
#include "runtime/os9/nvram.h"
#include "runtime/os9/os9.h"
#include "runtime/os9/process.h"
#include "runtime/os9/timer.h"

static const char MAIN_MODULE_FILE[] = "CMDS/cdi_kelm";

// Loads the main module from the disc into guest memory as process 1.
static void start_main_module() {
    const DiscFileEntry* file = disc_find_file(MAIN_MODULE_FILE);
    if (!file) log_fatal("program module '%s' not found on the disc (is this the right game?)", MAIN_MODULE_FILE);
    // Its record may claim up to 4 GB: refused before it is read.
    if (file->size > MAIN_MODULE_ROOM)
        log_fatal("program module '%s' (%x bytes) does not fit at %06x (room for %x bytes)", MAIN_MODULE_FILE,
                  file->size, GUEST_MAIN_MODULE_BASE, MAIN_MODULE_ROOM);
    std::vector<u8> bytes;
    u32 size = 0;
    if (disc_read_file(file, &bytes, &size) != 0) log_fatal("out of memory reading program module '%s'", MAIN_MODULE_FILE);
    if (!os9_start_main_module(bytes.data(), size))
        log_fatal("program module '%s' could not be started (is this the right game?)", MAIN_MODULE_FILE);
}

void host_init_machine() {
    if (!cpu_alloc_ram()) log_fatal("out of memory for guest RAM");
    g_cpu = GuestCpu{};
    cpu_build_entry_map();
    os9_init();
    // A windowed run without its window would be an invisible process that
    // nobody can end: it stops here instead.
    if (host_create_window() != 0) log_fatal("the window could not be created");
    video_init();
    audio_init();
    cdfm_init();
    os9_timer_init();
}

void host_boot_machine(const char* image) {
    log_print(LOG_NORMAL, "disc image: %s", image);
    if (disc_mount(image) != 0) log_fatal("failed to open disc image %s", image);
    host_init_machine();
    start_main_module();

    // Guest time starts from the state the new process sees.
    os9_timer_init();
}

void host_main(int argc, char** argv) {
    host_attach_console();
    std::vector<std::string> words = host_command_line(argc, argv);
    if (!words.empty()) words.erase(words.begin());
    for (const std::string& w : words) {
        if (w == "--version") {
            std::printf("%s %s\n", SK_TITLE, SK_VERSION);
            std::exit(0);
        }
    }
    host_parse_command_line(words);
    host_apply_options();
    if (g_options.runahead >= 0) g_runahead = g_options.runahead;

    // Folders, log and config.ini.
    const std::string program_dir = host_program_dir();
    const std::string saves = program_dir + "/saves";
    host_make_dir(saves);
    host_set_saves_dir(saves);
    log_open((saves + "/recomp.log").c_str());
    log_print(LOG_NORMAL, "%s %s", SK_TITLE, SK_VERSION);
    if (!g_options.refused.empty()) log_fatal("%s", g_options.refused.c_str());
    const std::string config_path = program_dir + "/config.ini";
    host_read_config(config_path.c_str());

    if (!g_headless && !g_options.no_update && g_config.check_updates)
        upd_check_and_install(program_dir.c_str(), host_program_path().c_str());

    const std::string image = host_locate_disc_image(config_path.c_str());
    g_os9_program_exit = host_exit_program;
    // A fatal error inside a field still puts that field's NVRAM changes on
    // the host, as every other way out does.
    std::atexit([] { os9_nvr_write_held(); });
    host_boot_machine(image.c_str());
    host_main_loop();
}
