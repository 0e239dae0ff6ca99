// The release service and the key that signs release manifests. Fixed in the
// program on purpose: nothing read at run time may redirect the update check
// or replace the key.
//
// The update test build (never released) compiles with SK_UPDATE_TEST_KEYS
// naming a header of the same constants for a local test service and the
// test key; no other build defines it.
#pragma once

#include <cstdint>

#ifdef SK_UPDATE_TEST_KEYS
#include SK_UPDATE_TEST_KEYS
#else
constexpr const char* UPD_RELEASE_HOST = "api.github.com";
constexpr const char* UPD_RELEASE_OWNER = "sorvu-kelm";
constexpr const char* UPD_RELEASE_REPO = "sorvu-kelm";
// Every request of the update check, release description and downloads
// alike, goes to this port: HTTPS's own.
constexpr uint16_t UPD_RELEASE_PORT = 443;

// The release key's public point (uncompressed P-256: X then Y, big-endian).
// Its private half stays with whoever signs releases (tools/release_sign.py).
constexpr uint8_t UPD_RELEASE_KEY[64] = {
    0x77, 0xd8, 0xf5, 0x78, 0x26, 0x08, 0x51, 0x2b, 0x4f, 0x70, 0x60, 0x56, 0x0c, 0x2b, 0x09, 0x3d,
    0xb5, 0x55, 0x2e, 0x02, 0x5e, 0xd1, 0x09, 0x9b, 0xa4, 0x6b, 0x4d, 0xae, 0xc3, 0x21, 0x00, 0xe5,
    0xab, 0xb1, 0x3d, 0x01, 0x4b, 0x05, 0x2e, 0xcd, 0x09, 0xa0, 0xce, 0x9c, 0x8f, 0x33, 0x7e, 0x43,
    0x5f, 0x51, 0xd6, 0xac, 0x9e, 0xa8, 0xf2, 0xe6, 0x27, 0x86, 0xbb, 0x61, 0x2e, 0x99, 0xb6, 0x1b,
};
#endif
