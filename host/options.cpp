// The command line.
#include "host/options.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "host/audio_out.h"
#include "host/log.h"
#include "host/platform.h"
#include "runtime/cpu/cpu_state.h"
#include "runtime/devices/video.h"

HostOptions g_options;

// ---------------------------------------------------------------------------
// Numbers
// ---------------------------------------------------------------------------

static int clamp_int(long long value) {
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

// strtol in base 10, clamped to int; *end is left after the number, or at
// `text` when there is none.
static int read_long(const char* text, const char** end) {
    char* stop = nullptr;
    long long value = std::strtoll(text, &stop, 10);
    *end = stop;
    return clamp_int(value);
}

int host_atoi(const char* text) {
    const char* end;
    return read_long(text, &end);
}

int host_mode_index(int value, int count) { return ((value % count) + count) % count; }

// scanf's %d: blanks, a sign and at least one digit. False (nothing read,
// *p unchanged) without a digit.
static bool scan_int(const char** p, int* out) {
    const char* end;
    int value = read_long(*p, &end);
    if (end == *p) return false;
    *out = value;
    *p = end;
    return true;
}

// ---------------------------------------------------------------------------
// Option handlers
// ---------------------------------------------------------------------------

void host_parse_window_option(const char* word, const char* value) {
    HostOptions& o = g_options;
    if (std::strcmp(word, "--aspect") == 0) {
        o.aspect = host_mode_index(host_atoi(value), ASPECT_MODES);
    } else if (std::strcmp(word, "--filter") == 0) {
        o.filter = host_mode_index(host_atoi(value), FILTER_MODES);
    } else if (std::strcmp(word, "--fullscreen") == 0) {
        o.fullscreen = 1;
    } else if (std::strcmp(word, "--windowed") == 0) {
        o.fullscreen = 0;
    } else if (std::strcmp(word, "--gdi") == 0) {
        o.d3d_allowed = false;
    } else if (std::strcmp(word, "--size") == 0) {
        // "%dx%d": a part that does not match keeps its value.
        const char* p = value;
        if (scan_int(&p, &o.size_width) && *p == 'x') {
            p++;
            scan_int(&p, &o.size_height);
        }
    }
}

void host_parse_ramdump_list(const char* text) {
    HostOptions& o = g_options;
    const char* p = text;
    if (*p == '\0') return;
    while (o.ramdump_count < RAMDUMP_MAX) {
        const char* end;
        o.ramdump_frames[o.ramdump_count++] = read_long(p, &end);
        if (end[0] != ',' || end[1] == '\0') break;
        p = end + 1;
    }
}

void host_parse_script(const char* text) {
    HostOptions& o = g_options;
    const char* p = text;
    if (*p == '\0') return;
    while (o.script_count < SCRIPT_MAX) {
        ScriptEvent e{};
        e.start = read_long(p, &p);
        if (*p == ':') p++;
        // The key is whatever character stands here; only the end of the
        // text gives the default key.
        e.key = *p ? *p++ : '1';
        e.duration = 6;
        if (*p == ':') e.duration = read_long(p + 1, &p);
        o.script[o.script_count++] = e;
        if (p[0] != ',' || p[1] == '\0') break;
        p++;
    }
}

void host_parse_shot(int frame, const char* path) {
    g_options.shot_frame = frame;
    g_options.shot_path.assign(path, host_utf8_prefix(path, SHOT_PATH_MAX));
}

// ---------------------------------------------------------------------------
// The table
// ---------------------------------------------------------------------------

namespace {

struct OptionRow {
    const char* word;
    int values;                          // value words it takes
    bool dropped_without_values;         // ignored (not a path) when they are missing
    void (*act)(const char* const* values);
};

HostOptions& opt() { return g_options; }

// --frames and --dump count host frames: a negative count is refused
// rather than run as "every frame" or "after the first".
int frame_count(const char* option, const char* text) {
    const int value = host_atoi(text);
    if (value < 0 && opt().refused.empty())
        opt().refused = std::string(option) + " takes a number of frames of 0 or more, not " + text;
    return value < 0 ? 0 : value;
}

void set_watch(const char* text) {
    // Base 16, an optional "0x"; beyond 32 bits it saturates like strtoul.
    unsigned long long value = std::strtoull(text, nullptr, 16);
    opt().watch_address = value > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<u32>(value);
}

// In the order the words are tested; each word is one whole option.
const OptionRow OPTION_TABLE[] = {
    {"--headless",   0, false, [](const char* const*) { opt().headless = true; }},
    {"--portable",   0, false, [](const char* const*) {}},
    {"--no-update",  0, false, [](const char* const*) { opt().no_update = true; }},
    {"--trace",      0, false, [](const char* const*) { opt().log_level = LOG_TRACE; }},
    {"--trace3",     0, false, [](const char* const*) { opt().log_level = LOG_TRACE_DETAIL; }},
    {"--dump",       1, false, [](const char* const* v) { opt().dump_interval = frame_count("--dump", v[0]); }},
    {"--frames",     1, false, [](const char* const* v) { opt().frame_limit = frame_count("--frames", v[0]); }},
    {"--dump-from",  1, false, [](const char* const* v) { opt().dump_from = host_atoi(v[0]); }},
    {"--vdump",      1, false, [](const char* const* v) { opt().vdump_field = host_atoi(v[0]); }},
    {"--aspect",     1, true,  [](const char* const* v) { host_parse_window_option("--aspect", v[0]); }},
    {"--filter",     1, true,  [](const char* const* v) { host_parse_window_option("--filter", v[0]); }},
    {"--size",       1, true,  [](const char* const* v) { host_parse_window_option("--size", v[0]); }},
    {"--fullscreen", 0, false, [](const char* const*) { host_parse_window_option("--fullscreen", nullptr); }},
    {"--windowed",   0, false, [](const char* const*) { host_parse_window_option("--windowed", nullptr); }},
    {"--gdi",        0, false, [](const char* const*) { host_parse_window_option("--gdi", nullptr); }},
    {"--interp",     0, false, [](const char* const*) { opt().interpret_all = true; }},
    {"--runahead",   1, false, [](const char* const* v) { opt().runahead = host_atoi(v[0]); }},
    {"--shot",       2, false, [](const char* const* v) { host_parse_shot(host_atoi(v[0]), v[1]); }},
    {"--watch",      1, false, [](const char* const* v) { set_watch(v[0]); }},
    {"--ramdump",    1, false, [](const char* const* v) { host_parse_ramdump_list(v[0]); }},
    {"--fuzz",       1, false, [](const char* const* v) { opt().fuzz_seed = host_atoi(v[0]); }},
    {"--fuzz-from",  1, false, [](const char* const* v) { opt().fuzz_from = host_atoi(v[0]); }},
    {"--wav",        1, false, [](const char* const* v) { host_wav_open(v[0]); }},
    {"--script",     1, false, [](const char* const* v) { host_parse_script(v[0]); }},
};

}  // namespace

void host_parse_command_line(const std::vector<std::string>& words) {
    HostOptions& o = g_options;
    const size_t n = words.size();
    for (size_t i = 0; i < n; i++) {
        const char* word = words[i].c_str();
        const OptionRow* row = nullptr;
        for (const OptionRow& r : OPTION_TABLE)
            if (std::strcmp(word, r.word) == 0) row = &r;
        if (row && i + row->values < n) {
            const char* values[2] = {};
            for (int k = 0; k < row->values; k++) values[k] = words[i + 1 + k].c_str();
            row->act(values);
            i += static_cast<size_t>(row->values);
            continue;
        }
        // An option too near the end for its values: a few are dropped, the
        // rest fall through to the path like any other word.
        if (row && row->dropped_without_values) continue;
        if (row) o.lacks_value = words[i];
        o.has_image_arg = true;
        o.image_arg = words[i];
    }
}

void host_apply_options() {
    const HostOptions& o = g_options;
    g_headless = o.headless || host_headless_only();
    g_log_level = o.log_level;
    g_interpret_all = o.interpret_all;
    g_watch_address = o.watch_address;
    g_video_dump_field = o.vdump_field;
}
