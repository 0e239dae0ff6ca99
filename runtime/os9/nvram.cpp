// NVRAM files, their host copies, the csd device list and I$Delete.
#include "runtime/os9/nvram.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "host/log.h"
#include "host/platform.h"
#include "runtime/cpu/cpu_state.h"
#include "runtime/os9/kernel.h"
#include "runtime/os9/os9.h"
#include "runtime/os9/syscall.h"

// The device list the kernel writes at every start, one record per device.
// Each record is a device number, a colon, the device name, a colon and
// fields each ended by a colon; the file holds each followed by a CR.
struct CsdRecord {
    const char* text;  // the line without its CR
};

static const CsdRecord CSD_RECORDS[] = {
    {"0::RV=\"1.1\":"},
    {"1:/cd:SP#27:"},
    {"2:/ap:AD#27:"},
    {"3:/vid:PL#2:LI=\"525\":TV:"},
    {"4:/nvr:SZ#8:"},
    {"5:/ptr:CL=\"d\":"},
    {"6:CDDRIVE:SK#3:"},
    {"8:MONITOR:LI=\"525\":"},
};

// Files whose size counts against the free NVRAM space: all but this one.
static const char CSD_NAME[] = "csd";

// What every file of the free-space answer costs besides its data.
constexpr u32 NVR_FILE_OVERHEAD = 64;

// ---------------------------------------------------------------------------
// Names
// ---------------------------------------------------------------------------

static bool name_char_ok(char ch) {
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '.' ||
           ch == '_' || ch == '-';
}

