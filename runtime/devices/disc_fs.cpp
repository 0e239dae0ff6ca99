// The CD-i file system: disc label, path table, directory walk, lookups and
// whole-file reads.
#include "runtime/devices/disc_fs.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "host/log.h"
#include "runtime/cpu/ascii.h"
#include "runtime/devices/disc_image.h"

DiscDirectory g_disc_directory;

namespace {

// The sectors this mount's walk has read, one flag per sector of the image:
// no sector is read twice, so a record that points back up the tree (or into
// any directory already read) leads nowhere, and the whole walk reads at
// most the image once, however the directories claim to chain and overlap.
std::vector<bool> s_walked_sectors;

constexpr u32 DISC_LABEL_LSN = 16;

// Disc label, offsets into the user data of LSN 16:
//   1-5      "CD-I "
//   148-151  LSN of the path table (u32, big-endian)
constexpr int LABEL_ID_OFFSET = 1;
constexpr int LABEL_PATH_TABLE_OFFSET = 148;
constexpr char LABEL_ID[] = "CD-I ";

// Path table, first record (the root), offsets into its first sector's user data:
//   0      name length
//   1      extended attribute length
//   2-5    LSN of the directory (u32, big-endian)
//   6-7    parent directory number
//   8-     name
constexpr int PATH_TABLE_ROOT_LSN_OFFSET = 2;

// Directory record, offsets into the record (numbers big-endian):
//   0        record length; 0 ends the sector
//   1        extended attribute length       (not read)
//   2-5      (not read)
//   6-9      LSN of the file or directory
//   10-13    (not read)
//   14-17    size in bytes
//   18-31    date, flags, interleave, volume (not read)
//   32       name length N
//   33       name, N bytes
//   S        system-use area, S = 33 + N, plus 1 when N is even
//   S+0-3    owner                           (not read)
//   S+4-5    attributes; bit 15 directory    (read when the record holds them)
//   S+6-7    (not read)
//   S+8      file number                     (read when the record holds it)
constexpr int RECORD_LSN_OFFSET = 6;
constexpr int RECORD_SIZE_OFFSET = 14;
constexpr int RECORD_NAME_LENGTH_OFFSET = 32;
constexpr int RECORD_NAME_OFFSET = 33;
constexpr int SU_ATTRIBUTES_OFFSET = 4;
constexpr int SU_FILE_NUMBER_OFFSET = 8;

u32 read_be32(const u8* p) {
    return (static_cast<u32>(p[0]) << 24) | (static_cast<u32>(p[1]) << 16) |
           (static_cast<u32>(p[2]) << 8) | p[3];
}

void copy_text(char* dst, int capacity, const std::string& src) {
    size_t n = std::min<size_t>(src.size(), static_cast<size_t>(capacity - 1));
    std::memcpy(dst, src.data(), n);
    dst[n] = '\0';
}

// One directory record taken from a sector, already checked to lie inside it.
struct DirRecord {
    u32 lsn;              // the file's or directory's first sector
    u32 size;             // its size in bytes
    std::string name;     // at most 63 name bytes, up to the first NUL
    bool self_or_parent;  // the directory's own record (name 0x00) or its parent's (0x01)
    u16 attributes;       // 0 when the record is too short to hold them
    u8 file_number;       // 0 when the record is too short to hold it
};

// Reads the record of `length` bytes at `rec`. False when the record is too
// short for its own name, which makes it unusable.
bool parse_record(const u8* rec, u32 length, DirRecord& r) {
    if (length < RECORD_NAME_OFFSET) return false;
    u32 name_length = rec[RECORD_NAME_LENGTH_OFFSET];
    if (RECORD_NAME_OFFSET + name_length > length) return false;

    r.lsn = read_be32(rec + RECORD_LSN_OFFSET);
    r.size = read_be32(rec + RECORD_SIZE_OFFSET);
    const u8* name = rec + RECORD_NAME_OFFSET;
    r.self_or_parent = name_length == 1 && (name[0] == 0x00 || name[0] == 0x01);
    u32 used = std::min<u32>(name_length, DISC_RECORD_NAME_MAX);
    const u8* nul = static_cast<const u8*>(std::memchr(name, 0, used));
    r.name.assign(reinterpret_cast<const char*>(name), nul ? static_cast<size_t>(nul - name) : used);

    u32 su = RECORD_NAME_OFFSET + name_length + ((name_length & 1) == 0 ? 1 : 0);
    r.attributes = 0;
    r.file_number = 0;
    if (length >= su + SU_ATTRIBUTES_OFFSET + 2)
        r.attributes = static_cast<u16>((rec[su + SU_ATTRIBUTES_OFFSET] << 8) | rec[su + SU_ATTRIBUTES_OFFSET + 1]);
    if (length >= su + SU_FILE_NUMBER_OFFSET + 1) r.file_number = rec[su + SU_FILE_NUMBER_OFFSET];
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// Walking the tree
// ---------------------------------------------------------------------------

void disc_walk_directory(u32 lsn, u32 size, const char* path_prefix, int depth) {
    if (depth > DISC_MAX_DEPTH) return;

    // Sectors past the end of the image read as zeros and hold no records.
    u64 sectors = (static_cast<u64>(size) + DISC_FORM1_DATA_SIZE - 1) / DISC_FORM1_DATA_SIZE;
    u64 total = disc_total_sectors();
    u64 on_disc = total > lsn ? total - lsn : 0;
    sectors = std::min(sectors, on_disc);

    std::string prefix(path_prefix);
    u8 raw[DISC_SECTOR_SIZE];
    for (u64 s = 0; s < sectors; s++) {
        const u64 at = lsn + s;
        if (at >= s_walked_sectors.size() || s_walked_sectors[at]) continue;
        s_walked_sectors[at] = true;
        disc_read_sector(static_cast<u32>(at), raw);
        const u8* data = raw + DISC_USER_DATA_OFFSET;

        u32 offset = 0;
        while (offset < DISC_FORM1_DATA_SIZE) {
            u32 length = data[offset];
            if (length == 0) break;
            // A record must lie inside its sector and hold its name; anything
            // else is not a record, and the rest of the sector is skipped.
            if (offset + length > DISC_FORM1_DATA_SIZE) break;
            DirRecord r;
            if (!parse_record(data + offset, length, r)) break;
            offset += length;
            if (r.self_or_parent) continue;
            // The path separator inside a name: no path names that record
            // alone (a leading one is even taken off every name looked up).
            if (r.name.find('/') != std::string::npos) {
                log_print(LOG_NORMAL, "disc: a record named '%s' is left out", r.name.c_str());
                continue;
            }

            std::string path = prefix.empty() ? r.name : prefix + "/" + r.name;
            if (path.size() > DISC_PATH_MAX) path.resize(DISC_PATH_MAX);

            if (r.attributes & DISC_ATTR_DIRECTORY) {
                disc_walk_directory(r.lsn, r.size, path.c_str(), depth + 1);
                continue;
            }
            DiscDirectory& dir = g_disc_directory;
            if (dir.count >= DISC_MAX_FILES) continue;
            DiscFileEntry& e = dir.entries[dir.count++];
            copy_text(e.name, sizeof e.name, r.name);
            copy_text(e.path, sizeof e.path, path);
            e.lsn = r.lsn;
            e.size = r.size;
            e.file_number = r.file_number;
            e.attributes = r.attributes;
        }
    }
}

// ---------------------------------------------------------------------------
// Mounting and probing
// ---------------------------------------------------------------------------

int disc_mount(const char* image_path) {
    if (g_scramble_table[0] != 0x01) disc_build_scrambler();
    if (disc_open_image(image_path) != 0) return -1;

    u8 raw[DISC_SECTOR_SIZE];
    const u8* data = raw + DISC_USER_DATA_OFFSET;
    disc_read_sector(DISC_LABEL_LSN, raw);
    if (std::memcmp(data + LABEL_ID_OFFSET, LABEL_ID, 5) != 0) {
        log_print(LOG_NORMAL, "not a CD-i disc");
        return -1;
    }
    u32 path_table_lsn = read_be32(data + LABEL_PATH_TABLE_OFFSET);

    disc_read_sector(path_table_lsn, raw);
    u32 root_lsn = read_be32(data + PATH_TABLE_ROOT_LSN_OFFSET);

    // The root's size is the size field of its own record, the first of its first sector.
    disc_read_sector(root_lsn, raw);
    u32 root_size = read_be32(data + RECORD_SIZE_OFFSET);

    g_disc_directory.count = 0;
    s_walked_sectors.assign(disc_total_sectors(), false);
    disc_walk_directory(root_lsn, root_size, "", 0);

    for (u32 i = 0; i < g_disc_directory.count; i++) {
        const DiscFileEntry& e = g_disc_directory.entries[i];
        log_print(LOG_NORMAL, "disc: %-24s lsn %6u size %9u fnum %u attr %04x", e.path, e.lsn, e.size,
                  e.file_number, e.attributes);
    }
    return 0;
}

// Why the candidate at `path` is no disc image, for the log: the search and
// the program entry all end in the same message, which names neither.
static void log_refusal(const char* path, const char* why) {
    log_print(LOG_NORMAL, "disc image %s refused: %s", path, why);
}

bool disc_probe_image(const char* image_path) {
    if (g_scramble_table[0] != 0x01) disc_build_scrambler();
    u32 keep = g_track_table.count;
    if (disc_open_image(image_path) != 0) {
        disc_close_tracks_from(keep);
        const char* why = disc_unopenable(image_path);
        log_refusal(image_path, why                            ? why
                                : disc_is_cue_name(image_path) ? "the cue sheet names no usable track files"
                                                            : "the track file does not open");
        return false;
    }
    // The label is read from the candidate's own first track (LSNs continue
    // behind any mounted image), so translate LSN 16 into the new range. A
    // candidate that opened no track of its own (a cue sheet without FILE
    // lines, with an image already mounted) has no label to read.
    bool is_cdi = false;
    if (keep < g_track_table.count) {
        u8 raw[DISC_SECTOR_SIZE];
        disc_read_sector(g_track_table.entries[keep].first_lsn + DISC_LABEL_LSN, raw);
        is_cdi = std::memcmp(raw + DISC_USER_DATA_OFFSET + LABEL_ID_OFFSET, LABEL_ID, 5) == 0;
        if (!is_cdi)
            log_refusal(image_path, "not a CD-i image (sector 16 of its first track file does not read \"CD-I \")");
    } else {
        log_refusal(image_path, "the cue sheet names no track file");
    }
    disc_close_tracks_from(keep);
    return is_cdi;
}

void disc_unmount() {
    disc_close_tracks_from(0);
    g_disc_directory.count = 0;
    s_walked_sectors.clear();
}

// ---------------------------------------------------------------------------
// Lookup and reading
// ---------------------------------------------------------------------------

const DiscFileEntry* disc_find_file(const char* name) {
    const char* p = name;
    while (*p == '/') p++;
    // "/cd/..." names the CD device, as the kernel routes it; without the
    // leading '/' the name is relative and "cd" is a folder of the disc.
    if (p != name && ascii_starts_with(p, "cd/")) {
        p += 3;
        while (*p == '/') p++;
    }
    const DiscDirectory& dir = g_disc_directory;
    for (u32 i = 0; i < dir.count; i++)
        if (ascii_same_name(dir.entries[i].path, p)) return &dir.entries[i];
    if (std::strchr(p, '/')) return nullptr;
    for (u32 i = 0; i < dir.count; i++)
        if (ascii_same_name(dir.entries[i].name, p)) return &dir.entries[i];
    return nullptr;
}

int disc_read_file(const DiscFileEntry* entry, std::vector<u8>* out, u32* out_size) {
    out->clear();
    if (!entry) return -1;

    u64 size = entry->size;
    u64 sectors = (size + DISC_FORM1_DATA_SIZE - 1) / DISC_FORM1_DATA_SIZE;
    u64 total = disc_total_sectors();
    u64 on_disc = total > entry->lsn ? total - entry->lsn : 0;
    if (sectors > on_disc) {
        sectors = on_disc;
        u64 kept = std::min<u64>(size, sectors * DISC_FORM1_DATA_SIZE);
        log_print(LOG_NORMAL, "disc: %s reaches past the end of the image; %llu of %llu bytes are on it",
                  entry->path, static_cast<unsigned long long>(kept), static_cast<unsigned long long>(size));
        size = kept;
    }

    try {
        out->assign(static_cast<size_t>(sectors * DISC_FORM1_DATA_SIZE + 1), 0);
    } catch (const std::bad_alloc&) {
        out->clear();
        out->shrink_to_fit();
        return -1;
    }
    u8 raw[DISC_SECTOR_SIZE];
    for (u64 i = 0; i < sectors; i++) {
        disc_read_sector(static_cast<u32>(entry->lsn + i), raw);
        std::memcpy(out->data() + i * DISC_FORM1_DATA_SIZE, raw + DISC_USER_DATA_OFFSET, DISC_FORM1_DATA_SIZE);
    }
    *out_size = static_cast<u32>(size);
    return 0;
}
