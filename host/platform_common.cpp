// Platform-independent part of the host seam.
#include <string>

#include "host/platform.h"
#include "runtime/cpu/ascii.h"

int g_headless = 0;

static std::string s_saves_dir = "saves";

void host_set_saves_dir(const std::string& path) { s_saves_dir = path; }

std::string host_saves_file(const std::string& name) { return s_saves_dir + "/" + name; }

// A byte that continues a UTF-8 character rather than starting one.
static bool utf8_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

size_t host_utf8_prefix(const char* text, size_t max_chars) {
    size_t n = 0;
    for (size_t chars = 0; text[n] != '\0'; n++) {
        if (!utf8_continuation(text[n]) && chars++ == max_chars) break;
    }
    return n;
}

size_t host_utf8_length(const std::string& text) {
    size_t chars = 0;
    for (char c : text) chars += utf8_continuation(c) ? 0 : 1;
    return chars;
}

// The program's path holds at most this many characters; a longer one
// counts as unknown.
constexpr size_t PROGRAM_PATH_MAX = 511;

std::string host_program_dir() {
    std::string path = host_program_path();
    if (path.empty() || host_utf8_length(path) > PROGRAM_PATH_MAX) return ".";
    size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? "." : path.substr(0, cut);
}

// '*' matches any run of characters; every other character matches itself,
// ASCII letters without regard to case.
bool host_name_matches(const char* name, const char* pattern) {
    if (*pattern == '\0') return *name == '\0';
    if (*pattern == '*') {
        for (const char* rest = name;; rest++) {
            if (host_name_matches(rest, pattern + 1)) return true;
            if (*rest == '\0') return false;
        }
    }
    return *name != '\0' && ascii_lower(*name) == ascii_lower(*pattern) && host_name_matches(name + 1, pattern + 1);
}
