// The CD file manager: open-file table, reads, seeks, status calls and the
// snapshot section.
#include "runtime/devices/cdfm.h"

#include <cstring>

#include "host/log.h"
#include "host/serial_stream.h"
#include "runtime/cpu/cpu_state.h"
#include "runtime/devices/device_status.h"
#include "runtime/devices/disc_fs.h"
#include "runtime/devices/disc_image.h"
#include "runtime/os9/errors.h"
#include "runtime/os9/timer.h"

CdFileManager g_cdfm;

namespace {

// Every handle-taking call except cdfm_close goes through here, so a handle at or past
// CDFM_FILE_MAX, or a free slot, gives null rather than a record.
CdOpenFile* open_file(u32 handle) {
    if (handle >= CDFM_FILE_MAX || !g_cdfm.files[handle].in_use) return nullptr;
    return &g_cdfm.files[handle];
}

// No bounds check here: the entry index comes from cdfm_open or from a loaded image that
// image_is_sound has checked against the directory count.
const DiscFileEntry& entry_of(const CdOpenFile& f) { return g_disc_directory.entries[f.entry]; }

}  // namespace

void cdfm_init() {
    // Clearing the whole manager frees every handle and stops both the play and CD-DA streams.
    std::memset(&g_cdfm, 0, sizeof g_cdfm);
    g_timer_hooks.cdfm_play_step = cdfm_play_step;
}

// ---------------------------------------------------------------------------
// Files
// ---------------------------------------------------------------------------

int cdfm_open(const char* name) {
    const DiscFileEntry* file = disc_find_file(name);
    if (!file) {
        log_print(LOG_NORMAL, "cdfm: file '%s' not found", name);
        return -1;
    }
    // The lowest free handle is taken; a full table returns the same -1 as a missing file.
    for (u32 handle = 0; handle < CDFM_FILE_MAX; handle++) {
        CdOpenFile& f = g_cdfm.files[handle];
        if (f.in_use) continue;
        f.in_use = 1;
        // The entry is kept as an index into g_disc_directory.entries, found by pointer
        // difference.
        f.entry = static_cast<u32>(file - g_disc_directory.entries);
        f.position = 0;
        return static_cast<int>(handle);
    }
    return -1;
}

u32 cdfm_read(u32 handle, u32 guest_address, u32 count, u32* bytes_read) {
    CdOpenFile* f = open_file(handle);
    if (!f) return E_BPNUM;
    const DiscFileEntry& file = entry_of(*f);
    // A position at or past the end, which a seek can set, gives E_EOF and leaves *bytes_read
    // untouched.
    if (f->position >= file.size) return E_EOF;
    // n is the request cut to what remains: size 5000, position 4000, count 2048 gives n = 1000.
    const u32 n = count < file.size - f->position ? count : file.size - f->position;
    u8 sector[DISC_SECTOR_SIZE];
    u32 copied = 0;
    while (copied < n) {
        // Each disc sector holds CDFM_SECTOR_DATA file bytes, so the position splits into a sector
        // index (added to the file's lsn) and an offset; a chunk runs at most to that sector's
        // end, and each chunk reads its sector again.
        const u32 offset = f->position % CDFM_SECTOR_DATA;
        u32 chunk = CDFM_SECTOR_DATA - offset;
        if (chunk > n - copied) chunk = n - copied;
        disc_read_sector(file.lsn + f->position / CDFM_SECTOR_DATA, sector);
        // Byte by byte: a copy that runs past the top of guest memory goes on at 0.
        for (u32 i = 0; i < chunk; i++)
            mem_write8(guest_address + copied + i, sector[DISC_USER_DATA_OFFSET + offset + i]);
        copied += chunk;
        f->position += chunk;
    }
    *bytes_read = copied;
    return 0;
}

u32 cdfm_seek(u32 handle, u32 position) {
    // Any position is accepted and a bad handle is ignored; both still return 0.
    if (CdOpenFile* f = open_file(handle)) f->position = position;
    return 0;
}

u32 cdfm_position(u32 handle) {
    const CdOpenFile* f = open_file(handle);
    return f ? f->position : 0;
}

u32 cdfm_size(u32 handle) {
    const CdOpenFile* f = open_file(handle);
    return f ? entry_of(*f).size : 0;
}

const DiscFileEntry* cdfm_file(u32 handle) {
    const CdOpenFile* f = open_file(handle);
    return f ? &entry_of(*f) : nullptr;
}

void cdfm_close(u32 handle) {
    if (handle >= CDFM_FILE_MAX) return;
    // A stream reading from this handle is stopped first, so no active stream ever names a free
    // slot, the same rule image_is_sound enforces on load.
    if (g_cdfm.play.active && g_cdfm.play.handle == handle) g_cdfm.play.active = 0;
    if (g_cdfm.cdda.active && g_cdfm.cdda.handle == handle) g_cdfm.cdda.active = 0;
    g_cdfm.files[handle] = CdOpenFile{};
}

