// The seam between the portable program and the operating system. Everything
// that needs Win32 (or its POSIX stand-in for the native Linux build) is
// declared here and defined in platform_win32.cpp or platform_posix.cpp;
// nothing outside host/ includes a platform header.
//
// Every path that crosses this seam is UTF-8 text. The Windows side turns it
// into a wide-character path for the system, so folders with names outside
// the ANSI code page work; the POSIX side passes the bytes through.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

extern int g_headless;  // --headless: no window, sound, message boxes or pacing

// ---------------------------------------------------------------------------
// Process
// ---------------------------------------------------------------------------

// True when this build has no window system at all (the native Linux
// build): every run is headless.
bool host_headless_only();

// Reopens stdout and stderr on the parent's console when there is one (a
// Windows GUI program has none of its own). Nothing elsewhere.
void host_attach_console();

// The command line as UTF-8 words, the program's name first.
std::vector<std::string> host_command_line(int argc, char** argv);

// The program file's full path, or "" when the system does not give it.
std::string host_program_path();
// Its folder (no trailing separator), or "." when the path is unknown.
std::string host_program_dir();

// ---------------------------------------------------------------------------
// Files and folders
// ---------------------------------------------------------------------------

// Limits on paths and settings count characters, not bytes: the length in
// bytes of the first `max_chars` characters of the UTF-8 `text` (the whole
// text when it has no more), so a cut never splits a character.
size_t host_utf8_prefix(const char* text, size_t max_chars);
// The number of characters of a UTF-8 text.
size_t host_utf8_length(const std::string& text);

// The system's own folder separator, for the paths the image search builds
// level by level ("\\" on Windows, "/" elsewhere; "/" works on both).
extern const char HOST_DIR_SEPARATOR[];

// fopen for a UTF-8 path, of regular files only: anything else at the path
// (a folder, a FIFO, a device) gives null at once, without blocking. Every
// file the program reads or writes is opened through it.
std::FILE* host_fopen(const char* path, const char* mode);

// Deletes a file; false when it could not be deleted (or did not exist).
bool host_remove_file(const char* path);

// Puts the file `from` in the place of `to` in one step, replacing an
// existing `to`: a reader sees either the old file or the new one, never a
// mix. False (and both files as they were) when it could not be done.
bool host_replace_file(const char* from, const char* to);

enum class HostPathKind { None, File, Folder };
HostPathKind host_path_kind(const char* path);

// Creates a folder; true when it exists afterwards.
bool host_make_dir(const std::string& path);

// The names (not paths) of the files in `folder` matching `pattern` ("*.cue":
// one '*' wildcard, letters compared without regard to case, as the Windows
// file search does), in the order the system lists them; sorted by name where
// the system's own order means nothing (POSIX).
std::vector<std::string> host_list_folder(const std::string& folder, const char* pattern);
// The match test host_list_folder uses.
bool host_name_matches(const char* name, const char* pattern);

// The `saves` folder next to the program, where every output file goes.
void host_set_saves_dir(const std::string& path);
// The path of the file `name` in the `saves` folder.
std::string host_saves_file(const std::string& name);

// ---------------------------------------------------------------------------
// Dialogs (none when headless or without a window system)
// ---------------------------------------------------------------------------

enum class HostBoxKind { Error, Warning, Info };

// A message box with no owner window and an OK button; waits for the user.
void host_message_box(const char* title, const char* text, HostBoxKind kind);

// A message box with an information icon and OK and Cancel; true for OK.
// False when no box can be shown.
bool host_ask_ok_cancel(const char* title, const char* text);

// The system's folder picker (no owner, file-system folders only): 1 with
// the chosen folder in *out, 0 when cancelled (or when no picker can be
// shown), -1 when the chosen item has no file-system path.
int host_pick_folder(const char* title, std::string* out);

// ---------------------------------------------------------------------------
// Clock
// ---------------------------------------------------------------------------

// Takes the high-resolution counter's frequency and start value and asks for
// a 1 ms system timer resolution.
void host_clock_start();
// Seconds since host_clock_start.
double host_clock_seconds();
// Sleeps for about `ms` milliseconds.
void host_sleep_ms(unsigned ms);

// ---------------------------------------------------------------------------
// Wave-out (no device in the native build)
// ---------------------------------------------------------------------------

// Opens the system's default wave-out device for 16-bit stereo PCM at `rate`
// frames per second, with no callback of any kind, over `count` buffers of
// `bytes` bytes each, laid out one after another from `area` (which must stay
// in place); every buffer starts out done. False when there is no device.
bool host_waveout_open(int rate, unsigned char* area, int count, unsigned bytes);
// True when buffer `index` may be filled: never written, or played to its end.
bool host_waveout_buffer_done(int index);
// Hands buffer `index`, filled to its full length, to the device.
void host_waveout_write(int index);
