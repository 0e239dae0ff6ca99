// The module directory, module files from the disc, the main module's start,
// and the calls F$Link and F$Load.
#include "runtime/os9/modules.h"

#include <cstring>
#include <vector>

#include "host/log.h"
#include "runtime/cpu/cpu_state.h"
#include "runtime/cpu/translation.h"
#include "runtime/devices/disc_fs.h"
#include "runtime/os9/kernel.h"
#include "runtime/os9/os9.h"
#include "runtime/os9/process.h"
#include "runtime/os9/syscall.h"

// ---------------------------------------------------------------------------
// Names
// ---------------------------------------------------------------------------

const char* os9_last_component(const char* name) {
    const char* slash = std::strrchr(name, '/');
    return slash ? slash + 1 : name;
}

// ---------------------------------------------------------------------------
// The directory
// ---------------------------------------------------------------------------

ModuleDirEntry* os9_module_find(const char* name) {
    u32 count = g_kernel.module_count < MODULE_MAX ? g_kernel.module_count : MODULE_MAX;
    for (u32 i = 0; i < count; i++)
        if (os9_same_name(g_kernel.modules[i].name, name)) return &g_kernel.modules[i];
    return nullptr;
}

u32 os9_module_entry(const char* name) {
    const ModuleDirEntry* e = os9_module_find(name);
    return e ? e->address : 0;
}

ModuleDirEntry* os9_register_module(u32 address) {
    if (g_kernel.module_count >= MODULE_MAX) log_fatal("module directory full");
    ModuleDirEntry& e = g_kernel.modules[g_kernel.module_count++];
    std::memset(&e, 0, sizeof e);
    u32 name_offset = mem_read32(address + MODULE_NAME_FIELD) & GUEST_ADDR_MASK;
    os9_copy_name(address + name_offset, e.name, MODULE_NAME_SIZE);
    e.address = address & GUEST_ADDR_MASK;
    e.size = mem_read32(address + MODULE_SIZE_FIELD);
    e.link_count = 1;
    return &e;
}

// ---------------------------------------------------------------------------
// Loading
// ---------------------------------------------------------------------------

// Where a module file goes: its KNOWN_MODULES row, or null for the heap.
static const KnownModule* known_module_of(const char* last) {
    for (const KnownModule& row : KNOWN_MODULES.rows) {
        if (!row.file_name) break;
        if (os9_same_name(last, os9_last_component(row.file_name))) return row.load_address ? &row : nullptr;
    }
    return nullptr;
}

static bool sync_at(u32 address) { return mem_read16(address) == MODULE_SYNC; }

static u64 round_up(u64 value, u64 step) { return (value + step - 1) / step * step; }

// Enters every module of a file of `size` bytes placed at `load`; returns the
// first. A file holds modules one after the other, each possibly followed by
// filler up to a 2- or 4-byte boundary:
//   +0        module 1 (its header's size field says how long)
//   +size1    filler, then module 2 at +size1 rounded up to 2 or to 4
//   ...       the walk ends at a module of size 0, at a missing sync word,
//             or when less than a module header is left
// Offsets are 64-bit: a damaged size field must not wrap back into the file.
static ModuleDirEntry* register_file_modules(u32 load, u32 size) {
    const u64 file_size = size;
    ModuleDirEntry* first = nullptr;
    u64 c = 0;
    while (sync_at(load + static_cast<u32>(c))) {
        ModuleDirEntry* e = os9_register_module(load + static_cast<u32>(c));
        if (!first) first = e;
        log_print(LOG_NORMAL, "loaded module '%s' at %06x size %x", e->name, e->address, e->size);
        if (e->size == 0) break;
        c += e->size;
        if (c + 2 > file_size) break;
        if (!sync_at(load + static_cast<u32>(c))) {
            u64 c2 = round_up(c, 2);
            u64 c4 = round_up(c, 4);
            if (c2 + 2 <= file_size && sync_at(load + static_cast<u32>(c2)))
                c = c2;
            else if (c4 + 2 <= file_size && sync_at(load + static_cast<u32>(c4)))
                c = c4;
        }
        if (c + MODULE_MIN_FILE > file_size) break;
    }
    return first;
}

static void copy_to_guest(u32 address, const u8* bytes, u32 size) {
    for (u32 i = 0; i < size; i++) mem_write8(address + i, bytes[i]);
}

