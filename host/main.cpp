// Program entry. For now the program only sets up its saves folder and log
// and reports its name and version; the machine start comes with the kernel
// and devices.
#include <cstdio>
#include <cstring>
#include <string>

#include "host/log.h"
#include "host/platform.h"
#include "host/version.h"
#include "runtime/cpu/cpu_state.h"
#include "runtime/cpu/translation.h"

int main(int argc, char** argv) {
    for (int i = 1; i < argc; i++) {
        if (std::strcmp(argv[i], "--headless") == 0) g_headless = 1;
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("%s %s\n", SK_TITLE, SK_VERSION);
            return 0;
        }
    }
    std::string saves = host_program_dir() + "/saves";
    host_make_dir(saves);
    host_set_saves_dir(saves);
    log_open((saves + "/recomp.log").c_str());
    log_print(LOG_NORMAL, "%s %s", SK_TITLE, SK_VERSION);

    if (!cpu_alloc_ram()) log_fatal("out of memory for guest RAM");
    cpu_build_entry_map();
    log_print(LOG_NORMAL, "%zu translated functions", TRANSLATED_FUNCTION_COUNT);
    return 0;
}
