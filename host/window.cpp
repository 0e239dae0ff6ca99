// STAND-IN until the window lands: the host clock starts, and a run that
// asks for a window is told that only headless runs work yet.
#include "host/window.h"

#include <cstdlib>

#include "host/log.h"
#include "host/platform.h"

static const char HEADLESS_ONLY[] =
    "This build of Sorvu Kelm runs headless only: the window, sound and input are not there yet.\n\n"
    "Start it with --headless.";

int host_create_window() {
    host_clock_start();
    if (g_headless) return 0;
    log_print(LOG_ERROR, "%s", HEADLESS_ONLY);
    host_message_box("Sorvu Kelm", HEADLESS_ONLY, HostBoxKind::Info);
    std::exit(1);
}
