// config.ini and the command line.
//
// Input: the text of config.ini up to the first NUL, then the command line's
// words, one per line. --wav is left out: it creates the file it names.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/config.h"
#include "host/options.h"
#include "host/platform.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/fuzz_targets.h"

int fuzz_options(const uint8_t* data, size_t size) {
    fuzz::init();
    size_t cut = 0;
    while (cut < size && data[cut] != 0) cut++;
    const std::string config = fuzz::scratch() + "/config.ini";
    fuzz::write_file(config, data, cut);
    g_config = HostConfig{};
    host_read_config(config.c_str());
    if (host_utf8_length(g_config.rom) > ROM_SETTING_MAX) std::abort();

    std::vector<std::string> words(1);
    for (size_t i = cut + 1; i < size; i++) {
        if (data[i] == '\n')
            words.emplace_back();
        else
            words.back().push_back(static_cast<char>(data[i]));
    }
    if (cut >= size) words.clear();
    // Compared as the parser compares it (up to the first NUL), so that no
    // "--wav\0x" slips through.
    for (std::string& w : words)
        if (std::strcmp(w.c_str(), "--wav") == 0) w = "--trace";
    g_options = HostOptions{};
    host_parse_command_line(words);
    const HostOptions& o = g_options;
    if (o.aspect < 0 || o.aspect >= ASPECT_MODES || o.filter < 0 || o.filter >= FILTER_MODES) std::abort();
    if (o.frame_limit < 0 || o.dump_interval < 0) std::abort();
    if (o.ramdump_count > RAMDUMP_MAX || o.script_count > SCRIPT_MAX) std::abort();
    if (host_utf8_length(o.shot_path) > SHOT_PATH_MAX) std::abort();
    return 0;
}
