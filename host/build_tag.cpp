// The build tag of the save-slot files. The compiler's date and time of this
// file's compilation stand for the build; the build recompiles this file
// whenever any source of the program changes, so every rebuild gets a tag of
// its own and refuses the slot files of every other.
#include "host/save_slots.h"

const char SK_BUILD_TAG[BUILD_TAG_BYTES] = "Sorvu Kelm " __DATE__ " " __TIME__;

static_assert(sizeof("Sorvu Kelm " __DATE__ " " __TIME__) == BUILD_TAG_BYTES, "31 characters and a zero byte");
