// STAND-IN until the presenters land: there is no window to present to, and
// no screenshot is taken.
#include "host/present/present.h"

void host_present(const u32*, int, int) {}

void d3d_request_screenshot(const char*) {}
