// STAND-IN until hotkeys and on-screen messages land: no hotkeys are queued
// and no message is shown.
#include "host/hotkeys.h"

void host_do_hotkeys() {}

void host_osd_draw(u32*) {}

void host_osd_count_down() {}
