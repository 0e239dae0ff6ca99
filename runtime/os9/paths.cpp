// Paths: device names, opening, and the I$ calls by device type.
#include "runtime/os9/paths.h"

#include <cstring>

#include "host/log.h"
#include "runtime/cpu/cpu_state.h"
#include "runtime/devices/cdfm.h"
#include "runtime/devices/device_status.h"
#include "runtime/os9/ext.h"
#include "runtime/os9/kernel.h"
#include "runtime/os9/nvram.h"
#include "runtime/os9/os9.h"
#include "runtime/os9/syscall.h"

namespace {

// ---------------------------------------------------------------------------
// Device names
// ---------------------------------------------------------------------------

// How the rest of a name behind its prefix is used.
enum class NameRest {
    NONE,       // ignored: the name is the device
    NVR_FILE,   // after one optional '/', an NVRAM file name ("" = the device)
    DISC_FILE,  // after one optional '/', a disc file name ("" = the audio device)
};

struct DeviceNameRow {
    const char* prefix;  // lower case; matches every name that starts with it
    u32 type;            // PATH_*
    NameRest rest;
};

// The rows are tested in order; the first prefix that matches decides. A
// name starting with '/' that matches none is an unknown device; any other
// name is a disc file.
struct DeviceNameTable {
    DeviceNameRow rows[15];
};

constexpr DeviceNameTable DEVICE_NAMES = {{
    {"/nvr", PATH_NVR, NameRest::NVR_FILE},
    {"/vid", PATH_VIDEO, NameRest::NONE},
    {"/video", PATH_VIDEO, NameRest::NONE},
    {"/dev/vid", PATH_VIDEO, NameRest::NONE},
    {"/ptr", PATH_POINTER, NameRest::NONE},
    {"/cdikeys", PATH_POINTER, NameRest::NONE},
    {"/pt", PATH_POINTER, NameRest::NONE},
    {"/ap", PATH_AUDIO, NameRest::NONE},
    {"/audio", PATH_AUDIO, NameRest::NONE},
    {"/adpcm", PATH_AUDIO, NameRest::NONE},
    {"/nil", PATH_NULL, NameRest::NONE},
    {"/term", PATH_NULL, NameRest::NONE},
    {"/t1", PATH_NULL, NameRest::NONE},
    {"/kb", PATH_KEYBOARD, NameRest::NONE},
    {"/cd", PATH_CD, NameRest::DISC_FILE},
}};

static_assert(CDFM_FILE_MAX == CD_HANDLE_MAX, "a path's CD handle indexes the CD file manager's table");

constexpr u8 CR = 0x0D;
constexpr u8 LF = 0x0A;

// I$SetStt code that installs a driver extension on a video or pointer path.
constexpr u16 SS_EXT_INSTALL = 0x5A;

// I$GetStt codes answered by the kernel itself.
constexpr u16 GS_OPTIONS = 0x00;   // 128 zero bytes at A0
constexpr u16 GS_READY = 0x01;     // console-like devices: never ready
constexpr u16 GS_SIZE = 0x02;      // D2 := file size
constexpr u16 GS_POSITION = 0x05;  // D2 := position
constexpr u16 GS_EOF = 0x06;       // 211 at the end of the file
constexpr u16 GS_FREE = 0x43;      // NVRAM: D2 := free bytes
constexpr u16 SS_SIZE = 0x02;      // NVRAM: set the file size

// Bytes of the option section that status code 0 returns.
constexpr u32 OPTIONS_SIZE = 128;

// The low 16 bits of a data register.
u16 low_word(u32 value) { return static_cast<u16>(value & 0xFFFF); }

// ---------------------------------------------------------------------------
// The table
// ---------------------------------------------------------------------------

PathDesc* first_free_path() {
    for (u32 i = PATH_FIRST_FREE; i < PATH_COUNT; i++)
        if (g_kernel.paths[i].type == PATH_FREE) return &g_kernel.paths[i];
    return nullptr;
}

u32 path_number(const PathDesc* path) { return static_cast<u32>(path - g_kernel.paths); }

// The path that D0.w names, or null after answering 201: for a number of 32
// or more, and for a free path.
PathDesc* open_path_arg() {
    const u32 number = low_word(g_cpu.d[0]);
    if (number >= PATH_COUNT || g_kernel.paths[number].type == PATH_FREE) {
        os9_fail(E_BPNUM);
        return nullptr;
    }
    return &g_kernel.paths[number];
}

NvrFile* nvr_file(const PathDesc& path) {
    if (path.type != PATH_NVR || path.nvr_index < 0 || path.nvr_index >= static_cast<s32>(NVR_FILE_MAX))
        return nullptr;
    return &g_kernel.nvr_files[path.nvr_index];
}

// Whether another path than `path` holds the same open CD file (I$Dup shares
// one file between paths).
bool cd_file_shared(const PathDesc& path) {
    for (const PathDesc& other : g_kernel.paths)
        if (&other != &path && other.type == PATH_CD && other.cd_handle == path.cd_handle) return true;
    return false;
}

void write_zeros(u32 address, u32 count) {
    for (u32 i = 0; i < count; i++) mem_write8(address + i, 0);
}

// Ends a call with the result of a device: 0 is success.
u32 finish(u32 error, u32 return_pc) {
    if (error)
        os9_fail(static_cast<u16>(error));
    else
        os9_ok();
    return return_pc;
}

}  // namespace

