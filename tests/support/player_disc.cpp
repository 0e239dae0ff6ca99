#include "tests/support/player_disc.h"

#include <cstdlib>
#include <vector>

#include "runtime/cpu/cpu_state.h"
#include "runtime/devices/disc_fs.h"

namespace {
constexpr u32 MAIN_MODULE_BASE = 0x100000;
}

const char* player_disc_image() { return std::getenv("SK_GAME_IMAGE"); }

std::string load_main_module(const char* image) {
    if (disc_mount(image) != 0) return std::string("no CD-i disc image at ") + image;
    std::string failure;
    std::vector<u8> bytes;
    u32 size = 0;
    const DiscFileEntry* file = disc_find_file("CMDS/cdi_kelm");
    if (!file)
        failure = "the image has no CMDS/cdi_kelm";
    else if (disc_read_file(file, &bytes, &size) != 0)
        failure = "CMDS/cdi_kelm does not read";
    else if (!cpu_alloc_ram())
        failure = "no guest memory";
    else
        for (u32 i = 0; i < size; i++) mem_write8(MAIN_MODULE_BASE + i, bytes[i]);
    disc_unmount();
    return failure;
}
