// config.ini and the disc image search.
#include "host/config.h"

#include <algorithm>
#include <cstdio>

#include "host/log.h"
#include "host/options.h"
#include "host/platform.h"
#include "runtime/cpu/ascii.h"
#include "runtime/devices/disc_fs.h"

// Filled by host_read_config, and by ask_for_image after a successful pick; check_updates starts
// at 1.
HostConfig g_config;

const char* const DISC_IMAGE_MISSING =
    "Could not find the Sorvu Kelm disc image.\n\nSet rom= in config.ini to the folder with the .cue/.bin, "
    "put them in a 'rom' folder next to the program, or pass the path to the .cue as an argument.";

// ---------------------------------------------------------------------------
// config.ini
// ---------------------------------------------------------------------------

// The next line of `f` up to its first CR or LF, at most CONFIG_LINE_MAX
// characters (the rest of a longer line is passed over). False at the end.
static bool read_config_line(std::FILE* f, std::string* line) {
    line->clear();
    int c;
    while ((c = std::fgetc(f)) != EOF && c != '\n') line->push_back(static_cast<char>(c));
    // Only an end of file with nothing read counts as the end, so a last line without a newline is
    // still returned.
    if (c == EOF && line->empty()) return false;
    // find gives npos when there is no CR, so min falls back to the cut at CONFIG_LINE_MAX
    // characters; a line ending in CR LF loses its CR.
    line->resize(std::min(line->find('\r'), host_utf8_prefix(line->c_str(), CONFIG_LINE_MAX)));
    return true;
}

void host_read_config(const char* path) {
    std::FILE* f = host_fopen(path, "r");
    // A missing or unreadable file leaves g_config as it was.
    if (!f) return;
    std::string text;
    while (read_config_line(f, &text)) {
        const char* line = text.c_str();
        // Each matching line overwrites the value, so the last rom= or check_updates= in the file
        // wins.
        if (ascii_starts_with(line, "rom=")) {
            const char* value = line + 4;
            // The text after the 4-character key is kept, up to ROM_SETTING_MAX characters.
            g_config.rom.assign(value, host_utf8_prefix(value, ROM_SETTING_MAX));
        } else if (ascii_starts_with(line, "check_updates=")) {
            // Any nonzero number is stored as 1: "check_updates=7" stores 1, and "check_updates=0"
            // stores 0.
            g_config.check_updates = host_atoi(line + 14) != 0 ? 1 : 0;
        }
    }
    std::fclose(f);
}

bool host_write_config(const char* path) {
    std::FILE* f = host_fopen(path, "w");
    if (!f) return false;
    std::fprintf(f, "; Sorvu Kelm settings (portable: kept next to the program)\n");
    // Written in the same key=value form that host_read_config reads; the comment line above
    // matches neither key and is skipped on reading.
    std::fprintf(f, "rom=%s\ncheck_updates=%d\n", g_config.rom.c_str(), g_config.check_updates ? 1 : 0);
    // The result of fclose also reports write errors held back by buffered output.
    return std::fclose(f) == 0;
}

// ---------------------------------------------------------------------------
// The search
// ---------------------------------------------------------------------------

int host_search_folder(const std::string& folder, const char* pattern, std::string* out) {
    // Candidates that fail disc_probe_image are passed over, so a stray .cue does not end the
    // search; the first one that probes wins, in host_list_folder's order.
    for (const std::string& name : host_list_folder(folder, pattern)) {
        std::string path = folder + "/" + name;
        if (disc_probe_image(path.c_str())) {
            *out = path;
            return 0;
        }
    }
    return -1;
}

int host_search_image_folder(const std::string& folder, std::string* out) {
    // *.cue is tried first; *.bin is searched only when no .cue in the folder probes.
    if (host_search_folder(folder, "*.cue", out) == 0) return 0;
    return host_search_folder(folder, "*.bin", out);
}