// ---------------------------------------------------------------------------
// Opening
// ---------------------------------------------------------------------------

u32 os9_device_type(const char* lower, const char** rest) {
    *rest = "";
    for (const DeviceNameRow& device : DEVICE_NAMES.rows) {
        const size_t n = std::strlen(device.prefix);
        if (std::strncmp(lower, device.prefix, n) != 0) continue;
        if (device.rest == NameRest::NONE) return device.type;
        const char* r = lower + n;
        if (*r == '/') r++;
        *rest = r;
        return (device.rest == NameRest::DISC_FILE && *r == '\0') ? PATH_AUDIO : device.type;
    }
    if (lower[0] == '/') return PATH_FREE;
    *rest = lower;
    return PATH_CD;
}

int os9_open_path(const char* name, bool create) {
    char lower[PATH_NAME_SIZE];
    size_t n = 0;
    for (; n < PATH_NAME_SIZE - 1 && name[n]; n++) lower[n] = os9_lower(name[n]);
    lower[n] = '\0';

    PathDesc* path = first_free_path();
    if (!path) return -static_cast<int>(E_PTHFUL);
    std::memset(path, 0, sizeof *path);
    std::memcpy(path->name, name, n);

    const char* rest = nullptr;
    const u32 type = os9_device_type(lower, &rest);
    if (type == PATH_FREE) {
        log_print(LOG_NORMAL, "I$Open of unknown device '%s'", name);
        return -static_cast<int>(E_PNNF);
    }
    if (type == PATH_NVR) {
        path->nvr_index = NVR_DEVICE;
        if (*rest) {
            path->nvr_index = create ? os9_nvr_create(rest) : os9_nvr_open(rest, true);
            if (path->nvr_index < 0) {
                std::memset(path, 0, sizeof *path);
                return -static_cast<int>(E_PNNF);
            }
        }
    } else if (type == PATH_CD) {
        const int handle = cdfm_open(rest);
        if (handle < 0) {
            std::memset(path, 0, sizeof *path);
            return -static_cast<int>(E_PNNF);
        }
        path->cd_handle = static_cast<u32>(handle);
    }
    path->type = type;
    return static_cast<int>(path_number(path));
}

static u32 open_call(bool create, u32 return_pc) {
    char name[PATH_NAME_BUF];
    os9_copy_name(g_cpu.a[0], name, sizeof name);
    const int result = os9_open_path(name, create);
    log_print(LOG_NORMAL, "I$%s '%s' mode %x -> %d", create ? "Create" : "Open", name, g_cpu.d[0] & 0xFF,
              result);
    if (result < 0) {
        os9_fail(static_cast<u16>(-result));
        return return_pc;
    }
    g_cpu.d[0] = static_cast<u32>(result);
    g_cpu.a[0] = os9_skip_name(g_cpu.a[0]);
    os9_ok();
    return return_pc;
}

u32 os9_i_open(u16, u32 return_pc) { return open_call(false, return_pc); }
u32 os9_i_create(u16, u32 return_pc) { return open_call(true, return_pc); }

// A full table answers 200 before the source is looked at.
u32 os9_i_dup(u16, u32 return_pc) {
    PathDesc* copy = first_free_path();
    if (!copy) {
        os9_fail(E_PTHFUL);
        return return_pc;
    }
    const PathDesc* source = open_path_arg();
    if (!source) return return_pc;
    *copy = *source;
    g_cpu.d[0] = path_number(copy);
    os9_ok();
    return return_pc;
}

u32 os9_i_chgdir(u16, u32 return_pc) {
    char name[PATH_NAME_BUF];
    os9_copy_name(g_cpu.a[0], name, sizeof name);
    log_print(LOG_NORMAL, "I$ChgDir '%s' mode %x", name, g_cpu.d[0] & 0xFF);
    g_cpu.a[0] = os9_skip_name(g_cpu.a[0]);
    os9_ok();
    return return_pc;
}

