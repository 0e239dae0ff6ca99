// What the module's data and code hold for formatted output, written into
// guest memory for tests: the conversion-routine table (initialised data),
// the flag and argument-kind jump tables and the hexadecimal digit tables
// (code), and the decimal converter's power-of-ten tables.
#pragma once

#include <cstdlib>
#include <string>
#include <utility>

#include "guest/main_data_area.h"
#include "tests/guest/float_bits.h"

inline void write_printf_tables() {
    constexpr u32 FLAG_TABLE = 0x11CB48, KIND_TABLE = 0x11CCE8;
    const std::pair<char, u32> routines[] = {{'c', 0x11CEB0}, {'d', 0x11CFA0}, {'e', 0x11D1C2},
                                             {'f', 0x11D222}, {'g', 0x11D278}, {'o', 0x11CF4A},
                                             {'s', 0x11CE78}, {'u', 0x11CFEE}, {'x', 0x11CED6}};
    for (u32 i = 0; i < 26; i++) mem_write32(A6 + DATA_PRINTF_CONVERSIONS + 4 * i, 0);
    for (auto [letter, routine] : routines)
        mem_write32(A6 + DATA_PRINTF_CONVERSIONS + 4 * static_cast<u32>(letter - 'a'), routine);
    for (char c = ' '; c <= '0'; c++) {
        s16 offset = 0x22;
        if (c == ' ') offset = -0x46;
        if (c == '-') offset = -0x3E;
        if (c == '+') offset = -0x36;
        if (c == '0') offset = -0x2E;
        if (c == '#') offset = -0x26;
        mem_write16(FLAG_TABLE + 2 * static_cast<u32>(c - ' '), static_cast<u16>(offset));
    }
    for (char c = 'e'; c <= 's'; c++) {
        s16 offset = -0x2E;  // the pointer kind
        if (c == 'e' || c == 'f' || c == 'g') offset = -0x50;
        if (c == 's') offset = -0x32;
        mem_write16(KIND_TABLE + 2 * static_cast<u32>(c - 'e'), static_cast<u16>(offset));
    }
    // The decimal converter's power-of-ten tables (centred at 0x11F3E4
    // and 0x11F514): 10^(16 j) for j = -20..20 and 10^j for j = -17..17.
    auto write_double = [](u32 address, int power) {
        const u64 bits = bits_of(std::strtod(("1e" + std::to_string(power)).c_str(), nullptr));
        mem_write32(address, static_cast<u32>(bits >> 32));
        mem_write32(address + 4, static_cast<u32>(bits));
    };
    for (int j = -20; j <= 20; j++) write_double(0x11F3E4 + static_cast<u32>(8 * j), 16 * j);
    for (int j = -17; j <= 17; j++) write_double(0x11F514 + static_cast<u32>(8 * j), j);
    const char* digits = "0123456789ABCDEF0123456789abcdef";
    for (u32 i = 0; i < 16; i++) {
        mem_write8(0x11D3EC + i, digits[i]);
        mem_write8(0x11D3FD + i, digits[16 + i]);
    }
}
