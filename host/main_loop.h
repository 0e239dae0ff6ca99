// The main loop: one host frame at a time, input, hotkeys, one video field
// (or a kept field and hidden run-ahead fields), presenting, the dumps asked
// for on the command line, the frame limit and 60 Hz pacing.
#pragma once

#include "host/serial_stream.h"
#include "runtime/cpu/types.h"

// Run-ahead fields per host frame; negative until decided (then 2, or 0
// headless, when the loop starts). Changed between host frames by the hotkey.
extern int g_runahead;

// Never returns: the program ends inside it (quit, frame limit, the guest's
// exit, a fatal error).
[[noreturn]] void host_main_loop();

// The video device, at the end of every field, rendered or not.
void host_on_field_frame(const u32* frame, int width, int height);

// One host frame's fields, after input and hotkeys, with the switches set
// for each. Run-ahead saves the machine into `stream` and reads it back.
// NVRAM host copies are held while a field runs: the true field writes each
// file it changed once at its end, hidden fields never.
void host_run_fields(int runahead, SerialStream* stream);

// The rest of a host frame, after its fields: present, count the frame,
// write the dumps, stop at the frame limit and pace.
void host_end_field();

// The pacing schedule: the mark to wait for after a host frame that ends at
// `now`, given the previous mark (negative: none yet). Seconds.
double host_pace_next_mark(double now, double mark);

// Completed host frames.
u64 host_frame_count();

// Writes a 32-bit top-down BMP (the frame dump format). False when the file
// cannot be created.
bool host_write_bmp(const char* path, const u32* pixels, int width, int height);

// How the program ends when the guest's first process exits: with `status`,
// after writing out the NVRAM changes (writes and deletes) of the field the
// exit came from, which were held until the field's end.
[[noreturn]] void host_exit_program(int status);
