#include "tests/toolkit/toolkit_doubles.h"

#include <cstring>

std::vector<TranslatedFunction> translation_with_doubles(const std::vector<TranslatedFunction>& added) {
    std::vector<TranslatedFunction> all;
    // A listed function gives way to a double or test program that starts
    // where it does or claims one of its entries (test programs sit in the
    // main module's range, on code these tests never run).
    auto claims = [](const TranslatedFunction& d, const TranslatedFunction& f) {
        if (d.start == f.start) return true;
        for (u32 i = 0; i < d.entry_count; i++)
            for (u32 j = 0; j < f.entry_count; j++)
                if (d.entries[i] == f.entries[j]) return true;
        return false;
    };
    for (size_t i = 0; i < TRANSLATED_FUNCTION_COUNT; i++) {
        const TranslatedFunction& f = TRANSLATED_FUNCTIONS[i];
        bool replaced = false;
        for (const TranslatedFunction& d : added) replaced |= claims(d, f);
        if (!replaced) all.push_back(f);
    }
    all.insert(all.end(), added.begin(), added.end());
    return all;
}

std::vector<u8> test_module_bytes(const char* name, u32 load_address, u32 entry, u32 data_size, u32 stack_size) {
    std::vector<u8> m(0x60, 0);
    auto put16 = [&m](u32 at, u32 v) {
        m[at] = static_cast<u8>(v >> 8);
        m[at + 1] = static_cast<u8>(v);
    };
    auto put32 = [&](u32 at, u32 v) {
        put16(at, v >> 16);
        put16(at + 2, v);
    };
    put16(0x00, MODULE_SYNC);
    put16(0x02, 1);
    put32(0x04, static_cast<u32>(m.size()));
    put32(0x0C, 0x48);
    put16(0x12, 0x0101);
    put16(0x14, 0x8001);
    put32(0x30, entry - load_address);
    put32(0x38, data_size);
    put32(0x3C, stack_size);
    std::memcpy(&m[0x48], name, std::strlen(name));
    return m;
}