u32 os9_i_close(u16, u32 return_pc) {
    PathDesc* path = open_path_arg();
    if (!path) return return_pc;
    // A CD file shared by I$Dup stays open until its last path closes.
    if (path->type == PATH_CD && !cd_file_shared(*path)) cdfm_close(path->cd_handle);
    if (path_number(path) >= PATH_FIRST_FREE) std::memset(path, 0, sizeof *path);
    os9_ok();
    return return_pc;
}

// ---------------------------------------------------------------------------
// Seek, read and write
// ---------------------------------------------------------------------------

u32 os9_i_seek(u16, u32 return_pc) {
    const u32 number = low_word(g_cpu.d[0]);
    if (number >= PATH_COUNT) return finish(E_BPNUM, return_pc);
    PathDesc& path = g_kernel.paths[number];
    if (path.type == PATH_CD) {
        cdfm_seek(path.cd_handle, g_cpu.d[1]);
    } else if (nvr_file(path)) {
        path.position = g_cpu.d[1];
    }
    os9_ok();
    return return_pc;
}

static u32 read_call(bool line, u32 return_pc) {
    PathDesc* path = open_path_arg();
    if (!path) return return_pc;
    const u32 count = g_cpu.d[1];
    if (path->type == PATH_CD) {
        u32 read = 0;
        const u32 error = cdfm_read(path->cd_handle, g_cpu.a[0], count, &read);
        if (!error) g_cpu.d[1] = read;
        return finish(error, return_pc);
    }
    NvrFile* file = nvr_file(*path);
    if (!file) return finish(E_EOF, return_pc);
    if (count == 0) {
        g_cpu.d[1] = 0;
        return finish(0, return_pc);
    }
    if (path->position >= file->size) return finish(E_EOF, return_pc);
    u32 copied = 0;
    while (copied < count && path->position < file->size) {
        const u8 byte = file->data[path->position++];
        mem_write8(g_cpu.a[0] + copied++, byte);
        if (line && byte == CR) break;
    }
    g_cpu.d[1] = copied;
    return finish(0, return_pc);
}

u32 os9_i_read(u16, u32 return_pc) { return read_call(false, return_pc); }
u32 os9_i_readln(u16, u32 return_pc) { return read_call(true, return_pc); }

// Console output: at most 511 bytes, CRs shown as line feeds, a line ends
// after its first CR. Returns the bytes taken.
static u32 console_write(u32 address, u32 count, bool line) {
    char text[CONSOLE_WRITE_MAX + 1];
    u32 taken = 0;
    while (taken < count && taken < CONSOLE_WRITE_MAX) {
        const u8 byte = mem_read8(address + taken);
        text[taken++] = static_cast<char>(byte == CR ? LF : byte);
        if (line && byte == CR) break;
    }
    text[taken] = '\0';
    log_print(LOG_NORMAL, "[console] %s", text);
    return taken;
}

// NVRAM file output from the path's position; the file never grows past its
// 8,192 bytes, whatever position a seek has set. Returns the bytes written.
static u32 nvr_write(PathDesc& path, NvrFile& file, u32 address, u32 count, bool line) {
    u32 written = 0;
    while (written < count && path.position < NVR_DATA_SIZE) {
        const u8 byte = mem_read8(address + written++);
        file.data[path.position++] = byte;
        if (path.position > file.size) file.size = path.position;
        if (line && byte == CR) break;
    }
    os9_nvr_save(path.nvr_index);
    return written;
}

static u32 write_call(bool line, u32 return_pc) {
    PathDesc* path = open_path_arg();
    if (!path) return return_pc;
    if (NvrFile* file = nvr_file(*path)) {
        g_cpu.d[1] = nvr_write(*path, *file, g_cpu.a[0], g_cpu.d[1], line);
    } else if (path->type == PATH_CONSOLE) {
        g_cpu.d[1] = console_write(g_cpu.a[0], g_cpu.d[1], line);
    }
    // Other devices take nothing, and D1 keeps the count.
    os9_ok();
    return return_pc;
}

u32 os9_i_write(u16, u32 return_pc) { return write_call(false, return_pc); }
u32 os9_i_writln(u16, u32 return_pc) { return write_call(true, return_pc); }

// ---------------------------------------------------------------------------
// Status
// ---------------------------------------------------------------------------

