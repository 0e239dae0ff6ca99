// The CD-i file system: mounting the disc image once into a flat directory
// of its files, looking files up by name and reading whole files.
//
// The mount checks the disc label, finds the root through the path table and
// walks the directory tree into DiscDirectory. After that the file system on
// the disc is never read again: the CD file manager, module loading and the
// program entry find files here, and the play engine filters real-time
// sectors by the file numbers kept here.
#pragma once

#include <vector>

#include "runtime/cpu/types.h"

// ---------------------------------------------------------------------------
// The directory
// ---------------------------------------------------------------------------

constexpr int DISC_MAX_FILES = 256;        // files beyond these are left out
constexpr int DISC_MAX_DEPTH = 8;          // directory levels below the root that are read
constexpr int DISC_NAME_MAX = 31;          // characters kept of a file's own name
constexpr int DISC_PATH_MAX = 127;         // characters kept of a path
constexpr int DISC_RECORD_NAME_MAX = 63;   // name bytes taken from a directory record
constexpr u16 DISC_ATTR_DIRECTORY = 0x8000;

struct DiscFileEntry {
    char name[DISC_NAME_MAX + 1];  // the file's own name, NUL-terminated
    char path[DISC_PATH_MAX + 1];  // directories from the root and the name, joined by '/', no leading '/'
    u32 lsn;                       // first sector of the file
    u32 size;                      // size in bytes
    u8 file_number;                // CD-i file number; real-time sectors of the file carry it
    u16 attributes;                // from the record's system-use area; bit 15 = directory
};

struct DiscDirectory {
    DiscFileEntry entries[DISC_MAX_FILES];  // in the order the walk meets them
    u32 count;                              // entries in use
};

extern DiscDirectory g_disc_directory;

// ---------------------------------------------------------------------------
// Mounting and probing
// ---------------------------------------------------------------------------

// Opens the image, checks the "CD-I " label at LSN 16, and walks the tree
// from the root. 0 when mounted, -1 when the image does not open or is no
// CD-i disc.
int disc_mount(const char* image_path);

// Reads the directory at `lsn` of `size` bytes, and its subdirectories, into
// g_disc_directory. `path_prefix` is the directory's own path ("" for the
// root), `depth` its level below the root.
void disc_walk_directory(u32 lsn, u32 size, const char* path_prefix, int depth);

// Whether the image opens and carries the CD-i disc label. Closes every
// track file it opened, so a mounted image is left as it was.
bool disc_probe_image(const char* image_path);

// Forgets the mounted image: closes every track file and empties the
// directory. The program mounts once and never calls this; tests do.
void disc_unmount();

// ---------------------------------------------------------------------------
// Lookup and reading
// ---------------------------------------------------------------------------

// Finds a file by path ("CMDS/cdi_kelm", optionally behind '/' or "/cd/")
// or, for a name without '/', by its own name; case is ignored. nullptr when
// there is none.
const DiscFileEntry* disc_find_file(const char* name);

// Reads the whole file into `out` (resized to whole sectors plus one byte)
// and stores its size in bytes. A file reaching past the end of the image
// yields the part that lies on it, with the size cut to match. 0 on success,
// nonzero (and `out` emptied) when the buffer cannot be allocated.
int disc_read_file(const DiscFileEntry* entry, std::vector<u8>* out, u32* out_size);
