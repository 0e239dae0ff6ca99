// The native build has no window system: every run is headless, and the
// window, GDI and the game pad are never asked for.
#include "host/window.h"

WindowSystem g_window_system{};