// One start folder and its parents: at each level its rom subfolder, then
// the level itself, *.cue before *.bin.
static int search_from(const std::string& start, std::string* out) {
    // Each level appends the separator and "..", so level i is i parents above start: ".", then
    // "./..", then "./../..".
    const std::string up = std::string(HOST_DIR_SEPARATOR) + "..";
    std::string level = start;
    // i runs from 0 to SEARCH_PARENT_LEVELS: the start folder and four parents, five levels in
    // all.
    for (int i = 0; i <= SEARCH_PARENT_LEVELS; i++) {
        // When one more "/.." would reach SEARCH_PATH_MAX, the path stops growing and the same
        // folder is searched again.
        if (i > 0 && host_utf8_length(level) + up.size() < SEARCH_PATH_MAX) level += up;
        if (host_search_image_folder(level + HOST_DIR_SEPARATOR + "rom", out) == 0) return 0;
        if (host_search_image_folder(level, out) == 0) return 0;
    }
    return -1;
}

int host_find_disc_image(const char* argument, std::string* out) {
    if (argument) {
        // A given argument is the only candidate: if it fails the probe, no folder is searched.
        if (!disc_probe_image(argument)) return -1;
        *out = argument;
        return 0;
    }
    // The current folder comes first, then the program's folder.
    if (search_from(".", out) == 0) return 0;
    return search_from(host_program_dir(), out);
}

int host_find_rom_setting_image(std::string* out) {
    const std::string& rom = g_config.rom;
    // An empty rom= means the setting is unused.
    if (rom.empty()) return -1;
    switch (host_path_kind(rom.c_str())) {
    case HostPathKind::Folder:
        return host_search_image_folder(rom, out);
    case HostPathKind::File:
        return host_find_disc_image(rom.c_str(), out);
    // A path that is neither a folder nor a file fails here, so the caller goes on to the folder
    // search.
    default:
        return -1;
    }
}

// The dialogs: asked until the user picks a folder that holds an image, or
// cancels.
static bool ask_for_image(const char* config_path, std::string* out) {
    for (;;) {
        // Cancel on the first prompt ends the loop with false.
        if (!host_ask_ok_cancel("Sorvu Kelm",
                                "Sorvu Kelm needs your disc image (the .cue file with its .bin track files).\n\n"
                                "Choose the folder that contains it."))
            return false;
        std::string folder;
        int picked = host_pick_folder("Folder with the Sorvu Kelm disc image (.cue/.bin)", &folder);
        // 0 from the picker means the user cancelled.
        if (picked == 0) return false;
        // A negative result from the picker, or a folder without an image, shows the warning and
        // asks again.
        if (picked > 0 && host_search_image_folder(folder, out) == 0) {
            // The folder is stored cut to ROM_SETTING_MAX characters before config.ini is
            // rewritten.
            g_config.rom.assign(folder, 0, host_utf8_prefix(folder.c_str(), ROM_SETTING_MAX));
            host_write_config(config_path);
            return true;
        }
        host_message_box("Sorvu Kelm", "No CD-i disc image was found in that folder.", HostBoxKind::Warning);
    }
}

std::string host_locate_disc_image(const char* config_path) {
    std::string path;
    const HostOptions& o = g_options;
    if (o.has_image_arg) {
        // With an image argument, nothing else is tried: anything other than a match is fatal.
        if (host_find_disc_image(o.image_arg.c_str(), &path) == 0) return path;
        // The word was an option that came last without its value.
        if (o.image_arg == o.lacks_value) log_fatal("option %s needs a value", o.image_arg.c_str());
        log_fatal("%s", DISC_IMAGE_MISSING);
    }
    // Order without an argument: the rom= setting, the folder search, then the dialogs.
    if (host_find_rom_setting_image(&path) == 0) return path;
    if (host_find_disc_image(nullptr, &path) == 0) return path;
    // A headless run never shows the dialogs; it goes straight to the fatal message.
    if (g_headless || !ask_for_image(config_path, &path)) log_fatal("%s", DISC_IMAGE_MISSING);
    return path;
}
