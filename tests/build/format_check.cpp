// Must not compile: text that is not a literal used as a log format.
#include "host/log.h"

void format_check(const char* guest_text) { log_print(LOG_NORMAL, guest_text); }
