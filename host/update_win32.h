// Text conversions shared by the update check's Windows files.
#pragma once

#include <string>

std::wstring upd_wide(const std::string& utf8);
std::string upd_narrow(const std::wstring& text);
