// What the fuzz targets share: a scratch folder for the files they write,
// fatal errors and the guest program's exit turned into an exception the
// target catches, and the test disc's machine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/cpu/types.h"

namespace fuzz {

// Thrown by log_fatal and by the exit of guest process 1 while a target runs:
// the input ended the run, cleanly.
struct Stop {};

// Once per process: the scratch folder (also the saves folder), the hooks,
// headless mode and a quiet log.
void init();
const std::string& scratch();
void write_file(const std::string& path, const uint8_t* data, size_t size);

// Reads little-endian numbers from the front of an input, 0 past its end.
struct Reader {
    const uint8_t* p;
    size_t left;
    bool done() const { return left == 0; }
    u8 byte() { return left ? (left--, *p++) : 0; }
    u16 word() { return static_cast<u16>(byte() | (byte() << 8)); }
    u32 dword() { return word() | (static_cast<u32>(word()) << 16); }
    // Up to n bytes, fewer at the end.
    std::vector<u8> take(size_t n);
};

// Mounts the test disc (unless it is mounted) and boots the machine on it
// with `module` as its main module (the disc's own when empty). False when
// the module cannot be started.
bool boot_test_disc(const std::vector<u8>& module);
// Mounts the test disc and boots the machine on it unless it is mounted.
void ensure_test_disc();
// The test disc's own main module.
const std::vector<u8>& test_disc_module();
// Runs `fields` video fields; false when the run stopped (fatal error or the
// program's exit).
bool run_fields(int fields);

}  // namespace fuzz
