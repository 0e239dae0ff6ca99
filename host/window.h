// The window, fullscreen and settings.ini.
#pragma once

// Starts the host clock (headless too) and, unless headless, makes the
// window. 0, or -1 when the window cannot be created.
int host_create_window();