bool os9_nvr_fold_name(const char* name, char* out) {
    out[0] = '\0';
    size_t n = 0;
    while (name[n] != '\0') {
        if (n >= NVR_NAME_SIZE - 1 || !name_char_ok(name[n])) return false;
        n++;
    }
    if (n == 0 || std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return false;
    for (size_t i = 0; i < n; i++) out[i] = os9_lower(name[i]);
    out[n] = '\0';
    return true;
}

// The host copy: "<saves>/nvr_<name>". Only called with a checked name.
static std::string host_path(const char* folded_name) {
    return host_saves_file(std::string("nvr_") + folded_name);
}

// The index of the file in memory with this (folded) name, or -1.
static int find_file(const char* folded_name) {
    for (u32 i = 0; i < NVR_FILE_MAX; i++) {
        const NvrFile& f = g_kernel.nvr_files[i];
        if (f.in_use && std::strcmp(f.name, folded_name) == 0) return static_cast<int>(i);
    }
    return -1;
}

static int first_free_file() {
    for (u32 i = 0; i < NVR_FILE_MAX; i++)
        if (!g_kernel.nvr_files[i].in_use) return static_cast<int>(i);
    return -1;
}

// Empties a record and gives it a name.
static void claim_file(int index, const char* folded_name) {
    NvrFile& f = g_kernel.nvr_files[index];
    std::memset(&f, 0, sizeof f);
    f.in_use = 1;
    std::strcpy(f.name, folded_name);
}

// ---------------------------------------------------------------------------
// Files
// ---------------------------------------------------------------------------

int os9_nvr_create(const char* name) {
    char folded[NVR_NAME_SIZE];
    if (!os9_nvr_fold_name(name, folded)) return -1;
    int index = find_file(folded);
    if (index < 0) index = first_free_file();
    if (index < 0) return -1;
    claim_file(index, folded);
    os9_nvr_save(index);
    return index;
}

int os9_nvr_open(const char* name, bool load) {
    char folded[NVR_NAME_SIZE];
    if (!os9_nvr_fold_name(name, folded)) return -1;
    int index = find_file(folded);
    if (index >= 0) return index;
    if (!load) return -1;
    std::FILE* host = host_fopen(host_path(folded).c_str(), "rb");
    if (!host) return -1;
    index = first_free_file();
    if (index >= 0) {
        claim_file(index, folded);
        NvrFile& f = g_kernel.nvr_files[index];
        f.size = static_cast<u32>(std::fread(f.data, 1, NVR_DATA_SIZE, host));
    }
    std::fclose(host);
    return index;
}

// ---------------------------------------------------------------------------
// Hidden run-ahead fields
// ---------------------------------------------------------------------------

// Hidden run-ahead fields are undone afterwards, so they must leave no trace
// on the host: while they run, NVRAM writes and deletes change the files in
// memory only, and the names they touched are remembered. The true field
// that follows makes the same changes again and reaches the host copies;
// only when the run ends inside a hidden field are the remembered changes
// written out.
namespace {

struct HeldHostCopies {
    bool holding = false;             // hidden fields are running
    std::vector<std::string> names;   // folded names written or deleted meanwhile, each once
};

HeldHostCopies s_held;

// True when the change to this file is held back (and is now remembered).
bool held_back(const char* folded_name) {
    if (!s_held.holding) return false;
    for (const std::string& name : s_held.names)
        if (name == folded_name) return true;
    s_held.names.emplace_back(folded_name);
    return true;
}

}  // namespace

void os9_nvr_hold_host_copies(bool hold) {
    s_held.holding = hold;
    s_held.names.clear();
}

bool os9_nvr_holding_host_copies() { return s_held.holding; }

void os9_nvr_write_held() {
    if (!s_held.holding) return;
    const std::vector<std::string> names = std::move(s_held.names);
    os9_nvr_hold_host_copies(false);
    for (const std::string& name : names) {
        int index = find_file(name.c_str());
        if (index >= 0)
            os9_nvr_save(index);
        else
            host_remove_file(host_path(name.c_str()).c_str());
    }
}

// ---------------------------------------------------------------------------
// Host copies
// ---------------------------------------------------------------------------

void os9_nvr_save(int index) {
    if (index < 0 || index >= static_cast<int>(NVR_FILE_MAX)) return;
    const NvrFile& f = g_kernel.nvr_files[index];
    char folded[NVR_NAME_SIZE];
    // Only a file in use with a sound name ever reaches the host.
    if (!f.in_use || !os9_nvr_fold_name(f.name, folded) || held_back(folded)) return;
    std::FILE* host = host_fopen(host_path(folded).c_str(), "wb");
    if (!host) return;
    u32 size = f.size <= NVR_DATA_SIZE ? f.size : NVR_DATA_SIZE;
    if (size) std::fwrite(f.data, 1, size, host);
    std::fclose(host);
}

void os9_create_csd() {
    int index = os9_nvr_create(CSD_NAME);
    if (index < 0) return;
    NvrFile& f = g_kernel.nvr_files[index];
    for (const CsdRecord& record : CSD_RECORDS) {
        size_t n = std::strlen(record.text);
        std::memcpy(f.data + f.size, record.text, n);
        f.size += static_cast<u32>(n);
        f.data[f.size++] = 0x0D;
    }
    os9_nvr_save(index);
}

u32 os9_nvr_free_space() {
    u32 sum = 0;
    for (const NvrFile& f : g_kernel.nvr_files)
        if (f.in_use && std::strcmp(f.name, CSD_NAME) != 0) sum += f.size + NVR_FILE_OVERHEAD;
    return sum < NVR_DATA_SIZE ? NVR_DATA_SIZE - sum : 0;
}

// ---------------------------------------------------------------------------
// I$Delete (A0 path name)
// ---------------------------------------------------------------------------

static bool starts_with_nvr_folder(const char* name) {
    static const char PREFIX[] = "/nvr/";
    for (size_t i = 0; i + 1 < sizeof PREFIX; i++) {
        if (os9_lower(name[i]) != PREFIX[i]) return false;
    }
    return true;
}

u32 os9_i_delete(u16, u32 return_pc) {
    char name[PATH_NAME_BUF];
    os9_copy_name(g_cpu.a[0], name, sizeof name);
    log_print(LOG_NORMAL, "I$Delete '%s'", name);
    char folded[NVR_NAME_SIZE];
    if (!starts_with_nvr_folder(name) || !os9_nvr_fold_name(name + 5, folded)) {
        os9_fail(E_PNNF);
        return return_pc;
    }
    int index = find_file(folded);
    if (index >= 0) std::memset(&g_kernel.nvr_files[index], 0, sizeof(NvrFile));
    if (!held_back(folded)) host_remove_file(host_path(folded).c_str());
    os9_ok();
    return return_pc;
}
