// The host seam for Windows.
#include <windows.h>

#include <string>

#include "host/platform.h"

void host_message_box(const char* title, const char* text, HostBoxKind kind) {
    if (g_headless) return;
    UINT icon = kind == HostBoxKind::Error     ? MB_ICONERROR
                : kind == HostBoxKind::Warning ? MB_ICONWARNING
                                               : MB_ICONINFORMATION;
    MessageBoxA(nullptr, text, title, MB_OK | icon);
}

std::string host_program_dir() {
    char buf[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, buf, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return ".";
    std::string path(buf, n);
    size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

bool host_make_dir(const std::string& path) {
    if (CreateDirectoryA(path.c_str(), nullptr)) return true;
    DWORD attr = GetFileAttributesA(path.c_str());
    return attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_DIRECTORY);
}
