// One growable byte stream through which every stateful component saves and
// loads its state. Each component has one *_serialize function that hands its
// fields to state_stream_io in a fixed order; the stream's mode decides the
// direction, so the same function both saves and loads.
//
// Sections carry no tags or lengths: the snapshot is the components' sections
// back to back. Serialize fixed-width integers and plain byte arrays only,
// never pointers, so a stream stays valid in a later run of the same build.
#pragma once

#include <type_traits>

#include "runtime/cpu/types.h"

// Sections a whole-machine load can hold back: one per stateful component.
constexpr int STREAM_COMMIT_MAX = 16;

using StateCommit = void (*)();

struct SerialStream {
    u8* data = nullptr;  // owned; never shrunk or freed
    u64 size = 0;        // bytes written; in load mode, the bytes available
    u64 capacity = 0;    // bytes allocated for data
    u64 read_pos = 0;    // next byte to read in load mode
    s32 mode = 0;        // STREAM_SAVE, or anything else for load
    s32 error = 0;       // 1 once a transfer has failed; later transfers do nothing
    s32 deferring = 0;   // load mode: sections hold their commit until every section is checked
    s32 commit_count = 0;                     // commits held back so far
    StateCommit commits[STREAM_COMMIT_MAX] = {};  // in section order
};

constexpr s32 STREAM_SAVE = 0;
constexpr s32 STREAM_LOAD = 1;

// The first allocation; later growth doubles it.
constexpr u64 STREAM_INITIAL_CAPACITY = 8u << 20;

// Transfers n bytes between *p and the stream in the direction of its mode.
void state_stream_io(SerialStream* s, void* p, u64 n);

inline bool state_is_loading(const SerialStream* s) { return s->mode != STREAM_SAVE; }

// Loading is two steps per section: its *_serialize reads the section into
// the component's own scratch and checks it, then hands state_stream_commit
// the function that puts the scratch into the live machine. On its own a
// section commits at once; in a whole-machine load (state_load_slot) every
// commit waits until all sections have loaded and passed their checks, so a
// refused snapshot changes nothing. A commit runs before the stream changes
// again, so it may copy straight out of the bytes state_stream_view gave.
void state_stream_commit(SerialStream* s, StateCommit commit);
// Runs the held-back commits, in section order, and forgets them.
void state_stream_run_commits(SerialStream* s);

// Load mode: the next n bytes of the stream, in place, and moves past them;
// null (and the error flag set) when fewer are left.
const u8* state_stream_view(SerialStream* s, u64 n);

// Prepares a stream for a save pass (size, position, mode and error cleared;
// the buffer and its capacity are kept).
void state_stream_begin_save(SerialStream* s);
// Prepares a stream for a load pass over the bytes it holds.
void state_stream_begin_load(SerialStream* s);
// Ends a load pass: the stream goes back to save mode.
void state_stream_end_load(SerialStream* s);
// Releases the buffer of a stream that is going away (the program's own
// streams live for the whole run and are never released).
void state_stream_free(SerialStream* s);

// Typed shorthand for one integer or a fixed array of integers.
template <typename T>
inline void state_io(SerialStream* s, T& value) {
    static_assert(std::is_trivially_copyable_v<T> && !std::is_pointer_v<T>,
                  "serialize plain values, never pointers");
    state_stream_io(s, &value, sizeof(T));
}
