// The command line: HostOptions, filled once at start and read by the rest of
// the host shell (and, through the switches they set, by the run loop, the
// interpreter, the kernel and the video device).
#pragma once

#include <string>
#include <vector>

#include "runtime/cpu/types.h"

constexpr int RAMDUMP_MAX = 64;     // --ramdump frames kept
constexpr int SCRIPT_MAX = 256;     // --script events kept
constexpr int SHOT_PATH_MAX = 599;  // characters of the --shot path
constexpr int ASPECT_MODES = 4;     // aspect modes 0-3
constexpr int FILTER_MODES = 6;     // filters 0-5

// One --script entry: from host frame `start` (counted from 0) for
// `duration` host frames, the input step applies the key.
struct ScriptEvent {
    s32 start;
    char key;
    s32 duration;
};

struct HostOptions {
    bool headless = false;        // --headless
    bool no_update = false;       // --no-update
    int log_level = 1;            // --trace 2, --trace3 3
    int dump_interval = 0;        // --dump: frame dump every N host frames (0 off)
    int dump_from = 0;            // --dump-from: first host frame of the frame dumps
    int frame_limit = 0;          // --frames: end after this host frame (0 none)
    int vdump_field = -1;         // --vdump: video field whose state is logged (-1 off)
    int aspect = 0;               // --aspect, 0-3
    int filter = 0;               // --filter, 0-5
    int size_width = 0;           // --size WxH (0: automatic)
    int size_height = 0;
    int fullscreen = 0;           // --fullscreen 1, --windowed 0
    bool d3d_allowed = true;      // --gdi clears it
    bool interpret_all = false;   // --interp
    int runahead = -1;            // --runahead (-1: not given)
    int shot_frame = -1;          // --shot N (-1: none)
    std::string shot_path;        // --shot path (at most SHOT_PATH_MAX characters)
    u32 watch_address = 0;        // --watch (0: off)
    int ramdump_frames[RAMDUMP_MAX] = {};  // --ramdump host frames
    int ramdump_count = 0;
    int fuzz_seed = 0;            // --fuzz (0: off)
    int fuzz_from = 0;            // --fuzz-from
    ScriptEvent script[SCRIPT_MAX] = {};  // --script
    int script_count = 0;
    bool has_image_arg = false;   // a word that is no option was given
    std::string image_arg;        // the last such word: the disc image's path
    std::string lacks_value;      // an option that stood too near the end for its values (taken as the path)
    std::string refused;          // why a value was refused ("" when none was); the program stops with it
};

extern HostOptions g_options;

// Reads the command line's words (the program name excluded) into g_options.
// Later options override earlier ones; lists append.
void host_parse_command_line(const std::vector<std::string>& words);

// Hands the options that other components keep as switches to them: headless
// (always on where the build has no window system), log level, interpret all,
// the watch address and the video dump field.
void host_apply_options();

// --aspect, --filter, --size, --fullscreen, --windowed and --gdi; `value` is
// null for the options without one.
void host_parse_window_option(const char* word, const char* value);
// Appends host-frame numbers ("5,10,20") to the RAM-dump list.
void host_parse_ramdump_list(const char* text);
// Appends script events ("100,120:U:30,250:S") to the script.
void host_parse_script(const char* text);
// Sets the screenshot frame and path.
void host_parse_shot(int frame, const char* path);

// A mode or filter number brought into 0..count-1; a negative number counts
// back from the end, so it never becomes a negative index.
int host_mode_index(int value, int count);

// The C library's atoi, without its undefined overflow: leading blanks and a
// sign, then digits up to the first non-digit; no digits give 0; values
// beyond int are clamped.
int host_atoi(const char* text);
