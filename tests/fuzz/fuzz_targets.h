// The fuzz targets: crafted inputs for every reader of outside data (disc
// images and cue sheets, snapshots and save-slot files, config.ini and the
// command line, the serial stream) and for guest code (the main module of
// the test disc, the game's translated code entered with any registers).
//
// Each target is one function over a byte string. The libFuzzer programs of
// the fuzz build (clang, tools/fuzz.sh) call one of them per input; the
// replay test of the ordinary builds calls all of them on the committed
// inputs under tests/fuzz/corpus/<target>/, so every seed and every input
// that once broke the program is run again by CI.
#pragma once

#include <cstddef>
#include <cstdint>

// Every target returns 0. A fault shows as a crash, a sanitizer report, a
// hang (the fuzzer's timeout) or a failed check (abort).
int fuzz_disc(const uint8_t* data, size_t size);
int fuzz_snapshot(const uint8_t* data, size_t size);
int fuzz_options(const uint8_t* data, size_t size);
int fuzz_serial(const uint8_t* data, size_t size);
int fuzz_module(const uint8_t* data, size_t size);
int fuzz_slot(const uint8_t* data, size_t size);
int fuzz_entry(const uint8_t* data, size_t size);

struct FuzzTarget {
    const char* name;  // also the corpus folder's name
    int (*run)(const uint8_t* data, size_t size);
};
inline constexpr FuzzTarget FUZZ_TARGETS[] = {
    {"disc", fuzz_disc},       {"snapshot", fuzz_snapshot}, {"options", fuzz_options},
    {"serial", fuzz_serial},   {"module", fuzz_module},     {"slot", fuzz_slot},
    {"entry", fuzz_entry},
};
