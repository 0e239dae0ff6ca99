// The disc reader: a cue sheet and a track file, probed, mounted, walked and
// every file read.
//
// Input: one flag byte; with bit 0 a cue sheet's text follows, up to a NUL
// (its FILE lines name t.bin, the track file beside it); the rest is the
// track file: with bit 1 raw 2352-byte sectors as stored, otherwise the user
// data of the sectors from LSN 16 on (the label, then the path table and the
// directories), 2048 bytes each, put into mode-2 sectors behind 16 empty ones.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "runtime/devices/disc_fs.h"
#include "runtime/devices/disc_image.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/fuzz_targets.h"

namespace {

constexpr size_t CUE_TEXT_MAX = 4096;
constexpr u32 FIRST_DATA_LSN = 16;

std::vector<u8> sectors_of(const std::vector<u8>& user_data) {
    const size_t count = FIRST_DATA_LSN + (user_data.size() + DISC_FORM1_DATA_SIZE - 1) / DISC_FORM1_DATA_SIZE;
    std::vector<u8> image(count * DISC_SECTOR_SIZE, 0);
    for (size_t i = 0; i < count; i++) {
        u8* sector = image.data() + i * DISC_SECTOR_SIZE;
        std::memset(sector + 1, 0xFF, 10);
        sector[DISC_MODE_OFFSET] = 2;
        if (i < FIRST_DATA_LSN) continue;
        const size_t from = (i - FIRST_DATA_LSN) * DISC_FORM1_DATA_SIZE;
        const size_t n = std::min<size_t>(DISC_FORM1_DATA_SIZE, user_data.size() - from);
        std::memcpy(sector + DISC_USER_DATA_OFFSET, user_data.data() + from, n);
    }
    return image;
}

}  // namespace

int fuzz_disc(const uint8_t* data, size_t size) {
    fuzz::init();
    fuzz::Reader in{data, size};
    const u8 flags = in.byte();
    std::string cue;
    if (flags & 1) {
        while (!in.done() && cue.size() < CUE_TEXT_MAX) {
            const u8 c = in.byte();
            if (c == 0) break;
            cue.push_back(static_cast<char>(c));
        }
    }
    const std::vector<u8> rest = in.take(in.left);
    const std::vector<u8> track = (flags & 2) ? rest : sectors_of(rest);

    const std::string bin = fuzz::scratch() + "/t.bin";
    fuzz::write_file(bin, track.data(), track.size());
    std::string path = bin;
    if (flags & 1) {
        path = fuzz::scratch() + "/t.cue";
        fuzz::write_file(path, reinterpret_cast<const uint8_t*>(cue.data()), cue.size());
    }

    disc_unmount();
    disc_probe_image(path.c_str());
    if (g_track_table.count != 0) std::abort();  // a probe leaves nothing open
    if (disc_mount(path.c_str()) == 0) {
        for (u32 i = 0; i < g_disc_directory.count; i++) {
            const DiscFileEntry& e = g_disc_directory.entries[i];
            if (!disc_find_file(e.path)) std::abort();
            disc_find_file(e.name);
            std::vector<u8> bytes;
            u32 got = 0;
            if (disc_read_file(&e, &bytes, &got) != 0) continue;
            if (bytes.size() <= got || got > e.size) std::abort();
        }
    }
    disc_unmount();
    return 0;
}