ModuleDirEntry* os9_load_module(const char* name, u16* error) {
    u16 unused;
    if (!error) error = &unused;
    *error = E_PNNF;

    const char* last = os9_last_component(name);
    if (ModuleDirEntry* e = os9_module_find(last)) {
        e->link_count++;
        return e;
    }

    const DiscFileEntry* file = disc_find_file(name);
    if (!file) return nullptr;
    // A directory record may claim up to 4 GB: what cannot fit anywhere is
    // refused before a byte of it is read.
    if (file->size > GUEST_HEAP_SIZE) {
        log_print(LOG_NORMAL, "module file '%s' (%x bytes) is larger than any room for modules; not loaded", name,
                  file->size);
        *error = E_MEMFUL;
        return nullptr;
    }
    std::vector<u8> bytes;
    u32 size = 0;
    if (disc_read_file(file, &bytes, &size) != 0) return nullptr;
    // A file that cannot start with a module is refused before it takes any
    // guest memory: F$Load of it, repeated, must not drain the heap.
    if (size < MODULE_MIN_FILE || ((bytes[0] << 8) | bytes[1]) != MODULE_SYNC) return nullptr;

    u32 load = 0;
    if (const KnownModule* known = known_module_of(last)) {
        // The translation of this file expects it here; it must not spill
        // into the code placed after it.
        if (size > known->room) {
            log_print(LOG_NORMAL, "module file '%s' (%x bytes) does not fit at %06x (room for %x bytes); not loaded",
                      name, size, known->load_address, known->room);
            *error = E_MEMFUL;
            return nullptr;
        }
        load = known->load_address;
    } else {
        load = os9_mem_alloc(size, nullptr);
        if (!load) {
            log_print(LOG_NORMAL, "module file '%s' (%x bytes) does not fit in the guest heap; not loaded", name,
                      size);
            *error = E_MEMFUL;
            return nullptr;
        }
    }
    copy_to_guest(load, bytes.data(), size);
    cpu_guest_code_changed();
    bytes.clear();
    bytes.shrink_to_fit();
    return register_file_modules(load, size);
}

ModuleDirEntry* os9_module_for_run(const char* name, u16* error) {
    if (ModuleDirEntry* e = os9_module_find(os9_last_component(name))) return e;
    ModuleDirEntry* e = os9_load_module(name, error);
    if (!e && *error != E_MEMFUL) *error = E_MNF;
    return e;
}

// ---------------------------------------------------------------------------
// The main module
// ---------------------------------------------------------------------------

bool os9_start_main_module(const u8* bytes, u32 size) {
    if (size < MODULE_MIN_FILE || ((bytes[0] << 8) | bytes[1]) != MODULE_SYNC) {
        log_print(LOG_ERROR, "main module (%x bytes) is no OS-9 module", size);
        return false;
    }
    if (size > MAIN_MODULE_ROOM) {
        log_print(LOG_ERROR, "main module (%x bytes) does not fit at %06x (room for %x bytes)", size,
                  GUEST_MAIN_MODULE_BASE, MAIN_MODULE_ROOM);
        return false;
    }
    copy_to_guest(GUEST_MAIN_MODULE_BASE, bytes, size);
    cpu_guest_code_changed();
    ModuleDirEntry* e = os9_register_module(GUEST_MAIN_MODULE_BASE);

    u32 extra = 0;
    u32 data = os9_create_process(GUEST_MAIN_MODULE_BASE, 1, 0, 0, &extra, 3);
    g_kernel.main_data = data;
    g_core_reserved = 0;
    log_print(LOG_NORMAL, "main module '%s' at %06x, data %06x, a5=%06x, entry %06x", e->name,
              GUEST_MAIN_MODULE_BASE, data, 0u, g_cpu.pc);
    return true;
}

// ---------------------------------------------------------------------------
// F$Link and F$Load
// ---------------------------------------------------------------------------

// Results shared by both calls: link count + 1, A1 exec address, A2 module,
// D0 type/language and D1 attributes/revision (zero-extended); A0 stays.
static void link_results(ModuleDirEntry* e) {
    const u32 m = e->address;
    e->link_count++;
    g_cpu.a[1] = m + mem_read32(m + MODULE_EXEC_OFFSET);
    g_cpu.a[2] = m;
    g_cpu.d[0] = mem_read16(m + MODULE_TYPE_LANG);
    g_cpu.d[1] = mem_read16(m + MODULE_ATTR_REV);
    os9_ok();
}

// F$Link (A0 module name): the whole name, no folder stripped.
u32 os9_f_link(u16, u32 return_pc) {
    char name[MODULE_NAME_BUF];
    os9_copy_name(g_cpu.a[0], name, sizeof name);
    ModuleDirEntry* e = os9_module_find(name);
    if (!e) {
        log_print(LOG_NORMAL, "F$Link '%s' failed", name);
        os9_fail(E_MNF);
        return return_pc;
    }
    link_results(e);
    log_print(LOG_NORMAL, "F$Link '%s' -> %06x", name, e->address);
    return return_pc;
}

// F$Load (A0 module file name).
u32 os9_f_load(u16, u32 return_pc) {
    char name[MODULE_NAME_BUF];
    os9_copy_name(g_cpu.a[0], name, sizeof name);
    u16 error = E_PNNF;
    ModuleDirEntry* e = os9_load_module(name, &error);
    if (!e) {
        log_print(LOG_NORMAL, "F$Load '%s' failed", name);
        os9_fail(error);
        return return_pc;
    }
    link_results(e);
    log_print(LOG_NORMAL, "F$Load '%s' -> %06x", name, e->address);
    return return_pc;
}
