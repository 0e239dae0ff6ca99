// The translation's tables: every translated function with its entries.
#include "guest/guest_function.h"
#include "host/log.h"

static const TranslatedFunction s_functions[] = {
#define GUEST_FN(name, start) {start, #name, name, name##_entries, name##_entry_count},
#include "guest/tables/functions.inc"
#undef GUEST_FN
    {0, nullptr, nullptr, nullptr, 0},  // keeps the array non-empty; not counted
};

const TranslatedFunction* const TRANSLATED_FUNCTIONS = s_functions;
const size_t TRANSLATED_FUNCTION_COUNT = sizeof(s_functions) / sizeof(s_functions[0]) - 1;

void cpu_build_entry_map() {
    if (!cpu_install_translations(TRANSLATED_FUNCTIONS, TRANSLATED_FUNCTION_COUNT))
        log_fatal("the translation's entry table is inconsistent");
}
