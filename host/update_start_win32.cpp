// The update check's hand-over on Windows: the Yes/No question, the warning,
// and the start of PowerShell on the update script. Kept apart from the
// network and crypto (update_win32.cpp) so that the update test build can put
// a recorder in place of these and never starts a process.
#include <windows.h>

#include <string>
#include <vector>

#include "host/platform.h"
#include "host/update.h"
#include "host/update_win32.h"

bool upd_ask_yes_no(const char* title, const char* text) {
    return MessageBoxW(nullptr, upd_wide(text).c_str(), upd_wide(title).c_str(), MB_YESNO | MB_ICONINFORMATION) ==
           IDYES;
}

std::string upd_powershell_path() {
    // Windows PowerShell records its version here; the update script needs 5.
    wchar_t version[64];
    DWORD size = sizeof version;
    if (RegGetValueW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\PowerShell\\3\\PowerShellEngine",
                     L"PowerShellVersion", RRF_RT_REG_SZ, nullptr, version, &size) != ERROR_SUCCESS)
        return std::string();
    if (_wtoi(version) < 5) return std::string();
    // By its absolute path in the system folder, never found through the
    // search path, where the current folder could shadow it.
    wchar_t system[MAX_PATH];
    UINT n = GetSystemDirectoryW(system, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return std::string();
    std::wstring path = std::wstring(system) + L"\\WindowsPowerShell\\v1.0\\powershell.exe";
    DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return std::string();
    return upd_narrow(path);
}

void upd_warn(const char* title, const char* text) { host_message_box(title, text, HostBoxKind::Warning); }

unsigned long upd_process_id() { return GetCurrentProcessId(); }

bool upd_start_process(const std::string& application, const std::string& command_line,
                       const std::string& folder) {
    std::wstring app = upd_wide(application), dir = upd_wide(folder);
    std::wstring line = upd_wide(command_line);
    std::vector<wchar_t> mutable_line(line.begin(), line.end());
    mutable_line.push_back(L'\0');
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessW(app.c_str(), mutable_line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                        dir.c_str(), &si, &pi))
        return false;
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return true;
}
