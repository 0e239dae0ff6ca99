// config.ini next to the program, and the search for the game's disc image.
#pragma once

#include <string>

constexpr int ROM_SETTING_MAX = 599;   // characters of the rom= setting
constexpr int CONFIG_LINE_MAX = 799;   // characters of a config.ini line
constexpr int SEARCH_PATH_MAX = 600;   // a search level's text stays below this
constexpr int SEARCH_PARENT_LEVELS = 4;

// The settings of config.ini.
struct HostConfig {
    std::string rom;          // rom=: a folder or an image file; empty by default
    int check_updates = 1;    // check_updates=: 0 or 1
};

extern HostConfig g_config;

// Reads config.ini: lines whose start is "rom=" or "check_updates=" in any
// case; the later of two equal keys wins; a missing file keeps the defaults.
void host_read_config(const char* path);
// Replaces config.ini with the comment line, rom= and check_updates=.
// False when it cannot be written.
bool host_write_config(const char* path);

// The disc image search. An image counts when disc_probe_image accepts it.
//
// With an argument (the command line's path): that path is the only
// candidate. Without: the current folder and then the program folder, each
// with up to four parent levels; at every level the "rom" subfolder's *.cue
// and *.bin, then the level's own *.cue and *.bin. 0 and the image's path in
// *out, or -1.
int host_find_disc_image(const char* argument, std::string* out);

// The first file in `folder` matching `pattern` that is a CD-i image. 0 and
// its path in *out, or -1.
int host_search_folder(const std::string& folder, const char* pattern, std::string* out);

// *.cue, then *.bin in `folder`, as host_search_folder.
int host_search_image_folder(const std::string& folder, std::string* out);

// The rom= setting, when it names something that exists: a folder is
// searched (*.cue, then *.bin), a file is probed. 0 with the path, or -1.
int host_find_rom_setting_image(std::string* out);

// The fatal message when no image can be found.
extern const char* const DISC_IMAGE_MISSING;

// The whole search of the program's start, the dialogs included: the
// argument alone when there is one; else rom=, the folder search, and, only
// with a window system and not headless, a message box and folder picker
// that ask until an image is found (the folder then becomes rom= and
// config.ini at `config_path` is rewritten). Every failure is fatal with
// DISC_IMAGE_MISSING.
std::string host_locate_disc_image(const char* config_path);
