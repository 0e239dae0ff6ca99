// Platform-independent part of the host seam.
#include <string>

#include "host/platform.h"

int g_headless = 0;

static std::string s_saves_dir = "saves";

const char* host_saves_dir() { return s_saves_dir.c_str(); }

void host_set_saves_dir(const std::string& path) { s_saves_dir = path; }
