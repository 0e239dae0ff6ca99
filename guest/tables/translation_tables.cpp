// The translation's tables: every translated function with its entries.
#include <iterator>

#include "guest/guest_function.h"
#include "host/log.h"

static const TranslatedFunction s_functions[] = {
#define GUEST_FN(name, start) GUEST_TRANSLATED(name),
#include "guest/tables/functions.inc"
#undef GUEST_FN
    {0, nullptr, nullptr, nullptr, 0},  // keeps the array non-empty; not counted
};

// The list runs by module, the main module (from 0x100000) first, then the
// display services module (0xF0000), then the intro player (0xE0000), each
// run sorted by start: so the name table comes out in the same order.
static constexpr u32 s_starts[] = {
#define GUEST_FN(name, start) start,
#include "guest/tables/functions.inc"
#undef GUEST_FN
    0};
consteval int module_run(u32 start) { return start >= 0x100000 ? 0 : start >= 0xF0000 ? 1 : 2; }
consteval bool listed_in_order() {
    for (size_t i = 1; i + 1 < std::size(s_starts); i++) {
        u32 a = s_starts[i - 1], b = s_starts[i];
        if (module_run(b) < module_run(a) || (module_run(b) == module_run(a) && b <= a)) return false;
    }
    return true;
}
static_assert(listed_in_order(), "functions.inc lists the main module, the display services module and "
                                 "the intro player in that order, each sorted by start");

const TranslatedFunction* const TRANSLATED_FUNCTIONS = s_functions;
const size_t TRANSLATED_FUNCTION_COUNT = sizeof(s_functions) / sizeof(s_functions[0]) - 1;

void cpu_build_entry_map() {
    if (!cpu_install_translations(TRANSLATED_FUNCTIONS, TRANSLATED_FUNCTION_COUNT))
        log_fatal("the translation's entry table is inconsistent");
}
