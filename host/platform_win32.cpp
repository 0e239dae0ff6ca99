// The host seam for Windows. Paths arrive as UTF-8 and go to the system as
// wide-character strings, so a program folder or disc image path with
// characters outside the ANSI code page works.
#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>
#include <timeapi.h>
#include <mmsystem.h>
#include <io.h>

#include <cstdio>
#include <string>
#include <vector>

#include "host/platform.h"
#include "host/platform_win32.h"

// Sizes the result with a first call that has no buffer. With length -1 the count includes the
// terminating NUL, which the resize then drops. "é" is 2 bytes plus the NUL, so n is 2 and the
// result holds one wide character. When the conversion fails, n is 0 and the result is empty.
static std::wstring wide(const char* utf8) {
    int n = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
    if (n <= 0) return std::wstring();
    std::wstring out(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8, -1, out.data(), n);
    out.resize(static_cast<size_t>(n - 1));
    return out;
}

// Exposes wide() through platform_win32.h, with exactly its behaviour.
std::wstring host_wide(const char* utf8) { return wide(utf8); }

// The reverse of wide(), using the same two-call sizing. The NUL counted in n is dropped, and a
// failed conversion gives an empty string.
static std::string utf8(const wchar_t* text) {
    int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 0) return std::string();
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), n, nullptr, nullptr);
    out.resize(static_cast<size_t>(n - 1));
    return out;
}

const char HOST_DIR_SEPARATOR[] = "\\";

bool host_headless_only() { return false; }

// Only a process started from a console attaches to it. Its stdout and stderr are then reopened on
// that console, so printed output appears there. Started any other way, nothing changes.
void host_attach_console() {
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
    std::freopen("CONOUT$", "w", stdout);
    std::freopen("CONOUT$", "w", stderr);
}

// Reads the system's wide command line instead of argv, whose bytes are in the ANSI code page, so
// every argument comes back as UTF-8. argc and argv are used only when the line cannot be split.
std::vector<std::string> host_command_line(int argc, char** argv) {
    int count = 0;
    LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!words) return {argv, argv + argc};
    std::vector<std::string> out;
    for (int i = 0; i < count; i++) out.push_back(utf8(words[i]));
    LocalFree(words);
    return out;
}

std::string host_program_path() {
    // Long enough for any path the program accepts (511 characters) in UTF-16.
    wchar_t buf[1024];
    DWORD n = GetModuleFileNameW(nullptr, buf, 1024);
    // A return of 1024 means the path was cut off. That and a failure both give an empty string,
    // which host_program_dir turns into ".".
    if (n == 0 || n >= 1024) return std::string();
    return utf8(buf);
}

// Only files on disk: a pipe, a console or another device at the path is
// refused, as a folder already is by _wfopen.
std::FILE* host_fopen(const char* path, const char* mode) {
    std::FILE* f = _wfopen(wide(path).c_str(), wide(mode).c_str());
    // The descriptor's system handle tells a disk file from a pipe or character device. Anything
    // not on disk is closed again and reported as a failed open.
    if (f && GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(f)))) != FILE_TYPE_DISK) {
        std::fclose(f);
        return nullptr;
    }
    return f;
}

bool host_remove_file(const char* path) { return DeleteFileW(wide(path).c_str()) != 0; }

