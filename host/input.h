// Input: keyboard, game pad, random and scripted input.
#pragma once

// The input step of a host frame: turns keys, pad, --fuzz and --script into
// the pointer's pending movement and buttons; ends the program (status 0)
// when a quit has been requested.
void host_poll_input();

// Whether Tab is held (pacing is suspended while it is).
bool host_tab_held();
