// The serial stream: a save pass of byte blocks, then a load pass of reads,
// in-place views and held-back commits, all of sizes the input chooses.
//
// Checked: what a load reads is what was saved at that position; a failed
// transfer sets the error flag for good and moves nothing; commits run only
// through state_stream_run_commits and only while nothing failed.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "host/serial_stream.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/fuzz_targets.h"

namespace {
int s_commits_run = 0;
void count_commit() { s_commits_run++; }
}  // namespace

int fuzz_serial(const uint8_t* data, size_t size) {
    fuzz::Reader in{data, size};
    // One stream for every input, as the program keeps its own: the buffer
    // stays, everything else is reset by the save pass.
    static SerialStream s;
    std::vector<u8> saved;
    state_stream_begin_save(&s);
    for (int blocks = in.byte() % 16; blocks > 0; blocks--) {
        std::vector<u8> block = in.take(in.byte());
        state_stream_io(&s, block.data(), block.size());
        saved.insert(saved.end(), block.begin(), block.end());
    }
    if (s.error || s.size != saved.size() || (s.size && std::memcmp(s.data, saved.data(), s.size) != 0)) std::abort();

    state_stream_begin_load(&s);
    s.deferring = in.byte() & 1;
    s_commits_run = 0;
    int held = 0;
    std::vector<u8> buffer;
    while (!in.done()) {
        const u8 op = in.byte();
        const u64 n = in.word() % 1024;
        const u64 before = s.read_pos;
        const s32 had_error = s.error;
        switch (op % 3) {
        case 0:
            buffer.assign(n, 0xA5);
            state_stream_io(&s, buffer.data(), n);
            if (!s.error && n && std::memcmp(buffer.data(), saved.data() + before, n) != 0) std::abort();
            break;
        case 1: {
            const u8* view = state_stream_view(&s, n);
            if (!s.error && view != s.data + before) std::abort();
            break;
        }
        default:
            state_stream_commit(&s, count_commit);
            if (!s.error && s.deferring && held < STREAM_COMMIT_MAX) held++;
            break;
        }
        if (had_error && !s.error) std::abort();
        if (s.error && s.read_pos != before) std::abort();
        if (s.read_pos > s.size) std::abort();
    }
    if (s.deferring && s_commits_run != 0) std::abort();
    if (!s.error) state_stream_run_commits(&s);
    if (s.deferring && !s.error && s_commits_run != held) std::abort();
    state_stream_end_load(&s);
    return 0;
}
