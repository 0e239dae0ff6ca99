// The disc image: cue sheets, track files, raw sector reads and descrambling.
#include "runtime/devices/disc_image.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "host/log.h"
#include "runtime/cpu/ascii.h"

TrackTable g_track_table;
u8 g_scramble_table[DISC_SCRAMBLE_SIZE];

namespace {

constexpr u8 SECTOR_SYNC[DISC_SYNC_SIZE] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                            0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};

// A name that already says where it lives: "/x", "\x" (also "\\server\x")
// or a drive letter followed by a separator ("C:\x", "C:/x").
bool is_absolute_name(const std::string& name) {
    if (name.empty()) return false;
    if (name[0] == '/' || name[0] == '\\') return true;
    return name.size() >= 3 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':' &&
           (name[2] == '/' || name[2] == '\\');
}

// One line of the cue sheet, like fgets with a 600-byte buffer: at most 599
// characters, the line feed included when it fits. False at the end of the file.
bool read_cue_line(std::ifstream& in, std::string& line) {
    line.clear();
    int ch;
    while (static_cast<int>(line.size()) < DISC_CUE_LINE_MAX && (ch = in.get()) != EOF) {
        line.push_back(static_cast<char>(ch));
        if (ch == '\n') break;
    }
    return !line.empty();
}

bool is_scanf_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The track file named by a line that starts with FILE (leading blanks
// already skipped): the text between the first two double quotes, else the
// first blank-delimited word after the four letters. False when the line
// names nothing.
bool cue_file_name(const std::string& line, size_t after_keyword, std::string& name) {
    size_t q1 = line.find('"');
    if (q1 != std::string::npos) {
        size_t q2 = line.find('"', q1 + 1);
        if (q2 != std::string::npos) {
            name = line.substr(q1 + 1, std::min<size_t>(q2 - q1 - 1, DISC_CUE_NAME_MAX));
            return true;
        }
    }
    size_t p = after_keyword;
    while (p < line.size() && is_scanf_space(line[p])) p++;
    size_t e = p;
    while (e < line.size() && !is_scanf_space(line[e]) && e - p < DISC_CUE_NAME_MAX) e++;
    if (e == p) return false;
    name = line.substr(p, e - p);
    return true;
}

}  // namespace

bool disc_is_cue_name(const char* path) {
    size_t n = std::strlen(path);
    if (n < 5) return false;
    const char* tail = path + n - 4;
    return ascii_same_name(tail, ".cue");
}

// ---------------------------------------------------------------------------
// Opening
// ---------------------------------------------------------------------------

// Whether `text` is well-formed UTF-8: no stray continuation bytes, no
// overlong forms, no surrogates, nothing above U+10FFFF. Only such a name
// converts to a wide-character path on Windows; any other (a cue sheet
// written in a legacy code page) is refused with a message instead.
static bool is_utf8(const char* text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p) {
        const unsigned c = *p++;
        if (c < 0x80) continue;
        int more;
        unsigned lowest;
        if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
            lowest = 0x80;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            lowest = 0x800;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            lowest = 0x10000;
        } else {
            return false;
        }
        unsigned code = c & (0x3F >> more);
        for (int i = 0; i < more; i++, p++) {
            if ((*p & 0xC0) != 0x80) return false;
            code = (code << 6) | (*p & 0x3F);
        }
        if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    }
    return true;
}

// Image paths are UTF-8 text; the file system takes them as such on every
// target (wide-character paths on Windows). The caller has checked the text
// with is_utf8, so the conversion cannot throw.
static std::filesystem::path fs_path(const char* utf8) {
    return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(utf8)));
}

const char* disc_unopenable(const char* path) {
    if (!is_utf8(path)) return "the name is not valid UTF-8";
    std::error_code ec;
    const std::filesystem::file_status st = std::filesystem::status(fs_path(path), ec);
    if (ec || !std::filesystem::exists(st)) return "no such file";
    if (!std::filesystem::is_regular_file(st)) return "not a regular file";
    return nullptr;
}

int disc_open_track(const char* path) {
    TrackTable& t = g_track_table;
    if (t.count >= DISC_MAX_TRACKS) return -1;

    TrackEntry& e = t.entries[t.count];
    const char* why = disc_unopenable(path);
    if (!why) {
        e.file.close();
        e.file.clear();
        e.file.open(fs_path(path), std::ios::in | std::ios::binary);
    }
    std::streamoff size = -1;
    if (!why && e.file.is_open()) {
        e.file.seekg(0, std::ios::end);
        size = static_cast<std::streamoff>(e.file.tellg());
    }
    if (size < 0) {
        e.file.close();
        if (why && std::strcmp(why, "no such file") != 0)
            log_print(LOG_NORMAL, "cannot open track file %s (%s)", path, why);
        else
            log_print(LOG_NORMAL, "cannot open track file %s", path);
        return -1;
    }

    u64 first = 0;
    if (t.count > 0) {
        const TrackEntry& prev = t.entries[t.count - 1];
        first = static_cast<u64>(prev.first_lsn) + prev.sector_count;
    }
    // The LSN range must stay within 32 bits; sectors beyond it are unreachable.
    u64 room = first > 0xFFFFFFFFull ? 0 : 0x100000000ull - first;
    u64 sectors = std::min<u64>(static_cast<u64>(size) / DISC_SECTOR_SIZE, room);
    e.first_lsn = static_cast<u32>(std::min<u64>(first, 0xFFFFFFFFull));
    e.sector_count = static_cast<u32>(std::min<u64>(sectors, 0xFFFFFFFFull));

    log_print(LOG_NORMAL, "disc: track file %s (%u sectors from lsn %u)", path, e.sector_count,
              e.first_lsn);
    t.count++;
    return 0;
}

