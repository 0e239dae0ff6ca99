// The program's entry: the command line, the folders, the log, config.ini,
// the update check, the disc image, and every component brought up in order
// before the first guest instruction.
#pragma once

// Never returns: the program ends inside the main loop, through a fatal
// error, or after an accepted update.
[[noreturn]] void host_main(int argc, char** argv);

// Mounts the disc image and brings the machine up in its order, up to the
// main module running as process 1 with guest timing started: everything of
// the start between the image search and the main loop. Failures are fatal.
void host_boot_machine(const char* image);

// The machine in its start state, brought up in its order: guest memory, the
// entry map, the kernel, the window, video, audio, the CD file manager and
// guest timing. The main module is started after it.
void host_init_machine();
