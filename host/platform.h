// The seam between the portable program and the operating system. Everything
// that needs Win32 (or its POSIX stand-in for the native Linux build) is
// declared here and defined in platform_win32.cpp or platform_posix.cpp;
// nothing outside host/ includes a platform header.
#pragma once

#include <string>

extern int g_headless;  // --headless: no window, sound, message boxes or pacing

enum class HostBoxKind { Error, Warning, Info };

// A message box with no owner window; waits for the user. Does nothing when
// headless or when the platform has no way to show one.
void host_message_box(const char* title, const char* text, HostBoxKind kind);

// The folder that holds the program file (no trailing separator).
std::string host_program_dir();

// Creates a folder; true when it exists afterwards.
bool host_make_dir(const std::string& path);

// The `saves` folder next to the program, where every output file goes.
const char* host_saves_dir();
void host_set_saves_dir(const std::string& path);
