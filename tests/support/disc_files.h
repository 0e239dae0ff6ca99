// Files of the mounted disc image, for the tests that read or boot one.
#pragma once

#include <vector>

#include "runtime/devices/disc_fs.h"
#include "runtime/os9/modules.h"

// The bytes of the mounted image's file `name`, exactly its size; empty
// when there is none or it does not read.
inline std::vector<u8> disc_file_bytes(const char* name) {
    std::vector<u8> bytes;
    const DiscFileEntry* file = disc_find_file(name);
    u32 size = 0;
    if (!file || disc_read_file(file, &bytes, &size) != 0) return {};
    bytes.resize(size);
    return bytes;
}

// Starts the mounted image's CMDS/cdi_kelm as the main module (process 1).
// False when the image has none or the kernel refuses it.
inline bool start_disc_main_module() {
    const std::vector<u8> module = disc_file_bytes("CMDS/cdi_kelm");
    return !module.empty() && os9_start_main_module(module.data(), static_cast<u32>(module.size()));
}
