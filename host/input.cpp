// STAND-IN until input lands: no keys, pad, random or scripted input, and no
// way to ask for a quit.
#include "host/input.h"

void host_poll_input() {}

bool host_tab_held() { return false; }
