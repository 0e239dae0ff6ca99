/*
 * Reads the main module while the image is mounted, unmounts before touching guest memory, then
 * allocates guest RAM and copies the bytes one at a time to GUEST_MAIN_MODULE_BASE.
 */
#include "tests/support/player_disc.h"

#include <cstdlib>
#include <vector>

#include "runtime/cpu/cpu_state.h"
#include "tests/support/disc_files.h"

const char* player_disc_image() { return std::getenv("SK_GAME_IMAGE"); }

std::string load_main_module(const char* image) {
    if (disc_mount(image) != 0) return std::string("no CD-i disc image at ") + image;
    const std::vector<u8> module = disc_file_bytes("CMDS/cdi_kelm");
    disc_unmount();
    if (module.empty()) return "the image has no CMDS/cdi_kelm that reads";
    if (!cpu_alloc_ram()) return "no guest memory";
    for (u32 i = 0; i < module.size(); i++) mem_write8(GUEST_MAIN_MODULE_BASE + i, module[i]);
    return "";
}
