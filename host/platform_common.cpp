// Platform-independent part of the host seam.
#include <string>

#include "host/platform.h"

int g_headless = 0;

static std::string s_saves_dir = "saves";

const char* host_saves_dir() { return s_saves_dir.c_str(); }

void host_set_saves_dir(const std::string& path) { s_saves_dir = path; }

// The program's path holds at most this many characters; a longer one
// counts as unknown.
constexpr size_t PROGRAM_PATH_MAX = 511;

std::string host_program_dir() {
    std::string path = host_program_path();
    if (path.empty() || path.size() > PROGRAM_PATH_MAX) return ".";
    size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? "." : path.substr(0, cut);
}

// '*' matches any run of characters; every other character matches itself,
// ASCII letters without regard to case.
static char fold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool host_name_matches(const char* name, const char* pattern) {
    if (*pattern == '\0') return *name == '\0';
    if (*pattern == '*') {
        for (const char* rest = name;; rest++) {
            if (host_name_matches(rest, pattern + 1)) return true;
            if (*rest == '\0') return false;
        }
    }
    return *name != '\0' && fold(*name) == fold(*pattern) && host_name_matches(name + 1, pattern + 1);
}
