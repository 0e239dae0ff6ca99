// What the Windows side of the host shares beyond the portable seam.
#pragma once

#include <string>

// UTF-8 text as the wide-character string the system's calls take ("" for
// text that is not UTF-8).
std::wstring host_wide(const char* utf8);