// Replaces `to` if it exists. With write-through, it returns only once the move has reached the
// disk.
bool host_replace_file(const char* from, const char* to) {
    return MoveFileExW(wide(from).c_str(), wide(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

HostPathKind host_path_kind(const char* path) {
    DWORD attr = GetFileAttributesW(wide(path).c_str());
    if (attr == INVALID_FILE_ATTRIBUTES) return HostPathKind::None;
    return (attr & FILE_ATTRIBUTE_DIRECTORY) ? HostPathKind::Folder : HostPathKind::File;
}

// Creating fails when the path already exists. An existing folder still counts as success; an
// existing file does not.
bool host_make_dir(const std::string& path) {
    if (CreateDirectoryW(wide(path.c_str()).c_str(), nullptr)) return true;
    return host_path_kind(path.c_str()) == HostPathKind::Folder;
}

std::vector<std::string> host_list_folder(const std::string& folder, const char* pattern) {
    std::vector<std::string> names;
    // The pattern goes to FindFirstFileW, so the system's wildcard rules apply rather than
    // host_name_matches. The names come back in the system's order, unsorted, unlike the POSIX
    // listing.
    std::wstring query = wide((folder + "/" + pattern).c_str());
    WIN32_FIND_DATAW found;
    HANDLE h = FindFirstFileW(query.c_str(), &found);
    // No match and a missing folder both give an empty list.
    if (h == INVALID_HANDLE_VALUE) return names;
    do {
        names.push_back(utf8(found.cFileName));
    } while (FindNextFileW(h, &found));
    FindClose(h);
    return names;
}

void host_message_box(const char* title, const char* text, HostBoxKind kind) {
    // Headless runs show nothing. Error and Warning pick their own icons; any other kind gets the
    // information icon.
    if (g_headless) return;
    UINT icon = kind == HostBoxKind::Error     ? MB_ICONERROR
                : kind == HostBoxKind::Warning ? MB_ICONWARNING
                                               : MB_ICONINFORMATION;
    MessageBoxW(nullptr, wide(text).c_str(), wide(title).c_str(), MB_OK | icon);
}

bool host_ask_ok_cancel(const char* title, const char* text) {
    // Headless, the answer is always Cancel.
    if (g_headless) return false;
    return MessageBoxW(nullptr, wide(text).c_str(), wide(title).c_str(), MB_OKCANCEL | MB_ICONINFORMATION) == IDOK;
}

// Returns 1 with the chosen folder in *out, 0 when headless or cancelled, and -1 when the choice
// has no file-system path. *out is written only when 1 is returned. COM is initialised first for
// the new-style dialog.
int host_pick_folder(const char* title, std::string* out) {
    if (g_headless) return 0;
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    std::wstring text = wide(title);
    BROWSEINFOW info{};
    info.hwndOwner = nullptr;
    info.lpszTitle = text.c_str();
    info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
    PIDLIST_ABSOLUTE item = SHBrowseForFolderW(&info);
    if (!item) return 0;
    wchar_t path[MAX_PATH];
    bool ok = SHGetPathFromIDListW(item, path) != 0;
    CoTaskMemFree(item);
    if (!ok) return -1;
    *out = utf8(path);
    return 1;
}

// Set by host_clock_start, which must run before host_clock_seconds; otherwise the frequency it
// divides by is unset.
static LARGE_INTEGER s_clock_frequency;
static LARGE_INTEGER s_clock_start;

void host_clock_start() {
    QueryPerformanceFrequency(&s_clock_frequency);
    QueryPerformanceCounter(&s_clock_start);
    // Asks for 1 ms timer resolution so that the Sleep in host_sleep_ms wakes close to the
    // requested time.
    timeBeginPeriod(1);
}

double host_clock_seconds() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    // Ticks divided by ticks per second. At 10,000,000 ticks per second, a difference of
    // 25,000,000 is 2.5 seconds.
    return double(now.QuadPart - s_clock_start.QuadPart) / double(s_clock_frequency.QuadPart);
}

void host_sleep_ms(unsigned ms) { Sleep(ms); }

// Wave-out: opened without a callback, its buffers polled through their done
// flags, so nothing here ever waits for the sound card.
static HWAVEOUT s_waveout;
// Room for 16 buffers; s_wave_count says how many are in use.
static WAVEHDR s_wave_headers[16];
static int s_wave_count;

// Splits `area` into `count` buffers of `bytes` bytes each, buffer i starting at i * bytes; the
// area must stay valid while the device plays. 16-bit stereo makes 4 bytes per frame, so at 44100
// Hz the device streams 176,400 bytes a second. More than 16 buffers are refused before the device
// is opened.
bool host_waveout_open(int rate, unsigned char* area, int count, unsigned bytes) {
    if (count > int(sizeof s_wave_headers / sizeof s_wave_headers[0])) return false;
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 2;
    format.nSamplesPerSec = DWORD(rate);
    format.nAvgBytesPerSec = DWORD(rate) * 4;
    format.nBlockAlign = 4;
    format.wBitsPerSample = 16;
    // With no callback, completion shows only in each header's done flag.
    if (waveOutOpen(&s_waveout, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR) {
        s_waveout = nullptr;
        return false;
    }
    s_wave_count = count;
    for (int i = 0; i < count; i++) {
        WAVEHDR& h = s_wave_headers[i];
        h = WAVEHDR{};
        h.lpData = reinterpret_cast<LPSTR>(area + size_t(i) * bytes);
        h.dwBufferLength = bytes;
        // Every buffer starts out done, so the caller sees all of them as free to fill.
        h.dwFlags = WHDR_DONE;
    }
    return true;
}

bool host_waveout_buffer_done(int index) {
    // False for a closed device or for an index outside the open buffers, so the array is never
    // read out of range.
    return s_waveout && index >= 0 && index < s_wave_count && (s_wave_headers[index].dwFlags & WHDR_DONE);
}

void host_waveout_write(int index) {
    if (!s_waveout || index < 0 || index >= s_wave_count) return;
    WAVEHDR& h = s_wave_headers[index];
    const DWORD length = h.dwBufferLength;
    // A header queued earlier is unprepared first. Clearing the flags also clears done, so
    // host_waveout_buffer_done reports the buffer busy until the driver has played it again.
    if (h.dwFlags & WHDR_PREPARED) waveOutUnprepareHeader(s_waveout, &h, sizeof h);
    h.dwFlags = 0;
    h.dwBufferLength = length;
    waveOutPrepareHeader(s_waveout, &h, sizeof h);
    waveOutWrite(s_waveout, &h, sizeof h);
}
