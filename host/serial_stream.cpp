/*
 * A single growable buffer that save passes append to and load passes read front to back, the mode
 * field choosing the direction. A failed transfer sets a sticky error flag, and later transfers
 * and views do nothing until state_stream_begin_save or state_stream_begin_load clears it. A whole
 * load calls begin_load, the serializers, run_commits and then end_load, in that order.
 */
#include "host/serial_stream.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

// Grows the buffer to hold at least `needed` bytes: 8 MB at first, then
// doubling, so a run-ahead stream stops allocating after the first frames.
static bool stream_reserve(SerialStream* s, u64 needed) {
    if (needed <= s->capacity) return true;
    // From empty, a need of 20 MB grows the capacity 8, 16, 32 MB; an existing capacity doubles
    // from itself.
    u64 cap = s->capacity ? s->capacity : STREAM_INITIAL_CAPACITY;
    while (cap < needed) {
        // Stops before a doubling would wrap the u64.
        if (cap > (~u64(0) >> 1)) return false;
        cap *= 2;
    }
    if (cap > SIZE_MAX) return false;
    // On failure realloc leaves the old buffer and capacity in place.
    void* grown = std::realloc(s->data, static_cast<size_t>(cap));
    if (!grown) return false;
    s->data = static_cast<u8*>(grown);
    s->capacity = cap;
    return true;
}

void state_stream_io(SerialStream* s, void* p, u64 n) {
    if (s->error) return;
    if (s->mode == STREAM_SAVE) {
        // The first test catches size + n wrapping past the u64 range.
        if (s->size + n < s->size || !stream_reserve(s, s->size + n)) {
            s->error = 1;
            return;
        }
        if (n) std::memcpy(s->data + s->size, p, static_cast<size_t>(n));
        s->size += n;
        return;
    }
    // Written so read_pos + n is never computed, since that sum could wrap.
    if (n > s->size || s->read_pos > s->size - n) {
        s->error = 1;
        return;
    }
    if (n) std::memcpy(p, s->data + s->read_pos, static_cast<size_t>(n));
    s->read_pos += n;
}

const u8* state_stream_view(SerialStream* s, u64 n) {
    if (s->error || s->mode == STREAM_SAVE || n > s->size || s->read_pos > s->size - n) {
        s->error = 1;
        return nullptr;
    }
    const u8* p = s->data + s->read_pos;
    s->read_pos += n;
    return p;
}

// Save passes ignore commits; past STREAM_COMMIT_MAX held commits the load fails rather than
// dropping one.
void state_stream_commit(SerialStream* s, StateCommit commit) {
    if (s->error || s->mode == STREAM_SAVE) return;
    if (!s->deferring) {
        commit();
        return;
    }
    if (s->commit_count >= STREAM_COMMIT_MAX) {
        s->error = 1;
        return;
    }
    s->commits[s->commit_count++] = commit;
}

void state_stream_run_commits(SerialStream* s) {
    for (s32 i = 0; i < s->commit_count; i++) s->commits[i]();
    s->commit_count = 0;
}

void state_stream_begin_save(SerialStream* s) {
    s->size = 0;
    s->read_pos = 0;
    s->mode = STREAM_SAVE;
    s->error = 0;
}

void state_stream_begin_load(SerialStream* s) {
    s->read_pos = 0;
    s->mode = STREAM_LOAD;
    s->error = 0;
    s->commit_count = 0;
}

// Held commits that never ran are dropped here.
void state_stream_end_load(SerialStream* s) {
    s->mode = STREAM_SAVE;
    s->deferring = 0;
    s->commit_count = 0;
}

void state_stream_free(SerialStream* s) {
    std::free(s->data);
    *s = SerialStream{};
}
