// Guest code: the test disc's main module with patches, started as process
// 1 and run for a few fields under the interpreter and the kernel.
//
// Input: a list of patches, each {u8 base, u16 offset, u8 length, bytes}: a
// base with bit 0 counts the offset from the module's execution entry,
// otherwise from its first byte (bytes past the module's end are dropped).
#include <vector>

#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/fuzz_targets.h"

namespace {
constexpr u32 MODULE_EXEC_OFFSET = 0x30;  // M$Exec: the entry's offset in the module
constexpr int FIELDS = 3;
}  // namespace

int fuzz_module(const uint8_t* data, size_t size) {
    fuzz::init();
    std::vector<u8> module = fuzz::test_disc_module();
    const u32 entry = (u32(module[MODULE_EXEC_OFFSET]) << 24) | (u32(module[MODULE_EXEC_OFFSET + 1]) << 16) |
                      (u32(module[MODULE_EXEC_OFFSET + 2]) << 8) | module[MODULE_EXEC_OFFSET + 3];
    fuzz::Reader in{data, size};
    while (!in.done()) {
        const u8 base = in.byte();
        const u64 at = u64(in.word()) + ((base & 1) ? entry : 0);
        const std::vector<u8> patch = in.take(in.byte());
        for (size_t i = 0; i < patch.size() && at + i < module.size(); i++) module[at + i] = patch[i];
    }
    try {
        if (fuzz::boot_test_disc(module)) fuzz::run_fields(FIELDS);
    } catch (const fuzz::Stop&) {
    }
    return 0;
}
