// The libFuzzer entry of one target program; SK_FUZZ_ENTRY names the target.
#include "tests/fuzz/fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return SK_FUZZ_ENTRY(data, size); }
