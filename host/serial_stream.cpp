#include "host/serial_stream.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

// Grows the buffer to hold at least `needed` bytes: 8 MB at first, then
// doubling, so a run-ahead stream stops allocating after the first frames.
static bool stream_reserve(SerialStream* s, u64 needed) {
    if (needed <= s->capacity) return true;
    u64 cap = s->capacity ? s->capacity : STREAM_INITIAL_CAPACITY;
    while (cap < needed) {
        if (cap > (~u64(0) >> 1)) return false;
        cap *= 2;
    }
    if (cap > SIZE_MAX) return false;
    void* grown = std::realloc(s->data, static_cast<size_t>(cap));
    if (!grown) return false;
    s->data = static_cast<u8*>(grown);
    s->capacity = cap;
    return true;
}

void state_stream_io(SerialStream* s, void* p, u64 n) {
    if (s->error) return;
    if (s->mode == STREAM_SAVE) {
        if (s->size + n < s->size || !stream_reserve(s, s->size + n)) {
            s->error = 1;
            return;
        }
        if (n) std::memcpy(s->data + s->size, p, static_cast<size_t>(n));
        s->size += n;
        return;
    }
    if (n > s->size || s->read_pos > s->size - n) {
        s->error = 1;
        return;
    }
    if (n) std::memcpy(p, s->data + s->read_pos, static_cast<size_t>(n));
    s->read_pos += n;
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
}

void state_stream_end_load(SerialStream* s) { s->mode = STREAM_SAVE; }

void state_stream_free(SerialStream* s) {
    std::free(s->data);
    *s = SerialStream{};
}