// ---------------------------------------------------------------------------
// Status calls
// ---------------------------------------------------------------------------

static bool is_audio_code(u16 code) { return code == SS_SM || code == SS_SD || code == SS_SC; }

u32 cdfm_getstat(u32, u16 code) {
    if (code == SS_OPT) {
        // The CDFM_OPTIONS_SIZE bytes at A0 are all written as zero.
        for (u32 i = 0; i < CDFM_OPTIONS_SIZE; i++) mem_write8(g_cpu.a[0] + i, 0);
        return 0;
    }
    if (is_audio_code(code)) return audio_getstat(code);
    log_print(LOG_NORMAL, "cdfm: unknown getstat %x", code);
    return E_UNKSVC;
}

u32 cdfm_setstat(u32 handle, u16 code) {
    switch (code) {
    case SS_PLAY:
        return cdfm_ss_play(handle);
    case SS_SEEK:
        // The new position comes from D2 as it stands.
        return cdfm_seek(handle, g_cpu.d[2]);
    case SS_ABORT:
        cdfm_ss_abort(handle);
        return 0;
    case SS_CDDA:
        return cdfm_ss_cdda(handle);
    // These codes succeed with no effect beyond the log line.
    case 0x33:
    case 0x36:
    case 0x37:
    case 0x38:
    case 0x39:
        log_print(LOG_NORMAL, "cdfm setstat %x ignored", code);
        return 0;
    default:
        // Only SS_SM, SS_SD and SS_SC reach the audio driver; SS_ABORT is caught above and goes to
        // cdfm_ss_abort.
        if (is_audio_code(code)) return audio_setstat(code);
        log_print(LOG_NORMAL, "cdfm: unknown setstat %x", code);
        return E_UNKSVC;
    }
}

// ---------------------------------------------------------------------------
// Snapshot
// ---------------------------------------------------------------------------

namespace {

// One open-file record as the snapshot stores it (24 bytes, little-endian).
struct CdOpenFileImage {
    u32 in_use;
    // The zero words are written as 0 on save and neither checked nor used on load.
    u32 zero0;
    // Stored as 64 bits while the live field is 32; commit_image narrows it only after
    // image_is_sound has kept it below the directory count.
    u64 entry;  // index in the disc directory
    u32 position;
    u32 zero1;
};
static_assert(sizeof(CdOpenFileImage) == 24);

struct CdFileManagerImage {
    CdOpenFileImage files[CDFM_FILE_MAX];
    CdPlayState play;
    CddaStreamState cdda;
};
static_assert(sizeof(CdFileManagerImage) == 432, "the CD file manager's snapshot section");

// A record must be in_use 0 or 1 with an entry inside the current disc directory; each stream
// needs an in-range handle and an active flag of 0 or 1.
bool image_is_sound(const CdFileManagerImage& image) {
    for (const CdOpenFileImage& f : image.files) {
        if (f.in_use > 1) return false;
        if (f.in_use && f.entry >= g_disc_directory.count) return false;
    }
    // A running stream must name an open file.
    auto stream_ok = [&](u32 active, u32 handle) {
        return handle < CDFM_FILE_MAX && active <= 1 && (!active || image.files[handle].in_use);
    };
    return stream_ok(image.play.active, image.play.handle) && stream_ok(image.cdda.active, image.cdda.handle);
}

}  // namespace

// A loaded section waits here until the whole snapshot has been checked.
static CdFileManagerImage s_loaded_image;

static void commit_image() {
    const CdFileManagerImage& image = s_loaded_image;
    for (u32 i = 0; i < CDFM_FILE_MAX; i++) {
        const CdOpenFileImage& f = image.files[i];
        // A free record becomes all zero whatever entry and position the image held.
        g_cdfm.files[i] = f.in_use ? CdOpenFile{1, static_cast<u32>(f.entry), f.position} : CdOpenFile{};
    }
    g_cdfm.play = image.play;
    g_cdfm.cdda = image.cdda;
}

void cdfm_serialize(SerialStream* s) {
    if (!state_is_loading(s)) {
        CdFileManagerImage image{};
        for (u32 i = 0; i < CDFM_FILE_MAX; i++) {
            const CdOpenFile& f = g_cdfm.files[i];
            image.files[i] = {f.in_use, 0, f.entry, f.position, 0};
        }
        image.play = g_cdfm.play;
        image.cdda = g_cdfm.cdda;
        state_stream_io(s, &image, sizeof image);
        return;
    }
    // Loading reads into s_loaded_image and defers commit_image through state_stream_commit, so a
    // failed check here or in a later section leaves g_cdfm as it was.
    state_stream_io(s, &s_loaded_image, sizeof s_loaded_image);
    if (s->error) return;
    if (!image_is_sound(s_loaded_image)) {
        log_print(LOG_NORMAL, "CD file manager state refused: bad file or handle");
        s->error = 1;
        return;
    }
    state_stream_commit(s, commit_image);
}