// Status codes 2, 5 and 6 on a file of `size` bytes at `position`.
static bool file_getstat(u16 code, u32 size, u32 position, u32* error) {
    switch (code) {
    case GS_SIZE:
        g_cpu.d[2] = size;
        return true;
    case GS_POSITION:
        g_cpu.d[2] = position;
        return true;
    case GS_EOF:
        *error = position >= size ? E_EOF : 0;
        return true;
    default:
        return false;
    }
}

static u32 nvr_getstat(const PathDesc& path, u16 code) {
    if (code == GS_OPTIONS) {
        write_zeros(g_cpu.a[0], OPTIONS_SIZE);
        return 0;
    }
    if (code == GS_FREE) {
        g_cpu.d[2] = os9_nvr_free_space();
        return 0;
    }
    u32 error = 0;
    if (const NvrFile* file = nvr_file(path); file && file_getstat(code, file->size, path.position, &error))
        return error;
    log_print(LOG_NORMAL, "GetStt %x on nvr path", code);
    return E_UNKSVC;
}

static u32 device_getstat(const PathDesc& path, u32 number, u16 code) {
    switch (path.type) {
    case PATH_CD: {
        u32 error = 0;
        if (file_getstat(code, cdfm_size(path.cd_handle), cdfm_position(path.cd_handle), &error)) {
            if (code == GS_EOF && !error) g_cpu.d[1] = 0;
            return error;
        }
        return cdfm_getstat(path.cd_handle, code);
    }
    case PATH_NVR:
        return nvr_getstat(path, code);
    case PATH_VIDEO:
    case PATH_POINTER:
        if (ext_handles_code(low_word(g_cpu.d[2]))) return static_cast<u32>(ext_call_entry(int(number), EXT_GETSTAT));
        return path.type == PATH_VIDEO ? video_getstat(code) : video_ptr_getstat(code);
    case PATH_AUDIO:
        return audio_getstat(code);
    default:  // console, null, keyboard
        if (code == GS_OPTIONS) {
            write_zeros(g_cpu.a[0], OPTIONS_SIZE);
            return 0;
        }
        return code == GS_READY ? E_NOTRDY : E_UNKSVC;
    }
}

u32 os9_getstat(u32 number, u32 return_pc) {
    if (number >= PATH_COUNT || g_kernel.paths[number].type == PATH_FREE) return finish(E_BPNUM, return_pc);
    return finish(device_getstat(g_kernel.paths[number], number, low_word(g_cpu.d[1])), return_pc);
}

static u32 nvr_setstat(const PathDesc& path, u16 code) {
    if (code == 0) return 0;
    if (NvrFile* file = nvr_file(path); file && code == SS_SIZE) {
        file->size = g_cpu.d[2] < NVR_DATA_SIZE ? g_cpu.d[2] : NVR_DATA_SIZE;
        os9_nvr_save(path.nvr_index);
        return 0;
    }
    log_print(LOG_NORMAL, "SetStt %x on nvr path", code);
    return 0;
}

u32 os9_setstat(u32 number, u32 return_pc) {
    if (number >= PATH_COUNT || g_kernel.paths[number].type == PATH_FREE) return finish(E_BPNUM, return_pc);
    const PathDesc& path = g_kernel.paths[number];
    const u16 code = low_word(g_cpu.d[1]);
    u32 error = 0;
    bool signal_check = false;  // a queued signal may be delivered after success
    switch (path.type) {
    case PATH_CD:
        error = cdfm_setstat(path.cd_handle, code);
        signal_check = true;
        break;
    case PATH_NVR:
        error = nvr_setstat(path, code);
        break;
    case PATH_VIDEO:
    case PATH_POINTER:
        if (code == SS_EXT_INSTALL) {
            error = static_cast<u32>(ext_install(g_cpu.a[0], int(number)));
        } else if (ext_handles_code(low_word(g_cpu.d[2]))) {
            error = static_cast<u32>(ext_call_entry(int(number), EXT_SETSTAT));
            signal_check = true;
        } else {
            error = path.type == PATH_VIDEO ? video_setstat(code) : video_ptr_setstat(code);
        }
        break;
    case PATH_AUDIO:
        error = audio_setstat(code);
        signal_check = true;
        break;
    default:  // console, null, keyboard: nothing to set
        break;
    }
    if (error || !signal_check) return finish(error, return_pc);
    return os9_signal_check(return_pc);
}

u32 os9_i_getstt(u16, u32 return_pc) { return os9_getstat(low_word(g_cpu.d[0]), return_pc); }
u32 os9_i_setstt(u16, u32 return_pc) { return os9_setstat(low_word(g_cpu.d[0]), return_pc); }