int disc_open_image(const char* path) {
    if (!disc_is_cue_name(path)) return disc_open_track(path);

    if (const char* why = disc_unopenable(path)) {
        if (std::strcmp(why, "no such file") != 0) log_print(LOG_NORMAL, "cannot open cue sheet %s (%s)", path, why);
        return -1;
    }
    std::ifstream cue(fs_path(path), std::ios::in | std::ios::binary);
    if (!cue.is_open()) return -1;

    // The cue sheet's folder: its path up to and including the last '/' or '\'.
    std::string folder(path, std::min<size_t>(std::strlen(path), DISC_CUE_FOLDER_MAX));
    size_t cut = folder.find_last_of("/\\");
    folder = cut == std::string::npos ? std::string() : folder.substr(0, cut + 1);

    std::string line;
    while (read_cue_line(cue, line)) {
        size_t p = 0;
        while (p < line.size() && (line[p] == ' ' || line[p] == '\t')) p++;
        if (line.size() - p < 4) continue;
        if (!ascii_starts_with(line.c_str() + p, "FILE")) continue;

        std::string name;
        if (!cue_file_name(line, p + 4, name)) continue;
        std::string track = is_absolute_name(name) ? name : folder + name;
        if (track.size() > DISC_TRACK_PATH_MAX) track.resize(DISC_TRACK_PATH_MAX);
        if (g_track_table.count >= DISC_MAX_TRACKS) {
            log_print(LOG_NORMAL, "cue sheet %s names more track files than the %d allowed", path, DISC_MAX_TRACKS);
            return -1;
        }
        if (disc_open_track(track.c_str()) != 0) return -1;
    }
    return g_track_table.count == 0 ? -1 : 0;
}

void disc_close_tracks_from(u32 keep) {
    TrackTable& t = g_track_table;
    for (u32 i = keep; i < t.count && i < DISC_MAX_TRACKS; i++) {
        t.entries[i].file.close();
        t.entries[i].file.clear();
        t.entries[i].first_lsn = 0;
        t.entries[i].sector_count = 0;
    }
    if (keep < t.count) t.count = keep;
}

u64 disc_total_sectors() {
    const TrackTable& t = g_track_table;
    if (t.count == 0) return 0;
    const TrackEntry& last = t.entries[t.count - 1];
    return static_cast<u64>(last.first_lsn) + last.sector_count;
}

// ---------------------------------------------------------------------------
// Reading
// ---------------------------------------------------------------------------

bool disc_sector_is_scrambled(const u8* sector) {
    if (std::memcmp(sector, SECTOR_SYNC, DISC_SYNC_SIZE) != 0) return false;
    u8 mode = sector[DISC_MODE_OFFSET];
    if (mode == 1 || mode == 2) return false;
    u8 plain = mode ^ g_scramble_table[DISC_MODE_OFFSET - DISC_SYNC_SIZE];
    return plain == 1 || plain == 2;
}

void disc_read_sector(u32 lsn, u8* out) {
    TrackTable& t = g_track_table;
    TrackEntry* e = nullptr;
    for (u32 i = 0; i < t.count; i++) {
        TrackEntry& c = t.entries[i];
        if (lsn >= c.first_lsn && static_cast<u64>(lsn) < static_cast<u64>(c.first_lsn) + c.sector_count) {
            e = &c;
            break;
        }
    }
    if (!e) {
        std::memset(out, 0, DISC_SECTOR_SIZE);
        return;
    }

    std::streamoff offset = static_cast<std::streamoff>(static_cast<u64>(lsn - e->first_lsn) * DISC_SECTOR_SIZE);
    e->file.clear();
    e->file.seekg(offset, std::ios::beg);
    e->file.read(reinterpret_cast<char*>(out), DISC_SECTOR_SIZE);
    if (!e->file || e->file.gcount() != DISC_SECTOR_SIZE) {
        e->file.clear();
        std::memset(out, 0, DISC_SECTOR_SIZE);
        return;
    }

    if (disc_sector_is_scrambled(out)) {
        for (int i = 0; i < DISC_SCRAMBLE_SIZE; i++) out[DISC_SYNC_SIZE + i] ^= g_scramble_table[i];
    }
}

void disc_build_scrambler() {
    u32 reg = 1;  // 15-bit shift register
    for (int i = 0; i < DISC_SCRAMBLE_SIZE; i++) {
        g_scramble_table[i] = static_cast<u8>(reg & 0xFF);
        for (int step = 0; step < 8; step++) {
            u32 feedback = (reg ^ (reg >> 1)) & 1;
            reg = (reg >> 1) | (feedback << 14);
        }
    }
}
