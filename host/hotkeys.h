// Hotkeys and on-screen messages.
#pragma once

#include "runtime/cpu/types.h"

// Carries out the hotkeys queued since the last host frame.
void host_do_hotkeys();

// Draws the current message into a 768 x 240 picture.
void host_osd_draw(u32* picture);
// One presented frame has passed: the message's countdown goes down by 1.
void host_osd_count_down();
