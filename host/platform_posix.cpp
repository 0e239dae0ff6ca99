// The host seam for the native Linux build: headless only, so there is no
// window system to talk to; message boxes and dialogs go nowhere (the text is
// already in the log). Paths are UTF-8 bytes and go to the system unchanged.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "host/platform.h"

const char HOST_DIR_SEPARATOR[] = "/";

bool host_headless_only() { return true; }

void host_attach_console() {}

std::vector<std::string> host_command_line(int argc, char** argv) { return {argv, argv + argc}; }

std::string host_program_path() {
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
}

// open() flags for an fopen mode ("r", "w", "a", each with "+" and "b"),
// without O_TRUNC: a file is truncated only once it is known to be regular.
static bool open_flags(const char* mode, int* flags, bool* truncate) {
    const bool update = std::strchr(mode, '+') != nullptr;
    *truncate = false;
    switch (mode[0]) {
    case 'r': *flags = update ? O_RDWR : O_RDONLY; return true;
    case 'w': *flags = (update ? O_RDWR : O_WRONLY) | O_CREAT; *truncate = true; return true;
    case 'a': *flags = (update ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND; return true;
    default: return false;
    }
}

// Opened without blocking and only when it is a regular file: a FIFO, a
// device or a folder at the path is refused at once (a FIFO's open and
// reads would wait for ever for a writer).
std::FILE* host_fopen(const char* path, const char* mode) {
    int flags = 0;
    bool truncate = false;
    if (!open_flags(mode, &flags, &truncate)) return nullptr;
    const int fd = open(path, flags | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || fcntl(fd, F_SETFL, flags & O_APPEND) != 0 ||
        (truncate && ftruncate(fd, 0) != 0)) {
        close(fd);
        return nullptr;
    }
    std::FILE* f = fdopen(fd, mode);
    if (!f) close(fd);
    return f;
}

bool host_remove_file(const char* path) { return std::remove(path) == 0; }

bool host_replace_file(const char* from, const char* to) { return std::rename(from, to) == 0; }

HostPathKind host_path_kind(const char* path) {
    struct stat st;
    if (stat(path, &st) != 0) return HostPathKind::None;
    return S_ISDIR(st.st_mode) ? HostPathKind::Folder : HostPathKind::File;
}

bool host_make_dir(const std::string& path) {
    if (mkdir(path.c_str(), 0755) == 0 || errno == EEXIST) return host_path_kind(path.c_str()) == HostPathKind::Folder;
    return false;
}

std::vector<std::string> host_list_folder(const std::string& folder, const char* pattern) {
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (!dir) return names;
    while (const dirent* e = readdir(dir)) {
        if (!host_name_matches(e->d_name, pattern)) continue;
        // Like the Windows search: files and folders alike; the probe sorts them out.
        names.emplace_back(e->d_name);
    }
    closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

void host_message_box(const char*, const char*, HostBoxKind) {}
bool host_ask_ok_cancel(const char*, const char*) { return false; }
int host_pick_folder(const char*, std::string*) { return 0; }

static timespec s_clock_start;

void host_clock_start() { clock_gettime(CLOCK_MONOTONIC, &s_clock_start); }

double host_clock_seconds() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec - s_clock_start.tv_sec) + double(now.tv_nsec - s_clock_start.tv_nsec) * 1e-9;
}

void host_sleep_ms(unsigned ms) {
    timespec t{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
    nanosleep(&t, nullptr);
}

// No sound device: the native build only records --wav.
bool host_waveout_open(int, unsigned char*, int, unsigned) { return false; }
bool host_waveout_buffer_done(int) { return false; }
void host_waveout_write(int) {}
