// ASCII case folding: the one rule for every name compared without regard to
// case (OS-9 module, path, event and NVRAM names, disc file names, cue sheet
// keywords, host file patterns, config.ini keys). Only the letters A-Z fold;
// every other byte stays as it is, whatever locale the C library is in.
#pragma once

inline char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Two texts equal apart from ASCII case.
inline bool ascii_same_name(const char* a, const char* b) {
    for (; *a && *b; a++, b++)
        if (ascii_lower(*a) != ascii_lower(*b)) return false;
    return *a == *b;
}

// `text` begins with `prefix`, apart from ASCII case.
inline bool ascii_starts_with(const char* text, const char* prefix) {
    for (; *prefix; text++, prefix++)
        if (ascii_lower(*text) != ascii_lower(*prefix)) return false;
    return true;
}
