// STAND-IN until the update check lands: there is never a newer version.
#include "host/update.h"

void upd_check_and_install(const char*, const char*) {}
