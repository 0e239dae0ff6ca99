// The ten save slots and their files.
#include "host/save_slots.h"

#include <cstdlib>
#include <cstring>
#include <utility>

#include "host/hotkeys.h"
#include "host/interpolation/interpolation.h"
#include "host/platform.h"
#include "host/snapshot.h"
#include "runtime/cpu/translation.h"

SaveSlotTable g_save_slots;

static std::FILE* real_open(const char* path, const char* mode) { return host_fopen(path, mode); }

const SlotFileLayer SLOT_FILES_REAL = {real_open, std::fwrite, std::fclose, host_replace_file};
SlotFileLayer g_slot_files = SLOT_FILES_REAL;

static const char SLOT_MAGIC[8] = {'S', 'K', 'S', 'N', 'A', 'P', '0', '1'};

std::string state_slot_path(int slot) {
    char name[32];
    std::snprintf(name, sizeof name, "state_%d.sav", slot + 1);
    return host_saves_file(name);
}

void state_reset_slots() {
    SaveSlotTable& t = g_save_slots;
    for (int i = 0; i < SAVE_SLOTS; i++) {
        state_stream_begin_save(&t.streams[i]);
        t.present[i] = 0;
    }
    t.current = 0;
}

static void put_u32(u8* p, u32 v) {
    for (int i = 0; i < 4; i++) p[i] = static_cast<u8>(v >> (8 * i));
}
static void put_u64(u8* p, u64 v) {
    for (int i = 0; i < 8; i++) p[i] = static_cast<u8>(v >> (8 * i));
}
static u64 get_le(const u8* p, int n) {
    u64 v = 0;
    for (int i = n - 1; i >= 0; i--) v = (v << 8) | p[i];
    return v;
}

// Writes the slot's file through a temporary file beside it, every write and
// the close checked, and only then puts it in the old file's place: a failure
// anywhere leaves the old file as it was.
static bool write_slot_file(int slot, const SerialStream& stream) {
    const SlotFileLayer& io = g_slot_files;
    const std::string path = state_slot_path(slot);
    const std::string temp = path + ".tmp";
    std::FILE* f = io.open(temp.c_str(), "wb");
    if (!f) return false;
    u8 header[SLOT_FILE_HEADER_BYTES];
    std::memcpy(header, SLOT_MAGIC, 8);
    put_u32(header + 8, BUILD_TAG_BYTES);
    std::memcpy(header + 12, SK_BUILD_TAG, BUILD_TAG_BYTES);
    put_u64(header + 44, stream.size);
    bool ok = io.write(header, 1, sizeof header, f) == sizeof header;
    if (ok && stream.size) ok = io.write(stream.data, 1, stream.size, f) == stream.size;
    ok = io.close(f) == 0 && ok;
    if (ok) ok = io.replace(temp.c_str(), path.c_str());
    if (!ok) host_remove_file(temp.c_str());
    return ok;
}

void state_save_slot() {
    SaveSlotTable& t = g_save_slots;
    const int slot = t.current;
    char message[SLOT_MESSAGE_BYTES];
    // The new snapshot is built aside: a failed save keeps the slot's old one.
    state_save_machine(&t.scratch);
    if (t.scratch.error) {
        std::snprintf(message, sizeof message, "SLOT %d: SAVE FAILED", slot + 1);
        host_osd_show(message);
        return;
    }
    std::swap(t.scratch, t.streams[slot]);
    t.present[slot] = 1;
    if (write_slot_file(slot, t.streams[slot]))
        std::snprintf(message, sizeof message, "SLOT %d SAVED", slot + 1);
    else
        std::snprintf(message, sizeof message, "SLOT %d SAVED - NOT ON DISK", slot + 1);
    host_osd_show(message);
}

void state_next_slot(char message[SLOT_MESSAGE_BYTES]) {
    SaveSlotTable& t = g_save_slots;
    t.current = (t.current + 1) % SAVE_SLOTS;
    bool filled = t.present[t.current] != 0;
    if (!filled) {
        // Only whether the file opens; it is read on the slot's first load.
        if (std::FILE* f = host_fopen(state_slot_path(t.current).c_str(), "rb")) {
            std::fclose(f);
            filled = true;
        }
    }
    std::snprintf(message, SLOT_MESSAGE_BYTES, "SLOT %d%s", t.current + 1, filled ? "" : " - EMPTY");
}

// Bytes from the read position to the end of the file, or -1 when unknown.
static long bytes_left(std::FILE* f) {
    const long at = std::ftell(f);
    if (at < 0 || std::fseek(f, 0, SEEK_END) != 0) return -1;
    const long end = std::ftell(f);
    if (end < at || std::fseek(f, at, SEEK_SET) != 0) return -1;
    return end - at;
}

// Reads the payload into the slot's stream, which is then exactly that long.
// A file too short to hold it is refused before the buffer is allocated, so a
// damaged length field costs no gigabyte of memory.
static bool read_payload(std::FILE* f, SerialStream* s, u64 length) {
    const long left = bytes_left(f);
    if (left < 0 || static_cast<u64>(left) < length) return false;
    state_stream_begin_save(s);
    if (length == 0) {
        std::free(s->data);
        s->data = nullptr;
        s->capacity = 0;
        return true;
    }
    void* buffer = std::realloc(s->data, static_cast<size_t>(length));
    if (!buffer) return false;
    s->data = static_cast<u8*>(buffer);
    s->capacity = length;
    if (std::fread(s->data, 1, static_cast<size_t>(length), f) != length) return false;
    s->size = length;
    return true;
}

int state_read_slot_file(int slot) {
    SaveSlotTable& t = g_save_slots;
    std::FILE* f = host_fopen(state_slot_path(slot).c_str(), "rb");
    if (!f) return 0;
    u8 header[SLOT_FILE_HEADER_BYTES] = {};
    bool ok = std::fread(header, 1, sizeof header, f) == sizeof header && std::memcmp(header, SLOT_MAGIC, 8) == 0 &&
              get_le(header + 8, 4) == BUILD_TAG_BYTES &&
              std::memcmp(header + 12, SK_BUILD_TAG, BUILD_TAG_BYTES) == 0;
    const u64 length = get_le(header + 44, 8);
    ok = ok && length < SLOT_PAYLOAD_LIMIT && read_payload(f, &t.streams[slot], length);
    std::fclose(f);
    if (!ok) {
        // Whatever was read is no snapshot; the slot stays absent.
        state_stream_free(&t.streams[slot]);
        return -1;
    }
    t.present[slot] = 1;
    return 1;
}

void state_load_current_slot(char message[SLOT_MESSAGE_BYTES]) {
    SaveSlotTable& t = g_save_slots;
    const int slot = t.current;
    if (!t.present[slot]) {
        const int read = state_read_slot_file(slot);
        if (read <= 0) {
            std::snprintf(message, SLOT_MESSAGE_BYTES, read == 0 ? "SLOT %d: EMPTY" : "SLOT %d: FROM ANOTHER BUILD",
                          slot + 1);
            return;
        }
    }
    // A slot that fails to load leaves the machine exactly as it was: the
    // loader changes nothing until every section has passed its checks.
    if (state_load_slot(&t.streams[slot]) != 0) {
        std::snprintf(message, SLOT_MESSAGE_BYTES, "SLOT %d: LOAD FAILED", slot + 1);
        return;
    }
    ipol_clear_records();
    cpu_guest_code_changed();
    std::snprintf(message, SLOT_MESSAGE_BYTES, "SLOT %d LOADED", slot + 1);
}
