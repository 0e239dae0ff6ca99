// IFF files for the reader and loader tests: groups and chunks as bytes.
#pragma once

#include <string>

#include "runtime/cpu/types.h"

inline std::string be32(u32 v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}
inline std::string chunk(const std::string& id, const std::string& body) {
    return id + be32(static_cast<u32>(body.size())) + body;
}
inline std::string group(const std::string& id, const std::string& type, const std::string& contents) {
    return id + be32(static_cast<u32>(4 + contents.size())) + type + contents;
}
// 'SSND': offset and block size fields, then the sound bytes.
inline std::string ssnd(const std::string& sound) { return chunk("SSND", be32(0x11) + be32(0x22) + sound); }
// Sample rates as 80-bit extended values.
inline const std::string RATE_37800("\x40\x0E\x93\xA8\x00\x00\x00\x00\x00\x00", 10);
inline const std::string RATE_18900("\x40\x0D\x93\xA8\x00\x00\x00\x00\x00\x00", 10);
// 'COMM': channels, 4608 frames, sample size, rate.
inline std::string comm(u16 channels, u16 bits, const std::string& rate) {
    const std::string words = {static_cast<char>(channels >> 8), static_cast<char>(channels), '\x00', '\x00', '\x12',
                               '\x00', static_cast<char>(bits >> 8), static_cast<char>(bits)};
    return chunk("COMM", words + rate);
}
